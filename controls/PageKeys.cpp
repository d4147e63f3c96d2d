#include "controls/PageKeys.h"

namespace {

// A focused push button is clicked as the dialog manager clicks it: its
// parent is told, as by a mouse click.
void PressButton(HWND button)
{
    ::SendMessageW(::GetParent(button), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
}

// A push button, or an owner-drawn button, which draws itself as one and
// answers only that it is a button.
bool IsPushButton(HWND control, LRESULT wanted)
{
    if (wanted & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
        return true;
    return (wanted & DLGC_BUTTON) && (::GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
}

} // namespace

PageKey PageKeyOf(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE))
        return PageKey::Other;
    const LRESULT wanted = ::SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (wanted & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))
        return PageKey::Other;
    if (msg.wParam == VK_ESCAPE)
        return PageKey::Escape;
    if (IsPushButton(msg.hwnd, wanted) && ::IsWindowEnabled(msg.hwnd))
        PressButton(msg.hwnd);
    return PageKey::Enter;
}
