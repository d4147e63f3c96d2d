#include "geometrypages/MultiPointLine.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int kFieldWidth = 14;
constexpr int kDecimals = 9;
constexpr std::uint64_t kUnitsPerPixel = 1'000'000'000;
// Below 2^33 a coordinate in units of 1e-9 fits 64 bits (2^33 x 1e9 < 2^64),
// and its mantissa times 1e9 fits 128 (2^53 x 1e9 < 2^83).
constexpr double kExactLimit = 8589934592.0;
// "-", 309 digits of the largest double, ".", nine decimals and the end.
constexpr int kWidestField = 1 + 309 + 1 + kDecimals + 1;

// |value| x 1e9 rounded to the nearest integer, ties to even, from the
// exact binary value, as printf rounds; |value| below kExactLimit.
std::uint64_t NanoUnits(double value)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const int exponent = static_cast<int>(bits >> 52 & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    // |value| = mantissa / 2^shift, shift at least 20 below kExactLimit.
    int shift = 1074;
    if (exponent != 0) {
        mantissa |= std::uint64_t{1} << 52;
        shift = 1075 - exponent;
    }
    // mantissa x 1e9 < 2^83: from a shift of 84 on it is below half a unit.
    if (shift > 83)
        return 0;
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kUnitsPerPixel;
    std::uint64_t units = static_cast<std::uint64_t>(scaled >> shift);
    const unsigned __int128 rest = scaled - (static_cast<unsigned __int128>(units) << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (units & 1) != 0))
        ++units;
    return units;
}

// "%14.9f" of `value` at `out`; returns the end.
char* WriteField(char* out, double value)
{
    if (!(std::abs(value) < kExactLimit))
        return out + std::snprintf(out, kWidestField, "%14.9f", value);
    std::uint64_t units = NanoUnits(value);
    char digits[32];
    char* start = digits + sizeof digits;
    for (int i = 0; i < kDecimals; ++i) {
        *--start = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    *--start = '.';
    do {
        *--start = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    // printf keeps the sign of a negative value that rounds to zero, and of -0.
    if (std::signbit(value))
        *--start = '-';
    const int length = static_cast<int>(digits + sizeof digits - start);
    for (int pad = kFieldWidth - length; pad > 0; --pad)
        *out++ = ' ';
    for (char* at = start; at != digits + sizeof digits; ++at)
        *out++ = *at;
    return out;
}

} // namespace

void AppendMultiPointLine(std::string& text, const DoublePoint& point)
{
    char line[2 * kWidestField + 3];
    char* end = WriteField(line, point.x);
    *end++ = '\t';
    end = WriteField(end, point.y);
    *end++ = '\r';
    *end++ = '\n';
    text.append(line, static_cast<std::size_t>(end - line));
}
