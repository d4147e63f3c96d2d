#pragma once
// Lets a page's draggable areas drag the program's window: every descendant
// window of the program's main window is subclassed so that a client hit
// inside the region (in that window's client coordinates) falls through to
// the window below.

#include <windows.h>

// Subclasses each descendant not subclassed yet; the region is used, not
// copied.
void InstallDraggableRegionHooks(HRGN region);
// Removes the subclass from each descendant.
void RemoveDraggableRegionHooks();
// Removes the subclass from the windows that use this region.
void ReleaseDraggableRegion(HRGN region);
