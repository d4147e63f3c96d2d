// The layout of a strip: the header and client split, item measuring and
// placement for every layout mode but multi-row, shrinking to fit, the
// navigate buttons and the scroll offset.

#include <algorithm>
#include <vector>

#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabOrientedRect.h"
#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"

namespace {

// The frame drawn around the whole control when the strip has a static frame.
const CRect kStaticFrame(2, 1, 2, 2);

// Length along the strip: the width of a horizontal strip, the height of a vertical one.
int Extent(const CRect& rc, BOOL bHorizontal)
{
    return bHorizontal ? rc.Width() : rc.Height();
}

} // namespace

void CKTKTabPaintManager::RepositionTabControl(CKTKTabManager* pManager, CDC* pDC, CRect rcClient)
{
    // The header, rows and row numbers left by the last layout are cleared first, and the client
    // area starts as the whole control.
    pManager->SetHeaderRect(CRect());
    pManager->SetControlRect(rcClient);
    pManager->SetClientRect(rcClient);
    pManager->GetRows().Reset(pManager->GetItemCount());
    for (int i = 0; i < pManager->GetItemCount(); ++i)
        pManager->GetItem(i)->SetItemRow(0);

    m_pAppearanceSet->RepositionTabControl(pManager, pDC, rcClient);

    // The client rectangle is read back rather than taken from rcClient, so whatever the
    // appearance set stored in it is kept.
    CRect rc = pManager->GetClientRect();
    AdjustClientRect(pManager, rc);
    pManager->SetClientRect(rc);
}

// Takes the static frame off first and lets the appearance set adjust what remains. A strip
// without items skips the second step and loses only the frame.
void CKTKTabPaintManager::AdjustClientRect(CKTKTabManager* pManager, CRect& rcClient)
{
    if (pManager->IsDrawStaticFrame())
        KTKDeflateRectOriented(rcClient, kStaticFrame, m_tabPosition);
    if (pManager->GetItemCount() > 0)
        m_pAppearanceSet->AdjustClientRect(pManager, rcClient);
}

int CKTKTabPaintManager::ApplyLimits(int nWidth) const
{
    // The limits apply to the width with its margins, and the maximum is tested last, so it wins
    // over a larger minimum: 30 with margins of 4 and 4 gives 38, a minimum of 60 raises that to
    // 60 and a maximum of 50 cuts it to 50. A limit of zero or less is off.
    nWidth += m_rcButtonMargin.left + m_rcButtonMargin.right;
    if (m_nMinItemWidth > 0 && nWidth < m_nMinItemWidth)
        nWidth = m_nMinItemWidth;
    if (m_nMaxItemWidth > 0 && nWidth > m_nMaxItemWidth)
        nWidth = m_nMaxItemWidth;
    return nWidth;
}

void CKTKTabPaintManager::LayoutTabs(CKTKTabManager* pManager, CDC* pDC, CRect rcClient)
{
    if (pManager->IsDrawStaticFrame())
        KTKDeflateRectOriented(rcClient, kStaticFrame, m_tabPosition);
    KTKDeflateRectOriented(rcClient, m_rcControlMargin, m_tabPosition);

    int nCount = pManager->GetItemCount();
    if (!m_bShowTabs) {
        // Emptied rectangles leave nothing of an earlier layout behind, and EnsureVisible returns
        // early when it meets them.
        pManager->SetHeaderRect(CRect());
        for (int i = 0; i < nCount; ++i)
            pManager->GetItem(i)->SetRect(CRect());
        CKTKTabManagerNavigateButtons& buttons = pManager->GetNavigateButtons();
        for (int i = 0; i < buttons.GetSize(); ++i)
            buttons[i]->SetRect(CRect());
        return;
    }
    if (m_tabLayout == ktkTabLayoutMultiRow) {
        LayoutMultiRow(pManager, pDC, rcClient);
        return;
    }

    for (int i = 0; i < nCount; ++i) {
        CKTKTabManagerItem* pItem = pManager->GetItem(i);
        int nWidth = pItem->IsVisible() ? m_pAppearanceSet->GetItemWidth(pDC, pItem) : 0;
        pItem->SetButtonLength(nWidth);
        // The content length leaves out m_nExtraItemWidth, which is added to the button length of
        // visible items only. A hidden item stays at length 0 and takes no room.
        pItem->SetContentLength(nWidth);
        if (pItem->IsVisible())
            pItem->SetButtonLength(nWidth + m_nExtraItemWidth);
    }

    pManager->SetHeaderRect(m_pAppearanceSet->GetHeaderRect(rcClient, pManager));
    if (nCount == 0) {
        RepositionNavigateButtons(pManager, rcClient);
        return;
    }

    BOOL bHorizontal = pManager->IsHorizontal();
    CRect rcMargin = m_pAppearanceSet->GetHeaderMargin();
    int nRowHeight = m_pAppearanceSet->GetRowHeight(pManager);

    if (m_tabLayout == ktkTabLayoutSizeToFit) {
        int nAvailable = Extent(rcClient, bHorizontal) - rcMargin.left - rcMargin.right;
        CKTKTabManagerNavigateButtons& buttons = pManager->GetNavigateButtons();
        // The buttons adjust the length before the items shrink, because the items may fill only
        // what the buttons leave.
        for (int i = buttons.GetSize() - 1; i >= 0; --i)
            buttons[i]->AdjustLength(nAvailable);
        ShrinkItemsToFit(pManager, nAvailable);
    }

    CRect rcHeader = RepositionNavigateButtons(pManager, rcClient);
    int nOffset = pManager->GetScrollOffset();
    // A negative offset has moved the items towards the start. If that leaves a gap after the last
    // item, the offset is pulled back until the end of the items meets the end of the header:
    // length 500, shown 300 and offset -250 give -200. Items shorter than the header go back to 0.
    // The buttons are then placed again under the new offset.
    if (nOffset < 0) {
        int nLength = pManager->GetItemsLength();
        int nShown = Extent(rcHeader, bHorizontal) - rcMargin.left - rcMargin.right;
        if (nLength + nOffset < nShown) {
            pManager->SetScrollOffsetDirect(nShown - nLength <= 0 ? nShown - nLength : 0);
            rcHeader = RepositionNavigateButtons(pManager, rcClient);
        }
    }
    pManager->SetHeaderRect(rcHeader);

    // nBand is the smaller coordinate of the item row across the strip. At the bottom and right it
    // is measured back from the far edge: bottom 100, margin 2 and row height 20 give 78, so the
    // items span 78 to 98.
    int nBand;
    switch (m_tabPosition) {
    case ktkTabPositionBottom:
        nBand = rcClient.bottom - rcMargin.top - nRowHeight;
        break;
    case ktkTabPositionRight:
        nBand = rcClient.right - rcMargin.top - nRowHeight;
        break;
    case ktkTabPositionLeft:
        nBand = rcClient.left + rcMargin.top;
        break;
    default:
        nBand = rcClient.top + rcMargin.top;
        break;
    }
    PlaceItems(pManager, rcHeader, nBand, nRowHeight);
}

void CKTKTabPaintManager::PlaceItems(CKTKTabManager* pManager, const CRect& rcHeader, int nBand, int nRowHeight)
{
    BOOL bHorizontal = pManager->IsHorizontal();
    CRect rcMargin = m_pAppearanceSet->GetHeaderMargin();
    // The scroll offset is part of the starting point, so items scrolled away get rectangles that
    // begin before the header.
    int p = (bHorizontal ? rcHeader.left : rcHeader.top) + pManager->GetScrollOffset() + rcMargin.left;

    for (int i = 0; i < pManager->GetItemCount(); ++i) {
        CKTKTabManagerItem* pItem = pManager->GetItem(i);
        int nWidth = pItem->GetButtonLength();
        if (m_tabLayout != ktkTabLayoutRotated) {
            pItem->SetRect(bHorizontal ? CRect(p, nBand, p + nWidth, nBand + nRowHeight)
                                       : CRect(nBand, p, nBand + nRowHeight, p + nWidth));
            p += nWidth;
            continue;
        }
        if (!pItem->IsVisible()) {
            pItem->SetRect(CRect());
            continue;
        }
        // Turned items stand across the strip, one row high each.
        int nInner = rcMargin.bottom;
        // The button length now runs across the strip, and nBand is not used. Each case measures
        // from the header edge facing the client area, so items of unequal length line up there
        // and differ at the outer edge.
        switch (m_tabPosition) {
        case ktkTabPositionBottom:
            pItem->SetRect(CRect(p, rcHeader.top + nInner, p + nRowHeight, rcHeader.top + nInner + nWidth));
            break;
        case ktkTabPositionLeft:
            pItem->SetRect(CRect(rcHeader.right - nInner - nWidth, p, rcHeader.right - nInner, p + nRowHeight));
            break;
        case ktkTabPositionRight:
            pItem->SetRect(CRect(rcHeader.left + nInner, p, rcHeader.left + nInner + nWidth, p + nRowHeight));
            break;
        default:
            pItem->SetRect(CRect(p, rcHeader.bottom - nInner - nWidth, p + nRowHeight, rcHeader.bottom - nInner));
            break;
        }
        p += nRowHeight;
    }
}

// Cuts the longest items down to a common length and leaves the short ones alone. Only the local
// vector is sorted, so the order in the strip does not change.
void CKTKTabPaintManager::ShrinkItemsToFit(CKTKTabManager* pManager, int nAvailable)
{
    int nLength = pManager->GetItemsLength();
    int nCount = pManager->GetItemCount();
    if (nCount == 0 || nAvailable >= nLength)
        return;
    if (nCount == 1) {
        pManager->GetItem(0)->SetButtonLength(nAvailable);
        return;
    }
    // Narrowest first; equal widths keep their order in the strip.
    std::vector<CKTKTabManagerItem*> items;
    for (int i = 0; i < nCount; ++i)
        items.push_back(pManager->GetItem(i));
    std::stable_sort(items.begin(), items.end(), [](const CKTKTabManagerItem* a, const CKTKTabManagerItem* b) {
        return a->GetButtonLength() < b->GetButtonLength();
    });
    int i = 0;
    // An item keeps its length while all the remaining items could have that length and still fit.
    // With 50, 100 and 200 in 241, 3 * 50 fits and leaves 191, but 2 * 100 does not, so the last
    // two must share.
    for (; i < nCount && (nCount - i) * items[i]->GetButtonLength() < nAvailable; ++i)
        nAvailable -= items[i]->GetButtonLength();
    for (int nLeft = nCount - i; i < nCount; ++i, --nLeft) {
        // Dividing what is left anew for each item hands out the rounding remainder too: 191 for
        // two items becomes 95 and 96, with no pixel lost.
        int nShare = nAvailable / nLeft;
        items[i]->SetButtonLength(nShare);
        nAvailable -= nShare;
    }
}

// Returns the header without the part the navigate buttons take. It computes the header afresh and
// does not store it, so callers that need the result must pass it to SetHeaderRect.
CRect CKTKTabPaintManager::RepositionNavigateButtons(CKTKTabManager* pManager, CRect rcClient)
{
    CRect rcHeader = m_pAppearanceSet->GetHeaderRect(rcClient, pManager);
    CRect rcLeft = rcHeader;
    if (pManager->IsHorizontal())
        rcLeft.right -= 1;
    else
        rcLeft.bottom -= 1;
    CRect rcUntouched = rcLeft;
    CKTKTabManagerNavigateButtons& buttons = pManager->GetNavigateButtons();
    for (int i = buttons.GetSize() - 1; i >= 0; --i)
        buttons[i]->Reposition(rcLeft);
    // The pixel taken off the end counts only when a button changed the rectangle; otherwise the
    // full header is returned.
    return rcLeft == rcUntouched ? rcHeader : rcLeft;
}

// Works from the rectangles of the last layout, so the scroll offset must still be the one they
// were placed with. Items shrunk to fit are not scrolled.
void CKTKTabPaintManager::EnsureVisible(CKTKTabManager* pManager, CKTKTabManagerItem* pItem)
{
    CRect rcHeader = pManager->GetHeaderRect();
    CRect rcItem = pItem->GetRect();
    if (rcHeader.IsRectEmpty() || rcItem.IsRectEmpty() || m_tabLayout == ktkTabLayoutSizeToFit)
        return;
    int nMarginLeft = m_pAppearanceSet->GetHeaderMargin().left;
    int nOffset = pManager->GetScrollOffset();
    BOOL bHorizontal = pManager->IsHorizontal();
    int nHeaderStart = bHorizontal ? rcHeader.left : rcHeader.top;
    int nHeaderEnd = bHorizontal ? rcHeader.right : rcHeader.bottom;
    int nItemStart = bHorizontal ? rcItem.left : rcItem.top;
    int nItemEnd = bHorizontal ? rcItem.right : rcItem.bottom;
    // The start is tested first and wins when an item overhangs both ends. With header 0 to 300,
    // margin 2 and offset -50, an item starting at -30 gives -18 and lands at 2. With offset 0, an
    // item ending at 340 gives -42 and ends at 298, two pixels inside.
    if (nItemStart < nHeaderStart)
        pManager->SetScrollOffset(nMarginLeft + nOffset + nHeaderStart - nItemStart);
    else if (nItemEnd > nHeaderEnd)
        pManager->SetScrollOffset(nOffset + nHeaderEnd - nItemEnd - 2);
}
