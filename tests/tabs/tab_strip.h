#pragma once
// A tab strip for the tests: it lays itself out in its area through a
// memory DC (no window needed), logs what it is told, and draws with a look
// whose row height and item widths the test fixes and which records what
// it draws.

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "toolkit/tabs/TabAppearanceSetPropertyPage.h"
#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabPaintManager.h"

// The property-page look with a fixed text height, item widths set by the
// test (items without one are measured), and a record of the items and
// texts it drew.
class TestLook : public CKTKTabPaintManager::CAppearanceSetPropertyPage {
public:
    static constexpr int kTextHeight = 18;

    void RefreshMetrics() override { m_nTextHeight = kTextHeight; }
    int GetItemWidth(CDC* pDC, CKTKTabManagerItem* pItem) override;
    void DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem) override;
    void DrawText(CDC* pDC, CKTKTabManager* pManager, const CString& strText, LPRECT lpRect, UINT nFormat) override;

    struct Text {
        CString text;
        UINT format;
        CRect rect;
    };

    std::map<const CKTKTabManagerItem*, int> widths;
    std::vector<int> drawnItems;
    std::vector<Text> drawnTexts;
};

class TestStrip : public CKTKTabManager {
public:
    explicit TestStrip(CKTKTabPaintManager& paintManager, CRect area = CRect(0, 0, 240, 240));
    ~TestStrip() override;

    void Reposition() override;
    CKTKTabPaintManager* GetPaintManager() const override { return m_pPaintManager; }
    void RedrawControl(LPCRECT, BOOL) override { ++redraws; }
    BOOL DrawIcon(CDC*, CPoint, CKTKTabManagerItem*, BOOL, CSize&) const override { return FALSE; }
    void Scroll(BOOL bForward) override;
    void OnItemClick(CKTKTabManagerItem* pItem) override;
    BOOL OnBeforeItemClick(CKTKTabManagerItem* pItem) override;
    void OnItemSwapped(CKTKTabManagerItem* pItem, CKTKTabManagerItem* pOtherItem) override;
    void OnItemReordered(CKTKTabManagerItem* pItem, int nOldIndex, int nNewIndex) override;
    void OnNavigateButtonCommand(UINT nID) override;

    // Items of the captions; with a look, widths where given (0: measured).
    void AddItems(std::initializer_list<const wchar_t*> captions, std::initializer_list<int> widths = {});
    TestLook* Look() const;
    // The item under the mouse, as hot tracking would set it (-1: none).
    void SetHot(int nIndex) { m_pHighlighted = nIndex >= 0 ? GetItem(nIndex) : nullptr; }
    void SetHotButton(CKTKTabManagerNavigateButton* pButton) { m_pHighlightedNavigateButton = pButton; }

    CRect area;
    int repositions = 0;
    int redraws = 0;
    // Tick counts of the scroll steps.
    std::vector<DWORD> scrolls;
    std::vector<std::string> log;
    // Runs after a click is logged and done, as a program's handler would;
    // it may delete the strip.
    std::function<void(CKTKTabManagerItem*)> onItemClick;
    // Runs after a swap is logged, as a program's handler would; it may
    // delete the strip.
    std::function<void(CKTKTabManagerItem*)> onItemSwapped;
    // Runs before a click, as a program's handler would, and answers for
    // it; it may delete the strip.
    std::function<BOOL(CKTKTabManagerItem*)> onBeforeItemClick;

private:
    CKTKTabPaintManager* m_pPaintManager;
    CDC m_dc;
};

// A popup window on the virtual display for the loops that need a window
// (capture, right-to-left layout, hover); shown without activation unless
// asked to be the foreground window.
class HostWindow {
public:
    explicit HostWindow(DWORD dwExStyle = 0, bool bForeground = false);
    ~HostWindow();

    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    HWND Handle() const { return m_hWnd; }
    // Puts the real pointer over a client point, so whatever mouse
    // message the system makes up agrees with the posted ones.
    void PointAt(CPoint pt) const;

private:
    HWND m_hWnd = nullptr;
};
