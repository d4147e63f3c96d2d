/*
 * Measures, draws and hit-tests rectangles, ellipses, lines, polygons and polylines. Their
 * settings are dependency properties, reached through static handles that the RegisterProperties
 * methods must fill first, and are read again on use, so no geometry is cached here. Measuring
 * works out a natural size and lets StretchToAvailable replace it where stretching is on. Drawing
 * then works in the element's own coordinates, from its render size or its points, and mostly
 * takes brush, thickness, dashes, caps and join together from GetStrokeStyle.
 */
#include "toolkit/markup/MarkupShapes.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupThickness.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// An unset value and one of another type both give null, which callers treat as nothing to measure
// or draw.
const CKTKMarkupPointCollection* PointsOf(const CKTKMarkupObject* pValue)
{
    return pValue && pValue->IsKindOf(CKTKMarkupPointCollection::type)
               ? static_cast<const CKTKMarkupPointCollection*>(pValue)
               : nullptr;
}

// Points may lie anywhere in the 32-bit range, so their spans are taken in
// 64 bits and sizes stop at the end of the range.
SIZE PointsExtent(const CKTKMarkupPointCollection* pPoints)
{
    // The size reaches from the element's origin, so a gap before the points counts: x from 10 to
    // 50 gives 50, not 40. Where points lie left of the origin the span is larger and wins: -20 to
    // 30 also gives 50.
    const RECT& rc = pPoints->GetBounds();
    return {KTKClampToInt(std::max<long long>(rc.right, static_cast<long long>(rc.right) - rc.left)),
            KTKClampToInt(std::max<long long>(rc.bottom, static_cast<long long>(rc.bottom) - rc.top))};
}

// Half the stroke, rounded up, which a line of no extent adds to it; a
// negative stroke is none, as it draws nothing.
long long HalfStroke(int nStrokeThickness)
{
    // A stroke of 3 gives 2, of 4 gives 2, and of 0 gives 0. Widening comes before the + 1, so the
    // largest int does not overflow.
    return (static_cast<long long>(std::max(0, nStrokeThickness)) + 1) / 2;
}

} // namespace

// These handles are null until the RegisterProperties methods have run, which must happen before a
// shape reads or sets a value through them.
CKTKMarkupDependencyProperty* CKTKMarkupShape::m_pFillProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupShape::m_pStrokeProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupShape::m_pStrokeThicknessProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupShape::m_pStretchProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupShape::m_pStrokeDashArrayProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupShape::m_pStrokeStartLineCapProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupShape::m_pStrokeEndLineCapProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupShape::m_pStrokeLineJoinProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupRectangle::m_pRadiusXProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupRectangle::m_pRadiusYProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupLine::m_pX1Property = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupLine::m_pY1Property = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupLine::m_pX2Property = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupLine::m_pY2Property = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupPolygon::m_pPointsProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupPolyline::m_pPointsProperty = nullptr;

void CKTKMarkupShape::RegisterProperties()
{
    using Metadata = CKTKMarkupPropertyMetadata;
    using Property = CKTKMarkupDependencyProperty;
    // Fill and stroke have no default: a null brush means that this part of the shape is not
    // drawn.
    m_pFillProperty = Property::Register(L"Fill", CKTKMarkupBrush::type, type,
                                         new Metadata(nullptr, Metadata::flagAffectsRender));
    m_pStrokeProperty = Property::Register(L"Stroke", CKTKMarkupBrush::type, type,
                                           new Metadata(nullptr, Metadata::flagAffectsRender));
    // No default is stored; GetStrokeThickness falls back to 1.
    m_pStrokeThicknessProperty = Property::Register(L"StrokeThickness", CKTKMarkupInt::type, type,
                                                    new Metadata(nullptr, Metadata::flagAffectsRender));
    m_pStretchProperty = Property::Register(L"Stretch", CKTKMarkupEnum::type, type,
        new Metadata(CKTKMarkupEnum::CreateValue(stretchNone), &CKTKMarkupBuilder::ConvertStretch,
                     Metadata::flagAffectsRender));
    m_pStrokeDashArrayProperty = Property::Register(L"StrokeDashArray", CKTKMarkupDoubleCollection::type, type,
                                                    new Metadata(nullptr, Metadata::flagAffectsMeasure));
    m_pStrokeStartLineCapProperty = Property::Register(L"StrokeStartLineCap", CKTKMarkupEnum::type, type,
        new Metadata(CKTKMarkupEnum::CreateValue(0), &CKTKMarkupBuilder::ConvertLineCap, Metadata::flagAffectsRender));
    m_pStrokeEndLineCapProperty = Property::Register(L"StrokeEndLineCap", CKTKMarkupEnum::type, type,
        new Metadata(CKTKMarkupEnum::CreateValue(0), &CKTKMarkupBuilder::ConvertLineCap, Metadata::flagAffectsRender));
    m_pStrokeLineJoinProperty = Property::Register(L"StrokeLineJoin", CKTKMarkupEnum::type, type,
        new Metadata(CKTKMarkupEnum::CreateValue(0), &CKTKMarkupBuilder::ConvertLineJoin,
                     Metadata::flagAffectsRender));
}

// The cast has no type check of its own and relies on the property being registered with the brush
// type.
CKTKMarkupBrush* CKTKMarkupShape::GetFill() const
{
    return static_cast<CKTKMarkupBrush*>(GetValue(m_pFillProperty));
}

CKTKMarkupBrush* CKTKMarkupShape::GetStroke() const
{
    return static_cast<CKTKMarkupBrush*>(GetValue(m_pStrokeProperty));
}

int CKTKMarkupShape::GetStrokeThickness() const
{
    // A negative thickness is not filtered out here, so callers that compute with it have to guard
    // against it.
    return MarkupIntOf(GetValue(m_pStrokeThicknessProperty), 1);
}

int CKTKMarkupShape::GetStretch() const
{
    return MarkupEnumOf(GetValue(m_pStretchProperty), stretchNone);
}

// The result holds plain pointers to the brush and the dash array and takes no reference, so it
// should be used at once and not kept.
CKTKMarkupStrokeStyle CKTKMarkupShape::GetStrokeStyle() const
{
    CKTKMarkupStrokeStyle stroke;
    stroke.pStrokeBrush = GetStroke();
    // Without a brush the thickness is 0, which lets the line and the polyline test the thickness
    // alone before drawing.
    stroke.nStrokeThickness = stroke.pStrokeBrush ? GetStrokeThickness() : 0;
    stroke.pStrokeDashArray = static_cast<CKTKMarkupDoubleCollection*>(GetValue(m_pStrokeDashArrayProperty));
    stroke.nStrokeStartLineCap = MarkupEnumOf(GetValue(m_pStrokeStartLineCapProperty), 0);
    stroke.nStrokeEndLineCap = MarkupEnumOf(GetValue(m_pStrokeEndLineCapProperty), 0);
    stroke.nStrokeLineJoin = MarkupEnumOf(GetValue(m_pStrokeLineJoinProperty), 0);
    return stroke;
}

SIZE CKTKMarkupShape::StretchToAvailable(SIZE size, int nAvailableWidth, int nAvailableHeight) const
{
    // Stretch modes other than stretchNone are treated alike here: both axes take the space on
    // offer.
    if (GetStretch() == stretchNone)
        return size;
    // An unbounded axis has no size to fill and keeps the natural one: 40 by 20, offered 300 by
    // unbounded, becomes 300 by 20. A smaller offer shrinks the shape in the same way.
    if (nAvailableWidth < kUnbounded)
        size.cx = nAvailableWidth;
    if (nAvailableHeight < kUnbounded)
        size.cy = nAvailableHeight;
    return size;
}

void CKTKMarkupRectangle::RegisterProperties()
{
    using Metadata = CKTKMarkupPropertyMetadata;
    // Unset radii read as 0 in OnRender, which gives square corners.
    m_pRadiusXProperty = CKTKMarkupDependencyProperty::Register(L"RadiusX", CKTKMarkupInt::type, type,
                                                               new Metadata(nullptr, Metadata::flagAffectsRender));
    m_pRadiusYProperty = CKTKMarkupDependencyProperty::Register(L"RadiusY", CKTKMarkupInt::type, type,
                                                               new Metadata(nullptr, Metadata::flagAffectsRender));
}

SIZE CKTKMarkupRectangle::MeasureOverride(CKTKMarkupDrawingContext* /*pDC*/, int nAvailableWidth, int nAvailableHeight)
{
    // A rectangle has no natural size, so without stretching it asks for nothing.
    return StretchToAvailable({0, 0}, nAvailableWidth, nAvailableHeight);
}

void CKTKMarkupRectangle::OnRender(CKTKMarkupDrawingContext* pDC)
{
    CKTKMarkupBrush* pFill = GetFill();
    CKTKMarkupBrush* pStroke = GetStroke();
    const int w = m_szRenderSize.cx;
    const int h = m_szRenderSize.cy;
    // With neither brush, or with no area, there is nothing to draw.
    if ((!pFill && !pStroke) || w == 0 || h == 0)
        return;
    // A negative stroke would grow the fill past the element.
    const int t = pStroke ? std::max(0, GetStrokeThickness()) : 0;
    // The radius is held to half of what the stroke leaves: a width of 100 with a stroke of 10
    // cuts a radius of 60 to 45.
    const double rx = std::min((w - t) / 2.0, double(MarkupIntOf(GetValue(m_pRadiusXProperty), 0)));
    const double ry = std::min((h - t) / 2.0, double(MarkupIntOf(GetValue(m_pRadiusYProperty), 0)));
    // Both radii must be positive. A single zero, or a stroke wider than the element, which makes
    // the limit above negative, gives square corners.
    const bool bRounded = rx > 0 && ry > 0;
    // One x and y pair for each of the four corners, all alike.
    const double radii[8] = {rx, ry, rx, ry, rx, ry, rx, ry};
    // The fill is inset by half the stroke, rounded down, so a stroke of 5 moves it in by 2. It is
    // drawn first, so that the frame goes over its rim.
    if (pFill)
        pDC->FillRectangle({t / 2, t / 2, w - t / 2, h - t / 2}, pFill, bRounded ? radii : nullptr);
    if (t >= 1) {
        const CKTKMarkupThickness thickness(t);
        pDC->DrawFrame({0, 0, w, h}, pStroke, &thickness, bRounded ? radii : nullptr);
    }
}

SIZE CKTKMarkupEllipse::MeasureOverride(CKTKMarkupDrawingContext* /*pDC*/, int nAvailableWidth, int nAvailableHeight)
{
    // Like the rectangle, an ellipse has no size of its own and takes one only from stretching.
    return StretchToAvailable({0, 0}, nAvailableWidth, nAvailableHeight);
}

void CKTKMarkupEllipse::OnRender(CKTKMarkupDrawingContext* pDC)
{
    if (!GetFill() && !GetStroke())
        return;
    // The whole stroke style goes along, so dashes reach the drawing context, and a missing stroke
    // arrives as thickness 0 while the fill is still drawn.
    const CKTKMarkupStrokeStyle stroke = GetStrokeStyle();
    pDC->DrawEllipse({0, 0, m_szRenderSize.cx, m_szRenderSize.cy}, &stroke, GetFill());
}

CKTKMarkupInputElement* CKTKMarkupEllipse::InputHitTestOverride(int x, int y)
{
    const int w = m_szRenderSize.cx;
    const int h = m_szRenderSize.cy;
    // Without area there is no curve to test against, so the element itself is the answer.
    if (w <= 0 || h <= 0)
        return this;
    // The halves are taken in whole numbers, so a height of 1 gives 0. The check below keeps that
    // from becoming a division by zero.
    const double a = h / 2;
    const double b = w / 2;
    if (a == 0 || b == 0)
        return this;
    // The ellipse equation, with the centre at (b, a); up to 1 is inside. At 100 by 50 the point
    // (90, 25) gives 0.64 and hits, while the corner (0, 0) gives 2 and misses.
    const double e = (y - a) * (y - a) / (a * a) + (x - b) * (x - b) / (b * b);
    return e <= 1.0 ? this : nullptr;
}

void CKTKMarkupLine::RegisterProperties()
{
    using Metadata = CKTKMarkupPropertyMetadata;
    // The four coordinates differ only in name. They affect measuring because the line's size is
    // worked out from them.
    auto coordinate = [](LPCWSTR lpszName) {
        return CKTKMarkupDependencyProperty::Register(lpszName, CKTKMarkupInt::type, type,
                                                      new Metadata(nullptr, Metadata::flagAffectsMeasure));
    };
    m_pX1Property = coordinate(L"X1");
    m_pY1Property = coordinate(L"Y1");
    m_pX2Property = coordinate(L"X2");
    m_pY2Property = coordinate(L"Y2");
}

RECT CKTKMarkupLine::GetGeometry() const
{
    // The rectangle is only a pair of points: left and top are the first, right and bottom the
    // second. It is not normalised, so left may exceed right.
    RECT rc{MarkupIntOf(GetValue(m_pX1Property), 0), MarkupIntOf(GetValue(m_pY1Property), 0), MarkupIntOf(GetValue(m_pX2Property), 0),
            MarkupIntOf(GetValue(m_pY2Property), 0)};
    if (GetStretch() == stretchNone)
        return rc;
    // Stretching keeps the line's direction and fills the render size. From (80, 10) to (20, 50)
    // in 200 by 100 it becomes (200, 0) to (0, 100). Equal coordinates move to the middle, so a
    // vertical line stands at x = 100.
    auto stretch = [](LONG& a, LONG& b, int nSize) {
        if (a == b) {
            a = b = nSize / 2;
        } else if (a > b) {
            a = nSize;
            b = 0;
        } else {
            a = 0;
            b = nSize;
        }
    };
    stretch(rc.left, rc.right, m_szRenderSize.cx);
    stretch(rc.top, rc.bottom, m_szRenderSize.cy);
    return rc;
}

SIZE CKTKMarkupLine::MeasureOverride(CKTKMarkupDrawingContext* /*pDC*/, int nAvailableWidth, int nAvailableHeight)
{
    const int x1 = MarkupIntOf(GetValue(m_pX1Property), 0), y1 = MarkupIntOf(GetValue(m_pY1Property), 0);
    const int x2 = MarkupIntOf(GetValue(m_pX2Property), 0), y2 = MarkupIntOf(GetValue(m_pY2Property), 0);
    // The size reaches from the origin to the farther coordinate and is not the span between the
    // points: x from 10 to 50 needs 50. It is kept in 64 bits because half the stroke may be
    // added; a vertical line at x = 10 with a stroke of 3 needs 12.
    long long cx = std::max(x1, x2);
    long long cy = std::max(y1, y2);
    if (GetStroke()) {
        // A vertical line gets the half stroke on its width, a horizontal
        // one on its height, and a line of one point on both.
        const long long nHalf = HalfStroke(GetStrokeThickness());
        if (x1 == x2)
            cx += nHalf;
        if (y1 == y2)
            cy += nHalf;
    }
    return StretchToAvailable({KTKClampToInt(cx), KTKClampToInt(cy)}, nAvailableWidth, nAvailableHeight);
}

void CKTKMarkupLine::OnRender(CKTKMarkupDrawingContext* pDC)
{
    const CKTKMarkupStrokeStyle stroke = GetStrokeStyle();
    // This also covers a missing brush, for which GetStrokeStyle gives thickness 0.
    if (stroke.nStrokeThickness <= 0)
        return;
    const RECT rc = GetGeometry();
    // A line with both points at the origin, as when no coordinate is set, draws nothing.
    if (rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0)
        return;
    pDC->DrawLine(rc.left, rc.top, rc.right, rc.bottom, &stroke);
}

CKTKMarkupInputElement* CKTKMarkupLine::InputHitTestOverride(int x, int y)
{
    // Only the stroke can be hit, so a line without one lets the point through.
    if (!GetStroke() || GetStrokeThickness() <= 0)
        return nullptr;
    const double c = GetStrokeThickness() / 2.0;
    // The same geometry as in OnRender, so a stretched line is hit where it is drawn.
    const RECT rc = GetGeometry();
    // In double: the spans of far-apart points do not fit an int.
    const double dx = double(rc.right) - rc.left, dy = double(rc.bottom) - rc.top;
    // From here on the point is relative to the first end of the line.
    const double px = double(x) - rc.left, py = double(y) - rc.top;
    // The box around the line, grown by half the stroke, rules out points past its ends. The test
    // at the end would accept them, as it treats the line as endless.
    if (px < std::min(dx, 0.0) - c || px > std::max(dx, 0.0) + c || py < std::min(dy, 0.0) - c ||
        py > std::max(dy, 0.0) + c)
        return nullptr;
    // A vertical line has no slope to divide by, so the sideways distance decides. A line of one
    // point ends up here too.
    if (dx == 0)
        return std::fabs(px) <= c ? this : nullptr;
    // Compares the distance along y with half the stroke divided by the cosine of the slope angle,
    // which is the stroke's reach along y. For a line from (0, 0) to (100, 100) with a stroke of 4
    // the limit is about 2.83: (50, 52) hits and (50, 53) misses.
    return std::fabs(px * dy / dx - py) <= std::fabs(c / std::cos(std::atan(dy / dx))) ? this : nullptr;
}

void CKTKMarkupPolygon::RegisterProperties()
{
    m_pPointsProperty = CKTKMarkupDependencyProperty::Register(L"Points", CKTKMarkupPointCollection::type, type,
        new CKTKMarkupPropertyMetadata(nullptr, CKTKMarkupPropertyMetadata::flagAffectsMeasure));
}

SIZE CKTKMarkupPolygon::MeasureOverride(CKTKMarkupDrawingContext* /*pDC*/, int nAvailableWidth, int nAvailableHeight)
{
    const CKTKMarkupPointCollection* pPoints = PointsOf(GetValue(m_pPointsProperty));
    // Without points the size is zero even when stretching is on, since there is nothing to
    // stretch.
    if (!pPoints)
        return {0, 0};
    return StretchToAvailable(PointsExtent(pPoints), nAvailableWidth, nAvailableHeight);
}

void CKTKMarkupPolygon::OnRender(CKTKMarkupDrawingContext* pDC)
{
    const CKTKMarkupPointCollection* pPoints = PointsOf(GetValue(m_pPointsProperty));
    // Either brush is enough to draw, but the points are required.
    if ((!GetFill() && !GetStroke()) || !pPoints)
        return;
    // Stretched points are scaled to the render size at each drawing; the others are copied as
    // they stand. The vector owns the result, so the collection's own points are not changed.
    const std::vector<POINT> points = GetStretch() != stretchNone
                                          ? pPoints->Scale(m_szRenderSize.cx, m_szRenderSize.cy)
                                          : std::vector<POINT>(pPoints->GetPoints(),
                                                               pPoints->GetPoints() + pPoints->GetCount());
    const CKTKMarkupStrokeStyle stroke = GetStrokeStyle();
    pDC->DrawPolygon(points.data(), static_cast<int>(points.size()), &stroke, GetFill());
}

void CKTKMarkupPolyline::RegisterProperties()
{
    // A property separate from the polygon's, with its own handle and owner type, though both are
    // named Points.
    m_pPointsProperty = CKTKMarkupDependencyProperty::Register(L"Points", CKTKMarkupPointCollection::type, type,
        new CKTKMarkupPropertyMetadata(nullptr, CKTKMarkupPropertyMetadata::flagAffectsMeasure));
}

SIZE CKTKMarkupPolyline::MeasureOverride(CKTKMarkupDrawingContext* /*pDC*/, int nAvailableWidth, int nAvailableHeight)
{
    const CKTKMarkupPointCollection* pPoints = PointsOf(GetValue(m_pPointsProperty));
    if (!pPoints)
        return {0, 0};
    SIZE size = PointsExtent(pPoints);
    if (GetStroke()) {
        const int nHalf = KTKClampToInt(HalfStroke(GetStrokeThickness()));
        // An axis without extent would leave the stroke no room: 0 by 40 with a stroke of 3
        // becomes 2 by 40. This comes before stretching, which may replace the value.
        if (size.cx == 0)
            size.cx = nHalf;
        if (size.cy == 0)
            size.cy = nHalf;
    }
    return StretchToAvailable(size, nAvailableWidth, nAvailableHeight);
}

void CKTKMarkupPolyline::OnRender(CKTKMarkupDrawingContext* pDC)
{
    const CKTKMarkupPointCollection* pPoints = PointsOf(GetValue(m_pPointsProperty));
    const CKTKMarkupStrokeStyle stroke = GetStrokeStyle();
    // A polyline is stroke only and passes no fill on, so without a visible stroke nothing is
    // drawn.
    if (stroke.nStrokeThickness <= 0 || !pPoints)
        return;
    const std::vector<POINT> points = GetStretch() != stretchNone
                                          ? pPoints->Scale(m_szRenderSize.cx, m_szRenderSize.cy)
                                          : std::vector<POINT>(pPoints->GetPoints(),
                                                               pPoints->GetPoints() + pPoints->GetCount());
    pDC->DrawPolyline(points.data(), static_cast<int>(points.size()), &stroke);
}
