// The recent documents of the system popup: one entry per file of the
// application's recent-file list, made again before every layout.

#include "toolkit/ribbon/RibbonSystemRecentFileList.h"

#include "framework/FileTitle.h"
#include "framework/RecentFileList.h"
#include "framework/WinApp.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/ListControlItems.h"
#include "toolkit/ribbon/RecentFileItem.h"

CKTKRibbonControlSystemRecentFileList::CControlPinableFileItem::CControlPinableFileItem(
    CKTKPinableRecentFileList* pList, int nIndex)
    : m_pList(pList)
    , m_nFileIndex(nIndex)
{
    m_bNumberedCaption = TRUE;
}

void CKTKRibbonControlSystemRecentFileList::CControlPinableFileItem::SetChecked(int nChecked)
{
    // A click on the pin arrives here through the base class's OnLButtonUp. The redraw depends on
    // a change, but the flag below is written either way. With no list, as after default
    // construction, just the control's own state changes.
    if (nChecked != m_bChecked) {
        m_bChecked = nChecked;
        RedrawParent(TRUE);
    }
    if (KTK_RECENTFILEITEM* pItem = m_pList ? m_pList->GetItem(m_nFileIndex) : nullptr)
        pItem->bPinned = nChecked != 0;
}

void CKTKRibbonControlSystemRecentFileList::CControlPinableFileItem::Copy(CKTKControl* pControl, BOOL bRecursive)
{
    CKTKRibbonControlSystemPopupBarPinableListItem::Copy(pControl, bRecursive);
    // The list and index are taken over so that pinning the copy marks the same file. A source of
    // another class has neither, and this entry then keeps its own.
    if (auto* pItem = dynamic_cast<CControlPinableFileItem*>(pControl)) {
        m_pList = pItem->m_pList;
        m_nFileIndex = pItem->m_nFileIndex;
    }
}

CRecentFileList* CKTKRibbonControlSystemRecentFileList::GetRecentFileList()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pRecentFileList : nullptr;
}

int CKTKRibbonControlSystemRecentFileList::GetFirstMruID()
{
    return ID_FILE_MRU_FILE1;
}

CString CKTKRibbonControlSystemRecentFileList::FormatCaption(const CString& strName, int n)
{
    CString strDoubled = strName;
    strDoubled.Replace(L"&", L"&&");
    // One digit can serve as the access key, so numbering stops at 9. "R&D.txt" becomes "&2
    // R&&D.txt" for n = 2 and "R&&D.txt" for n = 10.
    if (n < 1 || n > 9)
        return strDoubled;
    CString strCaption;
    strCaption.Format(L"&%i %s", n, strDoubled.GetString());
    return strCaption;
}

BOOL CKTKRibbonControlSystemRecentFileList::RemoveFileItems(int nFirstId, int nCount)
{
    // The last entry has the id nFirstId + nCount - 1; a control with the
    // next id is not the list's.
    return KTKRemoveListItems(this, [nFirstId, nCount](CKTKControl* pItem) {
        return pItem->GetID() >= nFirstId && pItem->GetID() < nFirstId + nCount;
    });
}

void CKTKRibbonControlSystemRecentFileList::OnCalcDynamicSize(DWORD)
{
    CRecentFileList* pFiles = GetRecentFileList();
    if (!pFiles || pFiles->GetSize() == 0 || !m_pControls)
        return;
    const int nFirstId = GetFirstMruID();
    // The range spans every slot of the list, filled or not, so entries left from a time with more
    // files go too.
    if (!RemoveFileItems(nFirstId, pFiles->GetSize()))
        return;
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    if (pCommandBars && pCommandBars->IsCustomizeMode()) {
        SetHideFlags(0);
        SetEnabled(TRUE);
        return;
    }

    // Both the section name and the class must match. If either doesn't, the entries are plain
    // ones without a pin.
    auto* pPinable = pFiles->GetSectionName() == ktkPinableRecentFileSection
                         ? dynamic_cast<CKTKPinableRecentFileList*>(pFiles)
                         : nullptr;
    for (int i = 0; i < pFiles->GetSize(); ++i) {
        const CString strPath = (*pFiles)[i];
        // The first empty slot ends the list; slots after it aren't looked at.
        if (strPath.IsEmpty())
            break;
        WCHAR szTitle[MAX_PATH] = {};
        AfxGetFileTitle(strPath, szTitle, MAX_PATH);
        CString strTitle = szTitle;
        KTK_RECENTFILEITEM item;
        const BOOL bItem = pPinable && KTKGetRecentFileItem(pPinable, i, &item);
        // A caption stored with the file replaces the title made from its path.
        if (bItem && !item.strCaption.IsEmpty())
            strTitle = item.strCaption;

        CKTKControl* pEntry = pPinable ? static_cast<CKTKControl*>(new CControlPinableFileItem(pPinable, i))
                                       : new CControlFileItem;
        // Ids and positions both rise with i: with the list at index 4, file 0 gets nFirstId at
        // index 5 and file 1 gets nFirstId + 1 at index 6. RemoveFileItems relies on this run of
        // ids to find the entries again.
        m_pControls->SetupControl(pEntry, nFirstId + i, CString(), TRUE);
        m_pControls->InsertControl(pEntry, m_nIndex + i + 1);
        if (bItem) {
            pEntry->SetChecked(item.bPinned);
            if (item.nIconId != pEntry->GetIconId()) {
                pEntry->SetIconId(item.nIconId);
                pEntry->RedrawParent(FALSE);
            }
        }
        pEntry->SetCaption(FormatCaption(strTitle, i + 1));
        pEntry->SetFlags(kItemFlags);
        pEntry->SetTooltip(strPath);
        // The caption shows a title, so the full path travels as the parameter.
        pEntry->SetParameter(strPath);
        pEntry->SetDescription(CString());
    }
}

BOOL CKTKRibbonControlSystemRecentFileList::IsCustomizeDragOverAvail(CKTKCommandBar* pBar, CPoint,
                                                                     int& nDropEffect)
{
    return KTKListDragOverAvail(pBar, nDropEffect);
}
