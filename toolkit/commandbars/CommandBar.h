#pragma once
// CKTKCommandBar: the window base of every bar: its kind, place, text
// orientation, icon and button sizes and paint manager, and, once it has a
// window, its painting, redraws and the hot-tracked selection.

#include <windows.h>

#include <memory>

#include "framework/Gdi.h"
#include "framework/String.h"
#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBarTypes.h"
#include "toolkit/foundation/Accessible.h"
#include "toolkit/foundation/HookManager.h"

class CKTKCommandBarsCollection;
class CKTKCommandBarKeyboardTip;
class CKTKControl;
class CKTKControls;
class CKTKCommandBarAnimation;
class CKTKToolTipContext;
class CKTKPaintManager;
class CKTKImageManager;
class CKTKKeyboardManager;
class CKTKMouseManager;
class CKTKPropExchange;
class CKTKCommandBarList;
struct KTK_BARSTATE_EXCHANGE_PARAM;

// Layout flags of a bar.
enum KTKBarLayoutFlags {
    ktkBarLayoutPending = 0x1,
    ktkBarRedrawPending = 0x2,
};

// Flags of a bar.
enum KTKBarFlags {
    // Large buttons with their caption below, small ones stacked in
    // columns.
    ktkBarFlagLargeButtons = 0x200000,
};

// Style bits of a bar.
enum KTKBarStyle {
    ktkBarStyleGripper = 0x400000,
};

// Site messages of a bar.
// The selected control changed: wParam the control or 0, lParam 0.
constexpr UINT WM_KTK_CONTROLSELECTED = 10326;

class CKTKCommandBar : public CWnd, public CKTKHookManagerHookAble, public CKTKAccessible {
    DECLARE_SERIAL(CKTKCommandBar)

public:
    explicit CKTKCommandBar(KTKBarType barType = ktkBarTypeNormal, CKTKCommandBarsCollection* pCommandBars = nullptr);
    ~CKTKCommandBar() override;
    // The window goes first, while the whole bar still exists: WM_DESTROY
    // handlers of derived bars run (the menu bar gives the frame its menu
    // back).
    void OnFinalRelease() override;

    KTKBarType GetType() const { return m_barType; }
    KTKBarPosition GetPosition() const { return m_barPosition; }
    void SetPosition(KTKBarPosition barPosition) { m_barPosition = barPosition; }
    // Ribbons answer TRUE; nothing else is known as a ribbon.
    virtual BOOL IsRibbonType() const { return FALSE; }
    // Popup bars answer TRUE.
    virtual BOOL IsPopupKind() const { return FALSE; }
    // Brings a control selected by the keyboard into view; nothing in the
    // base.
    virtual void EnsureVisible(CKTKControl*) {}
    // What the frame hook reads of a ribbon, which answers them: whether its
    // caption area shows, and the heights of its caption and tab row.
    virtual BOOL IsCaptionAreaVisible() const { return FALSE; }
    virtual int GetCaptionHeight() const { return 0; }
    virtual int GetTabsHeight() const { return 0; }
    // Dialog bars answer TRUE: the looks draw their caption row as the
    // gripper.
    virtual BOOL IsDialogBar() const { return FALSE; }
    BOOL IsVerticalPosition() const { return m_barPosition == ktkBarLeft || m_barPosition == ktkBarRight; }

    CString GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& strTitle) { m_strTitle = strTitle; }
    UINT GetBarID() const { return m_nBarID; }
    void SetBarID(UINT nBarID) { m_nBarID = nBarID; }
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD dwAdd, DWORD dwRemove = 0) { m_dwFlags = (m_dwFlags | dwAdd) & ~dwRemove; }
    BOOL HasGripper() const { return (m_dwStyle & ktkBarStyleGripper) != 0; }
    void ShowGripper(BOOL bShow)
    {
        m_dwStyle = bShow ? m_dwStyle | ktkBarStyleGripper : m_dwStyle & ~static_cast<DWORD>(ktkBarStyleGripper);
    }
    virtual BOOL IsCustomizable() const { return m_bCustomizable; }
    void SetCustomizable(BOOL bCustomizable) { m_bCustomizable = bCustomizable; }
    // Kind, place, identity, texts, sizes and the controls of another bar
    // (their popups too when recursive).
    virtual void Copy(CKTKCommandBar* pCommandBar, BOOL bRecursive = FALSE);
    // A new bar with Copy.
    virtual CKTKCommandBar* Clone(BOOL bRecursive = FALSE);
    // The collection's tip service (one reference), taken when the window
    // is made; null without a collection.
    CKTKToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }
    // The window's client area; without a window the size its layout gave
    // it.
    void GetClientRect(LPRECT lpRect) const;
    void SetClientSize(CSize size) { m_szClient = size; }

    int GetTextOrientation() const { return m_nTextOrientation; }
    void SetTextOrientation(int nTextOrientation) { m_nTextOrientation = nTextOrientation; }

    // The bar's own icon size when set, else the collection's options, else
    // the paint manager's automatic size (16 x 16 without a collection).
    virtual CSize GetIconSize() const;
    void SetIconSize(CSize size) { m_szIcons = size; }
    CSize GetLargeIconSize(BOOL bAutoSize) const;
    CSize GetAutoIconSize(BOOL bLarge) const;
    // The bar's own button size when set, else the icon size + 6.
    virtual CSize GetButtonSize() const;
    void SetButtonSize(CSize size) { m_szButtons = size; }
    // Popup bars open themselves for a control; other bars do not open.
    virtual BOOL OpenPopup(CKTKControl*, BOOL = FALSE) { return FALSE; }
    // 2 follows the collection's option; 0 and 1 override it.
    void SetShowTextBelowIcons(int nShow) { m_nShowTextBelowIcons = nShow; }
    BOOL IsTextBelowIcons() const;

    // The collection's site (null without a collection).
    CWnd* GetSite() const;
    // The window that receives the bar's commands and notifications:
    // walking up the parent bars, the first owner bar, else the first owner
    // window, else the site.
    CWnd* GetOwnerSite() const;
    // Context popups tracked for another window, and for an owner object
    // (a bar, or a window such as the customization window) that takes
    // their commands before it.
    void SetOwner(CWnd* pOwnerWnd, CWnd* pOwnerBar)
    {
        m_pOwnerWnd = pOwnerWnd;
        m_pOwnerBar = pOwnerBar;
    }
    // Docked at the top while the collection draws the frame.
    BOOL IsTopWithFrameTheme() const;
    // The rectangle meets the glass caption of a composited frame; only
    // ribbons have one.
    virtual BOOL IsCompositedRect(const CRect&) const { return FALSE; }

    // The collection's cue state; shown without a collection.
    virtual BOOL IsKeyboardCuesVisible() const;

    // The bar's collection; a bar without one (a popup below another bar)
    // answers the first one up its parent bars, else null.
    CKTKCommandBarsCollection* GetCommandBars() const;
    CKTKControls* GetControls() const { return m_pControls; }
    // Null out of range.
    CKTKControl* GetControl(int nIndex) const;
    int GetControlCount() const;
    KTKButtonStyle GetDefaultButtonStyle() const { return m_defaultButtonStyle; }
    void SetDefaultButtonStyle(KTKButtonStyle buttonStyle) { m_defaultButtonStyle = buttonStyle; }
    // -1: the control's own enabled value holds.
    virtual int GetControlEnabledOverride(CKTKControl*) const { return -1; }
    DWORD GetLayoutFlags() const { return m_dwLayoutFlags; }
    void DelayLayout() { m_dwLayoutFlags |= ktkBarLayoutPending; }
    virtual void DelayRedraw() { m_dwLayoutFlags |= ktkBarRedrawPending; }
    // Selection and open popup forgotten; laid out again at the next idle
    // update.
    virtual void ResetState();
    // While a bar lays itself out, the changes its layout makes to its own
    // list (expand buttons, window and file list items) keep its selection
    // and popup.
    class CLayoutScope {
    public:
        explicit CLayoutScope(CKTKCommandBar* pBar)
            : m_pBar(pBar)
        {
            if (m_pBar)
                m_pBar->m_nLayoutDepth++;
        }
        ~CLayoutScope()
        {
            if (m_pBar)
                m_pBar->m_nLayoutDepth--;
        }
        CLayoutScope(const CLayoutScope&) = delete;
        CLayoutScope& operator=(const CLayoutScope&) = delete;

    private:
        CKTKCommandBar* m_pBar;
    };
    BOOL IsLayingOut() const { return m_nLayoutDepth > 0; }

    // Selection: mode 0 by the mouse (arms the hover timer), 1 or more by
    // the keyboard; -1 clears it.
    virtual BOOL SetSelected(int nIndex, int nMode = 0);
    int GetSelected() const { return m_nSelected; }
    int GetKeyboardSelected() const { return m_nKeyboardSelected; }
    virtual BOOL IsBarVisible() const { return FALSE; }
    virtual void ClearSelection() { SetSelected(-1, 0); }
    // Tells the site and the status bar about the newly selected control.
    virtual void OnControlSelected(BOOL bSelected, CKTKControl* pControl);
    // Null redraws the whole bar. While redraws are delayed it only marks
    // one pending.
    virtual void Redraw(LPCRECT lpRect = nullptr, BOOL bAnimate = FALSE);
    virtual void DrawCommandBar(CDC* pDC, CRect rcClipBox);
    virtual CRect GetBorders();
    virtual void FillCommandBarEntry(CDC* pDC);
    void BeginDelayRedraw() { m_nDelayRedraw++; }
    void EndDelayRedraw() { m_nDelayRedraw--; }
    // The visible control under a client point, else null.
    CKTKControl* HitTest(CPoint point) const;
    CKTKCommandBarAnimation* GetAnimation() const { return m_pAnimation.get(); }
    // Cross-fading redraws on or off; the bar is drawn again.
    void EnableAnimation(BOOL bEnable = TRUE);
    BOOL IsAnimationEnabled() const;
    // Any kind but 0 paints through the cached bitmap even with animation
    // off.
    void SetAnimationType(int nType);
    int GetAnimationType() const { return m_nAnimationType; }
    void SetStatusText(const CString& strText);
    // The control whose description the status bar shows (-1: none).
    void SetStatusTextControl(int nIndex) { m_nStatusTextControl = nIndex; }

    // Concrete bars lay out their controls and re-place their window.
    virtual void RepositionBar() {}
    // Popup bars answer the bar of the control that opened them.
    virtual CKTKCommandBar* GetParentBar() const { return nullptr; }
    // Follows the parent bars to the top.
    CKTKCommandBar* GetRootParent() const;

    // The command-UI state of one control of the bar.
    class CCommandBarCmdUI : public CCmdUI {
    public:
        // A control with an action follows it when enabled; disabling also
        // unchecks, unless the same pass set a check.
        void Enable(BOOL bOn = TRUE) override;
        void SetCheck(int nCheck = 1) override;
        void SetText(LPCTSTR lpszText) override;

        CKTKControl* m_pControl = nullptr;
        BOOL m_bCheckChanged = FALSE;
    };

    // The idle pass of a visible bar window: controls shown or hidden for
    // the active document template, command UI of the controls, then a
    // pending redraw and a pending layout.
    virtual LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // Controls listed for other document templates than the collection's
    // active one hide (and a change lays the bar out again).
    void UpdateDocTemplateControls();
    // The owner site's update handlers enable, check and relabel the
    // controls; manual-update controls are left alone.
    void UpdateControlsCmdUI();
    BOOL IsCustomizeMode() const;
    // A move outside the tracked bars, in client coordinates: drops the
    // hot control.
    void OnTrackedMouseMove(CPoint point) { OnMouseMove(0, point); }

    // Set for popups tracked without notifications: no command UI.
    void SetNoNotify(BOOL bNoNotify) { m_bNoNotify = bNoNotify; }

    // The window the keyboard focus goes back to when a control on the bar
    // (an edit box) gives it up: the one that had it before the control
    // took it. Forgotten when tracking ends.
    HWND GetFocusReturnWnd() const { return m_hWndFocusReturn; }
    void SetFocusReturnWnd(HWND hWnd) { m_hWndFocusReturn = hWnd; }

    // Tracking: 0 none, 1 tracking, 2 tracking with a popup open. Entering
    // registers the bar with the thread's mouse and keyboard managers;
    // TRUE when the state changed.
    virtual BOOL SetTrackingMode(int nMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE);
    int GetTrackingMode() const { return m_nTrackingMode; }
    // Tracking began with a mouse click (no first selection, not by the
    // keyboard): the first popup opened from the bar may animate.
    BOOL IsMouseStarted() const { return m_bMouseStarted; }
    void SetMouseStarted(BOOL bMouseStarted) { m_bMouseStarted = bMouseStarted; }
    virtual void OnTrackingLost() { SetTrackingMode(FALSE, TRUE, FALSE); }
    // Opens the popup of a control (closing the open one); -1 closes only.
    virtual BOOL SetPopupedControl(int nIndex, BOOL bKeyboard = FALSE);
    int GetPopuped() const { return m_nPopuped; }
    // The modal loop of a tracked popup: runs until tracking ends.
    void PumpTrackingMessages();
    // 1 when the screen point lies in the bar's window (a popup's: in its
    // window region, when it has one), else 0; -2 lets the search go on to
    // the next bar.
    virtual int HitTestBar(CPoint ptScreen) const;
    // Locked bars stay open while a nested popup runs.
    int GetLockRecurse() const { return m_nLockRecurse; }
    void LockRecurse(int nDelta) { m_nLockRecurse += nDelta; }
    // While the thread's mouse manager is locked by a modal operation, the
    // bar ignores the mouse (unless it is never blocked).
    BOOL IsTrackingBlocked() const;
    void SetNeverBlocked(BOOL bNeverBlocked) { m_bNeverBlocked = bNeverBlocked; }
    // Whether resting on a control opens its popup (and closes another's).
    BOOL IsHoverOpensPopup() const { return m_bHoverOpensPopup; }
    void SetHoverOpensPopup(BOOL bHoverOpensPopup) { m_bHoverOpensPopup = bHoverOpensPopup; }
    // Keys while tracking (1 eaten, 2 passed on): the site sees the key
    // first, then a focused control, then navigation and mnemonics.
    virtual int OnHookKeyDown(UINT nChar, LPARAM lParam);
    // Navigation codes: 0 next, 1 previous, 2 close or row up, 3 open or
    // row down, 4 back, 5 run, 6 first, 7 last, 8 and 9 as 1 and 0, 10 the
    // window menu of a menu bar.
    virtual void ProcessNavigationKey(int nCode);
    // The bar's own mnemonic search: the index of the control the key
    // selects (cyclically after the selection), else -1.
    int FindMnemonicControl(UINT nKey, BOOL& bAmbiguous) const;
    // A bar may take a mnemonic key itself.
    virtual BOOL ProcessMnemonic(UINT) { return FALSE; }
    BOOL IsLayoutRTL() const;
    // The frame site is in context-help mode (Shift+F1).
    BOOL IsSiteInHelpMode() const;
    // Menu bars and tool bars (not popups).
    BOOL IsToolBarKind() const
    {
        return (m_barType == ktkBarTypeMenuBar || m_barType == ktkBarTypeNormal) && m_barPosition != ktkBarPopup;
    }
    // A popup laid out in rows of buttons.
    BOOL IsPopupToolBar() const { return m_barPosition == ktkBarPopup && m_barType == ktkBarTypeNormal; }
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;
    // A right-button release on a child popup bar that nobody took.
    virtual void OnChildRButtonUp(CKTKCommandBar*, CPoint) {}
    // The ribbon takes the wheel of its frame; other bars do not.
    virtual BOOL OnFrameMouseWheel(BOOL) { return FALSE; }
    // Has a window, counts as visible, shows it and is not empty.
    BOOL IsDisplayed() const;
    virtual void SetVisible(BOOL) {}
    virtual void DestroyBar();
    // The mouse-manager and keyboard-manager of the bar's collection, else
    // the thread's.
    CKTKMouseManager* GetMouseManager() const;
    CKTKKeyboardManager* GetKeyboardManager() const;
    // Popups tracked by the collection: the recursive flag and the place
    // that receives the executed command id.
    BOOL IsRecursePopup() const { return m_bRecursePopup; }
    void SetRecursePopup(BOOL bRecursePopup) { m_bRecursePopup = bRecursePopup; }
    UINT* GetReturnCommand() const { return m_pReturnCmd; }
    void SetReturnCommand(UINT* pReturnCmd) { m_pReturnCmd = pReturnCmd; }
    void SetRightButtonTracks(BOOL bTrackOnRButton) { m_bTrackOnRButton = bTrackOnRButton; }

    // The controls of a menu's items (the old ones removed first when
    // asked).
    virtual BOOL LoadMenu(HMENU hMenu, BOOL bRemoveControls = TRUE);
    // Shows another control list (one reference taken, the bar made its
    // parent); the old list is detached and released.
    void SetControls(CKTKControls* pControls);

    // Tool-bar operations of every bar.
    // The controls of a toolbar resource (ids, separators) and, with
    // bLoadIcons, the icons of its bitmap. FALSE when either is missing.
    virtual BOOL LoadToolBar(UINT nIDResource, BOOL bLoadIcons = TRUE);
    // One button per id, 0 beginning a group at the next one; the site
    // may make each control itself.
    BOOL SetButtons(const UINT* pButtons, int nCount);
    // Tool bars dock (0 to 3) or float (4); FALSE in the base.
    virtual BOOL MoveToPosition(KTKBarPosition) { return FALSE; }
    // Dialog bars are resized by their borders in both directions.
    virtual BOOL IsFreeSizeBar() const { return FALSE; }
    // The floating layout; none in the base.
    virtual CSize CalcDynamicLayout(int, DWORD) { return CSize(0, 0); }
    // The tip of the control under the point: its tool id, or -1.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    // The width a floating bar last had (32767: none yet).
    int GetMRUWidth() const { return m_nMRUWidth; }
    void SetMRUWidth(int nMRUWidth) { m_nMRUWidth = nMRUWidth; }
    // Extra space between controls and between rows (0 at construction).
    int GetControlGap() const { return m_nControlGap; }
    int GetRowGap() const { return m_nRowGap; }
    void SetGaps(int nControlGap, int nRowGap)
    {
        m_nControlGap = nControlGap;
        m_nRowGap = nRowGap;
    }
    // Popup bars answer their resize gripper; while it is 0 the popup
    // layout caps control widths.
    virtual int GetResizeGripperKind() const { return 0; }
    // Set by the popup layout for a popup of more than one column.
    BOOL IsMultiColumn() const { return m_bMultiColumn; }
    void SetMultiColumn(BOOL bMultiColumn) { m_bMultiColumn = bMultiColumn; }

    // Customization: where a dragged control would land (its index, -1 on
    // a bar without movable controls, and whether after it) and the marker
    // that shows it; the drag's feedback and the drop.
    virtual void FindDropIndex(CKTKControl* pDragged, CPoint point, CRect& rcMarker, int& nIndex, BOOL& bAfter);
    // TRUE when the bar takes the drag.
    virtual BOOL OnCustomizeDragEnter(CKTKControl* pDragged, CPoint point);
    virtual void OnCustomizeDragLeave();
    // 0 when the bar refuses the control here, else a drop effect (-1: the
    // drag decides).
    virtual int OnCustomizeDragOver(CKTKControl* pDragged, CPoint point);
    // Inserts a copy of the control (a drop on itself only starts or ends
    // a group and sets the result to 5).
    virtual void OnCustomizeDrop(CKTKControl* pDragged, int& nDropEffect, CPoint ptDrop, CPoint ptDrag);
    CRect GetDropMarker() const { return m_rcDropMarker; }
    BOOL IsVerticalDropMarker() const { return m_bVerticalDropMarker; }
    // Positions 2 and 3 and popup bars lay their controls out downwards.
    BOOL IsVerticalLayout() const { return IsVerticalPosition() || m_barType == ktkBarTypePopup; }
    // The customize-selected control's frame and the drop marker.
    void DrawCustomizeFeedback(CDC* pDC);

    static constexpr UINT_PTR kExpandTimer = 112224;
    static constexpr UINT kExpandDelay = 5000;
    // Shows the tips again at level 1 when this bar is the top-most
    // tracked one and shows none.
    static constexpr UINT_PTR kKeyboardTipsTimer = 52426;

    // Keyboard tips: the bar's own tips (its controls', and on a root bar
    // the other displayed bars') added to the collection's array.
    virtual void CreateKeyboardTips();
    // The collection's tip level while it shows this bar's tips, else 0.
    int GetKeyboardTipLevel() const;
    void HideKeyboardTips();
    // A letter typed while this bar's tips show: narrows them to the
    // matching ones, runs a completed tip, beeps when none matches or the
    // tip is disabled.
    void TypeKeyboardTipChar(UINT nKey);
    // A completed tip: its control runs, its bar is entered.
    virtual void OnKeyboardTip(CKTKCommandBarKeyboardTip* pTip);
    // Whether the tip, completed, would run something here. One that would
    // not takes no part in the typing, so that its letters leave the shown
    // tips as letters of no tip do. A bar's own tips stand for its visible
    // controls and the displayed bars.
    virtual BOOL CanRunKeyboardTip(const CKTKCommandBarKeyboardTip*) const { return TRUE; }

    // The visible controls' automatic shortcut texts from the collection's
    // accelerators (when the option asks for them); a context menu's are
    // emptied unless its option shows them.
    virtual void UpdateShortcutTexts();

    static constexpr UINT_PTR kHoverTimer = 112223;
    static constexpr UINT kHoverDelay = 300;

    // The bar's own paint manager, else the collection's own, else the
    // root bar's own, else the process default.
    CKTKPaintManager* GetPaintManager() const;
    // Takes one reference; null returns to the default.
    void SetPaintManager(CKTKPaintManager* pPaintManager);
    // The bar's own image manager, else the collection's own, else the
    // root bar's own, else the process-wide one.
    CKTKImageManager* GetImageManager() const;
    // Takes one reference; null returns to the default.
    void SetImageManager(CKTKImageManager* pImageManager);

    // Screen readers: child 0 is the bar, children 1..n its controls,
    // which answer for themselves.
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(LONG* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accSelect(LONG flagsSelect, VARIANT varChild) override;
    HRESULT accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    CCmdTarget* GetCmdTarget() override { return this; }

    // Saved layout.
    // The bar's values and then its controls. A loaded bar belongs to the
    // collection of the exchange's parameter record, when one is attached.
    virtual void DoPropExchange(CKTKPropExchange* pPX);
    // Adds the bar (one reference) and, through the popup controls, the
    // bars below it; a bar that is not a tool bar and has no id of its own
    // (0, or one given before: 0x1000000 and above) takes nCounter, which
    // then grows. Original lists are walked while the record asks for them.
    virtual void GenerateBarList(DWORD& nCounter, CKTKCommandBarList* pList, KTK_BARSTATE_EXCHANGE_PARAM* pParam);
    // The popup controls of the bar (and of its original lists) find the
    // loaded bars they name.
    virtual void RestoreCommandBarLinks(CKTKCommandBarList* pList);

protected:
    // No selection and no open popup, told to the controls that held them
    // (the indexes may name other controls after a list change).
    void ForgetSelectionAndPopup();
    // WM_NCCREATE of floating tool bars and popups: with the synchronised-
    // activation style bit the window starts active as its frame is;
    // creation fails without a top-level parent.
    afx_msg LRESULT OnNcCreateSyncActive(WPARAM wParam, LPARAM lParam);
    static constexpr DWORD kSyncActiveStyle = 0x100;
    // The tip service sees the bar's messages first.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // A key that selects nothing.
    virtual void BeepUnmatchedKey() const { ::MessageBeep(0); }
    // A control dropped onto itself stays; moved far enough from where the
    // drag began, it starts a group when bBeginGroup, else ends one. The
    // drag is cancelled.
    static void DropOnItself(CKTKControl* pDragged, BOOL bBeginGroup, CPoint ptDrop, CPoint ptDrag,
                             int& nDropEffect);
    // Hides the tips of this bar or standing for it (the bar goes).
    void HideKeyboardTipsForBar();
    // A click on a popup tool bar closes the open popup of another control
    // (any, for null). Site code runs: the caller holds the bar.
    void ClosePopupBeside(CKTKControl* pControl);
    // Alt+click on a movable control of a tool bar whose collection allows
    // it: the control is dragged in quick customize mode. FALSE when the
    // click is not one.
    BOOL StartQuickCustomize(CKTKControl* pControl, CPoint point);
    // Right click in customize mode: the control becomes the customize
    // selection.
    void SelectForCustomize(CKTKControl* pControl);
    // Before a control is dragged or chosen for customizing: the popups
    // close (all, or this bar's) and the selection goes. FALSE when the
    // site took the control off the bar, or deleted the bar, meanwhile.
    BOOL CloseForCustomize(CKTKControl* pControl, BOOL bAllPopups);
    // The drop source's menu for the customize selection, at a client
    // point.
    void ShowCustomizeContextMenu(CPoint point);
    // In customize mode the resize cursor over an edge of the customize
    // selection.
    void SetCustomizeCursor(CPoint point);

    // Up and Down on floating and popup tool bars: the control of the next
    // row nearest to the selection's left edge.
    void SelectInNextRow(int nDirection);

    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    // In the site's context-help mode: HTMENU over a popup without an id,
    // else the client area; a click on the frame acts as one inside.
    afx_msg LRESULT OnHelpModeNcHitTest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelpModeNcLButtonDown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    // The bar's accessible object (client or menu object id), or that of
    // its control with the command id.
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
    DECLARE_INTERFACE_MAP()

    // The control a child id names (null for the bar itself); FALSE for a
    // child id out of range.
    BOOL GetAccessibleChild(VARIANT varChild, CKTKControl*& pControl) const;

    KTKBarType m_barType;
    KTKBarPosition m_barPosition;
    int m_nTextOrientation = ktkBarTextAuto;
    CSize m_szIcons{0, 0};
    CSize m_szButtons{0, 0};
    int m_nShowTextBelowIcons = 2;
    CString m_strTitle;
    UINT m_nBarID = 0;
    DWORD m_dwFlags = 0;
    DWORD m_dwStyle = ktkBarStyleGripper;
    BOOL m_bCustomizable = TRUE;
    CKTKToolTipContext* m_pToolTipContext = nullptr;
    CSize m_szClient{0, 0};
    CKTKPaintManager* m_pPaintManager = nullptr;
    CKTKImageManager* m_pImageManager = nullptr;
    CKTKCommandBarsCollection* m_pCommandBars;
    CKTKControls* m_pControls;
    KTKButtonStyle m_defaultButtonStyle = ktkButtonAutomatic;
    DWORD m_dwLayoutFlags = 0;
    int m_nSelected = -1;
    int m_nKeyboardSelected = 0;
    int m_nStatusTextControl = -1;
    BOOL m_bHoverOpensPopup = TRUE;
    int m_nDelayRedraw = 0;
    BOOL m_bNoNotify = FALSE;
    int m_nMRUWidth = 32767;
    int m_nControlGap = 0;
    int m_nRowGap = 0;
    BOOL m_bMultiColumn = FALSE;
    int m_nTrackingMode = 0;
    int m_nPopuped = -1;
    BOOL m_bMouseStarted = FALSE;
    BOOL m_bNeverBlocked = FALSE;
    BOOL m_bHideCaret = TRUE;
    HWND m_hWndCaret = nullptr;
    int m_nKeyLock = 0;
    int m_nLockRecurse = 0;
    int m_nLayoutDepth = 0;
    BOOL m_bRecursePopup = FALSE;
    BOOL m_bTrackOnRButton = FALSE;
    UINT* m_pReturnCmd = nullptr;
    CWnd* m_pOwnerWnd = nullptr;
    CWnd* m_pOwnerBar = nullptr;
    std::unique_ptr<CKTKCommandBarAnimation> m_pAnimation;
    int m_nAnimationType = 0;
    CRect m_rcDropMarker{0, 0, 0, 0};
    BOOL m_bVerticalDropMarker = FALSE;
    HWND m_hWndFocusReturn = nullptr;
};
