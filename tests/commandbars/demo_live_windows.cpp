/*
 * Shifts a pane's child windows as one block and finds where the lowest of them ends, working in
 * the pane's client coordinates.
 */
#include "demo_live_windows.h"

#include <algorithm>

namespace {

RECT ChildRect(HWND hPane, HWND hChild)
{
    RECT rc;
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, hPane, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

} // namespace

void MoveLiveWindows(HWND hPane, int dy)
{
    for (HWND hChild = ::GetWindow(hPane, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // Keeping the z-order matters to the loop, which follows it from child to child.
        const RECT rc = ChildRect(hPane, hChild);
        ::SetWindowPos(hChild, nullptr, rc.left, rc.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The move repaints only the strips the windows left; the glyph row
    // below them moves too.
    ::InvalidateRect(hPane, nullptr, FALSE);
}

int GetLiveBottom(HWND hPane)
{
    // Starting at 0 also covers children that lie wholly above the pane's top.
    int nBottom = 0;
    for (HWND hChild = ::GetWindow(hPane, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        nBottom = std::max<int>(nBottom, ChildRect(hPane, hChild).bottom);
    return nBottom;
}
