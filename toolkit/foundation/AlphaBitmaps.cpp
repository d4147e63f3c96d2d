/*
 * Reads, copies and combines 32-bit bitmaps directly in memory. The functions that derive new
 * bitmaps load the source through KTKGetBitmapBits32 into heap buffers owned by a CBitmapPixels,
 * make DIB sections from its header and fill them by pixel or by row. The blend instead works on
 * the memory of three DIB sections that the caller supplies. At four bytes per pixel the rows need
 * no padding, and the index arithmetic here relies on that. New bitmaps belong to the caller, who
 * must delete them.
 */
#include "toolkit/foundation/AlphaBitmaps.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "toolkit/foundation/WindowsVersion.h"

namespace {

// The BITMAPINFO the bit readers hand out: the header and room for three
// colour masks.
constexpr size_t kInfoSize = sizeof(BITMAPINFOHEADER) + 3 * sizeof(RGBQUAD);

// Selects a bitmap into the DC for a scope.
class CSelectBitmap {
public:
    CSelectBitmap(HDC hDC, HBITMAP hBitmap)
        : m_hDC(hDC)
        , m_hOld(::SelectObject(hDC, hBitmap))
    {
    }
    ~CSelectBitmap() { ::SelectObject(m_hDC, m_hOld); }
    CSelectBitmap(const CSelectBitmap&) = delete;
    CSelectBitmap& operator=(const CSelectBitmap&) = delete;

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

// A section without pixel memory counts as a failure and is deleted here, so a non-null result
// comes with usable bits.
HBITMAP CreateDIBFromInfo(const BITMAPINFO* pInfo, void** ppBits)
{
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, pInfo, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap && !pBits) {
        ::DeleteObject(hBitmap);
        hBitmap = nullptr;
    }
    if (ppBits)
        *ppBits = hBitmap ? pBits : nullptr;
    return hBitmap;
}

// The pixels of a 32-bit bitmap with their header; freed with the object.
class CBitmapPixels {
public:
    explicit CBitmapPixels(HBITMAP hBitmap)
    {
        // The reader nulls its outputs before anything can fail, so the destructor can free both
        // pointers whether or not the read worked.
        m_bValid = KTKGetBitmapBits32(nullptr, hBitmap, &m_pInfo, &m_pBits, &m_nSize);
    }
    ~CBitmapPixels()
    {
        std::free(m_pInfo);
        std::free(m_pBits);
    }
    CBitmapPixels(const CBitmapPixels&) = delete;
    CBitmapPixels& operator=(const CBitmapPixels&) = delete;

    BOOL IsValid() const { return m_bValid; }
    // A DIB section with the same header, its pixels not filled; null when
    // the bitmap could not be read or the section not made.
    HBITMAP CreateLike(void** ppBits) const { return m_bValid ? CreateDIBFromInfo(m_pInfo, ppBits) : nullptr; }
    BITMAPINFO* Info() const { return m_pInfo; }
    BYTE* Bits() const { return m_pBits; }
    UINT Size() const { return m_nSize; }
    // Reads through m_pInfo, which is null after a failed read, so IsValid or a non-null
    // CreateLike result must come first.
    int Width() const { return m_pInfo->bmiHeader.biWidth; }
    int Height() const { return m_pInfo->bmiHeader.biHeight; }

private:
    BITMAPINFO* m_pInfo = nullptr;
    BYTE* m_pBits = nullptr;
    UINT m_nSize = 0;
    BOOL m_bValid = FALSE;
};

// The pixel pointer of a 32-bit one-plane DIB section, with its size.
BYTE* DibPixels(HBITMAP hBitmap, int* pnWidth, int* pnHeight)
{
    DIBSECTION dib{};
    // GetObject fills a whole DIBSECTION only for DIB sections; a device-dependent bitmap yields
    // the smaller BITMAP size and is refused.
    if (!hBitmap || ::GetObject(hBitmap, sizeof(dib), &dib) != sizeof(dib))
        return nullptr;
    if (dib.dsBm.bmBitsPixel != 32 || dib.dsBm.bmPlanes != 1 || !dib.dsBm.bmBits)
        return nullptr;
    *pnWidth = dib.dsBm.bmWidth;
    *pnHeight = dib.dsBm.bmHeight;
    return static_cast<BYTE*>(dib.dsBm.bmBits);
}

} // namespace

BOOL KTKIsComCtl6OrGreater()
{
    return HIWORD(CKTKWindowsVersion::GetComCtlVersion()) >= 6;
}

HBITMAP KTKCreateDIBSection32(HDC hDC, int cx, int cy, void** ppBits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (ppBits)
        *ppBits = hBitmap ? pBits : nullptr;
    return hBitmap;
}

BOOL KTKGetBitmapBits32(CDC* pDC, HBITMAP hBitmap, BITMAPINFO** ppInfo, BYTE** ppBits, UINT* pnSize)
{
    *ppInfo = nullptr;
    *ppBits = nullptr;
    if (pnSize)
        *pnSize = 0;
    if (!hBitmap)
        return FALSE;

    HDC hDC = pDC ? pDC->GetSafeHdc() : nullptr;
    HDC hScreen = hDC ? nullptr : ::GetDC(nullptr);
    HDC hReadDC = hDC ? hDC : hScreen;

    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    BOOL bResult = FALSE;
    // With no buffer and zero scan lines, GetDIBits only fills in the header, which tells depth
    // and size before anything is allocated.
    if (::GetDIBits(hReadDC, hBitmap, 0, 0, nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS)
        && header.biBitCount == 32 && header.biWidth > 0 && header.biHeight != 0) {
        // Always handed out bottom-up and uncompressed.
        header.biHeight = header.biHeight < 0 ? -header.biHeight : header.biHeight;
        header.biCompression = BI_RGB;
        // Computed in 64 bits so that an oversized bitmap is noticed: 40000 x 30000 pixels need
        // 4,800,000,000 bytes, more than UINT_MAX, so nothing is allocated and the result is
        // FALSE.
        const ULONGLONG nSize = static_cast<ULONGLONG>(header.biWidth) * header.biHeight * 4;
        header.biSizeImage = nSize <= UINT_MAX ? static_cast<DWORD>(nSize) : 0;
        auto* pInfo = static_cast<BITMAPINFO*>(nSize <= UINT_MAX ? std::calloc(1, kInfoSize) : nullptr);
        auto* pBits = static_cast<BYTE*>(pInfo ? std::malloc(static_cast<size_t>(nSize)) : nullptr);
        if (pInfo && pBits) {
            pInfo->bmiHeader = header;
            if (::GetDIBits(hReadDC, hBitmap, 0, header.biHeight, pBits, pInfo, DIB_RGB_COLORS) == header.biHeight) {
                // GetDIBits may write to the header it is given, so the normalised one is put back
                // for the caller.
                pInfo->bmiHeader = header;
                *ppInfo = pInfo;
                *ppBits = pBits;
                if (pnSize)
                    *pnSize = static_cast<UINT>(nSize);
                bResult = TRUE;
            }
        }
        if (!bResult) {
            std::free(pInfo);
            std::free(pBits);
        }
    }
    if (hScreen)
        ::ReleaseDC(nullptr, hScreen);
    return bResult;
}

HBITMAP KTKCopyAlphaBitmap(HBITMAP hBitmap, void** ppBits)
{
    if (ppBits)
        *ppBits = nullptr;
    CBitmapPixels source(hBitmap);
    void* pBits = nullptr;
    // Null both when the source could not be read and when the section could not be made, so one
    // test guards the copy below.
    HBITMAP hCopy = source.CreateLike(&pBits);
    if (!hCopy)
        return nullptr;
    std::memcpy(pBits, source.Bits(), source.Size());
    if (ppBits)
        *ppBits = pBits;
    return hCopy;
}

HBITMAP KTKPreMultiplyAlphaBitmap(HBITMAP hBitmap, int* pnAlpha, BYTE** ppBits)
{
    if (ppBits)
        *ppBits = nullptr;
    CBitmapPixels source(hBitmap);
    void* pCopyBits = nullptr;
    HBITMAP hCopy = source.CreateLike(&pCopyBits);
    if (!hCopy)
        return nullptr;

    BYTE* pDest = static_cast<BYTE*>(pCopyBits);
    const BYTE* pSource = source.Bits();
    BOOL bSeenTransparent = FALSE;
    for (UINT i = 0; i < source.Size(); i += 4) {
        const BYTE nAlpha = pSource[i + 3];
        // Integer division rounds down: a channel of 200 at alpha 128 becomes 25600 / 255 = 100.
        pDest[i] = static_cast<BYTE>(pSource[i] * nAlpha / 255);
        pDest[i + 1] = static_cast<BYTE>(pSource[i + 1] * nAlpha / 255);
        pDest[i + 2] = static_cast<BYTE>(pSource[i + 2] * nAlpha / 255);
        pDest[i + 3] = nAlpha;
        if (!pnAlpha)
            continue;
        // Pixel order matters when the test starts at 0: alphas 255, 0, 255 end at 1, while 255,
        // 0, 0 stay at 0. From -1 the first non-zero alpha is enough.
        if (nAlpha == 0)
            bSeenTransparent = TRUE;
        else if (nAlpha < 255 || bSeenTransparent || *pnAlpha == -1)
            *pnAlpha = 1;
    }
    // Alpha turned out unused, so the multiplication is undone; otherwise pixels with alpha 0
    // would have turned black.
    if (pnAlpha && *pnAlpha == 0)
        std::memcpy(pDest, pSource, source.Size());
    if (ppBits)
        *ppBits = pDest;
    return hCopy;
}

HBITMAP KTKCreateMirroredBitmap(HBITMAP hBitmap)
{
    CBitmapPixels source(hBitmap);
    void* pCopyBits = nullptr;
    HBITMAP hCopy = source.CreateLike(&pCopyBits);
    if (!hCopy)
        return nullptr;
    const int nWidth = source.Width();
    auto* pDest = static_cast<DWORD*>(pCopyBits);
    const auto* pSource = reinterpret_cast<const DWORD*>(source.Bits());
    for (int y = 0; y < source.Height(); ++y) {
        const DWORD* pRow = pSource + static_cast<size_t>(y) * nWidth;
        DWORD* pOut = pDest + static_cast<size_t>(y) * nWidth;
        // With a width of 4, output column 0 takes source column 3. Whole DWORDs move, so the
        // alpha travels with its colour.
        for (int x = 0; x < nWidth; ++x)
            pOut[x] = pRow[nWidth - 1 - x];
    }
    return hCopy;
}

BOOL KTKSplitAlphaBitmap(HBITMAP hBitmap, int nCount, HBITMAP* pCells)
{
    if (nCount <= 0 || !pCells)
        return FALSE;
    CBitmapPixels source(hBitmap);
    if (!source.IsValid())
        return FALSE;

    BITMAPINFO cellInfo{};
    cellInfo.bmiHeader = source.Info()->bmiHeader;
    // Division drops the remainder: a 100-pixel strip in 3 cells gives cells 33 wide, and the last
    // column goes into none of them.
    const int nCellWidth = cellInfo.bmiHeader.biWidth / nCount;
    cellInfo.bmiHeader.biWidth = nCellWidth;
    cellInfo.bmiHeader.biSizeImage /= nCount;
    const int nHeight = source.Height();

    for (int i = 0; i < nCount; ++i) {
        void* pBits = nullptr;
        pCells[i] = CreateDIBFromInfo(&cellInfo, &pBits);
        // All or nothing: cells already made are deleted and nulled, while entries after the
        // failing one are not touched.
        if (!pCells[i]) {
            for (int j = 0; j < i; ++j) {
                ::DeleteObject(pCells[j]);
                pCells[j] = nullptr;
            }
            return FALSE;
        }
        const size_t nCellStride = static_cast<size_t>(nCellWidth) * 4;
        const size_t nSourceStride = static_cast<size_t>(source.Width()) * 4;
        // Source rows keep the full strip width: in the 100-pixel example, cell 2 starts 2 * 132 =
        // 264 bytes into each 400-byte row.
        for (int y = 0; y < nHeight; ++y) {
            std::memcpy(static_cast<BYTE*>(pBits) + y * nCellStride,
                        source.Bits() + y * nSourceStride + i * nCellStride, nCellStride);
        }
    }
    return TRUE;
}

BOOL KTKAlphaBlendBits(HBITMAP hbmSource, BOOL bSourceRTL, HBITMAP hbmDest, BOOL bDestRTL, HBITMAP hbmResult)
{
    int nWidth = 0, nHeight = 0, nDestWidth = 0, nDestHeight = 0, nResultWidth = 0, nResultHeight = 0;
    const BYTE* pSource = DibPixels(hbmSource, &nWidth, &nHeight);
    const BYTE* pDest = DibPixels(hbmDest, &nDestWidth, &nDestHeight);
    BYTE* pResult = DibPixels(hbmResult, &nResultWidth, &nResultHeight);
    if (!pSource || !pDest || !pResult)
        return FALSE;
    if (nWidth != nDestWidth || nWidth != nResultWidth || nHeight != nDestHeight || nHeight != nResultHeight)
        return FALSE;
    ::GdiFlush();

    // The flush above lets batched GDI drawing reach the sections before their memory is read
    // directly.
    for (int y = 0; y < nHeight; ++y) {
        const size_t nRow = static_cast<size_t>(y) * nWidth;
        for (int i = 0; i < nWidth; ++i) {
            const BYTE* s = pSource + (nRow + (bSourceRTL ? nWidth - 1 - i : i)) * 4;
            const BYTE* d = pDest + (nRow + (bDestRTL ? nWidth - 1 - i : i)) * 4;
            BYTE* r = pResult + (nRow + i) * 4;
            const int nInverse = 255 - s[3];
            // Only the colours are written; the result keeps whatever alpha byte it already had.
            for (int c = 0; c < 3; ++c) {
                // Destination 200, source 100 and source alpha 128 give 200 * 127 / 255 + 100 =
                // 199. The clamp matters for colours that are not premultiplied: source 255 at
                // alpha 0 would reach 455 and wrap in a byte.
                const int nValue = d[c] * nInverse / 255 + s[c];
                r[c] = static_cast<BYTE>(nValue > 255 ? 255 : nValue);
            }
        }
    }
    return TRUE;
}
