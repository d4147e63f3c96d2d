#include "geometry/GridResample.h"

GridResampler::GridResampler(int sourceColumns, int sourceRows, const DoublePoint* source, int targetColumns,
                             int targetRows)
    : m_source(source),
      m_columns(Steps(sourceColumns, targetColumns, 1)),
      m_rows(Steps(sourceRows, targetRows, sourceColumns))
{
}

bool GridResampler::IsPossible(int sourceColumns, int sourceRows, int targetColumns, int targetRows)
{
    return sourceColumns > 0 && sourceRows > 0 && targetColumns > 1 && targetRows > 1;
}

std::vector<GridResampler::Step> GridResampler::Steps(int sourceCount, int targetCount, long long stride)
{
    std::vector<Step> steps(targetCount);
    const long long divisor = targetCount - 1;
    for (int j = 0; j < targetCount; ++j) {
        const long long u = static_cast<long long>(sourceCount - 1) * j;
        const long long cell = u / divisor;
        const long long next = cell == sourceCount - 1 ? cell : cell + 1;
        steps[j] = {cell * stride, next * stride,
                    static_cast<double>(u % divisor) / static_cast<double>(divisor)};
    }
    return steps;
}

bool ResampleGrid(int sourceColumns, int sourceRows, const DoublePoint* source, DoublePoint* target,
                  int targetColumns, int targetRows)
{
    if (!source || !target || !GridResampler::IsPossible(sourceColumns, sourceRows, targetColumns, targetRows))
        return false;
    const GridResampler resampler(sourceColumns, sourceRows, source, targetColumns, targetRows);
    for (int i = 0; i < targetRows; ++i)
        for (int j = 0; j < targetColumns; ++j)
            target[static_cast<long long>(i) * targetColumns + j] = resampler.At(j, i);
    return true;
}
