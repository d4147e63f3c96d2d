#pragma once
// CKTKDialogBar: a tool bar that hosts one child window (typically a
// dialog) under a caption row. The caption may drop down a popup, a close
// button hides the bar, the borders resize it freely, docked and floating
// client sizes are kept apart, and it shows itself active while the focus
// is inside it.

#include <windows.h>

#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ToolBar.h"

class CKTKDialogBar : public CKTKToolBar {
    DECLARE_SERIAL(CKTKDialogBar)

public:
    // The caption text; with controls in the caption popup bar it drops
    // that popup down.
    class CControlCaptionPopup : public CKTKControlPopup {
        DECLARE_DYNCREATE(CControlCaptionPopup)

    public:
        CControlCaptionPopup();

        BOOL HasDropDown() const { return m_bDropDown; }
        void SetDropDown(BOOL bDropDown) { m_bDropDown = bDropDown; }
        void Draw(CDC* pDC) override;
        // Without the drop-down opening does nothing (and succeeds).
        BOOL OnSetPopup(BOOL bPopup) override;

    private:
        BOOL m_bDropDown = FALSE;
    };

    // In the caption row: hides the bar.
    class CControlButtonHide : public CKTKControlButton {
        DECLARE_DYNCREATE(CControlButtonHide)

    public:
        CControlButtonHide();

        void OnExecute() override;
        // A Marlett cross of the same pixel size at every DPI.
        void Draw(CDC* pDC) override;
    };

    // Drops below the caption control, right-aligned with it.
    class CCaptionPopupBar : public CKTKPopupBar {
        DECLARE_DYNCREATE(CCaptionPopupBar)

    public:
        explicit CCaptionPopupBar(CKTKCommandBarsCollection* pCommandBars = nullptr);

        void ComputePopupDirection() override;
    };

    static constexpr int kCaptionPopupId = 9147;

    explicit CKTKDialogBar(CKTKCommandBarsCollection* pCommandBars = nullptr);
    ~CKTKDialogBar() override;

    // The hosted window (not owned); it fills the client area less the
    // margins.
    HWND GetChildWindow() const { return m_hWndChild; }
    void SetChildWindow(HWND hWndChild);
    // Empty: the bar's title shows.
    CString GetCaption() const { return m_strCaption; }
    void SetCaption(const CString& strCaption);
    void ShowCaption(BOOL bShow) { m_bCaptionShown = bShow; }
    BOOL IsCaptionShown() const { return m_bCaptionShown; }
    // The popup the caption drops down (fill it to show the arrow).
    CCaptionPopupBar* GetCaptionPopupBar() const { return m_pCaptionPopupBar; }
    void EnableCaptionPopup(BOOL bEnable) { m_bCaptionPopupEnabled = bEnable; }
    void SetResizable(BOOL bResizable) { m_bResizable = bResizable; }
    BOOL IsResizable() const { return m_bResizable; }
    void SetClientMargins(const CRect& rcMargins) { m_rcClientMargins = rcMargins; }
    // The child window's size while docked and while floating.
    CSize GetDockingClientSize() const { return m_szDockingClient; }
    void SetDockingClientSize(CSize size) { m_szDockingClient = size; }
    CSize GetFloatingClientSize() const { return m_szFloatingClient; }
    void SetFloatingClientSize(CSize size) { m_szFloatingClient = size; }
    // The focus lies in the bar, in a window its children own, or in one
    // of their children.
    BOOL IsActive() const { return m_bActive; }
    // Where the caption row ends (0 without it), from the last layout.
    int GetCaptionBottom() const { return m_nCaptionBottom; }

    // The bar's size for a client area of cx x cy along a row of nLength;
    // places the caption row's controls.
    CSize CalcBarSize(int nLength, DWORD dwMode, int cx, int cy);
    // The margins around the child window, the caption row in the top one.
    CRect GetClientMargins();
    // Fits the child window into a client area of cx x cy.
    void PlaceChildWindow(int cx, int cy);
    // The dock context stretched the window to this rectangle by a border:
    // the client size of the current state follows (refused below the
    // minimum window size).
    void ResizeClientTo(int nLeft, int nTop, int nRight, int nBottom, int nHitCode);

    BOOL IsDialogBar() const override { return TRUE; }
    BOOL IsFreeSizeBar() const override { return TRUE; }
    // Only the caption strip counts as the bar.
    int HitTestBar(CPoint ptScreen) const override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) override;
    CSize CalcDockingLayout(int nLength, DWORD dwMode, int nRowHeight = 0) override;
    CKTKCommandBar* Clone(BOOL bRecursive = FALSE) override;

protected:
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    // The caption height the paint manager gives the bar.
    int MeasureCaption();
    void UpdateActiveState();
    void PlaceCaptionControls(int nCaptionWidth, int nCaptionHeight, int nRight);

    CRect m_rcClientMargins{3, 3, 3, 3};
    BOOL m_bResizable = TRUE;
    CSize m_szMinWindow{50, 50};
    BOOL m_bCaptionShown = TRUE;
    BOOL m_bCaptionPopupEnabled = TRUE;
    int m_nCaptionBottom = 0;
    CSize m_szDockingClient{200, 200};
    CSize m_szFloatingClient{200, 200};
    HWND m_hWndChild = nullptr;
    CString m_strCaption;
    CCaptionPopupBar* m_pCaptionPopupBar;
    BOOL m_bActive = FALSE;
};
