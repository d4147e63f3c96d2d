#pragma once
// Process-wide tables built before the program's start-up routine runs. Later
// code reads them (a few are filled on the UI thread); nothing locks them.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/DeviceState.h"
#include "core/MultiPointUndo.h"
#include "timing/BuiltInTimingLists.h"
#include "timing/TimingNameTexts.h"
#include "framework/String.h"

class COutputReMapManager;

// Colour-difference curve labels by curve number: R, G, B, W, then reset,
// linear and section (the chart view replaces the last three with texts of
// the string table).
constexpr int kColorCurveLabelCount = 7;
extern CString ColorCurveLabels[kColorCurveLabelCount];

// Signal-type code of an input port -> {name, menu id}; the id equals the
// code. A reported port code 0 is looked up as kSignalCodeCvbs.
constexpr int kSignalCodeCvbs = 1000;
extern std::map<int, std::pair<CString, int>> InputSignalNames;

// Filled by the correction window's display-adapter scan: slot n names the
// display device seen after n counted graphics adapters.
constexpr int kAdapterNameSlotCount = 128;
extern CString AdapterNameSlots[kAdapterNameSlotCount];

// Multi-point undo history, one list per output channel.
extern MultiPointUndoList MultiPointUndoLists[kChannelTableSize];

struct TabPageName {
    CString name;
    int pageId;
};
constexpr int kTabPageNameCount = 14;
extern TabPageName TabPageNames[kTabPageNameCount];

// Output remap manager of each wall board, created on first request.
extern std::map<int, COutputReMapManager*> OutputReMapManagers;

// Splice mode ("rows*columns") -> allowed output resolutions
// ("width*height*rate"); filled by InitSpliceModeResolutions.
extern std::map<std::string, std::vector<std::string>> SpliceModeResolutions;

// Built-in timing names; row n names record n of the matching timing table.
extern CString TimingNames126[kTimingNames126Count];
extern CString TimingNames80[kTimingNames80Count];
extern CString TimingNames115[kTimingNames115Count];
extern CString TimingNames120[kTimingNames120Count];
extern CString TimingNames19[kTimingNames19Count];
extern CString TimingNames17[kTimingNames17Count];

// A built-in timing table as the device state holds it: the slot count, the
// names and the records, entry n of each belonging together.
struct BuiltInTimingTable {
    int32_t count;
    const CString* names;
    const __st_timing__* records;
};
BuiltInTimingTable GetBuiltInTimingTable(BuiltInTimingList list);

// Tiling modes a wall can use, each list ended by kTilingModeEnd. Readers
// walk a list to the end marker and find a mode by its text ("1x3 Mode").
inline constexpr const wchar_t* kTilingModeEnd = L"END";
constexpr int kTilingModeNameCount = 17;
constexpr int kHorizontalTilingModeNameCount = 8;
extern CString TilingModeNames[kTilingModeNameCount];
extern CString HorizontalTilingModeNames[kHorizontalTilingModeNameCount];
