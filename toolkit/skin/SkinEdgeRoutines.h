#pragma once
// Classic three-dimensional elements in the skin's colours: the skin's
// DrawEdge and DrawFrameControl (the system's calling conventions), the
// diagonal edges they need, and small fill and frame routines. Every one
// takes the colours and border sizes from the loaded skin's metrics; the
// edge and frame-control routines answer FALSE without a loaded skin, so
// that the caller draws with the system.

#include <windows.h>

BOOL WINAPI KTKSkinDrawEdge(HDC hdc, LPRECT lprc, UINT edge, UINT grfFlags);
// FALSE for the kinds it does not draw.
BOOL WINAPI KTKSkinDrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState);

// One diagonal line of the edge, then the rectangle shrinks by the size of
// its blocks.
BOOL KTKSkinDrawDiagonalEdge(HDC hdc, LPRECT lprc, COLORREF clrTopLeft, COLORREF clrBottomRight, UINT grfFlags);
// Blocks along the diagonal (slope +1 rising to the right, -1 falling);
// the block height in the high word of the result, its width in the low.
DWORD KTKSkinDrawDiagonalLine(HDC hdc, LPRECT lprc, int nSlope, int nLines, UINT grfFlags, COLORREF clr);

BOOL KTKSkinFillSolidRect(HDC hdc, int x, int y, int cx, int cy, COLORREF clr);
BOOL KTKSkinFillSolidRectEx(HDC hdc, LPCRECT lprc, COLORREF clr);
void KTKSkinFillRectBrush(HDC hdc, int x, int y, int cx, int cy, HBRUSH hBrush);
// A frame w pixels wide inside the rectangle.
void KTKSkinFrameRectColor(HDC hdc, LPCRECT lprc, int w, COLORREF clr);
void KTKSkinFrameRectBrush(HDC hdc, LPCRECT lprc, int w, HBRUSH hBrush);
