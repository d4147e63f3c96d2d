// The menu bar's life: the frame's menu taken and given back, the hooks on
// the frame, the MDI client and the active child, Alt, WM_MDISETMENU and
// the reset to the menu resource.

#include "toolkit/commandbars/MenuBar.h"

#include "framework/DocOle.h"
#include "framework/MDIFrameWnd.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "framework/View.h"
#include "framework/WinApp.h"
#include "framework/WndMessageMap.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ResourceManager.h"

IMPLEMENT_SERIAL(CKTKMenuBar, CKTKToolBar, VERSIONABLE_SCHEMA | 38)

BEGIN_MESSAGE_MAP(CKTKMenuBar, CKTKToolBar)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKTKMenuBar::CKTKMenuBar(CKTKCommandBarsCollection* pCommandBars)
    : CKTKToolBar(pCommandBars), m_pMDIMenus(new CKTKMenuBarMDIMenus(this))
{
    m_barType = ktkBarTypeMenuBar;
    m_nBarID = 1;
    m_dwFlags = ktkBarFlagAlignAny | ktkBarFlagStretched;
    m_bCloseable = FALSE;
    m_bShowExpandButton = FALSE;
}

CKTKMenuBar::~CKTKMenuBar()
{
    m_pMDIMenus->RemoveAll();
    m_pMDIMenus->InternalRelease();
}

// Id 0 loads nothing and leaves the controls as they are, but still hooks the site and takes its
// menu. A failed load returns before either id changes or the frame loses its menu.
BOOL CKTKMenuBar::LoadMenuBar(UINT nIDResource)
{
    if (nIDResource) {
        CMenu menu;
        if (!KTKGetResourceManager()->LoadMenu(&menu, nIDResource) || !LoadMenu(menu.GetSafeHmenu(), TRUE))
            return FALSE;
    }
    m_nIDResource = nIDResource;
    // The two ids start equal: m_nIDResource is the one stored with the layout, m_nIDMenuCurrent
    // the one ResetBar loads again.
    m_nIDMenuCurrent = nIDResource;
    InitMenuBar();
    return TRUE;
}

void CKTKMenuBar::InitMenuBar()
{
    SetupHook();
    static const UINT kWindowCommands[] = {SC_RESTORE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
    GetImageManager()->SetIconsFromBitmapResource(kMDIIconsBitmapId, kWindowCommands, 4, CSize(16, 16));
    CWnd* pSite = GetSite();
    // The menu is taken once. After SetMenu(null) the frame has none, so a second GetMenu would
    // overwrite the held handle with null. SetMenu does not destroy the menu it replaces, so the
    // handle stays good for RestoreFrameMenu.
    if (!m_hMenuFrame && pSite && pSite->GetSafeHwnd()) {
        m_hMenuFrame = ::GetMenu(pSite->m_hWnd);
        if (m_hMenuFrame)
            ::SetMenu(pSite->m_hWnd, nullptr);
    }
}

void CKTKMenuBar::SetupHook()
{
    CWnd* pSite = GetSite();
    if (!pSite || !pSite->GetSafeHwnd())
        return;
    m_pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pSite);
    KTKGetHookManager()->AddHook(pSite->m_hWnd, this);
    // The WM_MDI messages that OnHookMessage follows go to the client window, not to the frame, so
    // both are hooked.
    if (m_pMDIFrame && m_pMDIFrame->m_hWndMDIClient)
        KTKGetHookManager()->AddHook(m_pMDIFrame->m_hWndMDIClient, this);
}

// Runs from the site's WM_DESTROY and from the bar's own, whichever comes first; clearing
// m_hMenuFrame makes the second call do nothing.
void CKTKMenuBar::RestoreFrameMenu()
{
    if (!m_hMenuFrame)
        return;
    CWnd* pSite = GetSite();
    if (pSite && ::IsWindow(pSite->GetSafeHwnd()))
        ::SetMenu(pSite->m_hWnd, m_hMenuFrame);
    m_hMenuFrame = nullptr;
}

void CKTKMenuBar::OnDestroy()
{
    RestoreFrameMenu();
    CKTKToolBar::OnDestroy();
}

void CKTKMenuBar::OnTimer(UINT_PTR nIDEvent)
{
    // This id comes from PostMessage in OnHookMessage, so it arrives once per post and there is no
    // timer to stop.
    if (nIDEvent == kRefreshSysButtonsTimer)
        SyncActiveMdiChild();
    CKTKToolBar::OnTimer(nIDEvent);
}

int CKTKMenuBar::OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    CWnd* pSite = GetSite();
    const HWND hWndSite = pSite ? pSite->GetSafeHwnd() : nullptr;
    switch (nMessage) {
    case WM_DESTROY:
        if (hWnd == hWndSite)
            RestoreFrameMenu();
        break;
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
        // Posted rather than done here, so that the child can finish this message first and the
        // refresh reads the state it ends in.
        if (hWnd == m_hWndHookedMDIChild && m_hWnd)
            PostMessage(WM_TIMER, kRefreshSysButtonsTimer);
        break;
    case WM_MDICREATE:
    case WM_MDIDESTROY:
    case WM_MDIACTIVATE:
        if (m_hWnd)
            PostMessage(WM_TIMER, kRefreshSysButtonsTimer);
        break;
    // The system uses the low four bits of wParam itself, hence the mask. lParam is 0 for Alt
    // alone; with a letter it holds the character, and the message goes on to the base class.
    case WM_SYSCOMMAND:
        // Alt pressed and released alone enters the bar, not the window
        // menu; Shift+Alt stays the system's.
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == 0 && IsDisplayed() && !GetMouseManager()->IsMouseLocked() &&
            ::GetKeyState(VK_SHIFT) >= 0 && !IsCustomizeMode()) {
            // The bar selects its first control only when ProcessMnemonic did not deal with the
            // key.
            if (!ProcessMnemonic(VK_MENU) && m_pCommandBars)
                m_pCommandBars->SelectBar(this, 0);
            lResult = 0;
            return 1;
        }
        break;
    case WM_MDISETMENU:
        return OnHookMDISetMenu(hWndSite, wParam, lResult);
    default:
        break;
    }
    return CKTKToolBar::OnHookMessage(hWnd, nMessage, wParam, lParam, lResult);
}

// Returns 0 to leave the message to the frame, or 1 with wParam cleared so that the frame is given
// no menu.
int CKTKMenuBar::OnHookMDISetMenu(HWND hWndSite, WPARAM& wParam, LRESULT& lResult)
{
    lResult = 0;
    if (!IsBarVisible()) {
        // A hidden bar lets the frame show its menu when it has one.
        if (hWndSite && ::GetMenu(hWndSite))
            return 0;
        wParam = 0;
        return 1;
    }
    // While customizing, the menu is not switched and the buttons are not refreshed, so the
    // controls being edited stay on the bar.
    if (!IsCustomizeMode() && !(m_dwFlags & ktkMenuBarIgnoreSetMenu)) {
        // A message that names no frame menu stands for the frame's own, which the bar holds.
        HMENU hMenu = wParam ? reinterpret_cast<HMENU>(wParam) : m_hMenuFrame;
        if (hMenu)
            SwitchMenuForHandle(hMenu);
    }
    if (hWndSite && ::GetMenu(hWndSite))
        ::SetMenu(hWndSite, nullptr);
    if (!IsCustomizeMode())
        SyncActiveMdiChild();
    wParam = 0;
    return 1;
}

// Asks the MDI client afresh on each call; the maximised state comes back through lParam and is
// FALSE when there is no child.
HWND CKTKMenuBar::GetActiveMdiChild(BOOL* pbMaximized) const
{
    BOOL bMaximized = FALSE;
    HWND hWndChild = nullptr;
    if (m_pMDIFrame && m_pMDIFrame->m_hWndMDIClient)
        hWndChild = reinterpret_cast<HWND>(::SendMessageW(m_pMDIFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0,
                                                          reinterpret_cast<LPARAM>(&bMaximized)));
    if (pbMaximized)
        *pbMaximized = hWndChild ? bMaximized : FALSE;
    return hWndChild;
}

// Follows the chain from window to frame, view, OLE document and in-place item; a link that is
// missing or of another class gives FALSE.
BOOL CKTKMenuBar::IsDocObjectActive(HWND hWndChild)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hWndChild));
    CView* pView = pFrame ? pFrame->GetActiveView() : nullptr;
    auto* pDocument = pView ? dynamic_cast<COleDocument*>(pView->GetDocument()) : nullptr;
    COleClientItem* pItem = pDocument ? pDocument->GetInPlaceActiveItem(pView) : nullptr;
    return pItem && pItem->IsKindOf(RUNTIME_CLASS(COleDocObjectItem));
}

// Keeps at most one child hooked. With no active child the old hook is only removed; a child
// showing a document object changes nothing, so the earlier hook stays.
void CKTKMenuBar::HookActiveMdiChild()
{
    HWND hWndChild = GetActiveMdiChild();
    if (hWndChild == m_hWndHookedMDIChild || (hWndChild && IsDocObjectActive(hWndChild)))
        return;
    if (m_hWndHookedMDIChild)
        KTKGetHookManager()->RemoveHook(m_hWndHookedMDIChild, this);
    m_hWndHookedMDIChild = hWndChild;
    if (hWndChild)
        KTKGetHookManager()->AddHook(hWndChild, this);
}

// The hook follows the active child even while the bar is hidden; the buttons are touched only
// when it is visible.
void CKTKMenuBar::SyncActiveMdiChild()
{
    HookActiveMdiChild();
    if (IsBarVisible())
        RefreshSysButtons();
}

// A bar with original controls is reset by the base class; otherwise the menu shown now is loaded
// again from its resource. Cancelling the prompt returns before anything changes.
void CKTKMenuBar::ResetBar(BOOL bShowPrompt)
{
    if (m_pControls->GetOriginalControls()) {
        CKTKToolBar::ResetBar(bShowPrompt);
    } else if (m_nIDMenuCurrent) {
        if (bShowPrompt) {
            CString strText;
            strText.Format(KTKGetResourceManager()->LoadString(kResetPromptId), static_cast<LPCTSTR>(m_strTitle));
            CWnd* pSite = GetSite();
            CWnd* pFrame = pSite ? pSite->GetTopLevelParent() : nullptr;
            if (!pFrame)
                pFrame = pSite;
            if (AfxShowMessageBox(pFrame ? pFrame->GetSafeHwnd() : nullptr, strText, AfxGetAppName(),
                                  MB_OKCANCEL | MB_ICONWARNING) != IDOK)
                return;
        }
        CMenu menu;
        if (KTKGetResourceManager()->LoadMenu(&menu, m_nIDMenuCurrent))
            LoadMenu(menu.GetSafeHmenu(), TRUE);
        if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
            pSite->SendMessage(WM_KTK_TOOLBARRESET, 0, reinterpret_cast<LPARAM>(this));
    }
    // Loading the menu again emptied the bar, the child's icon and buttons included; this puts
    // them back before the layout.
    SyncActiveMdiChild();
    if (m_hWnd)
        OnIdleUpdateCmdUI(TRUE, 0);
    RepositionBar();
}

BOOL CKTKMenuBar::ShouldSaveControls() const
{
    if (!IsCustomizable())
        return FALSE;
    // Must come before m_pControls is read: it switches back to the default menu, so the test
    // below looks at that menu's list and not a document's. That switch is also why the const is
    // cast away.
    if (const_cast<CKTKMenuBar*>(this)->CheckMDIMenusChanged())
        return TRUE;
    // A list without originals has nothing to be compared with and is saved.
    return !m_pControls->GetOriginalControls() || m_pControls->IsChanged();
}
