#include "framework/FrameWnd.h"

#include "framework/ModuleState.h"
#include "framework/StringResource.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_ENABLE()
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, &CFrameWnd::OnPopMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_FLOATSTATUS, &CFrameWnd::OnFloatStatus)
    ON_MESSAGE(WM_ACTIVATETOPLEVEL, &CFrameWnd::OnActivateTopLevel)
END_MESSAGE_MAP()

CFrameWnd* CWnd::GetParentFrame() const
{
    for (CWnd* pParent = GetParent(); pParent; pParent = pParent->GetParent()) {
        if (pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(pParent);
    }
    return nullptr;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    m_strTitle = lpszWindowName;
    HMENU hMenu = nullptr;
    if (lpszMenuName) {
        HINSTANCE module = AfxFindResourceHandle(lpszMenuName, RT_MENU);
        hMenu = module ? ::LoadMenuW(module, lpszMenuName) : nullptr;
        if (!hMenu)
            return FALSE;
    }
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), hMenu, pContext)) {
        if (hMenu)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    m_hMenuDefault = hMenu;
    return TRUE;
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString strText = m_strTitle;
    if (lpszDocName && *lpszDocName) {
        if (GetStyle() & FWS_PREFIXTITLE)
            strText.Format(L"%s - %s", lpszDocName, static_cast<LPCTSTR>(m_strTitle));
        else
            strText.Format(L"%s - %s", static_cast<LPCTSTR>(m_strTitle), lpszDocName);
    }
    CString strOld;
    GetWindowText(strOld);
    // Setting the same text again would redraw the caption for nothing.
    if (strOld != strText)
        SetWindowText(strText);
}

void CFrameWnd::NotifyFloatingWindows(DWORD dwFlags)
{
    struct Notify {
        HWND hWndFrame;
        DWORD dwFlags;
    } notify{m_hWnd, dwFlags};
    ::EnumThreadWindows(
        ::GetWindowThreadProcessId(m_hWnd, nullptr),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            const auto* pNotify = reinterpret_cast<const Notify*>(lParam);
            if (hWnd != pNotify->hWndFrame && AfxGetParentOwner(hWnd) == pNotify->hWndFrame)
                ::SendMessageW(hWnd, WM_FLOATSTATUS, pNotify->dwFlags, 0);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&notify));
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    // Activating one of the frame's own floating windows that shares its
    // activation leaves the frame looking active.
    BOOL bStayActive = nState != WA_INACTIVE;
    if (!bStayActive && pWndOther && ::GetWindow(pWndOther->m_hWnd, GW_OWNER) == m_hWnd)
        bStayActive = pWndOther->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE) != 0;
    if (bStayActive)
        m_nFlags |= WF_STAYACTIVE;
    else
        m_nFlags &= ~WF_STAYACTIVE;
    // The system sends WM_NCACTIVATE before WM_ACTIVATE, so its caption
    // message saw the flag of the last activation: the caption is told
    // again now that the flag is right.
    if (nState == WA_INACTIVE)
        SendMessage(WM_NCACTIVATE, bStayActive);
    if (bStayActive)
        NotifyFloatingWindows(FS_ACTIVATE);
    else
        // The activation moves on only after this message: windows that
        // look where it went hear of it once it has.
        PostMessage(WM_FLOATSTATUS, FS_DEACTIVATE);
}

LRESULT CFrameWnd::OnActivateTopLevel(WPARAM, LPARAM)
{
    // A floating window that kept the caption active handed the activation
    // on outside the frame's windows: the frame is inactive as though it
    // had lost it itself.
    if (m_nFlags & WF_STAYACTIVE) {
        m_nFlags &= ~WF_STAYACTIVE;
        SendMessage(WM_NCACTIVATE, FALSE);
        PostMessage(WM_FLOATSTATUS, FS_DEACTIVATE);
    }
    return 0;
}

LRESULT CFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM)
{
    // A deactivation, unless the frame became active again meanwhile.
    if (wParam == FS_DEACTIVATE && !(m_nFlags & WF_STAYACTIVE))
        NotifyFloatingWindows(FS_DEACTIVATE);
    return 0;
}

BOOL CFrameWnd::OnNcActivate(BOOL bActive)
{
    if (m_nFlags & WF_STAYACTIVE)
        bActive = TRUE;
    if (!IsWindowEnabled())
        bActive = FALSE;
    return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, bActive, 0));
}

void CFrameWnd::OnEnable(BOOL bEnable)
{
    Default();
    NotifyFloatingWindows(bEnable ? FS_ENABLE : FS_DISABLE);
}

void CFrameWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    Default();
    // Only a ShowWindow call on the frame itself; the system's own hiding
    // of owned windows on minimising goes its way.
    if (nStatus == 0)
        NotifyFloatingWindows(bShow ? FS_SHOW : FS_HIDE);
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDlgItem(AFX_IDW_STATUS_BAR);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString strFull;
    strFull.LoadString(nID);
    const int nNewLine = strFull.Find(L'\n');
    rMessage = nNewLine < 0 ? strFull : strFull.Left(nNewLine);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, nID);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT nIDLast = m_nIDLastMessage;
    if (CWnd* pMessageBar = GetMessageBar()) {
        CString strMessage;
        if (lParam)
            strMessage = reinterpret_cast<LPCTSTR>(lParam);
        else if (wParam)
            GetMessageString(static_cast<UINT>(wParam), strMessage);
        pMessageBar->SetWindowText(strMessage);
    }
    m_nIDLastMessage = static_cast<UINT>(wParam);
    return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}
