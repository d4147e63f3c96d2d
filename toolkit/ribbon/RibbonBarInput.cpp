// The ribbon's mouse: clicks and double clicks on tabs (select, minimize,
// restore), the caption row acting for the frame, right clicks, the hot
// group, and the ribbon's window coming and going.

#include "framework/WndMessageMap.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTabContextHeaders.h"

namespace {

// Asks the site to open its system menu at a screen point.
constexpr UINT WM_KTK_SYSTEMMENU = 0x313;

BOOL IsSizingHitCode(int nHit)
{
    return nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT;
}

} // namespace

BEGIN_MESSAGE_MAP(CKTKRibbonBar, CKTKMenuBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_CREATE()
    ON_WM_SHOWWINDOW()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

int CKTKRibbonBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKTKMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetupHook();
    return 0;
}

void CKTKRibbonBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CKTKMenuBar::OnShowWindow(bShow, nStatus);
    CKTKCommandBarsFrameHook* pFrameHook = GetFrameHook();
    if (pFrameHook && bShow != m_bRibbonBarVisible) {
        m_bRibbonBarVisible = bShow;
        pFrameHook->RecalcFrameLayout();
    }
}

void CKTKRibbonBar::OnSysColorChange()
{
    CKTKMenuBar::OnSysColorChange();
    GetRibbonPaintManager()->RefreshMetrics();
    m_pControlTab->Reposition();
}

void CKTKRibbonBar::ForwardCaptionMouse(UINT nMessage, int nHit, CPoint point)
{
    CWnd* pSite = GetSite();
    if (!pSite || !pSite->GetSafeHwnd())
        return;
    ClientToScreen(&point);
    pSite->DefWindowProc(nMessage, nHit, MAKELPARAM(point.x, point.y));
}

void CKTKRibbonBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A second click on the selected tab may become a double click that
    // minimizes; on a minimized ribbon only while its tab popup is open.
    CKTKTabManagerItem* pHitTab = m_pControlTab->HitTest(point);
    m_bTabsSecondClick = pHitTab && pHitTab == m_pControlTab->GetSelectedItem() &&
                         (!m_bMinimized || m_pControlTab->IsPopupTracking()) && !IsCustomizeMode();

    if (CKTKRibbonTabContextHeader* pHeader = m_pContextHeaders->HitTest(point)) {
        pHeader->m_pFirstTab->Select();
        return;
    }

    const int nHit = HitTestCaption(point);
    if (nHit) {
        // The site hears of each popup that closes and may delete the
        // ribbon meanwhile.
        const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
        if (m_pCommandBars)
            m_pCommandBars->ClosePopups();
        if (!*pAlive)
            return;
        UpdateWindow();
        CWnd* pSite = GetSite();
        if (nHit == HTSYSMENU && pSite) {
            CPoint ptMenu(0, m_rcCaption.bottom);
            ClientToScreen(&ptMenu);
            pSite->SendMessage(WM_KTK_SYSTEMMENU, reinterpret_cast<WPARAM>(pSite->GetSafeHwnd()),
                               MAKELPARAM(ptMenu.x, ptMenu.y));
        } else if (nHit == HTCAPTION || (IsSizingHitCode(nHit) && pSite && !pSite->IsZoomed())) {
            ForwardCaptionMouse(WM_NCLBUTTONDOWN, nHit, point);
        }
        return;
    }

    if (m_rcTabControl.PtInRect(point)) {
        // The site hears of each popup that closes and may delete the
        // ribbon meanwhile.
        const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
        if (m_pCommandBars)
            m_pCommandBars->ClosePopups();
        if (!*pAlive)
            return;
        if (IsBackstageViewVisible()) {
            SetTrackingMode(FALSE, TRUE, FALSE);
            if (!*pAlive || m_bMinimized)
                return;
        }
    }

    if (!m_bTabsSecondClick) {
        // The strip's press loop, or the site hearing of the new tab, may
        // delete the ribbon: it is touched no more then.
        const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
        if (m_pControlTab->PerformClick(m_hWnd, point)) {
            if (*pAlive && m_bMinimized) {
                m_pControlTab->ShowGroupsPopup(FALSE);
                if (*pAlive)
                    m_bTabsSecondClick = TRUE;
            }
            return;
        }
        if (IsCustomizeMode() && IsCustomizable() && m_rcGroups.PtInRect(point) && !HitTest(point)) {
            CKTKCommandBarsCollection* pCommandBars = m_pCommandBars;
            pCommandBars->ClosePopups();
            if (*pAlive)
                pCommandBars->SetCustomizeSelected(HitTestGroup(point));
            return;
        }
    }
    CKTKMenuBar::OnLButtonDown(nFlags, point);
}

void CKTKRibbonBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    int nHit = HitTestCaption(point);
    if (!nHit && GetFrameHook() && m_pContextHeaders->HitTest(point))
        nHit = HTCAPTION;
    if (nHit == HTCAPTION || nHit == HTSYSMENU) {
        ForwardCaptionMouse(WM_NCLBUTTONDBLCLK, nHit, point);
        return;
    }
    CKTKTabManagerItem* pHitTab = m_pControlTab->HitTest(point);
    if (pHitTab && pHitTab == m_pControlTab->GetSelectedItem() && m_bAllowMinimize) {
        // The site hears of the change and may delete the ribbon meanwhile.
        const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
        if (m_bMinimized)
            SetRibbonMinimized(FALSE);
        else if (m_bTabsSecondClick)
            SetRibbonMinimized(TRUE);
        if (!*pAlive)
            return;
        m_bTabsSecondClick = TRUE;
    }
    CKTKMenuBar::OnLButtonDblClk(nFlags, point);
}

void CKTKRibbonBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (!m_pCommandBars)
        return;
    if (IsCustomizeMode()) {
        CKTKMenuBar::OnRButtonDown(nFlags, point);
        return;
    }
    // Ending the tracking closes its popup, whose site may delete the ribbon.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    SetTrackingMode(FALSE, TRUE, FALSE);
    if (!*pAlive || HitTestCaption(point))
        return;
    if (CKTKControl* pControl = HitTest(point))
        pControl->OnRButtonDown(point);
}

void CKTKRibbonBar::OnRButtonUp(UINT nFlags, CPoint point)
{
    const int nHit = HitTestCaption(point);
    CWnd* pSite = GetSite();
    if ((nHit == HTCAPTION || nHit == HTSYSMENU) && pSite && pSite->GetSafeHwnd()) {
        // The site hears of each popup that closes and may delete the
        // ribbon meanwhile.
        const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
        if (m_pCommandBars)
            m_pCommandBars->ClosePopups();
        if (!*pAlive)
            return;
        UpdateWindow();
        ClientToScreen(&point);
        pSite->SendMessage(WM_KTK_SYSTEMMENU, reinterpret_cast<WPARAM>(pSite->GetSafeHwnd()),
                           MAKELPARAM(point.x, point.y));
        return;
    }
    if (IsCustomizeMode())
        return;
    CKTKControl* pControl = HitTest(point);
    if (!pControl) {
        // Beside the controls: a group's caption strip stands for its popup
        // button, the quick-access area for the tab strip.
        CKTKRibbonGroup* pGroup = HitTestGroup(point);
        if (pGroup && pGroup->GetCaptionRect().PtInRect(point))
            ShowContextMenu(point.x, point.y, pGroup->GetControlGroupPopup());
        else if (m_rcQuickAccess.PtInRect(point))
            ShowContextMenu(point.x, point.y, m_pControlTab);
        else
            CKTKMenuBar::OnRButtonUp(nFlags, point);
        return;
    }
    // The site may take the click, or delete the ribbon as it is asked.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    if (pSite && pSite->GetSafeHwnd() &&
        (pSite->SendMessage(WM_KTK_RBUTTONUPCONTROL, reinterpret_cast<WPARAM>(&point),
                            reinterpret_cast<LPARAM>(pControl)) == 1 ||
         !*pAlive))
        return;
    if (!pControl->OnRButtonUp(point))
        ShowContextMenu(point.x, point.y, pControl);
}

BOOL CKTKRibbonBar::CanHighlightGroup() const
{
    CKTKMouseManager* pMouseManager = GetMouseManager();
    auto* pThis = const_cast<CKTKRibbonBar*>(this);
    return !pMouseManager->IsTracking() && CKTKMouseManager::IsTopParentActive(m_hWnd) &&
           !pMouseManager->IsBlockedByTracking(pThis) && m_nPopuped == -1;
}

void CKTKRibbonBar::OnMouseMove(UINT nFlags, CPoint point)
{
    const BOOL bFree = CanHighlightGroup();
    CKTKRibbonGroup* pGroup =
        bFree && GetRibbonPaintManager()->m_bHotTrackingGroups ? HitTestGroup(point) : nullptr;
    if (pGroup != m_pHighlightedGroup) {
        HighlightGroup(pGroup);
        if (pGroup)
            GetMouseManager()->TrackMouseLeave(m_hWnd);
    }
    if (bFree)
        m_pControlTab->CKTKTabManager::OnMouseMove(m_hWnd, point);
    CKTKMenuBar::OnMouseMove(nFlags, point);
}

void CKTKRibbonBar::OnMouseLeave()
{
    m_pControlTab->CKTKTabManager::OnMouseMove(m_hWnd, CPoint(-1, -1));
    HighlightGroup(nullptr);
    CKTKMenuBar::OnMouseLeave();
}
