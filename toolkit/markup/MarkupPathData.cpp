/*
 * Collects points with their types in two parallel arrays and copies them into a new path data
 * object along with their bounds. Add is the one place here that appends, and it extends both
 * arrays, so an index means the same point in each.
 */
#include "toolkit/markup/MarkupPathData.h"

#include "toolkit/markup/MarkupType.h"

#include <algorithm>
#include <cmath>

void CKTKMarkupPathBuilder::Add(float x, float y, BYTE bType)
{
    m_points.push_back({x, y});
    m_types.push_back(bType);
}

void CKTKMarkupPathBuilder::AddBezier(float x1, float y1, float x2, float y2, float x3, float y3)
{
    Add(x1, y1, CKTKMarkupPathData::typeBezier);
    Add(x2, y2, CKTKMarkupPathData::typeBezier);
    Add(x3, y3, CKTKMarkupPathData::typeBezier);
}

void CKTKMarkupPathBuilder::CloseFigure()
{
    // The flag is added to the type already there: a line point, 1, becomes 0x81.
    if (!m_types.empty())
        m_types.back() |= CKTKMarkupPathData::typeCloseSubpath;
}

CKTKMarkupPathData* CKTKMarkupPathBuilder::CreatePathData() const
{
    auto* pData = new CKTKMarkupPathData;
    pData->m_points = m_points;
    pData->m_types = m_types;
    if (!m_points.empty()) {
        float l = m_points[0].x, t = m_points[0].y, r = l, b = t;
        // Bezier control points count too, so the bounds can be larger than the drawn curve.
        for (const MARKUP_POINTF& pt : m_points) {
            l = std::min(l, pt.x);
            t = std::min(t, pt.y);
            r = std::max(r, pt.x);
            b = std::max(b, pt.y);
        }
        pData->m_rcBounds = {static_cast<LONG>(std::floor(l)), static_cast<LONG>(std::floor(t)),
                             static_cast<LONG>(std::ceil(r)), static_cast<LONG>(std::ceil(b))};
    }
    return pData;
}
