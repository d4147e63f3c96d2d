/*
 * Resamples a point grid bilinearly by working out, once per axis, the source neighbours and
 * fraction of each target index. The constructor also groups target rows that share neighbours,
 * which lets Column blend them in simple loops. The resampler keeps only a pointer to the source
 * points, so they must outlive it; ResampleGrid checks its arguments and then fills a whole grid.
 */
#include "geometry/GridResample.h"

GridResampler::GridResampler(int sourceColumns, int sourceRows, const DoublePoint* source, int targetColumns,
                             int targetRows)
    : m_source(source), m_sourceColumns(sourceColumns), m_sourceRows(sourceRows),
      m_columns(Steps(sourceColumns, targetColumns)), m_rows(Steps(sourceRows, targetRows))
{
    // Neighbours never move backwards as i grows, so comparing with the last run is enough. From 3
    // to 5 rows the runs are [0, 2), [2, 4) and [4, 5).
    for (int i = 0; i < targetRows; ++i) {
        const Step& v = m_rows[i];
        if (m_rowRuns.empty() || m_rowRuns.back().base != v.base || m_rowRuns.back().next != v.next)
            m_rowRuns.push_back({i, i, v.base, v.next});
        ++m_rowRuns.back().end;
        m_rowFractions.push_back(v.fraction);
    }
}

bool GridResampler::IsPossible(int sourceColumns, int sourceRows, int targetColumns, int targetRows)
{
    return sourceColumns > 0 && sourceRows > 0 && targetColumns > 1 && targetRows > 1;
}

std::vector<GridResampler::Step> GridResampler::Steps(int sourceCount, int targetCount)
{
    std::vector<Step> steps(targetCount);
    const long long divisor = targetCount - 1;
    for (int j = 0; j < targetCount; ++j) {
        // Integer division keeps the corners exact: from 3 to 5 points, j = 3 gives u = 6, cell 1
        // and fraction 2/4, while j = 4 gives cell 2 and fraction 0.
        const long long u = static_cast<long long>(sourceCount - 1) * j;
        const auto cell = static_cast<int>(u / divisor);
        // The last source point has no upper neighbour, so it serves as its own and no read passes
        // the end.
        steps[j] = {cell, cell == sourceCount - 1 ? cell : cell + 1,
                    static_cast<double>(u % divisor) / static_cast<double>(divisor)};
    }
    return steps;
}

void GridResampler::Column(int j, double* __restrict xs, double* __restrict ys) const
{
    const Step& u = m_columns[j];
    std::vector<DoublePoint> blended(m_sourceRows);
    for (int r = 0; r < m_sourceRows; ++r)
        blended[r] = Between(Source(u.base, r), Source(u.next, r), u.fraction);
    // Within a run the difference of the two source points is the same, so
    // it is taken once; the blend is that of Between.
    for (const RowRun& run : m_rowRuns) {
        const DoublePoint a = blended[run.base];
        const DoublePoint b = blended[run.next];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double* __restrict fractions = m_rowFractions.data();
        for (int i = run.first; i < run.end; ++i) {
            xs[i] = a.x + dx * fractions[i];
            ys[i] = a.y + dy * fractions[i];
        }
    }
}

bool ResampleGrid(int sourceColumns, int sourceRows, const DoublePoint* source, DoublePoint* target, int targetColumns,
                  int targetRows)
{
    if (!source || !target || !GridResampler::IsPossible(sourceColumns, sourceRows, targetColumns, targetRows))
        return false;
    const GridResampler resampler(sourceColumns, sourceRows, source, targetColumns, targetRows);
    for (int i = 0; i < targetRows; ++i)
        for (int j = 0; j < targetColumns; ++j)
            target[static_cast<long long>(i) * targetColumns + j] = resampler.At(j, i);
    return true;
}
