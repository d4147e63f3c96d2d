#pragma once
// Excel's sheet tabs: trapezoids leaning over their neighbours at both
// ends, outlined in the sheet colours, the selected one open towards the
// client.

#include "toolkit/tabs/TabAppearanceSetFlat.h"

class CKTKTabPaintManager::CAppearanceSetExcel : public CKTKTabPaintManager::CAppearanceSetFlat {
public:
    CAppearanceSetExcel();

    CRect GetHeaderMargin() const override;
    CRect GetButtonDrawRect(const CKTKTabManagerItem* pItem) const override;
    void DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem) override;
};
