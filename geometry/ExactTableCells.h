#pragma once

#include <cstdint>
#include <vector>

#include <emmintrin.h>

#include "geometry/WarpTableFormat.h"

// The cells of the exact multi-point table, a column at a time: the
// resampled points of a column snapped to the sample grid, and for each cell
// its box on the sample grid, its affine map and its top-left sample.

// An affine map as three lane pairs: (m0, m1), (m2, m3), (m4, m5), so that
// (m0·x + m2·y + m4, m1·x + m3·y + m5) is computed for x and y at once.
struct LaneMap {
    __m128d m01, m23, m45;
};

// Snapping of a box edge to the sample grid as CellSpanner does it.
struct SnapLimits {
    double spacing, reciprocal;
    double pastColumn, pastRow; // first sample column and row past the limit
    bool byReciprocal;          // the spacing is a power of two

    // The snapped edge at a coordinate, as a double that converts exactly:
    // -1 for a negative coordinate, else the quotient of CellSpanner
    // saturated at `past` (also for NaN). Truncation, the saturation and the
    // -1 all keep the order of the coordinates, so the snapped minimum
    // (maximum) of a box is the minimum (maximum) of its snapped corners.
    template <bool kByReciprocal> double Snap(double value, double past) const
    {
        const double quotient = kByReciprocal ? value * reciprocal : value / spacing;
        const double saturated = quotient < past ? quotient : past;
        return value < 0.0 ? -1.0 : saturated;
    }
    double Snap(double value, double past) const
    {
        return byReciprocal ? Snap<true>(value, past) : Snap<false>(value, past);
    }
};

// One column of resampled points: positions and their snapped edges.
struct PointColumn {
    explicit PointColumn(int64_t rows) : x(rows), y(rows), snappedX(rows), snappedY(rows) {}

    // Snaps the positions; notes whether every coordinate is finite.
    void Snap(const SnapLimits& limits);

    std::vector<double> x, y, snappedX, snappedY;
    bool finite = true;
    int64_t index = -1; // resampled column held, -1 for none
};

// The samples a cell writes: band columns [column0, column1) and rows
// [row0, row1); nothing when either is empty.
struct CellSpan {
    int32_t column0, column1, row0, row1;
};

// The cells of one column: spans, maps m0 … m5, and the encoded value of
// each cell's top-left sample, the one most cells write. Each field in an
// array of its own, for the vector registers.
struct CellColumn {
    explicit CellColumn(int64_t cells) : column0(cells), column1(cells), row0(cells), row1(cells), topLeft(cells)
    {
        for (std::vector<double>& m : maps)
            m.resize(static_cast<std::size_t>(cells));
    }

    CellSpan Span(int64_t l) const { return {column0[l], column1[l], row0[l], row1[l]}; }
    void SetSpan(int64_t l, const CellSpan& span)
    {
        column0[l] = span.column0;
        column1[l] = span.column1;
        row0[l] = span.row0;
        row1[l] = span.row1;
    }

    LaneMap Map(int64_t l) const
    {
        return {_mm_set_pd(maps[1][l], maps[0][l]), _mm_set_pd(maps[3][l], maps[2][l]),
                _mm_set_pd(maps[5][l], maps[4][l])};
    }

    std::vector<int32_t> column0, column1, row0, row1;
    // Kept for the few cells that write more than their top-left sample:
    // solving them again there would hold up the visit of the next cells.
    std::vector<double> maps[6];
    std::vector<uint32_t> topLeft;
};

// What the inner cells of a column share, for a band [first, end) of
// sample columns.
struct InnerColumn {
    double firstColumn, lastColumn, lastRow; // of the band, as doubles
    double boxStartColumn, boxStartRow;      // snapped start of a box minimum
    double idealLeft, idealWidth;
    double spacing;
    int32_t first;
    const double* idealY;     // ideal y of each resampled row
    const double* idealStepY; // from each resampled row to the next
};

// Prepares cells [from, to) of a column, 1 <= from < to <= count - 1 of
// count, away from the grid's border, every corner finite, with the
// arithmetic of CellSpanner::SpanOfBox, SolveTriangleAffine, ApplyAffine and
// WarpSampleWriter operation for operation, several cells at a time in the
// lanes of vector registers. Cell `to` may be written too: as on its own
// when it is an inner cell; the last cell is prepared again afterwards.
void PrepareInnerCells(int64_t from, int64_t to, const InnerColumn& column, const PointColumn& left,
                       const PointColumn& right, const WarpSampleWriter& writer, CellColumn& cells);
