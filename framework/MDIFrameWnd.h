#pragma once
// MDI frames: CMDIFrameWnd hosts the system's MDI client window as its pane
// and CMDIChildWnd frames live inside it. Their default procedures are the
// system's frame and child ones (DefFrameProc, DefMDIChildProc), so the
// client maximises, tiles and activates the children. The active child's
// document decides the menu (WM_MDISETMENU).

#include <windows.h>

#include "framework/FrameWnd.h"

// The first command id of the children listed in a window menu.
#define AFX_IDM_FIRST_MDICHILD 0xFF00

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)

public:
    // The MDI client window (AFX_IDW_PANE_FIRST), made when the frame is
    // created; FALSE when it cannot be.
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, HMENU hWindowMenu);

    // The active child (null when none); *pbMaximized tells whether it is
    // maximised (FALSE without a child).
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDINext();
    // Puts the menus in the frame; answers the menu shown before.
    HMENU MDISetMenu(HMENU hFrameMenu, HMENU hWindowMenu);

    CFrameWnd* GetActiveFrame() override;
    // Through the active child, else the frame's default menu.
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    // The system's MDI keys (Ctrl+F4, Ctrl+F6) for the active child.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND m_hWndMDIClient = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)

public:
    // A child of the MDI frame's client, made through WM_MDICREATE.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // Through the client (WM_MDIDESTROY), as the system wants.
    BOOL DestroyWindow() override;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();

    // The menu while this child is active: hMenuAlt, else its document's,
    // else its own shared menu, else the frame's default; deactivated with
    // no child taking over, the frame's default.
    virtual void OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The menu of the child's kind (not owned).
    HMENU m_hMenuShared = nullptr;

protected:
    afx_msg LRESULT OnMDIActivate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
