/*
 * Builds bitmaps and icon images of one pixel value and reads pixels back as DWORD vectors, so
 * that tests can compare whole images with ==.
 */
#include "alpha_images.h"

#include <algorithm>

#include "toolkit/foundation/AlphaBitmaps.h"

HBITMAP SolidAlphaBitmap(int cx, int cy, DWORD bgra)
{
    void* bits = nullptr;
    HBITMAP bitmap = KTKCreateDIBSection32(nullptr, cx, cy, &bits);
    std::fill_n(static_cast<DWORD*>(bits), cx * cy, bgra);
    return bitmap;
}

std::unique_ptr<CKTKImageManagerIconImage> AlphaImage(int cx, int cy, DWORD bgra)
{
    auto image = std::make_unique<CKTKImageManagerIconImage>();
    image->SetBitmap(SolidAlphaBitmap(cx, cy, bgra));
    return image;
}

std::vector<DWORD> BitmapPixels(HBITMAP bitmap)
{
    DIBSECTION dib{};
    // GetObject fills a whole DIBSECTION only for a DIB section; other bitmaps return a smaller
    // size.
    if (!bitmap || ::GetObject(bitmap, sizeof(dib), &dib) != sizeof(dib))
        return {};
    ::GdiFlush();
    // GDI batches its drawing, so the flush must precede this direct read.
    const DWORD* bits = static_cast<const DWORD*>(dib.dsBm.bmBits);
    // Rows of 32-bit pixels need no padding, so width times height covers them.
    return std::vector<DWORD>(bits, bits + dib.dsBm.bmWidth * dib.dsBm.bmHeight);
}

std::vector<DWORD> ImagePixels(const CKTKImageManagerIconImage& image)
{
    CKTKImageManagerIconImage plain;
    plain.Copy(image);
    return BitmapPixels(plain.GetBitmap());
}
