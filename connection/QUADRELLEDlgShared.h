#pragma once
// Values the correction window's source files share.

#include <windows.h>

#include "core/OutputNames.h"

// "Please connect the device before trying this operation!"
constexpr UINT kStringConnectFirst = 19006;
constexpr int kWarpModeGeometry = 1;
constexpr int kWarpModeMultiPoint = 2;
