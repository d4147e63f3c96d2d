#pragma once
// What the controls that stand in a menu for a run-time list share: they
// take back the items they put after themselves last time, and customizing
// drops them only onto popup bars.

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/CustomizeDropSource.h"

// Items of a list menu carry their own enabled and checked state.
constexpr DWORD ktkListItemFlags = ktkFlagManualUpdate;

// Removes the controls right after pList while bOwn says they are its
// items; the first foreign control ends the run.
template <typename OwnItem>
void KTKRemoveListItems(CKTKControl* pList, OwnItem bOwn)
{
    CKTKControls* pControls = pList->GetControls();
    if (!pControls)
        return;
    while (CKTKControl* pNext = pControls->GetAt(pList->GetIndex() + 1)) {
        if (!bOwn(pNext))
            break;
        pControls->Remove(pNext);
    }
}

inline BOOL KTKListDragOverAvail(CKTKCommandBar* pBar, int& nDropEffect)
{
    if (pBar->GetType() == ktkBarTypePopup)
        return TRUE;
    nDropEffect = ktkDropNone;
    return FALSE;
}
