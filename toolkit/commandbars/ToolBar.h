#pragma once
// CKTKToolBar: the dockable command bar. It sits in a dock bar of its
// site, floats in a popup window with its own caption, or lives directly
// in a dialog; it hides what does not fit behind an expand button, is
// dragged by its gripper, closes from its floating caption and resets to
// its default controls.

#include <windows.h>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ToolBarLayoutCache.h"

class CKTKDockBar;
class CKTKDockContext;
class CKTKPopupBar;

// Site messages of a tool bar.
// Its visibility changed: wParam the bar, lParam the new visible flag.
constexpr UINT WM_KTK_TOOLBARVISIBLECHANGED = 10325;
// It was reset to its default controls: wParam 0, lParam the bar.
constexpr UINT WM_KTK_TOOLBARRESET = 10340;

// Flags of a tool bar: where it may dock, whether it may float, how its
// row treats it.
enum KTKToolBarFlags {
    ktkBarFlagAlignTop = 0x01,
    ktkBarFlagAlignBottom = 0x02,
    ktkBarFlagAlignLeft = 0x04,
    ktkBarFlagAlignRight = 0x08,
    ktkBarFlagFloating = 0x10,
    // Any of them: the bar may be dragged.
    ktkBarFlagAlignAny = 0x1F,
    // Controls that do not fit hide behind the expand button instead of
    // wrapping to a new row.
    ktkBarFlagHideWrap = 0x20,
    // The bar takes its whole row.
    ktkBarFlagStretched = 0x40,
    // The bar closes the gaps of its row.
    ktkBarFlagStretchedShared = 0x100000,
};

class CKTKToolBar : public CKTKCommandBar {
    DECLARE_SERIAL(CKTKToolBar)

public:
    // At the bar's end: shows the controls hidden for want of room and
    // opens the customize popup.
    class CControlButtonExpand : public CKTKControlPopup {
    public:
        CControlButtonExpand();

        // Also recomputes whether the bar hides controls for want of room.
        void SetRect(CRect rc) override;
        BOOL IsCaptionVisible() const override { return FALSE; }
        // Not even in design mode.
        BOOL IsCustomizeMovable() const override { return FALSE; }
        void SetBeginGroup(BOOL) override {}
        BOOL OnSetPopup(BOOL bPopup) override;
        CSize GetSize(CDC* pDC) override;
        void Draw(CDC* pDC) override;

        BOOL HasHiddenControls() const { return m_bHiddenControls; }
        // Copies of the controls that did not fit.
        static void FillExpandPopup(CKTKToolBar* pBar, CKTKPopupBar* pPopup);

    private:
        // The collection's filling, then the entry listing the bars.
        static void FillFromCollection(CKTKToolBar* pBar, CKTKPopupBar* pPopup);

        BOOL m_bHiddenControls = FALSE;
    };

    // On the floating caption: hides the bar.
    class CControlButtonHide : public CKTKControlButton {
    public:
        CControlButtonHide();

        void OnExecute() override;
        BOOL IsCustomizeMovable() const override { return FALSE; }
        void SetBeginGroup(BOOL) override {}
        CSize GetSize(CDC* pDC) override;
        void Draw(CDC* pDC) override;
    };

    static constexpr int kExpandButtonId = 9148;
    static constexpr int kHideButtonId = 9149;
    // The expand popup's entry that lists the bars.
    static constexpr int kBarsControlId = 9122;
    // The reset question, formatted with the bar's title.
    static constexpr UINT kResetPromptId = 9173;
    // What the expand button takes at the bar's end.
    static constexpr int kExpandButtonWidth = 11;

    explicit CKTKToolBar(CKTKCommandBarsCollection* pCommandBars = nullptr);
    ~CKTKToolBar() override;

    // Null while floating or outside a dock bar.
    CKTKDockBar* GetDockBar() const { return m_pDockBar; }
    void SetDockBar(CKTKDockBar* pDockBar) { m_pDockBar = pDockBar; }
    // Null for a bar inside a dialog.
    CKTKDockContext* GetDockContext() const { return m_pDockContext; }
    // Drops the dock context (the bar then lives inside a dialog).
    void RemoveDockContext();

    BOOL IsBuiltIn() const { return m_bBuiltIn; }
    void SetBuiltIn(BOOL bBuiltIn) { m_bBuiltIn = bBuiltIn; }
    BOOL IsTearOff() const { return m_bTearOff; }
    void SetTearOff(BOOL bTearOff) { m_bTearOff = bTearOff; }
    BOOL IsCloseable() const { return m_bCloseable; }
    void SetCloseable(BOOL bCloseable) { m_bCloseable = bCloseable; }
    BOOL IsExpandButtonAllowed() const { return m_bShowExpandButton; }
    void ShowExpandButton(BOOL bShow) { m_bShowExpandButton = bShow; }
    BOOL IsContextMenuPresent() const { return m_bContextMenuPresent; }
    void SetContextMenuPresent(BOOL bPresent) { m_bContextMenuPresent = bPresent; }
    BOOL IsFloating() const { return m_barPosition == ktkBarFloating; }
    BOOL IsDocked() const { return m_barPosition >= ktkBarTop && m_barPosition <= ktkBarRight; }

    // The collection hides every bar (remembering the own visibility) or
    // shows them again.
    void ShowHiddenByCollection(BOOL bHide);

    BOOL LoadToolBar(UINT nIDResource, BOOL bLoadIcons = TRUE) override;
    void SetVisible(BOOL bVisible) override;
    BOOL IsBarVisible() const override;
    // 0 to 3 dock to that side, 4 floats.
    BOOL MoveToPosition(KTKBarPosition barPosition) override;
    void RepositionBar() override;
    // Floating: 3 pixels on each side; docked: the paint manager's, the
    // gripper added at the left and top.
    CRect GetBorders() override;
    // Tab and Shift+Tab of a bar in a dialog move to the dialog's controls.
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    // The floating layout, its caption buttons placed.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void Copy(CKTKCommandBar* pCommandBar, BOOL bRecursive = FALSE) override;
    CKTKCommandBar* Clone(BOOL bRecursive = FALSE) override;

    // The docked layout along a row of nLength.
    virtual CSize CalcDockingLayout(int nLength, DWORD dwMode, int nRowHeight = 0);
    // Back to the default controls (only built-in, customizable bars with
    // an id), asking first with bShowPrompt.
    virtual void ResetBar(BOOL bShowPrompt = FALSE);
    // Makes the window (a child, or a popup when floating) or switches the
    // existing one.
    virtual BOOL CreateBarWindow(CWnd* pParentWnd, BOOL bFloating);
    // FALSE when nothing differs from the default controls.
    virtual BOOL ShouldSaveControls() const;

    // Saved layout.
    // The bar's values, then the tool bar's own.
    void DoPropExchange(CKTKPropExchange* pPX) override;
    // A loaded definition of this bar: its controls replace this bar's,
    // unless both original lists differ and the user (asked unless silent)
    // keeps the current ones.
    virtual void MergeToolBar(CKTKToolBar* pNewBar, BOOL bSilent);
    BOOL IsCustomizeDialogPresent() const { return m_bCustomizeDialogPresent; }
    void SetCustomizeDialogPresent(BOOL bPresent) { m_bCustomizeDialogPresent = bPresent; }
    // The question asked on a conflicting merge, formatted with the title.
    static constexpr UINT kMergePromptId = 9177;

    // --- Bar state ----------------------------------------------------------
    // The bar's layout record in the profile (BarState.h).
    class CToolBarInfo;
    // Fills the record from the bar: visibility, place, widths, the dock
    // context's last places and a dialog bar's client sizes.
    void GetBarInfo(CToolBarInfo* pInfo);
    // Gives the bar the record's widths, sizes and, with a dock context, its
    // last places, window position and visibility.
    void SetBarInfo(CToolBarInfo* pInfo);

protected:
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnClose() {}
    DECLARE_MESSAGE_MAP()

    // Over the strip by which a docked bar is dragged (client point).
    BOOL IsOverGripper(CPoint point) const;
    // The button of the id, made when missing.
    CKTKControl* FindOrAddButton(int nId);
    // A docked bar's frame lays out again; without a collection the site
    // gets WM_SIZE.
    void RecalcSiteLayout();
    // The loaded definition's controls, keeping this bar's reset point.
    void TakeControlsKeepingResetPoint(CKTKControls* pNewControls);

    CKTKDockBar* m_pDockBar = nullptr;
    CKTKDockContext* m_pDockContext;
    BOOL m_bBuiltIn = TRUE;
    BOOL m_bTearOff = FALSE;
    BOOL m_bSavedVisible = FALSE;
    BOOL m_bHiddenByCollection = FALSE;
    BOOL m_bShowExpandButton = TRUE;
    BOOL m_bContextMenuPresent = TRUE;
    BOOL m_bInReposition = FALSE;
    BOOL m_bVisible = TRUE;
    BOOL m_bCloseable = TRUE;
    BOOL m_bCustomizeDialogPresent = TRUE;
    CKTKToolBarLayoutCache m_layoutCache;
};
