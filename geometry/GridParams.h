#pragma once

#include <cstdint>

// Sizes, resolutions and scale factors of the correction grids. Copied as a
// whole with a byte copy (the warp thread takes a private copy per pass).
struct GridParams {
    int32_t type = 0;  // 0 forward, otherwise inverse (grid-file size order only)
    int32_t rows = 17; // geometry grid (4-point, curve and density planes)
    int32_t columns = 17;
    int32_t multiPointColumns = 17;
    int32_t multiPointRows = 17;
    int32_t inputWidth = 1024; // the span of the grid in pixels
    int32_t inputHeight = 768;
    int32_t outputWidth = 1024;
    int32_t outputHeight = 768;
    int32_t fourPointViewWidth = 0;
    int32_t fourPointViewHeight = 0;
    int32_t curveViewWidth = 0;
    int32_t curveViewHeight = 0;
    int32_t densityViewWidth = 0;
    int32_t densityViewHeight = 0;
    int32_t multiPointViewWidth = 0;
    int32_t multiPointViewHeight = 0;
    int32_t reserved = 0;
    double scaleX = 1.0; // applied to every x value of a warp table
    double scaleY = 1.0; // applied to every y value of a warp table
    double scale3 = 1.0; // kept in grid files only
    double scale4 = 1.0;
};

static_assert(sizeof(GridParams) == 104, "grid parameter record is a fixed 104-byte record");

// Grid sizes the pages, the warp-table copies and the surface fits hold:
// 17, 33 or 65 points per axis.
inline bool IsSupportedGridDimension(int points) { return points == 17 || points == 33 || points == 65; }
