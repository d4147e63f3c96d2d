#pragma once
// Blend parameters travel as 16-bit fractions of 65535. On reading they are
// rounded to three decimals and then cut to one: 65535 -> 1.0, 32768 -> 0.5,
// 6553 -> 0.1. The value is taken as unsigned 32 bits.

#include <cstdint>

inline double BlendFraction(uint32_t value)
{
    const double rounded = (static_cast<double>(value) / 65535.0 * 1000.0 + 0.5) / 1000.0;
    return static_cast<double>(static_cast<int64_t>(rounded * 10.0)) / 10.0;
}
