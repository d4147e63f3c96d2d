#include "geometry/TriangleWarp.h"

#include <algorithm>
#include <cmath>

void SolveTriangleAffine(const DoublePoint source[3], const DoublePoint target[3], AffineMap& map)
{
    // Edge vectors towards the third corner, in both triangles.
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

void PointsBoundingBox(const DoublePoint points[4], PointBox& box)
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

SampleGrid SampleGridFor(uint32_t width, uint32_t height, uint32_t spacing)
{
    if (spacing == 0)
        return {0, 0};
    const int64_t e = spacing;
    return {(width + e - 1) / e + 1, (height + e - 1) / e + 1};
}

namespace {

// trunc(value / spacing) * spacing for a value >= 0, saturated just past
// `limit` so that huge values compare correctly without overflow.
int64_t SnapDown(double value, uint32_t spacing, int64_t limit)
{
    const double snapped = std::trunc(value / spacing) * spacing;
    if (snapped > static_cast<double>(limit))
        return limit + spacing;
    return static_cast<int64_t>(snapped);
}

bool IsFinite(const DoublePoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

CellSampleSpan CellSpan(const DoublePoint corners[4], CellPosition position, uint32_t width, uint32_t height,
                        uint32_t spacing)
{
    constexpr CellSampleSpan kEmpty{0, 0, 0, 0};
    if (!std::all_of(corners, corners + 4, IsFinite))
        return kEmpty;
    PointBox box;
    PointsBoundingBox(corners, box);
    const int64_t limitX = static_cast<int64_t>(width) + spacing;
    const int64_t limitY = static_cast<int64_t>(height) + spacing;

    CellSampleSpan span;
    span.x0 = box.minX < 0.0 ? 0 : SnapDown(box.minX, spacing, limitX);
    span.x1 = box.maxX < 0.0 ? 0 : SnapDown(box.maxX, spacing, limitX) + spacing;
    span.y0 = box.minY < 0.0 ? 0 : SnapDown(box.minY, spacing, limitY);
    span.y1 = box.maxY < 0.0 ? 0 : SnapDown(box.maxY, spacing, limitY) + spacing;
    if (position.firstColumn)
        span.x0 = 0;
    if (position.firstRow)
        span.y0 = 0;
    if (position.lastColumn)
        span.x1 = limitX;
    if (position.lastRow)
        span.y1 = limitY;
    span.x1 = std::min(span.x1, limitX);
    span.y1 = std::min(span.y1, limitY);
    if (span.x0 > limitX || span.y0 > limitY)
        return kEmpty;
    return span;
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
            const CellSampleSpan span =
                CellSpan(corners, {k == 0, k + 2 == a, l == 0, l + 2 == b}, width, height, spacing);
            if (span.IsEmpty())
                continue;
            const DoublePoint from[3] = {corners[0], corners[2], corners[3]};
            const DoublePoint to[3] = {idealAt(k, l), idealAt(k, l + 1), idealAt(k + 1, l + 1)};
            AffineMap map;
            SolveTriangleAffine(from, to, map);
            for (int64_t y = span.y0; y < span.y1; y += spacing)
                for (int64_t x = span.x0; x < span.x1; x += spacing)
                    samples[(y / spacing) * grid.columns + x / spacing] =
                        ApplyAffine(static_cast<double>(x), static_cast<double>(y), map);
        }
    }
}
