#pragma once
// The live windows of the command bars demo's pane are its child windows:
// they move together, and the pane draws its glyph row below the lowest.

#include <windows.h>

// Moves every child window of the pane dy pixels down and has the whole
// pane repainted, so what it draws below them follows them.
void MoveLiveWindows(HWND hPane, int dy);

// The bottom of the lowest child window in the pane's client coordinates,
// 0 without one.
int GetLiveBottom(HWND hPane);
