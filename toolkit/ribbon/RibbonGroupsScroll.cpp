// Scrolling a row of groups: the scroll buttons' press-and-hold loop, a
// control brought into view, and the highlighted group.

#include <algorithm>

#include "toolkit/commandbars/CaptureMessagePump.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonScrollableBar.h"
#include "toolkit/ribbon/RibbonTab.h"

namespace {

// A control closer than this to a scroll button's side is under it.
constexpr int kScrollButtonReach = 12;

} // namespace

void CKTKRibbonScrollableBar::CControlGroupsScroll::OnClick(BOOL, CPoint)
{
    CKTKCommandBar* pBar = GetParent();
    auto* pScrollable = dynamic_cast<CKTKRibbonScrollableBar*>(pBar);
    if (::GetKeyState(VK_LBUTTON) >= 0 || !pScrollable || !pBar->GetSafeHwnd())
        return;
    // What the loop dispatches may delete the bar (a popup closing, the
    // site rebuilding its ribbon): the button and the bar stay alive until
    // the loop is done, and the loop ends with the bar's window.
    const CKTKHeldReference holdButton(this);
    const CKTKHeldReference holdBar(pBar);
    SetPressed(TRUE);
    pScrollable->OnGroupsScroll(m_bScrollLeft);

    // The first repeat waits longer, as a held key does.
    const UINT nDoubleClickTime = ::GetDoubleClickTime();
    const HWND hWndBar = pBar->GetSafeHwnd();
    ::SetTimer(hWndBar, kScrollTimer, nDoubleClickTime * 4 / 5, nullptr);
    ::SetCapture(hWndBar);
    BOOL bFirstRepeat = TRUE;
    CKTKCaptureMessagePump pump(hWndBar);
    pump.Run([&](const MSG& msg) {
        if (!pBar->GetSafeHwnd() || !IsVisible())
            return ktkCaptureEnd;
        if (msg.message == WM_LBUTTONUP)
            return ktkCaptureEnd;
        if (msg.message != WM_TIMER || msg.hwnd != hWndBar || msg.wParam != kScrollTimer)
            return ktkCaptureDispatch;
        pScrollable->OnGroupsScroll(m_bScrollLeft);
        if (bFirstRepeat) {
            bFirstRepeat = FALSE;
            ::SetTimer(hWndBar, kScrollTimer, nDoubleClickTime / 10, nullptr);
        }
        return IsVisible() ? ktkCaptureHandled : ktkCaptureEnd;
    });

    pump.RepostQuit();
    if (!pBar->GetSafeHwnd())
        return;
    if (::GetCapture() == hWndBar)
        ::ReleaseCapture();
    ::KillTimer(hWndBar, kScrollTimer);
    SetPressed(FALSE);
    if (!IsVisible())
        SetSelected(0);
    RedrawParent(FALSE);
}

void CKTKRibbonScrollableBar::HighlightGroup(CKTKRibbonGroup* pGroup)
{
    if (CKTKRibbonGroup* pOld = m_pHighlightedGroup) {
        m_pHighlightedGroup = nullptr;
        const CRect rc = pOld->GetRect();
        if (m_pParent)
            m_pParent->Redraw(&rc, TRUE);
    }
    m_pHighlightedGroup = pGroup;
    if (pGroup && m_pParent) {
        const CRect rc = pGroup->GetRect();
        m_pParent->Redraw(&rc, TRUE);
    }
}

void CKTKRibbonScrollableBar::EnsureVisible(CKTKRibbonGroups* pGroups, CRect rcControl)
{
    if (!HasScrollButtons())
        return;
    int nPos = pGroups->GetScrollOffset();
    const CRect rcGroups = GetGroupsRect();
    if (rcControl.left < kScrollButtonReach && m_pControlScrollGroupsLeft->IsVisible())
        nPos = std::max<int>(rcControl.left + nPos - kScrollButtonReach, 0);
    else if (rcGroups.right < rcControl.right && m_pControlScrollGroupsRight->IsVisible())
        nPos = std::max<int>(nPos + rcGroups.left + rcControl.right - rcGroups.right + kScrollButtonReach, 0);
    if (nPos == m_nGroupsScrollPos)
        return;
    m_nGroupsScrollPos = nPos;
    if (CKTKCommandBar* pBar = pGroups->GetTab() ? pGroups->GetTab()->GetParentBar() : nullptr)
        pBar->RepositionBar();
}
