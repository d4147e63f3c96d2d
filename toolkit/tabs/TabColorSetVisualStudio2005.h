#pragma once
// The Visual Studio 2005 and 2008 colours: window-coloured selected items
// and, while the XP palettes are on, the Office 2003 colours; with them
// off, light grey headers and (under a known style) gradient faces.

#include "toolkit/tabs/TabColorSetOffice2003.h"

class CKTKTabPaintManager::CColorSetVisualStudio2005 : public CKTKTabPaintManager::CColorSetOffice2003 {
public:
    void RefreshMetrics() override;
    COLORREF FillTabFace(CDC* pDC, CRect rc, const CKTKTabManagerItem* pItem) override;

    BOOL IsGradientFaces() const { return m_bGradientFaces; }

protected:
    // The defaults shared with the 2008 colours; FALSE when the Office
    // 2003 colours took over.
    BOOL RefreshCommon();

    BOOL m_bGradientFaces = FALSE;
};

class CKTKTabPaintManager::CColorSetVisualStudio2008 : public CKTKTabPaintManager::CColorSetVisualStudio2005 {
public:
    void RefreshMetrics() override;
    COLORREF FillTabFace(CDC* pDC, CRect rc, const CKTKTabManagerItem* pItem) override;
};
