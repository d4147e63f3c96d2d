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
        const DoublePoint top = Between(Source(u.base, v.base), Source(u.next, v.base), u.fraction);
        const DoublePoint bottom = Between(Source(u.base, v.next), Source(u.next, v.next), u.fraction);
        return Between(top, bottom, v.fraction);
    }

    // Target column j, every row, as x and y arrays: the same points as At,
    // with the blend along the row done once per source row.
    void Column(int j, double* xs, double* ys) const;

private:
    // Lower and upper source neighbour and the fraction between them.
    struct Step {
        int base;
        int next;
        double fraction;
    };
    static std::vector<Step> Steps(int sourceCount, int targetCount);

    // Target rows [first, end) between the same two source rows.
    struct RowRun {
        int first, end, base, next;
    };

    static DoublePoint Between(const DoublePoint& a, const DoublePoint& b, double fraction)
    {
        return DoublePoint(a.x + (b.x - a.x) * fraction, a.y + (b.y - a.y) * fraction);
    }
    const DoublePoint& Source(int column, int row) const
    {
        return m_source[static_cast<long long>(row) * m_sourceColumns + column];
    }

    const DoublePoint* m_source;
    int m_sourceColumns;
    int m_sourceRows;
    std::vector<Step> m_columns;
    std::vector<Step> m_rows;
    std::vector<RowRun> m_rowRuns;
    std::vector<double> m_rowFractions;
};

// Resamples the source grid into the target grid. Fails (false) when a
// pointer is missing, a dimension is not positive or a target dimension is 1.
bool ResampleGrid(int sourceColumns, int sourceRows, const DoublePoint* source, DoublePoint* target, int targetColumns,
                  int targetRows);
