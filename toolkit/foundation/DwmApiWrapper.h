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

// Answers in place of dwmapi.dll for every wrapper while installed: the
// tests' desktop has no composition to switch on.
class CKTKDwmApiSeam {
public:
    virtual ~CKTKDwmApiSeam() = default;
    virtual BOOL IsCompositionEnabled() = 0;
    // Non-zero when the desktop took the message (the result is set).
    virtual BOOL DwmDefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* plResult) = 0;
    virtual HRESULT DwmExtendFrameIntoClientArea(HWND hWnd, int cxLeftWidth, int cxRightWidth, int cyTopHeight,
                                                 int cyBottomHeight) = 0;
};

// Installs a seam (null restores the library); returns the previous one.
CKTKDwmApiSeam* KTKSetDwmApiSeam(CKTKDwmApiSeam* pSeam);
