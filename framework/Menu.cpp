// CMenu over Win32 menus.
#include "framework/Menu.h"

#include "framework/HandleMap.h"
#include "framework/ModuleState.h"
#include "framework/Wnd.h"
#include "framework/WndThreadState.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// Tells the handle map how to make, read and discard the temporary wrappers for menus that have no
// attached object.
struct MenuMapTraits {
    using Object = CMenu;
    using Handle = HMENU;

    static CMenu* NewTemp(HMENU hMenu)
    {
        CMenu* wrapper = new CMenu;
        // Set directly, not through Attach, which would enter the wrapper as the menu's permanent
        // object.
        wrapper->m_hMenu = hMenu;
        return wrapper;
    }

    static HMENU GetHandle(CMenu* pMenu) { return pMenu->m_hMenu; }

    static void DeleteTemp(CMenu* pMenu)
    {
        // Without this the destructor would call DestroyMenu and destroy a menu that is still in
        // use elsewhere.
        pMenu->m_hMenu = nullptr; // the wrapper does not own the menu
        delete pMenu;
    }
};

using MenuMap = CHandleMap<MenuMapTraits>;

} // namespace

CMenu::~CMenu()
{
    DestroyMenu();
}

// A compiler may assume that this is never null and drop the test; the attribute makes GCC keep
// it.
__attribute__((optimize("no-delete-null-pointer-checks"))) HMENU CMenu::GetSafeHmenu() const
{
    return this ? m_hMenu : nullptr;
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    return MenuMap::Current().FromHandle(hMenu);
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    return MenuMap::Current().LookupPermanent(hMenu);
}

void CMenu::DeleteTempMap()
{
    MenuMap::Current().DeleteTemp();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // Refusing a second menu keeps the first from being lost without being destroyed. The null
    // test also turns a failed CreateMenu, CreatePopupMenu or LoadMenu call into FALSE.
    if (m_hMenu || !hMenu)
        return FALSE;
    m_hMenu = hMenu;
    MenuMap::Current().SetPermanent(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (hMenu) {
        MenuMap& map = MenuMap::Current();
        // Only the registered object may remove the entry. A wrapper that merely carries the same
        // handle leaves another object's registration in place.
        if (map.LookupPermanent(hMenu) == this)
            map.RemoveHandle(hMenu);
    }
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    // The lookup takes two steps: first the module that has the menu in some language, then the
    // best language within that module. Each failure passes a null on to the next line, so one
    // test at the end covers them all.
    HINSTANCE module = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    HRSRC resource = module ? AfxFindUIResource(module, lpszResourceName, RT_MENU) : nullptr;
    HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
    const void* menuTemplate = loaded ? ::LockResource(loaded) : nullptr;
    if (!menuTemplate)
        return FALSE;
    // Builds the menu from the template found above, since the system's own LoadMenu would choose
    // the language itself.
    return Attach(::LoadMenuIndirectW(menuTemplate));
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCEW(nIDResource));
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Detach runs first, as the argument, so the map entry is gone before the handle dies. Windows
    // may give the same handle value to a later menu, which must not find this object.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    // With MF_POPUP in the flags, nIDNewItem carries the submenu's handle instead of a command id.
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    // The cast keeps the bits, so the system's -1 arrives as 0xFFFFFFFF and must be compared as
    // unsigned.
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos);
}

int CMenu::GetMenuItemCount() const
{
    return ::GetMenuItemCount(m_hMenu);
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuStringW(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // With a null buffer the system returns the text's length without its terminator. For "Open"
    // that is 4, so the buffer below takes 5 characters and ReleaseBuffer cuts the string back to
    // 4.
    const int length = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (length <= 0) {
        rString.Empty();
        return 0;
    }
    const int copied = GetMenuString(nIDItem, rString.GetBufferSetLength(length + 1), length + 1, nFlags);
    rString.ReleaseBuffer(copied);
    return copied;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    // While the menu is up its owner measures owner-drawn items through
    // this menu's object (WM_MEASUREITEM carries no menu handle).
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    // Saved and put back afterwards, so that a popup tracked from within another one's message
    // loop leaves the outer one's values intact.
    const HWND previousWindow = state->m_hTrackingWindow;
    const HMENU previousMenu = state->m_hTrackingMenu;
    state->m_hTrackingWindow = pWnd->GetSafeHwnd();
    state->m_hTrackingMenu = m_hMenu;
    // Does not return until the menu has closed, so both tracking fields stay set for the messages
    // sent meanwhile.
    const BOOL result = ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, state->m_hTrackingWindow, lpRect);
    state->m_hTrackingWindow = previousWindow;
    state->m_hTrackingMenu = previousMenu;
    return result;
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT)
{
}
