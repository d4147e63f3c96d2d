// Message loops of the window layer: the pre-translation walk, the pump
// step, idle clean-up and the modal loop.
#include "framework/Wnd.h"

#include "framework/WinThread.h"
#include "framework/WndInternal.h"

#include <algorithm>
#include <vector>

namespace {

// The message being pumped: the thread object's, or this one on a thread
// without an object.
MSG& CurrentMessage()
{
    // RunModalLoop reads the message again after the pump step has returned, so the fallback has
    // to outlive the call; thread_local keeps two threads from overwriting each other's.
    static thread_local MSG message{};
    CWinThread* thread = AfxGetThread();
    return thread ? thread->m_msgCur : message;
}

} // namespace

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // Goes from the message's window up to hWndStop, which still gets its turn before the break.
    // With a null hWndStop the walk ends at the last parent. Windows without a permanent wrapper
    // are passed over, and a thread message, whose hwnd is null, skips the loop.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        if (CWnd* pWnd = FromHandlePermanent(hWnd)) {
            if (pWnd->PreTranslateMessage(pMsg))
                return TRUE;
        }
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_nFlags & WF_TOOLTIPS)
        FilterToolTipMessage(pMsg);
    return FALSE;
}

BOOL CWnd::PreTranslateInput(LPMSG lpMsg)
{
    const UINT message = lpMsg->message;
    // Only keyboard and mouse messages may be taken as dialog input; anything else returns FALSE
    // and is dispatched normally.
    if ((message < WM_KEYFIRST || message > WM_KEYLAST) && (message < WM_MOUSEFIRST || message > WM_MOUSELAST))
        return FALSE;
    return IsDialogMessage(lpMsg);
}

BOOL CWnd::IsDialogMessage(LPMSG lpMsg)
{
    return ::IsDialogMessageW(m_hWnd, lpMsg);
}

BOOL AfxInternalPreTranslateMessage(MSG* pMsg)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    if (CWnd::WalkPreTranslateTree(pMainWnd ? pMainWnd->m_hWnd : nullptr, pMsg))
        return TRUE;
    // Windows outside the main window's tree (modeless top-level windows)
    // still pass the main window's own translation.
    if (pMainWnd && pMsg->hwnd) {
        // When the top-level parent is the main window, the walk above has already offered it the
        // message, and a second call would translate it twice.
        CWnd* pTop = CWnd::FromHandle(pMsg->hwnd)->GetTopLevelParent();
        if (pTop != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    if (CWinThread* thread = AfxGetThread())
        return thread->PreTranslateMessage(pMsg);
    return AfxInternalPreTranslateMessage(pMsg);
}

BOOL AfxPumpMessage()
{
    if (CWinThread* thread = AfxGetThread())
        return thread->PumpMessage();
    return AfxInternalPumpMessage(nullptr);
}

BOOL AfxInternalPumpMessage(CWinThread* thread)
{
    MSG& msg = thread ? thread->m_msgCur : CurrentMessage();
    // GetMessage gives -1 on failure; treating that as a message would spin.
    if (::GetMessageW(&msg, nullptr, 0, 0) <= 0)
        return FALSE;
    // WM_KICKIDLE is taken from the queue but not dispatched, and the step still counts as pumped.
    // A message consumed by pre-translation skips TranslateMessage too, so it yields no WM_CHAR.
    if (msg.message != WM_KICKIDLE &&
        !(thread ? thread->PreTranslateMessage(&msg) : AfxInternalPreTranslateMessage(&msg))) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return TRUE;
}

BOOL AfxIsIdleMessage(MSG* pMsg)
{
    if (CWinThread* thread = AfxGetThread())
        return thread->IsIdleMessage(pMsg);
    static thread_local afx_thread_detail::IdleTracker tracker;
    return tracker.IsIdleMessage(*pMsg);
}

void AfxOnIdle()
{
    // A loop nested inside a handler must leave the wrappers that handler
    // may still hold.
    if (afx_wnd_detail::WndProcDepth() == 0)
        AfxDeleteTempMaps();
}

bool AfxIsInHandler()
{
    return afx_wnd_detail::WndProcDepth() > 0;
}

namespace {

// The running invocations of this thread, innermost last.
std::vector<unsigned long long>& RunningInvocations()
{
    static thread_local std::vector<unsigned long long> running;
    return running;
}

} // namespace

CHandlerInvocation::CHandlerInvocation()
{
    static thread_local unsigned long long last = 0;
    // The increment comes first, so ids start at 1 and 0 stays free to mean "no handler".
    RunningInvocations().push_back(++last);
}

CHandlerInvocation::~CHandlerInvocation()
{
    // Removes the innermost id, whichever object is destroyed, so these objects must end in
    // reverse order of construction and on the thread that made them.
    RunningInvocations().pop_back();
}

unsigned long long AfxCurrentHandlerInvocation()
{
    const std::vector<unsigned long long>& running = RunningInvocations();
    return running.empty() ? 0 : running.back();
}

bool AfxIsHandlerInvocationRunning(unsigned long long invocation)
{
    const std::vector<unsigned long long>& running = RunningInvocations();
    // Outer handlers count as running too: with {3, 5} on the stack, 3 and 5 are found, while 4,
    // which has already returned, is not.
    return invocation != 0 && std::find(running.begin(), running.end(), invocation) != running.end();
}

// Alternates between idle work while the queue is empty and pumping until it is empty again.
// Returns the result given to EndModalLoop, or -1 when the pump stops.
int CWnd::RunModalLoop(DWORD dwFlags)
{
    BOOL idle = TRUE;
    LONG idleCount = 0;
    BOOL showIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    MSG& msg = CurrentMessage();

    for (;;) {
        while (idle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (showIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                showIdle = FALSE;
            }
            // Clean-up and WM_ENTERIDLE belong to the first round of an idle period. If
            // WM_KICKIDLE returns 1, 1, 0, it is sent with counts 0, 1 and 2, and then idle turns
            // FALSE and the pump waits in GetMessage.
            if (idleCount == 0) {
                AfxOnIdle();
                if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent)
                    ::SendMessageW(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            }
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++))
                idle = FALSE;
        }
        do {
            if (!AfxPumpMessage()) {
                // Leave WM_QUIT for the loop outside.
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            // A busy queue may hold off the idle phase, so these messages also bring up the hidden
            // window.
            if (showIdle && (msg.message == WM_SYSTIMER || msg.message == WM_SYSKEYDOWN)) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                showIdle = FALSE;
            }
            // Tested after each message, because the handler just dispatched may have called
            // EndModalLoop.
            if (!ContinueModal()) {
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return m_nModalResult;
            }
            if (AfxIsIdleMessage(&msg)) {
                idle = TRUE;
                idleCount = 0;
            }
        } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

// Only records the result and clears the flag; the caller's remaining code runs before
// RunModalLoop returns. A second call before then replaces the result without posting again.
void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // Wake the loop in case it waits for a message.
        PostMessage(WM_NULL);
    }
}
