/*
 * Copies the points of a plane on entry and, on leaving the scope by return or exception, writes
 * them back if a coordinate is infinite or NaN.
 */
#include "geometry/FinitePlaneScope.h"

#include <algorithm>
#include <cmath>

#include "geometry/DoublePointArray.h"

bool AllPointsFinite(const CDoublePointArray& plane)
{
    return std::all_of(plane.Points(), plane.Points() + plane.PointCount(),
                       [](const DoublePoint& point) { return std::isfinite(point.x) && std::isfinite(point.y); });
}

FinitePlaneScope::FinitePlaneScope(CDoublePointArray& plane)
    : m_plane(plane)
    , m_before(plane.Points(), plane.Points() + plane.PointCount())
{
}

FinitePlaneScope::~FinitePlaneScope()
{
    // The copy has the length saved on entry, so the plane must not shrink while the scope lives.
    if (!AllPointsFinite(m_plane))
        std::copy(m_before.begin(), m_before.end(), m_plane.Points());
}
