// The GDI back end's software linear gradient: only the part of the
// rectangle inside the clip box is computed, into a 32-bit DIB, and copied
// to the DC; axis-aligned gradients compute one row or one colour per row.

#include "toolkit/markup/MarkupDeviceContext.h"

#include "toolkit/markup/MarkupGradientBrush.h"

#include "toolkit/foundation/AlphaBitmaps.h"

#include <cmath>

namespace {

// A DIB pixel (blue, green, red, 0) of a 0xAABBGGRR colour.
DWORD DibPixel(COLORREF clr)
{
    // COLORREF keeps red in its lowest byte and the DIB keeps blue there, so the two swap places
    // and alpha is dropped: 0xFF0000FF (red) becomes 0x00FF0000.
    return (static_cast<DWORD>(GetRValue(clr)) << 16) | (static_cast<DWORD>(GetGValue(clr)) << 8) | GetBValue(clr);
}

} // namespace

void CKTKMarkupDeviceContext::FillGradientRectangle(const RECT& rc, const CKTKMarkupLinearGradientBrush* pBrush)
{
    const std::vector<KTK_MARKUP_GRADIENT_STOP> stops = pBrush->GetSortedStops();
    const int W = rc.right - rc.left;
    const int H = rc.bottom - rc.top;
    if (stops.empty() || W <= 0 || H <= 0)
        return;
    if (stops.size() == 1) {
        // An opaque text call without text paints the whole rectangle in the background colour.
        // The mask strips the alpha byte, which a GDI colour has no room for.
        const COLORREF clrOld = ::SetBkColor(m_hDC, stops[0].clr & 0xFFFFFF);
        ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
        ::SetBkColor(m_hDC, clrOld);
        return;
    }
    double sx = 0, sy = 0, ex = 0, ey = 0;
    pBrush->GetPoints(sx, sy, ex, ey);
    const double x1 = W * sx, y1 = H * sy, x2 = W * ex, y2 = H * ey;
    // Coinciding points give an axis of length zero, by which the parameter would be divided
    // below.
    if (x1 == x2 && y1 == y2)
        return;

    // The clip box is moved so that the rectangle's corner is the origin, as in the bitmap.
    RECT rcClip{};
    ::GetClipBox(m_hDC, &rcClip);
    ::OffsetRect(&rcClip, -rc.left, -rc.top);
    RECT rcVisible{};
    const RECT rcAll{0, 0, W, H};
    if (!::IntersectRect(&rcVisible, &rcClip, &rcAll))
        return;

    void* pvBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(m_hDC, W, H, &pvBits);
    if (!hBitmap)
        return;
    auto* pBits = static_cast<DWORD*>(pvBits);
    // The bitmap is stored bottom row first: with H = 10, row 0 is the tenth in memory.
    const auto Row = [&](int y) { return pBits + static_cast<size_t>(H - 1 - y) * W; };

    const double len = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
    // Projects the pixel onto the axis and divides by its length, giving 0 at the start point and
    // 1 at the end. With W = 100 and an axis from (0, 0) to (1, 0), x = 25 gives 0.25.
    const auto ParamAt = [&](int x, int y) { return ((x - x1) * ux + (y + 1 - y1) * uy) / len; };
    const auto PixelAt = [&](int x, int y) {
        return DibPixel(CKTKMarkupLinearGradientBrush::GetColorAt(stops, ParamAt(x, y)));
    };

    // A horizontal axis makes uy zero, so all rows are equal and the first can be copied.
    if (y1 == y2) {
        DWORD* pFirst = Row(rcVisible.top);
        for (int x = rcVisible.left; x < rcVisible.right; ++x)
            pFirst[x] = PixelAt(x, rcVisible.top);
        for (int y = rcVisible.top + 1; y < rcVisible.bottom; ++y) {
            DWORD* pRow = Row(y);
            for (int x = rcVisible.left; x < rcVisible.right; ++x)
                pRow[x] = pFirst[x];
        }
    } else if (x1 == x2) {
        // Here ux is zero, so one colour serves the whole row.
        for (int y = rcVisible.top; y < rcVisible.bottom; ++y) {
            const DWORD dwPixel = PixelAt(rcVisible.left, y);
            DWORD* pRow = Row(y);
            for (int x = rcVisible.left; x < rcVisible.right; ++x)
                pRow[x] = dwPixel;
        }
    } else {
        for (int y = rcVisible.top; y < rcVisible.bottom; ++y) {
            DWORD* pRow = Row(y);
            for (int x = rcVisible.left; x < rcVisible.right; ++x)
                pRow[x] = PixelAt(x, y);
        }
    }

    HDC hMemDC = ::CreateCompatibleDC(m_hDC);
    if (hMemDC) {
        // The bitmap must be selected out again before it can be deleted.
        HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
        ::BitBlt(m_hDC, rc.left + rcVisible.left, rc.top + rcVisible.top, rcVisible.right - rcVisible.left,
                 rcVisible.bottom - rcVisible.top, hMemDC, rcVisible.left, rcVisible.top, SRCCOPY);
        ::SelectObject(hMemDC, hOld);
        ::DeleteDC(hMemDC);
    }
    ::DeleteObject(hBitmap);
}
