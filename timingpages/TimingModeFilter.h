#pragma once
// Which tiling modes and timings the input timing page offers: the screens
// a mode name stands for and the capability a timing needs.

#include <vector>

#include "framework/String.h"
#include "timing/TimingRecord.h"

// Screens of a tiling-mode name ("2x3 Mode" is 6); 0 for a name that is no
// tiling mode.
int TilingScreenCount(const CString& modeName);
// N of a side-by-side "1xN Mode" name; 0 for any other name.
int SideBySideScreenCount(const CString& modeName);

// How a device or channel limits the tiling modes.
enum class TilingModeRule {
    SideBySide, // 1xN modes, counted by N
    AnyLayout,  // every mode, counted by its screens
    None,       // nothing is offered
};

// The names of `modes` (walked up to the end marker) whose screen count under
// the rule lies between 1 and `maxScreens`.
std::vector<CString> FilterTilingModes(const CString* modes, int count, TilingModeRule rule, int maxScreens);

// The capability level a timing needs: 3 for a "120Hz" name, 2 for a single
// screen wider than 1280 or taller than 1024, else 1.
int TimingCapabilityNeeded(const CString& name, const __st_timing__& timing);
