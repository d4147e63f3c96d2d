/*
 * Checks the one-dimensional interpolation kernels, both through the lookup by kind and by direct
 * calls. Expected values come from functions a kernel must reproduce, such as a line, a parabola
 * or a cubic, or from Lagrange interpolation over the samples a kernel should have picked. The
 * remaining cases sit at the borders: very few samples, positions on a knot or outside the
 * samples, and NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/Interpolation.h"

namespace {

struct KernelCase {
    int kind;
    const char* name;
};

class KernelKindTest : public testing::TestWithParam<KernelCase> {};

// Through three points every quadratic kernel is the parabola y = x².
TEST_P(KernelKindTest, ThreePointsGiveTheParabola)
{
    const double xs[] = {0.0, 1.0, 2.0};
    const double ys[] = {0.0, 1.0, 4.0};
    const InterpolationKernel kernel = FindInterpolationKernel(GetParam().kind);
    ASSERT_NE(kernel, nullptr);
    EXPECT_DOUBLE_EQ(kernel(xs, ys, 1.5, 3), 2.25);
    EXPECT_DOUBLE_EQ(kernel(xs, ys, 0.5, 3), 0.25);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KernelKindTest,
                         testing::Values(KernelCase{1, "Lagrange"}, KernelCase{2, "PiecewiseQuadratic"},
                                         KernelCase{3, "NearestQuadratic"}, KernelCase{5, "Neville"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KernelKindTest, KindsWithoutKernel)
{
    // Kinds without a kernel yield null, so the result has to be tested before it is called.
    EXPECT_EQ(FindInterpolationKernel(0), nullptr);
    EXPECT_EQ(FindInterpolationKernel(6), nullptr);
    EXPECT_EQ(FindInterpolationKernel(-1), nullptr);
    EXPECT_EQ(FindInterpolationKernel(4), &AkimaInterpolate);
}

struct LineCase {
    int n;
    double x;
};

class AkimaLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(AkimaLineTest, ReturnsTheLine)
{
    std::vector<double> xs, ys;
    for (int i = 0; i < GetParam().n; ++i) {
        // Shifting the odd samples by 0.25 makes the spacing alternate between 1.75 and 1.25: 0,
        // 1.75, 3, 4.75 and so on.
        xs.push_back(i * 1.5 + (i % 2) * 0.25);
        // Every segment has slope -2, so all differences between slopes are zero. Akima weights
        // are built from those differences, and without a special case they would divide zero by
        // zero.
        ys.push_back(3.0 - 2.0 * xs.back());
    }
    EXPECT_NEAR(AkimaInterpolate(xs.data(), ys.data(), GetParam().x, GetParam().n), 3.0 - 2.0 * GetParam().x, 1e-12);
}

// Nine samples reach from 0 to 12, so -1 and 13 check that the line continues outside them. The
// small counts leave a segment with few or no neighbouring slopes.
INSTANTIATE_TEST_SUITE_P(Lines, AkimaLineTest,
                         testing::Values(LineCase{2, 0.7}, LineCase{3, 0.7}, LineCase{3, 2.9}, LineCase{4, 2.0},
                                         LineCase{6, 4.1}, LineCase{9, 0.1}, LineCase{9, 11.0}, LineCase{9, -1.0},
                                         LineCase{9, 13.0}));

TEST(AkimaTest, SmallSampleCounts)
{
    const double xs[] = {2.0, 4.0};
    const double ys[] = {5.0, 9.0};
    // No samples give 0, one gives its own y, and two give the straight line: 5 + 4 * (3 - 2) / 2
    // = 7.
    EXPECT_EQ(AkimaInterpolate(xs, ys, 3.0, 0), 0.0);
    EXPECT_EQ(AkimaInterpolate(xs, ys, 3.0, 1), 5.0);
    EXPECT_DOUBLE_EQ(AkimaInterpolate(xs, ys, 3.0, 2), 7.0);
}

TEST(AkimaTest, PassesThroughEverySample)
{
    const double xs[] = {0.0, 1.0, 2.5, 3.0, 4.5, 6.0};
    const double ys[] = {1.0, 3.0, 2.0, 2.5, 0.5, 4.0};
    // The loop includes the last knot, where no further segment begins.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(AkimaInterpolate(xs, ys, xs[i], 6), ys[i], 1e-12) << "sample " << i;
}

TEST(NevilleTest, ReturnsTheSampleAtAKnot)
{
    const double xs[] = {0.0, 0.1, 0.3, 0.7, 1.0};
    const double ys[] = {0.123456789, 1.1, 2.2, 3.3, 4.4};
    // Equality is exact here: at a knot the sample must come back without rounding, even for order
    // 6 with only five points.
    for (int order = 1; order <= 6; ++order)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(NevilleInterpolate(xs, ys, xs[i], order, 5), ys[i]);
}

TEST(NevilleTest, OrderAboveCountUsesAllPoints)
{
    const double xs[] = {0.0, 1.0, 2.0, 3.0};
    const double ys[] = {1.0, 2.0, 9.0, 28.0}; // x³ + 1
    // Order 10 is limited to the four points there are, and the cubic through them is x³ + 1
    // itself, 16.625 at 2.5.
    EXPECT_NEAR(NevilleInterpolate(xs, ys, 2.5, 10, 4), 2.5 * 2.5 * 2.5 + 1.0, 1e-12);
    EXPECT_NEAR(LagrangeInterpolate(xs, ys, 2.5, 4), 2.5 * 2.5 * 2.5 + 1.0, 1e-12);
}

struct WindowCase {
    double x;
    int windowStart; // first of the three samples the kernel must use
};

// Samples of x³ on 0..5: each three-point window gives another parabola, so
// the result tells which window was used.
class QuadraticWindowTest : public testing::TestWithParam<WindowCase> {};

TEST_P(QuadraticWindowTest, PiecewiseWindowFollowsTheMidpoints)
{
    const double xs[] = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0};
    const double ys[] = {0.0, 1.0, 8.0, 27.0, 64.0, 125.0};
    const int start = GetParam().windowStart;
    // The reference uses exactly the three samples expected. A neighbouring window is far off: at
    // x = 1.4 the window 0..2 gives 3.08, while 1..3 gives 2.36.
    EXPECT_NEAR(PiecewiseQuadraticInterpolate(xs, ys, GetParam().x, 6),
                LagrangeInterpolate(xs + start, ys + start, GetParam().x, 3), 1e-12);
}

// Window 0..2 while x < 1.5, then 1..3 while x < 2.5, 2..4 while x < 3.5,
// then the last window.
INSTANTIATE_TEST_SUITE_P(Windows, QuadraticWindowTest,
                         testing::Values(WindowCase{-1.0, 0}, WindowCase{1.4, 0}, WindowCase{1.6, 1},
                                         WindowCase{3.4, 2}, WindowCase{3.6, 3}, WindowCase{9.0, 3}));

TEST(QuadraticKernelTest, NotANumberEndsWithTheLastWindow)
{
    const double xs[] = {0.0, 1.0, 2.0, 3.0, 4.0};
    const double ys[] = {0.0, 1.0, 4.0, 9.0, 16.0};
    // Every ordered comparison with NaN is false, so a window search must be bounded by the sample
    // count and not by x alone.
    EXPECT_TRUE(std::isnan(PiecewiseQuadraticInterpolate(xs, ys, std::nan(""), 5)));
    EXPECT_TRUE(std::isnan(NearestQuadraticInterpolate(xs, ys, std::nan(""), 5)));
}

TEST(QuadraticKernelTest, NearestWindowAroundX)
{
    const double xs[] = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0};
    const double ys[] = {0.0, 1.0, 8.0, 27.0, 64.0, 125.0};
    // x = 3.2: a = 4 (first xs >= x), 4 - 3.2 > 3.2 - 3, so a = 3: window 2..4.
    EXPECT_NEAR(NearestQuadraticInterpolate(xs, ys, 3.2, 6), LagrangeInterpolate(xs + 2, ys + 2, 3.2, 3), 1e-12);
    // x = 1.2: a = 2 is not moved (a > 2 fails): window 1..3.
    EXPECT_NEAR(NearestQuadraticInterpolate(xs, ys, 1.2, 6), LagrangeInterpolate(xs + 1, ys + 1, 1.2, 3), 1e-12);
    // Past the end: the last window.
    EXPECT_NEAR(NearestQuadraticInterpolate(xs, ys, 7.0, 6), LagrangeInterpolate(xs + 3, ys + 3, 7.0, 3), 1e-12);
}

TEST(IntPowerTest, SquaresAndPowers)
{
    EXPECT_EQ(IntPower(-3.0, 2), 9.0);
    EXPECT_EQ(IntPower(2.0, 10), 1024.0);
    EXPECT_EQ(IntPower(5.0, 0), 1.0);
    // A negative exponent gives the reciprocal of the positive power.
    EXPECT_EQ(IntPower(2.0, -1), 0.5);
}

} // namespace
