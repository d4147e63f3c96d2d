// The ribbon's context menus: which controls may join the quick-access
// bar, the menu of a control (or the quick-access drop-down) built from
// its resource, and showing it for a right click on the ribbon or in one of
// its popups.

#include "framework/Menu.h"
#include "framework/ToolBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ResourceManager.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonBarControls.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonScrollableBar.h"
#include "toolkit/ribbon/RibbonTypes.h"

namespace {

// Where the bars list goes in each menu; it begins a group.
constexpr int kBarsListIndexQuickAccess = 0;
constexpr int kBarsListIndexControl = 2;

// Ids of the control menu's resource and what they run as.
struct IdRename {
    int nFrom;
    int nTo;
};
// CreateContextMenu applies these before its switch, so the cases there are written for the ids on
// the right.
constexpr IdRename kRenamedIds[] = {
    {ktkIdRibbonMenuCustomize, ktkIdRibbonQuickAccessCustomizeCommand},
    {ktkIdRibbonMenuBelow, ktkIdRibbonQuickAccessBelow},
    {ktkIdRibbonMenuAbove, ktkIdRibbonQuickAccessAbove},
};

// This is a range test, so it depends on the menu's ids being numbered between the remove item and
// the title.
BOOL IsMenuItemId(int nId)
{
    return nId >= ktkIdRibbonQuickAccessRemove && nId <= ktkIdRibbonQuickAccessTitle;
}

// A group's popup and option buttons.
BOOL IsGroupButton(const CKTKControl* pControl)
{
    return dynamic_cast<const CKTKRibbonGroupControlPopup*>(pControl) ||
           dynamic_cast<const CKTKRibbonGroupOption*>(pControl);
}

// An item of the menu acts on the control its Tag names.
void SetTarget(CKTKControl* pItem, CKTKControl* pTarget)
{
    // The tag is the bare address and holds no reference, so the target has to outlive the item's
    // use of it.
    pItem->SetTag(reinterpret_cast<ULONG_PTR>(pTarget));
}

BOOL HasVisibleControl(CKTKCommandBar* pBar)
{
    CKTKControls* pControls = pBar->GetControls();
    for (int i = 0; i < pControls->GetCount(); ++i)
        if (pControls->GetAt(i)->IsVisible())
            return TRUE;
    return FALSE;
}

} // namespace

// The duplicate test comes first and holds for group buttons too; after it a group button is
// judged by its id and any other control by its no-movable flag.
BOOL CKTKRibbonBar::IsAllowQuickAccessControl(CKTKControl* pControl)
{
    if (!pControl)
        return FALSE;
    if (!m_bAllowQuickAccessDuplicates && m_pQuickAccessControls->FindDuplicate(pControl))
        return FALSE;
    // The no-movable flag is not looked at here: a group button with id 120 passes even if it has
    // the flag, and one with id 0 is refused.
    if (IsGroupButton(pControl))
        return pControl->GetID() > 0;
    return (pControl->GetFlags() & ktkFlagNoMovable) == 0;
}

// Returns a popup that the caller must release, as ShowContextMenu does, or null when there is no
// control or the menu resource cannot be loaded. The site gets the finished popup before the
// caller does and can still change it.
CKTKPopupBar* CKTKRibbonBar::CreateContextMenu(CKTKControl* pControl)
{
    CWnd* pSite = GetSite();
    // SendMessage returns only after the site has handled the notice, and the ribbon may be gone
    // by then. Both callers therefore use nothing but the local popup pointer afterwards.
    auto notifySite = [&](CKTKPopupBar* pPopup) {
        if (pSite && pSite->GetSafeHwnd())
            pSite->SendMessage(WM_KTK_RIBBONCONTEXTMENU, reinterpret_cast<WPARAM>(this),
                               reinterpret_cast<LPARAM>(pPopup));
    };

    // Without the quick-access bar the menu is just the bars list. This comes before the null
    // test, so here a null control still gets a menu.
    if (!m_bShowQuickAccess) {
        CKTKPopupBar* pPopup = CKTKPopupBar::CreatePopupBar(m_pCommandBars);
        pPopup->GetControls()->AddByType(ktkControlButton, AFX_IDW_TOOLBAR);
        notifySite(pPopup);
        return pPopup;
    }
    if (!pControl)
        return nullptr;
    // An inline gallery stands for the control whose popup shows it.
    if (pControl->GetType() == ktkControlGallery && !pControl->GetCommandBar()) {
        // From here on the flags, the quick-access tests and the items' tags all concern the
        // replacing control, not the gallery.
        auto* pParentPopup = dynamic_cast<CKTKPopupBar*>(pControl->GetParent());
        if (pParentPopup && pParentPopup->GetControlPopup())
            pControl = pParentPopup->GetControlPopup();
    }

    const BOOL bQuickAccessMenu = pControl->GetID() == ktkIdRibbonQuickAccessCustomize;
    CMenu menu;
    if (!KTKGetResourceManager()->LoadMenu(
            &menu, bQuickAccessMenu ? ktkIdRibbonQuickAccessMenu : ktkIdRibbonControlMenu))
        return nullptr;
    // The items sit in the resource's first submenu. The popup is created only after both checks,
    // so the early returns have nothing to release.
    CMenu* pSubMenu = menu.GetSubMenu(0);
    if (!pSubMenu)
        return nullptr;

    CKTKPopupBar* pPopup = CKTKPopupBar::CreatePopupBar(m_pCommandBars);
    pPopup->SetOwner(nullptr, this);
    pPopup->LoadMenu(pSubMenu->m_hMenu);
    CKTKControls* pItems = pPopup->GetControls();
    pItems->AddByType(ktkControlButton, AFX_IDW_TOOLBAR, CString(),
                      bQuickAccessMenu ? kBarsListIndexQuickAccess : kBarsListIndexControl)
        ->SetBeginGroup(TRUE);

    const BOOL bCustomize = m_bAllowQuickAccessCustomization;
    const BOOL bOnQuickAccess = IsQuickAccessControl(pControl);
    const BOOL bAllowed = IsAllowQuickAccessControl(pControl);
    // A group's buttons are judged by their id alone: one without an id
    // shows the add item disabled.
    const BOOL bLocked = ((pControl->GetFlags() & ktkFlagNoMovable) && !bAllowed && !IsGroupButton(pControl)) ||
                         pControl->IsTemporary();
    // May be null; the command list and the title below both allow for that.
    CKTKControls* pDefaults = m_pQuickAccessControls->GetOriginalControls();

    for (int i = 0; i < pItems->GetCount(); ++i) {
        CKTKControl* pItem = pItems->GetAt(i);
        for (const IdRename& rename : kRenamedIds)
            if (pItem->GetID() == rename.nFrom)
                pItem->SetID(rename.nTo);
        // Read after the renaming, so that the switch and the range test below see the final id.
        const int nId = pItem->GetID();
        switch (nId) {
        // Remove and add exclude each other through bOnQuickAccess, and both are hidden for a
        // locked control or when customization is off.
        case ktkIdRibbonQuickAccessRemove:
            pItem->SetVisible(bOnQuickAccess && !bLocked && bCustomize);
            SetTarget(pItem, pControl);
            break;
        case ktkIdRibbonQuickAccessAdd:
            pItem->SetVisible(!bOnQuickAccess && !bLocked && bCustomize);
            // A control can be refused without being locked, for example a group button with id 0
            // or a movable control that already has a duplicate. The item is then greyed instead
            // of hidden.
            pItem->SetEnabled(bAllowed);
            SetTarget(pItem, pControl);
            break;
        case ktkIdRibbonQuickAccessCustomizeCommand:
            // With customization off the item stays only if the site handles customizing itself,
            // and then takes another caption when that string loads.
            if (!bCustomize) {
                CString strText;
                if (m_pCommandBars && m_pCommandBars->IsSiteCustomizeHandled()) {
                    if (KTKGetResourceManager()->LoadString(&strText, ktkIdsRibbonCustomizeSite))
                        pItem->SetCaption(strText);
                } else {
                    pItem->SetVisible(FALSE);
                }
            }
            break;
        // This item and the next are opposites: exactly one of them is shown, since the method has
        // already returned if the quick-access bar is off.
        case ktkIdRibbonQuickAccessBelow:
            pItem->SetVisible(m_bShowQuickAccess && !m_bShowQuickAccessBelow);
            break;
        case ktkIdRibbonQuickAccessAbove:
            pItem->SetVisible(m_bShowQuickAccess && m_bShowQuickAccessBelow);
            break;
        case ktkIdRibbonMinimize:
            pItem->SetVisible(m_bAllowMinimize);
            pItem->SetChecked(m_bMinimized);
            pItem->SetEnabled(GetTabCount() > 0);
            break;
        case ktkIdRibbonQuickAccessCommands:
            // The item itself only marks the place where the default commands go, so it is hidden.
            pItem->SetHideFlags(pItem->GetHideFlags() | ktkHideApplication);
            if (pDefaults && bCustomize) {
                for (int d = 0; d < pDefaults->GetCount(); ++d) {
                    CKTKControl* pDefault = pDefaults->GetAt(d);
                    auto* pCommand = new CControlQuickAccessCommand(m_pQuickAccessControls, pDefault);
                    // Each command goes in before the placeholder and i moves on with it. With the
                    // placeholder at 3 and two defaults, the commands take 3 and 4, i ends at 5 on
                    // the placeholder, and the loop goes on at 6.
                    pItems->InsertControl(pCommand, i++);
                    pCommand->SetTemporary(TRUE);
                    pCommand->SetCaption(pDefault->GetCaption());
                    // The outer loop steps past the inserted commands, so they get this flag here
                    // and not at the end of the loop.
                    pCommand->SetFlags(pCommand->GetFlags() | ktkFlagManualUpdate);
                    // A default that already has a copy on the quick-access bar is tied to that
                    // copy; without one the command stays unlinked.
                    if (CKTKControl* pCopy = m_pQuickAccessControls->FindDuplicate(pDefault))
                        pCommand->SetQuickAccessControl(pCopy);
                }
            }
            break;
        case ktkIdRibbonQuickAccessTitle:
            // The change of type returns the control to go on with, so pItem is replaced and the
            // settings here and after the switch go to the right one.
            pItem = pItems->SetControlType(i, ktkControlLabel);
            pItem->SetFlags(pItem->GetFlags() | ktkFlagSkipFocus);
            pItem->SetItemDefault(TRUE);
            pItem->SetVisible(bCustomize && pDefaults != nullptr);
            break;
        default:
            break;
        }
        if (IsMenuItemId(nId))
            pItem->SetFlags(pItem->GetFlags() | ktkFlagManualUpdate);
    }
    notifySite(pPopup);
    return pPopup;
}

// The position is in the client coordinates of the control's parent and is converted to the screen
// when that parent has a window; otherwise it is used as given.
void CKTKRibbonBar::ShowContextMenu(int x, int y, CKTKControl* pControl)
{
    if (!pControl)
        return;
    CPoint point(x, y);
    if (CKTKCommandBar* pParent = pControl->GetParent(); pParent && pParent->GetSafeHwnd())
        pParent->ClientToScreen(&point);
    // The site hears of the menu as it is made, and a click on an item
    // closes the menu first, which the site hears of too; either may delete
    // the ribbon. The item then tells its owner, the ribbon: it stays
    // readable until the menu is done, and a ribbon let go shows no menu.
    const CKTKHeldReference holdThis(this);
    CKTKPopupBar* pPopup = CreateContextMenu(pControl);
    if (!pPopup)
        return;
    // Only the hold above still keeps the ribbon, so it was let go while the menu was made. The
    // popup still has to be released.
    if (holdThis.IsLast()) {
        pPopup->InternalRelease();
        return;
    }
    // With the quick-access bar off the menu holds no items that act on the ribbon, so the owner
    // site owns it instead.
    CWnd* pOwner = m_bShowQuickAccess ? static_cast<CWnd*>(this) : GetOwnerSite();
    // The visibility rules or the site may leave nothing to show; such a menu is not tracked, only
    // released.
    if (HasVisibleControl(pPopup)) {
        UINT nFlags = ktkTrackRightButton;
        if (pControl->GetParent() != this)
            nFlags |= ktkTrackRecurse;
        // The menu tracks on its own, even from inside another popup's loop.
        CKTKMouseManager* pMouseManager = GetMouseManager();
        // The lock is put back only if it was there, so an outer tracking loop finds the mouse
        // state it left.
        const BOOL bLocked = pMouseManager->IsMouseLocked();
        if (bLocked)
            pMouseManager->UnlockMouseMove();
        CKTKCommandBarsCollection::TrackPopupBar(pPopup, nFlags, point.x, point.y, pOwner, nullptr,
                                                 pOwner == this ? this : nullptr);
        if (bLocked)
            pMouseManager->LockMouseMove();
    }
    pPopup->InternalRelease();
}

// A right click in a popup gets the menu of the control under it. The popup of the quick-access
// bar itself is left out, and a click that finds no control ends in ShowContextMenu, which ignores
// null.
void CKTKRibbonBar::OnChildRButtonUp(CKTKCommandBar* pPopupBar, CPoint point)
{
    if (!m_bShowQuickAccess || !pPopupBar)
        return;
    auto* pPopup = dynamic_cast<CKTKPopupBar*>(pPopupBar);
    if (pPopup && dynamic_cast<CKTKRibbonBarControlQuickAccessPopup*>(pPopup->GetControlPopup()))
        return;
    // Whatever is open from this popup is closed before the hit test, so that it does not stay up
    // beside the menu.
    pPopupBar->SetPopupedControl(-1);
    CKTKControl* pControl = pPopupBar->HitTest(point);
    // A group's caption is no control of its own, so a click there stands for the group's popup
    // button. For that the bar must be a scrollable ribbon bar, the kind that can look up groups.
    if (!pControl) {
        auto* pScrollable = dynamic_cast<CKTKRibbonScrollableBar*>(pPopupBar);
        CKTKRibbonGroup* pGroup = pScrollable ? pScrollable->HitTestGroup(point) : nullptr;
        if (pGroup && pGroup->GetCaptionRect().PtInRect(point))
            pControl = pGroup->GetControlGroupPopup();
    }
    ShowContextMenu(point.x, point.y, pControl);
}
