#pragma once
// CKTKRibbonControlTab: the ribbon's row of tabs. It is a control in the
// ribbon bar's list (keyboard navigation, tips, tracking and popups of the
// command bars work on it) and the tab manager of the ribbon tabs. It draws
// nothing itself; the ribbon places and draws it. While the ribbon is
// minimized it opens the selected tab's groups as its popup.

#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/tabs/TabManager.h"

class CKTKRibbonBar;
class CKTKRibbonTab;

// The strip's notification about a tab: the control's record and the tab.
struct NMKTKRIBBONTAB {
    NMHDR hdr;
    CKTKControl* pControl;
    CKTKRibbonTab* pItem;
};

class CKTKRibbonControlTab : public CKTKControlPopup, public CKTKTabManager {
    DECLARE_SERIAL(CKTKRibbonControlTab)

public:
    // The strip's notification after the selected tab changed.
    static constexpr UINT kNotifySelChanged = 100;

    CKTKRibbonControlTab();
    ~CKTKRibbonControlTab() override;

    // Control operations.
    // Always enabled.
    void SetEnabled(BOOL) override {}
    void SetFocused(BOOL bFocused) override;
    BOOL IsFocused() const override { return m_bFocused; }
    BOOL IsFocusable() const override { return TRUE; }
    void Draw(CDC*) override {}
    void ExecuteKeyboardTip() override { SetFocused(TRUE); }
    // Copies of the source strip's tabs.
    void Copy(CKTKControl* pControl, BOOL bRecursive = FALSE) override;
    // Tab clicks reach the tab manager through the ribbon.
    void OnClick(BOOL = FALSE, CPoint = CPoint(0, 0)) override {}
    // Left and Right move between tabs (no wrapping: the bar gets the key
    // at either end), Down goes to the groups, Return opens the groups of a
    // minimized ribbon.
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    // Opens only on a minimized ribbon with a tab selected.
    BOOL OnSetPopup(BOOL bPopup) override;
    BOOL OnSetSelected(int nSelected) override;
    void AdjustExcludeRect(CRect& rc, BOOL) override { rc.bottom -= 1; }
    // The "Tab" enumeration; loading replaces every tab.
    void DoPropExchange(CKTKPropExchange* pPX) override;

    // Tab-manager operations.
    void Reposition() override;
    CString GetItemTooltip(const CKTKTabManagerItem* pItem) const override;
    // The ribbon may veto; the groups of the new tab show, the site hears.
    void SetSelectedItem(CKTKTabManagerItem* pItem) override;
    CKTKTabPaintManager* GetPaintManager() const override;
    void RedrawControl(LPCRECT lpRect, BOOL bAnimate) override;
    BOOL DrawIcon(CDC* pDC, CPoint pt, CKTKTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const override;
    // In customization mode of a customizable ribbon the clicked tab also
    // becomes the customize selection.
    void OnItemClick(CKTKTabManagerItem* pItem) override;
    BOOL IsMouseLocked() const override;
    BOOL HasFocus() const override;

    // The strip's popup is open and tracking.
    BOOL IsPopupTracking() const;
    // A minimized ribbon's tab clicked: its groups in the popup.
    void ShowGroupsPopup(BOOL bKeyboard);
    CKTKRibbonBar* GetRibbonBar() const;
    CKTKRibbonTab* GetTab(int nIndex) const;
    // The site's answer to a notification about the tab.
    LRESULT NotifySiteWithData(UINT nCode, CKTKRibbonTab* pTab);

    // Screen readers: child k (from 1) is the tab at index k - 1.
    HRESULT get_accChildCount(LONG* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accSelect(LONG flagsSelect, VARIANT varChild) override;
    HRESULT accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

private:
    // The focus event of the tab at the index for screen readers.
    void NotifyFocus(int nIndex) const;
    // The tab a child id names: FALSE for an id out of range; null for the
    // strip itself.
    BOOL GetAccessibleTab(VARIANT varChild, CKTKRibbonTab*& pTab) const;

    BOOL m_bFocused = FALSE;
};
