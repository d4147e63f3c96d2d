// The tool bar's window messages: its borders as resize handles while
// floating, dragging by the gripper, its place in a frame's layout, the
// activation it shares with its frame, and Tab inside a dialog.

#include "toolkit/commandbars/ToolBar.h"

#include <algorithm>

#include "framework/FrameWnd.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/DockContext.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/PaintManager.h"

namespace {

// Outer pixels of a floating bar that resize it.
constexpr int kToolBarSizingBorder = 3;

// ::GetActiveWindow knows only the calling thread's windows and gives null when none of them is
// active, so this is FALSE while another program is in front.
BOOL IsTopLevelActive(const CWnd* pWnd)
{
    const CWnd* pTop = pWnd->GetTopLevelParent();
    return pTop && pTop->m_hWnd == ::GetActiveWindow();
}

} // namespace

// Messages without an entry here go on to the map of CKTKCommandBar. WM_FLOATSTATUS and
// WM_SIZEPARENT are the framework's own messages, which is why they are bound with ON_MESSAGE and
// unpack their parameters themselves.
BEGIN_MESSAGE_MAP(CKTKToolBar, CKTKCommandBar)
    ON_WM_SETCURSOR()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(WM_NCCREATE, &CKTKToolBar::OnNcCreateSyncActive)
    ON_WM_NCACTIVATE()
    ON_MESSAGE(WM_FLOATSTATUS, &CKTKToolBar::OnFloatStatus)
    ON_WM_MOUSEACTIVATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_SIZEPARENT, &CKTKToolBar::OnSizeParent)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

LRESULT CKTKToolBar::OnNcHitTest(CPoint point)
{
    // Help mode is asked first, so the borders do not answer as resize handles while the site is
    // in it.
    if (IsSiteInHelpMode())
        return OnHelpModeNcHitTest(0, MAKELPARAM(point.x, point.y));
    if (IsFloating() && m_barType != ktkBarTypePopup) {
        CRect rc;
        GetWindowRect(&rc);
        if (rc.PtInRect(point)) {
            // Top and bottom are tested before left and right, so a corner counts as top or bottom
            // and no diagonal code is returned. With rc.top 100 and rc.bottom 140, y from 100 to
            // 102 gives HTTOP and y from 137 to 139 gives HTBOTTOM.
            if (point.y < rc.top + kToolBarSizingBorder)
                return HTTOP;
            if (point.y >= rc.bottom - kToolBarSizingBorder)
                return HTBOTTOM;
            if (point.x < rc.left + kToolBarSizingBorder)
                return HTLEFT;
            if (point.x >= rc.right - kToolBarSizingBorder)
                return HTRIGHT;
        }
    }
    return CKTKCommandBar::OnNcHitTest(point);
}

void CKTKToolBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // In help mode a press asks for help instead of sizing the bar.
    if (IsSiteInHelpMode()) {
        OnHelpModeNcLButtonDown(nHitTest, MAKELPARAM(point.x, point.y));
        return;
    }
    // The sizing codes HTLEFT to HTBOTTOMRIGHT are consecutive, so two comparisons cover the edges
    // and corners. Any other code, or a bar without a dock context, is left to the base class.
    if (!m_pDockContext || nHitTest < HTLEFT || nHitTest > HTBOTTOMRIGHT) {
        CKTKCommandBar::OnNcLButtonDown(nHitTest, point);
        return;
    }
    // When neither the bar nor a window containing it is in the foreground, its top-level parent
    // is brought there. A bar that is its own top-level window is left as it is.
    HWND hForeground = ::GetForegroundWindow();
    if (hForeground != m_hWnd && !::IsChild(hForeground, m_hWnd))
        if (CWnd* pTop = GetTopLevelParent(); pTop && pTop != this)
            ::SetForegroundWindow(pTop->m_hWnd);
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    // Closing popups runs site code, which may delete the bar: a bar gone
    // is not resized.
    const CKTKHeldReference holdBar(this);
    if (m_pCommandBars)
        m_pCommandBars->ClosePopups();
    // IsLast must be asked before m_pDockContext is read, since the member is gone with a deleted
    // bar. The context is tested again because the calls in between may have changed it.
    if (!holdBar.IsLast() && m_pDockContext)
        m_pDockContext->BeginStretch(static_cast<int>(nHitTest), point);
}

// Takes a point in client coordinates. The gripper is not kept as a rectangle; its area is worked
// out on each call from the paint manager's borders and gripper size.
BOOL CKTKToolBar::IsOverGripper(CPoint point) const
{
    CRect rcClient;
    CWnd::GetClientRect(&rcClient);
    CKTKPaintManager* pPaintManager = GetPaintManager();
    // These are border widths, not a position: left and top are added to the client origin below.
    const CRect rcBorders = pPaintManager->GetCommandBarBorders(const_cast<CKTKToolBar*>(this));
    CClientDC dc(const_cast<CKTKToolBar*>(this));
    const CSize szGripper = pPaintManager->DrawCommandBarGripper(&dc, const_cast<CKTKToolBar*>(this), FALSE);
    CRect rcGripper = rcClient;
    // A free-size bar has its gripper in the top left corner only, a vertical bar across its whole
    // width, any other down its whole height. With client left 0, a left border of 2 and a gripper
    // 7 wide, x from 0 to 8 hits on a horizontal bar, and from 3 to 8 on a free-size one.
    if (IsFreeSizeBar()) {
        rcGripper.left += 3;
        rcGripper.right = rcClient.left + rcBorders.left + szGripper.cx;
        rcGripper.bottom = rcClient.top + rcBorders.top + szGripper.cy;
    } else if (IsVerticalPosition()) {
        rcGripper.bottom = rcClient.top + rcBorders.top + szGripper.cy;
    } else {
        rcGripper.right = rcClient.left + rcBorders.left + szGripper.cx;
    }
    return rcGripper.PtInRect(point);
}

BOOL CKTKToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The move cursor shows only where a drag can follow: OnLButtonDown asks for the same dock
    // context and alignment flags. WM_SETCURSOR carries no position, so the pointer is read from
    // the system.
    if (IsDocked() && HasGripper() && m_pDockContext && (m_dwFlags & ktkBarFlagAlignAny)) {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        if (IsOverGripper(point)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
            // TRUE ends the handling; otherwise the base class could replace the cursor just set.
            return TRUE;
        }
    }
    return CKTKCommandBar::OnSetCursor(pWnd, nHitTest, message);
}

void CKTKToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IsFloating())
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    // A press on a control belongs to the base class. Anywhere else on the bar, not just on the
    // gripper, it can start a drag.
    if (HitTest(point)) {
        CKTKCommandBar::OnLButtonDown(nFlags, point);
        return;
    }
    // Closing popups runs site code, which may delete the bar: a bar gone
    // is not dragged.
    const CKTKHeldReference holdBar(this);
    if (m_pCommandBars)
        m_pCommandBars->ClosePopups();
    if (!holdBar.IsLast() && m_pDockContext && (m_dwFlags & ktkBarFlagAlignAny)) {
        // The dock context gets screen coordinates, as it does from OnNcLButtonDown, whose point
        // already is in them.
        ClientToScreen(&point);
        m_pDockContext->BeginMove(point);
    }
}

void CKTKToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!HitTest(point) && m_pDockContext) {
        m_pDockContext->SwitchDockState();
        return;
    }
    CKTKCommandBar::OnLButtonDblClk(nFlags, point);
}

void CKTKToolBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    // The control under the pointer is asked first, and a nonzero answer ends the handling before
    // any popup is closed.
    CKTKControl* pControl = HitTest(point);
    if (pControl && pControl->OnRButtonDown(point))
        return;
    if (!m_pCommandBars || m_pCommandBars->IsCustomizeMode()) {
        CKTKCommandBar::OnRButtonDown(nFlags, point);
        return;
    }
    // Ending the tracking closes the popup and the selection, telling the
    // site, which may delete the bar: a bar gone shows no menu.
    const CKTKHeldReference holdBar(this);
    SetTrackingMode(FALSE);
    if (!holdBar.IsLast())
        SetSelected(-1);
    // Asked a second time because SetSelected may also have let the bar go, and everything below
    // uses its members.
    if (holdBar.IsLast())
        return;
    Redraw();
    ClientToScreen(&point);
    m_pCommandBars->ShowBarsContextMenu(this, point);
}

BOOL CKTKToolBar::OnNcActivate(BOOL bActive)
{
    // The system ignores the result when a window is being activated, so returning here skips the
    // base handling without preventing the activation.
    if (bActive)
        return FALSE;
    return CKTKCommandBar::OnNcActivate(bActive);
}

int CKTKToolBar::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    if (IsFloating() || IsCustomizeMode())
        return MA_NOACTIVATE;
    // A click must not take the activation from a mini frame holding the
    // focus, also when the focus lies in one of its children.
    if (IsTopLevelActive(this)) {
        // Walks from the focus window up through its parents. FromHandlePermanent creates no
        // temporary objects, so windows without a permanent CWnd are passed over and the walk goes
        // on.
        for (HWND hWnd = ::GetFocus(); hWnd; hWnd = ::GetParent(hWnd)) {
            CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
            if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
                return MA_NOACTIVATE;
        }
    }
    return CKTKCommandBar::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

void CKTKToolBar::OnSetFocus(CWnd* pOldWnd)
{
    // The first window that gave the focus away gets it back later.
    if (!m_hWndFocusReturn && pOldWnd)
        m_hWndFocusReturn = pOldWnd->GetSafeHwnd();
    CKTKCommandBar::OnSetFocus(pOldWnd);
    // Only a bar without a dock context starts tracking when it gets the focus.
    if (!m_pDockContext)
        SetTrackingMode(TRUE, TRUE, FALSE);
}

LRESULT CKTKToolBar::OnFloatStatus(WPARAM wParam, LPARAM)
{
    // FS_SYNCACTIVE is a question, not an order: the style bit is the whole answer and nothing is
    // shown or hidden.
    if (wParam & FS_SYNCACTIVE)
        return (GetStyle() & kSyncActiveStyle) != 0;
    if (!IsFloating() || !m_bVisible)
        return 0;
    // A bar without a collection is treated as if bSyncFloatingBars were on.
    if (!m_pCommandBars || m_pCommandBars->GetCommandBarsOptions()->bSyncFloatingBars) {
        const BOOL bFrameActive = IsTopLevelActive(this);
        const UINT nQuiet = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
        // A deactivation hides the bar only if its top-level parent really is inactive, so the bar
        // stays when the activation comes back to that window.
        if ((wParam & FS_DEACTIVATE) && !bFrameActive)
            SetWindowPos(nullptr, 0, 0, 0, 0, nQuiet | SWP_HIDEWINDOW);
        if (wParam & FS_ACTIVATE) {
            CWnd* pTop = GetTopLevelParent();
            if (!IsDisplayed() && bFrameActive && pTop->IsWindowVisible() && !pTop->IsIconic())
                SetWindowPos(nullptr, 0, 0, 0, 0, nQuiet | SWP_SHOWWINDOW);
        }
    }
    // Showing and hiding on request does not depend on the synchronizing option. If both flags are
    // set, showing wins.
    if (wParam & (FS_SHOW | FS_HIDE))
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                         ((wParam & FS_SHOW) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (wParam & (FS_ENABLE | FS_DISABLE))
        EnableWindow((wParam & FS_ENABLE) != 0);
    return 0;
}

LRESULT CKTKToolBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!IsBarVisible())
        return 0;
    DWORD dwMode = LM_HORZ | LM_HORZDOCK | LM_COMMIT;
    if (m_dwFlags & ktkBarFlagStretched)
        dwMode |= LM_STRETCH;
    if (m_dwFlags & ktkBarFlagHideWrap)
        dwMode |= ktkLayoutHideWrapped;
    // Without a deferred position handle the frame is only measuring, so the layout must not be
    // committed.
    if (!pLayout->hDWP)
        dwMode &= ~static_cast<DWORD>(LM_COMMIT);
    // Copied because the shared rectangle is shrunk below, while the bar is placed by its old top.
    const CRect rcLayout(pLayout->rect);
    // The layout may tell the site, which may let the bar go meanwhile.
    const CKTKHeldReference holdBar(this);
    CSize sz = CalcDockingLayout(rcLayout.Width(), dwMode, 0);
    // The window may also be gone while the object lives on; then the bar takes no space from the
    // frame.
    if (holdBar.IsLast() || !m_hWnd)
        return 0;
    sz.cx = std::min<LONG>(sz.cx, rcLayout.Width());
    sz.cy = std::min<LONG>(sz.cy, rcLayout.Height());
    // The bar takes its height off the top of what is left for the bars and views after it. From a
    // rectangle of 800 by 600 at 0,0, a layout of 500 by 26 puts the bar at 0,0 to 500,26, moves
    // rect.top to 26, adds 26 to the total height and raises the total width to at least 500.
    pLayout->rect.top += sz.cy;
    pLayout->sizeTotal.cy += sz.cy;
    pLayout->sizeTotal.cx = std::max<LONG>(pLayout->sizeTotal.cx, sz.cx);
    const CRect rc(rcLayout.left, rcLayout.top, rcLayout.left + sz.cx, rcLayout.top + sz.cy);
    AfxRepositionWindow(pLayout, m_hWnd, rc);
    Redraw();
    return 0;
}
