/*
 * Pins down the value types and point planes that the geometry code builds on: exact point
 * comparison, default parameters, the mapping from grid index to pixel, and the storage of a
 * plane. Two sets of dimensions live in one parameter object, one for the geometry grid and one
 * for the multi-point grid, and several tests check that each mapping or fill reads its own. The
 * array tests fix the storage order, because copies between planes of different sizes go element
 * by element and not by column and row.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "framework/MessageBox.h"
#include "geometry/DoublePointArray.h"
#include "geometry/GeometryEditSettings.h"
#include "geometry/GridParams.h"
#include "geometry/RegularGrid.h"

namespace {

TEST(DoublePointTest, ComparesBothCoordinatesExactly)
{
    const DoublePoint p(1.5, -2.0);
    EXPECT_TRUE(p.Equals(1.5, -2.0));
    // A difference of 1e-10 already counts as unequal; the comparison has no tolerance.
    EXPECT_FALSE(p.Equals(1.5, -2.0000000001));
    EXPECT_TRUE(PointsEqual(p, DoublePoint(1.5, -2.0)));
    EXPECT_FALSE(PointsEqual(p, DoublePoint(-2.0, 1.5)));
    EXPECT_TRUE(DoublePoint().Equals(0.0, 0.0));
}

TEST(GridParamsTest, DefaultsAndByteCopy)
{
    const GridParams params;
    EXPECT_EQ(params.type, 0);
    EXPECT_EQ(params.rows, 17);
    EXPECT_EQ(params.columns, 17);
    EXPECT_EQ(params.multiPointColumns, 17);
    EXPECT_EQ(params.multiPointRows, 17);
    EXPECT_EQ(params.inputWidth, 1024);
    EXPECT_EQ(params.inputHeight, 768);
    EXPECT_EQ(params.outputWidth, 1024);
    EXPECT_EQ(params.outputHeight, 768);
    EXPECT_EQ(params.fourPointViewWidth + params.curveViewHeight + params.multiPointViewHeight + params.reserved, 0);
    EXPECT_EQ(params.scaleX, 1.0);
    EXPECT_EQ(params.scaleY, 1.0);
    EXPECT_EQ(params.scale3, 1.0);
    EXPECT_EQ(params.scale4, 1.0);

    GridParams copy;
    copy.rows = 33;
    // A byte copy is valid only while GridParams stays trivially copyable, so an owning member
    // such as a string would break it. Here it brings rows from 33 back to 17.
    std::memcpy(&copy, &params, sizeof(GridParams));
    EXPECT_EQ(copy.rows, 17);
}

TEST(GeometryEditSettingsTest, Defaults)
{
    const GeometryEditSettings settings;
    EXPECT_EQ(settings.step, 0.5);
    EXPECT_EQ(settings.interpolationKind, 0);
    EXPECT_EQ(settings.reservedA[3], 1);
    EXPECT_EQ(settings.reservedB[0], 6);
    EXPECT_EQ(settings.reservedB[1], 20);
    EXPECT_EQ(settings.reservedE[2], 1);
    EXPECT_TRUE(settings.text.IsEmpty());
}

struct PixelCase {
    int columns, rows, width, height, i, j;
    double x, y;
};

class GridPointToPixelTest : public testing::TestWithParam<PixelCase> {};

TEST_P(GridPointToPixelTest, MapsIndexToRegularPosition)
{
    const PixelCase c = GetParam();
    GridParams params;
    params.columns = c.columns;
    params.rows = c.rows;
    // Both sets of dimensions get the same values, so the two mappings can be compared exactly
    // below.
    params.multiPointColumns = c.columns;
    params.multiPointRows = c.rows;
    params.inputWidth = c.width;
    params.inputHeight = c.height;
    const DoublePoint geometry = GridPointToPixel(params, c.i, c.j);
    const DoublePoint multi = MultiPointToPixel(params, c.i, c.j);
    EXPECT_DOUBLE_EQ(geometry.x, c.x);
    EXPECT_DOUBLE_EQ(geometry.y, c.y);
    EXPECT_TRUE(PointsEqual(geometry, multi));
}

// A position is index * size / (points - 1), which puts the last index on the full size. For
// example, 65 columns over 3840 are 3840 / 64 = 60 apart and 33 rows over 2160 are 2160 / 32 =
// 67.5 apart.
INSTANTIATE_TEST_SUITE_P(Figures, GridPointToPixelTest,
                         testing::Values(PixelCase{17, 17, 1024, 768, 16, 16, 1024.0, 768.0},
                                         PixelCase{17, 17, 1024, 768, 8, 8, 512.0, 384.0},
                                         PixelCase{17, 17, 1024, 768, 0, 0, 0.0, 0.0},
                                         PixelCase{65, 33, 3840, 2160, 1, 1, 60.0, 67.5},
                                         PixelCase{3, 2, 1920, 1080, 1, 1, 960.0, 1080.0}));

TEST(GridPointToPixelTest, MultiPointUsesItsOwnDimensions)
{
    GridParams params;
    params.multiPointColumns = 33;
    params.multiPointRows = 65;
    // Column 16 of 33 is 16 * 1024 / 32 = 512 and row 32 of 65 is 32 * 768 / 64 = 384. The
    // geometry grid keeps its default 17 rows, where row 16 is the bottom edge.
    EXPECT_DOUBLE_EQ(MultiPointToPixel(params, 16, 32).x, 512.0);
    EXPECT_DOUBLE_EQ(MultiPointToPixel(params, 16, 32).y, 384.0);
    EXPECT_DOUBLE_EQ(GridPointToPixel(params, 16, 16).y, 768.0);
}

TEST(DoublePointArrayTest, StartsAtZeroAndIndexesColumnThenRow)
{
    CDoublePointArray grid(5, 3);
    EXPECT_EQ(grid.xDim, 5);
    EXPECT_EQ(grid.yDim, 3);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(grid.GetPoint(i, j).Equals(0.0, 0.0));
    grid.SetX(2, 1, 7.0);
    grid.GetY(2, 1) = 8.0;
    // An element's place is column + row * xDim, here 2 + 1 * 5 = 7.
    EXPECT_TRUE(grid.Points()[2 + 1 * 5].Equals(7.0, 8.0));
    EXPECT_EQ(grid.GetX(2, 1), 7.0);
    grid.ClearPoints();
    EXPECT_TRUE(grid.GetPoint(2, 1).Equals(0.0, 0.0));
}

TEST(DoublePointArrayTest, CloneTo66x66KeepsStorageOrder)
{
    CDoublePointArray grid(17, 17);
    for (int j = 0; j < 17; ++j)
        for (int i = 0; i < 17; ++i)
            grid.GetPoint(i, j) = DoublePoint(i, 100 + j);
    const auto clone = grid.CloneTo66x66();
    ASSERT_EQ(clone->xDim, 66);
    ASSERT_EQ(clone->yDim, 66);
    // Element 17 is (column 17, row 0) of the clone and (column 0, row 1) of the source.
    EXPECT_TRUE(clone->GetPoint(17, 0).Equals(0.0, 101.0));
    // The 17 x 17 source fills elements 0 to 288; from 289 on the clone stays at zero.
    EXPECT_TRUE(clone->Points()[288].Equals(16.0, 116.0));
    EXPECT_TRUE(clone->Points()[289].Equals(0.0, 0.0));
    EXPECT_TRUE(clone->GetPoint(65, 65).Equals(0.0, 0.0));
}

TEST(DoublePointArrayTest, CopiesStayInsideTheTarget)
{
    CDoublePointArray large(70, 70);
    // Element 69 + 69 * 70 = 4899 lies past the 4356 elements of a 66 x 66 plane, so the copy has
    // to stop before it.
    large.GetPoint(69, 69) = DoublePoint(1.0, 2.0);
    large.GetPoint(1, 62) = DoublePoint(3.0, 4.0); // element 4341, still inside 66 x 66
    const auto clone = large.CloneTo66x66();
    EXPECT_TRUE(clone->Points()[4341].Equals(3.0, 4.0));

    CDoublePointArray small(2, 2);
    // Element 3 is the last one that fits into 2 x 2, where it becomes (1, 1).
    large.GetPoint(3, 0) = DoublePoint(5.0, 6.0);
    large.CopyTo(&small);
    EXPECT_TRUE(small.GetPoint(1, 1).Equals(5.0, 6.0));
}

struct FailureCase {
    int xDim, yDim;
};

class DoublePointArrayFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(DoublePointArrayFailureTest, FailsConstructionWithMessage)
{
    std::vector<std::wstring> boxes;
    // The responder answers the box in place of a user and keeps its text, so it must be alive
    // while the constructor runs.
    CMessageBoxResponderScope responder([&](const MessageBoxRequest& request) {
        boxes.push_back(request.text.GetString());
        return IDOK;
    });
    EXPECT_THROW(CDoublePointArray(GetParam().xDim, GetParam().yDim), std::bad_alloc);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"CDoublePointArray::CDoublePointArray(int xDim, int yDim)失败!");
}

// INT_MAX * INT_MAX does not fit in an int; wrapped to 32 bits it would be 1 and pass for a tiny
// plane. A single negative dimension must fail as well.
INSTANTIATE_TEST_SUITE_P(Unallocatable, DoublePointArrayFailureTest,
                         testing::Values(FailureCase{INT_MAX, INT_MAX}, FailureCase{-1, 4}, FailureCase{4, -1}));

TEST(RegularGridTest, FillsPlanesWithTheirOwnGrid)
{
    GridParams params;
    params.columns = 5;
    params.rows = 3;
    params.multiPointColumns = 9;
    params.multiPointRows = 5;
    params.inputWidth = 1920;
    params.inputHeight = 1080;
    CDoublePointArray geometry(5, 3);
    FillWithGridPositions(geometry, params);
    EXPECT_TRUE(geometry.GetPoint(4, 2).Equals(1920.0, 1080.0));
    // The steps are 1920 / 4 = 480 and 1080 / 2 = 540 here, but 1920 / 8 = 240 and 1080 / 4 = 270
    // on the multi-point plane.
    EXPECT_TRUE(geometry.GetPoint(1, 1).Equals(480.0, 540.0));

    CDoublePointArray multi(9, 5);
    FillWithMultiPointPositions(multi, params);
    EXPECT_TRUE(multi.GetPoint(8, 4).Equals(1920.0, 1080.0));
    EXPECT_TRUE(multi.GetPoint(1, 1).Equals(240.0, 270.0));
}

} // namespace
