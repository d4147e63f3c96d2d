// What the context menus' items do (add to or remove from the quick-access
// bar, customise, minimize), the quick-access bar's position, and the
// popups of the two quick-access buttons.

#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonBarControls.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonPopupToolBars.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace {

// The more popup lays its commands out this wide.
constexpr int kMorePopupWidth = 300;
// Ids from here to kLastOwnId are the ribbon's own and not passed on.
constexpr UINT kFirstOwnId = 9000;
constexpr UINT kLastOwnId = 10000;

// The popup kinds, and galleries.
BOOL IsPopupControl(const CKTKControl* pControl)
{
    return pControl->HasDropDownArrow() || pControl->GetType() == ktkControlGallery;
}

// What may take the quick-access bar's default icon: buttons, popups and
// galleries.
BOOL TakesDefaultIcon(const CKTKControl* pControl)
{
    return pControl->GetType() == ktkControlButton || IsPopupControl(pControl);
}

// Sends a command the way an executed control does: the notification
// first, WM_COMMAND when nobody took it.
void SendCommand(CWnd* pTarget, UINT nId, NMKTKCONTROL* pNotify)
{
    if (!pTarget || !pTarget->GetSafeHwnd())
        return;
    if (pTarget->SendMessage(WM_KTK_CONTROLNOTIFY, nId, reinterpret_cast<LPARAM>(pNotify)) == 0)
        pTarget->SendMessage(WM_COMMAND, nId, 0);
}

} // namespace

LRESULT CKTKRibbonBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KTK_CONTROLNOTIFY) {
        auto* pNotify = reinterpret_cast<NMKTKCONTROL*>(lParam);
        if (pNotify && pNotify->hdr.code == ktkControlNotifyExecute)
            return OnCustomizeCommand(static_cast<UINT>(wParam), pNotify);
    }
    if (message == WM_COMMAND && lParam == 0 && LOWORD(wParam) >= ktkIdRibbonQuickAccessBelow &&
        LOWORD(wParam) <= ktkIdRibbonQuickAccessAbove) {
        OnQuickAccessPositionCommand(LOWORD(wParam));
        return 0;
    }
    return CKTKMenuBar::WindowProc(message, wParam, lParam);
}

BOOL CKTKRibbonBar::OnCustomizeCommand(UINT nId, NMKTKCONTROL* pNotify)
{
    CKTKControl* pItem = pNotify->pControl;
    auto* pTarget = reinterpret_cast<CKTKControl*>(pItem ? pItem->GetTag() : 0);
    // Closing the popups and ending the tracking run site code, which may
    // delete the ribbon: nothing more is done then.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    switch (nId) {
    case ktkIdRibbonQuickAccessAdd: {
        if (!pTarget)
            return TRUE;
        {
            // The site may also take the target away: nothing is added then.
            const CKTKHeldReference holdTarget(pTarget);
            if (m_pCommandBars)
                m_pCommandBars->ClosePopups();
            if (!*pAlive || holdTarget.IsLast())
                return TRUE;
        }
        const BOOL bGuard = m_bInReposition;
        m_bInReposition = TRUE;
        // The user's own command: stored with the bar, and its context menu
        // offers to remove it again.
        if (CKTKControl* pCopy = m_pQuickAccessControls->AddCopy(pTarget, -1, FALSE)) {
            pCopy->SetTemporary(FALSE);
            pCopy->SetBeginGroup(FALSE);
            pCopy->SetHideFlags(0);
            pCopy->SetFlags(pCopy->GetFlags() & ~ktkFlagNoMovable);
            const KTKButtonStyle style = IsPopupControl(pTarget) ? ktkButtonIcon : ktkButtonAutomatic;
            if (pCopy->GetStyle() != style) {
                pCopy->SetStyle(style);
                DelayRedraw();
            }
            if (m_nQuickAccessEmptyIconId != -1 && TakesDefaultIcon(pCopy) && !pCopy->GetImage(16)) {
                pCopy->SetIconId(m_nQuickAccessEmptyIconId);
                Redraw();
            }
        }
        m_bInReposition = bGuard;
        RepositionBar();
        return TRUE;
    }
    case ktkIdRibbonQuickAccessRemove:
        if (pTarget)
            m_pQuickAccessControls->Remove(pTarget);
        RepositionBar();
        return TRUE;
    case ktkIdRibbonQuickAccessCustomizeCommand:
        if (m_pCommandBars)
            m_pCommandBars->ClosePopups();
        if (*pAlive)
            SendCommand(GetOwnerSite(), nId, pNotify);
        return TRUE;
    case ktkIdRibbonMinimize:
        SetRibbonMinimized(!m_bMinimized);
        return TRUE;
    default:
        break;
    }
    if (nId >= kFirstOwnId && nId <= kLastOwnId)
        return FALSE;
    // The host's own command reaches it even when the ribbon went as the
    // tracking ended.
    CWnd* pSite = m_pCommandBars ? m_pCommandBars->GetSite() : nullptr;
    if (pItem && pItem->GetParent())
        pItem->GetParent()->GetRootParent()->OnTrackingLost();
    SendCommand(pSite, nId, pNotify);
    return TRUE;
}

void CKTKRibbonBar::OnQuickAccessPositionCommand(UINT nId)
{
    // The site hears of each popup that closes and may delete the ribbon
    // meanwhile.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    if (m_pCommandBars)
        m_pCommandBars->ClosePopups();
    if (!*pAlive)
        return;
    ShowQuickAccessBelowRibbon(nId == ktkIdRibbonQuickAccessBelow);
}

void CKTKRibbonBar::ShowQuickAccessBelowRibbon(BOOL bBelow)
{
    m_bShowQuickAccessBelow = bBelow;
    RepositionBar();
    CKTKCommandBarsFrameHook* pFrameHook = GetFrameHook();
    if (!pFrameHook || !m_hWnd)
        return;
    // The caption row changed: the frame draws it again.
    if (IsDwmEnabled()) {
        UpdateWindow();
        pFrameHook->UpdateFrameRegion();
    } else if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd()) {
        pSite->SendMessage(WM_NCPAINT, 0, 0);
    }
}

CKTKPopupBar* CKTKRibbonBar::CreateMoreQuickAccessPopup()
{
    auto* pPopup = new CKTKRibbonBarMorePopupToolBar(this);
    CKTKControls* pItems = pPopup->GetControls();
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); ++i) {
        CKTKControl* pControl = m_pQuickAccessControls->GetAt(i);
        if (pControl->GetHideFlags() & ktkRibbonHideNoRoom) {
            if (CKTKControl* pCopy = pItems->AddCopy(pControl, -1, FALSE))
                KTKSetRibbonHideFlag(pCopy, ktkRibbonHideNoRoom, FALSE);
        }
    }
    if (CKTKControl* pCustomize = pItems->AddCopy(m_pControlQuickAccess, -1, FALSE))
        KTKSetRibbonHideFlag(pCustomize, ktkRibbonHideNoRoom, FALSE);
    pPopup->SetMRUWidth(kMorePopupWidth);
    return pPopup;
}

BOOL CKTKRibbonBarControlQuickAccessPopup::OnSetPopup(BOOL bPopup)
{
    if (bPopup && !GetPopuped()) {
        CKTKRibbonBar* pRibbonBar = m_pParent ? KTKGetRibbonBar(m_pParent->GetRootParent()) : nullptr;
        SetCommandBar(pRibbonBar ? pRibbonBar->CreateContextMenu(this) : nullptr);
    }
    return CKTKControlPopup::OnSetPopup(bPopup);
}

BOOL CKTKRibbonBar::CControlQuickAccessMorePopup::OnSetPopup(BOOL bPopup)
{
    if (bPopup && !GetPopuped()) {
        auto* pRibbonBar = dynamic_cast<CKTKRibbonBar*>(m_pParent);
        SetCommandBar(pRibbonBar ? pRibbonBar->CreateMoreQuickAccessPopup() : nullptr);
    }
    return CKTKControlPopup::OnSetPopup(bPopup);
}
