#pragma once
// CMyTabCtrl: the correction window's feature tab control. It owns the
// fifteen feature pages, keeps them by fixed number, places them inside
// itself and shows a tab for each feature the selected output offers.

#include <map>

#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"

struct DeviceState;

// Feature pages by number.
enum FeaturePage : int {
    kPageSplitWindow = 0,
    kPageTimingSet = 1,
    kPageImageRotation = 2,
    kPage4Point = 3,
    kPageCurve = 4,
    kPageDensity = 5,
    kPageComplexCurve = 6,
    kPageBlend = 7,
    kPageBlackLevel = 8,
    kPageColorCorrect = 9,
    kPagePassivation = 10,
    kPageResetDevice = 11,
    kPageRunningState = 12,
    kPageScreenTimingSet = 13,
    kPageImageTest = 14,
    kFeaturePageCount = 15,
};

class CMyTabCtrl : public CTabCtrl {
public:
    CMyTabCtrl();
    ~CMyTabCtrl() override;

    CMyTabCtrl(const CMyTabCtrl&) = delete;
    CMyTabCtrl& operator=(const CMyTabCtrl&) = delete;

    // The page windows, children of this control; page 2 shown.
    void CreatePages();
    void LayoutPages();
    // The tabs of the output at `selectedRow` of the device state's lists.
    void RebuildTabs(const DeviceState& state, int selectedRow);
    // Shows the page of tab `tabIndex`; the selection is not changed.
    void ShowPage(int tabIndex);
    // Shows and selects the tab with this text, else the first tab.
    void SelectPageByName(const CString& name);
    void StoreViewSizes();
    void RefreshKeyPointValues();
    void ResetGeometryGrids();

    // The page with number `number` as its own class.
    template <class TPage>
    TPage* Page(int number) const
    {
        return static_cast<TPage*>(m_pages.at(number));
    }
    CDialog* PageWindow(int number) const { return m_pages.at(number); }
    int GetKeyTargetPage() const { return m_keyTargetPage; }

    std::map<int, CDialog*> m_pages;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void AddTab(int page, UINT textId);

    // Keystrokes of the correction window go to this page.
    int m_keyTargetPage = 0;
};
