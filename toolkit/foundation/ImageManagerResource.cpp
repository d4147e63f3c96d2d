/*
 * Keeps pictures of one cell size side by side in a 32-bit colour strip and a monochrome mask
 * strip, and hands out slots that say where each one lies. Add takes a slot and fills its cell,
 * Draw paints from it, ExtractImage copies it out and FreeSlot returns it for reuse. Alpha
 * pictures use the colour strip alone, as premultiplied pixels; others need both strips. The
 * strips, slot lists and memory DC are shared under one critical section, which a thread may enter
 * again, so locked methods can call each other.
 */
#include "toolkit/foundation/ImageManagerResource.h"

#include <cstring>

#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIconImage.h"
#include "toolkit/foundation/SystemHelpers.h"

namespace {

// 0 x 0 for a null or unreadable bitmap, so a comparison with a real cell size fails.
CSize BitmapSize(HBITMAP hBitmap)
{
    BITMAP bm{};
    if (!hBitmap || !::GetObject(hBitmap, sizeof(bm), &bm))
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

// A colour strip (32-bit, its pixels reachable) and a mask strip of one
// size; neither is kept when either cannot be made.
BOOL CreateStripBitmaps(int cx, int cy, HBITMAP* phbmColor, HBITMAP* phbmMask, BYTE** ppBits)
{
    void* pBits = nullptr;
    HBITMAP hbmColor = KTKCreateDIBSection32(nullptr, cx, cy, &pBits);
    HBITMAP hbmMask = ::CreateBitmap(cx, cy, 1, 1, nullptr);
    // The outputs are still untouched here, so a failed GrowStrip leaves the old strip in use.
    if (!hbmColor || !hbmMask || !pBits) {
        if (hbmColor)
            ::DeleteObject(hbmColor);
        if (hbmMask)
            ::DeleteObject(hbmMask);
        return FALSE;
    }
    *phbmColor = hbmColor;
    *phbmMask = hbmMask;
    *ppBits = static_cast<BYTE*>(pBits);
    return TRUE;
}

// Copies nRows rows of nRowBytes between pixel buffers of other strides.
void CopyRows(BYTE* pDest, size_t nDestStride, const BYTE* pSource, size_t nSourceStride, size_t nRowBytes, int nRows)
{
    for (int y = 0; y < nRows; ++y)
        std::memcpy(pDest + y * nDestStride, pSource + y * nSourceStride, nRowBytes);
}

} // namespace

// No bitmaps are made yet; the first AllocSlot creates the strip.
CKTKImageManagerResource::CKTKImageManagerResource(CKTKImageManager* pManager, CSize szCell)
    : m_pManager(pManager)
    , m_cxCell(szCell.cx)
    , m_cyCell(szCell.cy)
{
    ::InitializeCriticalSection(&m_cs);
}

CKTKImageManagerResource::~CKTKImageManagerResource()
{
    // Clear enters the critical section, so it has to run before that is deleted.
    Clear();
    ::DeleteCriticalSection(&m_cs);
}

// Deletes used slots along with free ones, so a slot pointer handed out earlier is invalid
// afterwards. The next AllocSlot starts a new strip at offset 0.
void CKTKImageManagerResource::Clear()
{
    CKTKCriticalSectionGuard guard(m_cs);
    // GDI does not delete a bitmap that is still selected into a DC.
    m_dc.Deselect();
    for (INT_PTR i = 0; i < m_arrUsed.GetSize(); ++i)
        delete m_arrUsed[i];
    for (INT_PTR i = 0; i < m_arrFree.GetSize(); ++i)
        delete m_arrFree[i];
    m_arrUsed.RemoveAll();
    m_arrFree.RemoveAll();
    if (m_hbmColor)
        ::DeleteObject(m_hbmColor);
    if (m_hbmMask)
        ::DeleteObject(m_hbmMask);
    m_hbmColor = nullptr;
    m_hbmMask = nullptr;
    m_nStripWidth = 0;
    m_pBits = nullptr;
}

BOOL CKTKImageManagerResource::CreateStrip()
{
    if (!CreateStripBitmaps(m_cxCell, m_cyCell, &m_hbmColor, &m_hbmMask, &m_pBits))
        return FALSE;
    m_nStripWidth = m_cxCell;
    return TRUE;
}

// Widens both strips by one cell at the right. Old cells keep their offsets, so rectangles in
// existing slots stay valid; pointers into the old pixels do not.
BOOL CKTKImageManagerResource::GrowStrip()
{
    const int nNewWidth = m_nStripWidth + m_cxCell;
    HBITMAP hbmColor = nullptr;
    HBITMAP hbmMask = nullptr;
    BYTE* pBits = nullptr;
    if (!CreateStripBitmaps(nNewWidth, m_cyCell, &hbmColor, &hbmMask, &pBits))
        return FALSE;

    ::GdiFlush();
    if (m_pBits) {
        // The row length changes with the width, so rows are copied one by one: for 16-pixel
        // cells, going from 3 to 4 makes rows of 192 bytes into rows of 256.
        const size_t nOldStride = static_cast<size_t>(m_nStripWidth) * 4;
        CopyRows(pBits, static_cast<size_t>(nNewWidth) * 4, m_pBits, nOldStride, nOldStride, m_cyCell);
    }
    // The mask has no reachable pixels, so GDI copies it between two DCs. The old mask is selected
    // out again because it is deleted below.
    if (m_hbmMask) {
        CDC dcOld;
        dcOld.Attach(::CreateCompatibleDC(nullptr));
        HGDIOBJ hPrevious = ::SelectObject(dcOld, m_hbmMask);
        CKTKSelectedBitmapScope select(m_dc, hbmMask);
        ::BitBlt(m_dc, 0, 0, m_nStripWidth, m_cyCell, dcOld, 0, 0, SRCCOPY);
        ::SelectObject(dcOld, hPrevious);
    }

    if (m_hbmColor)
        ::DeleteObject(m_hbmColor);
    if (m_hbmMask)
        ::DeleteObject(m_hbmMask);
    m_hbmColor = hbmColor;
    m_hbmMask = hbmMask;
    m_pBits = pBits;
    m_nStripWidth = nNewWidth;
    return TRUE;
}

// Reuses the slot freed last, otherwise adds a cell. A reused slot still has its old alpha flag
// and pixels, which Add must overwrite. Null means that the strip could not be made or widened.
KTK_IMAGERESOURCE_INFO* CKTKImageManagerResource::AllocSlot()
{
    CKTKCriticalSectionGuard guard(m_cs);
    if (!m_arrFree.IsEmpty()) {
        KTK_IMAGERESOURCE_INFO* pSlot = m_arrFree[m_arrFree.GetUpperBound()];
        m_arrFree.RemoveAt(m_arrFree.GetUpperBound());
        m_arrUsed.Add(pSlot);
        return pSlot;
    }

    // Taken before growing, since the old width is the new cell's left edge: a strip of 32 with
    // 16-pixel cells grows to 48 and the slot covers 32 to 48. The first slot starts at 0.
    const int nLeft = m_nStripWidth;
    if (m_hbmColor || m_hbmMask) {
        if (!GrowStrip())
            return nullptr;
    } else if (!CreateStrip()) {
        return nullptr;
    }
    auto* pSlot = new KTK_IMAGERESOURCE_INFO{FALSE, {nLeft, 0, nLeft + m_cxCell, m_cyCell}, this};
    m_arrUsed.Add(pSlot);
    return pSlot;
}

// A pointer not in the used list is ignored, so it is looked up before anything is moved.
void CKTKImageManagerResource::FreeSlot(KTK_IMAGERESOURCE_INFO* pSlot)
{
    CKTKCriticalSectionGuard guard(m_cs);
    for (INT_PTR i = 0; i < m_arrUsed.GetSize(); ++i) {
        if (m_arrUsed[i] != pSlot)
            continue;
        m_arrUsed.RemoveAt(i);
        m_arrFree.Add(pSlot);
        // Once all cells are free the bitmaps go too: 3 free cells of 16 equal a strip width of
        // 48. Clear then deletes pSlot as well.
        if (m_arrFree.GetSize() * m_cxCell == m_nStripWidth)
            Clear();
        return;
    }
}

// pRows must hold a full cell of 32-bit pixels with no gap between rows. At 4 bytes a pixel, a
// cell whose left edge is 32 begins 128 bytes into each strip row.
void CKTKImageManagerResource::CopyIntoCell(const KTK_IMAGERESOURCE_INFO* pSlot, const BYTE* pRows)
{
    ::GdiFlush();
    const size_t nCellStride = static_cast<size_t>(m_cxCell) * 4;
    CopyRows(m_pBits + pSlot->rc.left * 4, static_cast<size_t>(m_nStripWidth) * 4, pRows, nCellStride, nCellStride,
             m_cyCell);
}

// Copies the picture into a cell and returns its slot, or null with no slot taken. The extent must
// equal the cell size, as the copies below do not scale or clip.
KTK_IMAGERESOURCE_INFO* CKTKImageManagerResource::Add(CKTKImageManagerIconImage& image)
{
    CKTKCriticalSectionGuard guard(m_cs);
    if (image.IsEmpty() || image.GetExtent() != CSize(m_cxCell, m_cyCell))
        return nullptr;
    if (!image.m_hIcon && !image.m_hBitmap)
        return nullptr;

    KTK_IMAGERESOURCE_INFO* pSlot = AllocSlot();
    if (!pSlot)
        return nullptr;

    if (!image.m_hIcon) {
        // GetBits may replace the image's bitmap by a premultiplied copy, so the caller's image
        // can change here. On failure the slot is given back, or its cell would stay in use for
        // nothing.
        const BYTE* pBits = image.GetBits();
        if (!pBits) {
            FreeSlot(pSlot);
            return nullptr;
        }
        CopyIntoCell(pSlot, pBits);
        pSlot->bAlpha = TRUE;
        return pSlot;
    }

    if (KTKIsComCtl6OrGreater()) {
        // An icon with real alpha is stored as pixels, like a bitmap. GetIconInfo creates both
        // bitmaps for the caller, so they are deleted whether or not this path succeeds; a
        // monochrome icon has no colour bitmap and falls through to the drawing below.
        ICONINFO iconInfo{};
        if (::GetIconInfo(image.m_hIcon, &iconInfo)) {
            int nAlpha = -1;
            BYTE* pBits = nullptr;
            HBITMAP hPremultiplied =
                iconInfo.hbmColor ? KTKPreMultiplyAlphaBitmap(iconInfo.hbmColor, &nAlpha, &pBits) : nullptr;
            // The size is compared because CopyIntoCell reads a full cell from these pixels.
            const BOOL bAlpha = hPremultiplied && nAlpha == 1 && BitmapSize(hPremultiplied) == GetExtent();
            if (bAlpha) {
                CopyIntoCell(pSlot, pBits);
                pSlot->bAlpha = TRUE;
            }
            if (hPremultiplied)
                ::DeleteObject(hPremultiplied);
            if (iconInfo.hbmColor)
                ::DeleteObject(iconInfo.hbmColor);
            if (iconInfo.hbmMask)
                ::DeleteObject(iconInfo.hbmMask);
            if (bAlpha)
                return pSlot;
        }
    }

    // Other icons are drawn once into each strip. Filling with black removes what a reused cell
    // held and leaves transparent pixels at 0 in the colour strip, which the XOR in Draw relies
    // on; in the mask they become 1 and opaque ones 0.
    const CRect rcCell(pSlot->rc);
    {
        CKTKSelectedBitmapScope select(m_dc, m_hbmColor);
        m_dc.FillSolidRect(&rcCell, RGB(0, 0, 0));
        ::DrawIconEx(m_dc, rcCell.left, rcCell.top, image.m_hIcon, 0, 0, 0, nullptr, DI_NORMAL);
    }
    {
        CKTKSelectedBitmapScope select(m_dc, m_hbmMask);
        m_dc.FillSolidRect(&rcCell, RGB(0, 0, 0));
        ::DrawIconEx(m_dc, rcCell.left, rcCell.top, image.m_hIcon, 0, 0, 0, nullptr, DI_MASK);
    }
    ::GdiFlush();
    // A reused slot may still be marked as alpha.
    pSlot->bAlpha = FALSE;
    return pSlot;
}

// Alpha cells are blended. Others are painted in two passes: AND with the mask clears the opaque
// pixels and keeps the rest, then XOR with the colour strip fills the cleared ones and leaves the
// rest, where the strip is black.
void CKTKImageManagerResource::Draw(CDC* pDC, const KTK_IMAGERESOURCE_INFO* pSlot, int x, int y, int cx, int cy)
{
    CKTKCriticalSectionGuard guard(m_cs);
    if (!pDC || !pSlot || !m_hbmColor)
        return;
    const CRect rcCell(pSlot->rc);

    if (pSlot->bAlpha) {
        CKTKSelectedBitmapScope select(m_dc, m_hbmColor);
        KTKGetImageManager()->AlphaBlend(pDC->m_hDC, CRect(x, y, x + cx, y + cy), m_dc, rcCell);
        return;
    }

    // This mode drops surplus pixels when shrinking instead of combining them, so mask and colour
    // stay matched.
    pDC->SetStretchBltMode(COLORONCOLOR);
    CKTKImageManager* pManager = m_pManager ? m_pManager : KTKGetImageManager();
    if (pManager->IsDrawReverse(pDC)) {
        // A negative width mirrors the picture within the same area: x 10 and width 16 become x 26
        // and width -16.
        x += cx;
        cx = -cx;
    }
    // A monochrome source takes the text colour for 0 bits and the background colour for 1 bits,
    // so black and white are needed for the AND pass. The caller's colours are put back at the
    // end.
    const COLORREF clrOldText = pDC->SetTextColor(RGB(0, 0, 0));
    const COLORREF clrOldBack = pDC->SetBkColor(RGB(255, 255, 255));
    {
        CKTKSelectedBitmapScope select(m_dc, m_hbmMask);
        ::StretchBlt(pDC->m_hDC, x, y, cx, cy, m_dc, rcCell.left, 0, rcCell.Width(), rcCell.Height(), SRCAND);
    }
    {
        CKTKSelectedBitmapScope select(m_dc, m_hbmColor);
        ::StretchBlt(pDC->m_hDC, x, y, cx, cy, m_dc, rcCell.left, 0, rcCell.Width(), rcCell.Height(), SRCINVERT);
    }
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBack);
}

// Gives the target handles of its own, independent of the strip: a bitmap for an alpha cell, an
// icon otherwise. The target is emptied first and stays empty if there is no slot or strip, or the
// pixel copy cannot be made.
void CKTKImageManagerResource::ExtractImage(CKTKImageManagerIconImage& target, const KTK_IMAGERESOURCE_INFO* pSlot)
{
    CKTKCriticalSectionGuard guard(m_cs);
    target.Clear();
    if (!pSlot || !m_pBits)
        return;

    void* pBits = nullptr;
    HBITMAP hbmColor = KTKCreateDIBSection32(nullptr, m_cxCell, m_cyCell, &pBits);
    if (!hbmColor || !pBits) {
        if (hbmColor)
            ::DeleteObject(hbmColor);
        return;
    }
    ::GdiFlush();
    const size_t nCellStride = static_cast<size_t>(m_cxCell) * 4;
    CopyRows(static_cast<BYTE*>(pBits), nCellStride, m_pBits + pSlot->rc.left * 4,
             static_cast<size_t>(m_nStripWidth) * 4, nCellStride, m_cyCell);

    if (pSlot->bAlpha) {
        // The new bitmap passes to the target here, so only the icon branch deletes it.
        target.m_hBitmap = hbmColor;
        target.m_pBits = static_cast<BYTE*>(pBits);
    } else {
        HBITMAP hbmMask = ::CreateBitmap(m_cxCell, m_cyCell, 1, 1, nullptr);
        if (hbmMask) {
            CDC dcMask;
            dcMask.Attach(::CreateCompatibleDC(nullptr));
            HGDIOBJ hPrevious = ::SelectObject(dcMask, hbmMask);
            CKTKSelectedBitmapScope select(m_dc, m_hbmMask);
            ::BitBlt(dcMask, 0, 0, m_cxCell, m_cyCell, m_dc, pSlot->rc.left, 0, SRCCOPY);
            ::SelectObject(dcMask, hPrevious);
            // CreateIconIndirect copies both bitmaps, so they are deleted afterwards.
            ICONINFO iconInfo{TRUE, 0, 0, hbmMask, hbmColor};
            target.m_hIcon = ::CreateIconIndirect(&iconInfo);
            ::DeleteObject(hbmMask);
        }
        ::DeleteObject(hbmColor);
    }
    target.m_bOwned = TRUE;
    target.m_cx = m_cxCell;
    target.m_cy = m_cyCell;
}
