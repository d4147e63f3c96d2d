#pragma once

#include "geometry/DoublePoint.h"
#include "geometry/GridParams.h"

class CDoublePointArray;

// Undistorted position of grid point (column i, row j) of a grid of `columns`
// by `rows` points spanning width x height pixels. A grid needs at least two
// columns and two rows; with one, the position is 0/0.
inline DoublePoint RegularGridPosition(int i, int j, int columns, int rows, int width, int height)
{
    return DoublePoint(static_cast<double>(i) * static_cast<double>(width) / static_cast<double>(columns - 1),
                       static_cast<double>(j) * static_cast<double>(height) / static_cast<double>(rows - 1));
}

// Geometry grid position from the record's columns, rows and input size.
inline DoublePoint GridPointToPixel(const GridParams& params, int i, int j)
{
    return RegularGridPosition(i, j, params.columns, params.rows, params.inputWidth, params.inputHeight);
}

// Multi-point grid position from the record's multi-point columns and rows.
inline DoublePoint MultiPointToPixel(const GridParams& params, int i, int j)
{
    return RegularGridPosition(i, j, params.multiPointColumns, params.multiPointRows, params.inputWidth,
                               params.inputHeight);
}

// Sets every point of the plane to its regular position (the pages' Reset,
// the initial allocation): the geometry grid for geometry planes and the
// current grid, the multi-point grid for multi-point planes.
void FillWithGridPositions(CDoublePointArray& plane, const GridParams& params);
void FillWithMultiPointPositions(CDoublePointArray& plane, const GridParams& params);
