/*
 * Overwrites a plane with evenly spaced positions through one shared loop, given either the
 * geometry or the multi-point grid size.
 */
#include "geometry/RegularGrid.h"

#include "geometry/DoublePointArray.h"

namespace {

void Fill(CDoublePointArray& plane, int columns, int rows, int width, int height)
{
    // The plane's dimensions bound the loops; columns and rows only set the spacing.
    for (int j = 0; j < plane.yDim; ++j)
        for (int i = 0; i < plane.xDim; ++i)
            plane.GetPoint(i, j) = RegularGridPosition(i, j, columns, rows, width, height);
}

} // namespace

void FillWithGridPositions(CDoublePointArray& plane, const GridParams& params)
{
    Fill(plane, params.columns, params.rows, params.inputWidth, params.inputHeight);
}

void FillWithMultiPointPositions(CDoublePointArray& plane, const GridParams& params)
{
    Fill(plane, params.multiPointColumns, params.multiPointRows, params.inputWidth, params.inputHeight);
}
