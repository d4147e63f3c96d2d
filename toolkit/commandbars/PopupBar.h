#pragma once
// CKTKPopupBar: the drop-down and context-menu window of the command bars.
// It opens from a control of another bar or at a screen point, places
// itself next to what opened it inside the work area, scrolls when it is
// still too tall, hides rarely used commands behind an expand button,
// animates, casts shadows and tells its site when it opens and closes.
// CKTKPopupToolBar lays the same bar out in rows of buttons (its type
// picks the tool-bar layout).

#include <windows.h>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlButton.h"

class CKTKControlGallery;
class CKTKToolBar;

// Sent to the owner site when a popup opens and to the site when it
// closes: wParam 0, lParam the bar.
constexpr UINT WM_KTK_POPUPOPENED = 10331;
constexpr UINT WM_KTK_POPUPCLOSED = 10333;
// Sent to the collection's site when a popup torn off shows its floating
// tool bar: wParam the tool bar, lParam the popup.
constexpr UINT WM_KTK_TEAROFFSHOWN = 10343;

// What the resize gripper changes: the gallery's width, its height, or both.
enum KTKResizeGripperKind {
    ktkResizeNone = 0,
    ktkResizeWidth = 0x1,
    ktkResizeHeight = 0x2,
    ktkResizeBoth = 0x3,
};

// Direction flags of a popup.
enum KTKPopupDirection {
    ktkPopupLeft = 0x1,
    ktkPopupDropDown = 0x2,
    ktkPopupUpward = 0x4,
};

// Show animations of a popup (the collection's "Animation" option maps to
// one of them).
enum KTKPopupAnimation {
    ktkAnimationSystem = 0,
    ktkAnimationRandom = 1,
    ktkAnimationUnfold = 2,
    ktkAnimationSlide = 3,
    ktkAnimationFade = 4,
    ktkAnimationNone = 5,
};

class CKTKPopupBar : public CKTKCommandBar {
    DECLARE_SERIAL(CKTKPopupBar)

public:
    // The button under a collapsed menu that shows its rarely used
    // commands.
    class CControlExpandButton : public CKTKControlButton {
    public:
        CControlExpandButton();
        void OnExecute() override;
        CSize GetSize(CDC* pDC) override;
        void Draw(CDC* pDC) override;
    };

    // One scroll strip: its client rectangle (empty while not needed) and
    // its running timer.
    struct CScrollArea {
        CRect rc{0, 0, 0, 0};
        UINT_PTR nTimer = 0;
        UINT_PTR nTimerId = 0;
    };

    explicit CKTKPopupBar(CKTKCommandBarsCollection* pCommandBars = nullptr);
    ~CKTKPopupBar() override;

    static CKTKPopupBar* CreatePopupBar(CKTKCommandBarsCollection* pCommandBars);

    // Opens the bar for a control (null: at the anchor point).
    BOOL OpenPopup(CKTKControl* pControlPopup, BOOL bSelectFirst = FALSE) override;
    // Stores the anchor and, when given, the exclude rectangle (screen),
    // then opens the bar there.
    BOOL OpenPopupAt(int x, int y, LPCRECT lpExclude = nullptr);
    // Leaving closes the window, tells the parent bar and the site.
    BOOL SetTrackingMode(int nMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    BOOL SetSelected(int nIndex, int nMode = 0) override;
    BOOL IsBarVisible() const override;
    void DelayRedraw() override { Redraw(nullptr, TRUE); }
    void RepositionBar() override;
    CKTKCommandBar* GetParentBar() const override;
    BOOL IsPopupKind() const override { return TRUE; }
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    CRect GetBorders() override;
    int GetResizeGripperKind() const override { return m_nResizeKind; }
    // Left in a popup of a horizontal bar, or Right on an item without a
    // popup of its own, goes on to that bar (answer 0).
    BOOL PassesArrowToParentBar(UINT nChar) const;
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    BOOL DestroyWindow() override;
    // Selection and the open popup forgotten, then laid out again at once.
    void ResetState() override;

    // The menu layout (a popup tool bar: rows of buttons); nLength is the
    // maximum height, 0 for unlimited and a full re-evaluation of the
    // collapsed commands.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    virtual BOOL CreateBarWindow();
    // Screen rectangle for a popup of cx x cy anchored at (x, y).
    virtual CRect ComputePopupRect(int x, int y, int cx, int cy);
    // Direction, exclude rectangle and anchor from the parent control.
    virtual void ComputePopupDirection();
    virtual void AdjustExcludeRect(CRect& rc, BOOL bVertical);
    virtual void PlayShowAnimation();

    void PlaceWindow(CSize sz);
    void ResizeToContent();
    // Shows the rarely used commands (nothing when expanded already or
    // when none are hidden). FALSE when the site, told as the sub-popup
    // closes or the selection clears, let the popup go: nothing of it may
    // be read after.
    BOOL ExpandHiddenControls();
    // Marks and hides the rarely used commands.
    void CollapseRarelyUsed();
    // The first visible default control: its index (bIndex) or id; -1.
    int FindDefaultItem(BOOL bIndex = TRUE) const;
    // The animation the bar would show: 2 unfold, 3 slide, 4 fade, 5 none.
    int ChooseAnimationKind() const;
    // The scrolling layout: from the top or from the bottom.
    void LayoutScrolledItems(const CSize* pSize, BOOL bFromBottom, BOOL bRedraw);

    CKTKControl* GetControlPopup() const { return m_pControlPopup; }
    void SetControlPopup(CKTKControl* pControl) { m_pControlPopup = pControl; }
    CPoint GetAnchorPoint() const { return m_ptPopup; }
    CRect GetExcludeRect() const { return m_rcExclude; }
    void SetExcludeRect(const CRect& rc) { m_rcExclude = rc; }
    int GetPopupFlags() const { return m_nPopupFlags; }
    void SetPopupFlags(int nFlags) { m_nPopupFlags = nFlags; }
    BOOL IsExpanded() const { return m_bExpanded; }
    BOOL HasHiddenControls() const { return m_bHiddenControls; }
    BOOL GetTearOffPopup() const { return m_bTearOffPopup; }
    void SetTearOffPopup(BOOL bTearOff) { m_bTearOffPopup = bTearOff; }
    BOOL GetShowShadow() const { return m_bShowShadow; }
    void SetShowShadow(BOOL bShowShadow) { m_bShowShadow = bShowShadow; }
    void SetBorders(const CRect& rc) { m_rcBorders = rc; }
    // The icon column is twice as wide.
    BOOL GetDoubleGripper() const { return m_bDoubleGripper; }
    void SetDoubleGripper(BOOL bDoubleGripper) { m_bDoubleGripper = bDoubleGripper; }
    BOOL IsContextMenu() const { return m_bContextMenu; }
    void SetContextMenu(BOOL bContextMenu) { m_bContextMenu = bContextMenu; }
    // 0: unlimited; a taller popup is cut and scrolls.
    int GetMaxHeight() const { return m_nMaxHeight; }
    void SetMaxHeight(int nMaxHeight) { m_nMaxHeight = nMaxHeight; }
    BOOL IsScrolling() const { return m_bScrolling; }
    int GetFirstVisible() const { return m_nFirstVisible; }
    int GetLastVisibleEnd() const { return m_nLastVisibleEnd; }
    const CScrollArea& GetScrollDown() const { return m_scrollDown; }
    const CScrollArea& GetScrollUp() const { return m_scrollUp; }
    CRect GetTearOffRect() const { return m_rcTearOffGripper; }
    CRect GetResizeRect() const { return m_rcResizeGripper; }

    // The grippers. The first visible gallery gives the resize kind (its
    // Resizable value); null when there is none.
    CKTKControlGallery* GetResizeGallery() const;
    // The active part of the resize strip: all of it for a height-only
    // gallery, else the square at its right end.
    BOOL HitTestResizeGripper(CPoint point) const;
    // Sizes the gallery from the press point (client) until the button
    // comes up; Escape puts its size back.
    void TrackResizeGripper(CPoint point);
    // Drags the popup off into a floating tool bar: beyond 10 px of the
    // tear-off strip the copy shows in place of the popup, back within
    // them the popup returns.
    void TrackTearOffGripper();
    // bInside: the popup shows and the copy goes; else the popup hides and
    // the copy (the bar with TearOffId, else a new one) floats at the
    // screen point.
    void SwitchTornOffBar(BOOL bInside, CPoint point);
    BOOL IsTearOffSelected() const { return m_bTearOffSelected; }
    BOOL IsTearOffPressed() const { return m_bTearOffPressed; }
    // The floating copy while a tear-off drag runs.
    CKTKToolBar* GetTornOffBar() const { return m_pTornOffBar; }

    // The command-bar copy plus the popup's own settings; a recursive copy
    // duplicates sub-popups.
    void Copy(CKTKCommandBar* pSource, BOOL bRecursive = FALSE) override;
    // A new bar of the same class with Copy, one reference.
    virtual CKTKPopupBar* Clone(BOOL bRecursive = FALSE);

    // Saved layout: the bar's values, then the popup's own.
    void DoPropExchange(CKTKPropExchange* pPX) override;
    CString GetTearOffCaption() const { return m_strTearOffCaption; }
    int GetTearOffId() const { return m_nTearOffId; }
    int GetTearOffWidth() const { return m_nTearOffWidth; }
    void SetTearOffCaption(const CString& strCaption, int nId, int nWidth)
    {
        m_strTearOffCaption = strCaption;
        m_nTearOffId = nId;
        m_nTearOffWidth = nWidth;
    }
    CRect GetBordersSetting() const { return m_rcBorders; }

    static constexpr int kExpandButtonId = 9150;
    static constexpr UINT_PTR kScrollDownTimer = 5001;
    static constexpr UINT_PTR kScrollUpTimer = 5002;
    static constexpr UINT_PTR kTearOffTimer = 5003;
    static constexpr UINT_PTR kExpandHoverTimer = 5004;
    static constexpr UINT kScrollDelay = 80;
    static constexpr UINT kExpandHoverDelay = 900;
    static constexpr int kScrollAreaHeight = 16;
    static constexpr UINT kTearOffDelay = 80;
    // Heights of the resize strip: a bar along the bottom for a
    // height-only gallery, else a corner grip.
    static constexpr int kHeightGripperHeight = 8;
    static constexpr int kCornerGripperHeight = 11;
    // How far the pointer may stray from the tear-off strip before the
    // popup comes off.
    static constexpr int kTearOffMargin = 10;
    // The copy hangs this far above the pointer.
    static constexpr int kTornOffCaptionOffset = 10;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The shadows under the open popup, next to the exclude rectangle.
    void AddPopupShadows();
    void RemovePopupShadows();
    // The expand button, created on first use.
    CKTKControl* GetExpandButton(BOOL bCreate);
    // Draws the scroll triangles in the non-empty scroll strips.
    void DrawScrollTriangles(CDC* pDC);
    // The expanding animation of RepositionBar.
    void AnimateExpandingBar(const CRect& rcNew, const CRect& rcOld);
    void ScrollToControl(int nIndex);
    void OnScrollMouseMove(CPoint point);
    // Hot-tracking of the tear-off strip: a move into it starts the hover
    // timer, whose ticks set and clear the hot state.
    void OnTearOffMouseMove(CPoint point);
    void OnTearOffTimer();
    // The point of a mouse message of the bar's window, on the screen.
    CPoint ScreenPointOf(const MSG& msg) const;
    // The gripper under a press runs its drag; FALSE when there is none.
    BOOL TrackGripperAt(CPoint point);
    // Fills a new floating copy with this popup's own controls.
    CKTKToolBar* CreateTornOffBar();

    CKTKControl* m_pControlPopup = nullptr;
    CPoint m_ptPopup{0, 0};
    CRect m_rcExclude{0, 0, 0, 0};
    int m_nPopupFlags = 0;
    BOOL m_bInLayout = FALSE;
    BOOL m_bHiddenControls = FALSE;
    BOOL m_bExpanded = FALSE;
    BOOL m_bExpanding = FALSE;
    BOOL m_bTearOffPopup = FALSE;
    CRect m_rcTearOffGripper{0, 0, 0, 0};
    CRect m_rcResizeGripper{0, 0, 0, 0};
    int m_nResizeKind = 0;
    BOOL m_bTearOffSelected = FALSE;
    UINT_PTR m_nTearOffTimer = 0;
    BOOL m_bTearOffPressed = FALSE;
    CSize m_szTornOff{0, 0};
    CKTKToolBar* m_pTornOffBar = nullptr;
    CString m_strTearOffCaption;
    int m_nTearOffId = 0;
    int m_nTearOffWidth = 0;
    BOOL m_bShowShadow = TRUE;
    CRect m_rcBorders{2, 4, 2, 4};
    BOOL m_bDoubleGripper = FALSE;
    BOOL m_bContextMenu = FALSE;
    int m_nMaxHeight = 0;
    BOOL m_bScrolling = FALSE;
    int m_nFirstVisible = 0;
    int m_nLastVisibleEnd = 0;
    CScrollArea m_scrollDown{{0, 0, 0, 0}, 0, kScrollDownTimer};
    CScrollArea m_scrollUp{{0, 0, 0, 0}, 0, kScrollUpTimer};
};

class CKTKPopupToolBar : public CKTKPopupBar {
    DECLARE_SERIAL(CKTKPopupToolBar)

public:
    explicit CKTKPopupToolBar(CKTKCommandBarsCollection* pCommandBars = nullptr);

    static CKTKPopupToolBar* CreatePopupToolBar(CKTKCommandBarsCollection* pCommandBars);
};
