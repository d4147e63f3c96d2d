// The point lines of the multi-point grid files against printf's
// "%14.9f\t%14.9f": the same bytes for named coordinates (ties to even,
// carries, signs, the limits of the exact path, values past it) and for
// random ones of every size a picture gives.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "geometrypages/MultiPointLine.h"

namespace {

std::string PrintfLine(double x, double y)
{
    const int length = std::snprintf(nullptr, 0, "%14.9f\t%14.9f\r\n", x, y);
    std::string line(static_cast<std::size_t>(length), '\0');
    std::snprintf(line.data(), line.size() + 1, "%14.9f\t%14.9f\r\n", x, y);
    return line;
}

std::string Line(double x, double y)
{
    std::string text = "before";
    AppendMultiPointLine(text, DoublePoint{x, y});
    return text.substr(6);
}

TEST(MultiPointLine, NamedCoordinatesAsPrintfWritesThem)
{
    const double values[] = {
        0.0,
        -0.0,
        1.0,
        -1.0,
        1919.5,
        341.333333333333,
        100.3125,
        // Exactly half a unit of the ninth decimal: to the even neighbour.
        std::ldexp(1.0, -10),
        std::ldexp(3.0, -10),
        std::ldexp(-5.0, -10),
        std::ldexp(1.0, -11),
        // Rounding carries into the integer part and widens the field.
        0.9999999995,
        9999.9999999999,
        99999.99999999997,
        -99999.99999999997,
        // Rounds to zero, negative: printf keeps the sign.
        -1e-12,
        4e-10,
        6e-10,
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::min(),
        123456789.123456789,
        // Around the end of the exact path.
        std::nextafter(8589934592.0, 0.0),
        -std::nextafter(8589934592.0, 0.0),
        8589934592.0,
        -8589934592.5,
        1e15,
        -1.25e100,
        3e200,
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    for (double x : values)
        EXPECT_EQ(PrintfLine(x, -x), Line(x, -x)) << std::bit_cast<std::uint64_t>(x);
}

TEST(MultiPointLine, RandomCoordinatesAsPrintfWritesThem)
{
    std::mt19937_64 random(20260101);
    std::uniform_real_distribution<double> exponent(-40.0, 40.0);
    std::uniform_int_distribution<int> ulps(-3, 3);
    for (int n = 0; n < 20000; ++n) {
        const double magnitude = std::exp2(exponent(random));
        const double x = (n % 2 ? -1 : 1) * magnitude;
        // Near a tie of the ninth decimal: k / 2^11 and its neighbours.
        const double nearTie = std::ldexp(static_cast<double>(random() % 8000000), -11) + ulps(random) * 1e-13;
        EXPECT_EQ(PrintfLine(x, nearTie), Line(x, nearTie)) << std::bit_cast<std::uint64_t>(x) << " "
                                                      << std::bit_cast<std::uint64_t>(nearTie);
        if (HasFailure())
            return;
    }
}

} // namespace
