#pragma once
// The Visual Studio 2010 colours: a dark blue header woven from a 4 x 4
// pattern, blue-grey items with light text, a pale yellow selected item
// with a lighter outer half, and pale buttons framed in gold.

#include "toolkit/tabs/TabColorSetVisualStudio2005.h"

class CKTKTabPaintManager::CColorSetVisualStudio2010 : public CKTKTabPaintManager::CColorSetVisualStudio2008 {
public:
    // With bLightSelected the selected item is white and plain.
    explicit CColorSetVisualStudio2010(BOOL bLightSelected = FALSE);

    void RefreshMetrics() override;
    // As the base, but an inactive strip keeps its colours.
    void SetTextColor(CDC* pDC, const CKTKTabManagerItem* pItem) override;
    void FillHeader(CDC* pDC, CRect rc, CKTKTabManager* pManager) override;
    COLORREF FillTabFace(CDC* pDC, CRect rc, const CKTKTabManagerItem* pItem) override;
    void FillNavigateButton(CDC* pDC, CKTKTabManagerNavigateButton* pButton, CRect& rc) override;

    BOOL IsHeaderPatterned() const { return m_brushHeader.GetSafeHandle() != nullptr; }

private:
    BOOL m_bLightSelected;
    CBrush m_brushHeader;
};
