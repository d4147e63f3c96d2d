#pragma once
// What the wall layout page keeps of each logical sub-screen (0 = A, 1 = B).
// The outer main window and the correction window each show the page; both
// work on the same two sub-screens, so an edit on one is right on the other.
// The records' canvas and scaled rectangles refer to the canvas of the page
// that laid them out last; a page adopts them for its own canvas before it
// draws or edits (WallSubScreen::AdoptCanvas).

#include <windows.h>

#include <array>
#include <vector>

#include "wall/WindowInfo.h"

constexpr int kSubScreenCount = 2;
constexpr int kWindowSlotCount = 100;
constexpr int kCellMapSize = 100;
// A free window slot, no next free slot, no selected window.
constexpr int kNoWindow = 255;

struct WallSubScreen {
    // In insertion order; the index is not the window id.
    std::vector<stWindowInfo> windows;
    // Window id per slot; kNoWindow marks a free slot.
    std::array<int, kWindowSlotCount> slots;
    int nextFreeSlot = kNoWindow;
    // Cell index to the input shown there; below 1 nothing.
    std::array<int, kCellMapSize> cellMap{};
    // Device pixels of the wall.
    int wallWidth = 0;
    int wallHeight = 0;
    // The processor's physical cells.
    int cellRows = 0;
    int cellColumns = 0;
    // The operator's logical screens (settings file).
    int logicalColumns = 0;
    int logicalRows = 0;
    // The canvas the records refer to; empty before any layout (records
    // then hold plain wall pixels).
    RECT layoutCanvas{};
    // How many times the whole window list was replaced (a scene read or
    // recall, a clear, a local scene, a new wall layout).
    unsigned replacements = 0;

    WallSubScreen();

    stWindowInfo* Find(int windowId);
    bool Shows(int source) const;
    void FreeAllSlots();
    // Drops every window and slot: the list is replaced.
    void DropWindows();
    // The canvas offset of a canvas rectangle: its corner in scaled
    // coordinates; (0, 0) for an empty rectangle.
    POINT CanvasOffset(const RECT& canvas) const;
    // Moves the records from the canvas they refer to onto `canvas`: the
    // scaled rectangles shift by the change of canvas offset and keep their
    // sizes, the canvas rectangles follow them.
    void AdoptCanvas(const RECT& canvas);
    // Stacking numbers 1..n in their present order (ties in array order).
    void RenumberStacking();
};

// The list a change was made on: a change held across a prompt (a refusal's
// box, the properties dialog), during which the connection dialog may
// reconnect and reload the walls, puts nothing back into another list.
struct WindowListStamp {
    int subScreen = 0;
    unsigned replacements = 0;
    bool operator==(const WindowListStamp&) const = default;
};

// "Signal Source[n]" (string 167) in the record's 8-bit name.
void SetWindowName(stWindowInfo& window, int source);

// The sub-screen of the given index (0 or 1), for the life of the program.
WallSubScreen& GetWallSubScreen(int index);
