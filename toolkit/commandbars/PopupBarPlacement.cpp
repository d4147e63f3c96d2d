// Where a popup bar opens: the direction its parent control and bar give
// it, then its rectangle against the exclude rectangle inside the work
// area, with flips, clamps and the height limit that makes it scroll.

#include "toolkit/commandbars/PopupBar.h"

#include <algorithm>

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/MonitorHelper.h"

namespace {

// A control flag: its popup opens to the left.
constexpr DWORD kControlFlagPopupLeft = 0x4;

// Tests the bar's type, which is separate from its position: a popup-type bar can also be
// floating, and is then still treated as a popup.
BOOL IsPopupTypeBar(const CKTKCommandBar* pBar)
{
    return pBar->GetType() == ktkBarTypePopup;
}

} // namespace

// A popup control adjusts the rectangle itself; other controls leave it to their paint manager.
// Without a parent control rc stays as it is.
void CKTKPopupBar::AdjustExcludeRect(CRect& rc, BOOL bVertical)
{
    if (auto* pControlPopup = dynamic_cast<CKTKControlPopup*>(m_pControlPopup))
        pControlPopup->AdjustExcludeRect(rc, bVertical);
    else if (CKTKPaintManager* pPaintManager = m_pControlPopup ? m_pControlPopup->GetPaintManager() : nullptr)
        pPaintManager->AdjustExcludeRect(rc, m_pControlPopup, bVertical);
}

// Without a parent control or bar the flags, exclude rectangle and point keep the values they had.
void CKTKPopupBar::ComputePopupDirection()
{
    if (!m_pControlPopup)
        return;
    CKTKCommandBar* pParentBar = m_pControlPopup->GetParent();
    if (!pParentBar)
        return;
    const BOOL bParentRTL = pParentBar->GetSafeHwnd() && (pParentBar->GetExStyle() & WS_EX_LAYOUTRTL);
    int nFlags = (m_pControlPopup->GetFlags() & kControlFlagPopupLeft) || bParentRTL ? ktkPopupLeft : 0;
    const KTKBarPosition position = pParentBar->GetPosition();
    const BOOL bPopupLike = position == ktkBarPopup || (position == ktkBarFloating && IsPopupTypeBar(pParentBar));
    if ((pParentBar->GetFlags() & ktkBarFlagLargeButtons) && position == ktkBarPopup) {
        // A popup laying out large buttons drops its sub-popups down.
        nFlags |= ktkPopupDropDown;
    } else if (position == ktkBarRight) {
        // Replaces the flags instead of adding to them: a bar docked right has its free space on
        // the left. A bar docked left adds none below, so its popups open to the right unless the
        // control or layout asks for left.
        nFlags = ktkPopupLeft;
    } else if (bPopupLike) {
        // A cascade that already goes left keeps going left; a drop-down
        // aligned by its right edge (an expand popup) is no such cascade.
        auto* pParentPopup = dynamic_cast<CKTKPopupBar*>(pParentBar);
        // Both bits are masked and compared with left alone, so a parent with left and drop-down
        // together does not match.
        if (pParentPopup && (pParentPopup->m_nPopupFlags & (ktkPopupLeft | ktkPopupDropDown)) == ktkPopupLeft)
            nFlags = ktkPopupLeft;
    } else if (position != ktkBarLeft) {
        nFlags |= ktkPopupDropDown;
    }

    // The control's rectangle is in the parent bar's client coordinates; it is adjusted in those
    // and turned into screen coordinates last.
    CRect rcExclude = m_pControlPopup->GetRect();
    if (m_pControlPopup->GetType() == ktkControlComboBox && !IsPopupTypeBar(pParentBar))
        nFlags |= ktkPopupDropDown;
    else
        AdjustExcludeRect(rcExclude, position == ktkBarLeft || position == ktkBarRight || bPopupLike);
    if (pParentBar->GetSafeHwnd())
        pParentBar->ClientToScreen(&rcExclude);

    m_nPopupFlags = nFlags;
    m_rcExclude = rcExclude;
    // A drop-down starts at the control's lower left corner, a side popup at its upper right.
    // Opening to the left is worked out in ComputePopupRect, where the width is known.
    m_ptPopup = nFlags & ktkPopupDropDown ? CPoint(rcExclude.left, rcExclude.bottom)
                                          : CPoint(rcExclude.right, rcExclude.top);
}

// More than a calculation: it may change the popup flags and exclude rectangle, lay the bar out
// again in columns, and set up scrolling. The caller must use the returned size, which can differ
// from cx and cy.
CRect CKTKPopupBar::ComputePopupRect(int x, int y, int cx, int cy)
{
    CKTKMonitorHelper* pMonitors = KTKGetMonitorHelper();
    CRect rcWork;
    CRect rcScreen;
    CRect rcExclude = m_rcExclude;
    if (rcExclude.IsRectEmpty()) {
        const CPoint pt(x, y);
        rcWork = pMonitors->GetWorkArea(pt);
        rcScreen = pMonitors->GetScreenArea(pt);
        // A point on a task bar opens over the whole screen.
        if (rcScreen.PtInRect(pt) && !rcWork.PtInRect(pt))
            rcWork = rcScreen;
    } else {
        rcWork = pMonitors->GetWorkArea(&rcExclude);
        rcScreen = pMonitors->GetScreenArea(&rcExclude);
        // A control outside the work area but on the screen, as on a task bar, gets the whole
        // screen to open in.
        CRect rcCommon;
        if (!rcCommon.IntersectRect(&rcExclude, &rcWork) && rcCommon.IntersectRect(&rcExclude, &rcScreen))
            rcWork = rcScreen;
    }
    // The lowest pixels of the work area stay free.
    rcWork.bottom -= 5;

    const BOOL bColumns = IsMultiColumn() || (m_pCommandBars && m_pCommandBars->GetCommandBarsOptions()->bPopupColumns);
    BOOL bLimited = FALSE;
    if (m_nMaxHeight > 0 && m_nMaxHeight < cy) {
        // From here on, bLimited means that the height no longer holds all items, which is what
        // turns on scrolling at the end.
        cy = m_nMaxHeight;
        bLimited = TRUE;
    }

    const BOOL bPoint = rcExclude.top == rcExclude.bottom;
    // The vertical place; FALSE when the popup fitted at once.
    auto placeVertically = [&]() {
        if (bPoint) {
            if (m_nPopupFlags & ktkPopupUpward)
                y -= cy;
            if (y > rcWork.bottom) {
                y -= cy;
                return FALSE;
            }
        }
        if (y + cy <= rcWork.bottom)
            return FALSE;
        if (rcExclude.Height() == 0) {
            // The absolute y against half the work height.
            if (y < (rcWork.bottom - rcWork.top) / 2)
                y = rcWork.bottom;
            // The popup ends at y, and the clamp keeps its top in view when it is taller than the
            // room above.
            y = std::max(y - cy, static_cast<int>(rcWork.top));
        } else if (!(m_nPopupFlags & ktkPopupDropDown)) {
            // A side popup may overlap its control's height, so it just slides up: with the work
            // area ending at 1035 and a height of 300, it starts at 735.
            y = std::max(rcWork.bottom - cy, rcWork.top);
        } else {
            // Flips above the control. For a control at 800 to 822 and a height of 300, 822 + 300
            // passes 1035, so the popup goes to 500.
            y = rcExclude.top - cy;
            if (y < rcWork.top) {
                if (bColumns) {
                    // Fits neither below nor above: a popup with columns becomes a side popup,
                    // which can use the full work height. The exclude rectangle is taken afresh
                    // because it is adjusted differently for a side popup.
                    m_nPopupFlags &= ~ktkPopupDropDown;
                    CKTKCommandBar* pParentBar = GetParentBar();
                    if (m_pControlPopup && pParentBar &&
                        (m_pControlPopup->GetType() != ktkControlComboBox || IsPopupTypeBar(pParentBar))) {
                        rcExclude = m_pControlPopup->GetRect();
                        AdjustExcludeRect(rcExclude, TRUE);
                        if (pParentBar->GetSafeHwnd())
                            pParentBar->ClientToScreen(&rcExclude);
                        m_rcExclude = rcExclude;
                    }
                    y = rcWork.bottom - cy;
                    if (!(m_nPopupFlags & ktkPopupLeft))
                        x = rcExclude.right;
                    y = std::max(y, static_cast<int>(rcWork.top));
                } else {
                    bLimited = TRUE;
                    // Without columns the popup is cut to the side with more room. In a work area
                    // of 0 to 1035, a control at 800 to 822 has its centre at 811, below the
                    // middle at 517, so the popup gets the 800 pixels above it.
                    if ((rcWork.bottom - rcWork.top) / 2 < rcExclude.CenterPoint().y) {
                        cy = rcExclude.top - rcWork.top;
                        y = rcWork.top;
                    } else {
                        y = rcExclude.bottom;
                        cy = rcWork.bottom - y;
                    }
                }
            }
        }
        return TRUE;
    };

    if (placeVertically() && y + cy > rcWork.bottom && y == rcWork.top) {
        if (bColumns) {
            if (!IsMultiColumn() && m_barType == ktkBarTypePopup) {
                // The work height is passed as the length to break the items into columns; the new
                // width must be taken over before the horizontal placement below.
                const CSize sz = CalcDynamicLayout(rcWork.bottom - rcWork.top, 0);
                cx = sz.cx;
                cy = sz.cy;
            }
        } else {
            bLimited = TRUE;
            cy = rcWork.bottom - y;
        }
    }

    const int nExcludeWidth = rcExclude.Width();
    // With both flags the right edges line up: for a control at 500 to 560 and a width of 200, x
    // is 360. With left alone the popup ends where the control begins, and x is 300.
    if (m_nPopupFlags == (ktkPopupLeft | ktkPopupDropDown) && nExcludeWidth != 0)
        x = rcExclude.right - cx;
    else if ((m_nPopupFlags & ktkPopupLeft) && nExcludeWidth != 0)
        x = rcExclude.left - cx;
    else if (m_nPopupFlags & ktkPopupLeft)
        x -= cx;

    if (x + cx > rcWork.right) {
        if (nExcludeWidth == 0 && x > rcWork.right)
            x -= cx;
        else if (nExcludeWidth == 0)
            x = rcWork.right - cx;
        else {
            // A drop-down slides back to the work area's edge; a side popup flips to the other
            // side so as not to cover its control. With a control at 1800 to 1860, an edge at 1920
            // and a width of 200, that gives 1720 or 1600.
            x = ((m_nPopupFlags & ktkPopupDropDown) ? rcWork.right : rcExclude.left) - cx;
            // Kept in the member because sub-popups read it in ComputePopupDirection: a side popup
            // flipped here makes its cascade go on to the left.
            m_nPopupFlags |= ktkPopupLeft;
        }
        x = std::max(x, static_cast<int>(rcWork.left));
    } else if (x < rcWork.left) {
        if (nExcludeWidth == 0 && (m_nPopupFlags & ktkPopupLeft)) {
            x = rcWork.left;
            m_nPopupFlags &= ~ktkPopupLeft;
        } else if (nExcludeWidth != 0) {
            x = (m_nPopupFlags & ktkPopupDropDown) ? rcWork.left : rcExclude.right;
            // The reverse flip: sub-popups no longer inherit the left direction from this popup.
            m_nPopupFlags &= ~ktkPopupLeft;
        }
    }

    m_bScrolling = bLimited && m_barType == ktkBarTypePopup && m_barPosition == ktkBarPopup;
    if (m_bScrolling) {
        // Each placement starts scrolling from the first item again, and the items are laid out
        // for the shortened size.
        m_nFirstVisible = 0;
        const CSize sz(cx, cy);
        LayoutScrolledItems(&sz, FALSE, FALSE);
    } else {
        // Empty rectangles leave no scroll areas behind from an earlier, limited placement.
        m_scrollDown.rc.SetRectEmpty();
        m_scrollUp.rc.SetRectEmpty();
    }
    return CRect(x, y, x + cx, y + cy);
}
