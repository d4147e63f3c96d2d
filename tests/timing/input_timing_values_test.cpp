// What the input timing page offers and sends, as plain functions: screens
// of a tiling-mode name, the mode lists, the capability a timing needs, and
// the "WINT" and "WP3S" values.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CStringPrinter.h"
#include "core/StaticTables.h"
#include "timingpages/InputTimingValues.h"
#include "timingpages/TimingModeFilter.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Pins how a mode name turns into screen counts. A 1xN name marked 水平 stands side by side, so both
// counts are N; stacked (垂直) and grid (网格) names count rows times columns as screens but give 0
// side by side, and 1x1 counts as 1 in both.
TEST(TilingModeNames, ScreenCounts)
{
    // The last name puts sizes such as 5760x1080 around the mode, and the answer must still come
    // from the "1x3 Mode" part alone.
    const struct {
        const wchar_t* name;
        int screens;
        int sideBySide;
    } cases[] = {
        {L"1x1 Mode", 1, 1},          {L"1x2 Mode 水平", 2, 2}, {L"1x7 Mode 水平", 7, 7},
        {L"2x1 Mode 垂直", 2, 0},     {L"7x1 Mode 垂直", 7, 0}, {L"2x2 Mode 网格", 4, 0},
        {L"3x2 Mode 网格", 6, 0},     {L"2x3 Mode 网格", 6, 0}, {L"END", 0, 0},
        {L"5760x1080 @  60Hz(1x3 Mode 水平)(单屏1920x1080 @ 60Hz) ", 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.screens, TilingScreenCount(c.name)) << Encoding::ToUtf8(c.name).GetString();
        EXPECT_EQ(c.sideBySide, SideBySideScreenCount(c.name)) << Encoding::ToUtf8(c.name).GetString();
    }
}

TEST(TilingModeNames, FilteredListsStopAtTheEndMarker)
{
    // The END name counts as 0 screens, so a limit on screens alone would let it through; the
    // exact lists here would show it.
    EXPECT_THAT(FilterTilingModes(TilingModeNames, kTilingModeNameCount, TilingModeRule::SideBySide, 2),
                ElementsAre(CString(L"1x1 Mode"), CString(L"1x2 Mode 水平")));
    EXPECT_THAT(FilterTilingModes(TilingModeNames, kTilingModeNameCount, TilingModeRule::AnyLayout, 4),
                ElementsAre(CString(L"1x1 Mode"), CString(L"1x2 Mode 水平"), CString(L"1x3 Mode 水平"),
                            CString(L"1x4 Mode 水平"), CString(L"2x1 Mode 垂直"), CString(L"3x1 Mode 垂直"),
                            CString(L"4x1 Mode 垂直"), CString(L"2x2 Mode 网格")));
    EXPECT_EQ(16u, FilterTilingModes(TilingModeNames, kTilingModeNameCount, TilingModeRule::AnyLayout, 7).size());
    EXPECT_TRUE(FilterTilingModes(TilingModeNames, kTilingModeNameCount, TilingModeRule::None, 7).empty());
    // A limit of 0 must give nothing, not the END name with its 0 screens.
    EXPECT_TRUE(FilterTilingModes(TilingModeNames, kTilingModeNameCount, TilingModeRule::AnyLayout, 0).empty());
}

TEST(TimingCapability, NeededLevel)
{
    // The level turns on one screen's size and on the refresh rate: 1280x1024 at 60 Hz is the
    // largest size here at level 1, one more column or line gives 2, and 120 Hz gives 3 even at
    // 800x600. The last case is judged by its 1920x1080 screen.
    const struct {
        const wchar_t* name;
        int oneWidth, oneHeight, level;
    } cases[] = {
        {L"1280x1024 @ 60Hz(1x1 Mode)", 1280, 1024, 1}, {L"1281x720 @ 60Hz", 1281, 720, 2},
        {L"1024x1025 @ 60Hz", 1024, 1025, 2},           {L"800x600 @ 120Hz(1x1 Mode)", 800, 600, 3},
        {L"3840x1080 @ 60Hz(1x2 Mode 水平)", 1920, 1080, 2},
    };
    for (const auto& c : cases) {
        // m_Hz stays 0, so the refresh rate can only come from the name.
        __st_timing__ t{};
        t.m_One_Hactive = c.oneWidth;
        t.m_One_Vactive = c.oneHeight;
        EXPECT_EQ(c.level, TimingCapabilityNeeded(c.name, t)) << Encoding::ToUtf8(c.name).GetString();
    }
}

TEST(InputTimingCommands, TimingAndLayoutValues)
{
    __st_timing__ t{};
    t.m_Hz = 60;
    t.m_Hactive = 3840;
    t.m_HBlank = 560;
    t.m_HFrontPorch = 88;
    t.m_HSyncTime = 44;
    t.m_HPolarity = 1;
    t.m_Vactive = 1080;
    t.m_VBlank = 45;
    t.m_VFrontPorch = 4;
    t.m_VSyncTime = 5;
    t.m_VPolarity = 0;
    t.m_PixelRate = 33000;
    t.m_split_type = 0x12;
    // Blanking is sent as totals: 3840 + 560 gives 4400 and 1080 + 45 gives 1125. The other fields
    // go out as they are.
    EXPECT_THAT(TimingCommandValues(t), ElementsAre(60, 4400, 3840, 88, 44, 1, 1125, 1080, 4, 5, 0, 33000));

    // Origins not listed are zero.
    int32_t origins[kMPBlendScreens][2] = {{0, 0}, {0, 1720}};
    std::array<int, 32> expected{0x12, 0, 3840, 1080, 0, 0, 1920, 1080, 0, 1720, 1920, 1080};
    // Each screen takes four values from index 4 on: its origin pair, then width and height.
    // Screen 2 has its size at 14 and 15, and screens beyond the two of the split still carry the
    // size.
    for (int screen = 2; screen < kMPBlendScreens; ++screen) {
        expected[4 + 4 * screen + 2] = 1920;
        expected[4 + 4 * screen + 3] = 1080;
    }
    EXPECT_THAT(ScreenLayoutValues(t, origins, 1920, 1080), ElementsAreArray(expected));
    // Above 330 MHz the processor takes the picture in two halves.
    t.m_PixelRate = 33001;
    // The bound is strict: 33000 above leaves this value at 0, one unit more sets it.
    EXPECT_EQ(4608, ScreenLayoutValues(t, origins, 1920, 1080)[1]);
}

TEST(InputTimingCommands, SplitScreensAreCutToTheBlendLayout)
{
    // The count is the product of the two hex digits, cut to 7: 0x23 gives 6, while 0x24 would
    // give 8 and becomes 7.
    const struct {
        int split, screens;
    } cases[] = {{0x11, 1}, {0x12, 2}, {0x31, 3}, {0x23, 6}, {0x17, 7}, {0x24, 7}, {0xFF, 7}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.screens, SplitScreenCount(c.split)) << c.split;
}

} // namespace
