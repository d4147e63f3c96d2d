#pragma once
// What the controls that stand in a menu for a run-time list share: they
// take back the items they put after themselves last time, and customizing
// drops them only onto popup bars.

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/CustomizeDropSource.h"
#include "toolkit/commandbars/HeldReference.h"

// Items of a list menu carry their own enabled and checked state.
constexpr DWORD ktkListItemFlags = ktkFlagManualUpdate;

// Removes the controls right after pList while bOwn says they are its
// items; the first foreign control ends the run. Taking a selected item
// off tells the site, which may let the list of controls go or take pList
// off it: FALSE then, and the caller reads pList no more.
template <typename OwnItem>
BOOL KTKRemoveListItems(CKTKControl* pList, OwnItem bOwn)
{
    CKTKControls* pControls = pList->GetControls();
    if (!pControls)
        return TRUE;
    const CKTKHeldReference holdControls(pControls);
    const CKTKHeldReference holdList(pList);
    while (CKTKControl* pNext = pControls->GetAt(pList->GetIndex() + 1)) {
        if (!bOwn(pNext))
            break;
        pControls->Remove(pNext);
        if (holdControls.IsLast() || holdList.IsLast() || pList->GetControls() != pControls)
            return FALSE;
    }
    return TRUE;
}

inline BOOL KTKListDragOverAvail(CKTKCommandBar* pBar, int& nDropEffect)
{
    if (pBar->GetType() == ktkBarTypePopup)
        return TRUE;
    nDropEffect = ktkDropNone;
    return FALSE;
}
