/*
 * Flattens timing records and screen layouts into the integer lists the device commands carry,
 * where position alone gives a number its meaning.
 */
#include "timingpages/InputTimingValues.h"

#include <algorithm>

std::array<int, 12> TimingCommandValues(const __st_timing__& t)
{
    return {t.m_Hz,         t.m_Hactive + t.m_HBlank, t.m_Hactive,   t.m_HFrontPorch,
            t.m_HSyncTime,  t.m_HPolarity,            t.m_Vactive + t.m_VBlank, t.m_Vactive,
            t.m_VFrontPorch, t.m_VSyncTime,           t.m_VPolarity, t.m_PixelRate};
}

std::array<int, 32> ScreenLayoutValues(const __st_timing__& tableTiming, const int32_t (*origins)[2],
                                       int oneWidth, int oneHeight)
{
    std::array<int, 32> values{};
    values[0] = tableTiming.m_split_type;
    // Strictly above: 33000 gives 0, 33001 gives the flag.
    values[1] = tableTiming.m_PixelRate > kDualLinkPixelRate ? kDualLinkFlag : 0;
    values[2] = tableTiming.m_Hactive;
    values[3] = tableTiming.m_Vactive;
    for (int screen = 0; screen < kMPBlendScreens; ++screen) {
        // Screen 0 fills values 4 to 7, and screen 6 ends the array at 28 to 31.
        int* at = &values[4 + 4 * screen];
        at[0] = origins[screen][0];
        at[1] = origins[screen][1];
        at[2] = oneWidth;
        at[3] = oneHeight;
    }
    return values;
}

int SplitScreenCount(int32_t splitType)
{
    // 0x23 gives 2 * 3 = 6; 0x44 gives 16, cut to seven; a zero nibble gives 0.
    const int rows = (splitType >> 4) & 0xF;
    const int columns = splitType & 0xF;
    return std::clamp(rows * columns, 0, kMPBlendScreens);
}
