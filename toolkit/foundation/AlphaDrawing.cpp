/*
 * Draws bitmaps and icons with transparency onto a device context, by two routes. The fallbacks
 * use plain GDI: they copy pixels into scratch bitmaps, blend or mask them there, and write to the
 * destination at the end. The other two functions prepare a memory DC and hand it to the image
 * manager's AlphaBlend. Scratch bitmaps must outlive the scratch DCs that select them, since GDI
 * does not delete a bitmap that is still selected, so the bitmaps are declared first.
 */
#include <windows.h>

#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/BufferDC.h"
#include "toolkit/foundation/DCLayout.h"
#include "toolkit/foundation/ImageManager.h"

namespace {

// A memory DC for the fallbacks, deleted with its selected bitmap put back.
class CScratchDC {
public:
    explicit CScratchDC(HDC hCompatible)
        : m_hDC(::CreateCompatibleDC(hCompatible))
    {
    }
    ~CScratchDC()
    {
        if (m_hOld)
            ::SelectObject(m_hDC, m_hOld);
        if (m_hDC)
            ::DeleteDC(m_hDC);
    }
    CScratchDC(const CScratchDC&) = delete;
    CScratchDC& operator=(const CScratchDC&) = delete;

    void Select(HBITMAP hBitmap)
    {
        HGDIOBJ hPrevious = ::SelectObject(m_hDC, hBitmap);
        // Only the first replaced object is kept, so Select can be called repeatedly and the DC's
        // own bitmap still goes back in.
        if (!m_hOld)
            m_hOld = hPrevious;
    }
    operator HDC() const { return m_hDC; }

private:
    HDC m_hDC;
    HGDIOBJ m_hOld = nullptr;
};

// Deletes the bitmaps it holds.
class CScratchBitmaps {
public:
    ~CScratchBitmaps()
    {
        for (HBITMAP hBitmap : m_rgBitmaps) {
            if (hBitmap)
                ::DeleteObject(hBitmap);
        }
    }
    HBITMAP m_rgBitmaps[3] = {};
};

} // namespace

BOOL KTKAlphaBlendFallback(HDC hdcDest, const RECT& rcDest, HDC hdcSrc, const RECT& rcSrc)
{
    const int nWidth = rcDest.right - rcDest.left;
    const int nHeight = rcDest.bottom - rcDest.top;
    if (!hdcDest || !hdcSrc || nWidth <= 0 || nHeight <= 0)
        return FALSE;
    const DWORD dwSourceLayout = KTKGetLayout(hdcSrc);
    const DWORD dwDestLayout = KTKGetLayout(hdcDest);

    CScratchBitmaps bitmaps;
    HBITMAP& hbmSource = bitmaps.m_rgBitmaps[0];
    HBITMAP& hbmDest = bitmaps.m_rgBitmaps[1];
    HBITMAP& hbmResult = bitmaps.m_rgBitmaps[2];
    hbmSource = KTKCreateDIBSection32(nullptr, nWidth, nHeight, nullptr);
    hbmDest = KTKCreateDIBSection32(nullptr, nWidth, nHeight, nullptr);
    hbmResult = KTKCreateDIBSection32(nullptr, nWidth, nHeight, nullptr);
    if (!hbmSource || !hbmDest || !hbmResult)
        return FALSE;

    CScratchDC dcFirst(hdcSrc);
    CScratchDC dcSecond(hdcSrc);
    // COLORONCOLOR drops or repeats whole pixels when scaling, so colour and alpha stay together;
    // the default mode would merge pixels bit by bit.
    for (HDC hDC : {static_cast<HDC>(dcFirst), static_cast<HDC>(dcSecond)}) {
        KTKSetLayout(hDC, 0);
        ::SetStretchBltMode(hDC, COLORONCOLOR);
    }
    dcFirst.Select(hbmSource);
    dcSecond.Select(hbmDest);
    // The source is scaled to the destination size here, because the blend needs three bitmaps of
    // equal size. Until the final BitBlt the destination is only read, so an earlier failure
    // leaves its pixels unchanged.
    if (!::StretchBlt(dcFirst, 0, 0, nWidth, nHeight, hdcSrc, rcSrc.left, rcSrc.top, rcSrc.right - rcSrc.left,
                      rcSrc.bottom - rcSrc.top, SRCCOPY))
        return FALSE;
    if (!::BitBlt(dcSecond, 0, 0, nWidth, nHeight, hdcDest, rcDest.left, rcDest.top, SRCCOPY))
        return FALSE;

    if (!KTKAlphaBlendBits(hbmSource, dwSourceLayout != 0, hbmDest, dwDestLayout != 0, hbmResult))
        return FALSE;
    dcFirst.Select(hbmResult);
    // NOMIRRORBITMAP keeps GDI from mirroring the result when the destination DC has a layout set.
    const DWORD dwRop = SRCCOPY | (dwDestLayout != 0 ? NOMIRRORBITMAP : 0);
    return ::BitBlt(hdcDest, rcDest.left, rcDest.top, nWidth, nHeight, dcFirst, 0, 0, dwRop);
}

BOOL KTKTransparentBltFallback(HDC hdcDest, const RECT& rcDest, HDC hdcSrc, const RECT& rcSrc,
                               COLORREF clrTransparent)
{
    if (!hdcDest || !hdcSrc)
        return FALSE;
    const int nWidth = rcDest.right - rcDest.left;
    const int nHeight = rcDest.bottom - rcDest.top;
    const int nSourceWidth = rcSrc.right - rcSrc.left;
    const int nSourceHeight = rcSrc.bottom - rcSrc.top;

    // When a monochrome bitmap is copied to a colour DC, its 1 bits take that DC's background
    // colour and its 0 bits the text colour. White and black make the mask keep the destination
    // under transparent pixels and clear it elsewhere.
    const COLORREF clrOldBack = ::SetBkColor(hdcDest, RGB(255, 255, 255));
    const COLORREF clrOldText = ::SetTextColor(hdcDest, RGB(0, 0, 0));

    CScratchBitmaps bitmaps;
    HBITMAP& hbmMask = bitmaps.m_rgBitmaps[0];
    HBITMAP& hbmImage = bitmaps.m_rgBitmaps[1];
    // The mask has the source's size, so colours are compared before any stretching.
    hbmMask = ::CreateBitmap(nSourceWidth, nSourceHeight, 1, 1, nullptr);
    hbmImage = ::CreateCompatibleBitmap(hdcDest, nSourceWidth, nSourceHeight);
    BOOL bResult = FALSE;
    // On failure control still reaches the end, where the destination's colours are restored.
    if (hbmMask && hbmImage) {
        CScratchDC dcMask(hdcDest);
        CScratchDC dcImage(hdcSrc);
        dcMask.Select(hbmMask);
        dcImage.Select(hbmImage);
        ::BitBlt(dcImage, 0, 0, nSourceWidth, nSourceHeight, hdcSrc, rcSrc.left, rcSrc.top, SRCCOPY);

        // Pixels of the transparent colour become white in the mask.
        ::SetBkColor(dcImage, clrTransparent);
        ::BitBlt(dcMask, 0, 0, nSourceWidth, nSourceHeight, dcImage, 0, 0, SRCCOPY);
        // Blackens the transparent pixels so that the later SRCPAINT adds nothing there; if the
        // transparent colour is black, they already are.
        if (clrTransparent != RGB(0, 0, 0)) {
            ::SetBkColor(dcImage, RGB(0, 0, 0));
            ::SetTextColor(dcImage, RGB(255, 255, 255));
            ::BitBlt(dcImage, 0, 0, nSourceWidth, nSourceHeight, dcMask, 0, 0, SRCAND);
        }

        // For destination pixel D and image pixel S, a transparent spot gives (D AND white) OR
        // black = D, and an opaque one gives (D AND black) OR S = S.
        if (nWidth == nSourceWidth && nHeight == nSourceHeight) {
            bResult = ::BitBlt(hdcDest, rcDest.left, rcDest.top, nWidth, nHeight, dcMask, 0, 0, SRCAND)
                      && ::BitBlt(hdcDest, rcDest.left, rcDest.top, nWidth, nHeight, dcImage, 0, 0, SRCPAINT);
        } else {
            bResult = ::StretchBlt(hdcDest, rcDest.left, rcDest.top, nWidth, nHeight, dcMask, 0, 0, nSourceWidth,
                                   nSourceHeight, SRCAND)
                      && ::StretchBlt(hdcDest, rcDest.left, rcDest.top, nWidth, nHeight, dcImage, 0, 0, nSourceWidth,
                                      nSourceHeight, SRCPAINT);
        }
    }

    ::SetBkColor(hdcDest, clrOldBack);
    ::SetTextColor(hdcDest, clrOldText);
    return bResult;
}

void KTKDrawAlphaBitmap(CDC* pDC, HBITMAP hBitmap, CPoint ptDest, CSize szDest, CPoint ptSrc, CSize szSrc)
{
    if (!pDC || !hBitmap)
        return;
    if (szSrc == CSize(0, 0))
        szSrc = szDest;
    CKTKCompatibleDC dc(pDC, hBitmap);
    KTKGetImageManager()->AlphaBlend(pDC->m_hDC, CRect(ptDest, szDest), dc.m_hDC, CRect(ptSrc, szSrc));
}

void KTKDrawIconWithAlpha(CDC* pDC, int x, int y, int cx, int cy, HICON hIcon)
{
    if (!pDC || !hIcon || cx == 0 || cy <= 0)
        return;
    CRect rcDest(x, y, x + cx, y + cy);
    // With x = 100 and cx = -16 the rectangle runs from 100 to 84 and is normalised to 84..100,
    // giving a bitmap 16 wide.
    rcDest.NormalizeRect();
    const int nWidth = rcDest.Width();

    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, nWidth, cy, &pBits);
    if (!hBitmap)
        return;
    {
        CKTKCompatibleDC dc(pDC, hBitmap);
        // Magenta marks the background: pixels the icon leaves untouched keep the exact fill value
        // and can be told apart below.
        dc.FillSolidRect(0, 0, nWidth, cy, RGB(255, 0, 255));
        // A negative width draws the icon mirrored.
        ::DrawIconEx(dc.m_hDC, cx <= 0 ? -cx : 0, 0, hIcon, cx, cy, 0, nullptr, DI_NORMAL);
        ::GdiFlush();
        auto* pPixels = static_cast<DWORD*>(pBits);
        // Cleared pixels add nothing in the blend; the others get alpha 255, so their colours need
        // no premultiplying.
        for (int i = 0; i < nWidth * cy; ++i) {
            // GDI leaves the alpha byte 0 where it filled magenta.
            if (pPixels[i] == 0x00FF00FF)
                pPixels[i] = 0;
            else
                pPixels[i] |= 0xFF000000;
        }
        KTKGetImageManager()->AlphaBlend(pDC->m_hDC, rcDest, dc.m_hDC, CRect(0, 0, nWidth, cy));
    }
    ::DeleteObject(hBitmap);
}
