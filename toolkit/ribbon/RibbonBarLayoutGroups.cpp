// The group row of the selected tab.

#include <algorithm>

#include "framework/ControlBarStyles.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonTab.h"

namespace {

// Margins of the group row: with spacing between groups the row keeps
// 4 on the left and 8 on the right, without it 0 and 4; 3 above and below.
constexpr int kSpacedLeft = 4;
constexpr int kSpacedRight = 8;
constexpr int kTightRight = 4;
constexpr int kRowTop = 3;
constexpr int kRowBottom = 3;
// One click of a scroll button moves the row this far.
constexpr int kGroupsScrollStep = 40;

} // namespace

void CKTKRibbonBar::RepositionGroups(CDC* pDC, CRect rcGroups)
{
    m_rcGroups = rcGroups;
    CKTKRibbonTab* pTab = GetSelectedTab();
    if (!pTab || IsBackstageViewVisible())
        return;
    const BOOL bSpaced = GetRibbonPaintManager()->GetGroupSpacing() > 0;
    const CRect rcMargins(bSpaced ? rcGroups.left + kSpacedLeft : rcGroups.left, rcGroups.top + kRowTop,
                          bSpaced ? kSpacedRight : kTightRight, kRowBottom);
    pTab->GetGroups()->CalcLayout(pDC, rcGroups.Width(), LM_COMMIT, &rcMargins);
}

void CKTKRibbonBar::OnGroupsScroll(BOOL bScrollLeft)
{
    CKTKRibbonTab* pTab = GetSelectedTab();
    if (!pTab)
        return;
    if (m_pCommandBars) {
        m_pCommandBars->ClosePopups();
        m_pCommandBars->HideKeyboardTips();
    }
    const int nOffset = pTab->GetGroups()->GetScrollOffset();
    // The layout clamps a position past the row's end.
    const int nPos = bScrollLeft ? std::max(0, nOffset - kGroupsScrollStep) : nOffset + kGroupsScrollStep;
    if (nPos == m_nGroupsScrollPos)
        return;
    m_nGroupsScrollPos = nPos;
    RepositionBar();
}
