#pragma once
// The default colours: system colours, a checkerboard selected state
// button, and navigate buttons that sink when pressed and rise when hot.

#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"

class CKTKTabPaintManager::CColorSetDefault : public CKTKTabPaintManagerColorSet {
public:
    void RefreshMetrics() override;
    void FillNavigateButton(CDC* pDC, CKTKTabManagerNavigateButton* pButton, CRect& rc) override;
};
