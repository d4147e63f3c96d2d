// The ribbon's navigation keys: the tips go (unless the key goes back a
// level), arrows move by where controls lie, and a control selected comes
// into view on its tab.

#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonTab.h"

namespace {

// Escape: back one tip level.
constexpr int kNavigateBack = 4;

} // namespace

void CKTKRibbonBar::ProcessNavigationKey(int nCode)
{
    if (nCode != kNavigateBack)
        HideKeyboardTips();
    if (!ProcessSpatialNavigation(nCode))
        CKTKMenuBar::ProcessNavigationKey(nCode);
}

void CKTKRibbonBar::OnControlSelected(BOOL bSelected, CKTKControl* pControl)
{
    CKTKMenuBar::OnControlSelected(bSelected, pControl);
    if (bSelected && pControl)
        EnsureVisible(pControl);
}

void CKTKRibbonBar::EnsureVisible(CKTKControl* pControl)
{
    CKTKRibbonGroup* pGroup = pControl->GetRibbonGroup();
    if (!pGroup)
        return;
    CKTKRibbonTab* pTab = pGroup->GetRibbonTab();
    if (pTab && pTab != GetSelectedTab())
        m_pControlTab->SetSelectedItem(pTab);
    if (GetSelectedTab() && (GetScrollButton(TRUE)->IsVisible() || GetScrollButton(FALSE)->IsVisible()))
        CKTKRibbonScrollableBar::EnsureVisible(GetSelectedTab()->GetGroups(), pControl->GetRect());
}
