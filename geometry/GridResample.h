#pragma once

#include <vector>

#include "geometry/DoublePoint.h"

// Bilinear resampling of a grid (row by row, row length = columns) onto a
// grid of another size; the corners map onto the corners exactly.
class GridResampler {
public:
    // The sizes must be valid (see IsPossible).
    GridResampler(int sourceColumns, int sourceRows, const DoublePoint* source, int targetColumns, int targetRows);

    static bool IsPossible(int sourceColumns, int sourceRows, int targetColumns, int targetRows);

    // Target point (column j, row i).
    DoublePoint At(int j, int i) const
    {
        const Step& u = m_columns[j];
        const Step& v = m_rows[i];
        const DoublePoint& p00 = m_source[v.base + u.base];
        const DoublePoint& p10 = m_source[v.base + u.next];
        const DoublePoint& p01 = m_source[v.next + u.base];
        const DoublePoint& p11 = m_source[v.next + u.next];
        const double topX = p00.x + (p10.x - p00.x) * u.fraction;
        const double topY = p00.y + (p10.y - p00.y) * u.fraction;
        const double bottomX = p01.x + (p11.x - p01.x) * u.fraction;
        const double bottomY = p01.y + (p11.y - p01.y) * u.fraction;
        return DoublePoint(topX + (bottomX - topX) * v.fraction, topY + (bottomY - topY) * v.fraction);
    }

private:
    // Source offsets of the lower and upper neighbour and the fraction between.
    struct Step {
        long long base;
        long long next;
        double fraction;
    };
    static std::vector<Step> Steps(int sourceCount, int targetCount, long long stride);

    const DoublePoint* m_source;
    std::vector<Step> m_columns;
    std::vector<Step> m_rows;
};

// Resamples the source grid into the target grid. Fails (false) when a
// pointer is missing, a dimension is not positive or a target dimension is 1.
bool ResampleGrid(int sourceColumns, int sourceRows, const DoublePoint* source, DoublePoint* target,
                  int targetColumns, int targetRows);
