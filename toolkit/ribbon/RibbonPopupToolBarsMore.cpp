// The quick-access commands that did not fit, in a popup that takes its
// sizes from the ribbon and its frame from the ribbon's look; and what
// the group and tab popups share of following the mouse.

#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonPopupToolBars.h"

namespace {

// The more popup's border on every side.
constexpr int kMorePopupBorder = 3;

} // namespace

CKTKRibbonBarMorePopupToolBar::CKTKRibbonBarMorePopupToolBar(CKTKRibbonBar* pRibbonBar)
    : m_pRibbonBar(pRibbonBar)
{
    SetHoverOpensPopup(FALSE);
    SetBorders(CRect(kMorePopupBorder, kMorePopupBorder, kMorePopupBorder, kMorePopupBorder));
    if (!pRibbonBar)
        return;
    m_pCommandBars = pRibbonBar->GetCommandBars();
}

CSize CKTKRibbonBarMorePopupToolBar::GetIconSize() const
{
    return m_pRibbonBar ? m_pRibbonBar->GetIconSize() : CKTKPopupToolBar::GetIconSize();
}

CSize CKTKRibbonBarMorePopupToolBar::GetButtonSize() const
{
    return m_pRibbonBar ? m_pRibbonBar->GetButtonSize() : CKTKPopupToolBar::GetButtonSize();
}

void CKTKRibbonBarMorePopupToolBar::FillCommandBarEntry(CDC* pDC)
{
    if (m_pRibbonBar)
        m_pRibbonBar->GetRibbonPaintManager()->FillMorePopupToolBar(pDC, this);
    else
        CKTKPopupToolBar::FillCommandBarEntry(pDC);
}

BOOL KTKCanHighlightPopupGroup(CKTKCommandBar* pPopup, CKTKRibbonBar* pRibbonBar)
{
    CKTKMouseManager* pMouseManager = pPopup->GetMouseManager();
    return pRibbonBar && !pMouseManager->IsMouseLocked() &&
           CKTKMouseManager::IsTopParentActive(pPopup->GetSafeHwnd()) &&
           !pMouseManager->IsBlockedByTracking(pPopup) && pPopup->GetPopuped() == -1 &&
           pRibbonBar->GetRibbonPaintManager()->m_bHotTrackingGroups;
}

void KTKTrackPopupGroupHighlight(CKTKCommandBar* pPopup, CKTKRibbonScrollableBar* pScrollable,
                                 CKTKRibbonGroup* pGroup)
{
    if (pGroup == pScrollable->GetHighlightedGroup())
        return;
    pScrollable->HighlightGroup(pGroup);
    if (pGroup)
        pPopup->GetMouseManager()->TrackMouseLeave(pPopup->GetSafeHwnd());
}
