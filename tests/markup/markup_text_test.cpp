// Inline text elements and the text block: the inline tree the builder
// makes, the fonts runs ask for, line layout (wrapping, trimming, line
// breaks, alignment) told by geometry relations rather than glyph widths,
// and a hyperlink under the mouse.

#include "markup_test_support.h"
#include "markup_test_types.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupFont.h"
#include "toolkit/markup/MarkupPanel.h"
#include "toolkit/markup/MarkupPoint.h"
#include "toolkit/markup/MarkupRoutedEvent.h"
#include "toolkit/markup/MarkupTextBlock.h"
#include "toolkit/markup/MarkupThickness.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CTestBitmap;
using markup_test::CTestBox;
using markup_test::CTestDelegate;
using markup_test::CTestHostWindow;
using Block = CKTKMarkupPtr<CKTKMarkupTextBlock>;

// Converts by cutting each wide character down to a char, so just ASCII text comes through
// unchanged. That is enough for the failure messages and for the face name of repeated 'F' that a
// font case puts into its markup.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// Gives an empty pointer both when the build fails and when the root is some other kind of
// element. Just the first case records a failure here, so callers check the pointer with their own
// assertion before using it.
Block BuildBlock(const std::string& text)
{
    BuildResult built = Build(text);
    EXPECT_TRUE(built.root) << Narrow(built.error);
    if (!built.root || !built.root->IsKindOf(CKTKMarkupTextBlock::type))
        return Block();
    // Detach passes the result's reference on to the returned pointer; with Get, both smart
    // pointers would hold the same single reference.
    return Block(static_cast<CKTKMarkupTextBlock*>(built.root.Detach()));
}

// A text block holding the text as one run (spaces kept as written).
Block TextBlock(const std::wstring& text, const std::string& attributes = "")
{
    // The block is built empty and its text set through the property, so the string never passes
    // through the markup parser. Line breaks and leading spaces, as in "a\r\n\nb" or "  aa  bb",
    // therefore need no escaping.
    Block block = BuildBlock("<TextBlock " + attributes + "/>");
    if (block)
        block->SetValue(CKTKMarkupTextBlock::m_pTextProperty, CKTKMarkupString::CreateValue(text.c_str()));
    return block;
}

// Runs the two passes in the order they depend on each other: Arrange works on what Measure found.
// The element is arranged in the whole area offered, not in its desired size, which leaves the
// alignment tests spare width to place a short line in.
void Layout(CKTKMarkupUIElement* pElement, int nWidth, int nHeight = 200)
{
    CKTKMarkupDrawingContext dc(markup_test::GetContext());
    pElement->Measure(&dc, nWidth, nHeight);
    pElement->Arrange({0, 0, nWidth, nHeight});
}

// An available width of INT_MAX leaves no reason to wrap or trim, so the result is the natural
// size of the text in the default font.
SIZE Extent(const std::wstring& text)
{
    Block block = TextBlock(text);
    Layout(block.Get(), INT_MAX);
    return block->GetDesiredSize();
}

// Expected widths are computed with this instead of being written as pixel counts, so the tests
// hold for whatever default font the machine has.
int Width(const std::wstring& text)
{
    return Extent(text).cx;
}

// What a part shows: the run's characters of its range.
std::wstring PartText(const CKTKMarkupTextBlock::CPart& part)
{
    // Parts that are not runs, and parts with a negative start, have no characters to show and
    // give an empty string. Otherwise the range is half open: start 3 and end 5 give the two
    // characters at 3 and 4.
    if (!part.m_pInline->IsKindOf(CKTKMarkupRun::type) || part.m_nStart < 0)
        return L"";
    auto* pRun = static_cast<CKTKMarkupRun*>(part.m_pInline);
    return std::wstring(pRun->GetText() + part.m_nStart, part.m_nEnd - part.m_nStart);
}

// Joins the parts in line order. Containers add nothing, and spaces that no part covers, such as
// those dropped where a line wraps, are missing from the result too.
std::wstring LineText(const CKTKMarkupTextBlock::CLine& line)
{
    std::wstring text;
    for (const auto& part : line.parts)
        text += PartText(part);
    return text;
}

std::vector<std::wstring> LineTexts(const CKTKMarkupTextBlock* pBlock)
{
    std::vector<std::wstring> texts;
    for (const auto& line : pBlock->GetLines())
        texts.push_back(LineText(line));
    return texts;
}

// An index past the end gives null instead of reading outside the collection. A negative index is
// not caught, so callers pass zero or more.
CKTKMarkupInline* InlineAt(CKTKMarkupInlineCollection* pInlines, int nIndex)
{
    return nIndex < pInlines->GetCount() ? pInlines->GetInline(nIndex) : nullptr;
}

// Asks for the font description as the run would use it under the block's transform, since a
// rotation ends up in the escapement. GetFirstInline goes down to the leaf, through Bold and
// Italic for instance, and the cast requires that leaf to be a run.
LOGFONTW LogFontOf(CKTKMarkupTextBlock* pBlock, CKTKMarkupInline* pInline)
{
    LOGFONTW logFont{};
    auto* pTransform =
        static_cast<CKTKMarkupRenderTransform*>(pBlock->GetValue(CKTKMarkupTextBlock::m_pRenderTransformProperty));
    static_cast<CKTKMarkupRun*>(pInline->GetFirstInline())->GetLogFont(&logFont, pTransform);
    return logFont;
}

TEST(MarkupText, TheBuilderMakesRunsSpansAndContainers)
{
    // The smallest nested tree: the block holds a Bold, and the Bold holds the run. The weight is
    // read from the Bold itself and not from its run.
    Block bold = BuildBlock("<TextBlock><Bold>x</Bold></TextBlock>");
    ASSERT_TRUE(bold);
    ASSERT_EQ(1, bold->GetInlines()->GetCount());
    auto* pBold = InlineAt(bold->GetInlines(), 0);
    ASSERT_TRUE(pBold->IsKindOf(CKTKMarkupBold::type));
    CKTKMarkupInlineCollection* pBoldInlines = static_cast<CKTKMarkupSpan*>(pBold)->GetInlines();
    ASSERT_EQ(1, pBoldInlines->GetCount());
    ASSERT_TRUE(InlineAt(pBoldInlines, 0)->IsKindOf(CKTKMarkupRun::type));
    EXPECT_STREQ(L"x", static_cast<CKTKMarkupRun*>(InlineAt(pBoldInlines, 0))->GetText());
    EXPECT_EQ(FW_BOLD, int(*static_cast<CKTKMarkupEnum*>(pBold->GetValue(CKTKMarkupTextElement::m_pFontWeightProperty))));

    // Whitespace between inlines stays as text; an element in a span is
    // wrapped in a container and measured against 32000 by 32000.
    Block mixed = BuildBlock("<TextBlock>a <Italic>b</Italic> c<Span><TestBox BoxWidth='10' BoxHeight='12'/></Span>"
                             "<LineBreak/><Run></Run></TextBlock>");
    ASSERT_TRUE(mixed);
    std::vector<std::wstring> texts;
    CKTKMarkupInlineCollection* pInlines = mixed->GetInlines();
    // Each top-level inline is reduced to its first leaf, and the leaf to its text or, if it is
    // not a run, its class name. One comparison then covers both order and kind. The line break
    // shows up as "\n", so it counts as a run here, while the container appears by name.
    for (int i = 0; i < pInlines->GetCount(); ++i) {
        CKTKMarkupInline* pLeaf = pInlines->GetInline(i)->GetFirstInline();
        texts.push_back(pLeaf->IsKindOf(CKTKMarkupRun::type) ? static_cast<CKTKMarkupRun*>(pLeaf)->GetText()
                                                              : pLeaf->GetType()->GetClassName());
    }
    EXPECT_EQ((std::vector<std::wstring>{L"a ", L"b", L" c", L"CKTKMarkupInlineUIContainer", L"\n", L""}), texts);
    EXPECT_EQ(-1, InlineAt(pInlines, 5)->GetFirstPosition()) << "an empty run has no positions";
    auto* pContainer = static_cast<CKTKMarkupInlineUIContainer*>(InlineAt(pInlines, 3)->GetFirstInline());
    ASSERT_TRUE(pContainer->GetChild());
    // The block gets a width of 300, yet the box must see 32000 both ways, which shows that the
    // block's own width is not handed down to an embedded element.
    Layout(mixed.Get(), 300);
    auto* pBox = static_cast<CTestBox*>(pContainer->GetChild());
    EXPECT_EQ(32000, pBox->m_szLastAvailable.cx);
    EXPECT_EQ(32000, pBox->m_szLastAvailable.cy);

    // "Text" replaces every inline by one run.
    mixed->SetValue(CKTKMarkupTextBlock::m_pTextProperty, CKTKMarkupString::CreateValue(L"new"));
    // pInlines was fetched before the text was set and is still used here, so the property has to
    // change the existing collection, not replace it with another.
    ASSERT_EQ(1, pInlines->GetCount());
    EXPECT_STREQ(L"new", static_cast<CKTKMarkupRun*>(InlineAt(pInlines, 0))->GetText());

    // A brush is no inline, so the build must give no root at all. Finding the text at position 0
    // checks just the start of the message and leaves whatever follows it open.
    BuildResult refused = Build("<TextBlock><SolidColorBrush/></TextBlock>");
    EXPECT_FALSE(refused.root);
    EXPECT_EQ(0u, refused.error.find(L"'CKTKMarkupSolidColorBrush' object cannot be added to "
                                     L"'CKTKMarkupInlineCollection'. Object cannot be converted to type "
                                     L"'CKTKMarkupInline'"))
        << Narrow(refused.error);
}

// Plain string content has to become a visual child: a text block with a single run. The brush is
// set on the control and read back from the run, so the value must pass through the text block on
// the way.
TEST(MarkupText, AContentControlShowsTextInItsForeground)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    CKTKMarkupBuilder builder(pContext);
    CKTKMarkupPtr<CKTKMarkupContentControl> control(
        static_cast<CKTKMarkupContentControl*>(pContext->CreateObject(CKTKMarkupContentControl::type)));
    control->SetValue(CKTKMarkupControl::m_pForegroundProperty, new CKTKMarkupSolidColorBrush(RGB(255, 0, 0)));
    control->SetContentObject(&builder, CKTKMarkupString::CreateValue(L"OK"));
    ASSERT_EQ(1, control->GetVisualChildrenCount());
    ASSERT_TRUE(control->GetVisualChild(0)->IsKindOf(CKTKMarkupTextBlock::type));
    auto* pBlock = static_cast<CKTKMarkupTextBlock*>(control->GetVisualChild(0));
    ASSERT_EQ(1, pBlock->GetInlines()->GetCount());
    auto* pRun = InlineAt(pBlock->GetInlines(), 0);
    ASSERT_TRUE(pRun->IsKindOf(CKTKMarkupRun::type));
    EXPECT_STREQ(L"OK", static_cast<CKTKMarkupRun*>(pRun)->GetText());
    auto* pForeground = static_cast<CKTKMarkupBrush*>(pRun->GetValue(CKTKMarkupTextElement::m_pForegroundProperty));
    ASSERT_TRUE(pForeground);
    EXPECT_EQ(RGB(255, 0, 0), pForeground->GetBrushColor());

    // This string is kept in a smart pointer because the call is expected to throw, and the string
    // is then released here. The first string was handed over without a holder.
    CKTKMarkupPtr<CKTKMarkupString> second(CKTKMarkupString::CreateValue(L"again"));
    try {
        control->SetContentObject(&builder, second.Get());
        ADD_FAILURE() << "a second child was taken";
    } catch (CKTKMarkupBuilderException* pException) {
        // Caught by pointer, so the handler has to dispose of the exception itself, and does so
        // after the message has been compared.
        EXPECT_STREQ(L"'CKTKMarkupContentControl' already has a child and cannot add 'CKTKMarkupString'. "
                     L"'CKTKMarkupContentControl' can accept only one child.",
                     pException->GetMessage());
        pException->Delete();
    }
}

// Expected heights are negative because LOGFONT takes a negative value as character height: size
// 12 becomes -12. Escapement counts tenths of a degree counterclockwise, while the markup angle
// turns clockwise, so 90 gives (360 - 90) * 10 = 2700. The remainder by 360 is taken first:
// 2147483647 leaves 127 and gives 2330; -2147483648 leaves -128 and gives (360 + 128) * 10 = 4880,
// which is more than a full turn.
TEST(MarkupText, RunsTakeTheirFontFromTheTextProperties)
{
    const LONG lDefaultHeight = markup_test::GetContext()->GetDefaultFont().lfHeight;
    // Forty characters are more than lfFaceName can hold. With LF_FACESIZE at 32, the expected
    // name is the first 31 characters, leaving room for the terminator.
    const std::wstring longFace(40, L'F');
    const struct {
        const char* lpszName;
        std::string text;
        LONG lHeight;
        LONG lWeight;
        BYTE bItalic;
        BYTE bCharSet;
        LONG lEscapement;
        std::wstring face;
    } cases[] = {
        {"size on the block", "<TextBlock FontSize='12'>x</TextBlock>", -12, FW_NORMAL, 0, 0, 0, L""},
        {"a span's own size", "<TextBlock FontSize='12'><Span FontSize='20'>x</Span></TextBlock>", -20, FW_NORMAL, 0,
         0, 0, L""},
        {"auto keeps the default", "<TextBlock FontSize='Auto'>x</TextBlock>", lDefaultHeight, FW_NORMAL, 0, 0, 0,
         L""},
        {"bold and italic", "<TextBlock><Bold><Italic>x</Italic></Bold></TextBlock>", lDefaultHeight, FW_BOLD, 1, 0, 0,
         L""},
        {"weight and charset", "<TextBlock FontWeight='Light' FontCharset='134'>x</TextBlock>", lDefaultHeight, 300, 0,
         134, 0, L""},
        {"rotated", "<TextBlock><TextBlock.RenderTransform><RenderTransform><RotateTransform Angle='90'/>"
                    "</RenderTransform></TextBlock.RenderTransform>x</TextBlock>",
         lDefaultHeight, FW_NORMAL, 0, 0, 2700, L""},
        // Angles beyond a turn are taken round the circle first.
        {"rotated past a turn", "<TextBlock><TextBlock.RenderTransform><RenderTransform><RotateTransform Angle='450'/>"
                                "</RenderTransform></TextBlock.RenderTransform>x</TextBlock>",
         lDefaultHeight, FW_NORMAL, 0, 0, 2700, L""},
        {"largest angle", "<TextBlock><TextBlock.RenderTransform><RenderTransform>"
                          "<RotateTransform Angle='2147483647'/></RenderTransform></TextBlock.RenderTransform>x"
                          "</TextBlock>",
         lDefaultHeight, FW_NORMAL, 0, 0, 2330, L""},
        {"smallest angle", "<TextBlock><TextBlock.RenderTransform><RenderTransform>"
                           "<RotateTransform Angle='-2147483648'/></RenderTransform></TextBlock.RenderTransform>x"
                           "</TextBlock>",
         lDefaultHeight, FW_NORMAL, 0, 0, 4880, L""},
        {"long face cut", "<TextBlock FontFamily='" + Narrow(longFace) + "'>x</TextBlock>", lDefaultHeight,
         FW_NORMAL, 0, 0, 0, longFace.substr(0, LF_FACESIZE - 1)},
    };
    for (const auto& test : cases) {
        Block block = BuildBlock(test.text);
        ASSERT_TRUE(block) << test.lpszName;
        const LOGFONTW logFont = LogFontOf(block.Get(), InlineAt(block->GetInlines(), 0));
        EXPECT_EQ(test.lHeight, logFont.lfHeight) << test.lpszName;
        // A weight of 0 means "don't care" in a LOGFONT, and the default font may carry it, so it
        // is counted as normal here.
        EXPECT_EQ(test.lWeight, logFont.lfWeight == 0 ? FW_NORMAL : logFont.lfWeight) << test.lpszName;
        EXPECT_EQ(test.bItalic, logFont.lfItalic) << test.lpszName;
        // A charset of 0 in the table means the case makes no claim about it, so the default
        // font's charset is not compared.
        if (test.bCharSet) {
            EXPECT_EQ(test.bCharSet, logFont.lfCharSet) << test.lpszName;
        }
        EXPECT_EQ(test.lEscapement, logFont.lfEscapement) << test.lpszName;
        // Orientation has to follow escapement, so that the characters turn together with their
        // baseline.
        EXPECT_EQ(test.lEscapement, logFont.lfOrientation) << test.lpszName;
        // An empty face in the table likewise means that the name is not checked.
        if (!test.face.empty()) {
            EXPECT_EQ(test.face, std::wstring(logFont.lfFaceName)) << test.lpszName;
        }
    }

    // Runs of the same description share one font.
    Block shared = BuildBlock("<TextBlock>a<Bold>b</Bold><Run>c</Run></TextBlock>");
    ASSERT_TRUE(shared);
    Layout(shared.Get(), 300);
    // The first and third runs are made differently, one from bare text and one from a Run
    // element, and a bold run stands between them. Comparing pointers shows that they share the
    // same font object and not merely an equal description.
    auto* pFirst = static_cast<CKTKMarkupRun*>(InlineAt(shared->GetInlines(), 0));
    auto* pBold = static_cast<CKTKMarkupRun*>(InlineAt(shared->GetInlines(), 1)->GetFirstInline());
    auto* pThird = static_cast<CKTKMarkupRun*>(InlineAt(shared->GetInlines(), 2));
    ASSERT_TRUE(pFirst->GetFont());
    EXPECT_EQ(pFirst->GetFont(), pThird->GetFont());
    EXPECT_NE(pFirst->GetFont(), pBold->GetFont());
}

// A range laid out for a longer text, as lines kept from before the run's
// text changed may hold, ends at the end of the text: nothing beyond it is
// measured or drawn.
TEST(MarkupText, ARunsRangesEndAtTheEndOfItsText)
{
    Block block = TextBlock(L"ab");
    ASSERT_TRUE(block);
    Layout(block.Get(), 200);
    auto* pRun = static_cast<CKTKMarkupRun*>(InlineAt(block->GetInlines(), 0));
    // Each row pairs a requested range with the one it must be cut to in the two-character text.
    // 0..9 becomes 0..2; 4..7 starts beyond the end as well and becomes the empty range 2..2. The
    // last row already fits and must stay as it is.
    const struct {
        int nFrom;
        int nTo;
        int nWithinFrom;
        int nWithinTo;
    } cases[] = {{0, 9, 0, 2}, {1, 5, 1, 2}, {2, 40, 2, 2}, {4, 7, 2, 2}, {0, 2, 0, 2}};
    const RECT rc{0, 0, 60, 30};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nFrom << ".." << c.nTo);
        // Both bitmaps are made anew for each case, so nothing drawn for an earlier range can hide
        // a difference or cause one.
        CTestBitmap drawn(60, 30);
        CTestBitmap wanted(60, 30);
        CKTKMarkupDrawingContext dcDrawn(markup_test::GetContext(), drawn.GetDC());
        CKTKMarkupDrawingContext dcWanted(markup_test::GetContext(), wanted.GetDC());
        const SIZE szMeasured = pRun->MeasureRange(&dcDrawn, c.nFrom, c.nTo);
        const SIZE szWanted = pRun->MeasureRange(&dcWanted, c.nWithinFrom, c.nWithinTo);
        EXPECT_EQ(szWanted.cx, szMeasured.cx);
        EXPECT_EQ(szWanted.cy, szMeasured.cy);
        // Measuring alone would not show characters drawn past the end, so both ranges are also
        // rendered into the same rectangle and the pictures compared.
        pRun->RenderRange(&dcDrawn, rc, c.nFrom, c.nTo);
        pRun->RenderRange(&dcWanted, rc, c.nWithinFrom, c.nWithinTo);
        EXPECT_TRUE(drawn.SameAs(wanted));
    }
}

// A run that counts the layouts it takes part in: a text block prepares
// each of its runs once per layout.
class CCountingRun : public CKTKMarkupRun {
public:
    void PrepareRange(CKTKMarkupDrawingContext* pDC, CKTKMarkupRenderTransform* pTransform) override
    {
        // Counts first and then forwards to the base class, so the run is prepared as usual and
        // the lines come out as with an ordinary run.
        ++m_nLayouts;
        CKTKMarkupRun::PrepareRange(pDC, pTransform);
    }

    int m_nLayouts = 0;
};

// A change that resizes a text block lays its lines out once: the measures
// that follow at the same width, its parents' and then the host's layout
// from the root, reuse them.
TEST(MarkupText, AChangeThatResizesABlockLaysItOutOnce)
{
    const struct {
        const char* name;
        const char* tree;
        std::function<void(CKTKMarkupTextBlock*, CKTKMarkupRun*)> change;
    } cases[] = {
        {"a nested block's run grows", "<StackPanel><StackPanel><TextBlock/></StackPanel></StackPanel>",
         [](CKTKMarkupTextBlock*, CKTKMarkupRun* pRun) {
             pRun->SetValue(CKTKMarkupRun::m_pTextProperty, CKTKMarkupString::CreateValue(L"a longer text"));
         }},
        {"a nested block's padding grows", "<StackPanel><TextBlock/></StackPanel>",
         [](CKTKMarkupTextBlock* pBlock, CKTKMarkupRun*) {
             pBlock->SetValue(CKTKMarkupTextBlock::m_pPaddingProperty, new CKTKMarkupThickness(4));
         }},
        {"a root block's run grows", "<TextBlock/>",
         [](CKTKMarkupTextBlock*, CKTKMarkupRun* pRun) {
             pRun->SetValue(CKTKMarkupRun::m_pTextProperty, CKTKMarkupString::CreateValue(L"a longer text"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildResult built = Build(c.tree);
        ASSERT_TRUE(built.root) << Narrow(built.error);
        CKTKMarkupUIElement* pElement = built.root.Get();
        // Follows the first visual child down to the text block: two steps for the nested panels,
        // none when the block is the root. The loop relies on each tree in the table having a text
        // block on that path.
        while (!pElement->IsKindOf(CKTKMarkupTextBlock::type))
            pElement = static_cast<CKTKMarkupUIElement*>(pElement->GetVisualChild(0));
        auto* pBlock = static_cast<CKTKMarkupTextBlock*>(pElement);
        // The counting run is added in code because the markup would create a plain run. After Add
        // the collection holds it, and pRun stays usable as long as built.root keeps the tree
        // alive.
        auto* pRun = new CCountingRun;
        pRun->SetValue(CKTKMarkupRun::m_pTextProperty, CKTKMarkupString::CreateValue(L"ab"));
        pBlock->GetInlines()->Add(pRun);
        Layout(built.root.Get(), 200);
        const SIZE szBefore = pBlock->GetDesiredSize();

        // The set-up above prepares the run too, so the counter starts again here and covers just
        // the change and what follows.
        pRun->m_nLayouts = 0;
        c.change(pBlock, pRun);
        // Layout has not been called since the change, so a count of 1 means that setting the
        // property laid the lines out by itself.
        EXPECT_EQ(1, pRun->m_nLayouts) << "the change";
        Layout(built.root.Get(), 200);
        // The second layout uses the same width of 200 and must find the lines ready. A count of 2
        // would mean they were thrown away or measured for another width in between.
        EXPECT_EQ(1, pRun->m_nLayouts) << "the change and the host's layout";

        const SIZE szAfter = pBlock->GetDesiredSize();
        // Guards the counts above: if the change did not make the block wider, a single layout
        // would prove nothing about resizing.
        EXPECT_GT(szAfter.cx, szBefore.cx) << "the block was resized";
        EXPECT_EQ(szAfter.cx, built.root->GetDesiredSize().cx) << "the root took the new size";
    }
}

TEST(MarkupText, AnEmptyBlockIsOneLineHigh)
{
    const int nLineHeight = Extent(L"x").cy;
    // With a line height of zero the comparison below would hold even for a block that reserves no
    // line.
    ASSERT_GT(nLineHeight, 0);
    Block empty = BuildBlock("<TextBlock Padding='3'/>");
    ASSERT_TRUE(empty);
    Layout(empty.Get(), 100);
    // A padding of 3 applies on both sides, so the width is 0 + 3 + 3 and the height is one line
    // plus 6.
    EXPECT_EQ(6, empty->GetDesiredSize().cx);
    EXPECT_EQ(nLineHeight + 6, empty->GetDesiredSize().cy);
}

TEST(MarkupText, LongLinesAreTrimmedWithAnEllipsis)
{
    const std::wstring text = L"alpha beta gamma";
    const int nEllipsis = Width(L"...");
    // Room for "alpha beta ga" and the ellipsis.
    const int nWidth = Width(L"alpha beta ga") + nEllipsis;
    const struct {
        const char* lpszTrimming;
        std::wstring kept;
    } cases[] = {
        {"CharacterEllipsis", L"alpha beta ga"},
        {"WordEllipsis", L"alpha beta"},
    };
    for (const auto& test : cases) {
        Block block = TextBlock(text, std::string("TextTrimming='") + test.lpszTrimming + "'");
        Layout(block.Get(), nWidth);
        ASSERT_EQ(1u, block->GetLines().size()) << test.lpszTrimming;
        const auto& parts = block->GetLines()[0].parts;
        // The line must consist of the kept text and the ellipsis as a part of its own. In the
        // word case the space before the cut word goes as well, leaving "alpha beta".
        ASSERT_EQ(2u, parts.size()) << test.lpszTrimming;
        EXPECT_EQ(test.kept, PartText(parts[0])) << test.lpszTrimming;
        EXPECT_EQ(L"...", PartText(parts[1])) << test.lpszTrimming;
        // The ellipsis follows the kept text directly, with no gap and no overlap.
        EXPECT_EQ(parts[0].m_nWidth, parts[1].m_x) << test.lpszTrimming;
        EXPECT_LE(block->GetLines()[0].nWidth, nWidth) << test.lpszTrimming;
    }
    // The longest prefix: one more character would not leave room.
    Block tight = TextBlock(text, "TextTrimming='CharacterEllipsis'");
    // One pixel less than the exact fit, so "alpha beta ga", 13 characters long, can no longer be
    // kept whole.
    Layout(tight.Get(), nWidth - 1);
    const std::wstring kept = PartText(tight->GetLines()[0].parts[0]);
    EXPECT_LT(kept.size(), 13u);
    // Rules out trimming too much. If 12 characters are kept, the 13-character prefix plus the
    // ellipsis is exactly nWidth wide, which is more than the nWidth - 1 available.
    EXPECT_GT(Width(text.substr(0, kept.size() + 1)) + nEllipsis, nWidth - 1);

    // A line that fits, and wrapping, trim nothing.
    const struct {
        const char* lpszAttributes;
        int nWidth;
    } untrimmed[] = {
        {"TextTrimming='CharacterEllipsis'", Width(text)},
        {"TextTrimming='CharacterEllipsis' TextWrapping='Wrap'", nWidth},
    };
    for (const auto& test : untrimmed) {
        Block block = TextBlock(text, test.lpszAttributes);
        // The second case has a width too small for the whole text, so it would be trimmed if
        // wrapping did not take precedence.
        Layout(block.Get(), test.nWidth);
        for (const auto& line : LineTexts(block.Get()))
            EXPECT_EQ(std::wstring::npos, line.find(L"...")) << test.lpszAttributes;
    }
}

TEST(MarkupText, WrappingBreaksAtSpacesAndInsideLongWords)
{
    const struct {
        const char* lpszName;
        const char* lpszWrapping;
        std::wstring text;
        int nWidth;
        std::vector<std::wstring> lines;
    } cases[] = {
        {"breaks a long word", "Wrap", L"abc", 1, {L"a", L"b", L"c"}},
        {"overflows a long word", "WrapWithOverflow", L"abc", 1, {L"abc"}},
        {"moves whole words", "Wrap", L"aa bb cc", Width(L"aa bb") + 1, {L"aa bb", L"cc"}},
        {"keeps leading spaces of line 1 only", "Wrap", L"  aa  bb", Width(L"  aa") + 1, {L"  aa", L"bb"}},
        {"no wrapping", "NoWrap", L"aa bb cc", 5, {L"aa bb cc"}},
    };
    // A width of 1 is too narrow for a single letter, yet "Wrap" must still put one character on
    // each line and so come to an end. The widths with + 1 hold the first line with a pixel to
    // spare but not the next word; the spaces at the break belong to neither line.
    for (const auto& test : cases) {
        Block block = TextBlock(test.text, std::string("TextWrapping='") + test.lpszWrapping + "'");
        Layout(block.Get(), test.nWidth);
        EXPECT_EQ(test.lines, LineTexts(block.Get())) << test.lpszName;
    }
    Block overflow = TextBlock(L"abc", "TextWrapping='WrapWithOverflow'");
    Layout(overflow.Get(), 1);
    // The block was offered a single pixel, so the text size has to report the real width of the
    // word and not the width available.
    EXPECT_EQ(Width(L"abc"), overflow->GetTextSize().cx) << "the overflowing word sets the width";
}

TEST(MarkupText, LineBreaksEndLinesAndTwoMakeAnEmptyLine)
{
    const int nLineHeight = Extent(L"x").cy;
    for (const char* lpszWrapping : {"NoWrap", "Wrap"}) {
        // "\r\n" counts as one break and the "\n" after it as a second, which leaves an empty line
        // between "a" and "b". Counting "\r" separately would give four lines.
        Block block = TextBlock(L"a\r\n\nb", std::string("TextWrapping='") + lpszWrapping + "'");
        Layout(block.Get(), 200);
        EXPECT_EQ((std::vector<std::wstring>{L"a", L"", L"b"}), LineTexts(block.Get())) << lpszWrapping;
        ASSERT_EQ(3u, block->GetLines().size());
        // An empty line has no glyphs to take its height from, but still needs the full height of
        // a line, or the text below would move up.
        EXPECT_EQ(nLineHeight, block->GetLines()[1].nHeight) << lpszWrapping;
        EXPECT_EQ(3 * nLineHeight, block->GetDesiredSize().cy) << lpszWrapping;
    }
    Block elements = BuildBlock("<TextBlock>a<LineBreak/><LineBreak/>b</TextBlock>");
    ASSERT_TRUE(elements);
    Layout(elements.Get(), 200);
    EXPECT_EQ(3u, elements->GetLines().size());
}

TEST(MarkupText, LinesAlignAndJustifyOnlyWhenWrapped)
{
    const int nText = Width(L"abc");
    const struct {
        const char* lpszAlignment;
        int nOffset;
    } alignments[] = {{"Left", 0}, {"Right", 100 - nText}, {"Center", (100 - nText) / 2}};
    // With a text 21 wide in 100, for example, "Right" starts at 79 and "Center" at 39, as the
    // integer division drops the half.
    for (const auto& test : alignments) {
        Block block = TextBlock(L"abc", std::string("TextAlignment='") + test.lpszAlignment + "'");
        Layout(block.Get(), 100);
        EXPECT_EQ(test.nOffset, block->GetLines()[0].parts[0].GetRect().left) << test.lpszAlignment;
    }

    // Four pixels more than the first three words need: enough that justifying has something to
    // spread, too little for "dd", which goes to the second line.
    const int nWidth = Width(L"aa bb cc") + 4;
    Block justified = TextBlock(L"aa bb cc dd", "TextWrapping='Wrap' TextAlignment='Justify'");
    Layout(justified.Get(), nWidth);
    const auto& lines = justified->GetLines();
    ASSERT_EQ(2u, lines.size());
    ASSERT_EQ(3u, lines[0].parts.size()) << "justified words stay apart";
    // The flag tells a line cut by wrapping from one that ends with the text; the first is
    // stretched, and the second keeps its natural spacing.
    EXPECT_TRUE(lines[0].bEndedByWrapping);
    EXPECT_EQ(0, lines[0].parts[0].GetRect().left);
    EXPECT_EQ(nWidth, lines[0].parts[2].GetRect().right) << "the wrapped line fills the width";
    // The extra width has to go between the words, so the second word starts to the right of where
    // the first one ends.
    EXPECT_GT(lines[0].parts[1].GetRect().left, lines[0].parts[0].GetRect().right);
    EXPECT_EQ(0, lines[1].parts[0].GetRect().left) << "the last line keeps left alignment";
}

// A host of 200 by 40 showing "go " and a hyperlink at the top left.
struct LinkHost {
    // Builds, lays out and hosts the block, then takes the middle of the link's part as the point
    // for mouse messages. The click delegate keeps a pointer to the clicks member, so a LinkHost
    // must not be copied or moved once it is built.
    LinkHost() : host(markup_test::GetContext(), 200, 40)
    {
        block = BuildBlock("<TextBlock>go <Hyperlink>link</Hyperlink></TextBlock>");
        // A constructor cannot use the fatal assertions, so pLink stays null after a failed build
        // and the test checks it first.
        if (!block)
            return;
        // Index 1, because the text "go " in front of the link is an inline of its own; the same
        // holds for parts[1] in the line.
        pLink = static_cast<CKTKMarkupHyperlink*>(InlineAt(block->GetInlines(), 1));
        pLink->AddHandler(CKTKMarkupHyperlink::m_pClickEvent, new CTestDelegate(&clicks));
        Layout(block.Get(), 200, 40);
        host.SetRoot(block.Get());
        const RECT rc = block->GetLines()[0].parts[1].GetRect();
        ptLink = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    // The colour of the link's underline bar.
    COLORREF UnderlineColor()
    {
        CTestBitmap bitmap(200, 40);
        CKTKMarkupDrawingContext dc(markup_test::GetContext(), bitmap.GetDC());
        block->Render(&dc);
        const RECT rc = block->GetLines()[0].parts[1].GetRect();
        // Searches the middle column from the bottom up, because the bar lies below the letters. A
        // rectangle's bottom is exclusive, hence y - 1: with top 0 and bottom 16 the rows 15 to 0
        // are read. If neither colour turns up, the result is CLR_INVALID, which matches neither
        // expectation.
        for (int y = rc.bottom; y > rc.top; --y) {
            const COLORREF clr = bitmap.GetPixel(ptLink.x, y - 1);
            if (clr == RGB(255, 0, 0) || clr == RGB(0, 0, 255))
                return clr;
        }
        return CLR_INVALID;
    }
    // Sends the message at the link's point wherever the last MoveTo went, so a test moves the
    // mouse there itself before pressing or releasing.
    BOOL Button(UINT message) { return host.Post(message, MK_LBUTTON, MAKELPARAM(ptLink.x, ptLink.y)); }

    CTestHostWindow host;
    Block block;
    CKTKMarkupHyperlink* pLink = nullptr;
    std::vector<CTestDelegate::Call> clicks;
    POINT ptLink{};
};

// The underline colour stands for the hover state, and the recorded calls for the clicks. A click
// needs a press and a release with the mouse staying on the link in between.
TEST(MarkupText, AHyperlinkTurnsRedUnderTheMouseAndClicksOnRelease)
{
    LinkHost link;
    ASSERT_TRUE(link.pLink);
    EXPECT_EQ(RGB(0, 0, 255), link.UnderlineColor());
    link.host.MoveTo(link.ptLink.x, link.ptLink.y);
    EXPECT_EQ(RGB(255, 0, 0), link.UnderlineColor());

    link.Button(WM_LBUTTONDOWN);
    EXPECT_TRUE(link.clicks.empty());
    link.Button(WM_LBUTTONUP);
    ASSERT_EQ(1u, link.clicks.size());
    EXPECT_EQ(CKTKMarkupHyperlink::m_pClickEvent, link.clicks[0].pEvent);

    // A press carried away and released later clicks nothing.
    link.Button(WM_LBUTTONDOWN);
    // Leaving the link with the button down must turn it blue and also forget the press. Coming
    // back and releasing therefore adds nothing, and the count stays at the 1 from the earlier
    // click.
    link.host.MoveTo(1, 1);
    EXPECT_EQ(RGB(0, 0, 255), link.UnderlineColor());
    link.host.MoveTo(link.ptLink.x, link.ptLink.y);
    link.Button(WM_LBUTTONUP);
    EXPECT_EQ(1u, link.clicks.size());
    // Ends with the mouse at the far corner of the 200 by 40 host, off the link.
    link.host.MoveTo(199, 39);
}

} // namespace
