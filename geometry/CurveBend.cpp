/*
 * Reshapes a grid from nine key points. Bending rewrites the key row and then the key column
 * through one key point, and the fill then derives the remaining points from the outer and middle
 * lines. The key lines must be finished before the fill, which takes its anchors from them.
 */
#include "geometry/CurveBend.h"

#include "geometry/DoublePointArray.h"
#include "geometry/FinitePlaneScope.h"

namespace {

// A quadratic through the three key points of a line needs three distinct
// abscissas; a key point dragged onto another's (e.g. both onto the edge of
// the picture) would divide by zero and fill the plane with NaN.
bool DistinctKnots(const double* xs)
{
    return xs[0] != xs[1] && xs[1] != xs[2] && xs[0] != xs[2];
}

// Values along a key line spread linearly between its three key values.
double SpreadByIndex(const double* values, int index, int middle)
{
    // With values 0, 80, 200 and middle 8, index 4 gives 40 and index 12 gives 140. The last index
    // reaches the third value when it is twice the middle, as with an odd count.
    return index < middle ? (values[1] - values[0]) / middle * index + values[0]
                          : (values[2] - values[1]) / middle * (index - middle) + values[1];
}

} // namespace

GridIndex CurveKeyPoint(int k, int columns, int rows)
{
    return GridIndex{(columns - 1) / 2 * (k % 3), (rows - 1) / 2 * (k / 3)};
}

bool IsCurveGridSize(int columns, int rows)
{
    return columns >= 3 && rows >= 3;
}

void BendThroughKeyPoint(CDoublePointArray& p, int columns, int rows, int k, InterpolationKernel kernel)
{
    const FinitePlaneScope finite(p);
    const int mc = (columns - 1) / 2;
    const int mr = (rows - 1) / 2;
    const GridIndex key = CurveKeyPoint(k, columns, rows);
    const int c = key.column;
    const int r = key.row;

    // The key values are copied first because the loops below overwrite the points they come from.
    double xs[3] = {p.GetX(0, r), p.GetX(mc, r), p.GetX(columns - 1, r)};
    double ys[3] = {p.GetY(0, r), p.GetY(mc, r), p.GetY(columns - 1, r)};
    for (int i = 0; i < columns; ++i)
        p.SetX(i, r, SpreadByIndex(xs, i, mc));
    const bool rowCurves = DistinctKnots(xs);
    // The kernel is evaluated at the x just stored, so the x loop has to run first.
    for (int i = 0; i < columns; ++i)
        p.SetY(i, r, rowCurves ? kernel(xs, ys, p.GetX(i, r), 3) : SpreadByIndex(ys, i, mc));

    // Read again after the row pass, since the crossing point belongs to both lines.
    xs[0] = p.GetX(c, 0);
    xs[1] = p.GetX(c, mr);
    xs[2] = p.GetX(c, rows - 1);
    ys[0] = p.GetY(c, 0);
    ys[1] = p.GetY(c, mr);
    ys[2] = p.GetY(c, rows - 1);
    for (int j = 0; j < rows; ++j)
        if (j != mr)
            p.SetY(c, j, SpreadByIndex(ys, j, mr));
    const bool columnCurves = DistinctKnots(ys);
    for (int j = 0; j < rows; ++j)
        p.SetX(c, j, columnCurves ? kernel(ys, xs, p.GetY(c, j), 3) : SpreadByIndex(xs, j, mr));

    FillBetweenKeyLines(p, columns, rows);
}

void FillBetweenKeyLines(CDoublePointArray& p, int columns, int rows)
{
    const FinitePlaneScope finite(p);
    const int mc = (columns - 1) / 2;
    const int mr = (rows - 1) / 2;
    for (int i = 0; i < columns; ++i) {
        // Row 0 and the middle row are rewritten with their own values, so they stay valid
        // anchors. With y 0 and 80 and mr 8, d is 10 and row 3 gets 30.
        double d = (p.GetY(i, mr) - p.GetY(i, 0)) / mr;
        for (int j = 0; j < mr; ++j)
            p.SetY(i, j, j * d + p.GetY(i, 0));
        d = (p.GetY(i, rows - 1) - p.GetY(i, mr)) / mr;
        for (int j = mr; j < rows; ++j)
            p.SetY(i, j, (j - mr) * d + p.GetY(i, mr));
    }
    for (int j = 0; j < rows; ++j) {
        double e = (p.GetX(mc, j) - p.GetX(0, j)) / mc;
        for (int i = 0; i < mc; ++i)
            p.SetX(i, j, i * e + p.GetX(0, j));
        e = (p.GetX(columns - 1, j) - p.GetX(mc, j)) / mc;
        for (int i = mc; i < columns; ++i)
            p.SetX(i, j, (i - mc) * e + p.GetX(mc, j));
    }
}
