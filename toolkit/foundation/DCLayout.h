#pragma once
// Device-context layout (right-to-left mirroring) and colour depth.

#include <windows.h>

class CDC;

// The GDI layout calls, bound once by name; without them the layout is 0
// and setting it does nothing.
DWORD KTKGetLayout(HDC hDC);
void KTKSetLayout(HDC hDC, DWORD dwLayout);
// TRUE for a DC with a non-zero layout.
BOOL KTKIsRightToLeftDC(CDC* pDC);
// Nothing for a null DC.
void KTKSetDCLayout(CDC* pDC, DWORD dwLayout);
// 8 bits per pixel or fewer (the screen for a null DC).
BOOL KTKIsLowColorDC(HDC hDC);
