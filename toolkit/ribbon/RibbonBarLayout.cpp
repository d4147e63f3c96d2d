// The ribbon's height and the placing of its rows: caption, system button,
// the controls at both ends of the tab row, the quick-access bar and the
// tab strip. Caption buttons, context headers and groups have files of
// their own.

#include <algorithm>

#include "framework/ControlBarStyles.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/WindowHelpers.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonTypes.h"
#include "toolkit/tabs/TabPaintManager.h"

namespace {

// Room a quick-access row keeps above and below its tallest control.
constexpr int kQuickAccessPadding = 4;
// A hidden group row still leaves this line under the tabs.
constexpr int kHiddenGroupsHeight = 2;
// The tab row keeps this far from both edges of the bar.
constexpr int kTabRowIndent = 2;
// Without a caption row the caption border is this thick.
constexpr int kDefaultBorder = 4;
// A control that begins a group stands this far from the one before.
constexpr int kGroupGap = 6;
// The quick-access bar starts this far after the left tab-row controls.
constexpr int kQuickAccessTabRowGap = 5;
// Commands stop this far from the right end of a row below the ribbon.
constexpr int kQuickAccessBelowEnd = 15;
// The system-drawn caption buttons of a glass frame take this much.
constexpr int kGlassCaptionButtons = 115;
// Three caption buttons as wide as the caption is high.
constexpr int kCaptionButtonCount = 3;
// Between the commands and the customise button in the caption.
constexpr int kCustomizeGap = 12;
// The tab strip needs at least this much room to be shown.
constexpr int kMinTabRowWidth = 6;
// A circular system button leaves this much room before the quick-access
// bar; a caption with hidden tabs puts the bar this far after it.
constexpr int kCircularButtonOverlap = 3;
constexpr int kQuickAccessAfterButton = 15;
// The quick-access bar left of an icon-sized system menu.
constexpr int kSmallIconGap = 10;
// The quick-access bar reaches this far past the customise button, or
// past its last command while that button is hidden.
constexpr int kCustomizeEndRoom = 2;
constexpr int kQuickAccessEndRoom = 12;

// A range test over the system command values: SC_MINIMIZE is 0xF020, SC_MAXIMIZE 0xF030, SC_CLOSE
// 0xF060 and SC_RESTORE 0xF120, so the four caption buttons fall inside it.
BOOL IsCaptionButtonId(int nId)
{
    return nId >= SC_MINIMIZE && nId <= SC_RESTORE;
}

// True for a system button with any style but the automatic one; such a button is laid out in the
// tab row. Without a button the answer is FALSE, so callers that must tell "no button" from
// "circular button" test the pointer as well.
BOOL IsTabLikeButton(const CKTKControl* pSystemButton)
{
    return pSystemButton && pSystemButton->GetStyle() != ktkButtonAutomatic;
}

} // namespace

// One non-zero dimension is enough for the set size to be used as it is, even if the other is
// zero. Only 0 by 0 falls back to a square of the paint manager's minimum height.
CSize CKTKRibbonBar::GetButtonSize() const
{
    if (m_szButtons.cx != 0 || m_szButtons.cy != 0)
        return m_szButtons;
    const int nHeight = GetPaintManager()->GetMinimumControlHeight();
    return CSize(nHeight, nHeight);
}

// The first size that is not 0 by 0 wins: the ribbon's own, then the one in the shared options,
// then the automatic size.
CSize CKTKRibbonBar::GetIconSize() const
{
    if (m_szIcons != CSize(0, 0))
        return m_szIcons;
    if (m_pCommandBars && m_pCommandBars->GetCommandBarsOptions()->szIcons != CSize(0, 0))
        return m_pCommandBars->GetCommandBarsOptions()->szIcons;
    return GetAutoIconSize(FALSE);
}

// The font is selected into the DC before measuring, since GetSize measures with that DC. With
// buttons 22 high the row is 26; a visible control 30 high raises it to 34. Hidden controls do not
// count. Before the window exists a screen DC is used.
int CKTKRibbonBar::CalcQuickAccessHeight()
{
    CClientDC dc(m_hWnd ? this : nullptr);
    CKTKFontDC font(&dc, GetPaintManager()->GetCommandBarFont(this));
    int nHeight = GetButtonSize().cy + kQuickAccessPadding;
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); ++i) {
        CKTKControl* pControl = m_pQuickAccessControls->GetAt(i);
        if (pControl->IsVisible())
            nHeight = std::max(nHeight, static_cast<int>(pControl->GetSize(&dc).cy) + kQuickAccessPadding);
    }
    return nHeight;
}

// Works out the height for the width nLength. Controls are moved only when dwMode has LM_COMMIT,
// so a pass that only measures leaves their rectangles as they were.
CSize CKTKRibbonBar::CalcDockingLayout(int nLength, DWORD dwMode, int)
{
    // Cleared before the layout so that the test after it sees only changes made during this pass.
    m_bGroupReducedChanged = FALSE;

    // A minimum height of -1 means that the minimum width serves for both directions.
    const int nMinHeight = m_nMinVisibleHeight == -1 ? m_nMinVisibleWidth : m_nMinVisibleHeight;
    CWnd* pSite = GetSite();
    const BOOL bVisible =
        nLength >= m_nMinVisibleWidth && (!pSite || KTKWindowRectFromWnd(pSite).Height() >= nMinHeight);
    // Crossing the minimum size in either direction changes the frame as well, so its
    // recalculation is requested, once per change rather than on each pass.
    if (bVisible != m_bRibbonBarVisible) {
        m_bRibbonBarVisible = bVisible;
        if (CKTKCommandBarsFrameHook* pFrameHook = GetFrameHook())
            pFrameHook->DelayRecalcFrame();
    }
    if (!bVisible)
        return CSize(nLength, 0);

    // The caption height reads the quick-access height: measured first.
    m_nQuickAccessHeight = CalcQuickAccessHeight();
    int nHeight = GetCaptionHeight() + GetDwmBorderHeight() + GetVisibleGroupsHeight() + GetTabsHeight();
    // A quick-access row below the groups closes the ribbon itself, with one pixel more; the thin
    // line under the tabs is needed only when neither that row nor the groups follow.
    if (m_bShowQuickAccessBelow)
        nHeight += m_nQuickAccessHeight + 1;
    else if (!IsGroupsVisible())
        nHeight += kHiddenGroupsHeight;

    if (dwMode & LM_COMMIT)
        RepositionControls(nLength, nHeight);
    if (m_bGroupReducedChanged) {
        UpdateControlsCmdUI();
        m_bGroupReducedChanged = FALSE;
    }
    // The request stays pending through measuring passes and is served by the first one that
    // commits, when the rectangles are up to date. The bit is cleared before Redraw, so it is
    // served once.
    if ((m_dwLayoutFlags & ktkBarRedrawPending) && (dwMode & LM_COMMIT)) {
        m_dwLayoutFlags &= ~static_cast<DWORD>(ktkBarRedrawPending);
        Redraw();
    }
    return CSize(nLength, nHeight);
}

// Places the rows in an order that matters: each step hands the next its free x position. System
// button and left controls come first, then the quick-access bar, the right controls, and the tab
// strip in what is left between them. Caption buttons and context headers follow once those
// rectangles are final.
void CKTKRibbonBar::RepositionControls(int nWidth, int)
{
    CClientDC dc(m_hWnd ? this : nullptr);
    CKTKFontDC font(&dc, GetPaintManager()->GetCommandBarFont(this));
    const int nTabsHeight = GetTabsHeight();
    const BOOL bCaption = IsCaptionVisible();
    const int nDwm = GetDwmBorderHeight();

    CRect rcTabs(kTabRowIndent, 0, nWidth - kTabRowIndent, nTabsHeight);
    CRect rcGroups(0, nTabsHeight, nWidth, nTabsHeight + GetVisibleGroupsHeight());
    int nBorder = kDefaultBorder;
    if (bCaption) {
        CKTKCommandBarsFrameHook* pFrameHook = GetFrameHook();
        nBorder = pFrameHook ? pFrameHook->GetFrameBorder() : 0;
        // The caption reaches past the bar by the frame border on the left, top and right, hence
        // the negative coordinates.
        m_rcCaption.SetRect(-nBorder, nDwm - nBorder, nWidth + nBorder, nDwm + GetCaptionHeight());
        // Works out to the bottom of the caption. With a border of 8, a caption height of 30 and
        // no DWM border, the rectangle runs from -8 to 30 and is 38 high; 38 + 0 - 8 moves the
        // rows down by 30.
        const int nShift = m_rcCaption.Height() + nDwm - nBorder;
        rcTabs.OffsetRect(0, nShift);
        rcGroups.OffsetRect(0, nShift);
        m_rcCaptionText.SetRect(0, 0, nWidth, m_rcCaption.bottom);
        m_rcHeader = m_rcCaptionText;
        if (!pFrameHook)
            m_rcCaptionText.SetRectEmpty();
    } else {
        m_rcCaption.SetRectEmpty();
        m_rcCaptionText.SetRectEmpty();
        m_rcHeader.SetRectEmpty();
    }

    // The layout hides and shows these itself: their own bits do not keep
    // them out of the lists.
    const DWORD dwLayoutBits = ktkRibbonHideNoRoom | ktkRibbonHideLayout;
    CArray<CKTKControl*, CKTKControl*> arrQuickAccess;
    CArray<CKTKControl*, CKTKControl*> arrTabRow;
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        // Taken without a visibility test: RepositionQuickAccess has to reach hidden commands too,
        // to show them again when there is room.
        if (IsQuickAccessControl(pControl))
            arrQuickAccess.Add(pControl);
        else if (pControl->IsVisible(dwLayoutBits) && !pControl->GetRibbonGroup() &&
                 !IsCaptionButtonId(pControl->GetID()) && pControl != m_pControlSystemButton &&
                 !IsScrollButton(pControl) && pControl != static_cast<CKTKControl*>(m_pControlTab))
            arrTabRow.Add(pControl);
    }

    // With tabs 24 and a quick-access row 26 high, a circular button gives 24 + 26 - 3 = 47, which
    // is also the width RepositionSystemButton gives that button. The overlap is added back below,
    // so the bar starts at 50.
    const int nQuickAccessLeft = m_pControlSystemButton && !IsTabLikeButton(m_pControlSystemButton)
                                     ? nTabsHeight + m_nQuickAccessHeight - kCircularButtonOverlap
                                     : ::GetSystemMetrics(SM_CXSMICON) + kSmallIconGap;
    if (m_bShowQuickAccess && m_bShowQuickAccessBelow)
        m_rcQuickAccess.SetRect(0, rcGroups.bottom, nWidth, rcGroups.bottom + m_nQuickAccessHeight);
    else
        m_rcQuickAccess.SetRect(nQuickAccessLeft + kCircularButtonOverlap, m_rcCaption.top + nBorder - 2,
                                m_rcCaption.right, m_rcCaption.top + nBorder + m_nQuickAccessHeight - 3);

    // Must run before m_rcQuickAccess.left is read: with hidden tabs it may move that edge to make
    // room for the button.
    int x = RepositionSystemButton(&dc, rcTabs, nBorder, nQuickAccessLeft);
    RepositionLeftTabRowControls(&dc, arrTabRow, rcTabs, nWidth, x);

    // Without a caption the bar has no row of its own and shares the tab row, after the left
    // controls.
    const BOOL bOnTabRow = m_bShowQuickAccess && !m_bShowQuickAccessBelow && !bCaption;
    if (bOnTabRow)
        m_rcQuickAccess.SetRect(x + kQuickAccessTabRowGap, rcTabs.top, m_rcQuickAccess.right, rcTabs.bottom);
    // Right limit for the commands. At a width of 800, a row below the ribbon ends at 785 and a
    // glass caption at 685; a caption rectangle 30 high leaves 800 - 90 = 710. Without a caption
    // that rectangle is empty and the whole width counts.
    int nLimit;
    if (m_bShowQuickAccess && m_bShowQuickAccessBelow)
        nLimit = nWidth - kQuickAccessBelowEnd;
    else if (IsDwmEnabled())
        nLimit = nWidth - kGlassCaptionButtons;
    else
        nLimit = nWidth - kCaptionButtonCount * m_rcCaption.Height();
    const int xQuickAccess = m_rcQuickAccess.left + (m_bShowQuickAccessBelow ? 2 : 0);
    const int xAfterQuickAccess = RepositionQuickAccess(&dc, arrQuickAccess, xQuickAccess, nLimit, bOnTabRow);
    // The right edge was provisional until now. In the caption or the tab row it shrinks to the
    // end of the commands; a row below the ribbon keeps the full width.
    if (!m_bShowQuickAccessBelow)
        m_rcQuickAccess.right = xAfterQuickAccess;
    // Only a bar on the tab row pushes the tab strip to the right; elsewhere x stays at the end of
    // the left controls.
    if (bOnTabRow)
        x = xAfterQuickAccess;

    const int xRight = RepositionRightTabRowControls(&dc, arrTabRow, rcTabs, nWidth);
    if (!m_bTabsVisible)
        rcTabs.bottom = rcTabs.top;
    // With x at 300 and the right controls starting at 305, 305 < 306 leaves the strip no width.
    // It then gets an empty-width rectangle but is not flagged hidden, since the flag below
    // follows m_bTabsVisible alone.
    if (!m_bTabsVisible || xRight < x + kMinTabRowWidth)
        m_rcTabControl.SetRect(0, rcTabs.top, 0, rcTabs.bottom + 1);
    else
        m_rcTabControl.SetRect(x, rcTabs.top, xRight, rcTabs.bottom + 1);
    KTKSetRibbonHideFlag(m_pControlTab, ktkRibbonHideGeneric, !m_bTabsVisible);
    m_pControlTab->SetRect(m_rcTabControl);
    GetTabPaintManager()->RepositionTabControl(m_pControlTab, &dc, m_rcTabControl);

    RepositionGroups(&dc, rcGroups);
    // Reads the quick-access rectangle and narrows m_rcHeader, which was reset above, so it has to
    // come after both.
    RepositionCaptionButtons();
    if (bCaption)
        RepositionContextHeaders();
    else
        RemoveContextHeaders();
}

// In the caption the rectangle's right edge leaves out the width of the customise button, because
// RepositionQuickAccess does not advance past it there. A right edge of 200 and a button 14 wide
// give 216; with the button hidden the end is 212.
int CKTKRibbonBar::GetQuickAccessEnd() const
{
    return m_rcQuickAccess.right + (m_pControlQuickAccess->IsVisible()
                                        ? m_pControlQuickAccess->GetRect().Width() + kCustomizeEndRoom
                                        : kQuickAccessEndRoom);
}

// Returns the x at which the left tab-row controls may start. Besides the case of no button there
// are four: a tab-like button, no caption, a circular button in the caption, and a caption with
// the tabs hidden.
int CKTKRibbonBar::RepositionSystemButton(CDC* pDC, const CRect& rcTabs, int nBorder, int nQuickAccessLeft)
{
    CKTKControl* pButton = m_pControlSystemButton;
    if (!pButton)
        return kTabRowIndent;
    const BOOL bCaption = IsCaptionVisible();
    const int nTabsHeight = GetTabsHeight();
    CRect rc;
    int x;
    if (IsTabLikeButton(pButton)) {
        const CSize sz = pButton->GetSize(pDC);
        const CRect rcMargin = GetRibbonPaintManager()->GetFileButtonMargin();
        // The tab height is added and the top margin taken off again, so the bottom edge is that
        // of the tab row; the margin only lowers the top edge.
        rc.SetRect(rcMargin.left, rcTabs.top + rcMargin.top, rcMargin.left + sz.cx,
                   rcTabs.top + rcMargin.top + nTabsHeight - rcMargin.top);
        x = rcMargin.left + sz.cx + rcMargin.right + 3;
    } else if (!bCaption) {
        const CSize sz = pButton->GetSize(pDC);
        const int nTop = rcTabs.top + (nTabsHeight - sz.cy) / 2;
        rc.SetRect(0, nTop, sz.cx, nTop + sz.cy);
        x = sz.cx;
    } else if (m_bTabsVisible) {
        const int nTop = m_rcCaption.top + nBorder - 1;
        // The circular button takes its size from the row heights, not from GetSize: with
        // nQuickAccessLeft at 47 it is 47 wide and 46 high.
        rc.SetRect(0, nTop, nQuickAccessLeft, nTop + nQuickAccessLeft - 1);
        x = nQuickAccessLeft;
    } else {
        const CSize sz = pButton->GetSize(pDC);
        const int nTop = m_rcCaption.top + (m_rcCaption.Height() - sz.cy) / 2;
        rc.SetRect(0, nTop, sz.cx, nTop + sz.cy);
        x = sz.cx;
        // A bar in the caption has to start after the button's real width; the caller reads this
        // edge only after the call.
        if (!m_bShowQuickAccessBelow)
            m_rcQuickAccess.left = sz.cx + kQuickAccessAfterButton;
    }
    // With neither a caption nor a tab row there is no row for the button to stand in.
    KTKSetRibbonHideFlag(pButton, ktkRibbonHideNoRoom, !bCaption && !m_bTabsVisible);
    pButton->SetRect(rc);
    pButton->SetWrap(TRUE);
    return x;
}

// Goes from left to right, with x as both the start and the resulting end. Right-aligned controls
// are left to RepositionRightTabRowControls.
void CKTKRibbonBar::RepositionLeftTabRowControls(CDC* pDC, const CArray<CKTKControl*, CKTKControl*>& arrControls,
                                                 const CRect& rcTabs, int nWidth, int& x)
{
    const int nTabsHeight = GetTabsHeight();
    for (int i = 0; i < arrControls.GetSize(); ++i) {
        CKTKControl* pControl = arrControls[i];
        if (pControl->GetFlags() & ktkFlagRightAlign)
            continue;
        // Set before the visibility test so that the test sees the present state of the tab row.
        // The no-room bit is ignored in that test, as it may be left from an earlier pass, and is
        // cleared once the control is placed.
        KTKSetRibbonHideFlag(pControl, ktkRibbonHideLayout, !m_bTabsVisible);
        if (!pControl->IsVisible(ktkRibbonHideNoRoom))
            continue;
        const CSize sz = pControl->GetSize(pDC);
        const int nLeft = pControl->GetBeginGroup() ? x + kGroupGap : x;
        const int nTop = rcTabs.top + (nTabsHeight - sz.cy) / 2;
        pControl->SetRect(CRect(nLeft, nTop, nLeft + sz.cx, nTop + sz.cy));
        x = nLeft + sz.cx;
        KTKSetRibbonHideFlag(pControl, ktkRibbonHideNoRoom, FALSE);
        pControl->SetWrap(FALSE);
        pControl->SetRowRect(CRect(kTabRowIndent, rcTabs.top, nWidth - kTabRowIndent, rcTabs.bottom));
    }
}

// Walks the list backwards from the right edge, so the last control ends up outermost: at a width
// of 800, two controls 20 wide start at 780 and 760. Returns the left edge of the last one placed,
// or nWidth if there was none.
int CKTKRibbonBar::RepositionRightTabRowControls(CDC* pDC, const CArray<CKTKControl*, CKTKControl*>& arrControls,
                                                 const CRect& rcTabs, int nWidth)
{
    const int nTabsHeight = GetTabsHeight();
    int xRight = nWidth;
    for (INT_PTR i = arrControls.GetSize() - 1; i >= 0; --i) {
        CKTKControl* pControl = arrControls[i];
        if (!(pControl->GetFlags() & ktkFlagRightAlign))
            continue;
        KTKSetRibbonHideFlag(pControl, ktkRibbonHideLayout, !m_bTabsVisible);
        if (!pControl->IsVisible(ktkRibbonHideNoRoom))
            continue;
        const CSize sz = pControl->GetSize(pDC);
        const int nTop = rcTabs.top + (nTabsHeight - sz.cy) / 2;
        pControl->SetRect(CRect(xRight - sz.cx, nTop, xRight, nTop + sz.cy));
        KTKSetRibbonHideFlag(pControl, ktkRibbonHideNoRoom, FALSE);
        pControl->SetRowRect(CRect(kTabRowIndent, rcTabs.top, nWidth - kTabRowIndent, rcTabs.bottom));
        pControl->SetWrap(TRUE);
        // These controls are packed without gaps, so the group start is cleared on the control
        // itself, not merely passed over here.
        pControl->SetBeginGroup(FALSE);
        xRight -= sz.cx;
    }
    return xRight;
}

// Places the commands from x until one would pass nLimit, and hides that one and those after it.
// Returns the end of the row, which the caller uses as the bar's right edge and, on the tab row,
// as the start of the tab strip.
int CKTKRibbonBar::RepositionQuickAccess(CDC* pDC, const CArray<CKTKControl*, CKTKControl*>& arrControls, int x,
                                         int nLimit, BOOL bOnTabRow)
{
    const BOOL bInCaption = !bOnTabRow && !m_bShowQuickAccessBelow;
    const BOOL bTabLike = IsTabLikeButton(m_pControlSystemButton);
    const BOOL bNoRows = !IsCaptionVisible() && !m_bTabsVisible;
    BOOL bOverflow = FALSE;
    BOOL bCommandPlaced = FALSE;
    // Hidden until a command overflows. As its flag is changed inside the loop, the button is
    // placed in the same pass if it comes after that command in the list.
    KTKSetRibbonHideFlag(m_pControlQuickAccessMore, ktkRibbonHideGeneric, TRUE);
    for (int i = 0; i < arrControls.GetSize(); ++i) {
        CKTKControl* pControl = arrControls[i];
        const BOOL bMore = pControl == m_pControlQuickAccessMore;
        const BOOL bCommand = !bMore && pControl != m_pControlQuickAccess;
        // The no-room bit is rewritten on each pass, so commands come back when the bar grows.
        // After the first overflow it is set even for commands narrow enough to fit, which keeps
        // the visible ones an unbroken run. The customise button, if it follows, is hidden in the
        // same way.
        if (!m_bShowQuickAccess)
            KTKSetRibbonHideFlag(pControl, ktkRibbonHideNoRoom, TRUE);
        else if (!bMore)
            KTKSetRibbonHideFlag(pControl, ktkRibbonHideNoRoom, bOverflow);
        if (bNoRows)
            KTKSetRibbonHideFlag(pControl, ktkRibbonHideNoRoom, TRUE);
        if (pControl == m_pControlQuickAccess && bCommandPlaced && bInCaption && !bTabLike)
            x += kCustomizeGap;
        if (!pControl->IsVisible())
            continue;

        const CSize sz = pControl->GetSize(pDC);
        // The + 1 rounds an odd remainder up: a row 25 high and a control 22 high give an offset
        // of 2.
        int nTop = m_rcQuickAccess.top + (m_rcQuickAccess.Height() - sz.cy + 1) / 2;
        if (bInCaption)
            nTop += bTabLike ? 1 : bCommand ? 2 : 0;
        bCommandPlaced |= bCommand;
        const int nLeft = pControl->GetBeginGroup() ? x + kGroupGap : x;
        // Only commands are held to the limit; the customise and overflow buttons are placed even
        // beyond it. With a limit of 710, a command 22 wide at 700 would end at 722 and is hidden.
        if (bCommand && nLeft + sz.cx > nLimit) {
            KTKSetRibbonHideFlag(pControl, ktkRibbonHideNoRoom, TRUE);
            KTKSetRibbonHideFlag(m_pControlQuickAccessMore, ktkRibbonHideGeneric, FALSE);
            bOverflow = TRUE;
            // The overflow button takes the spot where the hidden command would have started.
            x = nLeft;
            continue;
        }
        pControl->SetRect(CRect(nLeft, nTop, nLeft + sz.cx, nTop + sz.cy));
        KTKSetRibbonHideFlag(pControl, ktkRibbonHideNoRoom, FALSE);
        pControl->SetWrap(FALSE);
        pControl->SetRowRect(m_rcQuickAccess);
        // In the caption and below the ribbon the two special buttons do not move x, so the
        // returned end is that of the commands. On the tab row they count, or the tab strip would
        // start over them.
        if (bCommand || bOnTabRow)
            x = nLeft + sz.cx;
    }
    return x;
}
