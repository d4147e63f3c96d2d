// The layout of one tab's groups in a row: every visible group is measured,
// reduced step by step across the groups until the row fits, and placed;
// a row that still does not fit scrolls.

#include <algorithm>

#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonScrollableBar.h"
#include "toolkit/ribbon/RibbonTab.h"

namespace {

// Between two groups the row counts this much when it decides whether the
// groups fit: the spacing and the popup overhang of the default look.
constexpr int kRowGroupGap = 7;
// A group's rectangle is this much wider than its measured width.
constexpr int kRowGroupOverhang = 5;
// Reduction levels, from large buttons into columns to collapsing.
constexpr int kReduceLevels = 4;

// The widths added up, with the gap after every visible group but the last
// of the collection.
int SumGroupWidths(const std::vector<int>& widths)
{
    int nSum = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        nSum += widths[i];
        if (widths[i] != 0 && i + 1 < widths.size())
            nSum += kRowGroupGap;
    }
    return nSum;
}

} // namespace

void CKTKRibbonGroups::CalcLayout(CDC* pDC, int nWidth, int, const RECT* pMargins)
{
    auto* pScrollable = dynamic_cast<CKTKRibbonScrollableBar*>(m_pTab ? m_pTab->GetParentBar() : nullptr);
    // Groups outside a ribbon have nothing to measure with.
    if (GetCount() == 0 || !GetRibbonBar()) {
        if (pScrollable) {
            pScrollable->ShowScrollButton(TRUE, FALSE);
            pScrollable->ShowScrollButton(FALSE, FALSE);
        }
        return;
    }

    std::vector<CKTKRibbonGroup*> visible;
    for (int i = 0; i < GetCount(); ++i)
        if (m_arrGroups[i]->IsVisible())
            visible.push_back(m_arrGroups[i]);
    std::vector<int> widths(GetCount(), 0);
    for (CKTKRibbonGroup* pGroup : visible)
        pGroup->BeginLayout(pDC);
    for (CKTKRibbonGroup* pGroup : visible)
        widths[pGroup->GetIndex()] = pGroup->CalcSize(pDC);

    const CRect rcMargins = pMargins ? CRect(*pMargins) : CRect();
    const int nAvailable = nWidth - rcMargins.right - rcMargins.left;
    ReduceGroups(pDC, widths, nAvailable);

    const int nSpacing = GetRibbonBar()->GetRibbonPaintManager()->GetGroupSpacing();
    int nTotal = -kRowGroupGap;
    for (CKTKRibbonGroup* pGroup : visible)
        nTotal += nSpacing + widths[pGroup->GetIndex()] + kRowGroupOverhang;

    int nOffset = 0;
    if (nTotal > nAvailable)
        nOffset = std::max(0, std::min(pScrollable ? pScrollable->GetGroupsScrollPos() : 0, nTotal - nAvailable));
    m_nScrollOffset = nOffset;
    if (pScrollable) {
        pScrollable->ShowScrollButton(TRUE, nOffset > 0);
        pScrollable->ShowScrollButton(FALSE, nTotal - nOffset > nAvailable);
    }

    int x = rcMargins.left - nOffset;
    for (CKTKRibbonGroup* pGroup : visible) {
        const int nGroupWidth = widths[pGroup->GetIndex()];
        pGroup->ArrangeControls(nGroupWidth, CRect(x, rcMargins.top, rcMargins.right, rcMargins.bottom));
        x += nSpacing + nGroupWidth + kRowGroupOverhang;
    }
    for (CKTKRibbonGroup* pGroup : visible)
        pGroup->EndLayout();
}

void CKTKRibbonGroups::ReduceGroups(CDC* pDC, std::vector<int>& widths, int nAvailable)
{
    int nSum = SumGroupWidths(widths);
    if (nSum <= nAvailable) {
        if (nSum == nAvailable)
            return;
        // One gallery, the last that can use the spare width, takes it.
        for (int i = GetCount() - 1; i >= 0; --i) {
            CKTKRibbonGroup* pGroup = m_arrGroups[i];
            if (pGroup->IsVisible() && pGroup->ExpandSize(nAvailable - nSum)) {
                widths[i] = pGroup->CalcSize(pDC);
                return;
            }
        }
        return;
    }

    // Each pass makes one step, the lowest level any group can make, the
    // rightmost group first.
    BOOL bReduced = TRUE;
    while (bReduced && nSum > nAvailable) {
        bReduced = FALSE;
        for (int nLevel = 0; nLevel < kReduceLevels && !bReduced; ++nLevel) {
            for (int i = GetCount() - 1; i >= 0 && !bReduced; --i) {
                CKTKRibbonGroup* pGroup = m_arrGroups[i];
                if (!pGroup->IsVisible() || !pGroup->ReduceSize(nLevel, nSum - nAvailable))
                    continue;
                const int nNewWidth = pGroup->CalcSize(pDC);
                nSum += nNewWidth - widths[i];
                widths[i] = nNewWidth;
                bReduced = TRUE;
            }
        }
    }
}
