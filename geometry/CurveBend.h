#pragma once
// The curved-surface plane: nine key points (corners, edge middles, centre)
// and the bend that derives every other point from them.

#include "geometry/GridIndex.h"
#include "geometry/Interpolation.h"

class CDoublePointArray;

constexpr int kCurveKeyPointCount = 9;

// Key point k (0 to 8) of a grid of `columns` x `rows`: column
// ((columns - 1) / 2) * (k % 3), row ((rows - 1) / 2) * (k / 3).
GridIndex CurveKeyPoint(int k, int columns, int rows);

// The bend needs a middle key line between the two edges.
bool IsCurveGridSize(int columns, int rows);

// Bends the key row and the key column through key point k: x of the row
// piecewise linear between its three key points, y of the row through
// `kernel` over them (then the column with the axes swapped), and refills
// every other point (FillBetweenKeyLines). A line whose key points share an
// abscissa has no such curve: its values are spread linearly between the key
// points instead. A bend that would leave a point not finite (overflow near
// the range of a double) leaves the plane as it was. The plane covers the
// grid.
void BendThroughKeyPoint(CDoublePointArray& plane, int columns, int rows, int k, InterpolationKernel kernel);

// y of every column spread evenly between its key rows, then x of every row
// between its key columns; nothing when a point would not be finite.
void FillBetweenKeyLines(CDoublePointArray& plane, int columns, int rows);
