/*
 * Fills a warp table's sample grid by walking the cells of a distorted grid and mapping the
 * samples a cell covers back to ideal positions. CellSpanner picks a cell's samples,
 * SolveTriangleAffine gives its map, and the results go straight into the caller's array, which
 * must have the size SampleGridFor gives.
 */
#include "geometry/TriangleWarp.h"

#include <algorithm>

SampleGrid SampleGridFor(uint32_t width, uint32_t height, uint32_t spacing)
{
    if (spacing == 0)
        return {0, 0};
    // The 64-bit sum cannot wrap for a width near the 32-bit limit. Width 100 at spacing 32 gives
    // 131 / 32 + 1 = 5 columns, the last at 128.
    const int64_t e = spacing;
    return {(width + e - 1) / e + 1, (height + e - 1) / e + 1};
}

void InverseWarpByTriangles(int a, int b, uint32_t width, uint32_t height, const DoublePoint* distorted,
                            DoublePoint* samples, const DoublePoint* ideal, uint32_t spacing)
{
    const SampleGrid grid = SampleGridFor(width, height, spacing);
    if (grid.Count() == 0)
        return;
    std::fill_n(samples, grid.Count(), DoublePoint(kUnreachedSample, kUnreachedSample));
    if (a < 2 || b < 2)
        return;

    const CellSpanner spanner(width, height, spacing);
    const double cellWidth = static_cast<double>(width) / (a - 1);
    const double cellHeight = static_cast<double>(height) / (b - 1);
    auto idealAt = [&](int k, int l) {
        return ideal ? ideal[static_cast<int64_t>(l) * a + k] : DoublePoint(k * cellWidth, l * cellHeight);
    };
    auto distortedAt = [&](int k, int l) { return distorted[static_cast<int64_t>(l) * a + k]; };

    for (int k = 0; k + 1 < a; ++k) {
        for (int l = 0; l + 1 < b; ++l) {
            const DoublePoint corners[4] = {distortedAt(k, l), distortedAt(k + 1, l), distortedAt(k, l + 1),
                                            distortedAt(k + 1, l + 1)};
            const CellSampleSpan span = spanner.Span(corners, {k == 0, k + 2 == a, l == 0, l + 2 == b});
            if (span.IsEmpty())
                continue;
            // One triangle serves the whole box: the top-right corner can widen the span but does
            // not shape the map.
            const DoublePoint from[3] = {corners[0], corners[2], corners[3]};
            const DoublePoint to[3] = {idealAt(k, l), idealAt(k, l + 1), idealAt(k + 1, l + 1)};
            AffineMap map;
            SolveTriangleAffine(from, to, map);
            for (int64_t row = span.row0; row < span.row1; ++row)
                for (int64_t column = span.column0; column < span.column1; ++column)
                    samples[row * grid.columns + column] =
                        ApplyAffine(static_cast<double>(column * spacing), static_cast<double>(row * spacing), map);
        }
    }
}
