/*
 * Finds the ribbon behind a command bar and uses it to draw and size the two buttons of a ribbon
 * group. Both buttons go through that ribbon's paint manager and fall back to their base class
 * where there is no ribbon. The popup button also tracks the group it opens: SetShownGroup decides
 * whether that pointer carries a reference, and construction, Copy and destruction keep to its
 * rule.
 */
#include "toolkit/ribbon/RibbonGroupButtons.h"

#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonPopupToolBars.h"

// A null bar fails every cast and gives null, so a button without a parent can ask too.
CKTKRibbonBar* KTKGetRibbonBar(CKTKCommandBar* pBar)
{
    if (auto* pRibbonBar = dynamic_cast<CKTKRibbonBar*>(pBar))
        return pRibbonBar;
    if (auto* pGroupPopup = dynamic_cast<CKTKRibbonGroupPopupToolBar*>(pBar))
        return pGroupPopup->GetRibbonBar();
    if (auto* pTabPopup = dynamic_cast<CKTKRibbonTabPopupToolBar*>(pBar))
        return pTabPopup->GetRibbonBar();
    if (auto* pMorePopup = dynamic_cast<CKTKRibbonBarMorePopupToolBar*>(pBar))
        return pMorePopup->GetRibbonBar();
    return nullptr;
}

CKTKRibbonGroupOption::CKTKRibbonGroupOption()
{
    SetFlags(ktkFlagNoMovable);
}

void CKTKRibbonGroupOption::Draw(CDC* pDC)
{
    CKTKRibbonGroup* pGroup = GetRibbonGroup();
    if (pGroup && pGroup->GetRibbonBar())
        pGroup->GetRibbonBar()->GetRibbonPaintManager()->DrawGroupOptionButton(pDC, this, TRUE);
    else
        CKTKControlButton::Draw(pDC);
}

// The pointer is set directly and uncounted: the group owns this button, so a reference back would
// keep both alive for ever.
CKTKRibbonGroupControlPopup::CKTKRibbonGroupControlPopup(CKTKRibbonGroup* pGroup)
    : m_pShownGroup(pGroup)
{
    SetRibbonGroup(pGroup);
    SetType(ktkControlButtonPopup);
    SetFlags(ktkFlagNoMovable | ktkFlagManualUpdate);
    SetCommandBar(CKTKPopupBar::CreatePopupBar(nullptr));
}

CKTKRibbonGroupControlPopup::~CKTKRibbonGroupControlPopup()
{
    SetShownGroup(nullptr);
}

void CKTKRibbonGroupControlPopup::SetShownGroup(CKTKRibbonGroup* pGroup)
{
    // Only a button that the group does not own counts a reference. The new group is referenced
    // before the old one is released, so setting the same group again goes from 1 to 2 and back to
    // 1, never through 0. The release comes last, when the members no longer name the old group.
    const BOOL bHold = pGroup && pGroup->GetControlGroupPopup() != this;
    if (bHold)
        pGroup->InternalAddRef();
    CKTKRibbonGroup* pHeld = m_bHoldsShownGroup ? m_pShownGroup : nullptr;
    m_pShownGroup = pGroup;
    m_bHoldsShownGroup = bHold;
    if (pHeld)
        pHeld->InternalRelease();
}

BOOL CKTKRibbonGroupControlPopup::IsVisible(DWORD nIgnoredHideFlags) const
{
    if (!CKTKControlPopup::IsVisible(nIgnoredHideFlags))
        return FALSE;
    // Tests the group's own Visible flag, not its IsVisible, so a copy on another bar stays when a
    // different tab is selected.
    return !m_pShownGroup || m_pShownGroup->GetVisible();
}

CSize CKTKRibbonGroupControlPopup::GetSize(CDC* pDC)
{
    CKTKRibbonBar* pRibbonBar = GetRibbonBar();
    // FALSE measures without painting; Draw passes TRUE to the same routine.
    return pRibbonBar ? pRibbonBar->GetRibbonPaintManager()->DrawGroupPopupButton(pDC, this, FALSE)
                      : CKTKControlPopup::GetSize(pDC);
}

void CKTKRibbonGroupControlPopup::Draw(CDC* pDC)
{
    if (CKTKRibbonBar* pRibbonBar = GetRibbonBar())
        pRibbonBar->GetRibbonPaintManager()->DrawGroupPopupButton(pDC, this, TRUE);
    else
        CKTKControlPopup::Draw(pDC);
}

void CKTKRibbonGroupControlPopup::Copy(CKTKControl* pControl, BOOL bRecursive)
{
    // The copy keeps a popup bar of its own: each opening makes a new popup
    // anyway, and a copy holding the source's would keep every popup opened
    // before alive inside the next one's copy of the group.
    CKTKControlButton::Copy(pControl, bRecursive);
    auto* pSource = static_cast<CKTKRibbonGroupControlPopup*>(pControl);
    CKTKRibbonBar* pRibbonBar = GetParent() ? GetRibbonBar() : nullptr;
    // Without a parent on both sides the ribbons cannot be compared, so the source's group is
    // taken over, as it is within one ribbon.
    if (!GetParent() || !pSource->GetParent() || pRibbonBar == pSource->GetRibbonBar()) {
        SetShownGroup(pSource->m_pShownGroup);
        return;
    }
    // On another ribbon a group's own button opens its own group: the id
    // is 0 unless actions bind it, and two groups may share one.
    CKTKRibbonGroup* pOwnGroup = GetRibbonGroup();
    if (pOwnGroup && pOwnGroup->GetControlGroupPopup() == this)
        SetShownGroup(pOwnGroup);
    else
        SetShownGroup(pRibbonBar ? pRibbonBar->FindGroup(pSource->GetID()) : nullptr);
}
