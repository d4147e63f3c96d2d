// A ribbon group's layout pass: it measures its controls, stacks small ones
// into columns (or hands grouped controls to the row layout), places the
// columns in the group's area and gives the controls their rectangles.

#include <algorithm>

#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace {

// Columns start this far in from the group's left edge, and the group
// needs as much after its last column.
constexpr int kColumnEdgeMargin = 2;
// The room a separator takes between two columns.
constexpr int kColumnSeparatorWidth = 6;
// A centred column shares out the content height less this.
constexpr int kCentredColumnInset = 1;
// What a collapsed group's popup button has beyond the measured width; the
// group's rectangle gives it back.
constexpr int kCollapsedPopupOverhang = 5;
// A column of up to this many items keeps the doubling gaps (the last item
// lands on the bottom); a taller one shares its free height evenly.
constexpr int kDoublingGapItems = 3;

// The label width of an edit or a combo box; -1 for controls without a
// label.
int LabelWidthOf(CKTKControl* pControl)
{
    if (auto* pEdit = dynamic_cast<CKTKControlEdit*>(pControl))
        return pEdit->GetLabelWidth();
    if (auto* pCombo = dynamic_cast<CKTKControlComboBox*>(pControl))
        return pCombo->GetLabelWidth();
    return -1;
}

// A changed width also asks the control to place its inner edit again.
void GiveLabelWidth(CKTKControl* pControl, int nWidth)
{
    if (auto* pEdit = dynamic_cast<CKTKControlEdit*>(pControl))
        pEdit->SetLabelWidth(nWidth);
    else if (auto* pCombo = dynamic_cast<CKTKControlComboBox*>(pControl))
        pCombo->SetLabelWidth(nWidth);
}

} // namespace

KTKGroupLayoutMetrics CKTKRibbonGroup::GetLayoutMetrics() const
{
    CKTKRibbonPaintManager* pPaintManager = m_pRibbonBar->GetRibbonPaintManager();
    return KTKGroupLayoutMetrics{
        m_pRibbonBar->GetGroupsHeight(),
        pPaintManager->GetGroupCaptionHeight(),
        static_cast<int>(m_pRibbonBar->GetButtonSize().cy),
        std::max(CKTKRibbonPaintManager::kMinControlHeight, pPaintManager->GetControlHeight()),
    };
}

void CKTKRibbonGroup::BeginLayout(CDC* pDC)
{
    const int nLargeWidth = m_pRibbonBar->GetLargeIconSize(TRUE).cx;
    m_pLayoutInfo = std::make_unique<GroupLayoutInfo>();
    GroupLayoutInfo& info = *m_pLayoutInfo;
    info.nCaptionWidth = GetMinimumWidth(pDC);
    info.bWasReduced = m_bReduced;

    for (int i = 0; i < GetCount(); ++i) {
        CKTKControl* pControl = m_arrControls[i];
        if (!pControl->IsVisible(ktkRibbonHideNoRoom))
            continue;
        pControl->SetParentStyle(ktkButtonAutomatic);
        if (!m_bControlsGrouping && pControl->GetStyle() == ktkButtonAutomatic &&
            pControl->GetType() != ktkControlGallery) {
            const int nIconId = pControl->GetIconId();
            const BOOL bLarge =
                nIconId >= 1 && pControl->GetImageManager()->HasImage(static_cast<UINT>(nIconId), nLargeWidth);
            pControl->SetParentStyle(bLarge ? ktkButtonIconAndCaptionBelow : ktkButtonIconAndCaption);
        }
        ControlLayoutItem item;
        item.pControl = pControl;
        item.szItem = pControl->GetSize(pDC);
        item.rcItem = pControl->GetRect();
        item.bBeginGroup = pControl->GetBeginGroup();
        item.bGroupStart = item.bBeginGroup || (pControl->GetFlags() & ktkFlagWrapRow) != 0;
        item.nStyle = pControl->GetStyle();
        info.arrItems.push_back(item);
    }
    info.nCount = static_cast<int>(info.arrItems.size());
    // An empty group keeps what the previous pass made of it.
    if (info.nCount == 0)
        return;
    m_bReduced = FALSE;
    m_nGroupedRows = 2;
}

int CKTKRibbonGroup::CalcSize(CDC* pDC)
{
    if (!m_pLayoutInfo)
        return 0;
    GroupLayoutInfo& info = *m_pLayoutInfo;
    if (m_bReduced) {
        info.nWidth = m_pControlGroupPopup->GetSize(pDC).cx - kCollapsedPopupOverhang;
        return info.nWidth;
    }
    if (m_bControlsGrouping)
        return CalcGroupedSize(pDC);

    const int nColumnHeight = GetLayoutMetrics().GetContentHeight();
    int x = kColumnEdgeMargin;
    int nColumnWidth = 0;
    int nRight = 0;
    int nBottom = 0;
    for (int i = 0; i < info.nCount; ++i) {
        ControlLayoutItem& item = info.arrItems[i];
        // A reduction changed the control's automatic style.
        if (item.pControl->GetStyle() != item.nStyle) {
            item.nStyle = item.pControl->GetStyle();
            item.szItem = item.pControl->GetSize(pDC);
        }
        if (item.bBeginGroup && i > 0)
            x += kColumnSeparatorWidth;
        const CSize sz = item.szItem;
        if (i == 0 || item.bGroupStart || item.nStyle == ktkButtonIconAndCaptionBelow ||
            nBottom + sz.cy > nColumnHeight) {
            x += nColumnWidth;
            item.rcItem = CRect(x, 0, x + sz.cx, sz.cy);
            nColumnWidth = sz.cx;
        } else {
            item.rcItem = CRect(x, nBottom, x + sz.cx, nBottom + sz.cy);
            nColumnWidth = std::max(nColumnWidth, static_cast<int>(sz.cx));
        }
        nRight = std::max(nRight, static_cast<int>(item.rcItem.right));
        nBottom = item.rcItem.bottom;
    }
    info.nWidth = nRight + kColumnEdgeMargin;
    return std::max(info.nWidth, info.nCaptionWidth);
}

void CKTKRibbonGroup::ArrangeControls(int nWidth, CRect rcArea)
{
    if (!m_pLayoutInfo)
        return;
    GroupLayoutInfo& info = *m_pLayoutInfo;
    const KTKGroupLayoutMetrics metrics = GetLayoutMetrics();
    const int x = rcArea.left;
    const int y = rcArea.top;
    const int nContentBottom = y + metrics.GetContentBottom();
    const int nCentredHeight = metrics.GetContentHeight() - kCentredColumnInset;

    // Under a wider caption the controls stand in its middle.
    int dx = kColumnEdgeMargin;
    if (m_bControlsCentering && info.nCaptionWidth > info.nWidth && nWidth == info.nCaptionWidth)
        dx = (info.nCaptionWidth - info.nWidth) / 2 + kColumnEdgeMargin;
    const BOOL bCentreColumns = m_bControlsCentering && !m_bControlsGrouping;

    int nColumnStart = -1;
    int nPrevious = -1;
    for (int i = 0; i < info.nCount; ++i) {
        ControlLayoutItem& item = info.arrItems[i];
        if (item.bHidden)
            continue;
        item.rcItem.OffsetRect(x + dx, y + KTKGroupLayoutMetrics::kContentTop);
        item.rcRow = CRect(x, y, x + nWidth, nContentBottom);
        if (bCentreColumns && nPrevious >= 0 && item.rcItem.left != info.arrItems[nPrevious].rcItem.left) {
            CenterColumn(nColumnStart, i - 1, nCentredHeight);
            nColumnStart = i;
        }
        if (nColumnStart < 0)
            nColumnStart = i;
        nPrevious = i;
    }
    if (bCentreColumns && nColumnStart >= 0)
        CenterColumn(nColumnStart, info.nCount - 1, nCentredHeight);

    SetRect(CRect(x, y, x + nWidth + kCollapsedPopupOverhang, y + metrics.nGroupsHeight - KTKGroupLayoutMetrics::kFrameBottom));
}

void CKTKRibbonGroup::CenterColumn(int nFirst, int nLast, int nHeight)
{
    std::vector<ControlLayoutItem>& items = m_pLayoutInfo->arrItems;
    int nUsed = 0;
    for (int i = nFirst; i <= nLast; ++i)
        if (!items[i].bHidden)
            nUsed += items[i].rcItem.Height();
    if (nUsed >= nHeight)
        return;
    const int nItems = nLast - nFirst + 1;
    const int nGap = (nHeight - nUsed) / (nItems + 1);
    int nOffset = nGap;
    for (int i = nFirst; i <= nLast; ++i) {
        if (items[i].bHidden)
            continue;
        items[i].rcItem.OffsetRect(0, nOffset);
        nOffset = nItems <= kDoublingGapItems ? nOffset * 2 : nOffset + nGap;
    }
}

void CKTKRibbonGroup::EndLayout()
{
    if (!m_pLayoutInfo)
        return;
    GroupLayoutInfo& info = *m_pLayoutInfo;
    if (!m_bReduced && m_bAlignLabels && !m_bControlsGrouping)
        AlignLabelWidths();

    if (info.nCount > 0)
        info.arrItems[0].bWrap = TRUE;
    for (ControlLayoutItem& item : info.arrItems) {
        CKTKControl* pControl = item.pControl;
        KTKSetRibbonHideFlag(pControl, ktkRibbonHideNoRoom, item.bHidden);
        pControl->SetRowRect(item.rcRow);
        if (!item.bHidden)
            pControl->SetRect(item.rcItem);
        pControl->SetWrap(item.bWrap);
    }
    if (info.bWasReduced && !m_bReduced)
        m_pRibbonBar->SetGroupReducedChanged(TRUE);
    m_pLayoutInfo.reset();
}

void CKTKRibbonGroup::AlignLabelWidths()
{
    std::vector<ControlLayoutItem>& items = m_pLayoutInfo->arrItems;
    size_t nStart = 0;
    while (nStart < items.size()) {
        size_t nEnd = nStart + 1;
        while (nEnd < items.size() && items[nEnd].rcItem.left == items[nStart].rcItem.left &&
               items[nEnd].rcItem.right == items[nStart].rcItem.right)
            ++nEnd;

        int nLabels = 0;
        int nWidest = 0;
        for (size_t i = nStart; i < nEnd; ++i) {
            const int nLabel = LabelWidthOf(items[i].pControl);
            if (nLabel >= 0) {
                ++nLabels;
                nWidest = std::max(nWidest, nLabel);
            }
        }
        if (nLabels > 1)
            for (size_t i = nStart; i < nEnd; ++i)
                GiveLabelWidth(items[i].pControl, nWidest);
        nStart = nEnd;
    }
}
