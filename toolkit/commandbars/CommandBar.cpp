/*
 * Builds and tears down a command bar, and answers the questions that drawing and command routing
 * ask of it: which sizes, paint manager, image manager, collection and window apply. The answers
 * are fallback chains: a value set on the bar comes first, then one from the collection or the
 * parent bars, then a default. Nothing is cached, so a changed option or parent shows at the next
 * call. The bar holds references to its control list, managers and tip service, but only plain
 * pointers to its collection and owners.
 */
#include "toolkit/commandbars/CommandBar.h"

#include "framework/WinThread.h"
#include "toolkit/commandbars/CommandBarAnimation.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/KeyboardManager.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/HookManager.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ToolTipContext.h"

// The new control list starts with a reference that belongs to the bar; the destructor gives it
// back.
CKTKCommandBar::CKTKCommandBar(KTKBarType barType, CKTKCommandBarsCollection* pCommandBars)
    : m_barType(barType)
    , m_barPosition(ktkBarNone)
    , m_pCommandBars(pCommandBars)
    , m_pControls(new CKTKControls)
    , m_pAnimation(std::make_unique<CKTKCommandBarAnimation>(this))
{
    m_pControls->SetParent(this);
}

CKTKCommandBar::~CKTKCommandBar()
{
    // A bar deleted in the middle of tracking is still registered with both managers, which would
    // otherwise keep a dangling pointer.
    if (m_nTrackingMode) {
        GetMouseManager()->RemoveTrackedBar(this);
        GetKeyboardManager()->UnhookKeyboard(this);
        if (m_hWndCaret && ::IsWindow(m_hWndCaret))
            ::ShowCaret(m_hWndCaret);
    }
    // A bar released while the windows it watches live must not be asked
    // about their messages any more.
    KTKGetHookManager()->RemoveHookFromAll(this);
    CKTKMouseManager* pMouseManager = m_pCommandBars ? m_pCommandBars->GetMouseManager() : KTKGetMouseManagerNA();
    if (pMouseManager && pMouseManager->GetSelected() == this)
        pMouseManager->SetSelected(nullptr);
    // Fallback for a bar deleted without OnFinalRelease. Virtual calls made from here no longer
    // reach derived classes, so their cleanup cannot be relied on.
    if (m_hWnd)
        DestroyWindow();
    // Emptied before the release, so that a list somebody else still holds does not keep this
    // bar's controls.
    m_pControls->RemoveAll();
    m_pControls->InternalRelease();
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    // Must come after DestroyWindow, because the tip service is shown the window's messages first,
    // including those sent while it goes.
    if (m_pToolTipContext)
        m_pToolTipContext->InternalRelease();
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
}

void CKTKCommandBar::OnFinalRelease()
{
    if (m_hWnd) {
        // Handlers run while the window goes may take and drop references;
        // they must not end the bar a second time.
        m_dwRef = 1;
        DestroyWindow();
        // Back to the count a finished object has before the base class completes the release.
        m_dwRef = 0;
    }
    CWnd::OnFinalRelease();
}

// Owners, managers, text orientation, gaps and tracking state are not copied. The controls go into
// this bar's own list, while the collection pointer is shared without a reference.
void CKTKCommandBar::Copy(CKTKCommandBar* pCommandBar, BOOL bRecursive)
{
    m_barType = pCommandBar->m_barType;
    m_barPosition = pCommandBar->m_barPosition;
    m_nBarID = pCommandBar->m_nBarID;
    m_dwFlags = pCommandBar->m_dwFlags;
    m_dwStyle = pCommandBar->m_dwStyle;
    m_strTitle = pCommandBar->m_strTitle;
    m_bCustomizable = pCommandBar->m_bCustomizable;
    m_nMRUWidth = pCommandBar->m_nMRUWidth;
    m_szIcons = pCommandBar->m_szIcons;
    m_szButtons = pCommandBar->m_szButtons;
    m_pCommandBars = pCommandBar->m_pCommandBars;
    m_defaultButtonStyle = pCommandBar->m_defaultButtonStyle;
    m_pControls->Copy(pCommandBar->m_pControls, bRecursive);
}

// Makes a plain CKTKCommandBar whatever the class of the source, unless a derived class overrides
// it. The caller takes over the new bar.
CKTKCommandBar* CKTKCommandBar::Clone(BOOL bRecursive)
{
    auto* pClone = new CKTKCommandBar;
    pClone->Copy(this, bRecursive);
    return pClone;
}

// A size of 0 x 0 means "not set" at each step. Popups are decided before the large icon option,
// so that option does not enlarge menu icons.
CSize CKTKCommandBar::GetIconSize() const
{
    if (m_szIcons != CSize(0, 0))
        return m_szIcons;
    if (!m_pCommandBars)
        return CSize(16, 16);
    const CKTKCommandBarsOptions* pOptions = m_pCommandBars->GetCommandBarsOptions();
    if (m_barType == ktkBarTypePopup)
        return pOptions->szPopupIcons != CSize(0, 0) ? pOptions->szPopupIcons : GetAutoIconSize(FALSE);
    // A bar with a button size of its own keeps normal icons, since large ones might not fit its
    // fixed buttons.
    if (pOptions->bLargeIcons && m_szButtons == CSize(0, 0))
        return pOptions->szLargeIcons != CSize(0, 0) ? pOptions->szLargeIcons : GetAutoIconSize(TRUE);
    return pOptions->szIcons != CSize(0, 0) ? pOptions->szIcons : GetAutoIconSize(FALSE);
}

// With a collection, no button size, no large size in the options and bAutoSize FALSE, an own icon
// size of 24 x 24 gives 48 x 48. A fixed button size returns the 24 x 24 undoubled.
CSize CKTKCommandBar::GetLargeIconSize(BOOL bAutoSize) const
{
    if (!m_pCommandBars)
        return m_szIcons != CSize(0, 0) ? CSize(m_szIcons.cx * 2, m_szIcons.cy * 2) : CSize(32, 32);
    const CKTKCommandBarsOptions* pOptions = m_pCommandBars->GetCommandBarsOptions();
    const CSize szBase = m_szIcons != CSize(0, 0) ? m_szIcons
                         : pOptions->szIcons != CSize(0, 0) ? pOptions->szIcons
                                                            : CSize(16, 16);
    if (m_szButtons != CSize(0, 0))
        return szBase;
    if (pOptions->szLargeIcons != CSize(0, 0))
        return pOptions->szLargeIcons;
    return bAutoSize ? GetAutoIconSize(TRUE) : CSize(szBase.cx * 2, szBase.cy * 2);
}

CSize CKTKCommandBar::GetAutoIconSize(BOOL bLarge) const
{
    CKTKPaintManager* pPaintManager = GetPaintManager();
    if (pPaintManager)
        return pPaintManager->GetAutoIconSize(bLarge);
    return bLarge ? CSize(32, 32) : CSize(16, 16);
}

CSize CKTKCommandBar::GetButtonSize() const
{
    if (m_szButtons != CSize(0, 0))
        return m_szButtons;
    // Three pixels on each side of the icon: 16 x 16 gives a 22 x 22 button.
    const CSize szIcon = GetIconSize();
    return CSize(szIcon.cx + 6, szIcon.cy + 6);
}

BOOL CKTKCommandBar::IsKeyboardCuesVisible() const
{
    return m_pCommandBars ? m_pCommandBars->IsKeyboardCuesVisible() : TRUE;
}

BOOL CKTKCommandBar::IsTextBelowIcons() const
{
    if (m_nShowTextBelowIcons != 2)
        return m_nShowTextBelowIcons;
    return m_pCommandBars ? m_pCommandBars->GetCommandBarsOptions()->bShowTextBelowIcons : FALSE;
}

CWnd* CKTKCommandBar::GetSite() const
{
    if (m_pCommandBars)
        return m_pCommandBars->GetSite();
    // A bar without a collection (a context menu tracked on its own) still
    // needs a window for its commands.
    if (CWnd* pOwner = GetRootParent()->m_pOwnerWnd)
        return pOwner;
    if (m_hWnd) {
        HWND hWnd = ::GetWindow(m_hWnd, GW_OWNER);
        // A child window has no owner, so a docked bar is resolved through its parent instead.
        if (!hWnd)
            hWnd = ::GetParent(m_hWnd);
        if (hWnd)
            return CWnd::FromHandle(hWnd);
    }
    return AfxGetMainWnd();
}

BOOL CKTKCommandBar::IsCustomizeMode() const
{
    return m_pCommandBars && m_pCommandBars->IsCustomizeMode();
}

BOOL CKTKCommandBar::IsTopWithFrameTheme() const
{
    return m_barPosition == ktkBarTop && m_pCommandBars && m_pCommandBars->IsFrameThemeActive();
}

CKTKCommandBarsCollection* CKTKCommandBar::GetCommandBars() const
{
    for (const CKTKCommandBar* pBar = this; pBar; pBar = pBar->GetParentBar()) {
        if (pBar->m_pCommandBars)
            return pBar->m_pCommandBars;
    }
    return nullptr;
}

CKTKPaintManager* CKTKCommandBar::GetPaintManager() const
{
    if (m_pPaintManager)
        return m_pPaintManager;
    // A popup below a bar with a look of its own draws in that look.
    CKTKCommandBarsCollection* pCommandBars = GetCommandBars();
    // A collection that merely uses the process default does not count as having its own look; the
    // root bar's manager then gets its turn.
    if (pCommandBars && pCommandBars->GetPaintManager() != KTKGetPaintManager())
        return pCommandBars->GetPaintManager();
    const CKTKCommandBar* pRoot = GetRootParent();
    if (pRoot != this && pRoot->m_pPaintManager)
        return pRoot->m_pPaintManager;
    return KTKGetPaintManager();
}

// Takes over the caller's reference without adding one. Setting the manager already held therefore
// needs a fresh reference too, as the old one is released first.
void CKTKCommandBar::SetPaintManager(CKTKPaintManager* pPaintManager)
{
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    m_pPaintManager = pPaintManager;
}

CKTKImageManager* CKTKCommandBar::GetImageManager() const
{
    if (m_pImageManager)
        return m_pImageManager;
    CKTKCommandBarsCollection* pCommandBars = GetCommandBars();
    if (pCommandBars && pCommandBars->GetImageManager() != KTKGetImageManager())
        return pCommandBars->GetImageManager();
    const CKTKCommandBar* pRoot = GetRootParent();
    if (pRoot != this && pRoot->m_pImageManager)
        return pRoot->m_pImageManager;
    return KTKGetImageManager();
}

void CKTKCommandBar::SetImageManager(CKTKImageManager* pImageManager)
{
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
    m_pImageManager = pImageManager;
}

// Two separate walks, so an owner bar far up the chain wins over a nearer owner window. If a popup
// has only an owner window and its parent bar has an owner bar, the parent's owner bar is the
// answer.
CWnd* CKTKCommandBar::GetOwnerSite() const
{
    for (const CKTKCommandBar* pBar = this; pBar; pBar = pBar->GetParentBar()) {
        if (pBar->m_pOwnerBar)
            return pBar->m_pOwnerBar;
    }
    for (const CKTKCommandBar* pBar = this; pBar; pBar = pBar->GetParentBar()) {
        if (pBar->m_pOwnerWnd)
            return pBar->m_pOwnerWnd;
    }
    return GetSite();
}
