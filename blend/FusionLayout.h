#pragma once
// The fusion layout of R rows and C columns of equal projector images that
// overlap in blend zones: where each image lies on the fused canvas, how
// large the canvas is, which band widths each output receives and which zone
// widths are out of range. Pure computations; nothing here touches a window
// or the device.
//
// Band list: the R-1 zones between rows first (entry k-1 lies between row k
// and row k+1), then the C-1 zones between columns (entry R+k-2 lies between
// column k and column k+1). Cells are numbered row-major from 0.

#include <array>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "core/DeviceState.h"
#include "framework/String.h"

class CScreenOutputMap;

constexpr int kDefaultRowZoneWidth = 128;
constexpr int kDefaultColumnZoneWidth = 256;

// The zone on a cell's left and the zone above it; 0 on the wall's edge.
struct BandPair {
    int left = 0;
    int top = 0;
};

struct CanvasSize {
    int width = 0;
    int height = 0;
};

// Four widths in BlendSide order: left, top, right, bottom.
using OutputBandWidths = std::array<int, 4>;

// R-1 times 128, then C-1 times 256.
std::vector<int> DefaultBandWidths(int rows, int columns);
std::vector<BandPair> ComputeBandPairs(int rows, int columns, std::span<const int> bands);
// Rectangles of w x h images side by side without overlap, row-major.
std::vector<ScreenCellRect> ComputeGridRects(int width, int height, int rows, int columns);
// Each cell placed after the one above and the one to its left, so that
// neighbours overlap by exactly the zone between them.
std::vector<ScreenCellRect> OverlapGridRects(std::span<const ScreenCellRect> grid, int rows, int columns,
                                             std::span<const BandPair> pairs);
// The three above in one step.
std::vector<ScreenCellRect> ComputeCellRects(int width, int height, int rows, int columns,
                                             std::span<const int> bands);
// Extent of the placed rectangles, measured from (0, 0).
CanvasSize ComputeTotalSize(std::span<const ScreenCellRect> rects);

// Output port -> its four band widths. Every output a cell shows gets the
// cell's widths: its first output (`firstOutputs[cell]`, 0 for none) and the
// further outputs the map lists for screen cell + 1. An output shown in
// several cells keeps the widths of the last.
std::map<int, OutputBandWidths> ComputeOutputBandWidths(int rows, int columns, std::span<const BandPair> pairs,
                                                        std::span<const int32_t> firstOutputs,
                                                        const CScreenOutputMap& furtherOutputs);

// Zone widths from the cell rectangles the processor reported (row-major).
// When their number is not R x C, `mismatch` receives the message to show and
// missing rectangles count as zero rectangles.
std::vector<int> BandWidthsFromDeviceRects(std::vector<ScreenCellRect> rects, int rows, int columns,
                                           CString* mismatch);

// Fills the zones the cell rectangles leave at 0 (cells that abut while
// their outputs blend) with the width the outputs beside the zone hold: a
// zone between columns takes the left width of an output of the cell after
// it, else the right width of one before it; a zone between rows the top
// width of an output below it, else the bottom width of one above. The
// outputs of a cell are as for ComputeOutputBandWidths; `held` gives an
// output's four widths as the processor reported them.
void FillZonesHeldByOutputs(std::vector<int>& bands, int rows, int columns, std::span<const int32_t> firstOutputs,
                            const CScreenOutputMap& furtherOutputs,
                            const std::function<OutputBandWidths(int output)>& held);

struct BandValidation {
    bool ok = true;
    CString message;
};

// Zones at or above half the active size (H for zones between rows, W for
// zones between columns) are out of range; `correct` (band index, value)
// receives their default so the caller can reset its own list.
BandValidation ValidateBandWidths(std::vector<int> bands, int rows, int columns, int activeWidth, int activeHeight,
                                  const std::function<void(int, int)>& correct);

// Value raised to the next multiple of step (negative values towards zero,
// INT_MAX where the multiple lies past it); step 0 leaves the value.
int RoundUpToMultiple(int value, int step);
