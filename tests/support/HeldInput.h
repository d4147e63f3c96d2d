#pragma once
// Keys sent to a program of another process while its window thread holds
// still. Wine's X11 driver brings a thread's key state in line with the X
// server's when a window of the thread gains the X focus or the pointer,
// and the X server knows nothing of keys sent through SendInput: a key held
// down then counts as let go, and Alt+F4 arrives as F4 alone, Shift+Tab as
// Tab. The driver does so only as the thread takes its messages, so the
// keys of a chord are sent while the thread takes none: a hook library
// hooked into the thread holds it until they are all in.

#include <windows.h>

#include <functional>
#include <string>

namespace held_input {

class InputHold {
public:
    // Hooks the hold into thread `threadId` of process `processId`.
    InputHold(DWORD processId, DWORD threadId);
    ~InputHold();
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    // Empty when the hold is hooked in.
    const std::string& Problem() const { return m_problem; }

    // Runs `send` while the thread, asked through `window` (one of its
    // windows), holds still; false, with the reason, when it does not hold
    // within `timeoutMs` (nothing is sent then).
    bool Send(HWND window, const std::function<void()>& send, DWORD timeoutMs, std::string* problem) const;

private:
    HANDLE m_held;
    HANDLE m_goOn;
    HMODULE m_library = nullptr;
    HHOOK m_hook = nullptr;
    std::string m_problem;
};

} // namespace held_input
