// The menu bar's document menus: a store by menu id of the control lists
// each document kind shows, switched when MDI changes the frame menu.

#include "toolkit/commandbars/MenuBar.h"

#include "framework/DocTemplate.h"
#include "framework/FrameWnd.h"
#include "framework/WinApp.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"

namespace {

// The default list of a document menu, built from its menu.
CKTKOriginalControls* CreateDefaultControls(CKTKCommandBarsCollection* pCommandBars, HMENU hMenu)
{
    auto* pDefault = new CKTKOriginalControls;
    pDefault->SetCommandBars(pCommandBars);
    pDefault->LoadMenu(hMenu);
    return pDefault;
}

CDocTemplate* FindDocTemplate(UINT nIDResource)
{
    CWinApp* pApp = AfxGetApp();
    // Without an application object the start position is null, so the loop is skipped and the
    // answer is null, as it is for an id that no template has.
    for (POSITION pos = pApp ? pApp->GetFirstDocTemplatePosition() : nullptr; pos;) {
        CDocTemplate* pTemplate = pApp->GetNextDocTemplate(pos);
        if (pTemplate->m_nIDResource == nIDResource)
            return pTemplate;
    }
    return nullptr;
}

} // namespace

// --- Store -------------------------------------------------------------------

CKTKMenuBarMDIMenuInfo::CKTKMenuBarMDIMenuInfo(CKTKCommandBarsCollection* pCommandBars, UINT nIDResource)
    : m_pControls(new CKTKControls), m_nIDResource(nIDResource)
{
    // The info starts with a control list of its own, which SetControls can swap for a shared one.
    // Title and description are filled in only when a document template has this id.
    m_pControls->SetCommandBars(pCommandBars);
    if (CDocTemplate* pTemplate = FindDocTemplate(nIDResource)) {
        pTemplate->GetDocString(m_strTitle, CDocTemplate::docName);
        pTemplate->GetDocString(m_strDescription, CDocTemplate::regFileTypeName);
    }
    if (CWinApp* pApp = AfxGetApp())
        m_hIcon = pApp->LoadIcon(nIDResource);
}

CKTKMenuBarMDIMenuInfo::~CKTKMenuBarMDIMenuInfo()
{
    m_pControls->InternalRelease();
}

void CKTKMenuBarMDIMenuInfo::SetControls(CKTKControls* pControls)
{
    // The new list gains its reference before the old one loses its own, so passing the list
    // already held cannot destroy it halfway.
    pControls->InternalAddRef();
    m_pControls->InternalRelease();
    m_pControls = pControls;
}

CKTKMenuBarMDIMenus::CKTKMenuBarMDIMenus(CKTKMenuBar* pMenuBar) : m_pMenuBar(pMenuBar)
{
}

CKTKMenuBarMDIMenus::~CKTKMenuBarMDIMenus()
{
    RemoveAll();
}

CKTKMenuBarMDIMenuInfo* CKTKMenuBarMDIMenus::Lookup(UINT nIDResource) const
{
    CKTKMenuBarMDIMenuInfo* pInfo = nullptr;
    return m_map.Lookup(nIDResource, pInfo) ? pInfo : nullptr;
}

// Takes over the caller's reference to the info. An info replaced under the same id is released,
// while storing the same info again leaves its count alone. The old entry has to be looked up
// first, because the map overwrites it.
void CKTKMenuBarMDIMenus::SetAt(UINT nIDResource, CKTKMenuBarMDIMenuInfo* pInfo)
{
    CKTKMenuBarMDIMenuInfo* pOld = Lookup(nIDResource);
    m_map.SetAt(nIDResource, pInfo);
    if (pOld && pOld != pInfo)
        pOld->InternalRelease();
}

void CKTKMenuBarMDIMenus::Remove(UINT nIDResource)
{
    if (CKTKMenuBarMDIMenuInfo* pInfo = Lookup(nIDResource)) {
        m_map.RemoveKey(nIDResource);
        pInfo->InternalRelease();
    }
}

void CKTKMenuBarMDIMenus::RemoveAll()
{
    // GetNextMenu moves pos on before the info is released. The map still holds the released
    // pointers until it is emptied below, so nothing may look them up in between.
    for (POSITION pos = m_map.GetStartPosition(); pos;)
        GetNextMenu(pos)->InternalRelease();
    m_map.RemoveAll();
}

// Sets pos to null after the last entry, which ends the callers' loops. The info comes back
// without an added reference, so a caller that keeps it must add one.
CKTKMenuBarMDIMenuInfo* CKTKMenuBarMDIMenus::GetNextMenu(POSITION& pos) const
{
    UINT nIDResource = 0;
    CKTKMenuBarMDIMenuInfo* pInfo = nullptr;
    m_map.GetNextAssoc(pos, nIDResource, pInfo);
    return pInfo;
}

// --- Switching ---------------------------------------------------------------

void CKTKMenuBar::SwitchMenuForHandle(HMENU hMenu)
{
    // The frame's own menu stands for the bar's resource id, and any other handle for the active
    // document template's. An id that stays 0 means no switch.
    UINT nID = 0;
    if (hMenu == m_hMenuFrame)
        nID = m_nIDResource;
    else if (m_pCommandBars)
        nID = m_pCommandBars->GetActiveDocTemplate();
    if (nID && m_nIDMenuCurrent && nID != m_nIDMenuCurrent && ::IsMenu(hMenu) && ::GetMenuItemCount(hMenu) > 0)
        SwitchMDIMenu(nID, hMenu);
}

// Shows the menu with the given id, from the store if it is there and otherwise from hMenu. For
// example, going from 128 to 130 with site customizing files the list shown under 128, puts up or
// builds the one for 130, and then makes 130 current.
void CKTKMenuBar::SwitchMDIMenu(UINT nIDResource, HMENU hMenu)
{
    if (!nIDResource || !m_nIDMenuCurrent || nIDResource == m_nIDMenuCurrent)
        return;
    CKTKMenuBarMDIMenuInfo* pStored = m_pMDIMenus->Lookup(nIDResource);
    const BOOL bSiteCustomize = m_pCommandBars && m_pCommandBars->IsSiteCustomizeHandled();
    if (bSiteCustomize || pStored) {
        // With neither a handle nor a stored list there is nothing to show, so this leaves before
        // the store or the current id is touched.
        if (!hMenu && !pStored)
            return;
        // The menu shown so far stays in the store with its controls.
        if (!m_pMDIMenus->Lookup(m_nIDMenuCurrent)) {
            // The info takes its own reference to the list on the bar, so the list outlives the
            // bar's change to another one.
            auto* pCurrent = new CKTKMenuBarMDIMenuInfo(m_pCommandBars, m_nIDMenuCurrent);
            pCurrent->SetControls(m_pControls);
            m_pMDIMenus->SetAt(m_nIDMenuCurrent, pCurrent);
        }
        if (pStored) {
            CKTKControls* pControls = pStored->m_pControls;
            // The bar must take the stored list before the entry can be removed below, as Remove
            // may drop the last reference to the info and with it the info's hold on the list.
            SetControls(pControls);
            if (!pControls->GetOriginalControls() && hMenu)
                pControls->SetOriginalControls(CreateDefaultControls(m_pCommandBars, hMenu));
            // The default menu is always rebuilt from the bar's own
            // controls, never kept in the store.
            if (nIDResource == m_nIDResource)
                m_pMDIMenus->Remove(nIDResource);
        } else {
            // The bar takes the info's list before the menu is loaded and the original controls
            // are made, so that both end up in the list the store holds.
            auto* pInfo = new CKTKMenuBarMDIMenuInfo(m_pCommandBars, nIDResource);
            SetControls(pInfo->m_pControls);
            if (hMenu)
                LoadMenu(hMenu, TRUE);
            m_pControls->CreateOriginalControls();
            m_pMDIMenus->SetAt(nIDResource, pInfo);
        }
    } else if (hMenu) {
        LoadMenu(hMenu, TRUE);
    }
    RepositionBar();
    // The id changes last, since the steps above file the outgoing list under the old one.
    m_nIDMenuCurrent = nIDResource;
}

// Goes back to the default menu first when anything is stored, then asks each stored list whether
// it changed. An empty store gives FALSE without a switch. OnBarStateSaved is the counterpart that
// brings the frame's menu back.
BOOL CKTKMenuBar::CheckMDIMenusChanged()
{
    m_bDocMenusChanged = FALSE;
    if (m_pMDIMenus->GetCount() > 0) {
        SwitchMDIMenu(m_nIDResource, nullptr);
        m_bDocMenusChanged = TRUE;
    }
    BOOL bChanged = FALSE;
    for (POSITION pos = m_pMDIMenus->GetStartPosition(); pos;) {
        CKTKMenuBarMDIMenuInfo* pInfo = m_pMDIMenus->GetNextMenu(pos);
        pInfo->m_bChanged = pInfo->m_pControls->IsChanged();
        // The loop does not stop at the first changed list, because every info needs its own flag
        // brought up to date.
        bChanged |= pInfo->m_bChanged;
    }
    return bChanged;
}

void CKTKMenuBar::OnBarStateSaved()
{
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(GetSite()))
        pFrame->OnUpdateFrameMenu(nullptr);
    m_bDocMenusChanged = FALSE;
}

void CKTKMenuBar::Copy(CKTKCommandBar* pCommandBar, BOOL bRecursive)
{
    CKTKToolBar::Copy(pCommandBar, bRecursive);
    auto* pSource = dynamic_cast<CKTKMenuBar*>(pCommandBar);
    if (!pSource)
        return;
    m_nIDResource = pSource->m_nIDResource;
    ShareMDIMenus(pSource);
}

void CKTKMenuBar::MergeToolBar(CKTKToolBar* pNewBar, BOOL bSilent)
{
    // The shown id is kept because the merge is done with the default menu on the bar. If that
    // moved the id, OnBarStateSaved afterwards has the frame update its menu.
    const UINT nIDShown = m_nIDMenuCurrent;
    if (m_pMDIMenus->GetCount() > 0)
        SwitchMDIMenu(m_nIDResource, nullptr);
    CKTKToolBar::MergeToolBar(pNewBar, bSilent);
    if (auto* pSource = dynamic_cast<CKTKMenuBar*>(pNewBar))
        ShareMDIMenus(pSource);
    if (m_nIDMenuCurrent != nIDShown)
        OnBarStateSaved();
}

// Brings the source's menus into this store. An id that is new here shares the source's info
// itself, while an id known to both keeps its own info and takes over the source's control list.
void CKTKMenuBar::ShareMDIMenus(CKTKMenuBar* pSource)
{
    for (POSITION pos = pSource->m_pMDIMenus->GetStartPosition(); pos;) {
        CKTKMenuBarMDIMenuInfo* pInfo = pSource->m_pMDIMenus->GetNextMenu(pos);
        CKTKMenuBarMDIMenuInfo* pOwn = m_pMDIMenus->Lookup(pInfo->m_nIDResource);
        if (!pOwn) {
            // SetAt takes over a reference, and the source's store keeps the one it has, so
            // sharing needs one more.
            pInfo->InternalAddRef();
            m_pMDIMenus->SetAt(pInfo->m_nIDResource, pInfo);
            continue;
        }
        if (pOwn == pInfo)
            continue;
        // The own default list is passed on when the source's list has none. This must come before
        // SetControls, which releases the own list, and the added reference keeps the default
        // alive beyond that.
        CKTKOriginalControls* pDefault = pOwn->m_pControls->GetOriginalControls();
        if (pDefault && !pInfo->m_pControls->GetOriginalControls()) {
            pDefault->InternalAddRef();
            pInfo->m_pControls->SetOriginalControls(pDefault);
        }
        pOwn->SetControls(pInfo->m_pControls);
    }
}
