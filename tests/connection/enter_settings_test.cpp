// The launcher's "Enter settings" button opens the resolution dialog of the
// wall layout page on its signal sources.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

#include "UiTestSupport.h"
#include "main_window_world.h"
#include "resources/operations_ids.h"

namespace connection_test {
namespace {

// The launcher strip: the window among the main window's descendants that
// holds both the refresh and the "Enter settings" button.
HWND FindLauncher(HWND mainWindow)
{
    HWND found = nullptr;
    ::EnumChildWindows(
        mainWindow,
        [](HWND child, LPARAM result) {
            if (::GetDlgItem(child, IDC_STRIP_REFRESH) && ::GetDlgItem(child, IDC_STRIP_ENTER_SETTINGS)) {
                *reinterpret_cast<HWND*>(result) = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST(EnterSettings, TheLauncherButtonOpensTheResolutionDialog)
{
    MainWindowWorld& world = MainWindowWorld::Get();
    const HWND launcher = FindLauncher(world.MainDlg().GetSafeHwnd());
    ASSERT_TRUE(launcher);
    // The dialog is modal: a helper closes it once it is up.
    std::atomic<bool> opened{false};
    std::atomic<bool> done{false};
    std::thread closer([&] {
        for (int i = 0; i < 200 && !done; ++i) {
            if (const HWND dialog = ::FindWindowW(nullptr, L"Resolution settings")) {
                opened = true;
                ::PostMessageW(dialog, WM_CLOSE, 0, 0);
                return;
            }
            ::Sleep(50);
        }
    });
    ::SendMessageW(launcher, WM_COMMAND, MAKEWPARAM(IDC_STRIP_ENTER_SETTINGS, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(launcher, IDC_STRIP_ENTER_SETTINGS)));
    done = true;
    closer.join();
    EXPECT_TRUE(opened);
}

} // namespace
} // namespace connection_test
