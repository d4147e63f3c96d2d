#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "geometry/DoublePoint.h"
#include "geometry/GridParams.h"

inline constexpr std::size_t kCoefficientRecordBytes = 218;

// The geometry coefficient record: the 4-point corners, the nine curve key
// points and the five density key values of each axis, in 1/16 pixel, first
// as 16-bit values, then ",,", then again as 32-bit values. The planes are
// rows x columns of the record, row by row. Returns 218, or 0 (nothing
// written) when a plane or the buffer is too small or the grid is empty.
std::size_t BuildCoefficientRecord(const GridParams& params, std::span<const DoublePoint> fourPoint,
                                   std::span<const DoublePoint> curve, std::span<const DoublePoint> density,
                                   std::span<uint8_t> out);
