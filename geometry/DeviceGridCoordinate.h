#pragma once
// The multi-point coordinates an output board's flash can store.

#include <cmath>

#include "geometry/DoublePoint.h"

// A point is stored as trunc(s x coordinate + 0.5), a 64-bit integer of
// which the flash keeps the low 16 bits. s is a point pair's quotient, at
// most 2^31 - 1, so every board can store a coordinate within 2^32 pixels
// either way; past that there is no integer to keep.
constexpr double kDeviceGridCoordinateLimit = 4294967296.0;

// Whether every board can store the coordinate; NaN and the infinities fail.
inline bool FlashStores(double coordinate)
{
    return std::abs(coordinate) <= kDeviceGridCoordinateLimit;
}

inline bool FlashStores(const DoublePoint& point)
{
    return FlashStores(point.x) && FlashStores(point.y);
}
