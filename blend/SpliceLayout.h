#pragma once
// Where the splice view draws the wall and what a pointer position on it
// means: the canvas that keeps the wall's aspect ratio centred in the
// client area, the cells, the drawn band widths, the band line under a
// point, and how a dropped output port changes the cell mapping.

#include <cstdint>
#include <span>
#include <vector>

#include "framework/GeometryTypes.h"

class CScreenOutputMap;

// Band widths the view draws for zones the page has given no width.
constexpr int kSpliceColumnBand = 256;
constexpr int kSpliceRowBand = 128;
// A narrow or empty zone is still drawn as a visible line and can still be
// picked with the mouse.
constexpr int kSpliceMinDrawnBand = 2;
constexpr int kSpliceMinHitBand = 8;

struct SpliceWall {
    int rows = 0;
    int columns = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    // The page's band list: the zones between rows, then those between columns.
    std::vector<int> bands;

    bool IsEmpty() const { return rows == 0 || columns == 0 || screenWidth == 0 || screenHeight == 0; }
};

// A band line: direction 0 lies between row index and index + 1, direction 1
// between column index and index + 1; index 0 is no line.
struct SpliceLine {
    int direction = 0;
    int index = 0;

    bool IsNone() const { return index == 0; }
    bool operator==(const SpliceLine&) const = default;
};

// The canvas in client coordinates (client origin 0, 0).
CRect FitCanvas(const CRect& client, const SpliceWall& wall);
// Width in wall pixels of the zone a line stands for.
int BandOfLine(const SpliceWall& wall, const SpliceLine& line);
// The line's zone scaled to the canvas, never narrower than a visible line.
int DrawnBandWidth(const CRect& canvas, const SpliceWall& wall, const SpliceLine& line);
// The width around the line that the mouse picks it in; a line between
// columns is measured along the height.
int HitBandWidth(const CRect& canvas, const SpliceWall& wall, const SpliceLine& line);
float HorizontalLineY(const CRect& canvas, const SpliceWall& wall, int index);
float VerticalLineX(const CRect& canvas, const SpliceWall& wall, int index);
// Row-major cell rectangles of the canvas.
std::vector<CRect> SplitCells(const CRect& canvas, const SpliceWall& wall);
// The line under the point; a vertical line wins where two cross.
SpliceLine HitLine(CPoint point, const CRect& canvas, const SpliceWall& wall);
// Index of the line's zone in the page's band list; -1 for none.
int BandIndexOfLine(const SpliceLine& line, int rows);
// First cell (row-major) containing the point, edges included; -1 for none.
int CellAt(CPoint point, std::span<const CRect> cells);

// Every entry of the cell table that holds the port becomes 0.
void ClearPortFromCellTable(std::span<int32_t> cellTable, int port);
// The port dropped on cell `cell`: it becomes the cell's first output when
// the cell has none, else joins the cell's list; either way it leaves every
// other place. True when the mapping changed.
bool DropPortOnCell(int port, int cell, std::span<int32_t> cellTable, CScreenOutputMap& outputs);
