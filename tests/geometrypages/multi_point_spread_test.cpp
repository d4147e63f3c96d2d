// How a move spreads over a multi-point plane in each mode, the neighbour
// checks, and the density steps: pure functions on small planes whose
// results are worked out by hand.
#include <gtest/gtest.h>

#include <memory>

#include "geometrypages/MultiPointSpread.h"

namespace multi_point_spread_test {

namespace {

// A regular plane of `columns` x `rows` points 10 apart in x and y.
std::unique_ptr<CDoublePointArray> Regular(int columns, int rows)
{
    auto plane = std::make_unique<CDoublePointArray>(columns, rows);
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            plane->GetPoint(i, j) = DoublePoint{10.0 * i, 10.0 * j};
    return plane;
}

void ExpectPoint(const CDoublePointArray& p, int i, int j, double x, double y)
{
    EXPECT_DOUBLE_EQ(x, p.GetPoint(i, j).x) << "(" << i << "," << j << ")";
    EXPECT_DOUBLE_EQ(y, p.GetPoint(i, j).y) << "(" << i << "," << j << ")";
}

TEST(MultiPointSpread, KeystoneGivesTheBilinearGridOfTheCorners)
{
    auto p = Regular(5, 5);
    p->GetPoint(0, 0) = DoublePoint{8, 4};  // top-left moved
    p->GetPoint(4, 4) = DoublePoint{48, 40}; // bottom-right moved
    ApplyKeystone(*p);
    // Top edge from (8,4) to (40,0): quarter steps of (8, -1).
    ExpectPoint(*p, 2, 0, 24, 2);
    // Left edge from (8,4) to (0,40): quarter steps of (-2, 9).
    ExpectPoint(*p, 0, 2, 4, 22);
    // Row 2 runs from x 4 to the right edge's x 44; column 2's y from 2 to 40.
    ExpectPoint(*p, 2, 2, 24, 21);
}

TEST(MultiPointSpread, RowAndColumnSpreadsKeepTheRangeEnds)
{
    struct Case {
        const char* name;
        void (*apply)(CDoublePointArray&, const PointMove&);
        int i, j;
        double x, y;
    };
    // Selected point (2, 2) moved to (26, 26) on a 5 x 5 grid.
    const PointMove move{{2, 2}, {26, 26}, 6, 6};
    const Case cases[] = {
        {"row left", SpreadRowLeft, 1, 2, 13, 20},   // 0 + 1 x (26 - 0) / 2
        {"row right", SpreadRowRight, 3, 2, 33, 20}, // 26 + (40 - 26) / 2
        {"column up", SpreadColumnUp, 2, 1, 20, 13},
        {"column down", SpreadColumnDown, 2, 3, 20, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = Regular(5, 5);
        p->GetPoint(2, 2) = move.position;
        c.apply(*p, move);
        ExpectPoint(*p, c.i, c.j, c.x, c.y);
        ExpectPoint(*p, 0, 0, 0, 0);
        ExpectPoint(*p, 4, 4, 40, 40);
    }
}

TEST(MultiPointSpread, MoveRowCarriesTheRowAndRespacesTheRowsAroundIt)
{
    auto p = Regular(5, 5);
    const PointMove move{{1, 1}, {10, 18}, 0, 8};
    p->GetPoint(1, 1) = move.position;
    ApplyModeMove(*p, kModeMoveRow, move, SpreadDirections{true, true, false, false}, AreaCorners{});
    ExpectPoint(*p, 3, 1, 30, 18);
    // Up: the range 1..R-1 is empty for R = 1, row 0 stays.
    ExpectPoint(*p, 3, 0, 30, 0);
    // Down: rows 2 and 3 between 18 and 40.
    EXPECT_NEAR(18 + 22.0 / 3, p->GetY(0, 2), 1e-12);
    EXPECT_NEAR(18 + 44.0 / 3, p->GetY(4, 3), 1e-12);
}

TEST(MultiPointSpread, MoveColumnCarriesTheColumnAndRespacesTheColumnsAroundIt)
{
    auto p = Regular(5, 5);
    const PointMove move{{2, 0}, {24, 0}, 4, 0};
    p->GetPoint(2, 0) = move.position;
    ApplyModeMove(*p, kModeMoveColumn, move, SpreadDirections{false, false, true, true}, AreaCorners{});
    ExpectPoint(*p, 2, 4, 24, 40);
    ExpectPoint(*p, 1, 3, 12, 30);
    ExpectPoint(*p, 3, 3, 32, 30);
}

TEST(MultiPointSpread, FillQuadStraightensEdgesAndFillsTheInside)
{
    auto p = Regular(5, 5);
    p->GetPoint(4, 4) = DoublePoint{44, 48};
    FillQuad(*p, {0, 0}, {4, 0}, {0, 4}, {4, 4});
    ExpectPoint(*p, 4, 2, 42, 24);   // right edge halfway
    ExpectPoint(*p, 2, 4, 22, 44);   // bottom edge halfway
    EXPECT_DOUBLE_EQ(21, p->GetX(2, 2)); // row 2 from 0 to 42
    EXPECT_DOUBLE_EQ(22, p->GetY(2, 2)); // column 2 from 0 to 44
}

TEST(MultiPointSpread, FillQuadOfZeroHeightStraightensItsEdgesOnly)
{
    auto p = Regular(5, 5);
    p->GetPoint(3, 0) = DoublePoint{33, 3};
    p->GetPoint(3, 1) = DoublePoint{31, 12};
    // Area touching the top row: the up quads have zero height.
    ApplyAreaMove(*p, AreaFromOppositeCorners({0, 0}, {2, 2}), SpreadDirections{true, false, false, false});
    ExpectPoint(*p, 3, 0, 30, 0);  // row 0 straightened between the quad's corner columns
    ExpectPoint(*p, 3, 1, 31, 12); // nothing below it
    ExpectPoint(*p, 3, 3, 30, 30);
}

TEST(MultiPointSpread, FillQuadOutsideThePlaneChangesNothing)
{
    auto p = Regular(5, 5);
    p->GetPoint(1, 0) = DoublePoint{13, 3};
    FillQuad(*p, {0, 0}, {5, 0}, {0, 4}, {5, 4});
    ExpectPoint(*p, 1, 0, 13, 3);
}

TEST(MultiPointSpread, NeighbourChecksAreStrictForMovesAndInclusiveForTypedValues)
{
    auto p = Regular(5, 5);
    struct Case {
        int mode;
        double x, y;
        bool move, typed;
    };
    // Selected (2, 2) at (20, 20); neighbours at 10 and 30 on each axis.
    const Case cases[] = {
        {kModeMoveRow, 20, 10, false, true},      {kModeMoveRow, 20, 9, false, false},
        {kModeMoveRow, 99, 20, true, true},       {kModeMoveColumn, 30, 20, false, true},
        {kModeInRow, 30, 20, false, true},        {kModeInColumn, 20, 31, false, true},
        {kModeSinglePoint, 29, 11, true, true},   {kModeSinglePoint, 20, 30, false, true},
        {kModeKeystone, 500, 500, true, true},    {kModeSinglePointUniform, -5, 500, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.x << "," << c.y);
        EXPECT_EQ(c.move, IsBetweenNeighbours(*p, c.mode, {2, 2}, c.x, c.y, AreaCorners{}, false));
        EXPECT_EQ(c.typed, IsBetweenNeighbours(*p, c.mode, {2, 2}, c.x, c.y, AreaCorners{}, true));
    }
}

TEST(MultiPointSpread, AreaSideChecksKeepACornerInsideItsNeighbours)
{
    auto p = Regular(5, 5);
    const AreaCorners area = AreaFromOppositeCorners({3, 3}, {1, 1});
    EXPECT_EQ((GridIndex{1, 1}), area.topLeft);
    EXPECT_EQ((GridIndex{3, 3}), area.bottomRight);
    // The top-left corner must stay right of column 0 and left of the area's right column.
    EXPECT_TRUE(IsBetweenNeighbours(*p, kModeArea, {1, 1}, 15, 15, area, false));
    EXPECT_FALSE(IsBetweenNeighbours(*p, kModeArea, {1, 1}, 0, 15, area, false));
    EXPECT_TRUE(IsBetweenNeighbours(*p, kModeArea, {1, 1}, 0, 15, area, true));
    EXPECT_FALSE(IsBetweenNeighbours(*p, kModeArea, {1, 1}, 31, 15, area, true));
    // A point on no side of the area is not tested.
    EXPECT_TRUE(IsBetweenNeighbours(*p, kModeArea, {4, 0}, -50, 99, area, false));
}

TEST(MultiPointSpread, DoublingKeepsOldLinesAndInsertsMeans)
{
    auto p = Regular(17, 17);
    p->GetPoint(3, 5) = DoublePoint{31, 57};
    const auto rows = DoubleRows(*p);
    ASSERT_EQ(17, rows->xDim);
    ASSERT_EQ(33, rows->yDim);
    for (int k = 0; k < 17; ++k)
        for (int i = 0; i < 17; ++i) {
            EXPECT_EQ(p->GetPoint(i, k).y, rows->GetY(i, 2 * k));
            if (k + 1 < 17) {
                EXPECT_DOUBLE_EQ((p->GetY(i, k) + p->GetY(i, k + 1)) * 0.5, rows->GetY(i, 2 * k + 1));
            }
        }
    EXPECT_DOUBLE_EQ(58.5, rows->GetY(3, 11)); // mean of old rows 5 (57) and 6 (60) at column 3
    const auto columns = DoubleColumns(*p);
    ASSERT_EQ(33, columns->xDim);
    EXPECT_DOUBLE_EQ(35.5, columns->GetX(7, 5)); // mean of old columns 3 (31) and 4 (40)
}

TEST(MultiPointSpread, HalvingKeepsTheEvenLines)
{
    auto p = Regular(65, 33);
    struct Case {
        std::unique_ptr<CDoublePointArray> (*halve)(const CDoublePointArray&);
        int columns, rows;
    };
    const Case cases[] = {{HalveRows, 65, 17}, {HalveColumns, 33, 33}};
    for (const Case& c : cases) {
        const auto halved = c.halve(*p);
        ASSERT_EQ(c.columns, halved->xDim);
        ASSERT_EQ(c.rows, halved->yDim);
        ExpectPoint(*halved, c.columns - 1, c.rows - 1, 640, 320);
        ExpectPoint(*halved, 1, 1, c.columns == 65 ? 10 : 20, c.rows == 33 ? 10 : 20);
    }
}

} // namespace

} // namespace multi_point_spread_test
