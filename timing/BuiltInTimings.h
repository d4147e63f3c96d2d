#pragma once
// The built-in timings of the 4K-capable inputs.

#include "timing/TimingTable.h"

// The 12 entries of the 4K30 table.
TimingTable BuiltIn4K30Timings();

// The 12 entries of the 4K30 table and nine more.
TimingTable BuiltIn4K60Timings();
