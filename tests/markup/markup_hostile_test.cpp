// Hostile texts: nesting deep enough to exhaust the stack, properties
// whose callbacks act on elements set on other objects, triggers that
// switch each other for ever, definitions taken away after layout, bad star
// sizes and numbers too large for their types. Each must give a tree with
// sane sizes or a clean error.

#include "markup_test_support.h"

#include "toolkit/markup/MarkupButtons.h"
#include "toolkit/markup/MarkupDecorator.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupGrid.h"
#include "toolkit/markup/MarkupPanel.h"
#include "toolkit/markup/MarkupPathData.h"
#include "toolkit/markup/MarkupShapes.h"
#include "toolkit/markup/MarkupTextBlock.h"
#include "toolkit/markup/MarkupThickness.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <string>
#include <vector>

// Named: test sources are compiled together in batches.
namespace markup_hostile {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CTestBitmap;

// One way of nesting elements: Nested writes before, then open many times, the centre, close
// equally often, and after. The two level counts let it reach an exact total depth whatever stands
// around and inside the repeated part.
struct NestingCase {
    const char* name;
    // Must open exactly one level, because Nested repeats it once for each level it still needs.
    std::string open;
    std::string close;
    // Around the nested levels and at their centre, with the levels that
    // these open.
    std::string before;
    // The levels in the text before count towards the limit too: the Span case needs a TextBlock
    // around it, which uses up one.
    int nBeforeLevels;
    std::string centre;
    int nCentreLevels;
    std::string after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would print the parameter as raw bytes.
void PrintTo(const NestingCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds a text whose deepest element lies exactly nLevels deep. nLevels must be at least the
// levels of before and centre together.
std::string Nested(const NestingCase& c, int nLevels)
{
    std::string text = c.before;
    // For 1000 levels of StackPanel this is 1000 - 0 - 1 = 999, with the TextBlock at the centre
    // as the last level. For Span it is 1000 - 1 - 0 = 999 inside the outer TextBlock.
    const int nInner = nLevels - c.nBeforeLevels - c.nCentreLevels;
    // With 100000 levels the text is large, so it is allocated once. The 64 leaves room for
    // before, centre and after; it is no limit, as the string can still grow.
    text.reserve(nInner * (c.open.size() + c.close.size()) + 64);
    for (int i = 0; i < nInner; ++i)
        text += c.open;
    text += c.centre;
    for (int i = 0; i < nInner; ++i)
        text += c.close;
    return text + c.after;
}

// An empty fixture that only carries the parameter, so both tests below run with each way of
// nesting.
class MarkupDeepNesting : public ::testing::TestWithParam<NestingCase> {};

// The greatest depth the builder accepts must also be survived by everything done with the tree
// afterwards: measuring, arranging, drawing, hit testing and releasing it.
TEST_P(MarkupDeepNesting, AThousandLevelsBuildLayOutDrawAndRelease)
{
    BuildResult built = Build(Nested(GetParam(), CKTKMarkupBuilder::kMaxNesting));
    ASSERT_TRUE(built.root) << built.error;
    CKTKMarkupContext* pContext = markup_test::GetContext();
    // The context is shared between tests, so its preference is saved here and put back after the
    // loop. The loop holds only EXPECT checks, which do not return early, so the restoring line is
    // reached.
    const BOOL bGdiPlus = pContext->IsGdiPlusPreferred();
    for (const BOOL bUseGdiPlus : {FALSE, TRUE}) {
        pContext->SetGdiPlusPreferred(bUseGdiPlus);
        CTestBitmap bitmap(60, 40);
        CKTKMarkupDrawingContext dc(pContext, bitmap.GetDC());
        // Measure, Arrange and Render depend on each other in this order, and the hit test after
        // them needs the arranged rectangles.
        built.root->Measure(&dc, 60, 40);
        built.root->Arrange({0, 0, 60, 40});
        built.root->Render(&dc);
        const SIZE size = built.root->GetDesiredSize();
        // However deep the tree, the desired size must be neither negative nor larger than the
        // room offered.
        EXPECT_TRUE(size.cx >= 0 && size.cx <= 60 && size.cy >= 0 && size.cy <= 40) << size.cx << " x " << size.cy;
        EXPECT_NE(nullptr, built.root->InputHitTest(1, 1));
    }
    pContext->SetGdiPlusPreferred(bGdiPlus);
    // Releases the tree inside the test body, so that tearing down a thousand levels is plainly
    // part of what is tested.
    built.root.Reset();
}

// Going over by a single level must be refused, and going over by far must be refused at the same
// place in the text, without first working through all the deeper levels.
TEST_P(MarkupDeepNesting, DeeperTextsAreRefusedWithThePlaceOfTheFirstLevelTooMany)
{
    for (const int nLevels : {CKTKMarkupBuilder::kMaxNesting + 1, 100000}) {
        // Started before the text is made, so the time limit below covers both making and building
        // it.
        const auto start = std::chrono::steady_clock::now();
        const std::string text = Nested(GetParam(), nLevels);
        BuildResult built = Build(text);
        EXPECT_FALSE(built.root);
        // The 1000 is written out and must match kMaxNesting. The text ends just before the
        // position, so whatever follows it can be read as a number.
        const std::wstring expected = L"Elements are nested deeper than 1000 levels. Line 1, position ";
        // Must stop the test on a mismatch, because the number is parsed from what follows this
        // prefix.
        ASSERT_EQ(expected, built.error.substr(0, expected.size())) << built.error;
        // The position lies in the first tag too many.
        const size_t nTagStart = GetParam().before.size() +
                                 (CKTKMarkupBuilder::kMaxNesting - GetParam().nBeforeLevels) * GetParam().open.size();
        // The conversion ends at the first character that is not a digit, so text after the
        // position does no harm. For StackPanel the tag starts at offset 1000 * 12 = 12000; for
        // Span it is 11 + 999 * 6 = 6005.
        const size_t nPosition = std::stoul(built.error.substr(expected.size()));
        // The tag's offset counts from 0, so a position counted from 1 is already greater at the
        // tag's first character.
        EXPECT_GT(nPosition, nTagStart) << nLevels;
        // Allows any place within the tag and the one just behind it. At one level too many the
        // offending tag can be the centre's, which is no longer than open in these cases.
        EXPECT_LE(nPosition, nTagStart + GetParam().open.size() + 1) << nLevels;
        // A generous limit that still catches work growing with the square of the depth.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << nLevels;
    }
}

// A panel, a decorator with a single child, and an inline element within text. The plain x at the
// centre of the Span case is text and not an element, so it adds no level.
INSTANTIATE_TEST_SUITE_P(Markup, MarkupDeepNesting, ::testing::Values(
    NestingCase{"StackPanel", "<StackPanel>", "</StackPanel>", "", 0, "<TextBlock>x</TextBlock>", 1, ""},
    NestingCase{"Border", "<Border Background='White' BorderBrush='Red' BorderThickness='1'>", "</Border>", "", 0,
                "<Rectangle Width='3' Height='3' Fill='Red'/>", 1, ""},
    NestingCase{"Span", "<Span>", "</Span>", "<TextBlock>", 1, "x", 0, "</TextBlock>"}));

// Each style is written after the one it is based on, and the text block uses the last: for 3
// styles s0, s1 on s0, s2 on s1, and the block uses s2. The elements themselves stay shallow, so
// only the chain of styles grows. nStyles must be at least 1.
std::string ChainedStyles(int nStyles)
{
    std::string text = "<Border><Border.Resources><Style x:Key='s0'/>";
    for (int i = 1; i < nStyles; ++i)
        text += "<Style x:Key='s" + std::to_string(i) + "' BasedOn='{StaticResource s" + std::to_string(i - 1) + "}'/>";
    return text + "</Border.Resources><TextBlock Style='{StaticResource s" + std::to_string(nStyles - 1) +
           "}'>x</TextBlock></Border>";
}

// The chain has the same limit as nesting: 1000 styles build, lay out and draw, while 1001 are
// refused.
TEST(MarkupHostileStyles, ChainsOfBasedOnStylesAreBoundedLikeNesting)
{
    BuildResult built = Build(ChainedStyles(CKTKMarkupBuilder::kMaxNesting));
    ASSERT_TRUE(built.root) << built.error;
    CTestBitmap bitmap(60, 40);
    CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
    built.root->Measure(&dc, 60, 40);
    built.root->Arrange({0, 0, 60, 40});
    built.root->Render(&dc);
    // Releases the longest permitted chain before the refused ones are tried.
    built.root.Reset();

    // One style too many, and a chain far past the limit.
    for (const int nStyles : {CKTKMarkupBuilder::kMaxNesting + 1, 20000}) {
        BuildResult refused = Build(ChainedStyles(nStyles));
        EXPECT_FALSE(refused.root);
        EXPECT_EQ(0u, refused.error.find(L"Styles are based on each other deeper than 1000 levels. Line 1"))
            << refused.error.substr(0, 100);
    }
}

// An attribute value of extensions nested nLevels deep around the key "k".
std::string NestedExtensions(const char* lpszAttribute, int nLevels)
{
    // Two levels give {StaticResource {StaticResource k}}.
    std::string value;
    // A level takes 17 characters, 16 for the opening part with its space and one for the closing
    // brace. The 2 covers the key.
    value.reserve(nLevels * 17 + 2);
    for (int i = 0; i < nLevels; ++i)
        value += "{StaticResource ";
    value += 'k';
    value.append(nLevels, '}');
    // No resource called k is defined, so a text whose depth is accepted still fails, but with the
    // error for a missing resource. That is how the cases at the limit are told from those beyond
    // it.
    return std::string("<Border ") + lpszAttribute + "='" + value + "'/>";
}

// Two triggers that set the property each of them watches to the value
// that switches on the other.
const char kFlippingTriggers[] =
    "<Style.Triggers>"
    "<Trigger Property='Border.Tag' Value='1'><Trigger.Setters><Setter Property='Border.Tag' Value='2'/>"
    "</Trigger.Setters></Trigger>"
    "<Trigger Property='Border.Tag' Value='2'><Trigger.Setters><Setter Property='Border.Tag' Value='1'/>"
    "</Trigger.Setters></Trigger>"
    "</Style.Triggers>";

// One text and its outcome: either it builds and is laid out and drawn, or it fails with an error
// that starts as given.
struct HostileText {
    // Also used as the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string text;
    // The start of the build error; null when the text builds a tree.
    const wchar_t* lpszError;
};

// Prints the case's name alone, as the texts can be more than a million characters long.
void PrintTo(const HostileText& c, std::ostream* os)
{
    *os << c.name;
}

class MarkupHostileTexts : public ::testing::TestWithParam<HostileText> {};

// Both outcomes are held to the same time limit, so a text that never settles fails even if it
// would have ended in the right error.
TEST_P(MarkupHostileTexts, BuildATreeOrFailCleanly)
{
    const auto start = std::chrono::steady_clock::now();
    BuildResult built = Build(GetParam().text);
    // A null error means the text must build.
    if (GetParam().lpszError) {
        EXPECT_FALSE(built.root);
        // Only the start is compared, and the printed message is cut, because an error may quote a
        // very long text.
        EXPECT_EQ(0u, built.error.find(GetParam().lpszError)) << built.error.substr(0, 120);
    } else {
        ASSERT_TRUE(built.root) << built.error;
        CTestBitmap bitmap(60, 40);
        CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
        // A tree that builds is also laid out and drawn, since a value set on an unfitting object
        // might do harm only when it is used.
        built.root->Measure(&dc, 60, 40);
        built.root->Arrange({0, 0, 60, 40});
        built.root->Render(&dc);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Ends before the resource's name, so it fits whichever key was looked up.
const wchar_t kNotFound[] = L"Cannot find resource named";
// As in the nesting test, the depth is part of the text and must follow the builder's limit.
const wchar_t kExtensionsTooDeep[] = L"Markup extensions are nested deeper than 1000 levels. Line 1, position ";
const wchar_t kTriggersLoop[] =
    L"Style triggers change each other's properties deeper than 1000 levels. Line 1, position ";

// A depth of 1000 gets as far as the lookup, and 1001 is refused for its depth. In the trigger
// cases a value of 1 sets 2, which sets 1 again, so only the depth limit ends the exchange. They
// cover a Tag written before its style, one written after it, and a font size of 20 that arrives
// by inheritance and then flips between 20 and 21.
INSTANTIATE_TEST_SUITE_P(Markup, MarkupHostileTexts, ::testing::Values(
    HostileText{"TagExtensionsAtTheLimit", NestedExtensions("Tag", 1000), kNotFound},
    HostileText{"TagExtensionsOneTooDeep", NestedExtensions("Tag", 1001), kExtensionsTooDeep},
    HostileText{"TagExtensions10000Deep", NestedExtensions("Tag", 10000), kExtensionsTooDeep},
    HostileText{"TagExtensions100000Deep", NestedExtensions("Tag", 100000), kExtensionsTooDeep},
    HostileText{"BackgroundExtensionsAtTheLimit", NestedExtensions("Background", 1000), kNotFound},
    HostileText{"BackgroundExtensions10000Deep", NestedExtensions("Background", 10000), kExtensionsTooDeep},
    HostileText{"BackgroundExtensions100000Deep", NestedExtensions("Background", 100000), kExtensionsTooDeep},
    // Owner-qualified properties whose change callbacks act on elements,
    // set on objects of other kinds.
    HostileText{"CursorOnABrush",
                "<Border><Border.Background><SolidColorBrush Color='Red' Border.Cursor='Hand'/>"
                "</Border.Background></Border>",
                nullptr},
    HostileText{"CursorOnAGradientBrush",
                "<Border><Border.Background><LinearGradientBrush Border.Cursor='Hand'/></Border.Background></Border>",
                nullptr},
    HostileText{"CursorOnAColumnDefinition",
                "<Grid><Grid.ColumnDefinitions><ColumnDefinition Border.Cursor='Hand'/></Grid.ColumnDefinitions>"
                "</Grid>",
                nullptr},
    HostileText{"CursorOnAStyle",
                "<Border><Border.Resources><Style x:Key='s' Border.Cursor='Hand'/></Border.Resources></Border>",
                nullptr},
    HostileText{"IsCheckedOnABorder", "<Border CheckBox.IsChecked='True'/>", nullptr},
    HostileText{"IsCheckedOnAPlainButton", "<Button CheckBox.IsChecked='True'/>", nullptr},
    HostileText{"IsCheckedOnABrush",
                "<Border><Border.Background><SolidColorBrush RadioButton.IsChecked='True'/></Border.Background>"
                "</Border>",
                nullptr},
    HostileText{"TriggersFlippingATagWhenStylesAreApplied",
                std::string("<Border Tag='1'><Border.Style><Style>") + kFlippingTriggers +
                    "</Style></Border.Style></Border>",
                kTriggersLoop},
    HostileText{"TriggersFlippingATagSetAfterTheStyle",
                std::string("<StackPanel><StackPanel.Resources><Style x:Key='flip'>") + kFlippingTriggers +
                    "</Style></StackPanel.Resources><Border Style='{StaticResource flip}' Tag='1'/></StackPanel>",
                kTriggersLoop},
    // The parent's trigger sets a property the text inherits, and the
    // span's triggers flip it.
    HostileText{"TriggersFlippingAFontSizeTheParentsTriggerSets",
                "<Border Tag='1'><Border.Style><Style><Style.Triggers><Trigger Property='Border.Tag' Value='1'>"
                "<Trigger.Setters><Setter Property='TextBlock.FontSize' Value='20'/></Trigger.Setters></Trigger>"
                "</Style.Triggers></Style></Border.Style><TextBlock><Span><Span.Style><Style><Style.Triggers>"
                "<Trigger Property='Span.FontSize' Value='20'><Trigger.Setters>"
                "<Setter Property='Span.FontSize' Value='21'/></Trigger.Setters></Trigger>"
                "<Trigger Property='Span.FontSize' Value='21'><Trigger.Setters>"
                "<Setter Property='Span.FontSize' Value='20'/></Trigger.Setters></Trigger>"
                "</Style.Triggers></Style></Span.Style>x</Span></TextBlock></Border>",
                kTriggersLoop}),
    [](const ::testing::TestParamInfo<HostileText>& info) { return std::string(info.param.name); });

// Only the size of rc goes to Measure, while its position matters to Arrange alone. Width and
// height are taken in 32 bits, so rc must not be wider or higher than a LONG can hold.
void Layout(CKTKMarkupUIElement* pRoot, const RECT& rc)
{
    CKTKMarkupDrawingContext dc(markup_test::GetContext());
    pRoot->Measure(&dc, rc.right - rc.left, rc.bottom - rc.top);
    pRoot->Arrange(rc);
}

// The rectangle is relative to the parent, which is why moving a whole grid leaves its children's
// rectangles as they were. The child must exist and be a UI element.
RECT ChildRect(CKTKMarkupUIElement* pParent, int nIndex)
{
    return static_cast<CKTKMarkupUIElement*>(pParent->GetVisualChild(nIndex))->GetFinalRect();
}

// Puts the four edges in one string, so a single comparison covers them and a failure shows them
// all.
std::string Describe(const RECT& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

// Three 100-pixel columns and two 50-pixel rows; the child sits in the
// last cell.
const char kGrid[] =
    "<Grid><Grid.ColumnDefinitions><ColumnDefinition Width='100'/><ColumnDefinition Width='100'/>"
    "<ColumnDefinition Width='100'/></Grid.ColumnDefinitions><Grid.RowDefinitions><RowDefinition Height='50'/>"
    "<RowDefinition Height='50'/></Grid.RowDefinitions>"
    "<Rectangle Grid.Column='2' Grid.Row='1'/></Grid>";

// The grid is laid out once with three columns and two rows before the change, so cells from that
// layout exist and would show up if they were used again.
TEST(MarkupHostileGrid, DefinitionsRemovedAfterLayoutLayTheGridOutAgain)
{
    using Change = std::function<void(CKTKMarkupGrid*)>;
    // The child asks for column 2 and row 1 throughout. With two columns left, column 2 becomes
    // column 1, at 100 to 200. With no columns, one implicit column spans 0 to 300. A star
    // inserted in front gets 300 - 300 = 0 pixels, so column 2 is then the second fixed one, again
    // 100 to 200.
    const struct {
        const char* name;
        // Runs on a grid that has already been measured and arranged.
        Change change;
        // Where the child must lie after the change, for both later layouts.
        RECT rect;
    } cases[] = {
        {"last column removed", [](CKTKMarkupGrid* p) { p->GetColumnDefinitions()->RemoveAt(2); }, {100, 50, 200, 100}},
        {"all columns removed", [](CKTKMarkupGrid* p) { p->GetColumnDefinitions()->RemoveAll(); }, {0, 50, 300, 100}},
        {"all rows removed", [](CKTKMarkupGrid* p) { p->GetRowDefinitions()->RemoveAll(); }, {200, 0, 300, 100}},
        // A star column before three fixed ones that fill the grid.
        {"a column added", [](CKTKMarkupGrid* p) { p->GetColumnDefinitions()->Insert(0, new CKTKMarkupColumnDefinition); },
         {100, 50, 200, 100}},
        {"the column collection replaced",
         [](CKTKMarkupGrid* p) {
             // SetPropertyObject needs a builder as its argument, even though no text is parsed
             // here.
             CKTKMarkupBuilder builder(markup_test::GetContext());
             // The new collection is empty, so the result is the same as when all columns are
             // removed.
             p->SetPropertyObject(&builder, CKTKMarkupGrid::m_pColumnDefinitionsProperty,
                                  new CKTKMarkupColumnDefinitionCollection);
         },
         {0, 50, 300, 100}},
    };
    for (const auto& test : cases) {
        // A new grid for each case, as the change alters its definitions for good.
        BuildResult built = Build(kGrid);
        ASSERT_TRUE(built.root) << built.error;
        auto* pGrid = static_cast<CKTKMarkupGrid*>(built.root.Get());
        Layout(pGrid, {0, 0, 300, 100});
        // Confirms the starting point. Without it a wrong first layout could pass for the effect
        // of the change.
        ASSERT_EQ("200,50,300,100", Describe(ChildRect(pGrid, 0))) << test.name;
        test.change(pGrid);
        // The same size again, then the grid moved: neither may use cells
        // of the definitions that were there before.
        Layout(pGrid, {0, 0, 300, 100});
        EXPECT_EQ(Describe(test.rect), Describe(ChildRect(pGrid, 0))) << test.name;
        // Same size, different position: the child's rectangle is relative to the grid and must
        // not change.
        Layout(pGrid, {10, 10, 310, 110});
        EXPECT_EQ(Describe(test.rect), Describe(ChildRect(pGrid, 0))) << test.name;
    }
}

// A star column's width is its share divided by the sum of all shares. When that sum is zero there
// is nothing to divide by, and the columns must come out empty.
TEST(MarkupHostileGrid, StarsThatSumToNothingGetNoRoom)
{
    // A share of 0* is valid text, so two of them reach the layout with a sum of 0 although 300
    // pixels are free.
    BuildResult zero = Build("<Grid><Grid.ColumnDefinitions><ColumnDefinition Width='0*'/>"
                             "<ColumnDefinition Width='0*'/></Grid.ColumnDefinitions>"
                             "<Rectangle/><Rectangle Grid.Column='1'/></Grid>");
    ASSERT_TRUE(zero.root) << zero.error;
    Layout(zero.root.Get(), {0, 0, 300, 100});
    EXPECT_EQ("0,0,0,100", Describe(ChildRect(zero.root.Get(), 0)));
    // The first column is 0 wide, so the second starts at 0 as well.
    EXPECT_EQ("0,0,0,100", Describe(ChildRect(zero.root.Get(), 1)));

    // Shares set in code are not checked as text is: one and minus one
    // star add up to nothing.
    BuildResult opposite = Build("<Grid><Grid.ColumnDefinitions><ColumnDefinition/><ColumnDefinition/>"
                                 "</Grid.ColumnDefinitions><Rectangle/><Rectangle Grid.Column='1'/></Grid>");
    ASSERT_TRUE(opposite.root) << opposite.error;
    auto* pGrid = static_cast<CKTKMarkupGrid*>(opposite.root.Get());
    // Setting the length object directly avoids the text converter, which would refuse -1*.
    pGrid->GetColumnDefinitions()->GetDefinition(0)->SetValue(
        CKTKMarkupColumnDefinition::m_pWidthProperty, new CKTKMarkupGridLength(1.0, CKTKMarkupGridLength::unitStar));
    pGrid->GetColumnDefinitions()->GetDefinition(1)->SetValue(
        CKTKMarkupColumnDefinition::m_pWidthProperty, new CKTKMarkupGridLength(-1.0, CKTKMarkupGridLength::unitStar));
    // The sum is 1 - 1 = 0, so neither column gets any of the 300 pixels, the positive one
    // included.
    Layout(pGrid, {0, 0, 300, 100});
    EXPECT_EQ("0,0,0,100", Describe(ChildRect(pGrid, 0)));
    EXPECT_EQ("0,0,0,100", Describe(ChildRect(pGrid, 1)));
}

// Columns too large to add up in 32 bits: each cell still lies after the
// one before it, with its far edge after its near one.
TEST(MarkupHostileGrid, HugeColumnsKeepTheirCellsInOrder)
{
    // A 1 with 400 zeros is too large even for a double.
    const std::string huge = "1" + std::string(400, '0');
    // A width of 99999999999 is cut to 16777216, so the columns start at 0, 16777216 and 33554432,
    // and the last ends 5 further on. A huge negative width counts as 0. The minimums are not cut
    // that way: the first column already ends at the largest int, so the later ones are empty and
    // lie there too.
    const struct {
        std::string columns;
        const char* rects;
    } cases[] = {
        {"<ColumnDefinition Width='99999999999'/><ColumnDefinition Width='99999999999'/>"
         "<ColumnDefinition Width='5'/>",
         "0,0,16777216,100 16777216,0,33554432,100 33554432,0,33554437,100"},
        {"<ColumnDefinition Width='" + huge + "'/><ColumnDefinition Width='-" + huge + "'/><ColumnDefinition/>",
         "0,0,16777216,100 16777216,0,16777216,100 16777216,0,16777216,100"},
        {"<ColumnDefinition MinWidth='2147483647'/><ColumnDefinition MinWidth='2147483647'/>"
         "<ColumnDefinition Width='5'/>",
         "0,0,2147483647,100 2147483647,0,2147483647,100 2147483647,0,2147483647,100"},
    };
    for (const auto& test : cases) {
        // One rectangle in each column, so the three rectangles show the edges of all the cells.
        BuildResult built = Build("<Grid><Grid.ColumnDefinitions>" + test.columns + "</Grid.ColumnDefinitions>"
                                  "<Rectangle Fill='Red'/><Rectangle Grid.Column='1' Fill='Red'/>"
                                  "<Rectangle Grid.Column='2' Fill='Red'/></Grid>");
        ASSERT_TRUE(built.root) << test.columns << ": " << built.error;
        // The grid gets only 200 pixels, far less than its columns ask for, and must still not
        // reorder them.
        Layout(built.root.Get(), {0, 0, 200, 100});
        std::string rects;
        for (int i = 0; i < 3; ++i)
            rects += (i ? " " : "") + Describe(ChildRect(built.root.Get(), i));
        EXPECT_EQ(test.rects, rects) << test.columns;
        CTestBitmap bitmap(200, 100);
        CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
        // Drawing with such coordinates has to come to an end without failing; the pixels are not
        // compared.
        built.root->Render(&dc);
    }
}

// Joins the rectangles of all children with single spaces, in visual order, and gives an empty
// string when there are none.
std::string ChildRects(CKTKMarkupUIElement* pParent)
{
    std::string rects;
    for (int i = 0; i < pParent->GetVisualChildrenCount(); ++i)
        rects += (i ? " " : "") + Describe(ChildRect(pParent, i));
    return rects;
}

// Offsets and item sizes far beyond any screen are clamped as lengths are:
// each child's far edge stays after its near one, and lines follow each
// other without wrapping past 32 bits.
TEST(MarkupHostileNumbers, HugeCanvasOffsetsAndItemSizesKeepRectanglesInOrder)
{
    const std::string child = "<Rectangle Width='10' Height='20' Fill='Red'/>";
    const std::string children = child + child + child;
    // With offsets of 5 and 7 from the right and bottom, the child starts at 200 - 5 - 10 = 185
    // and 100 - 7 - 20 = 73. A huge right offset is cut to 16777216 and gives 200 - 16777216 - 10
    // = -16777026. A huge negative one would give 16777406, which is cut to 16777216 once more, so
    // the result is limited as well as the input.
    const struct {
        std::string text;
        // Items 15 wide share one line, while items 16777216 wide get a line each. When the height
        // is huge too, the lines start at 0, 16777216 and 33554432, so single sizes are limited
        // but their sums may go beyond that limit.
        const char* rects;
    } cases[] = {
        {"<Canvas><Rectangle Canvas.Left='5' Canvas.Top='7' Width='10' Height='20' Fill='Red'/>"
         "<Rectangle Canvas.Right='5' Canvas.Bottom='7' Width='10' Height='20' Fill='Red'/></Canvas>",
         "5,7,15,27 185,73,195,93"},
        {"<Canvas><Rectangle Canvas.Left='2147483647' Canvas.Top='2147483647' Width='10' Height='20' Fill='Red'/>"
         "<Rectangle Canvas.Left='-2147483647' Canvas.Top='-2147483647' Width='10' Height='20' Fill='Red'/></Canvas>",
         "16777216,16777216,16777226,16777236 -16777216,-16777216,-16777206,-16777196"},
        {"<Canvas><Rectangle Canvas.Right='2147483647' Canvas.Bottom='2147483647' Width='10' Height='20' Fill='Red'/>"
         "<Rectangle Canvas.Right='-2147483647' Canvas.Bottom='-2147483647' Width='10' Height='20' Fill='Red'/>"
         "</Canvas>",
         "-16777026,-16777136,-16777016,-16777116 16777216,16777216,16777226,16777236"},
        {"<WrapPanel ItemWidth='15' ItemHeight='25'>" + children + "</WrapPanel>",
         "0,0,15,25 15,0,30,25 30,0,45,25"},
        {"<WrapPanel ItemWidth='2147483647'>" + children + "</WrapPanel>",
         "0,0,16777216,20 0,20,16777216,40 0,40,16777216,60"},
        {"<WrapPanel ItemHeight='2147483647'>" + children + "</WrapPanel>",
         "0,0,10,16777216 10,0,20,16777216 20,0,30,16777216"},
        {"<WrapPanel ItemWidth='2147483647' ItemHeight='2147483647'>" + children + "</WrapPanel>",
         "0,0,16777216,16777216 0,16777216,16777216,33554432 0,33554432,16777216,50331648"},
        {"<WrapPanel Orientation='Vertical' ItemWidth='2147483647' ItemHeight='2147483647'>" + children +
             "</WrapPanel>",
         "0,0,16777216,16777216 16777216,0,33554432,16777216 33554432,0,50331648,16777216"},
    };
    for (const auto& test : cases) {
        BuildResult built = Build(test.text);
        ASSERT_TRUE(built.root) << test.text << ": " << built.error;
        Layout(built.root.Get(), {0, 0, 200, 100});
        // Comparing all children as one string also catches a child too many or too few.
        EXPECT_EQ(test.rects, ChildRects(built.root.Get())) << test.text;
        CTestBitmap bitmap(200, 100);
        CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
        built.root->Render(&dc);
    }
}

// A negative stroke or border side counts as none: it takes nothing from a
// size, and a border's background stays inside the border.
TEST(MarkupHostileNumbers, NegativeStrokesAndBorderSidesCountAsNone)
{
    // The flat line at y = 3 is 3 high, because a shape's size runs from the origin to its
    // farthest point. For the last border only the top and bottom sides count, 2 + 2 = 4; if the
    // padding of -3 were added as it stands, the height would be -2.
    const struct {
        const char* text;
        SIZE desired;
    } cases[] = {
        {"<Line X1='0' X2='0' Y2='10' Stroke='Red' StrokeThickness='-9'/>", {0, 10}},
        {"<Line X1='0' X2='10' Y1='3' Y2='3' Stroke='Red' StrokeThickness='-9'/>", {10, 3}},
        {"<Polyline Points='0,0 50,0' Stroke='Red' StrokeThickness='-9'/>", {50, 0}},
        {"<Polyline Points='0,0 0,50' Stroke='Red' StrokeThickness='-2147483648'/>", {0, 50}},
        {"<Border BorderThickness='-5'/>", {0, 0}},
        {"<Border BorderThickness='-5,2,-5,2' Padding='-3'/>", {0, 4}},
    };
    for (const auto& test : cases) {
        BuildResult built = Build(test.text);
        ASSERT_TRUE(built.root) << test.text << ": " << built.error;
        auto* pElement = static_cast<CKTKMarkupFrameworkElement*>(built.root.Get());
        CKTKMarkupDrawingContext dc(markup_test::GetContext());
        // Calls the element's own measuring step with no limit on the room, so a negative size
        // would show up here and not be hidden by what Measure does around it.
        const SIZE desired = pElement->MeasureOverride(&dc, INT_MAX, INT_MAX);
        EXPECT_EQ(test.desired.cx, desired.cx) << test.text;
        EXPECT_EQ(test.desired.cy, desired.cy) << test.text;
    }

    // The border covers 10 to 30 on both axes. If the sides of -5 were applied, the background
    // would grow to cover 5 to 35.
    BuildResult built = Build("<Canvas><Border Canvas.Left='10' Canvas.Top='10' Width='20' Height='20' "
                              "BorderThickness='-5' Background='Red'/></Canvas>");
    ASSERT_TRUE(built.root) << built.error;
    Layout(built.root.Get(), {0, 0, 60, 40});
    CTestBitmap bitmap(60, 40);
    CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
    built.root->Render(&dc);
    EXPECT_EQ(RGB(255, 0, 0), bitmap.GetPixel(20, 20));
    // Both this point and 32, 32 lie in the ring that a background grown by 5 pixels would paint.
    EXPECT_EQ(RGB(255, 255, 255), bitmap.GetPixel(7, 7));
    EXPECT_EQ(RGB(255, 255, 255), bitmap.GetPixel(32, 32));
}

// A negative corner radius counts as none, in both drawing back ends: the
// frame has square corners and nothing of it spreads past the border.
TEST(MarkupHostileNumbers, NegativeCornerRadiiCountAsNone)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    for (BOOL bGdiPlus : {FALSE, TRUE}) {
        // Adds the back end's name to any failure in this pass.
        SCOPED_TRACE(bGdiPlus ? "GDI+" : "GDI");
        pContext->SetGdiPlusPreferred(bGdiPlus);
        BuildResult built = Build("<Canvas><Border Canvas.Left='10' Canvas.Top='10' Width='20' Height='20' "
                                  "CornerRadius='-8' BorderThickness='2' BorderBrush='Blue' Background='Red'/>"
                                  "</Canvas>");
        ASSERT_TRUE(built.root) << built.error;
        Layout(built.root.Get(), {0, 0, 40, 40});
        CTestBitmap bitmap(40, 40);
        CKTKMarkupDrawingContext dc(pContext, bitmap.GetDC());
        built.root->Render(&dc);
        int nOutside = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                // The border covers the pixels 10 to 29 on both axes. Each pixel beyond them that
                // is not white adds 1 to the count.
                if (x < 10 || x >= 30 || y < 10 || y >= 30)
                    nOutside += bitmap.GetPixel(x, y) != RGB(255, 255, 255);
            }
        }
        EXPECT_EQ(0, nOutside) << "pixels painted past the border";
        // The four outermost pixels of the frame. A rounded corner would leave them white.
        for (const POINT pt : {POINT{10, 10}, POINT{29, 10}, POINT{10, 29}, POINT{29, 29}})
            EXPECT_EQ(RGB(0, 0, 255), bitmap.GetPixel(pt.x, pt.y)) << pt.x << "," << pt.y;
        EXPECT_EQ(RGB(255, 0, 0), bitmap.GetPixel(20, 20));
    }
    // Leaves GDI+ preferred on the shared context for the tests that follow.
    pContext->SetGdiPlusPreferred(TRUE);
}

// Repeats a child text.
std::string Repeated(const std::string& child, int nCount)
{
    // A count of 0 gives an empty text.
    std::string text;
    for (int i = 0; i < nCount; ++i)
        text += child;
    return text;
}

// Long runs of tall children add up past 32 bits: each child lies after the
// one before it, with its far edge after its near one, and the panel's own
// size stops at the end of the range.
TEST(MarkupHostileNumbers, LongRunsOfHugeChildrenStayInOrder)
{
    // Text lengths stop at 16777216, so 128 such children reach 2147483648, one more than an int
    // can hold. The 130 used below therefore run past the end of the range.
    const std::string tall = "<Rectangle Height='2147483647' Fill='Red'/>";
    const std::string wide = "<Rectangle Width='2147483647' Fill='Red'/>";
    // A child with margins takes three times the limit, 50331648. 42 of them still fit in an int
    // and the 43rd does not, which is why that case needs so few.
    const struct {
        const char* name;
        std::string text;
        RECT rc;
        // Chooses the axis that is checked: top and bottom for a vertical run, left and right for
        // a horizontal one.
        bool vertical;
    } cases[] = {
        {"vertical stack panel", "<StackPanel>" + Repeated(tall, 130) + "</StackPanel>", {0, 0, 200, 100}, true},
        {"horizontal stack panel", "<StackPanel Orientation='Horizontal'>" + Repeated(wide, 130) + "</StackPanel>",
         {0, 0, 200, 100}, false},
        {"stack panel of children with margins",
         "<StackPanel>" + Repeated("<Border Height='99999999' Margin='0,99999999,0,99999999'/>", 43) +
             "</StackPanel>",
         {0, 0, 200, 100}, true},
        {"uniform grid of one cell", "<UniformGrid Rows='1' Columns='1'>" + Repeated(tall, 70) + "</UniformGrid>",
         {0, 0, 200, 16777216}, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        BuildResult built = Build(test.text);
        ASSERT_TRUE(built.root) << built.error;
        Layout(built.root.Get(), test.rc);
        const SIZE desired = built.root->GetDesiredSize();
        // A sum that had wrapped just past the end of the range would be negative.
        EXPECT_GT(test.vertical ? desired.cy : desired.cx, 0);
        for (int i = 0; i < built.root->GetVisualChildrenCount(); ++i) {
            const RECT rc = ChildRect(built.root.Get(), i);
            const LONG nNear = test.vertical ? rc.top : rc.left;
            const LONG nFar = test.vertical ? rc.bottom : rc.right;
            // Equal edges are allowed, because a child placed at the end of the range has no room
            // left.
            EXPECT_LE(nNear, nFar) << "child " << i << ": " << Describe(rc);
            // Only the near edges are compared. They may be equal where several children lie at
            // the end of the range, but must not go back.
            if (i > 0) {
                const RECT rcBefore = ChildRect(built.root.Get(), i - 1);
                EXPECT_LE(test.vertical ? rcBefore.top : rcBefore.left, nNear) << "child " << i << ": " << Describe(rc);
            }
        }
    }
}

// Borders, padding and margins set in code (markup text stops at the
// length limit) can be anywhere in the int range: their sums stop at the
// ends of the range instead of wrapping to the other end.
TEST(MarkupHostileNumbers, HugeSidesSetInCodeAddUpWithoutWrapping)
{
    // One pair of sides adds up to 1200000000, which still fits in an int. Border and padding
    // together make 2400000000, which does not.
    constexpr int kSide = 600000000;
    // Here a single pair is enough: twice 1200000000 is past the range.
    constexpr int kMarginSide = 1200000000;
    const struct {
        const char* name;
        const char* text;
        // The address of the static that holds the property; the loop reads it when the case runs.
        CKTKMarkupDependencyProperty* const* property;
        // Used for all four sides.
        int nSide;
        // The sum stops at INT_MAX. Negative margins take the 5 x 5 rectangle far below zero,
        // where the size stops at 0.
        SIZE desired;
    } cases[] = {
        {"border sides", "<Border Padding='0'/>", &CKTKMarkupBorder::m_pBorderThicknessProperty, kSide,
         {INT_MAX, INT_MAX}},
        {"border sides around a child", "<Border><Rectangle Width='5' Height='5'/></Border>",
         &CKTKMarkupBorder::m_pBorderThicknessProperty, kSide, {INT_MAX, INT_MAX}},
        {"margins", "<Rectangle Width='5' Height='5'/>", &CKTKMarkupFrameworkElement::m_pMarginProperty, kMarginSide,
         {INT_MAX, INT_MAX}},
        {"margins below zero", "<Rectangle Width='5' Height='5'/>", &CKTKMarkupFrameworkElement::m_pMarginProperty,
         -kMarginSide, {0, 0}},
        {"text block padding", "<TextBlock>a</TextBlock>", &CKTKMarkupTextBlock::m_pPaddingProperty, kMarginSide,
         {INT_MAX, INT_MAX}},
        {"button padding", "<Button>a</Button>", &CKTKMarkupControl::m_pPaddingProperty, kMarginSide,
         {INT_MAX, INT_MAX}},
        {"check box padding", "<CheckBox>a</CheckBox>", &CKTKMarkupControl::m_pPaddingProperty, kMarginSide,
         {INT_MAX, INT_MAX}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        BuildResult built = Build(test.text);
        ASSERT_TRUE(built.root) << built.error;
        // Set as an object and not as text, so the limit on lengths in text does not apply.
        built.root->SetValue(*test.property, new CKTKMarkupThickness(test.nSide));
        // The border's thickness alone would not overflow, so its padding is set to the same
        // value.
        if (*test.property == CKTKMarkupBorder::m_pBorderThicknessProperty)
            built.root->SetValue(CKTKMarkupBorder::m_pPaddingProperty, new CKTKMarkupThickness(test.nSide));
        CKTKMarkupDrawingContext dc(markup_test::GetContext());
        // Offers the whole range, since a smaller size would cut the desired size and hide what
        // the sum came to.
        built.root->Measure(&dc, INT_MAX, INT_MAX);
        const SIZE desired = built.root->GetDesiredSize();
        EXPECT_EQ(test.desired.cx, desired.cx);
        EXPECT_EQ(test.desired.cy, desired.cy);
        // Arranging in a far smaller room must also end normally; nothing is checked after it.
        built.root->Arrange({0, 0, 200, 100});
    }
}

// An element placed by a huge margin from a slot near an end of the int
// range stops at that end instead of wrapping to the other, and its offset
// can be taken back off: drawn into a view of the other end of the range,
// it draws nothing there, and a point there does not hit it.
TEST(MarkupHostileNumbers, AMarginPastTheEndOfTheRangePlacesTheElementAtTheEnd)
{
    // The offset is the slot's near corner plus the near margin: 1000 + 100 = 1100, or 2000000000
    // + 1200000000, which stops at INT_MAX. At the other end it stops at -INT_MAX and not at
    // INT_MIN, because the negative of INT_MIN does not fit in an int and the offset could not be
    // taken back off.
    const struct {
        const char* name;
        int nNear; // the left and top margin
        int nFar;  // the right and bottom margin
        // The slot given to the element, margins included.
        RECT rcFinal;
        POINT ptOffset;
        // A pixel shows the logical point that is its own position minus this origin. With INT_MAX
        // the bitmap's first pixel shows -INT_MAX, the end of the range where the element does not
        // lie.
        POINT ptView; // the bitmap's viewport origin
        POINT ptHit;
        bool bHit;
        // Either one pixel to the left of the element or close to the other end of the range,
        // where a wrapped offset would put it.
        POINT ptMiss;
        bool bDrawn; // at the bitmap's 17, 27
    } cases[] = {
        // No room is left in the slot: the element is clipped away.
        {"past the far end", 1200000000, 1200000000, {2000000000, 2000000000, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX},
         {INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}, false, {INT_MIN + 2, INT_MIN + 2}, false},
        {"past the near end", -1200000000, -1200000000, {INT_MIN, INT_MIN, -2000000000, -2000000000},
         {-INT_MAX, -INT_MAX}, {-INT_MAX + 200, -INT_MAX + 100}, {-INT_MAX + 2, -INT_MAX + 2}, true,
         {INT_MAX - 1, INT_MAX - 1}, false},
        {"across the far end", 8, -100, {INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX}, {INT_MAX - 2, INT_MAX - 2},
         {INT_MAX, INT_MAX}, {INT_MAX - 1, INT_MAX - 1}, true, {INT_MIN + 1, INT_MIN + 1}, false},
        {"within the range", 100, 100, {1000, 2000, 3000, 4000}, {1100, 2100}, {0, 0}, {1102, 2102}, true,
         {1099, 2100}, false},
        {"on the bitmap", 5, 5, {10, 20, 190, 90}, {15, 25}, {0, 0}, {17, 27}, true, {14, 25}, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Aligned to the left and top, the rectangle stays at the corner set by the near margins
        // and is not centred in a wider slot.
        BuildResult built = Build(
            "<Rectangle Width='5' Height='5' Fill='Red' HorizontalAlignment='Left' VerticalAlignment='Top'/>");
        ASSERT_TRUE(built.root) << built.error;
        // The near margin goes to the left and top, the far one to the right and bottom.
        built.root->SetValue(CKTKMarkupFrameworkElement::m_pMarginProperty,
                             new CKTKMarkupThickness(test.nNear, test.nNear, test.nFar, test.nFar));
        Layout(built.root.Get(), test.rcFinal);
        EXPECT_EQ(test.ptOffset.x, built.root->GetVisualOffset().x);
        EXPECT_EQ(test.ptOffset.y, built.root->GetVisualOffset().y);

        // Where bHit is false, it is enough that the element itself is not returned.
        EXPECT_EQ(test.bHit, built.root->InputHitTest(test.ptHit.x, test.ptHit.y) == built.root.Get());
        EXPECT_EQ(nullptr, built.root->InputHitTest(test.ptMiss.x, test.ptMiss.y));

        CTestBitmap bitmap(200, 100);
        ::SetViewportOrgEx(bitmap.GetDC(), test.ptView.x, test.ptView.y, nullptr);
        {
            // The inner block ends the drawing context before the viewport is reset and before the
            // pixels are read.
            CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
            built.root->Render(&dc);
        }
        ::SetViewportOrgEx(bitmap.GetDC(), 0, 0, nullptr);
        if (test.bDrawn) {
            // In the drawn case the rectangle covers 15 to 19 across and 25 to 29 down, so 17, 27
            // lies inside it and 14, 27 just to its left.
            EXPECT_EQ(RGB(255, 0, 0), bitmap.GetPixel(17, 27));
            EXPECT_EQ(RGB(255, 255, 255), bitmap.GetPixel(14, 27));
        } else {
            // Compared with a bitmap nothing was drawn on, so a stray pixel anywhere is noticed.
            EXPECT_TRUE(bitmap.SameAs(CTestBitmap(200, 100))) << "drawn where it does not lie";
        }
    }
}

// Arranging content inside sides at the ends of the int range: the sides
// (and a final size there, a pressed button's push) are taken in 64 bits,
// so content inside huge sides stays past the near edge and content inside
// sides below the range's floor reaches past the far edge, instead of
// either wrapping to the other end.
TEST(MarkupHostileNumbers, ContentInsideHugeSidesIsArrangedWithoutWrapping)
{
    // The largest rectangle that starts at 0. Any further offset towards the far edge leaves the
    // int range.
    constexpr RECT kWhole{0, 0, INT_MAX, INT_MAX};
    const struct {
        const char* name;
        const char* text;
        CKTKMarkupDependencyProperty* const* property;
        int nSide;
        // The usual final rectangle, which a case replaces only when it needs the whole range.
        RECT rcFinal = {0, 0, 200, 100};
        bool bPressed = false;
    } cases[] = {
        {"border and padding", "<Border><Rectangle/></Border>", &CKTKMarkupBorder::m_pBorderThicknessProperty,
         INT_MAX},
        {"button padding", "<Button>a</Button>", &CKTKMarkupControl::m_pPaddingProperty, INT_MIN},
        {"button padding in the whole range", "<Button>a</Button>", &CKTKMarkupControl::m_pPaddingProperty, INT_MAX,
         kWhole},
        {"pressed button in the whole range", "<Button Background='Yellow'>a</Button>",
         &CKTKMarkupControl::m_pPaddingProperty, INT_MAX, kWhole, true},
        {"check box padding", "<CheckBox>a</CheckBox>", &CKTKMarkupControl::m_pPaddingProperty, INT_MAX},
        {"check box padding below zero", "<CheckBox>a</CheckBox>", &CKTKMarkupControl::m_pPaddingProperty, INT_MIN},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        BuildResult built = Build(test.text);
        ASSERT_TRUE(built.root) << built.error;
        // Uses the ends of the int range themselves, which text could not give.
        built.root->SetValue(*test.property, new CKTKMarkupThickness(test.nSide));
        // With border and padding both at INT_MAX, two offsets that each fill the range are added
        // on every side.
        if (*test.property == CKTKMarkupBorder::m_pBorderThicknessProperty)
            built.root->SetValue(CKTKMarkupBorder::m_pPaddingProperty, new CKTKMarkupThickness(test.nSide));
        // A pressed button moves its content, which adds to an offset that is already at the end
        // of the range.
        if (test.bPressed)
            built.root->SetValue(CKTKMarkupButtonBase::m_pIsPressedProperty, CKTKMarkupBool::CreateTrueValue());
        Layout(built.root.Get(), test.rcFinal);
        // In each of these texts the content is the root's first visual child.
        const RECT rc = ChildRect(built.root.Get(), 0);
        // The sign of the side decides what is checked. Large positive sides push the content away
        // from the near edge, so a negative edge would mean that the sum wrapped. Large negative
        // sides let it grow outwards, so its far edges must reach at least the final rectangle's.
        if (test.nSide > 0) {
            EXPECT_GE(rc.left, 0) << Describe(rc);
            EXPECT_GE(rc.top, 0) << Describe(rc);
        } else {
            EXPECT_GE(rc.right, test.rcFinal.right) << Describe(rc);
            EXPECT_GE(rc.bottom, test.rcFinal.bottom) << Describe(rc);
        }
    }
}

// Counts near the end of the range: the rows a first column and the children
// need are counted without wrapping.
TEST(MarkupHostileNumbers, UniformGridCountsNearTheEndOfTheRange)
{
    // The first child goes in the last column of the first row, so the other two fall in the
    // second row. Counted as cells this is 2147483646 + 3 = 2147483649, more than an int can hold.
    BuildResult built = Build("<UniformGrid Columns='2147483647' FirstColumn='2147483646'>" +
                              Repeated("<Rectangle Width='10' Height='20'/>", 3) + "</UniformGrid>");
    ASSERT_TRUE(built.root) << built.error;
    Layout(built.root.Get(), {0, 0, 200, 100});
    // A count that wrapped would not give the two rows.
    EXPECT_EQ(built.root->GetDesiredSize().cy, 40) << "two rows of 20";
}

// Coordinates and strokes at the ends of the 32-bit range: spans and the
// half stroke are taken in 64 bits, and sizes stop at the end of the range
// instead of wrapping.
TEST(MarkupHostileNumbers, ExtremeShapeCoordinatesAndStrokesKeepSizesInRange)
{
    // The polygon spans 100 + 2147483648, which is past INT_MAX and stops there. The line at x = 5
    // adds half its stroke, 2147483647 / 2 rounded up to 1073741824, which gives 1073741829. The
    // flat polyline gets the same half as its height.
    const struct {
        const char* text;
        SIZE desired;
    } cases[] = {
        {"<Polygon Points='-2147483648,0 100,10'/>", {INT_MAX, 10}},
        {"<Line X1='2147483647' Y1='0' X2='2147483647' Y2='9' Stroke='Red' StrokeThickness='9'/>", {INT_MAX, 9}},
        {"<Line X1='5' Y1='0' X2='5' Y2='50' Stroke='Red' StrokeThickness='2147483647'/>", {1073741829, 50}},
        {"<Polyline Points='0,0 50,0' Stroke='Red' StrokeThickness='2147483647'/>", {50, 1073741824}},
    };
    for (const auto& test : cases) {
        BuildResult built = Build(test.text);
        ASSERT_TRUE(built.root) << test.text << ": " << built.error;
        auto* pShape = static_cast<CKTKMarkupFrameworkElement*>(built.root.Get());
        CKTKMarkupDrawingContext dc(markup_test::GetContext());
        // Measured directly and without a limit, so the figures are the shape's own and not cut to
        // the room offered.
        const SIZE desired = pShape->MeasureOverride(&dc, INT_MAX, INT_MAX);
        EXPECT_EQ(test.desired.cx, desired.cx) << test.text;
        EXPECT_EQ(test.desired.cy, desired.cy) << test.text;
    }

    // Stretched points keep their places across the whole range.
    BuildResult built = Build("<Polygon Points='-2147483647,-2147483647 0,0 2147483647,2147483647'/>");
    // The three points span 4294967294 on each axis, nearly twice the largest int. Scaled to 100
    // they must land on 0, 50 and 100.
    ASSERT_TRUE(built.root) << built.error;
    const auto* pPoints = static_cast<const CKTKMarkupPointCollection*>(
        built.root->GetValue(CKTKMarkupPolygon::m_pPointsProperty));
    const std::vector<POINT> points = pPoints->Scale(100, 100);
    // Must hold before the points are indexed.
    ASSERT_EQ(3u, points.size());
    EXPECT_EQ(0, points[0].x);
    EXPECT_EQ(50, points[1].x);
    EXPECT_EQ(100, points[2].y);
}

// When the converter refuses a text, the builder has to name the attribute and the type it wanted,
// and must return no tree.
TEST(MarkupHostileGrid, NegativeStarsAreAConversionError)
{
    BuildResult built = Build("<Grid><Grid.ColumnDefinitions><ColumnDefinition Width='-1*'/>"
                              "</Grid.ColumnDefinitions></Grid>");
    EXPECT_FALSE(built.root);
    EXPECT_EQ(0u, built.error.find(L"Cannot convert string in attribute 'Width' to object of type "
                                   L"'CKTKMarkupGridLength'. Line 1"))
        << built.error;
}

TEST(MarkupHostileNumbers, LengthsBeyondTheRangeAreClampedInEveryUnit)
{
    // In each unit the number comes to more pixels than the limit allows, so the expected length
    // is the limit itself with the sign of the text.
    const struct {
        const char* text;
        int nLength;
    } cases[] = {
        {"99999999999", kMarkupMaxLength},  {"99999999pt", kMarkupMaxLength},
        {"99999999in", kMarkupMaxLength},   {"99999999cm", kMarkupMaxLength},
        {"999999999mm", kMarkupMaxLength},  {"-99999999999", -kMarkupMaxLength},
        {"-99999999pt", -kMarkupMaxLength}, {"-99999999in", -kMarkupMaxLength},
        {"-99999999cm", -kMarkupMaxLength}, {"-999999999mm", -kMarkupMaxLength},
    };
    for (const auto& test : cases) {
        const std::string text = test.text;
        // The margin is written once as a single value for all sides and once as four separate
        // values, because each of the four has to be limited on its own.
        for (const std::string& margin : {text, text + ", " + text + ", " + text + ", " + text}) {
            // The four-value form has the unit on every value.
            BuildResult built = Build("<Border Margin='" + margin + "' BorderThickness='" + text +
                                      "' Padding='" + text + "' Width='" + text + "' BorderBrush='Red'>"
                                      "<TextBlock FontSize='" + text + "'>x</TextBlock></Border>");
            ASSERT_TRUE(built.root) << margin << ": " << built.error;
            const auto* pMargin = static_cast<CKTKMarkupThickness*>(
                built.root->GetValue(CKTKMarkupFrameworkElement::m_pMarginProperty));
            EXPECT_EQ(test.nLength, pMargin->left) << margin;
            // Left and bottom are the first and the last of the four values, so a list that was
            // read only in part would show here.
            EXPECT_EQ(test.nLength, pMargin->bottom) << margin;
            // The width is an integer property and no thickness, so it is checked separately.
            EXPECT_EQ(test.nLength, int(*static_cast<CKTKMarkupInt*>(
                                        built.root->GetValue(CKTKMarkupFrameworkElement::m_pWidthProperty))))
                << margin;

            CTestBitmap bitmap(200, 100);
            CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
            // Sizes at the limit, and negative ones, must also pass through layout and drawing
            // with ordinary room.
            built.root->Measure(&dc, 200, 100);
            built.root->Arrange({0, 0, 200, 100});
            built.root->Render(&dc);
            const SIZE size = built.root->GetDesiredSize();
            // Whatever the margins, sides and font size ask for, the result must lie between 0 and
            // the room offered.
            EXPECT_TRUE(size.cx >= 0 && size.cx <= 200 && size.cy >= 0 && size.cy <= 100)
                << margin << ": " << size.cx << " x " << size.cy;
        }
    }
}

// Path data can leave the range through a number that is itself too large, through relative steps
// that add up, and through control points the path works out for itself. The bounds are checked
// for each, then the path is drawn stretched and unstretched with both back ends.
TEST(MarkupHostileNumbers, PathNumbersStayWithinTheCoordinateRange)
{
    // 1 with 60 zeros still fits in a double, but not in a float or an int.
    const std::string huge = "1" + std::string(60, '0');
    // Eight relative steps of 30000 and -30000 end at 240000, -240000. Each number is modest, so
    // the limit has to hold for the running point and not just for the numbers read.
    const std::string relative = "m 0 0" + [] {
        std::string steps;
        for (int i = 0; i < 8; ++i)
            steps += " l 30000 -30000";
        return steps;
    }();
    CKTKMarkupContext* pContext = markup_test::GetContext();
    // Saved because the loops below switch the shared context between back ends.
    const BOOL bGdiPlus = pContext->IsGdiPlusPreferred();
    // In the third path the S command takes its first control point by mirroring the last one of C
    // about 5, 5. That gives 10 minus the huge number, a coordinate that is not written in the
    // text.
    for (const std::string& data : {"M 0 0 L " + huge + " -" + huge, relative,
                                    "M 0 0 C " + huge + " 0 0 " + huge + " 5 5 S -" + huge + " 1 2 3"}) {
        BuildResult built = Build("<Path Stroke='Red' Fill='Blue' Stretch='Fill' Data='" + data + "'/>");
        ASSERT_TRUE(built.root) << data << ": " << built.error;
        const auto* pData = static_cast<CKTKMarkupPathData*>(built.root->GetValue(CKTKMarkupPath::m_pDataProperty));
        const RECT& rcBounds = pData->GetBounds();
        // The limits themselves are allowed, so a coordinate cut to the limit passes.
        EXPECT_TRUE(rcBounds.left >= -kMarkupMaxPathCoordinate && rcBounds.right <= kMarkupMaxPathCoordinate &&
                    rcBounds.top >= -kMarkupMaxPathCoordinate && rcBounds.bottom <= kMarkupMaxPathCoordinate)
            << data << ": " << Describe(rcBounds);
        // The stretched pass comes first because the markup sets Fill. The second pass replaces
        // that value for good, so the order cannot be swapped.
        for (const BOOL bStretch : {TRUE, FALSE}) {
            if (!bStretch)
                built.root->SetValue(CKTKMarkupShape::m_pStretchProperty, CKTKMarkupEnum::CreateValue(0));
            for (const BOOL bUseGdiPlus : {FALSE, TRUE}) {
                pContext->SetGdiPlusPreferred(bUseGdiPlus);
                // A new bitmap for each pass, so nothing from an earlier drawing is left on it.
                CTestBitmap bitmap(100, 100);
                CKTKMarkupDrawingContext dc(pContext, bitmap.GetDC());
                built.root->Measure(&dc, 100, 100);
                built.root->Arrange({0, 0, 100, 100});
                // Only has to return normally; how the path looks is not compared.
                built.root->Render(&dc);
            }
        }
    }
    // Puts the shared context's own preference back.
    pContext->SetGdiPlusPreferred(bGdiPlus);
}

} // namespace markup_hostile
