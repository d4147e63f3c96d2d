/*
 * Turns path text or nested content into path data and draws it as a shape. A string reaches
 * ConvertFrom, where a path builder parses it into points and types; objects given as content go
 * into the property of their kind, or on to the base class. The shape keeps its path data in the
 * "Data" property, which measuring reads for the bounds and rendering reads for the points. The
 * property pointers are null until the RegisterProperties methods have run, so these must come
 * before a value is set or read.
 */
#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupPathData.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>
#include <cmath>

CKTKMarkupDependencyProperty* CKTKMarkupPathData::m_pPathGeometryProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupPathGeometry::m_pFiguresProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupPath::m_pDataProperty = nullptr;

void CKTKMarkupPathData::RegisterProperties()
{
    m_pPathGeometryProperty =
        CKTKMarkupDependencyProperty::Register(L"PathGeometry", CKTKMarkupPathGeometry::type, type);
}

void CKTKMarkupPathGeometry::RegisterProperties()
{
    m_pFiguresProperty =
        CKTKMarkupDependencyProperty::Register(L"Figures", CKTKMarkupPathGeometryFigures::type, type);
}

void CKTKMarkupPath::RegisterProperties()
{
    // New data can have other bounds, which MeasureOverride turns into the shape's size, hence the
    // flag.
    m_pDataProperty = CKTKMarkupDependencyProperty::Register(L"Data", CKTKMarkupPathData::type, type,
        new CKTKMarkupPropertyMetadata(nullptr, CKTKMarkupPropertyMetadata::flagAffectsMeasure));
}

CKTKMarkupObject* CKTKMarkupPathData::ConvertFrom(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pObject)
{
    if (!pObject || !pObject->IsKindOf(CKTKMarkupString::type))
        return nullptr;
    const auto* pString = static_cast<const CKTKMarkupString*>(pObject);
    CKTKMarkupPathBuilder builder;
    // Parse throws on text it can't read, so CreatePathData sees only a path that was parsed to
    // its end.
    builder.Parse(*pString, pString->GetLength(), pBuilder);
    return builder.CreatePathData();
}

void CKTKMarkupPathData::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    if (pContent && pContent->IsKindOf(CKTKMarkupPathGeometry::type))
        SetValue(m_pPathGeometryProperty, pContent);
    else
        CKTKMarkupObject::SetContentObject(pBuilder, pContent);
}

CKTKMarkupPathData* CKTKMarkupPathData::Scale(int nWidth, int nHeight) const
{
    CKTKMarkupPathBuilder builder;
    // The bounds are whole numbers rounded outwards, so the outermost points need not land exactly
    // on the edges of the target. Points from 0.5 to 9.5 have bounds 0 to 10 and, scaled to a
    // width of 100, run from 5 to 95.
    const float l = static_cast<float>(m_rcBounds.left), t = static_cast<float>(m_rcBounds.top);
    const float dx = static_cast<float>(m_rcBounds.right - m_rcBounds.left);
    const float dy = static_cast<float>(m_rcBounds.bottom - m_rcBounds.top);
    auto* pScaled = new CKTKMarkupPathData;
    pScaled->m_types = m_types;
    pScaled->m_points = m_points;
    for (MARKUP_POINTF& pt : pScaled->m_points) {
        // An axis without extent would divide by zero. A horizontal line at y = 5 has equal top
        // and bottom bounds, so its y stays 5 while x is still scaled.
        if (dx != 0)
            pt.x = (pt.x - l) * nWidth / dx;
        if (dy != 0)
            pt.y = (pt.y - t) * nHeight / dy;
    }
    // The bounds are worked out again from the scaled points, as the source's bounds no longer fit
    // them. Without points the rectangle keeps its zeros.
    if (!pScaled->m_points.empty()) {
        float fl = pScaled->m_points[0].x, ft = pScaled->m_points[0].y, fr = fl, fb = ft;
        for (const MARKUP_POINTF& pt : pScaled->m_points) {
            fl = std::min(fl, pt.x);
            ft = std::min(ft, pt.y);
            fr = std::max(fr, pt.x);
            fb = std::max(fb, pt.y);
        }
        pScaled->m_rcBounds = {static_cast<LONG>(std::floor(fl)), static_cast<LONG>(std::floor(ft)),
                               static_cast<LONG>(std::ceil(fr)), static_cast<LONG>(std::ceil(fb))};
    }
    return pScaled;
}

void CKTKMarkupPathGeometry::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    if (pContent && pContent->IsKindOf(CKTKMarkupPathGeometryFigures::type))
        SetValue(m_pFiguresProperty, pContent);
    else
        CKTKMarkupObject::SetContentObject(pBuilder, pContent);
}

void CKTKMarkupPath::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    if (pContent && pContent->IsKindOf(CKTKMarkupPathData::type))
        SetValue(m_pDataProperty, pContent);
    else
        CKTKMarkupShape::SetContentObject(pBuilder, pContent);
}

SIZE CKTKMarkupPath::MeasureOverride(CKTKMarkupDrawingContext* /*pDC*/, int nAvailableWidth, int nAvailableHeight)
{
    const CKTKMarkupObject* pValue = GetValue(m_pDataProperty);
    if (!pValue)
        return {0, 0};
    const RECT& rc = static_cast<const CKTKMarkupPathData*>(pValue)->GetBounds();
    // The size reaches from the origin to the right and bottom edges, because an unstretched path
    // is drawn at its own coordinates. Bounds from 10 to 30 ask for 30; with a negative left edge,
    // -10 to 30, the full width of 40 is larger and wins.
    return StretchToAvailable({std::max(rc.right, rc.right - rc.left), std::max(rc.bottom, rc.bottom - rc.top)},
                              nAvailableWidth, nAvailableHeight);
}

void CKTKMarkupPath::OnRender(CKTKMarkupDrawingContext* pDC)
{
    auto* pData = static_cast<CKTKMarkupPathData*>(GetValue(m_pDataProperty));
    if ((!GetFill() && !GetStroke()) || !pData)
        return;
    const CKTKMarkupStrokeStyle stroke = GetStrokeStyle();
    if (GetStretch() == stretchNone) {
        pDC->DrawPath(pData, &stroke, GetFill());
        return;
    }
    // Scale makes a new object for every call; the local holder keeps it for the length of the
    // drawing, and the data in the property stays unscaled.
    CKTKMarkupPtr<CKTKMarkupPathData> scaled(pData->Scale(m_szRenderSize.cx, m_szRenderSize.cy));
    pDC->DrawPath(scaled.Get(), &stroke, GetFill());
}
