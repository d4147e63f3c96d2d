#pragma once

#include <cstdint>

#include "geometry/DoublePoint.h"

// Affine coefficients m0..m5: (x, y) -> (m0·x + m2·y + m4, m1·x + m3·y + m5).
struct AffineMap {
    double m[6];
};

// The affine map taking the source triangle onto the target triangle
// (source[0] onto target[0], and so on).
void SolveTriangleAffine(const DoublePoint source[3], const DoublePoint target[3], AffineMap& map);

inline DoublePoint ApplyAffine(double x, double y, const AffineMap& map)
{
    return DoublePoint(map.m[0] * x + map.m[2] * y + map.m[4], map.m[1] * x + map.m[3] * y + map.m[5]);
}

// Box of four points, starting from minimum 100000 and maximum -100000.
void PointsBoundingBox(const DoublePoint points[4], PointBox& box);

// Sample grid of a warp table: a sample every `spacing` pixels over
// width x height, the last one at or past the edge.
struct SampleGrid {
    int64_t columns; // (width + spacing - 1) / spacing + 1
    int64_t rows;    // (height + spacing - 1) / spacing + 1
    int64_t Count() const { return columns * rows; }
};
SampleGrid SampleGridFor(uint32_t width, uint32_t height, uint32_t spacing);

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

// The part of the sample grid one cell writes: samples (x, y) with x = x0,
// x0 + spacing, ... < x1 and y likewise, in pixels; empty when the cell is
// skipped.
struct CellSampleSpan {
    int64_t x0, x1, y0, y1;
    bool IsEmpty() const { return x0 >= x1 || y0 >= y1; }
};

struct CellPosition {
    bool firstColumn, lastColumn, firstRow, lastRow;
};

// The snapped box of a cell with corners (top-left, top-right, bottom-left,
// bottom-right) as the inverse warp uses it.
CellSampleSpan CellSpan(const DoublePoint corners[4], CellPosition position, uint32_t width, uint32_t height,
                        uint32_t spacing);
