/*
 * Converts between wall pixels, canvas pixels and cell numbers for the splice view. FitCanvas
 * gives the rectangle that the line, band, cell and hit functions then take together with the same
 * wall. They divide by its rows, columns or screen size, so a wall for which IsEmpty holds must be
 * kept out. DropPortOnCell is the part that changes data: it keeps the cell table, which holds a
 * cell's first output, in step with the output map, which holds the outputs that joined later.
 */
#include "blend/SpliceLayout.h"

#include <algorithm>
#include <cstdlib>

#include "core/ScreenOutputMap.h"

CRect FitCanvas(const CRect& client, const SpliceWall& wall)
{
    const double totalWidth = static_cast<double>(wall.screenWidth) * wall.columns;
    const double totalHeight = static_cast<double>(wall.screenHeight) * wall.rows;
    CRect canvas(0, 0, client.Width(), client.Height());
    // For two 1920x1080 screens side by side in a 960x600 client, the full width gives a height of
    // 1080 * 960 / 3840 = 270. That fits, so the canvas is 960x270 and is moved down by 300 - 135
    // = 165.
    const int heightAtFullWidth = static_cast<int>(totalHeight * (client.Width() / totalWidth));
    const int widthAtFullHeight = static_cast<int>(totalWidth * (client.Height() / totalHeight));
    // The wider side fills the client unless the other would then run past
    // it (a wide wall in a wider view): the wall is never cut.
    const bool fillWidth = totalWidth >= totalHeight ? heightAtFullWidth <= client.Height()
                                                     : widthAtFullHeight > client.Width();
    if (fillWidth)
        canvas.bottom = heightAtFullWidth;
    else
        canvas.right = widthAtFullHeight;
    canvas.OffsetRect(client.Width() / 2 - canvas.Width() / 2, client.Height() / 2 - canvas.Height() / 2);
    return canvas;
}

int BandOfLine(const SpliceWall& wall, const SpliceLine& line)
{
    // A line beyond the end of the band list, or no line at all, falls through to the default
    // width for its direction.
    const int index = BandIndexOfLine(line, wall.rows);
    if (index >= 0 && index < static_cast<int>(wall.bands.size()))
        return wall.bands[index];
    return line.direction == 0 ? kSpliceRowBand : kSpliceColumnBand;
}

int DrawnBandWidth(const CRect& canvas, const SpliceWall& wall, const SpliceLine& line)
{
    // The horizontal scale serves both directions because FitCanvas keeps the aspect ratio. On a
    // 960 wide canvas for a 3840 wide wall, a band of 256 is drawn 64 wide, while one of 4 scales
    // to 1 and is raised to 2.
    const long long scaled = static_cast<long long>(canvas.Width()) * BandOfLine(wall, line) /
                             (static_cast<long long>(wall.screenWidth) * wall.columns);
    return std::max(static_cast<int>(scaled), kSpliceMinDrawnBand);
}

int HitBandWidth(const CRect& canvas, const SpliceWall& wall, const SpliceLine& line)
{
    const long long band = BandOfLine(wall, line);
    const long long scaled = line.direction == 0
                                 ? canvas.Width() * band / (static_cast<long long>(wall.screenWidth) * wall.columns)
                                 : canvas.Height() * band / (static_cast<long long>(wall.screenHeight) * wall.rows);
    return std::max(static_cast<int>(scaled), kSpliceMinHitBand);
}

float HorizontalLineY(const CRect& canvas, const SpliceWall& wall, int index)
{
    return static_cast<float>(canvas.top) +
           static_cast<float>(index) / static_cast<float>(wall.rows) * static_cast<float>(canvas.Height());
}

float VerticalLineX(const CRect& canvas, const SpliceWall& wall, int index)
{
    return static_cast<float>(canvas.left) +
           static_cast<float>(index) / static_cast<float>(wall.columns) * static_cast<float>(canvas.Width());
}

std::vector<CRect> SplitCells(const CRect& canvas, const SpliceWall& wall)
{
    std::vector<CRect> cells;
    // Integer division makes all cells equal and leaves the remainder at the right and bottom
    // outside them: 100 pixels in 3 columns give cells of 33 and one pixel over.
    const int width = canvas.Width() / wall.columns;
    const int height = canvas.Height() / wall.rows;
    for (int r = 0; r < wall.rows; ++r)
        for (int c = 0; c < wall.columns; ++c)
            cells.emplace_back(canvas.left + c * width, canvas.top + r * height, canvas.left + (c + 1) * width,
                               canvas.top + (r + 1) * height);
    return cells;
}

SpliceLine HitLine(CPoint point, const CRect& canvas, const SpliceWall& wall)
{
    SpliceLine line;
    // Starting at 1 and stopping before the row count leaves out the wall's outer edges, which are
    // no lines between screens.
    for (int i = 1; i < wall.rows; ++i) {
        const float half = static_cast<float>(HitBandWidth(canvas, wall, {0, i}) / 2);
        if (std::abs(static_cast<float>(point.y) - HorizontalLineY(canvas, wall, i)) <= half) {
            line = {0, i};
            break;
        }
    }
    // This loop runs even after a row line was found, and its result replaces that one; this is
    // how the vertical line wins at a crossing.
    for (int j = 1; j < wall.columns; ++j) {
        const float half = static_cast<float>(HitBandWidth(canvas, wall, {1, j}) / 2);
        if (std::abs(static_cast<float>(point.x) - VerticalLineX(canvas, wall, j)) <= half) {
            line = {1, j};
            break;
        }
    }
    return line;
}

int BandIndexOfLine(const SpliceLine& line, int rows)
{
    if (line.IsNone())
        return -1;
    return line.direction == 0 ? line.index - 1 : rows + line.index - 2;
}

int CellAt(CPoint point, std::span<const CRect> cells)
{
    for (size_t n = 0; n < cells.size(); ++n) {
        const CRect& cell = cells[n];
        // Neighbouring cells share an edge, and a point on it belongs to the one that comes first
        // in the list.
        if (cell.left <= point.x && point.x <= cell.right && cell.top <= point.y && point.y <= cell.bottom)
            return static_cast<int>(n);
    }
    return -1;
}

void ClearPortFromCellTable(std::span<int32_t> cellTable, int port)
{
    std::replace(cellTable.begin(), cellTable.end(), static_cast<int32_t>(port), int32_t{0});
}

bool DropPortOnCell(int port, int cell, std::span<int32_t> cellTable, CScreenOutputMap& outputs)
{
    if (cell < 0 || cell >= static_cast<int>(cellTable.size()))
        return false;
    const int first = cellTable[cell];
    if (first == port)
        return false;
    if (first == 0) {
        outputs.RemoveOutput(port);
        // The port has to be cleared before the cell is set, or the new entry would be wiped with
        // the old ones.
        ClearPortFromCellTable(cellTable, port);
        cellTable[cell] = port;
        return true;
    }
    // The output map numbers screens from 1, the cell table from 0.
    const std::vector<int> listed = outputs.GetOutputs(cell + 1);
    if (std::find(listed.begin(), listed.end(), port) != listed.end())
        return false;
    ClearPortFromCellTable(cellTable, port);
    // Removal comes before adding, as it would otherwise take the port off its new screen too.
    // With a table of {5, 0}, dropping port 7 on cell 0 leaves the 5 in place and adds 7 to screen
    // 1.
    outputs.RemoveOutput(port);
    outputs.AddOutputToScreen(cell + 1, port);
    return true;
}
