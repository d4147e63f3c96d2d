#pragma once
// The density plane: every column a vertical line and every row a
// horizontal one, evenly spaced between five key columns and five key rows.
// Key columns sit at multiples of columns / 4, key rows at multiples of
// rows / 4; the key columns are carried by the middle row, the key rows by
// the middle column. Only grids of 4m + 1 columns and rows (17, 33, 65) have
// such key lines; every function here leaves other grids alone.

#include "geometry/CurveBend.h"

class CDoublePointArray;

constexpr int kDensityKeyLineCount = 5;

bool IsDensityGridSize(int columns, int rows);

// The handle of key column k (0 to 4), on the middle row.
GridIndex DensityColumnHandle(int k, int columns, int rows);
// The handle of key row k (0 to 4), on the middle column.
GridIndex DensityRowHandle(int k, int columns, int rows);
// The point carries a key column or a key row.
bool IsDensityHandle(int column, int row, int columns, int rows);

// Straightens the row and the column of the handle (column, row) and spaces
// the rows and columns between it and its neighbouring key lines evenly; the
// other key lines stay. A point that is no handle changes nothing, and
// neither does a re-spacing that would leave a point not finite.
void RespaceAroundHandle(CDoublePointArray& plane, int columns, int rows, int column, int row);

// Spreads the key-line positions held by the middle row and the middle
// column over the whole plane: key rows and key columns first, then the
// re-spacing around every handle of the middle column and of the middle row.
void RebuildDensityFromKeyLines(CDoublePointArray& plane, int columns, int rows);
