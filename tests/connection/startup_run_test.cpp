// Start-up runs the outer main window modally and returns once it closes.
#include <gtest/gtest.h>

#include <windows.h>

#include "main_window_world.h"

namespace connection_test {
namespace {

class StartupApp : public CQUADRELLEApp {
public:
    bool IsUserAdministrator() override { return true; }
    // The test program keeps its own handling of failures.
    void InstallCrashHandlers() override {}
};

// Generous bounds for a loaded machine: how long the window may take to
// show, and how long to close once asked.
constexpr ULONGLONG kShowBoundMs = 30000;
constexpr ULONGLONG kCloseBoundMs = 10000;

StartupApp* s_app = nullptr;
int s_runs = 0;
bool s_closedWhileRunning = false;
bool s_loopEndedByForce = false;
ULONGLONG s_runStartedAt = 0;
ULONGLONG s_closeAskedAt = 0;

// Runs on the modal loop of the main window: closes it once it is up. A
// window that never shows, or does not close when asked, has its loop ended
// so that the test fails instead of hanging the test program.
void CALLBACK CloseMainWindow(HWND, UINT, UINT_PTR timer, DWORD)
{
    CT610MainDlg* mainDlg = s_app->m_pMainDlg;
    if (!mainDlg || !mainDlg->GetSafeHwnd())
        return;
    const ULONGLONG now = ::GetTickCount64();
    if (s_closeAskedAt == 0) {
        const bool shown = mainDlg->IsWindowVisible() != FALSE;
        if (!shown && now - s_runStartedAt < kShowBoundMs)
            return;
        s_closedWhileRunning = shown && s_app->m_pMainWnd == mainDlg->GetCorrectionDlg();
        s_closeAskedAt = now;
        mainDlg->PostMessage(WM_COMMAND, IDCANCEL, 0);
        return;
    }
    if (now - s_closeAskedAt < kCloseBoundMs)
        return;
    ::KillTimer(nullptr, timer);
    s_loopEndedByForce = true;
    mainDlg->EndModalLoop(IDCANCEL);
}

void CountedRun(CQUADRELLEApp& app)
{
    ++s_runs;
    s_runStartedAt = ::GetTickCount64();
    const UINT_PTR closer = ::SetTimer(nullptr, 0, 50, CloseMainWindow);
    RunOuterMainWindow(app);
    ::KillTimer(nullptr, closer);
}

TEST(StartupRun, RunsTheOuterMainWindowUntilItClosesAndReturnsFalse)
{
    BOOL result = TRUE;
    CWnd* mainWnd = nullptr;
    CT610MainDlg* mainDlg = nullptr;
    {
        StartupApp app;
        s_app = &app;
        SetMainWindowRunner(&CountedRun);
        result = app.InitInstance();
        SetMainWindowRunner(nullptr);
        mainWnd = app.m_pMainWnd;
        mainDlg = app.m_pMainDlg;
        s_app = nullptr;
    }
    // The main window's end asked the thread to quit, as it ends the program;
    // the other tests go on.
    MSG quit;
    ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    EXPECT_EQ(1, s_runs);
    EXPECT_TRUE(s_closedWhileRunning);
    EXPECT_FALSE(s_loopEndedByForce);
    EXPECT_FALSE(result);
    // The correction window was the main window until it closed with the outer one.
    EXPECT_EQ(nullptr, mainWnd);
    EXPECT_EQ(nullptr, mainDlg);
}

} // namespace
} // namespace connection_test
