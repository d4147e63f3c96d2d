// Alpha bitmaps and icon images of one pixel value, and the pixels read back,
// for the image manager's tests.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "toolkit/foundation/ImageManagerIconImage.h"

// A bottom-up 32-bit bitmap filled with one unpremultiplied BGRA value.
HBITMAP SolidAlphaBitmap(int cx, int cy, DWORD bgra);

// An alpha image without manager, owning its bitmap.
std::unique_ptr<CKTKImageManagerIconImage> AlphaImage(int cx, int cy, DWORD bgra);

// The pixels of a 32-bit DIB section; empty for any other bitmap.
std::vector<DWORD> BitmapPixels(HBITMAP bitmap);

// The pixels of an image, taken out as a plain copy.
std::vector<DWORD> ImagePixels(const CKTKImageManagerIconImage& image);
