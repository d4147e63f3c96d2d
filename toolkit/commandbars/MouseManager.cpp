/*
 * Watches the mouse messages of a thread and decides which of them close the open bars and which
 * are swallowed. MouseProc hands each message to ProcessMouseMessage, which filters button-ups and
 * repeated moves and, while bars are tracked, passes the rest to OnTrackedMouseMessage. Hit tests
 * walk the tracked list backwards so that an inner popup wins over the bar below it. A lock count
 * on a bar means that a nested popup has set it aside. Apart from this, a timer watches one window
 * at a time for the pointer leaving it.
 */
#include "toolkit/commandbars/MouseManager.h"

#include "framework/ThreadLocal.h"
#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBar.h"

namespace {

CThreadLocal<CKTKMouseManager> g_mouseManager;

BOOL IsButtonDown(UINT nMessage)
{
    switch (nMessage) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return TRUE;
    default:
        return FALSE;
    }
}

// Lets IsTrustedPoint spare input method windows, which nobody registers as trusted but which
// carry the CS_IME class style.
BOOL IsImeWindow(HWND hWnd)
{
    return hWnd && (::GetClassLongPtrW(hWnd, GCL_STYLE) & CS_IME);
}

} // namespace

CPoint CKTKMouseManager::s_ptMouse{-1, -1};

CKTKMouseManager* KTKGetMouseManager()
{
    return g_mouseManager.GetData();
}

CKTKMouseManager* KTKGetMouseManagerNA()
{
    return g_mouseManager.GetDataNA();
}

CKTKMouseManager::CKTKMouseManager()
{
    // The thread id limits the hook to this thread's messages, and for a procedure in the same
    // process the module handle may be null.
    m_hHookMouse = ::SetWindowsHookExW(WH_MOUSE, MouseProc, nullptr, ::GetCurrentThreadId());
}

CKTKMouseManager::~CKTKMouseManager()
{
    if (m_hHookMouse)
        ::UnhookWindowsHookEx(m_hHookMouse);
}

void CKTKMouseManager::AddTrackedBar(CKTKCommandBar* pBar)
{
    // Only the first bar clears an earlier selection. A nested popup arrives while the list
    // already has entries and leaves the selection as it is.
    if (m_arrTracked.GetSize() == 0 && m_pSelected && m_pSelected != pBar)
        m_pSelected->ClearSelection();
    if (!IsTrackedBar(pBar))
        m_arrTracked.Add(pBar);
}

void CKTKMouseManager::RemoveTrackedBar(CKTKCommandBar* pBar)
{
    for (INT_PTR i = 0; i < m_arrTracked.GetSize(); i++) {
        if (m_arrTracked[i] == pBar) {
            m_arrTracked.RemoveAt(i);
            break;
        }
    }
    if (m_arrTracked.GetSize() == 0)
        RefreshMousePosition();
    m_bIgnoreLButtonUp = FALSE;
}

void CKTKMouseManager::RefreshMousePosition()
{
    s_ptMouse = CPoint(-1, -1);
    POINT pt;
    if (::GetCursorPos(&pt))
        ::SetCursorPos(pt.x, pt.y);
}

BOOL CKTKMouseManager::IsTrackedBar(CKTKCommandBar* pBar) const
{
    for (INT_PTR i = 0; i < m_arrTracked.GetSize(); i++)
        if (m_arrTracked[i] == pBar)
            return TRUE;
    return FALSE;
}

BOOL CKTKMouseManager::IsBlockedByTracking(CKTKCommandBar* pBar) const
{
    if (m_arrTracked.GetSize() == 0)
        return FALSE;
    return !pBar || pBar->GetLockRecurse() > 0 || !IsTrackedBar(pBar);
}

void CKTKMouseManager::LockTrackRecurse(BOOL bLock)
{
    // The lock is a count, so nested popups can stack. A popup added after the lock stays at 0,
    // which is how SendTrackLostRecurse tells it from the outer bars.
    for (INT_PTR i = 0; i < m_arrTracked.GetSize(); i++)
        m_arrTracked[i]->LockRecurse(bLock ? 1 : -1);
}

void CKTKMouseManager::SendTrackLost()
{
    // Each bar leaves the list as it loses tracking; one that cannot is
    // taken off so that the loop ends.
    while (m_arrTracked.GetSize() > 0) {
        CKTKCommandBar* pBar = m_arrTracked[0];
        pBar->OnTrackingLost();
        if (m_arrTracked.GetSize() > 0 && m_arrTracked[0] == pBar)
            RemoveTrackedBar(pBar);
    }
}

void CKTKMouseManager::SendTrackLostRecurse()
{
    // The outermost bar stands for the rest: if it is not locked, no nested popup is running and
    // nothing is closed.
    if (m_arrTracked.GetSize() == 0 || m_arrTracked[0]->GetLockRecurse() < 1)
        return;
    // The unlocked bars are gathered first because OnTrackingLost may change the tracked list.
    // Closing one can take others with it, hence the second check before each call.
    CTrackArray unlocked;
    for (INT_PTR i = 0; i < m_arrTracked.GetSize(); i++)
        if (m_arrTracked[i]->GetLockRecurse() == 0)
            unlocked.Add(m_arrTracked[i]);
    for (INT_PTR i = 0; i < unlocked.GetSize(); i++)
        if (IsTrackedBar(unlocked[i]))
            unlocked[i]->OnTrackingLost();
}

CKTKCommandBar* CKTKMouseManager::HitTestTrackedBars(CPoint point) const
{
    HWND hWndPoint = ::WindowFromPoint(point);
    for (INT_PTR i = m_arrTracked.GetSize() - 1; i >= 0; i--) {
        CKTKCommandBar* pBar = m_arrTracked[i];
        if (!pBar->GetSafeHwnd())
            continue;
        // A result of -2 rules the bar out, 1 makes it the owner, and anything else leaves the
        // decision to whether the window under the point is a child of the bar.
        const int nHit = pBar->HitTestBar(point);
        if (nHit == -2)
            continue;
        if (nHit == 1 || (hWndPoint && ::IsChild(pBar->m_hWnd, hWndPoint)))
            return pBar;
    }
    return nullptr;
}

void CKTKMouseManager::RemoveTrustedWindow(HWND hWnd)
{
    // Removes one entry only, so a window added twice has to be removed twice.
    for (INT_PTR i = 0; i < m_arrTrusted.GetSize(); i++) {
        if (m_arrTrusted[i] == hWnd) {
            m_arrTrusted.RemoveAt(i);
            return;
        }
    }
}

BOOL CKTKMouseManager::IsTrustedPoint(CPoint point) const
{
    for (INT_PTR i = 0; i < m_arrTrusted.GetSize(); i++) {
        HWND hWnd = m_arrTrusted[i];
        RECT rc;
        if (::IsWindow(hWnd) && ::IsWindowVisible(hWnd) && ::GetWindowRect(hWnd, &rc) && ::PtInRect(&rc, point))
            return TRUE;
    }
    return IsImeWindow(::WindowFromPoint(point));
}

BOOL CKTKMouseManager::PreviewTrackingMessage(CKTKCommandBar* pBar, const MSG* pMsg) const
{
    switch (pMsg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        break;
    default:
        return FALSE;
    }
    POINT pt;
    ::GetCursorPos(&pt);
    CKTKCommandBar* pHit = HitTestTrackedBars(pt);
    // The loop goes on when the click hits an unlocked tracked bar, or when the asking bar is
    // itself locked behind a nested popup.
    if ((pHit && pHit->GetLockRecurse() == 0) || (pBar && pBar->GetLockRecurse() > 0))
        return FALSE;
    if (m_arrTracked.GetSize() == 0)
        return TRUE;
    return !IsTrustedPoint(pt);
}

void CKTKMouseManager::SetForceExpanded(BOOL bForceExpanded)
{
    m_bForceExpanded = bForceExpanded;
    m_bIgnoreLButtonUp = bForceExpanded;
}

LRESULT CALLBACK CKTKMouseManager::MouseProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // The variant that does not create a manager is used, so a message that arrives when the
    // thread has none simply goes to the next hook.
    CKTKMouseManager* pManager = g_mouseManager.GetDataNA();
    HHOOK hHook = pManager ? pManager->m_hHookMouse : nullptr;
    if (nCode == HC_ACTION && pManager) {
        const auto* pInfo = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        if (pManager->ProcessMouseMessage(static_cast<UINT>(wParam), pInfo->pt))
            return 1;
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

BOOL CKTKMouseManager::ProcessMouseMessage(UINT nMessage, CPoint point)
{
    // A fresh press starts a new click, whose button-up must not be eaten in place of the one
    // after expanding.
    if (nMessage == WM_LBUTTONDOWN || nMessage == WM_RBUTTONDOWN)
        m_bIgnoreLButtonUp = FALSE;
    if ((nMessage == WM_LBUTTONUP || nMessage == WM_NCLBUTTONUP) && m_bIgnoreLButtonUp) {
        m_bIgnoreLButtonUp = FALSE;
        return TRUE;
    }
    // The system repeats a move after every change of the popups.
    if (IsTracking() && (nMessage == WM_MOUSEMOVE || nMessage == WM_NCMOUSEMOVE) && point == s_ptMouse)
        return TRUE;
    s_ptMouse = point;
    if (IsTracking())
        OnTrackedMouseMessage(nMessage, point);
    return FALSE;
}

void CKTKMouseManager::OnTrackedMouseMessage(UINT nMessage, CPoint point)
{
    HWND hWndPoint = ::WindowFromPoint(point);
    for (INT_PTR i = m_arrTracked.GetSize() - 1; i >= 0; i--) {
        CKTKCommandBar* pBar = m_arrTracked[i];
        if (!pBar->GetSafeHwnd())
            continue;
        BOOL bOwns = FALSE;
        const int nHit = pBar->HitTestBar(point);
        if (nHit == 1)
            bOwns = TRUE;
        else if (nHit == 0)
            for (HWND hWnd = hWndPoint; hWnd && !bOwns; hWnd = ::GetParent(hWnd))
                bOwns = hWnd == pBar->m_hWnd;
        if (!bOwns)
            continue;
        // A click into a locked outer bar closes the nested popup only.
        if (pBar->GetLockRecurse() > 0 && nMessage != WM_MOUSEMOVE && nMessage != WM_NCMOUSEMOVE &&
            !m_bIgnoreLButtonUp) {
            SendTrackLostRecurse();
            // Forgetting the position lets the next move at the same point through instead of
            // swallowing it as a repeat.
            s_ptMouse = CPoint(0, 0);
        }
        return;
    }
    if (IsTrustedPoint(point))
        return;

    // Works on a copy, since the calls below can take bars off the tracked list, and each bar is
    // checked again before use.
    CTrackArray bars;
    bars.Copy(m_arrTracked);
    for (INT_PTR i = 0; i < bars.GetSize(); i++) {
        CKTKCommandBar* pBar = bars[i];
        if (!IsTrackedBar(pBar))
            continue;
        if (nMessage == WM_MOUSEMOVE || nMessage == WM_NCMOUSEMOVE) {
            if (pBar->GetLockRecurse() == 0 && pBar->GetSafeHwnd()) {
                CPoint ptClient = point;
                pBar->ScreenToClient(&ptClient);
                pBar->OnTrackedMouseMove(ptClient);
            }
        } else if (nMessage == WM_LBUTTONUP || nMessage == WM_NCLBUTTONUP) {
            // A button-up outside closes the bars unless a modal operation holds the mouse lock. A
            // button-down closes them regardless. Either way one call deals with the whole list,
            // so the loop ends.
            if (!IsMouseLocked())
                SendTrackLost();
            return;
        } else if (IsButtonDown(nMessage)) {
            SendTrackLost();
            return;
        }
    }
}

// Moves the watch to another window. The old one is told at once that the pointer left, by a sent
// message, so it has finished before the new watch starts. Null only ends the watch.
void CKTKMouseManager::TrackMouseLeave(HWND hWnd)
{
    if (hWnd == m_hWndLeaveTrack)
        return;
    if (m_hWndLeaveTrack && ::IsWindow(m_hWndLeaveTrack)) {
        ::KillTimer(m_hWndLeaveTrack, kMouseLeaveTimer);
        ::SendMessageW(m_hWndLeaveTrack, WM_MOUSELEAVE, 0, 0);
    }
    m_hWndLeaveTrack = hWnd;
    if (hWnd)
        ::SetTimer(hWnd, kMouseLeaveTimer, kMouseLeaveInterval, MouseLeaveTimerProc);
}

void CALLBACK CKTKMouseManager::MouseLeaveTimerProc(HWND hWnd, UINT, UINT_PTR nIDEvent, DWORD)
{
    CKTKMouseManager* pManager = KTKGetMouseManager();
    if (!::IsWindow(hWnd)) {
        ::KillTimer(hWnd, nIDEvent);
        if (pManager->m_hWndLeaveTrack == hWnd)
            pManager->m_hWndLeaveTrack = nullptr;
        return;
    }
    POINT pt;
    ::GetCursorPos(&pt);
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    // Top-level and popup windows count as active; only a child window depends on its top parent
    // being in front.
    const BOOL bActive = !::GetParent(hWnd) || (::GetWindowLongW(hWnd, GWL_STYLE) & WS_POPUP) ||
                         IsTopParentActive(hWnd);
    if (::PtInRect(&rc, pt) && bActive)
        return;
    ::KillTimer(hWnd, nIDEvent);
    // Cleared so that a later TrackMouseLeave for the same window starts a new timer instead of
    // returning early.
    if (pManager->m_hWndLeaveTrack == hWnd)
        pManager->m_hWndLeaveTrack = nullptr;
    ::PostMessageW(hWnd, WM_MOUSELEAVE, 0, 0);
}

// Climbs parents and owners to the top window and compares its last active popup with the
// foreground window. A dialog in front that the frame owns therefore still counts as active, and
// another program's window does not.
BOOL CKTKMouseManager::IsTopParentActive(HWND hWnd)
{
    HWND hWndTop = hWnd;
    while (HWND hWndParent = AfxGetParentOwner(hWndTop))
        hWndTop = hWndParent;
    return ::GetForegroundWindow() == ::GetLastActivePopup(hWndTop);
}
