// The wall the operator sees is the wall the program acts on: on a processor
// with two walls, whatever chose the wall last (a click on a wall button, the
// refresh, a reconnection, the wall page's sub-screen menu), exactly that
// wall's button shows pressed, the wall page draws that wall, and the
// commands of the wall page and of the scene dialogs name it. The program's
// outer main window runs as start-up makes it and connects by itself; the
// operator's steps are real clicks and keys on the test display.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "LoopbackAddress.h"
#include "RealInput.h"
#include "UiTestSupport.h"
#include "connection/MyTabCtrl.h"
#include "connection/QUADRELLEDlg.h"
#include "connection/T610MainDlg.h"
#include "connection/TZQCONNECTCONIFG.h"
#include "connection/WindowMessages.h"
#include "core/ScreenWallManager.h"
#include "device_records.h"
#include "resources/connection_ids.h"
#include "resources/mainwin_ids.h"
#include "resources/operations_ids.h"
#include "resources/wall_ids.h"
#include "settings_file_scope.h"
#include "simulator.h"
#include "timingpages/ScreenTimingSetDlg.h"
#include "wall/ChosenScreen.h"
#include "wall/SplitWindowDlg.h"

namespace connection_test {
namespace {

constexpr const char* kWallChoiceAddress = QUADRELLE_TEST_ADDRESS(95);
constexpr int kMainFunctionOuterTab = 0;
constexpr int kOutputSettingsOuterTab = 2;

class WallChoice : public testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override
    {
        OpenApp(link_test::ShortTcpTimings());
        procsim::SimulatorOptions options;
        options.address = kWallChoiceAddress;
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        ASSERT_EQ(2u, options.profile.walls.size());
        WriteTcpSettings(kWallChoiceAddress);
        main_ = std::make_unique<CT610MainDlg>();
        app_->m_pMainDlg = main_.get();
        ASSERT_TRUE(ui_test::ShowModeless(*main_, IDD_T610_MAIN));
        main_->SetWindowPos(&CWnd::wndTop, 20, 20, 0, 0, SWP_NOSIZE);
        ::SetForegroundWindow(main_->m_hWnd);
        ui_test::PumpPending();
        // Start-up asks for the connection once per process, and these tests'
        // shared main window had that request: asked here as start-up does.
        ::PostMessageW(Correction().m_connectDlg.GetSafeHwnd(), WM_AUTO_CONNECT, 0, 0);
        ASSERT_TRUE(ui_test::PumpUntil([&] { return app_->m_deviceLink.IsConnectionOpen(); }, 20000));
        ui_test::PumpPending(200);
        ASSERT_EQ(2, CScreenWallManager::GetInstance()->GetWallCount());
    }

    void TearDown() override
    {
        ::UnhookWindowsHookEx(releaseHook_);
        if (main_ && main_->GetSafeHwnd())
            main_->DestroyWindow();
        main_.reset();
        if (app_) {
            app_->m_pMainDlg = nullptr;
            app_->m_pMainWnd = nullptr;
        }
        CloseApp();
        simulator_.Stop();
        ForgetDeviceRecords();
    }

    CQUADRELLEDlg& Correction() { return *main_->GetCorrectionDlg(); }
    CSplitWindowDlg& WallPage() { return *main_->GetSplitWindowDlg(); }

    // The operator's hands: input given from a thread of its own while this
    // thread takes it (a menu's loop among it), done once this thread has
    // taken `releases` button and key releases and handled what they caused.
    void Hands(int releases, const std::function<void()>& input)
    {
        const LONG wanted = s_releases + releases;
        EXPECT_TRUE(ui_test::PumpWhileOnThread(input));
        EXPECT_TRUE(ui_test::PumpUntil([&] { return s_releases >= wanted; }, 20000));
        ui_test::PumpPending(100);
    }

    // Points and windows are found here, before the hands move.
    POINT OuterTab(int tab)
    {
        const HWND row = ::GetDlgItem(*main_, IDC_MAIN_TAB);
        RECT item{};
        TabCtrl_GetItemRect(row, tab, &item);
        return real_input::OnScreen(row, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    }

    // A click on the outer tab, then, once its page shows, on a window of
    // the page (a click goes to the window under the pointer when given).
    void ClickOn(int tab, HWND window)
    {
        const POINT tabPoint = OuterTab(tab);
        const POINT at = real_input::CentreOf(window);
        Hands(1, [=] { real_input::ClickAt(tabPoint); });
        Hands(1, [=] { real_input::ClickAt(at); });
    }

    void ClickWall(int wall)
    {
        ClickOn(kOutputSettingsOuterTab, ::GetDlgItem(Correction(), wall == 1 ? IDC_SCREEN1 : IDC_SCREEN2));
    }

    void ClickRefresh()
    {
        HWND refresh = nullptr;
        const HWND row = ::GetDlgItem(*main_, IDC_MAIN_TAB);
        for (HWND strip = ::GetWindow(row, GW_CHILD); strip && !refresh; strip = ::GetWindow(strip, GW_HWNDNEXT))
            if (::GetDlgItem(strip, IDC_STRIP_SCENE_LOADING))
                refresh = ::GetDlgItem(strip, IDC_STRIP_REFRESH);
        ASSERT_NE(nullptr, refresh);
        ClickOn(kMainFunctionOuterTab, refresh);
    }

    // The connection dialog's button twice: disconnected, then connected
    // and the processor read again.
    void ClickReconnect()
    {
        CTZQCONNECTCONIFG& dialog = Correction().m_connectDlg;
        Correction().ShowConnectionDialog();
        ui_test::PumpPending(200);
        const POINT button = real_input::CentreOf(dialog.GetDlgItem(IDC_CONNECT_BUTTON)->GetSafeHwnd());
        Hands(1, [=] { real_input::ClickAt(button); });
        ASSERT_FALSE(app_->m_deviceLink.IsConnectionOpen());
        Hands(1, [=] { real_input::ClickAt(button); });
        ASSERT_TRUE(app_->m_deviceLink.IsConnectionOpen());
    }

    // "Signal Source1" or "Signal Source2" of the menu under the wall page's
    // third header button.
    void ChooseFromSubScreenMenu(int wall)
    {
        const POINT tabPoint = OuterTab(kMainFunctionOuterTab);
        const POINT header = real_input::OnScreen(WallPage(), POINT{200, 10});
        Hands(1, [=] { real_input::ClickAt(tabPoint); });
        Hands(2 + wall, [=] {
            real_input::ClickAt(header);
            ::Sleep(500);
            for (int i = 0; i < wall; ++i)
                real_input::PressKey(VK_DOWN);
            real_input::PressKey(VK_RETURN);
        });
    }

    // The wall letters of two commands the wall page sends: "clear window"
    // (the wall it draws) and a drop of output 1 onto the first cell (the
    // wall the screen selector names).
    std::string LettersSent()
    {
        simulator_.ClearRecord();
        ClickOn(kMainFunctionOuterTab, WallPage().GetDlgItem(IDC_WALL_CLEAR)->GetSafeHwnd());
        const HWND tree = WallPage().GetDlgItem(IDC_WALL_OUTPUT_TREE)->GetSafeHwnd();
        for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextSibling(tree, item)) {
            TVITEMW data{};
            data.mask = TVIF_PARAM;
            data.hItem = item;
            TreeView_GetItem(tree, &data);
            if (data.lParam == 1)
                TreeView_SelectItem(tree, item);
        }
        const std::vector<RECT>& cells = WallPage().GetCellRects();
        EXPECT_FALSE(cells.empty());
        if (!cells.empty()) {
            POINT point{(cells[0].left + cells[0].right) / 2, (cells[0].top + cells[0].bottom) / 2};
            ::MapWindowPoints(WallPage(), tree, &point, 1);
            static_cast<CDragEventListener&>(WallPage()).OnDrop(point.x, point.y, nullptr);
        }
        std::string letters;
        for (const procsim::RecordedFrame& frame : simulator_.Frames()) {
            if (frame.bytes.rfind("<SHUT,255", 0) == 0)
                letters += frame.bytes.substr(9, 1);
            else if (frame.bytes.rfind("<SOPS,1", 0) == 0)
                letters += frame.bytes.substr(7, 1);
        }
        return letters;
    }

    static LRESULT CALLBACK CountReleases(int code, WPARAM removal, LPARAM lParam)
    {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && removal == PM_REMOVE && (msg->message == WM_LBUTTONUP || msg->message == WM_KEYUP))
            ++s_releases;
        return ::CallNextHookEx(nullptr, code, removal, lParam);
    }

    static inline LONG s_releases = 0;
    HHOOK releaseHook_ = ::SetWindowsHookExW(WH_GETMESSAGE, CountReleases, nullptr, ::GetCurrentThreadId());
    procsim::Simulator simulator_;
    SettingsFileScope settings_;
    std::unique_ptr<CT610MainDlg> main_;
};

TEST_F(WallChoice, TheWallShownPressedIsTheWallDrawnAndTheWallCommandsGoTo)
{
    struct Case {
        const char* name;
        std::function<void()> steps;
        int wall;
    };
    const Case cases[] = {
        {"Wall 2, then refresh", [&] { ClickWall(2); ClickRefresh(); }, 1},
        {"Wall 2, then a reconnection", [&] { ClickWall(2); ClickReconnect(); }, 1},
        {"a second click on the pressed Wall 1", [&] { ClickWall(1); ClickWall(1); }, 1},
        {"Wall 2, then Wall 1", [&] { ClickWall(2); ClickWall(1); }, 1},
        {"Wall 2 clicked twice", [&] { ClickWall(2); ClickWall(2); }, 2},
        {"the wall page's Signal Source2", [&] { ChooseFromSubScreenMenu(2); }, 2},
        {"the wall page's Signal Source1 after Wall 2", [&] { ClickWall(2); ChooseFromSubScreenMenu(1); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.steps();
        const bool wallA = c.wall == 1;
        EXPECT_EQ(wallA ? BST_CHECKED : BST_UNCHECKED, Correction().IsDlgButtonChecked(IDC_SCREEN1));
        EXPECT_EQ(wallA ? BST_UNCHECKED : BST_CHECKED, Correction().IsDlgButtonChecked(IDC_SCREEN2));
        EXPECT_EQ(c.wall - 1, WallPage().m_currentSubScreen);
        EXPECT_EQ(wallA ? 8 : 7, WallPage().GetSceneAddress());
        EXPECT_EQ(c.wall, ChosenScreen());
        // The wall timing page, whose custom resolution goes to its wall.
        EXPECT_EQ(c.wall, Correction().m_featureTabs.Page<CScreenTimingSetDlg>(kPageScreenTimingSet)->GetWallId());
        const std::string letter(1, WallLetter(c.wall));
        EXPECT_EQ(letter + letter, LettersSent());
        EXPECT_TRUE(BoxTexts().empty());
        boxes_.clear();
    }
}

} // namespace
} // namespace connection_test
