// The collection's dock bars: creating them, docking and floating bars,
// finding the dock bar a dragged bar is over, and the frame layout they
// take part in.

#include "toolkit/commandbars/CommandBarsCollection.h"

#include "framework/Exceptions.h"
#include "framework/FrameWnd.h"
#include "toolkit/commandbars/DockBar.h"
#include "toolkit/commandbars/ToolBar.h"

namespace {

// How far around a dock bar a dragged bar docks into it.
constexpr int kDockMargin = 20;

} // namespace

void CKTKCommandBarsCollection::CreateDockBars()
{
    // In position order: top, bottom, left, right.
    static constexpr struct {
        UINT nID;
        DWORD dwStyle;
    } kDockBars[] = {
        {AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
        {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
        {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
        {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
    };
    // The loop index is both the table row and the dock position, so the table's order must match
    // GetDockBar's numbering. Existing objects and windows are kept, so a call after a failure
    // goes on where the last one stopped; dock bars made before the throw stay in the array.
    for (int i = 0; i < kDockBarCount; i++) {
        if (!m_pDockBars[i])
            m_pDockBars[i] = new CKTKDockBar(this);
        if (!m_pDockBars[i]->GetSafeHwnd() &&
            !m_pDockBars[i]->CreateDockBar(m_pSite, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                                        kDockBars[i].dwStyle,
                                           kDockBars[i].nID))
            AfxThrowResourceException();
    }
}

void CKTKCommandBarsCollection::DeleteDockBars()
{
    // Taken by reference so that the slots themselves become null; GetDockBar then returns null
    // and CreateDockBars can make new ones.
    for (CKTKDockBar*& pDockBar : m_pDockBars) {
        delete pDockBar;
        pDockBar = nullptr;
    }
}

CKTKDockBar* CKTKCommandBarsCollection::GetDockBar(int nPosition) const
{
    return nPosition >= 0 && nPosition < kDockBarCount ? m_pDockBars[nPosition] : nullptr;
}

BOOL CKTKCommandBarsCollection::DockCommandBar(CKTKToolBar* pBar, LPCRECT lpRect, CKTKDockBar* pDockBar)
{
    // The dock bar is checked first, so without one the bar's window is left as it was. The window
    // must be a child of the site before the dock bar takes it in.
    if (!pDockBar || !pBar->CreateBarWindow(m_pSite, FALSE))
        return FALSE;
    pDockBar->DockBar(pBar, lpRect);
    pBar->SetPosition(static_cast<KTKBarPosition>(pDockBar->GetPosition()));
    return TRUE;
}

BOOL CKTKCommandBarsCollection::DockCommandBar(CKTKToolBar* pBar, int nPosition)
{
    // A position outside 0 to 3 gives a null dock bar, and so FALSE.
    return DockCommandBar(pBar, nullptr, GetDockBar(nPosition));
}

BOOL CKTKCommandBarsCollection::FloatCommandBar(CKTKToolBar* pBar)
{
    // Done before leaving the dock bar: when it fails, the bar stays docked with its position
    // unchanged.
    if (!pBar->CreateBarWindow(m_pSite, TRUE))
        return FALSE;
    if (CKTKDockBar* pDockBar = pBar->GetDockBar())
        pDockBar->RemoveBar(pBar);
    pBar->SetPosition(ktkBarFloating);
    return TRUE;
}

CKTKDockBar* CKTKCommandBarsCollection::CanDock(CPoint point, CKTKDockBar* pPreferred) const
{
    auto takes = [point](const CKTKDockBar* pDockBar) {
        if (!pDockBar || !pDockBar->GetSafeHwnd())
            return false;
        // A side takes bars only while it allows its own orientation.
        const int nPosition = pDockBar->GetPosition();
        const DWORD dwAlign = nPosition == ktkBarTop || nPosition == ktkBarBottom ? CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM
                                                                                  : CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
        if (!(pDockBar->GetBarStyle() & dwAlign))
            return false;
        CRect rc;
        pDockBar->GetWindowRect(&rc);
        // The margin lets even an empty dock bar be hit. One of zero height at y 100 grows to 80
        // through 120 and takes points from y 80 to 119, as PtInRect leaves out the bottom edge.
        // The rectangle is in screen coordinates, and the point must be too.
        rc.InflateRect(kDockMargin, kDockMargin);
        return rc.PtInRect(point) != FALSE;
    };
    // Near a corner the enlarged rectangles of two sides overlap. Asking the preferred one first
    // keeps a dragged bar from switching sides there; without it, top and bottom win over left and
    // right.
    if (takes(pPreferred))
        return pPreferred;
    for (CKTKDockBar* pDockBar : m_pDockBars)
        if (takes(pDockBar))
            return pDockBar;
    return nullptr;
}

void CKTKCommandBarsCollection::RecalcFrameLayout(BOOL bDelay)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pSite);
    if (!pFrame || !pFrame->GetSafeHwnd())
        return;
    // A delayed request only marks the frame, so several of them before the next idle pass end in
    // a single layout.
    if (bDelay)
        pFrame->DelayRecalcLayout(FALSE);
    else
        pFrame->RecalcLayout(FALSE);
}

void CKTKCommandBarsCollection::RecalcFrameLayoutNow()
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pSite);
    // Without a pending request nothing is laid out, so calling this repeatedly costs no extra
    // layouts.
    if (!pFrame || !pFrame->GetSafeHwnd() || !(pFrame->m_nIdleFlags & CFrameWnd::idleLayout))
        return;
    pFrame->RecalcLayout(FALSE);
    // Cleared by hand, or the next idle pass would do the same layout again.
    pFrame->m_nIdleFlags &= ~CFrameWnd::idleLayout;
}
