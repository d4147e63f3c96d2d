// The dock bar's rows: each row's bars keep their preferred places where
// they can, overlaps are pushed apart, a row too long shrinks its bars or
// sends its last bar on to a further row of this layout only.

#include <algorithm>
#include <list>

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarTypes.h"
#include "toolkit/commandbars/DockBar.h"
#include "toolkit/commandbars/DockContext.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/ToolBar.h"

namespace {

// The side is far longer than any row when stretched.
constexpr int kStretchedLength = 32767;

// Swaps the two axes, so one set of arithmetic along x serves vertical rows too: (5,30,25,130)
// becomes (30,5,130,25). A second call restores the rectangle.
CRect Mirrored(const CRect& rc)
{
    return CRect(rc.top, rc.left, rc.bottom, rc.right);
}

int Along(const CSize& size, BOOL bHorizontal)
{
    return bHorizontal ? size.cx : size.cy;
}

} // namespace

DWORD CKTKDockBar::GetDockMode(BOOL bHorizontal, CKTKToolBar* pBar) const
{
    DWORD dwMode = bHorizontal ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK;
    if (pBar->GetFlags() & ktkBarFlagStretched)
        dwMode |= LM_STRETCH;
    // While customizing (but for quick customization) every control shows.
    const BOOL bCustomizing =
        m_pCommandBars && m_pCommandBars->IsCustomizeMode() && !m_pCommandBars->IsQuickCustomizeMode();
    // LayoutRow also reads this bit to decide whether a bar may shrink below its measured length.
    if ((pBar->GetFlags() & ktkBarFlagHideWrap) && !bCustomizing)
        dwMode |= ktkLayoutHideWrapped;
    return dwMode;
}

// Gathers the visible bars up to each null and lays them out as one row. nOffset is where the next
// row starts across the side, so rows stack in array order. Bars after the last null would not be
// laid out.
CSize CKTKDockBar::CalcDockBarLayout(int nLength, DWORD dwMode, AFX_SIZEPARENTPARAMS* pLayout)
{
    const BOOL bStretch = (dwMode & LM_STRETCH) != 0;
    CSize size(bStretch && (dwMode & LM_HORZ) ? kStretchedLength : 0,
               bStretch && !(dwMode & LM_HORZ) ? kStretchedLength : 0);
    const BOOL bHorizontal = IsHorizontal();
    CBarMoves moves;
    // Without a batch handle in pLayout this is a measuring pass: LayoutRow returns before it
    // commits a layout or moves a window.
    moves.bPlacing = pLayout && pLayout->hDWP;

    int nOffset = 0;
    std::vector<CKTKToolBar*> arrRow;
    for (int i = 1; i < GetCount(); i++) {
        CKTKToolBar* pBar = m_arrBars[i];
        if (pBar) {
            if (pBar->IsBarVisible())
                arrRow.push_back(pBar);
            continue;
        }
        // A row of hidden bars takes no room, though its entries stay in the array.
        if (arrRow.empty())
            continue;
        const int nThickness = LayoutRowWithWrap(arrRow, nOffset, nLength, bHorizontal, moves);
        arrRow.clear();
        if (nThickness == 0)
            continue;
        nOffset += nThickness;
        if (bHorizontal)
            size.cy = std::max(static_cast<int>(size.cy), nOffset);
        else
            size.cx = std::max(static_cast<int>(size.cx), nOffset);
    }
    // The bars have their own batch, apart from the one in pLayout, because the windows of one
    // batch must share a parent and these are children of the dock bar.
    if (moves.hDWP)
        ::EndDeferWindowPos(moves.hDWP);
    return size;
}

int CKTKDockBar::LayoutRowWithWrap(const std::vector<CKTKToolBar*>& arrRow, int nOffset, int nLength,
                                   BOOL bHorizontal, CBarMoves& moves)
{
    // Laying a bar out may take a selected list item back, which tells the
    // site, which may delete the bar: the row's bars stay readable until
    // the row is done, and one no longer docked here is left out.
    std::list<CKTKHeldReference> holds;
    for (CKTKToolBar* pBar : arrRow)
        holds.emplace_back(pBar);
    int nTotal = 0;
    std::vector<CKTKToolBar*> arrWorking = arrRow;
    while (!arrWorking.empty()) {
        // If A, B and C don't fit and C is last along the side, C goes to the overflow and A and B
        // are tried again; C then forms a row after them. The loop ends because LayoutRow doesn't
        // ask a single bar to leave. m_arrBars is untouched, so the next layout starts from the
        // full row again.
        std::vector<CKTKToolBar*> arrOverflow;
        int nThickness;
        int nLeaving = -1;
        while ((nThickness = LayoutRow(arrWorking, nOffset, nLength, bHorizontal, moves, nLeaving)) == -1) {
            arrOverflow.push_back(arrWorking[nLeaving]);
            arrWorking.erase(arrWorking.begin() + nLeaving);
        }
        nOffset += nThickness;
        nTotal += nThickness;
        arrWorking = std::move(arrOverflow);
    }
    return nTotal;
}

int CKTKDockBar::LayoutRow(const std::vector<CKTKToolBar*>& arrRow, int nOffset, int nLength, BOOL bHorizontal,
                           CBarMoves& moves, int& nLeaving)
{
    const auto docked = [this](const CKTKToolBar* pBar) { return pBar->GetDockBar() == this; };
    CDockInfoArray arrInfo;
    for (int i = 0; i < static_cast<int>(arrRow.size()); i++) {
        CKTKToolBar* pBar = arrRow[i];
        if (!docked(pBar))
            continue;
        const CSize size = pBar->CalcDockingLayout(nLength, GetDockMode(bHorizontal, pBar), 0);
        // Checked again because the measuring call itself may have undocked the bar.
        if (!docked(pBar))
            continue;
        const CKTKDockContext* pDockContext = pBar->GetDockContext();
        const CRect rcPreferred = pDockContext ? pDockContext->GetPreferredDockRect() : CRect(0, 0, 0, 0);
        // The preferred rectangle decides the place along the side, and the row's offset the place
        // across it.
        const CPoint pt = bHorizontal ? CPoint(rcPreferred.left, nOffset) : CPoint(nOffset, rcPreferred.top);
        const CRect rc(pt, size);
        arrInfo.push_back({pBar, rc, rc, i, 0, 0});
    }

    // The rest works along x.
    if (!bHorizontal)
        for (DOCK_INFO& info : arrInfo)
            info.rcBar = Mirrored(info.rcBar);
    // Bars with the same start keep their array order. From here a position in arrInfo is a place
    // along the side, while nIndex still points into arrRow.
    std::stable_sort(arrInfo.begin(), arrInfo.end(),
                     [](const DOCK_INFO& a, const DOCK_INFO& b) { return a.rcBar.left < b.rcBar.left; });

    const int nCount = static_cast<int>(arrInfo.size());
    // Overlaps: a bar moves off its neighbour, except that a bar docked
    // earlier stays when the neighbour kept its place.
    std::vector<bool> bMoved(nCount, false);
    for (int k = 1; k < nCount; k++) {
        DOCK_INFO& info = arrInfo[k];
        const DOCK_INFO& prev = arrInfo[k - 1];
        // Take A at 50 to 150 with index 1 and B at 120 to 170 with index 0. B has the lower index
        // and A has not moved, so B stays although they overlap; the next pass settles it.
        if (info.rcBar.left >= prev.rcBar.right || (info.nIndex < prev.nIndex && !bMoved[k - 1]))
            continue;
        info.rcBar.OffsetRect(prev.rcBar.right - info.rcBar.left, 0);
        bMoved[k] = true;
    }
    std::fill(bMoved.begin(), bMoved.end(), false);
    int nLimit = nLength;
    // From the far end back, bars are pushed towards the start. In the example the limit is 120
    // when A is reached, so A moves to 20 to 120 and B keeps its place.
    for (int k = nCount - 1; k >= 0; k--) {
        DOCK_INFO& info = arrInfo[k];
        const bool bKeep = k + 1 < nCount && info.nIndex < arrInfo[k + 1].nIndex && !bMoved[k + 1];
        if (info.rcBar.right > nLimit && !bKeep) {
            info.rcBar.OffsetRect(nLimit - info.rcBar.right, 0);
            bMoved[k] = true;
        }
        nLimit = info.rcBar.left;
    }
    nLimit = 0;
    // The last pass clears negative starts and the overlaps still left. It can push bars past
    // nLength, which the shrinking below deals with.
    for (DOCK_INFO& info : arrInfo) {
        if (info.rcBar.left < nLimit)
            info.rcBar.OffsetRect(nLimit - info.rcBar.left, 0);
        nLimit = info.rcBar.right;
    }

    // Too long: the bars shrink towards their minimum lengths.
    if (nCount > 0 && arrInfo.back().rcBar.right > nLength) {
        int nTotalMin = 0;
        for (DOCK_INFO& info : arrInfo) {
            const DWORD dwMode = GetDockMode(bHorizontal, info.pBar);
            // A layout at length 1 yields the smallest length of a bar that hides wrapped
            // controls. Other bars can't shrink, so their present length is their minimum.
            info.nMinLength = (dwMode & ktkLayoutHideWrapped) && docked(info.pBar)
                                  ? Along(info.pBar->CalcDockingLayout(1, dwMode, 0), bHorizontal)
                                  : info.rcBar.Width();
            // This is the room the bars before this one need at least, so its start may not fall
            // below it.
            info.nTotalMinLength = nTotalMin;
            nTotalMin += info.nMinLength;
        }
        nLimit = nLength;
        // Works back from the far end, cutting each bar to what is left. With a length of 200, A
        // at 0 to 120 (minimum 40) and B at 120 to 240 (minimum 50, preferred start 120), B
        // becomes 120 to 200 and A stays.
        for (int k = nCount - 1; k >= 0; k--) {
            DOCK_INFO& info = arrInfo[k];
            const int nPreferred = bHorizontal ? info.rcPreferred.left : info.rcPreferred.top;
            int nLeft = std::min(static_cast<int>(info.rcBar.left), nPreferred);
            nLeft = std::max(nLeft, nLimit - info.rcBar.Width());
            nLeft = std::max(nLeft, info.nTotalMinLength);
            nLeft = std::min(nLeft, nLimit - info.nMinLength);
            // With minimums of 120 and 90 in a length of 200, the second bar would have to start
            // at 110, before the 120 the first needs. The bar to leave is the last along the side,
            // whichever bar the loop has reached.
            if ((nLimit - nLeft < info.nMinLength || nLeft < info.nTotalMinLength) && nCount > 1) {
                nLeaving = arrInfo.back().nIndex;
                return -1;
            }
            // A lone bar with a minimum of 300 in a length of 200 gets a start of -100 here; it is
            // cut to 0 to 200 instead.
            info.rcBar.left = std::max(nLeft, 0);
            info.rcBar.right = nLimit;
            nLimit = info.rcBar.left;
        }
    }

    if (!bHorizontal)
        for (DOCK_INFO& info : arrInfo)
            info.rcBar = Mirrored(info.rcBar);
    int nThickness = 0;
    for (const DOCK_INFO& info : arrInfo) {
        if (!docked(info.pBar))
            continue;
        const int nBarLength = bHorizontal ? info.rcBar.Width() : info.rcBar.Height();
        // A bar can grow thicker at its final length, so it is measured again. The row's greatest
        // thickness must be known before the loop below commits any bar with it.
        const CSize size = info.pBar->CalcDockingLayout(nBarLength, GetDockMode(bHorizontal, info.pBar), 0);
        if (docked(info.pBar))
            nThickness = std::max(nThickness, static_cast<int>(bHorizontal ? size.cy : size.cx));
    }
    if (!moves.bPlacing)
        return nThickness;

    for (int k = 0; k < nCount; k++) {
        DOCK_INFO& info = arrInfo[k];
        CKTKToolBar* pBar = info.pBar;
        if (!docked(pBar))
            continue;
        DWORD dwMode = GetDockMode(bHorizontal, pBar) | LM_COMMIT;
        CRect rc = info.rcBar;
        if (pBar->GetFlags() & ktkBarFlagStretchedShared) {
            // Closes the gaps on both sides.
            if (bHorizontal) {
                // The neighbours' places in arrInfo are the limits: a bar at 120 to 220 between
                // one ending at 80 and one starting at 300 becomes 80 to 300. At the ends of the
                // row the limits are 0 and nLength.
                rc.right = k + 1 < nCount ? arrInfo[k + 1].rcBar.left : nLength;
                rc.left = k > 0 ? std::min(rc.left, arrInfo[k - 1].rcBar.right) : 0;
            } else {
                rc.bottom = k + 1 < nCount ? arrInfo[k + 1].rcBar.top : nLength;
                rc.top = k > 0 ? std::min(rc.top, arrInfo[k - 1].rcBar.bottom) : 0;
            }
            dwMode |= LM_STRETCH;
        }
        const CSize size =
            pBar->CalcDockingLayout(bHorizontal ? rc.Width() : rc.Height(), dwMode, nThickness);
        if (!docked(pBar))
            continue;
        // The committed size may differ from the one asked for, so the window takes that size and
        // keeps the corner.
        rc = CRect(rc.TopLeft(), size);
        if (CKTKDockContext* pDockContext = pBar->GetDockContext())
            pDockContext->SetPreferredSide(GetPosition());
        CRect rcWindow;
        pBar->GetWindowRect(&rcWindow);
        ScreenToClient(&rcWindow);
        if (rcWindow != rc) {
            // The batch is begun at the first real move and is shared by later rows;
            // CalcDockBarLayout ends it. GetCount is just a starting size, as the batch can grow.
            if (!moves.hDWP)
                moves.hDWP = ::BeginDeferWindowPos(GetCount());
            // The handle returned replaces the old one, since DeferWindowPos may hand back a
            // different one.
            moves.hDWP = ::DeferWindowPos(moves.hDWP, pBar->m_hWnd, nullptr, rc.left, rc.top, rc.Width(),
                                          rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            pBar->Redraw();
        }
    }
    return nThickness;
}

LRESULT CKTKDockBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    // A hidden dock bar leaves the parent's remaining rectangle as it is.
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    CRect rect = pLayout->rect;
    const BOOL bHorizontal = IsHorizontal();
    DWORD dwMode = bHorizontal ? LM_HORZ | LM_HORZDOCK | LM_STRETCH : LM_VERTDOCK | LM_STRETCH;
    if ((m_dwStyle & CBRS_FLOATING) && (m_dwStyle & CBRS_SIZE_DYNAMIC))
        dwMode = LM_HORZ | LM_MRUWIDTH | LM_STRETCH;
    if (!pLayout->bStretch)
        dwMode &= ~LM_STRETCH;

    CSize size = CalcDockBarLayout(bHorizontal ? rect.Width() : rect.Height(), dwMode, pLayout);
    // Brings the stretched length of 32767 down to the room there is, such as 800 in a parent 800
    // wide.
    size.cx = std::min<LONG>(size.cx, rect.Width());
    size.cy = std::min<LONG>(size.cy, rect.Height());
    // The parent's rectangle shrinks by what this side takes, and the next window sized gets the
    // rest. In a height of 0 to 600, a top bar 50 thick moves the top to 50; a bottom bar of that
    // size takes 550 to 600 and moves the bottom to 550.
    if (bHorizontal) {
        pLayout->sizeTotal.cy += size.cy;
        pLayout->sizeTotal.cx = std::max(pLayout->sizeTotal.cx, size.cx);
        if (m_dwStyle & CBRS_ALIGN_TOP) {
            pLayout->rect.top += size.cy;
        } else {
            rect.top = rect.bottom - size.cy;
            pLayout->rect.bottom -= size.cy;
        }
    } else {
        pLayout->sizeTotal.cx += size.cx;
        pLayout->sizeTotal.cy = std::max(pLayout->sizeTotal.cy, size.cy);
        if (m_dwStyle & CBRS_ALIGN_LEFT) {
            pLayout->rect.left += size.cx;
        } else {
            rect.left = rect.right - size.cx;
            pLayout->rect.right -= size.cx;
        }
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    // Without a batch handle the parent is just measuring, and sizeTotal and the reduced rectangle
    // are the whole result.
    if (pLayout->hDWP) {
        // A dock bar already in its place is not moved again.
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        GetParent()->ScreenToClient(&rcWindow);
        if (rcWindow != rect)
            AfxRepositionWindow(pLayout, m_hWnd, &rect);
        // Done even when the dock bar stays put, because the bars inside may have moved and
        // uncovered background.
        Invalidate(FALSE);
    }
    return 0;
}
