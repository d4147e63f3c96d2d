// The browser library shut down from the destructor of a global object, as
// the program's application object does while the process exits: by then the
// library's own static objects made after that global may be gone.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "BrowserTestSupport.h"
#include "UiTestSupport.h"
#include "browser/SimpleHandler.h"
#include "cef/CefApp.h"

namespace {

constexpr int kDeletedBeforeItsLastRelease = 3;
constexpr int kNotDeletedByItsLastRelease = 4;
constexpr int kBrowserProcessLeftRunning = 5;

int s_appsDeleted = 0;

class CountedApp : public CefApp {
public:
    ~CountedApp() override { ++s_appsDeleted; }

private:
    IMPLEMENT_REFCOUNTING(CountedApp);
};

// Made before anything in the library, so destroyed after it, like the
// program's application object; holds the library's application object.
struct ExitTimeOwner {
    CefRefPtr<CefApp> app;

    ~ExitTimeOwner()
    {
        if (!app)
            return;
        CefShutdown();
        if (CefBrowserProcessId() != 0)
            std::_Exit(kBrowserProcessLeftRunning);
        if (s_appsDeleted != 0)
            std::_Exit(kDeletedBeforeItsLastRelease);
        app = nullptr;
        if (s_appsDeleted != 1)
            std::_Exit(kNotDeletedByItsLastRelease);
    }
} s_exitTimeOwner;

// Run as programs of their own by the test below: they start the library,
// one also shows a page, and leave the shutdown to the global owner.
TEST(BrowserLibraryExitChild, DISABLED_StartsTheLibraryAndEnds)
{
    s_exitTimeOwner.app = new CountedApp;
    ASSERT_TRUE(CefInitialize(CefSettings(), s_exitTimeOwner.app));
}

TEST(BrowserLibraryExitChild, DISABLED_ShowsAPageAndEnds)
{
    s_exitTimeOwner.app = new CountedApp;
    ASSERT_TRUE(CefInitialize(CefSettings(), s_exitTimeOwner.app));
    browser_test::RecordingDlg dlg;
    ASSERT_TRUE(dlg.Open());
    dlg.CreateBrowser("about:blank");
    ASSERT_TRUE(ui_test::PumpUntil(
        [&] { return !dlg.GetHandler()->GetBrowserList().empty(); }, browser_test::kBrowserWaitMs));
    dlg.DestroyWindow();
}

TEST(BrowserLibraryExit, ShutdownFromAGlobalDestructorEndsTheProgramCleanly)
{
    wchar_t program[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    for (const wchar_t* child : {L"StartsTheLibraryAndEnds", L"ShowsAPageAndEnds"}) {
        SCOPED_TRACE(testing::Message() << child);
        std::wstring command = L"\"" + std::wstring(program) +
            L"\" --gtest_also_run_disabled_tests --gtest_filter=BrowserLibraryExitChild.DISABLED_" + child;
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        ASSERT_TRUE(::CreateProcessW(
            program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
        const bool ended = ::WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
        if (!ended)
            ::TerminateProcess(process.hProcess, 1);
        DWORD exitCode = 1;
        ::GetExitCodeProcess(process.hProcess, &exitCode);
        ::CloseHandle(process.hProcess);
        ::CloseHandle(process.hThread);
        ASSERT_TRUE(ended);
        EXPECT_EQ(exitCode, 0u);
    }
}

} // namespace
