// The blend-curve editor's plot and tip texts and the colour chart's tip
// come from the string table: English in the English program, Chinese in the
// Chinese one.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "blend/AdvancedBlendCurve.h"
#include "blend/BlendBand.h"
#include "blend/ColorChart.h"
#include "blend/ColourChartTexts.h"
#include "blend/CurveEditorTexts.h"
#include "framework/ModuleState.h"

namespace {

constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr LANGID kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

class LanguageScope {
public:
    explicit LanguageScope(LANGID language) : m_previous(AfxGetUILanguage()) { AfxSetUILanguage(language); }
    ~LanguageScope() { AfxSetUILanguage(m_previous); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    LANGID m_previous;
};

struct SideCase {
    int side;
    const wchar_t* band;
    const wchar_t* outerEdge;
    const wchar_t* innerSide;
};

TEST(CurveEditorTexts, NameTheSideItsBandAndEndsInEnglish)
{
    LanguageScope english(kEnglish);
    const SideCase cases[] = {
        {kBlendLeft, L"Left fusion band", L"Left edge", L"Right part"},
        {kBlendTop, L"Top fusion band", L"Top edge", L"Lower part"},
        {kBlendRight, L"Right fusion band", L"Right edge", L"Left part"},
        {kBlendBottom, L"Bottom fusion band", L"Bottom edge", L"Upper part"},
        {-1, L"Left fusion band", L"Left edge", L"Right part"}, // an unknown side reads as the left one
    };
    for (const SideCase& c : cases) {
        const CurveSideTexts texts = CurveSideTextsOf(c.side);
        EXPECT_EQ(CString(c.band), texts.band) << c.side;
        EXPECT_EQ(CString(c.outerEdge), texts.outerEdge) << c.side;
        EXPECT_EQ(CString(c.innerSide), texts.innerSide) << c.side;
    }
}

TEST(CurveEditorTexts, NameTheModeOfEachHandlePart)
{
    LanguageScope english(kEnglish);
    const struct {
        int code;
        const wchar_t* text;
    } cases[] = {
        {kCurveNoHandle, L"Move a handle to adjust the blend values"},
        {kCurveLowerPosition, L"Lower point adjustment mode"},
        {kCurveUpperValue, L"Upper point adjustment mode"},
        {kCurveIndependentValue, L"Independent point adjustment mode"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.text), CurveModeText(c.code)) << c.code;
}

TEST(CurveEditorTexts, TipLinesLabelTheHandlesValues)
{
    LanguageScope english(kEnglish);
    const std::vector<_MSG_TIP> lines =
        CurveTipLines({kBlendPureWhite, 0.5, 2.0, 2.2, 31, 700}, RGB(1, 2, 3), RGB(4, 5, 6));
    ASSERT_EQ(5u, lines.size());
    const std::vector<std::pair<CString, CString>> expected = {{L"Blend parameters", L""},
                                                               {L"Mode", L"Pure white mode"},
                                                               {L"Parameters", L"Alpha-0.50 P-2.00 Gamma-2.20"},
                                                               {L"Position", L"32"},
                                                               {L"Blend value", L"700"}};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(expected[i].first, lines[i].strLabel) << i;
        EXPECT_EQ(expected[i].second, lines[i].strValue) << i;
    }
    EXPECT_EQ(CMsgTipDlg::kHeading, lines[0].crColor);
    EXPECT_EQ(RGB(1, 2, 3), lines[1].crColor);
    EXPECT_EQ(RGB(4, 5, 6), lines[4].crColor);
    EXPECT_EQ(CString(L"Non-pure-white mode"),
              CurveTipLines({kBlendNonPureWhite, 0, 0, 0, 0, 0}, 0, 0)[1].strValue);
}

TEST(CurveEditorTexts, StayChineseInTheChineseProgram)
{
    LanguageScope chinese(kChinese);
    EXPECT_EQ(CString(L"右边融合带"), CurveSideTextsOf(kBlendRight).band);
    EXPECT_EQ(CString(L"右边缘"), CurveSideTextsOf(kBlendRight).outerEdge);
    EXPECT_EQ(CString(L"左部"), CurveSideTextsOf(kBlendRight).innerSide);
    EXPECT_EQ(CString(L"移动游标调整融合值"), CurveModeText(kCurveNoHandle));
    EXPECT_EQ(CString(L"融合参数"), CurveTipLines({}, 0, 0)[0].strLabel);
}

struct ColourTipCase {
    int colour;
    const wchar_t* name;
    COLORREF text;
};

TEST(ColourChartTexts, TipLinesNameTheColourItsEntryAndLevelInEnglish)
{
    LanguageScope english(kEnglish);
    const ColourTipCase cases[] = {
        {kChartRed, L"Red", RGB(255, 0, 0)},
        {kChartGreen, L"Green", RGB(0, 255, 0)},
        {kChartBlue, L"Blue", RGB(0, 0, 255)},
        {kChartWhite, L"Pure white", RGB(100, 50, 80)},
    };
    for (const ColourTipCase& c : cases) {
        const std::vector<_MSG_TIP> lines = ColourTipLines(c.colour, 140, 127);
        ASSERT_EQ(4u, lines.size()) << c.colour;
        const std::vector<std::pair<CString, CString>> expected = {
            {L"Chromatic Aberration Correction", L"Chromatic Aberration Correction"},
            {L"Colour", c.name},
            {L"Calibrated value", L"140"},
            {L"Standard value", L"127"}};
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
    const std::vector<_MSG_TIP> lines = ColourTipLines(kChartWhite, 0, 0);
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ(CString(L"色差校正"), lines[0].strLabel);
    EXPECT_EQ(CString(L"颜色"), lines[1].strLabel);
    EXPECT_EQ(CString(L"纯白"), lines[1].strValue);
    EXPECT_EQ(CString(L"校准值"), lines[2].strLabel);
    EXPECT_EQ(CString(L"标准值"), lines[3].strLabel);
}

} // namespace
