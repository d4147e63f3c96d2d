/*
 * Builds a bilinear map from the four corners of a distorted grid, applies it to the caller's
 * points, and then measures how far the whole grid departs from that map. The corners are copied
 * into the map before a result is written, so the points can be overwritten in place.
 */
#include "geometry/CornerMapping.h"

#include <cstdint>

#include "geometry/FixedPoint.h"

namespace {

// The regular span is an unsigned pixel count; a negative value counts as 0.
double UnsignedSpan(double value)
{
    const int64_t truncated = TruncateToInt64(value);
    return truncated > 0 ? static_cast<double>(LowBits32(truncated)) : 0.0;
}

class CornerMap {
public:
    CornerMap(int rows, int columns, const DoublePoint* regular, const DoublePoint* fourPoint)
    {
        // Both grids are stored row by row, so this one index is the bottom-right point of each: 3
        // rows of 5 columns give 14.
        const int last = rows * columns - 1;
        m_width = UnsignedSpan(regular[last].x);
        m_height = UnsignedSpan(regular[last].y);
        m_topLeft = fourPoint[0];
        m_topRight = fourPoint[columns - 1];
        m_bottomLeft = fourPoint[(rows - 1) * columns];
        m_bottomRight = fourPoint[last];
    }

    DoublePoint Map(const DoublePoint& p) const
    {
        // The fractions are not clamped, so a point outside the span is extrapolated. Both spans
        // must be nonzero, which takes a last regular point of at least 1 on each axis.
        const double u = p.x / m_width;
        const double v = p.y / m_height;
        const DoublePoint top(m_topLeft.x + u * (m_topRight.x - m_topLeft.x),
                              m_topLeft.y + u * (m_topRight.y - m_topLeft.y));
        const DoublePoint bottom(m_bottomLeft.x + u * (m_bottomRight.x - m_bottomLeft.x),
                                 m_bottomLeft.y + u * (m_bottomRight.y - m_bottomLeft.y));
        return DoublePoint(top.x + v * (bottom.x - top.x), top.y + v * (bottom.y - top.y));
    }

private:
    double m_width, m_height;
    DoublePoint m_topLeft, m_topRight, m_bottomLeft, m_bottomRight;
};

} // namespace

double MapThroughCorners(int rows, int columns, const DoublePoint* regular, const DoublePoint* fourPoint, int m,
                         const DoublePoint* points, DoublePoint* results)
{
    if (rows < 1 || columns < 1)
        return 0.0;
    const CornerMap map(rows, columns, regular, fourPoint);
    for (int i = 0; i < m; ++i)
        results[i] = map.Map(points[i]);
    // This pass reads the regular grid after the results were written, so results stored over that
    // grid would change the sum.
    double residual = 0.0;
    for (int i = 0; i < rows * columns; ++i) {
        const DoublePoint mapped = map.Map(regular[i]);
        const double dx = mapped.x - fourPoint[i].x;
        const double dy = mapped.y - fourPoint[i].y;
        residual += dx * dx + dy * dy;
    }
    return residual;
}
