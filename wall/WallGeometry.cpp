/*
 * Does the arithmetic for laying out, dragging and fitting windows on the wall page, from the
 * arguments alone. WallDrawingArea gives the area that WallCanvas centres the wall in, and
 * ScaleRect converts between canvas and scaled coordinates. DragWindowRect takes the edge flags
 * FindEdgeZone returns, and SnapRectToLines the lines of BuildSnapLines. Typed and fitted
 * rectangles hold their last pixel in right and bottom, so their size is one more than RectWidth
 * and RectHeight give.
 */
#include "wall/WallGeometry.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kHeaderHeight = 30;
constexpr int kMinimumWindowSize = 5;
// Edge zones reach 5 px into the window from an edge and start 6 px from a corner.
constexpr int kEdgeDepth = 5;
constexpr int kCornerSize = 6;
// Typed window edges stay this far from the origin at most: far beyond any
// wall, and neither the canvas offset added or taken off later nor a size
// (right - left + 1) can overflow.
constexpr int64_t kFarthestWindowEdge = 1 << 29;

} // namespace

RECT WallDrawingArea(const RECT& client)
{
    // A client of 1000 by 700 at the origin gives 205, 33, 995, 697. The sides are not kept from
    // crossing: a client under 210 px wide gives right less than left.
    RECT area = client;
    area.left += kSourceTreeColumnWidth + 5;
    area.top += kHeaderHeight + 3;
    area.right -= 5;
    area.bottom -= 3;
    return area;
}

std::optional<RECT> WallCanvas(const RECT& area, int wallWidth, int wallHeight)
{
    if (wallWidth == 0 || wallHeight == 0)
        return std::nullopt;
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    // Scales are whole twentieths, rounded down, and the smaller one fits both ways. An area of
    // 790 by 664 with a wall of 3840 by 2160 gives 4 and 6, so 4 is used and the canvas is 768 by
    // 432. A wall over twenty times as wide as the area gives 0 and an empty canvas.
    const int sx = areaWidth * 20 / wallWidth;
    const int sy = areaHeight * 20 / wallHeight;
    const double s = std::min(sx, sy);
    const int cw = static_cast<int>(wallWidth * s * 0.05);
    const int ch = static_cast<int>(wallHeight * s * 0.05);
    RECT canvas;
    canvas.left = static_cast<int>(area.left + (areaWidth - cw) * 0.5);
    canvas.right = static_cast<int>(area.right - (areaWidth - cw) * 0.5);
    canvas.top = static_cast<int>(area.top + (areaHeight - ch) * 0.5);
    canvas.bottom = static_cast<int>(area.bottom - (areaHeight - ch) * 0.5);
    return canvas;
}

RECT ScaleRect(const RECT& rect, int numerator, int denominator)
{
    if (denominator == 0)
        return rect;
    // MulDiv keeps the product in 64 bits, so large coordinates do not overflow before the
    // division.
    return {::MulDiv(rect.left, numerator, denominator), ::MulDiv(rect.top, numerator, denominator),
            ::MulDiv(rect.right, numerator, denominator), ::MulDiv(rect.bottom, numerator, denominator)};
}

RECT MoveRectTo(const RECT& rect, POINT topLeft)
{
    return {topLeft.x, topLeft.y, topLeft.x + RectWidth(rect), topLeft.y + RectHeight(rect)};
}

RECT OffsetRectBy(const RECT& rect, int dx, int dy)
{
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

namespace {

LONG HeldEdge(int64_t value)
{
    return static_cast<LONG>(std::clamp<int64_t>(value, -kFarthestWindowEdge, kFarthestWindowEdge));
}

} // namespace

RECT TypedWindowRect(int left, int top, int width, int height, POINT offset)
{
    // Widened before adding, since the sum of two ints may not fit in one. Left 100, width 50 and
    // offset 20 give edges 120 and 169.
    const int64_t x = static_cast<int64_t>(left) + offset.x;
    const int64_t y = static_cast<int64_t>(top) + offset.y;
    return {HeldEdge(x), HeldEdge(y), HeldEdge(x + width - 1), HeldEdge(y + height - 1)};
}

RECT HoldRectEdges(const RECT& rect)
{
    return {HeldEdge(rect.left), HeldEdge(rect.top), HeldEdge(rect.right), HeldEdge(rect.bottom)};
}

RECT OffsetRectHeld(const RECT& rect, POINT offset)
{
    return {HeldEdge(static_cast<int64_t>(rect.left) + offset.x), HeldEdge(static_cast<int64_t>(rect.top) + offset.y),
            HeldEdge(static_cast<int64_t>(rect.right) + offset.x),
            HeldEdge(static_cast<int64_t>(rect.bottom) + offset.y)};
}

int RectWidth(const RECT& rect)
{
    return rect.right - rect.left;
}

int RectHeight(const RECT& rect)
{
    return rect.bottom - rect.top;
}

bool RectContains(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

EdgeZone FindEdgeZone(const RECT& w, POINT p)
{
    // Strips along the sides stop 6 px short of the corners, which have zones of their own. For a
    // window from 100, 100 to 300, 200, the point 102, 150 is on the left edge and 102, 103 in the
    // top left corner (flags 12). Order matters on tiny windows, where zones overlap and the
    // earlier entry wins.
    const struct {
        RECT zone;
        int edges;
        LPCWSTR cursor;
    } zones[] = {
        {{w.left, w.top + kCornerSize, w.left + kEdgeDepth, w.bottom - kCornerSize}, kEdgeLeft, IDC_SIZEWE},
        {{w.right - kEdgeDepth, w.top + kCornerSize, w.right, w.bottom - kCornerSize}, kEdgeRight, IDC_SIZEWE},
        {{w.left + kCornerSize, w.top, w.right - kCornerSize, w.top + kEdgeDepth}, kEdgeTop, IDC_SIZENS},
        {{w.left + kCornerSize, w.bottom - kEdgeDepth, w.right - kCornerSize, w.bottom}, kEdgeBottom, IDC_SIZENS},
        {{w.left, w.top, w.left + kCornerSize, w.top + kCornerSize}, kEdgeTop | kEdgeLeft, IDC_SIZENWSE},
        {{w.right - kEdgeDepth, w.bottom - kCornerSize, w.right, w.bottom}, kEdgeRight | kEdgeBottom, IDC_SIZENWSE},
        {{w.left, w.bottom - kCornerSize, w.left + kEdgeDepth, w.bottom}, kEdgeLeft | kEdgeBottom, IDC_SIZENESW},
        {{w.right - kEdgeDepth, w.top, w.right, w.top + kCornerSize}, kEdgeTop | kEdgeRight, IDC_SIZENESW},
    };
    for (const auto& z : zones)
        if (RectContains(z.zone, p))
            return {z.edges, z.cursor};
    // A point outside the window gets the same answer as one in its middle, so a hit on the window
    // must be tested separately.
    return {};
}

RECT DragWindowRect(const RECT& canvasRect, int edges, POINT p, POINT anchor)
{
    RECT r = canvasRect;
    // The anchor must be the point that belongs to the rectangle passed in; an older anchor with
    // an already moved rectangle would count the earlier movement twice.
    if (edges == kEdgeNone)
        return OffsetRectBy(r, p.x - anchor.x, p.y - anchor.y);
    // FindEdgeZone never pairs opposite edges, so the edge each limit is measured from stays put.
    // With right at 300, a point at 298 puts left at 295.
    if (edges & kEdgeLeft)
        r.left = std::min<LONG>(p.x, r.right - kMinimumWindowSize);
    if (edges & kEdgeTop)
        r.top = std::min<LONG>(p.y, r.bottom - kMinimumWindowSize);
    if (edges & kEdgeRight)
        r.right = std::max<LONG>(p.x, r.left + kMinimumWindowSize);
    if (edges & kEdgeBottom)
        r.bottom = std::max<LONG>(p.y, r.top + kMinimumWindowSize);
    return r;
}

POINT ClampPointToRect(POINT point, const RECT& bounds)
{
    // std::clamp needs a lower limit no greater than the upper; with crossed bounds the max makes
    // both equal to left or top.
    return {std::clamp<LONG>(point.x, bounds.left, std::max(bounds.left, bounds.right)),
            std::clamp<LONG>(point.y, bounds.top, std::max(bounds.top, bounds.bottom))};
}

RECT KeepRectInside(const RECT& rect, const RECT& bounds)
{
    if (::IsRectEmpty(&bounds))
        return rect;
    int dx = 0;
    int dy = 0;
    // Right is corrected first, then left on the shifted position, so left wins if both cannot
    // fit. For 60 to 180 in bounds 0 to 100, dx becomes -80, then -60, giving 0 to 120.
    if (rect.right > bounds.right)
        dx = bounds.right - rect.right;
    if (rect.left + dx < bounds.left)
        dx = bounds.left - rect.left;
    if (rect.bottom > bounds.bottom)
        dy = bounds.bottom - rect.bottom;
    if (rect.top + dy < bounds.top)
        dy = bounds.top - rect.top;
    return OffsetRectBy(rect, dx, dy);
}

SnapLines BuildSnapLines(int wallWidth, int wallHeight, int columns, int rows, POINT offset)
{
    SnapLines lines;
    if (columns <= 0 || rows <= 0 || wallWidth <= 0 || wallHeight <= 0)
        return lines;
    // Each line is worked out from its index, so cut-off fractions do not add up. 3840 px in 4
    // columns with offset 10 give 10, 970, 1930, 2890 and 3850.
    for (int i = 0; i <= columns; ++i)
        lines.x.push_back(static_cast<int>(wallWidth * (1.0f / columns) * i) + offset.x);
    for (int j = 0; j <= rows; ++j)
        lines.y.push_back(static_cast<int>(wallHeight * (1.0f / rows) * j) + offset.y);
    return lines;
}

namespace {

// Needs a list that is not empty and rises, as BuildSnapLines makes it. A value before the first
// line gets the first line.
int LastLineAtOrBefore(const std::vector<int>& lines, int value)
{
    int found = lines.front();
    for (int line : lines)
        if (line <= value)
            found = line;
    return found;
}

int FirstLineAtOrAfter(const std::vector<int>& lines, int value)
{
    for (int line : lines)
        if (line >= value)
            return line;
    return lines.back();
}

} // namespace

std::optional<RECT> SnapRectToLines(const RECT& rect, const SnapLines& lines)
{
    if (lines.x.empty() || lines.y.empty())
        return std::nullopt;
    return RECT{LastLineAtOrBefore(lines.x, rect.left), LastLineAtOrBefore(lines.y, rect.top),
                FirstLineAtOrAfter(lines.x, rect.right) - 1, FirstLineAtOrAfter(lines.y, rect.bottom) - 1};
}

int WindowInfoLinesThatFit(int height, int lineHeight)
{
    int count = 0;
    for (int top : kWindowInfoLineTops) {
        // Stopping at the first miss relies on the tops rising. A height of 60 with 16 px lines
        // shows two: 30 + 16 is within 59, 50 + 16 is not.
        if (top + lineHeight > height - 1)
            break;
        ++count;
    }
    return count;
}
