#include "geometry/CurveBend.h"

#include "geometry/DoublePointArray.h"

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
    const int mc = (columns - 1) / 2;
    const int mr = (rows - 1) / 2;
    const GridIndex key = CurveKeyPoint(k, columns, rows);
    const int c = key.column;
    const int r = key.row;

    double xs[3] = {p.GetX(0, r), p.GetX(mc, r), p.GetX(columns - 1, r)};
    double ys[3] = {p.GetY(0, r), p.GetY(mc, r), p.GetY(columns - 1, r)};
    for (int i = 0; i < mc; ++i)
        p.SetX(i, r, (xs[1] - xs[0]) / mc * i + xs[0]);
    for (int i = mc; i < columns; ++i)
        p.SetX(i, r, (xs[2] - xs[1]) / mc * (i - mc) + xs[1]);
    for (int i = 0; i < columns; ++i)
        p.SetY(i, r, kernel(xs, ys, p.GetX(i, r), 3));

    xs[0] = p.GetX(c, 0);
    xs[1] = p.GetX(c, mr);
    xs[2] = p.GetX(c, rows - 1);
    ys[0] = p.GetY(c, 0);
    ys[1] = p.GetY(c, mr);
    ys[2] = p.GetY(c, rows - 1);
    for (int j = 0; j < mr; ++j)
        p.SetY(c, j, (ys[1] - ys[0]) / mr * j + ys[0]);
    for (int j = mr + 1; j < rows; ++j)
        p.SetY(c, j, (ys[2] - ys[1]) / mr * (j - mr) + ys[1]);
    for (int j = 0; j < rows; ++j)
        p.SetX(c, j, kernel(ys, xs, p.GetY(c, j), 3));

    FillBetweenKeyLines(p, columns, rows);
}

void FillBetweenKeyLines(CDoublePointArray& p, int columns, int rows)
{
    const int mc = (columns - 1) / 2;
    const int mr = (rows - 1) / 2;
    for (int i = 0; i < columns; ++i) {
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
