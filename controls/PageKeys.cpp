#include "controls/PageKeys.h"

PageKey PageKeyOf(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE))
        return PageKey::Other;
    const LRESULT wanted = ::SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (wanted & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))
        return PageKey::Other;
    return msg.wParam == VK_RETURN ? PageKey::Enter : PageKey::Escape;
}
