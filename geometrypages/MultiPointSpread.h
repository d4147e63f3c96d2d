#pragma once
// How a move of one point of a multi-point plane spreads over the grid in
// each editing mode, the checks that keep a moved point between its
// neighbours, and the doubling and halving of the grid density. Pure
// functions on a plane: every index is taken from the plane's own
// dimensions.

#include <memory>

#include "geometry/DoublePoint.h"
#include "geometry/DoublePointArray.h"
#include "geometry/GridIndex.h"

// Editing modes of the multi-point page.
enum MultiPointMode {
    kModeKeystone = 0,
    kModeInRow = 1,
    kModeInColumn = 2,
    kModeMoveRow = 3,
    kModeMoveColumn = 4,
    kModeSinglePoint = 5,
    kModeSinglePointUniform = 6,
    kModeArea = 7,
};

// The set "uniform direction" boxes of the page.
struct SpreadDirections {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
};

// The area of mode 7 by its four corner indices.
struct AreaCorners {
    GridIndex topLeft;
    GridIndex topRight;
    GridIndex bottomLeft;
    GridIndex bottomRight;
    int Left() const { return topLeft.column; }
    int Right() const { return topRight.column; }
    int Top() const { return topLeft.row; }
    int Bottom() const { return bottomLeft.row; }
};

// The corners of the rectangle spanned by two opposite grid points.
AreaCorners AreaFromOppositeCorners(GridIndex first, GridIndex second);

// One move of the selected point: where it is now and by how much it went.
struct PointMove {
    GridIndex selected;
    DoublePoint position; // already moved
    double dx = 0;
    double dy = 0;
};

void ApplyKeystone(CDoublePointArray& p);
void MoveRowByDelta(CDoublePointArray& p, const PointMove& move);
void MoveColumnByDelta(CDoublePointArray& p, const PointMove& move);
void SpreadRowsAbove(CDoublePointArray& p, int row);
void SpreadRowsBelow(CDoublePointArray& p, int row);
void SpreadColumnsLeft(CDoublePointArray& p, int column);
void SpreadColumnsRight(CDoublePointArray& p, int column);
void SpreadRowLeft(CDoublePointArray& p, const PointMove& move);
void SpreadRowRight(CDoublePointArray& p, const PointMove& move);
void SpreadColumnUp(CDoublePointArray& p, const PointMove& move);
void SpreadColumnDown(CDoublePointArray& p, const PointMove& move);
// Bilinear fill of the quad (top-left, top-right, bottom-left, bottom-right);
// a quad with an index outside the plane changes nothing, one of zero width
// or height stops at the first edge it cannot span.
void FillQuad(CDoublePointArray& p, GridIndex q0, GridIndex q1, GridIndex q2, GridIndex q3);
void ApplyAreaMove(CDoublePointArray& p, const AreaCorners& area, const SpreadDirections& directions);

// Spreads the selected point's move over the plane as the mode does.
void ApplyModeMove(CDoublePointArray& p, int mode, const PointMove& move, const SpreadDirections& directions,
                   const AreaCorners& area);

// Whether the selected point may take (x, y): strictly between the
// neighbours the mode tests for a move (`inclusive` false), or with equality
// allowed for a typed value (`inclusive` true).
bool IsBetweenNeighbours(const CDoublePointArray& p, int mode, GridIndex selected, double x, double y,
                         const AreaCorners& area, bool inclusive);

// Grid sizes a multi-point plane may have.
constexpr int kMultiPointSmallest = 17;
constexpr int kMultiPointMiddle = 33;
constexpr int kMultiPointLargest = 65;
constexpr bool IsMultiPointSize(int n)
{
    return n == kMultiPointSmallest || n == kMultiPointMiddle || n == kMultiPointLargest;
}

// The plane with 2n - 1 lines on one axis: old line k at 2k, the mean of old
// lines k and k + 1 at 2k + 1.
std::unique_ptr<CDoublePointArray> DoubleRows(const CDoublePointArray& p);
std::unique_ptr<CDoublePointArray> DoubleColumns(const CDoublePointArray& p);
// The plane with every other line of one axis: new line k = old line 2k.
std::unique_ptr<CDoublePointArray> HalveRows(const CDoublePointArray& p);
std::unique_ptr<CDoublePointArray> HalveColumns(const CDoublePointArray& p);
