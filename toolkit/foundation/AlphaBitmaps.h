#pragma once
// 32-bit alpha bitmaps: bottom-up BI_RGB DIB sections whose pixels are
// blue, green, red, alpha bytes. Creating, reading, copying,
// premultiplying, mirroring and splitting them, and drawing them and icons
// with alpha.

#include <windows.h>

#include "framework/Gdi.h"

// The loaded common controls are version 6 or later.
BOOL KTKIsComCtl6OrGreater();

// A bottom-up 32-bit DIB section; its pixel pointer through ppBits.
HBITMAP KTKCreateDIBSection32(HDC hDC, int cx, int cy, void** ppBits);

// The pixels of a 32-bit bitmap, bottom-up, in a malloc block of
// width * height * 4 bytes (*pnSize) with a malloc BITMAPINFO describing
// them; the caller frees both. FALSE (nothing allocated) for other depths
// or when the bitmap cannot be read. A null DC reads through the screen.
BOOL KTKGetBitmapBits32(CDC* pDC, HBITMAP hBitmap, BITMAPINFO** ppInfo, BYTE** ppBits, UINT* pnSize);

// A new DIB section with the same header and a copy of the pixels.
HBITMAP KTKCopyAlphaBitmap(HBITMAP hBitmap, void** ppBits = nullptr);

// A new DIB section whose colour channels are multiplied by alpha / 255.
// With pnAlpha, its value on entry selects the test: from -1 it ends at 1
// when any pixel has a non-zero alpha; from 0 it ends at 1 when the alpha
// channel is really used (partial alpha, or an opaque pixel after a
// transparent one). When it ends at 0 the copy keeps the source pixels.
HBITMAP KTKPreMultiplyAlphaBitmap(HBITMAP hBitmap, int* pnAlpha = nullptr, BYTE** ppBits = nullptr);

// Every row reversed left to right; null for bitmaps that are not 32-bit.
HBITMAP KTKCreateMirroredBitmap(HBITMAP hBitmap);

// Cuts a 32-bit bitmap into nCount cells side by side.
BOOL KTKSplitAlphaBitmap(HBITMAP hBitmap, int nCount, HBITMAP* pCells);

// Blends the source rectangle (premultiplied pixels) onto the destination
// without msimg32; FALSE when the composition could not be done.
BOOL KTKAlphaBlendFallback(HDC hdcDest, const RECT& rcDest, HDC hdcSrc, const RECT& rcSrc);

// result = destination * (255 - source alpha) / 255 + source per colour
// channel, each pixel taken mirrored where its bitmap is right-to-left.
// FALSE unless all three are 32-bit bitmaps of one size.
BOOL KTKAlphaBlendBits(HBITMAP hbmSource, BOOL bSourceRTL, HBITMAP hbmDest, BOOL bDestRTL, HBITMAP hbmResult);

// Copies the source onto the destination leaving out the pixels of the
// transparent colour, without msimg32.
BOOL KTKTransparentBltFallback(HDC hdcDest, const RECT& rcDest, HDC hdcSrc, const RECT& rcSrc,
                               COLORREF clrTransparent);

// Blends an alpha bitmap's source rectangle (0 x 0: the destination size)
// onto the destination through the process-wide image manager.
void KTKDrawAlphaBitmap(CDC* pDC, HBITMAP hBitmap, CPoint ptDest, CSize szDest, CPoint ptSrc = CPoint(0, 0),
                        CSize szSrc = CSize(0, 0));

// Draws an ordinary icon through an alpha bitmap (mirrored for a negative
// width).
void KTKDrawIconWithAlpha(CDC* pDC, int x, int y, int cx, int cy, HICON hIcon);
