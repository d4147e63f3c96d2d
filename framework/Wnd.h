#pragma once
// CWnd: a framework object bound to a real window. Every framework window
// runs AfxWndProc from its first message (a per-thread CBT hook attaches the
// object during Create/CreateEx and dialog creation), which routes messages
// through the object's message map; what the map leaves goes to the
// window's original procedure (DefWindowProc / Default).

#include <windows.h>
#include <commctrl.h>

#include "framework/CmdTarget.h"
#include "framework/CmdUI.h"
#include "framework/GeometryTypes.h"
#include "framework/String.h"
#include "framework/WndMessageMap.h"
#include "framework/WndThreadState.h"

class CDC;
class CFrameWnd;
class CFont;
class CMenu;
class CScrollBar;
class CWinThread;
class CDataExchange;
class COleControlSite;
struct CCreateContext;

// CWnd::m_nFlags bits.
#define WF_TOOLTIPS 0x0001 // EnableToolTips is on
#define WF_STAYACTIVE 0x0020 // keep the caption active (WM_NCACTIVATE)
#define WF_CONTINUEMODAL 0x0040 // the modal loop keeps running
#define WF_MODALLOOP 0x0080 // inside RunModalLoop

// Framework flags of TOOLINFO::uFlags from OnToolHitTest (taken off before
// the tool goes to the tool tip).
#define TTF_NOTBUTTON 0x80000000L // not a button: no tip-on-press handling
#define TTF_ALWAYSTIP 0x40000000L // tip even when the window is inactive

// RunModalLoop flags.
#define MLF_NOIDLEMSG 0x0001 // no WM_ENTERIDLE to the parent
#define MLF_NOKICKIDLE 0x0002 // no WM_KICKIDLE to the window
#define MLF_SHOWONIDLE 0x0004 // show the window when the queue first empties

// Sent to a window while its modal loop is idle (wParam MSGF_DIALOGBOX,
// lParam the idle count); TRUE asks for more idle calls.
#define WM_KICKIDLE 0x036A

// Sent to a window's top-level parent when the window loses the activation
// to a window of another top-level window (wParam the WM_ACTIVATE state,
// lParam two HWNDs: the window, the one activated), so that the parent
// hears of an activation that leaves its family from one of its other
// windows.
#define WM_ACTIVATETOPLEVEL 0x036E

// Status-bar texts: wParam 0 and lParam the text, or wParam a string id
// (AFX_IDS_IDLEMESSAGE: the idle prompt).
#define WM_SETMESSAGESTRING 0x0362
#define WM_POPMESSAGESTRING 0x0375
#define AFX_IDS_IDLEMESSAGE 0xE001

// The first pane id of a view hosted in a window.
#define AFX_IDW_PANE_FIRST 0xE900

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)

public:
    CWnd() = default;
    // Holds a window without attaching it (no map entry, no subclassing).
    explicit CWnd(HWND hWnd) : m_hWnd(hWnd) {}
    // Destroys the window it still holds (as a CWnd: derived handlers no
    // longer run); an object that only borrowed a window clears m_hWnd first.
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    // Both accept a null object (null handle), as framework code relies on.
    operator HWND() const;
    HWND GetSafeHwnd() const;

    // Insert-after markers for SetWindowPos.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    // --- Handle maps (per thread) ---------------------------------------
    // The object attached to the window on this thread, else a temporary
    // wrapper valid until the thread's message loop goes idle. Null for null.
    static CWnd* FromHandle(HWND hWnd);
    // The attached object, or null (also for windows of other threads).
    static CWnd* FromHandlePermanent(HWND hWnd);
    static void DeleteTempMap();

    // Attach binds the object to a window without subclassing it; FALSE
    // when the object is bound or the window already has an object.
    BOOL Attach(HWND hWndNew);
    HWND Detach();

    // Attaches the object and makes AfxWndProc the window's procedure; the
    // old one becomes the super procedure that Default reaches.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Restores the super procedure and detaches.
    HWND UnsubclassWindow();

    // --- Creation and destruction --------------------------------------
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // A child window (WS_CHILD is added). A null class is the framework's
    // default window class.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                          int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();
    // An ActiveX control activated in place in the parent, bound to this
    // object (see framework/OleControlSite.h); FALSE without the control
    // container or when the control cannot be created.
    BOOL CreateControl(REFCLSID clsid, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID);
    // The control's object, or null for windows that are not controls.
    IUnknown* GetControlUnknown() const;

    // --- Message processing ---------------------------------------------
    // The message the innermost framework window procedure of this thread
    // is handling, with its time and cursor position.
    static const MSG* GetCurrentMessage();
    // Sends the current message to DefWindowProc.
    LRESULT Default();
    // The original procedure (CallWindowProc on the super procedure), or
    // ::DefWindowProc when there is none.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual WNDPROC* GetSuperWndProcAddr();
    WNDPROC m_pfnSuper = nullptr;

    // Offers a queued message before it is dispatched; TRUE eats it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers the message to the framework windows from its target up
    // through every parent (stopping after hWndStop); TRUE when one ate it.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    // Keyboard and mouse messages go through the dialog manager.
    BOOL PreTranslateInput(LPMSG lpMsg);
    BOOL IsDialogMessage(LPMSG lpMsg);

    // Sends to every child (and, bDeep, their children); bOnlyPerm skips
    // windows without a framework object and calls the object directly.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE);
    // The command-UI pass over the direct children: this window's update
    // handlers first, else pTarget's; bDisableIfNoHndler disables push
    // buttons whose command nobody handles.
    void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    // Offers the current message to the framework object of hWndChild as a
    // reflected notification; TRUE when the child handled it.
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = nullptr);

    // Colours a control in the dialog's grey: FALSE (nothing set) for a null
    // DC or brush, edits, message boxes, scroll bars and list boxes other
    // than a drop-down combo's list.
    static BOOL GrayCtlColor(HDC hDC, HWND hWnd, UINT nCtlColor, HBRUSH hbrGray, COLORREF clrText);

    // --- Modal loops -----------------------------------------------------
    int RunModalLoop(DWORD dwFlags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);

    // --- Dialog data ------------------------------------------------------
    // Exchanges the values of the controls (FALSE: into the controls; TRUE:
    // out of them, validated). FALSE when a field failed: its message was
    // shown, it has the focus and no field after it was read.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // --- Tool tips --------------------------------------------------------
    // With tool tips enabled, mouse messages reaching PreTranslateMessage
    // go to the thread's tool-tip window, which asks OnToolHitTest what is
    // under the cursor and sends TTN_NEEDTEXT to the tool's window.
    BOOL EnableToolTips(BOOL bEnable = TRUE);
    // The tool under the point (client coordinates): the child control
    // there, described in *pTI; -1 for none.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;
    static void CancelToolTips(BOOL bKeys = FALSE);

    // --- Window state and relations ---------------------------------------
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    static BOOL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    static BOOL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);

    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    // The first non-child ancestor or owner.
    CWnd* GetParentOwner() const;
    CWnd* GetTopLevelParent() const;
    // The nearest parent that is a CFrameWnd, or null.
    CFrameWnd* GetParentFrame() const;
    CWnd* GetWindow(UINT nCmd) const;
    BOOL IsChild(const CWnd* pWnd) const;
    static CWnd* GetDesktopWindow();
    static CWnd* GetActiveWindow();
    static CWnd* GetForegroundWindow();

    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    UINT GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;

    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;

    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;

    // --- Geometry -----------------------------------------------------
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    // Lays out the child bars with ids nIDFirst..nIDLast (WM_SIZEPARENT, in
    // z-order) inside lpRectClient (the client area when null) and gives
    // the child nIDLeftOver the rest. reposQuery moves nothing and stores
    // the rest in *lpRectParam.
    enum RepositionFlags {
        reposDefault = 0,
        reposQuery = 1,
    };
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);
    // Centres the window over its owner (a child: over its parent), or over
    // the work area when the owner is hidden, minimised or missing; kept
    // inside the work area.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    // Whether a dialog that did not place itself in WM_INITDIALOG is centred.
    virtual BOOL CheckAutoCenter();
    int SetWindowRgn(HRGN hRgn, BOOL bRedraw);
    int GetWindowRgn(HRGN hRgn) const;

    // --- Painting -----------------------------------------------------
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, HRGN hrgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void SetRedraw(BOOL bRedraw = TRUE);
    BOOL LockWindowUpdate();
    void UnlockWindowUpdate();
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

    // --- Input ------------------------------------------------------------
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    BOOL HideCaret();
    BOOL ShowCaret();

    // --- Scroll bars ------------------------------------------------------
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);

    // --- Menus ------------------------------------------------------------
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    CMenu* GetSystemMenu(BOOL bRevert) const;

    // --- Messages and timers ----------------------------------------------
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);
    // Through the framework's message-box seam; a null caption is the
    // application's name.
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK) const;

    UINT m_nFlags = 0;
    int m_nModalResult = 0;
    // The site of a control made by CreateControl.
    COleControlSite* m_pCtrlSite = nullptr;

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Routes through the message map; TRUE (with *pResult) when handled.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A notification its parent reflects to this control: WM_COMMAND,
    // WM_NOTIFY, WM_CTLCOLOR*, owner-draw and scroll messages.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void PreSubclassWindow();
    // After the last message (WM_NCDESTROY): the object is detached.
    virtual void PostNcDestroy();

    // Dialog creation from a template in memory (modal and modeless).
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst);

    // Handlers of the ON_WM_* entries; each passes the message on (Default)
    // unless described otherwise.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    // Detaches the object (restoring the super procedure), then PostNcDestroy.
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    // Reflects the colour request to the control's object first.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnMouseLeave();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCancelMode();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg UINT OnGetDlgCode();
    // A top-level window forwards the change to its framework descendants.
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcPaint();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    // Owner-draw messages: menus go to the CMenu object, controls get them
    // reflected.
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg int OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    afx_msg void OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct);
    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    // Scroll messages from a control are reflected to it first.
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);

    DECLARE_MESSAGE_MAP()

private:
    friend LRESULT AfxCallWndProc(CWnd*, HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK AfxCbtFilterHook(int, WPARAM, LPARAM);

    // Closes the control and the window it had (the control may have gone
    // with its parent already).
    BOOL DestroyControl();
    BOOL DispatchWndMsg(const AFX_MSGMAP_ENTRY& entry, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL FilterToolTipMessage(MSG* pMsg);
};

// The window procedure of every framework window.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Hands a message to the object's WindowProc, with the thread's current
// message record saved, replaced and restored around it.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Whether the message presses or double-clicks a mouse button, in the client
// or the non-client area: such messages hide tool tips.
bool AfxIsMouseButtonPress(UINT message);

// Makes the next window created on this thread pWnd's (CBT hook); the
// unhook answers FALSE when no window was created meanwhile.
void AfxHookWindowCreate(CWnd* pWnd);
BOOL AfxUnhookWindowCreate();

// The thread object's PreTranslateMessage (without one, the default below).
BOOL AfxPreTranslateMessage(MSG* pMsg);
// What CWinThread::PreTranslateMessage does by default: the walk from the
// target window up through its parents to the main window; a window outside
// the main window's tree also passes the main window's PreTranslateMessage.
BOOL AfxInternalPreTranslateMessage(MSG* pMsg);
// The thread object's PumpMessage (without one, the default below).
BOOL AfxPumpMessage();
// What CWinThread::PumpMessage does by default: gets one message into the
// thread's m_msgCur and, unless its PreTranslateMessage eats it, translates
// and dispatches it. FALSE on WM_QUIT. Without a thread object, the
// default pre-translation is used.
BOOL AfxInternalPumpMessage(CWinThread* thread);
// The thread object's IsIdleMessage (without one, the same test).
BOOL AfxIsIdleMessage(MSG* pMsg);
// Idle work of a message loop: temporary wrappers are deleted.
void AfxOnIdle();
// Whether a handler of a framework window runs on this thread: false while
// the thread waits in its outermost message loop, true inside the nested
// loops of the message boxes and dialogs a handler opened.
bool AfxIsInHandler();
// Each call of a framework window procedure on this thread is a handler
// invocation of its own, and so is the life of a CHandlerInvocation; a
// handler that a modal loop runs inside another is a later invocation.
// The identifier (never reused) of the innermost one running; 0: none.
unsigned long long AfxCurrentHandlerInvocation();
// Whether that invocation still runs on this thread, maybe with others
// nested inside it; false for 0.
bool AfxIsHandlerInvocationRunning(unsigned long long invocation);
// Makes work that is no window's handler an invocation of its own.
class CHandlerInvocation {
public:
    CHandlerInvocation();
    ~CHandlerInvocation();
    CHandlerInvocation(const CHandlerInvocation&) = delete;
    CHandlerInvocation& operator=(const CHandlerInvocation&) = delete;
};

// Window classes. AfxRegisterWndClass returns the name of a class with
// these attributes, registered once; the text stays valid for the process.
BOOL AfxRegisterClass(WNDCLASS* lpWndClass);
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);
// Default classes: child windows, and views (window-coloured background).
LPCTSTR AfxGetDefaultWndClass();
LPCTSTR AfxGetViewWndClass();

// The first non-child window above hWnd (parent or owner).
HWND AfxGetParentOwner(HWND hWnd);
// The window at the top of hWnd's chain of parents and owners (hWnd itself
// when it has none).
HWND AfxGetTopLevelParent(HWND hWnd);
