// The customization drag: a capture loop on the customization window (else
// the site) that moves or copies a control onto the bar under the pointer.

#include "toolkit/commandbars/CustomizeDropSource.h"

#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ResourceManager.h"

namespace {

// The point of a mouse message in screen coordinates.
CPoint MessagePoint(const MSG& msg)
{
    // Captured mouse coordinates go negative left of or above the window, so both words are read
    // as signed: -5 travels as 65531 and must come back as -5, or the point would land far to the
    // right or below.
    POINT pt{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
    ::ClientToScreen(msg.hwnd, &pt);
    return CPoint(pt);
}

} // namespace

CKTKCustomizeDropSource::CKTKCustomizeDropSource(CKTKCommandBarsCollection* pCommandBars)
    : m_pCommandBars(pCommandBars)
    , m_hCursorNoDrop(KTKGetResourceManager()->LoadCursor(KTK_IDC_DRAG_NODROP))
    , m_hCursorMove(KTKGetResourceManager()->LoadCursor(KTK_IDC_DRAG_MOVE))
    , m_hCursorCopy(KTKGetResourceManager()->LoadCursor(KTK_IDC_DRAG_COPY))
    , m_hCursorRemove(KTKGetResourceManager()->LoadCursor(KTK_IDC_DRAG_REMOVE))
{
}

CKTKCustomizeDropSource::~CKTKCustomizeDropSource()
{
    SetContextMenu(nullptr);
}

void CKTKCustomizeDropSource::SetContextMenu(CKTKPopupBar* pContextMenu)
{
    if (m_pContextMenu)
        m_pContextMenu->InternalRelease();
    m_pContextMenu = pContextMenu;
}

void CKTKCustomizeDropSource::ShowContextMenu(CPoint ptScreen)
{
    if (!m_pContextMenu)
        return;
    UINT nFlags = ktkTrackRecurse;
    if (m_pCommandBars->IsLayoutRTL())
        nFlags |= ktkTrackRightAlign;
    // Its commands go to the customization window, which acts on the
    // customize selection.
    CKTKCommandBarsCollection::TrackPopupBar(m_pContextMenu, nFlags, ptScreen.x, ptScreen.y,
                                             m_pCommandBars->GetSite(), nullptr,
                                             m_pCommandBars->GetCustomizeWindow());
}

void CKTKCustomizeDropSource::Register(CKTKCommandBar* pBar)
{
    m_arrBars.Add(pBar);
}

void CKTKCustomizeDropSource::Unregister(CKTKCommandBar* pBar)
{
    // Counts down because RemoveAt shifts the later entries one place forward; an upward loop
    // would step over the entry after a removed one. A bar registered twice loses both entries.
    for (INT_PTR i = m_arrBars.GetSize() - 1; i >= 0; i--)
        if (m_arrBars[i] == pBar)
            m_arrBars.RemoveAt(i);
    // The drag loop dispatches messages, so a bar can go while it is the target. Clearing the
    // pointer here keeps DoDragDrop and UpdateDropTarget from calling a bar that has unregistered.
    if (m_pTarget == pBar)
        m_pTarget = nullptr;
}

BOOL CKTKCustomizeDropSource::IsRegistered(CKTKCommandBar* pBar) const
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
        if (m_arrBars[i] == pBar)
            return TRUE;
    return FALSE;
}

HCURSOR CKTKCustomizeDropSource::GetCursor(int nDropEffect) const
{
    // ktkDropNone gets the remove cursor, not the no-drop one: a move released off the bars ends
    // with the control removed. ktkDropCancel has no case of its own and falls to the default.
    switch (nDropEffect) {
    case ktkDropCopy:
        return m_hCursorCopy;
    case ktkDropMove:
        return m_hCursorMove;
    case ktkDropNone:
        return m_hCursorRemove;
    default:
        return m_hCursorNoDrop;
    }
}

CWnd* CKTKCustomizeDropSource::GetCaptureWindow() const
{
    if (!m_pCommandBars)
        return nullptr;
    CWnd* pWnd = m_pCommandBars->GetCustomizeWindow() ? m_pCommandBars->GetCustomizeWindow() : m_pCommandBars->GetSite();
    return pWnd && pWnd->GetSafeHwnd() ? pWnd : nullptr;
}

// Pumps its own messages until a drop or a cancel. Mouse moves choose m_pTarget through
// UpdateDropTarget, the Ctrl key sets m_bMove, and a drop's result is settled from those two after
// the loop. pControl must outlive the call.
int CKTKCustomizeDropSource::DoDragDrop(CKTKControl* pControl, BOOL bCopyOnly)
{
    CWnd* pCaptureWnd = GetCaptureWindow();
    if (!pCaptureWnd || !pControl)
        return ktkDropNone;
    const HWND hWndCapture = pCaptureWnd->GetSafeHwnd();
    m_pControl = pControl;
    m_bCopyOnly = bCopyOnly;
    m_bMove = FALSE;
    m_pTarget = nullptr;
    ::GetCursorPos(&m_ptStart);
    CPoint ptLast = m_ptStart;
    ::SetCapture(hWndCapture);

    // Stays cancelled until the first mouse move, so a press and release on one spot leaves the
    // control alone.
    int nResult = ktkDropCancel;
    BOOL bDrop = FALSE;
    BOOL bMoved = FALSE;
    while (!bDrop) {
        MSG msg;
        // GetMessageW returns 0 for WM_QUIT, which it has taken off the queue. Posting it again
        // lets the outer message loop see it and end as well.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            nResult = ktkDropCancel;
            break;
        }
        BOOL bCancel = FALSE;
        switch (msg.message) {
        // Keys are handled here and not dispatched. Testing m_bMove first skips the repeats of a
        // held Ctrl key, which would set the same cursor again.
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                bCancel = TRUE;
            } else if (msg.wParam == VK_CONTROL && m_bMove) {
                m_bMove = FALSE;
                UpdateCursor();
            }
            break;
        case WM_KEYUP:
            if (msg.wParam == VK_CONTROL && !m_bMove) {
                m_bMove = TRUE;
                UpdateCursor();
            }
            break;
        case WM_MOUSEMOVE: {
            // Runs once, on the first move: the selection is reset with the point where the drag
            // began, not the present one, in client coordinates when the parent bar has a window.
            if (!bMoved) {
                bMoved = TRUE;
                int nEffect = -1;
                CPoint ptStart = m_ptStart;
                if (CKTKCommandBar* pBar = pControl->GetParent(); pBar && pBar->GetSafeHwnd())
                    pBar->ScreenToClient(&ptStart);
                pControl->ResetParentSelection(pControl, ptStart, nEffect);
            }
            // Read afresh from the message, so Ctrl held since before the drag counts too.
            m_bMove = (msg.wParam & MK_CONTROL) == 0;
            ptLast = MessagePoint(msg);
            UpdateDropTarget(ptLast);
            nResult = ktkDropNone;
            // The release went to another window: the drag ends here.
            if ((msg.wParam & MK_LBUTTON) == 0)
                bDrop = TRUE;
            break;
        }
        case WM_LBUTTONUP:
            ptLast = MessagePoint(msg);
            bDrop = TRUE;
            break;
        case WM_RBUTTONDOWN:
            bCancel = TRUE;
            break;
        default:
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            // A window the message reached took the mouse: a drop.
            if (::GetCapture() != hWndCapture)
                bDrop = TRUE;
            break;
        }
        // Escape, the right button, or the capture lost on the way.
        if (bCancel || (!bDrop && ::GetCapture() != hWndCapture)) {
            nResult = ktkDropCancel;
            break;
        }
    }

    // A copy dropped where no bar takes it copies nothing and keeps the
    // control where it was.
    if (bDrop && !m_pTarget && nResult == ktkDropNone && !m_bMove)
        nResult = ktkDropCancel;
    if (bDrop && m_pTarget) {
        // Copy-only changes the cursor alone: its caller keeps the source.
        nResult = m_bMove ? ktkDropMove : ktkDropCopy;
        CPoint ptDrop = ptLast;
        CPoint ptStart = m_ptStart;
        m_pTarget->ScreenToClient(&ptDrop);
        m_pTarget->ScreenToClient(&ptStart);
        // The target is taken out of the member before the call, so the leave notice below goes to
        // a bar whose drag was cancelled and not to one that got the drop.
        CKTKCommandBar* pTarget = m_pTarget;
        m_pTarget = nullptr;
        pTarget->OnCustomizeDrop(pControl, nResult, ptDrop, ptStart);
    }
    if (m_pTarget) {
        m_pTarget->OnCustomizeDragLeave();
        m_pTarget = nullptr;
    }
    if (::GetCapture() == hWndCapture)
        ::ReleaseCapture();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    m_pControl = nullptr;
    return nResult;
}

void CKTKCustomizeDropSource::UpdateDropTarget(CPoint ptScreen)
{
    // A bar must own the window the system finds at the point, not merely contain the point: one
    // covered there by another window is passed over.
    const HWND hWndUnder = ::WindowFromPoint(ptScreen);
    CKTKCommandBar* pCandidate = nullptr;
    for (INT_PTR i = m_arrBars.GetSize() - 1; i >= 0 && !pCandidate; i--) {
        CKTKCommandBar* pBar = m_arrBars[i];
        if (!pBar->IsDisplayed())
            continue;
        CRect rcWindow;
        pBar->GetWindowRect(&rcWindow);
        if (rcWindow.PtInRect(ptScreen) && (pBar->m_hWnd == hWndUnder || ::IsChild(pBar->m_hWnd, hWndUnder)))
            pCandidate = pBar;
    }
    if (pCandidate && pCandidate == m_pTarget) {
        CPoint pt = ptScreen;
        m_pTarget->ScreenToClient(&pt);
        m_pTarget->OnCustomizeDragOver(m_pControl, pt);
    } else {
        if (m_pTarget) {
            m_pTarget->OnCustomizeDragLeave();
            m_pTarget = nullptr;
        }
        if (pCandidate) {
            CPoint pt = ptScreen;
            pCandidate->ScreenToClient(&pt);
            // A bar that refuses the enter does not become the target, so it gets no over or leave
            // notice and is asked again on the next move.
            if (pCandidate->OnCustomizeDragEnter(m_pControl, pt))
                m_pTarget = pCandidate;
        }
    }
    UpdateCursor();
}

int CKTKCustomizeDropSource::GetDropEffect() const
{
    // With Ctrl up this gives a move over a bar that took the drag and a removal elsewhere; with
    // Ctrl down, or in a copy-only drag, a copy or nothing.
    const BOOL bMove = m_bMove && !m_bCopyOnly;
    if (m_pTarget)
        return bMove ? ktkDropMove : ktkDropCopy;
    return bMove ? ktkDropNone : ktkDropCancel;
}

void CKTKCustomizeDropSource::UpdateCursor() const
{
    ::SetCursor(GetCursor(GetDropEffect()));
}
