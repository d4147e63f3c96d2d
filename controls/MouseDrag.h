#pragma once
// A drag by the left button that ends with the button. The press captures
// the mouse; the drag starts only after the press has done its own work
// (which may exchange with the processor and wait, or ask the operator), and
// only while the press still holds: no release came in the meantime, the
// capture stayed with the window, and no message box was shown, since the
// button goes up to answer one. A running drag ends at the release and
// whenever the window loses the capture (Alt+Tab, a message box, another
// window taking the mouse), so the mouse alone never moves anything.
//
// The window calls Press at WM_LBUTTONDOWN, Start once the press has done
// its work, and End at WM_LBUTTONUP and at WM_CAPTURECHANGED.

#include "framework/Wnd.h"

class CMouseDrag {
public:
    // Captures the mouse for `window`; the press holds from now on.
    void Press(CWnd& window);
    // Starts the drag when the press still holds and returns whether it
    // did. A press that a message box interrupted ends here and gives up
    // the capture it may still have: its release went elsewhere.
    bool Start();
    // The release or the lost capture: the press and any drag are over.
    void End();

    bool IsDragging() const { return m_state == State::Dragging; }

private:
    enum class State { Idle, Pressed, Dragging };

    State m_state = State::Idle;
    HWND m_window = nullptr;
    unsigned m_boxesAtPress = 0;
};
