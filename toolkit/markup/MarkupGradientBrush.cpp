/*
 * Keeps the stops and end points of a linear gradient as markup properties and works out colours
 * from them. The constructors and getters go through the static property pointers, so
 * RegisterProperties of both classes has to run before the first stop or brush is made. For
 * drawing, GetSortedStops copies the stops into a plain list ordered by offset, and GetColorAt
 * blends on that list without touching the properties again.
 */
#include "toolkit/markup/MarkupGradientBrush.h"

#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupPoint.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

CKTKMarkupDependencyProperty* CKTKMarkupGradientStop::m_pColorProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupGradientStop::m_pOffsetProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupLinearGradientBrush::m_pStartPointProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupLinearGradientBrush::m_pEndPointProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupLinearGradientBrush::m_pGradientStopsProperty = nullptr;

CKTKMarkupGradientStop::CKTKMarkupGradientStop(COLORREF clr, double dOffset)
{
    // The top byte of clr is the alpha and is passed separately: 0x80FF0000 gives an alpha of
    // 0x80.
    SetValue(m_pColorProperty, new CKTKMarkupColor(static_cast<BYTE>(clr >> 24), clr));
    SetValue(m_pOffsetProperty, new CKTKMarkupDouble(dOffset));
}

COLORREF CKTKMarkupGradientStop::GetColor() const
{
    const CKTKMarkupObject* pColor = GetValue(m_pColorProperty);
    return pColor ? static_cast<COLORREF>(*static_cast<const CKTKMarkupColor*>(pColor)) : 0;
}

double CKTKMarkupGradientStop::GetOffset() const
{
    const CKTKMarkupObject* pOffset = GetValue(m_pOffsetProperty);
    return pOffset ? static_cast<double>(*static_cast<const CKTKMarkupDouble*>(pOffset)) : 0.0;
}

void CKTKMarkupGradientStop::RegisterProperties()
{
    m_pColorProperty = CKTKMarkupDependencyProperty::Register(L"Color", CKTKMarkupColor::type, type);
    m_pOffsetProperty = CKTKMarkupDependencyProperty::Register(L"Offset", CKTKMarkupDouble::type, type);
}

CKTKMarkupGradientStops::CKTKMarkupGradientStops()
{
    m_pElementType = CKTKMarkupGradientStop::type;
}

CKTKMarkupLinearGradientBrush::CKTKMarkupLinearGradientBrush()
{
    // Each brush starts with an empty collection of its own, so stops written directly as its
    // content have somewhere to go.
    SetValue(m_pGradientStopsProperty, new CKTKMarkupGradientStops);
}

CKTKMarkupGradientStops* CKTKMarkupLinearGradientBrush::GetGradientStops() const
{
    CKTKMarkupObject* pStops = GetValue(m_pGradientStopsProperty);
    // A value of another kind counts as no collection, so the cast is made only after the type is
    // known.
    return pStops && pStops->IsKindOf(CKTKMarkupGradientStops::type) ? static_cast<CKTKMarkupGradientStops*>(pStops)
                                                                        : nullptr;
}

COLORREF CKTKMarkupLinearGradientBrush::GetBrushColor() const
{
    const CKTKMarkupGradientStops* pStops = GetGradientStops();
    // This is the first stop as written, not the one with the lowest offset, and its alpha is
    // removed: 0x80FF0000 gives 0x00FF0000. Without stops the answer is 0, black.
    return pStops && pStops->GetCount() > 0 ? pStops->GetItem(0)->GetColor() & 0xFFFFFF : 0;
}

void CKTKMarkupLinearGradientBrush::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    // The reference to pContent is handed over by the caller. The collection receives it if there
    // is one; otherwise it is released here so that it does not leak.
    if (CKTKMarkupGradientStops* pStops = GetGradientStops())
        pStops->SetContentObject(pBuilder, pContent);
    else if (pContent)
        pContent->Release();
}

void CKTKMarkupLinearGradientBrush::GetPoints(double& x1, double& y1, double& x2, double& y2) const
{
    const auto* pStart = static_cast<const CKTKMarkupPoint*>(GetValue(m_pStartPointProperty));
    const auto* pEnd = static_cast<const CKTKMarkupPoint*>(GetValue(m_pEndPointProperty));
    // Each point has its own default, and with neither set the gradient runs diagonally from the
    // top left corner to the bottom right.
    x1 = pStart ? pStart->x : 0.0;
    y1 = pStart ? pStart->y : 0.0;
    x2 = pEnd ? pEnd->x : 1.0;
    y2 = pEnd ? pEnd->y : 1.0;
}

std::vector<KTK_MARKUP_GRADIENT_STOP> CKTKMarkupLinearGradientBrush::GetSortedStops() const
{
    std::vector<KTK_MARKUP_GRADIENT_STOP> stops;
    if (const CKTKMarkupGradientStops* pStops = GetGradientStops()) {
        for (int i = 0; i < pStops->GetCount(); ++i) {
            const double dOffset = pStops->GetItem(i)->GetOffset();
            // NaN is left out because it has no place in an ordering and would break the sort.
            // Infinite offsets become the largest finite ones, which keeps the divisions in
            // GetColorAt from giving NaN.
            if (!std::isnan(dOffset))
                stops.push_back({pStops->GetItem(i)->GetColor(), std::clamp(dOffset, -DBL_MAX, DBL_MAX)});
        }
    }
    // Stops with equal offsets must keep their written order: red then blue at 0.5 is a hard
    // change from red to blue, and swapping them would reverse it.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.dOffset < b.dOffset; });
    return stops;
}

void CKTKMarkupLinearGradientBrush::RegisterProperties()
{
    m_pStartPointProperty = CKTKMarkupDependencyProperty::Register(L"StartPoint", CKTKMarkupPoint::type, type);
    m_pEndPointProperty = CKTKMarkupDependencyProperty::Register(L"EndPoint", CKTKMarkupPoint::type, type);
    m_pGradientStopsProperty =
        CKTKMarkupDependencyProperty::Register(L"GradientStops", CKTKMarkupGradientStops::type, type);
}

COLORREF CKTKMarkupLinearGradientBrush::GetColorAt(const std::vector<KTK_MARKUP_GRADIENT_STOP>& stops, double t)
{
    if (stops.empty())
        return 0;
    // Written as a negation so that a NaN position also gets the first colour.
    if (!(t > stops.front().dOffset))
        return stops.front().clr;
    if (t >= stops.back().dOffset)
        return stops.back().clr;
    for (size_t n = 1; n < stops.size(); ++n) {
        const double dDelta = stops[n].dOffset - stops[n - 1].dOffset;
        // Passes over intervals that end at or before t. One of zero width has nothing to blend
        // and would divide by zero.
        if (t >= stops[n].dOffset || dDelta == 0)
            continue;
        // Stops at both ends of the double range are further apart than a
        // double holds: their halves are not, and blend alike.
        const double f = std::isinf(dDelta)
                             ? (stops[n].dOffset / 2 - t / 2) / (stops[n].dOffset / 2 - stops[n - 1].dOffset / 2)
                             : (stops[n].dOffset - t) / dDelta;
        // The factor f is the weight of the earlier stop. Between offsets 0 and 1 at t = 0.25 it
        // is 0.75, so channel values of 200 and 100 give 150 + 25 = 175. Alpha is blended like the
        // other three bytes, and fractions are cut off.
        COLORREF clr = 0;
        for (int nShift = 0; nShift < 32; nShift += 8) {
            const double dPrevious = (stops[n - 1].clr >> nShift) & 0xFF;
            const double dNext = (stops[n].clr >> nShift) & 0xFF;
            clr |= static_cast<COLORREF>(static_cast<int>(dPrevious * f + dNext * (1 - f))) << nShift;
        }
        return clr;
    }
    return stops.back().clr;
}
