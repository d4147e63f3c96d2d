/*
 * Computes where the screens of a wall lie when neighbours overlap, and recovers the overlaps from
 * rectangles or outputs. All zones share one flat list: first rows - 1 zones between rows, then
 * columns - 1 between columns, so row zone k is at k - 1 and column zone k at rows + k - 2, with k
 * from 1. Cells run row by row and their right and bottom edges are inclusive. ComputeCellRects
 * goes from a plain grid through the zones of each cell to the overlapped places;
 * BandWidthsFromDeviceRects goes the other way.
 */
#include "blend/FusionLayout.h"

#include <algorithm>
#include <cstdint>

#include "blend/BlendBand.h"
#include "core/ScreenOutputMap.h"
#include "resources/blend_ids.h"
#include "resources/fusion_ids.h"

namespace {

// An index outside the list reads as 0, so a list that is too short means no overlap there.
int BandAt(std::span<const int> bands, int index)
{
    return index >= 0 && index < static_cast<int>(bands.size()) ? bands[index] : 0;
}

// Edges, widths and zones may each lie anywhere in the 32-bit range (the
// processor reports them so): sums are taken in 64 bits and held to it.
int32_t HeldTo32Bits(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The zone between a cell ending at `end` and the next starting at `start`.
int Overlap(int32_t end, int32_t start)
{
    // Both edges are inclusive: an end of 1919 and a start of 1820 share 100 pixels, a start of
    // 1920 gives 0, and a gap comes out negative.
    return HeldTo32Bits(static_cast<int64_t>(end) - start + 1);
}

} // namespace

std::vector<int> DefaultBandWidths(int rows, int columns)
{
    std::vector<int> bands(std::max(rows - 1, 0), kDefaultRowZoneWidth);
    bands.insert(bands.end(), std::max(columns - 1, 0), kDefaultColumnZoneWidth);
    return bands;
}

std::vector<BandPair> ComputeBandPairs(int rows, int columns, std::span<const int> bands)
{
    std::vector<BandPair> pairs;
    // The first column has no left zone and the first row no top zone. In a 2 x 3 wall the last
    // cell takes its left zone from index 2 + 2 - 2 = 2 and its top zone from index 0.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            pairs.push_back({j > 0 ? BandAt(bands, rows + j - 2) : 0, i > 0 ? BandAt(bands, i - 1) : 0});
    return pairs;
}

std::vector<ScreenCellRect> ComputeGridRects(int width, int height, int rows, int columns)
{
    std::vector<ScreenCellRect> rects;
    const int64_t w = width;
    const int64_t h = height;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            rects.push_back({HeldTo32Bits(w * j), HeldTo32Bits(h * i), HeldTo32Bits(w * (j + 1) - 1),
                             HeldTo32Bits(h * i + h - 1)});
    return rects;
}

std::vector<ScreenCellRect> OverlapGridRects(std::span<const ScreenCellRect> grid, int rows, int columns,
                                             std::span<const BandPair> pairs)
{
    std::vector<ScreenCellRect> placed(grid.begin(), grid.end());
    // Held to the shortest input, so cells without a zone pair keep their grid place. Zero columns
    // give a count of 0, and the divisions below are not reached.
    const size_t count = std::min({placed.size(), pairs.size(), static_cast<size_t>(std::max(rows * columns, 0))});
    for (size_t n = 0; n < count; ++n) {
        const int i = static_cast<int>(n) / columns;
        const int j = static_cast<int>(n) % columns;
        ScreenCellRect& cell = placed[n];
        // Sizes come from the untouched grid, because the left and top edges move before the right
        // and bottom are set from them.
        const int64_t width = static_cast<int64_t>(grid[n].right) - grid[n].left + 1;
        const int64_t height = static_cast<int64_t>(grid[n].bottom) - grid[n].top + 1;
        // Relies on the cells above and to the left being placed already, so the order must stay
        // row by row and the shifts add up. With cells 1920 wide and zones of 100, the second
        // starts at 1919 - 100 + 1 = 1820 and ends at 3739, and the third starts at 3640.
        if (i > 0)
            cell.top = HeldTo32Bits(static_cast<int64_t>(placed[n - columns].bottom) - pairs[n].top + 1);
        if (j > 0)
            cell.left = HeldTo32Bits(static_cast<int64_t>(placed[n - 1].right) - pairs[n].left + 1);
        cell.right = HeldTo32Bits(cell.left + width - 1);
        cell.bottom = HeldTo32Bits(cell.top + height - 1);
    }
    return placed;
}

std::vector<ScreenCellRect> ComputeCellRects(int width, int height, int rows, int columns,
                                             std::span<const int> bands)
{
    const auto grid = ComputeGridRects(width, height, rows, columns);
    const auto pairs = ComputeBandPairs(rows, columns, bands);
    return OverlapGridRects(grid, rows, columns, pairs);
}

CanvasSize ComputeTotalSize(std::span<const ScreenCellRect> rects)
{
    // Starting from 0 keeps the origin inside the total: a wall whose cells all begin at 100 is
    // still measured from 0. An empty list gives 1 x 1.
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const ScreenCellRect& r : rects) {
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.right);
        bottom = std::max(bottom, r.bottom);
    }
    return {HeldTo32Bits(static_cast<int64_t>(right) - left + 1),
            HeldTo32Bits(static_cast<int64_t>(bottom) - top + 1)};
}

std::map<int, OutputBandWidths> ComputeOutputBandWidths(int rows, int columns, std::span<const BandPair> pairs,
                                                        std::span<const int32_t> firstOutputs,
                                                        const CScreenOutputMap& furtherOutputs)
{
    std::map<int, OutputBandWidths> widths;
    const int count = std::min(rows * columns, static_cast<int>(pairs.size()));
    for (int n = 0; n < count; ++n) {
        const int i = n / columns;
        const int j = n % columns;
        // A pair holds only the left and top zones, so the right one is read from the next cell
        // and the bottom one from the cell below. The wall's outer edges get 0.
        const OutputBandWidths cell{pairs[n].left, pairs[n].top, j + 1 < columns ? pairs[n + 1].left : 0,
                                    i + 1 < rows ? pairs[n + columns].top : 0};
        if (n < static_cast<int>(firstOutputs.size()) && firstOutputs[n] != 0)
            widths[firstOutputs[n]] = cell;
        // Each further output gets the same widths as the first. An output listed for several
        // cells keeps those of the last one, as later cells overwrite it.
        for (int output : furtherOutputs.GetOutputs(n + 1))
            widths[output] = cell;
    }
    return widths;
}

std::vector<int> BandWidthsFromDeviceRects(std::vector<ScreenCellRect> rects, int rows, int columns,
                                           CString* mismatch)
{
    const size_t cells = static_cast<size_t>(std::max(rows, 0)) * std::max(columns, 0);
    if (rects.size() != cells) {
        // Written only when the counts differ; otherwise the caller's text stays as it was.
        if (mismatch)
            mismatch->Format(CString(MAKEINTRESOURCE(IDS_FUSION_CELL_COUNT_MISMATCH)), rows, columns,
                             static_cast<int>(rects.size()));
        // Only ever grows the list, so the loops below can index each cell; surplus rectangles
        // stay but are not read.
        rects.resize(std::max(rects.size(), cells));
    }
    std::vector<int> bands;
    // Row zones are measured down the first column and column zones along the first row, so the
    // rest of the wall is taken to agree with them. In a 2 x 3 wall, k = 3 compares the bottom of
    // cell 0 with the top of cell 3. Rows go first to match the order of the list.
    for (size_t k = columns; k < cells; k += columns)
        bands.push_back(Overlap(rects[k - columns].bottom, rects[k].top));
    for (int j = 1; j < columns; ++j)
        bands.push_back(Overlap(rects[j - 1].right, rects[j].left));
    return bands;
}

void FillZonesHeldByOutputs(std::vector<int>& bands, int rows, int columns, std::span<const int32_t> firstOutputs,
                            const CScreenOutputMap& furtherOutputs,
                            const std::function<OutputBandWidths(int output)>& held)
{
    // The first width above 0 that an output of `cell` holds on `side`.
    const auto heldOn = [&](int cell, int side) {
        // The cell's first output is put in front, so its width is preferred to that of the
        // others.
        std::vector<int> outputs = furtherOutputs.GetOutputs(cell + 1);
        if (cell < static_cast<int>(firstOutputs.size()) && firstOutputs[cell] != 0)
            outputs.insert(outputs.begin(), firstOutputs[cell]);
        for (int output : outputs)
            if (const int width = held(output)[side]; width > 0)
                return width;
        return 0;
    };
    // Zone `index` between the cells `before` and `after` of each line across it.
    const auto fill = [&](int index, int lines, const std::function<std::pair<int, int>(int line)>& cells,
                          int afterSide, int beforeSide) {
        // A zone that already has a width is kept; only those at 0 or below are filled.
        if (index >= static_cast<int>(bands.size()) || bands[index] > 0)
            return;
        for (int line = 0; line < lines; ++line) {
            const auto [before, after] = cells(line);
            // The cell after the zone is asked first, then the one before it, on the sides that
            // face each other. The first width found on any line settles the zone; if none is
            // found it stays unchanged.
            int width = heldOn(after, afterSide);
            if (width == 0)
                width = heldOn(before, beforeSide);
            if (width > 0) {
                bands[index] = width;
                return;
            }
        }
    };
    // For the row zone of a 2 x 3 wall, column 1 compares cells 1 and 4.
    for (int k = 1; k < rows; ++k)
        fill(k - 1, columns, [&](int c) { return std::pair((k - 1) * columns + c, k * columns + c); }, kBlendTop,
             kBlendBottom);
    // For the second column zone of that wall, at index 2, row 1 compares cells 4 and 5.
    for (int k = 1; k < columns; ++k)
        fill(rows + k - 2, rows, [&](int r) { return std::pair(r * columns + k - 1, r * columns + k); }, kBlendLeft,
             kBlendRight);
}

// The list is a copy, so `correct` may change the caller's own list while the checks go on reading
// the widths as they were passed in.
BandValidation ValidateBandWidths(std::vector<int> bands, int rows, int columns, int activeWidth, int activeHeight,
                                  const std::function<void(int, int)>& correct)
{
    BandValidation result;
    CString number;
    result.message = CString(MAKEINTRESOURCE(IDS_VERTICAL_FUSION_ZONE));
    bool rowZoneOut = false;
    for (int k = 1; k < rows; ++k) {
        // Half the active size is already too wide: at a height of 1080 a zone of 540 is reset and
        // one of 539 passes.
        if (BandAt(bands, k - 1) >= activeHeight / 2) {
            number.Format(L" %d ", k);
            result.message += number;
            correct(k - 1, kDefaultRowZoneWidth);
            rowZoneOut = true;
        }
    }
    if (rowZoneOut)
        result.message += CString(MAKEINTRESOURCE(IDS_VERTICAL_ZONE_RESET));
    else
        result.message.Empty();
    result.message += CString(MAKEINTRESOURCE(IDS_HORIZONTAL_FUSION_ZONE));
    bool columnZoneOut = false;
    for (int k = 1; k < columns; ++k) {
        // Column zones are held against the width in the same way, so at 1920 the first refused
        // value is 960.
        if (BandAt(bands, rows + k - 2) >= activeWidth / 2) {
            number.Format(L" %d ", k);
            result.message += number;
            correct(rows + k - 2, kDefaultColumnZoneWidth);
            columnZoneOut = true;
        }
    }
    result.message += CString(MAKEINTRESOURCE(IDS_HORIZONTAL_ZONE_RESET));
    result.ok = !rowZoneOut && !columnZoneOut;
    return result;
}

int RoundUpToMultiple(int value, int step)
{
    // A remainder by 0 is undefined, so a step of 0 leaves the value alone.
    if (step == 0)
        return value;
    // In 64 bits, as INT_MIN % -1 overflows in 32. C++ remainders keep the
    // value's sign: a negative value moves up to the multiple nearer zero.
    // The step past INT_MAX stops there.
    const int64_t wide = value;
    const int64_t remainder = wide % step;
    if (remainder == 0)
        return value;
    // With step 8, 1921 leaves 1 and moves up to 1928, while -13 leaves -5 and moves up to -8.
    return HeldTo32Bits(value > 0 ? wide + step - remainder : wide - remainder);
}
