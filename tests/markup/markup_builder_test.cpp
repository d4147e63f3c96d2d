// The builder: trees from tokens, content and whitespace, property
// elements, the root rules and every error with its position.

#include "markup_test_support.h"
#include "markup_test_types.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupValues.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using markup_test::Build;
using markup_test::BuildResult;
using markup_test::CTestBold;
using markup_test::CTestPanel;
using markup_test::CTestText;

// The content of a test text element: strings as they are, bold inlines
// as "[text]".
std::vector<std::wstring> ContentOf(const CKTKMarkupObject* pText)
{
    std::vector<std::wstring> content;
    for (int i = 0; i < pText->GetLogicalChildrenCount(); ++i) {
        const CKTKMarkupObject* pItem = pText->GetLogicalChild(i);
        // TextOf gives null for an item that is not a string, and this tells plain text from a
        // nested element.
        if (LPCWSTR lpszText = markup_test::TextOf(pItem)) {
            content.push_back(lpszText);
            continue;
        }
        // A nested element is flattened by the same function and becomes one bracketed entry. An
        // element without content therefore shows as "[]", and bold text inside bold would give
        // brackets within brackets.
        std::wstring bold = L"[";
        for (const std::wstring& text : ContentOf(pItem))
            bold += text;
        content.push_back(bold + L"]");
    }
    return content;
}

// One markup text and the flattened children ContentOf should return for its root. The name
// identifies the case in test output.
struct ContentCase {
    const char* name;
    std::string text;
    std::vector<std::wstring> content;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside
// ContentCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const ContentCase& c, std::ostream* os)
{
    *os << c.name;
}

class MarkupBuilderContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(MarkupBuilderContent, KeepsTheWhitespaceThatSeparatesContent)
{
    BuildResult built = Build(GetParam().text);
    ASSERT_TRUE(built.root) << built.error;
    // A root alone does not prove a clean build, since some errors leave the first root in place,
    // so the error text must be empty too.
    EXPECT_EQ(L"", built.error);
    EXPECT_EQ(GetParam().content, ContentOf(built.root.Get()));
}

// Inside a text element a run of whitespace shrinks to one space, and whitespace at the outer ends
// disappears. A space next to an inline stays because it separates words: "</TestBold> !" keeps "
// !". A panel drops whitespace between its children altogether. The last case has an encoding word
// without a value and still has to yield an empty panel.
INSTANTIATE_TEST_SUITE_P(Markup, MarkupBuilderContent, ::testing::Values(
    ContentCase{"TextAroundAnInline", "<TestText>Hello <TestBold>World</TestBold>!</TestText>",
                {L"Hello ", L"[World]", L"!"}},
    ContentCase{"SpaceAfterAnInline", "<TestText>Hello <TestBold>World</TestBold> !</TestText>",
                {L"Hello ", L"[World]", L" !"}},
    ContentCase{"RunsCollapseAndTheEndsGo", "<TestText>  a \r\n  b  </TestText>", {L"a b"}},
    ContentCase{"OneSpaceBetweenInlines", "<TestText><TestBold>a</TestBold>\r\n <TestBold>b</TestBold></TestText>",
                {L"[a]", L" ", L"[b]"}},
    ContentCase{"NoSpaceBeforeTheFirstInline", "<TestText> <TestBold>a</TestBold></TestText>", {L"[a]"}},
    ContentCase{"NothingBetweenPanelChildren", "<TestPanel> <TestText/>\r\n <TestText/> </TestPanel>",
                {L"[]", L"[]"}},
    // Comments and CDATA sections are no content, and do not split the text around them.
    ContentCase{"CommentsAndDataAreNoContent", "<TestText>a<!-- b --><![CDATA[c]]>d</TestText>", {L"ad"}},
    ContentCase{"ReferencesAreText", "<TestText>&lt;a&gt; &amp; b</TestText>", {L"<a> & b"}},
    ContentCase{"EncodingWordAtTheEnd", "<?encoding?><TestPanel/>", {}}));

// A build that fails: its error text exactly, and whether the first root
// survives.
struct ErrorCase {
    const char* name;
    std::string text;
    std::wstring error;
    // True where the first root was already complete when the error appeared, as with text, a
    // second root or an end tag after it.
    bool bRoot = false;
};

void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class MarkupBuilderErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MarkupBuilderErrors, ReportsWhatAndWhere)
{
    // The count is compared with its value before the build and not with zero, because objects
    // made elsewhere may still be alive.
    const int nLive = markup_test::g_nLiveObjects;
    {
        // The inner scope destroys the result, and with it a surviving root, before the live
        // objects are counted again. Without it the cases that keep their root would look like
        // leaks.
        BuildResult built = Build(GetParam().text);
        EXPECT_EQ(GetParam().error, built.error);
        EXPECT_EQ(GetParam().bRoot, !!built.root);
    }
    EXPECT_EQ(nLive, markup_test::g_nLiveObjects) << "an object of the failed build stayed alive";
}

// Lines and columns count from 1, and the column is the one after the last character read.
// "<TestPanel/>x" has 13 characters, so its error stands at position 14. Unfitting text is
// reported at the end tag that completes it: "<TestPanel>text</TestPanel>" has 27 characters and
// fails at 28. Input without usable data before a root and a root of the wrong type are reported
// without a position.
INSTANTIATE_TEST_SUITE_P(Markup, MarkupBuilderErrors, ::testing::Values(
    ErrorCase{"EmptyInput", "", L"Data at the root level is invalid"},
    ErrorCase{"OnlyWhitespace", " \r\n\t ", L"Data at the root level is invalid"},
    ErrorCase{"TextBeforeTheRoot", "x<TestPanel/>", L"Data at the root level is invalid"},
    ErrorCase{"TextAfterTheRoot", "<TestPanel/>x", L"Data at the root level is invalid. Line 1, position 14", true},
    ErrorCase{"UnclosedElement", "<TestPanel>",
              L"Unexpected end of file has occurred. The following elements are not closed: 'TestPanel'. "
              L"Line 1, position 12"},
    ErrorCase{"InnermostUnclosed", "<TestPanel><TestText>a",
              L"Unexpected end of file has occurred. The following elements are not closed: 'TestText'. "
              L"Line 1, position 23"},
    // A carriage return and a line feed end one line.
    ErrorCase{"SecondRoot", "<TestPanel/>\r\n<TestText/>", L"There are multiple root elements. Line 2, position 11",
              true},
    ErrorCase{"UnknownTag", "<TestPanel><Nothing/></TestPanel>",
              L"The tag 'Nothing' does not exist in XML namespace. Line 1, position 21"},
    ErrorCase{"PropertyElementOfAnUnknownOwner", "<TestPanel><Nothing.Title/></TestPanel>",
              L"The tag 'Nothing.Title' does not exist in XML namespace. Line 1, position 27"},
    ErrorCase{"PropertyElementAsRoot", "<TestPanel.Title/>",
              L"The tag 'TestPanel.Title' does not exist in XML namespace. Line 1, position 18"},
    ErrorCase{"UnknownProperty", "<TestPanel Nope='1'/>",
              L"The property 'Nope' does not exist in XML namespace. Line 1, position 20"},
    ErrorCase{"PropertyOfAnotherType", "<TestText Title='1'/>",
              L"The property 'Title' does not exist in XML namespace. Line 1, position 20"},
    ErrorCase{"MismatchedEndTag", "<TestPanel></TestText>",
              L"The 'TestPanel' start tag does not match the end tag of 'TestText'. Line 1, position 23"},
    ErrorCase{"EndTagAfterTheRoot", "<TestPanel/></TestPanel>", L"Unexpected end tag. Line 1, position 25", true},
    ErrorCase{"PropertyElementWithoutValue", "<TestPanel><TestPanel.Background></TestPanel.Background></TestPanel>",
              L"'Background' property does not have a value. Line 1, position 57"},
    ErrorCase{"RootMissing", "<!-- only -->", L"Root element is missing. Line 1, position 14"},
    ErrorCase{"RootNotAUIElement", "<TestBold>a</TestBold>", L"Root element have to be 'CKTKMarkupUIElement' type"},
    ErrorCase{"ParserError", "<TestPanel a>",
              L"'>' is an unexpected token. The expected token is '='. Line 1, position 14"},
    ErrorCase{"StringWhereNoneFits", "<TestPanel>text</TestPanel>",
              L"Cannot convert the string 'text' into a 'CTestPanel' object. Line 1, position 28"},
    ErrorCase{"ElementWhereNoneFits", "<TestPanel><TestText><TestPanel/></TestText></TestPanel>",
              L"Cannot add content to an object of type 'CTestText'. Line 1, position 34"},
    ErrorCase{"UnconvertibleAttribute", "<TestPanel Background='nocolour'/>",
              L"Cannot convert string in attribute 'Background' to object of type 'CKTKMarkupBrush'. "
              L"Line 1, position 33"},
    ErrorCase{"EscapedBraceIsText", "<TestPanel Background='{}{Red}'/>",
              L"Cannot convert string in attribute 'Background' to object of type 'CKTKMarkupBrush'. "
              L"Line 1, position 32"},
    ErrorCase{"DeepFailureReleasesEverything",
              "<TestPanel><TestPanel><TestText>a<TestBold>b</TestBold></TestText><TestPanel Nope='1'/>"
              "</TestPanel></TestPanel>",
              L"The property 'Nope' does not exist in XML namespace. Line 1, position 86"}));

// Errors found while reading and after it (a style-trigger loop, placed
// by where its element started) name the exact line and position deep in
// a long text of CR LF lines.
TEST(MarkupBuilder, NamesExactPositionsDeepInALongText)
{
    constexpr int kLines = 5000;
    std::string lines;
    for (int i = 0; i < kLines; ++i)
        lines += "  <Border/>\r\n";

    BuildResult unknown = Build("<StackPanel>\r\n" + lines + "  <Nothing/>\r\n</StackPanel>\r\n");
    EXPECT_EQ(L"The tag 'Nothing' does not exist in XML namespace. Line 5002, position 12", unknown.error);

    // The triggers feed each other: a Tag of 1 makes the first set 2, and a Tag of 2 makes the
    // second set 1, so the value cannot settle. The builder has to give up at its nesting limit.
    const char kFlippingTag[] =
        "<Border.Style><Style><Style.Triggers>"
        "<Trigger Property='Border.Tag' Value='1'><Trigger.Setters><Setter Property='Border.Tag' Value='2'/>"
        "</Trigger.Setters></Trigger>"
        "<Trigger Property='Border.Tag' Value='2'><Trigger.Setters><Setter Property='Border.Tag' Value='1'/>"
        "</Trigger.Setters></Trigger>"
        "</Style.Triggers></Style></Border.Style>";
    BuildResult looping = Build("<StackPanel>\r\n" + lines + "  <Border Tag='1'>" + kFlippingTag +
                                "</Border>\r\n" + lines + "</StackPanel>\r\n");
    // The markup itself is well formed and read to its end, yet the loop still costs the build its
    // root.
    EXPECT_FALSE(looping.root);
    EXPECT_EQ(L"Style triggers change each other's properties deeper than 1000 levels. Line 5002, position 12",
              looping.error);
}

TEST(MarkupBuilder, SurvivesRandomMarkupAndLeavesNothingBehind)
{
    // The pieces are fragments of tags, attributes, resources, styles and text, including lone
    // quotes and braces, so joining them gives mostly broken markup with some valid stretches.
    const std::string pieces[] = {"<TestPanel", "<TestText", "<TestBold", "<TestPanel.Background>",
                                  "</TestPanel.Background>", "<SolidColorBrush Color='Red'/>", ">", "/>", "</TestPanel>",
                                  "</TestText>", "</TestBold>", " Title='t'", " Background='{StaticResource b}'",
                                  " x:Key='b'", "<Style TargetType='TestPanel'>", "<Setter Property='Title' Value='v'/>",
                                  "</Style>", "<TestPanel.Resources>", "</TestPanel.Resources>", "text", " ", "&amp;",
                                  "<!-- c -->", "'", "=", "{"};
    // The standard fixes the sequence of mt19937 for a given seed, and plain remainders are used
    // in place of library distributions, whose results may differ. A failing text therefore comes
    // up again on the next run.
    std::mt19937 random(4711);
    const int nLive = markup_test::g_nLiveObjects;
    for (int nRun = 0; nRun < 3000; ++nRun) {
        std::string text;
        // Each text has between 1 and 24 pieces.
        const int nPieces = 1 + static_cast<int>(random() % 24);
        for (int i = 0; i < nPieces; ++i)
            text += pieces[random() % std::size(pieces)];
        BuildResult built = Build(text);
        // Either outcome is fine, and both together are allowed, but a build that returns no root
        // has to say why.
        EXPECT_TRUE(built.root || !built.error.empty()) << text;
    }
    // One check after the loop is enough, because each result is destroyed at the end of its own
    // round and a leak in one of them would still show in the total.
    EXPECT_EQ(nLive, markup_test::g_nLiveObjects);
}

TEST(MarkupBuilder, KeepsTheFirstRootOfTwo)
{
    BuildResult built = Build("<TestPanel Title='first'/><TestPanel Title='second'/>");
    ASSERT_TRUE(built.root);
    // The title tells the two panels apart. The message for the second root is covered by the
    // SecondRoot case.
    EXPECT_STREQ(L"first", markup_test::TextOf(built.root->GetValue(CTestPanel::m_pTitleProperty)));
}

TEST(MarkupBuilder, SetsAttributesAndPropertyElements)
{
    // The leading {} in Title marks the rest as literal text, so "{Red}" arrives with its braces
    // and is not read as a markup extension. The background is given once as brush elements and
    // once as the text #00FF00, which is converted to a brush.
    BuildResult built = Build(
        "<TestPanel xmlns='urn:x' xmlns:x='urn:y' x:Name='outer' Title='{}{Red}' Count='12px'>"
        "<TestPanel.Background><SolidColorBrush Color='Red'/><SolidColorBrush Color='Blue'/></TestPanel.Background>"
        "<TestText TestPanel.Count='3' x:Name='inner'/>"
        "<TestPanel><TestPanel.Title>hello</TestPanel.Title><TestPanel.Background>#00FF00</TestPanel.Background>"
        "</TestPanel>"
        "</TestPanel>");
    ASSERT_TRUE(built.root) << built.error;
    auto* pRoot = static_cast<CTestPanel*>(built.root.Get());
    EXPECT_STREQ(L"outer", markup_test::TextOf(pRoot->GetValue(CKTKMarkupObject::m_pNameProperty)));
    EXPECT_STREQ(L"{Red}", markup_test::TextOf(pRoot->GetValue(CTestPanel::m_pTitleProperty)));
    EXPECT_EQ(12, int(*static_cast<CKTKMarkupInt*>(pRoot->GetValue(CTestPanel::m_pCountProperty))));
    // The second of two values wins.
    auto* pBackground = static_cast<CKTKMarkupBrush*>(pRoot->GetValue(CTestPanel::m_pBackgroundProperty));
    ASSERT_TRUE(pBackground);
    EXPECT_EQ(RGB(0, 0, 255), pBackground->GetBrushColor());
    // The brush is attached to the panel as its logical parent although it was set as a property
    // and not added as content.
    EXPECT_EQ(pRoot, pBackground->GetLogicalParent());

    // Just the text element and the inner panel count as children; property values such as the
    // background are left out.
    ASSERT_EQ(2, pRoot->GetLogicalChildrenCount());
    CKTKMarkupObject* pText = pRoot->GetLogicalChild(0);
    EXPECT_STREQ(L"inner", markup_test::TextOf(pText->GetValue(CKTKMarkupObject::m_pNameProperty)));
    // Count belongs to CTestPanel, but the owner prefix in TestPanel.Count lets a text element
    // carry it. It is read back through the panel's property object.
    EXPECT_EQ(3, int(*static_cast<CKTKMarkupInt*>(pText->GetValue(CTestPanel::m_pCountProperty))));
    // The tag name is the one used in markup, unlike the class name CTestText that the conversion
    // errors print.
    EXPECT_STREQ(L"TestText", pText->GetTagName());

    CKTKMarkupObject* pInner = pRoot->GetLogicalChild(1);
    EXPECT_STREQ(L"hello", markup_test::TextOf(pInner->GetValue(CTestPanel::m_pTitleProperty)));
    EXPECT_EQ(RGB(0, 255, 0),
              static_cast<CKTKMarkupBrush*>(pInner->GetValue(CTestPanel::m_pBackgroundProperty))->GetBrushColor());
}

TEST(MarkupBuilder, SwitchesToUtf8AtAnEncodingDeclaration)
{
    // These are the three UTF-8 bytes of the euro sign, U+20AC.
    const std::string euro = "\xE2\x82\xAC";
    BuildResult ansi = Build("<TestPanel Title='" + euro + "'/>");
    ASSERT_TRUE(ansi.root);
    // Without a declaration the bytes are not joined, so the one sign arrives as three characters.
    EXPECT_EQ(3u, wcslen(markup_test::TextOf(ansi.root->GetValue(CTestPanel::m_pTitleProperty))));

    // The declaration stands before the element, so the switch has taken effect by the time the
    // title is read. The three bytes then become a single character.
    BuildResult utf8 = Build("<?xml version='1.0' encoding='utf-8'?>\r\n<TestPanel Title='" + euro + "'/>");
    ASSERT_TRUE(utf8.root) << utf8.error;
    EXPECT_STREQ(L"\x20AC", markup_test::TextOf(utf8.root->GetValue(CTestPanel::m_pTitleProperty)));
}

TEST(MarkupBuilder, ElementsHoldTheirContextUntilReleased)
{
    CKTKMarkupContext* pContext = markup_test::GetContext();
    // Release returns the count that remains, so adding a reference and dropping it again reads
    // the current count without changing it.
    const auto References = [pContext] {
        pContext->AddRef();
        return pContext->Release();
    };
    const LONG nBefore = References();
    {
        BuildResult built = Build("<TestPanel><TestText/></TestPanel>");
        ASSERT_TRUE(built.root);
        EXPECT_EQ(pContext, built.root->GetMarkupContext());
        // The panel and the text element hold one reference each, which makes two. The result must
        // not keep another, or this sum would be off.
        EXPECT_EQ(nBefore + 2, References());
    }
    // The scope has ended and released the tree, so both references must be gone. A higher count
    // here would mean that an element outlived its root or did not let go of the context.
    EXPECT_EQ(nBefore, References());
}

} // namespace
