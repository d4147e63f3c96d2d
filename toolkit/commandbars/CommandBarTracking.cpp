// Tracking of a bar: entering and leaving it with the thread's mouse and
// keyboard managers, the open popup of a control, and the modal loop of a
// tracked popup.

#include "toolkit/commandbars/CommandBar.h"

#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/KeyboardManager.h"
#include "toolkit/commandbars/MouseManager.h"

CKTKMouseManager* CKTKCommandBar::GetMouseManager() const
{
    return m_pCommandBars ? m_pCommandBars->GetMouseManager() : KTKGetMouseManager();
}

CKTKKeyboardManager* CKTKCommandBar::GetKeyboardManager() const
{
    return m_pCommandBars ? m_pCommandBars->GetKeyboardManager() : KTKGetKeyboardManager();
}

BOOL CKTKCommandBar::SetTrackingMode(int nMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    if ((m_nTrackingMode && nMode) || m_nTrackingMode == nMode) {
        m_nTrackingMode = nMode;
        return FALSE;
    }
    m_nTrackingMode = nMode;
    CKTKMouseManager* pMouseManager = GetMouseManager();
    CKTKKeyboardManager* pKeyboardManager = GetKeyboardManager();
    // The site hears of the tracking, the selection, the popup closing and
    // the focus moving on, and may let the bar go at any of them: the bar
    // stays until this ends, and one gone is read no more.
    const CKTKHeldReference holdBar(this);
    if (nMode) {
        CWnd* pSite = GetSite();
        if (m_barType == ktkBarTypeMenuBar && pSite && pSite->GetSafeHwnd()) {
            // The site may end the tracking meanwhile, or let the bar go
            // (with its window or without): the bar does not track then.
            pSite->SendMessage(WM_KTK_TRACKINGMODE, reinterpret_cast<WPARAM>(this), 0);
            if (!m_nTrackingMode || holdBar.IsLast()) {
                m_nTrackingMode = 0;
                return FALSE;
            }
        }
        m_bMouseStarted = !bSelectFirst && !bKeyboard;
        m_nKeyboardSelected = bKeyboard;
        if (m_bHideCaret) {
            HWND hWndFocus = ::GetFocus();
            if (!hWndFocus && pSite)
                hWndFocus = pSite->GetSafeHwnd();
            if (hWndFocus && ::HideCaret(hWndFocus))
                m_hWndCaret = hWndFocus;
        }
        // Another bar's selection clears as this one is tracked, which
        // tells the site: a bar gone, or whose tracking the site ended
        // meanwhile, does not track.
        pMouseManager->AddTrackedBar(this);
        if (holdBar.IsLast() || !m_nTrackingMode) {
            pMouseManager->RemoveTrackedBar(this);
            return FALSE;
        }
        pKeyboardManager->HookKeyboard(this);
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        if (bSelectFirst) {
            // A bar gone as the site heard of the selection does not track.
            SetSelected(m_pControls->GetNext(-1, 1, TRUE, FALSE, TRUE), 2);
            if (holdBar.IsLast())
                return FALSE;
        }
        // Entered from the keyboard while keyboard tips are on: the bar
        // shows its own once it is on screen.
        if (bKeyboard && m_hWnd && m_pCommandBars && m_pCommandBars->GetKeyboardTipsLevel() > 0)
            PostMessage(WM_TIMER, kKeyboardTipsTimer, 0);
    } else {
        m_bMouseStarted = FALSE;
        m_nKeyboardSelected = 0;
        // Tips belong to keyboard tracking; they go back to the bar the
        // keyboard returns to.
        if (GetKeyboardTipLevel()) {
            CKTKCommandBar* pParentBar = GetParentBar();
            if (pParentBar && pParentBar->GetTrackingMode() && pParentBar->GetSafeHwnd())
                pParentBar->PostMessage(WM_TIMER, kKeyboardTipsTimer, 0);
        }
        HideKeyboardTips();
        pMouseManager->RemoveTrackedBar(this);
        pKeyboardManager->UnhookKeyboard(this);
        // The last bar to leave ends the keyboard entry, and with it the
        // tip level Alt set also where no tips show.
        if (m_pCommandBars && !pMouseManager->IsTracking())
            m_pCommandBars->HideKeyboardTips();
        // What is left for a bar that is gone is what belongs to others.
        SetPopupedControl(-1);
        if (bSelectFirst && !holdBar.IsLast())
            SetSelected(-1, 0);
        const bool bGone = holdBar.IsLast();
        if (m_hWndCaret) {
            ::ShowCaret(m_hWndCaret);
            m_hWndCaret = nullptr;
        }
        if (!bGone)
            Redraw();
        if (!pMouseManager->IsTracking())
            pMouseManager->SetForceExpanded(FALSE);
        if (bGone)
            return TRUE;
        if (m_hWnd && ::GetFocus() == m_hWnd) {
            if (HWND hWndParent = ::GetParent(m_hWnd))
                ::SetFocus(::GetNextDlgTabItem(hWndParent, m_hWnd, FALSE));
        }
        m_nKeyLock = 0;
        m_hWndFocusReturn = nullptr;
        if (holdBar.IsLast())
            return TRUE;
    }
    if (m_pCommandBars)
        m_pCommandBars->OnTrackingModeChanged(this, nMode);
    return TRUE;
}

BOOL CKTKCommandBar::SetPopupedControl(int nIndex, BOOL bKeyboard)
{
    if (nIndex == m_nPopuped)
        return FALSE;
    // Closing and opening popups runs site code, which may delete this bar
    // or the controls.
    const CKTKHeldReference holdBar(this);
    // The control to open, as listed before the open popup closes: the site
    // told of that may take it off the bar.
    CKTKControl* pControl = m_pControls->GetAt(nIndex);
    if (CKTKControl* pOpen = m_pControls->GetAt(m_nPopuped)) {
        const CKTKHeldReference holdOpen(pOpen);
        m_nPopuped = -1;
        pOpen->OnSetPopup(FALSE);
    }
    m_nPopuped = -1;
    if (nIndex == -1)
        return TRUE;
    if (!pControl || m_pControls->GetAt(nIndex) != pControl || !pControl->GetEnabled())
        return FALSE;
    // A site told of the tracking or of the selection that let the bar go,
    // or took the control off it, leaves nothing to open.
    const CKTKHeldReference holdControl(pControl);
    auto isGone = [&] { return holdBar.IsLast() || holdControl.IsLast() || pControl->GetParent() != this; };
    SetTrackingMode(2, FALSE, bKeyboard);
    if (isGone())
        return FALSE;
    SetSelected(pControl->GetIndex(), bKeyboard ? 2 : 0);
    if (isGone())
        return FALSE;
    if (!m_nTrackingMode) {
        SetSelected(-1, 0);
        return FALSE;
    }
    m_nPopuped = pControl->GetIndex();
    const BOOL bOpened = pControl->OnSetPopup(TRUE);
    if (!bOpened) {
        m_nPopuped = -1;
        return FALSE;
    }
    // The popup may have ended the tracking while it opened (a site that
    // destroyed the bar ended it too).
    if (!m_nTrackingMode) {
        m_nPopuped = -1;
        SetSelected(-1, 0);
        return FALSE;
    }
    if (m_pCommandBars && m_pCommandBars->GetCommandBarsOptions()->bShowFullAfterDelay)
        SetTimer(kExpandTimer, kExpandDelay);
    return TRUE;
}

void CKTKCommandBar::PumpTrackingMessages()
{
    CKTKMouseManager* pMouseManager = GetMouseManager();
    InternalAddRef();
    while (m_nTrackingMode) {
        MSG msg;
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::WaitMessage();
            continue;
        }
        if (pMouseManager->PreviewTrackingMessage(this, &msg)) {
            SetTrackingMode(FALSE);
            break;
        }
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            // The quit belongs to the application's loop: the bars close
            // and it goes back into the queue.
            SetTrackingMode(FALSE);
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!m_nTrackingMode) {
            ::PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
            break;
        }
        if (msg.message != WM_KICKIDLE && !AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    InternalRelease();
}

int CKTKCommandBar::HitTestBar(CPoint ptScreen) const
{
    if (!m_hWnd)
        return 0;
    CRect rc;
    GetWindowRect(&rc);
    if (!rc.PtInRect(ptScreen))
        return 0;
    if (m_barPosition != ktkBarPopup)
        return 1;
    // A look may shape its popups: a click beside the shape is outside.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    const BOOL bShaped = ::GetWindowRgn(m_hWnd, hRgn) != ERROR;
    const BOOL bInside = !bShaped || ::PtInRegion(hRgn, ptScreen.x - rc.left, ptScreen.y - rc.top);
    ::DeleteObject(hRgn);
    return bInside ? 1 : 0;
}

BOOL CKTKCommandBar::IsTrackingBlocked() const
{
    return !m_bNeverBlocked && GetMouseManager()->IsMouseLocked();
}

int CKTKCommandBar::OnHookMessage(HWND, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT&)
{
    if (!m_nTrackingMode)
        return 0;
    if (nMessage == WM_KEYDOWN)
        return OnHookKeyDown(static_cast<UINT>(wParam), lParam);
    if (nMessage == WM_MOUSEWHEEL) {
        CKTKControl* pSelected = m_pControls->GetAt(m_nSelected);
        if (pSelected && pSelected->IsFocused())
            return pSelected->OnHookMouseWheel(wParam, lParam);
        const HWND hWndFocus = ::GetFocus();
        return m_hWnd && hWndFocus && hWndFocus != m_hWnd && ::IsChild(m_hWnd, hWndFocus) ? 2 : 1;
    }
    return 0;
}

BOOL CKTKCommandBar::IsDisplayed() const
{
    if (!m_hWnd || !IsBarVisible() || !IsWindowVisible())
        return FALSE;
    CRect rc;
    GetWindowRect(&rc);
    return !rc.IsRectEmpty();
}

void CKTKCommandBar::DestroyBar()
{
    SetTrackingMode(FALSE);
    KTKGetHookManager()->RemoveHookFromAll(this);
    CKTKMouseManager* pMouseManager = GetMouseManager();
    if (pMouseManager->GetSelected() == this)
        pMouseManager->SetSelected(nullptr);
    m_pControls->RemoveAll();
    if (m_hWnd)
        DestroyWindow();
}
