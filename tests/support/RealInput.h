#pragma once
// Input through the system's input queue, as an operator's hands give it:
// the pointer moved to screen positions and clicked there, keys pressed for
// whichever window has the focus. Input is taken in the order it is given,
// so an effect seen of a later input shows the earlier ones were taken.

#include <windows.h>

namespace real_input {

// The pointer moved to `screen`, no button pressed.
void MoveTo(POINT screen);
// A left click at `screen`.
void ClickAt(POINT screen);
// A left double click at `screen`: both clicks in one go, so that the
// time between them stays within the double-click time however loaded the
// machine.
void DoubleClickAt(POINT screen);
// A right click at `screen`.
void RightClickAt(POINT screen);
// The left button pressed at `press`, the pointer moved to `release` and the
// button let go there: a button pressed so is focused but not clicked.
void PressAndSlideOff(POINT press, POINT release);
// The left button pressed at `screen` and held; MoveTo drags it.
void PressLeftAt(POINT screen);
// The held left button let go where the pointer is.
void ReleaseLeft();
// A key pressed and let go.
void PressKey(WORD key);
// A key pressed and let go while `modifier` is held.
void PressKeyWith(WORD modifier, WORD key);
// A key pressed and let go while both modifiers are held (Ctrl+Shift+Tab).
void PressKeyWith(WORD modifier, WORD secondModifier, WORD key);

// Point `client` of `window` on the screen.
POINT OnScreen(HWND window, POINT client);
// The centre of `window` on the screen.
POINT CentreOf(HWND window);

// The focus and the active window of the thread that owns `window`.
HWND FocusOfThreadOf(HWND window);
HWND ActiveOfThreadOf(HWND window);

} // namespace real_input
