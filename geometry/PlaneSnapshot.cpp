/*
 * Keeps its own copy of a plane's points, so later edits to the plane show up in the comparison.
 */
#include "geometry/PlaneSnapshot.h"

#include <algorithm>

#include "geometry/DoublePointArray.h"

void PlaneSnapshot::Take(const CDoublePointArray* plane)
{
    if (plane)
        m_points.assign(plane->Points(), plane->Points() + plane->PointCount());
    else
        m_points.clear();
}

bool PlaneSnapshot::Differs(const CDoublePointArray* plane) const
{
    if (!plane || m_points.empty())
        return false;
    // Both ranges are bounded, so a changed point count differs too.
    return !std::equal(m_points.begin(), m_points.end(), plane->Points(), plane->Points() + plane->PointCount(),
                       PointsEqual);
}
