/*
 * Runs the ribbon's tab strip as one control of the bar, turning clicks, keys and stored state
 * into a selected tab. Clicks and a first keyboard focus go through SetSelectedItem, which asks
 * the ribbon, switches the groups under a layout lock and then tells the site. Keyboard selection
 * sets m_bFocused, which lets the strip take keys and keeps open popups from being closed by a tab
 * change. On a minimized ribbon the selected tab's groups open as a popup of the strip. Notices to
 * the site can end in the strip's deletion, hence the life flags and held references around them.
 */
#include "toolkit/ribbon/RibbonControlTab.h"

#include <memory>

#include "framework/Exceptions.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/PropExchange.h"
#include "toolkit/ribbon/RibbonScopes.h"
#include "toolkit/foundation/WindowHelpers.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonPaintManager.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"
#include "toolkit/tabs/TabPaintManager.h"

namespace {

using SectionPtr = KTKRibbonRef<CKTKPropExchange>;

// States 2 and 3 both count as reached by keyboard; 2 is also what the Down key hands to the next
// control.
BOOL IsKeyboardSelection(int nSelected)
{
    return nSelected == 2 || nSelected == 3;
}

} // namespace

// The no-movable flag makes the ribbon refuse the strip for the quick-access bar, and being
// temporary hides the add and remove items in its context menu.
CKTKRibbonControlTab::CKTKRibbonControlTab()
{
    SetFlags(ktkFlagNoMovable);
    SetTemporary(TRUE);
    SetReorderAllowed(FALSE);
}

CKTKRibbonControlTab::~CKTKRibbonControlTab()
{
    // The tabs go while the object is still of this class; in a base destructor, virtual calls
    // would no longer reach the overrides here.
    DeleteAllItems();
}

CKTKRibbonBar* CKTKRibbonControlTab::GetRibbonBar() const
{
    return KTKGetRibbonBar(GetParent());
}

// The cast is unchecked, so every item put into the strip has to be a CKTKRibbonTab, as Copy and
// DoPropExchange make sure.
CKTKRibbonTab* CKTKRibbonControlTab::GetTab(int nIndex) const
{
    return static_cast<CKTKRibbonTab*>(GetItem(nIndex));
}

// Offers the notice twice: first as the toolkit's own message, then, if that is answered with 0,
// as a WM_NOTIFY through MFC's command routing. Returns the first nonzero answer, or 0 when there
// is no site window.
LRESULT CKTKRibbonControlTab::NotifySiteWithData(UINT nCode, CKTKRibbonTab* pTab)
{
    CWnd* pSite = GetParent() ? GetParent()->GetOwnerSite() : nullptr;
    if (!pSite || !pSite->GetSafeHwnd())
        return 0;
    const UINT nID = static_cast<UINT>(GetID());
    NMKTKRIBBONTAB nm{{nullptr, nID, nCode}, this, pTab};
    // The site may delete the ribbon, and this strip with it, as it hears:
    // the notice then goes no further.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    LRESULT lResult = pSite->SendMessage(WM_KTK_CONTROLNOTIFY, nID, reinterpret_cast<LPARAM>(&nm));
    if (lResult || !*pAlive)
        return lResult;
    // The structure points at lResult, so a handler found by the routing sets the value returned
    // below.
    AFX_NOTIFY notify{&lResult, &nm.hdr};
    pSite->OnCmdMsg(nID, static_cast<int>(MAKELONG(nCode, WM_NOTIFY)), &notify, nullptr);
    return lResult;
}

// In accessibility events child 0 is the object itself and children count from 1. The tab at index
// 0 is reported as 1, and an index of -1 reports the strip.
void CKTKRibbonControlTab::NotifyFocus(int nIndex) const
{
    if (GetParent() && GetParent()->GetSafeHwnd())
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, GetParent()->GetSafeHwnd(), GetID(), nIndex + 1);
}

void CKTKRibbonControlTab::SetSelectedItem(CKTKTabManagerItem* pItem)
{
    CKTKRibbonBar* pRibbonBar = GetRibbonBar();
    // Without a ribbon window, for example while tabs are loaded early, only the selection
    // changes: nobody is asked or told.
    if (!pRibbonBar || !pRibbonBar->GetSafeHwnd()) {
        CKTKTabManager::SetSelectedItem(pItem);
        return;
    }
    CKTKCommandBarsCollection* pCommandBars = pRibbonBar->GetCommandBars();
    // The site hears of each popup that closes and of the change before and
    // after it, and may act on them, even delete the ribbon with this strip
    // or the tab: nothing is touched once it went.
    const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
    // Popups stay open while the strip has the keyboard focus and on a minimized ribbon, where the
    // open popup may be the strip's own groups.
    if (!m_bFocused && pItem && !pRibbonBar->IsRibbonMinimized() && pCommandBars) {
        pCommandBars->ClosePopups();
        if (!*pAlive || !Contains(pItem))
            return;
    }
    // Tested only after the popups are closed, so choosing the tab that is already selected still
    // closes them.
    if (pItem == GetSelectedItem())
        return;
    // Tips at level 1 stay up through the change; deeper levels are hidden.
    if (pCommandBars && pCommandBars->GetKeyboardTipsLevel() > 1)
        pCommandBars->HideKeyboardTips();
    auto* pTab = static_cast<CKTKRibbonTab*>(pItem);
    // A nonzero answer refuses the change and the old tab stays selected.
    if (pRibbonBar->OnTabChanging(pTab) || !*pAlive)
        return;

    // Under the lock the new visibility, selection and command states lead to one layout instead
    // of several. No return may come between here and the unlock.
    pRibbonBar->LockLayout();
    pRibbonBar->UpdateGroupControlsVisibility(pTab);
    CKTKTabManager::SetSelectedItem(pItem);
    pRibbonBar->UpdateControlsCmdUI();
    pRibbonBar->UnlockLayout();

    pRibbonBar->OnTabChanged(pTab);
    if (!*pAlive)
        return;
    NotifySite(kNotifySelChanged);
    // The site may have removed the tab while the strip lives on, so both are checked before its
    // index is read.
    if (*pAlive && pItem && Contains(pItem))
        NotifyFocus(pItem->GetIndex());
}

void CKTKRibbonControlTab::SetFocused(BOOL bFocused)
{
    if (m_bFocused == bFocused)
        return;
    // Set before a tab is selected, because SetSelectedItem reads it and would otherwise close the
    // open popups.
    m_bFocused = bFocused;
    if (bFocused && !GetSelectedItem()) {
        // The site hears of the tab and may delete the ribbon, and this
        // strip with it, meanwhile.
        const std::shared_ptr<const bool> pAlive = m_lifeFlag.Watch();
        // The search starts before index 0, so it yields the first tab that can be selected, or
        // null in a strip without one.
        SetSelectedItem(FindNextItem(-1, +1));
        if (!*pAlive)
            return;
    }
    RedrawParent(TRUE);
}

// Returns FALSE when the state does not change. Selection by keyboard gives the strip the focus;
// losing the selection takes it away and clears the hot tab.
BOOL CKTKRibbonControlTab::OnSetSelected(int nSelected)
{
    if (nSelected == GetSelected())
        return FALSE;
    CKTKRibbonBar* pRibbonBar = GetRibbonBar();
    // On a minimized ribbon the popup is left alone, as it may show this strip's groups.
    if (IsKeyboardSelection(nSelected) && pRibbonBar && !pRibbonBar->IsRibbonMinimized())
        pRibbonBar->SetPopupedControl(-1);
    CKTKControl::SetSelected(nSelected);
    if (GetParent())
        GetParent()->OnControlSelected(nSelected != 0, this);
    RedrawParent(nSelected == 0);
    if (IsKeyboardSelection(nSelected))
        SetFocused(TRUE);
    if (nSelected != 0) {
        NotifyFocus(GetCurSel());
    } else {
        SetFocused(FALSE);
        // The point lies outside the tabs, so none stays highlighted.
        CKTKTabManager::OnMouseMove(GetParent() ? GetParent()->GetSafeHwnd() : nullptr, CPoint(-1, -1));
    }
    return TRUE;
}

// Returns 1 for a key the strip has used and 0 to let the bar handle it; without the focus it
// takes none.
int CKTKRibbonControlTab::OnHookKeyDown(UINT nChar, LPARAM)
{
    if (!m_bFocused)
        return 0;
    CKTKCommandBar* pBar = GetParent();
    // The switch works with the mirrored arrow, while PerformKeyDown is given the key as it was
    // pressed.
    const UINT nPressed = nChar;
    KTKMirrorArrowKey(pBar, nChar);
    CKTKCommandBarsCollection* pCommandBars = pBar ? pBar->GetCommandBars() : nullptr;
    if ((nChar == VK_LEFT || nChar == VK_RIGHT || nChar == VK_UP || nChar == VK_DOWN) && pCommandBars)
        pCommandBars->HideKeyboardTips();

    CKTKRibbonBar* pRibbonBar = GetRibbonBar();
    switch (nChar) {
    case VK_LEFT:
    case VK_RIGHT:
        // No wrapping: at the last tab the bar takes the key.
        if (FindNextItem(GetCurSel(), nChar == VK_LEFT ? -1 : +1) &&
            PerformKeyDown(pBar ? pBar->GetSafeHwnd() : nullptr, nPressed))
            return 1;
        return 0;
    case VK_DOWN:
        // Leaves the strip for the next control on the bar, selected as by keyboard.
        if (pBar)
            pBar->SetSelected(pBar->GetControls()->GetNext(GetIndex(), +1), 2);
        return 1;
    case VK_SPACE:
        if (!pRibbonBar || !pRibbonBar->IsRibbonMinimized())
            return 0;
        ShowGroupsPopup(TRUE);
        return 1;
    // Enter counts as used even when the ribbon is not minimized and ShowGroupsPopup does nothing,
    // whereas Space is passed on in that case.
    case VK_RETURN:
        ShowGroupsPopup(TRUE);
        return 1;
    default:
        return 0;
    }
}

// The popup is built afresh at each opening, from the selected tab and only on a minimized ribbon.
// If there is none to show, one still open is closed and the answer is FALSE.
BOOL CKTKRibbonControlTab::OnSetPopup(BOOL bPopup)
{
    CKTKRibbonBar* pRibbonBar = GetRibbonBar();
    if (bPopup) {
        auto* pTab = static_cast<CKTKRibbonTab*>(GetSelectedItem());
        CKTKPopupBar* pPopupBar =
            pTab && pRibbonBar && pRibbonBar->IsRibbonMinimized() ? pRibbonBar->CreateTabPopupToolBar(pTab) : nullptr;
        if (!pPopupBar) {
            if (GetPopuped())
                CKTKControlPopup::OnSetPopup(FALSE);
            return FALSE;
        }
        pPopupBar->SetCustomizable(FALSE);
        SetCommandBar(pPopupBar);
    }
    // The ribbon fades the button into its new state.
    return SetPopupAndRedraw(bPopup, TRUE);
}

BOOL CKTKRibbonControlTab::IsPopupTracking() const
{
    CKTKCommandBar* pPopupBar = GetCommandBar();
    return pPopupBar && pPopupBar->GetTrackingMode() != 0;
}

void CKTKRibbonControlTab::ShowGroupsPopup(BOOL bKeyboard)
{
    CKTKRibbonBar* pRibbonBar = GetRibbonBar();
    if (!GetSelectedItem() || !pRibbonBar || !pRibbonBar->IsRibbonMinimized())
        return;
    // Closing the popup and entering the tracking tell the site, which may
    // delete the ribbon, and this strip with it: nothing opens then.
    const CKTKHeldReference holdRibbon(pRibbonBar);
    const CKTKHeldReference holdStrip(this);
    // If the strip's popup is already open it is closed first, so that it opens again with the
    // groups of the tab now selected.
    if (pRibbonBar->GetPopuped() == GetIndex())
        pRibbonBar->SetPopupedControl(-1);
    if (holdRibbon.IsLast())
        return;
    // Tracking starts before the popup opens, and the ribbon is checked again because this step
    // can delete it too.
    pRibbonBar->SetTrackingMode(TRUE);
    if (holdRibbon.IsLast())
        return;
    pRibbonBar->SetPopupedControl(GetIndex(), bKeyboard);
}

// Replaces the tabs with new ones of the same runtime classes, so a derived tab stays derived.
// Each is given its owners and inserted before its content is copied, the order that loading uses
// as well.
void CKTKRibbonControlTab::Copy(CKTKControl* pControl, BOOL)
{
    auto* pSource = static_cast<CKTKRibbonControlTab*>(pControl);
    // Copied onto itself, the strip would empty itself first.
    if (pSource == this)
        return;
    DeleteAllItems();
    CKTKRibbonBar* pRibbonBar = GetRibbonBar();
    for (int i = 0; i < pSource->GetItemCount(); ++i) {
        CKTKRibbonTab* pSourceTab = pSource->GetTab(i);
        // A tab of a class that cannot be made is left out.
        auto* pTab = static_cast<CKTKRibbonTab*>(pSourceTab->GetRuntimeClass()->CreateObject());
        if (!pTab)
            continue;
        pTab->SetOwners(pRibbonBar, pRibbonBar);
        InsertItem(GetItemCount(), pTab);
        pTab->Copy(pSourceTab);
    }
}

// Storing writes one section per tab, its class first and then its content. Loading empties the
// strip and builds each tab from its section in the same order.
void CKTKRibbonControlTab::DoPropExchange(CKTKPropExchange* pPX)
{
    std::unique_ptr<CKTKPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator(L"Tab"));
    if (!pPX->m_bLoading) {
        POSITION pos = pEnumerator->GetPosition(static_cast<DWORD>(GetItemCount()), FALSE);
        for (int i = 0; i < GetItemCount() && pos; ++i) {
            SectionPtr pSection(pEnumerator->GetNext(pos));
            CObject* pObject = GetTab(i);
            pSection->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CKTKRibbonTab));
            GetTab(i)->DoPropExchange(pSection.get());
        }
        return;
    }

    DeleteAllItems();
    POSITION pos = pEnumerator->GetPosition(0, FALSE);
    // A stored tab has an id; one stored before the id was always written
    // has a class of its own, a caption or groups, or, a plain tab, none.
    const KTKStoredMark id{nullptr, L"Id", FALSE};
    // The marks tell how a section with a stored tab looks. The loop ends at the length found here
    // or at the last section, whichever comes first.
    DWORD nLeft = KTKStoredListLength(pPX, L"Tab", pEnumerator->GetCount(),
                                      {{nullptr, L"Class", TRUE}, {nullptr, L"Caption", TRUE}, id,
                                       {L"Groups", L"Count", FALSE}},
                                      &id);
    while (pos && nLeft-- > 0) {
        SectionPtr pSection(pEnumerator->GetNext(pos));
        if (!pSection)
            break;
        pSection->m_pOwner = this;
        CObject* pObject = nullptr;
        // A section whose tab cannot be made stops the whole load with an exception; the tabs read
        // before it are already in the strip.
        if (!pSection->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CKTKRibbonTab)) || !pObject)
            AfxThrowArchiveException(CArchiveException::badClass);
        // In the strip before it loads, so that a stored selection selects
        // it and a tab whose loading fails leaves with the others.
        auto* pTab = static_cast<CKTKRibbonTab*>(pObject);
        pTab->SetOwners(GetRibbonBar(), GetRibbonBar());
        InsertItem(GetItemCount(), pTab);
        pTab->DoPropExchange(pSection.get());
    }
}

// The strip's place depends on the rest of the bar, so the whole bar is laid out; before the
// window exists there is nothing to do.
void CKTKRibbonControlTab::Reposition()
{
    if (GetParent() && GetParent()->GetSafeHwnd())
        GetParent()->RepositionBar();
}

CString CKTKRibbonControlTab::GetItemTooltip(const CKTKTabManagerItem* pItem) const
{
    const CString strTooltip = pItem->GetTooltip();
    return strTooltip.IsEmpty() ? pItem->GetCaption() : strTooltip;
}

CKTKTabPaintManager* CKTKRibbonControlTab::GetPaintManager() const
{
    CKTKRibbonBar* pRibbonBar = GetRibbonBar();
    // A strip outside a ribbon falls back on the default manager, so DrawIcon can read its
    // settings there too.
    return pRibbonBar ? pRibbonBar->GetTabPaintManager() : KTKGetDefaultRibbonPaintManager()->GetTabPaintManager();
}

void CKTKRibbonControlTab::RedrawControl(LPCRECT lpRect, BOOL bAnimate)
{
    if (GetParent())
        GetParent()->Redraw(lpRect, bAnimate);
}

// Answers three questions: with no item, whether icons are shown at all; with bDraw FALSE, whether
// this item has an image; otherwise it draws that image as well. An image index of -1 means none.
BOOL CKTKRibbonControlTab::DrawIcon(CDC* pDC, CPoint pt, CKTKTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const
{
    const BOOL bShowIcons = GetPaintManager()->m_bShowIcons;
    if (!pItem)
        return bShowIcons;
    if (pItem->GetImageIndex() == -1 || !bShowIcons)
        return FALSE;
    CKTKImageManagerIcon* pImage = GetImageManager()->GetImage(pItem->GetImageIndex(), szIcon.cx);
    if (!pImage)
        return FALSE;
    if (bDraw)
        pItem->DrawImage(pDC, pt, szIcon, pImage);
    return TRUE;
}

void CKTKRibbonControlTab::OnItemClick(CKTKTabManagerItem* pItem)
{
    CKTKCommandBar* pBar = GetParent();
    CKTKCommandBarsCollection* pCommandBars = pBar ? pBar->GetCommandBars() : nullptr;
    // In customize mode a click also makes the tab the item being customized, and then selects it
    // as usual.
    if (pCommandBars && pBar->IsCustomizable() && pCommandBars->IsCustomizeMode())
        pCommandBars->SetCustomizeSelected(pItem);
    SetSelectedItem(pItem);
}

BOOL CKTKRibbonControlTab::IsMouseLocked() const
{
    CKTKCommandBarsCollection* pCommandBars = GetParent() ? GetParent()->GetCommandBars() : nullptr;
    return pCommandBars && pCommandBars->GetMouseManager()->IsMouseLocked();
}

BOOL CKTKRibbonControlTab::HasFocus() const
{
    // The flag alone is not enough: the strip has the focus only while its bar is tracking.
    return m_bFocused && GetParent() && GetParent()->GetTrackingMode() != 0;
}
