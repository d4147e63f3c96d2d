#pragma once
// The warp-generation thread: it serves the correction requests that the
// geometry pages raise (geometrypages/CorrectionRequest.h), computes the
// warp table of the warp channel and uploads it to the channel's output
// board.

#include <windows.h>

#include <atomic>

// To the correction window, parameters 0, 0: the processor's resolutions
// differ from the program's; the window reads them again.
constexpr UINT WM_WARP_RESOLUTION_MISMATCH = WM_USER + 1002;

// The window that receives WM_WARP_RESOLUTION_MISMATCH; the outer main
// window sets it after starting the thread. Null: nobody is told.
extern std::atomic<HWND> theCorrectionDlg;

// The thread body; the parameter (the correction window) is not used.
// Returns 0 after the stop request.
UINT WarpGenerationThreadProc(LPVOID pCorrectionDlg);
