// The grouped layout of a ribbon group: its controls form control groups
// (from one group mark to the next) laid out in one, two or three rows,
// spread over the group's height.

#include <algorithm>

#include "toolkit/commandbars/Control.h"
#include "toolkit/ribbon/RibbonGroup.h"

namespace {

// Wide enough that only forced breaks wrap.
constexpr int kGroupedNoWidthLimit = 32000;
// The gap between two control groups of one row.
constexpr int kGroupedControlGroupGap = 3;
// Rows start this far in from the group's left edge and need as much after
// their end.
constexpr int kGroupedRowIndent = 2;
constexpr int kGroupedRowEndMargin = 4;

} // namespace

int CKTKRibbonGroup::CalcGroupedSize(CDC*)
{
    GroupLayoutInfo& info = *m_pLayoutInfo;
    const KTKGroupLayoutMetrics metrics = GetLayoutMetrics();
    const int nHeight = metrics.GetContentHeight();
    const int nRowHeight = metrics.nRowHeight;

    int nRun = 0;
    for (int i = info.nCount - 1; i >= 0; --i) {
        ControlLayoutItem& item = info.arrItems[i];
        nRun += item.szItem.cx;
        item.nRunWidth = nRun;
        if (item.bGroupStart)
            nRun = 0;
    }

    int nRows = WrapGroupedRows(kGroupedNoWidthLimit, FALSE) + 1;
    if (nRows == 1) {
        const int nOneRow = PlaceGroupedRows();
        if (nHeight < 2 * nRowHeight) {
            WrapGroupedRows(kGroupedNoWidthLimit, FALSE);
            nRows = 1;
        } else if (nHeight >= 3 * nRowHeight && m_nGroupedRows == 3 && BalanceThreeRows()) {
            nRows = 3;
        } else {
            // Two rows split near the middle.
            nRows = WrapGroupedRows(nOneRow / 2, FALSE) + 1;
        }
    }

    const int nWidth = PlaceGroupedRows();
    // The free height goes above, between and below the rows.
    const int nFree = nHeight - nRows * nRowHeight;
    int nGap = (nFree + 1) / (nRows + 1);
    int nRowsLeft = nRows;
    for (int i = 0; i < info.nCount; ++i) {
        ControlLayoutItem& item = info.arrItems[i];
        if (i > 0 && item.bWrap && nRowsLeft > 0) {
            nGap += (nFree - nGap) / nRowsLeft;
            --nRowsLeft;
        }
        item.rcItem.OffsetRect(0, nGap);
    }
    info.nWidth = nWidth;
    return std::max(info.nWidth, info.nCaptionWidth);
}

int CKTKRibbonGroup::WrapGroupedRows(int nMaxWidth, BOOL bEveryGroup)
{
    GroupLayoutInfo& info = *m_pLayoutInfo;
    int x = 0;
    int nBreaks = 0;
    for (int i = 0; i < info.nCount; ++i) {
        ControlLayoutItem& item = info.arrItems[i];
        item.bWrap = FALSE;
        const BOOL bForced = (item.pControl->GetFlags() & ktkFlagWrapRow) != 0;
        const BOOL bByWidth = (bEveryGroup || nBreaks == 0) && item.nRunWidth + x >= nMaxWidth;
        if (i > 0 && item.bGroupStart && (bForced || bByWidth)) {
            item.bWrap = TRUE;
            ++nBreaks;
            x = item.szItem.cx;
        } else {
            x += item.szItem.cx + (item.bBeginGroup && i > 0 ? kGroupedControlGroupGap : 0);
        }
    }
    return nBreaks;
}

int CKTKRibbonGroup::PlaceGroupedRows()
{
    GroupLayoutInfo& info = *m_pLayoutInfo;
    int x = 0;
    int y = 0;
    // The tallest item of the whole group so far, not only of the row.
    int nTallest = 0;
    int nRight = 0;
    for (int i = 0; i < info.nCount; ++i) {
        ControlLayoutItem& item = info.arrItems[i];
        if (item.bWrap) {
            x = 0;
            y += nTallest;
        } else if (item.bBeginGroup && i > 0) {
            x += kGroupedControlGroupGap;
        }
        item.rcItem = CRect(x + kGroupedRowIndent, y, x + item.szItem.cx + kGroupedRowIndent, y + item.szItem.cy);
        x += item.szItem.cx;
        nTallest = std::max(nTallest, static_cast<int>(item.szItem.cy));
        nRight = std::max(nRight, x);
    }
    return nRight + kGroupedRowEndMargin;
}

BOOL CKTKRibbonGroup::BalanceThreeRows()
{
    int nHigh = PlaceGroupedRows();
    int nLow = 0;
    const int nBreaks = WrapGroupedRows(0, TRUE);
    if (nBreaks < 2)
        return FALSE;
    if (nBreaks == 2)
        return TRUE;
    // The narrowest width that still makes no more than three rows.
    while (nHigh > nLow) {
        const int nMiddle = (nLow + nHigh) / 2;
        if (WrapGroupedRows(nMiddle, TRUE) > 2) {
            if (nLow == nMiddle) {
                WrapGroupedRows(nHigh, TRUE);
                break;
            }
            nLow = nMiddle;
        } else {
            nHigh = nMiddle;
        }
    }
    return TRUE;
}
