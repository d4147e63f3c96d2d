#pragma once
// Timing tables: name-to-record maps in name order, and the same content as
// two parallel arrays for the pages' lists.

#include <functional>
#include <map>
#include <vector>

#include "framework/String.h"
#include "timing/TimingRecord.h"

// Names are code page 936 bytes, ordered byte by byte.
struct TimingNameLess {
    bool operator()(const CStringA& a, const CStringA& b) const;
};

// Inserting a name that is present replaces its record.
using TimingTable = std::map<CStringA, __st_timing__, TimingNameLess>;

// Entry i of m_names names entry i of m_timings, in the table's key order.
struct TimingList {
    std::vector<CString> m_names;
    std::vector<__st_timing__> m_timings;

    int GetCount() const { return static_cast<int>(m_timings.size()); }
};

using TimingTableGenerator = std::function<TimingTable()>;

// The 12 built-in 4K30 timings merged with the entries of "4K30-Res.xml"
// beside the program.
TimingTable Load4K30TimingTable();

// The 21 built-in 4K60 timings merged with the entries of "4K60-Res.xml";
// each call also exports the built-in entries to "test-4K60-Res.xml".
// An import file that is not a timing list, and an export that fails, are
// told once per run for each file.
TimingTable Load4K60TimingTable();

// Calls the generator once and lists its table.
TimingList MakeTimingList(TimingTableGenerator generator);
