#pragma once
// Property-page tabs drawn only for the selected and the hot item; the
// others show their contents on the header band.

#include "toolkit/tabs/TabAppearanceSetPropertyPage.h"

class CKTKTabPaintManager::CAppearanceSetPropertyPageSelected : public CKTKTabPaintManager::CAppearanceSetPropertyPage {
public:
    void DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem) override;
};
