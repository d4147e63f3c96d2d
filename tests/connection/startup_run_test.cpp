// Start-up runs the outer main window modally and returns once it closes.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

#include "main_window_world.h"

namespace connection_test {
namespace {

class StartupApp : public CQUADRELLEApp {
public:
    bool IsUserAdministrator() override { return true; }
    // The test program keeps its own handling of failures.
    void InstallCrashHandlers() override {}
};

std::atomic<int> s_runs{0};

void CountedRun(CQUADRELLEApp& app)
{
    ++s_runs;
    RunOuterMainWindow(app);
}

// Another outer main window than the one every test shares.
HWND FindOtherMainWindow(HWND shared)
{
    for (HWND hwnd = ::FindWindowW(nullptr, L"Projection Fusion Control Software"); hwnd;
         hwnd = ::FindWindowExW(nullptr, hwnd, nullptr, L"Projection Fusion Control Software")) {
        if (hwnd != shared && ::IsWindowVisible(hwnd))
            return hwnd;
    }
    return nullptr;
}

TEST(StartupRun, RunsTheOuterMainWindowUntilItClosesAndReturnsFalse)
{
    MainWindowWorld& world = MainWindowWorld::Get();
    const HWND shared = world.MainDlg().GetSafeHwnd();
    std::atomic<bool> seen{false};
    std::thread closer([&] {
        for (int i = 0; i < 200; ++i) {
            if (HWND other = FindOtherMainWindow(shared)) {
                seen = true;
                ::PostMessageW(other, WM_COMMAND, IDCANCEL, 0);
                return;
            }
            ::Sleep(25);
        }
    });
    BOOL result = TRUE;
    CWnd* mainWnd = nullptr;
    CT610MainDlg* mainDlg = reinterpret_cast<CT610MainDlg*>(1);
    {
        StartupApp app;
        SetMainWindowRunner(&CountedRun);
        result = app.InitInstance();
        SetMainWindowRunner(nullptr);
        mainWnd = app.m_pMainWnd;
        mainDlg = app.m_pMainDlg;
    }
    closer.join();
    // The main window's end asked the thread to quit, as it ends the program;
    // the other tests go on.
    MSG quit;
    ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    EXPECT_TRUE(seen);
    EXPECT_EQ(1, s_runs);
    EXPECT_FALSE(result);
    // The correction window was the main window until it closed with the outer one.
    EXPECT_EQ(nullptr, mainWnd);
    EXPECT_EQ(nullptr, mainDlg);
}

} // namespace
} // namespace connection_test
