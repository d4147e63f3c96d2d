// The connection dialog, a window owned by the main window, stays above it
// whatever the operator clicks there, alone and with the box it shows when a
// connection fails, also when the click opens a menu or a list, and
// "connect" brings the open dialog to the front. Clicks are real input on the
// test display; the stacking is read from the system, and from the screen
// where the display may keep an order of its own.
#include <gtest/gtest.h>

#include <windows.h>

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

// A button that takes the focus and opens a menu under itself as it is
// pressed, as a menu bar's entry does.
LPCWSTR MenuButtonClass()
{
    static const ATOM atom = [] {
        WNDCLASSW cls{};
        cls.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message != WM_LBUTTONDOWN)
                return ::DefWindowProcW(window, message, wParam, lParam);
            ::SetFocus(window);
            HMENU menu = ::CreatePopupMenu();
            ::AppendMenuW(menu, MF_STRING, 1, L"Open");
            ::AppendMenuW(menu, MF_STRING, 2, L"Save");
            RECT rc;
            ::GetWindowRect(window, &rc);
            ::TrackPopupMenu(menu, TPM_RETURNCMD, rc.left, rc.bottom, 0, window, nullptr);
            ::DestroyMenu(menu);
            return 0;
        };
        cls.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        cls.lpszClassName = L"OwnedWindowsMenuButton";
        return ::RegisterClassW(&cls);
    }();
    return MAKEINTATOM(atom);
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
        // A strip above the correction window for plain controls.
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
        ui_test::PumpWhileOnThread([&] { found = ClickMain(c.at, main, dialog, nullptr); }, 10000);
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

TEST_F(OwnedWindows, TheConnectionDialogStaysInFrontOfAMenuOrListThatTheClickOnTheMainWindowOpens)
{
    const HWND main = host_.m_hWnd;
    dlg_->ShowConnectionDialog();
    ui_test::PumpPending();
    const HWND dialog = Dialog();
    ASSERT_TRUE(::IsWindowVisible(dialog));

    // In the strip of the main window a button that opens a menu as it is
    // pressed and a drop-down list; beside it a window that stands for
    // another program's.
    const HWND button = ::CreateWindowExW(0, MenuButtonClass(), L"", WS_CHILD | WS_VISIBLE, 20, 8, 60, 24, main,
                                          nullptr, nullptr, nullptr);
    const HWND combo = ::CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST,
                                         160, 8, 120, 90, main, nullptr, nullptr, nullptr);
    const HWND other = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"other", WS_POPUP | WS_VISIBLE, 20, 20, 160, 60,
                                         nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(button && combo && other);
    for (const wchar_t* item : {L"one", L"two", L"three"})
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    ASSERT_TRUE(ui_test::PumpUntil([&] { return ui_test::ShownInFront(dialog); }, 2000));

    RECT rcCombo;
    ::GetClientRect(combo, &rcCombo);
    const struct {
        const char* name;
        POINT at;
        // A menu is looked at once it is closed, a list while it is open.
        bool menu;
    } rows[] = {
        {"a click on the button opens its menu", real_input::CentreOf(button), true},
        {"a click on the combo box's arrow opens its list",
         real_input::OnScreen(combo, POINT{rcCombo.right - 6, rcCombo.bottom / 2}), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bool opened = false;
        bool inFront = false;
        bool aboveMain = false;
        bool notTopmost = false;
        ui_test::PumpWhileOnThread([&] {
            // The main window focused, then the other window activated.
            real_input::ClickAt(OnMainTab());
            ::Sleep(500);
            real_input::ClickAt(real_input::CentreOf(other));
            ::Sleep(500);
            const auto isOpen = [&] {
                const HWND menu = ::FindWindowW(L"#32768", nullptr);
                return row.menu ? menu && ::IsWindowVisible(menu)
                                : ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
            };
            // The menu's button is held while the menu is open, as a menu
            // opened by a press is, and let go once Escape closed it.
            if (row.menu)
                real_input::PressLeftAt(row.at);
            else
                real_input::ClickAt(row.at);
            for (int tries = 0; tries < 200 && !isOpen(); ++tries)
                ::Sleep(10);
            opened = isOpen();
            if (row.menu) {
                // Open a while, as an operator reads it.
                ::Sleep(500);
                real_input::PressKey(VK_ESCAPE);
                for (int tries = 0; tries < 200 && isOpen(); ++tries)
                    ::Sleep(10);
                real_input::ReleaseLeft();
            }
            inFront = ui_test::ComesInFront(dialog);
            aboveMain = StacksAbove(dialog, main);
            // Raised above the menu or list for a moment, not for good.
            notTopmost = (::GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0;
            if (!row.menu)
                real_input::PressKey(VK_ESCAPE);
            for (int tries = 0; tries < 200 && isOpen(); ++tries)
                ::Sleep(10);
        });
        // Whatever Escape could not close is closed so that the test goes on.
        ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
        ::EndMenu();
        ui_test::PumpPending();
        EXPECT_TRUE(opened);
        EXPECT_TRUE(aboveMain);
        EXPECT_TRUE(inFront);
        EXPECT_TRUE(notTopmost);
    }
    ::DestroyWindow(other);
}

} // namespace
} // namespace connection_test
