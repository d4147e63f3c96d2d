// Resizing a bar by one of its borders: a floating tool bar through its
// layout, a free-size bar to the rectangle dragged.

#include "toolkit/commandbars/CommandBarTypes.h"
#include "toolkit/commandbars/DialogBar.h"
#include "toolkit/commandbars/DockContext.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/ToolBar.h"
#include "toolkit/foundation/MonitorHelper.h"

void CKTKDockContext::BeginStretch(int nHitTest, CPoint point)
{
    // The resize lets the site run, which may let the bar go (and this
    // context with it): both stay until the resize is over.
    const CKTKHeldReference holdBar(m_pBar);
    m_nMode = nHitTest;
    m_ptLast = point;
    m_pBar->GetWindowRect(&m_rcFloat);
    RunDragLoop();
    m_pBar->GetWindowRect(&m_rcFloat);
    if (m_pBar->IsFloating())
        m_ptPreferredFloat = m_rcFloat.TopLeft();
    m_pBar->SetMRUWidth(m_rcFloat.Width());
}

void CKTKDockContext::StretchFloating(CPoint point)
{
    CRect rcWindow;
    m_pBar->GetWindowRect(&rcWindow);
    const CSize offset = point - m_ptLast;
    int nLength;
    DWORD dwMode;
    switch (m_nMode) {
    case HTLEFT:
        nLength = rcWindow.Width() - offset.cx;
        dwMode = LM_HORZ | LM_COMMIT;
        break;
    case HTRIGHT:
        nLength = rcWindow.Width() + offset.cx;
        dwMode = LM_HORZ | LM_COMMIT;
        break;
    case HTTOP:
        nLength = rcWindow.Height() - offset.cy;
        dwMode = LM_HORZ | LM_LENGTHY | LM_COMMIT;
        break;
    default:
        nLength = rcWindow.Height() + offset.cy;
        dwMode = LM_HORZ | LM_LENGTHY | LM_COMMIT;
        break;
    }
    const CSize size = m_pBar->CalcDynamicLayout(nLength < 0 ? 0 : nLength, dwMode);
    m_ptLast = point;
    if (size == rcWindow.Size())
        return;

    // The edge opposite the dragged one stays.
    CRect rc(rcWindow.TopLeft(), size);
    if (m_nMode == HTLEFT)
        rc = CRect(rcWindow.right - size.cx, rcWindow.top, rcWindow.right, rcWindow.top + size.cy);
    else if (m_nMode == HTTOP)
        rc = CRect(rcWindow.left, rcWindow.bottom - size.cy, rcWindow.left + size.cx, rcWindow.bottom);

    // A rectangle entirely off the work area comes back to its edge.
    const CRect rcWork = KTKGetMonitorHelper()->GetWorkArea(m_pBar->m_hWnd);
    CRect rcMeet;
    if (!rcMeet.IntersectRect(rc, rcWork)) {
        if (rc.right <= rcWork.left)
            rc.OffsetRect(rcWork.left - rc.left, 0);
        else if (rc.left >= rcWork.right)
            rc.OffsetRect(rcWork.right - rc.right, 0);
        if (rc.bottom <= rcWork.top)
            rc.OffsetRect(0, rcWork.top - rc.top);
        else if (rc.top >= rcWork.bottom)
            rc.OffsetRect(0, rcWork.bottom - rc.bottom);
    }
    m_pBar->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_pBar->Redraw();
}

void CKTKDockContext::StretchFree(CPoint point)
{
    auto* pDialogBar = dynamic_cast<CKTKDialogBar*>(m_pBar);
    if (!pDialogBar)
        return;
    CRect rcWindow;
    m_pBar->GetWindowRect(&rcWindow);
    // The last point moves only with a size the bar takes: after a refusal
    // the border stays where the pointer left it, and meets the pointer
    // again when it comes back.
    const CSize offset = point - m_ptLast;
    CRect rc = rcWindow;
    if (m_nMode == HTLEFT || m_nMode == HTTOPLEFT || m_nMode == HTBOTTOMLEFT)
        rc.left += offset.cx;
    if (m_nMode == HTRIGHT || m_nMode == HTTOPRIGHT || m_nMode == HTBOTTOMRIGHT)
        rc.right += offset.cx;
    if (m_nMode == HTTOP || m_nMode == HTTOPLEFT || m_nMode == HTTOPRIGHT)
        rc.top += offset.cy;
    if (m_nMode == HTBOTTOM || m_nMode == HTBOTTOMLEFT || m_nMode == HTBOTTOMRIGHT)
        rc.bottom += offset.cy;
    CRect rcMeet;
    if (rc.Size() == rcWindow.Size() || !rcMeet.IntersectRect(rc, KTKGetMonitorHelper()->GetWorkArea(m_pBar->m_hWnd)))
        return;
    const CSize szFloating = pDialogBar->GetFloatingClientSize();
    const CSize szDocking = pDialogBar->GetDockingClientSize();
    pDialogBar->ResizeClientTo(rc.left, rc.top, rc.right, rc.bottom, m_nMode);
    if (pDialogBar->GetFloatingClientSize() == szFloating && pDialogBar->GetDockingClientSize() == szDocking)
        return;
    m_ptLast = point;
    m_pBar->Redraw();
}
