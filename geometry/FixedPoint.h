#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include <emmintrin.h>

// Truncation toward zero for the processor's fixed-point fields. A value no
// 64-bit integer can hold, and NaN, give the x86 "integer indefinite" value
// (only the top bit set), so every low-bits field of it is 0: the SSE2
// conversion itself, defined for every input, without a range check.
inline int64_t TruncateToInt64(double value)
{
    return _mm_cvttsd_si64(_mm_set_sd(value));
}

inline uint16_t LowBits16(int64_t value)
{
    return static_cast<uint16_t>(static_cast<uint64_t>(value));
}
inline uint32_t LowBits32(int64_t value)
{
    return static_cast<uint32_t>(static_cast<uint64_t>(value));
}

inline void PutLE16(std::span<uint8_t> out, std::size_t offset, uint16_t value)
{
    out[offset] = static_cast<uint8_t>(value);
    out[offset + 1] = static_cast<uint8_t>(value >> 8);
}

inline void PutLE32(std::span<uint8_t> out, std::size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}
