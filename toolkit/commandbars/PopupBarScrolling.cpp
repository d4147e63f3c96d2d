// A popup that stays too tall for its place scrolls: the items between a
// scroll-up strip at the top and a scroll-down strip at the bottom, moved
// by timers while the mouse rests on a strip or by keyboard selection.

#include "toolkit/commandbars/PopupBar.h"

#include <algorithm>

#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ColorManager.h"

namespace {

// Colour-table index of button text.
constexpr int kColorButtonText = 18;

// Touches only the ktkHidePopup bit and keeps the control's other hide flags, so a control
// unhidden here can still be invisible for another reason. The layout loops therefore ask
// IsVisible afterwards.
void SetPopupHidden(CKTKControl* pControl, BOOL bHidden)
{
    const DWORD dwHideFlags = pControl->GetHideFlags();
    pControl->SetHideFlags(bHidden ? dwHideFlags | ktkHidePopup : dwHideFlags & ~static_cast<DWORD>(ktkHidePopup));
}

// A popup shorter than its borders and strips leaves no room: the control
// is then as high as nothing, never negative.
void MoveControl(CKTKControl* pControl, int nTop, int nHeight)
{
    CRect rc = pControl->GetRect();
    rc.top = nTop;
    rc.bottom = nTop + std::max(nHeight, 0);
    pControl->SetRect(rc);
}

} // namespace

// Works from one fixed end. Top-down, m_nFirstVisible is the input and m_nLastVisibleEnd the
// result; with bFromBottom it is the other way round. Items from m_nFirstVisible up to, but not
// including, m_nLastVisibleEnd stay in view, and those on either side get ktkHidePopup. Without
// pSize the current client area is used.
void CKTKPopupBar::LayoutScrolledItems(const CSize* pSize, BOOL bFromBottom, BOOL bRedraw)
{
    const CLayoutScope layoutScope(this);
    CSize sz;
    if (pSize) {
        sz = *pSize;
    } else {
        CRect rcClient;
        GetClientRect(&rcClient);
        sz = rcClient.Size();
    }
    // Both strips start empty and are set again only where items remain hidden on that side. Mouse
    // tracking and triangle drawing take an empty rectangle as "no strip".
    m_scrollDown.rc.SetRectEmpty();
    m_scrollUp.rc.SetRectEmpty();

    CKTKPaintManager* pPaintManager = GetPaintManager();
    CRect rcBorders = GetBorders();
    // Only the heights of the old gripper rectangles count here. They are moved to their new
    // places at the end with the same heights, so repeated layouts do not add up.
    rcBorders.top += m_rcTearOffGripper.Height();
    rcBorders.bottom += m_rcResizeGripper.Height();
    CKTKControl* pExpand = nullptr;
    int nExpandHeight = 0;
    CClientDC dc(m_hWnd ? this : nullptr);
    if (m_bHiddenControls) {
        pExpand = GetExpandButton(TRUE);
        nExpandHeight = pPaintManager->DrawSpecialControl(&dc, ktkSpecialPopupExpand, pExpand, this, FALSE, 0).cy;
        rcBorders.bottom += nExpandHeight;
        // Kept out of the item loops, because the button gets its own band below the items. The
        // flag is taken off again once the items are placed.
        pExpand->SetHideFlags(pExpand->GetHideFlags() | ktkHideApplication);
    }
    const int nSeparator = pPaintManager->DrawCommandBarSeparator(&dc, this, nullptr, FALSE).cy;
    const int nLeft = rcBorders.left;
    const int nRight = sz.cx - rcBorders.right;
    const int nCount = m_pControls->GetCount();

    if (!bFromBottom) {
        // One hidden item would not be worth a strip.
        if (m_nFirstVisible == 1)
            m_nFirstVisible = 0;
        int y = rcBorders.top;
        if (m_nFirstVisible != 0) {
            m_scrollUp.rc = CRect(nLeft, y, nRight, y + kScrollAreaHeight);
            y += kScrollAreaHeight;
        }
        for (int i = 0; i < m_nFirstVisible && i < nCount; i++)
            SetPopupHidden(m_pControls->GetAt(i), TRUE);
        // Room for the lower strip is kept free even if all the rest turns out to fit. With a
        // client height of 200, a bottom border of 3 and a strip of, say, 12, items must end at
        // 185 or above.
        const int nLimit = sz.cy - rcBorders.bottom - kScrollAreaHeight;
        BOOL bFirst = TRUE;
        int nStop = m_nFirstVisible;
        for (; nStop < nCount; nStop++) {
            CKTKControl* pControl = m_pControls->GetAt(nStop);
            SetPopupHidden(pControl, FALSE);
            if (!pControl->IsVisible())
                continue;
            // A separator needs an item above it, so the first item placed gets no gap even when
            // it begins a group.
            const int nTop = y + (pControl->GetBeginGroup() && !bFirst ? nSeparator : 0);
            const int nHeight = pControl->GetRect().Height();
            if (nTop + nHeight > nLimit) {
                // A single tall item still shows, filling the space.
                if (bFirst) {
                    MoveControl(pControl, nTop, sz.cy - rcBorders.bottom - nTop);
                    // Counts the tall item as shown, so that the hiding loop below starts after
                    // it.
                    nStop++;
                }
                break;
            }
            MoveControl(pControl, nTop, nHeight);
            y = nTop + nHeight;
            bFirst = FALSE;
        }
        // The item at nStop was unhidden to be measured but did not fit, so hiding starts with
        // that item itself.
        for (int i = nStop; i < nCount; i++)
            SetPopupHidden(m_pControls->GetAt(i), TRUE);
        m_nLastVisibleEnd = nStop;
        if (nStop != nCount)
            m_scrollDown.rc = CRect(nLeft, sz.cy - rcBorders.bottom - kScrollAreaHeight, nRight, sz.cy - rcBorders.bottom);
    } else {
        // Mirrors the rule for the top: with 10 items and an end of 9, only the last would be
        // hidden, so the end becomes 10 and no lower strip is needed.
        if (m_nLastVisibleEnd == nCount - 1)
            m_nLastVisibleEnd = nCount;
        int y = sz.cy - rcBorders.bottom;
        if (m_nLastVisibleEnd != nCount) {
            m_scrollDown.rc = CRect(nLeft, y - kScrollAreaHeight, nRight, y);
            y -= kScrollAreaHeight;
        }
        for (int i = m_nLastVisibleEnd; i < nCount; i++)
            SetPopupHidden(m_pControls->GetAt(i), TRUE);
        BOOL bFirst = TRUE;
        int nStop = m_nLastVisibleEnd - 1;
        for (; nStop >= 0; nStop--) {
            CKTKControl* pControl = m_pControls->GetAt(nStop);
            SetPopupHidden(pControl, FALSE);
            if (!pControl->IsVisible())
                continue;
            const int nHeight = pControl->GetRect().Height();
            // The upper strip's room is kept free in the same way, whether or not items stay
            // hidden above.
            if (y - nHeight < rcBorders.top + kScrollAreaHeight) {
                if (bFirst) {
                    MoveControl(pControl, rcBorders.top + kScrollAreaHeight, y - rcBorders.top - kScrollAreaHeight);
                    nStop--;
                }
                break;
            }
            MoveControl(pControl, y - nHeight, nHeight);
            y -= nHeight;
            // The separator lies above the item that begins the group, so its room is taken after
            // the item is placed and the next item up ends above the gap.
            if (pControl->GetBeginGroup())
                y -= nSeparator;
            bFirst = FALSE;
        }
        for (int i = 0; i <= nStop; i++)
            SetPopupHidden(m_pControls->GetAt(i), TRUE);
        // nStop is the last index that stays hidden, or -1 when none does. A stop at 2 hides items
        // 0 to 2 and makes 3 the first visible; a stop at -1 gives 0 and no upper strip.
        m_nFirstVisible = nStop + 1;
        if (nStop >= 0)
            m_scrollUp.rc = CRect(nLeft, rcBorders.top, nRight, rcBorders.top + kScrollAreaHeight);
    }

    if (pExpand) {
        // Clears all hide flags, since the loops may also have given the button ktkHidePopup as
        // one of the items outside the view.
        pExpand->SetHideFlags(0);
        pExpand->SetRect(CRect(nLeft, sz.cy - rcBorders.bottom, nRight, sz.cy - rcBorders.bottom + nExpandHeight));
    }
    // The grippers follow the shortened height, the resize one under the
    // expand button as in the full layout.
    m_rcTearOffGripper = CRect(nLeft, rcBorders.top - m_rcTearOffGripper.Height(), nRight, rcBorders.top);
    // With a height of 200, an own border of 3, a button of 10 and a gripper of 8,
    // rcBorders.bottom is 21. The gripper then runs from 189 to 197 and leaves the border its 3.
    const int nGripperTop = sz.cy - rcBorders.bottom + nExpandHeight;
    m_rcResizeGripper = CRect(nLeft, nGripperTop, nRight, nGripperTop + m_rcResizeGripper.Height());
    if (bRedraw)
        Redraw();
}

// An index above the view becomes the first item shown. Any other index becomes the last one, laid
// out upwards from the bottom, and that includes an item already in view.
void CKTKPopupBar::ScrollToControl(int nIndex)
{
    if (nIndex < m_nFirstVisible) {
        m_nFirstVisible = nIndex;
        LayoutScrolledItems(nullptr, FALSE, TRUE);
    } else {
        m_nLastVisibleEnd = nIndex + 1;
        LayoutScrolledItems(nullptr, TRUE, TRUE);
    }
}

// Starts the timer of the strip under the pointer and stops that of a strip the pointer has left.
// A strip that has vanished has an empty rectangle, which contains no point, so its timer stops
// here too.
void CKTKPopupBar::OnScrollMouseMove(CPoint point)
{
    if (!m_bScrolling)
        return;
    // Closing the sub-popup tells the site, which may let this popup go.
    const CKTKHeldReference holdBar(this);
    for (CScrollArea* pArea : {&m_scrollDown, &m_scrollUp}) {
        if (pArea->rc.PtInRect(point)) {
            // A running timer is left alone, because setting it again on every move would keep
            // putting off its next tick.
            if (!pArea->nTimer) {
                pArea->nTimer = SetTimer(pArea->nTimerId, kScrollDelay);
                SetPopupedControl(-1, FALSE);
                if (holdBar.IsLast())
                    return;
            }
        } else if (pArea->nTimer) {
            KillTimer(pArea->nTimerId);
            pArea->nTimer = 0;
        }
    }
}

void CKTKPopupBar::DrawScrollTriangles(CDC* pDC)
{
    const COLORREF clr = KTKGetColorManager()->GetColor(kColorButtonText);
    CBrush brush(clr);
    CPen pen(PS_SOLID, 1, clr);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    for (const CScrollArea* pArea : {&m_scrollDown, &m_scrollUp}) {
        if (pArea->rc.IsRectEmpty())
            continue;
        const CPoint ptCentre = pArea->rc.CenterPoint();
        // With the centre at y 50, the lower triangle has its base at 49 and its tip at 52, the
        // upper one its base at 51 and its tip at 48.
        const int nDirection = pArea == &m_scrollDown ? 1 : -1;
        // 6 px wide and 3 px high, pointing the way the strip scrolls.
        const POINT pts[3] = {{ptCentre.x - 3, ptCentre.y - nDirection * 1},
                              {ptCentre.x + 3, ptCentre.y - nDirection * 1},
                              {ptCentre.x, ptCentre.y + nDirection * 2}};
        pDC->Polygon(pts, 3);
    }
    // The old pen and brush go back before the local ones are destroyed, as GDI objects must not
    // be deleted while selected into a DC.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CKTKPopupBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    // The base class paints first, so that the triangles and grippers land on top of its
    // background.
    CKTKCommandBar::DrawCommandBar(pDC, rcClipBox);
    if (m_bScrolling)
        DrawScrollTriangles(pDC);
    CKTKPaintManager* pPaintManager = GetPaintManager();
    if (!pPaintManager)
        return;
    if (m_bTearOffPopup && m_pControls->GetCount() > 0)
        pPaintManager->DrawTearOffGripper(pDC, m_rcTearOffGripper, m_bTearOffSelected, TRUE);
    if (!m_rcResizeGripper.IsRectEmpty() && m_nResizeKind != 0)
        pPaintManager->DrawResizeGripper(pDC, m_rcResizeGripper, m_nResizeKind);
}
