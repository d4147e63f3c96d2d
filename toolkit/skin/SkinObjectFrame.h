#pragma once
// CKTKSkinObjectFrame: the skin object of a window with a non-client area.
// It sizes the client area for the skin's borders, draws borders, caption,
// caption buttons and the window's own scroll bars from the schema, shapes
// the window with a region, tracks the mouse over caption buttons and
// scroll bars, and keeps the system from painting its own frame. Every
// concrete skin object derives from it.

#include <windows.h>

#include "framework/CollectionsArray.h"
#include "toolkit/skin/SkinFrame.h"
#include "toolkit/skin/SkinObject.h"
#include "toolkit/skin/SkinScrollBarInfo.h"

// Timers on a skinned window: hot tracking, and the frame refresh armed
// when the window's z-order changes.
constexpr UINT_PTR KTK_SKIN_TIMER_HOTTRACK = 2763;
constexpr UINT_PTR KTK_SKIN_TIMER_REFRESHFRAME = 2765;
// The auto-repeat of a held scroll-bar arrow or page area.
constexpr UINT_PTR KTK_SKIN_TIMER_SCROLLREPEAT = 0xFA45;

// Dialog kinds of a frame.
constexpr int KTK_SKIN_FRAME_WINDOW = 1;
constexpr int KTK_SKIN_FRAME_DIALOG = 2;
constexpr int KTK_SKIN_FRAME_PROPERTYPAGE = 6;

class CKTKSkinObjectFrame : public CKTKSkinObject, public IKTKSkinFrame {
    DECLARE_DYNCREATE(CKTKSkinObjectFrame)

public:
    class CCaptionButton : public IKTKSkinFrame::CCaptionButton {
    public:
        CCaptionButton(CKTKSkinObjectFrame* pFrame, UINT nCommand, int nHitCode, int nPart, BOOL bEnabled);
        void Draw(CDC* pDC, BOOL bActive) override;

        int m_nHitCode;
        int m_nPart;
        CKTKSkinObjectFrame* m_pFrame;
        UINT m_nCommand;
        BOOL m_bEnabled;
    };

    CKTKSkinObjectFrame();
    ~CKTKSkinObjectFrame() override;

    // IKTKSkinFrame
    HWND GetFrameHwnd() const override { return m_hWnd; }
    CRect GetFrameBorders() const override { return m_rcBorders; }
    BOOL IsFrameActive() const override { return m_bActive; }
    int GetCaptionButtonCount() const override { return static_cast<int>(m_arrButtons.GetSize()); }
    IKTKSkinFrame::CCaptionButton* GetCaptionButton(int nIndex) const override { return m_arrButtons[nIndex]; }
    HBRUSH GetClientBrush(CDC* pDC) override;
    CString GetSkinClassName() const override { return m_strSkinClassName; }
    KTK_SKINSCROLLBAR_TRACKINFO* GetScrollBarTrackInfo() const override { return m_pSBTrack; }

    virtual void UpdateMenuBar();
    virtual UINT GetCtlColorMessage() const { return m_nCtlColorMessage; }
    virtual void DrawFrame(CDC* pDC);
    virtual BOOL HandleSysCommand(UINT nID, LPARAM lParam);
    virtual BOOL HandleNcMouseMove(CPoint point);
    virtual int HitTestFrame(CPoint point);

    void OnSkinSwitched(BOOL bWasLoaded, BOOL bIsLoaded) override;
    void ReloadMetrics() override;
    void OnAttached(LPCREATESTRUCT lpcs, BOOL bAtCreation) override;
    void OnDetached(BOOL bWindowDestroyed) override;
    BOOL HandleSubclassedMessage(UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;
    BOOL HandleDefaultProcMessage(UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;
    BOOL IsPassThroughMessage(UINT nMessage) override;

    void RedrawFrame();
    void RefreshFrameStyle();
    BOOL RefreshMenuBar();
    void UpdateButtons();
    void UpdateRegion(int cx, int cy);
    void AdjustFrameToSkin();
    BOOL HasCaption() const;
    BOOL IsFlatScrollBar() const;
    BOOL HasSizeGrip() const;
    HWND GetTopLevelWindow() const;
    // The MDI client this frame hosts, or null.
    HWND GetMDIClientWindow() const;
    CCaptionButton* ButtonHitTest(CPoint point) const;
    // The enabled caption button of the command, or null.
    CCaptionButton* FindCaptionButton(UINT nCommand) const;
    void TrackCaptionButton();
    // Fills with the parent's control-colour brush, else the skin's button
    // face; the brush used.
    HBRUSH FillBackground(CDC* pDC, const RECT& rc, UINT nCtlColorMessage);
    // The brush behind a control-colour answer or an erase: for a property
    // page the skin's page texture (kept in the metrics' spare brush slot,
    // its origin continued across controls), else the button face.
    HBRUSH GetTabPageBrush(HDC hDC, HWND hWndCtl, int nCtlType);
    void OnTimerEvent(UINT_PTR nIDEvent);
    BOOL IsActive() const { return m_bActive; }
    int GetDialogKind() const { return m_nDialogKind; }
    BOOL HasRegion() const { return m_bRegion; }

    // The scroll-bar engine, shared with the scroll-bar control object.
    void GetScrollBarRect(LPRECT lpRect, int nBar);
    void CalcScrollBarInfo(const RECT* prc, KTK_SKINSCROLLBAR_POSINFO* pInfo, const SCROLLINFO* pScrollInfo);
    void SetupScrollBarInfo(KTK_SKINSCROLLBAR_POSINFO* pInfo);
    int HitTestScrollBar(const KTK_SKINSCROLLBAR_POSINFO* pInfo, int x, int y) const;
    void DrawScrollBar(CDC* pDC, KTK_SKINSCROLLBAR_POSINFO* pInfo);
    void RedrawScrollBar(KTK_SKINSCROLLBAR_POSINFO* pInfo);
    void RedrawScrollBar(int nBarIndex);
    void TrackScrollBar(int x, int y, KTK_SKINSCROLLBAR_POSINFO* pInfo, BOOL bShift);
    void SendScrollMessage(HWND hWndCtl, HWND hWndNotify, int nCode, int nPos, BOOL bVertical);
    int PosFromThumb(const KTK_SKINSCROLLBAR_POSINFO* pInfo, int px) const;

    static void CALLBACK FrameTimerProc(HWND hWnd, UINT nMessage, UINT_PTR nIDEvent, DWORD dwTime);

    CArray<CCaptionButton*, CCaptionButton*> m_arrButtons;
    CRect m_rcBorders;
    CCaptionButton* m_pHotButton = nullptr;
    CCaptionButton* m_pPressedButton = nullptr;
    BOOL m_bRegion = FALSE;
    KTK_SKINSCROLLBAR_TRACKINFO* m_pSBTrack = nullptr;
    KTK_SKINSCROLLBAR_POSINFO m_spi[2] = {}; // horizontal, vertical
    CSize m_szLast;
    BOOL m_bActive = TRUE;
    DWORD m_dwLastStyle = static_cast<DWORD>(-1);
    DWORD m_dwLastExStyle = static_cast<DWORD>(-1);
    BOOL m_bInUpdateRegion = FALSE;
    UINT m_nCtlColorMessage = WM_CTLCOLORDLG;
    int m_nNcNesting = 0;
    int m_nDialogKind = KTK_SKIN_FRAME_WINDOW;
    // The skin object of the MDI client this frame hosts; set and cleared
    // by that object.
    CKTKSkinObject* m_pMDIClient = nullptr;
    // Alt pressed alone over a window whose top-level window has a menu;
    // its release opens the menu.
    static BOOL s_bPendingAlt;

protected:
    // An MDI child, sized by the skin when its metrics and frames apply.
    BOOL IsSkinSizedMDIChild() const;
    // The client area of the MDI client that holds this child.
    CRect GetMDIClientArea() const;
    void AdjustMDIChildMinMaxInfo(MINMAXINFO* pInfo) const;
    BOOL HandleCtlColor(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    void TrackArrowOrPage(UINT nMessage, int x, int y);
    void TrackThumb(UINT nMessage, int x, int y);
    void MoveThumb(int px);
    void EndScrollTracking();
    void OnScrollTimer();
    CPoint ScreenToTrackPoint(CPoint point) const;

    afx_msg LRESULT OnNcPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTestMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcLButtonDownMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcRButtonUpMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcMouseLeaveMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcActivateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetTextMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStyleChangedMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnWindowPosChangingMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnWindowPosChangedMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetMinMaxInfoMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSysCommandMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEraseBkgndMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSysKeyDownMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSysKeyUpMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetIconMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class CKTKSkinPopupMenu;
class CKTKSkinPopupMenuState;

// The object of every window whose class the filter does not list:
// dialogs, frames and the program's own windows. It draws the window's
// menu bar inside the skinned frame and shows the skinned system menu for
// right clicks on the caption.
class CKTKSkinObjectApplicationFrame : public CKTKSkinObjectFrame {
    DECLARE_DYNCREATE(CKTKSkinObjectApplicationFrame)

public:
    CKTKSkinObjectApplicationFrame();
    ~CKTKSkinObjectApplicationFrame() override;

    void UpdateMenuBar() override;
    void DrawFrame(CDC* pDC) override;
    int HitTestFrame(CPoint point) override;
    BOOL HandleSysCommand(UINT nID, LPARAM lParam) override;
    BOOL HandleNcMouseMove(CPoint point) override;

    BOOL HasMenuBar() const;
    void RecalcMenuBar();
    void DrawMenuBar(CDC* pDC);
    void RedrawMenuBar();
    // The bar item under a point in screen coordinates, or -1.
    int MenuBarHitTest(CPoint point) const;

    CRect m_rcMenuBar; // window coordinates; empty without a bar
    // Holds the bar's menu and its items; it has no window of its own.
    CKTKSkinPopupMenu* m_pMenuBar = nullptr;

    // A menu loop over the bar, or over the system menu shown as a bar
    // when the window has no menu; null without either. The caller deletes it.
    CKTKSkinPopupMenuState* CreateMenuState();

protected:
    void ForgetMenuBar();

    afx_msg LRESULT OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnContextMenuMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
