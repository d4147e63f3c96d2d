#pragma once
// CKTKRibbonBackstageView: the full-window alternative to the system popup.
// Opened by the ribbon's system button, it covers the site window below the
// ribbon's tab row with a child window: a menu column of entries on the
// left and the page window of the chosen page entry to its right. Command
// entries execute and close the view; page entries show their page. While
// the view is open the site's other child windows are hidden and the
// ribbon's controls report themselves disabled. The view paints itself from
// the resource image set.

#include "framework/Gdi.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/foundation/HookManager.h"

class CKTKRibbonBackstageTab;
class CKTKRibbonBar;

// A menu entry that executes (after the view closed).
class CKTKRibbonBackstageCommand : public CKTKControl {
    DECLARE_SERIAL(CKTKRibbonBackstageCommand)
};

// A menu entry that shows its page window (a dialog or property page).
class CKTKRibbonBackstageTab : public CKTKControl {
    DECLARE_SERIAL(CKTKRibbonBackstageTab)

public:
    explicit CKTKRibbonBackstageTab(HWND hwndPage = nullptr) : m_hwndPage(hwndPage) {}

    void Copy(CKTKControl* pControl, BOOL bRecursive = FALSE) override;

    HWND GetPage() const { return m_hwndPage; }
    void SetPage(HWND hwndPage) { m_hwndPage = hwndPage; }
    // The page is never laid out smaller than this; the view scrolls
    // nothing, so a larger page is cut by the site.
    int GetMinPageWidth() const { return m_nMinPageWidth; }
    int GetMinPageHeight() const { return m_nMinPageHeight; }
    void SetMinPageSize(int nWidth, int nHeight)
    {
        m_nMinPageWidth = nWidth;
        m_nMinPageHeight = nHeight;
    }

private:
    HWND m_hwndPage;
    int m_nMinPageWidth = 0;
    int m_nMinPageHeight = 0;
};

// The code a page entry sends its site when its page becomes the shown one.
constexpr UINT KTK_BACKSTAGE_PAGE_ACTIVATED = 0x1100;

class CKTKRibbonBackstageView : public CKTKCommandBar {
    DECLARE_SERIAL(CKTKRibbonBackstageView)

public:
    explicit CKTKRibbonBackstageView(CKTKCommandBarsCollection* pCommandBars = nullptr);
    ~CKTKRibbonBackstageView() override;

    // Opens over the site; FALSE unless the control is the ribbon's system
    // button.
    BOOL Popup(CKTKControl* pSystemButton);
    // Closes the view (its window goes, the hidden windows come back).
    void Close() { SetTrackingMode(FALSE, TRUE, FALSE); }
    // Entering refreshes the ribbon's enabled states; leaving also destroys
    // the window and tells the site (message 10333).
    BOOL SetTrackingMode(int nMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    CKTKCommandBar* Clone(BOOL bRecursive = FALSE) override;
    // Dialog keys for the page windows; Escape in a multi-line edit closes
    // through IDCANCEL unless the view's own IDCANCEL child is disabled.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The page window of the active page entry, or null.
    CWnd* GetPageWindow() const;
    int IndexOf(CKTKControl* pControl) const;
    CKTKControl* GetFocusedControl() const { return m_pFocusedControl; }
    CKTKControl* GetHotControl() const { return m_pHotControl; }
    CKTKControl* GetActiveTab() const { return m_pActiveTab; }
    // The current entry; an enabled page entry also becomes the active one.
    void SetFocusedControl(CKTKControl* pControl);
    // Shows the entry's page in place of the previous one (property pages
    // hear OnKillActive and OnSetActive).
    void SetActiveTab(CKTKControl* pControl);
    // Closes the view, then the command runs.
    void ExecuteCommand(CKTKControl* pControl);
    // Places the view below the ribbon's tab row, the entries in the menu
    // column and the page beside it.
    void RecalcLayout();
    int GetMenuWidth() const { return m_nMenuWidth; }

    static BOOL IsCommand(const CKTKControl* pControl);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnDestroy();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    // The view's watch on its site window: closing, activation, moves and
    // keys.
    class CSiteHook : public CKTKHookManagerHookAble {
    public:
        explicit CSiteHook(CKTKRibbonBackstageView* pView) : m_pView(pView) {}
        int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

    private:
        CKTKRibbonBackstageView* m_pView;
    };

    BOOL CreateAndShow();
    void HideSiteWindows();
    void ShowHiddenWindows();
    CKTKRibbonBar* GetRibbonBar() const;
    // Every ribbon control asks its enabled state again.
    void RefreshRibbonEnabledStates();
    // The enabled entry at the point, or null.
    CKTKControl* HitTestEnabled(CPoint point) const;
    void MakeFonts();
    void DrawEntry(CDC* pDC, CKTKControl* pControl, COLORREF clrText);
    static void DrawEntryIcon(CDC* pDC, CKTKControl* pControl, CRect& rcText, BOOL bCommand);

    // An entry's 16-pixel icon and the gap after it.
    static constexpr int kEntryIconWidth = 16;
    static constexpr int kEntryIconGap = 7;

    int m_nMenuWidth = 0;
    CFont m_fontCommand;
    CFont m_fontPage;
    CKTKControl* m_pHotControl = nullptr;
    CKTKControl* m_pFocusedControl = nullptr;
    CKTKControl* m_pActiveTab = nullptr;
    CKTKControl* m_pSystemButton = nullptr;
    CArray<HWND, HWND> m_arrHiddenWindows;
    CSiteHook m_siteHook{this};
    HWND m_hwndHookedSite = nullptr;
};
