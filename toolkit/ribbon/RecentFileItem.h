#pragma once
// The ribbon's pinnable recent-file list: a recent-file list of the
// section "PinableRecentFileList" that keeps for each file an item of its
// own caption (empty: the file title shows), icon id and pinned flag. The
// items move with their files. KTKGetRecentFileItem gives the item of one
// file; the initialiser of this unit hands it to the command bars' menus.
// A program that uses the ribbon refers to
// KTKRibbonRecentFilesRegistration so that the unit is linked.

#include "framework/CollectionsArray.h"
#include "framework/RecentFileList.h"
#include "toolkit/commandbars/RecentFileItems.h"

class CKTKPinableRecentFileList : public CRecentFileList {
public:
    CKTKPinableRecentFileList(UINT nStart, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen = 0);

    // The file's item goes first with it; a new file starts with an empty
    // item.
    void Add(LPCTSTR lpszPathName) override;
    void Remove(int nIndex) override;

    // Null out of range.
    KTK_RECENTFILEITEM* GetItem(int nIndex);

private:
    CArray<KTK_RECENTFILEITEM, const KTK_RECENTFILEITEM&> m_arrItems;
};

// FALSE when the list is not the pinnable one or holds no item for the
// index.
BOOL KTKGetRecentFileItem(CRecentFileList* pList, int nIndex, KTK_RECENTFILEITEM* pItem);

extern const int KTKRibbonRecentFilesRegistration;
