#pragma once
// Values the correction window's source files share.

#include <windows.h>

// Output numbers above this are routed (alone) boards, shown by their
// number minus it.
constexpr int kAloneBoardBase = 320;
// "Please connect the device before trying this operation!"
constexpr UINT kStringConnectFirst = 19006;
constexpr int kWarpModeGeometry = 1;
constexpr int kWarpModeMultiPoint = 2;
