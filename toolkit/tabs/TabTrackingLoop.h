#pragma once
// The message discipline of a tab strip's nested loops (item press, drag to
// reorder, navigate-button press): the strip's window holds the mouse
// capture while the loop runs; a lost capture, WM_CANCELMODE, the right
// button and Escape end it; other key presses and the system's keys (Alt,
// F10, keys held with Alt) are swallowed; WM_QUIT ends it and is posted
// again for the outer loop; every other message is dispatched.

#include <windows.h>

#include <functional>

#include "framework/GeometryTypes.h"

class CKTKTabTrackingLoop {
public:
    enum Step {
        stepContinue,
        stepMouseMove, // the point moved
        stepButtonUp, // the left button came up
        stepEnd, // cancelled
    };

    // Takes the capture for the window.
    CKTKTabTrackingLoop(HWND hWnd, CPoint pt);
    // Gives the capture back when the window still holds it.
    ~CKTKTabTrackingLoop();

    CKTKTabTrackingLoop(const CKTKTabTrackingLoop&) = delete;
    CKTKTabTrackingLoop& operator=(const CKTKTabTrackingLoop&) = delete;

    // Waits for the next message and handles it.
    Step Next();
    // Handles a message already removed from the queue.
    Step Handle(const MSG& msg);
    // Runs the loop, calling onMove at each new point, until it is
    // cancelled (FALSE), the left button comes up (TRUE) or, after any
    // step or move, isHeld finds what the loop works on gone (FALSE).
    BOOL TrackMoves(const std::function<BOOL()>& isHeld, const std::function<void(CPoint)>& onMove);

    // The last mouse position, in the window's client coordinates.
    CPoint GetPoint() const { return m_pt; }

private:
    HWND m_hWnd;
    CPoint m_pt;
};
