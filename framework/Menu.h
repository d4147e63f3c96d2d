#pragma once
// CMenu: a menu the object owns (destroyed with it), per-thread handle maps
// like the windows', popup menus tracked for a window, and owner-drawn
// items measured and drawn through the menu's object (the window that
// receives WM_MEASUREITEM / WM_DRAWITEM for a menu item hands it to the
// object attached to that menu).

#include <windows.h>

#include "framework/Object.h"
#include "framework/String.h"

class CWnd;

class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)

public:
    CMenu() = default;
    // Destroys the menu it holds.
    ~CMenu() override;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    // Accepts a null object.
    HMENU GetSafeHmenu() const;

    // The object attached to the menu on this thread, else a temporary
    // wrapper valid until the thread goes idle. Null for null.
    static CMenu* FromHandle(HMENU hMenu);
    // The attached object, or null.
    static CMenu* FromHandlePermanent(HMENU hMenu);
    static void DeleteTempMap();
    // FALSE when the object already holds a menu or the handle is null.
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // A menu resource in the application's UI language (resource module,
    // then instance).
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    // Returns the previous check state, or -1 when the item does not exist.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);

    int GetMenuItemCount() const;
    // The item's command id; -1 for a popup, 0 for a separator.
    UINT GetMenuItemID(int nPos) const;
    // MF_* state bits (the item count of a popup in the high byte), or -1.
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    // The popup at nPos (a temporary wrapper unless it has an object).
    CMenu* GetSubMenu(int nPos) const;

    // Shows the menu as a popup at (x, y) in screen coordinates for pWnd,
    // which receives its messages. With TPM_RETURNCMD the chosen command
    // (0 for none) is the result.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

    // Owner-drawn items (MF_OWNERDRAW): paint and measure one; the base
    // does nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
};
