#pragma once
// Flat tabs: each item a face framed in the frame border colour, the
// selected one a pixel deeper towards the client, whose frame is flat too.

#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"

class CKTKTabPaintManager::CAppearanceSetFlat : public CKTKTabPaintManagerAppearanceSet {
public:
    CAppearanceSetFlat();

    CRect FillClient(CKTKTabManager* pManager, CDC* pDC, CRect rcControl) override;
    void DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem) override;
    int GetSupportedColors() const override { return 263; }
    int GetDefaultColor() const override { return 2; }
};
