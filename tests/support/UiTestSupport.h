#pragma once
// Support for tests that drive real windows on the virtual display: pumping
// messages the way the framework's loops do, posting keyboard and mouse
// input, running modal dialogs with a script and a time limit, reading
// pixels back and answering message boxes.

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/Dialog.h"
#include "framework/MessageBox.h"

namespace ui_test {

// Pumps messages (with the framework's pre-translation) until the
// condition holds or the time runs out; returns the condition's last value.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);
// Runs `work` on a thread of its own (an operator's hands giving real input,
// a menu's or a box's loop taking it here) while this thread pumps, until it
// ends or the time runs out; the thread is joined either way. True when it
// ended in time.
bool PumpWhileOnThread(const std::function<void()>& work, DWORD timeoutMs = 20000);
// Handles every message already queued, then waits until no message but a
// timer's has come for settleMs.
void PumpPending(DWORD settleMs = 50);

// Posted input (no focus or foreground needed). Keys post WM_KEYDOWN and
// WM_KEYUP with the key's scan code; TranslateMessage adds WM_CHAR.
void PostKeyDown(HWND target, UINT virtualKey);
void PostKeyUp(HWND target, UINT virtualKey);
void PostKey(HWND target, UINT virtualKey);
void PostChars(HWND target, const wchar_t* text);
// A left click at a point of the target's client area.
void PostClick(HWND target, POINT client);
// The pointer comes to rest on a point of the target's client area: it is
// put there, the moves the system makes of it (from where it was) are
// handled first, and then the target gets the move to that point.
bool RestPointerAt(HWND target, POINT client);

// A spin's proposed step, sent to its parent as UDN_DELTAPOS; returns the
// delta the parent left (0 when it refused the step).
int SendSpinDelta(CWnd& parent, int spinId, int delta, int position = 0);

// Runs dlg.DoModal(). Once the dialog is up, `whileOpen` runs from inside
// its modal loop (it may post input, pump and end the dialog). When the
// dialog is still open timeoutMs later, it is ended with kTimedOut, so a
// test never hangs on it.
constexpr int kTimedOut = -1000;
INT_PTR RunModal(CDialog& dlg, const std::function<void(CDialog&)>& whileOpen, DWORD timeoutMs = 10000);

// Creates a modeless dialog, shows it without activating it and lets it
// paint.
bool ShowModeless(CDialog& dlg, UINT templateId, CWnd* parent = nullptr);

// What a window looked like: 32-bit pixels of its client area, painted with
// WM_PRINTCLIENT into a memory DC (visible children included, each at its
// place).
class WindowImage {
public:
    WindowImage(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF At(int x, int y) const;
    // The share of pixels of the rectangle (clipped to the image) that
    // have exactly this colour.
    double ShareOf(COLORREF color, const RECT& area) const;

    std::vector<DWORD>& Pixels() { return m_pixels; }

private:
    int m_width;
    int m_height;
    std::vector<DWORD> m_pixels; // 0x00RRGGBB, top-down rows
};

WindowImage CaptureClient(HWND hWnd);
// The client area as it is on the screen after painting whatever is due,
// for windows that paint only through WM_PAINT (views). The window must be
// visible and not covered.
WindowImage CaptureScreen(HWND hWnd);

// What `draw` leaves on a new bitmap of the window's client size (a memory
// DC of the screen's kind, black at first).
WindowImage CaptureDrawing(HWND hWnd, const std::function<void(CDC&)>& draw);

// Whether the screen shows the middle of the window's client area as the
// window drew it, that is nothing lies over it there on the display: a
// window's own DC reads what the window drew, whatever covers it.
bool ShownInFront(HWND hWnd);
// Waits up to `timeoutMs` for the screen to show the window in front, from
// any thread.
bool ComesInFront(HWND hWnd, DWORD timeoutMs = 2000);

// Answers every message box with `answer` and keeps the requests.
class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(int answer = IDOK);

    const std::vector<MessageBoxRequest>& Requests() const { return *m_requests; }

private:
    std::shared_ptr<std::vector<MessageBoxRequest>> m_requests;
    CMessageBoxResponderScope m_scope;
};

} // namespace ui_test
