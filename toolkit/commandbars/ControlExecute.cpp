// Running a control's command: the notification to its owner site, the
// execution itself and the press loop of tool-bar buttons.

#include "toolkit/commandbars/Control.h"

#include "framework/Wnd.h"
#include "toolkit/commandbars/CaptureMessagePump.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/SoundPlayer.h"

LRESULT CKTKControl::NotifySite(UINT nCode)
{
    NMKTKCONTROL nm{};
    return NotifySiteWithData(nCode, &nm);
}

LRESULT CKTKControl::NotifySiteWithData(UINT nCode, NMKTKCONTROL* pRecord)
{
    CWnd* pSite = m_pParent ? m_pParent->GetOwnerSite() : nullptr;
    if (!pSite || !pSite->GetSafeHwnd())
        return 0;
    const UINT nId = static_cast<UINT>(m_nId);
    pRecord->hdr = {nullptr, static_cast<UINT_PTR>(nId), nCode};
    pRecord->pControl = this;
    // The site may take the control off its bar, or delete the bar, while
    // it handles the notification: a control taken off is not offered again.
    const CKTKHeldReference holdControl(this);
    LRESULT lResult = pSite->SendMessage(WM_KTK_CONTROLNOTIFY, static_cast<WPARAM>(nId),
                                         reinterpret_cast<LPARAM>(pRecord));
    if (lResult || !m_pParent)
        return lResult;
    AFX_NOTIFY notify{&lResult, &pRecord->hdr};
    pSite->OnCmdMsg(nId, static_cast<int>(MAKELONG(nCode, WM_NOTIFY)), &notify, nullptr);
    return lResult;
}

void CKTKControl::ExecuteCommand()
{
    if (m_nId == 0)
        return;
    // A control the site takes off its bar while told runs no command.
    const CKTKHeldReference holdControl(this);
    if (NotifySite(ktkControlNotifyExecute) || !m_pParent)
        return;
    if (CWnd* pSite = m_pParent->GetOwnerSite())
        pSite->SendMessage(WM_COMMAND, static_cast<WPARAM>(m_nId), 0);
}

void CKTKControl::OnExecute()
{
    KTKGetSoundPlayer()->PlaySoundEvent(ktkSoundMenuCommand);
    const BOOL bPopupPosition = m_pParent && m_pParent->GetPosition() == ktkBarPopup;
    m_nPressed = bPopupPosition ? 0 : 2;
    if (CKTKCommandBarsCollection* pCommandBars = GetCollection()) {
        if (m_nId != 0)
            pCommandBars->MarkCommandUsed(m_nId);
        // The menu the control sits in was used as well.
        auto* pPopupBar = dynamic_cast<CKTKPopupBar*>(m_pParent);
        CKTKControl* pOpener = pPopupBar ? pPopupBar->GetControlPopup() : nullptr;
        if (pOpener && pOpener->GetID() != 0)
            pCommandBars->MarkCommandUsed(pOpener->GetID());
    }

    CKTKCommandBar* pRoot = m_pParent ? m_pParent->GetRootParent() : nullptr;
    if (pRoot && pRoot->GetReturnCommand()) {
        // A popup tracked for its chosen command only stores it.
        if (pRoot->IsRecursePopup())
            pRoot->OnTrackingLost();
        else if (CKTKCommandBarsCollection* pCommandBars = GetCollection())
            pCommandBars->ClosePopups();
        else
            KTKGetMouseManager()->SendTrackLost();
        *pRoot->GetReturnCommand() = static_cast<UINT>(m_nId);
        return;
    }

    // Closing the popups may release the control's last other reference.
    InternalAddRef();
    if (m_bCloseSubMenuOnClick) {
        if (pRoot && pRoot->IsRecursePopup())
            pRoot->OnTrackingLost();
        else if (CKTKCommandBarsCollection* pCommandBars = GetCollection())
            pCommandBars->ClosePopups();
        else
            KTKGetMouseManager()->SendTrackLost();
    }
    if (m_nId != 0) {
        ExecuteCommand();
        if ((!m_bCloseSubMenuOnClick || m_nPressed) && m_pParent) {
            m_nPressed = 0;
            m_pParent->OnIdleUpdateCmdUI(TRUE, 0);
            RedrawParent(TRUE);
        }
    }
    InternalRelease();
}

void CKTKControl::OnLButtonDown(CPoint point)
{
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    if (pCommandBars && pCommandBars->IsCustomizeMode() && !IsCustomizeMovable())
        return;
    OnClick(FALSE, point);
}

BOOL CKTKControl::OnSetSelected(int nSelected)
{
    if (nSelected == m_nSelected)
        return FALSE;
    if ((nSelected == 2 || nSelected == 3) && m_pParent && m_pParent->GetPopuped() != -1 &&
        m_pParent->GetPopuped() != m_nIndex) {
        // The site may delete the bar, or take this control off it, as the
        // open popup closes: a control gone is not selected.
        const CKTKHeldReference holdThis(this);
        CKTKCommandBar* pBar = m_pParent;
        const CKTKHeldReference holdBar(pBar);
        pBar->SetPopupedControl(-1);
        if (holdBar.IsLast() || holdThis.IsLast())
            return FALSE;
    }
    m_nSelected = nSelected;
    if (!m_pParent)
        return TRUE;
    // The site told may take this control off its bar, or delete the bar.
    const CKTKHeldReference holdThis(this);
    m_pParent->OnControlSelected(nSelected != 0, this);
    if (holdThis.IsLast() || !m_pParent)
        return FALSE;
    // A disabled control the mouse passes over keeps its look.
    if (GetEnabled() || nSelected == 0 || nSelected == 2 || nSelected == 3)
        RedrawParent(nSelected == 0);
    return TRUE;
}

BOOL CKTKControl::OnLButtonDblClk(CPoint point)
{
    OnClick(FALSE, point);
    return TRUE;
}

void CKTKControl::OnMouseHover()
{
    if (!m_pParent)
        return;
    // The site may delete the bar, and this control with it, as its popup
    // closes.
    CKTKCommandBar* pBar = m_pParent;
    const CKTKHeldReference holdBar(pBar);
    const BOOL bHadPopup = pBar->GetPopuped() != -1;
    pBar->SetPopupedControl(-1);
    if (bHadPopup && !holdBar.IsLast() && pBar->GetTrackingMode() && pBar->GetPosition() != ktkBarPopup)
        pBar->SetTrackingMode(FALSE, FALSE);
}

int CKTKControl::GetHelpId() const
{
    if (m_nHelpId > 0)
        return m_nHelpId;
    if (m_pAction && m_pAction->GetHelpId() > 0)
        return m_pAction->GetHelpId();
    return m_pAction ? m_pAction->GetID() : m_nId;
}

void CKTKControl::ClickToolBarButton(CRect rcActiveRect)
{
    CKTKCommandBar* pBar = m_pParent;
    if (!pBar || !pBar->GetSafeHwnd())
        return;
    if (rcActiveRect.IsRectEmpty())
        rcActiveRect = m_rcControl;

    // A command run while the button is held may delete the bar (or take
    // the control off it): both stay alive until the loop is done.
    InternalAddRef();
    pBar->InternalAddRef();
    pBar->SetPopupedControl(-1);
    pBar->SetSelected(m_nIndex, 0);
    m_nPressed = 1;
    RedrawParent(FALSE);
    pBar->SetCapture();

    const int nInterval = m_nExecuteOnPressInterval;
    if (nInterval > 0) {
        pBar->SetTimer(kPressTimer, static_cast<UINT>(nInterval), nullptr);
        ExecuteCommand();
    }
    BOOL bExecute = FALSE;
    BOOL bMoved = FALSE;
    CKTKCaptureMessagePump pump(pBar->m_hWnd);
    // Without its window (the first command destroyed it) nothing holds the
    // capture, and no release can come.
    if (pBar->GetSafeHwnd())
        pump.Run([&](const MSG& msg) {
            if (msg.message == WM_LBUTTONUP) {
                const CPoint point(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
                bExecute = m_nSelected && (!bMoved || rcActiveRect.PtInRect(point));
                return ktkCaptureEnd;
            }
            if (msg.message == WM_MOUSEMOVE && msg.hwnd == pBar->m_hWnd) {
                bMoved = TRUE;
                const CPoint point(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
                OnSetSelected(rcActiveRect.PtInRect(point) ? 1 : 0);
                return ktkCaptureHandled;
            }
            if (msg.message == WM_TIMER && msg.hwnd == pBar->m_hWnd && msg.wParam == kPressTimer) {
                if (m_nSelected)
                    ExecuteCommand();
                return ktkCaptureHandled;
            }
            return ktkCaptureDispatch;
        });
    const BOOL bAlive = pBar->GetSafeHwnd() != nullptr;
    if (bAlive)
        pBar->KillTimer(kPressTimer);
    m_nPressed = bExecute && nInterval <= 0 ? (pBar->GetPosition() == ktkBarPopup ? 0 : 2) : 0;
    if (bAlive && ::GetCapture() == pBar->m_hWnd)
        ::ReleaseCapture();
    if (nInterval <= 0) {
        pBar->ClearSelection();
        // The pointer still rests on the control: its description does not
        // come back until the pointer moves to another one.
        pBar->SetStatusTextControl(m_nIndex);
    }
    RedrawParent(FALSE);
    pump.RepostQuit();
    if (bAlive && bExecute && (nInterval <= 0 || (pBar->GetType() == ktkBarTypePopup && m_bCloseSubMenuOnClick)))
        OnExecute();
    pBar->InternalRelease();
    InternalRelease();
}
