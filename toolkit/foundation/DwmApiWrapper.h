#pragma once
// CKTKDwmApiWrapper: three desktop-composition calls, bound by name from
// dwmapi.dll at run time; E_FAIL or FALSE where the library or the function
// is missing.

#include <windows.h>

class CKTKDwmApiWrapper {
public:
    HRESULT DwmDefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* plResult);
    // The four values become the MARGINS record in this order.
    HRESULT DwmExtendFrameIntoClientArea(HWND hWnd, int cxLeftWidth, int cxRightWidth, int cyTopHeight,
                                         int cyBottomHeight);
    // FALSE when unavailable or when the call fails.
    BOOL IsCompositionEnabled();
};
