// The curved-surface bend and the density re-spacing on plain planes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "geometry/CurveBend.h"
#include "geometry/DensitySpacing.h"
#include "geometry/DoublePointArray.h"
#include "geometry/Interpolation.h"
#include "tests/geometry/geometry_test_support.h"

namespace {

// Builds the undisturbed plane in which the tests then move single points. At 17 x 17 over 1920 x
// 1080 neighbours are 120 and 67.5 apart.
std::unique_ptr<CDoublePointArray> Regular(int columns, int rows, int width, int height)
{
    auto plane = std::make_unique<CDoublePointArray>(columns, rows);
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            plane->GetPoint(i, j) = RegularGridPosition(i, j, columns, rows, width, height);
    return plane;
}

struct ExpectedPoint {
    int column;
    int row;
    double x;
    double y;
};

void ExpectPoints(const CDoublePointArray& plane, std::initializer_list<ExpectedPoint> points)
{
    for (const ExpectedPoint& p : points) {
        EXPECT_NEAR(p.x, plane.GetPoint(p.column, p.row).x, 1e-9) << p.column << "," << p.row;
        EXPECT_NEAR(p.y, plane.GetPoint(p.column, p.row).y, 1e-9) << p.column << "," << p.row;
    }
}

TEST(CurveKeyPointTest, KeyPointsFollowTheGridSize)
{
    // Key points are numbered row by row in a 3 x 3 pattern: column k % 3 and row k / 3, each
    // multiplied by (size - 1) / 2.
    const GridIndex expected17[kCurveKeyPointCount] = {{0, 0}, {8, 0},  {16, 0},  {0, 8}, {8, 8},
                                                       {16, 8}, {0, 16}, {8, 16}, {16, 16}};
    for (int k = 0; k < kCurveKeyPointCount; ++k) {
        EXPECT_EQ(expected17[k].column, CurveKeyPoint(k, 17, 17).column) << k;
        EXPECT_EQ(expected17[k].row, CurveKeyPoint(k, 17, 17).row) << k;
    }
    // k = 5 is column 2, row 1 of the pattern, so 2 * 16 = 32 and 1 * 8 = 8; the two directions
    // are scaled separately.
    EXPECT_EQ(32, CurveKeyPoint(5, 33, 17).column);
    EXPECT_EQ(8, CurveKeyPoint(5, 33, 17).row);
    // An even size keeps every key point inside the plane.
    EXPECT_EQ(16, CurveKeyPoint(8, 18, 18).column);
    // Three distinct key lines need at least three points in each direction.
    EXPECT_FALSE(IsCurveGridSize(2, 17));
    EXPECT_TRUE(IsCurveGridSize(3, 3));
}

TEST(CurveBendTest, BendsTheKeyLinesThroughTheMovedKeyPoint)
{
    struct Case {
        const char* name;
        int k;
        DoublePoint moved;
        std::initializer_list<ExpectedPoint> expected;
    };
    // Centre: x along the middle column is a parabola through 512, 600, 512, so row 4 gets 512 +
    // 88 * 0.75 = 578, and column 4 gets half of that, 289. Top middle: y along the top row is 100
    // * 0.75 = 75 at column 4, and (4, 4) lies half way from there to the unmoved 384 of the
    // middle row, at 229.5.
    const Case cases[] = {
        {"centre", 4, {600, 384},
         {{8, 4, 578, 192}, {4, 4, 289, 192}, {4, 8, 300, 384}, {12, 8, 812, 384}, {0, 0, 0, 0}, {16, 0, 1024, 0},
          {0, 16, 0, 768}, {16, 16, 1024, 768}, {8, 0, 512, 0}, {0, 8, 0, 384}, {16, 8, 1024, 384}, {8, 16, 512, 768}}},
        {"top middle", 1, {512, 100},
         {{4, 0, 256, 75}, {8, 4, 512, 242}, {4, 4, 256, 229.5}, {8, 0, 512, 100}, {0, 0, 0, 0}, {16, 16, 1024, 768}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto plane = Regular(17, 17, 1024, 768);
        const GridIndex key = CurveKeyPoint(c.k, 17, 17);
        // The key point is moved before the call, because the bend takes its new position from the
        // plane.
        plane->GetPoint(key.column, key.row) = c.moved;
        BendThroughKeyPoint(*plane, 17, 17, c.k, FindInterpolationKernel(3));
        ExpectPoints(*plane, c.expected);
    }
}

TEST(CurveBendTest, KeyPointsSharingAnAbscissaSpreadLinearlyInsteadOfDividingByZero)
{
    // The centre dragged onto the right edge: the middle row's key points
    // share x = 1024; the top-right dragged onto the centre column likewise.
    struct Case {
        int k;
        DoublePoint moved;
        std::initializer_list<ExpectedPoint> expected;
    };
    // Where x values coincide, the spread goes by index. Column 12 is half way from column 8 with
    // y = 300 to column 16 with y = 384, which gives 342. In the second case columns 8 to 16 of
    // the top row all collapse onto x = 512.
    const Case cases[] = {{4, {1024, 300}, {{8, 8, 1024, 300}, {12, 8, 1024, 342}, {4, 8, 512, 342}}},
                          {2, {512, 0}, {{16, 0, 512, 0}, {12, 0, 512, 0}, {16, 8, 1024, 384}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        auto plane = Regular(17, 17, 1024, 768);
        const GridIndex key = CurveKeyPoint(c.k, 17, 17);
        plane->GetPoint(key.column, key.row) = c.moved;
        BendThroughKeyPoint(*plane, 17, 17, c.k, FindInterpolationKernel(3));
        // The whole plane is checked for finite values, since a bad key line could also reach the
        // points filled in between.
        for (int i = 0; i < 17; ++i)
            for (int j = 0; j < 17; ++j)
                ASSERT_TRUE(std::isfinite(plane->GetX(i, j)) && std::isfinite(plane->GetY(i, j))) << i << "," << j;
        ExpectPoints(*plane, c.expected);
    }
}

TEST(CurveBendTest, FillLeavesARegularPlaneRegular)
{
    auto plane = Regular(33, 17, 1920, 1080);
    // Linear filling must reproduce evenly spaced points: (5, 3) stays at 5 * 60 = 300 and 3 *
    // 67.5 = 202.5.
    FillBetweenKeyLines(*plane, 33, 17);
    ExpectPoints(*plane, {{5, 3, 300, 202.5}, {32, 16, 1920, 1080}, {17, 9, 1020, 607.5}});
}

TEST(DensityKeyLineTest, KeyLinesFollowTheGridSize)
{
    struct Case {
        int size;
        int lines[kDensityKeyLineCount];
        int middle;
    };
    // Key lines lie at k * (size - 1) / 4. The handle of a key column sits on the middle row and
    // the handle of a key row on the middle column.
    const Case cases[] = {{17, {0, 4, 8, 12, 16}, 8}, {33, {0, 8, 16, 24, 32}, 16}, {65, {0, 16, 32, 48, 64}, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ASSERT_TRUE(IsDensityGridSize(c.size, c.size));
        for (int k = 0; k < kDensityKeyLineCount; ++k) {
            EXPECT_EQ(c.lines[k], DensityColumnHandle(k, c.size, c.size).column);
            EXPECT_EQ(c.middle, DensityColumnHandle(k, c.size, c.size).row);
            EXPECT_EQ(c.middle, DensityRowHandle(k, c.size, c.size).column);
            EXPECT_EQ(c.lines[k], DensityRowHandle(k, c.size, c.size).row);
        }
    }
    // size - 1 must be a multiple of 4, which 17, 15 and 3 are not. Size 1 gives 0, which divides
    // evenly, so it needs a lower bound to be refused.
    for (int size : {18, 16, 4, 1})
        EXPECT_FALSE(IsDensityGridSize(size, 17)) << size;
    // Key lines cross at (4, 4), but it is on neither the middle row nor the middle column and so
    // is no handle.
    EXPECT_FALSE(IsDensityHandle(4, 4, 17, 17));
    EXPECT_TRUE(IsDensityHandle(4, 8, 17, 17));
    EXPECT_TRUE(IsDensityHandle(8, 12, 17, 17));
}

TEST(DensitySpacingTest, RespacesBetweenTheNeighbouringKeyLines)
{
    auto plane = Regular(17, 17, 1920, 1080);
    plane->SetX(4, 8, 600);
    RespaceAroundHandle(*plane, 17, 17, 4, 8);
    // Column 4 moves from 480 to 600. Columns 0 to 4 are then 600 / 4 = 150 apart and columns 4 to
    // 8 are (960 - 600) / 4 = 90 apart; column 9 lies beyond the next key line and keeps 1080.
    const double columns[] = {0, 150, 300, 450, 600, 690, 780, 870, 960, 1080};
    for (int j = 0; j < 17; ++j) {
        for (int i = 0; i < 10; ++i)
            EXPECT_DOUBLE_EQ(columns[i], plane->GetX(i, j)) << i << "," << j;
        for (int i = 0; i < 17; ++i)
            EXPECT_DOUBLE_EQ(j * 67.5, plane->GetY(i, j)) << i << "," << j;
    }

    plane = Regular(17, 17, 1920, 1080);
    plane->SetY(8, 0, 100);
    RespaceAroundHandle(*plane, 17, 17, 8, 0);
    // Row 0 is an outer key line with a neighbour on one side only, so just the rows up to 4
    // change, in steps of (270 - 100) / 4 = 42.5.
    const double rows[] = {100, 142.5, 185, 227.5, 270};
    for (int i = 0; i < 17; ++i)
        for (int j = 0; j < 5; ++j)
            EXPECT_DOUBLE_EQ(rows[j], plane->GetY(i, j)) << i << "," << j;
}

TEST(DensitySpacingTest, APointThatIsNoHandleOrAGridWithoutKeyLinesChangesNothing)
{
    struct Case {
        int columns;
        int rows;
        int column;
        int row;
    };
    // The cases are a crossing that is no handle, two points on a size without key lines, and a
    // column beyond the plane, which must be refused before it is used as an index.
    const Case cases[] = {{17, 17, 4, 4}, {18, 18, 8, 9}, {18, 18, 16, 9}, {17, 17, 20, 8}};
    for (const Case& c : cases) {
        auto plane = Regular(c.columns, c.rows, 1920, 1080);
        plane->SetX(0, 0, 77);
        RespaceAroundHandle(*plane, c.columns, c.rows, c.column, c.row);
        // The rebuild is called only where it must refuse. On 17 x 17 it would take column 0 from
        // its handle at (0, 8) and overwrite the 77.
        if (!IsDensityGridSize(c.columns, c.rows))
            RebuildDensityFromKeyLines(*plane, c.columns, c.rows);
        EXPECT_EQ(77, plane->GetX(0, 0));
        EXPECT_DOUBLE_EQ(1920.0 / (c.columns - 1), plane->GetX(1, 1));
    }
}

TEST(DensitySpacingTest, RebuildMakesEveryColumnOneXAndEveryRowOneY)
{
    auto plane = Regular(17, 17, 1920, 1080);
    plane->SetX(4, 8, 600);
    plane->SetX(12, 8, 1500);
    plane->SetY(8, 4, 200);
    plane->SetY(8, 16, 1000);
    plane->SetX(3, 2, -5); // a stray point
    // The rebuild reads positions from the handles alone, so the stray -5 is replaced: column 3
    // becomes 600 * 3 / 4 = 450.
    RebuildDensityFromKeyLines(*plane, 17, 17);
    for (int i = 0; i < 17; ++i)
        for (int j = 0; j < 17; ++j) {
            EXPECT_DOUBLE_EQ(plane->GetX(i, 0), plane->GetX(i, j)) << i << "," << j;
            EXPECT_DOUBLE_EQ(plane->GetY(0, j), plane->GetY(i, j)) << i << "," << j;
        }
    // Column 14 is half way between 1500 and the unmoved 1920, and row 14 half way between the
    // unmoved 810 and 1000.
    ExpectPoints(*plane, {{4, 0, 600, 0}, {2, 0, 300, 0}, {12, 0, 1500, 0}, {14, 0, 1710, 0}, {0, 4, 0, 200},
                          {0, 2, 0, 100}, {0, 16, 0, 1000}, {0, 14, 0, 905}});
}

// Positions near the range of a double overflow what the bend, the fill and
// the re-spacing compute; the plane is then left as it was, never holding
// infinities or NaN.
TEST(KeyLineOverflowTest, AComputationThatWouldOverflowLeavesThePlaneAsItWas)
{
    struct Case {
        const char* name;
        std::initializer_list<ExpectedPoint> huge;
        std::function<void(CDoublePointArray&)> compute;
    };
    // The inputs are finite, but their differences are not: the largest double is about 1.797e308,
    // and 9e307 - (-9e307) is already 1.8e308. In the re-spacing case only row 0 spans such a
    // distance, yet the other rows must stay unchanged too.
    const Case cases[] = {
        {"bend along the top row",
         {{0, 0, 9e307, 0}, {8, 0, -9e307, 0}},
         [](CDoublePointArray& p) { BendThroughKeyPoint(p, 17, 17, 1, FindInterpolationKernel(3)); }},
        {"fill between the key rows",
         {{0, 0, 0, 1.7e308}, {0, 8, 0, -1.7e308}},
         [](CDoublePointArray& p) { FillBetweenKeyLines(p, 17, 17); }},
        {"re-spacing beside a key column",
         {{4, 8, 1.7e308, 540}, {0, 0, -1.7e308, 0}},
         [](CDoublePointArray& p) { RespaceAroundHandle(p, 17, 17, 4, 8); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto plane = Regular(17, 17, 1920, 1080);
        for (const ExpectedPoint& point : c.huge)
            plane->GetPoint(point.column, point.row) = DoublePoint(point.x, point.y);
        // The copy is taken after the huge values are placed. Comparing it exactly with the plane
        // also catches a partial write made before the overflow was noticed.
        const std::vector<DoublePoint> before(plane->Points(), plane->Points() + plane->PointCount());
        c.compute(*plane);
        for (std::size_t n = 0; n < before.size(); ++n)
            ASSERT_TRUE(PointsEqual(before[n], plane->Points()[n])) << n;
    }
}

} // namespace
