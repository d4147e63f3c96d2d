#pragma once
// The colour-difference chart's tables and maths, apart from any window:
// each colour (red, green, blue, white) maps the 256 input levels to an
// output level; handles edit a table linearly, by sections between handles
// or level by level inside one 32-level segment. White edits are copied into
// red, green and blue, as the processor only holds those three.

#include <array>
#include <cstdint>
#include <vector>

#include "framework/GeometryTypes.h"

enum ChartColour : int {
    kChartRed = 0,
    kChartGreen = 1,
    kChartBlue = 2,
    kChartWhite = 3,
    kChartColourCount = 4,
};

constexpr int kColourLevels = 256;
constexpr int kMaxColourLevel = 255;
constexpr int kSegmentLevels = 32;
constexpr int kSegmentCount = 8;
constexpr int kLinearHandleCount = 9;
// The test colour's position for a colour that is not shown.
constexpr int kUnusedTestPosition = 256;

using ColourTable = std::array<int32_t, kColourLevels>;
using ColourTableSet = std::array<ColourTable, kChartColourCount>;

ColourTable IdentityTable();
ColourTableSet IdentityTables();
// Entry `index` with the index held to 0..255.
int TableEntry(const ColourTable& table, int index);
// White as the per-entry floor of the red, green and blue average.
ColourTable DerivedWhite(const ColourTableSet& tables);

// Where the chart stands: which table, which view and which handle.
struct ChartSelection {
    int colour = kChartRed;
    bool segmentMode = false;    // one 32-level segment, a handle per level
    bool sectionEditing = false; // linear view: a handle moves the sections beside it
    int segment = 0;             // 0..7
    int handle = 0;              // 0..8 linear, 0..31 segment
};

// The table entry a linear handle stands for: 32j - 1, 0 for handle 0.
int LinearHandleEntry(int handle);
// The selected handle's input level: -1 for linear handle 0.
int SelectedPosition(const ChartSelection& selection);
// The input level a handle stands for, as the tip shows it.
int HandleLevel(const ChartSelection& selection, int handle);

// Sets the value at the selected handle; false (nothing changed) when the
// value lies outside 0..255 or the handle does not act in this view.
bool ApplyHandleValue(ColourTableSet& tables, const ChartSelection& selection, int value);
// The selected colour's table (all four for white) back to the identity:
// only the current segment in the segment view.
void ResetSelectedTables(ColourTableSet& tables, const ChartSelection& selection);

// "TCLR" values: levels red, green, blue, positions red, green, blue, test
// flag.
std::array<int, 7> TestColourValues(const ColourTableSet& tables, const ChartSelection& selection, int testMode);

// Binary frame 8: the parameter (1 << colour, 7 for white) and the bytes,
// one per entry; white goes out three times, as red, green and blue.
int UploadParameter(int colour);
std::vector<unsigned char> UploadPayload(const ColourTableSet& tables, int colour);

// Chart geometry in client pixels: 1.6 px per level, 12.8 px per level inside
// a segment, whenever the curve fits the plot; a smaller plot scales down in
// fifths of a pixel, so that the curve, its handles and the last scale label
// stay inside it.
CRect ChartPlotRect(CSize client);
// The level scale in fifths of a pixel per level: 8, or less for a small plot.
int LevelFifths(const CRect& plot);
int LevelY(const CRect& plot, int level);
int LinearX(const CRect& plot, int level);
int SegmentX(const CRect& plot, int index);
// The level a mouse height stands for (may lie outside 0..255).
int LevelAtY(const CRect& plot, int y);
int HandleCount(bool segmentMode);
CPoint HandlePoint(const CRect& plot, const ColourTable& table, const ChartSelection& view, int handle);
// The first handle whose box of half side `half` (right and bottom edges
// excluded) holds the point, or -1.
int HandleAt(const CRect& plot, const ColourTable& table, const ChartSelection& view, CPoint point, int half);
// The segment whose column across the plot holds the point (0 when none).
int SegmentAt(const CRect& plot, CPoint point);
