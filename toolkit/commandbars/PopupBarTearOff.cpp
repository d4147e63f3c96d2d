// The tear-off strip of a popup: hot-tracking it, and dragging the popup
// off into a floating tool bar that holds copies of its controls.

#include "toolkit/commandbars/PopupBar.h"

#include "framework/View.h"
#include "toolkit/commandbars/CaptureMessagePump.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/ToolBar.h"

// The message must belong to this window, since its coordinates are taken as client ones. They are
// signed 16-bit values: under capture the pointer may be left of or above the window, and 0xFFF6
// has to become -10, not 65526.
CPoint CKTKPopupBar::ScreenPointOf(const MSG& msg) const
{
    CPoint point(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
    ClientToScreen(&point);
    return point;
}

// Runs the whole drag before it returns. TRUE means the press is used up, even if the popup went
// away meanwhile; FALSE leaves the press to the caller.
BOOL CKTKPopupBar::TrackGripperAt(CPoint point)
{
    CKTKMouseManager* pMouseManager = GetMouseManager();
    // The drags let the site run, which may let the popup go: the press is
    // spent then.
    const CKTKHeldReference holdBar(this);
    if (HitTestResizeGripper(point)) {
        pMouseManager->LockMouseMove();
        TrackResizeGripper(point);
        pMouseManager->UnlockMouseMove();
    } else if (m_bTearOffPopup && !IsCustomizeMode() && m_rcTearOffGripper.PtInRect(point)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
        pMouseManager->LockMouseMove();
        // While this is set, OnTearOffTimer keeps the strip highlighted although the pointer has
        // left it.
        m_bTearOffPressed = TRUE;
        TrackTearOffGripper();
        m_bTearOffPressed = FALSE;
        pMouseManager->UnlockMouseMove();
    } else {
        return FALSE;
    }
    if (holdBar.IsLast())
        return TRUE;
    // Hot-tracking starts afresh from where the pointer now is.
    pMouseManager->RefreshMousePosition();
    return TRUE;
}

// Only starts the delay; the highlight itself is set by OnTearOffTimer if the pointer is still on
// the strip by then. A timer already running is not restarted.
void CKTKPopupBar::OnTearOffMouseMove(CPoint point)
{
    if (!m_bTearOffPopup || IsCustomizeMode() || m_bTearOffSelected || m_nTearOffTimer ||
        !m_rcTearOffGripper.PtInRect(point))
        return;
    SetSelected(-1, 0);
    SetPopupedControl(-1, FALSE);
    m_nTearOffTimer = SetTimer(kTearOffTimer, kTearOffDelay);
}

// The timer keeps ticking while the strip is highlighted, and that is how the pointer's leaving is
// noticed. The first tick off the strip clears the highlight and ends the timer, except during a
// drag, when both stay until a later tick.
void CKTKPopupBar::OnTearOffTimer()
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (m_rcTearOffGripper.PtInRect(point)) {
        if (!m_bTearOffSelected) {
            m_bTearOffSelected = TRUE;
            Redraw();
        }
        return;
    }
    if (m_bTearOffPressed)
        return;
    if (m_bTearOffSelected) {
        m_bTearOffSelected = FALSE;
        Redraw();
    }
    KillTimer(kTearOffTimer);
    m_nTearOffTimer = 0;
}

// Runs a modal loop under mouse capture. Crossing the edge of the area around the strip swaps the
// popup for its floating copy or back, and the copy follows the pointer meanwhile. If another
// window holds the capture, no drag begins.
void CKTKPopupBar::TrackTearOffGripper()
{
    const HWND hWndCapture = ::GetCapture();
    if (hWndCapture && hWndCapture != m_hWnd)
        return;
    // Taken in screen coordinates before the popup is hidden, and fixed for the whole drag. The
    // margin keeps small movements near the strip from tearing the popup off.
    CRect rcNear = m_rcTearOffGripper;
    ClientToScreen(&rcNear);
    rcNear.NormalizeRect();
    rcNear.InflateRect(kTearOffMargin, kTearOffMargin);
    m_pTornOffBar = nullptr;
    BOOL bInside = TRUE;
    CPoint ptLast;
    ::GetCursorPos(&ptLast);

    SetCapture();
    CKTKCaptureMessagePump pump(m_hWnd);
    pump.Run([&](const MSG& msg) {
        switch (msg.message) {
        case WM_LBUTTONUP:
            return ktkCaptureEnd;
        case WM_KEYDOWN:
            // Escape only ends the drag: a copy already floating stays.
            return msg.wParam == VK_ESCAPE ? ktkCaptureEnd : ktkCaptureHandled;
        case WM_MOUSEMOVE: {
            // Coordinates of a move for another window are relative to that window and would be
            // converted wrongly.
            if (msg.hwnd != m_hWnd)
                return ktkCaptureHandled;
            const CPoint point = ScreenPointOf(msg);
            // Windows also sends WM_MOUSEMOVE when the pointer has not moved, for instance after
            // windows are shown or hidden. Such moves are dropped here.
            if (point == ptLast)
                return ktkCaptureHandled;
            ptLast = point;
            if (rcNear.PtInRect(point) != bInside) {
                bInside = !bInside;
                SwitchTornOffBar(bInside, point);
            }
            if (m_pTornOffBar) {
                // Centres the copy under the pointer: with a width of 200 and the pointer at x
                // 500, its left edge is at 400.
                m_pTornOffBar->SetWindowPos(nullptr, point.x - m_szTornOff.cx / 2, point.y - kTornOffCaptionOffset,
                                            m_szTornOff.cx, m_szTornOff.cy, SWP_NOZORDER | SWP_NOACTIVATE);
                m_pTornOffBar->UpdateWindow();
            }
            return ktkCaptureHandled;
        }
        default:
            // Other keys are swallowed during the drag. The remaining messages are dispatched, so
            // painting and timers go on.
            return msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST ? ktkCaptureHandled : ktkCaptureDispatch;
        }
    });
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // The popup closes behind its torn-off copy, which tells the site: the
    // popup may be gone after.
    CKTKToolBar* pTornOffBar = m_pTornOffBar;
    // Read into a local and cleared before ClosePopups, because no member may be touched once that
    // call has returned.
    m_pTornOffBar = nullptr;
    if (pTornOffBar && m_pCommandBars)
        m_pCommandBars->ClosePopups();
    pump.RepostQuit();
}

// Inside, the popup comes back and the copy is hidden; outside, the popup is hidden but not
// destroyed, since it still holds the capture loop. Without a collection nothing is switched.
void CKTKPopupBar::SwitchTornOffBar(BOOL bInside, CPoint point)
{
    if (!m_pCommandBars)
        return;
    if (bInside) {
        ShowWindow(SW_SHOWNA);
        AddPopupShadows();
        if (CKTKToolBar* pBar = m_pTornOffBar) {
            // Cleared first, because hiding a copy that has no id does away with it. The drag loop
            // then neither moves it nor closes the popups for it at the end.
            m_pTornOffBar = nullptr;
            pBar->SetVisible(FALSE);
        }
        return;
    }
    RemovePopupShadows();
    ShowWindow(SW_HIDE);
    if (m_pTornOffBar)
        return;
    // A bar found by its id is shown again with the controls it already has; copies are made only
    // for a new one.
    CKTKToolBar* pBar = m_pCommandBars->GetToolBar(static_cast<UINT>(m_nTearOffId));
    if (pBar) {
        pBar->MoveToPosition(ktkBarFloating);
        pBar->SetVisible(TRUE);
        m_pCommandBars->RecalcFrameLayout();
    } else if (!(pBar = CreateTornOffBar())) {
        return;
    }
    m_pTornOffBar = pBar;
    // Sent before the bar is measured, so changes the site makes to it in reply count in the size
    // below.
    if (CWnd* pSite = m_pCommandBars->GetSite(); pSite && pSite->GetSafeHwnd())
        pSite->SendMessage(WM_KTK_TEAROFFSHOWN, reinterpret_cast<WPARAM>(pBar), reinterpret_cast<LPARAM>(this));
    // The drag loop reuses this size for each move instead of measuring the bar again.
    m_szTornOff = pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
    pBar->SetWindowPos(nullptr, point.x - m_szTornOff.cx / 2, point.y - kTornOffCaptionOffset, m_szTornOff.cx,
                       m_szTornOff.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    pBar->SendMessage(WM_INITIALUPDATE);
    pBar->Redraw();
}

CKTKToolBar* CKTKPopupBar::CreateTornOffBar()
{
    // A copy that its id finds again stays when hidden, ready for the next
    // tear-off; one without an id could never be found and goes.
    CKTKToolBar* pBar = m_pCommandBars->AddToolBar(m_strTearOffCaption, static_cast<UINT>(m_nTearOffId),
                                                   m_nTearOffId == 0);
    if (!pBar)
        return nullptr;
    pBar->SetMRUWidth(m_nTearOffWidth);
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        if (pControl->GetID() == kExpandButtonId)
            continue;
        CKTKControl* pCopy = pBar->GetControls()->AddCopy(pControl, -1, FALSE);
        if (!pCopy)
            continue;
        // An item that is scrolled out of the popup or hidden there as rarely used still belongs
        // on the torn-off bar.
        pCopy->SetHideFlags(pCopy->GetHideFlags() & ~static_cast<DWORD>(ktkHidePopup | ktkHideRarelyUsed));
    }
    return pBar;
}
