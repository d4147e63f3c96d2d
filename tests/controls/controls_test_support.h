#pragma once
// Helpers shared by the controls tests.

#include <windows.h>

#include "UiTestSupport.h"
#include "framework/Dialog.h"

namespace controls_test {

// A test page that never takes the activation: an active popup becomes a
// window the X server's (absent) window manager must answer for, and Wine
// then waits two seconds whenever it is hidden. It sits away from the
// screen's top-left corner, where other test programs show their windows.
class QuietPage : public CDialog {
public:
    static constexpr int kLeft = 1000;
    static constexpr int kTop = 700;

    explicit QuietPage(UINT templateId) : CDialog(templateId) {}

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetWindowPos(nullptr, kLeft, kTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return FALSE;
    }
};

// Moves the pointer to the screen's bottom-right corner, away from this
// program's windows and from those other test programs show top-left.
inline void ParkCursor()
{
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
}

// The share of a control's own client pixels that have exactly this colour.
// The control is printed at its own origin: Wine clips owner-drawn items
// wrongly when a parent prints its children at an offset.
inline double ShareOf(const CWnd& control, COLORREF color)
{
    const ui_test::WindowImage image = ui_test::CaptureClient(control.m_hWnd);
    return image.ShareOf(color, RECT{0, 0, image.Width(), image.Height()});
}

} // namespace controls_test
