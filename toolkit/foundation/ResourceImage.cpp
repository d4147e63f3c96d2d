/*
 * Keeps a bitmap as 32-bit pixels in memory and draws rectangles of it, stretched between margins.
 * LoadFile and SetBitmap lead to ConvertToBits, which copies the pixels into m_pBits; without them
 * nothing is drawn. The DrawImage overloads treat transparency differently, but unless an input
 * check ends them first they reach the one that takes only margins. That one copies the wanted
 * rows into a buffer shared through m_pImages, under its lock, cuts the rectangle with
 * KTKSplitImageParts and hands the pieces to DrawPart.
 */
#include "toolkit/foundation/ResourceImages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/BufferDC.h"
#include "toolkit/foundation/DCLayout.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/SystemHelpers.h"

// pParts needs room for nine entries. The result is 1 when no margins remain, else 9, and some of
// the nine may be empty. rcMargins is a copy, so clearing margins here does not reach the caller.
int KTKSplitImageParts(const CRect& rcDest, const CRect& rcSrc, CRect rcMargins, BOOL bSwapColumns,
                       KTKImagePart* pParts)
{
    const CRect& D = rcDest;
    const CRect& S = rcSrc;
    CRect& M = rcMargins;
    // A side as long as its source needs no margins.
    if (D.Width() == S.Width())
        M.left = M.right = 0;
    if (D.Height() == S.Height())
        M.top = M.bottom = 0;
    const int nDestWidth = D.Width();
    const int nDestHeight = D.Height();

    int t = M.top;
    int b = M.bottom;
    const int nVertical = M.top + M.bottom;
    // When the margins do not fit, or the source is all margin, the height is shared in their
    // ratio. For height 10 and margins 6 and 9, t is 10 * 6 / 15 = 4 and b is 6; b then becomes 7
    // to be odd like 9. The outer rows now overlap by one, and the middle one is inverted, so
    // DrawPart skips it.
    if (nVertical >= nDestHeight || S.Height() == nVertical) {
        t = nVertical ? ::MulDiv(nDestHeight, M.top, nVertical) : 0;
        b = nDestHeight - t;
        if (b > 0 && b % 2 != M.bottom % 2)
            ++b;
    }
    int l = M.left;
    int r = M.right;
    const int nHorizontal = M.left + M.right;
    if (nHorizontal >= nDestWidth || S.Width() == nHorizontal) {
        l = nHorizontal ? nDestWidth * M.left / nHorizontal : 0;
        r = nDestWidth - l;
    }

    if (l == 0 && t == 0 && r == 0 && b == 0) {
        pParts[0] = {D, S};
        return 1;
    }

    // Destination columns: left, middle, right (exchanged for right-to-left).
    int rgColumnLeft[3] = {D.left, D.left + l, D.right - r};
    int rgColumnRight[3] = {D.left + l, D.right - r, D.right};
    // Only destinations are exchanged. For a destination from 0 to 100 with l 10 and r 20, the
    // left source column goes to 90-100, the middle one to 20-90 and the right one to 0-20.
    if (bSwapColumns) {
        rgColumnLeft[0] = D.right - l;
        rgColumnRight[0] = D.right;
        rgColumnLeft[1] = D.left + r;
        rgColumnRight[1] = D.right - l;
        rgColumnLeft[2] = D.left;
        rgColumnRight[2] = D.left + r;
    }
    const int rgRowTop[3] = {D.top, D.top + t, D.bottom - b};
    const int rgRowBottom[3] = {D.top + t, D.bottom - b, D.bottom};
    // The source is cut by the margins themselves and not by l, r, t and b, so a margin squeezed
    // above is scaled and not cropped.
    const int rgSourceLeft[3] = {S.left, S.left + M.left, S.right - M.right};
    const int rgSourceRight[3] = {S.left + M.left, S.right - M.right, S.right};
    const int rgSourceTop[3] = {S.top, S.top + M.top, S.bottom - M.bottom};
    const int rgSourceBottom[3] = {S.top + M.top, S.bottom - M.bottom, S.bottom};

    int nPart = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const CRect rcPartDest(rgColumnLeft[column], rgRowTop[row], rgColumnRight[column], rgRowBottom[row]);
            const CRect rcPartSource(rgSourceLeft[column], rgSourceTop[row], rgSourceRight[column],
                                     rgSourceBottom[row]);
            pParts[nPart++] = {rcPartDest, rcPartSource};
        }
    }
    return nPart;
}

CKTKResourceImage::CKTKResourceImage(CKTKResourceImages* pImages)
    : m_pImages(pImages)
{
}

CKTKResourceImage::~CKTKResourceImage()
{
    FreeBits();
}

void CKTKResourceImage::FreeBits()
{
    std::free(m_pBits);
    m_pBits = nullptr;
}

CRect CKTKResourceImage::GetSource(int nState, int nCount) const
{
    if (nCount <= 0)
        return CRect(0, 0, 0, 0);
    // States lie one below another, counted from 0. A height of 62 with 3 states gives slices of
    // 20 rows: state 1 is rows 20 to 40, and the last 2 rows belong to no state.
    const int nSliceHeight = m_nHeight / nCount;
    return CRect(0, nState * nSliceHeight, m_nWidth, (nState + 1) * nSliceHeight);
}

BOOL CKTKResourceImage::LoadFile(HMODULE hModule, LPCTSTR lpszResourceName)
{
    m_bAlpha = FALSE;
    m_bPremultiplied = FALSE;
    m_bMirrored = FALSE;
    // The old pixels go before the new ones are loaded, so after a failed load nothing is drawn.
    FreeBits();
    BOOL bAlpha = FALSE;
    HBITMAP hBitmap = KTKLoadBitmapFromResource(hModule, lpszResourceName, &bAlpha);
    if (!hBitmap)
        return FALSE;
    SetBitmap(hBitmap, bAlpha);
    return TRUE;
}

// Takes over hBitmap and deletes it, whether or not the conversion worked.
void CKTKResourceImage::SetBitmap(HBITMAP hBitmap, BOOL bAlpha)
{
    m_bAlpha = bAlpha;
    m_bMirrored = FALSE;
    m_bPremultiplied = FALSE;
    BITMAP bm{};
    ::GetObject(hBitmap, sizeof(bm), &bm);
    m_nWidth = bm.bmWidth;
    m_nHeight = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    ConvertToBits(hBitmap);
    ::DeleteObject(hBitmap);
}

BOOL CKTKResourceImage::ConvertToBits(HBITMAP hBitmap)
{
    FreeBits();
    if (!hBitmap || m_nWidth <= 0 || m_nHeight <= 0)
        return FALSE;
    const size_t nPixels = static_cast<size_t>(m_nWidth) * m_nHeight;

    if (m_bAlpha) {
        BITMAP bm{};
        ::GetObject(hBitmap, sizeof(bm), &bm);
        if (bm.bmBitsPixel != 32)
            return FALSE;
        BITMAPINFO info{};
        // The positive height asks for bottom-up rows, the order DrawImage counts on.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), m_nWidth, m_nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        auto* pBits = static_cast<DWORD*>(std::malloc(nPixels * 4));
        HDC hScreen = ::GetDC(nullptr);
        const int nLines = pBits ? ::GetDIBits(hScreen, hBitmap, 0, m_nHeight, pBits, &info, DIB_RGB_COLORS) : 0;
        ::ReleaseDC(nullptr, hScreen);
        if (nLines != m_nHeight) {
            std::free(pBits);
            return FALSE;
        }
        m_pBits = pBits;
        return TRUE;
    }

    // Without alpha the bitmap may have another colour depth; drawing it into a 32-bit section
    // converts it.
    void* pDibBits = nullptr;
    HBITMAP hDib = KTKCreateDIBSection32(nullptr, m_nWidth, m_nHeight, &pDibBits);
    if (!hDib)
        return FALSE;
    BOOL bResult = FALSE;
    {
        CDC dc;
        dc.Attach(::CreateCompatibleDC(nullptr));
        HGDIOBJ hOld = ::SelectObject(dc, hDib);
        bResult = ::DrawState(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, 0, 0, m_nWidth, m_nHeight,
                              DST_BITMAP);
        ::SelectObject(dc, hOld);
    }
    ::GdiFlush();
    // The flush above completes the drawing before the pixels are read directly. They are copied
    // because deleting hDib frees its memory.
    if (bResult) {
        m_pBits = static_cast<DWORD*>(std::malloc(nPixels * 4));
        if (m_pBits)
            std::memcpy(m_pBits, pDibBits, nPixels * 4);
    }
    ::DeleteObject(hDib);
    return m_pBits != nullptr;
}

void CKTKResourceImage::PremultiplyAlpha()
{
    if (!m_bAlpha || m_bPremultiplied || !m_pBits)
        return;
    BYTE* p = reinterpret_cast<BYTE*>(m_pBits);
    for (size_t i = 0; i < static_cast<size_t>(m_nWidth) * m_nHeight; ++i, p += 4) {
        // A colour of 200 with alpha 128 becomes 200 * 128 / 255 = 100. A second pass would make
        // it 50, which m_bPremultiplied prevents.
        p[0] = static_cast<BYTE>(p[0] * p[3] / 255);
        p[1] = static_cast<BYTE>(p[1] * p[3] / 255);
        p[2] = static_cast<BYTE>(p[2] * p[3] / 255);
    }
    m_bPremultiplied = TRUE;
}

void CKTKResourceImage::MirrorBits()
{
    if (!m_pBits)
        return;
    for (int y = 0; y < m_nHeight; ++y) {
        DWORD* pRow = m_pBits + static_cast<size_t>(y) * m_nWidth;
        std::reverse(pRow, pRow + m_nWidth);
    }
    m_bMirrored = !m_bMirrored;
}

void CKTKResourceImage::DrawPart(CDC* pDC, HDC hdcSource, const CRect& rcDest, const CRect& rcSrc)
{
    if (rcDest.IsRectEmpty() || rcSrc.IsRectEmpty())
        return;
    if (m_bAlpha) {
        KTKGetImageManager()->AlphaBlend(pDC->m_hDC, rcDest, hdcSource, rcSrc);
    } else if (rcDest.Size() == rcSrc.Size()) {
        ::BitBlt(pDC->m_hDC, rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), hdcSource, rcSrc.left,
                 rcSrc.top, SRCCOPY);
    } else {
        ::StretchBlt(pDC->m_hDC, rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), hdcSource, rcSrc.left,
                     rcSrc.top, rcSrc.Width(), rcSrc.Height(), SRCCOPY);
    }
}

void CKTKResourceImage::DrawImage(CDC* pDC, const RECT& rcDest, CRect rcSrc)
{
    DrawImage(pDC, rcDest, rcSrc, CRect(0, 0, 0, 0));
}

void CKTKResourceImage::DrawImage(CDC* pDC, const RECT& rcDest, CRect rcSrc, CRect rcSizingMargins)
{
    if (!pDC || !m_pBits || rcSrc.Height() < rcSizingMargins.top + rcSizingMargins.bottom)
        return;
    // The buffer and its DC are shared through m_pImages. The lock has to last until the final
    // part is drawn, as another image could otherwise overwrite the rows.
    CKTKCriticalSectionGuard guard(m_pImages->m_cs);

    const CRect D(rcDest);
    pDC->SetStretchBltMode(COLORONCOLOR);
    if (D.IsRectEmpty())
        return;

    const BOOL bRightToLeft = KTKIsRightToLeftDC(pDC);
    if (m_bAlpha && m_bMirror && m_bMirrored != bRightToLeft)
        MirrorBits();

    const int nBuffer = CKTKResourceImages::kBufferSize;
    if (m_nWidth > nBuffer || m_nHeight > nBuffer || !m_pImages->m_dc.m_hDC || !m_pImages->m_pBufferBits)
        return;

    // The source rows go to the top rows of the shared buffer; both hold
    // their rows bottom-up.
    const int nTop = std::max(0L, std::min(rcSrc.top, static_cast<LONG>(m_nHeight)));
    const int nBottom = std::max(static_cast<LONG>(nTop), std::min(rcSrc.bottom, static_cast<LONG>(m_nHeight)));
    ::GdiFlush();
    for (int row = nTop; row < nBottom; ++row) {
        // For height 60 and top row 20, the first source row is 60 - 1 - 20 = 39 in memory; it
        // goes to memory row nBuffer - 1, the buffer's top.
        const DWORD* pSource = m_pBits + static_cast<size_t>(m_nHeight - 1 - row) * m_nWidth;
        DWORD* pDest = m_pImages->m_pBufferBits + static_cast<size_t>(nBuffer - 1 - (row - nTop)) * nBuffer;
        std::memcpy(pDest, pSource, static_cast<size_t>(m_nWidth) * 4);
    }
    // The slice now starts at the buffer's top: rows 20 to 40 become 0 to 20. Columns keep their
    // place because full rows were copied.
    rcSrc.OffsetRect(0, -rcSrc.top);

    KTKImagePart parts[9];
    const int nParts = KTKSplitImageParts(D, rcSrc, rcSizingMargins, m_bAlpha && bRightToLeft, parts);
    CKTKSelectedBitmapScope select(m_pImages->m_dc, m_pImages->m_hbmBuffer);
    for (int i = 0; i < nParts; ++i)
        DrawPart(pDC, m_pImages->m_dc.m_hDC, parts[i].rcDest, parts[i].rcSrc);
}

void CKTKResourceImage::DrawImage(CDC* pDC, const RECT& rcDest, CRect rcSrc, CRect rcSizingMargins,
                                  COLORREF clrTransparent)
{
    if (!pDC || !m_pBits || rcSrc.Height() < rcSizingMargins.top + rcSizingMargins.bottom)
        return;
    // An image with alpha carries its own transparency, and -1 means that no colour is to be left
    // out.
    if (clrTransparent == static_cast<COLORREF>(-1) || m_bAlpha) {
        DrawImage(pDC, rcDest, rcSrc, rcSizingMargins);
        return;
    }
    const CRect D(rcDest);
    if (D.IsRectEmpty())
        return;
    const CRect rcLocal(0, 0, D.Width(), D.Height());
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pDC, D.Width(), D.Height()))
        return;
    CKTKCompatibleDC dc(pDC, &bitmap);
    dc.FillSolidRect(&rcLocal, clrTransparent);
    DrawImage(&dc, rcLocal, rcSrc, rcSizingMargins);
    KTKGetImageManager()->TransparentBlt(pDC->m_hDC, D, dc.m_hDC, rcLocal, clrTransparent);
}

void CKTKResourceImage::DrawImage(CDC* pDC, const RECT& rcDest, CRect rcSrc, CRect rcSizingMargins,
                                  COLORREF clrTransparent, DWORD dwFlags)
{
    // Without bit 0 the colour is left out by TransparentBlt; with it, the code below builds an
    // alpha channel and blends.
    if (!(dwFlags & 1)) {
        DrawImage(pDC, rcDest, rcSrc, rcSizingMargins, clrTransparent);
        return;
    }
    if (m_bAlpha) {
        DrawImage(pDC, rcDest, rcSrc, rcSizingMargins);
        return;
    }
    const CRect D(rcDest);
    if (!pDC || !m_pBits || D.IsRectEmpty())
        return;
    const CRect rcLocal(0, 0, D.Width(), D.Height());
    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, D.Width(), D.Height(), &pBits);
    if (!hBitmap)
        return;
    {
        CKTKCompatibleDC dc(pDC, hBitmap);
        if (clrTransparent != static_cast<COLORREF>(-1))
            dc.FillSolidRect(&rcLocal, clrTransparent);
        DrawImage(&dc, rcLocal, rcSrc, rcSizingMargins);
        ::GdiFlush();
        // A COLORREF holds red in its low byte, while a 32-bit pixel holds blue there, so the two
        // are exchanged: RGB(255, 0, 128) is 0x008000FF and becomes 0x00FF0080.
        const DWORD dwKey =
            (GetRValue(clrTransparent) << 16) | (GetGValue(clrTransparent) << 8) | GetBValue(clrTransparent);
        auto* pPixels = static_cast<DWORD*>(pBits);
        // The top byte is masked off for the comparison, as GDI drawing does not maintain it.
        // Pixels of the key colour become 0, fully transparent; the others get alpha 255, at which
        // premultiplied and plain colours are equal.
        for (int i = 0; i < D.Width() * D.Height(); ++i)
            pPixels[i] = (pPixels[i] & 0x00FFFFFF) == dwKey ? 0 : (pPixels[i] | 0xFF000000);
        KTKGetImageManager()->AlphaBlend(pDC->m_hDC, D, dc.m_hDC, rcLocal);
    }
    ::DeleteObject(hBitmap);
}
