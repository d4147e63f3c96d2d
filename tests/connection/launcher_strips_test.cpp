// The button strips under the outer tab row: scene loading into the local
// scene table, the refresh, the strips' buttons and the communication
// settings dialog.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "TempFolder.h"
#include "UiTestSupport.h"
#include "connection/MenuStrips.h"
#include "connection/TZQCONNECTCONIFG.h"
#include "resources/connection_ids.h"
#include "core/InputManager.h"
#include "core/OutputManager.h"
#include "core/ScreenOutputMap.h"
#include "core/StaticTables.h"
#include "core/ScreenWallManager.h"
#include "device_records.h"
#include "main_window_world.h"
#include "operations_fixture.h"
#include "resources/operations_ids.h"
#include "resources/scenes_ids.h"
#include "resources/wall_ids.h"
#include "timing/SceneTable.h"
#include "wall/OutputReMapManager.h"
#include "wall/SceneSaveDlg.h"
#include "wall/SplitWindowDlg.h"

namespace connection_test {
namespace {

std::filesystem::path ShippedDatabase()
{
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    return (std::filesystem::path(module).parent_path() / CONNECTION_SHIPPED_DATABASE).lexically_normal();
}

// A copy of the shipped database in a folder of the test's own that holds
// the program's files.
class SceneLoading : public OperationsTest {
protected:
    void SetUp() override
    {
        OperationsTest::SetUp();
        ASSERT_TRUE(std::filesystem::copy_file(
            ShippedDatabase(), std::filesystem::path(static_cast<LPCTSTR>(folder_.Path())) / L"tzq71x.db"));
        // Every scene number has an old row for screen A.
        CSceneTable table;
        for (int i = 1; i <= 15; ++i) {
            CString name;
            name.Format(L"old%d", i);
            table.Add(1, i, name);
        }
    }

    std::vector<std::wstring> ScreenARows()
    {
        CSceneTable table;
        std::vector<SceneRow> rows;
        EXPECT_TRUE(table.Load(1, rows));
        std::vector<std::wstring> texts;
        for (const SceneRow& row : rows)
            texts.push_back(std::wstring(row.sceneId) + L"|" + row.name.GetString());
        return texts;
    }

    static void ScenesOneAndThree(procsim::DeviceProfile& p)
    {
        p.walls[0].scenes.clear();
        p.walls[0].scenes[1].name = "Alpha";
        p.walls[0].scenes[3].name = "Gamma";
    }

    test_support::TempFolder folder_;
    test_support::ProgramFolderScope programFolder_{folder_.Path()};
    CMFCMainFuncMenuDlg launcher_;
};

TEST_F(SceneLoading, KeepsTheProcessorsScenesWithTheirNamesAndDeletesTheRest)
{
    Open(&ScenesOneAndThree);
    launcher_.OnSceneLoading();
    EXPECT_EQ((std::vector<std::wstring>{L"1|Alpha", L"3|Gamma"}), ScreenARows());
    EXPECT_TRUE(BoxTexts().empty());
}

// A name saved by the scenes dialog reads back as it was typed, however the
// local row was changed meanwhile.
TEST_F(SceneLoading, ANameSavedByTheScenesDialogReadsBackUnchanged)
{
    Open(&ScenesOneAndThree);
    CSceneSaveDlg save;
    ui_test::RunModal(save, [](CDialog& d) {
        d.SetDlgItemText(IDC_SCENE_ID, L"2");
        d.SetDlgItemText(IDC_SCENE_NAME, L"会议室");
        for (const int button : {IDOK, IDCANCEL})
            d.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                          reinterpret_cast<LPARAM>(::GetDlgItem(d.GetSafeHwnd(), button)));
    });
    ASSERT_TRUE(CSceneTable().Rename(1, L"old2", L"2").ok);
    launcher_.OnSceneLoading();
    EXPECT_EQ((std::vector<std::wstring>{L"1|Alpha", L"2|会议室", L"3|Gamma"}), ScreenARows());
}

// The run time the operator gave a scene in the polling dialog is the
// operator's: synchronising keeps it, and only a scene new to the table
// starts at five seconds.
TEST_F(SceneLoading, AListedSceneKeepsTheRunTimeSetForPolling)
{
    Open(&ScenesOneAndThree);
    CSceneTable table;
    ASSERT_EQ(1, table.SetRunTime(1, L"1", L"00:02:30").changes);
    ASSERT_EQ(1, table.Delete(1, 3).changes);
    launcher_.OnSceneLoading();
    std::vector<SceneRow> rows;
    ASSERT_TRUE(table.Load(1, rows));
    std::vector<std::wstring> texts;
    for (const SceneRow& row : rows)
        texts.push_back(std::wstring(row.sceneId) + L"|" + row.name.GetString() + L"|" + row.runTime.GetString());
    EXPECT_EQ((std::vector<std::wstring>{L"1|Alpha|00:02:30", L"3|Gamma|00:00:05"}), texts);
}

TEST_F(SceneLoading, AnUnansweredQuestionDeletesNothing)
{
    Open(&ScenesOneAndThree);
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("CALL").Times(procsim::kEveryFrame));
    launcher_.OnSceneLoading();
    EXPECT_EQ(15u, ScreenARows().size());
    simulator_.ClearFaults();
    // A refused question is no answer either.
    simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("CALL").Times(procsim::kEveryFrame));
    launcher_.OnSceneLoading();
    EXPECT_EQ(15u, ScreenARows().size());
}

// The refresh on a correction window of its own: the process-wide records
// are emptied again afterwards, as before any connection.
class Refresh : public OperationsTest {
protected:
    void TearDown() override
    {
        ForgetDeviceRecords();
        OperationsTest::TearDown();
    }

    std::vector<std::wstring> TreeTexts()
    {
        std::vector<std::wstring> texts;
        for (HTREEITEM item = dlg_->m_outputTree.GetRootItem(); item;
             item = dlg_->m_outputTree.GetNextSiblingItem(item))
            texts.emplace_back(static_cast<LPCTSTR>(dlg_->m_outputTree.GetItemText(item)));
        return texts;
    }

    CMFCMainFuncMenuDlg launcher_;
};

TEST_F(Refresh, WithoutWallsReadsBoardsRebuildsTheTreeAndSelectsChannelOne)
{
    Open([](procsim::DeviceProfile& p) { p.walls.clear(); });
    dlg_->m_selectedRow = 2;
    dlg_->CheckDlgButton(IDC_CHANNEL_RADIO_FIRST, BST_UNCHECKED);
    launcher_.OnRefresh();
    EXPECT_EQ((std::vector<std::wstring>{L"Output1(channel1)", L"Output2(channel2)", L"Output3(channel3)", L"Independent channel 2"}),
              TreeTexts());
    EXPECT_EQ(0, dlg_->m_selectedRow);
    EXPECT_EQ(BST_CHECKED, dlg_->IsDlgButtonChecked(IDC_CHANNEL_RADIO_FIRST));
    EXPECT_EQ(0, CScreenWallManager::GetInstance()->GetWallCount());
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(kConnectEthernet, app_->m_connectKind);
}

TEST_F(Refresh, WithWallsTheTreeShowsTheScreensAndWallAIsCurrent)
{
    Open();
    dlg_->m_btnScreen1.SetCheck(BST_UNCHECKED);
    dlg_->m_btnScreen2.SetCheck(BST_CHECKED);
    launcher_.OnRefresh();
    EXPECT_EQ(2, CScreenWallManager::GetInstance()->GetWallCount());
    const std::vector<std::wstring> tree = TreeTexts();
    ASSERT_EQ(4u, tree.size());
    // The cell of wall A, then the screen of the saved screen-output map.
    EXPECT_EQ(L"Output1(screen1)(screen1)", tree[0]);
    EXPECT_EQ(L"Output2(screen2)(screen2)", tree[1]);
    EXPECT_EQ(BST_CHECKED, dlg_->m_btnScreen1.GetCheck());
    EXPECT_EQ(BST_UNCHECKED, dlg_->m_btnScreen2.GetCheck());
    EXPECT_EQ(0, dlg_->m_selectedRow);
}

// One box says why the read failed and what followed.
TEST_F(Refresh, AFailedBoardReadDisconnects)
{
    Open();
    simulator_.ArmFault(procsim::Fault::Error(1).OnCommand("GCMG"));
    launcher_.OnRefresh();
    EXPECT_EQ(kConnectNone, app_->m_connectKind);
    EXPECT_EQ(std::vector<CString>{L"Error! Failed to read device information\n"
                                   L"Device initialisation failed; the device is disconnected!"},
              BoxTexts());
}

// A refresh that loses the link asks whether to reconnect, and that is all
// it says. Cancel is the operator's answer: the refresh could not finish, so
// the program shows itself disconnected, in its state and on the
// connection dialog's button.
TEST_F(Refresh, CancelOnTheReconnectQuestionShowsTheProgramDisconnected)
{
    Open();
    dlg_->m_connectDlg.ShowConnected(true);
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("GCMG").Times(procsim::kEveryFrame));
    boxAnswer_ = IDCANCEL;
    {
        CHandlerInvocation click;
        launcher_.OnRefresh();
    }
    EXPECT_EQ(std::vector<CString>{L"The command reception timed out, click OK to reconnect"}, BoxTexts());
    EXPECT_EQ(kConnectNone, app_->m_connectKind);
    EXPECT_FALSE(app_->m_deviceLink.IsConnectionOpen());
    CString caption;
    dlg_->m_connectDlg.GetDlgItemText(IDC_CONNECT_BUTTON, caption);
    EXPECT_EQ(CString(L"Connect device"), caption);
}

// Nothing can be read again: what was read stays, and the operator is told
// why nothing happened.
TEST_F(Refresh, WithoutAConnectionItSaysSoAndKeepsWhatWasRead)
{
    Open();
    launcher_.OnRefresh();
    const std::vector<std::wstring> tree = TreeTexts();
    const int outputs = State().outputCount;
    ASSERT_GT(outputs, 0);
    dlg_->Disconnect();
    simulator_.ClearRecord();
    boxes_.clear();
    launcher_.OnRefresh();
    EXPECT_EQ(std::vector<CString>{L"Device not connected!"}, BoxTexts());
    EXPECT_EQ(outputs, State().outputCount);
    EXPECT_EQ(tree, TreeTexts());
    EXPECT_TRUE(simulator_.Frames().empty());
}

// The strips of the program's outer main window.
HWND FindStripWith(HWND tab, int controlId)
{
    for (HWND child = ::GetWindow(tab, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgItem(child, controlId))
            return child;
    }
    return nullptr;
}

TEST(Strips, ButtonsAreIconButtonsAndTheOtherStripHidesItsAbout)
{
    CT610MainDlg& main = MainWindowWorld::Get().MainDlg();
    const HWND tab = ::GetDlgItem(main, IDC_MAIN_TAB);
    const HWND other = FindStripWith(tab, IDC_STRIP_IMAGE_TEST);
    ASSERT_NE(nullptr, other);
    EXPECT_FALSE(::GetWindowLongW(::GetDlgItem(other, IDC_STRIP_ABOUT), GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(::GetWindowLongW(::GetDlgItem(other, IDC_STRIP_IMAGE_TEST), GWL_STYLE) & WS_VISIBLE);

    const HWND launcher = FindStripWith(tab, IDC_STRIP_SCENE_LOADING);
    ASSERT_NE(nullptr, launcher);
    for (int id : {IDOK, IDC_STRIP_SCENE_SETTING, IDC_STRIP_SCENE_POLLING, IDC_STRIP_SCENE_LOADING, IDC_STRIP_ABOUT,
                   IDC_STRIP_REFRESH, IDC_STRIP_ENTER_SETTINGS}) {
        const HWND button = ::GetDlgItem(launcher, id);
        EXPECT_EQ(BS_OWNERDRAW, ::GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) << id;
    }
    // "connect" stays the default button; Escape leaves the strip in place.
    const LRESULT code = ::SendMessageW(::GetDlgItem(launcher, IDOK), WM_GETDLGCODE, 0, 0);
    EXPECT_EQ(DLGC_DEFPUSHBUTTON, code & DLGC_DEFPUSHBUTTON);
    ::SendMessageW(launcher, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(::GetWindowLongW(launcher, GWL_STYLE) & WS_VISIBLE);
}

TEST(Strips, EveryStripIconIsATwentyFourPixelIcon)
{
    for (int id : {IDI_STRIP_CONNECT, IDI_STRIP_SCENE_SETTING, IDI_STRIP_SCENE_POLLING, IDI_STRIP_SOLIDIFY_CURRENT,
                   IDI_STRIP_SOLIDIFY_ALL, IDI_STRIP_ABOUT, IDI_STRIP_SCENE_LOADING, IDI_STRIP_REFRESH,
                   IDI_STRIP_ENTER_SETTINGS, IDI_STRIP_IMAGE_TEST}) {
        SCOPED_TRACE(id);
        const HICON icon = static_cast<HICON>(
            ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
        ASSERT_NE(nullptr, icon);
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(icon, &info));
        BITMAP bitmap{};
        ::GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
        EXPECT_EQ(24, bitmap.bmWidth);
        EXPECT_EQ(24, bitmap.bmHeight);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        ::DestroyIcon(icon);
    }
}

TEST(Strips, ConnectShowsTheConnectionDialog)
{
    MainWindowWorld& world = MainWindowWorld::Get();
    CTZQCONNECTCONIFG& connect = world.Correction().m_connectDlg;
    connect.ShowWindow(SW_HIDE);
    const HWND launcher = FindStripWith(::GetDlgItem(world.MainDlg(), IDC_MAIN_TAB), IDC_STRIP_SCENE_LOADING);
    ::SendMessageW(::GetDlgItem(launcher, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(connect.GetStyle() & WS_VISIBLE);
    connect.ShowWindow(SW_HIDE);
}

// A strip button pressed by the mouse hands the focus back to the control
// the operator was on, after a single or a double click; pressed by key it
// keeps the focus the operator gave it, also after a press of the mouse
// that was let go off the button and so clicked nothing.
TEST(Strips, AClickHandsTheFocusBackAndAKeyKeepsIt)
{
    MainWindowWorld& world = MainWindowWorld::Get();
    CT610MainDlg& main = world.MainDlg();
    const HWND launcher = FindStripWith(::GetDlgItem(main, IDC_MAIN_TAB), IDC_STRIP_SCENE_LOADING);
    ASSERT_NE(nullptr, launcher);
    // Without a connection the refresh only says so.
    const HWND refresh = ::GetDlgItem(launcher, IDC_STRIP_REFRESH);
    CWnd& page = *main.GetSplitWindowDlg();
    const HWND editX = ::GetDlgItem(page, IDC_WALL_X);
    const HWND editY = ::GetDlgItem(page, IDC_WALL_Y);
    RECT client{};
    ::GetClientRect(refresh, &client);
    const LPARAM on = MAKELPARAM(client.right / 2, client.bottom / 2);
    const LPARAM off = MAKELPARAM(client.right + 20, client.bottom / 2);
    // The mode radio of the output settings' strip, whose mode is the one
    // shown: its press does nothing more.
    const HWND radio = ::GetDlgItem(*main.GetOutputSetMenuDlg(), IDC_GEOMETRIC_RADIO);
    ASSERT_EQ(1, world.App().m_correctionMode);
    const auto postTo = [](HWND button, UINT message, LPARAM at) {
        ::PostMessageW(button, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
    };
    const auto post = [&](UINT message, LPARAM at) { postTo(refresh, message, at); };
    struct Case {
        const char* name;
        std::function<void()> press;
        HWND focusAfter;
        bool refreshes = true;
    };
    const Case cases[] = {
        {"click",
         [&] {
             post(WM_LBUTTONDOWN, on);
             post(WM_LBUTTONUP, on);
         },
         editX},
        {"double click",
         [&] {
             post(WM_LBUTTONDOWN, on);
             post(WM_LBUTTONUP, on);
             ui_test::PumpPending();
             ::SetFocus(editY);
             post(WM_LBUTTONDBLCLK, on);
             post(WM_LBUTTONUP, on);
         },
         editY},
        {"double click on a radio",
         [&] {
             postTo(radio, WM_LBUTTONDOWN, MAKELPARAM(3, 3));
             postTo(radio, WM_LBUTTONUP, MAKELPARAM(3, 3));
             ui_test::PumpPending();
             ::SetFocus(editY);
             postTo(radio, WM_LBUTTONDBLCLK, MAKELPARAM(3, 3));
             postTo(radio, WM_LBUTTONUP, MAKELPARAM(3, 3));
         },
         editY, false},
        {"space after a press let go off the button",
         [&] {
             post(WM_LBUTTONDOWN, on);
             post(WM_LBUTTONUP, off);
             ui_test::PumpPending();
             ::SetFocus(editY);
             ::SetFocus(refresh);
             ui_test::PostKey(refresh, VK_SPACE);
         },
         refresh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetFocus(editX);
        const size_t boxes = world.Boxes().size();
        c.press();
        ui_test::PumpPending();
        if (c.refreshes)
            EXPECT_LT(boxes, world.Boxes().size()) << "the refresh ran";
        EXPECT_EQ(c.focusAfter, ::GetFocus());
    }
}

TEST(CommunicationSettings, EitherButtonOnlyCloses)
{
    for (int button : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(button);
        CDConSetDlg dialog;
        CString caption;
        const INT_PTR result = ui_test::RunModal(dialog, [&](CDialog& open) {
            open.GetWindowText(caption);
            ::SendMessageW(::GetDlgItem(open, button), BM_CLICK, 0, 0);
        });
        EXPECT_EQ(button, result);
        EXPECT_EQ(CString(L"Communication settings"), caption);
    }
}

// The connection dialog's hidden "advanced" button runs the dialog modally.
TEST(CommunicationSettings, TheConnectionDialogsAdvancedButtonRunsIt)
{
    static bool s_found;
    s_found = false;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        if (HWND open = ::FindWindowW(nullptr, L"Communication settings")) {
            s_found = true;
            ::PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
        }
    });
    CTZQCONNECTCONIFG& connect = MainWindowWorld::Get().Correction().m_connectDlg;
    ::SendMessageW(::GetDlgItem(connect, IDC_CONNECT_ADVANCED), BM_CLICK, 0, 0);
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(s_found);
    EXPECT_EQ(nullptr, ::FindWindowW(nullptr, L"Communication settings"));
}

} // namespace
} // namespace connection_test
