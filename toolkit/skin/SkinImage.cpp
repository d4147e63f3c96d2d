/*
 * Loads skin bitmaps, caches them by file name and paints rectangles cut from them. An image is
 * loaded, optionally scanned for uniform areas, and then drawn: drawing tries a plain fill first,
 * and otherwise goes from the whole rectangle to nine pieces, to tiles, to single blits. Drawing
 * also changes the stored bitmap: colour filters rewrite its pixels once, and an alpha image is
 * swapped for a mirrored copy when the target's direction needs it. The scan must therefore come
 * before the first filtering. Source rectangles stay in unmirrored coordinates until the last blit
 * step translates them.
 */
#include "toolkit/skin/SkinImage.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/DCLayout.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/skin/SkinBitmapLoader.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerResourceFile.h"
#include "toolkit/skin/SkinManagerSchema.h"

namespace {


// Pixels of a 32-bit DIB are blue, green, red, alpha bytes; a COLORREF
// holds red in the low byte.
COLORREF PixelToColor(DWORD dwPixel)
{
    // The alpha byte stays in the top byte while red and blue change places: pixel 0xFF112233
    // gives 0xFF332211.
    return RGB((dwPixel >> 16) & 0xFF, (dwPixel >> 8) & 0xFF, dwPixel & 0xFF) | (dwPixel & 0xFF000000);
}

// Inverse of PixelToColor. dwAlpha must already sit in the top byte; the top byte of clr itself is
// dropped, so 0x00332211 with 0xFF000000 gives 0xFF112233.
DWORD ColorToPixel(COLORREF clr, DWORD dwAlpha)
{
    return (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr) | dwAlpha;
}

// An inverted rectangle counts as empty too. The nine-piece split relies on this when the margins
// overlap and a middle piece gets a negative size.
BOOL IsEmptyRect(const RECT& rc)
{
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

COLORREF FilterColor(COLORREF clr)
{
    if (CKTKSkinManager* pManager = KTKGetSkinManager())
        pManager->ApplyColorFilter(clr);
    return clr;
}

// FALSE without a manager or a loaded schema, so an alpha bitmap loaded then is used with its
// pixels as they are.
BOOL PremultiplyImages()
{
    CKTKSkinManager* pManager = KTKGetSkinManager();
    CKTKSkinManagerSchema* pSchema = pManager ? pManager->GetSchema() : nullptr;
    return pSchema && pSchema->IsPremultiplyImages();
}

// A 32-bit DIB section holding the bitmap as DrawState paints it.
HBITMAP RedrawAs32Bit(HBITMAP hBitmap, int cx, int cy, DWORD** ppBits)
{
    void* pBits = nullptr;
    HBITMAP hDib = KTKCreateDIBSection32(nullptr, cx, cy, &pBits);
    if (!hDib)
        return nullptr;
    HDC hdc = ::CreateCompatibleDC(nullptr);
    // The DIB is selected out before its DC goes, and GDI's batched drawing is flushed, because
    // callers read the pixels straight through the returned pointer.
    HGDIOBJ hOld = ::SelectObject(hdc, hDib);
    ::DrawState(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, 0, 0, cx, cy, DST_BITMAP);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::GdiFlush();
    *ppBits = static_cast<DWORD*>(pBits);
    // The caller owns the DIB. The pixel pointer lies inside it and is valid only until the DIB is
    // deleted.
    return hDib;
}

// Whether the system's alpha blend into a right-to-left DC mirrors the
// image by itself, as a blit does; tried once on two pixels.
BOOL AlphaBlendMirrors()
{
    // The static keeps the answer for the rest of the process. A failed bitmap creation is kept
    // too, as FALSE.
    static const BOOL bMirrors = [] {
        void* pSourceBits = nullptr;
        void* pTargetBits = nullptr;
        HBITMAP hSource = KTKCreateDIBSection32(nullptr, 2, 1, &pSourceBits);
        HBITMAP hTarget = KTKCreateDIBSection32(nullptr, 2, 1, &pTargetBits);
        BOOL bResult = FALSE;
        if (hSource && hTarget) {
            DWORD* pSource = static_cast<DWORD*>(pSourceBits);
            // Two opaque, different pixels: the blend copies them unchanged, so their order in the
            // target shows whether it mirrored.
            pSource[0] = 0xFF0000FF;
            pSource[1] = 0xFFFF0000;
            HDC hdcSource = ::CreateCompatibleDC(nullptr);
            HDC hdcTarget = ::CreateCompatibleDC(nullptr);
            HGDIOBJ hOldSource = ::SelectObject(hdcSource, hSource);
            HGDIOBJ hOldTarget = ::SelectObject(hdcTarget, hTarget);
            KTKSetLayout(hdcTarget, LAYOUT_RTL);
            const CRect rc(0, 0, 2, 1);
            KTKGetImageManager()->AlphaBlend(hdcTarget, rc, hdcSource, rc);
            ::GdiFlush();
            // Target memory is read left to right whatever the DC's layout. Finding the right-hand
            // source pixel, 0xFFFF0000, in the first place means the blend swapped the columns.
            bResult = static_cast<DWORD*>(pTargetBits)[0] == pSource[1];
            ::SelectObject(hdcSource, hOldSource);
            ::SelectObject(hdcTarget, hOldTarget);
            ::DeleteDC(hdcSource);
            ::DeleteDC(hdcTarget);
        }
        if (hSource)
            ::DeleteObject(hSource);
        if (hTarget)
            ::DeleteObject(hTarget);
        return bResult;
    }();
    return bMirrors;
}

} // namespace

CKTKSkinImage::~CKTKSkinImage()
{
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
}

BOOL CKTKSkinImage::LoadFile(LPCTSTR lpszPath)
{
    BOOL bAlpha = FALSE;
    HBITMAP hBitmap = KTKLoadBitmapFromFile(lpszPath, &bAlpha);
    return SetLoadedBitmap(hBitmap, bAlpha);
}

BOOL CKTKSkinImage::LoadFromResource(HMODULE hModule, LPCTSTR lpszResourceName)
{
    if (!hModule)
        return FALSE;
    BOOL bAlpha = FALSE;
    HBITMAP hBitmap = KTKSkinLoadBitmap(hModule, lpszResourceName, &bAlpha);
    return SetLoadedBitmap(hBitmap, bAlpha);
}

// Takes ownership of hBitmap and deletes the bitmap held before. Both loaders end here, so the
// size and the alpha flag are set in one place.
BOOL CKTKSkinImage::SetLoadedBitmap(HBITMAP hBitmap, BOOL bAlpha)
{
    m_bAlpha = FALSE;
    if (!hBitmap)
        return FALSE;
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = hBitmap;
    if (bAlpha) {
        if (PremultiplyImages()) {
            // The premultiplied copy replaces the loaded bitmap. A count of zero alpha pixels
            // makes the image opaque, so it takes the plain blit path; if no copy can be made, the
            // original stays and is drawn as opaque as well.
            int nAlpha = 0;
            if (HBITMAP hPremultiplied = KTKPreMultiplyAlphaBitmap(hBitmap, &nAlpha)) {
                ::DeleteObject(m_hBitmap);
                m_hBitmap = hPremultiplied;
                m_bAlpha = nAlpha != 0;
            }
        } else {
            m_bAlpha = TRUE;
        }
    }
    const CSize size = GetBitmapSize();
    m_nWidth = size.cx;
    m_nHeight = size.cy;
    return TRUE;
}

CSize CKTKSkinImage::GetBitmapSize() const
{
    BITMAP bm = {};
    if (!m_hBitmap || !::GetObject(m_hBitmap, sizeof(bm), &bm))
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

// Each uniform area recorded here lets DrawSolid replace blits with one fill. The colours are
// stored unfiltered, as DrawSolid filters them on each use; a scan after ApplyColorFilters would
// have them filtered twice, hence the m_bFiltered test.
void CKTKSkinImage::CreateSolidRectArray(int nCount, BOOL bHorizontal, const RECT& rcMargins)
{
    if (!m_hBitmap || nCount <= 0 || m_bSolidRectsDone || m_bFiltered)
        return;
    // Set before the work, so a failed or refused scan is not repeated at the next call.
    m_bSolidRectsDone = TRUE;
    m_arrSolidRects.RemoveAll();
    // Cells are cut as full-width slices from top to bottom, which does not fit several cells
    // lying side by side.
    if (bHorizontal && nCount != 1)
        return;

    BITMAPINFO* pInfo = nullptr;
    BYTE* pAlphaBits = nullptr;
    UINT nSize = 0;
    HBITMAP hDib = nullptr;
    const DWORD* pBits = nullptr;
    // An alpha image is read as stored, to keep its alpha bytes. Any other is redrawn into a
    // 32-bit DIB first, so that both cases give one DWORD per pixel.
    if (m_bAlpha) {
        if (!KTKGetBitmapBits32(nullptr, m_hBitmap, &pInfo, &pAlphaBits, &nSize))
            return;
        pBits = reinterpret_cast<const DWORD*>(pAlphaBits);
    } else {
        DWORD* pDibBits = nullptr;
        hDib = RedrawAs32Bit(m_hBitmap, m_nWidth, m_nHeight, &pDibBits);
        if (!hDib)
            return;
        pBits = pDibBits;
    }

    // Integer division: a strip 50 high with 4 cells gives cells of 12 rows, and the last 2 rows
    // belong to none.
    const int nCellHeight = m_nHeight / nCount;
    const BOOL bMargins = rcMargins.left || rcMargins.top || rcMargins.right || rcMargins.bottom;
    for (int nCell = 0; nCell < nCount; nCell++) {
        const int nTop = nCell * nCellHeight;
        const int nBottom = nTop + nCellHeight;
        // A wholly uniform cell needs no entries for its pieces, since FindSolidRect accepts any
        // rectangle inside a recorded one.
        if (CheckSolidRect(pBits, CRect(0, nTop, m_nWidth, nBottom)) || !bMargins)
            continue;
        const int nLeft = rcMargins.left;
        const int nRight = m_nWidth - rcMargins.right;
        const int nInnerTop = nTop + rcMargins.top;
        const int nInnerBottom = nBottom - rcMargins.bottom;
        // The four edges and the centre, cut as DrawImagePart cuts them. Corners are left out
        // because they go to DrawImageExact, which does not look for solid areas.
        CheckSolidRect(pBits, CRect(0, nInnerTop, nLeft, nInnerBottom));
        CheckSolidRect(pBits, CRect(nLeft, nTop, nRight, nInnerTop));
        CheckSolidRect(pBits, CRect(nRight, nInnerTop, m_nWidth, nInnerBottom));
        CheckSolidRect(pBits, CRect(nLeft, nInnerBottom, nRight, nBottom));
        CheckSolidRect(pBits, CRect(nLeft, nInnerTop, nRight, nInnerBottom));
    }

    if (hDib)
        ::DeleteObject(hDib);
    // On either path the pointers not used are still null, which free accepts.
    std::free(pInfo);
    std::free(pAlphaBits);
}

// Compares whole DWORDs, so in an alpha image two pixels of the same colour but different alpha
// make the area non-uniform.
BOOL CKTKSkinImage::CheckSolidRect(const DWORD* pBits, const RECT& rc)
{
    // Margins larger than the cell can give inverted pieces or pieces outside the bitmap. They are
    // refused here, before pixel() would index beyond the buffer.
    if (IsEmptyRect(rc) || rc.left < 0 || rc.top < 0 || rc.right > m_nWidth || rc.bottom > m_nHeight)
        return FALSE;
    // Both pixel sources are bottom-up.
    auto pixel = [&](int x, int y) { return pBits[(m_nHeight - 1 - y) * m_nWidth + x]; };
    // Rows are counted from the bottom in memory: in a bitmap 10 high, y = 0 is read from stored
    // row 9. No row padding is needed at 32 bits per pixel.
    const DWORD dwFirst = pixel(rc.left, rc.top);
    for (int y = rc.top; y < rc.bottom; y++) {
        for (int x = rc.left; x < rc.right; x++) {
            if (pixel(x, y) != dwFirst)
                return FALSE;
        }
    }
    COLORREF clr = PixelToColor(dwFirst);
    if (!m_bAlpha)
        clr &= 0x00FFFFFF;
    m_arrSolidRects.Add(SOLIDRECT{rc, clr});
    return TRUE;
}

// The first recorded area that wholly contains rcSrc. The result points into the array, so it
// holds only until the array changes.
const CKTKSkinImage::SOLIDRECT* CKTKSkinImage::FindSolidRect(const RECT& rcSrc) const
{
    for (INT_PTR i = 0; i < m_arrSolidRects.GetSize(); i++) {
        const RECT& rc = m_arrSolidRects[i].rc;
        if (rcSrc.left >= rc.left && rcSrc.top >= rc.top && rcSrc.right <= rc.right && rcSrc.bottom <= rc.bottom)
            return &m_arrSolidRects[i];
    }
    return nullptr;
}

// Rewrites the stored pixels through the filters, leaving those equal to clrExcept alone so that
// the transparent colour still matches afterwards. Passing kSkinNoColor exempts nothing: its top
// byte is set, while the compared colours have theirs cleared.
void CKTKSkinImage::ApplyColorFilters(COLORREF clrExcept)
{
    if (m_bFiltered)
        return;
    // Set even when there are no filters yet, so the first call decides for the life of the image
    // and filters are not applied twice to the same pixels.
    m_bFiltered = TRUE;
    CKTKSkinManager* pManager = KTKGetSkinManager();
    if (!m_hBitmap || !pManager || !pManager->HasColorFilters())
        return;

    // A 32-bit bitmap can take any filtered colour as it is, without matching it to a smaller
    // palette.
    if (!m_bAlpha) {
        DWORD* pDibBits = nullptr;
        HBITMAP hDib = RedrawAs32Bit(m_hBitmap, m_nWidth, m_nHeight, &pDibBits);
        if (!hDib)
            return;
        ::DeleteObject(m_hBitmap);
        m_hBitmap = hDib;
    }

    BITMAPINFO* pInfo = nullptr;
    BYTE* pBytes = nullptr;
    UINT nSize = 0;
    if (!KTKGetBitmapBits32(nullptr, m_hBitmap, &pInfo, &pBytes, &nSize))
        return;
    DWORD* pPixels = reinterpret_cast<DWORD*>(pBytes);
    const UINT nPixels = nSize / sizeof(DWORD);
    for (UINT i = 0; i < nPixels; i++) {
        const COLORREF clr = PixelToColor(pPixels[i]) & 0x00FFFFFF;
        if (clr == clrExcept)
            continue;
        COLORREF clrFiltered = clr;
        pManager->ApplyColorFilter(clrFiltered);
        // The alpha byte goes back unchanged; only the three colour bytes pass through the
        // filters.
        pPixels[i] = ColorToPixel(clrFiltered, pPixels[i] & 0xFF000000);
    }
    // SetDIBits requires that the bitmap is not selected into a DC, which is why DrawImagePart
    // filters before it selects m_hBitmap.
    HDC hdcScreen = ::GetDC(nullptr);
    ::SetDIBits(hdcScreen, m_hBitmap, 0, m_nHeight, pBytes, pInfo, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hdcScreen);
    std::free(pInfo);
    std::free(pBytes);
}

// Flips the whole strip, not each cell, and toggles the flag, so a second call restores the first
// state. On failure both bitmap and flag stay as they were and still agree.
void CKTKSkinImage::MirrorImage()
{
    if (HBITMAP hMirrored = KTKCreateMirroredBitmap(m_hBitmap)) {
        ::DeleteObject(m_hBitmap);
        m_hBitmap = hMirrored;
        m_bMirrored = !m_bMirrored;
    }
}

BOOL CKTKSkinImage::DrawSolid(CDC* pDC, const RECT& rcDest, const RECT& rcSrc, BOOL bFillAlways)
{
    const SOLIDRECT* pSolid = FindSolidRect(rcSrc);
    if (!pSolid)
        return FALSE;
    COLORREF clr = pSolid->clr & 0x00FFFFFF;
    // The transparent colour is kept out of the filters, as in ApplyColorFilters; otherwise it
    // would no longer match the test below. When unset it is -1, which no 24-bit colour equals, so
    // the area is filled.
    if (clr != m_clrTransparent)
        clr = FilterColor(clr);
    if (!m_bAlpha) {
        if (bFillAlways || clr != m_clrTransparent)
            pDC->FillSolidRect(&rcDest, clr);
        return TRUE;
    }
    // Alpha 0 needs no drawing and 255 is a plain fill. Anything between, such as 128 from
    // 0x80332211, returns FALSE and leaves the piece to the real blend.
    const BYTE nAlpha = static_cast<BYTE>(pSolid->clr >> 24);
    if (nAlpha == 0)
        return TRUE;
    if (nAlpha == 255) {
        pDC->FillSolidRect(&rcDest, clr);
        return TRUE;
    }
    return FALSE;
}

void CKTKSkinImage::DrawImage(CDC* pDC, const RECT& rcDest, const RECT& rcSrc, const RECT& rcMargins,
                              COLORREF clrTransparent, int nSizingType, BOOL bBorderOnly)
{
    // The top and bottom margins must fit in the source cell: margins of 3 and 3 need at least 6
    // rows, or nothing is drawn.
    if (rcSrc.bottom - rcSrc.top < rcMargins.top + rcMargins.bottom)
        return;
    // DrawSolid reads this member, here and again for each tiled piece, so it must be set before
    // the first call.
    m_clrTransparent = clrTransparent;
    if (DrawSolid(pDC, rcDest, rcSrc, FALSE))
        return;

    // Without a colour to leave out, or with alpha handled by the blend, the pieces can go
    // straight to the target.
    if (clrTransparent == kSkinNoColor || m_bAlpha) {
        DrawImagePart(pDC, rcDest, rcSrc, rcMargins, nSizingType, bBorderOnly);
        return;
    }

    // Must come before DrawImagePart, whose own call exempts no colour. Being first, this one
    // filters the pixels and turns the later call into a no-op.
    ApplyColorFilters(clrTransparent);
    const CRect rcTarget(rcDest);
    if (rcTarget.IsRectEmpty())
        return;
    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(pDC, rcTarget.Width(), rcTarget.Height());
    CBitmap* pOldBitmap = dcMem.SelectObject(&bmp);
    const CRect rcLocal(0, 0, rcTarget.Width(), rcTarget.Height());
    // Whatever the pieces leave uncovered, such as the centre when bBorderOnly is set, keeps this
    // colour and is dropped by the TransparentBlt.
    dcMem.FillSolidRect(&rcLocal, clrTransparent);
    DrawImagePart(&dcMem, rcLocal, rcSrc, rcMargins, nSizingType, bBorderOnly);
    KTKGetImageManager()->TransparentBlt(pDC->GetSafeHdc(), rcTarget, dcMem.GetSafeHdc(), rcLocal, clrTransparent);
    dcMem.SelectObject(pOldBitmap);
}

void CKTKSkinImage::DrawImagePart(CDC* pDC, const RECT& rcDest, const RECT& rcSrc, const RECT& rcMargins,
                                  int nSizingType, BOOL bBorderOnly)
{
    if (!m_hBitmap || rcSrc.bottom - rcSrc.top < rcMargins.top + rcMargins.bottom)
        return;
    ApplyColorFilters(kSkinNoColor);
    // Shrinking drops rows and columns instead of combining them, so StretchBlt brings in no mixed
    // colours that would miss the transparent colour.
    pDC->SetStretchBltMode(COLORONCOLOR);
    // Bit 1 tiles vertically and bit 2 horizontally: 3 tiles both ways and 0 stretches both ways.
    int nTileMode = nSizingType == ktkSizingTile ? 3 : 0;
    if (IsEmptyRect(rcDest))
        return;

    // In a right-to-left DC an alpha image shows mirrored when mirroring is
    // allowed: it is held mirrored exactly when the alpha blend alone would
    // not give that.
    if (m_bAlpha) {
        const BOOL bRightToLeft = KTKIsRightToLeftDC(pDC);
        const BOOL bBlendMirrors = bRightToLeft && AlphaBlendMirrors();
        // Allowed, right-to-left and a blend that does not mirror: TRUE != FALSE, so the copy must
        // be mirrored. If the blend mirrors though it is not allowed, the mirrored copy cancels
        // that. This has to precede selecting m_hBitmap, because MirrorImage deletes the old
        // handle.
        if (m_bMirrored != ((m_bMirrorAllowed && bRightToLeft) != bBlendMirrors))
            MirrorImage();
    }
    CDC dcSrc;
    dcSrc.CreateCompatibleDC(pDC);
    // A left-to-right source: a blit into a right-to-left DC mirrors it.
    if (!m_bAlpha && m_bMirrorAllowed)
        KTKSetDCLayout(&dcSrc, 0);
    HGDIOBJ hOldBitmap = dcSrc.SelectObject(static_cast<HGDIOBJ>(m_hBitmap));
    const HDC hdcSrc = dcSrc.GetSafeHdc();

    // Without margins the image is a single piece with no separate centre, so bBorderOnly plays no
    // part.
    if (!rcMargins.left && !rcMargins.top && !rcMargins.right && !rcMargins.bottom) {
        DrawImageTile(pDC, hdcSrc, rcDest, rcSrc, nTileMode);
        dcSrc.SelectObject(hOldBitmap);
        return;
    }

    const int nDestWidth = rcDest.right - rcDest.left;
    const int nDestHeight = rcDest.bottom - rcDest.top;
    const int nSrcWidth = rcSrc.right - rcSrc.left;
    const int nSrcHeight = rcSrc.bottom - rcSrc.top;
    int nTop = rcMargins.top;
    int nBottom = rcMargins.bottom;
    const int nVertical = rcMargins.top + rcMargins.bottom;
    // When the target has no room between the margins, or the source has no middle rows, the
    // height is shared out in the proportion of the margins.
    if (nVertical > 0 && (nDestHeight <= nVertical || nSrcHeight == nVertical)) {
        nTop = ::MulDiv(nDestHeight, rcMargins.top, nVertical);
        nBottom = nDestHeight - nTop;
        // Keeps the bottom margin's parity. Height 4 with margins 3 and 3 gives 2 and 2; 2 is even
        // and 3 odd, so the bottom becomes 3, overlaps the top by one row, and the middle row is
        // skipped as empty.
        if (nBottom > 0 && (nBottom & 1) != (rcMargins.bottom & 1))
            nBottom++;
        if (nSizingType == ktkSizingTile)
            nTileMode = 2;
    }
    int nLeft = rcMargins.left;
    int nRight = rcMargins.right;
    const int nHorizontal = rcMargins.left + rcMargins.right;
    // The same split across the width, but without the parity step. Horizontal tiling is switched
    // off: mode 3 becomes 1, and mode 2 becomes 0.
    if (nHorizontal > 0 && (nDestWidth <= nHorizontal || nSrcWidth == nHorizontal)) {
        nLeft = ::MulDiv(nDestWidth, rcMargins.left, nHorizontal);
        nRight = nDestWidth - nLeft;
        if (nTileMode)
            nTileMode &= ~2;
    }

    // Destination and source columns and rows of the nine pieces.
    const int dx[4] = {rcDest.left, rcDest.left + nLeft, rcDest.right - nRight, rcDest.right};
    const int dy[4] = {rcDest.top, rcDest.top + nTop, rcDest.bottom - nBottom, rcDest.bottom};
    const int sx[4] = {rcSrc.left, rcSrc.left + rcMargins.left, rcSrc.right - rcMargins.right, rcSrc.right};
    const int sy[4] = {rcSrc.top, rcSrc.top + rcMargins.top, rcSrc.bottom - rcMargins.bottom, rcSrc.bottom};
    // With margins 4 and 6, a source 20 wide is cut at 0, 4, 14, 20 and a target 50 wide at 0, 4,
    // 44, 50, so the 10 middle columns cover 40. Zero margins give empty pieces, which the draw
    // calls skip.
    for (int row = 0; row < 3; row++) {
        for (int col = 0; col < 3; col++) {
            const CRect rcPieceDest(dx[col], dy[row], dx[col + 1], dy[row + 1]);
            const CRect rcPieceSrc(sx[col], sy[row], sx[col + 1], sy[row + 1]);
            if (row == 1 && col == 1 && bBorderOnly)
                continue;
            if (row != 1 && col != 1)
                DrawImageExact(pDC, hdcSrc, rcPieceDest, rcPieceSrc);
            else
                DrawImageTile(pDC, hdcSrc, rcPieceDest, rcPieceSrc, nTileMode);
        }
    }
    // Released before dcSrc goes, so that a later filter, mirror or destructor call can work on
    // the bitmap.
    dcSrc.SelectObject(hOldBitmap);
}

void CKTKSkinImage::DrawImageTile(CDC* pDC, HDC hdcSrc, const RECT& rcDest, const RECT& rcSrc, int nTileMode)
{
    if (IsEmptyRect(rcDest) || IsEmptyRect(rcSrc))
        return;
    // Only the memory bitmap of DrawImage meets a real transparent colour here. Filling with it
    // there leaves a piece that the final TransparentBlt drops.
    if (DrawSolid(pDC, rcDest, rcSrc, TRUE))
        return;

    const int nDestWidth = rcDest.right - rcDest.left;
    const int nDestHeight = rcDest.bottom - rcDest.top;
    const int nSrcWidth = rcSrc.right - rcSrc.left;
    const int nSrcHeight = rcSrc.bottom - rcSrc.top;
    // For one-pixel sources a stretch gives the same picture as tiling in far fewer calls: a 1x20
    // source over 100x20 takes one blit instead of 100.
    const BOOL bStretchPixel = (nSrcWidth == 1 && (nSrcHeight == 1 || nSrcHeight == nDestHeight))
                               || (nSrcHeight == 1 && (nSrcWidth == 1 || nSrcWidth == nDestWidth));
    if (nTileMode == 0 || bStretchPixel) {
        DrawImageExact(pDC, hdcSrc, rcDest, rcSrc);
        return;
    }

    const BOOL bTileVertically = (nTileMode & 1) != 0;
    const BOOL bTileHorizontally = (nTileMode & 2) != 0;
    // A direction that is not tiled takes the whole target as its step, so its loop runs once.
    // Both steps are above zero because empty rectangles have already returned.
    const int nStepHeight = bTileVertically ? std::min(nSrcHeight, nDestHeight) : nDestHeight;
    const int nStepWidth = bTileHorizontally && nSrcWidth < nDestWidth ? nSrcWidth : nDestWidth;
    for (int x = rcDest.left; x < rcDest.right; x += nStepWidth) {
        const int cx = std::min(nStepWidth, static_cast<int>(rcDest.right - x));
        for (int y = rcDest.top; y < rcDest.bottom; y += nStepHeight) {
            const int cy = std::min(nStepHeight, static_cast<int>(rcDest.bottom - y));
            const CRect rcTile(x, y, x + cx, y + cy);
            // The last tile cuts its source as well, so it is cropped and not squeezed: 10 columns
            // over 25 give tiles of 10, 10 and 5. A direction that is not tiled passes the full
            // source and stretches.
            const CRect rcTileSrc(rcSrc.left, rcSrc.top, rcSrc.left + (bTileHorizontally ? cx : nSrcWidth),
                                  rcSrc.top + (bTileVertically ? cy : nSrcHeight));
            DrawImageExact(pDC, hdcSrc, rcTile, rcTileSrc);
        }
    }
}

void CKTKSkinImage::DrawImageExact(CDC* pDC, HDC hdcSrc, const RECT& rcDest, const RECT& rcSrc)
{
    if (IsEmptyRect(rcDest) || IsEmptyRect(rcSrc))
        return;
    // A mirrored copy holds every column at the opposite side.
    CRect rcFrom(rcSrc);
    if (m_bMirrored) {
        // In a bitmap 100 wide, source columns 10 to 30 are found at 70 to 90 of the mirrored
        // copy.
        rcFrom.left = m_nWidth - rcSrc.right;
        rcFrom.right = m_nWidth - rcSrc.left;
    }
    const int cxDest = rcDest.right - rcDest.left;
    const int cyDest = rcDest.bottom - rcDest.top;
    if (m_bAlpha) {
        KTKGetImageManager()->AlphaBlend(pDC->GetSafeHdc(), rcDest, hdcSrc, rcFrom);
    } else if (cxDest == rcFrom.Width() && cyDest == rcFrom.Height()) {
        ::BitBlt(pDC->GetSafeHdc(), rcDest.left, rcDest.top, cxDest, cyDest, hdcSrc, rcFrom.left, rcFrom.top,
                 SRCCOPY);
    } else {
        ::StretchBlt(pDC->GetSafeHdc(), rcDest.left, rcDest.top, cxDest, cyDest, hdcSrc, rcFrom.left, rcFrom.top,
                     rcFrom.Width(), rcFrom.Height(), SRCCOPY);
    }
}

CKTKSkinImages::~CKTKSkinImages()
{
    RemoveAll();
}

CKTKSkinImage* CKTKSkinImages::GetImage(CKTKSkinManagerResourceFile* pResourceFile, LPCTSTR lpszFileName)
{
    if (!pResourceFile || !lpszFileName)
        return nullptr;
    void* pValue = nullptr;
    // The key is the name alone, so a cached name returns the same image whichever reader is
    // passed.
    if (m_mapImages.Lookup(lpszFileName, pValue))
        return static_cast<CKTKSkinImage*>(pValue);
    CKTKSkinImage* pImage = pResourceFile->LoadImage(lpszFileName);
    if (pImage)
        m_mapImages.SetAt(lpszFileName, pImage);
    return pImage;
}

CSize CKTKSkinImages::GetExtent(CKTKSkinManagerResourceFile* pResourceFile, LPCTSTR lpszFileName)
{
    CKTKSkinImage* pImage = GetImage(pResourceFile, lpszFileName);
    return pImage ? pImage->GetExtent() : CSize(0, 0);
}

// Deletes the images and then empties the map, so no dangling entry remains. Pointers handed out
// by GetImage are invalid afterwards.
void CKTKSkinImages::RemoveAll()
{
    POSITION pos = m_mapImages.GetStartPosition();
    while (pos) {
        CString strName;
        void* pValue = nullptr;
        m_mapImages.GetNextAssoc(pos, strName, pValue);
        delete static_cast<CKTKSkinImage*>(pValue);
    }
    m_mapImages.RemoveAll();
}

// The caller owns the result. A reader with a module looks in its resources alone; the folder path
// is used only when there is no module.
CKTKSkinImage* CKTKSkinManagerResourceFile::LoadImage(CString strImageFile)
{
    CKTKSkinImage* pImage = new CKTKSkinImage;
    BOOL bLoaded = FALSE;
    if (HMODULE hModule = GetModuleHandle()) {
        bLoaded = pImage->LoadFromResource(hModule, GetResourceName(strImageFile));
    } else if (!GetResourcePath().IsEmpty()) {
        const CString strPath = GetResourcePath() + L"\\" + strImageFile;
        const DWORD dwAttributes = ::GetFileAttributes(strPath);
        // A name that matches a folder is refused before the file loader sees it.
        if (dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
            bLoaded = pImage->LoadFile(strPath);
    }
    if (!bLoaded) {
        delete pImage;
        return nullptr;
    }
    return pImage;
}
