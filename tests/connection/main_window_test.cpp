// The outer main window as start-up leaves it: which page and strip show,
// the tab switch, its smallest size, the start-up connect request, the
// application's main window, the Help command, and Enter and Escape typed
// on its pages.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "blend/BlendSetDlg.h"
#include "connection/MenuStrips.h"
#include "connection/ResetDeviceDlg.h"
#include "connection/WindowMessages.h"
#include "LayoutCheck.h"
#include "main_window_world.h"
#include "resources/fusion_ids.h"
#include "resources/mainwin_ids.h"
#include "resources/operations_ids.h"
#include "resources/wall_ids.h"
#include "settings_file_scope.h"
#include "wall/SplitWindowDlg.h"

namespace connection_test {
namespace {

// What shows for one outer tab: the four pages and the three strips.
struct TabCase {
    // Becomes the last part of the test's name, so it must be unique within its list and hold just
    // letters, digits and underscores.
    const char* name;
    int tab;
    // With all three strip flags false, as for the fusion tab, ExpectShown still wants one visible
    // child of the tab control, so that child is a window of another class.
    bool wall, fusion, correction, reset, mainStrip, outputStrip, otherStrip;
};

// The tests take their window from the same MainWindowWorld::Get(), so a test that switches the
// tab or resizes the window puts tab 0 and the former size back. StartsOnTheFirstTab relies on
// this when it runs after others.
class MainWindow : public testing::Test {
protected:
    MainWindowWorld& world = MainWindowWorld::Get();
    CT610MainDlg& dlg = world.MainDlg();

    HWND Tab() const { return ::GetDlgItem(dlg, IDC_MAIN_TAB); }

    // The strip windows under the tab row, found among the tab control's
    // children by their class.
    template <class TStrip>
    CWnd* Strip() const
    {
        for (HWND child = ::GetWindow(Tab(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            // FromHandlePermanent gives null for a child without a lasting MFC object. The cast of
            // null is null too, so the walk passes such a child by.
            CWnd* window = CWnd::FromHandlePermanent(child);
            if (dynamic_cast<TStrip*>(window))
                return window;
        }
        return nullptr;
    }

    // Setting the selection by message does not make a tab control send TCN_SELCHANGE. The
    // notification is therefore sent by hand, and since it is sent and not posted, the window has
    // handled it when this returns.
    void SelectTab(int tab)
    {
        TabCtrl_SetCurSel(Tab(), tab);
        NMHDR header{Tab(), IDC_MAIN_TAB, TCN_SELCHANGE};
        ::SendMessageW(dlg, WM_NOTIFY, IDC_MAIN_TAB, reinterpret_cast<LPARAM>(&header));
    }

    // Uses EXPECT throughout, so one wrong page does not hide the state of the others. The name
    // and the tab index are not looked at; the caller selects the tab first.
    void ExpectShown(const TabCase& c)
    {
        EXPECT_EQ(c.wall, Shown(dlg.GetSplitWindowDlg()));
        EXPECT_EQ(c.fusion, Shown(dlg.GetBlendSetDlg()));
        EXPECT_EQ(c.correction, Shown(dlg.GetCorrectionDlg()));
        EXPECT_EQ(c.reset, Shown(dlg.GetResetDeviceDlg()));
        EXPECT_EQ(c.mainStrip, Shown(Strip<CMFCMainFuncMenuDlg>()));
        EXPECT_EQ(c.outputStrip, Shown(Strip<COutputSetMenuDlg>()));
        EXPECT_EQ(c.otherStrip, Shown(Strip<COtherMenuDlg>()));
        // Every tab, the fusion tab's as well, covers the tab row's body
        // with one strip.
        int strips = 0;
        // IsWindowVisible also asks for visible parents, so the count is 1 only while the main
        // window itself is shown.
        for (HWND child = ::GetWindow(Tab(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            strips += ::IsWindowVisible(child) ? 1 : 0;
        EXPECT_EQ(1, strips);
    }
};

constexpr TabCase kStartUp{"StartUp", 0, true, false, false, false, true, false, false};

TEST_F(MainWindow, StartsOnTheFirstTabWithOnlyTheWallPageAndTheLauncherStrip)
{
    EXPECT_EQ(0, TabCtrl_GetCurSel(Tab()));
    EXPECT_EQ(4, TabCtrl_GetItemCount(Tab()));
    ExpectShown(kStartUp);
}

TEST_F(MainWindow, TabsNameTheirPagesInTheUiLanguage)
{
    // The texts are the English ones, in tab order, so the test needs the world to run with
    // English as its language.
    const wchar_t* expected[] = {L"Main function", L"Image fusion settings", L"Output settings", L"Other settings"};
    for (int i = 0; i < 4; ++i) {
        // Cleared on each round, so a failed TabCtrl_GetItem compares an empty text and not the
        // one of the tab before.
        wchar_t text[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        TabCtrl_GetItem(Tab(), i, &item);
        EXPECT_STREQ(expected[i], text) << "tab " << i;
    }
}

TEST_F(MainWindow, TabsShowTheirWholeTextsInBothWindows)
{
    layout_check::Options options;
    const HWND tabs[] = {Tab(), ::GetDlgItem(MainWindowWorld::Get().Correction(), IDC_FEATURE_TAB)};
    // The check runs on each tab control's parent, which can yield findings about other controls.
    // Those with the tab control's own id and a fault text that begins with "tab item" count here;
    // rfind with position 0 is a starts-with test.
    for (HWND tab : tabs)
        for (const auto& finding : layout_check::CheckWindow(::GetParent(tab), L"window", options))
            if (finding.controlId == ::GetDlgCtrlID(tab) && finding.fault.rfind(L"tab item", 0) == 0)
                ADD_FAILURE() << layout_check::Describe(finding);
}

class MainWindowTabs : public MainWindow, public testing::WithParamInterface<TabCase> {
protected:
    // Runs after a failed case as well, so each case starts from tab 0.
    void TearDown() override { SelectTab(0); }
};

TEST_P(MainWindowTabs, ShowOnePageAndItsStrip)
{
    SelectTab(GetParam().tab);
    ExpectShown(GetParam());
}

// The lambda turns the case name into the test name, for example
// Tabs/MainWindowTabs.ShowOnePageAndItsStrip/ImageFusion. Tab 0 is listed twice and needs two
// different names.
INSTANTIATE_TEST_SUITE_P(Tabs, MainWindowTabs, testing::Values(
    TabCase{"MainFunction", 0, true, false, false, false, true, false, false},
    TabCase{"ImageFusion", 1, false, true, false, false, false, false, false},
    TabCase{"OutputSettings", 2, false, false, true, false, false, true, false},
    TabCase{"OtherSettings", 3, false, false, false, true, false, false, true},
    TabCase{"BackToMainFunction", 0, true, false, false, false, true, false, false}),
    [](const testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

// The keyboard moves the selection; a click then still chooses any tab.
TEST_F(MainWindow, AClickChoosesATabAfterTheKeyboardMovedTheSelection)
{
    // Aims at the middle of the tab in the tab control's client coordinates: a tab from 60 to 120
    // is clicked at x = 90. The pump lets the click take effect before the next check.
    const auto click = [&](int tab) {
        RECT item{};
        TabCtrl_GetItemRect(Tab(), tab, &item);
        ui_test::PostClick(Tab(), POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        ui_test::PumpPending();
    };
    click(2);
    ASSERT_EQ(2, TabCtrl_GetCurSel(Tab()));
    // From tab 2 the right arrow goes to tab 3, the last one, so the click on tab 0 that follows
    // has to cross the whole row.
    ui_test::PostKey(Tab(), VK_RIGHT);
    ui_test::PumpPending();
    ASSERT_EQ(3, TabCtrl_GetCurSel(Tab()));
    click(0);
    EXPECT_EQ(0, TabCtrl_GetCurSel(Tab()));
    ExpectShown(kStartUp);
    SelectTab(0);
}

TEST_F(MainWindow, AnUnknownTabIndexChangesNothing)
{
    SelectTab(2);
    const TabCase outputSettings{"", 2, false, false, true, false, false, true, false};
    // An index of -1 leaves no tab selected, so the notification below reaches the window with a
    // selection that belongs to no page. The page and strip of tab 2 must stay.
    TabCtrl_SetCurSel(Tab(), -1);
    NMHDR header{Tab(), IDC_MAIN_TAB, TCN_SELCHANGE};
    ::SendMessageW(dlg, WM_NOTIFY, IDC_MAIN_TAB, reinterpret_cast<LPARAM>(&header));
    ExpectShown(outputSettings);
    SelectTab(0);
}

TEST_F(MainWindow, PagesFillThePlaceholderAndFollowTheWindowSize)
{
    CRect before;
    dlg.GetWindowRect(&before);
    dlg.SetWindowPos(nullptr, 0, 0, before.Width() + 80, before.Height() + 60, SWP_NOMOVE | SWP_NOZORDER);
    ui_test::PumpPending();
    CRect frame;
    ::GetWindowRect(::GetDlgItem(dlg, IDC_PAGE_FRAME), &frame);
    // Both rectangles start in screen coordinates and are brought into the outer window's client
    // area, so they can be compared side by side.
    dlg.ScreenToClient(&frame);
    // Hidden pages have a window rectangle too, so all four are measured although one shows. This
    // way a page already has the right size when its tab is chosen.
    for (CWnd* page : {static_cast<CWnd*>(dlg.GetSplitWindowDlg()), static_cast<CWnd*>(dlg.GetCorrectionDlg()),
                       static_cast<CWnd*>(dlg.GetBlendSetDlg()), static_cast<CWnd*>(dlg.GetResetDeviceDlg())}) {
        CRect rect;
        page->GetWindowRect(&rect);
        dlg.ScreenToClient(&rect);
        EXPECT_EQ(frame, rect);
    }
    dlg.SetWindowPos(nullptr, 0, 0, before.Width(), before.Height(), SWP_NOMOVE | SWP_NOZORDER);
    ui_test::PumpPending();
}

TEST_F(MainWindow, ShrinksBelowItsTemplateButKeepsNinePixelsOfClientHeight)
{
    CRect before;
    dlg.GetWindowRect(&before);
    // An outer height of 1 leaves no room for a client area, so the client height found below can
    // only come from a limit on the window's size.
    dlg.SetWindowPos(nullptr, 0, 0, 200, 1, SWP_NOMOVE | SWP_NOZORDER);
    ui_test::PumpPending();
    CRect window;
    dlg.GetWindowRect(&window);
    CRect client;
    dlg.GetClientRect(&client);
    // Compares with the old width and not with 200, since the window may stop at a wider minimum.
    EXPECT_LT(window.Width(), before.Width());
    EXPECT_GE(client.Height(), 9);
    dlg.SetWindowPos(nullptr, 0, 0, before.Width(), before.Height(), SWP_NOMOVE | SWP_NOZORDER);
    ui_test::PumpPending();
}

TEST_F(MainWindow, MakesTheCorrectionWindowTheApplicationsMainWindow)
{
    // AfxGetMainWnd normally hands out m_pMainWnd, so code that asks MFC for the main window gets
    // the correction page and not the outer dialog.
    EXPECT_EQ(world.App().m_pMainWnd, dlg.GetCorrectionDlg());
    EXPECT_EQ(world.App().GetSplitWindowDlg(), dlg.GetSplitWindowDlg());
    // The correction window is a page of the outer window, not of its tab row.
    EXPECT_EQ(dlg.GetSafeHwnd(), ::GetParent(dlg.GetCorrectionDlg()->GetSafeHwnd()));
}

TEST_F(MainWindow, AsksForTheStartUpConnectOnceAtTheFirstShowing)
{
    const auto& requests = world.StartUpConnects();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(0u, requests[0].wParam);
    EXPECT_EQ(0, requests[0].lParam);
    const HWND connectDlg = world.Correction().m_connectDlg.GetSafeHwnd();
    // Compares counts before and after, so requests that arrived earlier do not matter. Hiding and
    // showing again repeats the show message, which must not add another request.
    const size_t takenBefore = world.Taken(connectDlg, WM_AUTO_CONNECT).size();
    dlg.ShowWindow(SW_HIDE);
    dlg.ShowWindow(SW_SHOWNOACTIVATE);
    ui_test::PumpPending(200);
    EXPECT_EQ(takenBefore, world.Taken(connectDlg, WM_AUTO_CONNECT).size());
}

TEST_F(MainWindow, RecordsTheRunningWarpThread)
{
    ASSERT_NE(nullptr, world.App().m_pCorrectionThread);
    // A thread handle is signalled once the thread ends. A wait of 0 ms only polls it, and
    // WAIT_TIMEOUT means the thread still runs.
    EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(world.App().m_pCorrectionThread->m_hThread, 0));
}

TEST_F(MainWindow, HelpWithoutAHelpFileNeitherHangsNorCrashes)
{
    const size_t boxes = world.Boxes().size();
    // Tries the command by two routes: straight at the application, where TRUE means a handler
    // took it, and then as a menu command sent to the window.
    EXPECT_TRUE(world.App().OnCmdMsg(ID_HELP, CN_COMMAND, nullptr, nullptr));
    ::SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
    ui_test::PumpPending();
    EXPECT_TRUE(::IsWindow(dlg));
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(boxes, world.Boxes().size());
}

// Enter or Escape typed on a control of a tab: the page is a control of the
// outer window, and its dialog keys would reach the outer window as OK and
// Cancel.
struct TypedKeyCase {
    const char* name;
    int tab;
    UINT key;
    // The control that has the focus: a page's control by id, or the tab row.
    CWnd* (*page)(CT610MainDlg&);
    int control;
};

// Without this, googletest would print the bytes of the struct, pointers included, in place of a
// readable name.
void PrintTo(const TypedKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

CWnd* WallPage(CT610MainDlg& main) { return main.GetSplitWindowDlg(); }
CWnd* FusionPage(CT610MainDlg& main) { return main.GetBlendSetDlg(); }
CWnd* ResetPage(CT610MainDlg& main) { return main.GetResetDeviceDlg(); }
// The tab row is a child of the outer window itself, so for its cases the outer window stands in
// as the page.
CWnd* OuterWindow(CT610MainDlg& main) { return &main; }

class TypedKeys : public MainWindow, public testing::WithParamInterface<TypedKeyCase> {
protected:
    // Runs before settings_ is destroyed, so the switch back to tab 0 still happens inside the
    // settings scope.
    void TearDown() override { SelectTab(0); }
    // Revise writes the logical grid into the settings file.
    SettingsFileScope settings_;
};

TEST_P(TypedKeys, NeverCloseTheMainWindow)
{
    const TypedKeyCase& c = GetParam();
    SelectTab(c.tab);
    CWnd* control = c.page(dlg)->GetDlgItem(c.control);
    ASSERT_NE(nullptr, control);
    control->SetFocus();
    // The key has to come through the message queue, because dialog keys are translated in the
    // message loop. A key sent straight to the control would skip that step and prove nothing.
    ui_test::PostKey(control->GetSafeHwnd(), c.key);
    ui_test::PumpPending();
    // Ending the dialog hides it.
    EXPECT_TRUE(Shown(&dlg));
}

INSTANTIATE_TEST_SUITE_P(Pages, TypedKeys, testing::Values(
    TypedKeyCase{"EnterInTheWallGridColumns", 0, VK_RETURN, WallPage, IDC_WALL_GRID_COLUMNS},
    TypedKeyCase{"EnterInTheWallPositionX", 0, VK_RETURN, WallPage, IDC_WALL_X},
    TypedKeyCase{"EscapeOnTheSourceTree", 0, VK_ESCAPE, WallPage, IDC_WALL_SOURCE_TREE},
    TypedKeyCase{"EscapeOnTheFusionTree", 1, VK_ESCAPE, FusionPage, IDC_FUSION_OUTPUT_TREE},
    TypedKeyCase{"EnterOnTheFusionApplyButton", 1, VK_RETURN, FusionPage, IDOK},
    TypedKeyCase{"EscapeOnTheResetPage", 3, VK_ESCAPE, ResetPage, IDC_RESET_ALL_BOARDS},
    TypedKeyCase{"EnterOnTheResetPage", 3, VK_RETURN, ResetPage, IDC_RESET_ALL_BOARDS},
    TypedKeyCase{"EscapeOnTheTabRow", 1, VK_ESCAPE, OuterWindow, IDC_MAIN_TAB},
    TypedKeyCase{"EnterOnTheTabRow", 0, VK_RETURN, OuterWindow, IDC_MAIN_TAB}),
    [](const testing::TestParamInfo<TypedKeyCase>& info) { return std::string(info.param.name); });

// The clicks a window's children report to it (BN_CLICKED), in order,
// while the recorder lives.
class ClickRecorder {
public:
    explicit ClickRecorder(HWND parent)
    {
        // The hook procedure is static and gets no pointer to the recorder, so its state is static
        // and one recorder at a time can live. Parent and list are set before the hook goes in.
        s_parent = parent;
        s_clicked.clear();
        // WH_CALLWNDPROC sees sent messages, which is how a button reports to its parent. The hook
        // covers the current thread alone, so the recorder must be made on the thread that owns
        // the window.
        m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &Record, nullptr, ::GetCurrentThreadId());
    }
    ~ClickRecorder() { ::UnhookWindowsHookEx(m_hook); }
    ClickRecorder(const ClickRecorder&) = delete;
    ClickRecorder& operator=(const ClickRecorder&) = delete;

    const std::vector<int>& Clicked() const { return s_clicked; }

private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // The code is tested first, since lParam is known to point to a CWPSTRUCT only for
        // HC_ACTION. In WM_COMMAND the high word of wParam is the notification and the low word
        // the control's id.
        if (code == HC_ACTION && call->hwnd == s_parent && call->message == WM_COMMAND &&
            HIWORD(call->wParam) == BN_CLICKED)
            s_clicked.push_back(LOWORD(call->wParam));
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline HWND s_parent = nullptr;
    static inline std::vector<int> s_clicked;
    HHOOK m_hook = nullptr;
};

// Enter on a focused push button of a page presses it, as in any dialog,
// once; Space does as well. The window stays.
class ButtonKeys : public TypedKeys {};

TEST_P(ButtonKeys, PressTheFocusedButtonOnce)
{
    const TypedKeyCase& c = GetParam();
    SelectTab(c.tab);
    CWnd* page = c.page(dlg);
    CWnd* button = page->GetDlgItem(c.control);
    ASSERT_NE(nullptr, button);
    button->SetFocus();
    // Made after the tab switch and the focus change, so clicks reported during those steps are
    // not counted.
    ClickRecorder clicks(page->GetSafeHwnd());
    ui_test::PostKey(button->GetSafeHwnd(), c.key);
    ui_test::PumpPending();
    // Comparing the whole list catches a key that does nothing (empty), one that presses twice
    // (the id two times) and one that presses another button.
    EXPECT_EQ(std::vector<int>{c.control}, clicks.Clicked());
    EXPECT_TRUE(Shown(&dlg));
}

// Space is handled by the button itself, while Enter goes through the dialog's key handling, so
// the reset button is tried with both.
INSTANTIATE_TEST_SUITE_P(Pages, ButtonKeys, testing::Values(
    TypedKeyCase{"EnterOnTheWallRevise", 0, VK_RETURN, WallPage, IDC_WALL_REVISE},
    TypedKeyCase{"EnterOnTheFusionApply", 1, VK_RETURN, FusionPage, IDOK},
    TypedKeyCase{"EnterOnTheResetButton", 3, VK_RETURN, ResetPage, IDC_RESET_BUTTON},
    TypedKeyCase{"SpaceOnTheResetButton", 3, VK_SPACE, ResetPage, IDC_RESET_BUTTON}),
    [](const testing::TestParamInfo<TypedKeyCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace connection_test
