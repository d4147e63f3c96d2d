#pragma once
// Messages between the program's own windows and threads.

#include <windows.h>

// Posted once at start-up to the connection dialog: connect with the saved
// settings unless automatic connection is switched off.
constexpr UINT WM_AUTO_CONNECT = WM_USER + 1001;
// From the warp-generation thread to the correction window: the processor's
// output resolutions differ from the program's; read them again.
constexpr UINT WM_DEVICE_STATE_MISMATCH = WM_USER + 1002;
