// Tool tips of windows that called EnableToolTips: one tool-tip window per
// thread follows the mouse through PreTranslateMessage, asks the window
// which tool is under the cursor (OnToolHitTest) and gets its text from the
// window through TTN_NEEDTEXT.
#include "framework/Wnd.h"

#include <cstdlib>

#include "framework/ModuleState.h"
#include "framework/WndInternal.h"

namespace {

bool AnyMouseButtonDown()
{
    return ::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 || ::GetKeyState(VK_MBUTTON) < 0;
}

// The innermost window at or above hWnd that has tool tips enabled.
HWND ToolTipWindowFor(HWND hWnd)
{
    for (; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd && (pWnd->m_nFlags & WF_TOOLTIPS))
            return hWnd;
    }
    return nullptr;
}

// The thread's tool-tip window, owned by hWndOwner (made again when the
// owner changed).
HWND ThreadToolTip(HWND hWndOwner)
{
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    if (state->m_hToolTip && (!::IsWindow(state->m_hToolTip) || ::GetWindow(state->m_hToolTip, GW_OWNER) != hWndOwner)) {
        if (::IsWindow(state->m_hToolTip))
            ::DestroyWindow(state->m_hToolTip);
        state->m_hToolTip = nullptr;
        state->m_pLastHit = nullptr;
        state->m_nLastHit = -1;
        state->m_lastInfo = TOOLINFOW{};
    }
    if (!state->m_hToolTip) {
        state->m_hToolTip = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hWndOwner, nullptr,
                                              AfxGetInstanceHandle(), nullptr);
        if (state->m_hToolTip)
            ::SendMessageW(state->m_hToolTip, TTM_ACTIVATE, FALSE, 0);
    }
    return state->m_hToolTip;
}

// Hands a mouse message to the tool tip in the coordinates of the window
// under the cursor.
void RelayToolTipMessage(HWND hToolTip, const MSG* pMsg)
{
    MSG msg = *pMsg;
    msg.hwnd = reinterpret_cast<HWND>(::SendMessageW(hToolTip, TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&msg.pt)));
    POINT point = pMsg->pt;
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
        ::ScreenToClient(msg.hwnd, &point);
    msg.lParam = MAKELPARAM(point.x, point.y);
    ::SendMessageW(hToolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

bool IsTopParentActive(const CWnd* pWnd)
{
    CWnd* pTop = pWnd->GetTopLevelParent();
    return pTop && ::GetForegroundWindow() == ::GetLastActivePopup(pTop->m_hWnd);
}

} // namespace

void afx_wnd_detail::ForgetToolTipOf(CWnd* pWnd)
{
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    if (!state->m_hToolTip)
        return;
    if (pWnd->m_nFlags & WF_TOOLTIPS) {
        TOOLINFOW info{};
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        info.uFlags = TTF_IDISHWND;
        info.hwnd = pWnd->m_hWnd;
        info.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
        ::SendMessageW(state->m_hToolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
    if (state->m_pLastHit == pWnd) {
        ::SendMessageW(state->m_hToolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&state->m_lastInfo));
        state->m_pLastHit = nullptr;
        state->m_nLastHit = -1;
        state->m_lastInfo = TOOLINFOW{};
    }
    // The tool tip dies with its owner.
    if (::GetWindow(state->m_hToolTip, GW_OWNER) == pWnd->m_hWnd) {
        ::DestroyWindow(state->m_hToolTip);
        state->m_hToolTip = nullptr;
    }
}

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    if (bEnable) {
        m_nFlags |= WF_TOOLTIPS;
        return TRUE;
    }
    if (m_nFlags & WF_TOOLTIPS) {
        CancelToolTips();
        afx_wnd_detail::ForgetToolTipOf(this);
        m_nFlags &= ~WF_TOOLTIPS;
    }
    return TRUE;
}

void CWnd::CancelToolTips(BOOL)
{
    if (HWND hToolTip = AfxGetThreadState()->m_hToolTip; hToolTip && ::IsWindow(hToolTip))
        ::SendMessageW(hToolTip, TTM_ACTIVATE, FALSE, 0);
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // Child windows by rectangle: WindowFromPoint would skip disabled ones.
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    for (HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD); hWndChild; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        const int id = ::GetDlgCtrlID(hWndChild);
        if (static_cast<WORD>(id) == 0xFFFF || !(::GetWindowLongW(hWndChild, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT rect;
        ::GetWindowRect(hWndChild, &rect);
        if (!::PtInRect(&rect, screen))
            continue;
        if (pTI && pTI->cbSize >= TTTOOLINFOW_V1_SIZE) {
            pTI->hwnd = m_hWnd;
            pTI->uId = reinterpret_cast<UINT_PTR>(hWndChild);
            pTI->uFlags |= TTF_IDISHWND;
            pTI->lpszText = LPSTR_TEXTCALLBACKW;
            // Tips of other controls than buttons are centred below them.
            if (!(::SendMessageW(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
                pTI->uFlags |= TTF_NOTBUTTON | TTF_CENTERTIP;
        }
        return id;
    }
    return -1;
}

BOOL CWnd::FilterToolTipMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    const bool tracking = message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_LBUTTONUP ||
                          message == WM_RBUTTONUP || message == WM_MBUTTONUP;
    // Only the innermost window with tool tips on handles the message.
    if (ToolTipWindowFor(pMsg->hwnd) != m_hWnd)
        return FALSE;

    if (!tracking || AnyMouseButtonDown()) {
        const bool keys = message >= WM_KEYFIRST && message <= WM_KEYLAST;
        if (keys || AfxIsMouseButtonPress(message))
            CancelToolTips(keys);
        return FALSE;
    }

    HWND hToolTip = ThreadToolTip(GetParentOwner()->GetSafeHwnd());
    if (!hToolTip)
        return FALSE;
    POINT point = pMsg->pt;
    ::ScreenToClient(m_hWnd, &point);
    TOOLINFOW hit{};
    hit.cbSize = TTTOOLINFOW_V2_SIZE;
    const INT_PTR nHit = OnToolHitTest(CPoint(point), &hit);
    CWnd* pHitWnd = nHit == -1 ? nullptr : this;
    if (state->m_nLastHit != nHit || state->m_pLastHit != pHitWnd) {
        if (nHit != -1) {
            TOOLINFOW tool = hit;
            tool.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
            ::SendMessageW(hToolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
            if ((hit.uFlags & TTF_ALWAYSTIP) || IsTopParentActive(this)) {
                ::SendMessageW(hToolTip, TTM_ACTIVATE, TRUE, 0);
                ::SetWindowPos(hToolTip, HWND_TOP, 0, 0, 0, 0,
                               SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
            }
        } else {
            ::SendMessageW(hToolTip, TTM_ACTIVATE, FALSE, 0);
        }
        RelayToolTipMessage(hToolTip, pMsg);
        // The old tool goes only now, after the tip saw the move.
        if (state->m_lastInfo.cbSize)
            ::SendMessageW(hToolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&state->m_lastInfo));
        state->m_pLastHit = pHitWnd;
        state->m_nLastHit = nHit;
        state->m_lastInfo = hit;
        state->m_lastInfo.lpszText = nullptr;
    } else if (nHit != -1) {
        RelayToolTipMessage(hToolTip, pMsg);
    }
    // A text given by the hit test (not a callback) was allocated for us.
    if (hit.lpszText != LPSTR_TEXTCALLBACKW && !hit.hinst)
        std::free(hit.lpszText);
    return FALSE;
}

bool AfxIsMouseButtonPress(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}
