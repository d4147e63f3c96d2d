// The buttons that open the scene dialogs and the "Image test" dialog: the
// correction window's scene buttons, the launcher's and the other strip's.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

#include "TempFolder.h"
#include "main_window_world.h"
#include "resources/mainwin_ids.h"
#include "resources/operations_ids.h"

namespace connection_test {
namespace {

// Starts from the test program's own folder, so the current directory plays no part;
// lexically_normal folds ".." parts without looking at the disk.
std::filesystem::path ShippedDatabase()
{
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    return (std::filesystem::path(module).parent_path() / CONNECTION_SHIPPED_DATABASE).lexically_normal();
}

// Finds a strip by a control it contains. Only direct children of the tab are searched, and the
// result is null when none has the control.
HWND StripWith(HWND tab, int controlId)
{
    for (HWND child = ::GetWindow(tab, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgItem(child, controlId))
            return child;
    }
    return nullptr;
}

// Global because the timer callback is a plain function without captures: the caption goes in and
// the result comes out through these two. Both must be set before the timer starts.
const wchar_t* g_caption = nullptr;
bool g_found = false;

// Presses the button as its click reaches the window (hidden buttons too) and
// tells whether a window with the caption came up; closes it again.
bool OpensWindow(HWND window, int button, const wchar_t* caption)
{
    g_caption = caption;
    g_found = false;
    // A modal dialog keeps the SendMessageW below from returning, but its message loop still runs
    // this timer, which finds the window and closes it. The cancel is posted so that the callback
    // returns before the dialog ends.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        if (HWND open = ::FindWindowW(nullptr, g_caption)) {
            g_found = true;
            ::PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
        }
    });
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(window, button)));
    ::KillTimer(nullptr, timer);
    // Finding the window is not enough: it must also be gone again, or it would disturb the next
    // case.
    return g_found && !::FindWindowW(nullptr, caption);
}

TEST(SceneButtons, OpenTheirDialogs)
{
    test_support::TempFolder folder;
    // The dialogs work on a copy of the database, which has to be in place before the first one
    // opens.
    ASSERT_TRUE(std::filesystem::copy_file(ShippedDatabase(),
                                           std::filesystem::path(static_cast<LPCTSTR>(folder.Path())) / L"tzq71x.db"));
    test_support::ProgramFolderScope programFolder(folder.Path());

    MainWindowWorld& world = MainWindowWorld::Get();
    const HWND correction = world.Correction().GetSafeHwnd();
    const HWND tab = ::GetDlgItem(world.MainDlg(), IDC_MAIN_TAB);
    const HWND launcher = StripWith(tab, IDC_STRIP_SCENE_LOADING);
    const HWND other = StripWith(tab, IDC_STRIP_IMAGE_TEST);
    ASSERT_NE(nullptr, launcher);
    ASSERT_NE(nullptr, other);
    struct Case {
        const char* what;
        HWND window;
        int button;
        const wchar_t* caption;
    };
    const Case cases[] = {
        {"correction window, scene setting", correction, IDC_SCENE_SETTING, L"scene setting"},
        {"correction window, scene polling", correction, IDC_SCENE_POLLING, L"scene polling"},
        {"launcher, scene setting", launcher, IDC_STRIP_SCENE_SETTING, L"scene setting"},
        {"launcher, scene polling", launcher, IDC_STRIP_SCENE_POLLING, L"scene polling"},
        {"other strip, image test", other, IDC_STRIP_IMAGE_TEST, L"Image test"},
    };
    // The world is shared between tests, so the count is compared with its value before the clicks
    // and not with zero.
    const size_t boxes = world.Boxes().size();
    for (const Case& c : cases)
        EXPECT_TRUE(OpensWindow(c.window, c.button, c.caption)) << c.what;
    EXPECT_EQ(boxes, world.Boxes().size());
}

// The scene setting button's id is IDCANCEL's: neither Escape nor a cancel
// sent to the launcher opens the scene dialog.
TEST(SceneButtons, EscapeAndCancelInTheLauncherOpenNothing)
{
    MainWindowWorld& world = MainWindowWorld::Get();
    const HWND launcher = StripWith(::GetDlgItem(world.MainDlg(), IDC_MAIN_TAB), IDC_STRIP_SCENE_LOADING);
    ASSERT_NE(nullptr, launcher);
    g_caption = L"scene setting";
    g_found = false;
    // Should a scene dialog open after all, the timer closes it and the test fails on g_found
    // instead of hanging.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        if (HWND open = ::FindWindowW(nullptr, g_caption)) {
            g_found = true;
            ::PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
        }
    });
    ui_test::PostKey(::GetDlgItem(launcher, IDC_STRIP_REFRESH), VK_ESCAPE);
    // Delivers the posted key and gives the 50 ms timer several chances to notice a window.
    ui_test::PumpPending(200);
    ::SendMessageW(launcher, WM_COMMAND, IDCANCEL, 0);
    ui_test::PumpPending(200);
    ::KillTimer(nullptr, timer);
    EXPECT_FALSE(g_found);
    // The stock cancel handling would end the dialog and hide it, so the launcher must still be
    // marked visible.
    EXPECT_TRUE(::GetWindowLongW(launcher, GWL_STYLE) & WS_VISIBLE);
}

} // namespace
} // namespace connection_test
