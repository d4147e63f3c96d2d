#pragma once
// A slider that tells its parent when the left button is released over it.

#include "framework/CommonCtrls.h"

// Sent to the parent before the slider handles the button-up; wParam is the
// CMySliderCtrl*, lParam 0.
constexpr UINT WM_SLIDER_BUTTON_UP = WM_USER + 200;

class CMySliderCtrl : public CSliderCtrl {
public:
    CMySliderCtrl() = default;

protected:
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()
};
