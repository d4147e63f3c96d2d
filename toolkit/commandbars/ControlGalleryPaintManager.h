#pragma once
// What galleries draw beyond a scroll bar: their background and border,
// group labels, and the up / down / more button column of a gallery that
// owns a popup. A command-bar paint manager owns it.

#include "toolkit/commandbars/ScrollBarPaintManager.h"

class CKTKControlGallery;
class CKTKGalleryItem;

class CKTKControlGalleryPaintManager : public CKTKScrollBarPaintManager {
public:
    static constexpr int kScrollButtonHeight = 19;
    static constexpr int kButtonColumnWidth = 16;

    explicit CKTKControlGalleryPaintManager(CKTKPaintManager* pPaintManager,
                                            CKTKWinThemeFunctionTable* pThemeTable = nullptr);

    // The base's metrics, then the button column's.
    void RefreshMetrics() override;
    virtual void DrawLabel(CDC* pDC, CKTKGalleryItem* pLabel, CRect rc);
    virtual void FillControl(CDC* pDC, CKTKControlGallery* pGallery, CRect rc);
    virtual void DrawScrollButtons(CDC* pDC, CKTKControlGallery* pGallery);

    int m_cyPopupUp = kScrollButtonHeight;
    int m_cyPopupDown = kScrollButtonHeight;
    int m_cxPopup = kButtonColumnWidth;
};
