#pragma once
// CKTKVisualStudio2008Theme: the neutral gradient look with menus whose hot
// item is a rounded, gradient-filled box, a light icon column edged by a
// line, and menu colours per system colour scheme (blue ones on the aero
// scheme). It reports the neutral look's run-time class.

#include "toolkit/themes/WhidbeyTheme.h"

class CKTKVisualStudio2008Theme : public CKTKWhidbeyTheme {
public:
    CKTKVisualStudio2008Theme();

    COLORREF GetRectangleTextColor(const KTKControlDrawState& state) override;
    void DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CKTKCommandBar* pBar, CKTKControl* pControl, BOOL bDraw) override;
    void AdjustExcludeRect(CRect& rc, CKTKControl* pControl, BOOL bVertical) override;
    void RefreshMetrics() override;
    CRect GetCommandBarBorders(CKTKCommandBar* pBar) override;
    void FillPopupIconColumn(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    int GetBaseTheme() override { return 7; }

    CKTKPaintManagerColorGradient m_grcMenuItem;
    CKTKPaintManagerColor m_clrMenuItemBorder;
    CKTKPaintManagerColor m_clrMenuItemText;
};
