#pragma once
// Runs work on the thread that created the object (the user-interface
// thread), whichever thread asks: windows must be created and shown by the
// thread that pumps their messages. A hidden message-only window of that
// thread receives the work.

#include <windows.h>

#include <functional>
#include <vector>

class CUiThreadCaller {
public:
    CUiThreadCaller();
    ~CUiThreadCaller();

    CUiThreadCaller(const CUiThreadCaller&) = delete;
    CUiThreadCaller& operator=(const CUiThreadCaller&) = delete;

    bool IsUiThread() const { return ::GetCurrentThreadId() == m_threadId; }
    // On the user-interface thread the work runs at once. From another
    // thread Post queues it and returns; Send waits until it has run.
    // Without the window (it could not be created) the work runs on the
    // calling thread.
    void Post(std::function<void()> work);
    void Send(const std::function<void()>& work);
    // Whether the user-interface thread runs an operation now: a window
    // handler, or work of PostAfterHandlers (false on other threads).
    bool InOperation() const;
    // Runs the work on the user-interface thread once it runs no operation:
    // after the operation that asked has ended, whichever message boxes it
    // still shows on its way out. The work is an operation of its own.
    void PostAfterHandlers(std::function<void()> work);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Runs the work waiting for the handlers to end, when they have.
    void RunAfterHandlers();

    DWORD m_threadId;
    HWND m_window = nullptr;
    // Work waiting for the handlers to end, and how much of it runs now
    // (user-interface thread only).
    std::vector<std::function<void()>> m_afterHandlers;
    int m_workRunning = 0;
};
