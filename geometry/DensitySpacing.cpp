/*
 * Keeps a grid's rows and columns straight and evenly spaced between five key lines per axis.
 * Respacing one handle flattens its row and column, then interpolates up to the neighbouring key
 * lines, which it only reads. Rebuilding first seeds the crossings of the key lines and then
 * respaces around each handle, rows before columns.
 */
#include "geometry/DensitySpacing.h"

#include "geometry/DoublePointArray.h"
#include "geometry/FinitePlaneScope.h"

bool IsDensityGridSize(int columns, int rows)
{
    // For sizes of this form columns / 4 equals (columns - 1) / 4, and likewise for the halves: 17
    // gives 4 and 8 either way. The handle arithmetic relies on that.
    return columns >= 5 && rows >= 5 && (columns - 1) % 4 == 0 && (rows - 1) % 4 == 0;
}

GridIndex DensityColumnHandle(int k, int columns, int rows)
{
    return GridIndex{k * (columns / 4), rows / 2};
}

GridIndex DensityRowHandle(int k, int columns, int rows)
{
    return GridIndex{columns / 2, k * (rows / 4)};
}

bool IsDensityHandle(int column, int row, int columns, int rows)
{
    if (!IsDensityGridSize(columns, rows) || column < 0 || column >= columns || row < 0 || row >= rows)
        return false;
    return (row == rows / 2 && column % (columns / 4) == 0) || (column == columns / 2 && row % (rows / 4) == 0);
}

void RespaceAroundHandle(CDoublePointArray& p, int columns, int rows, int c, int r)
{
    if (!IsDensityHandle(c, r, columns, rows))
        return;
    const FinitePlaneScope finite(p);
    const int kc = columns / 4;
    const int kr = rows / 4;
    // Flattening comes first because the steps below read the row's y at column 0, which must
    // already equal the handle's.
    for (int i = 0; i < columns; ++i)
        if (i != c)
            p.SetY(i, r, p.GetY(c, r));
    if (r != 0) {
        // The neighbouring key row must be level, since its y is read at column 0 for the step and
        // at column c for the start. With kr 4 and y 40 and 100, d is 15 and the rows between get
        // 55, 70 and 85.
        const double d = (p.GetY(0, r) - p.GetY(0, r - kr)) / kr;
        for (int j = r - kr + 1; j < r; ++j)
            for (int k = 0; k < columns; ++k)
                p.SetY(k, j, p.GetY(c, r - kr) + (j - (r - kr)) * d);
    }
    if (r != rows - 1) {
        const double d = (p.GetY(0, r + kr) - p.GetY(0, r)) / kr;
        for (int j = r + 1; j < r + kr; ++j)
            for (int k = 0; k < columns; ++k)
                p.SetY(k, j, p.GetY(c, r) + (j - r) * d);
    }
    for (int i = 0; i < rows; ++i)
        if (i != r)
            p.SetX(c, i, p.GetX(c, r));
    if (c != 0) {
        const double d = (p.GetX(c, 0) - p.GetX(c - kc, 0)) / kc;
        for (int k = c - kc + 1; k < c; ++k)
            for (int j = 0; j < rows; ++j)
                p.SetX(k, j, p.GetX(c - kc, r) + (k - (c - kc)) * d);
    }
    if (c != columns - 1) {
        const double d = (p.GetX(c + kc, 0) - p.GetX(c, 0)) / kc;
        for (int k = c + 1; k < c + kc; ++k)
            for (int j = 0; j < rows; ++j)
                p.SetX(k, j, p.GetX(c, r) + (k - c) * d);
    }
}

void RebuildDensityFromKeyLines(CDoublePointArray& p, int columns, int rows)
{
    if (!IsDensityGridSize(columns, rows))
        return;
    const int a = (columns - 1) / 4;
    const int b = (rows - 1) / 4;
    const int middleColumn = (columns - 1) / 2;
    const int middleRow = (rows - 1) / 2;
    // Respacing reads key lines at column 0 and row 0, so the crossings need their values first.
    // The middle row's x and the middle column's y are only rewritten with themselves, so the
    // sources survive the loop.
    for (int q = 0; q < kDensityKeyLineCount; ++q)
        for (int k = 0; k < kDensityKeyLineCount; ++k) {
            p.SetX(q * a, k * b, p.GetX(q * a, middleRow));
            p.SetY(q * a, k * b, p.GetY(middleColumn, k * b));
        }
    for (int k = 0; k < kDensityKeyLineCount; ++k) {
        const GridIndex handle = DensityRowHandle(k, columns, rows);
        RespaceAroundHandle(p, columns, rows, handle.column, handle.row);
    }
    for (int k = 0; k < kDensityKeyLineCount; ++k) {
        const GridIndex handle = DensityColumnHandle(k, columns, rows);
        RespaceAroundHandle(p, columns, rows, handle.column, handle.row);
    }
}
