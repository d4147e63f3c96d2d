// Framework element layout (margins, sizes and their limits, alignment,
// clipping), the control and panel bases, the border, canvas, page and
// window container, and the four layout panels.

#include "markup_test_support.h"
#include "markup_test_types.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupDecorator.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupPanels.h"
#include "toolkit/markup/MarkupThickness.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace markup_layout_test {

namespace {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CTestBitmap;
using markup_test::CTestBox;

// Measure has to come before Arrange, because arranging places children by the sizes that
// measuring worked out. Both get the same size and the slot starts at 0,0, so the offsets and
// rectangles read later are relative to the root. The drawing context gets no device context here,
// as nothing is drawn.
void Layout(CKTKMarkupUIElement* pRoot, int nWidth, int nHeight)
{
    CKTKMarkupDrawingContext dc(markup_test::GetContext());
    pRoot->Measure(&dc, nWidth, nHeight);
    pRoot->Arrange({0, 0, nWidth, nHeight});
}

// The cast is unchecked and the result can be null: a panel returns null for an index outside its
// children. A test must know that the child exists and is an element before it uses the pointer.
CKTKMarkupUIElement* VisualChild(CKTKMarkupVisual* pParent, int nIndex)
{
    return static_cast<CKTKMarkupUIElement*>(pParent->GetVisualChild(nIndex));
}

// The rectangle is the slot the parent handed over in its last Arrange, in the parent's
// coordinates, so it means something only after Layout. The child must exist, as the pointer is
// used without a check.
RECT FinalRect(CKTKMarkupVisual* pParent, int nIndex)
{
    return VisualChild(pParent, nIndex)->GetFinalRect();
}

// The extra attributes go into the markup as they are, so callers write them with single quotes
// and separate several with spaces.
std::string Box(int nWidth, int nHeight, const std::string& strAttributes = "")
{
    return "<TestBox BoxWidth='" + std::to_string(nWidth) + "' BoxHeight='" + std::to_string(nHeight) + "' " +
           strAttributes + "/>";
}

TEST(MarkupLayout, ThicknessTextsConvertOrFail)
{
    // A single number applies to all four sides, while a list needs exactly four plain numbers:
    // three values fail, and so does a unit inside a list. Units convert at 96 to the inch, and
    // the results do not all round alike: 2pt is 2 * 96 / 72 = 2.67 and gives 3, while 1cm is 96 /
    // 2.54 = 37.8 and gives 37.
    const struct {
        const char* lpszText;
        int nLeft;
        int nTop;
        int nRight;
        int nBottom;
        bool bValid;
    } cases[] = {
        {"10", 10, 10, 10, 10, true},  {"1in", 96, 96, 96, 96, true},    {"2pt", 3, 3, 3, 3, true},
        {"1cm", 37, 37, 37, 37, true}, {"10mm", 37, 37, 37, 37, true},   {"1, 2, 3, 4", 1, 2, 3, 4, true},
        {"1, 2, 3", 0, 0, 0, 0, false}, {"1, 2, 3, 4pt", 0, 0, 0, 0, false},
    };
    for (const auto& test : cases) {
        BuildResult built = Build(std::string("<Border Margin='") + test.lpszText + "'/>");
        // A text that does not convert fails the whole build and leaves no root. The assertion
        // ends the test on a mismatch, so the margin below is not read through a null root.
        ASSERT_EQ(test.bValid, static_cast<bool>(built.root)) << test.lpszText;
        if (!test.bValid)
            continue;
        auto* pMargin = static_cast<CKTKMarkupThickness*>(
            built.root->GetValue(CKTKMarkupFrameworkElement::m_pMarginProperty));
        EXPECT_EQ(test.nLeft, pMargin->left) << test.lpszText;
        EXPECT_EQ(test.nTop, pMargin->top) << test.lpszText;
        EXPECT_EQ(test.nRight, pMargin->right) << test.lpszText;
        EXPECT_EQ(test.nBottom, pMargin->bottom) << test.lpszText;
    }
}

TEST(MarkupLayout, SizesAndLimitsDecideTheDesiredSize)
{
    // The maximum is applied before the minimum, so the minimum wins a conflict: 100 is cut to 50
    // and then raised to 120. The margin counts on top of the width, 40 + 2 * 5 = 50. The result
    // is finally held to the space on offer, so 400 becomes 200. An empty border with an automatic
    // width needs nothing.
    const struct {
        const char* lpszAttributes;
        int nDesiredWidth;
    } cases[] = {
        {"Width='100'", 100},
        {"Width='100' MaxWidth='50'", 50},
        {"Width='100' MaxWidth='50' MinWidth='120'", 120},
        {"Width='Auto'", 0},
        {"Width='40' Margin='5'", 50},
        {"Width='400'", 200},
    };
    for (const auto& test : cases) {
        BuildResult built = Build(std::string("<Border ") + test.lpszAttributes + "/>");
        ASSERT_TRUE(built.root) << test.lpszAttributes;
        CKTKMarkupDrawingContext dc(markup_test::GetContext());
        // The desired size is a result of Measure alone, so these cases need no Arrange.
        built.root->Measure(&dc, 200, 200);
        EXPECT_EQ(test.nDesiredWidth, built.root->GetDesiredSize().cx) << test.lpszAttributes;
    }
}

TEST(MarkupLayout, AlignmentPlacesTheElementInItsSlot)
{
    // The offsets follow from the slot. Right gives 100 - 30 = 70, and with a margin of 4 it gives
    // 100 - 4 - 30 = 66. Center gives (35 - 30) / 2, which is cut from 2.5 to 2.
    const struct {
        const char* lpszInner;
        int nSlotWidth;
        int nOffset;
    } cases[] = {
        {"Width='30' HorizontalAlignment='Right'", 100, 70},
        {"Width='30' HorizontalAlignment='Center'", 35, 2},
        {"Width='30' HorizontalAlignment='Left'", 100, 0},
        {"Width='30' Margin='4' HorizontalAlignment='Right'", 100, 66},
    };
    for (const auto& test : cases) {
        // The outer border has no frame and no padding, so the inner one gets the full width
        // passed to Layout as its slot.
        BuildResult built = Build("<Border><Border " + std::string(test.lpszInner) + "/></Border>");
        ASSERT_TRUE(built.root) << test.lpszInner;
        Layout(built.root.Get(), test.nSlotWidth, 20);
        EXPECT_EQ(test.nOffset, VisualChild(built.root.Get(), 0)->GetVisualOffset().x) << test.lpszInner;
    }
}

TEST(MarkupLayout, StretchedContentWiderThanItsSlotStartsLeftAndIsClipped)
{
    // The inner border has no width of its own and is stretched, but its box needs 80 in a slot of
    // 50. Centring the overflow would put it at (50 - 80) / 2 = -15, which would cut off the start
    // of the content.
    BuildResult built = Build("<Border Width='50'><Border>" + Box(80, 10) + "</Border></Border>");
    ASSERT_TRUE(built.root);
    Layout(built.root.Get(), 50, 20);
    CKTKMarkupUIElement* pInner = VisualChild(built.root.Get(), 0);
    EXPECT_EQ(0, pInner->GetVisualOffset().x);
    RECT rcClip{};
    // The return value tells whether there is a clip at all, so it is asserted before the
    // rectangle is read. The clip keeps 0 to 50 and drops the 30 that overflow on the right.
    ASSERT_TRUE(pInner->GetLayoutClip(&rcClip));
    EXPECT_EQ(0, rcClip.left);
    EXPECT_EQ(50, rcClip.right);
}

TEST(MarkupLayout, AnUnboundedSizeStaysUnboundedWithAMargin)
{
    BuildResult built = Build("<Border Margin='10'>" + Box(5, 5) + "</Border>");
    ASSERT_TRUE(built.root);
    CKTKMarkupDrawingContext dc(markup_test::GetContext());
    // INT_MAX stands for no limit. Taking the margins off it like off any other size would give
    // INT_MAX - 20, which a child would take for a real limit, so the box must still see INT_MAX
    // itself.
    built.root->Measure(&dc, INT_MAX, INT_MAX);
    auto* pBox = static_cast<CTestBox*>(VisualChild(built.root.Get(), 0));
    EXPECT_EQ(INT_MAX, pBox->m_szLastAvailable.cx);
    EXPECT_EQ(INT_MAX, pBox->m_szLastAvailable.cy);
    // The margin still counts in the result: 5 + 2 * 10 = 25.
    EXPECT_EQ(25, built.root->GetDesiredSize().cx);
}

TEST(MarkupBases, ControlsAndPanelsHoldTheirChildren)
{
    // A control without content must measure and arrange without a child and ask for no space.
    BuildResult bare = Build("<Control/>");
    ASSERT_TRUE(bare.root);
    Layout(bare.root.Get(), 100, 100);
    EXPECT_EQ(0, bare.root->GetDesiredSize().cx);
    EXPECT_EQ(0, bare.root->GetDesiredSize().cy);

    BuildResult panel = Build("<StackPanel>" + Box(10, 10) + Box(10, 10) + "</StackPanel>");
    ASSERT_TRUE(panel.root);
    EXPECT_EQ(2, panel.root->GetVisualChildrenCount());
    // An index just outside either end gives null rather than failing, and the last valid index
    // here is 1.
    EXPECT_EQ(nullptr, panel.root->GetVisualChild(-1));
    EXPECT_EQ(nullptr, panel.root->GetVisualChild(2));

    // The first text breaks the limit of one child, the second puts an object that is not an
    // element into a panel. Both must fail the build instead of dropping the extra object.
    const struct {
        const char* lpszText;
        const wchar_t* lpszError;
    } failures[] = {
        {"<Page><Border/><Border/></Page>",
         L"'CKTKMarkupPage' already has a child and cannot add 'CKTKMarkupBorder'. 'CKTKMarkupPage' can accept only one child."},
        {"<StackPanel><SolidColorBrush/></StackPanel>",
         L"'CKTKMarkupSolidColorBrush' object cannot be added to 'CKTKMarkupUIElementCollection'. Object cannot be "
         L"converted to type 'CKTKMarkupUIElement'"},
    };
    for (const auto& failure : failures) {
        BuildResult built = Build(failure.lpszText);
        EXPECT_FALSE(built.root) << failure.lpszText;
        // The message is looked for as a part of the error, so the error may carry more text
        // around it.
        EXPECT_NE(std::wstring::npos, built.error.find(failure.lpszError)) << failure.lpszText;
    }
}

TEST(MarkupBases, APanelIsHitOnlyWithABackground)
{
    // What counts is whether a background brush is set, not whether it shows: a transparent brush
    // makes the element a hit target, and no brush lets the point fall through. The same holds for
    // the border.
    const struct {
        const char* lpszText;
        bool bHit;
    } cases[] = {
        {"<StackPanel/>", false},
        {"<StackPanel Background='Transparent'/>", true},
        {"<Border/>", false},
        {"<Border Background='Red'/>", true},
    };
    for (const auto& test : cases) {
        BuildResult built = Build(test.lpszText);
        ASSERT_TRUE(built.root) << test.lpszText;
        Layout(built.root.Get(), 50, 50);
        EXPECT_EQ(test.bHit, built.root->InputHitTest(20, 20) == built.root.Get()) << test.lpszText;
    }
}

// A control's "Padding" is the border's and its "Background" the panel's:
// a value written under any owner's name is the one the element reads.
TEST(MarkupBases, AControlSharesPaddingWithTheBorderAndBackgroundWithThePanel)
{
    // Each value is written under one owner's name and read back through the border's padding and
    // the panel's background. The last case does the same through a style setter in the panel's
    // own resources, so the setter's property name must resolve to the shared property as well.
    const struct {
        const char* lpszText;
        int nPadding; // the left padding the root reads
        COLORREF clrBackground; // the background it reads, CLR_INVALID for none
    } cases[] = {
        {"<Button Padding='8'/>", 8, CLR_INVALID},
        {"<Button Border.Padding='8'/>", 8, CLR_INVALID},
        {"<Border Control.Padding='8'/>", 8, CLR_INVALID},
        {"<Button Background='Red'/>", 0, RGB(255, 0, 0)},
        {"<Button Panel.Background='Red'/>", 0, RGB(255, 0, 0)},
        {"<StackPanel Control.Background='Red'/>", 0, RGB(255, 0, 0)},
        {"<StackPanel><StackPanel.Resources><Style TargetType='StackPanel'>"
         "<Setter Property='Control.Background' Value='Red'/></Style></StackPanel.Resources></StackPanel>",
         0, RGB(255, 0, 0)},
    };
    for (const auto& test : cases) {
        BuildResult built = Build(test.lpszText);
        ASSERT_TRUE(built.root) << test.lpszText << ": " << std::string(built.error.begin(), built.error.end());
        const auto* pPadding =
            static_cast<const CKTKMarkupThickness*>(built.root->GetValue(CKTKMarkupBorder::m_pPaddingProperty));
        // The -1 keeps a missing value apart from a padding of zero. The cases that expect 0
        // therefore also check that an element with no padding written still has a thickness to
        // read.
        EXPECT_EQ(test.nPadding, pPadding ? pPadding->left : -1) << test.lpszText;
        const auto* pBackground =
            static_cast<const CKTKMarkupBrush*>(built.root->GetValue(CKTKMarkupPanel::m_pBackgroundProperty));
        EXPECT_EQ(test.clrBackground, pBackground ? pBackground->GetBrushColor() : CLR_INVALID) << test.lpszText;
    }

    // The padding takes its room around the button's content.
    BuildResult plain = Build("<Button HorizontalAlignment='Left' VerticalAlignment='Top'>" + Box(10, 10) +
                              "</Button>");
    // Comparing with the plain button cancels out whatever the button adds by itself. What remains
    // is the padding on both sides, 8 + 8 = 16.
    BuildResult padded = Build("<Button Border.Padding='8' HorizontalAlignment='Left' VerticalAlignment='Top'>" +
                               Box(10, 10) + "</Button>");
    ASSERT_TRUE(plain.root && padded.root);
    Layout(plain.root.Get(), 100, 100);
    Layout(padded.root.Get(), 100, 100);
    EXPECT_EQ(plain.root->GetDesiredSize().cx + 16, padded.root->GetDesiredSize().cx);
}

TEST(MarkupBorder, FrameAndPaddingSurroundTheChild)
{
    // Frame and padding take 2 + 3 = 5 on each side, so the border needs 10 + 2 * 5 = 20 and the
    // box lies from 5 to 15. The left and top alignment matters: a border stretched over 100 would
    // give the box a slot that ends at 95.
    BuildResult built = Build("<Border BorderThickness='2' Padding='3' HorizontalAlignment='Left' "
                              "VerticalAlignment='Top'>" + Box(10, 10) + "</Border>");
    ASSERT_TRUE(built.root);
    Layout(built.root.Get(), 100, 100);
    EXPECT_EQ(20, built.root->GetDesiredSize().cx);
    EXPECT_EQ(20, built.root->GetDesiredSize().cy);
    const RECT rc = FinalRect(built.root.Get(), 0);
    EXPECT_EQ(5, rc.left);
    EXPECT_EQ(5, rc.top);
    EXPECT_EQ(15, rc.right);
    EXPECT_EQ(15, rc.bottom);
}

TEST(MarkupBorder, DrawsRoundedCornersAndKeepsTheBackgroundInsideTheFrame)
{
    // The radii run clockwise from the top left, so '4, 0, 4, 0' leaves the corners at 0,0 and
    // 19,19 white and fills the other two. A frame of 12 on both sides needs 24 of the 20 there
    // are, so no inside is left and even the middle has the frame's colour. With a frame of 2,
    // column 1 is still frame and column 10 is background.
    const struct {
        const char* lpszText;
        int x;
        int y;
        COLORREF clr;
    } pixels[] = {
        // Rounded top left and bottom right only.
        {"<Border Background='Red' CornerRadius='4, 0, 4, 0'/>", 0, 0, RGB(255, 255, 255)},
        {"<Border Background='Red' CornerRadius='4, 0, 4, 0'/>", 19, 0, RGB(255, 0, 0)},
        {"<Border Background='Red' CornerRadius='4, 0, 4, 0'/>", 19, 19, RGB(255, 255, 255)},
        {"<Border Background='Red' CornerRadius='4, 0, 4, 0'/>", 0, 19, RGB(255, 0, 0)},
        {"<Border Background='Red' CornerRadius='4, 0, 4, 0'/>", 10, 10, RGB(255, 0, 0)},
        // A frame wider than the element: frame drawn, no background.
        {"<Border Background='Red' BorderBrush='Blue' BorderThickness='12'/>", 10, 10, RGB(0, 0, 255)},
        {"<Border Background='Red' BorderBrush='Blue' BorderThickness='2'/>", 1, 10, RGB(0, 0, 255)},
        {"<Border Background='Red' BorderBrush='Blue' BorderThickness='2'/>", 10, 10, RGB(255, 0, 0)},
    };
    for (const auto& pixel : pixels) {
        BuildResult built = Build(pixel.lpszText);
        ASSERT_TRUE(built.root) << pixel.lpszText;
        // The layout and the bitmap have the same size, so the pixels 0 and 19 are the outermost
        // ones of the border.
        Layout(built.root.Get(), 20, 20);
        CTestBitmap bitmap(20, 20);
        CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
        built.root->Render(&dc);
        EXPECT_EQ(pixel.clr, bitmap.GetPixel(pixel.x, pixel.y)) << pixel.lpszText << " at " << pixel.x << "," << pixel.y;
    }
}

TEST(MarkupCanvas, PlacesChildrenByTheirOffsetsAndAsksForNoSpace)
{
    // The first box hangs on the right edge: 200 - 10 - 50 = 140, and without a vertical offset
    // its top is 0. The second sets both Left and Right, where Left wins with 5, and its Bottom
    // gives 100 - 4 - 10 = 86.
    BuildResult built = Build("<Canvas>" + Box(50, 10, "Canvas.Right='10'") +
                              Box(50, 10, "Canvas.Left='5' Canvas.Right='10' Canvas.Bottom='4'") + "</Canvas>");
    ASSERT_TRUE(built.root);
    Layout(built.root.Get(), 200, 100);
    // The boxes do not count in the desired size, although both have a size and an offset.
    EXPECT_EQ(0, built.root->GetDesiredSize().cx);
    EXPECT_EQ(0, built.root->GetDesiredSize().cy);
    EXPECT_EQ(140, FinalRect(built.root.Get(), 0).left);
    EXPECT_EQ(0, FinalRect(built.root.Get(), 0).top);
    EXPECT_EQ(5, FinalRect(built.root.Get(), 1).left);
    EXPECT_EQ(86, FinalRect(built.root.Get(), 1).top);
}

TEST(MarkupPanels, DockPanelDocksAndFillsWithTheLastChild)
{
    // The only child is also the last one, so it fills the whole panel and its docking to the top
    // has no effect.
    BuildResult single = Build("<DockPanel>" + Box(10, 10, "DockPanel.Dock='Top'") + "</DockPanel>");
    ASSERT_TRUE(single.root);
    Layout(single.root.Get(), 100, 80);
    const RECT rcFill = FinalRect(single.root.Get(), 0);
    EXPECT_EQ(100, rcFill.right);
    EXPECT_EQ(80, rcFill.bottom);

    // The docked box is wider than the panel and keeps its 150. The rest would be 100 - 150 = -50
    // wide and must be held at 0, or the last child would get a rectangle with a negative width.
    // The lower case 'left' also has to convert.
    BuildResult wide = Build("<DockPanel>" + Box(150, 10, "DockPanel.Dock='left'") + Box(10, 10) + "</DockPanel>");
    ASSERT_TRUE(wide.root);
    CKTKMarkupDrawingContext dc(markup_test::GetContext());
    wide.root->Measure(&dc, 100, 80);
    // The direct call hands the panel exactly 100 by 80, without the size handling that Arrange
    // does around it. Measure still has to run first, as docking uses the children's measured
    // sizes.
    static_cast<CKTKMarkupDockPanel*>(wide.root.Get())->ArrangeOverride(100, 80);
    EXPECT_EQ(150, FinalRect(wide.root.Get(), 0).right);
    const RECT rcRest = FinalRect(wide.root.Get(), 1);
    EXPECT_EQ(0, rcRest.right - rcRest.left);
}

TEST(MarkupPanels, StackPanelSumsAlongItsOrientation)
{
    // Along the stack the sizes add up, 10 + 15 = 25, and across it the largest counts, 30.
    BuildResult vertical = Build("<StackPanel>" + Box(30, 10) + Box(20, 15) + "</StackPanel>");
    ASSERT_TRUE(vertical.root);
    Layout(vertical.root.Get(), 100, 100);
    EXPECT_EQ(30, vertical.root->GetDesiredSize().cx);
    EXPECT_EQ(25, vertical.root->GetDesiredSize().cy);
    // Children are measured without a limit along the stack, so a child can ask for its full
    // height even when the panel is shorter.
    EXPECT_EQ(INT_MAX, static_cast<CTestBox*>(VisualChild(vertical.root.Get(), 0))->m_szLastAvailable.cy);
    EXPECT_EQ(10, FinalRect(vertical.root.Get(), 1).top);
    // Across the stack a child gets the panel's full width as its slot, not the width it asked
    // for.
    EXPECT_EQ(100, FinalRect(vertical.root.Get(), 1).right);

    // With the other orientation the two directions swap: 30 + 20 = 50 wide, and the taller box
    // gives 15.
    BuildResult horizontal = Build("<StackPanel Orientation='Horizontal'>" + Box(30, 10) + Box(20, 15) + "</StackPanel>");
    ASSERT_TRUE(horizontal.root);
    Layout(horizontal.root.Get(), 100, 100);
    EXPECT_EQ(50, horizontal.root->GetDesiredSize().cx);
    EXPECT_EQ(15, horizontal.root->GetDesiredSize().cy);
    EXPECT_EQ(30, FinalRect(horizontal.root.Get(), 1).left);
}

TEST(MarkupPanels, WrapPanelBreaksLines)
{
    // The second box would end at 60 + 60 = 120, beyond 100, and starts a new line; the third fits
    // there, as 60 + 30 = 90. The panel is as wide as its longest line, 90, and as high as both
    // lines together, 10 + 12 = 22.
    BuildResult built = Build("<WrapPanel HorizontalAlignment='Left' VerticalAlignment='Top'>" + Box(60, 10) +
                              Box(60, 12) + Box(30, 5) + "</WrapPanel>");
    ASSERT_TRUE(built.root);
    Layout(built.root.Get(), 100, 100);
    EXPECT_EQ(90, built.root->GetDesiredSize().cx);
    EXPECT_EQ(22, built.root->GetDesiredSize().cy);
    // The third box is 5 high but gets the full height of its line, from 10 to 22.
    const RECT expected[] = {{0, 0, 60, 10}, {0, 10, 60, 22}, {60, 10, 90, 22}};
    for (int i = 0; i < 3; ++i) {
        const RECT rc = FinalRect(built.root.Get(), i);
        EXPECT_TRUE(::EqualRect(&expected[i], &rc)) << i;
    }
}

TEST(MarkupPanels, UniformGridComputesItsCells)
{
    // The extra attributes go to the last box, the others are plain.
    auto children = [](int nCount, const std::string& strLast = "") {
        std::string text;
        for (int i = 0; i < nCount; ++i)
            text += Box(10, 10, i == nCount - 1 ? strLast : "");
        return text;
    };
    // With neither count given the grid takes the smallest square that holds the children: five
    // need 3 by 3. With two columns the rows are 5 / 2 rounded up, 3. Negative counts work like
    // counts that are not set. A collapsed child is not counted, so four visible ones give 2 by 2.
    // The second child's left edge is one column of the 90, so 30 or 45, or 0 where a first column
    // of 2 out of 3 pushes it to the next row.
    const struct {
        const char* lpszAttributes;
        std::string strChildren;
        int nColumns;
        int nRows;
        int nSecondLeft;
    } cases[] = {
        {"", children(5), 3, 3, 30},
        {"Columns='2'", children(5), 2, 3, 45},
        {"Columns='3' FirstColumn='2'", children(5), 3, 3, 0},
        {"Rows='-2'", children(5), 3, 3, 30},
        {"Rows='-2' Columns='-1'", children(1), 1, 1, 0},
        {"", children(4) + Box(10, 10, "Visibility='Collapsed'"), 2, 2, 45},
    };
    for (const auto& test : cases) {
        BuildResult built = Build(std::string("<UniformGrid ") + test.lpszAttributes + ">" + test.strChildren +
                                  "</UniformGrid>");
        ASSERT_TRUE(built.root) << test.lpszAttributes;
        Layout(built.root.Get(), 90, 90);
        auto* pGrid = static_cast<CKTKMarkupUniformGrid*>(built.root.Get());
        EXPECT_EQ(test.nColumns, pGrid->GetComputedColumns()) << test.lpszAttributes;
        EXPECT_EQ(test.nRows, pGrid->GetComputedRows()) << test.lpszAttributes;
        // The case with a single child has no second rectangle to read, so its expected left edge
        // is not compared.
        if (pGrid->GetVisualChildrenCount() > 1) {
            EXPECT_EQ(test.nSecondLeft, FinalRect(pGrid, 1).left) << test.lpszAttributes;
        }
        // No pixel is compared here; the grid just has to get through drawing with each of the
        // computed counts.
        CTestBitmap bitmap(90, 90);
        CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
        pGrid->Render(&dc);
    }
}

TEST(MarkupPanels, UniformGridStartsAtTheFirstColumnAndSkipsCollapsedChildren)
{
    // The first child skips two columns of 30 and lands at 60, the last column, so the second one
    // wraps to the start of the next row.
    BuildResult first = Build("<UniformGrid Columns='3' FirstColumn='2'>" + Box(10, 10) + Box(10, 10) + "</UniformGrid>");
    ASSERT_TRUE(first.root);
    Layout(first.root.Get(), 90, 90);
    EXPECT_EQ(60, FinalRect(first.root.Get(), 0).left);
    EXPECT_EQ(0, FinalRect(first.root.Get(), 1).left);
    // (2 + 2 + 2) / 3 rows.
    EXPECT_EQ(45, FinalRect(first.root.Get(), 1).top);

    // The collapsed child comes first and uses up no cell, so the visible one gets the cell at
    // 0,0. It keeps its index 1 among the visual children.
    BuildResult collapsed = Build("<UniformGrid Columns='2'>" + Box(10, 10, "Visibility='Collapsed'") + Box(10, 10) +
                                  "</UniformGrid>");
    ASSERT_TRUE(collapsed.root);
    Layout(collapsed.root.Get(), 90, 90);
    EXPECT_EQ(0, FinalRect(collapsed.root.Get(), 1).left);
    EXPECT_EQ(0, FinalRect(collapsed.root.Get(), 1).top);
}

TEST(MarkupKeyboardNavigation, TabNavigationNamesConvertInAnyCase)
{
    // The names are given in mixed case on purpose: they must convert whatever their case, while
    // an unknown name fails the build with an error.
    for (const char* lpszName : {"Continue", "once", "CYCLE", "None", "contained", "Local"}) {
        BuildResult built = Build(std::string("<Border KeyboardNavigation.TabNavigation='") + lpszName + "'/>");
        EXPECT_TRUE(built.root) << lpszName;
    }
    BuildResult bad = Build("<Border KeyboardNavigation.TabNavigation='Around'/>");
    EXPECT_FALSE(bad.root);
    EXPECT_FALSE(bad.error.empty());
}

TEST(MarkupKeyboardNavigation, TabAndArrowsMoveNoFocus)
{
    // The markup sets up what keyboard navigation would need, with two focusable elements, tab
    // indexes and a cycling panel, so that focus staying put is not just for want of a target.
    BuildResult built = Build("<StackPanel KeyboardNavigation.TabNavigation='Cycle'>"
                              "<Border Height='10' Focusable='True' KeyboardNavigation.TabIndex='1'/>"
                              "<Border Height='10' Focusable='True' KeyboardNavigation.TabIndex='2'/></StackPanel>");
    ASSERT_TRUE(built.root) << built.error;
    Layout(built.root.Get(), 100, 100);
    CKTKMarkupUIElement* pFirst = VisualChild(built.root.Get(), 0);
    CKTKMarkupUIElement* pSecond = VisualChild(built.root.Get(), 1);
    // The focus flag is set by hand on the first element, which gives the key presses below a
    // known state to change.
    pFirst->SetValue(CKTKMarkupInputElement::m_pIsKeyboardFocusedProperty, CKTKMarkupBool::CreateTrueValue());
    markup_test::CTestHostWindow host(markup_test::GetContext(), 100, 100);
    host.SetRoot(built.root.Get());
    // A property without a value counts as not focused.
    auto focused = [](CKTKMarkupUIElement* pElement) {
        const CKTKMarkupObject* pValue = pElement->GetValue(CKTKMarkupInputElement::m_pIsKeyboardFocusedProperty);
        return pValue && BOOL(*static_cast<const CKTKMarkupBool*>(pValue));
    };
    // Each key must come back as not handled and leave both flags alone. The flags are not reset
    // between keys, so a move by one key would also show up at the next.
    for (WPARAM key : {VK_TAB, VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP}) {
        EXPECT_FALSE(host.Post(WM_KEYDOWN, key, 0)) << key;
        EXPECT_TRUE(focused(pFirst)) << key;
        EXPECT_FALSE(focused(pSecond)) << key;
    }
}

} // namespace

namespace {

TEST(MarkupWindowContainer, TheHostedWindowFollowsItsBoundsAndHidesOnlyWhenClippedOut)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    markup_test::CTestHostWindow host(pContext);
    // The window starts visible at 0,0 with a size of 5 by 5, which differs from the bounds the
    // container gives it. The checks below can thus pass only if the container has moved and
    // resized it.
    HWND hChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, host.GetHwnd(), nullptr,
                                    nullptr, nullptr);
    ASSERT_TRUE(hChild);
    BuildResult built = Build("<Canvas Width='100' Height='100' ClipToBounds='True'>"
                              "<WindowContainer Canvas.Left='10' Canvas.Top='20'/></Canvas>");
    ASSERT_TRUE(built.root);
    auto* pContainer = static_cast<CKTKMarkupWindowContainer*>(VisualChild(built.root.Get(), 0));
    pContainer->SetWindow(hChild, 30, 20);
    Layout(built.root.Get(), 100, 100);
    // The clip stands for the part of the host that a paint covers. SelectClipRgn works with a
    // copy of the region, so the region can be deleted at once.
    auto render = [&](const RECT& rcClip) {
        CTestBitmap bitmap(200, 200);
        HRGN hRgn = ::CreateRectRgnIndirect(&rcClip);
        ::SelectClipRgn(bitmap.GetDC(), hRgn);
        ::DeleteObject(hRgn);
        CKTKMarkupDrawingContext dc(pContext, bitmap.GetDC());
        built.root->Render(&dc);
    };
    // The window is placed during Render, from the container's place in the drawn tree, so its
    // position is checked after this call and not after Layout.
    render({0, 0, 200, 200});
    // GetWindowRect answers in screen coordinates. They are mapped to the host's client area,
    // where the canvas offsets can be compared with them.
    RECT rc{};
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, host.GetHwnd(), reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(10, rc.left);
    EXPECT_EQ(20, rc.top);
    EXPECT_EQ(30, rc.right - rc.left);
    EXPECT_TRUE(::IsWindowVisible(hChild));

    // This paint covers only an area away from the container at 10,20. A partial repaint says
    // nothing about whether the container can be seen, so the window must stay visible.
    render({150, 150, 200, 200});
    EXPECT_TRUE(::IsWindowVisible(hChild));

    // Canvas offsets do not re-arrange by themselves.
    pContainer->SetValue(CKTKMarkupCanvas::m_pLeftProperty, new CKTKMarkupInt(120));
    // At 120 the container lies wholly outside the canvas, which is 100 wide and clips to its
    // bounds, so its window has to go. No Layout follows, so the new offset must take effect
    // through the Render below.
    built.root->InvalidateArrange();
    render({0, 0, 200, 200});
    EXPECT_FALSE(::IsWindowVisible(hChild));

    // Canvas offsets do not re-arrange by themselves.
    pContainer->SetValue(CKTKMarkupCanvas::m_pLeftProperty, new CKTKMarkupInt(40));
    // From 40 to 70 the container is inside the canvas again. A window that was hidden has to come
    // back, and at the new place.
    built.root->InvalidateArrange();
    render({0, 0, 200, 200});
    EXPECT_TRUE(::IsWindowVisible(hChild));
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, host.GetHwnd(), reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(40, rc.left);
    // The container lets go of the window before it is destroyed, so it is not left with a handle
    // to a window that no longer exists.
    pContainer->SetWindow(nullptr, 0, 0);
    ::DestroyWindow(hChild);
}

// Without a clipping ancestor the host's client area clips: a container
// moved out of it hides its window instead of leaving it where it was.
TEST(MarkupWindowContainer, TheHostedWindowHidesWhenItLeavesTheHostsClientArea)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    markup_test::CTestHostWindow host(pContext, 200, 200);
    HWND hChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, host.GetHwnd(), nullptr,
                                    nullptr, nullptr);
    ASSERT_TRUE(hChild);
    // The canvas is larger than the host and does not clip to its bounds, so a container can leave
    // the host's 200 by 200 client area and still lie inside the canvas.
    BuildResult built = Build("<Canvas Width='400' Height='400'><WindowContainer Canvas.Left='10' Canvas.Top='20'/>"
                              "</Canvas>");
    ASSERT_TRUE(built.root);
    auto* pContainer = static_cast<CKTKMarkupWindowContainer*>(VisualChild(built.root.Get(), 0));
    pContainer->SetWindow(hChild, 30, 20);
    Layout(built.root.Get(), 400, 400);
    auto render = [&] {
        CTestBitmap bitmap(200, 200);
        CKTKMarkupDrawingContext dc(pContext, bitmap.GetDC());
        built.root->Render(&dc);
    };
    // Both offsets are set before the one invalidation, so the container moves in a single step.
    // Without the invalidation the render would still use the old place.
    auto moveTo = [&](int nLeft, int nTop) {
        pContainer->SetValue(CKTKMarkupCanvas::m_pLeftProperty, new CKTKMarkupInt(nLeft));
        pContainer->SetValue(CKTKMarkupCanvas::m_pTopProperty, new CKTKMarkupInt(nTop));
        built.root->InvalidateArrange();
        render();
    };
    render();
    EXPECT_TRUE(::IsWindowVisible(hChild));

    // The window is 30 by 20. At 250 it is past the right edge and at 300 past the bottom edge. At
    // 185,185 it reaches to 215 and 205, so a part still shows and it must stay visible. Each
    // hidden step is followed by a shown one, which checks that the window returns.
    const struct {
        int nLeft;
        int nTop;
        bool bShown;
    } steps[] = {{250, 20, false}, {40, 20, true}, {10, 300, false}, {185, 185, true}};
    for (const auto& step : steps) {
        moveTo(step.nLeft, step.nTop);
        // The double negation turns the BOOL into a plain bool, so it compares properly with the
        // expected value.
        EXPECT_EQ(step.bShown, !!::IsWindowVisible(hChild)) << step.nLeft << "," << step.nTop;
        // The position is compared only for shown steps; where a hidden window lies is left open.
        if (step.bShown) {
            RECT rc{};
            ::GetWindowRect(hChild, &rc);
            ::MapWindowPoints(nullptr, host.GetHwnd(), reinterpret_cast<POINT*>(&rc), 2);
            EXPECT_EQ(step.nLeft, rc.left);
            EXPECT_EQ(step.nTop, rc.top);
        }
    }
    // As above, the container gives up the window first and the window is destroyed after that.
    pContainer->SetWindow(nullptr, 0, 0);
    ::DestroyWindow(hChild);
}

} // namespace

} // namespace markup_layout_test
