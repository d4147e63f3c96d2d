// The popup of a minimized ribbon's selected tab: a copy of the tab whose
// groups are laid out across the ribbon's width, under the tab row or
// above it, scrolled by its own two scroll buttons.

#include <algorithm>

#include "framework/WndMessageMap.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/KeyboardTip.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/MonitorHelper.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonPopupToolBars.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace {

// What the popup leaves free at the work area's right edge.
constexpr int kWorkAreaRightGap = 4;
// The navigation code of Escape.
constexpr int kNavigateBack = 4;

} // namespace

// The ribbon's span is cut to the work area. A left part off screen is taken from the width, so
// the right edge stays put; a right edge past the work area is pulled in to kWorkAreaRightGap
// short of it. With a ribbon from -8 to 1288 and a work area from 0 to 1280, x becomes 0 and the
// width 1288, then 1276.
CRect KTKPlaceTabPopup(const CRect& rcRibbon, const CRect& rcWork, const CRect& rcExclude, int nHeight)
{
    int x = rcRibbon.left;
    int nWidth = rcRibbon.Width();
    if (x < rcWork.left) {
        nWidth -= rcWork.left - x;
        x = rcWork.left;
    }
    if (x + nWidth > rcWork.right)
        nWidth = rcWork.right - x - kWorkAreaRightGap;
    int y = rcExclude.bottom;
    // Without room below the excluded rectangle, the popup's bottom edge meets that rectangle's
    // top instead.
    if (y + nHeight > rcWork.bottom)
        y = rcExclude.top - nHeight;
    return CRect(x, y, x + nWidth, y + nHeight);
}

BEGIN_MESSAGE_MAP(CKTKRibbonTabPopupToolBar, CKTKPopupToolBar)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CKTKRibbonTabPopupToolBar::CKTKRibbonTabPopupToolBar(CKTKRibbonTab* pTab)
{
    // Runs before the null check, so a popup without a tab has its scroll buttons too;
    // ShowScrollButton and DrawCommandBar use them without testing for null.
    InitScrollableBar(this);
    if (!pTab)
        return;
    m_pRibbonBar = pTab->GetRibbonBar();
    m_pCommandBars = m_pRibbonBar->GetCommandBars();
    // A tab of a class that cannot be made leaves the popup empty.
    m_pShownTab = static_cast<CKTKRibbonTab*>(pTab->GetRuntimeClass()->CreateObject());
    if (m_pShownTab) {
        m_pShownTab->SetOwners(m_pRibbonBar, this);
        m_pShownTab->Copy(pTab);
        // The rectangle stays in the ribbon's client coordinates, not the popup's:
        // CalcDynamicLayout maps it through the ribbon to find the monitor.
        m_pShownTab->SetRect(pTab->GetRect());
    }
    SetHoverOpensPopup(FALSE);
    SetFlags(ktkBarFlagLargeButtons);
    EnableAnimation(m_pRibbonBar->IsAnimationEnabled());
}

CKTKRibbonTabPopupToolBar::~CKTKRibbonTabPopupToolBar()
{
    // The popup holds the reference that CreateObject gave it. The copy is detached first, as the
    // release may destroy it.
    if (m_pShownTab) {
        m_pShownTab->OnRemoved();
        m_pShownTab->InternalRelease();
    }
}

BOOL CKTKRibbonTabPopupToolBar::SetTrackingMode(int nMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    // Any change of mode, on or off, drops the mouse highlight, so it does not linger beside a
    // keyboard selection.
    HighlightGroup(nullptr);
    return CKTKPopupToolBar::SetTrackingMode(nMode, bSelectFirst, bKeyboard);
}

CSize CKTKRibbonTabPopupToolBar::GetIconSize() const
{
    return m_pRibbonBar ? m_pRibbonBar->GetIconSize() : CKTKPopupToolBar::GetIconSize();
}

CSize CKTKRibbonTabPopupToolBar::GetButtonSize() const
{
    return m_pRibbonBar ? m_pRibbonBar->GetButtonSize() : CKTKPopupToolBar::GetButtonSize();
}

INT_PTR CKTKRibbonTabPopupToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const INT_PTR nHit = CKTKPopupToolBar::OnToolHitTest(point, pTI);
    // Needs the finished hit: a miss (-1) leaves the tool's reference rectangle alone.
    ReferToolToGroupRow(point, nHit, pTI);
    return nHit;
}

BOOL CKTKRibbonTabPopupToolBar::IsKeyboardCuesVisible() const
{
    return m_pRibbonBar ? m_pRibbonBar->IsKeyboardCuesVisible() : CKTKPopupToolBar::IsKeyboardCuesVisible();
}

// Fixes place and size together: the popup's origin goes to m_ptPopup, the groups are laid out for
// the width that is left, and that size is returned. The requested length and mode matter only
// without a tab copy.
CSize CKTKRibbonTabPopupToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if (!m_pShownTab)
        return CKTKPopupToolBar::CalcDynamicLayout(nLength, dwMode);
    m_bInLayout = TRUE;
    CRect rcRibbon;
    m_pRibbonBar->GetWindowRect(&rcRibbon);
    CRect rcTab = m_pShownTab->GetRect();
    m_pRibbonBar->ClientToScreen(&rcTab);
    // The monitor is chosen by the tab, not the ribbon, so a ribbon spanning two monitors opens
    // the popup where its tab lies.
    const CRect rcWork = KTKGetMonitorHelper()->GetWorkArea(&rcTab);
    const int nHeight = m_pRibbonBar->GetGroupsHeight();
    const CRect rcPopup = KTKPlaceTabPopup(rcRibbon, rcWork, m_rcExclude, nHeight);
    m_ptPopup = rcPopup.TopLeft();

    UpdateShortcutTexts();
    // From here on coordinates are the popup's own, with the group row starting at 0, 0.
    m_rcGroups = CRect(0, 0, rcPopup.Width(), nHeight);
    const RECT rcMargins = {kGroupsMargins.left, m_rcGroups.top + kGroupsMargins.top, kGroupsMargins.right,
                            kGroupsMargins.bottom};
    // Layout may run before the window exists; a null window gives the screen's device context,
    // which is enough to measure text.
    CClientDC dc(m_hWnd ? this : nullptr);
    // The same font as in DrawCommandBar, so that measured and drawn text agree. It is deselected
    // again before the device context goes.
    CFont* pOldFont = dc.SelectObject(GetPaintManager()->GetCommandBarFont(this));
    m_pShownTab->GetGroups()->CalcLayout(&dc, m_rcGroups.Width(), 0, &rcMargins);
    dc.SelectObject(pOldFont);

    const CSize sz = rcPopup.Size();
    SetClientSize(sz);
    m_bInLayout = FALSE;
    return sz;
}

CRect CKTKRibbonTabPopupToolBar::ComputePopupRect(int x, int y, int cx, int cy)
{
    // Taken as passed, with no further fitting: CalcDynamicLayout has already fitted the popup to
    // the work area.
    return CRect(x, y, x + cx, y + cy);
}

void CKTKRibbonTabPopupToolBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    if (!m_pShownTab) {
        CKTKPopupToolBar::DrawCommandBar(pDC, rcClipBox);
        return;
    }
    CKTKRibbonPaintManager* pPaintManager = m_pRibbonBar->GetRibbonPaintManager();
    pPaintManager->FillBackground(pDC, this);
    pPaintManager->FillGroups(pDC, m_pShownTab, m_rcGroups);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(GetPaintManager()->GetCommandBarFont(this));
    CKTKRibbonGroups* pGroups = m_pShownTab->GetGroups();
    for (int i = 0; i < pGroups->GetCount(); ++i) {
        CKTKRibbonGroup* pGroup = pGroups->GetAt(i);
        CRect rcCommon;
        // Groups outside the clip box are skipped, which includes those scrolled out of sight.
        if (pGroup->IsVisible() && rcCommon.IntersectRect(rcClipBox, pGroup->GetRect()))
            pGroup->Draw(pDC, rcClipBox);
    }
    // Drawn after the groups, because a shown scroll button lies over the end of the row.
    for (BOOL bLeft : {TRUE, FALSE}) {
        CControlGroupsScroll* pButton = GetScrollButton(bLeft);
        if (pButton->IsVisible())
            pButton->Draw(pDC);
    }
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
}

void CKTKRibbonTabPopupToolBar::EnsureVisible(CKTKControl* pControl)
{
    if (!m_pShownTab || !pControl->GetRibbonGroup())
        return;
    // With neither button shown there is nothing to scroll to, and the call is left out.
    if (GetScrollButton(TRUE)->IsVisible() || GetScrollButton(FALSE)->IsVisible())
        CKTKRibbonScrollableBar::EnsureVisible(m_pShownTab->GetGroups(), pControl->GetRect());
}

void CKTKRibbonTabPopupToolBar::CreateKeyboardTips()
{
    CreateGroupsKeyboardTips(m_pShownTab);
}

void CKTKRibbonTabPopupToolBar::OnKeyboardTip(CKTKCommandBarKeyboardTip* pTip)
{
    // A tip whose target is not a control is ignored here.
    if (auto* pControl = dynamic_cast<CKTKControl*>(pTip->m_pTarget))
        RunControlKeyboardTip(pTip, pControl, FALSE);
}

void CKTKRibbonTabPopupToolBar::BeepUnmatchedKey() const
{
    if (m_pRibbonBar)
        m_pRibbonBar->BeepUnmatchedKey();
    else
        CKTKPopupToolBar::BeepUnmatchedKey();
}

void CKTKRibbonTabPopupToolBar::ProcessNavigationKey(int nCode)
{
    // Escape leaves the keyboard tips to the code below; other keys hide them before the selection
    // moves.
    if (nCode != kNavigateBack)
        HideKeyboardTips();
    // With the ribbon's keyboard selection at 0, Escape closes all popups at once instead of
    // taking the usual step back.
    if (nCode == kNavigateBack && m_pCommandBars && m_pRibbonBar && m_pRibbonBar->GetKeyboardSelected() == 0) {
        m_pCommandBars->ClosePopups();
        return;
    }
    // Arrows move by where controls lie, as on the ribbon.
    if (!ProcessSpatialNavigation(nCode))
        CKTKPopupToolBar::ProcessNavigationKey(nCode);
}

void CKTKRibbonTabPopupToolBar::OnGroupsScroll(BOOL bScrollLeft)
{
    if (!m_pShownTab)
        return;
    // An open child popup and the tips were placed for the old scroll position, so both go before
    // the groups move.
    SetPopupedControl(-1);
    HideKeyboardTips();
    const int nOffset = m_pShownTab->GetGroups()->GetScrollOffset();
    // Counted from the offset the groups report, not from the last request. To the left it stops
    // at 0, so an offset of less than one step goes straight to the start; to the right no limit
    // is applied here.
    const int nPos = bScrollLeft ? std::max(nOffset - kScrollStep, 0) : nOffset + kScrollStep;
    // A repeated request for the same position needs no new layout.
    if (nPos == m_nGroupsScrollPos)
        return;
    m_nGroupsScrollPos = nPos;
    RepositionBar();
}

CKTKRibbonGroup* CKTKRibbonTabPopupToolBar::HitTestGroup(CPoint point) const
{
    return m_pShownTab && m_rcGroups.PtInRect(point) ? m_pShownTab->GetGroups()->HitTest(point) : nullptr;
}

void CKTKRibbonTabPopupToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // When highlighting is not allowed, the null group clears a highlight left from before. The
    // popup is passed twice below, once as command bar and once as scrollable bar.
    CKTKRibbonGroup* pGroup = KTKCanHighlightPopupGroup(this, m_pRibbonBar) ? HitTestGroup(point) : nullptr;
    KTKTrackPopupGroupHighlight(this, this, pGroup);
    CKTKPopupToolBar::OnMouseMove(nFlags, point);
}

void CKTKRibbonTabPopupToolBar::OnMouseLeave()
{
    // KTKTrackPopupGroupHighlight asks for this message when it highlights a group; without it the
    // last group would stay lit after the mouse has left.
    HighlightGroup(nullptr);
    CKTKPopupToolBar::OnMouseLeave();
}

CKTKPopupBar* CKTKRibbonBar::CreateTabPopupToolBar(CKTKRibbonTab* pTab)
{
    return new CKTKRibbonTabPopupToolBar(pTab);
}
