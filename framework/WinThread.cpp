/*
 * Ties a thread to its CWinThread object and runs that object's work. CreateThread starts
 * ThreadEntry, which records the object in a thread-local pointer, then runs either the thread
 * procedure or InitInstance followed by Run or ExitInstance, and finally calls Delete, which may
 * free the object. Run alternates between pumping messages and idle work. AfxGetThread returns the
 * thread-local pointer, so its answer depends on the calling thread.
 */
#include "framework/WinThread.h"

#include <process.h>

#include "framework/WinApp.h"
#include "framework/Wnd.h"

namespace {

thread_local CWinThread* t_currentThread = nullptr;

} // namespace

CWinThread* afx_thread_detail::SetCurrentThread(CWinThread* thread)
{
    CWinThread* previous = t_currentThread;
    t_currentThread = thread;
    return previous;
}

CWinThread* AfxGetThread()
{
    return t_currentThread;
}

CWnd* AfxGetMainWnd()
{
    if (CWinThread* thread = AfxGetThread(); thread && thread->GetMainWnd())
        return thread->GetMainWnd();
    CWinApp* app = AfxGetApp();
    return app ? app->GetMainWnd() : nullptr;
}

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC procedure, LPVOID parameter)
    : m_pfnThreadProc(procedure), m_pThreadParams(parameter)
{
}

CWinThread::~CWinThread()
{
    if (m_hThread)
        ::CloseHandle(m_hThread);
    // A thread object destroyed on another thread must not clear that thread's own entry.
    if (t_currentThread == this)
        t_currentThread = nullptr;
}

BOOL CWinThread::CreateThread(DWORD createFlags, UINT stackSize, LPSECURITY_ATTRIBUTES securityAttributes)
{
    // Always start suspended so that m_hThread and m_nThreadID are set before
    // the thread can run (and, with auto-delete, end and delete this).
    unsigned threadId = 0;
    const uintptr_t handle = ::_beginthreadex(securityAttributes, stackSize, &CWinThread::ThreadEntry, this,
                                              createFlags | CREATE_SUSPENDED, &threadId);
    if (handle == 0)
        return FALSE;
    m_hThread = reinterpret_cast<HANDLE>(handle);
    m_nThreadID = threadId;
    // Once resumed, the thread may end and delete this object, so no member is touched afterwards.
    if (!(createFlags & CREATE_SUSPENDED))
        ResumeThread();
    return TRUE;
}

unsigned __stdcall CWinThread::ThreadEntry(void* parameter)
{
    auto* thread = static_cast<CWinThread*>(parameter);
    t_currentThread = thread;
    int result;
    if (thread->m_pfnThreadProc)
        result = static_cast<int>(thread->m_pfnThreadProc(thread->m_pThreadParams));
    else if (thread->InitInstance())
        result = thread->Run();
    else
        result = thread->ExitInstance();
    // Delete may free the object, so the pointer is cleared first and the exit code is kept in a
    // local.
    t_currentThread = nullptr;
    thread->Delete();
    return static_cast<unsigned>(result);
}

DWORD CWinThread::SuspendThread()
{
    return ::SuspendThread(m_hThread);
}

DWORD CWinThread::ResumeThread()
{
    return ::ResumeThread(m_hThread);
}

BOOL CWinThread::SetThreadPriority(int priority)
{
    return ::SetThreadPriority(m_hThread, priority);
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

BOOL CWinThread::InitInstance()
{
    // A plain thread object has nothing to set up and no loop to run.
    return FALSE;
}

int CWinThread::ExitInstance()
{
    // After Run this is the code given to PostQuitMessage; if InitInstance failed before any
    // message was fetched, m_msgCur is still zeroed and the result is 0.
    return static_cast<int>(m_msgCur.wParam);
}

int CWinThread::Run()
{
    BOOL idle = TRUE;
    LONG idleCount = 0;
    for (;;) {
        // Idle calls go on with counts 0, 1, 2 until OnIdle returns FALSE or a message arrives.
        // Peeking leaves the message queued for PumpMessage.
        while (idle && !::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            // Must read m_msgCur before the next PeekMessageW overwrites it. A key press restarts
            // the idle count at 0; a paint does not.
            if (IsIdleMessage(&m_msgCur)) {
                idle = TRUE;
                idleCount = 0;
            }
        } while (::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage()
{
    return AfxInternalPumpMessage(this);
}

BOOL CWinThread::PreTranslateMessage(MSG* msg)
{
    return AfxInternalPreTranslateMessage(msg);
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    // The first idle call after input lets the main window and everything
    // in it update the state of their commands.
    if (lCount <= 0) {
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd && pMainWnd->m_hWnd && pMainWnd->IsWindowVisible()) {
            pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    }
    AfxOnIdle();
    // FALSE stops idling until IsIdleMessage accepts another message, so by default a burst of
    // input gets one idle call.
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* msg)
{
    return m_idleTracker.IsIdleMessage(*msg);
}

BOOL afx_thread_detail::IdleTracker::IsIdleMessage(const MSG& msg)
{
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        // Two moves at (10, 20) give TRUE, then FALSE; the same point in the other kind of move
        // message gives TRUE again.
        if (msg.message == m_nMsgLast && msg.pt.x == m_ptCursorLast.x && msg.pt.y == m_ptCursorLast.y)
            return FALSE;
        m_ptCursorLast = msg.pt;
        m_nMsgLast = msg.message;
        return TRUE;
    }
    return msg.message != WM_PAINT && msg.message != WM_SYSTIMER;
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

CWinThread* AfxBeginThread(AFX_THREADPROC procedure, LPVOID parameter, int priority, UINT stackSize,
                           DWORD createFlags, LPSECURITY_ATTRIBUTES securityAttributes)
{
    auto* thread = new CWinThread(procedure, parameter);
    if (!thread->CreateThread(createFlags | CREATE_SUSPENDED, stackSize, securityAttributes)) {
        thread->Delete();
        return nullptr;
    }
    // The thread is still suspended, so the priority is in place before the procedure begins.
    thread->SetThreadPriority(priority);
    if (!(createFlags & CREATE_SUSPENDED))
        thread->ResumeThread();
    return thread;
}
