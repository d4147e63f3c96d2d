#pragma once
// The colour chart's tip lines, from the string table: a heading, then the
// chosen colour's name, its table entry and its input level, written in the
// colour's text colour.

#include <vector>

#include "controls/MsgTipDlg.h"

// `colour` is a ChartColour; `entry` the table's value at input `level`.
std::vector<_MSG_TIP> ColourTipLines(int colour, int entry, int level);
