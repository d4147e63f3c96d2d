#pragma once
// The popup tool bars that show ribbon content outside the ribbon: a
// collapsed group opened from its popup button, the selected tab of a
// minimized ribbon opened from the tab row, and the quick-access commands
// that did not fit. The group and tab popups show copies they own; their
// controls live in the popup's own control list.

#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/ribbon/RibbonScrollableBar.h"

class CKTKRibbonBar;
class CKTKRibbonGroup;
class CKTKRibbonTab;

// Where the popup of a minimized ribbon's tab goes (screen coordinates):
// as wide as the ribbon window, cut to the work area with 4 px left free at
// its right, under the exclude rectangle (the tab row), or above it when
// nHeight does not fit below.
CRect KTKPlaceTabPopup(const CRect& rcRibbon, const CRect& rcWork, const CRect& rcExclude, int nHeight);

class CKTKRibbonGroupPopupToolBar : public CKTKPopupToolBar, public CKTKRibbonScrollableBar {
    DECLARE_SERIAL(CKTKRibbonGroupPopupToolBar)

public:
    // Null: an empty popup (for clones). Else a copy of the group is shown.
    explicit CKTKRibbonGroupPopupToolBar(CKTKRibbonGroup* pGroup = nullptr);
    ~CKTKRibbonGroupPopupToolBar() override;

    BOOL SetTrackingMode(int nMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    // The ribbon's sizes, asked each time so that they follow it.
    CSize GetIconSize() const override;
    CSize GetButtonSize() const override;
    BOOL IsKeyboardCuesVisible() const override;
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    void CreateKeyboardTips() override;
    // The tips are the whole tab's: a control hidden only because its
    // group is collapsed runs from that group's popup; any other hidden
    // one, such as the button of a group that is not collapsed or the
    // copy's own, runs nothing and takes no part in the typing.
    void OnKeyboardTip(CKTKCommandBarKeyboardTip* pTip) override;
    BOOL CanRunKeyboardTip(const CKTKCommandBarKeyboardTip* pTip) const override
    {
        return CanRunControlKeyboardTip(pTip);
    }
    // The shown group laid out as on a wide ribbon; G - 7 high, G the
    // ribbon's groups height.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void ProcessNavigationKey(int nCode) override;

    // The popup shows one group and does not scroll.
    void OnGroupsScroll(BOOL) override {}
    void EnsureVisible(CKTKControl*) override {}
    CRect GetGroupsRect() const override;
    CKTKRibbonGroup* HitTestGroup(CPoint point) const override;

    CKTKRibbonGroup* GetShownGroup() const { return m_pShownGroup; }
    // Only compared: the source may go while the popup shows. Its tab,
    // which the copy reads through the source's groups, is held instead.
    CKTKRibbonGroup* GetSourceGroup() const { return m_pSourceGroup; }
    CKTKRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }

protected:
    // A key that selects nothing sounds as on the ribbon.
    void BeepUnmatchedKey() const override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

private:
    CKTKRibbonGroup* m_pShownGroup = nullptr;
    CKTKRibbonBar* m_pRibbonBar = nullptr;
    CKTKRibbonGroup* m_pSourceGroup = nullptr;
    CKTKRibbonTab* m_pSourceTab = nullptr;
};

class CKTKRibbonTabPopupToolBar : public CKTKPopupToolBar, public CKTKRibbonScrollableBar {
    DECLARE_DYNCREATE(CKTKRibbonTabPopupToolBar)

public:
    // Groups are laid out this far inside the popup.
    static inline const CRect kGroupsMargins{4, 3, 6, 3};
    // One scroll step.
    static constexpr int kScrollStep = 40;

    explicit CKTKRibbonTabPopupToolBar(CKTKRibbonTab* pTab = nullptr);
    ~CKTKRibbonTabPopupToolBar() override;

    BOOL SetTrackingMode(int nMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    // The ribbon's sizes, asked each time so that they follow it.
    CSize GetIconSize() const override;
    CSize GetButtonSize() const override;
    BOOL IsKeyboardCuesVisible() const override;
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    // Tips of group controls go under the groups rectangle.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // A control of a group scrolled into view when the row scrolls.
    void EnsureVisible(CKTKControl* pControl) override;
    void CreateKeyboardTips() override;
    // A control hidden only because its group is collapsed runs from the
    // group's popup; any other hidden one, such as the button of a group
    // that is not collapsed, runs nothing and takes no part in the typing.
    void OnKeyboardTip(CKTKCommandBarKeyboardTip* pTip) override;
    BOOL CanRunKeyboardTip(const CKTKCommandBarKeyboardTip* pTip) const override
    {
        return CanRunControlKeyboardTip(pTip);
    }
    // The ribbon's width under (or above) the tab row, in the work area.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void ProcessNavigationKey(int nCode) override;
    // The popup places itself: no correction against the screen.
    CRect ComputePopupRect(int x, int y, int cx, int cy) override;

    void OnGroupsScroll(BOOL bScrollLeft) override;
    CRect GetGroupsRect() const override { return m_rcGroups; }
    CKTKRibbonGroup* HitTestGroup(CPoint point) const override;

    CKTKRibbonTab* GetShownTab() const { return m_pShownTab; }
    CKTKRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }

protected:
    // A key that selects nothing sounds as on the ribbon.
    void BeepUnmatchedKey() const override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

private:
    CKTKRibbonTab* m_pShownTab = nullptr;
    CKTKRibbonBar* m_pRibbonBar = nullptr;
    CRect m_rcGroups{0, 0, 0, 0};
};

class CKTKRibbonBarMorePopupToolBar : public CKTKPopupToolBar {
    DECLARE_DYNCREATE(CKTKRibbonBarMorePopupToolBar)

public:
    explicit CKTKRibbonBarMorePopupToolBar(CKTKRibbonBar* pRibbonBar = nullptr);

    // The ribbon's sizes, asked each time so that they follow it.
    CSize GetIconSize() const override;
    CSize GetButtonSize() const override;

    void FillCommandBarEntry(CDC* pDC) override;

    CKTKRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }

private:
    CKTKRibbonBar* m_pRibbonBar;
};

// Whether a popup of the ribbon may highlight a group now: the mouse is
// free, the popup's frame active, no other bar tracks, none of the popup's
// controls has its popup open and the look hot-tracks groups.
BOOL KTKCanHighlightPopupGroup(CKTKCommandBar* pPopup, CKTKRibbonBar* pRibbonBar);
// The highlight of a popup's scrollable part follows the mouse; a group
// highlighted watches for the mouse leaving.
void KTKTrackPopupGroupHighlight(CKTKCommandBar* pPopup, CKTKRibbonScrollableBar* pScrollable,
                                 CKTKRibbonGroup* pGroup);
