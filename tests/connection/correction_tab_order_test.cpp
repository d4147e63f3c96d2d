// Tab from the outer window's tab row walks into the correction window,
// through the shown geometry page and into its view, whose arrow keys then
// move the page's point; the next Tab leaves the page again.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "UiTestSupport.h"
#include "core/QUADRELLEApp.h"
#include "geometry/PlaneSnapshot.h"
#include "geometrypages/GeometryView.h"
#include "geometrypages/KD4PointDialog.h"
#include "geometrypages/KD4PointView.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "geometrypages/KDComplexCurveView.h"
#include "geometrypages/KDCurveDialog.h"
#include "geometrypages/KDCurvePointView.h"
#include "geometrypages/KDDensityDialog.h"
#include "geometrypages/KDDensityPointView.h"
#include "main_window_world.h"
#include "resources/mainwin_ids.h"

namespace connection_test {
namespace {

// Zero-based place in the outer tab row. The correction window has to be on the visible outer
// page, because keyboard navigation passes over hidden controls.
constexpr int kOutputSettingsTab = 2;
// More presses than the correction window has controls to stop at.
constexpr int kMostPresses = 80;

// The plane table is held as a pointer to member, so the constant list below needs no application
// object; the test applies it with app.*c.planes.
struct GeometryPageCase {
    const char* name;
    int page;
    CDoublePointArray* (CQUADRELLEApp::*planes)[kChannelTableSize];
    CGeometryView* (*view)(CDialog&);
};

// The cast is unchecked, so the page number and the template argument in a row of kGeometryPages
// must name the same dialog.
template <class TPage>
CGeometryView* ViewOf(CDialog& page)
{
    return static_cast<TPage&>(page).GetView();
}

const GeometryPageCase kGeometryPages[] = {
    {"four-point", kPage4Point, &CQUADRELLEApp::m_fourPointGrids, ViewOf<CKD4PointDialog>},
    {"curve", kPageCurve, &CQUADRELLEApp::m_curveGrids, ViewOf<CKDCurveDialog>},
    {"density", kPageDensity, &CQUADRELLEApp::m_densityGrids, ViewOf<CKDDensityDialog>},
    {"multi-point", kPageComplexCurve, &CQUADRELLEApp::m_multiPointGrids, ViewOf<CKDComplexCurveDialog>},
};

class CorrectionTabOrder : public testing::Test {
protected:
    MainWindowWorld& world = MainWindowWorld::Get();
    CT610MainDlg& main = world.MainDlg();
    CQUADRELLEDlg& dlg = world.Correction();

    void TearDown() override
    {
        // SetCurSel only moves the mark on the tab row; ShowPage changes the window shown, so both
        // are needed.
        dlg.m_featureTabs.SetCurSel(0);
        dlg.m_featureTabs.ShowPage(0);
        SelectOuterTab(0);
        ui_test::PumpPending();
    }

    void SelectOuterTab(int tab)
    {
        HWND row = ::GetDlgItem(main, IDC_MAIN_TAB);
        TabCtrl_SetCurSel(row, tab);
        // TabCtrl_SetCurSel sends no TCN_SELCHANGE to the parent, so the notification of a click
        // is sent by hand.
        NMHDR header{row, IDC_MAIN_TAB, TCN_SELCHANGE};
        ::SendMessageW(main, WM_NOTIFY, IDC_MAIN_TAB, reinterpret_cast<LPARAM>(&header));
    }

    void ShowOnly(int number)
    {
        // Visibility alone changes here, not the selected feature tab. Pages whose window has not
        // been created are passed over.
        for (auto& [page, window] : dlg.m_featureTabs.m_pages)
            if (window->GetSafeHwnd())
                window->ShowWindow(page == number ? SW_SHOW : SW_HIDE);
    }

    static void PressTab()
    {
        ui_test::PostKey(::GetFocus(), VK_TAB);
        ui_test::PumpPending();
    }
};

TEST_F(CorrectionTabOrder, TabWalksFromTheTabRowIntoEachGeometryViewAndOnOutOfThePage)
{
    SelectOuterTab(kOutputSettingsTab);
    for (const GeometryPageCase& c : kGeometryPages) {
        SCOPED_TRACE(c.name);
        CDialog& page = *dlg.m_featureTabs.PageWindow(c.page);
        ShowOnly(c.page);
        const HWND view = c.view(page)->GetSafeHwnd();
        ::SetFocus(::GetDlgItem(main, IDC_MAIN_TAB));
        // The press limit turns a focus that circles without reaching the view into a failed
        // assertion instead of an endless loop.
        for (int press = 0; press < kMostPresses && ::GetFocus() != view; ++press)
            PressTab();
        ASSERT_EQ(view, ::GetFocus());

        CQUADRELLEApp& app = world.App();
        const CDoublePointArray* plane = app.GridPlane(app.*c.planes, app.m_currentChannel);
        // Taken before the key is posted, so that a difference afterwards can only come from the
        // arrow key moving a point of the current channel.
        const PlaneSnapshot before(plane);
        ui_test::PostKey(view, VK_DOWN);
        ui_test::PumpPending();
        EXPECT_TRUE(before.Differs(plane));

        PressTab();
        // Leaving the page may lead to another control of the correction window or round to the
        // outer tab row; either is accepted.
        EXPECT_FALSE(::IsChild(page, ::GetFocus()));
        EXPECT_TRUE(::IsChild(dlg, ::GetFocus()) || ::GetFocus() == ::GetDlgItem(main, IDC_MAIN_TAB));
    }
}

} // namespace
} // namespace connection_test
