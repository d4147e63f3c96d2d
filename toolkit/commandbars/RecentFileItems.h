#pragma once
// The ribbon keeps a pinnable recent-file list whose files may carry their
// own caption and icon. The ribbon's layer hands in how to ask it for one
// file's item; until it does, no file has one.

#include "framework/String.h"

class CRecentFileList;

// The section name that marks the ribbon's pinnable list.
constexpr const wchar_t* ktkPinableRecentFileSection = L"PinableRecentFileList";

// One file of the pinnable list as a menu shows it: its own caption (empty:
// the display name stays), the icon id and whether it is pinned.
struct KTK_RECENTFILEITEM {
    CString strCaption;
    int nIconId = 0;
    BOOL bPinned = FALSE;
};

// Fills the item of the file at the index; FALSE when there is none.
using KTKRecentFileItemGetter = BOOL (*)(CRecentFileList* pList, int nIndex, KTK_RECENTFILEITEM* pItem);

// Null takes the getter back.
void KTKSetRecentFileItemGetter(KTKRecentFileItemGetter pGetter);
// FALSE without a getter or when the list is not the pinnable one.
BOOL KTKFindRecentFileItem(CRecentFileList* pList, int nIndex, KTK_RECENTFILEITEM* pItem);
