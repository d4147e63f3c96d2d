#pragma once
// The ribbon's pinnable recent-file list as the command bars' menus ask it:
// KTKGetRecentFileItem gives the item (own caption, icon id, pinned) of one
// file. The pinnable list comes with the ribbon's backstage; until then no
// file has an item. The initialiser of this unit hands the getter to the
// command bars; a program that uses the ribbon refers to
// KTKRibbonRecentFilesRegistration so that the unit is linked.

#include "toolkit/commandbars/RecentFileItems.h"

// FALSE when the list holds no item for the index.
BOOL KTKGetRecentFileItem(CRecentFileList* pList, int nIndex, KTK_RECENTFILEITEM* pItem);

extern const int KTKRibbonRecentFilesRegistration;
