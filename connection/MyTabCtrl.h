#pragma once
// CMyTabCtrl: the correction window's feature tab control. It owns the
// fifteen feature pages, keeps them by fixed number, places them inside
// itself and shows a tab for each feature the selected output offers.
// Some pages' windows are made with the control (see kPagesMadeAtOnce);
// every other page's window is made when it is first shown or its window is
// first asked for. Until then its operations keep what they are given, and
// the page shows it when made.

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

    // The windows of the pages made at once, children of this control.
    void CreatePages();
    void LayoutPages();
    // The tabs of the output at `selectedRow` of the device state's lists.
    void RebuildTabs(const DeviceState& state, int selectedRow);
    // Shows the page of tab `tabIndex`, focused when it can be seen; the
    // selection is not changed.
    void ShowPage(int tabIndex);
    // Shows and selects the tab with this text, else the first tab; the page
    // shown is focused when it can be seen.
    void SelectPageByName(const CString& name);
    void StoreViewSizes();
    void RefreshKeyPointValues();
    void ResetGeometryGrids();

    // The page with number `number` as its own class; its window may not
    // be made yet.
    template <class TPage>
    TPage* Page(int number) const
    {
        return static_cast<TPage*>(m_pages.at(number));
    }
    // The page with its window, made now when it is not yet.
    CDialog* PageWindow(int number);
    bool IsPageMade(int number) const { return m_pages.at(number)->GetSafeHwnd() != nullptr; }
    int GetKeyTargetPage() const { return m_keyTargetPage; }

    std::map<int, CDialog*> m_pages;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void AddTab(int page, UINT textId);
    // Makes the window of `page` (hidden, in its place) unless it exists.
    void MakePage(int number);
    void MakePage(CDialog* page);
    void PlacePage(CDialog& page);
    // Gives the shown page the focus when the operator can see it.
    void FocusShownPage(CDialog& page);
    void HideAllPages();

    // Keystrokes of the correction window go to this page.
    int m_keyTargetPage = 0;
};
