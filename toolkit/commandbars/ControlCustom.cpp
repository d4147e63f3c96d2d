// A hosted child window on a bar: placing, showing, sizing, the vertical
// layout rules, input and copying.

#include "toolkit/commandbars/ControlCustom.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarList.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlPrompt.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/CustomizeDropSource.h"
#include "toolkit/foundation/PropExchange.h"

namespace {

// Leaves size, place, order and activation alone, so SetWindowPos changes only whether the window
// shows.
constexpr UINT kShowFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;

} // namespace

CKTKControlCustom::CKTKControlCustom()
{
    m_controlType = ktkControlCustom;
    m_dwFlags = ktkFlagNoMovable;
}

CKTKControlCustom::~CKTKControlCustom()
{
    // The hook manager holds this object as a hook, so it has to forget it before the memory goes.
    KTKGetHookManager()->RemoveHookFromAll(this);
}

void CKTKControlCustom::AttachWindow(HWND hWnd)
{
    // The old window is unhooked first, or its messages would go on arriving here. Null only
    // detaches, and a handle that is no longer a window is stored without a hook. The window's
    // parent isn't touched until SetRect.
    if (m_hwndControl && m_hwndControl != hWnd)
        KTKGetHookManager()->RemoveHook(m_hwndControl, this);
    m_hwndControl = hWnd;
    if (hWnd && ::IsWindow(hWnd))
        KTKGetHookManager()->AddHook(hWnd, this);
}

void CKTKControlCustom::SetControl(CWnd* pWnd)
{
    const HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    AttachWindow(hWnd);
    if (!hWnd)
        return;
    CRect rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    // The size is taken once, at this moment; GetSize works from it, so resizing the window later
    // doesn't change the layout. A null window returns above and keeps the old size.
    m_szControl = rcWindow.Size();
    DelayLayoutParent();
}

void CKTKControlCustom::SetRect(CRect rc)
{
    const HWND hWndBar = m_pParent ? m_pParent->GetSafeHwnd() : nullptr;
    // An equal rectangle isn't enough to stop: a window attached since the last layout still has
    // another parent and must be moved onto the bar.
    if (m_rcControl == rc && (!m_hwndControl || (hWndBar && ::GetParent(m_hwndControl) == hWndBar)))
        return;
    m_rcControl = rc;
    if (!::IsWindow(m_hwndControl) || !hWndBar)
        return;
    ::SetParent(m_hwndControl, hWndBar);
    // SetParent leaves the styles alone, so a former popup has to be made a child here. The
    // borders then shrink the window: a control from (10, 2) to (110, 26) with borders 3, 1, 3, 1
    // puts it at (13, 3), 94 wide and 22 high.
    const LONG_PTR nStyle = ::GetWindowLongPtrW(m_hwndControl, GWL_STYLE);
    ::SetWindowLongPtrW(m_hwndControl, GWL_STYLE, (nStyle & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD);
    ::MoveWindow(m_hwndControl, rc.left + m_rcBorders.left, rc.top + m_rcBorders.top,
                 rc.Width() - m_rcBorders.left - m_rcBorders.right, rc.Height() - m_rcBorders.top - m_rcBorders.bottom,
                 TRUE);
    ShowHostedWindow();
}

void CKTKControlCustom::ShowHostedWindow()
{
    if (!m_pParent || !m_hwndControl || (m_pControls && m_pControls->IsOriginal()))
        return;
    const HWND hWndBar = m_pParent->GetSafeHwnd();
    // Copies of a control share one window handle, so only a control on the bar that holds the
    // window may show or hide it; otherwise a hidden copy would hide the window of a visible one.
    if (!hWndBar || ::GetParent(m_hwndControl) != hWndBar)
        return;
    // Two conditions count: the control's own flag, cleared by vertical docking or removal, and
    // the general visibility of the control.
    const BOOL bShow = m_bControlVisible && IsVisible();
    ::SetWindowPos(m_hwndControl, nullptr, 0, 0, 0, 0, kShowFlags | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

CSize CKTKControlCustom::GetSize(CDC* pDC)
{
    // A window of 120 by 22 with borders of 2 on each side takes 124 by 26. Once the window is
    // hidden, the control is measured as a button, matching what Draw shows.
    if (m_hwndControl && m_bControlVisible)
        return CSize(m_szControl.cx + m_rcBorders.left + m_rcBorders.right,
                     m_szControl.cy + m_rcBorders.top + m_rcBorders.bottom);
    return CKTKControlButton::GetSize(pDC);
}

void CKTKControlCustom::Draw(CDC* pDC)
{
    // A visible window paints itself, so the button is drawn only in its absence.
    if (::IsWindow(m_hwndControl) && ::IsWindowVisible(m_hwndControl))
        return;
    CKTKControlButton::Draw(pDC);
}

void CKTKControlCustom::OnCalcDynamicSize(DWORD dwMode)
{
    const BOOL bVertical = (dwMode & LM_VERTDOCK) != 0;
    // The first option removes the whole control from a vertical bar, changing only the docking
    // bit so that other reasons for hiding survive. The second hides just the window and leaves a
    // button in its place.
    if (m_nVerticalOptions == kVerticalHideControl) {
        SetHideFlags(bVertical ? m_dwHideFlags | ktkHideDock : m_dwHideFlags & ~static_cast<DWORD>(ktkHideDock));
    } else if (m_nVerticalOptions == kVerticalHideWindow) {
        m_bControlVisible = !bVertical;
        ShowHostedWindow();
    }
}

void CKTKControlCustom::DoPropExchange(CKTKPropExchange* pPX)
{
    CKTKControlButton::DoPropExchange(pPX);
    PX_Rect(pPX, L"Borders", m_rcBorders, CRect(0, 0, 0, 0));
    PX_Size(pPX, L"ControlSize", m_szControl, CSize(0, 0));
    PX_Int(pPX, L"VerticalOptions", m_nVerticalOptions, kVerticalHideControl);
    // Data of an older schema has no such value, so the id keeps what it had.
    if (pPX->m_dwSchema >= 6)
        PX_Int(pPX, L"ControlId", m_nControlId, 0);
    // Only loading has to find the window again, and an id of 0 means there is none to look for.
    if (!pPX->m_bLoading || m_nControlId == 0)
        return;
    const auto* pParam = static_cast<const KTK_BARSTATE_EXCHANGE_PARAM*>(pPX->m_pContext);
    // When no window has the id, the one attached before stays.
    if (HWND hWnd = FindControlWindow(pParam ? pParam->pCommandBars : nullptr, m_nControlId))
        AttachWindow(hWnd);
}

void CKTKControlCustom::SetHideFlags(DWORD dwHideFlags)
{
    // OnCalcDynamicSize calls this during sizing, so unchanged flags must not request another
    // layout.
    if (dwHideFlags == m_dwHideFlags)
        return;
    m_dwHideFlags = dwHideFlags;
    ShowHostedWindow();
    DelayLayoutParent();
}

void CKTKControlCustom::OnEnabledChanged()
{
    if (::IsWindow(m_hwndControl))
        ::EnableWindow(m_hwndControl, GetEnabled());
}

void CKTKControlCustom::OnActionChanged(int nProperty)
{
    CKTKControlButton::OnActionChanged(nProperty);
    if (nProperty == KTKActionPropertyVisible && m_hwndControl)
        ShowHostedWindow();
}

void CKTKControlCustom::OnRemoved()
{
    // Cleared so that a later ShowHostedWindow doesn't bring the window back. The window is hidden
    // but not destroyed, and the handle is kept.
    m_bControlVisible = FALSE;
    if (::IsWindow(m_hwndControl))
        ::ShowWindow(m_hwndControl, SW_HIDE);
    CKTKControlButton::OnRemoved();
}

void CKTKControlCustom::OnClick(BOOL bKeyboard, CPoint point)
{
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    const BOOL bCustomize = pCommandBars && pCommandBars->IsCustomizeMode();
    // A visible window handles its own clicks, except in customize mode, where the click goes to
    // the button's handling.
    if (!bCustomize && ::IsWindow(m_hwndControl) && ::IsWindowVisible(m_hwndControl))
        return;
    CKTKControlButton::OnClick(bKeyboard, point);
}

BOOL CKTKControlCustom::IsCustomizeDragOverAvail(CKTKCommandBar* pBar, CPoint, int& nDropEffect)
{
    if (pBar->GetType() == ktkBarTypePopup)
        return TRUE;
    nDropEffect = ktkDropNone;
    return FALSE;
}

int CKTKControlCustom::OnHookMessage(HWND hWnd, UINT nMessage, WPARAM&, LPARAM& lParam, LRESULT&)
{
    if (nMessage == WM_MOUSEMOVE && m_pParent && m_pParent->GetSafeHwnd()) {
        // The halves are signed: with the mouse captured, a point left of the window arrives as
        // 0xFFFB and must be read as -5, not 65531.
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::MapWindowPoints(hWnd, m_pParent->GetSafeHwnd(), &pt, 1);
        m_pParent->OnTrackedMouseMove(pt);
    }
    // Returning 0 lets the window still receive the message; the bar merely follows the mouse.
    return 0;
}

void CKTKControlCustom::Copy(CKTKControl* pControl, BOOL bRecursive)
{
    CKTKControlButton::Copy(pControl, bRecursive);
    if (pControl == this || !pControl->IsKindOf(RUNTIME_CLASS(CKTKControlCustom)))
        return;
    const auto* pCustom = static_cast<const CKTKControlCustom*>(pControl);
    m_rcBorders = pCustom->m_rcBorders;
    m_nVerticalOptions = pCustom->m_nVerticalOptions;
    m_szControl = pCustom->m_szControl;
    // The copy hooks the same window as the source, and the window stays on its present bar until
    // a SetRect moves it.
    AttachWindow(pCustom->m_hwndControl);
    m_nControlId = pCustom->m_nControlId;
}

HWND CKTKControlCustom::FindControlWindow(CKTKCommandBarsCollection* pCommandBars, int nControlId)
{
    if (!pCommandBars)
        return nullptr;
    // GetDlgItem looks only at direct children, so a window already moved onto a bar isn't found
    // under the site; the loop over the bars covers that case. The site is asked first and wins
    // when an id occurs in both.
    if (CWnd* pSite = pCommandBars->GetSite(); pSite && pSite->GetSafeHwnd())
        if (HWND hWnd = ::GetDlgItem(pSite->GetSafeHwnd(), nControlId))
            return hWnd;
    for (int i = 0; i < pCommandBars->GetCount(); i++) {
        CKTKCommandBar* pBar = pCommandBars->GetAt(i);
        if (pBar && pBar->GetSafeHwnd())
            if (HWND hWnd = ::GetDlgItem(pBar->GetSafeHwnd(), nControlId))
                return hWnd;
    }
    return nullptr;
}
