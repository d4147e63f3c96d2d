/*
 * Sends the parent a synchronous notice on button-up; the slider's own handling waits until the
 * parent has returned.
 */
#include "controls/MySliderCtrl.h"

BEGIN_MESSAGE_MAP(CMySliderCtrl, CSliderCtrl)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CMySliderCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_SLIDER_BUTTON_UP, reinterpret_cast<WPARAM>(this), 0);
    CSliderCtrl::OnLButtonUp(nFlags, point);
}
