#pragma once
// CKTKVisualStudio2010Theme: flat blue-grey bars with rounded borders, a dark
// status bar and yellow hot items, in fixed colours that do not follow the
// system's colour scheme; before Windows Vista hot items are solid. It
// reports the gradient look's run-time class.

#include "toolkit/themes/Office2003Theme.h"

class CKTKVisualStudio2010Theme : public CKTKOffice2003Theme {
public:
    CKTKVisualStudio2010Theme();

    void FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar) override;
    COLORREF GetRectangleTextColor(const KTKControlDrawState& state) override;
    void DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CKTKCommandBar* pBar, CKTKControl* pControl, BOOL bDraw) override;
    void AdjustExcludeRect(CRect& rc, CKTKControl* pControl, BOOL bVertical) override;
    void DrawStatusBarGripper(CDC* pDC, CRect rc) override;
    void FillStatusBar(CDC* pDC, CKTKStatusBar* pBar) override;
    void RefreshMetrics() override;
    CRect GetCommandBarBorders(CKTKCommandBar* pBar) override;
    int GetBaseTheme() override { return 9; }

    CKTKPaintManagerColor m_clrSeparator;

protected:
    // What the system answers; tests answer otherwise.
    virtual BOOL IsVistaOrGreater();
};
