// The multi-row layout: breaking the items into rows, balancing the rows,
// the row next to the client area holding the selected item, and rows
// stretched to the full length.

#include <algorithm>

#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"

void CKTKTabPaintManager::LayoutMultiRow(CKTKTabManager* pManager, CDC* pDC, CRect rcClient)
{
    // This first header supplies the length available to a row and the start of the rows. It is
    // computed again at the end, once the row count and final button lengths are known.
    CRect rcHeader = RepositionNavigateButtons(pManager, rcClient);
    pManager->SetHeaderRect(rcHeader);
    // Rows wrap instead of scrolling, so an offset left from another layout mode must not remain.
    pManager->SetScrollOffsetDirect(0);
    if (pManager->GetItemCount() == 0)
        return;

    CRect rcMargin = m_pAppearanceSet->GetHeaderMargin();
    BOOL bHorizontal = pManager->IsHorizontal();
    int nAvailable = (bHorizontal ? rcHeader.Width() : rcHeader.Height()) - rcMargin.left - rcMargin.right;
    CalcRows(pManager, pDC, nAvailable);
    PlaceRows(pManager, rcClient, nAvailable);
    pManager->SetHeaderRect(RepositionNavigateButtons(pManager, rcClient));
}

// Measures the items and counts the rows by filling each up to nAvailable, then lets FillRows
// decide which items go where within that count. The first item of row 0 is read by FillRows but
// not set here, so it must already be in place.
void CKTKTabPaintManager::CalcRows(CKTKTabManager* pManager, CDC* pDC, int nAvailable)
{
    int nCount = pManager->GetItemCount();
    int nRows = 1;
    int nRowLength = 0;
    int nTotalLength = 0;
    for (int i = 0; i < nCount; ++i) {
        CKTKTabManagerItem* pItem = pManager->GetItem(i);
        int nWidth = pItem->IsVisible() ? m_pAppearanceSet->GetItemWidth(pDC, pItem) : 0;
        pItem->SetButtonLength(nWidth);
        pItem->SetContentLength(nWidth);
        nTotalLength += nWidth;
        // A row that is still empty accepts an item of any length, so an item longer than
        // nAvailable does not leave an empty row before it.
        if (nRowLength != 0 && nRowLength + nWidth > nAvailable) {
            ++nRows;
            nRowLength = nWidth;
        } else {
            nRowLength += nWidth;
        }
    }

    CKTKTabManagerRows& rows = pManager->GetRows();
    rows.SetCount(nRows);
    if (nRows == 1) {
        rows.GetAt(0).nLastItem = nCount - 1;
        return;
    }
    FillRows(pManager, 0, nAvailable, nTotalLength);

    CKTKTabManagerItem* pSelected = pManager->GetSelectedItem();
    if (m_bKeepRowOrder || !pSelected)
        return;
    int nSelected = pSelected->GetIndex();
    // Only the row records are swapped: with rows 0-3, 4-7 and 8-9 and item 5 selected, the order
    // becomes 4-7, 0-3, 8-9. The row numbers stored in the items are out of date until PlaceRows
    // sets them.
    for (int r = 1; r < nRows; ++r) {
        CKTKTabManagerRows::ROW& row = rows.GetAt(r);
        if (row.nFirstItem <= nSelected && nSelected <= row.nLastItem) {
            CKTKTabManagerRows::ROW first = rows.GetAt(0);
            rows.GetAt(0) = row;
            row = first;
            break;
        }
    }
}

// Fills row nDepth and calls itself for the rows after it; FALSE means the remaining items did not
// fit and the caller must try another break. nTotalLength covers the items from this row on.
BOOL CKTKTabPaintManager::FillRows(CKTKTabManager* pManager, int nDepth, int nAvailable, int nTotalLength)
{
    CKTKTabManagerRows& rows = pManager->GetRows();
    int nRows = rows.GetCount();
    int nTarget = nAvailable;
    // Justified rows aim at the average of what remains, so five items of 40 in 160 break as two
    // and three instead of four and one.
    if (m_bJustifyRows)
        nTarget = std::min(nAvailable, nTotalLength / (nRows - nDepth));

    int nRowLength = 0;
    for (int i = rows.GetAt(nDepth).nFirstItem; i < pManager->GetItemCount(); ++i) {
        CKTKTabManagerItem* pItem = pManager->GetItem(i);
        int nWidth = pItem->GetButtonLength();
        if (nRowLength + nWidth > nTarget && nRowLength != 0 && nWidth > 0) {
            if (nDepth == nRows - 1)
                return FALSE;
            rows.GetAt(nDepth + 1) = CKTKTabManagerRows::ROW{i, i};
            if (FillRows(pManager, nDepth + 1, nAvailable, nTotalLength - nRowLength))
                return TRUE;
            // The early break failed, so the item is pulled into this row if it still fits. With
            // 50, 40 and 80 in 100 the target is 85: breaking before 40 leaves 120 for the last
            // row, which fails, so 40 joins 50 and 80 goes alone.
            if (nRowLength + nWidth > nAvailable)
                return FALSE;
        }
        rows.GetAt(nDepth).nLastItem = i;
        pItem->SetItemRow(nDepth);
        nRowLength += nWidth;
    }
    return TRUE;
}

void CKTKTabPaintManager::PlaceRows(CKTKTabManager* pManager, const CRect& rcClient, int nAvailable)
{
    const CKTKTabManagerRows& rows = pManager->GetRows();
    int nRows = rows.GetCount();
    int nRowHeight = m_pAppearanceSet->GetRowHeight(pManager);
    int nSpacing = m_pAppearanceSet->GetRowSpacing();
    CRect rcMargin = m_pAppearanceSet->GetHeaderMargin();
    BOOL bHorizontal = pManager->IsHorizontal();

    // Row 0 lies next to the client area; later rows move outwards.
    int nBand;
    int nStep;
    switch (m_tabPosition) {
    case ktkTabPositionBottom:
        // Row 0 gets the smallest coordinate here and the step is positive: bottom 100, two rows
        // of 20, spacing 1 and margin 2 put row 0 at 57 and row 1 at 78. At the top and left the
        // signs are reversed.
        nBand = rcClient.bottom - (nRows - 1) * nSpacing - nRowHeight * nRows - rcMargin.top;
        nStep = nRowHeight + nSpacing;
        break;
    case ktkTabPositionRight:
        nBand = rcClient.right - (nRows - 1) * nSpacing - nRowHeight * nRows - rcMargin.top;
        nStep = nRowHeight + nSpacing;
        break;
    case ktkTabPositionLeft:
        nBand = rcClient.left + (nRows - 1) * (nRowHeight + nSpacing) + rcMargin.top;
        nStep = -(nRowHeight + nSpacing);
        break;
    default:
        nBand = rcClient.top + (nRows - 1) * (nRowHeight + nSpacing) + rcMargin.top;
        nStep = -(nRowHeight + nSpacing);
        break;
    }

    CRect rcHeader = pManager->GetHeaderRect();
    int nStart = (bHorizontal ? rcHeader.left : rcHeader.top) + rcMargin.left;
    // A single row keeps its natural lengths.
    BOOL bJustify = m_bJustifyRows && nRows > 1;
    for (int r = 0; r < nRows; ++r, nBand += nStep) {
        const CKTKTabManagerRows::ROW& row = rows.GetAt(r);
        int nFree = nAvailable;
        for (int i = row.nFirstItem; i <= row.nLastItem; ++i)
            nFree -= pManager->GetItem(i)->GetButtonLength();
        int p = nStart;
        for (int i = row.nFirstItem; i <= row.nLastItem; ++i) {
            CKTKTabManagerItem* pItem = pManager->GetItem(i);
            int nWidth = pItem->GetButtonLength();
            if (bJustify) {
                // Dividing the rest by the items still to come uses it up exactly: 10 over three
                // items gives 3, 3 and 4. For an item longer than the row nFree is negative, which
                // cuts it to fit.
                int nShare = nFree / (row.nLastItem - i + 1);
                nFree -= nShare;
                nWidth += nShare;
                pItem->SetButtonLength(nWidth);
            }
            pItem->SetRect(bHorizontal ? CRect(p, nBand, p + nWidth, nBand + nRowHeight)
                                       : CRect(nBand, p, nBand + nRowHeight, p + nWidth));
            pItem->SetItemRow(r);
            p += nWidth;
        }
    }
}
