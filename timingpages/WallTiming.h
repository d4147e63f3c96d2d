#pragma once
// What the wall background resolution page decides without its window: which
// tiling modes and timings a wall offers, the custom timing held in the
// processor, and the values of the page's device commands.

#include <array>
#include <cstdint>
#include <vector>

#include "framework/String.h"
#include "timing/TimingRecord.h"
#include "timingpages/InputTimingValues.h"

// The wall's resolution-mode values ("GRSM"), in the processor's order.
struct WallResolutionMode {
    int timingTable = -1;   // 0 to 4 name a built-in table; others none
    int screenLimit = 0;    // modes of at most this many screens
    int orientationSet = -1; // 0: one-row modes only; 1: all modes
    int timingClassLimit = 0;
    int blendFlag = 0;      // 1: blended wall
};

// Screens of a tiling-mode name under an orientation set; 0 when the set does
// not offer it.
int WallModeScreenCount(const CString& modeName, int orientationSet);
// 3 for a 120 Hz timing, 2 for one whose single screen is wider than 1280 or
// taller than 1024, else 1.
int WallTimingClass(const CString& name, const __st_timing__& record);

// "RxC" of a splice byte (rows in the high nibble, columns in the low one)
// written "%02X"; false when that is not two characters.
bool SpliceModeText(int spliceByte, CString* rowsByColumns);

// The custom-mode field list holds exactly this many fields.
constexpr size_t kCustomModeFieldCount = 31;
// A field of the list read as a decimal number.
int CustomModeField(const std::vector<CString>& fields, size_t index);
// The custom entry of the timing list: "自定义" with the wall's total size
// and rate, the mode, and the single screen.
CString CustomTimingEntryText(const std::vector<CString>& fields, const CString& modeText, int rows, int columns);

constexpr int kWallScreens = 7;

// "WP3S": tiling, dual-link flag, active sizes of the selected record, then
// per screen its origin (vertical, horizontal) and the single screen's size.
std::array<int, 32> WallScreenLayoutValues(const __st_timing__& selected, const int32_t* const* screenPairs);
// "WP3W": the first four as "WP3S", then per screen its four blend widths.
std::array<int, 32> WallScreenBandValues(const __st_timing__& selected, const int32_t* const* screenBands);
