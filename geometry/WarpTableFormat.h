#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include <emmintrin.h>

#include "geometry/FixedPoint.h"
#include "geometry/GridParams.h"

// A warp-table parameter pair as the processor reports it per output
// (point pair and table pair).
using WarpParamPair = std::pair<int32_t, int32_t>;
inline constexpr WarpParamPair kDefaultWarpParamPair{1, 16};

// Size of the warp thread's table buffer; a larger table is refused.
inline constexpr std::size_t kWarpTableBufferBytes = 15'000'000;
inline constexpr std::size_t kWarpSampleBytes = 4;

// Fixed-point factor of table positions: second / first of the point pair.
// A pair the division cannot use (first value 0 or less, or a quotient of 0
// or less) counts as the default pair, factor 16.
int FixedPointFactor(WarpParamPair pointPair);

// Writes table samples: x then y, each the low 16 bits of
// trunc((factor·position + 0.5)·scale), little-endian.
class WarpSampleWriter {
public:
    WarpSampleWriter(std::span<uint8_t> table, const GridParams& params, WarpParamPair pointPair)
        : m_table(table), m_factor(FixedPointFactor(pointPair)), m_scaleX(params.scaleX), m_scaleY(params.scaleY)
    {
    }

    uint16_t EncodeX(double x) const { return Encode(x, m_scaleX); }
    uint16_t EncodeY(double y) const { return Encode(y, m_scaleY); }
    // The sample's x and y words as one little-endian 32-bit value.
    uint32_t EncodeSample(double x, double y) const { return static_cast<uint32_t>(EncodeY(y)) << 16 | EncodeX(x); }

    // The arithmetic of Encode, for code that encodes several samples at once.
    double Factor() const { return m_factor; }
    double ScaleX() const { return m_scaleX; }
    double ScaleY() const { return m_scaleY; }

    void Put(std::size_t sample, double x, double y) const { PutEncoded(sample, EncodeSample(x, y)); }

    void PutEncoded(std::size_t sample, uint32_t value) const { PutLE32(m_table, sample * kWarpSampleBytes, value); }

    // The same with x and y in the low and high lane: the same arithmetic,
    // both lanes at once.
    void Put(std::size_t sample, __m128d position) const
    {
        const __m128d value = _mm_mul_pd(_mm_add_pd(_mm_mul_pd(_mm_set1_pd(m_factor), position), _mm_set1_pd(0.5)),
                                         _mm_set_pd(m_scaleY, m_scaleX));
        const auto x = LowBits16(_mm_cvttsd_si64(value));
        const auto y = LowBits16(_mm_cvttsd_si64(_mm_unpackhi_pd(value, value)));
        PutLE32(m_table, sample * kWarpSampleBytes, static_cast<uint32_t>(y) << 16 | x);
    }

private:
    uint16_t Encode(double position, double scale) const
    {
        return LowBits16(TruncateToInt64((m_factor * position + 0.5) * scale));
    }

    std::span<uint8_t> m_table;
    double m_factor;
    double m_scaleX;
    double m_scaleY;
};
