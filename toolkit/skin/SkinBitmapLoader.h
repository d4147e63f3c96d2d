#pragma once
// Bitmap resources of the skin package: a PNG resource of the name, else a
// bitmap resource (packed DIB) made into a bitmap the caller owns.

#include <windows.h>

// *pbAlpha tells whether the bitmap carries per-pixel alpha. A bitmap
// resource is read only within its own size: header, colour table and
// |height| rows of pixels must all be inside it; a header shorter than
// BITMAPINFOHEADER is refused. Null when nothing could be made.
HBITMAP KTKSkinLoadBitmap(HINSTANCE hInst, LPCTSTR lpszName, BOOL* pbAlpha);

// The palette of a packed DIB's colour table (8 bits per pixel or fewer);
// null above 8 bits. The caller deletes it.
HPALETTE KTKSkinCreateDIBPalette(const BITMAPINFO* pInfo);
// A device bitmap from a packed DIB (pixels after the header and its
// colour table), drawn with the palette.
HBITMAP KTKSkinCreateDIBitmap(const BITMAPINFO* pInfo, HPALETTE hPalette);
