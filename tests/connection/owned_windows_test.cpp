// The connection dialog, a window owned by the main window, stays above it
// whatever the operator clicks there, alone and with the box it shows when a
// connection fails, and "connect" brings the open dialog to the front. Clicks
// are real input on the test display; the stacking is read from the system.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string_view>
#include <thread>

#include "RealInput.h"
#include "UiTestSupport.h"
#include "operations_fixture.h"
#include "settings_file_scope.h"

namespace connection_test {
namespace {

// Whether `upper` lies above `lower` in the system's stacking order.
bool StacksAbove(HWND upper, HWND lower)
{
    for (HWND window = ::GetWindow(lower, GW_HWNDPREV); window; window = ::GetWindow(window, GW_HWNDPREV))
        if (window == upper)
            return true;
    return false;
}

// The visible box that `owner` owns, if one is open.
HWND OwnedBox(HWND owner)
{
    struct Search {
        HWND owner;
        HWND box;
    } search{owner, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM found) {
            auto* s = reinterpret_cast<Search*>(found);
            wchar_t name[16] = {};
            if (::IsWindowVisible(window) && ::GetWindow(window, GW_OWNER) == s->owner &&
                ::GetClassNameW(window, name, 16) && std::wstring_view(name) == L"#32770")
                s->box = window;
            return s->box ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.box;
}

// What the stacking was a while after the click on the main window.
struct AfterClick {
    bool dialogAboveMain = false;
    bool boxAboveDialog = false;
    bool mainActive = false;
    HWND focus = nullptr;
};

class OwnedWindows : public OperationsTest {
protected:
    void SetUp() override
    {
        OperationsTest::SetUp();
        WriteTcpSettings(QUADRELLE_TEST_ADDRESS(93));
        Open();
        // The main window in the middle of the screen, the connection
        // dialog (centred over it) leaving its tabs uncovered.
        const int width = 1000;
        const int height = 700;
        CentreHost(width, height);
        // A strip above the correction window for a plain edit.
        dlg_->MoveWindow(0, kStrip, width, height - kStrip);
        host_.ShowWindow(SW_SHOW);
        ::SetForegroundWindow(host_.m_hWnd);
        ui_test::PumpPending();
    }

    static constexpr int kStrip = 40;

    HWND Dialog() const { return dlg_->m_connectDlg.m_hWnd; }

    // A point of the main window's first tab, which the dialog does not
    // cover.
    POINT OnMainTab() const { return real_input::OnScreen(dlg_->m_featureTabs.m_hWnd, POINT{20, 10}); }

    // Clicks the main window there, lets the program take it, and reads the
    // stacking; `box` is the dialog's box, when one is open.
    static AfterClick ClickMain(POINT at, HWND main, HWND dialog, HWND box)
    {
        real_input::ClickAt(at);
        ::Sleep(1500);
        AfterClick found;
        found.dialogAboveMain = StacksAbove(dialog, main);
        found.boxAboveDialog = box && StacksAbove(box, dialog);
        found.mainActive = real_input::ActiveOfThreadOf(main) == main;
        found.focus = real_input::FocusOfThreadOf(main);
        return found;
    }

    SettingsFileScope settings_;
};

TEST_F(OwnedWindows, TheConnectionDialogAndItsBoxStayAboveTheMainWindow)
{
    const HWND main = host_.m_hWnd;
    dlg_->ShowConnectionDialog();
    ui_test::PumpPending();
    ASSERT_TRUE(::IsWindowVisible(Dialog()));
    ASSERT_EQ(main, ::GetWindow(Dialog(), GW_OWNER));
    EXPECT_TRUE(StacksAbove(Dialog(), main));

    // A click on the main window's tab, and one into a plain edit of the
    // main window (no framework window), which takes the focus.
    const HWND edit = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20, 8,
                                        120, 24, main, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, edit);
    const struct {
        const char* name;
        POINT at;
        bool intoEdit;
    } clicks[] = {{"the dialog alone, the tab clicked", OnMainTab(), false},
                  {"the dialog alone, a plain edit clicked", real_input::CentreOf(edit), true}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.name);
        const HWND dialog = Dialog();
        AfterClick found;
        std::atomic<bool> done = false;
        std::thread hands([&] {
            found = ClickMain(c.at, main, dialog, nullptr);
            done = true;
        });
        ui_test::PumpUntil([&] { return done.load(); }, 10000);
        hands.join();
        EXPECT_TRUE(found.mainActive);
        EXPECT_TRUE(found.dialogAboveMain);
        if (c.intoEdit) {
            EXPECT_EQ(edit, found.focus);
        }
    }

    {
        SCOPED_TRACE("the dialog with its failure box");
        // A connection that fails shows its box, owned by the dialog; the
        // operator clicks the main window's tab, then the box's OK.
        dlg_->Disconnect();
        simulator_.Stop();
        const CMessageBoxResponderScope realBoxes{MessageBoxResponder()};
        const POINT tab = OnMainTab();
        const HWND dialog = Dialog();
        AfterClick found;
        bool boxSeen = false;
        std::thread hands([&] {
            HWND box = nullptr;
            for (int tries = 0; tries < 500 && !box; ++tries) {
                ::Sleep(10);
                box = OwnedBox(dialog);
            }
            if (!box) {
                // Whatever was shown instead is closed so that the test ends.
                AfxEndMessageBoxes();
                return;
            }
            boxSeen = true;
            found = ClickMain(tab, main, dialog, box);
            real_input::ClickAt(real_input::CentreOf(::GetDlgItem(box, IDOK)));
            for (int tries = 0; tries < 300 && ::IsWindow(box); ++tries)
                ::Sleep(10);
            // A box the click could not reach is closed so that the test ends.
            if (::IsWindow(box))
                ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        // The operator's click on "Connect device" leaves the dialog active.
        ::SetActiveWindow(dialog);
        dlg_->m_connectDlg.OnConnect();
        hands.join();
        AfxResumeMessageBoxes();
        ASSERT_TRUE(boxSeen);
        EXPECT_TRUE(found.mainActive);
        EXPECT_TRUE(found.dialogAboveMain);
        EXPECT_TRUE(found.boxAboveDialog);
    }

    {
        SCOPED_TRACE("connect on the open dialog");
        // Another program's window covers it; "connect" brings it forward.
        const HWND other = ::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0,
                                             ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                                             nullptr, nullptr, nullptr, nullptr);
        ::SetForegroundWindow(other);
        ui_test::PumpPending();
        ASSERT_TRUE(StacksAbove(other, Dialog()));
        dlg_->ShowConnectionDialog();
        ui_test::PumpUntil([] { return false; }, 300);
        EXPECT_TRUE(StacksAbove(Dialog(), other));
        EXPECT_TRUE(StacksAbove(Dialog(), main));
        EXPECT_EQ(Dialog(), ::GetActiveWindow());
        ::DestroyWindow(other);
    }
}

} // namespace
} // namespace connection_test
