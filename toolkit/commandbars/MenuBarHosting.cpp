// What bars and the collection do for menus: a bar's controls loaded from
// a menu or swapped for another list, the collection's menu bar and the
// template of its site's active document.

#include "framework/DocTemplate.h"
#include "framework/FrameWnd.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/MenuBar.h"

BOOL CKTKCommandBar::LoadMenu(HMENU hMenu, BOOL bRemoveControls)
{
    if (!::IsMenu(hMenu))
        return FALSE;
    if (bRemoveControls)
        m_pControls->RemoveAll();
    const BOOL bLoaded = m_pControls->LoadMenu(hMenu);
    // The frame lays out and notifies again at its next idle time.
    if (CFrameWnd* pFrame = m_hWnd ? GetParentFrame() : nullptr)
        pFrame->m_nIdleFlags |= CFrameWnd::idleNotify | CFrameWnd::idleLayout;
    return bLoaded;
}

void CKTKCommandBar::SetControls(CKTKControls* pControls)
{
    if (pControls == m_pControls)
        return;
    pControls->InternalAddRef();
    m_pControls->SetParent(nullptr);
    m_pControls->InternalRelease();
    m_pControls = pControls;
    m_pControls->SetCommandBars(m_pCommandBars);
    m_pControls->SetParent(this);
}

CKTKMenuBar* CKTKCommandBarsCollection::SetMenu(LPCTSTR lpszTitle, UINT nIDMenu)
{
    auto* pMenuBar = new CKTKMenuBar(this);
    pMenuBar->SetTitle(lpszTitle);
    AddCommandBar(pMenuBar);
    if (!DockCommandBar(pMenuBar, ktkBarTop) || !pMenuBar->LoadMenuBar(nIDMenu)) {
        DeleteCommandBar(pMenuBar);
        return nullptr;
    }
    pMenuBar->RepositionBar();
    RecalcFrameLayout(FALSE);
    return pMenuBar;
}

UINT CKTKCommandBarsCollection::GetActiveDocTemplate() const
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pSite);
    CFrameWnd* pActive = pFrame ? pFrame->GetActiveFrame() : nullptr;
    CDocument* pDocument = pActive ? pActive->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = pDocument ? pDocument->GetDocTemplate() : nullptr;
    return pTemplate ? pTemplate->m_nIDResource : 0;
}
