#pragma once
// The looks of the header control besides the classic one: flat
// (OfficeXP), with a graded bottom edge (Office2003), with visual styles and
// a filled arrow (Explorer), and with colours from the resource image set
// (Resource).

#include "toolkit/foundation/HeaderCtrlTheme.h"
#include "toolkit/foundation/PaintManagerColor.h"

class CKTKHeaderCtrlThemeOfficeXP : public CKTKHeaderCtrlTheme {
public:
    CKTKHeaderCtrlThemeOfficeXP();

    void DrawBackground(LPDRAWITEMSTRUCT lpDIS) override;
    void DrawItemBackground(LPDRAWITEMSTRUCT lpDIS) override;
};

class CKTKHeaderCtrlThemeOffice2003 : public CKTKHeaderCtrlTheme {
public:
    CKTKHeaderCtrlThemeOffice2003();

    BOOL Layout(LPHDLAYOUT lpHDL, CKTKHeaderCtrl* pHeaderCtrl) override;
    void DrawBackground(LPDRAWITEMSTRUCT lpDIS) override;
    void DrawItemBackground(LPDRAWITEMSTRUCT lpDIS) override;
};

class CKTKHeaderCtrlThemeExplorer : public CKTKHeaderCtrlThemeOffice2003 {
public:
    CKTKHeaderCtrlThemeExplorer();

    BOOL Layout(LPHDLAYOUT lpHDL, CKTKHeaderCtrl* pHeaderCtrl) override;
    void DrawBackground(LPDRAWITEMSTRUCT lpDIS) override;
    void DrawArrowShape(CDC* pDC, const POINT* pPoints, BOOL bAscending) override;
};

class CKTKHeaderCtrlThemeResource : public CKTKHeaderCtrlThemeOfficeXP {
public:
    CKTKHeaderCtrlThemeResource();

    // The base colours, then those of the image set's "ReportControl"
    // section.
    void RefreshMetrics(CKTKHeaderCtrl* pHeaderCtrl) override;
    void DrawBackground(LPDRAWITEMSTRUCT lpDIS) override;
    void DrawItemBackground(LPDRAWITEMSTRUCT lpDIS) override;
    void DrawSortArrow(LPDRAWITEMSTRUCT lpDIS, BOOL bAscending) override;
    void DrawArrowShape(CDC* pDC, const POINT* pPoints, BOOL bAscending) override;

    const CKTKPaintManagerColorGradient& GetNormalGradient() const { return m_grcNormalColumn; }
    const CKTKPaintManagerColorGradient& GetPressedGradient() const { return m_grcPressedColumn; }

private:
    CKTKPaintManagerColorGradient m_grcNormalColumn;
    CKTKPaintManagerColorGradient m_grcPressedColumn;
};
