// Drawing that works on a glass frame, where plain GDI text and fills come
// out transparent: composited text, opaque fills and making a drawn
// rectangle opaque; and the byte blend of the fade animation.

#include "toolkit/commandbars/PaintManager.h"

#include <uxtheme.h>
#include <vssym32.h>

#include "toolkit/foundation/AlphaBitmaps.h"

// Produces text and fills whose pixels carry a valid alpha value, which a glass frame needs. Text
// goes through a buffered paint and the theme's text call, and falls back to plain DrawText
// whenever glass is off, no theme opens or no buffer is available. The two rectangle methods work
// through a temporary 32-bit bitmap: one copies the drawn pixels and raises their alpha, the other
// fills with one opaque colour. The blend works on raw pixel bytes and touches no device context.
void CKTKPaintManager::DrawCompositedText(CDC* pDC, const CString& strText, CRect rc, UINT nFormat, BOOL bGlass)
{
    if (!bGlass) {
        pDC->DrawText(strText, rc, nFormat);
        return;
    }
    CKTKWinThemeWrapper theme;
    // DrawThemeTextEx needs a theme handle even though font and colour come from the caller's DC.
    theme.OpenThemeData(nullptr, L"GLOBALS");
    if (!theme.GetThemeHandle()) {
        pDC->DrawText(strText, rc, nFormat);
        return;
    }
    BP_PAINTPARAMS params{};
    params.cbSize = sizeof(params);
    HDC hBufferDC = nullptr;
    HPAINTBUFFER hBuffer = theme.BeginBufferedPaint(pDC->m_hDC, rc, BPBF_TOPDOWNDIB, &params, &hBufferDC);
    if (!hBuffer || !hBufferDC) {
        // Without a buffer the text would be lost: plain text at least.
        if (hBuffer)
            theme.EndBufferedPaint(hBuffer, FALSE);
        pDC->DrawText(strText, rc, nFormat);
        return;
    }
    ::BitBlt(hBufferDC, rc.left, rc.top, rc.Width(), rc.Height(), pDC->m_hDC, rc.left, rc.top, SRCCOPY);
    // The buffer's DC starts with its own font, so the caller's is selected for the call. It still
    // belongs to the caller and must be deselected before the buffer ends.
    HGDIOBJ hOldFont = ::SelectObject(hBufferDC, ::GetCurrentObject(pDC->m_hDC, OBJ_FONT));
    DTTOPTS options{};
    options.dwSize = sizeof(options);
    // The first flag makes the text write alpha. Without the second, crText would be ignored.
    options.dwFlags = DTT_COMPOSITED | DTT_TEXTCOLOR;
    options.crText = pDC->GetTextColor();
    theme.DrawThemeTextEx(hBufferDC, 0, 0, strText, -1, nFormat, rc, &options);
    ::SelectObject(hBufferDC, hOldFont);
    // TRUE copies the finished buffer to the target DC.
    theme.EndBufferedPaint(hBuffer, TRUE);
}

void CKTKPaintManager::MakeRectOpaque(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    const int cx = nRight - nLeft;
    const int cy = nBottom - nTop;
    // An empty or reversed rectangle is left alone, since no bitmap can be made for it.
    if (cx <= 0 || cy <= 0)
        return;
    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(pDC->m_hDC, cx, cy, &pBits);
    if (!hBitmap)
        return;
    HDC hMemDC = ::CreateCompatibleDC(pDC->m_hDC);
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    ::BitBlt(hMemDC, 0, 0, cx, cy, pDC->m_hDC, nLeft, nTop, SRCCOPY);
    ::GdiFlush();
    auto* pPixel = static_cast<BYTE*>(pBits);
    // The alpha is the last of a pixel's four bytes, so offsets 3, 7, 11 and so on are set. GDI
    // may batch the copy into the bitmap, hence the flush before the bits are touched.
    for (int i = 0; i < cx * cy; ++i)
        pPixel[i * 4 + 3] = 0xFF;
    ::BitBlt(pDC->m_hDC, nLeft, nTop, cx, cy, hMemDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
    ::DeleteObject(hBitmap);
}

void CKTKPaintManager::FillAlphaBitmap(CDC* pDC, CRect rc, int nColor)
{
    if (rc.IsRectEmpty())
        return;
    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(pDC->m_hDC, rc.Width(), rc.Height(), &pBits);
    if (!hBitmap)
        return;
    const COLORREF clr = GetColor(nColor);
    // COLORREF keeps red in the low byte while the bitmap's pixel keeps blue there, so the
    // channels are rearranged. RGB(0x11, 0x22, 0x33) becomes 0xFF112233.
    const DWORD dwPixel = 0xFF000000 | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
    auto* pPixel = static_cast<DWORD*>(pBits);
    for (int i = 0; i < rc.Width() * rc.Height(); ++i)
        pPixel[i] = dwPixel;
    HDC hMemDC = ::CreateCompatibleDC(pDC->m_hDC);
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    ::BitBlt(pDC->m_hDC, rc.left, rc.top, rc.Width(), rc.Height(), hMemDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
    ::DeleteObject(hBitmap);
}

// Mixes two images of the same size; nAlpha runs from 0 for the first to 255 for the second, and
// all three buffers hold cx * cy * 4 bytes. The weights add up to 255 but the shift divides by
// 256, so results round down: 200 and 100 at 128 give 38200 >> 8 = 149, and 255 mixed with 255
// gives 254. pDest may be the same buffer as pFirst.
void CKTKPaintManager::BlendBitmapBits(BYTE* pDest, const BYTE* pFirst, int cx, int cy, const BYTE* pSecond,
                                       int nAlpha)
{
    // The fourth byte of each pixel is left as it is.
    for (int i = 0; i < cx * cy; ++i)
        for (int c = 0; c < 3; ++c)
            pDest[i * 4 + c] =
                static_cast<BYTE>((pFirst[i * 4 + c] * (255 - nAlpha) + pSecond[i * 4 + c] * nAlpha) >> 8);
}
