/*
 * Fills rectangles with linear gradients in three layers. The overload for a gradient record
 * splits the fill into one or two plain gradients, the clipping overload cuts such a gradient to a
 * rectangle and works out the colours at the cuts, and the basic overload draws what is left. That
 * last one chooses between a solid fill, msimg32's GradientFill and a loop of one-pixel lines.
 */
#include "toolkit/foundation/DrawHelpers.h"

#include <algorithm>

#include "toolkit/foundation/ColorFunctions.h"
#include "toolkit/foundation/DCLayout.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/PaintManagerColor.h"
#include "toolkit/foundation/WindowsVersion.h"

namespace {

template <class TFunction>
TFunction Entry(HMODULE hModule, const char* pszName)
{
    return reinterpret_cast<TFunction>(reinterpret_cast<void*>(::GetProcAddress(hModule, pszName)));
}

TRIVERTEX Vertex(LONG x, LONG y, COLORREF clr)
{
    // TRIVERTEX channels are 16 bits wide, so the 8-bit value moves into the high byte: 0x80
    // becomes 0x8000.
    return TRIVERTEX{x, y, static_cast<COLOR16>(GetRValue(clr) << 8), static_cast<COLOR16>(GetGValue(clr) << 8),
                     static_cast<COLOR16>(GetBValue(clr) << 8), 0};
}

// Cuts the axis of a gradient, from clrStart at nStart to clrEnd at nEnd, to
// the clip; the end colours become those the whole gradient has at the
// cuts. FALSE when the clip misses it.
BOOL ClipGradientAxis(LONG& nStart, LONG& nEnd, COLORREF& clrStart, COLORREF& clrEnd, LONG nClipStart, LONG nClipEnd)
{
    // An axis of zero length that passes this test already lies inside the clip, so neither
    // division by fLength below is reached with zero.
    if (nStart > nClipEnd || nEnd < nClipStart)
        return FALSE;
    // Both cuts mix from these copies; after the first cut clrStart no longer holds the colour of
    // the whole gradient's start.
    const COLORREF crFrom = clrStart;
    const COLORREF crTo = clrEnd;
    const float fLength = static_cast<float>(nEnd - nStart);
    if (nStart < nClipStart) {
        nStart = nClipStart;
        // The factor is the share of crFrom. For an axis from 0 to 100 and a clip from 25 to 75,
        // the new start takes 75 / 100 = 0.75 of crFrom and the new end 25 / 100 = 0.25.
        clrStart = KTKMixColors(crFrom, crTo, static_cast<float>(nEnd - nClipStart) / fLength);
    }
    if (nClipEnd < nEnd) {
        clrEnd = KTKMixColors(crFrom, crTo, static_cast<float>(nEnd - nClipEnd) / fLength);
        nEnd = nClipEnd;
    }
    return TRUE;
}

} // namespace

CKTKDrawHelpers::CKTKDrawHelpers()
    : m_hMsImg32(::LoadLibraryW(L"msimg32.dll"))
{
    if (!m_hMsImg32)
        return;
    m_pfnGradientFill = Entry<PFNGRADIENTFILL>(m_hMsImg32, "GradientFill");
    m_pfnAlphaBlend = Entry<PFNALPHABLEND>(m_hMsImg32, "AlphaBlend");
    m_pfnTransparentBlt = Entry<PFNTRANSPARENTBLT>(m_hMsImg32, "TransparentBlt");
}

void CKTKDrawHelpers::GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz)
{
    if (!lpRect || ::IsRectEmpty(lpRect))
        return;
    if (KTKIsLowColorDC(pDC->GetSafeHdc()) || crFrom == crTo) {
        pDC->FillSolidRect(lpRect, crFrom);
        return;
    }
    if (!m_pfnGradientFill || (KTKIsRightToLeftDC(pDC) && KTKGetWindowsVersion()->IsWin9x())) {
        LineByLineFill(pDC, lpRect, crFrom, crTo, bHorz);
        return;
    }
    TRIVERTEX vertices[2] = {Vertex(lpRect->left, lpRect->top, crFrom), Vertex(lpRect->right, lpRect->bottom, crTo)};
    // Indexes into vertices: the upper-left corner, then the lower-right one.
    GRADIENT_RECT gradientRect{0, 1};
    m_pfnGradientFill(pDC->GetSafeHdc(), vertices, 2, &gradientRect, 1,
                      bHorz ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

void CKTKDrawHelpers::LineByLineFill(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz)
{
    const CRect rect(lpRect);
    const double dWidth = std::max(1, rect.Width());
    const double dHeight = std::max(1, rect.Height());

    // Limits the loop to lines that can show. The colours below are still measured from rect, so a
    // partial repaint matches the rest of the gradient. An empty clip box falls back to the whole
    // rectangle.
    CRect area;
    pDC->GetClipBox(&area);
    if (area.IsRectEmpty())
        area = rect;
    else if (!area.IntersectRect(&area, &rect))
        return;

    if (bHorz) {
        for (int x = area.left; x < area.right; ++x) {
            // A width of 4 gives the factors 1, 0.75, 0.5 and 0.25: the first column is exactly
            // crFrom, the last stops one step short of crTo.
            COLORREF clr = KTKMixColors(crFrom, crTo, 1.0 - (x - rect.left) / dWidth);
            pDC->FillSolidRect(x, area.top, 1, area.Height(), clr);
        }
    } else {
        for (int y = area.top; y < area.bottom; ++y) {
            COLORREF clr = KTKMixColors(crFrom, crTo, 1.0 - (y - rect.top) / dHeight);
            pDC->FillSolidRect(area.left, y, area.Width(), 1, clr);
        }
    }
}

void CKTKDrawHelpers::GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz,
                                   LPCRECT lpRectClip)
{
    if (!lpRectClip || !lpRect) {
        GradientFill(pDC, lpRect, crFrom, crTo, bHorz);
        return;
    }
    const CRect clip(lpRectClip);
    CRect rect(lpRect);
    COLORREF clrStart = crFrom;
    COLORREF clrEnd = crTo;
    if (bHorz) {
        // The colour does not change across this axis, so a plain intersection is enough. If
        // nothing remains, the basic overload returns on the empty rectangle.
        rect.top = std::max(rect.top, clip.top);
        rect.bottom = std::min(rect.bottom, clip.bottom);
        if (!ClipGradientAxis(rect.left, rect.right, clrStart, clrEnd, clip.left, clip.right))
            return;
    } else {
        rect.left = std::max(rect.left, clip.left);
        rect.right = std::min(rect.right, clip.right);
        if (!ClipGradientAxis(rect.top, rect.bottom, clrStart, clrEnd, clip.top, clip.bottom))
            return;
    }
    GradientFill(pDC, &rect, clrStart, clrEnd, bHorz);
}

void CKTKDrawHelpers::GradientFill(CDC* pDC, LPCRECT lpRect, const CKTKPaintManagerColorGradient& grc, BOOL bHorz,
                                   LPCRECT lpRectClip)
{
    const COLORREF clrLight = grc.clrLight;
    const COLORREF clrDark = grc.clrDark;
    // At 0.5 the middle colour is the one a straight gradient has there anyway, so one fill will
    // do. A null rectangle also leaves here, before the copies below would read it.
    if (grc.fGradientFactor == 0.5f || !lpRect) {
        GradientFill(pDC, lpRect, clrLight, clrDark, bHorz, lpRectClip);
        return;
    }
    const COLORREF clrMiddle = KTKMixColors(clrLight, clrDark, grc.fGradientFactor);
    CRect first(lpRect);
    CRect second(lpRect);
    if (bHorz) {
        // The first half takes the odd pixel: a width of 5 splits into 3 and 2. The second half
        // starts where the first ends, without gap or overlap.
        first.right = first.right - (first.right - first.left) / 2;
        second.left = first.right;
    } else {
        first.bottom = first.bottom - (first.bottom - first.top) / 2;
        second.top = first.bottom;
    }
    GradientFill(pDC, &first, clrLight, clrMiddle, bHorz, lpRectClip);
    GradientFill(pDC, &second, clrMiddle, clrDark, bHorz, lpRectClip);
}

// The right and bottom edges lie outside the rectangle, hence the - 1 for the last pixel. The
// exclusion stays in the DC until the caller resets or restores its clip region.
void CKTKDrawHelpers::ExcludeCorners(CDC* pDC, CRect rc)
{
    pDC->ExcludeClipRect(rc.left, rc.top, rc.left + 1, rc.top + 1);
    pDC->ExcludeClipRect(rc.right - 1, rc.top, rc.right, rc.top + 1);
    pDC->ExcludeClipRect(rc.left, rc.bottom - 1, rc.left + 1, rc.bottom);
    pDC->ExcludeClipRect(rc.right - 1, rc.bottom - 1, rc.right, rc.bottom);
}

CKTKDrawHelpers* KTKGetDrawHelpers()
{
    static CKTKDrawHelpers instance;
    return &instance;
}

void KTKDrawTriangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr)
{
    // Polygon draws its outline with the selected pen and fills with the selected brush; both
    // scope objects put the old ones back on return.
    CKTKPenDC pen(pDC->GetSafeHdc(), clr);
    CKTKBrushDC brush(pDC->GetSafeHdc(), clr);
    const POINT points[3] = {pt0, pt1, pt2};
    pDC->Polygon(points, 3);
}
