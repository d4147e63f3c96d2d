#pragma once
// CFrameWnd: a top-level window whose client area is shared out among its
// bars and the pane it hosts. RecalcLayout sends WM_SIZEPARENT to every
// child bar in z-order; each takes its strip off the layout rectangle, and
// the pane with AFX_IDW_PANE_FIRST gets what is left, all moved in one
// deferred positioning. Layout can also wait for the next idle pass
// (DelayRecalcLayout). The frame shows prompts on its status bar, keeps its
// caption active while one of its floating windows is active and tells
// those windows (WM_FLOATSTATUS) when it is activated, enabled or shown;
// of a deactivation, also one that leaves from one of them, they hear once
// the activation has moved on.

#include <windows.h>

#include "framework/CmdUI.h"
#include "framework/ControlBarStyles.h"
#include "framework/Wnd.h"

// Sent to each bar by RepositionBars; lParam is the AFX_SIZEPARENTPARAMS.
#define WM_SIZEPARENT 0x0361
// Sent to a frame's floating windows; wParam holds FS_* bits. Answered
// TRUE to FS_SYNCACTIVE by a window whose activation is the frame's.
#define WM_FLOATSTATUS 0x036D

#define FS_SHOW 0x01
#define FS_HIDE 0x02
#define FS_ACTIVATE 0x04
#define FS_DEACTIVATE 0x08
#define FS_ENABLE 0x10
#define FS_DISABLE 0x20
#define FS_SYNCACTIVE 0x40

// Frame styles kept in the window style's class-specific bits: the title
// gets the document's name, in front of the frame's own title with
// FWS_PREFIXTITLE ("Document - Title"), else after it.
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L

// The layout a bar works on while answering WM_SIZEPARENT.
struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP; // deferred positioning; null when only measuring
    RECT rect; // the part of the client area not taken yet
    SIZE sizeTotal; // what the bars took so far
    BOOL bStretch; // bars may stretch to the whole side
};

// Moves hWnd to lpRect (client coordinates of its parent) through the
// layout's deferred positioning; nothing when only measuring.
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);

class CDocument;
class CView;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    // Where the system places new windows.
    static const CRect rectDefault;

    // Idle-time work pending on the frame (m_nIdleFlags).
    enum IdleFlags {
        idleMenu = 1,
        idleTitle = 2,
        idleNotify = 4,
        idleLayout = 8,
    };

    // A frame window; a null class is the framework's frame class. The
    // menu resource, when named, is loaded and attached.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Lays out the bars and the pane now; bNotify is kept for callers that
    // pass it.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Lays them out at the next idle pass (WM_IDLEUPDATECMDUI).
    void DelayRecalcLayout(BOOL bNotify = TRUE);

    // Sends WM_FLOATSTATUS with dwFlags to every top-level window the frame
    // owns.
    void NotifyFloatingWindows(DWORD dwFlags);

    // The status bar (the child AFX_IDW_STATUS_BAR), or null.
    CWnd* GetMessageBar();
    // The prompt of a command: its string resource up to the first newline.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);

    // The frame's own title (the application's), given by Create; the
    // window text may add a document's name to it.
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    // The window text for a document's name (none: the title alone), in
    // the order FWS_PREFIXTITLE asks for.
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);

    // Documents and menus: the view that has the frame's attention, its
    // document, and the frame holding the active document (an MDI frame
    // answers its active child).
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew) { m_pViewActive = pViewNew; }
    virtual CDocument* GetActiveDocument();
    virtual CFrameWnd* GetActiveFrame() { return this; }
    // Shows the menu for the active document: hMenuAlt, else the
    // document's menu, else the frame's default one. A frame whose menu
    // was taken away (a menu bar shows it) stays without one.
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    // The menu the frame was created with (Create with a menu name).
    HMENU m_hMenuDefault = nullptr;

    UINT m_nIdleFlags = 0;
    // The frame is in context-help mode (Shift+F1): clicks ask for help.
    BOOL m_bHelpMode = FALSE;
    // The prompt id shown last (0 for a text); WM_SETMESSAGESTRING answers
    // the one before, for the caller to pop back to.
    UINT m_nIDLastMessage = 0;

protected:
    CString m_strTitle;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    // The frame's own menu goes with it; the menus of documents stay with
    // their templates.
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // A deactivation passed on to the floating windows (posted by
    // OnActivate).
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    // One of the frame's other windows lost the activation outside them.
    afx_msg LRESULT OnActivateTopLevel(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bInRecalcLayout = FALSE;
    CView* m_pViewActive = nullptr;
};

// A frame with a small caption, the kind floating palettes use.
class CMiniFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniFrameWnd)
};
