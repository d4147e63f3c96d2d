/*
 * Draws markup shapes, frames, text and clips with plain GDI calls on one output DC. Shapes select
 * a pen and a brush through two scoped helpers that put the old objects back, while plain
 * rectangles are filled without a brush object. Rounded fills and frames build an outline with
 * CreateRoundedPath and send it through DrawPath. Text is measured on the attribute DC, which may
 * differ from the output DC, so SetFont keeps the same font selected in both. SaveClip and
 * RestoreClip work as a pair, the second using up what the first returned.
 */
#include "toolkit/markup/MarkupDeviceContext.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupFont.h"
#include "toolkit/markup/MarkupGradientBrush.h"
#include "toolkit/markup/MarkupPathData.h"
#include "toolkit/markup/MarkupThickness.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <cstdlib>

namespace {

// A missing brush counts as colour 0, black, for pens and text; fills test for the brush
// themselves.
COLORREF BrushColor(const CKTKMarkupBrush* pBrush)
{
    return pBrush ? pBrush->GetBrushColor() : 0;
}

// Selects a pen for the stroke (the null pen when it draws nothing) and
// puts the previous one back on destruction.
class CStrokePen {
public:
    CStrokePen(HDC hDC, const CKTKMarkupStrokeStyle* pStroke) : m_hDC(hDC)
    {
        // Only thickness and colour reach the pen; dash array, caps and join play no part here.
        if (pStroke && pStroke->IsDrawn())
            m_hPen = ::CreatePen(PS_SOLID, pStroke->nStrokeThickness, BrushColor(pStroke->pStrokeBrush));
        m_hOld = ::SelectObject(hDC, m_hPen ? static_cast<HGDIOBJ>(m_hPen) : ::GetStockObject(NULL_PEN));
    }
    // The old pen goes back first, because GDI does not delete a pen that is still selected into a
    // DC.
    ~CStrokePen()
    {
        ::SelectObject(m_hDC, m_hOld);
        if (m_hPen)
            ::DeleteObject(m_hPen);
    }
    // Also FALSE when CreatePen failed, in which case the null pen is selected.
    BOOL IsDrawn() const { return m_hPen != nullptr; }

private:
    HDC m_hDC;
    HPEN m_hPen = nullptr;
    HGDIOBJ m_hOld;
};

// The same for a fill brush (the null brush without one).
class CFillBrush {
public:
    CFillBrush(HDC hDC, const CKTKMarkupBrush* pBrush) : m_hDC(hDC)
    {
        // A brush of any kind is reduced to the one colour it reports, gradients included.
        if (pBrush)
            m_hBrush = ::CreateSolidBrush(pBrush->GetBrushColor());
        m_hOld = ::SelectObject(hDC, m_hBrush ? static_cast<HGDIOBJ>(m_hBrush) : ::GetStockObject(NULL_BRUSH));
    }
    ~CFillBrush()
    {
        ::SelectObject(m_hDC, m_hOld);
        if (m_hBrush)
            ::DeleteObject(m_hBrush);
    }
    BOOL IsDrawn() const { return m_hBrush != nullptr; }

private:
    HDC m_hDC;
    HBRUSH m_hBrush = nullptr;
    HGDIOBJ m_hOld;
};

} // namespace

CKTKMarkupDeviceContext::CKTKMarkupDeviceContext(HDC hDC, HDC hAttribDC)
    : m_hDC(hDC), m_hAttribDC(hAttribDC ? hAttribDC : hDC)
{
    SIZE szWindow{};
    SIZE szViewport{};
    // The 1 by 1 extents from the header stay in place unless both queries succeed and the window
    // extents are non-zero; OffsetViewport divides by them.
    if (hDC && ::GetWindowExtEx(hDC, &szWindow) && ::GetViewportExtEx(hDC, &szViewport) && szWindow.cx != 0 &&
        szWindow.cy != 0) {
        m_szWindowExt = {std::abs(szWindow.cx), std::abs(szWindow.cy)};
        m_szViewportExt = {std::abs(szViewport.cx), std::abs(szViewport.cy)};
    }
}

CKTKMarkupDeviceContext::~CKTKMarkupDeviceContext() = default;

// The offset is in logical units and the viewport origin in device units. With a window extent of
// 100 and a viewport extent of 200, an offset of 10 moves the origin by 200 * 10 / 100 = 20.
// Multiplying first keeps the fraction until the final division.
void CKTKMarkupDeviceContext::OffsetViewport(const POINT& ptOffset)
{
    ::OffsetViewportOrgEx(m_hDC, m_szViewportExt.cx * ptOffset.x / m_szWindowExt.cx,
                          m_szViewportExt.cy * ptOffset.y / m_szWindowExt.cy, nullptr);
}

void CKTKMarkupDeviceContext::DrawEllipse(const RECT& rc, const CKTKMarkupStrokeStyle* pStroke,
                                          CKTKMarkupBrush* pFillBrush)
{
    CStrokePen pen(m_hDC, pStroke);
    CFillBrush brush(m_hDC, pFillBrush);
    ::Ellipse(m_hDC, rc.left, rc.top, rc.right, rc.bottom);
}

// Paints up to four strips inside rc, each as its own fill. The side strips take the full height
// and the other two the full width, so they overlap in the corners, where top and bottom are
// painted last.
void CKTKMarkupDeviceContext::DrawFrame(const RECT& rc, CKTKMarkupBrush* pBrush, const CKTKMarkupThickness* pThickness)
{
    if (!pThickness)
        return;
    if (pThickness->left > 0)
        FillRectangle({rc.left, rc.top, rc.left + pThickness->left, rc.bottom}, pBrush);
    if (pThickness->right > 0)
        FillRectangle({rc.right - pThickness->right, rc.top, rc.right, rc.bottom}, pBrush);
    if (pThickness->top > 0)
        FillRectangle({rc.left, rc.top, rc.right, rc.top + pThickness->top}, pBrush);
    if (pThickness->bottom > 0)
        FillRectangle({rc.left, rc.bottom - pThickness->bottom, rc.right, rc.bottom}, pBrush);
}

void CKTKMarkupDeviceContext::FillRectangle(const RECT& rc, CKTKMarkupBrush* pBrush)
{
    if (!pBrush)
        return;
    if (pBrush->IsKindOf(CKTKMarkupLinearGradientBrush::type)) {
        FillGradientRectangle(rc, static_cast<CKTKMarkupLinearGradientBrush*>(pBrush));
        return;
    }
    // A solid brush with no colour set paints nothing, rather than the colour GetBrushColor would
    // report; brushes of other kinds paint nothing either.
    if (!pBrush->IsKindOf(CKTKMarkupSolidColorBrush::type) ||
        !pBrush->GetValue(CKTKMarkupSolidColorBrush::m_pColorProperty))
        return;
    // Text output of no characters with ETO_OPAQUE fills the rectangle with the background colour,
    // whatever the background mode, and needs no GDI brush. The old colour is put back for later
    // text.
    const COLORREF clrOld = ::SetBkColor(m_hDC, pBrush->GetBrushColor());
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, clrOld);
}

// LineTo leaves out the end point itself and moves the DC's current position.
void CKTKMarkupDeviceContext::DrawLine(int x1, int y1, int x2, int y2, const CKTKMarkupStrokeStyle* pStroke)
{
    CStrokePen pen(m_hDC, pStroke);
    ::MoveToEx(m_hDC, x1, y1, nullptr);
    ::LineTo(m_hDC, x2, y2);
}

void CKTKMarkupDeviceContext::DrawPolyline(const POINT* pPoints, int nCount, const CKTKMarkupStrokeStyle* pStroke)
{
    CStrokePen pen(m_hDC, pStroke);
    ::Polyline(m_hDC, pPoints, nCount);
}

void CKTKMarkupDeviceContext::DrawPolygon(const POINT* pPoints, int nCount, const CKTKMarkupStrokeStyle* pStroke,
                                          CKTKMarkupBrush* pFillBrush)
{
    CStrokePen pen(m_hDC, pStroke);
    CFillBrush brush(m_hDC, pFillBrush);
    ::Polygon(m_hDC, pPoints, nCount);
}

// Records the points as a GDI path, then paints it in one call. Coordinates are cut to whole units
// towards zero, so 7.9 becomes 7.
void CKTKMarkupDeviceContext::DrawPath(const CKTKMarkupPathData* pData, const CKTKMarkupStrokeStyle* pStroke,
                                       CKTKMarkupBrush* pFillBrush)
{
    if (!pData || pData->GetCount() == 0)
        return;
    const MARKUP_POINTF* pPoints = pData->GetPoints();
    const BYTE* pTypes = pData->GetTypes();
    const int nCount = pData->GetCount();
    ::BeginPath(m_hDC);
    for (int i = 0; i < nCount; ++i) {
        switch (pTypes[i] & CKTKMarkupPathData::typeTypeMask) {
        case CKTKMarkupPathData::typeStart:
            ::MoveToEx(m_hDC, static_cast<int>(pPoints[i].x), static_cast<int>(pPoints[i].y), nullptr);
            break;
        case CKTKMarkupPathData::typeLine:
            ::LineTo(m_hDC, static_cast<int>(pPoints[i].x), static_cast<int>(pPoints[i].y));
            break;
        // A curve starts at the current position and uses three points, all read at its first one.
        // With nCount 4 and a curve at index 1, points 1 to 3 are drawn and i moves on to 3. An
        // incomplete curve at the end is left out.
        case CKTKMarkupPathData::typeBezier:
            if (i + 2 < nCount) {
                POINT bezier[3];
                for (int j = 0; j < 3; ++j)
                    bezier[j] = {static_cast<LONG>(pPoints[i + j].x), static_cast<LONG>(pPoints[i + j].y)};
                ::PolyBezierTo(m_hDC, bezier, 3);
            }
            i += 2;
            break;
        }
        // After a curve, i stands on its last point, so the close flag is read there; after an
        // incomplete one it may be past the end, hence the range test.
        if (i < nCount && (pTypes[i] & CKTKMarkupPathData::typeCloseSubpath))
            ::CloseFigure(m_hDC);
    }
    ::EndPath(m_hDC);

    CFillBrush brush(m_hDC, pFillBrush);
    CStrokePen pen(m_hDC, pStroke);
    // Each of these calls uses up the path, so filling and stroking both must be a single call.
    // With neither, AbortPath discards the path instead of leaving it in the DC.
    if (brush.IsDrawn() && pen.IsDrawn())
        ::StrokeAndFillPath(m_hDC);
    else if (brush.IsDrawn())
        ::FillPath(m_hDC);
    else if (pen.IsDrawn())
        ::StrokePath(m_hDC);
    else
        ::AbortPath(m_hDC);
}

// Runs clockwise from the left edge just below the top-left corner. Each corner is a Bezier curve
// whose first control point is the corner itself and whose second equals the end point. With l and
// t at 0 and all radii 8, it starts at (0, 8) and curves by (0, 0) to (8, 0). pRadius must hold
// eight values, which are used without limiting them to the size of the rectangle.
CKTKMarkupPathData* CKTKMarkupDeviceContext::CreateRoundedPath(float l, float t, float r, float b,
                                                               const double* pRadius)
{
    const auto f = [pRadius](int i) { return static_cast<float>(pRadius[i]); };
    CKTKMarkupPathBuilder builder;
    builder.AddStartPoint(l, t + f(0));
    builder.AddBezier(l, t, l + f(1), t, l + f(1), t);
    builder.AddLinePoint(r - f(2), t);
    builder.AddBezier(r, t, r, t + f(3), r, t + f(3));
    builder.AddLinePoint(r, b - f(4));
    builder.AddBezier(r, b, r - f(5), b, r - f(5), b);
    builder.AddLinePoint(l + f(6), b);
    builder.AddBezier(l, b, l, b - f(7), l, b - f(7));
    builder.CloseFigure();
    CKTKMarkupPathData* pData = builder.CreatePathData();
    pData->SetPixelOffsetMode(4);
    return pData;
}

// With radii the fill goes through DrawPath and so takes the brush's single colour; without them
// FillRectangle can still render a gradient.
void CKTKMarkupDeviceContext::FillRoundedRectangle(const RECT& rc, CKTKMarkupBrush* pBrush, const double* pCornerRadius)
{
    if (!pCornerRadius) {
        FillRectangle(rc, pBrush);
        return;
    }
    CKTKMarkupPtr<CKTKMarkupPathData> path(CreateRoundedPath(static_cast<float>(rc.left), static_cast<float>(rc.top),
        static_cast<float>(rc.right), static_cast<float>(rc.bottom), pCornerRadius));
    DrawPath(path.Get(), nullptr, pBrush);
}

void CKTKMarkupDeviceContext::DrawRoundedFrame(const RECT& rc, CKTKMarkupBrush* pBrush,
                                               const CKTKMarkupThickness* pThickness, const double* pCornerRadius)
{
    if (!pCornerRadius) {
        DrawFrame(rc, pBrush, pThickness);
        return;
    }
    if (!pThickness)
        return;
    // The left thickness serves for all four sides. A pen is centred on its path, so the outline
    // moves in by half: with thickness 4 and edges at 0 and 100, the path runs from 2 to 98 and
    // the stroke stays within the rectangle. A thickness of 0 draws nothing.
    const float w = static_cast<float>(pThickness->left);
    CKTKMarkupPtr<CKTKMarkupPathData> path(CreateRoundedPath(rc.left + w / 2, rc.top + w / 2, rc.right - w / 2,
                                                             rc.bottom - w / 2, pCornerRadius));
    CKTKMarkupStrokeStyle stroke;
    stroke.nStrokeThickness = pThickness->left;
    stroke.pStrokeBrush = pBrush;
    DrawPath(path.Get(), &stroke, nullptr);
}

void CKTKMarkupDeviceContext::DrawTextLine(LPCWSTR lpszText, int nLength, const RECT* pRect)
{
    if (m_hDC == m_hAttribDC)
        ::ExtTextOutW(m_hDC, pRect->left, pRect->top, 0, pRect, lpszText, nLength, nullptr);
    else
        DrawSpacedTextLine(lpszText, nLength, pRect);
}

SIZE CKTKMarkupDeviceContext::GetTextExtent(LPCWSTR lpszText, int nLength)
{
    SIZE size{};
    ::GetTextExtentPoint32W(m_hAttribDC, lpszText, nLength, &size);
    return size;
}

void CKTKMarkupDeviceContext::SetTextColor(CKTKMarkupBrush* pBrush)
{
    ::SetTextColor(m_hDC, BrushColor(pBrush));
}

void CKTKMarkupDeviceContext::SetFont(CKTKMarkupFont* pFont)
{
    if (!m_hDC)
        return;
    // Null asks for the font that was selected before the first one; if none was recorded there is
    // nothing to put back.
    HGDIOBJ hFont = pFont ? pFont->GetHandle() : m_hPreviousFont;
    if (!hFont)
        return;
    HGDIOBJ hOld = nullptr;
    if (m_hDC != m_hAttribDC)
        hOld = ::SelectObject(m_hDC, hFont);
    if (m_hAttribDC)
        hOld = ::SelectObject(m_hAttribDC, hFont);
    // Only the first replaced font is remembered, since later ones are markup fonts. It is
    // forgotten once restored, so the next SetFont records afresh.
    if (!pFont)
        m_hPreviousFont = nullptr;
    else if (!m_hPreviousFont)
        m_hPreviousFont = hOld;
}

void CKTKMarkupDeviceContext::IntersectClip(const RECT& rc)
{
    ::IntersectClipRect(m_hDC, rc.left, rc.top, rc.right, rc.bottom);
}

void CKTKMarkupDeviceContext::GetClipBox(RECT* pRect)
{
    ::GetClipBox(m_hDC, pRect);
}

HRGN CKTKMarkupDeviceContext::SaveClip()
{
    // GetClipRgn copies into a region that must already exist, hence the empty one. It answers 1
    // only when the DC has a clip region.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    if (!hRgn)
        return nullptr;
    if (::GetClipRgn(m_hDC, hRgn) == 1)
        return hRgn;
    ::DeleteObject(hRgn);
    return KTK_MARKUP_NOCLIPREGION;
}

// Null leaves the clip as it is. The marker is not a real handle, so it only removes the clip and
// is never deleted. A real region is copied into the DC and then deleted, so a saved handle may be
// restored only once. Clip regions are in device units, so a viewport offset made in between does
// not shift them.
void CKTKMarkupDeviceContext::RestoreClip(HRGN hSaved)
{
    if (!hSaved)
        return;
    if (hSaved == KTK_MARKUP_NOCLIPREGION) {
        ::ExtSelectClipRgn(m_hDC, nullptr, RGN_COPY);
        return;
    }
    ::ExtSelectClipRgn(m_hDC, hSaved, RGN_COPY);
    ::DeleteObject(hSaved);
}

// Hands out the output DC itself, so ReleaseDC has nothing to do here; both are virtual, and
// callers should still pair them.
HDC CKTKMarkupDeviceContext::GetDC()
{
    return m_hDC;
}

void CKTKMarkupDeviceContext::ReleaseDC(HDC /*hDC*/)
{
}
