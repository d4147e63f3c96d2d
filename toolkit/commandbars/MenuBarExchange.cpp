// The menu bar's stored layout: the tool bar's, its menu resource and the
// document menus that differ from their defaults; the bars their popups
// lead to.

#include "toolkit/commandbars/MenuBar.h"

#include "toolkit/commandbars/CommandBarList.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/PropExchange.h"

namespace {

// Storing and loading both build the name here: index 2 gives "MDIMenu2".
CString MDIMenuSection(int nIndex)
{
    CString strSection;
    strSection.Format(L"%s%i", L"MDIMenu", nIndex);
    return strSection;
}

} // namespace

void CKTKMenuBar::DoPropExchange(CKTKPropExchange* pPX)
{
    // The base class stores whatever list the bar shows, so the default menu must be back on the
    // bar before it runs. The flag records that a document's menu may have to be shown again
    // afterwards.
    if (!pPX->m_bLoading && m_pMDIMenus->GetCount() > 0) {
        SwitchMDIMenu(m_nIDResource, nullptr);
        m_bDocMenusChanged = TRUE;
    }
    CKTKToolBar::DoPropExchange(pPX);
    int nResourceId = static_cast<int>(m_nIDResource);
    PX_Int(pPX, L"ResourceId", nResourceId, 0);
    m_nIDResource = static_cast<UINT>(nResourceId);

    if (!pPX->m_bLoading) {
        // The count is written before the sections and uses the same m_bChanged test. With five
        // menus of which two changed, it stores Count 2, then MDIMenu0 and MDIMenu1 without gaps.
        int nCount = 0;
        for (POSITION pos = m_pMDIMenus->GetStartPosition(); pos;)
            nCount += m_pMDIMenus->GetNextMenu(pos)->m_bChanged ? 1 : 0;
        PX_Int(pPX, L"Count", nCount, 0);
        int nIndex = 0;
        for (POSITION pos = m_pMDIMenus->GetStartPosition(); pos;) {
            CKTKMenuBarMDIMenuInfo* pInfo = m_pMDIMenus->GetNextMenu(pos);
            if (!pInfo->m_bChanged)
                continue;
            CKTKPropExchange* pSection = pPX->GetSection(MDIMenuSection(nIndex++));
            int nId = static_cast<int>(pInfo->m_nIDResource);
            PX_Int(pSection, L"Id", nId, 0);
            pInfo->m_pControls->DoPropExchange(pSection);
            pSection->InternalRelease();
        }
        return;
    }
    // Layouts of a schema below 5 are read no further, so they bring no document menus.
    if (pPX->m_dwSchema < 5)
        return;
    int nCount = 0;
    PX_Int(pPX, L"Count", nCount, 0);
    for (int i = 0; i < nCount; i++) {
        CKTKPropExchange* pSection = pPX->GetSection(MDIMenuSection(i));
        int nId = 0;
        // A count larger than the sections stored ends at the first gap.
        const BOOL bFound = PX_Int(pSection, L"Id", nId);
        // An id of 0 or one already in the store is skipped and the loop goes on, so of two
        // sections with the same id the first wins.
        if (bFound && nId && !m_pMDIMenus->Lookup(static_cast<UINT>(nId))) {
            auto* pInfo = new CKTKMenuBarMDIMenuInfo(m_pCommandBars, static_cast<UINT>(nId));
            pInfo->m_pControls->DoPropExchange(pSection);
            // The store takes over the reference from new, so pInfo is not released here.
            m_pMDIMenus->SetAt(static_cast<UINT>(nId), pInfo);
        }
        pSection->InternalRelease();
        if (!bFound)
            break;
    }
}

void CKTKMenuBar::GenerateBarList(DWORD& nCounter, CKTKCommandBarList* pList, KTK_BARSTATE_EXCHANGE_PARAM* pParam)
{
    // A bar already listed is passed over together with its document menus, so reaching it by a
    // second route adds nothing.
    if (pList->Contains(this))
        return;
    CKTKToolBar::GenerateBarList(nCounter, pList, pParam);
    const BOOL bOriginals = pParam && pParam->bSaveOriginalControls;
    for (POSITION pos = m_pMDIMenus->GetStartPosition(); pos;) {
        // Each list is walked, then its originals if those are saved too; without
        // bSaveOriginalControls the inner loop ends after one list.
        for (CKTKControls* pControls = m_pMDIMenus->GetNextMenu(pos)->m_pControls; pControls;
             pControls = bOriginals ? pControls->GetOriginalControls() : nullptr) {
            for (int i = 0; i < pControls->GetCount(); i++) {
                if (!pControls->GetAt(i)->IsTemporary())
                    pControls->GetAt(i)->GenerateBarList(nCounter, pList, pParam);
            }
        }
    }
}

void CKTKMenuBar::RestoreCommandBarLinks(CKTKCommandBarList* pList)
{
    CKTKToolBar::RestoreCommandBarLinks(pList);
    // Here the originals are always followed, whether or not they were saved, and temporary
    // controls are not left out.
    for (POSITION pos = m_pMDIMenus->GetStartPosition(); pos;) {
        for (CKTKControls* pControls = m_pMDIMenus->GetNextMenu(pos)->m_pControls; pControls;
             pControls = pControls->GetOriginalControls()) {
            for (int i = 0; i < pControls->GetCount(); i++)
                pControls->GetAt(i)->RestoreCommandBarLinks(pList);
        }
    }
}
