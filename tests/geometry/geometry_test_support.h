#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "geometry/DoublePoint.h"
#include "geometry/RegularGrid.h"

// A plane of regular positions, row by row.
inline std::vector<DoublePoint> RegularPlane(int columns, int rows, int width, int height)
{
    std::vector<DoublePoint> plane;
    plane.reserve(static_cast<std::size_t>(columns) * rows);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            plane.push_back(RegularGridPosition(i, j, columns, rows, width, height));
    return plane;
}

// The (x, y) words of one table sample.
inline std::pair<uint16_t, uint16_t> SampleWords(const std::vector<uint8_t>& table, std::size_t sample)
{
    const std::size_t at = sample * 4;
    return {static_cast<uint16_t>(table[at] | table[at + 1] << 8),
            static_cast<uint16_t>(table[at + 2] | table[at + 3] << 8)};
}

// Allows or forbids AVX in the geometry computations, then allows it again.
class AvxScope {
public:
    explicit AvxScope(bool allowed);
    ~AvxScope();
};

// Runs the body with the geometry worker count set, then puts it back.
class WorkerCountScope {
public:
    explicit WorkerCountScope(unsigned count);
    ~WorkerCountScope();

private:
    unsigned m_previous;
};
