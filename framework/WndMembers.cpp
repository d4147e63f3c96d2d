// The CWnd members that forward to the Win32 call of the same name.
#include "framework/Wnd.h"

#include "framework/MessageBox.h"
#include "framework/WinApp.h"

namespace {

// Implements the CWnd members that act on m_hWnd through Win32, plus a few helpers that do more:
// reading text of any length, walking parents and owners, changing style bits, centring and
// messaging descendants. Window handles that come back are turned into CWnd pointers by
// FromHandle, which may supply a temporary wrapper, so callers should not keep such a pointer
// beyond the current message. Most members hold no state of their own and need an existing window.
CString WindowText(HWND hWnd)
{
    CString text;
    // The reported length leaves out the terminator, hence the extra character: a length of 5
    // needs a buffer of 6. The length may be an overestimate, so ReleaseBuffer then sets the real
    // one from the text.
    const int length = ::GetWindowTextLengthW(hWnd);
    ::GetWindowTextW(hWnd, text.GetBuffer(length + 1), length + 1);
    text.ReleaseBuffer();
    return text;
}

} // namespace

// GetParent does not report the owner of an overlapped window, so windows without WS_CHILD are
// asked for GW_OWNER instead.
HWND AfxGetParentOwner(HWND hWnd)
{
    if (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD)
        return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

// Follows owners as well as parents: from a button in a dialog owned by a frame, the steps are
// button, dialog, frame, and the frame is returned. A window with neither is its own answer.
HWND AfxGetTopLevelParent(HWND hWnd)
{
    while (HWND hWndUp = AfxGetParentOwner(hWnd))
        hWnd = hWndUp;
    return hWnd;
}

// --- Styles and relations ---------------------------------------------------

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

namespace {

// Bits are removed before others are added, so a bit named in both ends up set: style 5, remove 4,
// add 6 gives 1, then 7. TRUE reports that the style changed, not that every call succeeded.
BOOL ModifyStyleBits(HWND hWnd, int index, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(hWnd, index));
    const DWORD newStyle = (style & ~dwRemove) | dwAdd;
    // An unchanged style returns before SetWindowPos, so nFlags then has no effect.
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongW(hWnd, index, static_cast<LONG>(newStyle));
    // Windows caches frame data, so a change to border or caption bits shows only after a call
    // with SWP_FRAMECHANGED, which callers pass here. The fixed flags keep size, position, order
    // and activation as they are.
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleBits(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleBits(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleBits(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleBits(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// For a popup window Win32 answers with the owner, not a parent.
CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    return FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd()));
}

// Reads the owner Windows holds, not a separate framework field; a child window has none, so the
// result is null for it.
CWnd* CWnd::GetOwner() const
{
    return FromHandle(::GetWindow(m_hWnd, GW_OWNER));
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(pOwnerWnd->GetSafeHwnd()));
}

// Climbs only while the window is a child and stops at the first that is not. From a control in a
// panel in a dialog it returns the dialog, while GetTopLevelParent would go on to the dialog's
// owner. A window that is not a child returns itself.
CWnd* CWnd::GetParentOwner() const
{
    HWND hWnd = m_hWnd;
    while (hWnd && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return FromHandle(hWnd);
}

CWnd* CWnd::GetTopLevelParent() const
{
    return FromHandle(AfxGetTopLevelParent(m_hWnd));
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    return ::IsChild(m_hWnd, pWnd->GetSafeHwnd());
}

CWnd* CWnd::GetDesktopWindow()
{
    return FromHandle(::GetDesktopWindow());
}

CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}

CWnd* CWnd::GetForegroundWindow()
{
    return FromHandle(::GetForegroundWindow());
}

// --- Dialog items -------------------------------------------------------------

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID)
{
    return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID));
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
    *phWnd = ::GetDlgItem(m_hWnd, nID);
}

UINT CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    return ::GetDlgItemTextW(m_hWnd, nID, lpStr, nMaxCount);
}

// Sizes the string to the control's text, so nothing is cut off as it can be in the overload with
// a fixed buffer.
int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString = WindowText(::GetDlgItem(m_hWnd, nID));
    return rString.GetLength();
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    ::SetDlgItemTextW(m_hWnd, nID, lpszString);
}

// A result of 0 may be the number or a failed conversion; lpTrans tells them apart.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}

// --- Text and state -------------------------------------------------------------

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    ::SetWindowTextW(m_hWnd, lpszString);
}

// nMaxCount includes the terminator, so 10 yields at most 9 characters.
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    rString = WindowText(m_hWnd);
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthW(m_hWnd);
}

// The result tells whether the window was visible before, not whether the call succeeded.
BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

// Nonzero means that the window was disabled before the call.
BOOL CWnd::EnableWindow(BOOL bEnable)
{
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const
{
    return ::IsZoomed(m_hWnd);
}

// --- Geometry -------------------------------------------------------------------

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

// Win32 wants a size rather than a far corner: left 10 and right 110 become a width of 100.
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                 bRepaint);
}

// A null handle from GetSafeHwnd is HWND_TOP to Windows, so it raises the window unless nFlags has
// SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter->GetSafeHwnd(), x, y, cx, cy, nFlags);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::ClientToScreen(m_hWnd, lpPoint);
}

// A RECT is laid out as two POINTs. Passing exactly 2 lets MapWindowPoints treat them as a
// rectangle and keep left and right in order for mirrored windows.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), lpPoint, nCount);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), reinterpret_cast<LPPOINT>(lpRect), 2);
}

// Centres the window on pAlternateOwner, else on its parent or owner, then shifts it to stay
// inside the permitted area. Top-level windows are placed in screen coordinates and children in
// their parent's client coordinates, as SetWindowPos expects for each.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    const DWORD style = GetStyle();
    HWND hWndCenter = pAlternateOwner ? pAlternateOwner->m_hWnd
                                      : ((style & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER));
    CRect rcDlg;
    GetWindowRect(&rcDlg);
    CRect rcArea;
    CRect rcCenter;
    if (!(style & WS_CHILD)) {
        if (hWndCenter) {
            const DWORD centerStyle = static_cast<DWORD>(::GetWindowLongW(hWndCenter, GWL_STYLE));
            // A hidden or minimized owner gives no useful place to centre on, so the monitor's
            // work area is used instead.
            if (!(centerStyle & WS_VISIBLE) || (centerStyle & WS_MINIMIZE))
                hWndCenter = nullptr;
        }
        MONITORINFO monitor{};
        // GetMonitorInfoW fails unless the size is filled in first.
        monitor.cbSize = sizeof(monitor);
        if (!hWndCenter) {
            // Without a main window the null handle selects the primary monitor.
            CWnd* pMainWnd = AfxGetMainWnd();
            ::GetMonitorInfoW(::MonitorFromWindow(pMainWnd ? pMainWnd->m_hWnd : nullptr, MONITOR_DEFAULTTOPRIMARY),
                              &monitor);
            rcCenter = monitor.rcWork;
        } else {
            ::GetWindowRect(hWndCenter, &rcCenter);
            ::GetMonitorInfoW(::MonitorFromWindow(hWndCenter, MONITOR_DEFAULTTONEAREST), &monitor);
        }
        // The work area leaves out the taskbar, so the window is not placed under it.
        rcArea = monitor.rcWork;
    } else {
        // The centre window may differ from the parent, so its client rectangle is mapped into the
        // parent's coordinates before the two are compared.
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        ::GetClientRect(hWndCenter, &rcCenter);
        ::MapWindowPoints(hWndCenter, hWndParent, reinterpret_cast<LPPOINT>(&rcCenter), 2);
    }
    // With a centre area from 100 to 500 and a window 200 wide, left is 300 - 100 = 200.
    int left = (rcCenter.left + rcCenter.right) / 2 - rcDlg.Width() / 2;
    int top = (rcCenter.top + rcCenter.bottom) / 2 - rcDlg.Height() / 2;
    // The far edge is corrected first and the near edge last, so an oversized window keeps its top
    // left corner in view: width 1000 in an area from 0 to 800 gives -200, then 0.
    if (left + rcDlg.Width() > rcArea.right)
        left = rcArea.right - rcDlg.Width();
    if (left < rcArea.left)
        left = rcArea.left;
    if (top + rcDlg.Height() > rcArea.bottom)
        top = rcArea.bottom - rcDlg.Height();
    if (top < rcArea.top)
        top = rcArea.top;
    ::SetWindowPos(m_hWnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::CheckAutoCenter()
{
    return TRUE;
}

// Once the call succeeds Windows owns hRgn, and the caller must neither use nor delete it.
int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw)
{
    return ::SetWindowRgn(m_hWnd, hRgn, bRedraw);
}

// hRgn must be an existing region; the window's region is copied into it.
int CWnd::GetWindowRgn(HRGN hRgn) const
{
    return ::GetWindowRgn(m_hWnd, hRgn);
}

// --- Painting -------------------------------------------------------------------

void CWnd::Invalidate(BOOL bErase)
{
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

// A null lpRect marks the whole client area.
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect)
{
    ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, HRGN hrgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, hrgnUpdate, flags);
}

// Switching redraw back on does not repaint what changed meanwhile; the caller has to invalidate
// the window.
void CWnd::SetRedraw(BOOL bRedraw)
{
    ::SendMessageW(m_hWnd, WM_SETREDRAW, bRedraw, 0);
}

BOOL CWnd::LockWindowUpdate()
{
    return ::LockWindowUpdate(m_hWnd);
}

// Only one window can be locked at a time, and the null handle releases whichever it is, not
// necessarily this one.
void CWnd::UnlockWindowUpdate()
{
    ::LockWindowUpdate(nullptr);
}

// Returns the icon that was set before. No icon is destroyed here, so disposal stays with the
// caller.
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(
        ::SendMessageW(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

// --- Input ---------------------------------------------------------------------

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture()
{
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

// Hiding is cumulative: two calls need two ShowCaret calls before the caret reappears.
BOOL CWnd::HideCaret()
{
    return ::HideCaret(m_hWnd);
}

BOOL CWnd::ShowCaret()
{
    return ::ShowCaret(m_hWnd);
}

// --- Scroll bars ----------------------------------------------------------------

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // Overwrites the caller's fMask, so nMask alone selects what is fetched.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    // Only the size is filled in; the caller must set fMask to say which members are valid.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    // Win32 returns the scroll position, where 0 is legitimate, so it is not passed off as success
    // or failure.
    return TRUE;
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow);
}

// --- Messages and timers ----------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

// Returns before the message is handled, so anything lParam points to must still exist when it is.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

// Reusing an nIDEvent on this window replaces the running timer instead of adding another.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) const
{
    if (!lpszCaption)
        lpszCaption = AfxGetAppName();
    return AfxShowMessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

// --- Descendants --------------------------------------------------------------------

namespace {

void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    // Visits direct children in Z order, each one before its own children.
    for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        if (bOnlyPerm) {
            // Framework windows are called directly, without the window
            // procedures of others in between.
            if (CWnd* pWnd = CWnd::FromHandlePermanent(hWndChild))
                AfxCallWndProc(pWnd, hWndChild, message, wParam, lParam);
        } else {
            ::SendMessageW(hWndChild, message, wParam, lParam);
        }
        // Descends whether or not the child has a framework object, so a plain window in between
        // does not hide framework windows below it.
        if (bDeep && ::GetTopWindow(hWndChild))
            SendToDescendants(hWndChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

} // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

// TRUE means that the text and background colours of hDC are set, and the caller still has to
// return hbrGray as the brush. FALSE leaves the DC untouched for default handling.
BOOL CWnd::GrayCtlColor(HDC hDC, HWND hWnd, UINT nCtlColor, HBRUSH hbrGray, COLORREF clrText)
{
    if (!hDC || !hbrGray || nCtlColor == CTLCOLOR_EDIT || nCtlColor == CTLCOLOR_MSGBOX ||
        nCtlColor == CTLCOLOR_SCROLLBAR)
        return FALSE;
    if (nCtlColor == CTLCOLOR_LISTBOX) {
        // Only the strip between a drop-down combo's edit and its button.
        if (!hWnd || (::GetWindowLongW(hWnd, GWL_STYLE) & 0x0F) != CBS_DROPDOWN)
            return FALSE;
        // Room for "combobox" and more; a longer class name is cut to 15 characters and still
        // cannot match.
        wchar_t className[16];
        ::GetClassNameW(hWnd, className, 16);
        if (::CompareStringOrdinal(className, -1, L"combobox", -1, TRUE) != CSTR_EQUAL)
            return FALSE;
    }
    // The text background takes the brush's own colour so that text blends into the fill. The
    // brush is read before the DC is changed, so a failure leaves no half-set colours.
    LOGBRUSH logBrush{};
    if (!::GetObjectW(hbrGray, sizeof(logBrush), &logBrush))
        return FALSE;
    ::SetBkColor(hDC, logBrush.lbColor);
    // -1 stands for no colour given and selects the system's window text colour.
    if (clrText == static_cast<COLORREF>(-1))
        clrText = ::GetSysColor(COLOR_WINDOWTEXT);
    ::SetTextColor(hDC, clrText);
    return TRUE;
}
