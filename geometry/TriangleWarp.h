#pragma once

#include <algorithm>
#include <cstdint>

#include "geometry/DoublePoint.h"

// Affine coefficients m0..m5: (x, y) -> (m0·x + m2·y + m4, m1·x + m3·y + m5).
struct AffineMap {
    double m[6];
};

// The affine map taking the source triangle onto the target triangle
// (source[0] onto target[0], and so on), from the edge vectors towards the
// third corner in both triangles.
inline void SolveTriangleAffine(const DoublePoint source[3], const DoublePoint target[3], AffineMap& map)
{
    const double e1x = source[2].x - source[0].x, e1y = source[2].y - source[0].y;
    const double e2x = source[2].x - source[1].x, e2y = source[2].y - source[1].y;
    const double f1x = target[2].x - target[0].x, f1y = target[2].y - target[0].y;
    const double f2x = target[2].x - target[1].x, f2y = target[2].y - target[1].y;
    const double inverse = 1.0 / (e1x * e2y - e2x * e1y);
    map.m[0] = (f1x * e2y - f2x * e1y) * inverse;
    map.m[2] = (f2x * e1x - f1x * e2x) * inverse;
    map.m[1] = (f1y * e2y - f2y * e1y) * inverse;
    map.m[3] = (f2y * e1x - f1y * e2x) * inverse;
    map.m[4] = target[0].x - (map.m[0] * source[0].x + map.m[2] * source[0].y);
    map.m[5] = target[0].y - (map.m[1] * source[0].x + map.m[3] * source[0].y);
}

inline DoublePoint ApplyAffine(double x, double y, const AffineMap& map)
{
    return DoublePoint(map.m[0] * x + map.m[2] * y + map.m[4], map.m[1] * x + map.m[3] * y + map.m[5]);
}

// Box of four points, starting from minimum 100000 and maximum -100000.
inline void PointsBoundingBox(const DoublePoint points[4], PointBox& box)
{
    box = {100000.0, -100000.0, 100000.0, -100000.0};
    for (int i = 0; i < 4; ++i) {
        if (points[i].x < box.minX)
            box.minX = points[i].x;
        if (points[i].x > box.maxX)
            box.maxX = points[i].x;
        if (points[i].y < box.minY)
            box.minY = points[i].y;
        if (points[i].y > box.maxY)
            box.maxY = points[i].y;
    }
}

// Sample grid of a warp table: a sample every `spacing` pixels over
// width x height, the last one at or past the edge.
struct SampleGrid {
    int64_t columns; // (width + spacing - 1) / spacing + 1
    int64_t rows;    // (height + spacing - 1) / spacing + 1
    int64_t Count() const { return columns * rows; }
};
SampleGrid SampleGridFor(uint32_t width, uint32_t height, uint32_t spacing);

// The samples one cell writes: columns [column0, column1) and rows
// [row0, row1) of the sample grid, that is the sample pixels x = x0,
// x0 + spacing, ... < x1 (and y likewise) of the cell's snapped box.
struct CellSampleSpan {
    int64_t column0, column1, row0, row1;
    bool IsEmpty() const { return column0 >= column1 || row0 >= row1; }
};

struct CellPosition {
    bool firstColumn, lastColumn, firstRow, lastRow;
};

// Snaps cell boxes onto the sample grid of width x height at a spacing
// (not 0) as the inverse warp does.
class CellSpanner {
public:
    CellSpanner(uint32_t width, uint32_t height, uint32_t spacing)
        : m_spacing(spacing), m_inverse(1.0 / spacing), m_powerOfTwo((spacing & (spacing - 1)) == 0),
          m_limitX(static_cast<int64_t>(width) + spacing), m_limitY(static_cast<int64_t>(height) + spacing),
          m_pastX(m_limitX / spacing + 1), m_pastY(m_limitY / spacing + 1),
          m_grid(SampleGridFor(width, height, spacing))
    {
    }

    const SampleGrid& Grid() const { return m_grid; }
    uint32_t Spacing() const { return m_spacing; }
    // First column (row) index whose sample lies past width (height) + spacing.
    int64_t PastColumn() const { return m_pastX; }
    int64_t PastRow() const { return m_pastY; }
    double Quotient(double value) const { return m_powerOfTwo ? value * m_inverse : value / m_spacing; }
    // Whether Quotient multiplies by this exact reciprocal instead of dividing.
    bool DividesByReciprocal() const { return m_powerOfTwo; }
    double Reciprocal() const { return m_inverse; }

    // Corners: top-left, top-right, bottom-left, bottom-right. In the first
    // column x0 = 0, in the last x1 = width + spacing, likewise for rows;
    // x0 and y0 are 0 for negative minima, x1 and y1 are 0 for negative
    // maxima and at most width (height) + spacing; a box starting past that
    // limit and a cell with a corner that is not a finite number are empty.
    CellSampleSpan Span(const DoublePoint corners[4], CellPosition position) const
    {
        if (!IsFinite(corners[0]) || !IsFinite(corners[1]) || !IsFinite(corners[2]) || !IsFinite(corners[3]))
            return {0, 0, 0, 0};
        PointBox box;
        PointsBoundingBox(corners, box);
        return SpanOfBox(box, position);
    }

    // The same from the box of a cell whose corners are finite.
    CellSampleSpan SpanOfBox(const PointBox& box, CellPosition position) const
    {
        CellSampleSpan span;
        span.column0 = position.firstColumn || box.minX < 0.0 ? 0 : SnapDown(box.minX, m_pastX);
        span.row0 = position.firstRow || box.minY < 0.0 ? 0 : SnapDown(box.minY, m_pastY);
        if (span.column0 * m_spacing > m_limitX || span.row0 * m_spacing > m_limitY)
            return {0, 0, 0, 0};
        span.column1 = position.lastColumn ? m_grid.columns
                       : box.maxX < 0.0    ? 0
                                           : std::min(SnapDown(box.maxX, m_pastX) + 1, m_grid.columns);
        span.row1 = position.lastRow ? m_grid.rows
                    : box.maxY < 0.0 ? 0
                                     : std::min(SnapDown(box.maxY, m_pastY) + 1, m_grid.rows);
        return span;
    }

private:
    static bool IsFinite(const DoublePoint& p) { return p.x - p.x == 0.0 && p.y - p.y == 0.0; }

    // trunc(value / spacing) for a value >= 0, saturated at `past`, the
    // first sample index past the limit, so that huge values compare
    // correctly without overflow. A power-of-two spacing divides by its
    // exact reciprocal: the same result.
    int64_t SnapDown(double value, int64_t past) const
    {
        const double quotient = Quotient(value);
        return quotient < static_cast<double>(past) ? static_cast<int64_t>(quotient) : past;
    }

    int64_t m_spacing;
    double m_inverse;
    bool m_powerOfTwo;
    int64_t m_limitX;
    int64_t m_limitY;
    int64_t m_pastX;
    int64_t m_pastY;
    SampleGrid m_grid;
};

// Value of a sample that no cell reaches.
inline constexpr double kUnreachedSample = 5000.0;

// Inverse piecewise-affine warp: for each cell of the a x b distorted grid
// (columns outer, rows inner) every sample inside the cell's box, snapped to
// the spacing, receives the position that the affine map of the cell's
// (top-left, bottom-left, bottom-right) triangle onto the ideal triangle
// gives; later cells overwrite earlier ones. The ideal grid is the regular
// one over width x height unless one is given. `samples` holds
// SampleGridFor(width, height, spacing).Count() points; samples no cell
// reaches are (5000, 5000). A cell with a corner that is not a finite number
// is skipped; a spacing of 0 leaves the samples untouched.
void InverseWarpByTriangles(int a, int b, uint32_t width, uint32_t height, const DoublePoint* distorted,
                            DoublePoint* samples, const DoublePoint* ideal, uint32_t spacing);
