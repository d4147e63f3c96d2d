#pragma once
// CKTKRibbonScrollableBar: the part of every bar that shows a row of ribbon
// groups that may not fit: the row's scroll offset, its two scroll buttons
// (added to the bar's controls as the part is set up, hidden until needed)
// and the group the mouse highlights.

#include "framework/Gdi.h"
#include "toolkit/commandbars/ControlButton.h"

class CKTKCommandBar;
class CKTKCommandBarKeyboardTip;
class CKTKRibbonGroup;
class CKTKRibbonGroupPopupToolBar;
class CKTKRibbonGroups;
class CKTKRibbonTab;

class CKTKRibbonScrollableBar {
public:
    // A button at either end of the group row.
    class CControlGroupsScroll : public CKTKControlButton {
    public:
        explicit CControlGroupsScroll(BOOL bScrollLeft = TRUE);

        BOOL IsScrollLeft() const { return m_bScrollLeft; }
        void Draw(CDC* pDC) override;
        // While the left button is held: one step at once, then steps
        // repeated by a timer until the button comes up.
        void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;
        BOOL IsCustomizeMovable() const override { return FALSE; }
        void OnLButtonDown(CPoint point) override { OnClick(FALSE, point); }

        // The repeat timer on the bar's window.
        static constexpr UINT_PTR kScrollTimer = 17821;

    private:
        BOOL m_bScrollLeft;
    };

    CKTKRibbonScrollableBar() = default;
    virtual ~CKTKRibbonScrollableBar() = default;

    CKTKRibbonScrollableBar(const CKTKRibbonScrollableBar&) = delete;
    CKTKRibbonScrollableBar& operator=(const CKTKRibbonScrollableBar&) = delete;

    // The bar the part belongs to gets the two scroll buttons (temporary,
    // hidden).
    void InitScrollableBar(CKTKCommandBar* pParent);

    // One step to the left or right.
    virtual void OnGroupsScroll(BOOL bScrollLeft) = 0;
    virtual CRect GetGroupsRect() const = 0;
    virtual CKTKRibbonGroup* HitTestGroup(CPoint point) const = 0;

    // A tool found by the bar's tip hit test: when it is a group's control
    // and tips show title and description, the long record names the group
    // row as the area the tool belongs to; the tool keeps its own
    // rectangle.
    void ReferToolToGroupRow(CPoint point, INT_PTR nHit, TOOLINFO* pTI) const;

    int GetGroupsScrollPos() const { return m_nGroupsScrollPos; }
    void SetGroupsScrollPos(int nPos) { m_nGroupsScrollPos = nPos; }
    // A shown scroll button is this wide inside the group row.
    static constexpr int kScrollButtonWidth = 12;
    // Shows a scroll button at its end of the group row, or hides it (its
    // not-needed bit).
    void ShowScrollButton(BOOL bScrollLeft, BOOL bShow);
    BOOL HasScrollButtons() const { return m_pControlScrollGroupsLeft && m_pControlScrollGroupsRight; }
    CControlGroupsScroll* GetScrollButton(BOOL bScrollLeft) const
    {
        return bScrollLeft ? m_pControlScrollGroupsLeft : m_pControlScrollGroupsRight;
    }
    BOOL IsScrollButton(const CKTKControl* pControl) const
    {
        return pControl && (pControl == m_pControlScrollGroupsLeft || pControl == m_pControlScrollGroupsRight);
    }
    CKTKRibbonGroup* GetHighlightedGroup() const { return m_pHighlightedGroup; }
    // The old highlighted group and the new one are redrawn on the bar.
    void HighlightGroup(CKTKRibbonGroup* pGroup);
    // Scrolls the row so that a control's rectangle (bar client
    // coordinates) comes out from under a visible scroll button.
    void EnsureVisible(CKTKRibbonGroups* pGroups, CRect rcControl);
    void SetHighlightedGroup(CKTKRibbonGroup* pGroup) { m_pHighlightedGroup = pGroup; }
    CKTKCommandBar* GetScrollableParent() const { return m_pParent; }

    // Keyboard tips of the groups of a tab: every control, the option
    // button unless hidden for good, the popup button with "Z".
    void CreateGroupsKeyboardTips(CKTKRibbonTab* pTab);
    // The tips of one group, shown or not.
    void CreateGroupKeyboardTips(CKTKRibbonGroup* pGroup, BOOL bVisible);
    // Runs the completed tip of a control typed on this part's bar: a
    // control hidden only because its group is collapsed runs from the
    // group's popup (which first shows its own tips when bShowPopupTips), a
    // visible control runs where it is. Any other hidden control, such as
    // the popup button of a group that is not collapsed, runs nothing.
    void RunControlKeyboardTip(CKTKCommandBarKeyboardTip* pTip, CKTKControl* pControl, BOOL bShowPopupTips);
    // Whether RunControlKeyboardTip would run something for the tip; TRUE
    // for a tip that stands for no control (a tab).
    BOOL CanRunControlKeyboardTip(const CKTKCommandBarKeyboardTip* pTip) const;
    // Scrolls the group row so that the control is not under a scroll
    // button.
    virtual void EnsureVisible(CKTKControl* pControl) = 0;
    // One control's tip, placed by where the control lies in its group;
    // shown only when bGroupVisible is set and the control is visible
    // inside the group row.
    void CreateControlKeyboardTip(CKTKControl* pControl, const CString& strDefault, BOOL bGroupVisible);
    // Arrows between the controls of the bar by where they lie (codes 2,
    // 3, 8, 9), Return and Space on the selection (5, 10). FALSE leaves
    // the code to the bar.
    BOOL ProcessSpatialNavigation(int nCode);
    // The rectangle a control takes part in the arrows' search with.
    CRect GetNavigationRect(CKTKControl* pControl, BOOL bCurrent, int nCode) const;

protected:
    int m_nGroupsScrollPos = 0;
    CKTKCommandBar* m_pParent = nullptr;
    CControlGroupsScroll* m_pControlScrollGroupsLeft = nullptr;
    CControlGroupsScroll* m_pControlScrollGroupsRight = nullptr;
    CKTKRibbonGroup* m_pHighlightedGroup = nullptr;

private:
    // A control's copy in a group popup: for the tip of a control hidden
    // only because its group is collapsed, the group's popup button is
    // scrolled into view on its bar and opens the popup. FALSE for any
    // other tip; TRUE with pShown null when the popup did not open.
    BOOL OpenCollapsedControlTip(CKTKCommandBarKeyboardTip* pTip, CKTKControl* pControl,
                                 CKTKRibbonGroupPopupToolBar*& pPopup, CKTKControl*& pShown);
};
