// Dragging a tool bar between the dock bars and floating.

#include "toolkit/commandbars/DockContext.h"

#include "toolkit/commandbars/CaptureMessagePump.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/CommandBarTypes.h"
#include "toolkit/commandbars/DockBar.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/ToolBar.h"
#include "toolkit/foundation/MonitorHelper.h"

namespace {

// What a floating bar keeps on the work area.
constexpr int kWorkAreaMargin = 10;

// The Flags bit that lets a bar dock on each side, in position order.
constexpr DWORD kSideFlags[] = {ktkBarFlagAlignTop, ktkBarFlagAlignBottom, ktkBarFlagAlignLeft,
                                ktkBarFlagAlignRight};

// The layout asked for whenever a bar comes afloat: a horizontal row at the bar's most recently
// used width, committed so that the buttons stand where the returned size expects them.
constexpr DWORD kFloatingLayout = LM_HORZ | LM_MRUWIDTH | LM_COMMIT;

} // namespace

CKTKDockContext::CKTKDockContext(CKTKToolBar* pBar)
    : m_pBar(pBar)
{
}

CKTKDockContext::~CKTKDockContext() = default;

// Right and bottom are exclusive, hence the + 1: a rectangle from 0 to 100 pulled to x = 150
// shifts by 51 to 51..151, and 150 is its last column inside. The size never changes.
void CKTKDockContext::PullRectToPoint(CRect& rc, CPoint point)
{
    if (point.x < rc.left)
        rc.OffsetRect(point.x - rc.left, 0);
    else if (point.x >= rc.right)
        rc.OffsetRect(point.x - rc.right + 1, 0);
    if (point.y < rc.top)
        rc.OffsetRect(0, point.y - rc.top);
    else if (point.y >= rc.bottom)
        rc.OffsetRect(0, point.y - rc.bottom + 1);
}

void CKTKDockContext::KeepInWorkArea(CRect& rc)
{
    const CRect rcWork = KTKGetMonitorHelper()->GetWorkArea();
    // With a work area ending at 1040, a top of 1100 moves up by 70 to 1030, which leaves 10
    // pixels in view.
    if (rc.top > rcWork.bottom - kWorkAreaMargin)
        rc.OffsetRect(0, rcWork.bottom - kWorkAreaMargin - rc.top);
    if (rc.bottom < rcWork.top + kWorkAreaMargin)
        rc.OffsetRect(0, rcWork.top + kWorkAreaMargin - rc.bottom);
    if (rc.left > rcWork.right - kWorkAreaMargin)
        rc.OffsetRect(rcWork.right - kWorkAreaMargin - rc.left, 0);
    if (rc.right < rcWork.left + kWorkAreaMargin)
        rc.OffsetRect(rcWork.left + kWorkAreaMargin - rc.right, 0);
}

void CKTKDockContext::BeginMove(CPoint point)
{
    // The drag lets the site run, which may let the bar go (and this
    // context with it): both stay until the drag is over.
    const CKTKHeldReference holdBar(m_pBar);
    // Taken before the loop, since the bar may dock in passing: a side or rectangle recorded on
    // the way is put back below when a bar that began docked ends afloat.
    const int nSavedSide = m_nPreferredSide;
    const CRect rcSavedDock = m_rcPreferredDock;
    const BOOL bWasFloating = m_pBar->IsFloating();

    m_nMode = 1;
    CRect rc;
    m_pBar->GetWindowRect(&rc);
    PullRectToPoint(rc, point);
    m_rcDock = rc;
    m_rcFloat = rc;
    m_ptLast = point;
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));

    CKTKCommandBarsCollection* pCommandBars = m_pBar->GetCommandBars();
    CKTKMouseManager* pMouseManager = pCommandBars ? pCommandBars->GetMouseManager() : KTKGetMouseManager();
    // RunDragLoop comes back here even when it refuses to start, so the lock and unlock stay
    // paired.
    pMouseManager->LockMouseMove();
    RunDragLoop();
    pMouseManager->UnlockMouseMove();

    // Ending afloat leaves where the bar docks again as it was.
    if (m_pBar->IsFloating()) {
        m_ptPreferredFloat = m_rcFloat.TopLeft();
        if (!bWasFloating) {
            m_nPreferredSide = nSavedSide;
            m_rcPreferredDock = rcSavedDock;
        }
    }
}

// Both rectangles follow the pointer on every step, whichever one is in use, so the bar can change
// between docked and floating at any point. If neither state is allowed here, the bar stays put
// while the rectangles go on moving.
void CKTKDockContext::MoveTo(CPoint point)
{
    CKTKCommandBarsCollection* pCommandBars = m_pBar->GetCommandBars();
    if (!pCommandBars)
        return;
    const CSize offset = point - m_ptLast;
    m_rcDock.OffsetRect(offset.cx, offset.cy);
    m_rcFloat.OffsetRect(offset.cx, offset.cy);

    const DWORD dwFlags = m_pBar->GetFlags();
    CKTKDockBar* pDockBar = pCommandBars->CanDock(point, m_pBar->GetDockBar());
    // The position indexes kSideFlags, so it must be 0 to 3 in the order top, bottom, left, right.
    // A dock bar on a side the bar does not allow counts as none, and the bar may float over it.
    if (pDockBar && (dwFlags & kSideFlags[pDockBar->GetPosition()])) {
        CKTKDockBar* pOldDockBar = m_pBar->GetDockBar();
        const BOOL bWasFloating = m_pBar->IsFloating();
        pCommandBars->DockCommandBar(m_pBar, m_rcDock, pDockBar);
        // Only a change of dock bar, or coming from afloat, reads the rectangle back from the
        // window. Within one dock bar it keeps following the pointer, so that small steps add up.
        if (m_pBar->GetDockBar() != pOldDockBar || bWasFloating) {
            pCommandBars->RecalcFrameLayout(FALSE);
            m_pBar->GetWindowRect(&m_rcDock);
        }
    } else if (dwFlags & ktkBarFlagFloating) {
        if (!m_pBar->IsFloating()) {
            pCommandBars->FloatCommandBar(m_pBar);
            // The floating size can leave the pointer outside: a bar grabbed 500 pixels from its
            // left that floats 200 wide must shift right by 301 to lie under it again.
            const CSize size = m_pBar->CalcDynamicLayout(0, kFloatingLayout);
            m_rcFloat = CRect(m_rcFloat.TopLeft(), size);
            PullRectToPoint(m_rcFloat, point);
        }
        KeepInWorkArea(m_rcFloat);
        m_pBar->SetWindowPos(nullptr, m_rcFloat.left, m_rcFloat.top, m_rcFloat.Width(), m_rcFloat.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_ptLast = point;
}

// Serves both BeginMove and BeginStretch, which must set m_nMode, m_ptLast and their rectangles
// first. It does nothing when a window of this thread already holds the capture.
void CKTKDockContext::RunDragLoop()
{
    CKTKCommandBarsCollection* pCommandBars = m_pBar->GetCommandBars();
    if (::GetCapture() || !pCommandBars)
        return;
    m_pBar->SetCapture();
    CKTKCaptureMessagePump pump(m_pBar->m_hWnd);
    pump.Run([&](const MSG& msg) {
        // Each move has already been applied to the bar, so ending needs no last step; Escape
        // likewise leaves the bar where the last move put it.
        if (msg.message == WM_LBUTTONUP)
            return ktkCaptureEnd;
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE)
                return ktkCaptureEnd;
        } else if (msg.message == WM_MOUSEMOVE) {
            // The coordinates are signed: left of or above the window they are negative, and
            // without the cast -10 would read as 65526.
            CPoint point(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            ::ClientToScreen(msg.hwnd, &point);
            if (point == m_ptLast)
                ::DispatchMessageW(&msg);
            else if (m_nMode == 1)
                MoveTo(point);
            else if (m_pBar->IsFreeSizeBar())
                StretchFree(point);
            else
                StretchFloating(point);
        } else {
            ::DispatchMessageW(&msg);
        }
        pCommandBars->RecalcFrameLayoutNow();
        return ktkCaptureHandled;
    });
    // After a lost capture another window may hold it, and that one must not be released.
    if (::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
    pump.RepostQuit();
    pCommandBars->GetCommandBarsOptions()->bDirty = TRUE;
}

void CKTKDockContext::SwitchDockState()
{
    CKTKCommandBarsCollection* pCommandBars = m_pBar->GetCommandBars();
    if (!pCommandBars)
        return;
    const DWORD dwFlags = m_pBar->GetFlags();
    if (m_pBar->IsFloating()) {
        if (!(dwFlags & (ktkBarFlagAlignTop | ktkBarFlagAlignBottom | ktkBarFlagAlignLeft | ktkBarFlagAlignRight)))
            return;
        CKTKDockBar* pDockBar = pCommandBars->GetDockBar(m_nPreferredSide);
        if (!pDockBar)
            return;
        CRect rc = m_rcPreferredDock;
        // The preferred rectangle is kept in dock-bar client coordinates, while DockCommandBar is
        // given screen ones, as in MoveTo.
        pDockBar->ClientToScreen(&rc);
        pCommandBars->DockCommandBar(m_pBar, rc, pDockBar);
        pCommandBars->RecalcFrameLayout(FALSE);
        pCommandBars->GetCommandBarsOptions()->bDirty = TRUE;
        return;
    }
    if (!(dwFlags & ktkBarFlagFloating) || !pCommandBars->GetCommandBarsOptions()->bDblClickFloat)
        return;
    CPoint point = m_ptPreferredFloat;
    // A point counts as unset only when both coordinates are zero or less: (-5, 200) is still
    // used. The fallback is the docked place, converted through the parent the bar has before it
    // floats.
    if (point.x <= 0 && point.y <= 0) {
        point = m_rcPreferredDock.TopLeft();
        if (CWnd* pParent = m_pBar->GetParent())
            pParent->ClientToScreen(&point);
    }
    pCommandBars->FloatCommandBar(m_pBar);
    const CSize size = m_pBar->CalcDynamicLayout(0, kFloatingLayout);
    m_pBar->SetWindowPos(nullptr, point.x, point.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    pCommandBars->GetCommandBarsOptions()->bDirty = TRUE;
}
