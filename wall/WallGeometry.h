#pragma once
// The wall layout page's geometry as plain functions: the drawing area and
// the canvas the wall is drawn to scale in, conversions between canvas and
// scaled coordinates, the edge zones of a window and the logical grid lines
// windows are fitted to.

#include <windows.h>

#include <optional>
#include <vector>

// The page's drawing area: the client rectangle less the source tree column
// (200 px) and the header strip (30 px), deflated by 5 px left and right and
// 3 px top and bottom.
RECT WallDrawingArea(const RECT& client);

// The width of the source tree column at the page's left.
constexpr int kSourceTreeColumnWidth = 200;

// The canvas of a wall of the given size centred in the area, its scale a
// multiple of 0.05; nothing while the wall size is 0.
std::optional<RECT> WallCanvas(const RECT& area, int wallWidth, int wallHeight);

// Each coordinate times `numerator` over `denominator`, rounded; the
// rectangle unchanged while the denominator is 0.
RECT ScaleRect(const RECT& rect, int numerator, int denominator);

// A rectangle moved so that its top-left corner is `topLeft`.
RECT MoveRectTo(const RECT& rect, POINT topLeft);
RECT OffsetRectBy(const RECT& rect, int dx, int dy);

// The tops of a window's text lines (name, label, stacking number, source,
// position, size), in the window's own coordinates.
constexpr int kWindowInfoLineTops[] = {5, 30, 50, 70, 90, 110};
// How many of those lines, from the first, a window `height` pixels tall
// shows whole, each `lineHeight` tall above its bottom border: a small
// window shows fewer lines rather than half of one.
int WindowInfoLinesThatFit(int height, int lineHeight);
// The scaled rectangle of a window typed as left, top, width and height (its
// last pixel at left + width - 1), moved by the canvas offset. Typed numbers
// may be anything, so each edge is held within 2^29 of the origin.
RECT TypedWindowRect(int left, int top, int width, int height, POINT offset);
// The rectangle with each edge held within 2^29 of the origin, as typed
// windows are: for rectangles read from files.
RECT HoldRectEdges(const RECT& rect);
// The rectangle moved by the offset, each edge held within 2^29 of the
// origin: for rectangles the processor sends, which may be any numbers.
RECT OffsetRectHeld(const RECT& rect, POINT offset);
int RectWidth(const RECT& rect);
int RectHeight(const RECT& rect);
// Left and top edges inside, right and bottom outside.
bool RectContains(const RECT& rect, POINT point);

// Edge flags of a press on a window: 8 left, 4 top, 2 right, 1 bottom, 0 move.
enum WindowEdge : int {
    kEdgeNone = 0,
    kEdgeBottom = 1,
    kEdgeRight = 2,
    kEdgeTop = 4,
    kEdgeLeft = 8,
};
// The edge zone of a window's canvas rectangle under the point (the first
// zone of the table that holds it), and the cursor that belongs to it.
struct EdgeZone {
    int edges = kEdgeNone;
    LPCWSTR cursor = IDC_ARROW;
};
EdgeZone FindEdgeZone(const RECT& window, POINT point);

// The canvas rectangle dragged to `point`: an edge follows the point but
// stays 5 px from the opposite edge; with no edge the whole rectangle moves
// by point minus anchor.
RECT DragWindowRect(const RECT& canvasRect, int edges, POINT point, POINT anchor);
// The point moved onto the nearest edge of `bounds` when outside it.
POINT ClampPointToRect(POINT point, const RECT& bounds);
// The rectangle shifted, its size kept, so that it lies within `bounds` (its
// left and top inside when it is the larger); unchanged for empty bounds.
RECT KeepRectInside(const RECT& rect, const RECT& bounds);

// Grid lines for fitting, in scaled coordinates (wall lines plus the canvas
// offset): columns + 1 x lines and rows + 1 y lines; none while the grid or
// the wall has no size.
struct SnapLines {
    std::vector<int> x;
    std::vector<int> y;
};
SnapLines BuildSnapLines(int wallWidth, int wallHeight, int columns, int rows, POINT offset);

// `rect` fitted outwards onto the lines: left and top onto the last line at or
// before them, right and bottom onto the first line at or after them, less 1.
// Nothing while either list is empty.
std::optional<RECT> SnapRectToLines(const RECT& rect, const SnapLines& lines);
