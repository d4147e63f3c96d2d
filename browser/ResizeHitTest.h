#pragma once
// The hit test of the browser dialogs: a 3-pixel band along each edge and
// 10-pixel corners resize the window; the rest is for the default test.

#include <windows.h>

// The border code for a screen point of a window with that window
// rectangle, or HTNOWHERE when the point is for the default test.
LRESULT ResizeBorderHitTest(const RECT& window, POINT point);
