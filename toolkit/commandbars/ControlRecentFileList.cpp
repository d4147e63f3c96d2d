// The recent-file list of a menu: one numbered item per file, made afresh
// at every layout of its popup.

#include "toolkit/commandbars/ControlRecentFileList.h"

#include "framework/Archive.h"
#include "framework/RecentFileList.h"
#include "framework/WinApp.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ListControlItems.h"
#include "toolkit/commandbars/NumberCaption.h"
#include "toolkit/commandbars/RecentFileItems.h"

IMPLEMENT_SERIAL(CKTKControlRecentFileList, CKTKControlButton, VERSIONABLE_SCHEMA | 38)

CRecentFileList* CKTKControlRecentFileList::GetRecentFileList()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pRecentFileList : nullptr;
}

int CKTKControlRecentFileList::GetFirstCommandId() const
{
    return ID_FILE_MRU_FILE1;
}

void CKTKControlRecentFileList::OnCalcDynamicSize(DWORD)
{
    CRecentFileList* pFiles = GetRecentFileList();
    CKTKControls* pControls = m_pControls;
    // Leaving here removes nothing: items from an earlier layout and the hide flags stay as they
    // were.
    if (!pFiles || pFiles->GetSize() == 0 || !pControls)
        return;
    // Only the list's own commands: first ... first + size - 1. A control
    // with the next id is not one of its items.
    const int nFirst = GetFirstCommandId();
    const int nEnd = nFirst + pFiles->GetSize();
    const auto isItem = [nFirst, nEnd](CKTKControl* pItem) {
        return pItem->GetID() >= nFirst && pItem->GetID() < nEnd;
    };
    if (!KTKRemoveListItems(this, isItem))
        return;
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    // The old items are already gone at this point, so only the placeholder is left to customize.
    if (pCommandBars && pCommandBars->IsCustomizeMode()) {
        SetHideFlags(0);
        // Undoes the disabling that an earlier layout with no files may have left.
        SetEnabled(TRUE);
        return;
    }
    SetHideFlags(m_dwHideFlags | ktkHideApplication);
    // GetSize counts the list's slots, filled or not, so an empty first slot is what tells that
    // there are no files.
    if ((*pFiles)[0].IsEmpty()) {
        // No file yet: the list shows as a disabled entry.
        SetHideFlags(0);
        SetEnabled(FALSE);
        return;
    }

    WCHAR szCurDir[MAX_PATH + 1] = {};
    DWORD nCurDir = ::GetCurrentDirectoryW(MAX_PATH, szCurDir);
    // The call returns 0 on failure and the needed size when the buffer is too short; both lead to
    // an empty directory of length 0. The limit also leaves room for the backslash and the
    // terminator: "C:\Docs" has length 7, gets its backslash at index 7 and is passed on with
    // length 8.
    if (nCurDir == 0 || nCurDir >= MAX_PATH - 1)
        nCurDir = 0;
    else
        szCurDir[nCurDir++] = L'\\';
    szCurDir[nCurDir] = 0;

    int nIndex = m_nIndex;
    for (int i = 0; i < pFiles->GetSize(); i++) {
        CString strName;
        if (!pFiles->GetDisplayName(strName, i, szCurDir, static_cast<int>(nCurDir), TRUE))
            break;
        KTK_RECENTFILEITEM pinned;
        const BOOL bPinned = KTKFindRecentFileItem(pFiles, i, &pinned);
        if (bPinned && !pinned.strCaption.IsEmpty())
            strName = pinned.strCaption;
        // With the list at index 2, the first file lands at 3 and the second at 4. The ids from
        // nFirst up are how isItem finds these items at the next layout, and the full path is kept
        // as the parameter while the caption may be shorter.
        CKTKControl* pItem = pControls->AddByType(ktkControlButton, nFirst + i, (*pFiles)[i], ++nIndex, TRUE);
        pItem->SetCaption(KTKNumberCaption(strName, i + 1));
        // The first item stands in for the hidden list control, so it takes over its row wrap.
        pItem->SetFlags(ktkListItemFlags | (i == 0 ? (m_dwFlags & ktkFlagWrapRow) : 0));
        // A separator is wanted only when something precedes the list in the menu.
        pItem->SetBeginGroup(i == 0 && m_nIndex > 0);
        if (bPinned)
            pItem->SetIconId(pinned.nIconId);
    }
}

BOOL CKTKControlRecentFileList::IsCustomizeDragOverAvail(CKTKCommandBar* pBar, CPoint, int& nDropEffect)
{
    return KTKListDragOverAvail(pBar, nDropEffect);
}
