/*
 * Packs selected points of three coordinate planes into one fixed-size little-endian byte record.
 * Grid and buffer sizes are checked before the first write, then 36 values are gathered in a fixed
 * order and each is written twice, narrow and wide. The order of the gathering steps is the
 * record's layout, so moving one moves its bytes.
 */
#include "geometry/CoefficientRecord.h"

#include <array>
#include <utility>

#include "geometry/FixedPoint.h"

namespace {

constexpr std::size_t kValueCount = 36;
constexpr std::size_t kSeparatorOffset = kValueCount * 2;
// The 36 narrow values take bytes 0 to 71 and the separator 72 and 73, so the wide ones start at
// 74 and end at 74 + 144 = 218.
constexpr std::size_t kWideOffset = kSeparatorOffset + 2;

int64_t Sixteenths(double coordinate)
{
    return TruncateToInt64(coordinate * 16.0);
}

} // namespace

std::size_t BuildCoefficientRecord(const GridParams& params, std::span<const DoublePoint> fourPoint,
                                   std::span<const DoublePoint> curve, std::span<const DoublePoint> density,
                                   std::span<uint8_t> out)
{
    const int rows = params.rows;
    const int columns = params.columns;
    if (rows < 1 || columns < 1 || out.size() < kCoefficientRecordBytes)
        return 0;
    const std::size_t points = static_cast<std::size_t>(rows) * columns;
    if (fourPoint.size() < points || curve.size() < points || density.size() < points)
        return 0;

    auto at = [columns](std::span<const DoublePoint> plane, int i, int j) -> const DoublePoint& {
        return plane[static_cast<std::size_t>(j) * columns + i];
    };

    std::array<int64_t, kValueCount> values;
    std::size_t next = 0;
    auto addPoint = [&](const DoublePoint& p) {
        values[next++] = Sixteenths(p.x);
        values[next++] = Sixteenths(p.y);
    };

    const std::array<std::pair<int, int>, 4> corners{
        {{0, 0}, {columns - 1, 0}, {0, rows - 1}, {columns - 1, rows - 1}}};
    for (const auto& [i, j] : corners)
        addPoint(at(fourPoint, i, j));
    // With 17 columns the inner loop visits columns 0, 8 and 16.
    for (int j : {0, (rows - 1) / 2, rows - 1})
        for (int i : {0, (columns - 1) / 2, columns - 1})
            addPoint(at(curve, i, j));
    // Multiplying before dividing keeps the last sample on the edge: 6 columns give 0, 1, 2, 3 and
    // 5.
    for (int k = 0; k <= 4; ++k)
        values[next++] = Sixteenths(at(density, (columns - 1) * k / 4, (rows - 1) / 2).x);
    for (int k = 0; k <= 4; ++k)
        values[next++] = Sixteenths(at(density, (columns - 1) / 2, (rows - 1) * k / 4).y);

    for (std::size_t v = 0; v < kValueCount; ++v) {
        PutLE16(out, 2 * v, LowBits16(values[v]));
        PutLE32(out, kWideOffset + 4 * v, LowBits32(values[v]));
    }
    out[kSeparatorOffset] = ',';
    out[kSeparatorOffset + 1] = ',';
    return kCoefficientRecordBytes;
}
