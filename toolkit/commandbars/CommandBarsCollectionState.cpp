// The collection's bar state in the application's profile: saving and
// loading the bars' records, the rows of the dock bars and the status bar.

#include "toolkit/commandbars/CommandBarsCollection.h"

#include "framework/FrameWnd.h"
#include "toolkit/commandbars/BarState.h"
#include "toolkit/commandbars/BarStateProfile.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/DockBar.h"
#include "toolkit/commandbars/MenuBar.h"
#include "toolkit/commandbars/StatusBar.h"
#include "toolkit/commandbars/ToolBar.h"

namespace {

// For the profile name "App", dock bar 2 has the section "App-DockBar2" with the entries "Bar#0",
// "Bar#1" and so on.
constexpr wchar_t kDockBarSection[] = L"%s-DockBar%d";
constexpr wchar_t kDockBarEntry[] = L"Bar#%d";
// The status bar's window id among the site's children.
constexpr UINT kStatusBarId = 0xE801;

CString DockBarSection(LPCTSTR lpszProfileName, int nDockBar)
{
    CString strSection;
    strSection.Format(kDockBarSection, lpszProfileName, nDockBar);
    return strSection;
}

CString DockBarEntry(int nIndex)
{
    CString strEntry;
    strEntry.Format(kDockBarEntry, nIndex);
    return strEntry;
}

} // namespace

CKTKToolBar* CKTKCommandBarsCollection::GetToolBar(UINT nBarID) const
{
    // Zero stands for a row end in the saved dock rows, so it must never match a bar.
    if (nBarID == 0)
        return nullptr;
    for (int i = 0; i < GetCount(); i++)
        if (auto* pToolBar = dynamic_cast<CKTKToolBar*>(GetAt(i)); pToolBar && pToolBar->GetBarID() == nBarID)
            return pToolBar;
    return nullptr;
}

CKTKStatusBar* CKTKCommandBarsCollection::GetStatusBar() const
{
    if (!m_pSite || !m_pSite->GetSafeHwnd())
        return nullptr;
    const HWND hWnd = ::GetDlgItem(m_pSite->m_hWnd, kStatusBarId);
    // The permanent map yields only windows that already have a C++ object, and the cast turns a
    // child of another class into null.
    return hWnd ? dynamic_cast<CKTKStatusBar*>(CWnd::FromHandlePermanent(hWnd)) : nullptr;
}

void CKTKCommandBarsCollection::CollectBarInfo(CKTKBarStateInfo* pInfo)
{
    for (int i = 0; i < GetCount(); i++) {
        auto* pToolBar = dynamic_cast<CKTKToolBar*>(GetAt(i));
        if (!pToolBar)
            continue;
        auto* pBarInfo = new CKTKToolBar::CToolBarInfo;
        pToolBar->GetBarInfo(pBarInfo);
        pInfo->m_arrBarInfo.Add(pBarInfo);
    }
}

// Applies each record to the tool bar with the same id; a record whose bar is not in the
// collection is skipped. The bar is floated or has its window created on the site before
// SetBarInfo applies the record to it.
void CKTKCommandBarsCollection::ApplyBarInfo(CKTKBarStateInfo* pInfo)
{
    for (INT_PTR i = 0; i < pInfo->m_arrBarInfo.GetSize(); i++) {
        CKTKToolBar::CToolBarInfo* pBarInfo = pInfo->m_arrBarInfo[i];
        CKTKToolBar* pToolBar = GetToolBar(pBarInfo->m_nBarID);
        if (!pToolBar)
            continue;
        pBarInfo->m_pBar = pToolBar;
        if (pBarInfo->m_bFloating)
            FloatCommandBar(pToolBar);
        else
            pToolBar->CreateBarWindow(m_pSite, FALSE);
        pToolBar->SetBarInfo(pBarInfo);
    }
}

void CKTKCommandBarsCollection::SaveDockBarsState(LPCTSTR lpszProfileName)
{
    for (int nDockBar = 0; nDockBar < kDockBarCount; nDockBar++) {
        const KTKBarStateProfile profile(DockBarSection(lpszProfileName, nDockBar));
        // The old section goes even when nothing is written after it. Loading then reads a "Bars"
        // count of 0 and leaves that dock bar alone, instead of bringing back rows from an earlier
        // save.
        profile.DeleteSection();
        CKTKDockBar* pDockBar = m_pDockBars[nDockBar];
        if (!pDockBar || pDockBar->GetCount() <= 1)
            continue;
        // A row end right after another is written once.
        int nWritten = 0;
        // Starting at -1 rather than 0 lets a leading row end be written. With the entries null,
        // 5, null, null, 7, null, the values stored are 0, 5, 0, 7, 0 and "Bars" is 5.
        int nLast = -1;
        for (int i = 0; i < pDockBar->GetCount(); i++) {
            CKTKToolBar* pBar = pDockBar->GetAt(i);
            const int nValue = pBar ? static_cast<int>(pBar->GetBarID()) : 0;
            if (nValue == 0 && nLast == 0)
                continue;
            profile.WriteInt(DockBarEntry(nWritten++), nValue);
            nLast = nValue;
        }
        profile.WriteInt(L"Bars", nWritten);
    }
    if (CKTKStatusBar* pStatusBar = GetStatusBar())
        pStatusBar->SaveState(lpszProfileName);
    else
        KTKBarStateProfile(lpszProfileName).DeleteValue(L"StatusBar");
}

void CKTKCommandBarsCollection::LoadDockBarsState(LPCTSTR lpszProfileName)
{
    for (int nDockBar = 0; nDockBar < kDockBarCount; nDockBar++) {
        CKTKDockBar* pDockBar = m_pDockBars[nDockBar];
        if (!pDockBar)
            continue;
        const KTKBarStateProfile profile(DockBarSection(lpszProfileName, nDockBar));
        const int nBars = profile.GetInt(L"Bars", 0);
        if (nBars <= 1)
            continue;
        // The count is profile input: the entries end with the first one
        // that is missing.
        for (int j = 0; j < nBars; j++) {
            const CString strEntry = DockBarEntry(j);
            if (!profile.HasValue(strEntry))
                break;
            // A stored 0 and an id that no tool bar has both give null here. It is still inserted
            // below, as a row end, so the index j stays in step with the entries of the dock bar.
            CKTKToolBar* pBar = GetToolBar(static_cast<UINT>(profile.GetInt(strEntry, 0)));
            if (pBar) {
                if (pBar->GetSafeHwnd() && ::GetParent(pBar->m_hWnd) != pDockBar->m_hWnd) {
                    // The style has to change first: SetParent does not touch WS_POPUP or
                    // WS_CHILD, and a window placed inside another must be a child.
                    pBar->ModifyStyle(WS_POPUP, WS_CHILD);
                    pBar->SetParent(pDockBar);
                }
                // The bar leaves its present dock bar before the insert, even if that is this same
                // one, so that it is not listed twice.
                if (CKTKDockBar* pOldDockBar = pBar->GetDockBar())
                    pOldDockBar->RemoveBar(pBar);
                pBar->SetDockBar(pDockBar);
                pBar->SetPosition(static_cast<KTKBarPosition>(pDockBar->GetPosition()));
            }
            pDockBar->InsertEntry(j, pBar);
        }
    }
    if (CKTKStatusBar* pStatusBar = GetStatusBar())
        pStatusBar->LoadState(lpszProfileName);
}

void CKTKCommandBarsCollection::SaveBarState(LPCTSTR lpszProfileName, BOOL bFlag)
{
    HideCommandBars(FALSE);
    {
        CKTKBarStateInfo info;
        CollectBarInfo(&info);
        info.SaveState(lpszProfileName);
    }
    SaveDockBarsState(lpszProfileName);
    if (IsSiteCustomizeHandled())
        SaveControlsToProfile(lpszProfileName, bFlag);
    // Storing showed the default menu in place of the document's.
    if (auto* pMenuBar = dynamic_cast<CKTKMenuBar*>(GetMenuBar()); pMenuBar && pMenuBar->IsDocMenusChanged())
        pMenuBar->OnBarStateSaved();
    m_pOptions->bDirty = FALSE;
}

// Restores in a fixed order. Controls come first because loading them can add bars the user made,
// which the later steps look up by id. Dock rows come next, and then the records, which float bars
// or create their windows. The layout is recalculated once everything is in place.
void CKTKCommandBarsCollection::LoadBarState(LPCTSTR lpszProfileName, BOOL bSilent)
{
    if (IsSiteCustomizeHandled())
        LoadControlsFromProfile(lpszProfileName, bSilent);
    CKTKBarStateInfo info;
    info.LoadState(lpszProfileName);
    LoadDockBarsState(lpszProfileName);
    ApplyBarInfo(&info);
    RecalcFrameLayout(TRUE);
    // Cleared last, so that changes flagged while loading do not count as unsaved ones.
    m_pOptions->bDirty = FALSE;
}
