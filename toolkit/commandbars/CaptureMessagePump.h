#pragma once
// The message loop of a mouse-capture drag (spin and buddy buttons, a pressed
// tool-bar button, control resizing, bar dragging) and of the wait for a
// chord's second key: it runs while one window holds the capture and hands
// each message to the drag first.

#include <windows.h>

#include <functional>

// What a drag did with a message.
enum KTKCaptureStep {
    ktkCaptureDispatch, // not the drag's: translated and dispatched
    ktkCaptureHandled,  // taken by the drag
    ktkCaptureEnd       // ends the loop
};

// Who gets the system's keys (Alt, F10, keys held with Alt) while the loop
// runs.
enum KTKCaptureSystemKeys {
    // A mouse drag: nobody. The default window procedure would take Alt
    // alone for the window menu, whose own loop takes the capture and ends
    // the drag.
    ktkCaptureSwallowSystemKeys,
    // A wait for keys: the handler, as every other message.
    ktkCaptureHandleSystemKeys
};

class CKTKCaptureMessagePump {
public:
    explicit CKTKCaptureMessagePump(HWND hWndCapture, KTKCaptureSystemKeys nSystemKeys = ktkCaptureSwallowSystemKeys)
        : m_hWndCapture(hWndCapture)
        , m_nSystemKeys(nSystemKeys)
    {
    }

    // Pumps until the window loses the capture, the handler ends the loop,
    // WM_QUIT arrives or the queue cannot be read.
    void Run(const std::function<KTKCaptureStep(const MSG&)>& fnHandle);

    // The loop ended on WM_QUIT.
    BOOL IsQuit() const { return m_bQuit; }

    // The quit belongs to the loop outside: the drag posts it again once it
    // has cleaned up. Does nothing when the loop ended otherwise.
    void RepostQuit() const;

private:
    HWND m_hWndCapture;
    KTKCaptureSystemKeys m_nSystemKeys;
    BOOL m_bQuit = FALSE;
    WPARAM m_nQuitCode = 0;
};
