/*
 * Runs the multiple-document frame and its children by sending messages to the system's MDI client
 * window, which sits between them: a child's parent is the client, and the client's parent is the
 * frame. The client is made while the frame handles its own creation, and children can be created
 * only after that. Activation comes back to the children as WM_MDIACTIVATE, and the child then
 * picks the menu and has the frame install it. Windows are turned into objects through the
 * permanent handle map, so a window without an attached object of the right class counts as
 * absent.
 */
#include "framework/MDIFrameWnd.h"

#include "framework/DocTemplate.h"
#include "framework/ModuleState.h"
#include "framework/WinAppIds.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_MESSAGE(WM_MDIACTIVATE, &CMDIChildWnd::OnMDIActivate)
END_MESSAGE_MAP()

// --- Frame -------------------------------------------------------------------

int CMDIFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base class finishes its own creation first; -1 from either step makes the system destroy
    // the new frame window.
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    return CreateClient(lpCreateStruct, nullptr) ? 0 : -1;
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, HMENU hWindowMenu)
{
    // No window menu is passed at creation, so the client lists no children until MDISetMenu
    // supplies one. Child windows get consecutive ids from AFX_IDM_FIRST_MDICHILD upwards.
    CLIENTCREATESTRUCT ccs{hWindowMenu, AFX_IDM_FIRST_MDICHILD};
    m_hWndMDIClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL |
                                            WS_HSCROLL | MDIS_ALLCHILDSTYLES,
                                        0, 0, 0, 0, m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                        AfxGetInstanceHandle(), &ccs);
    return m_hWndMDIClient != nullptr;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The client handle is still null for the messages that arrive before OnCreate has made the
    // client.
    return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    // The client writes the maximised flag through lParam while the message is being handled, so a
    // local is enough. It is passed on only when the active window has a CMDIChildWnd object.
    BOOL bMaximized = FALSE;
    HWND hWndActive = m_hWndMDIClient ? reinterpret_cast<HWND>(::SendMessageW(
                                            m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&bMaximized)))
                                      : nullptr;
    auto* pChild = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(hWndActive));
    if (pbMaximized)
        *pbMaximized = pChild ? bMaximized : FALSE;
    return pChild;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDINext()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

HMENU CMDIFrameWnd::MDISetMenu(HMENU hFrameMenu, HMENU hWindowMenu)
{
    // A null menu handle leaves the corresponding menu as it is.
    return reinterpret_cast<HMENU>(::SendMessageW(m_hWndMDIClient, WM_MDISETMENU,
                                                  reinterpret_cast<WPARAM>(hFrameMenu),
                                                  reinterpret_cast<LPARAM>(hWindowMenu)));
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActive = MDIGetActive();
    return pActive ? static_cast<CFrameWnd*>(pActive) : this;
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (CMDIChildWnd* pActive = MDIGetActive())
        pActive->OnUpdateFrameMenu(TRUE, pActive, hMenuAlt);
    else
        MDISetMenu(hMenuAlt ? hMenuAlt : m_hMenuDefault, nullptr);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The MDI keys are tried before the base class sees the message, so they win over whatever it
    // would do with the same keys. Non-key messages skip the test.
    if (m_hWndMDIClient && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

// --- Child -------------------------------------------------------------------

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (m_hWnd || !pParentWnd || !pParentWnd->m_hWndMDIClient)
        return FALSE;
    CREATESTRUCT cs{};
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    // WS_CHILD is forced on, so a caller's own style cannot omit it.
    cs.style = static_cast<LONG>(dwStyle | WS_CHILD);
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = pParentWnd->m_hWndMDIClient;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = pContext;
    // PreCreateWindow may change the class, name, style or position, so the MDI structure is
    // filled from cs only afterwards. The parent and the context are taken from the arguments
    // again, and changes to those two fields have no effect.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    MDICREATESTRUCTW mcs{cs.lpszClass, cs.lpszName, cs.hInstance, cs.x, cs.y, cs.cx, cs.cy,
                         static_cast<DWORD>(cs.style), reinterpret_cast<LPARAM>(pContext)};
    // The client, not this code, creates the window, so the object is announced through the hook
    // before the message is sent and the hook is taken off straight after it.
    AfxHookWindowCreate(this);
    auto hWnd = reinterpret_cast<HWND>(
        ::SendMessageW(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // The answer comes from a local, so the object is not read again after PostNcDestroy.
    return hWnd != nullptr;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // Two steps up: the child's parent is the client, and the client's parent is the frame.
    HWND hWndClient = ::GetParent(m_hWnd);
    return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(hWndClient ? ::GetParent(hWndClient) : nullptr));
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    // The object is not touched after this call, since destroying the window may end its life too.
    MDIDestroy();
    return TRUE;
}

void CMDIChildWnd::MDIDestroy()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

LRESULT CMDIChildWnd::OnMDIActivate(WPARAM, LPARAM lParam)
{
    // The system's child procedure acts first, so the menu is chosen once its own activation work
    // is done.
    const LRESULT result = Default();
    // lParam is the child being activated; a deactivation with none taking
    // over shows the frame's default menu.
    CWnd* pActivateWnd = CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam));
    // When the activation moves from child A to child B, both get the message with B in lParam. A
    // does nothing, as it is neither B nor facing a null, and B sets its menu, so the default menu
    // does not flash in between.
    const BOOL bActivate = reinterpret_cast<HWND>(lParam) == m_hWnd;
    if (bActivate || !lParam)
        OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    return result;
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd*, HMENU hMenuAlt)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (!pFrame)
        return;
    if (!bActivate) {
        pFrame->MDISetMenu(pFrame->m_hMenuDefault, nullptr);
        return;
    }
    // The first non-null menu wins. A document is asked only when the caller gave no menu, and a
    // child without a document goes straight on to its shared menu.
    if (!hMenuAlt) {
        if (CDocument* pDocument = GetActiveDocument())
            hMenuAlt = pDocument->GetDefaultMenu();
    }
    if (!hMenuAlt)
        hMenuAlt = m_hMenuShared;
    pFrame->MDISetMenu(hMenuAlt ? hMenuAlt : pFrame->m_hMenuDefault, nullptr);
}
