/*
 * Registers common-control window classes on demand, remembering across calls which ICC_* flags
 * succeeded, so a failed registration is tried again next time.
 */
#include "framework/CommonControlsInit.h"

#include <commctrl.h>

#include <atomic>

void AfxInitCommonControlClasses(DWORD iccFlags)
{
    static std::atomic<DWORD> registered{0};
    const DWORD missing = iccFlags & ~registered.load();
    if (!missing)
        return;
    INITCOMMONCONTROLSEX init{sizeof(init), missing};
    if (::InitCommonControlsEx(&init))
        registered |= missing;
}
