#pragma once
// CKTKMenuBar: the tool bar that stands in for a frame's menu. It takes the
// frame's own menu away (giving it back when the frame goes), opens on Alt,
// follows the MDI children: each document kind may bring its own menu,
// kept in a store by menu id, and while a child is maximised its system
// menu and its minimise, restore and close buttons sit on the bar.

#include <windows.h>

#include "framework/Archive.h"
#include "framework/CollectionsMap.h"
#include "framework/String.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ToolBar.h"

class CMDIFrameWnd;
class CKTKMenuBar;

// Sent to an MDI child for the icon of its system-menu button: answer an
// HICON, or 0.
constexpr UINT WM_KTK_GETMDICHILDICON = 10336;

// Menu-bar bits of the bar's Flags word.
enum KTKMenuBarFlags {
    // No minimise, restore or close button for a maximised child.
    ktkMenuBarNoMinimize = 0x100,
    ktkMenuBarNoRestore = 0x200,
    ktkMenuBarNoClose = 0x1000,
    // WM_MDISETMENU does not switch the bar's menu.
    ktkMenuBarIgnoreSetMenu = 0x400,
    // A maximised child's system menu shows as an icon at the bar's start.
    ktkMenuBarShowSysMenu = 0x2000,
};

// One document kind's menu: its controls and texts.
class CKTKMenuBarMDIMenuInfo : public CCmdTarget {
public:
    // The texts come from the application's document template of the id
    // (its name and file-type name), the icon from the module's icon of
    // the id.
    CKTKMenuBarMDIMenuInfo(CKTKCommandBarsCollection* pCommandBars, UINT nIDResource);
    ~CKTKMenuBarMDIMenuInfo() override;

    // Shares another control list (one reference), releasing its own.
    void SetControls(CKTKControls* pControls);

    CKTKControls* m_pControls;
    CString m_strTitle;
    CString m_strDescription;
    HICON m_hIcon = nullptr;
    UINT m_nIDResource;
    BOOL m_bChanged = FALSE;
};

// The document menus of a menu bar by menu id; each entry holds one
// reference.
class CKTKMenuBarMDIMenus : public CCmdTarget {
public:
    explicit CKTKMenuBarMDIMenus(CKTKMenuBar* pMenuBar);
    ~CKTKMenuBarMDIMenus() override;

    CKTKMenuBarMDIMenuInfo* Lookup(UINT nIDResource) const;
    // Takes over the caller's reference; an entry already there is
    // released.
    void SetAt(UINT nIDResource, CKTKMenuBarMDIMenuInfo* pInfo);
    void Remove(UINT nIDResource);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_map.GetCount()); }
    POSITION GetStartPosition() const { return m_map.GetStartPosition(); }
    CKTKMenuBarMDIMenuInfo* GetNextMenu(POSITION& pos) const;

    CKTKMenuBar* GetMenuBar() const { return m_pMenuBar; }

private:
    CMap<UINT, UINT, CKTKMenuBarMDIMenuInfo*, CKTKMenuBarMDIMenuInfo*> m_map{10};
    CKTKMenuBar* m_pMenuBar;
};

class CKTKMenuBar : public CKTKToolBar {
    DECLARE_SERIAL(CKTKMenuBar)

public:
    // The maximised child's system menu, shown as the child's icon.
    class CControlMDISysMenuPopup : public CKTKControlPopup {
    public:
        // A popup bar whose items keep the system menu's own texts.
        class CKTKSysMenuPopupBar : public CKTKPopupBar {
        public:
            explicit CKTKSysMenuPopupBar(CKTKCommandBarsCollection* pCommandBars = nullptr);
            // The system menu's texts carry its own shortcuts (Ctrl+F4),
            // which the site's accelerators do not run.
            void UpdateShortcutTexts() override {}
        };

        // Filled from the child's system menu when one is given.
        explicit CControlMDISysMenuPopup(CKTKCommandBarsCollection* pCommandBars = nullptr,
                                         HWND hWndActiveChild = nullptr, HMENU hMenu = nullptr);
        ~CControlMDISysMenuPopup() override;

        // Rebuilds the popup from the system menu, its states brought to
        // the child's state, and takes the child's icon.
        void FillSysMenu(HWND hWndActiveChild, HMENU hMenu);
        HMENU GetSysMenu() const { return m_hSysMenu; }
        HICON GetIcon() const { return m_hIcon; }

        // Opening fills the popup again for the child's state now.
        BOOL OnSetPopup(BOOL bPopup) override;
        CSize GetSize(CDC* pDC) override;
        void Draw(CDC* pDC) override;
        void AdjustExcludeRect(CRect& rc, BOOL bVertical) override;

    private:
        HMENU m_hSysMenu = nullptr;
        HWND m_hWndChild = nullptr;
        HICON m_hIcon = nullptr;
    };

    // Minimise, restore or close of the maximised child.
    class CControlMDIButton : public CKTKControlButton {
    public:
        // The command id picks the glyph and the system command.
        explicit CControlMDIButton(int nId = kCloseId);

        void SetBeginGroup(BOOL) override {}
        CSize GetSize(CDC* pDC) override;
        void Draw(CDC* pDC) override;
        // Posts the system command to the active child.
        void OnExecute() override;
    };

    static constexpr int kCloseId = 9151;
    static constexpr int kRestoreId = 9152;
    static constexpr int kMinimizeId = 9153;
    static constexpr int kSysMenuId = 9154;
    // The bitmap of the window-command icons (16 x 16).
    static constexpr UINT kMDIIconsBitmapId = 9102;
    // Posted to the bar to refresh the child's buttons.
    static constexpr UINT_PTR kRefreshSysButtonsTimer = 12223;

    explicit CKTKMenuBar(CKTKCommandBarsCollection* pCommandBars = nullptr);
    ~CKTKMenuBar() override;

    UINT GetResourceId() const { return m_nIDResource; }
    UINT GetCurrentMenuId() const { return m_nIDMenuCurrent; }
    CKTKMenuBarMDIMenus* GetMDIMenus() const { return m_pMDIMenus; }
    // The frame's own menu while the bar holds it, else null.
    HMENU GetFrameMenu() const { return m_hMenuFrame; }
    HWND GetHookedMDIChild() const { return m_hWndHookedMDIChild; }

    // Takes the frame's menu and hooks the frame (and an MDI client).
    void InitMenuBar();
    void SetupHook();
    // Switches to the menu of the active document's kind for the frame
    // menu WM_MDISETMENU names.
    void SwitchMenuForHandle(HMENU hMenu);
    // Moves the hook to the active child and refreshes its buttons.
    void SyncActiveMdiChild();
    // The active MDI child (null without an MDI frame).
    HWND GetActiveMdiChild(BOOL* pbMaximized = nullptr) const;
    void HookActiveMdiChild();
    // Remembers which stored document menus differ from their defaults;
    // switches back to the default menu first.
    BOOL CheckMDIMenusChanged();
    // Once the bar state is saved: the frame shows the active document's
    // menu again.
    void OnBarStateSaved();
    // Set while storing shows the default menu in place of a document's.
    BOOL IsDocMenusChanged() const { return m_bDocMenusChanged; }

    void Copy(CKTKCommandBar* pCommandBar, BOOL bRecursive = FALSE) override;
    // The loaded definition of the default menu as a tool bar takes it,
    // then the loaded document menus in place of those of the same id; the
    // active document's menu shows again afterwards.
    void MergeToolBar(CKTKToolBar* pNewBar, BOOL bSilent) override;
    void ResetBar(BOOL bShowPrompt = FALSE) override;
    BOOL ShouldSaveControls() const override;
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;
    // The tool bar's values, "ResourceId", then the changed document
    // menus, each in a section "MDIMenu<n>" with its "Id".
    void DoPropExchange(CKTKPropExchange* pPX) override;
    // The bars below the document menus' popups too.
    void GenerateBarList(DWORD& nCounter, CKTKCommandBarList* pList, KTK_BARSTATE_EXCHANGE_PARAM* pParam) override;
    void RestoreCommandBarLinks(CKTKCommandBarList* pList) override;

    // Virtual operations of the menu bar, in slot order.
    // Loads the menu resource (none for 0) and takes the frame's menu.
    virtual BOOL LoadMenuBar(UINT nIDResource);
    // Shows the document menu of the id, storing the one shown so far.
    virtual void SwitchMDIMenu(UINT nIDResource, HMENU hMenu = nullptr);
    // The maximised child's system-menu icon and window buttons.
    virtual void RefreshSysButtons();
    // Bars derived from the menu bar may answer TRUE.
    virtual BOOL IsExtendedMenuBar() const { return FALSE; }

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // The child shows a document object active in place.
    static BOOL IsDocObjectActive(HWND hWndChild);
    // Gives the frame its menu back.
    void RestoreFrameMenu();
    // The source's document menus join the store, shared; an entry of the
    // same id takes the source's controls.
    void ShareMDIMenus(CKTKMenuBar* pSource);
    // WM_MDISETMENU: the bar shows the new menu instead of the frame.
    int OnHookMDISetMenu(HWND hWndSite, WPARAM& wParam, LRESULT& lResult);

    CMDIFrameWnd* m_pMDIFrame = nullptr;
    HWND m_hWndHookedMDIChild = nullptr;
    HMENU m_hMenuFrame = nullptr;
    UINT m_nIDResource = 0;
    UINT m_nIDMenuCurrent = 0;
    CKTKMenuBarMDIMenus* m_pMDIMenus;
    BOOL m_bDocMenusChanged = FALSE;
};
