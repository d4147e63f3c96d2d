/*
 * Checks the grid mapping functions on small inputs whose results can be worked out by hand:
 * mapping through corners, resampling, triangle affine maps, bounding boxes, sample grid sizes and
 * the inverse warp. Planes are stored row by row, so a point is found at row * columns + column
 * throughout. Refusals, sizes and unreached samples are driven by parameter tables, one test per
 * entry. Each test builds its own data, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/CornerMapping.h"
#include "geometry/GridResample.h"
#include "geometry/TriangleWarp.h"
#include "tests/geometry/geometry_test_support.h"

namespace {

TEST(MapThroughCornersTest, IdentityCornersLeavePointsUnchanged)
{
    const std::vector<DoublePoint> regular = RegularPlane(17, 17, 1024, 768);
    // The last point lies outside the 1024 x 768 plane, so the identity must hold there too.
    std::vector<DoublePoint> points = {{0.0, 0.0}, {100.25, 700.5}, {1024.0, 768.0}, {-10.0, 900.0}};
    const std::vector<DoublePoint> original = points;
    // Input and output are the same array, so this also checks that mapping in place works.
    const double residual = MapThroughCorners(17, 17, regular.data(), regular.data(), 4, points.data(), points.data());
    EXPECT_EQ(residual, 0.0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_DOUBLE_EQ(points[i].x, original[i].x);
        EXPECT_DOUBLE_EQ(points[i].y, original[i].y);
    }
}

TEST(MapThroughCornersTest, OnlyCornersSteerTheMap)
{
    const std::vector<DoublePoint> regular = RegularPlane(3, 3, 200, 100);
    std::vector<DoublePoint> fourPoint = regular;
    fourPoint[2] = DoublePoint(220.0, 10.0);  // top-right
    fourPoint[8] = DoublePoint(180.0, 100.0); // bottom-right
    fourPoint[4] = DoublePoint(77.0, 33.0);   // inner point: ignored by the map
    const DoublePoint probe[] = {{100.0, 50.0}, {200.0, 0.0}, {200.0, 100.0}};
    DoublePoint results[3];
    // The residual sums squared distances between the mapped regular points and the four-point
    // plane; the point (1, 0) adds 10 * 10 + 5 * 5 = 125.
    const double residual = MapThroughCorners(3, 3, regular.data(), fourPoint.data(), 3, probe, results);
    // Centre: top = (110, 5), bottom = (90, 100), halfway = (100, 52.5).
    EXPECT_DOUBLE_EQ(results[0].x, 100.0);
    EXPECT_DOUBLE_EQ(results[0].y, 52.5);
    EXPECT_TRUE(PointsEqual(results[1], fourPoint[2]));
    EXPECT_TRUE(PointsEqual(results[2], fourPoint[8]));
    // Only the inner point and the edge midpoints differ from the map:
    // (1,0) -> (110, 5) vs (100, 0), (2,1) -> (200, 55) vs (200, 50),
    // (1,2) -> (90, 100) vs (100, 100), (1,1) -> (100, 52.5) vs (77, 33).
    EXPECT_DOUBLE_EQ(residual, 125.0 + 25.0 + 100.0 + (23.0 * 23.0 + 19.5 * 19.5));
}

TEST(ResampleGridTest, KeepsCornersExactly)
{
    // Uneven shifts make neighbouring points differ, so that reading the wrong source point would
    // show.
    std::vector<DoublePoint> source = RegularPlane(17, 17, 1920, 1080);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = DoublePoint(source[i].x + std::sin(i * 0.37) * 9.1, source[i].y + std::cos(i * 0.11) * 7.3);
    // Going from 17 to 65 columns gives 64 / 16 = 4 target steps per source step, and from 17 to
    // 49 rows 48 / 16 = 3. Target points on those multiples coincide with source points and must
    // not be blended.
    std::vector<DoublePoint> target(65 * 49);
    ASSERT_TRUE(ResampleGrid(17, 17, source.data(), target.data(), 65, 49));
    EXPECT_TRUE(PointsEqual(target[0], source[0]));
    EXPECT_TRUE(PointsEqual(target[64], source[16]));
    EXPECT_TRUE(PointsEqual(target[48 * 65], source[16 * 17]));
    EXPECT_TRUE(PointsEqual(target[48 * 65 + 64], source[16 * 17 + 16]));
    // Column 4 of 65 is source column 1; row 3 of 49 is source row 1.
    EXPECT_TRUE(PointsEqual(target[3 * 65 + 4], source[17 + 1]));
}

TEST(ResampleGridTest, BilinearBetweenSourcePoints)
{
    const DoublePoint source[] = {{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}, {10.0, 20.0}};
    DoublePoint target[9];
    ASSERT_TRUE(ResampleGrid(2, 2, source, target, 3, 3));
    // The centre is the mean of all four corners: x = 20 / 4 = 5 and y = (0 + 0 + 10 + 20) / 4 =
    // 7.5. The next two are edge midpoints, each the mean of two corners.
    EXPECT_TRUE(target[4].Equals(5.0, 7.5));
    EXPECT_TRUE(target[5].Equals(10.0, 10.0));
    EXPECT_TRUE(target[7].Equals(5.0, 15.0));
}

struct ResampleFailure {
    int sourceColumns, sourceRows, targetColumns, targetRows;
    bool missingSource, missingTarget;
};

class ResampleGridFailureTest : public testing::TestWithParam<ResampleFailure> {};

TEST_P(ResampleGridFailureTest, Refused)
{
    const ResampleFailure c = GetParam();
    // The buffers hold 16 points, enough for the 4 x 4 cases. The target is filled beforehand so
    // that a write during a refused call can be noticed.
    std::vector<DoublePoint> source(16), target(16, DoublePoint(3.0, 3.0));
    EXPECT_FALSE(ResampleGrid(c.sourceColumns, c.sourceRows, c.missingSource ? nullptr : source.data(),
                              c.missingTarget ? nullptr : target.data(), c.targetColumns, c.targetRows));
    EXPECT_TRUE(target[0].Equals(3.0, 3.0));
}

// Each entry breaks one condition: a target with a single column or row, which has no interval to
// spread over, a zero or negative size, or a missing array.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResampleGridFailureTest,
    testing::Values(ResampleFailure{4, 4, 1, 4, false, false}, ResampleFailure{4, 4, 4, 1, false, false},
                    ResampleFailure{0, 4, 4, 4, false, false}, ResampleFailure{4, 0, 4, 4, false, false},
                    ResampleFailure{4, 4, 0, 4, false, false}, ResampleFailure{4, -2, 4, 4, false, false},
                    ResampleFailure{4, 4, 4, 4, true, false}, ResampleFailure{4, 4, 4, 4, false, true}));

TEST(TriangleAffineTest, MapsEachCornerOntoItsTarget)
{
    // The corners are not on one line, so three point pairs fix the six coefficients of the map
    // and each corner must land on its target.
    const DoublePoint from[3] = {{10.0, 20.0}, {12.0, 35.0}, {30.0, 33.0}};
    const DoublePoint to[3] = {{0.0, 0.0}, {-5.0, 16.0}, {16.0, 17.0}};
    AffineMap map;
    SolveTriangleAffine(from, to, map);
    for (int i = 0; i < 3; ++i) {
        const DoublePoint p = ApplyAffine(from[i].x, from[i].y, map);
        EXPECT_NEAR(p.x, to[i].x, 1e-12);
        EXPECT_NEAR(p.y, to[i].y, 1e-12);
    }
}

TEST(PointsBoundingBoxTest, StartsFromTheFixedLimits)
{
    const DoublePoint points[4] = {{3.0, -4.0}, {-1.0, 2.0}, {5.0, 0.0}, {0.0, 7.0}};
    PointBox box;
    PointsBoundingBox(points, box);
    EXPECT_EQ(box.minX, -1.0);
    EXPECT_EQ(box.maxX, 5.0);
    EXPECT_EQ(box.minY, -4.0);
    EXPECT_EQ(box.maxY, 7.0);
    // The lower limits start at 100000, so points that all lie beyond it leave minX there instead
    // of at 200000. The box is reused on purpose: a minX of -1 left from the first call would show
    // that the limits were not reset.
    const DoublePoint distant[4] = {{2e5, 2e5}, {3e5, 3e5}, {2e5, 2e5}, {2e5, 2e5}};
    PointsBoundingBox(distant, box);
    EXPECT_EQ(box.minX, 100000.0);
}

struct SampleGridCase {
    uint32_t width, height, spacing;
    int64_t columns, rows;
};

class SampleGridTest : public testing::TestWithParam<SampleGridCase> {};

TEST_P(SampleGridTest, Dimensions)
{
    const SampleGridCase c = GetParam();
    const SampleGrid grid = SampleGridFor(c.width, c.height, c.spacing);
    EXPECT_EQ(grid.columns, c.columns);
    EXPECT_EQ(grid.rows, c.rows);
}

// A size is the spacing divided into the length, rounded up, plus one: 1080 / 16 = 67.5 gives 68 +
// 1 = 69 rows. An empty picture still has one sample, and a spacing of 0 gives an empty grid
// instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(Sizes, SampleGridTest,
                         testing::Values(SampleGridCase{1024, 768, 16, 65, 49}, SampleGridCase{1920, 1080, 16, 121, 69},
                                         SampleGridCase{1920, 1080, 2, 961, 541},
                                         SampleGridCase{3840, 2160, 2, 1921, 1081},
                                         SampleGridCase{1920, 1200, 2, 961, 601}, SampleGridCase{0, 0, 4, 1, 1},
                                         SampleGridCase{100, 100, 0, 0, 0}));

TEST(InverseWarpByTrianglesTest, UndistortedGridGivesEverySampleItsPosition)
{
    const uint32_t width = 200, height = 120, spacing = 8;
    // The cells are 25 x 20 pixels and the samples 8 apart, so most samples fall inside cells and
    // have to be interpolated.
    const std::vector<DoublePoint> grid = RegularPlane(9, 7, width, height);
    const SampleGrid samplesGrid = SampleGridFor(width, height, spacing);
    std::vector<DoublePoint> samples(samplesGrid.Count());
    InverseWarpByTriangles(9, 7, width, height, grid.data(), samples.data(), nullptr, spacing);
    for (int64_t k = 0; k < samplesGrid.rows; ++k)
        for (int64_t l = 0; l < samplesGrid.columns; ++l) {
            const DoublePoint& s = samples[k * samplesGrid.columns + l];
            EXPECT_NEAR(s.x, 8.0 * l, 1e-9) << l << "," << k;
            EXPECT_NEAR(s.y, 8.0 * k, 1e-9) << l << "," << k;
        }
}

struct UnreachedCase {
    const char* name;
    int columns, rows;
    bool brokenCorner;
};

class InverseWarpUnreachedTest : public testing::TestWithParam<UnreachedCase> {};

// Neighbouring cell boxes always overlap, so only a grid without cells or a
// cell that cannot be used leaves samples unreached.
TEST_P(InverseWarpUnreachedTest, SamplesKeepTheMarker)
{
    // All cases use a 32 x 16 picture at spacing 8, which makes 5 x 3 = 15 samples, and every one
    // must hold the marker.
    const UnreachedCase c = GetParam();
    const uint32_t width = 32, height = 16, spacing = 8;
    std::vector<DoublePoint> grid = RegularPlane(c.columns, c.rows, width, height);
    if (c.brokenCorner)
        grid.back().x = std::nan("");
    const SampleGrid samplesGrid = SampleGridFor(width, height, spacing);
    std::vector<DoublePoint> samples(samplesGrid.Count());
    InverseWarpByTriangles(c.columns, c.rows, width, height, grid.data(), samples.data(), nullptr, spacing);
    for (const DoublePoint& s : samples)
        EXPECT_TRUE(s.Equals(kUnreachedSample, kUnreachedSample));
}

// The last entry has a single cell, so a corner that is not a number leaves nothing usable. The
// names become test name suffixes, which GoogleTest requires to be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Cases, InverseWarpUnreachedTest,
                         testing::Values(UnreachedCase{"OneColumn", 1, 3, false}, UnreachedCase{"OneRow", 3, 1, false},
                                         UnreachedCase{"CornerNotANumber", 2, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InverseWarpByTrianglesTest, IdealGridReplacesTheRegularOne)
{
    const uint32_t width = 16, height = 16, spacing = 8;
    const std::vector<DoublePoint> grid = RegularPlane(2, 2, width, height);
    // The ideal plane is the regular one under a single affine map, so both triangles of the cell
    // agree and it does not matter which one takes a sample on the diagonal. Pixel (8, 8) becomes
    // (2 * 8 + 1, 3 * 8) = (17, 24).
    std::vector<DoublePoint> ideal = grid;
    for (DoublePoint& p : ideal)
        p = DoublePoint(p.x * 2.0 + 1.0, p.y * 3.0);
    std::vector<DoublePoint> samples(SampleGridFor(width, height, spacing).Count());
    InverseWarpByTriangles(2, 2, width, height, grid.data(), samples.data(), ideal.data(), spacing);
    EXPECT_NEAR(samples[4].x, 17.0, 1e-12); // sample (1, 1) = pixel (8, 8)
    EXPECT_NEAR(samples[4].y, 24.0, 1e-12);
}

} // namespace
