#pragma once
// The values of the input timing page's device commands.

#include <array>
#include <cstdint>

#include "blend/MPBlendLayout.h"
#include "timing/TimingRecord.h"

// "WINT": refresh, total pixels per line, active pixels, front porch, sync
// width and polarity per line, then the same per frame, then the clock.
std::array<int, 12> TimingCommandValues(const __st_timing__& timing);

// A clock above this (330 MHz) tells the processor to take a picture in two
// halves.
constexpr int32_t kDualLinkPixelRate = 33000;
constexpr int kDualLinkFlag = 0x1200;

// "WP3S": the table timing's tiling, the dual-link flag and active sizes,
// then per screen its origin (vertical, horizontal) and the size of one
// screen.
std::array<int, 32> ScreenLayoutValues(const __st_timing__& tableTiming, const int32_t (*origins)[2],
                                       int oneWidth, int oneHeight);

// Screens of a split type (rows in the high nibble, columns in the low one),
// cut to the seven a blend layout holds.
int SplitScreenCount(int32_t splitType);
