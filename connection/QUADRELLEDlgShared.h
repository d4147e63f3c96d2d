#pragma once
// Values the correction window's source files share.

#include <windows.h>

// Output numbers above this are routed (alone) boards, shown by their
// number minus it.
constexpr int kAloneBoardBase = 320;
constexpr wchar_t kConnectFirstText[] = L"请连接设备后再尝试此操作！";
constexpr int kWarpModeGeometry = 1;
constexpr int kWarpModeMultiPoint = 2;
