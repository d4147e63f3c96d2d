#pragma once
// The warp-generation thread. Temporary: it only polls the correction
// request under lock A every 10 ms and ends on the stop request; the warp
// computation and upload come with the geometry pages.

#include <windows.h>

// The parameter is the correction window.
UINT WarpGenerationThreadProc(LPVOID pCorrectionDlg);
