// The ribbon while it tracks and while the frame's messages pass it: the
// hot tab and group forgotten, the system button's popup closed when
// tracking ends, the wheel switching tabs, F10 leaving the ribbon and
// Shift+F10 asking for the context menu.

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"

BOOL CKTKRibbonBar::SetTrackingMode(int nMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    m_pControlTab->CKTKTabManager::OnMouseMove(m_hWnd, CPoint(-1, -1));
    if (m_nTrackingMode || nMode)
        HighlightGroup(nullptr);
    // Closing the open popup tells the site, which may delete the ribbon.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    const BOOL bChanged = CKTKMenuBar::SetTrackingMode(nMode, bSelectFirst, bKeyboard);
    if (!*pAlive)
        return bChanged;
    if (!nMode && m_pControlSystemButton && m_pControlSystemButton->GetPopuped())
        m_pControlSystemButton->OnSetPopup(FALSE);
    return bChanged;
}

void CKTKRibbonBar::SelectAdjacentTab(BOOL bNext)
{
    m_pControlTab->PerformKeyDown(m_hWnd, bNext ? VK_RIGHT : VK_LEFT);
}

void CKTKRibbonBar::SetFocusedTab(int nIndex)
{
    m_pControlTab->SetCurSel(nIndex);
}

BOOL CKTKRibbonBar::OnFrameMouseWheel(BOOL bNext)
{
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    if (!rcWindow.PtInRect(ptCursor))
        return FALSE;
    const HWND hWndUnder = ::WindowFromPoint(ptCursor);
    CWnd* pSite = GetSite();
    if ((hWndUnder != m_hWnd && !::IsChild(m_hWnd, hWndUnder)) || !pSite || !pSite->IsWindowEnabled())
        return FALSE;
    SelectAdjacentTab(bNext);
    return TRUE;
}

int CKTKRibbonBar::OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    // The frame's wheel while the ribbon tracks: its tabs turn unless a
    // popup is open or keyboard tips show. Untracked, the wheel over the
    // ribbon reaches it through the collection, and a wheel another window
    // let through to the frame is not the ribbon's.
    if (nMessage == WM_MOUSEWHEEL && m_nTrackingMode) {
        if (!IsTrackedWithOtherBars() && (!m_pCommandBars || m_pCommandBars->GetKeyboardTipsLevel() == 0))
            SelectAdjacentTab(GET_WHEEL_DELTA_WPARAM(wParam) < 1);
        return 1;
    }
    if (nMessage == WM_CONTEXTMENU && lParam == -1 && m_nTrackingMode) {
        // The context-menu key: the menu of the selected control, at its
        // top-left corner.
        if (CKTKControl* pSelected = m_pControls->GetAt(m_nSelected))
            ShowContextMenu(pSelected->GetRect().left, pSelected->GetRect().top, pSelected);
        return 1;
    }
    if (nMessage == WM_KEYDOWN && wParam == VK_F10 && m_nTrackingMode) {
        // Shift+F10 asks for the context menu, as the menu key does: the
        // site gets the message the menu key makes, which comes back here
        // while the ribbon still tracks. Taken for F10 alone, it would
        // leave the ribbon before the menu was asked for.
        if (::GetKeyState(VK_SHIFT) < 0)
            PostContextMenuKey();
        else
            SetTrackingMode(FALSE, TRUE, FALSE);
        return 1;
    }
    return CKTKMenuBar::OnHookMessage(hWnd, nMessage, wParam, lParam, lResult);
}

void CKTKRibbonBar::PostContextMenuKey()
{
    CWnd* pSite = GetSite();
    if (pSite && pSite->GetSafeHwnd())
        pSite->PostMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pSite->GetSafeHwnd()), -1);
}

BOOL CKTKRibbonBar::IsTrackedWithOtherBars() const
{
    const auto& tracked = GetMouseManager()->GetTrackArray();
    for (INT_PTR i = 0; i < tracked.GetSize(); ++i)
        if (tracked[i] != this)
            return TRUE;
    return FALSE;
}
