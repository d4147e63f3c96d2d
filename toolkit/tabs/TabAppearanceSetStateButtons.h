#pragma once
// Items as tool-bar buttons: the selected one pressed in, the others
// parted by etched separators, on the bare control face.

#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"

class CKTKTabPaintManager::CAppearanceSetStateButtons : public CKTKTabPaintManagerAppearanceSet {
public:
    CAppearanceSetStateButtons();

    // No header band and no client frame.
    CRect FillClient(CKTKTabManager* pManager, CDC* pDC, CRect rcControl) override;
    void DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem) override;
    int GetDefaultColor() const override { return 2; }
};
