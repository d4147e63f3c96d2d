#pragma once
// CKTKRibbonBar: the ribbon, the menu bar of its collection docked at the
// top of a frame. It shows a caption row (the quick-access bar by default),
// a row of tabs and the groups of the selected tab, and a system button at
// the left. It owns its tab strip, the two quick-access buttons, the
// quick-access commands and the context headers; every control it shows,
// those of all groups included, lives in its one control list.

#include "framework/Collections.h"
#include "toolkit/commandbars/MenuBar.h"
#include "toolkit/ribbon/RibbonScrollableBar.h"
#include "toolkit/tabs/TabLifeFlag.h"

class CKTKCommandBarKeyboardTip;
class CKTKCommandBarsFrameHook;
class CKTKPopupBar;
struct NMKTKCONTROL;
class CKTKRibbonControlTab;
class CKTKRibbonControls;
class CKTKRibbonGroup;
class CKTKRibbonPaintManager;
class CKTKRibbonQuickAccessControls;
class CKTKRibbonTab;
class CKTKRibbonTabContextHeaders;
class CKTKTabPaintManager;

class CKTKRibbonBar : public CKTKMenuBar, public CKTKRibbonScrollableBar {
    DECLARE_SERIAL(CKTKRibbonBar)

public:
    class CControlQuickAccessCommand;
    class CControlQuickAccessMorePopup;

    // Below this client width of the site the ribbon hides itself.
    static constexpr int kDefaultMinimumWidth = 250;

    // Controls in this order: the two scroll buttons, the quick-access
    // customise button, the more button and the tab strip.
    explicit CKTKRibbonBar(CKTKCommandBarsCollection* pCommandBars = nullptr);
    ~CKTKRibbonBar() override;

    // What the frame hook asks of its ribbon.
    BOOL IsRibbonType() const override { return TRUE; }
    BOOL IsCaptionAreaVisible() const override;
    // 0 without a frame hook and the caption option; else the paint
    // manager's caption height, raised to the quick-access bar's when it
    // sits in the caption row.
    int GetCaptionHeight() const override;
    // The tab row, or 2 when it is hidden.
    int GetTabsHeight() const override;

    // Command-bar operations.
    void SetVisible(BOOL bVisible) override;
    // Quick-access position and minimized flag; the rest of the bar only
    // while customizable; the quick-access commands always.
    void Copy(CKTKCommandBar* pCommandBar, BOOL bRecursive = FALSE) override;
    CKTKCommandBar* Clone(BOOL bRecursive = FALSE) override;
    // Applying a stored bar: a plain copy, no question.
    void MergeToolBar(CKTKToolBar* pNewBar, BOOL bSilent) override;
    void DoPropExchange(CKTKPropExchange* pPX) override;
    void GenerateBarList(DWORD& nCounter, CKTKCommandBarList* pList, KTK_BARSTATE_EXCHANGE_PARAM* pParam) override;
    void RestoreCommandBarLinks(CKTKCommandBarList* pList) override;
    void DestroyBar() override;
    // Asks the site to build the ribbon again (message 10340), then updates
    // and lays it out.
    void ResetBar(BOOL bShowPrompt = FALSE) override;
    BOOL ShouldSaveControls() const override { return TRUE; }
    // While the backstage view is open only the system button, the caption
    // buttons and manual-update controls keep their own state.
    int GetControlEnabledOverride(CKTKControl* pControl) const override;
    // The site's title changing marks a redraw.
    void RefreshSysButtons() override;
    // The ribbon's height across the length (0 while too small a site
    // hides it); with LM_COMMIT its parts are placed too.
    CSize CalcDockingLayout(int nLength, DWORD dwMode, int nRowHeight = 0) override;
    // The bar's own sizes when set; else buttons a square of the minimum
    // control height, icons the collection's small size or the automatic one.
    CSize GetButtonSize() const override;
    CSize GetIconSize() const override;

    // Layout: caption row, system button, tab-row controls, quick-access
    // bar, tab strip, groups, caption buttons, title and context headers.
    // The button height + 4, raised to each visible quick-access control's.
    int CalcQuickAccessHeight();
    void RepositionControls(int nWidth, int nHeight);
    // Caption buttons from the right of the caption area, then the title.
    void RepositionCaptionButtons();
    // Makes, removes or places the caption button of a system command;
    // rcArea loses the square the button takes.
    void AddCaptionButton(int nId, BOOL bVisible, BOOL bEnabled, CRect& rcArea);
    void RepositionContextHeaders();
    // Headers at least 40 wide pushed inside left..right; FALSE when they
    // do not fit.
    BOOL FitContextHeaders(int nLeft, int nRight);
    void RepositionGroups(CDC* pDC, CRect rcGroups);
    CRect GetTabControlRect() const { return m_rcTabControl; }
    CRect GetCaptionRect() const { return m_rcCaption; }
    CRect GetCaptionTextRect() const { return m_rcCaptionText; }
    CRect GetCaptionAreaRect() const { return m_rcHeader; }
    CRect GetQuickAccessRect() const { return m_rcQuickAccess; }
    CString GetCaptionText() const { return m_strCaptionText; }
    // Set by a group whose layout changed control sizes.
    void SetCommandUIRefresh() { m_bGroupReducedChanged = TRUE; }

    // Hit tests. A drop over a group but not over a control goes behind the
    // group's last control; none lands on the system button or the
    // quick-access bar.
    void FindDropIndex(CKTKControl* pDragged, CPoint point, CRect& rcMarker, int& nIndex, BOOL& bAfter) override;
    // The tab strip's tips first, then the controls'.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The frame's hit code of a client point: HTCAPTION, HTSYSMENU or HTTOP
    // in the caption row (and HTCAPTION on an empty tab row of a flat
    // frame), else 0.
    int HitTestCaption(CPoint point) const;
    // The caption row on glass, or the tab row too with a flat frame.
    BOOL IsCompositedRect(const CRect& rc) const override;

    // Background, caption row, group row, tab strip, groups, the free
    // controls, then the customization marks; each part only where it
    // meets the clip rectangle.
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    // The customization selection when it is a tab or group of this
    // ribbon that is shown; else empty (a control frames itself).
    CRect GetCustomizeSelectionRect() const;

    // Operations the ribbon adds, in slot order.
    virtual void SetRibbonMinimized(BOOL bMinimized);
    virtual int GetVisibleGroupsHeight() const;
    // Three control heights unless overridden.
    virtual int GetGroupsClientHeight() const;
    // The client height, the group caption and 10, unless overridden.
    virtual int GetGroupsHeight() const;
    // Whether a copy of the control may join the quick-access bar.
    virtual BOOL IsAllowQuickAccessControl(CKTKControl* pControl);
    // The site may refuse the new tab: TRUE cancels.
    virtual BOOL OnTabChanging(CKTKRibbonTab* pTab);
    virtual void OnTabChanged(CKTKRibbonTab* pTab);
    // The popup of a minimized ribbon's tab, showing a copy of the tab.
    virtual CKTKPopupBar* CreateTabPopupToolBar(CKTKRibbonTab* pTab);

    // Quick-access customisation and the context menus.
    // The context menu of a control (the customise button's drop-down for
    // that button); the caller owns the reference. Null without a menu.
    // With the quick-access bar hidden: the collection's bars menu.
    virtual CKTKPopupBar* CreateContextMenu(CKTKControl* pControl);
    // Tracks the context menu of the control at a point in its parent
    // bar's client coordinates.
    void ShowContextMenu(int x, int y, CKTKControl* pControl);
    // A right click inside one of the ribbon's popups.
    void OnChildRButtonUp(CKTKCommandBar* pPopupBar, CPoint point) override;
    // The context menus' items (message 10338 from the menu): TRUE when
    // handled here.
    BOOL OnCustomizeCommand(UINT nId, NMKTKCONTROL* pNotify);
    void OnQuickAccessPositionCommand(UINT nId);
    // The quick-access bar below (or above) the ribbon, laid out and the
    // frame redrawn.
    void ShowQuickAccessBelowRibbon(BOOL bBelow);
    // The quick-access controls that did not fit, and the customise button.
    virtual CKTKPopupBar* CreateMoreQuickAccessPopup();
    // A control dropped in customization: into a group when the drop
    // names a group's control; right after the tab strip it keeps to the
    // tab row's right end.
    void OnCustomizeDrop(CKTKControl* pDragged, int& nDropEffect, CPoint ptDrop, CPoint ptDrag) override;

    // The scrollable part.
    void OnGroupsScroll(BOOL bScrollLeft) override;
    CRect GetGroupsRect() const override { return m_rcGroups; }
    CKTKRibbonGroup* HitTestGroup(CPoint point) const override;

    // The ribbon paint manager given to the ribbon, else the default one.
    CKTKRibbonPaintManager* GetRibbonPaintManager() const;
    // Takes one reference; null returns to the default.
    void SetRibbonPaintManager(CKTKRibbonPaintManager* pPaintManager);
    CKTKTabPaintManager* GetTabPaintManager() const;
    CKTKCommandBarsFrameHook* GetFrameHook() const;
    BOOL IsFrameThemeEnabled() const { return GetFrameHook() != nullptr; }
    BOOL IsDwmEnabled() const;
    int GetDwmBorderHeight() const;
    BOOL IsCaptionVisible() const { return IsFrameThemeEnabled() || m_bShowCaption; }
    // The system button's popup is open and it is a backstage view that
    // tracks. Asked each time, so a view destroyed by any route never
    // leaves the ribbon disabled.
    BOOL IsBackstageViewVisible() const;
    BOOL IsQuickAccessControl(const CKTKControl* pControl) const;
    BOOL IsGroupsVisible() const;

    // Tabs.
    int GetTabCount() const;
    CKTKRibbonTab* GetTab(int nIndex) const;
    CKTKRibbonTab* GetSelectedTab() const;
    // A new tab at the end (or before the index).
    CKTKRibbonTab* InsertTab(int nIndex, const CString& strCaption, int nId = 0);
    CKTKRibbonTab* AddTab(const CString& strCaption, int nId = 0) { return InsertTab(-1, strCaption, nId); }
    // The first group of the id on any tab.
    CKTKRibbonGroup* FindGroup(int nId) const;
    // The groups of the tab shown, all others' hidden (group-not-shown
    // bit); the group row scrolls back to its start.
    void UpdateGroupControlsVisibility(CKTKRibbonTab* pTab);

    // The system button (also in the control list); the ribbon holds it at
    // index 0. Null removes it.
    void SetSystemButton(CKTKControl* pButton);
    CKTKControl* GetSystemButton() const { return m_pControlSystemButton; }
    void ClearSystemButton() { m_pControlSystemButton = nullptr; }
    CKTKRibbonQuickAccessControls* GetQuickAccessControls() const { return m_pQuickAccessControls; }
    CKTKRibbonControlTab* GetControlTab() const { return m_pControlTab; }
    CKTKControl* GetControlQuickAccess() const { return m_pControlQuickAccess; }
    CKTKControl* GetControlQuickAccessMore() const { return m_pControlQuickAccessMore; }
    CKTKRibbonTabContextHeaders* GetContextHeaders() const { return m_pContextHeaders; }

    // Redraws delayed while the selected tab changes; the last unlock
    // redraws when one was asked for meanwhile.
    void LockLayout() { BeginDelayRedraw(); }
    void UnlockLayout();

    // State and options.
    BOOL IsRibbonMinimized() const { return m_bMinimized; }
    BOOL IsQuickAccessBelowRibbon() const { return m_bShowQuickAccessBelow; }
    BOOL IsTabsVisible() const { return m_bTabsVisible; }
    void SetTabsVisible(BOOL bVisible) { m_bTabsVisible = bVisible; }
    BOOL IsGroupsVisibleOption() const { return m_bGroupsVisible; }
    void SetGroupsVisible(BOOL bVisible) { m_bGroupsVisible = bVisible; }
    BOOL IsQuickAccessVisible() const { return m_bShowQuickAccess; }
    void ShowQuickAccess(BOOL bShow) { m_bShowQuickAccess = bShow; }
    BOOL IsAllowQuickAccessDuplicates() const { return m_bAllowQuickAccessDuplicates; }
    void AllowQuickAccessDuplicates(BOOL bAllow) { m_bAllowQuickAccessDuplicates = bAllow; }
    BOOL IsAllowQuickAccessCustomization() const { return m_bAllowQuickAccessCustomization; }
    void AllowQuickAccessCustomization(BOOL bAllow) { m_bAllowQuickAccessCustomization = bAllow; }
    BOOL IsAllowMinimize() const { return m_bAllowMinimize; }
    void AllowMinimize(BOOL bAllow) { m_bAllowMinimize = bAllow; }
    int GetMinimumWidth() const { return m_nMinVisibleWidth; }
    // -1: the minimum width serves as the minimum height.
    int GetMinimumHeight() const { return m_nMinVisibleHeight; }
    void SetMinimumVisibleSize(int nWidth, int nHeight = -1)
    {
        m_nMinVisibleWidth = nWidth;
        m_nMinVisibleHeight = nHeight;
    }
    void SetGroupsHeight(int nHeight) { m_nGroupsHeight = nHeight; }
    void SetGroupsClientHeight(int nHeight) { m_nGroupsClientHeight = nHeight; }
    BOOL IsShowCaption() const { return m_bShowCaption; }
    void ShowCaption(BOOL bShow) { m_bShowCaption = bShow; }
    int GetQuickAccessDefaultIcon() const { return m_nQuickAccessEmptyIconId; }
    void SetQuickAccessDefaultIcon(int nIconId) { m_nQuickAccessEmptyIconId = nIconId; }
    int GetQuickAccessHeight() const { return m_nQuickAccessHeight; }
    // A group came out of its collapsed state: its controls' states need
    // updating.
    BOOL IsGroupReducedChanged() const { return m_bGroupReducedChanged; }
    void SetGroupReducedChanged(BOOL bChanged) { m_bGroupReducedChanged = bChanged; }
    BOOL IsRibbonVisible() const { return m_bRibbonBarVisible; }

    // Mouse, keyboard and minimizing.
    // Ending tracking forgets the hot tab and group and closes the system
    // button's popup.
    BOOL SetTrackingMode(int nMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    // While tracking: the keyboard's context menu (the menu key and
    // Shift+F10), the wheel and F10.
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;
    // The wheel over the ribbon switches tabs.
    BOOL OnFrameMouseWheel(BOOL bNext) override;
    // Alt alone and Alt with a key: keyboard tips, quick-access digits and
    // tab mnemonics. FALSE leaves the key to others.
    BOOL TranslateAltKey(UINT nKey);
    BOOL ProcessMnemonic(UINT nKey) override { return TranslateAltKey(nKey); }
    BOOL IsKeyboardCuesVisible() const override;
    // Level 1: quick-access digits, tabs, the system button (and the
    // tab-row controls of a ribbon without tabs); level 2: the groups.
    void CreateKeyboardTips() override;
    void OnKeyboardTip(CKTKCommandBarKeyboardTip* pTip) override;
    BOOL CanRunKeyboardTip(const CKTKCommandBarKeyboardTip* pTip) const override
    {
        return CanRunControlKeyboardTip(pTip);
    }
    // Arrows move between group controls by where they lie.
    void ProcessNavigationKey(int nCode) override;
    // A control selected is brought into view.
    void OnControlSelected(BOOL bSelected, CKTKControl* pControl) override;
    // Selects the control's tab and scrolls the group row to it.
    void EnsureVisible(CKTKControl* pControl) override;
    void SelectAdjacentTab(BOOL bNext);
    void SetFocusedTab(int nIndex);
    // A key that selects nothing; the ribbon's popups sound through it.
    using CKTKMenuBar::BeepUnmatchedKey;
    // The site's answer to the minimized state changing.
    static constexpr UINT kMinimizedChangedMessage = 10349;

protected:
    // Mouse handlers of the ribbon.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnSysColorChange();
    DECLARE_MESSAGE_MAP()
    // The caption row's click or double click goes to the frame as its
    // own non-client message.
    void ForwardCaptionMouse(UINT nMessage, int nHit, CPoint point);
    // The group the mouse may highlight now: none while popups track, the
    // frame is inactive or a control's popup is open.
    BOOL CanHighlightGroup() const;
    // A tab chosen from the keyboard: focused in the strip, the ribbon
    // tracking, the tips of its groups (or its popup when minimized).
    void EnterTabByKeyboard(int nIndex);
    // Another bar (a popup) tracks beside the ribbon.
    BOOL IsTrackedWithOtherBars() const;
    // Posts the site the context-menu message of the keyboard (the menu
    // key's), as for a press of that key.
    void PostContextMenuKey();
    // The quick-access command at a position among the visible ones.
    CKTKControl* GetVisibleQuickAccessAt(int nPosition) const;

    // The context menus' commands and the quick-access position commands
    // reach the ribbon as its owner.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // On glass the desktop's caption buttons are the frame's; a sizing
    // border in the caption sets the frame's cursor.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Where the quick-access bar in the caption ends, its customise button
    // included: the caption area starts there.
    int GetQuickAccessEnd() const;
    // Every context header goes; the tabs forget theirs.
    void RemoveContextHeaders();
    // The left tab-row controls from x; x moves past them.
    void RepositionLeftTabRowControls(CDC* pDC, const CArray<CKTKControl*, CKTKControl*>& arrControls,
                                      const CRect& rcTabs, int nWidth, int& x);
    // The right tab-row controls from the right edge; answers their left.
    int RepositionRightTabRowControls(CDC* pDC, const CArray<CKTKControl*, CKTKControl*>& arrControls,
                                      const CRect& rcTabs, int nWidth);
    // The system button; answers the next free x on the tab row.
    int RepositionSystemButton(CDC* pDC, const CRect& rcTabs, int nBorder, int nQuickAccessLeft);
    // The quick-access commands and buttons from x up to the right limit;
    // answers the x after them.
    int RepositionQuickAccess(CDC* pDC, const CArray<CKTKControl*, CKTKControl*>& arrControls, int x, int nLimit,
                              BOOL bOnTabRow);

    // The system button of another ribbon as this one's.
    void CopySystemButton(CKTKRibbonBar* pOther);
    // The menu bar's part of the exchange; loading keeps the current
    // system button.
    void ExchangeMenuBarKeepingSystemButton(CKTKPropExchange* pPX);
    // Loads or stores the "SystemButton" section.
    void ExchangeSystemButton(CKTKPropExchange* pPX);

    CRect m_rcTabControl{0, 0, 0, 0};
    CRect m_rcGroups{0, 0, 0, 0};
    CRect m_rcCaption{0, 0, 0, 0};
    CRect m_rcCaptionText{0, 0, 0, 0};
    CRect m_rcHeader{0, 0, 0, 0};
    CRect m_rcQuickAccess{0, 0, 0, 0};
    BOOL m_bRibbonBarVisible = TRUE;
    BOOL m_bGroupsVisible = TRUE;
    BOOL m_bTabsVisible = TRUE;
    BOOL m_bShowQuickAccessBelow = FALSE;
    BOOL m_bShowQuickAccess = TRUE;
    BOOL m_bAllowQuickAccessDuplicates = FALSE;
    BOOL m_bAllowQuickAccessCustomization = TRUE;
    BOOL m_bGroupReducedChanged = FALSE;
    int m_nQuickAccessHeight = 0;
    BOOL m_bAllowMinimize = TRUE;
    CKTKRibbonQuickAccessControls* m_pQuickAccessControls;
    CKTKRibbonControlTab* m_pControlTab = nullptr;
    CKTKControl* m_pControlQuickAccess = nullptr;
    CKTKControl* m_pControlQuickAccessMore = nullptr;
    CKTKControl* m_pControlSystemButton = nullptr;
    BOOL m_bTabsSecondClick = FALSE;
    int m_nMinVisibleWidth = kDefaultMinimumWidth;
    int m_nMinVisibleHeight = -1;
    CKTKRibbonTabContextHeaders* m_pContextHeaders = nullptr;
    int m_nGroupsHeight = 0;
    int m_nGroupsClientHeight = 0;
    BOOL m_bMinimized = FALSE;
    BOOL m_bShowCaption = TRUE;
    CString m_strCaptionText;
    int m_nQuickAccessEmptyIconId = -1;
    CKTKRibbonPaintManager* m_pRibbonPaintManager = nullptr;
    // Watched across a tab click, whose loop and notices may delete the
    // ribbon.
    CKTKTabLifeFlag m_lifeFlag;
};
