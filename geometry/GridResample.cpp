#include "geometry/GridResample.h"

GridResampler::GridResampler(int sourceColumns, int sourceRows, const DoublePoint* source, int targetColumns,
                             int targetRows)
    : m_source(source), m_sourceColumns(sourceColumns), m_sourceRows(sourceRows),
      m_columns(Steps(sourceColumns, targetColumns)), m_rows(Steps(sourceRows, targetRows))
{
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
        const long long u = static_cast<long long>(sourceCount - 1) * j;
        const auto cell = static_cast<int>(u / divisor);
        steps[j] = {cell, cell == sourceCount - 1 ? cell : cell + 1,
                    static_cast<double>(u % divisor) / static_cast<double>(divisor)};
    }
    return steps;
}

void GridResampler::Column(int j, double* xs, double* ys) const
{
    const Step& u = m_columns[j];
    std::vector<DoublePoint> blended(m_sourceRows);
    for (int r = 0; r < m_sourceRows; ++r)
        blended[r] = Between(Source(u.base, r), Source(u.next, r), u.fraction);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Step& v = m_rows[i];
        const DoublePoint p = Between(blended[v.base], blended[v.next], v.fraction);
        xs[i] = p.x;
        ys[i] = p.y;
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
