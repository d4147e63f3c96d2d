// The path language (moves, lines, curves, closing, fill-rule items and
// errors with their positions) and the path shape's size and drawing.

#include "markup_test_support.h"

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupFunctions.h"
#include "toolkit/markup/MarkupPathData.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CTestBitmap;

// The type is compared as a whole number, so a closing point is written as its kind combined with
// the closing flag, for example L | Z.
struct PathPoint {
    float x;
    float y;
    int nType;
};

constexpr int S = CKTKMarkupPathData::typeStart;
constexpr int L = CKTKMarkupPathData::typeLine;
constexpr int B = CKTKMarkupPathData::typeBezier;
// Unlike the three kinds above, this is a flag put on top of a point's kind: closing a figure
// marks its last point and adds none.
constexpr int Z = CKTKMarkupPathData::typeCloseSubpath;

TEST(MarkupPath, TheLanguageGivesPointsAndTypes)
{
    // Lower-case commands count from the current point, so "m 5,5 l 10,0 0,10" reaches 15,5 and
    // then 15,15. Drawing on after a close begins a new figure at the old start, hence the second
    // 1,2. A smooth curve mirrors the last control point: 3,4 about 5,6 gives 7,8. With no curve
    // before it, the current point 2,3 serves as the control point.
    const struct {
        const wchar_t* lpszText;
        std::vector<PathPoint> points;
    } cases[] = {
        {L"M 0 0 10 0 10 10 0 10", {{0, 0, S}, {10, 0, L}, {10, 10, L}, {0, 10, L}}},
        {L"m 5,5 l 10,0 0,10", {{5, 5, S}, {15, 5, L}, {15, 15, L}}},
        {L"M 1 2 L 3 4 Z L 8 9", {{1, 2, S}, {3, 4, L | Z}, {1, 2, S}, {8, 9, L}}},
        {L"F1 M 1 1 H 5 V 6 h -2 v -1", {{1, 1, S}, {5, 1, L}, {5, 6, L}, {3, 6, L}, {3, 5, L}}},
        {L"M 2 3 S 4 5 6 7", {{2, 3, S}, {2, 3, B}, {4, 5, B}, {6, 7, B}}},
        {L"M0,0C1,2 3,4 5,6S9,10 11,12",
         {{0, 0, S}, {1, 2, B}, {3, 4, B}, {5, 6, B}, {7, 8, B}, {9, 10, B}, {11, 12, B}}},
        {L"M 1 1 c 1 1 2 2 3 3 z", {{1, 1, S}, {2, 2, B}, {3, 3, B}, {4, 4, B | Z}}},
        {L"M -1.5 +2.25\r\n\tL .5 1", {{-1.5f, 2.25f, S}, {0.5f, 1, L}}},
        {L"", {}},
    };
    for (const auto& test : cases) {
        // A new builder for each text keeps the points and the current position of one case out of
        // the next.
        CKTKMarkupPathBuilder builder;
        builder.Parse(test.lpszText, static_cast<int>(wcslen(test.lpszText)), nullptr);
        CKTKMarkupPtr<CKTKMarkupPathData> data(builder.CreatePathData());
        // An assertion and not an expectation, because the loop below indexes both lists by the
        // data's count.
        ASSERT_EQ(static_cast<int>(test.points.size()), data->GetCount()) << test.lpszText;
        for (int i = 0; i < data->GetCount(); ++i) {
            EXPECT_FLOAT_EQ(test.points[i].x, data->GetPoints()[i].x) << test.lpszText << " point " << i;
            EXPECT_FLOAT_EQ(test.points[i].y, data->GetPoints()[i].y) << test.lpszText << " point " << i;
            EXPECT_EQ(test.points[i].nType, data->GetTypes()[i]) << test.lpszText << " point " << i;
        }
    }
    CKTKMarkupPathBuilder rule;
    // The fill rule adds no point, so it is read from the builder itself. The text is 8 characters
    // long.
    rule.Parse(L"F1 M 0 0", 8, nullptr);
    EXPECT_EQ(1, rule.GetFillRule());
}

TEST(MarkupPath, BadTextsFailAtTheirPositionInAndOutsideABuild)
{
    // An unexpected command letter counts itself: "A" at index 6 is reported as 7. Where a number
    // is expected, the offending character is not counted: "x" at index 10 gives 10, and a text
    // that ends too early gives its length, 9 for "M 0 0 L 1". In "1e5" the number stops before
    // the "e" at index 3, so exponents are refused.
    const struct {
        const wchar_t* lpszText;
        int nPosition;
    } cases[] = {
        {L"L 1 2", 1},
        {L"F2 M 0 0", 1},
        {L"M 0 0 A 1 1", 7},
        {L"M ,0 0", 2},
        {L"M 0 0,", 6},
        {L"M 0 0 L 1", 9},
        {L"M 0 0 L 1 x", 10},
        {L"M 1e5 0", 3},
    };
    for (const auto& test : cases) {
        const std::wstring expected =
            L"Unexpected token encountered at position '" + std::to_wstring(test.nPosition) + L"'";
        CKTKMarkupPtr<CKTKMarkupString> text(CKTKMarkupString::CreateValue(test.lpszText));
        CKTKMarkupPathData converter;
        // Stays empty when nothing is thrown, which then fails the comparison, as each expected
        // message has text.
        std::wstring message;
        try {
            CKTKMarkupPtr<CKTKMarkupObject> value(converter.ConvertFrom(nullptr, text.Get()));
        } catch (CKTKMarkupBuilderException* e) {
            // The message is copied out before Delete, since the exception object owns itself and
            // is gone afterwards.
            WCHAR sz[256] = {};
            e->GetErrorMessage(sz, _countof(sz));
            e->Delete();
            message = sz;
        }
        EXPECT_EQ(expected, message) << test.lpszText;

        // Narrowing character by character is enough because the path texts are plain ASCII.
        std::string narrow(test.lpszText, test.lpszText + wcslen(test.lpszText));
        BuildResult built = Build("<Path Stroke='Red' Data='" + narrow + "'/>");
        EXPECT_FALSE(built.root) << test.lpszText;
        // The build's error is searched and not compared, as it may carry more than the path's own
        // message. No root may be left over from the failed build.
        EXPECT_NE(std::wstring::npos, built.error.find(expected)) << test.lpszText;
        EXPECT_EQ(nullptr, KTKParseMarkupText(markup_test::GetContext(), ("<Path Data='" + narrow + "'/>").c_str()));
    }
}

TEST(MarkupPath, PathsMeasureAndDrawTheirData)
{
    // The expected size reaches from 0, or from the lowest coordinate if that is negative, to the
    // highest: 5 to 25 gives 25, while -5 to 10 gives 15. The drawing is not shifted to match, so
    // 12,12 stays white in the second case. Stretched paths take the whole 40 by 30.
    const struct {
        const char* lpszText;
        SIZE desired;
        std::vector<POINT> red;
        std::vector<POINT> white;
    } cases[] = {
        {"<Path Fill='Red' Data='M 5 5 L 25 5 25 20 5 20 Z'/>", {25, 20}, {{15, 12}}, {{2, 2}, {30, 12}}},
        {"<Path Fill='Red' Data='M -5 -5 L 10 -5 10 10 -5 10 Z'/>", {15, 15}, {{5, 5}}, {{12, 12}}},
        {"<Path Stroke='Red' Data='M 0 10 L 20 10'/>", {20, 10}, {{10, 10}}, {{10, 5}, {30, 10}}},
        {"<Path Stroke='Red' Stretch='Fill' Data='M 0 10 L 20 10'/>", {40, 30}, {{30, 10}}, {{10, 20}}},
        {"<Path Fill='Red' Stretch='Fill' Data='M 0 0 L 10 0 10 10 0 10 Z'/>", {40, 30}, {{2, 2}, {37, 27}}, {}},
        {"<Path Data='M 0 0 L 10 0 10 10 0 10 Z'/>", {10, 10}, {}, {{5, 5}}},
        {"<Path Fill='Red'/>", {0, 0}, {}, {{5, 5}}},
        {"<Path Fill='Red'><Data><PathGeometry><Figures/></PathGeometry></Data></Path>", {0, 0}, {}, {{5, 5}}},
    };
    for (const auto& test : cases) {
        BuildResult built = Build(test.lpszText);
        ASSERT_TRUE(built.root) << test.lpszText << ": " << std::string(built.error.begin(), built.error.end());
        CTestBitmap bitmap(40, 30);
        CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
        // Measuring, arranging and rendering run in this order because each step uses what the one
        // before it left. The shape is arranged into the whole bitmap, not into its desired size.
        built.root->Measure(&dc, 40, 30);
        EXPECT_EQ(test.desired.cx, built.root->GetDesiredSize().cx) << test.lpszText;
        EXPECT_EQ(test.desired.cy, built.root->GetDesiredSize().cy) << test.lpszText;
        built.root->Arrange({0, 0, 40, 30});
        built.root->Render(&dc);
        for (const POINT& pt : test.red)
            EXPECT_EQ(RGB(255, 0, 0), bitmap.GetPixel(pt.x, pt.y)) << test.lpszText << " at " << pt.x << "," << pt.y;
        for (const POINT& pt : test.white)
            EXPECT_EQ(RGB(255, 255, 255), bitmap.GetPixel(pt.x, pt.y))
                << test.lpszText << " at " << pt.x << "," << pt.y;
    }
}

TEST(MarkupPath, ScalingKeepsAnAxisWithoutExtent)
{
    // The line is 10 wide and has no height. Across, the factor is 40 / 10 = 4, taking 2 to 0 and
    // 12 to 40. Down, a factor would mean dividing by zero, so y keeps its 10 instead of moving to
    // 0.
    CKTKMarkupPathBuilder builder;
    builder.Parse(L"M 2 10 L 12 10", 14, nullptr);
    CKTKMarkupPtr<CKTKMarkupPathData> data(builder.CreatePathData());
    CKTKMarkupPtr<CKTKMarkupPathData> scaled(data->Scale(40, 30));
    ASSERT_EQ(2, scaled->GetCount());
    EXPECT_FLOAT_EQ(0.0f, scaled->GetPoints()[0].x);
    EXPECT_FLOAT_EQ(40.0f, scaled->GetPoints()[1].x);
    EXPECT_FLOAT_EQ(10.0f, scaled->GetPoints()[0].y);
    EXPECT_FLOAT_EQ(10.0f, scaled->GetPoints()[1].y);
    // The bounds are those of the scaled points and keep a height of zero: top and bottom are both
    // 10.
    const RECT expected{0, 10, 40, 10};
    EXPECT_TRUE(::EqualRect(&expected, &scaled->GetBounds()));
}

} // namespace
