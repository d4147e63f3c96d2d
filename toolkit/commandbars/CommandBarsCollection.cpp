/*
 * Holds what a group of command bars shares: the bars, actions, options, tooltip context and
 * customization drop source, and the shortcut, paint and image managers. The paint and image
 * getters fall back to the toolkit-wide manager when none is set, while the shortcut manager is
 * created on first request. The manager setters release the old object and take over the caller's
 * reference without adding one; the destructor releases whatever is still held.
 */
#include "toolkit/commandbars/CommandBarsCollection.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/CustomizeDropSource.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/ShortcutManager.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ResourceManager.h"
#include "toolkit/foundation/ToolTipContext.h"

IMPLEMENT_DYNCREATE(CKTKCommandBarsCollection, CCmdTarget)

CKTKCommandBarsCollection::CKTKCommandBarsCollection()
    : m_pOptions(new CKTKCommandBarsOptions(this))
    , m_actions(this)
    , m_pToolTipContext(new CKTKToolTipContext)
    , m_pDropSource(new CKTKCustomizeDropSource(this))
{
}

CKTKCommandBarsCollection::~CKTKCommandBarsCollection()
{
    // The frame goes back to the system while the bars still exist.
    delete m_pFrameHook;
    // Tips are taken down before the bars they belong to are released.
    HideKeyboardTips();
    for (INT_PTR i = m_arrBars.GetSize() - 1; i >= 0; i--)
        m_arrBars[i]->InternalRelease();
    m_arrBars.RemoveAll();
    DeleteDockBars();
    if (m_pCustomizeSelected)
        m_pCustomizeSelected->InternalRelease();
    delete m_pDropSource;
    m_pOptions->InternalRelease();
    m_pToolTipContext->InternalRelease();
    if (m_pShortcutManager)
        m_pShortcutManager->InternalRelease();
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
}

CKTKControlAction* CKTKCommandBarsCollection::AddAction(int nId)
{
    // Valid ids run from 1 to 0xFFFFFFE; others give null. An id already known returns its
    // existing action with its texts unchanged.
    if (nId <= 0 || nId >= 0xFFFFFFF)
        return nullptr;
    if (CKTKControlAction* pAction = m_actions.FindAction(nId))
        return pAction;
    // Controls bound to a new action take its texts, so it starts with the
    // id's caption, tooltip and description.
    CKTKControlAction* pAction = m_actions.Add(nId);
    CString strPrompt;
    if (KTKGetResourceManager()->LoadString(&strPrompt, static_cast<UINT>(nId)))
        pAction->SetPrompt(strPrompt);
    return pAction;
}

CKTKControlAction* CKTKCommandBarsCollection::FindAction(int nId) const
{
    return m_actions.FindAction(nId);
}

CKTKShortcutManager* CKTKCommandBarsCollection::GetShortcutManager() const
{
    // Created on demand even through a const collection, so callers need no null check. After
    // SetShortcutManager(nullptr) the next call makes a fresh one.
    if (!m_pShortcutManager)
        m_pShortcutManager = new CKTKShortcutManager(const_cast<CKTKCommandBarsCollection*>(this));
    return m_pShortcutManager;
}

void CKTKCommandBarsCollection::SetShortcutManager(CKTKShortcutManager* pShortcutManager)
{
    if (m_pShortcutManager)
        m_pShortcutManager->InternalRelease();
    m_pShortcutManager = pShortcutManager;
}

CKTKPaintManager* CKTKCommandBarsCollection::GetPaintManager() const
{
    // The fallback is shared and not owned here, which is why only m_pPaintManager is ever
    // released.
    return m_pPaintManager ? m_pPaintManager : KTKGetPaintManager();
}

void CKTKCommandBarsCollection::SetPaintManager(CKTKPaintManager* pPaintManager)
{
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    m_pPaintManager = pPaintManager;
    // Disabled icons made in the old look's colours are made again in the
    // new one's; images the application supplied stay.
    GetImageManager()->RefreshAll();
}

void CKTKCommandBarsCollection::SetImageManager(CKTKImageManager* pImageManager)
{
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
    m_pImageManager = pImageManager;
}

CKTKImageManager* CKTKCommandBarsCollection::GetImageManager() const
{
    return m_pImageManager ? m_pImageManager : KTKGetImageManager();
}

BOOL CKTKCommandBarsCollection::IsLayoutRTL() const
{
    // Either source is enough: the site window's mirrored style or the collection's own flag.
    // Without a site window the flag alone decides.
    return (m_pSite && m_pSite->GetSafeHwnd() && (m_pSite->GetExStyle() & WS_EX_LAYOUTRTL)) || m_bLayoutRTL;
}
