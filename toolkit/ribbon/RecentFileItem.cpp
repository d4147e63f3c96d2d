/*
 * Keeps one item for each recent file in an array that runs parallel to the base class's names.
 * Adding and removing shift the items first, while the names still stand in their old order, and
 * then let the base shift the names the same way. At start-up the unit's initialiser hands the
 * lookup function to the menus, which reach an item through it by list and index.
 */
#include "toolkit/ribbon/RecentFileItem.h"

CKTKPinableRecentFileList::CKTKPinableRecentFileList(UINT nStart, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen)
    : CRecentFileList(nStart, ktkPinableRecentFileSection, lpszEntryFormat, nSize, nMaxDispLen)
{
    m_arrItems.SetSize(GetSize());
}

void CKTKPinableRecentFileList::Add(LPCTSTR lpszPathName)
{
    const CString strPath = lpszPathName;
    if (strPath.IsEmpty())
        return;
    const int nFrom = GetAddSourceIndex(strPath);
    // The slot at nFrom holds either this file already or another name that has to give way; in
    // the second case the new file must not inherit that name's caption or pin.
    const KTK_RECENTFILEITEM item = m_arrNames[nFrom].CompareNoCase(strPath) == 0 ? m_arrItems[nFrom]
                                                                                  : KTK_RECENTFILEITEM();
    // With nFrom 2, items 1 and 0 move to 2 and 1 and the saved item goes to 0; items after 2
    // stay.
    for (int i = nFrom; i > 0; i--)
        m_arrItems[i] = m_arrItems[i - 1];
    m_arrItems[0] = item;
    CRecentFileList::Add(lpszPathName);
}

void CKTKPinableRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetSize())
        return;
    for (int i = nIndex; i < GetSize() - 1; i++)
        m_arrItems[i] = m_arrItems[i + 1];
    m_arrItems[GetSize() - 1] = KTK_RECENTFILEITEM();
    CRecentFileList::Remove(nIndex);
}

KTK_RECENTFILEITEM* CKTKPinableRecentFileList::GetItem(int nIndex)
{
    return nIndex >= 0 && nIndex < m_arrItems.GetSize() ? &m_arrItems[nIndex] : nullptr;
}

BOOL KTKGetRecentFileItem(CRecentFileList* pList, int nIndex, KTK_RECENTFILEITEM* pItem)
{
    auto* pPinable = dynamic_cast<CKTKPinableRecentFileList*>(pList);
    const KTK_RECENTFILEITEM* pFound = pPinable ? pPinable->GetItem(nIndex) : nullptr;
    if (!pFound || !pItem)
        return FALSE;
    *pItem = *pFound;
    return TRUE;
}

namespace {

int RegisterRecentFileItems()
{
    KTKSetRecentFileItemGetter(&KTKGetRecentFileItem);
    return 1;
}

} // namespace

const int KTKRibbonRecentFilesRegistration = RegisterRecentFileItems();
