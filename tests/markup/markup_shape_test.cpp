// Shapes: point lists read from text, the sizes shapes ask for, what they
// draw (pixels of 32-bit memory DCs) and where lines and ellipses are hit.

#include "markup_test_support.h"

#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupShapes.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CTestBitmap;

// Builds elements from short markup strings and checks four stages of their life: text conversion
// of point lists, the size asked for in Measure, the pixels left by Render, and hit testing after
// Arrange. Most tests run a table of cases in a loop, and a failing case prints its markup. Layout
// has to run in order, since Render and the hit test work on the rectangle given by Arrange. Tests
// that look at pixels share Draw, which runs all three steps over a whole bitmap.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The root gets the full bitmap as both available size and final rectangle, so a shape without its
// own Width or Height fills it. The drawing context lives only for this call and is gone before
// the caller reads pixels.
void Draw(CKTKMarkupUIElement* pRoot, CTestBitmap& bitmap)
{
    CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
    pRoot->Measure(&dc, bitmap.m_nWidth, bitmap.m_nHeight);
    pRoot->Arrange({0, 0, bitmap.m_nWidth, bitmap.m_nHeight});
    pRoot->Render(&dc);
}

TEST(MarkupShapes, PointListsConvertFromText)
{
    // Bounds are the smallest and largest coordinates, with nothing added for the last pixel:
    // -10,5 and 20,-6 give left -10, top -6, right 20, bottom 5. A comma must directly follow its
    // number, so "1,2, 3,4" converts and "1 ,2" does not. Trailing spaces are accepted, while a
    // trailing comma, a plus sign, a fraction or an odd count of numbers rejects the whole list.
    const struct {
        const wchar_t* lpszText;
        bool bValue;
        std::vector<POINT> points;
        RECT rcBounds;
    } cases[] = {
        {L"1 2 3 4", true, {{1, 2}, {3, 4}}, {1, 2, 3, 4}},
        {L"1,2, 3,4", true, {{1, 2}, {3, 4}}, {1, 2, 3, 4}},
        {L"-10,5 20,-6  ", true, {{-10, 5}, {20, -6}}, {-10, -6, 20, 5}},
        {L"", true, {}, {0, 0, 0, 0}},
        {L"1 ,2", false, {}, {}},
        {L"1.5 2", false, {}, {}},
        {L"+1 2", false, {}, {}},
        {L"1,,2", false, {}, {}},
        {L"1 2 3", false, {}, {}},
        {L"1 2,", false, {}, {}},
        {L"a b", false, {}, {}},
    };
    CKTKMarkupPointCollection converter;
    for (const auto& test : cases) {
        CKTKMarkupPtr<CKTKMarkupString> text(CKTKMarkupString::CreateValue(test.lpszText));
        CKTKMarkupPtr<CKTKMarkupObject> value(converter.ConvertFrom(nullptr, text.Get()));
        // Empty text must give an object with no points, while bad text gives null, so this
        // comparison keeps the two apart. Rejected rows stop at the continue below and their
        // points and bounds are not compared.
        ASSERT_EQ(test.bValue, value.Get() != nullptr) << test.lpszText;
        if (!value)
            continue;
        const auto* pPoints = static_cast<CKTKMarkupPointCollection*>(value.Get());
        ASSERT_EQ(static_cast<int>(test.points.size()), pPoints->GetCount());
        for (size_t i = 0; i < test.points.size(); ++i) {
            EXPECT_EQ(test.points[i].x, pPoints->GetPoints()[i].x);
            EXPECT_EQ(test.points[i].y, pPoints->GetPoints()[i].y);
        }
        EXPECT_TRUE(::EqualRect(&test.rcBounds, &pPoints->GetBounds()));
    }
}

TEST(MarkupShapes, ShapesAskForTheirSizes)
{
    // A stroke adds half its thickness, rounded up, across the line: Y 5 with thickness 3 asks for
    // 5 + 2 = 7, while the length stays 100. A line of no length grows both ways, 10 + 2 = 12.
    // Without a Stroke nothing is added. Point lists are measured from the origin unless they go
    // below it: 2,3 to 10,20 asks for 10 by 20, and -10 to 10 asks for 20.
    const struct {
        const char* lpszText;
        int nAvailable;
        SIZE desired;
    } cases[] = {
        {"<Rectangle Fill='Red'/>", 100, {0, 0}},
        {"<Rectangle Fill='Red' Stretch='Fill'/>", 100, {100, 100}},
        {"<Ellipse Fill='Red' Stretch='Uniform'/>", 100, {100, 100}},
        {"<Line X1='0' Y1='5' X2='100' Y2='5' Stroke='Red' StrokeThickness='3'/>", 200, {100, 7}},
        {"<Line X1='5' Y1='0' X2='5' Y2='50' Stroke='Red' StrokeThickness='2'/>", 200, {6, 50}},
        {"<Line X1='0' Y1='5' X2='100' Y2='5'/>", 200, {100, 5}},
        {"<Line X1='10' Y1='10' X2='10' Y2='10' Stroke='Red' StrokeThickness='4'/>", 200, {12, 12}},
        {"<Line X1='0' Y1='5' X2='100' Y2='5' Stretch='Fill'/>", 200, {200, 200}},
        {"<Polyline Points='0,0 50,0' Stroke='Red' StrokeThickness='1'/>", 200, {50, 1}},
        {"<Polyline Points='0,0 50,0'/>", 200, {50, 0}},
        {"<Polygon Points='-10,-5 10,5'/>", 200, {20, 10}},
        {"<Polygon Points='2,3 10,20'/>", 200, {10, 20}},
        {"<Polygon/>", 200, {0, 0}},
    };
    for (const auto& test : cases) {
        BuildResult built = Build(test.lpszText);
        ASSERT_TRUE(built.root) << test.lpszText;
        // Measuring needs no bitmap here, so the context is made without a DC.
        CKTKMarkupDrawingContext dc(markup_test::GetContext());
        built.root->Measure(&dc, test.nAvailable, test.nAvailable);
        EXPECT_EQ(test.desired.cx, built.root->GetDesiredSize().cx) << test.lpszText;
        EXPECT_EQ(test.desired.cy, built.root->GetDesiredSize().cy) << test.lpszText;
    }

    // The size is read from the child after a full layout by its parent, which shows that a
    // Rectangle without Stretch asks for nothing inside a panel either.
    BuildResult stack = Build("<StackPanel><Rectangle Fill='Red'/></StackPanel>");
    ASSERT_TRUE(stack.root);
    CTestBitmap unused(50, 50);
    Draw(stack.root.Get(), unused);
    const SIZE desired = static_cast<CKTKMarkupUIElement*>(stack.root->GetVisualChild(0))->GetDesiredSize();
    EXPECT_EQ(0, desired.cx);
    EXPECT_EQ(0, desired.cy);

    // A list the converter rejects must fail the whole build, with an error that names the
    // property.
    BuildResult failed = Build("<Polygon Points='1 ,2'/>");
    EXPECT_FALSE(failed.root);
    EXPECT_NE(std::wstring::npos, failed.error.find(L"'Points'"));
}

TEST(MarkupShapes, ShapesDrawTheirFillsAndStrokes)
{
    // Points are pixels of a 40 by 30 bitmap, so 39,29 is the last one. A stroke stays inside the
    // rectangle: with Width 20 and thickness 2, pixel 19 is red and pixel 10 is still white.
    // Stretch='Fill' scales the 10 by 10 polyline to the bitmap, which carries its top edge out to
    // x 38. A line of no length draws nothing, although it asks for room when measured.
    const struct {
        const char* lpszText;
        std::vector<POINT> red;
        std::vector<POINT> white;
    } cases[] = {
        {"<Border><Rectangle Fill='Red'/></Border>", {{0, 0}, {39, 29}}, {}},
        {"<Rectangle Stroke='Red' StrokeThickness='2' Width='20' Height='10' HorizontalAlignment='Left' "
         "VerticalAlignment='Top'/>",
         {{0, 0}, {1, 5}, {19, 9}}, {{10, 5}, {21, 5}}},
        {"<Ellipse Fill='Red'/>", {{20, 15}}, {{0, 0}, {39, 29}}},
        {"<Line X1='0' Y1='5' X2='30' Y2='5' Stroke='Red' StrokeThickness='3'/>", {{15, 5}}, {{15, 10}, {35, 5}}},
        {"<Line X1='0' Y1='0' X2='0' Y2='0' Stroke='Red' StrokeThickness='5'/>", {}, {{0, 0}, {1, 1}}},
        {"<Line X1='0' Y1='5' X2='30' Y2='5' StrokeThickness='3'/>", {}, {{15, 5}}},
        {"<Polygon Points='0,0 30,0 30,20 0,20' Fill='Red'/>", {{15, 10}}, {{35, 25}}},
        {"<Polyline Points='0,10 30,10' Stroke='Red'/>", {{15, 10}}, {{15, 12}}},
        {"<Polyline Points='0,0 10,0 10,10' Stroke='Red' Stretch='Fill'/>", {{20, 0}, {38, 0}}, {{5, 20}}},
        // A negative stroke is none: the fill stays inside the rectangle.
        {"<Canvas><Rectangle Canvas.Left='10' Canvas.Top='10' Width='20' Height='10' Fill='Red' Stroke='Blue' "
         "StrokeThickness='-10'/></Canvas>",
         {{10, 10}, {29, 19}},
         {{6, 6}, {9, 9}, {32, 22}}},
    };
    for (const auto& test : cases) {
        BuildResult built = Build(test.lpszText);
        ASSERT_TRUE(built.root) << test.lpszText;
        CTestBitmap bitmap(40, 30);
        Draw(built.root.Get(), bitmap);
        for (const POINT& pt : test.red)
            EXPECT_EQ(kRed, bitmap.GetPixel(pt.x, pt.y)) << test.lpszText << " at " << pt.x << "," << pt.y;
        for (const POINT& pt : test.white)
            EXPECT_EQ(kWhite, bitmap.GetPixel(pt.x, pt.y)) << test.lpszText << " at " << pt.x << "," << pt.y;
    }
}

TEST(MarkupShapes, CornerRadiiAreLimitedByTheSizeLessTheStroke)
{
    // At 12 pixels wide with a stroke of 2, RadiusX can be at most (12 - 2) / 2 = 5, so 10 must
    // draw the same picture as 5. The picture for 3 must differ, or the comparison would also pass
    // if the radius were ignored. RadiusY stays at 4, well under its own limit of (30 - 2) / 2 =
    // 14.
    auto draw = [](int nRadius) {
        auto bitmap = std::make_unique<CTestBitmap>(12, 30);
        BuildResult built = Build("<Rectangle Fill='Blue' Stroke='Red' StrokeThickness='2' RadiusX='" +
                                  std::to_string(nRadius) + "' RadiusY='4'/>");
        Draw(built.root.Get(), *bitmap);
        return bitmap;
    };
    const auto limited = draw(10);
    EXPECT_TRUE(limited->SameAs(*draw(5)));
    EXPECT_FALSE(limited->SameAs(*draw(3)));
    EXPECT_EQ(kWhite, limited->GetPixel(0, 0));
}

TEST(MarkupShapes, LinesAndEllipsesAreHitByTheirGeometry)
{
    // A line is hit within half its thickness, measured at right angles. For the diagonal, 50,52
    // is 2 / 1.41 = 1.4 away and hits, while 50,54 is 2.8 away and misses. The ellipse includes
    // its edge: 0,10 gives exactly 1 in the ellipse equation, while 1,1 gives 0.90 + 0.81 = 1.71.
    // Without a Stroke even a point on the line misses.
    const struct {
        const char* lpszText;
        POINT pt;
        bool bHit;
    } cases[] = {
        {"<Line X1='0' Y1='0' X2='100' Y2='100' Stroke='Red' StrokeThickness='4'/>", {50, 50}, true},
        {"<Line X1='0' Y1='0' X2='100' Y2='100' Stroke='Red' StrokeThickness='4'/>", {50, 52}, true},
        {"<Line X1='0' Y1='0' X2='100' Y2='100' Stroke='Red' StrokeThickness='4'/>", {50, 54}, false},
        {"<Line X1='0' Y1='0' X2='100' Y2='100' Stroke='Red' StrokeThickness='4'/>", {103, 103}, false},
        {"<Line X1='0' Y1='0' X2='100' Y2='100' StrokeThickness='4'/>", {50, 50}, false},
        {"<Line X1='10' Y1='0' X2='10' Y2='100' Stroke='Red' StrokeThickness='4'/>", {12, 50}, true},
        {"<Line X1='10' Y1='0' X2='10' Y2='100' Stroke='Red' StrokeThickness='4'/>", {13, 50}, false},
        {"<Ellipse Fill='Red' Width='40' Height='20'/>", {20, 10}, true},
        {"<Ellipse Fill='Red' Width='40' Height='20'/>", {1, 1}, false},
        {"<Ellipse Fill='Red' Width='40' Height='20'/>", {0, 10}, true},
        // End points too far apart for their spans to fit an int.
        {"<Line X1='-2000000000' Y1='5' X2='2000000000' Y2='5' Stroke='Red'/>", {0, 5}, true},
        {"<Line X1='-2000000000' Y1='5' X2='2000000000' Y2='5' Stroke='Red'/>", {0, 50}, false},
        {"<Line X1='-2147483647' Y1='0' X2='100' Y2='0' Stroke='Red'/>", {100, 0}, true},
        {"<Line X1='0' Y1='-2000000000' X2='0' Y2='2000000000' Stroke='Red' StrokeThickness='4'/>", {1, 0}, true},
    };
    for (const auto& test : cases) {
        BuildResult built = Build(test.lpszText);
        ASSERT_TRUE(built.root) << test.lpszText;
        // The layout only: lines billions of pixels long take the system
        // long to draw.
        CTestBitmap bitmap(200, 200);
        CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
        built.root->Measure(&dc, bitmap.m_nWidth, bitmap.m_nHeight);
        built.root->Arrange({0, 0, bitmap.m_nWidth, bitmap.m_nHeight});
        // Points are relative to the element, so 20,10 is the centre of the 40 by 20 ellipse
        // wherever the layout puts it.
        const bool bHit = built.root->InputHitTestOverride(test.pt.x, test.pt.y) != nullptr;
        EXPECT_EQ(test.bHit, bHit) << test.lpszText << " at " << test.pt.x << "," << test.pt.y;
    }
}

} // namespace
