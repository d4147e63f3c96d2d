// The bars of a collection: their list, keyboard cycling order, deleting,
// hiding and redrawing them, and closing the open popups.

#include "toolkit/commandbars/CommandBarsCollection.h"

#include "framework/MDIFrameWnd.h"
#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/DockBar.h"
#include "toolkit/commandbars/KeyboardManager.h"
#include "toolkit/commandbars/MDITabClient.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/ShortcutManager.h"
#include "toolkit/commandbars/ToolBar.h"

namespace {

// The customize command a site may handle.
constexpr UINT kCustomizeCommand = 35001;

} // namespace

void CKTKCommandBarsCollection::SetSite(CWnd* pSite)
{
    // The two flags below are read only here. With a null site, or one whose window does not exist
    // yet, both come out FALSE and stay so until SetSite is called again, so the window must be
    // there first.
    m_pSite = pSite;
    // Asked with handler information, so the route only names its target
    // and the customize window does not open here.
    AFX_CMDHANDLERINFO info{};
    m_bSiteCustomize = pSite && pSite->GetSafeHwnd() && pSite->OnCmdMsg(kCustomizeCommand, 0, nullptr, &info);
    m_bLayoutRTL = pSite && pSite->GetSafeHwnd() && (pSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

CKTKCommandBar* CKTKCommandBarsCollection::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrBars[nIndex] : nullptr;
}

int CKTKCommandBarsCollection::FindIndex(CKTKCommandBar* pBar) const
{
    for (int i = 0; i < GetCount(); i++)
        if (m_arrBars[i] == pBar)
            return i;
    return -1;
}

// The pointer is stored without a count of its own; DeleteCommandBar later gives the reference
// back. Nothing checks for null or duplicates here, and the loops over the list use their entries
// unchecked, so pBar must be a real bar that is not listed yet.
void CKTKCommandBarsCollection::AddCommandBar(CKTKCommandBar* pBar)
{
    m_arrBars.Add(pBar);
}

int CKTKCommandBarsCollection::GetNextVisibleBar(int nIndex, int nDirection) const
{
    const int nCount = GetCount();
    if (nCount == 0)
        return -1;
    // From -1 the whole list lies ahead in either direction.
    BOOL bCanWrap = nIndex != -1;
    // With three bars and none displayed, a start at 2 going forward gives 3, wraps to 0, passes 1
    // and returns 2. A start at -1 going backward tries 2, 1 and 0, then returns -1 because it may
    // not wrap.
    int i = nIndex == -1 && nDirection < 0 ? nCount - 1 : nIndex + nDirection;
    for (;;) {
        if (i < 0 || i >= nCount) {
            if (!bCanWrap)
                return -1;
            bCanWrap = FALSE;
            i = i < 0 ? nCount - 1 : 0;
        }
        // Tested before IsDisplayed, so a full circle returns the start even when that bar is not
        // displayed. This comparison also ends the search.
        if (i == nIndex)
            return nIndex;
        if (m_arrBars[i]->IsDisplayed())
            return i;
        i += nDirection;
    }
}

void CKTKCommandBarsCollection::DeleteCommandBar(CKTKCommandBar* pBar)
{
    const int nIndex = FindIndex(pBar);
    if (nIndex == -1)
        return;
    // Out of the list first: a bar that deletes itself when hidden finds
    // nothing left to delete.
    m_arrBars.RemoveAt(nIndex);
    // The list's reference is still held down to the last line, so pBar stays valid whatever
    // hiding it sets off.
    if (pBar->GetSafeHwnd())
        pBar->ShowWindow(SW_HIDE);
    pBar->SetVisible(FALSE);
    // Out of its dock bar before the layout below, so the frame no longer gives the bar any room.
    if (auto* pToolBar = dynamic_cast<CKTKToolBar*>(pBar); pToolBar && pToolBar->GetDockBar())
        pToolBar->GetDockBar()->RemoveBar(pToolBar);
    RecalcFrameLayout(FALSE);
    OnToolBarRemoved(pBar);
    pBar->DestroyBar();
    // These entries hold no reference. One left behind would have HideCommandBars(FALSE) call a
    // released bar. The loop runs backward because RemoveAt shifts the later entries down.
    for (INT_PTR i = m_arrHiddenBars.GetSize() - 1; i >= 0; i--)
        if (m_arrHiddenBars[i] == pBar)
            m_arrHiddenBars.RemoveAt(i);
    pBar->InternalRelease();
}

void CKTKCommandBarsCollection::HideCommandBars(BOOL bHide)
{
    // A second hide must not get through: by then the bars are invisible, so the list of bars to
    // show again would be emptied and filled with nothing.
    if (m_bCommandBarsHidden == bHide)
        return;
    m_bCommandBarsHidden = bHide;
    GetShortcutManager()->SuspendShortcuts(bHide ? this : nullptr);
    // Tool bars remember their own visibility; hiding them through
    // SetVisible would delete the torn-off ones.
    BOOL bToolBars = FALSE;
    for (int i = 0; i < GetCount(); i++) {
        if (auto* pToolBar = dynamic_cast<CKTKToolBar*>(m_arrBars[i])) {
            pToolBar->ShowHiddenByCollection(bHide);
            bToolBars = TRUE;
        }
    }
    if (bHide) {
        m_arrHiddenBars.RemoveAll();
        for (int i = 0; i < GetCount(); i++) {
            // Only bars visible at this moment are remembered. Of two such bars, one visible and
            // one already hidden, just the first comes back when the bars are shown again.
            if (!dynamic_cast<CKTKToolBar*>(m_arrBars[i]) && m_arrBars[i]->IsBarVisible()) {
                m_arrHiddenBars.Add(m_arrBars[i]);
                m_arrBars[i]->SetVisible(FALSE);
            }
        }
    } else {
        for (INT_PTR i = 0; i < m_arrHiddenBars.GetSize(); i++)
            m_arrHiddenBars[i]->SetVisible(TRUE);
        m_arrHiddenBars.RemoveAll();
    }
    // One layout after all the bars have switched, instead of one per bar.
    if (bToolBars)
        RecalcFrameLayout(FALSE);
}

void CKTKCommandBarsCollection::RedrawCommandBars()
{
    m_bRedrawInProgress = TRUE;
    // Forgotten before any bar is repositioned, so that no layout from before the change is used
    // again.
    CKTKToolBarLayoutCache::ForgetAll();
    for (int i = 0; i < GetCount(); i++) {
        CKTKCommandBar* pBar = m_arrBars[i];
        CKTKControls* pControls = pBar->GetControls();
        // Controls of hidden bars are told too, since those bars are not repositioned here and
        // must be up to date when they are shown later.
        for (int j = 0; j < pControls->GetCount(); j++)
            pControls->GetAt(j)->OnThemeChanged();
        if (pBar->IsBarVisible())
            pBar->RepositionBar();
    }
    // The frame lays out below, so the tab client only redraws.
    if (auto* pFrame = dynamic_cast<CMDIFrameWnd*>(m_pSite)) {
        if (CKTKMDITabClient* pTabClient = CKTKMDITabClient::FromMDIClient(pFrame->m_hWndMDIClient))
            pTabClient->Refresh(FALSE);
    }
    if (m_pSite && m_pSite->GetSafeHwnd()) {
        // Walks the direct children only and picks those that have a lasting CWnd object;
        // temporary wrappers do not count.
        for (HWND hWnd = ::GetWindow(m_pSite->m_hWnd, GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
            if (CWnd::FromHandlePermanent(hWnd))
                ::InvalidateRect(hWnd, nullptr, TRUE);
    }
    m_bRedrawInProgress = FALSE;
    RecalcFrameLayout(FALSE);
    if (m_pSite && m_pSite->GetSafeHwnd()) {
        // This only queues the painting, as RDW_UPDATENOW is not among the flags; the WM_NCPAINT
        // sent next has the frame drawn at once.
        m_pSite->RedrawWindow(nullptr, nullptr,
                              RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        m_pSite->SendMessage(WM_NCPAINT);
    }
}

void CKTKCommandBarsCollection::ClosePopups()
{
    GetMouseManager()->SendTrackLost();
}

CKTKKeyboardManager* CKTKCommandBarsCollection::GetKeyboardManager()
{
    // The thread of the first call decides which manager is kept. A later call from another thread
    // gets the same one, so the collection belongs to one thread.
    if (!m_pKeyboardManager)
        m_pKeyboardManager = KTKGetKeyboardManager();
    return m_pKeyboardManager;
}

CKTKMouseManager* CKTKCommandBarsCollection::GetMouseManager()
{
    if (!m_pMouseManager)
        m_pMouseManager = KTKGetMouseManager();
    return m_pMouseManager;
}

CKTKCommandBar* CKTKCommandBarsCollection::GetMenuBar() const
{
    for (int i = 0; i < GetCount(); i++) {
        // Goes by the bar's type, not its class; when both kinds are present, the one added first
        // wins.
        const KTKBarType barType = m_arrBars[i]->GetType();
        if (barType == ktkBarTypeMenuBar || barType == ktkBarTypeRibbon)
            return m_arrBars[i];
    }
    return nullptr;
}

BOOL CKTKCommandBarsCollection::IsHiddenCommand(int nId) const
{
    // Only receives the looked-up values, which are ignored: being in a map is what counts. An id
    // in both maps is not hidden, because its use outweighs the hiding.
    BOOL bValue = FALSE;
    const UINT nKey = static_cast<UINT>(nId);
    return m_pOptions->mapHiddenCommands.Lookup(nKey, bValue) && !m_pOptions->mapUsedCommands.Lookup(nKey, bValue);
}
