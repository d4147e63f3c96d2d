// How a ribbon group gives up width, one step a call, and how it takes
// spare width. Steps of a lower level come first across all groups: large
// buttons become a column of small ones (0), mixed columns follow (1),
// captions go (2), last the group collapses into its popup button (3).

#include <algorithm>

#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/GalleryItems.h"
#include "toolkit/ribbon/RibbonGroup.h"

namespace {

// Index 0 and 1 never end a run: a column needs items before it.
constexpr int kFirstColumnRunEnd = 2;
// Below this width a group under a wider caption keeps its caption whole.
constexpr int kMinShortenedCaption = 16;

BOOL IsGalleryItem(const ControlLayoutItem& item)
{
    return item.pControl->GetType() == ktkControlGallery;
}

BOOL IsLargeItem(const ControlLayoutItem& item)
{
    return item.pControl->GetParentStyle() == ktkButtonIconAndCaptionBelow;
}

} // namespace

template <class Accept, class AcceptRun>
int CKTKRibbonGroup::FindColumnRun(int nRows, Accept accept, AcceptRun acceptRun) const
{
    const std::vector<ControlLayoutItem>& items = m_pLayoutInfo->arrItems;
    for (int nEnd = m_pLayoutInfo->nCount - 1; nEnd >= kFirstColumnRunEnd; --nEnd) {
        if (items[nEnd].bGroupStart)
            continue;
        // Only the run's first (lowest-index) item may start a group.
        int nCollected = 0;
        for (int i = nEnd; i >= 0 && nCollected < nRows; --i) {
            const BOOL bFirstOfRun = nCollected == nRows - 1;
            if ((items[i].bGroupStart && !bFirstOfRun) || !accept(items[i], items[nEnd]))
                break;
            ++nCollected;
        }
        if (nCollected == nRows && acceptRun(nEnd - nRows + 1, nEnd))
            return nEnd;
    }
    return -1;
}

BOOL CKTKRibbonGroup::ReduceSize(int nLevel, int nExcess)
{
    if (!m_pLayoutInfo)
        return FALSE;
    GroupLayoutInfo& info = *m_pLayoutInfo;
    std::vector<ControlLayoutItem>& items = info.arrItems;

    // The caption is wider than the controls: only shortening it helps, and
    // such a group never collapses.
    if (info.nWidth < info.nCaptionWidth) {
        if (nLevel != 2 || info.nWidth <= kMinShortenedCaption)
            return FALSE;
        info.nCaptionWidth = std::max(info.nCaptionWidth - nExcess, info.nWidth);
        return TRUE;
    }

    const int nRows = GetLayoutMetrics().GetColumnRows();
    const BOOL bColumns = !m_bControlsGrouping && nRows > 1 && info.nCount >= 3;
    auto anyRun = [](int, int) { return TRUE; };
    auto restyle = [&](int nEnd, KTKButtonStyle style) {
        for (int i = nEnd - nRows + 1; i <= nEnd; ++i)
            items[i].pControl->SetParentStyle(style);
        return TRUE;
    };

    switch (nLevel) {
    case 0:
        if (bColumns && m_nAllowReduce > 0) {
            const int nEnd = FindColumnRun(
                nRows,
                [](const ControlLayoutItem& item, const ControlLayoutItem&) {
                    return IsLargeItem(item) && !IsGalleryItem(item);
                },
                anyRun);
            if (nEnd >= 0)
                return restyle(nEnd, ktkButtonIconAndCaption);
        }
        return FALSE;

    case 1:
        if (m_bControlsGrouping) {
            if (m_nGroupedRows == 2 && m_nAllowReduce > 1) {
                m_nGroupedRows = 3;
                return TRUE;
            }
            return FALSE;
        }
        if (bColumns && m_nAllowReduce > 1) {
            // Any styles, as long as the run holds a large button.
            const int nEnd = FindColumnRun(
                nRows, [](const ControlLayoutItem& item, const ControlLayoutItem&) { return !IsGalleryItem(item); },
                [&](int nFirst, int nLast) {
                    return std::any_of(items.begin() + nFirst, items.begin() + nLast + 1, IsLargeItem);
                });
            if (nEnd >= 0)
                return restyle(nEnd, ktkButtonIconAndCaption);
        }
        return FALSE;

    case 2:
        if (m_bControlsGrouping || m_nAllowReduce <= 2)
            return FALSE;
        if (bColumns) {
            const int nEnd = FindColumnRun(
                nRows,
                [](const ControlLayoutItem& item, const ControlLayoutItem& last) {
                    return item.rcItem.left == last.rcItem.left &&
                           item.pControl->GetParentStyle() == ktkButtonIconAndCaption && !IsGalleryItem(item);
                },
                anyRun);
            // A group no larger than one column keeps its captions.
            if (nEnd >= 0 && nRows < GetCount())
                return restyle(nEnd, ktkButtonIcon);
        }
        // Else the last gallery shows as one large button.
        for (int i = info.nCount - 1; i >= 0; --i) {
            if (IsGalleryItem(items[i]) && !IsLargeItem(items[i])) {
                items[i].pControl->SetParentStyle(ktkButtonIconAndCaptionBelow);
                return TRUE;
            }
        }
        return FALSE;

    case 3:
        // A group of a single control is never collapsed.
        if (m_nAllowReduce <= 3 || info.nCount < 2 || m_bReduced)
            return FALSE;
        m_bReduced = TRUE;
        for (ControlLayoutItem& item : items)
            item.bHidden = TRUE;
        return TRUE;

    default:
        return FALSE;
    }
}

BOOL CKTKRibbonGroup::ExpandSize(int nExtra)
{
    if (!m_pLayoutInfo)
        return FALSE;
    GroupLayoutInfo& info = *m_pLayoutInfo;
    for (int i = info.nCount - 1; i >= 0; --i) {
        auto* pGallery = dynamic_cast<CKTKControlGallery*>(info.arrItems[i].pControl);
        if (!pGallery || pGallery->IsShownAsButton() || pGallery->GetItemCount() == 0 ||
            (pGallery->IsResizable() & 1) == 0)
            continue;

        // Only the last resizable gallery grows, by whole items up to all
        // of them.
        const int nItemWidth = pGallery->GetItems()->GetItemSize().cx;
        if (nItemWidth <= 0 || nItemWidth > nExtra)
            return FALSE;
        const CRect rcBorders = pGallery->GetBorders();
        const int nFull = nItemWidth * pGallery->GetItemCount() + rcBorders.left + rcBorders.right;
        CSize& sz = info.arrItems[i].szItem;
        if (sz.cx + nItemWidth > nFull)
            return FALSE;
        sz.cx = std::min(nFull, static_cast<int>(sz.cx) + nExtra - nExtra % nItemWidth);
        return TRUE;
    }
    return FALSE;
}
