// The blend-curve editor's plot and tip texts and the colour chart's tip
// come from the string table, each line with its own string: English in the
// English program, Chinese in the Chinese one.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "CStringPrinter.h"
#include "blend/AdvancedBlendCurve.h"
#include "blend/BlendBand.h"
#include "blend/ColorChart.h"
#include "blend/ColourChartTexts.h"
#include "blend/CurveEditorTexts.h"
#include "framework/ModuleState.h"
#include "framework/StringResource.h"
#include "resources/blend_ids.h"
#include "resources/colour_ids.h"

namespace {

// Each test calls the text functions under one UI language and compares what they return with
// literal English or with the string table's entry for that language. The functions under test
// take no language argument, so every test first puts a LanguageScope on its stack, before any
// text is fetched. TableText names its language itself and so gives an expected value that does
// not depend on that scope. Literals pin the wording, while table lookups pin only which string
// belongs on which line.
constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr LANGID kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

// Switches the UI language for one block and puts the old one back in the destructor, so a failed
// ASSERT that leaves the test early cannot carry its language into the next test.
class LanguageScope {
public:
    // The member initialiser runs before the body, so m_previous holds the language from before
    // the switch.
    explicit LanguageScope(LANGID language) : m_previous(AfxGetUILanguage()) { AfxSetUILanguage(language); }
    ~LanguageScope() { AfxSetUILanguage(m_previous); }
    // A copy would restore the language a second time when it is destroyed, possibly in the middle
    // of another scope.
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    LANGID m_previous;
};

// The text of string `id` in exactly `language`, as the string table holds it.
CString TableText(UINT id, LANGID language)
{
    // The null module name means the running test program, so the string table must be linked into
    // it. The length is passed on because a string_view need not end in a null character.
    const std::wstring_view text = AfxGetStringResource(::GetModuleHandleW(nullptr), id, language);
    return CString(text.data(), static_cast<int>(text.size()));
}

// `side` is the argument; the three wide strings are the texts expected for it.
struct SideCase {
    const char* name;
    int side;
    const wchar_t* band;
    const wchar_t* outerEdge;
    const wchar_t* innerSide;
};

// The side picks its band and ends by its offset from the left side's
// strings; an unknown side reads as the left one.
TEST(CurveEditorTexts, NameTheSideItsBandAndEnds)
{
    LanguageScope english(kEnglish);
    // The inner side is named from the band's own view: the right band has its outer edge on the
    // right and its inner side is the left part. All three texts are checked because each has its
    // own string.
    const SideCase cases[] = {
        {"OffsetOfTheRightSide", kBlendRight, L"Right fusion band", L"Right edge", L"Left part"},
        {"UnknownSide", -1, L"Left fusion band", L"Left edge", L"Right part"},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveSideTexts texts = CurveSideTextsOf(c.side);
        EXPECT_EQ(CString(c.band), texts.band);
        EXPECT_EQ(CString(c.outerEdge), texts.outerEdge);
        EXPECT_EQ(CString(c.innerSide), texts.innerSide);
    }
}

// A value part of a handle shows the mode of its handle; no handle, the
// hint to move one.
TEST(CurveEditorTexts, NameTheModeOfEachHandlePart)
{
    LanguageScope english(kEnglish);
    const struct {
        const char* name;
        int code;
        const wchar_t* text;
    } cases[] = {
        {"ValuePartOfAHandle", kCurveUpperValue, L"Upper point adjustment mode"},
        {"NoHandle", kCurveNoHandle, L"Move a handle to adjust the blend values"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.text), CurveModeText(c.code)) << c.name;
}

TEST(CurveEditorTexts, TipLinesLabelTheHandlesValues)
{
    LanguageScope english(kEnglish);
    // The position goes in as 31 and is shown as 32, so it is counted from 0 inside and from 1 in
    // the tip. The numbers with fractions are shown with two decimals, 0.5 as 0.50.
    const std::vector<_MSG_TIP> lines =
        CurveTipLines({kBlendPureWhite, 0.5, 2.0, 2.2, 31, 700}, RGB(1, 2, 3), RGB(4, 5, 6));
    // The loop below indexes `expected` by the size of `lines`, so a sixth line would read past
    // its end; the assertion stops the test first.
    ASSERT_EQ(5u, lines.size());
    const std::vector<std::pair<CString, CString>> expected = {
        {TableText(IDS_CURVE_TIP_HEADING, kEnglish), L""},
        {TableText(IDS_CURVE_TIP_MODE, kEnglish), TableText(IDS_CURVE_TIP_PURE_WHITE, kEnglish)},
        {TableText(IDS_CURVE_TIP_PARAMETERS, kEnglish), L"Alpha-0.50 P-2.00 Gamma-2.20"},
        {TableText(IDS_CURVE_TIP_POSITION, kEnglish), L"32"},
        {TableText(IDS_CURVE_TIP_VALUE, kEnglish), L"700"}};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(expected[i].first, lines[i].strLabel) << i;
        EXPECT_EQ(expected[i].second, lines[i].strValue) << i;
    }
    // The heading keeps its own colour, whichever colours are passed. The first colour passed
    // reaches the mode line and the second the value line.
    EXPECT_EQ(CMsgTipDlg::kHeading, lines[0].crColor);
    EXPECT_EQ(RGB(1, 2, 3), lines[1].crColor);
    EXPECT_EQ(RGB(4, 5, 6), lines[4].crColor);
    EXPECT_EQ(TableText(IDS_CURVE_TIP_NON_PURE_WHITE, kEnglish),
              CurveTipLines({kBlendNonPureWhite, 0, 0, 0, 0, 0}, 0, 0)[1].strValue);
}

TEST(CurveEditorTexts, StayChineseInTheChineseProgram)
{
    LanguageScope chinese(kChinese);
    EXPECT_EQ(TableText(IDS_CURVE_BAND_LEFT, kChinese), CurveSideTextsOf(kBlendLeft).band);
    EXPECT_EQ(TableText(IDS_CURVE_OUTER_LEFT, kChinese), CurveSideTextsOf(kBlendLeft).outerEdge);
    EXPECT_EQ(TableText(IDS_CURVE_INNER_LEFT, kChinese), CurveSideTextsOf(kBlendLeft).innerSide);
    EXPECT_EQ(TableText(IDS_CURVE_MODE_NONE, kChinese), CurveModeText(kCurveNoHandle));
    // The heading does not depend on the handle, so a default one is enough.
    EXPECT_EQ(TableText(IDS_CURVE_TIP_HEADING, kChinese), CurveTipLines({}, 0, 0)[0].strLabel);
}

// `name` is the string id of the colour's name, and `text` the colour in which the lines below the
// heading are drawn.
struct ColourTipCase {
    int colour;
    UINT name;
    COLORREF text;
};

TEST(ColourChartTexts, TipLinesNameTheColourItsEntryAndLevel)
{
    LanguageScope english(kEnglish);
    const ColourTipCase cases[] = {
        {kChartRed, IDS_CHART_TIP_RED, RGB(255, 0, 0)},
        {kChartGreen, IDS_CHART_TIP_GREEN, RGB(0, 255, 0)},
        {kChartBlue, IDS_CHART_TIP_BLUE, RGB(0, 0, 255)},
        {kChartWhite, IDS_CHART_TIP_WHITE, RGB(100, 50, 80)},
    };
    // The heading line carries the same string as label and as value.
    const CString heading = TableText(IDS_CHART_TIP_HEADING, kEnglish);
    for (const ColourTipCase& c : cases) {
        const std::vector<_MSG_TIP> lines = ColourTipLines(c.colour, 140, 127);
        ASSERT_EQ(4u, lines.size()) << c.colour;
        const std::vector<std::pair<CString, CString>> expected = {
            {heading, heading},
            {TableText(IDS_CHART_TIP_COLOUR, kEnglish), TableText(c.name, kEnglish)},
            {TableText(IDS_CHART_TIP_VALUE, kEnglish), L"140"},
            {TableText(IDS_CHART_STANDARD_VALUE, kEnglish), L"127"}};
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(expected[i].first, lines[i].strLabel) << c.colour << " line " << i;
            EXPECT_EQ(expected[i].second, lines[i].strValue) << c.colour << " line " << i;
        }
        EXPECT_EQ(CMsgTipDlg::kHeading, lines[0].crColor);
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_EQ(c.text, lines[i].crColor) << c.colour << " line " << i;
    }
}

TEST(ColourChartTexts, StayChineseInTheChineseProgram)
{
    LanguageScope chinese(kChinese);
    // Both levels are 0 because this test looks only at labels and the colour's name.
    const std::vector<_MSG_TIP> lines = ColourTipLines(kChartWhite, 0, 0);
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ(TableText(IDS_CHART_TIP_HEADING, kChinese), lines[0].strLabel);
    EXPECT_EQ(TableText(IDS_CHART_TIP_COLOUR, kChinese), lines[1].strLabel);
    EXPECT_EQ(TableText(IDS_CHART_TIP_WHITE, kChinese), lines[1].strValue);
    EXPECT_EQ(TableText(IDS_CHART_TIP_VALUE, kChinese), lines[2].strLabel);
    EXPECT_EQ(TableText(IDS_CHART_STANDARD_VALUE, kChinese), lines[3].strLabel);
}

} // namespace
