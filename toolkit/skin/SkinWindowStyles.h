#pragma once
// A window's style words, read for any window handle (skin objects look at
// windows they do not own).

#include <windows.h>

inline DWORD KTKWindowStyle(HWND hWnd)
{
    return static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_STYLE));
}

inline DWORD KTKWindowExStyle(HWND hWnd)
{
    return static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_EXSTYLE));
}
