#pragma once
// The Visual Studio look: flat items parted by thin lines, the selected
// one raised in the highlight and selected-text colours, as is the client.

#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"

class CKTKTabPaintManager::CAppearanceSetVisualStudio : public CKTKTabPaintManagerAppearanceSet {
public:
    CAppearanceSetVisualStudio();

    CRect FillClient(CKTKTabManager* pManager, CDC* pDC, CRect rcControl) override;
    void DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem) override;
    int GetSupportedColors() const override { return 7; }
    int GetDefaultColor() const override { return 2; }
};
