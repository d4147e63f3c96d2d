// The group row of the selected tab.

#include <algorithm>

#include "toolkit/commandbars/Control.h"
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
// Groups stand this far apart besides the painter's spacing, and their
// controls this far from their edges.
constexpr int kGroupsApart = 5;
constexpr int kGroupIndent = 4;

// Each visible group in turn, as wide as its caption or as its controls in
// one row.
void PlaceGroupsInRow(CDC* pDC, CKTKRibbonGroups* pGroups, const CRect& rcMargins, int nBottom, int nSpacing)
{
    int x = rcMargins.left;
    for (int i = 0; i < pGroups->GetCount(); ++i) {
        CKTKRibbonGroup* pGroup = pGroups->GetAt(i);
        if (!pGroup->IsVisible())
            continue;
        pGroup->SetRect(CRect(x, rcMargins.top, x + pGroup->GetMinimumWidth(pDC) + 2 * kGroupIndent, nBottom));
        pGroup->ArrangeControlsInRow(pDC);
        int nRight = pGroup->GetRect().right;
        for (int c = 0; c < pGroup->GetCount(); ++c)
            if (pGroup->GetAt(c)->IsVisible())
                nRight = std::max(nRight, static_cast<int>(pGroup->GetAt(c)->GetRect().right) + kGroupIndent);
        pGroup->SetRect(CRect(x, rcMargins.top, nRight, nBottom));
        x = nRight + nSpacing + kGroupsApart;
    }
}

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
    PlaceGroupsInRow(pDC, pTab->GetGroups(), rcMargins, rcGroups.bottom - kRowBottom,
                     GetRibbonPaintManager()->GetGroupSpacing());
}
