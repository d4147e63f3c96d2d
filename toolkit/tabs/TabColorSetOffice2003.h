#pragma once
// The Office 2003 colours: gradient item faces, and, under the blue, olive
// and silver visual styles, their fixed palettes.

#include "toolkit/tabs/TabColorSetDefault.h"

class CKTKTabPaintManager::CColorSetOffice2003 : public CKTKTabPaintManager::CColorSetDefault {
public:
    void RefreshMetrics() override;
    // A gradient from a light tint to the item's, pressed or hot colour.
    COLORREF FillTabFace(CDC* pDC, CRect rc, const CKTKTabManagerItem* pItem) override;
    void FillNavigateButton(CDC* pDC, CKTKTabManagerNavigateButton* pButton, CRect& rc) override;

    BOOL IsPaletteApplied() const { return m_bPalette; }

    CKTKPaintManagerColor m_clrNavigateButtonBorder;

protected:
    // The colours of the blue palette (that of system theme 1), or of
    // the theme's palette; FALSE for a theme without one.
    BOOL ApplyPalette(int nTheme);
    // A face filled and framed in two colour-manager entries.
    static void DrawButton(CDC* pDC, const CRect& rc, int nFace, int nBorder);

    BOOL m_bPalette = FALSE;
};
