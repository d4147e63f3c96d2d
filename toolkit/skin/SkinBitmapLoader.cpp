/*
 * Turns an image resource into a GDI bitmap, by one of three routes. A PNG goes to the image
 * manager; a packed DIB is first measured against its resource size, then becomes a device bitmap
 * through a palette below 24 bits per pixel, or a DIB section at 24 and 32. The check has to come
 * first, because the helpers that find the colour table and pixels trust the header and test no
 * bounds themselves.
 */
#include "toolkit/skin/SkinBitmapLoader.h"

#include <cstdlib>
#include <cstring>

#include "toolkit/foundation/ImageManager.h"

namespace {

// Entries of the colour table: biClrUsed, else all the depth can index.
DWORD ColorTableEntries(const BITMAPINFOHEADER& header)
{
    // An explicit count wins at any depth. With zero, 4 bits give 1 << 4 = 16 entries, 8 bits give
    // 256, and deeper formats have no table.
    if (header.biClrUsed)
        return header.biClrUsed;
    return header.biBitCount <= 8 ? 1u << header.biBitCount : 0;
}

// Offset of the colour table: after the header, and after the three
// masks that follow a plain header with bit fields.
DWORD ColorTableOffset(const BITMAPINFOHEADER& header)
{
    DWORD nOffset = header.biSize;
    // A larger header holds the masks inside biSize, so adding them again would put the table 12
    // bytes too far on.
    if (header.biSize == sizeof(BITMAPINFOHEADER) && header.biCompression == BI_BITFIELDS)
        nOffset += 3 * sizeof(DWORD);
    return nOffset;
}

DWORD PixelOffset(const BITMAPINFOHEADER& header)
{
    // An 8-bit image with a 40-byte header and biClrUsed 0 has its pixels at 40 + 256 * 4 = 1064;
    // a 16-bit one with masks and no table has them at 40 + 12 = 52.
    return ColorTableOffset(header) + ColorTableEntries(header) * sizeof(RGBQUAD);
}

// Checks a packed DIB against the bytes the resource really has.
BOOL IsWellFormedDib(const BYTE* pData, DWORD nSize)
{
    // The copy below reads a whole BITMAPINFOHEADER, so the size has to be tested before it.
    if (nSize < sizeof(BITMAPINFOHEADER))
        return FALSE;
    BITMAPINFOHEADER header;
    std::memcpy(&header, pData, sizeof(header));
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > nSize || header.biWidth <= 0
        || header.biHeight == 0 || header.biPlanes != 1)
        return FALSE;
    switch (header.biBitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
        if (header.biCompression != BI_RGB)
            return FALSE;
        break;
    case 16:
    case 32:
        if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS)
            return FALSE;
        break;
    default:
        return FALSE;
    }
    // The limit keeps the offset sum small and lets the count fit the WORD in LOGPALETTE.
    if (header.biClrUsed > 256)
        return FALSE;
    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4 words, 16
    // bytes. The 64-bit type stops a huge width from wrapping to a small stride that would pass
    // the size test.
    const unsigned long long nStride =
        ((static_cast<unsigned long long>(header.biBitCount) * header.biWidth + 31) / 32) * 4;
    // A top-down DIB has a negative height.
    const unsigned long long nRows = std::llabs(static_cast<long long>(header.biHeight));
    return PixelOffset(header) + nStride * nRows <= nSize;
}

// Expects data that passed IsWellFormedDib, and only 24 or 32 bits per pixel. The pixels are
// copied as stored, without conversion, so the fourth byte of a 32-bit pixel survives.
HBITMAP CreateDibSectionCopy(const BYTE* pData)
{
    const BITMAPINFOHEADER& header = *reinterpret_cast<const BITMAPINFOHEADER*>(pData);
    // GDI looks for the bit field masks directly after the header, so the two have to stay
    // adjacent.
    struct {
        BITMAPINFOHEADER header;
        DWORD masks[3];
    } info = {};
    std::memcpy(&info.header, pData, sizeof(BITMAPINFOHEADER));
    // Only the plain header is copied, so a larger biSize would make GDI read beyond it. The sign
    // of biHeight is kept, which leaves the row order matching the source.
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    const DWORD nStride = ((header.biBitCount * header.biWidth + 31) / 32) * 4;
    info.header.biSizeImage = nStride * static_cast<DWORD>(std::abs(header.biHeight));
    // A colour table is optional at these depths and info has no room for one, so none may be
    // announced.
    info.header.biClrUsed = 0;
    if (header.biCompression == BI_BITFIELDS)
        std::memcpy(info.masks, pData + sizeof(BITMAPINFOHEADER), sizeof(info.masks));

    HDC hdcScreen = ::GetDC(nullptr);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    void* pBits = nullptr;
    HBITMAP hBitmap =
        ::CreateDIBSection(hdc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap && pBits)
        std::memcpy(pBits, pData + PixelOffset(header), info.header.biSizeImage);
    ::DeleteDC(hdc);
    ::ReleaseDC(nullptr, hdcScreen);
    return hBitmap;
}

} // namespace

HBITMAP KTKSkinLoadBitmap(HINSTANCE hInst, LPCTSTR lpszName, BOOL* pbAlpha)
{
    if (KTKIsPngResource(hInst, lpszName))
        return KTKLoadBitmapFromResource(hInst, lpszName, pbAlpha);

    HRSRC hResource = ::FindResource(hInst, lpszName, RT_BITMAP);
    HGLOBAL hGlobal = hResource ? ::LoadResource(hInst, hResource) : nullptr;
    const BYTE* pData = hGlobal ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
    if (!pData || !IsWellFormedDib(pData, ::SizeofResource(hInst, hResource)))
        return nullptr;

    const BITMAPINFOHEADER& header = *reinterpret_cast<const BITMAPINFOHEADER*>(pData);
    // Written before the bitmap is made, so it can be set even when the result is null. After a
    // refused DIB it is untouched.
    if (pbAlpha)
        *pbAlpha = header.biBitCount == 32;
    HBITMAP hBitmap = nullptr;
    if (header.biBitCount < 24) {
        const BITMAPINFO* pInfo = reinterpret_cast<const BITMAPINFO*>(pData);
        HPALETTE hPalette = KTKSkinCreateDIBPalette(pInfo);
        // The palette can be deleted right afterwards, because KTKSkinCreateDIBitmap selects it
        // out of its device context before returning.
        hBitmap = KTKSkinCreateDIBitmap(pInfo, hPalette);
        if (hPalette)
            ::DeleteObject(hPalette);
    } else {
        hBitmap = CreateDibSectionCopy(pData);
    }
    ::FreeResource(hGlobal);
    return hBitmap;
}

HPALETTE KTKSkinCreateDIBPalette(const BITMAPINFO* pInfo)
{
    const BITMAPINFOHEADER& header = pInfo->bmiHeader;
    if (header.biBitCount > 8)
        return nullptr;
    const DWORD nColors = ColorTableEntries(header);
    // LOGPALETTE already contains one entry, so the block is one entry larger than needed.
    const size_t nBytes = sizeof(LOGPALETTE) + nColors * sizeof(PALETTEENTRY);
    LOGPALETTE* pPalette = static_cast<LOGPALETTE*>(std::calloc(1, nBytes));
    if (!pPalette)
        return nullptr;
    pPalette->palVersion = 0x300;
    pPalette->palNumEntries = static_cast<WORD>(nColors);
    const RGBQUAD* pTable =
        reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(pInfo) + ColorTableOffset(header));
    // RGBQUAD stores blue first and PALETTEENTRY red first, so the fields are copied by name and
    // not as a block.
    for (DWORD i = 0; i < nColors; i++) {
        pPalette->palPalEntry[i].peRed = pTable[i].rgbRed;
        pPalette->palPalEntry[i].peGreen = pTable[i].rgbGreen;
        pPalette->palPalEntry[i].peBlue = pTable[i].rgbBlue;
        pPalette->palPalEntry[i].peFlags = 0;
    }
    HPALETTE hPalette = ::CreatePalette(pPalette);
    std::free(pPalette);
    return hPalette;
}

HBITMAP KTKSkinCreateDIBitmap(const BITMAPINFO* pInfo, HPALETTE hPalette)
{
    const BYTE* pBits = reinterpret_cast<const BYTE*>(pInfo) + PixelOffset(pInfo->bmiHeader);
    HDC hdc = ::GetDC(nullptr);
    // The palette has to be selected and realized before CreateDIBitmap, which converts the pixels
    // to the device's colours through this context.
    HPALETTE hOldPalette = hPalette ? ::SelectPalette(hdc, hPalette, FALSE) : nullptr;
    if (hPalette)
        ::RealizePalette(hdc);
    HBITMAP hBitmap = ::CreateDIBitmap(hdc, &pInfo->bmiHeader, CBM_INIT, pBits, pInfo, DIB_RGB_COLORS);
    // A palette still selected into a device context cannot be deleted, and the caller is going to
    // delete this one.
    if (hOldPalette)
        ::SelectPalette(hdc, hOldPalette, FALSE);
    ::ReleaseDC(nullptr, hdc);
    return hBitmap;
}
