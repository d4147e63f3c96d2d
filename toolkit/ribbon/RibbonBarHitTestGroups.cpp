// What lies under a point of the ribbon's tabs and groups: the group under
// the mouse, where a dragged control would land, and the tip shown.

#include "toolkit/commandbars/Controls.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonTab.h"

namespace {

// The marker of a drop at the start of a group.
constexpr int kGroupMarkerInset = 2;
constexpr int kGroupMarkerWidth = 6;
constexpr int kGroupMarkerHeight = 20;

} // namespace

CKTKRibbonGroup* CKTKRibbonBar::HitTestGroup(CPoint point) const
{
    CKTKRibbonTab* pTab = GetSelectedTab();
    if (!pTab || !IsGroupsVisible() || !m_rcGroups.PtInRect(point))
        return nullptr;
    for (BOOL bLeft : {TRUE, FALSE}) {
        CKTKControl* pScroll = GetScrollButton(bLeft);
        if (pScroll->IsVisible() && pScroll->GetRect().PtInRect(point))
            return nullptr;
    }
    return pTab->GetGroups()->HitTest(point);
}

void CKTKRibbonBar::FindDropIndex(CKTKControl* pDragged, CPoint point, CRect& rcMarker, int& nIndex, BOOL& bAfter)
{
    CKTKMenuBar::FindDropIndex(pDragged, point, rcMarker, nIndex, bAfter);
    CKTKControl* pFound = nIndex >= 0 && nIndex < m_pControls->GetCount() ? m_pControls->GetAt(nIndex) : nullptr;
    if (pFound && (pFound == m_pControlSystemButton || IsQuickAccessControl(pFound)))
        rcMarker.SetRectEmpty();
    if (!IsCustomizable() || !rcMarker.IsRectEmpty() || !GetSelectedTab() || HitTest(point))
        return;
    CKTKRibbonGroup* pGroup = HitTestGroup(point);
    if (!pGroup)
        return;
    const CRect rcGroup = pGroup->GetRect();
    rcMarker.SetRect(rcGroup.left + kGroupMarkerInset, rcGroup.top + kGroupMarkerInset,
                     rcGroup.left + kGroupMarkerInset + kGroupMarkerWidth,
                     rcGroup.top + kGroupMarkerInset + kGroupMarkerHeight);
    // In front of the option button: behind the group's last control.
    nIndex = pGroup->GetControlGroupOption()->GetIndex();
    bAfter = FALSE;
    m_bVerticalDropMarker = FALSE;
}

INT_PTR CKTKRibbonBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (m_pControlTab && m_bTabsVisible) {
        const INT_PTR nHit = m_pControlTab->PerformToolHitTest(m_hWnd, point, pTI);
        if (nHit != -1)
            return nHit;
    }
    const INT_PTR nHit = CKTKMenuBar::OnToolHitTest(point, pTI);
    ReferToolToGroupRow(point, nHit, pTI);
    return nHit;
}
