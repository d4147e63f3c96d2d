#pragma once
// The per-thread state of the window layer: the message being handled (what
// CWnd::Default and GetCurrentMessage use), the window a Create call is
// about to attach, and the control-notification lockout of UpdateData.

#include <windows.h>
#include <commctrl.h>

class CWnd;

struct _AFX_THREAD_STATE {
    // The message the innermost framework window procedure is handling;
    // saved, replaced and restored around every message it dispatches.
    MSG m_lastSentMsg{};
    // Control notifications sent to this window are ignored (UpdateData).
    HWND m_hLockoutNotifyWindow = nullptr;
    // The object the creation hook attaches to the next window created.
    CWnd* m_pWndInit = nullptr;
    HHOOK m_hHookOldCbtFilter = nullptr;
    int m_nCreateHookDepth = 0;

    // The popup menu being tracked and its owner: owner-drawn items are
    // measured through the menu's object.
    HWND m_hTrackingWindow = nullptr;
    HMENU m_hTrackingMenu = nullptr;

    // Tool tips of EnableToolTips: one tool-tip window per thread.
    HWND m_hToolTip = nullptr;
    CWnd* m_pLastHit = nullptr;
    INT_PTR m_nLastHit = -1;
    TOOLINFOW m_lastInfo{};
};

_AFX_THREAD_STATE* AfxGetThreadState();
