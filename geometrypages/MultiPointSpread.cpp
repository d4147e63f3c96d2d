/*
 * Makes the neighbours of a moved point of the multi-point grid follow it, tests whether a
 * position is allowed, and doubles or halves the grid. ApplyModeMove chooses by mode which rows,
 * columns or areas follow; the spreads place points in even steps between two ends. It expects the
 * plane to hold the selected point at its new position already, because several spreads read it
 * from there. IsBetweenNeighbours takes the wanted position as arguments instead, so it can be
 * asked before the point is stored. The resizing functions leave their source unchanged and return
 * a new plane.
 */
#include "geometrypages/MultiPointSpread.h"

#include <algorithm>

namespace {

bool Inside(const CDoublePointArray& p, GridIndex index)
{
    return index.column >= 0 && index.column < p.xDim && index.row >= 0 && index.row < p.yDim;
}

// Points from..to of a row evenly between the two end values of the range.
void StraightenRow(CDoublePointArray& p, int row, int from, int to)
{
    // Both ends are read before the loop overwrites them. `from` and `to` must differ, or the
    // division is by zero; the callers test this first. From column 2 to 6 with x 100 and 180,
    // column 3 gets 100 + 1 * 80 / 4 = 120.
    const DoublePoint a = p.GetPoint(from, row);
    const DoublePoint b = p.GetPoint(to, row);
    for (int i = from; i <= to; ++i)
        p.GetPoint(i, row) = DoublePoint{a.x + (i - from) * (b.x - a.x) / (to - from),
                                         a.y + (i - from) * (b.y - a.y) / (to - from)};
}

void StraightenColumn(CDoublePointArray& p, int column, int from, int to)
{
    const DoublePoint a = p.GetPoint(column, from);
    const DoublePoint b = p.GetPoint(column, to);
    for (int j = from; j <= to; ++j)
        p.GetPoint(column, j) = DoublePoint{a.x + (j - from) * (b.x - a.x) / (to - from),
                                            a.y + (j - from) * (b.y - a.y) / (to - from)};
}

// The strict form keeps two neighbouring lines from falling on the same position; the inclusive
// form, used for typed values, allows it.
bool Below(double a, double b, bool inclusive)
{
    return inclusive ? a <= b : a < b;
}

// Tests a corner of the area, on both axes, against the grid line just outside its side and
// against the area's opposite side. With columns 3 to 6, a corner on column 6 needs x above column
// 3's and below column 7's; the columns between are not asked, since ApplyAreaMove lays them out
// again. An axis on which the point lies on no side is not limited.
bool AreaSidesAllow(const CDoublePointArray& p, GridIndex s, double x, double y, const AreaCorners& area,
                    bool inclusive)
{
    const int c = s.column;
    const int r = s.row;
    const int lastColumn = p.xDim - 1;
    const int lastRow = p.yDim - 1;
    const int left = area.Left();
    const int right = area.Right();
    const int top = area.Top();
    const int bottom = area.Bottom();
    auto x_at = [&](int i) { return i >= 0 && i <= lastColumn ? p.GetPoint(i, r).x : x; };
    auto y_at = [&](int j) { return j >= 0 && j <= lastRow ? p.GetPoint(c, j).y : y; };
    if (c == left && c > 0 && !Below(x_at(c - 1), x, inclusive))
        return false;
    if (c == right && c > 0 && !Below(x_at(left), x, inclusive))
        return false;
    if (c == right && c < lastColumn && !Below(x, x_at(c + 1), inclusive))
        return false;
    if (c == left && c < lastColumn && !Below(x, x_at(right), inclusive))
        return false;
    if (r == top && r > 0 && !Below(y_at(r - 1), y, inclusive))
        return false;
    if (r == bottom && r > 0 && !Below(y_at(top), y, inclusive))
        return false;
    if (r == bottom && r < lastRow && !Below(y, y_at(r + 1), inclusive))
        return false;
    if (r == top && r < lastRow && !Below(y, y_at(bottom), inclusive))
        return false;
    return true;
}

} // namespace

AreaCorners AreaFromOppositeCorners(GridIndex first, GridIndex second)
{
    const int left = std::min(first.column, second.column);
    const int right = std::max(first.column, second.column);
    const int top = std::min(first.row, second.row);
    const int bottom = std::max(first.row, second.row);
    return AreaCorners{{left, top}, {right, top}, {left, bottom}, {right, bottom}};
}

// Rebuilds the whole plane from its four corners; the other points' earlier positions are lost.
// The edges are straightened first because the loops after them start from there: x is spread
// along the rows between the left and right edges, y down the columns between the top and bottom
// ones. Fewer than two rows or columns would divide by zero.
void ApplyKeystone(CDoublePointArray& p)
{
    const int cols = p.xDim;
    const int rows = p.yDim;
    if (cols < 2 || rows < 2)
        return;
    StraightenRow(p, 0, 0, cols - 1);
    StraightenRow(p, rows - 1, 0, cols - 1);
    StraightenColumn(p, 0, 0, rows - 1);
    StraightenColumn(p, cols - 1, 0, rows - 1);
    for (int j = 0; j < rows; ++j) {
        const double first = p.GetX(0, j);
        const double last = p.GetX(cols - 1, j);
        for (int i = 0; i < cols; ++i)
            p.SetX(i, j, first + i * (last - first) / (cols - 1));
    }
    for (int i = 0; i < cols; ++i) {
        const double first = p.GetY(i, 0);
        const double last = p.GetY(i, rows - 1);
        for (int j = 0; j < rows; ++j)
            p.SetY(i, j, first + j * (last - first) / (rows - 1));
    }
}

void MoveRowByDelta(CDoublePointArray& p, const PointMove& move)
{
    // The selected point is left out because it has moved already; adding the delta would move it
    // twice.
    for (int i = 0; i < p.xDim; ++i)
        if (i != move.selected.column) {
            p.GetPoint(i, move.selected.row).x += move.dx;
            p.GetPoint(i, move.selected.row).y += move.dy;
        }
}

void MoveColumnByDelta(CDoublePointArray& p, const PointMove& move)
{
    for (int j = 0; j < p.yDim; ++j)
        if (j != move.selected.row) {
            p.GetPoint(move.selected.column, j).x += move.dx;
            p.GetPoint(move.selected.column, j).y += move.dy;
        }
}

// Only y changes, and only between row 0 and `row`, which both stay. With `row` 4 and y 0 and 100
// at the ends, rows 1 to 3 get 25, 50 and 75. For `row` 0 or 1 the loop does not run, so the
// division is never by zero.
void SpreadRowsAbove(CDoublePointArray& p, int row)
{
    for (int j = 1; j < row; ++j)
        for (int i = 0; i < p.xDim; ++i)
            p.SetY(i, j, p.GetY(i, 0) + j * (p.GetY(i, row) - p.GetY(i, 0)) / row);
}

void SpreadRowsBelow(CDoublePointArray& p, int row)
{
    const int last = p.yDim - 1;
    for (int k = 1; k <= last - row - 1; ++k)
        for (int i = 0; i < p.xDim; ++i)
            p.SetY(i, row + k, p.GetY(i, row) + k * (p.GetY(i, last) - p.GetY(i, row)) / (last - row));
}

void SpreadColumnsLeft(CDoublePointArray& p, int column)
{
    for (int i = 1; i < column; ++i)
        for (int j = 0; j < p.yDim; ++j)
            p.SetX(i, j, p.GetX(0, j) + i * (p.GetX(column, j) - p.GetX(0, j)) / column);
}

void SpreadColumnsRight(CDoublePointArray& p, int column)
{
    const int last = p.xDim - 1;
    for (int k = 1; k <= last - column - 1; ++k)
        for (int j = 0; j < p.yDim; ++j)
            p.SetX(column + k, j, p.GetX(column, j) + k * (p.GetX(last, j) - p.GetX(column, j)) / (last - column));
}

// Takes the end value from move.position, not from the plane, and changes x only in the selected
// row. With column 4, a first x of 0 and a position of 200, columns 1 to 3 get 50, 100 and 150.
void SpreadRowLeft(CDoublePointArray& p, const PointMove& move)
{
    const int c = move.selected.column;
    const int r = move.selected.row;
    const double first = p.GetX(0, r);
    for (int i = 1; i < c; ++i)
        p.SetX(i, r, first + i * (move.position.x - first) / c);
}

void SpreadRowRight(CDoublePointArray& p, const PointMove& move)
{
    const int c = move.selected.column;
    const int r = move.selected.row;
    const int last = p.xDim - 1;
    const double end = p.GetX(last, r);
    for (int k = 1; k <= last - c - 1; ++k)
        p.SetX(c + k, r, move.position.x + k * (end - move.position.x) / (last - c));
}

void SpreadColumnUp(CDoublePointArray& p, const PointMove& move)
{
    const int c = move.selected.column;
    const int r = move.selected.row;
    const double first = p.GetY(c, 0);
    for (int j = 1; j < r; ++j)
        p.SetY(c, j, first + j * (move.position.y - first) / r);
}

void SpreadColumnDown(CDoublePointArray& p, const PointMove& move)
{
    const int c = move.selected.column;
    const int r = move.selected.row;
    const int last = p.yDim - 1;
    const double end = p.GetY(c, last);
    for (int k = 1; k <= last - r - 1; ++k)
        p.SetY(c, r + k, move.position.y + k * (end - move.position.y) / (last - r));
}

// Lays out a block evenly from its four corners, given as top left, top right, bottom left and
// bottom right. The tests stand before the divisions they protect, so a block of no width changes
// nothing, while one of no height still gets its row straightened before the return.
void FillQuad(CDoublePointArray& p, GridIndex q0, GridIndex q1, GridIndex q2, GridIndex q3)
{
    if (!Inside(p, q0) || !Inside(p, q1) || !Inside(p, q2) || !Inside(p, q3))
        return;
    if (q1.column == q0.column)
        return;
    StraightenRow(p, q0.row, q0.column, q1.column);
    if (q3.column == q2.column)
        return;
    StraightenRow(p, q3.row, q2.column, q3.column);
    if (q2.row == q0.row)
        return;
    StraightenColumn(p, q0.column, q0.row, q2.row);
    if (q3.row == q1.row)
        return;
    StraightenColumn(p, q3.column, q1.row, q3.row);
    for (int j = q0.row; j < q2.row; ++j) {
        const double first = p.GetX(q0.column, j);
        const double last = p.GetX(q1.column, j);
        for (int i = q0.column; i <= q1.column; ++i)
            p.SetX(i, j, first + (i - q0.column) * (last - first) / (q1.column - q0.column));
    }
    for (int i = q0.column; i < q1.column; ++i) {
        const double first = p.GetY(i, q0.row);
        const double last = p.GetY(i, q2.row);
        for (int j = q0.row; j < q2.row; ++j)
            p.SetY(i, j, first + (j - q0.row) * (last - first) / (q2.row - q0.row));
    }
}

void ApplyAreaMove(CDoublePointArray& p, const AreaCorners& area, const SpreadDirections& directions)
{
    FillQuad(p, area.topLeft, area.topRight, area.bottomLeft, area.bottomRight);
    const int l = area.Left();
    const int rt = area.Right();
    const int t = area.Top();
    const int b = area.Bottom();
    const int cn = p.xDim - 1;
    const int rn = p.yDim - 1;
    struct Quad {
        GridIndex q0, q1, q2, q3;
    };
    // On a 9 x 9 grid with area columns 3 to 6 and rows 2 to 5, the left strip is columns 0 to 3,
    // cut into rows 0 to 2, 2 to 5 and 5 to 8. If the area touches the plane's left edge these
    // blocks have no width and FillQuad skips them. A corner block shared by two set directions is
    // filled twice from the same four corners.
    const Quad left[] = {{{0, 0}, {l, 0}, {0, t}, {l, t}}, {{0, t}, {l, t}, {0, b}, {l, b}},
                         {{0, b}, {l, b}, {0, rn}, {l, rn}}};
    const Quad right[] = {{{rt, 0}, {cn, 0}, {rt, t}, {cn, t}}, {{rt, t}, {cn, t}, {rt, b}, {cn, b}},
                          {{rt, b}, {cn, b}, {rt, rn}, {cn, rn}}};
    const Quad up[] = {{{0, 0}, {l, 0}, {0, t}, {l, t}}, {{l, 0}, {rt, 0}, {l, t}, {rt, t}},
                       {{rt, 0}, {cn, 0}, {rt, t}, {cn, t}}};
    const Quad down[] = {{{0, b}, {l, b}, {0, rn}, {l, rn}}, {{l, b}, {rt, b}, {l, rn}, {rt, rn}},
                         {{rt, b}, {cn, b}, {rt, rn}, {cn, rn}}};
    const std::pair<bool, const Quad*> sides[] = {
        {directions.left, left}, {directions.right, right}, {directions.up, up}, {directions.down, down}};
    for (const auto& [set, quads] : sides)
        if (set)
            for (int k = 0; k < 3; ++k)
                FillQuad(p, quads[k].q0, quads[k].q1, quads[k].q2, quads[k].q3);
}

void ApplyModeMove(CDoublePointArray& p, int mode, const PointMove& move, const SpreadDirections& directions,
                   const AreaCorners& area)
{
    if (!Inside(p, move.selected))
        return;
    switch (mode) {
    case kModeKeystone:
        ApplyKeystone(p);
        break;
    case kModeInRow:
        if (directions.left)
            SpreadRowLeft(p, move);
        if (directions.right)
            SpreadRowRight(p, move);
        break;
    case kModeInColumn:
        if (directions.up)
            SpreadColumnUp(p, move);
        if (directions.down)
            SpreadColumnDown(p, move);
        break;
    case kModeMoveRow:
        // The row moves first, because the spreads read its new y from the plane.
        MoveRowByDelta(p, move);
        if (directions.up)
            SpreadRowsAbove(p, move.selected.row);
        if (directions.down)
            SpreadRowsBelow(p, move.selected.row);
        break;
    case kModeMoveColumn:
        MoveColumnByDelta(p, move);
        if (directions.left)
            SpreadColumnsLeft(p, move.selected.column);
        if (directions.right)
            SpreadColumnsRight(p, move.selected.column);
        break;
    case kModeSinglePointUniform:
        if (directions.left)
            SpreadRowLeft(p, move);
        if (directions.right)
            SpreadRowRight(p, move);
        if (directions.up)
            SpreadColumnUp(p, move);
        if (directions.down)
            SpreadColumnDown(p, move);
        break;
    case kModeArea:
        ApplyAreaMove(p, area, directions);
        break;
    // kModeSinglePoint ends here: no other point follows.
    default:
        break;
    }
}

bool IsBetweenNeighbours(const CDoublePointArray& p, int mode, GridIndex selected, double x, double y,
                         const AreaCorners& area, bool inclusive)
{
    if (!Inside(p, selected))
        return false;
    const int c = selected.column;
    const int r = selected.row;
    // kModeKeystone and kModeSinglePointUniform set neither flag, so there a point inside the
    // plane may go anywhere.
    const bool checkX = mode == kModeInRow || mode == kModeMoveColumn || mode == kModeSinglePoint;
    const bool checkY = mode == kModeInColumn || mode == kModeMoveRow || mode == kModeSinglePoint;
    // A typed value is not checked in the modes that spread along the line.
    if (inclusive && (mode == kModeInRow || mode == kModeInColumn))
        return true;
    if (mode == kModeArea)
        return AreaSidesAllow(p, selected, x, y, area, inclusive);
    if (checkX) {
        // With neighbours at x 100 and 140, a position of 140 is refused in the strict form and
        // accepted in the inclusive one; a border column has only one neighbour to test.
        if (c > 0 && !Below(p.GetPoint(c - 1, r).x, x, inclusive))
            return false;
        if (c < p.xDim - 1 && !Below(x, p.GetPoint(c + 1, r).x, inclusive))
            return false;
    }
    if (checkY) {
        if (r > 0 && !Below(p.GetPoint(c, r - 1).y, y, inclusive))
            return false;
        if (r < p.yDim - 1 && !Below(y, p.GetPoint(c, r + 1).y, inclusive))
            return false;
    }
    return true;
}

namespace {

std::unique_ptr<CDoublePointArray> Resized(const CDoublePointArray& p, int columns, int rows, bool alongRows,
                                           bool doubling)
{
    auto result = std::make_unique<CDoublePointArray>(columns, rows);
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            const int k = alongRows ? j : i;
            auto old = [&](int line) {
                return alongRows ? p.GetPoint(i, line) : p.GetPoint(line, j);
            };
            DoublePoint value;
            if (!doubling)
                value = old(2 * k);
            else if (k % 2 == 0)
                value = old(k / 2);
            else {
                const DoublePoint a = old((k - 1) / 2);
                const DoublePoint b = old((k + 1) / 2);
                value = DoublePoint{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
            }
            result->GetPoint(i, j) = value;
        }
    return result;
}

int Halved(int n)
{
    return static_cast<int>((n - 1) * 0.5 + 1);
}

} // namespace

std::unique_ptr<CDoublePointArray> DoubleRows(const CDoublePointArray& p)
{
    return Resized(p, p.xDim, 2 * p.yDim - 1, true, true);
}

std::unique_ptr<CDoublePointArray> DoubleColumns(const CDoublePointArray& p)
{
    return Resized(p, 2 * p.xDim - 1, p.yDim, false, true);
}

// Undoes DoubleRows exactly, since doubling copied the old rows to the even places; halving first
// and doubling after does not bring the dropped rows back.
std::unique_ptr<CDoublePointArray> HalveRows(const CDoublePointArray& p)
{
    return Resized(p, p.xDim, Halved(p.yDim), true, false);
}

std::unique_ptr<CDoublePointArray> HalveColumns(const CDoublePointArray& p)
{
    return Resized(p, Halved(p.xDim), p.yDim, false, false);
}
