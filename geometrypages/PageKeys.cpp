/*
 * Moves the focus to the next control of the outermost dialog around a page, or to the previous
 * one while Shift is down.
 */
#include "geometrypages/PageKeys.h"

#include <string_view>

namespace {

bool IsDialogWindow(HWND window)
{
    wchar_t name[16] = {};
    return ::GetClassNameW(window, name, 16) && std::wstring_view(name) == L"#32770";
}

} // namespace

void MoveFocusInOuterDialog(const CDialog& page)
{
    HWND outer = page.GetSafeHwnd();
    // Climbs through child windows only, ending at the first top-level one.
    for (HWND window = outer; (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD) && (window = ::GetParent(window));)
        if (IsDialogWindow(window))
            outer = window;
    ::SendMessageW(outer, WM_NEXTDLGCTL, ::GetKeyState(VK_SHIFT) < 0, FALSE);
}
