#pragma once
// Slanted document tabs: the Office 2003 property page, whose tabs lean
// back over their neighbour at the strip's start, and Visual Studio 2005's,
// slanted at both ends and drawn towards the selected one from both sides.

#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"

class CKTKTabPaintManager::CAppearanceSetPropertyPage2003 : public CKTKTabPaintManagerAppearanceSet {
public:
    CAppearanceSetPropertyPage2003();

    // Room for the first tab's slant.
    CRect GetHeaderMargin() const override;
    CRect GetButtonDrawRect(const CKTKTabManagerItem* pItem) const override;
    CRect FillClient(CKTKTabManager* pManager, CDC* pDC, CRect rcControl) override;
    void DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem) override;
    int GetSupportedColors() const override { return 85; }
    int GetDefaultColor() const override { return 4; }

    // A hot tab takes the selected button's border colour.
    BOOL m_bHighlightHotTab = FALSE;

protected:
    struct TabColors {
        COLORREF clrBorder;
        COLORREF clrLight;
        COLORREF clrLight2;
    };
    TabColors GetTabColors(const CKTKTabManagerItem* pItem, BOOL bHotOption) const;
};

class CKTKTabPaintManager::CAppearanceSetVisualStudio2005 : public CKTKTabPaintManager::CAppearanceSetPropertyPage2003 {
public:
    CAppearanceSetVisualStudio2005();

    CRect GetHeaderMargin() const override;
    CRect GetButtonDrawRect(const CKTKTabManagerItem* pItem) const override;
    void DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem) override;
};
