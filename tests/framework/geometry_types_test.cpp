// CPoint, CSize and CRect: the edge rules of the Win32 rectangle functions.
#include <gtest/gtest.h>

#include "framework/GeometryTypes.h"

namespace {

// Checks the arithmetic of points, sizes and rectangles on literal coordinates, with no window or
// DC involved. A rectangle holds its left and top edges but not its right and bottom ones, and the
// results for hit tests, emptiness and intersection follow from that. Several tests change one
// rectangle step by step, so each expected value builds on the one before.
struct PtInRectCase {
    int x;
    int y;
    BOOL inside;
};

class PtInRect : public testing::TestWithParam<PtInRectCase> {};

TEST_P(PtInRect, LeftAndTopEdgesInsideRightAndBottomOutside)
{
    const CRect rect(10, 20, 30, 40);
    EXPECT_EQ(GetParam().inside, rect.PtInRect(CPoint(GetParam().x, GetParam().y)));
}

// The rect holds x 10 to 29 and y 20 to 39; the cases take the corner pixels and the first values
// beyond each edge.
INSTANTIATE_TEST_SUITE_P(Cases, PtInRect, testing::Values(
    PtInRectCase{10, 20, TRUE},
    PtInRectCase{29, 39, TRUE},
    PtInRectCase{30, 25, FALSE},
    PtInRectCase{15, 40, FALSE},
    PtInRectCase{9, 25, FALSE},
    PtInRectCase{15, 19, FALSE}));

TEST(CRect, EmptyMeansNoAreaNullMeansAllZero)
{
    EXPECT_TRUE(CRect().IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());
    // No width, so it is empty, yet its coordinates are not zero, so it is not null. An inverted
    // rect such as (10, 0, 0, 10) counts as empty too.
    EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 5, 10).IsRectNull());
    EXPECT_TRUE(CRect(10, 0, 0, 10).IsRectEmpty());
    EXPECT_FALSE(CRect(0, 0, 1, 1).IsRectEmpty());
}

TEST(CRect, NormalizeSwapsInvertedEdges)
{
    CRect rect(30, 40, 10, 20);
    rect.NormalizeRect();
    EXPECT_EQ(CRect(10, 20, 30, 40), rect);
    EXPECT_EQ(20, rect.Width());
    EXPECT_EQ(CSize(20, 20), rect.Size());
}

TEST(CRect, IntersectionAndUnion)
{
    CRect result(1, 2, 3, 4);
    // The two only touch at x = 10, which the first excludes. The failed call still overwrites the
    // old result with zeros.
    EXPECT_FALSE(result.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));
    EXPECT_TRUE(result.IsRectNull());

    EXPECT_TRUE(result.IntersectRect(CRect(0, 0, 10, 10), CRect(5, -5, 20, 5)));
    EXPECT_EQ(CRect(5, 0, 10, 5), result);

    // An empty operand does not stretch a union.
    EXPECT_EQ(CRect(0, 0, 10, 10), CRect(0, 0, 10, 10) | CRect(50, 50, 50, 60));
    EXPECT_EQ(CRect(0, 0, 20, 15), CRect(0, 0, 10, 10) | CRect(5, 5, 20, 15));

    // This rectangle as an operand.
    CRect self(0, 0, 10, 10);
    self &= CRect(5, 5, 20, 20);
    EXPECT_EQ(CRect(5, 5, 10, 10), self);
}

TEST(CRect, InflateDeflateOffsetAndCorners)
{
    CRect rect(10, 10, 20, 20);
    rect.InflateRect(2, 3);
    EXPECT_EQ(CRect(8, 7, 22, 23), rect);
    // Four values shrink left, top, right and bottom separately: 8 + 1, 7 + 2, 22 - 3 and 23 - 4.
    rect.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(CRect(9, 9, 19, 19), rect);
    rect.OffsetRect(CPoint(-9, 1));
    EXPECT_EQ(CRect(0, 10, 10, 20), rect);
    EXPECT_EQ(CPoint(5, 15), rect.CenterPoint());

    // TopLeft and BottomRight refer to the rect's own corners, so changing what they return
    // changes the rect.
    rect.TopLeft() = CPoint(-1, -2);
    rect.BottomRight().Offset(1, 1);
    EXPECT_EQ(CRect(-1, -2, 11, 21), rect);
    EXPECT_EQ(CRect(-1, -2, 11, 21), CRect(CPoint(-1, -2), CSize(12, 23)));
}

TEST(CPoint, MessageCoordinatesAreSigned16Bit)
{
    // Each coordinate is packed into 16 bits. Without sign extension -5 would come back as 65531.
    const CPoint point(static_cast<LPARAM>(MAKELPARAM(-5, -7)));
    EXPECT_EQ(CPoint(-5, -7), point);
}

TEST(CPoint, ArithmeticWithSizesAndPoints)
{
    EXPECT_EQ(CSize(3, -4), CPoint(5, 6) - CPoint(2, 10));
    EXPECT_EQ(CPoint(6, 8), CPoint(5, 6) + CSize(1, 2));
    EXPECT_EQ(CPoint(4, 4), CPoint(5, 6) - CSize(1, 2));
    CPoint point(1, 1);
    point += CSize(2, 3);
    point -= CPoint(1, 1);
    EXPECT_EQ(CPoint(2, 3), point);
    EXPECT_EQ(CSize(-2, -3), -CSize(2, 3));
}

} // namespace
