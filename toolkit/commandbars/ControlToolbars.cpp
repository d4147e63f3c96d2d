// The bars list of a menu: temporary items made afresh at every layout of
// its popup, one per bar the user may show or hide.

#include "toolkit/commandbars/ControlToolbars.h"

#include "framework/Archive.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/ListControlItems.h"
#include "toolkit/commandbars/NestedRuntimeClass.h"
#include "toolkit/commandbars/ToolBar.h"

// The bar items are created directly and never stored with a menu, because each is added as
// temporary.
IMPLEMENT_SERIAL(CKTKControlToolbars, CKTKControlButton, VERSIONABLE_SCHEMA | 38)

KTK_IMPLEMENT_NESTED_DYNCREATE(CKTKControlToolbars, CKTKControlToolbar, CKTKControlButton, VERSIONABLE_SCHEMA | 38)

void CKTKControlToolbars::CKTKControlToolbar::OnExecute()
{
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    if (!pCommandBars)
        return;
    // Closing the popups removes this item from its list.
    const int nBar = static_cast<int>(GetTag());
    // The collection and the index are already in locals, so nothing after this call reads a
    // member of the item.
    pCommandBars->ClosePopups();
    pCommandBars->ToggleBarVisible(nBar);
}

void CKTKControlToolbars::OnCalcDynamicSize(DWORD)
{
    CKTKControls* pControls = m_pControls;
    if (!pControls)
        return;
    // The items share the list's own id, so the parameter is what tells them from the list control
    // itself.
    const auto isItem = [](CKTKControl* pItem) { return pItem->GetParameter() == kItemParameter; };
    if (!KTKRemoveListItems(this, isItem))
        return;
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    if (pCommandBars && pCommandBars->IsCustomizeMode()) {
        SetHideFlags(0);
        return;
    }
    // The list's other hide flags are kept; just the application flag is added, so the items stand
    // in its place.
    SetHideFlags(m_dwHideFlags | ktkHideApplication);
    CreateToolbarItems(pControls, m_nIndex);
}

BOOL CKTKControlToolbars::IsCustomizeDragOverAvail(CKTKCommandBar* pBar, CPoint, int& nDropEffect)
{
    return KTKListDragOverAvail(pBar, nDropEffect);
}

void CKTKControlToolbars::CreateToolbarItems(CKTKControls* pControls, int nIndex)
{
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    if (!pCommandBars)
        return;
    BOOL bFirst = TRUE;
    // The tag is the position among all bars, not among the listed ones: if bars 0 and 2 are
    // listed, their tags are 0 and 2, which is what OnExecute hands to ToggleBarVisible.
    for (int nBar = 0; nBar < pCommandBars->GetCount(); nBar++) {
        CKTKCommandBar* pBar = pCommandBars->GetAt(nBar);
        if (!pBar->IsKindOf(RUNTIME_CLASS(CKTKToolBar)))
            continue;
        auto* pToolBar = static_cast<CKTKToolBar*>(pBar);
        if (!pToolBar->IsContextMenuPresent() || !pToolBar->IsCloseable())
            continue;
        auto* pItem = new CKTKControlToolbar;
        pControls->SetupControl(pItem, m_nId, kItemParameter, TRUE);
        // With the list at index 3 the first item goes in at 4 and the next at 5, so the menu
        // keeps the collection's order.
        pControls->InsertControl(pItem, ++nIndex);
        pItem->SetTag(static_cast<ULONG_PTR>(nBar));
        pItem->SetCaption(KTKNumberCaption(pToolBar->GetTitle(), 0));
        pItem->SetFlags(ktkListItemFlags);
        pItem->SetChecked(pToolBar->IsBarVisible());
        // The list is hidden while its items show, so the first item carries its group separator.
        if (bFirst)
            pItem->SetBeginGroup(m_bBeginGroup);
        bFirst = FALSE;
    }
}
