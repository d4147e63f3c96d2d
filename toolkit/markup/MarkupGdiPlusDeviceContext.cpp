/*
 * Draws markup shapes by turning markup brushes and strokes into temporary GDI+ objects. A GDI+
 * drawing method first checks that the functions it needs are there, then opens a graphics object,
 * and if either step fails it passes the whole operation to the base class before anything has
 * been drawn. Otherwise it sets smoothing and pixel offset, creates a brush or pen, draws, deletes
 * it and closes the graphics object. Those checks come first because the helpers call the
 * looked-up functions without testing them for null.
 */
#include "toolkit/markup/MarkupGdiPlusDeviceContext.h"

#include "toolkit/markup/MarkupGdiPlus.h"
#include "toolkit/markup/MarkupPathData.h"
#include "toolkit/markup/MarkupThickness.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>
#include <climits>

namespace {

using G = CKTKMarkupGdiPlus;
using GpGraphics = void;
using GpBrush = void;
using GpPen = void;
using GpPath = void;
// Two floats in this order, as the flat API expects, because CreateBrush passes the address of
// such a point straight to GdipCreateLineBrush.
struct GpPointF {
    float X;
    float Y;
};

// Values of the flat API's enumerations.
enum {
    unitWorld = 0,
    unitPixel = 2,
    smoothingHighSpeed = 1,
    smoothingHighQuality = 2,
    pixelOffsetDefault = 0,
    pixelOffsetHalf = 4,
    wrapTileFlipXY = 3,
    fillAlternate = 0,
};

using PFN_CreateFromHDC = int(WINAPI*)(HDC, GpGraphics**);
using PFN_CreateFromHDC2 = int(WINAPI*)(HDC, HANDLE, GpGraphics**);
using PFN_DeleteGraphics = int(WINAPI*)(GpGraphics*);
using PFN_SetGraphicsMode = int(WINAPI*)(GpGraphics*, int);
using PFN_CreateSolidFill = int(WINAPI*)(DWORD, GpBrush**);
using PFN_CreateLineBrush = int(WINAPI*)(const GpPointF*, const GpPointF*, DWORD, DWORD, int, GpBrush**);
using PFN_SetLinePresetBlend = int(WINAPI*)(GpBrush*, const DWORD*, const float*, int);
using PFN_DeleteBrush = int(WINAPI*)(GpBrush*);
using PFN_CreatePen1 = int(WINAPI*)(DWORD, float, int, GpPen**);
using PFN_CreatePen2 = int(WINAPI*)(GpBrush*, float, int, GpPen**);
using PFN_DeletePen = int(WINAPI*)(GpPen*);
using PFN_SetPenDashArray = int(WINAPI*)(GpPen*, const float*, int);
using PFN_SetPenInt = int(WINAPI*)(GpPen*, int);
using PFN_DrawLineI = int(WINAPI*)(GpGraphics*, GpPen*, int, int, int, int);
using PFN_DrawPointsI = int(WINAPI*)(GpGraphics*, GpPen*, const POINT*, int);
using PFN_FillPolygonI = int(WINAPI*)(GpGraphics*, GpBrush*, const POINT*, int, int);
using PFN_FillRectangleI = int(WINAPI*)(GpGraphics*, GpBrush*, int, int, int, int);
using PFN_FillEllipse = int(WINAPI*)(GpGraphics*, GpBrush*, float, float, float, float);
using PFN_DrawEllipse = int(WINAPI*)(GpGraphics*, GpPen*, float, float, float, float);
using PFN_CreatePath2 = int(WINAPI*)(const MARKUP_POINTF*, const BYTE*, int, int, GpPath**);
using PFN_DeletePath = int(WINAPI*)(GpPath*);
using PFN_FillPath = int(WINAPI*)(GpGraphics*, GpBrush*, GpPath*);
using PFN_DrawPath = int(WINAPI*)(GpGraphics*, GpPen*, GpPath*);

G& Lib()
{
    return G::GetInstance();
}

// 0xAABBGGRR to 0xAARRGGBB.
DWORD ToArgb(COLORREF clr)
{
    // Alpha and green stay where they are while red and blue trade places: 0x80112233 becomes
    // 0x80332211.
    return (clr & 0xFF00FF00) | ((clr & 0xFF) << 16) | ((clr >> 16) & 0xFF);
}

// Brush and pen functions, needed by every operation that makes them.
const std::initializer_list<G::Function> kBrushFunctions = {G::fnCreateSolidFill, G::fnCreateLineBrush,
                                                            G::fnSetLinePresetBlend, G::fnDeleteBrush};

// The brush functions are included because CreatePen goes through CreateBrush and DeleteBrush for
// a stroke that is not a solid colour.
BOOL HasPenFunctions()
{
    return Lib().HasProcs(kBrushFunctions) &&
           Lib().HasProcs({G::fnCreatePen1, G::fnCreatePen2, G::fnDeletePen, G::fnSetPenDashArray,
                           G::fnSetPenLineJoin, G::fnSetPenStartCap, G::fnSetPenEndCap});
}

// The function pointer is used unchecked, so this may be called only with a graphics object from
// BeginGraphics, which has made sure that both mode setters exist.
void SetSmoothing(GpGraphics* pGraphics, int nMode)
{
    Lib().GetProc<PFN_SetGraphicsMode>(G::fnSetSmoothingMode)(pGraphics, nMode);
}

void SetPixelOffset(GpGraphics* pGraphics, int nMode)
{
    Lib().GetProc<PFN_SetGraphicsMode>(G::fnSetPixelOffsetMode)(pGraphics, nMode);
}

// Odd widths land on whole pixels with the default offset, even ones with half.
int ParityOffset(const CKTKMarkupStrokeStyle* pStroke)
{
    // A missing stroke gets the default offset, and a thickness of 0 counts as even.
    return pStroke && pStroke->nStrokeThickness % 2 == 0 ? pixelOffsetHalf : pixelOffsetDefault;
}

int Thickness(const CKTKMarkupStrokeStyle* pStroke)
{
    return pStroke ? pStroke->nStrokeThickness : 0;
}

RECT BoundsOf(const POINT* pPoints, int nCount)
{
    // The rectangle starts inside out, so the first point replaces all four sides. Right and
    // bottom end up on the largest coordinates, not one past them: the points (2, 3) and (8, 5)
    // give {2, 3, 8, 5}, which is 6 wide and 2 high.
    RECT rc{INT_MAX, INT_MAX, INT_MIN + 1, INT_MIN + 1};
    for (int i = 0; i < nCount; ++i) {
        rc.left = std::min(rc.left, pPoints[i].x);
        rc.top = std::min(rc.top, pPoints[i].y);
        rc.right = std::max(rc.right, pPoints[i].x);
        rc.bottom = std::max(rc.bottom, pPoints[i].y);
    }
    return rc;
}

void DeleteBrush(GpBrush* pBrush)
{
    if (pBrush)
        Lib().GetProc<PFN_DeleteBrush>(G::fnDeleteBrush)(pBrush);
}

void DeletePen(GpPen* pPen)
{
    if (pPen)
        Lib().GetProc<PFN_DeletePen>(G::fnDeletePen)(pPen);
}

} // namespace

CKTKMarkupGdiPlusDeviceContext::~CKTKMarkupGdiPlusDeviceContext() = default;

void CKTKMarkupGdiPlusDeviceContext::OffsetViewport(const POINT& ptOffset)
{
    CKTKMarkupDeviceContext::OffsetViewport(ptOffset);
}

CKTKMarkupGdiPlusDeviceContext::GpGraphics* CKTKMarkupGdiPlusDeviceContext::BeginGraphics()
{
    // Checked before anything is created: a graphics object that could not be deleted or set up
    // again would be of no use, and the drawing methods rely on these functions from here on.
    if (!Lib().HasProcs({G::fnDeleteGraphics, G::fnSetPageUnit, G::fnSetSmoothingMode, G::fnSetPixelOffsetMode}))
        return nullptr;
    GpGraphics* pGraphics = nullptr;
    // Two different DCs need the call that takes both. If the call is missing or fails, pGraphics
    // stays null and the drawing method falls back to GDI.
    if (m_hDC == m_hAttribDC) {
        if (auto pfn = Lib().GetProc<PFN_CreateFromHDC>(G::fnCreateFromHDC))
            pfn(m_hDC, &pGraphics);
    } else if (auto pfn = Lib().GetProc<PFN_CreateFromHDC2>(G::fnCreateFromHDC2)) {
        pfn(m_hDC, m_hAttribDC, &pGraphics);
    }
    if (pGraphics) {
        // With the page unit set to pixels, the integer coordinates of the markup shapes can be
        // passed on unscaled. The two modes are starting values that most drawing methods set
        // again; DrawFrame changes only the smoothing and depends on the half pixel offset from
        // here.
        Lib().GetProc<PFN_SetGraphicsMode>(G::fnSetPageUnit)(pGraphics, unitPixel);
        SetSmoothing(pGraphics, smoothingHighQuality);
        SetPixelOffset(pGraphics, pixelOffsetHalf);
    }
    return pGraphics;
}

void CKTKMarkupGdiPlusDeviceContext::EndGraphics(GpGraphics* pGraphics)
{
    if (pGraphics)
        Lib().GetProc<PFN_DeleteGraphics>(G::fnDeleteGraphics)(pGraphics);
}

// DrawFrame and FillRectangle use this to pick plain GDI. A gradient answers FALSE even if all its
// stops are opaque, since only a solid colour is examined.
BOOL CKTKMarkupGdiPlusDeviceContext::IsOpaqueOrEmpty(const CKTKMarkupBrush* pBrush)
{
    if (!pBrush)
        return TRUE;
    if (!pBrush->IsKindOf(CKTKMarkupSolidColorBrush::type))
        return FALSE;
    const CKTKMarkupObject* pColor = pBrush->GetValue(CKTKMarkupSolidColorBrush::m_pColorProperty);
    // The top byte is the alpha: 0xFF000080 is opaque, 0x80000080 is not.
    return !pColor || (static_cast<COLORREF>(*static_cast<const CKTKMarkupColor*>(pColor)) >> 24) == 0xFF;
}

// The stops must already be sorted by offset, because GetColorAt and the position list both depend
// on that order. Both vectors are emptied first and stay empty when there are no stops.
void CKTKMarkupGdiPlusDeviceContext::CalcPresetBlend(const std::vector<KTK_MARKUP_GRADIENT_STOP>& stops,
                                                     std::vector<DWORD>& colors, std::vector<float>& positions)
{
    colors.clear();
    positions.clear();
    if (stops.empty())
        return;
    // A preset blend must begin at position 0 and end at 1, so both ends are always added with the
    // colour the gradient has there. Stops at -0.5, 0.25 and 1.5 give the positions 0, 0.25 and 1:
    // the outer two are left out, but their colours are blended into the ends. Stops at exactly 0
    // and 1 give 0, 0, 1, 1, where each doubled position repeats the same colour.
    colors.push_back(ToArgb(CKTKMarkupLinearGradientBrush::GetColorAt(stops, 0.0)));
    positions.push_back(0.0f);
    for (const KTK_MARKUP_GRADIENT_STOP& stop : stops) {
        if (stop.dOffset >= 0.0 && stop.dOffset <= 1.0) {
            colors.push_back(ToArgb(stop.clr));
            positions.push_back(static_cast<float>(stop.dOffset));
        }
    }
    colors.push_back(ToArgb(CKTKMarkupLinearGradientBrush::GetColorAt(stops, 1.0)));
    positions.push_back(1.0f);
}

// The caller owns the result and must pass it to DeleteBrush. Null comes back for no brush, a
// solid brush without colour, a gradient without stops, a brush of another kind or a failed GDI+
// call, and callers then skip that part of the drawing.
CKTKMarkupGdiPlusDeviceContext::GpBrush* CKTKMarkupGdiPlusDeviceContext::CreateBrush(const CKTKMarkupBrush* pBrush,
                                                                                    const RECT& rc)
{
    GpBrush* pResult = nullptr;
    if (!pBrush)
        return nullptr;
    if (pBrush->IsKindOf(CKTKMarkupSolidColorBrush::type)) {
        const CKTKMarkupObject* pColor = pBrush->GetValue(CKTKMarkupSolidColorBrush::m_pColorProperty);
        if (pColor)
            Lib().GetProc<PFN_CreateSolidFill>(G::fnCreateSolidFill)(
                ToArgb(*static_cast<const CKTKMarkupColor*>(pColor)), &pResult);
        return pResult;
    }
    if (!pBrush->IsKindOf(CKTKMarkupLinearGradientBrush::type))
        return nullptr;
    const auto* pGradient = static_cast<const CKTKMarkupLinearGradientBrush*>(pBrush);
    const std::vector<KTK_MARKUP_GRADIENT_STOP> stops = pGradient->GetSortedStops();
    // Without this return the blend would be empty, and colors.front() and colors.back() below
    // would read from an empty vector.
    if (stops.empty())
        return nullptr;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    pGradient->GetPoints(sx, sy, ex, ey);
    const double w = rc.right - rc.left;
    const double h = rc.bottom - rc.top;
    // Start and end are fractions of rc. For {10, 20, 110, 70}, a start of (0.5, 0) becomes (60,
    // 20) and an end of (1, 1) becomes (110, 70).
    const GpPointF pt1{static_cast<float>(rc.left + w * sx), static_cast<float>(rc.top + h * sy)};
    const GpPointF pt2{static_cast<float>(rc.left + w * ex), static_cast<float>(rc.top + h * ey)};
    std::vector<DWORD> colors;
    std::vector<float> positions;
    CalcPresetBlend(stops, colors, positions);
    // The brush is created with the two end colours only, and the preset blend set afterwards
    // brings in the stops between them. The wrap mode mirrors the gradient beyond its two points
    // instead of starting it over.
    Lib().GetProc<PFN_CreateLineBrush>(G::fnCreateLineBrush)(&pt1, &pt2, colors.front(), colors.back(),
                                                            wrapTileFlipXY, &pResult);
    if (pResult)
        Lib().GetProc<PFN_SetLinePresetBlend>(G::fnSetLinePresetBlend)(pResult, colors.data(), positions.data(),
                                                                       static_cast<int>(colors.size()));
    return pResult;
}

// The caller owns the pen and must pass it to DeletePen. The rectangle matters only for a gradient
// stroke, where it places the start and end of the gradient.
CKTKMarkupGdiPlusDeviceContext::GpPen* CKTKMarkupGdiPlusDeviceContext::CreatePen(
    const CKTKMarkupStrokeStyle* pStroke, const RECT& rc)
{
    if (!pStroke || !pStroke->pStrokeBrush)
        return nullptr;
    const float fWidth = static_cast<float>(pStroke->nStrokeThickness);
    GpPen* pPen = nullptr;
    if (pStroke->pStrokeBrush->IsKindOf(CKTKMarkupSolidColorBrush::type)) {
        const CKTKMarkupObject* pColor =
            pStroke->pStrokeBrush->GetValue(CKTKMarkupSolidColorBrush::m_pColorProperty);
        if (!pColor)
            return nullptr;
        // The width is given in world units, which equal pixels here because BeginGraphics sets
        // the page unit to pixels and no world transform is applied in this class.
        Lib().GetProc<PFN_CreatePen1>(G::fnCreatePen1)(ToArgb(*static_cast<const CKTKMarkupColor*>(pColor)), fWidth,
                                                      unitWorld, &pPen);
    } else {
        GpBrush* pBrush = CreateBrush(pStroke->pStrokeBrush, rc);
        if (!pBrush)
            return nullptr;
        Lib().GetProc<PFN_CreatePen2>(G::fnCreatePen2)(pBrush, fWidth, unitWorld, &pPen);
        // The pen keeps its own copy of the brush, so the brush can go at once, whether or not the
        // pen was created.
        DeleteBrush(pBrush);
    }
    if (!pPen)
        return nullptr;
    if (const CKTKMarkupDoubleCollection* pDashes = pStroke->pStrokeDashArray) {
        std::vector<float> dashes;
        for (int i = 0; i < pDashes->GetCount(); ++i)
            dashes.push_back(pDashes->GetAt(i));
        // A single value is doubled so that dash and gap are both given: {3} becomes {3, 3}. GDI+
        // counts these in pen widths, so with a thickness of 2 that is 6 pixels drawn and 6 left
        // out.
        if (dashes.size() == 1)
            dashes.push_back(dashes[0]);
        if (!dashes.empty())
            Lib().GetProc<PFN_SetPenDashArray>(G::fnSetPenDashArray)(pPen, dashes.data(),
                                                                    static_cast<int>(dashes.size()));
    }
    // A value of 0 is what a new pen already has, a miter join and flat caps, so the calls are
    // needed only for other values.
    if (pStroke->nStrokeLineJoin)
        Lib().GetProc<PFN_SetPenInt>(G::fnSetPenLineJoin)(pPen, pStroke->nStrokeLineJoin);
    if (pStroke->nStrokeStartLineCap)
        Lib().GetProc<PFN_SetPenInt>(G::fnSetPenStartCap)(pPen, pStroke->nStrokeStartLineCap);
    if (pStroke->nStrokeEndLineCap)
        Lib().GetProc<PFN_SetPenInt>(G::fnSetPenEndCap)(pPen, pStroke->nStrokeEndLineCap);
    return pPen;
}

void CKTKMarkupGdiPlusDeviceContext::DrawEllipse(const RECT& rc, const CKTKMarkupStrokeStyle* pStroke,
                                                 CKTKMarkupBrush* pFillBrush)
{
    GpGraphics* pGraphics = nullptr;
    // The graphics object is opened last in this condition, so whenever the fallback runs there is
    // none left to close. The other drawing methods keep the same order.
    if (!HasPenFunctions() || !Lib().HasProcs({G::fnFillEllipse, G::fnDrawEllipse}) ||
        !(pGraphics = BeginGraphics())) {
        CKTKMarkupDeviceContext::DrawEllipse(rc, pStroke, pFillBrush);
        return;
    }
    SetSmoothing(pGraphics, smoothingHighQuality);
    SetPixelOffset(pGraphics, pixelOffsetHalf);
    // A pen is centred on its outline, so the ellipse is pulled in by half the thickness to keep
    // the stroke within rc. With {0, 0, 20, 10} and a thickness of 4, h is 2 and the ellipse is 16
    // by 6 at (2, 2); the stroke then reaches 2 pixels further out, back to the edges of rc. A
    // negative thickness counts as 0.
    const float h = std::max(Thickness(pStroke), 0) / 2.0f;
    const float x = rc.left + h, y = rc.top + h;
    const float w = (rc.right - rc.left) - 2 * h, ht = (rc.bottom - rc.top) - 2 * h;
    // Used only to place gradients, so cutting off the fractions does not move the shape. With {0,
    // 0, 20, 10} and a thickness of 3, x is 1.5 and this becomes {1, 1, 18, 8}.
    const RECT rcShape{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + w), static_cast<LONG>(y + ht)};
    // The fill goes first so that the inner half of the stroke lies on top of it.
    if (pFillBrush) {
        if (GpBrush* pBrush = CreateBrush(pFillBrush, rcShape)) {
            Lib().GetProc<PFN_FillEllipse>(G::fnFillEllipse)(pGraphics, pBrush, x, y, w, ht);
            DeleteBrush(pBrush);
        }
    }
    if (Thickness(pStroke) > 0) {
        if (GpPen* pPen = CreatePen(pStroke, rcShape)) {
            Lib().GetProc<PFN_DrawEllipse>(G::fnDrawEllipse)(pGraphics, pPen, x, y, w, ht);
            DeletePen(pPen);
        }
    }
    EndGraphics(pGraphics);
}

void CKTKMarkupGdiPlusDeviceContext::DrawFrame(const RECT& rc, CKTKMarkupBrush* pBrush,
                                               const CKTKMarkupThickness* pThickness)
{
    // Tested ahead of the choice of back end, so neither GDI+ nor the base class sees a null
    // thickness from here.
    if (!pThickness)
        return;
    GpGraphics* pGraphics = nullptr;
    // A brush that is opaque or absent goes to GDI, but only when there is a DC to draw on. With a
    // null m_hDC that shortcut is off and the GDI+ conditions alone decide.
    if ((m_hDC && IsOpaqueOrEmpty(pBrush)) || !Lib().HasProcs(kBrushFunctions) ||
        !Lib().HasProcs({G::fnFillRectangleI}) || !(pGraphics = BeginGraphics())) {
        CKTKMarkupDeviceContext::DrawFrame(rc, pBrush, pThickness);
        return;
    }
    SetSmoothing(pGraphics, smoothingHighSpeed);
    // One brush made for the whole of rc fills all four strips, so a gradient runs on from one
    // side to the next instead of starting again in each.
    if (GpBrush* pGpBrush = CreateBrush(pBrush, rc)) {
        const auto pfnFill = Lib().GetProc<PFN_FillRectangleI>(G::fnFillRectangleI);
        const int w = rc.right - rc.left, h = rc.bottom - rc.top;
        // The side strips take the full height, and the top and bottom strips only the width
        // between them. With a width of 100 and 2 on each side, nInner is 96 and starts 2 pixels
        // in. No corner is painted twice this way, which would show as a darker spot with a
        // translucent brush.
        const int nInner = w - pThickness->right - pThickness->left;
        if (pThickness->left > 0)
            pfnFill(pGraphics, pGpBrush, rc.left, rc.top, pThickness->left, h);
        if (pThickness->right > 0)
            pfnFill(pGraphics, pGpBrush, rc.right - pThickness->right, rc.top, pThickness->right, h);
        if (pThickness->top > 0)
            pfnFill(pGraphics, pGpBrush, rc.left + pThickness->left, rc.top, nInner, pThickness->top);
        if (pThickness->bottom > 0)
            pfnFill(pGraphics, pGpBrush, rc.left + pThickness->left, rc.bottom - pThickness->bottom, nInner,
                    pThickness->bottom);
        DeleteBrush(pGpBrush);
    }
    EndGraphics(pGraphics);
}

void CKTKMarkupGdiPlusDeviceContext::FillRectangle(const RECT& rc, CKTKMarkupBrush* pBrush)
{
    GpGraphics* pGraphics = nullptr;
    if ((m_hDC && IsOpaqueOrEmpty(pBrush)) || !Lib().HasProcs(kBrushFunctions) ||
        !Lib().HasProcs({G::fnFillRectangleI}) || !(pGraphics = BeginGraphics())) {
        CKTKMarkupDeviceContext::FillRectangle(rc, pBrush);
        return;
    }
    // When no brush can be made nothing is painted and the base class is not tried, but the
    // graphics object still has to be closed below.
    if (GpBrush* pGpBrush = CreateBrush(pBrush, rc)) {
        SetSmoothing(pGraphics, smoothingHighSpeed);
        SetPixelOffset(pGraphics, pixelOffsetHalf);
        Lib().GetProc<PFN_FillRectangleI>(G::fnFillRectangleI)(pGraphics, pGpBrush, rc.left, rc.top,
                                                              rc.right - rc.left, rc.bottom - rc.top);
        DeleteBrush(pGpBrush);
    }
    EndGraphics(pGraphics);
}

void CKTKMarkupGdiPlusDeviceContext::DrawLine(int x1, int y1, int x2, int y2, const CKTKMarkupStrokeStyle* pStroke)
{
    GpGraphics* pGraphics = nullptr;
    if (!HasPenFunctions() || !Lib().HasProcs({G::fnDrawLineI}) || !(pGraphics = BeginGraphics())) {
        CKTKMarkupDeviceContext::DrawLine(x1, y1, x2, y2, pStroke);
        return;
    }
    // Horizontal and vertical lines run along the pixel grid and are drawn without smoothing;
    // slanted ones need it to avoid steps.
    SetSmoothing(pGraphics, x1 == x2 || y1 == y2 ? smoothingHighSpeed : smoothingHighQuality);
    SetPixelOffset(pGraphics, ParityOffset(pStroke));
    // The end points are passed as they are, not sorted into a proper rectangle, so a gradient
    // follows the direction of the line. From (50, 10) to (10, 10) the width is -40: fraction 0
    // falls on x = 50 and fraction 1 on x = 10.
    if (GpPen* pPen = CreatePen(pStroke, {x1, y1, x2, y2})) {
        Lib().GetProc<PFN_DrawLineI>(G::fnDrawLineI)(pGraphics, pPen, x1, y1, x2, y2);
        DeletePen(pPen);
    }
    EndGraphics(pGraphics);
}

void CKTKMarkupGdiPlusDeviceContext::DrawPolyline(const POINT* pPoints, int nCount,
                                                  const CKTKMarkupStrokeStyle* pStroke)
{
    GpGraphics* pGraphics = nullptr;
    if (!HasPenFunctions() || !Lib().HasProcs({G::fnDrawLinesI}) || !(pGraphics = BeginGraphics())) {
        CKTKMarkupDeviceContext::DrawPolyline(pPoints, nCount, pStroke);
        return;
    }
    SetSmoothing(pGraphics, smoothingHighQuality);
    SetPixelOffset(pGraphics, ParityOffset(pStroke));
    // The bounds cover all the points, so a gradient stroke runs once over the whole polyline and
    // not once per segment.
    if (GpPen* pPen = CreatePen(pStroke, BoundsOf(pPoints, nCount))) {
        Lib().GetProc<PFN_DrawPointsI>(G::fnDrawLinesI)(pGraphics, pPen, pPoints, nCount);
        DeletePen(pPen);
    }
    EndGraphics(pGraphics);
}

void CKTKMarkupGdiPlusDeviceContext::DrawPolygon(const POINT* pPoints, int nCount,
                                                 const CKTKMarkupStrokeStyle* pStroke, CKTKMarkupBrush* pFillBrush)
{
    GpGraphics* pGraphics = nullptr;
    if (!HasPenFunctions() || !Lib().HasProcs({G::fnFillPolygonI, G::fnDrawPolygonI}) ||
        !(pGraphics = BeginGraphics())) {
        CKTKMarkupDeviceContext::DrawPolygon(pPoints, nCount, pStroke, pFillBrush);
        return;
    }
    SetSmoothing(pGraphics, smoothingHighQuality);
    // Fill and outline share these bounds, so gradients in both are laid over the same area.
    const RECT rcBounds = BoundsOf(pPoints, nCount);
    if (pFillBrush) {
        if (GpBrush* pBrush = CreateBrush(pFillBrush, rcBounds)) {
            // The offset is set separately for each part: the fill always uses half, while the
            // outline goes by the parity of its thickness. Setting it once for both would shift
            // one of them for odd widths.
            SetPixelOffset(pGraphics, pixelOffsetHalf);
            // The alternate rule leaves a region enclosed twice by a self-crossing outline
            // unfilled.
            Lib().GetProc<PFN_FillPolygonI>(G::fnFillPolygonI)(pGraphics, pBrush, pPoints, nCount, fillAlternate);
            DeleteBrush(pBrush);
        }
    }
    if (Thickness(pStroke) > 0) {
        if (GpPen* pPen = CreatePen(pStroke, rcBounds)) {
            SetPixelOffset(pGraphics, ParityOffset(pStroke));
            // GDI+ joins the last point to the first itself, so the caller need not repeat the
            // first point.
            Lib().GetProc<PFN_DrawPointsI>(G::fnDrawPolygonI)(pGraphics, pPen, pPoints, nCount);
            DeletePen(pPen);
        }
    }
    EndGraphics(pGraphics);
}

void CKTKMarkupGdiPlusDeviceContext::DrawPath(const CKTKMarkupPathData* pData, const CKTKMarkupStrokeStyle* pStroke,
                                              CKTKMarkupBrush* pFillBrush)
{
    GpGraphics* pGraphics = nullptr;
    if (!HasPenFunctions() || !Lib().HasProcs({G::fnCreatePath2, G::fnDeletePath, G::fnFillPath, G::fnDrawPath}) ||
        !(pGraphics = BeginGraphics())) {
        CKTKMarkupDeviceContext::DrawPath(pData, pStroke, pFillBrush);
        return;
    }
    SetSmoothing(pGraphics, smoothingHighQuality);
    GpPath* pPath = nullptr;
    // With null or empty data no path is created, and the method goes straight on to close the
    // graphics object without drawing.
    if (pData && pData->GetCount() > 0)
        Lib().GetProc<PFN_CreatePath2>(G::fnCreatePath2)(pData->GetPoints(), pData->GetTypes(), pData->GetCount(),
                                                        fillAlternate, &pPath);
    if (pPath) {
        if (pFillBrush) {
            SetPixelOffset(pGraphics, pixelOffsetHalf);
            // The gradient is laid over the bounds the path data reports, for the fill here and
            // for the stroke below.
            if (GpBrush* pBrush = CreateBrush(pFillBrush, pData->GetBounds())) {
                Lib().GetProc<PFN_FillPath>(G::fnFillPath)(pGraphics, pBrush, pPath);
                DeleteBrush(pBrush);
            }
        }
        if (Thickness(pStroke) > 0) {
            // Unlike lines and polygons, a path does not go by the parity of the stroke: the path
            // data names the offset mode itself, and 0 there means the half pixel offset.
            SetPixelOffset(pGraphics, pData->GetPixelOffsetMode() ? pData->GetPixelOffsetMode() : pixelOffsetHalf);
            if (GpPen* pPen = CreatePen(pStroke, pData->GetBounds())) {
                Lib().GetProc<PFN_DrawPath>(G::fnDrawPath)(pGraphics, pPen, pPath);
                DeletePen(pPen);
            }
        }
        // Reached whether or not a brush or pen could be made, so the path is deleted exactly
        // once.
        Lib().GetProc<PFN_DeletePath>(G::fnDeletePath)(pPath);
    }
    EndGraphics(pGraphics);
}

// Goes to the base class for translucent and gradient brushes as well; this override makes no
// check for GDI+ and opens no graphics object.
void CKTKMarkupGdiPlusDeviceContext::FillRoundedRectangle(const RECT& rc, CKTKMarkupBrush* pBrush,
                                                          const double* pCornerRadius)
{
    CKTKMarkupDeviceContext::FillRoundedRectangle(rc, pBrush, pCornerRadius);
}

void CKTKMarkupGdiPlusDeviceContext::DrawRoundedFrame(const RECT& rc, CKTKMarkupBrush* pBrush,
                                                      const CKTKMarkupThickness* pThickness,
                                                      const double* pCornerRadius)
{
    CKTKMarkupDeviceContext::DrawRoundedFrame(rc, pBrush, pThickness, pCornerRadius);
}
