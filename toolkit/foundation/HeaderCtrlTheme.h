#pragma once
// CKTKHeaderCtrlTheme: draws a CKTKHeaderCtrl into the buffered DC the
// header hands it: the background, each item's background and separator,
// its image, text and sort arrow, and decides the header's height. The base
// theme draws classic 3-D headers and can use the system's visual style.

#include <windows.h>
#include <commctrl.h>

#include "framework/Gdi.h"
#include "toolkit/foundation/ControlTheme.h"

class CKTKHeaderCtrl;
class CKTKWinThemeWrapper;

// Draw-style bits.
constexpr int KTK_HEADER_USE_VISUAL_STYLE = 1;
constexpr int KTK_HEADER_THEMED_BACKGROUND = 2; // also hot items
constexpr int KTK_HEADER_SORT_ARROW = 4;

class CKTKHeaderCtrlTheme : public CKTKControlTheme {
public:
    CKTKHeaderCtrlTheme();
    ~CKTKHeaderCtrlTheme() override;

    virtual void DrawHeader(CDC* pDC, CKTKHeaderCtrl* pHeaderCtrl);
    // Colours from the colour manager; the visual-style data reopened.
    virtual void RefreshMetrics(CKTKHeaderCtrl* pHeaderCtrl);
    virtual BOOL IsVisualStyleAvailable(CKTKHeaderCtrl* pHeaderCtrl);
    // Returns whether the visual style is available.
    virtual BOOL SetDrawStyle(int nDrawStyle, CKTKHeaderCtrl* pHeaderCtrl);
    virtual int GetDrawStyle() const { return m_nDrawStyle; }
    // Answers HDM_LAYOUT; the base theme leaves it to the header control.
    virtual BOOL Layout(LPHDLAYOUT lpHDL, CKTKHeaderCtrl* pHeaderCtrl);
    // Destroys the image lists SetBitmap gave the items.
    virtual void CleanUp(CKTKHeaderCtrl* pHeaderCtrl);
    // Shows a bitmap resource left of the column's text (the column becomes
    // left-aligned), or with bRemove takes it away.
    virtual BOOL SetBitmap(int iCol, int nIDBitmap, BOOL bRemove, COLORREF crMask, CKTKHeaderCtrl* pHeaderCtrl);

    // The drawing steps; each takes the drawing record of the item (item
    // data: its HDITEM) or of the background.
    virtual void DrawBackground(LPDRAWITEMSTRUCT lpDIS);
    virtual BOOL DrawBackgroundThemed(LPDRAWITEMSTRUCT lpDIS);
    virtual void DrawItemBackground(LPDRAWITEMSTRUCT lpDIS);
    virtual BOOL DrawItemBackgroundThemed(LPDRAWITEMSTRUCT lpDIS);
    // The record's rectangle is the text span the arrow follows.
    virtual void DrawSortArrow(LPDRAWITEMSTRUCT lpDIS, BOOL bAscending);
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS);
    // Draws the item's image at x (when it fits before the item's right
    // edge) and moves x past it and the text margin; nothing without one.
    virtual void DrawItemBitmap(LPDRAWITEMSTRUCT lpDIS, int& x);
    // Corners: base left, base right, apex.
    virtual void DrawArrowShape(CDC* pDC, const POINT* pPoints, BOOL bAscending);

    COLORREF GetTextColor() const { return m_clrText; }
    COLORREF GetFaceColor() const { return m_clrFace; }
    COLORREF GetShadowColor() const { return m_clrShadow; }
    COLORREF GetDarkShadowColor() const { return m_clrDarkShadow; }

protected:
    // A height of the header font's text height plus nExtra.
    BOOL LayoutByTextHeight(LPHDLAYOUT lpHDL, CKTKHeaderCtrl* pHeaderCtrl, int nExtra);
    void DrawFilledArrow(CDC* pDC, const POINT* pPoints, COLORREF clr);
    static CKTKHeaderCtrl* HeaderOf(LPDRAWITEMSTRUCT lpDIS);
    static void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr);

    int m_nArrowMargin = 10;
    int m_nDrawStyle = KTK_HEADER_USE_VISUAL_STYLE | KTK_HEADER_THEMED_BACKGROUND | KTK_HEADER_SORT_ARROW;
    BOOL m_bUseVisualStyle = FALSE;
    int m_nTextMargin = 6;
    int m_nTextTop = 0;
    CSize m_sizeArrow{8, 7};
    COLORREF m_clrText = 0;
    COLORREF m_clrFace = 0;
    COLORREF m_clrShadow = 0;
    COLORREF m_clrDarkShadow = 0;
    COLORREF m_clrHighlight = 0;
    CKTKWinThemeWrapper* m_pVisualStyle;
    // A pressed item's text moves one pixel right and down.
    BOOL m_bShiftPressedText = TRUE;
};
