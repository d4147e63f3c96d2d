/*
 * Gives an up-down control a range running from 1000000 down to -1000000, with the position at 0.
 */
#include "controls/SpinControls.h"

#include <commctrl.h>

namespace {
constexpr int kFreeSpinEnd = 1000000;
}

void PrepareFreeSpin(HWND spin)
{
    if (!spin)
        return;
    ::SendMessageW(spin, UDM_SETRANGE32, kFreeSpinEnd, -kFreeSpinEnd);
    ::SendMessageW(spin, UDM_SETPOS32, 0, 0);
}
