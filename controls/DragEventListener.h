#pragma once
// What a drag-and-drop tree tells the objects that listen to its drags.
// Points are in the tree's client coordinates.

#include <windows.h>
#include <commctrl.h>

class CDragEventListener {
public:
    // Each time the pointer moves during a drag.
    virtual void OnDragMove(int x, int y) = 0;
    // Once, when the left button is released; hitItem is the tree item at
    // the point, or null. The dragged items are the tree's selection.
    virtual void OnDrop(int x, int y, HTREEITEM hitItem) = 0;
    // Once, after the drag image is shown and the tree holds the mouse.
    virtual void OnDragBegin() = 0;

protected:
    ~CDragEventListener() = default;
};
