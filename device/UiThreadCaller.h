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
    // thread Post queues it and returns; Send waits until it has run, as an
    // operation of its own. Without the window (it could not be created) the
    // work runs on the calling thread.
    void Post(std::function<void()> work);
    void Send(const std::function<void()>& work);
    // The operation the user-interface thread runs now: the innermost window
    // handler invocation, or work of another thread or of PostAfterHandlers;
    // 0 when none runs or on other threads. A handler that a modal loop runs
    // inside another is an operation of its own.
    unsigned long long CurrentOperation() const;
    // Whether that operation still runs (maybe with others nested inside).
    bool IsOperationRunning(unsigned long long operation) const;
    // Runs the work on the user-interface thread once the operation that
    // asks has ended, whichever message boxes it still shows on its way out
    // (asked outside any operation: at the next turn of the message loop).
    // The work is an operation of its own.
    void PostAfterHandlers(std::function<void()> work);

private:
    struct AfterOperation {
        unsigned long long operation;
        std::function<void()> work;
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Runs the work whose operation has ended.
    void RunAfterHandlers();

    DWORD m_threadId;
    HWND m_window = nullptr;
    // Work waiting for its operation to end (user-interface thread only).
    std::vector<AfterOperation> m_afterHandlers;
};
