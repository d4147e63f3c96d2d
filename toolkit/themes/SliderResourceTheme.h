#pragma once
// CKTKSliderResourceTheme: the zoom slider of the image-set look: track,
// tick marks, minus and plus buttons and thumb drawn from the set's
// images. Horizontal sliders only; without the set's track, the ordinary
// slider.

#include "toolkit/commandbars/ScrollBarPaintManager.h"

class CKTKResourceTheme;

class CKTKSliderResourceTheme : public CKTKSliderPaintManager {
public:
    explicit CKTKSliderResourceTheme(CKTKResourceTheme* pTheme);

    void DrawScrollBar(CDC* pDC, CKTKScrollBase* pScrollBar) override;
    // The buttons take the size of the set's minus button.
    void RefreshMetrics() override;

private:
    void DrawTicks(CDC* pDC, CKTKScrollBase* pScrollBar, CRect rcTrack);

    CKTKResourceTheme* m_pTheme;
};
