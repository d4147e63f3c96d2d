#include "timing/CvtReducedBlanking.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kCellGranularity = 8;
constexpr int kHBlank = 160;
constexpr int kHSync = 32;
constexpr int kHFrontPorch = 48;
constexpr int kVFrontPorch = 3;
constexpr int kMinVBackPorch = 6;
constexpr int64_t kMinVBlankMicroseconds = 460;
constexpr int64_t kClockStepKHz = 250;

// The formula marks the picture's aspect ratio by the width of its vertical sync.
int VSyncWidth(int width, int height)
{
    if (width * 3 == height * 4)
        return 4;
    if (width * 9 == height * 16)
        return 5;
    if (width * 10 == height * 16)
        return 6;
    if (width * 4 == height * 5 || width * 9 == height * 15)
        return 7;
    return 10;
}

} // namespace

ScreenTiming CvtReducedBlanking(int width, int height, int hz)
{
    const int activeWidth = width / kCellGranularity * kCellGranularity;
    const int vSync = VSyncWidth(activeWidth, height);

    // The lines that fit into the minimum blanking time at the line period
    // that leaves it free, plus one: 460 us / ((1e6 us / hz - 460 us) / height).
    // Kept in integers so no rounding can move a boundary.
    const int64_t activeMicrosecondsTimesHz = 1000000 - kMinVBlankMicroseconds * hz;
    const int vBlankLines = static_cast<int>(kMinVBlankMicroseconds * height * hz / activeMicrosecondsTimesHz) + 1;
    const int vBlank = std::max(vBlankLines, kVFrontPorch + vSync + kMinVBackPorch);

    ScreenTiming timing;
    timing.hTotal = activeWidth + kHBlank;
    timing.vTotal = height + vBlank;
    timing.hFrontPorch = kHFrontPorch;
    timing.hSync = kHSync;
    timing.vFrontPorch = kVFrontPorch;
    timing.vSync = vSync;
    timing.hPolarity = 1;
    timing.vPolarity = 0;
    const int64_t pixelsPerSecond = int64_t{timing.hTotal} * timing.vTotal * hz;
    timing.pixelClockKHz = static_cast<int>(pixelsPerSecond / (kClockStepKHz * 1000) * kClockStepKHz);
    return timing;
}
