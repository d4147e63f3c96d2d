/*
 * Keeps the window records of the two sub-screens consistent when the list is emptied, the canvas
 * changes or stacking numbers need closing up. GetWallSubScreen hands out the shared objects, so a
 * change through one reference is seen by every user. AdoptCanvas must run before a page uses the
 * records with its own canvas, because their rectangles include the offset of the last one
 * adopted.
 */
#include "wall/WallSubScreen.h"

#include <algorithm>
#include <numeric>

#include "framework/Encoding.h"
#include "framework/String.h"
#include "wall/WallGeometry.h"
#include "wall/WallStrings.h"

#include <cstdio>

WallSubScreen::WallSubScreen()
{
    slots.fill(kNoWindow);
}

// The pointer leads into the vector, so adding or removing windows can invalidate it. Null means
// no window has the id.
stWindowInfo* WallSubScreen::Find(int windowId)
{
    for (stWindowInfo& window : windows)
        if (window.nWindowId == windowId)
            return &window;
    return nullptr;
}

bool WallSubScreen::Shows(int source) const
{
    return std::any_of(windows.begin(), windows.end(), [&](const stWindowInfo& w) { return w.nSource == source; });
}

void WallSubScreen::FreeAllSlots()
{
    slots.fill(kNoWindow);
    nextFreeSlot = kNoWindow;
}

void WallSubScreen::DropWindows()
{
    windows.clear();
    FreeAllSlots();
    // Makes every WindowListStamp taken earlier compare unequal to a new one, so a change held
    // across a prompt can tell that its list is gone.
    ++replacements;
}

POINT WallSubScreen::CanvasOffset(const RECT& canvas) const
{
    // The width ratio serves both axes, as the canvas has one scale. A canvas at 216, 149 and 768
    // wide on a 3840 px wall gives 1080, 745.
    const RECT scaled = ScaleRect(canvas, wallWidth, RectWidth(canvas));
    return RectWidth(canvas) == 0 ? POINT{0, 0} : POINT{scaled.left, scaled.top};
}

void WallSubScreen::AdoptCanvas(const RECT& canvas)
{
    if (::EqualRect(&canvas, &layoutCanvas))
        return;
    const int canvasWidth = RectWidth(canvas);
    if (wallWidth == 0 || wallHeight == 0 || canvasWidth == 0)
        return;
    // An empty layoutCanvas has offset 0, 0, so plain wall pixels gain the whole new offset. The
    // old offset must be taken before layoutCanvas is overwritten. Only the scaled rectangles are
    // shifted and the canvas ones derived from them, so rounding does not build up over repeated
    // resizes.
    const POINT before = CanvasOffset(layoutCanvas);
    const POINT after = CanvasOffset(canvas);
    const int dx = after.x - before.x;
    const int dy = after.y - before.y;
    for (stWindowInfo& w : windows) {
        w.rcWall = OffsetRectBy(w.rcWall, dx, dy);
        w.rcWallRestore = OffsetRectBy(w.rcWallRestore, dx, dy);
        w.rcCanvas = ScaleRect(w.rcWall, canvasWidth, wallWidth);
        w.rcCanvasRestore = ScaleRect(w.rcWallRestore, canvasWidth, wallWidth);
    }
    layoutCanvas = canvas;
}

void WallSubScreen::RenumberStacking()
{
    // Sorts indices so that the windows keep their places in the array. Numbers 7, 3, 3 become 3,
    // 1, 2.
    std::vector<size_t> order(windows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return windows[a].nZOrder < windows[b].nZOrder; });
    for (size_t place = 0; place < order.size(); ++place)
        windows[order[place]].nZOrder = static_cast<int32_t>(place + 1);
}

WallSubScreen& GetWallSubScreen(int index)
{
    static WallSubScreen subScreens[kSubScreenCount];
    // An index other than 1 gives sub-screen 0, so a wrong index never reads outside the array.
    return subScreens[index == 1 ? 1 : 0];
}

void SetWindowName(stWindowInfo& window, int source)
{
    CString label;
    label.LoadString(kStringSignalSource);
    // snprintf cuts a long label to 63 bytes and ends it with a null, keeping the name within its
    // field of the file record. nSource is left for the caller to set.
    std::snprintf(window.szName, sizeof window.szName, "%s[%d]", static_cast<const char*>(Encoding::ToCp936(label)),
                  source);
}
