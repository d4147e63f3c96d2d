/*
 * Edits colour tables and converts between levels and pixels as plain functions without shared
 * state; the caller owns the tables and the selection. A mouse point is resolved to a handle or
 * segment, its height becomes a level, and ApplyHandleValue writes that level into the tables.
 * HandlePoint gives the positions for drawing, and the upload functions turn a table into bytes.
 * Drawing and hit testing must use the same plot rectangle, because the scale is derived from its
 * width.
 */
#include "blend/ColorChart.h"

#include <algorithm>

namespace {

constexpr int kRgbCount = 3;
constexpr int kWhiteParameter = 7;
constexpr int kPlotMargin = 80;
constexpr int kCurveIndent = 10;
// 1.6 px per level.
constexpr int kFullLevelFifths = 8;
// Room right of the last input level for its scale label, before the colour
// buttons.
constexpr int kLastLabelRoom = 20;

// Division rounding toward minus infinity, for falling sections too.
int FloorDiv(int numerator, int denominator)
{
    // C++ division truncates toward zero, so -7 / 2 gives -3. The correction applies only with a
    // remainder and differing signs, and makes it -4.
    int quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0)))
        --quotient;
    return quotient;
}

// Writes one entry of the selected colour; a white entry also goes to red,
// green and blue.
void Write(ColourTableSet& tables, int colour, int index, int value)
{
    tables[colour][index] = value;
    if (colour == kChartWhite)
        for (int c = 0; c < kRgbCount; ++c)
            tables[c][index] = value;
}

// Entries first..first+31 from `from` at k = 0 toward `to` at k = 31.
void WriteSection(ColourTableSet& tables, int colour, int first, int from, int to)
{
    // Dividing by 31 makes the last entry land exactly on the target. From 10 to 0, k = 1 gives 10
    // + floor(-10 / 31) = 9 and k = 31 gives 0.
    for (int k = 0; k < kSegmentLevels; ++k)
        Write(tables, colour, first + k, from + FloorDiv((to - from) * k, kSegmentLevels - 1));
}

} // namespace

ColourTable IdentityTable()
{
    ColourTable table{};
    for (int i = 0; i < kColourLevels; ++i)
        table[i] = i;
    return table;
}

ColourTableSet IdentityTables()
{
    ColourTableSet tables;
    tables.fill(IdentityTable());
    return tables;
}

int TableEntry(const ColourTable& table, int index)
{
    return table[std::clamp(index, 0, kMaxColourLevel)];
}

ColourTable DerivedWhite(const ColourTableSet& tables)
{
    ColourTable white{};
    // Levels 10, 11 and 11 sum to 32 and give a white of 10.
    for (int i = 0; i < kColourLevels; ++i)
        white[i] = FloorDiv(tables[kChartRed][i] + tables[kChartGreen][i] + tables[kChartBlue][i], kRgbCount);
    return white;
}

int LinearHandleEntry(int handle)
{
    // Handle 1 stands for entry 31 and handle 8 for entry 255. Handle 0 would give -1, so it is
    // held to entry 0.
    return std::max(kSegmentLevels * handle - 1, 0);
}

int SelectedPosition(const ChartSelection& selection)
{
    // Segment 2 with handle 5 is level 69. The linear branch below is not held at 0, unlike
    // HandleLevel, so callers must allow for -1.
    if (selection.segmentMode)
        return kSegmentLevels * selection.segment + selection.handle;
    return kSegmentLevels * selection.handle - 1;
}

int HandleLevel(const ChartSelection& selection, int handle)
{
    if (selection.segmentMode)
        return kSegmentLevels * selection.segment + handle;
    return LinearHandleEntry(handle);
}

// The value and handle checks come before the writes, so a refusal leaves the tables untouched.
bool ApplyHandleValue(ColourTableSet& tables, const ChartSelection& selection, int value)
{
    if (value < 0 || value > kMaxColourLevel)
        return false;
    const int colour = selection.colour;
    const int b = selection.handle;
    if (selection.segmentMode) {
        if (b < 0 || b >= kSegmentLevels)
            return false;
        Write(tables, colour, kSegmentLevels * selection.segment + b, value);
        return true;
    }
    if (b < 0 || b >= kLinearHandleCount)
        return false;
    ColourTable& table = tables[colour];
    if (selection.sectionEditing) {
        // Rewrites the 32 entries left of the handle, ending on the new value. For handle 3 these
        // are entries 64..95, starting from the value at entry 63. Handle 0 has no left section.
        if (b > 0)
            WriteSection(tables, colour, kSegmentLevels * (b - 1), table[LinearHandleEntry(b - 1)], value);
        // Rewrites the section to the right, keeping its far end. For handle 3 these are entries
        // 96..127, so entries 95 and 96 both hold the new value. The last handle has no right
        // section.
        if (b < kLinearHandleCount - 1)
            WriteSection(tables, colour, kSegmentLevels * b, value, table[kSegmentLevels * b + kSegmentLevels - 1]);
        return true;
    }
    // Without section editing the table is one straight line, so only its two end handles can act.
    if (b != 0 && b != kLinearHandleCount - 1)
        return false;
    // Both ends are read before the loop overwrites them. With entry 0 at 0 and the last handle
    // set to 128, entry 100 becomes floor(12800 / 255) = 50.
    const int low = b == 0 ? value : table[0];
    const int high = b == 0 ? table[kMaxColourLevel] : value;
    for (int i = 0; i < kColourLevels; ++i)
        Write(tables, colour, i, low + FloorDiv((high - low) * i, kMaxColourLevel));
    return true;
}

void ResetSelectedTables(ColourTableSet& tables, const ChartSelection& selection)
{
    const int first = selection.segmentMode ? kSegmentLevels * selection.segment : 0;
    const int count = selection.segmentMode ? kSegmentLevels : kColourLevels;
    // White resets all four tables, while a single colour resets only its own and leaves white as
    // it is.
    const int from = selection.colour == kChartWhite ? 0 : selection.colour;
    const int to = selection.colour == kChartWhite ? kChartColourCount : selection.colour + 1;
    for (int c = from; c < to; ++c)
        for (int i = first; i < first + count; ++i)
            tables[c][i] = i;
}

std::array<int, 7> TestColourValues(const ColourTableSet& tables, const ChartSelection& selection, int testMode)
{
    // p is -1 for linear handle 0. TableEntry holds it to entry 0 for the level, and the reported
    // position uses the held value too.
    const int p = SelectedPosition(selection);
    const int shown = std::max(p, 0);
    std::array<int, 7> values{};
    const int colour = selection.colour;
    for (int c = 0; c < kRgbCount; ++c) {
        if (colour == kChartWhite) {
            values[c] = std::min(kMaxColourLevel, TableEntry(tables[kChartWhite], shown));
            // Mode 2 sends the three tables' own levels at one shared position. In the other modes
            // a single colour is shown alone, the other two getting level 0 and the unused
            // position.
            values[kRgbCount + c] = shown;
        } else if (testMode == 2) {
            values[c] = TableEntry(tables[c], p);
            values[kRgbCount + c] = shown;
        } else {
            values[c] = c == colour ? TableEntry(tables[colour], p) : 0;
            values[kRgbCount + c] = c == colour ? shown : kUnusedTestPosition;
        }
    }
    values[6] = testMode != 0 ? 1 : 0;
    return values;
}

int UploadParameter(int colour)
{
    // Red, green and blue give 1, 2 and 4.
    return colour == kChartWhite ? kWhiteParameter : 1 << colour;
}

std::vector<unsigned char> UploadPayload(const ColourTableSet& tables, int colour)
{
    const int copies = colour == kChartWhite ? kRgbCount : 1;
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<size_t>(copies) * kColourLevels);
    // One colour yields 256 bytes and white 768. The cast keeps only the low eight bits, so
    // entries must lie within 0..255.
    for (int copy = 0; copy < copies; ++copy)
        for (int32_t entry : tables[colour])
            bytes.push_back(static_cast<unsigned char>(entry));
    return bytes;
}

CRect ChartPlotRect(CSize client)
{
    // The square is centred in the client area: 600 x 400 gives a side of 320, with left at 140
    // and top at 40.
    const int side = std::min(client.cx, client.cy) - kPlotMargin;
    const int left = (client.cx - side) / 2;
    const int top = (client.cy - side) / 2;
    return CRect(left, top, left + side, top + side);
}

int LevelFifths(const CRect& plot)
{
    const int room = plot.Width() - kCurveIndent;
    // A plot 418 wide leaves 408 for the curve, and 408 * 5 = 2040 just allows the full scale of
    // 8. At 417 the label room is taken off as well, and 387 * 5 / 255 gives 7. The lower limit of
    // 1 keeps LevelAtY from dividing by zero.
    if (room * 5 >= kMaxColourLevel * kFullLevelFifths)
        return kFullLevelFifths;
    return std::clamp((room - kLastLabelRoom) * 5 / kMaxColourLevel, 1, kFullLevelFifths);
}

// Fifths of a pixel keep the scales exact in integers.
int LevelY(const CRect& plot, int level)
{
    return plot.bottom - FloorDiv(level * LevelFifths(plot), 5);
}

int LinearX(const CRect& plot, int level)
{
    return plot.left + FloorDiv(level * LevelFifths(plot), 5) + kCurveIndent;
}

// Eight times the level scale inside a segment.
int SegmentX(const CRect& plot, int index)
{
    return plot.left + FloorDiv(index * 8 * LevelFifths(plot), 5) + kCurveIndent;
}

int LevelAtY(const CRect& plot, int y)
{
    // Inverts LevelY, but not exactly for each level. At full scale level 100 lies 160 pixels up
    // and reads back as 100, whereas level 1 lies 1 pixel up and reads back as 0.
    return FloorDiv((plot.bottom - y) * 5, LevelFifths(plot));
}

int HandleCount(bool segmentMode)
{
    return segmentMode ? kSegmentLevels : kLinearHandleCount;
}

CPoint HandlePoint(const CRect& plot, const ColourTable& table, const ChartSelection& view, int handle)
{
    if (view.segmentMode) {
        const int entry = kSegmentLevels * view.segment + handle;
        return CPoint(SegmentX(plot, handle), LevelY(plot, TableEntry(table, entry)));
    }
    // Across, a linear handle sits at level 32j, but its height comes from entry 32j - 1. Handle 1
    // is drawn at level 32 with the value of entry 31.
    return CPoint(LinearX(plot, kSegmentLevels * handle), LevelY(plot, TableEntry(table, LinearHandleEntry(handle))));
}

int HandleAt(const CRect& plot, const ColourTable& table, const ChartSelection& view, CPoint point, int half)
{
    for (int j = 0; j < HandleCount(view.segmentMode); ++j) {
        const CPoint centre = HandlePoint(plot, table, view, j);
        // With a half side of 4, a handle centred at 100 takes pixels 96..103. Where boxes
        // overlap, the lower handle index wins.
        if (point.x >= centre.x - half && point.x < centre.x + half && point.y >= centre.y - half &&
            point.y < centre.y + half)
            return j;
    }
    return -1;
}

int SegmentAt(const CRect& plot, CPoint point)
{
    if (point.y < plot.top || point.y >= plot.bottom)
        return 0;
    for (int i = 0; i < kSegmentCount; ++i) {
        const int left = LinearX(plot, kSegmentLevels * i);
        const int right = LinearX(plot, kSegmentLevels * (i + 1));
        // The right edge is excluded, so a point on a boundary belongs to one segment only. At
        // full scale segment 1 covers plot.left + 61 up to, but not including, plot.left + 112.
        if (point.x >= left && point.x < right)
            return i;
    }
    return 0;
}
