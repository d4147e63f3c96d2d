// A tool bar's layout record: taken from the bar for saving, given back
// to it after loading.

#include <iterator>

#include "framework/FrameWnd.h"
#include "toolkit/commandbars/BarState.h"
#include "toolkit/commandbars/DialogBar.h"
#include "toolkit/commandbars/DockBar.h"
#include "toolkit/commandbars/DockContext.h"

namespace {

// The record keeps the dock bar's window id; the dock context keeps its
// side (in position order).
constexpr UINT kDockBarIds[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                AFX_IDW_DOCKBAR_RIGHT};

int DockBarIdOfSide(int nSide)
{
    return nSide >= 0 && nSide < static_cast<int>(std::size(kDockBarIds)) ? static_cast<int>(kDockBarIds[nSide]) : 0;
}

// -1 for an id that names no dock bar.
int SideOfDockBarId(int nID)
{
    for (int i = 0; i < static_cast<int>(std::size(kDockBarIds)); i++)
        if (static_cast<int>(kDockBarIds[i]) == nID)
            return i;
    return -1;
}

} // namespace

void CKTKToolBar::GetBarInfo(CToolBarInfo* pInfo)
{
    pInfo->m_pBar = this;
    pInfo->m_nBarID = m_nBarID;
    pInfo->m_bVisible = IsBarVisible();
    pInfo->m_nMRUWidth = m_nMRUWidth;
    if (m_hWnd) {
        CRect rc;
        GetWindowRect(&rc);
        // In a mirrored dock bar the conversion already gives the edge the
        // bar's row counts from as the left one, as SetWindowPos takes it.
        if (m_pDockBar && m_pDockBar->GetSafeHwnd())
            m_pDockBar->ScreenToClient(&rc);
        pInfo->m_pointPos = rc.TopLeft();
    } else if (m_pDockContext) {
        pInfo->m_pointPos = m_pDockContext->GetPreferredFloatPoint();
    }
    pInfo->m_bFloating = m_barPosition == ktkBarFloating;
    if (m_pDockContext) {
        pInfo->m_uMRUDockID = DockBarIdOfSide(m_pDockContext->GetPreferredSide());
        pInfo->m_rectMRUDockPos = m_pDockContext->GetPreferredDockRect();
        pInfo->m_ptMRUFloatPos = m_pDockContext->GetPreferredFloatPoint();
    }
    auto* pDialogBar = IsDialogBar() ? dynamic_cast<CKTKDialogBar*>(this) : nullptr;
    pInfo->m_bDialogBar = pDialogBar != nullptr;
    pInfo->m_szDialogBarDockingClient = pDialogBar ? pDialogBar->GetDockingClientSize() : CSize(0, 0);
    pInfo->m_szDialogBarFloatingClient = pDialogBar ? pDialogBar->GetFloatingClientSize() : CSize(0, 0);
}

void CKTKToolBar::SetBarInfo(CToolBarInfo* pInfo)
{
    m_nMRUWidth = pInfo->m_nMRUWidth;
    if (pInfo->m_bDialogBar && IsDialogBar()) {
        if (auto* pDialogBar = dynamic_cast<CKTKDialogBar*>(this)) {
            pDialogBar->SetDockingClientSize(pInfo->m_szDialogBarDockingClient);
            pDialogBar->SetFloatingClientSize(pInfo->m_szDialogBarFloatingClient);
        }
    }
    if (!m_pDockContext)
        return;
    if (const int nSide = SideOfDockBarId(pInfo->m_uMRUDockID); nSide != -1)
        m_pDockContext->SetPreferredSide(nSide);
    m_pDockContext->SetPreferredDockRect(pInfo->m_rectMRUDockPos);
    m_pDockContext->SetPreferredFloatPoint(pInfo->m_ptMRUFloatPos);

    UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!pInfo->m_bFloating) {
        nFlags |= SWP_NOSIZE;
        if (!m_pDockBar)
            nFlags |= SWP_NOMOVE;
    }
    nFlags |= pInfo->m_bVisible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    if (m_hWnd)
        SetWindowPos(nullptr, pInfo->m_pointPos.x, pInfo->m_pointPos.y, 0, 0, nFlags);
    m_bVisible = pInfo->m_bVisible;
    if (pInfo->m_bFloating)
        RepositionBar();
}
