// The grid: grid lengths read from text, cells chosen by the attached
// properties (clamped to the definitions), Auto, pixel and star sizes,
// spans raising Auto minimums, and star columns giving way first.

#include "markup_test_support.h"
#include "markup_test_types.h"

#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupGrid.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CTestBox;

// Box, Columns and Rows build the text that goes between the Grid tags: definitions first, then
// the boxes. The extra attributes are pasted in unchecked, so attached properties such as
// Grid.Column='1' must be passed as finished, single-quoted markup.
std::string Box(int nWidth, int nHeight, const std::string& strAttributes = "")
{
    return "<TestBox BoxWidth='" + std::to_string(nWidth) + "' BoxHeight='" + std::to_string(nHeight) + "' " +
           strAttributes + "/>";
}

// Each entry is the attribute text of one definition, and its place in the vector is the index
// that Grid.Column refers to.
std::string Columns(const std::vector<std::string>& columns)
{
    std::string text = "<Grid.ColumnDefinitions>";
    for (const std::string& column : columns)
        text += "<ColumnDefinition " + column + "/>";
    return text + "</Grid.ColumnDefinitions>";
}

std::string Rows(const std::vector<std::string>& rows)
{
    std::string text = "<Grid.RowDefinitions>";
    for (const std::string& row : rows)
        text += "<RowDefinition " + row + "/>";
    return text + "</Grid.RowDefinitions>";
}

// The rectangle is relative to the grid, and nIndex follows the order in which the children are
// written. The cast is unchecked, so the child must be a UI element.
RECT FinalRect(CKTKMarkupUIElement* pGrid, int nIndex)
{
    return static_cast<CKTKMarkupUIElement*>(pGrid->GetVisualChild(nIndex))->GetFinalRect();
}

// RECT has no comparison operator. As text, all four edges are compared at once and a failure
// prints both rectangles.
std::string Describe(const RECT& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

TEST(MarkupGrid, GridLengthsConvertFromText)
{
    // Where bValue is false the converter must return null, and the length and unit in that row
    // are not read. A pixel length may be negative but a star share may not, while 0* is accepted.
    // The last text, a 1 with 400 zeros, is past the range of a double and is refused.
    const struct {
        std::wstring text;
        bool bValue;
        double dValue;
        CKTKMarkupGridLength::GridUnitType unit;
    } cases[] = {
        {L"Auto", true, 1.0, CKTKMarkupGridLength::unitAuto},
        {L"aUTO", true, 1.0, CKTKMarkupGridLength::unitAuto},
        {L"*", true, 1.0, CKTKMarkupGridLength::unitStar},
        {L"2*", true, 2.0, CKTKMarkupGridLength::unitStar},
        {L" 1.5 * ", true, 1.5, CKTKMarkupGridLength::unitStar},
        {L"40", true, 40.0, CKTKMarkupGridLength::unitPixel},
        {L"-3", true, -3.0, CKTKMarkupGridLength::unitPixel},
        {L"", false, 0.0, CKTKMarkupGridLength::unitPixel},
        {L"Autos", false, 0.0, CKTKMarkupGridLength::unitPixel},
        {L"2x*", false, 0.0, CKTKMarkupGridLength::unitPixel},
        {L"1.2.3", false, 0.0, CKTKMarkupGridLength::unitPixel},
        {L"40px", false, 0.0, CKTKMarkupGridLength::unitPixel},
        {L"0*", true, 0.0, CKTKMarkupGridLength::unitStar},
        {L"-1*", false, 0.0, CKTKMarkupGridLength::unitPixel},
        {L"-0.5*", false, 0.0, CKTKMarkupGridLength::unitPixel},
        {L"1" + std::wstring(400, L'0') + L"*", false, 0.0, CKTKMarkupGridLength::unitPixel},
    };
    CKTKMarkupGridLength converter;
    for (const auto& test : cases) {
        CKTKMarkupPtr<CKTKMarkupString> text(CKTKMarkupString::CreateValue(test.text.c_str()));
        CKTKMarkupPtr<CKTKMarkupObject> value(converter.ConvertFrom(nullptr, text.Get()));
        // Stops the test on a mismatch, so a null value is not dereferenced below. The message is
        // cut to 20 characters because the longest text has over 400.
        ASSERT_EQ(test.bValue, value.Get() != nullptr) << test.text.substr(0, 20);
        if (!value)
            continue;
        const auto* pLength = static_cast<CKTKMarkupGridLength*>(value.Get());
        EXPECT_EQ(test.dValue, pLength->GetLength());
        EXPECT_EQ(test.unit, pLength->GetUnitType());
    }
    // The converter takes strings only: an integer object gives null, not a pixel length of 4.
    CKTKMarkupPtr<CKTKMarkupInt> number(new CKTKMarkupInt(4));
    EXPECT_EQ(nullptr, converter.ConvertFrom(nullptr, number.Get()));
}

// Each case measures and arranges the grid with the same size. Desired sizes are the result of
// Measure, rectangles the result of Arrange, and the two can differ: the 1 : 2 stars want 10 + 10
// = 20 but are given 100 and 200 of the 300.
TEST(MarkupGrid, PlacesChildrenInTheirCells)
{
    // In the pixel, Auto and star case Auto takes its widest child, 25, so the columns want 40 +
    // 25 + 5 = 70 and the star is given 300 - 65 = 235. A span of 100 over two Auto columns makes
    // 20 and 0 into 50 and 50, but 80 and 0 into 80 and 20.
    const struct {
        const char* lpszName;
        std::string strGrid;
        int nWidth;
        int nHeight;
        // In the last case the columns need 70 + 60 = 130 of 100, so the desired width is reported
        // as 100 although the second cell still ends at 130.
        SIZE desired;
        // One rectangle for each child, in markup order.
        std::vector<RECT> rects;
    } cases[] = {
        {"no definitions: every child fills the grid", Box(30, 10) + Box(10, 40), 300, 100, {30, 40},
         {{0, 0, 300, 100}, {0, 0, 300, 100}}},
        {"rows only: one implicit star column",
         Rows({"Height='20'", "Height='*'"}) + Box(10, 10) + Box(10, 10, "Grid.Row='1'"), 300, 100, {10, 30},
         {{0, 0, 300, 20}, {0, 20, 300, 100}}},
        {"stars 1 : 2 share 300", Columns({"Width='*'", "Width='2*'"}) + Box(10, 10) + Box(10, 10, "Grid.Column='1'"),
         300, 100, {20, 10}, {{0, 0, 100, 100}, {100, 0, 300, 100}}},
        {"pixel, Auto and star", Columns({"Width='40'", "Width='Auto'", "Width='*'"}) +
             Box(10, 10, "Grid.Column='1'") + Box(25, 10, "Grid.Column='1'") + Box(5, 5, "Grid.Column='2'"),
         300, 50, {70, 10}, {{40, 0, 65, 50}, {40, 0, 65, 50}, {65, 0, 300, 50}}},
        {"span 5 from column 1 of 3 spans columns 1 and 2",
         Columns({"Width='50'", "Width='60'", "Width='70'"}) + Box(10, 10, "Grid.Column='1' Grid.ColumnSpan='5'"),
         300, 50, {180, 10}, {{50, 0, 180, 50}}},
        {"column 7 of 3 is column 2, column -1 is column 0",
         Columns({"Width='50'", "Width='60'", "Width='70'"}) + Box(10, 10, "Grid.Column='7'") +
             Box(10, 10, "Grid.Column='-1' Grid.ColumnSpan='-4'"),
         300, 50, {180, 10}, {{110, 0, 180, 50}, {0, 0, 50, 50}}},
        {"row -2 of 2 is row 0, row span 9 spans what is left",
         Rows({"Height='20'", "Height='30'"}) + Box(10, 10, "Grid.Row='-2'") + Box(10, 10, "Grid.RowSpan='9'"),
         100, 100, {10, 50}, {{0, 0, 100, 20}, {0, 0, 100, 50}}},
        {"a span wider than its Auto columns shares the excess equally",
         Columns({"Width='Auto'", "Width='Auto'"}) + Box(20, 10) + Box(100, 10, "Grid.ColumnSpan='2'"), 300, 50,
         {100, 10}, {{0, 0, 50, 50}, {0, 0, 100, 50}}},
        {"a span beyond the widest column's size keeps the proportions",
         Columns({"Width='Auto'", "Width='Auto'"}) + Box(80, 10) + Box(100, 10, "Grid.ColumnSpan='2'"), 300, 50,
         {100, 10}, {{0, 0, 80, 50}, {0, 0, 100, 50}}},
        {"a span up to the maximum fills the columns in order of their maximum",
         Columns({"Width='Auto'", "Width='Auto' MaxWidth='60'"}) + Box(20, 10) +
             Box(70, 10, "Grid.ColumnSpan='2'"),
         300, 50, {70, 10}, {{0, 0, 20, 50}, {0, 0, 70, 50}}},
        {"too narrow: the star with room shrinks first",
         Columns({"Width='*' MinWidth='70'", "Width='*' MinWidth='10'"}) + Box(5, 5) + Box(5, 5, "Grid.Column='1'"),
         100, 50, {80, 5}, {{0, 0, 70, 50}, {70, 0, 100, 50}}},
        {"star columns keep their minimums and overflow (the desired size is cut to the available one)",
         Columns({"Width='*' MinWidth='70'", "Width='60'"}) + Box(5, 5) + Box(5, 5, "Grid.Column='1'"), 100, 50,
         {100, 5}, {{0, 0, 70, 50}, {70, 0, 130, 50}}},
    };
    for (const auto& test : cases) {
        BuildResult built = Build("<Grid>" + test.strGrid + "</Grid>");
        // The error is wide text and is copied character by character into a narrow string, which
        // keeps ASCII messages readable.
        ASSERT_TRUE(built.root) << test.lpszName << ": " << std::string(built.error.begin(), built.error.end());
        // No device context is passed, as the grid is only measured and arranged here and not
        // drawn.
        CKTKMarkupDrawingContext dc(markup_test::GetContext());
        built.root->Measure(&dc, test.nWidth, test.nHeight);
        EXPECT_EQ(test.desired.cx, built.root->GetDesiredSize().cx) << test.lpszName;
        EXPECT_EQ(test.desired.cy, built.root->GetDesiredSize().cy) << test.lpszName;
        built.root->Arrange({0, 0, test.nWidth, test.nHeight});
        // Checked before the loop, so that no index goes past the children that exist.
        ASSERT_EQ(static_cast<int>(test.rects.size()), built.root->GetVisualChildrenCount()) << test.lpszName;
        for (size_t i = 0; i < test.rects.size(); ++i)
            EXPECT_EQ(Describe(test.rects[i]), Describe(FinalRect(built.root.Get(), static_cast<int>(i))))
                << test.lpszName << ", child " << i;
    }
}

// Measure records in each effective definition how it was sized, and this test reads that state
// directly. Arrange must share out the real width even when the stars were last measured as Auto.
TEST(MarkupGrid, AnUnboundedWidthMeasuresStarsAsAutoYetArrangeSharesTheWidth)
{
    BuildResult built = Build("<Grid>" + Columns({"Width='*'", "Width='*'"}) + Box(30, 10) +
                              Box(50, 10, "Grid.Column='1'") + "</Grid>");
    ASSERT_TRUE(built.root);
    auto* pGrid = static_cast<CKTKMarkupGrid*>(built.root.Get());
    auto* pFirst = static_cast<CTestBox*>(pGrid->GetChild(0));
    CKTKMarkupDrawingContext dc(markup_test::GetContext());

    // Two equal stars in a bounded 300 offer each child 150.
    pGrid->Measure(&dc, 300, 100);
    EXPECT_EQ(150, pFirst->m_szLastAvailable.cx);
    EXPECT_EQ(CKTKMarkupDefinitionBase::sizeStar, pGrid->GetEffectiveColumns()->GetDefinition(0)->m_nSizeType);

    // Drops the first measurement, so the figures below come from the second one.
    pGrid->InvalidateMeasure();
    // The grid counts this width as unbounded: the child is offered the largest int and not half
    // of 40000.
    pGrid->Measure(&dc, 40000, 100);
    EXPECT_EQ(2147483647, pFirst->m_szLastAvailable.cx);
    EXPECT_EQ(CKTKMarkupDefinitionBase::sizeAuto, pGrid->GetEffectiveColumns()->GetDefinition(0)->m_nSizeType);
    // Sized as Auto, the columns take their contents' widths, 30 + 50.
    EXPECT_EQ(80, pGrid->GetDesiredSize().cx);
    // There is no new Measure in between, yet the columns get 150 each and not the measured 30 and
    // 50.
    pGrid->Arrange({0, 0, 300, 100});
    EXPECT_EQ("0,0,150,100", Describe(FinalRect(pGrid, 0)));
    EXPECT_EQ("150,0,300,100", Describe(FinalRect(pGrid, 1)));
}

TEST(MarkupGrid, DefinitionChangesLayTheGridOutAgainAndWrongCollectionsFail)
{
    BuildResult built = Build("<Grid>" + Columns({"Width='40'", "Width='*'"}) + Box(10, 10) + "</Grid>");
    ASSERT_TRUE(built.root);
    auto* pGrid = static_cast<CKTKMarkupGrid*>(built.root.Get());
    ASSERT_EQ(2, pGrid->GetColumnDefinitions()->GetCount());
    EXPECT_EQ(pGrid, pGrid->GetColumnDefinitions()->GetLogicalParent());
    CKTKMarkupDrawingContext dc(markup_test::GetContext());
    pGrid->Measure(&dc, 100, 100);
    pGrid->Arrange({0, 0, 100, 100});
    EXPECT_EQ("0,0,40,100", Describe(FinalRect(pGrid, 0)));

    // SetValue alone must make the grid lay itself out again. The next Measure has the same size
    // as the one before, so a grid that missed the change would keep the 40-pixel column.
    pGrid->GetColumnDefinitions()->GetDefinition(0)->SetValue(CKTKMarkupColumnDefinition::m_pWidthProperty,
                                                               new CKTKMarkupGridLength(25.0));
    pGrid->Measure(&dc, 100, 100);
    pGrid->Arrange({0, 0, 100, 100});
    EXPECT_EQ("0,0,25,100", Describe(FinalRect(pGrid, 0)));

    // The expected text may stand anywhere in the message, so the place reported with it is not
    // checked here.
    const struct {
        const char* lpszText;
        const wchar_t* lpszError;
    } failures[] = {
        {"<Grid ColumnDefinitions='1'/>", L"CKTKMarkupColumnDefinitionCollection class expected"},
        {"<Grid RowDefinitions='1'/>", L"CKTKMarkupRowDefinitionCollection class expected"},
        {"<Grid><Grid.ColumnDefinitions><ColumnDefinition Width='wide'/></Grid.ColumnDefinitions></Grid>",
         L"Cannot convert string in attribute 'Width' to object of type 'CKTKMarkupGridLength'"},
    };
    for (const auto& failure : failures) {
        BuildResult failed = Build(failure.lpszText);
        EXPECT_FALSE(failed.root) << failure.lpszText;
        EXPECT_NE(std::wstring::npos, failed.error.find(failure.lpszError)) << failure.lpszText;
    }
}

// Markup may write a definition's size on any element; only definitions
// lay their grid out again.
TEST(MarkupGrid, ADefinitionSizeOnAnotherElementLaysNoGridOut)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    // The box sits in a grid within a grid and carries a column width of its own, although it is
    // not a definition.
    BuildResult built = Build("<Grid><Grid>" + Box(10, 10, "ColumnDefinition.Width='5'") + "</Grid></Grid>");
    ASSERT_TRUE(built.root) << built.error;
    CKTKMarkupDrawingContext dc(pContext);
    built.root->Measure(&dc, 100, 100);
    built.root->Arrange({0, 0, 100, 100});
    // Created after the first layout, so the redraw count covers only the SetValue below.
    markup_test::CTestHostWindow host(pContext);
    // The outer grid's first child is the inner grid, whose first child is the box.
    auto* pBox = static_cast<CTestBox*>(built.root->GetLogicalChild(0)->GetLogicalChild(0));
    // The markup gave 5, so 7 is a real change of value and would be noticed if the box counted as
    // a definition.
    pBox->SetValue(CKTKMarkupColumnDefinition::m_pWidthProperty, new CKTKMarkupGridLength(7.0));
    EXPECT_EQ(0, host.m_nRedrawCount);
}

} // namespace
