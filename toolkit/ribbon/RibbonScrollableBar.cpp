/*
 * Gives a bar that shows a row of ribbon groups its two scroll buttons and ties its tooltips to
 * that row. InitScrollableBar comes first: it records the parent bar and adds both buttons,
 * hidden, to the parent's controls. ShowScrollButton then places and reveals or hides them, and
 * drawing goes through the paint manager of the ribbon found from the button's parent.
 */
#include "toolkit/ribbon/RibbonScrollableBar.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/ToolTipContext.h"
#include "toolkit/foundation/ToolTipHelpers.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonTypes.h"

CKTKRibbonScrollableBar::CControlGroupsScroll::CControlGroupsScroll(BOOL bScrollLeft)
    : m_bScrollLeft(bScrollLeft)
{
    SetTemporary(TRUE);
    SetFlags(ktkFlagSkipFocus | ktkFlagManualUpdate | ktkFlagNoMovable);
    // Starts hidden; ShowScrollButton clears this flag when there is something to scroll.
    SetHideFlags(ktkRibbonHideScroll);
}

void CKTKRibbonScrollableBar::CControlGroupsScroll::Draw(CDC* pDC)
{
    if (CKTKRibbonBar* pRibbonBar = KTKGetRibbonBar(GetParent()))
        pRibbonBar->GetRibbonPaintManager()->DrawGroupsScrollButton(pDC, this, m_bScrollLeft);
}

void CKTKRibbonScrollableBar::InitScrollableBar(CKTKCommandBar* pParent)
{
    m_pParent = pParent;
    // The right button comes first in the control list.
    m_pControlScrollGroupsRight = new CControlGroupsScroll(FALSE);
    m_pControlScrollGroupsLeft = new CControlGroupsScroll(TRUE);
    pParent->GetControls()->AddControl(m_pControlScrollGroupsRight);
    pParent->GetControls()->AddControl(m_pControlScrollGroupsLeft);
}

void CKTKRibbonScrollableBar::ShowScrollButton(BOOL bScrollLeft, BOOL bShow)
{
    // A group popup scrolls nothing and has no buttons.
    if (!HasScrollButtons())
        return;
    CKTKControl* pButton = GetScrollButton(bScrollLeft);
    const DWORD dwFlags = pButton->GetHideFlags();
    if (!bShow) {
        pButton->SetHideFlags(dwFlags | ktkRibbonHideScroll);
        return;
    }
    // A shown button covers its end of the group row.
    const CRect rcGroups = GetGroupsRect();
    // Each button reaches one pixel beyond the row: for a row from 0 to 800 the left one starts at
    // -1 and the right one ends at 801.
    pButton->SetRect(bScrollLeft ? CRect(rcGroups.left - 1, rcGroups.top, rcGroups.left + kScrollButtonWidth,
                                         rcGroups.bottom)
                                 : CRect(rcGroups.right - kScrollButtonWidth, rcGroups.top, rcGroups.right + 1,
                                         rcGroups.bottom));
    // Only the scroll reason is cleared, so a button hidden for another reason as well stays
    // hidden.
    pButton->SetHideFlags(dwFlags & ~ktkRibbonHideScroll);
}

void CKTKRibbonScrollableBar::ReferToolToGroupRow(CPoint point, INT_PTR nHit, TOOLINFO* pTI) const
{
    KTK_TOOLINFO_EXTRA* pExtra = KTKGetToolInfoExtra(pTI);
    if (nHit == -1 || !m_pParent || !pExtra)
        return;
    CKTKToolTipContext* pContext = m_pParent->GetToolTipContext();
    // The bar's own tooltip context wins; the one shared by the command bars is the fallback.
    if (!pContext && m_pParent->GetCommandBars())
        pContext = m_pParent->GetCommandBars()->GetToolTipContext();
    if (!pContext || !pContext->IsShowTitleAndDescription())
        return;
    CKTKControl* pControl = m_pParent->HitTest(point);
    // Controls outside a group keep the reference rectangle they had.
    if (pControl && pControl->GetRibbonGroup())
        pExtra->rcReference = GetGroupsRect();
}
