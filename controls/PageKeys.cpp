#include "controls/PageKeys.h"

namespace {

// A focused push button is clicked as the dialog manager clicks it: its
// parent is told, as by a mouse click.
void PressButton(HWND button)
{
    ::SendMessageW(::GetParent(button), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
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
    if ((wanted & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && ::IsWindowEnabled(msg.hwnd))
        PressButton(msg.hwnd);
    return PageKey::Enter;
}
