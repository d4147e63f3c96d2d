#pragma once
// The timing records behind the built-in timing-name lists: record n of a
// list's table is the timing that row n of its names names.

#include <span>

#include "timing/TimingRecord.h"

enum class BuiltInTimingList { Names126, Names80, Names115, Names120, Names19, Names17 };

inline constexpr BuiltInTimingList kBuiltInTimingLists[] = {
    BuiltInTimingList::Names126, BuiltInTimingList::Names80, BuiltInTimingList::Names115,
    BuiltInTimingList::Names120, BuiltInTimingList::Names19, BuiltInTimingList::Names17,
};

std::span<const wchar_t* const> BuiltInTimingNameTexts(BuiltInTimingList list);

// One record per slot of the list, in its order; an empty slot's record is all
// zero. Built on first use and kept for the process.
std::span<const __st_timing__> BuiltInTimingRecords(BuiltInTimingList list);
