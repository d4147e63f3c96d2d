#pragma once
// CWinThread: a thread of the program and, for the thread that runs a
// message loop, that loop (Run, PumpMessage, PreTranslateMessage, OnIdle are
// the points where windows and the application hook in).

#include <windows.h>

#include "framework/CmdTarget.h"

class CWnd;

// The system's own timer message (caret blink, mouse-leave tracking).
#define WM_SYSTIMER 0x0118

namespace afx_thread_detail {
// The default idle test of the message loops: repeated mouse moves at one
// place, paints and the system timer end no idle time.
class IdleTracker {
public:
    BOOL IsIdleMessage(const MSG& msg);

private:
    POINT m_ptCursorLast{};
    UINT m_nMsgLast = 0;
};
} // namespace afx_thread_detail

using AFX_THREADPROC = UINT(__cdecl*)(LPVOID);

class CWinThread : public CCmdTarget {
public:
    CWinThread();
    // A worker thread object: once started, runs procedure(parameter) and
    // ends with its result as exit code.
    CWinThread(AFX_THREADPROC procedure, LPVOID parameter);
    ~CWinThread() override;

    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Starts the thread. With CREATE_SUSPENDED in flags it waits for
    // ResumeThread. FALSE when the system cannot create it.
    BOOL CreateThread(DWORD createFlags = 0, UINT stackSize = 0,
                      LPSECURITY_ATTRIBUTES securityAttributes = nullptr);

    // The previous suspend count, or (DWORD)-1 on failure.
    DWORD SuspendThread();
    DWORD ResumeThread();
    BOOL SetThreadPriority(int priority);

    virtual CWnd* GetMainWnd();

    // A thread without a procedure runs InitInstance, then Run when that
    // succeeded, else ExitInstance.
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop: pumps messages, calling OnIdle while the queue is
    // empty, until WM_QUIT; then returns ExitInstance().
    virtual int Run();
    // Gets and dispatches one message; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // TRUE when the message was handled and must not be dispatched. By
    // default the framework windows from the message's target up to the
    // main window get it (CWnd::PreTranslateMessage).
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Idle work between messages; TRUE when more idle calls are wanted. By
    // default the first call sends WM_IDLEUPDATECMDUI to a visible main
    // window and its framework descendants, and temporary window and GDI
    // wrappers are deleted.
    virtual BOOL OnIdle(LONG count);
    // FALSE for messages after which no idle processing is due (repeated
    // mouse moves, paint, caret blink).
    virtual BOOL IsIdleMessage(MSG* msg);
    // Called when the thread ends: deletes the object when m_bAutoDelete.
    virtual void Delete();

    // Main window of the thread: message boxes and the message-loop walk use
    // it. Not owned.
    CWnd* m_pMainWnd = nullptr;
    // Delete the object when its thread ends. The handle stays valid as long
    // as the object lives.
    BOOL m_bAutoDelete = TRUE;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    // The message being processed by PumpMessage (WM_QUIT after the loop).
    MSG m_msgCur{};

    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;

private:
    static unsigned __stdcall ThreadEntry(void* thread);

    afx_thread_detail::IdleTracker m_idleTracker;
};

// Starts procedure(parameter) on a new thread with the given priority, stack
// size (0: default), creation flags (CREATE_SUSPENDED) and security
// attributes. The object deletes itself when the thread ends; null when the
// thread cannot be created.
CWinThread* AfxBeginThread(AFX_THREADPROC procedure, LPVOID parameter,
                           int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                           DWORD createFlags = 0,
                           LPSECURITY_ATTRIBUTES securityAttributes = nullptr);

// The calling thread's object: the application on the thread that built it,
// the thread object on threads started by CWinThread, otherwise null.
CWinThread* AfxGetThread();

// The calling thread's main window; on a thread without one, the
// application's.
CWnd* AfxGetMainWnd();

namespace afx_thread_detail {
// Makes thread the calling thread's object; returns the previous one.
CWinThread* SetCurrentThread(CWinThread* thread);
} // namespace afx_thread_detail
