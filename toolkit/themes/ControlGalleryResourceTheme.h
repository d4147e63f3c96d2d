#pragma once
// CKTKControlGalleryResourceTheme: galleries of the image-set look: their
// background in the set's colours, group labels, the up / down / more
// button column and the light and dark scroll bars, all drawn from the
// set's images. Other scroll-bar styles, and a set without the images of
// the buttons or of a bar, keep the ordinary drawing.

#include "toolkit/commandbars/ControlGalleryPaintManager.h"

class CKTKResourceTheme;

class CKTKControlGalleryResourceTheme : public CKTKControlGalleryPaintManager {
public:
    // The scroll-bar style drawn from the dark images.
    static constexpr int kStyleDark = 6;

    explicit CKTKControlGalleryResourceTheme(CKTKResourceTheme* pTheme);

    void DrawScrollBar(CDC* pDC, CKTKScrollBase* pScrollBar) override;
    void RefreshMetrics() override;
    void DrawLabel(CDC* pDC, CKTKGalleryItem* pLabel, CRect rc) override;
    void FillControl(CDC* pDC, CKTKControlGallery* pGallery, CRect rc) override;
    void DrawScrollButtons(CDC* pDC, CKTKControlGallery* pGallery) override;

    COLORREF m_clrSelectedBackground = static_cast<COLORREF>(-1);
    COLORREF m_clrNormalBackground = static_cast<COLORREF>(-1);
    COLORREF m_clrBorder = static_cast<COLORREF>(-1);

    // The images of one orientation of the scroll bar.
    struct BarImages;

private:
    // Stops at the first image the bar needs that is missing; what is
    // drawn so far stays.
    void DrawImageBar(CDC* pDC, CKTKScrollBase* pScrollBar, const BarImages& images, BOOL bDark);

    CKTKResourceTheme* m_pTheme;
};
