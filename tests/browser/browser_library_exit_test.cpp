// The browser library shut down from the destructor of a global object, as
// the program's application object does while the process exits: by then the
// library's own static objects made after that global may be gone.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "cef/CefApp.h"

namespace {

constexpr int kDeletedBeforeItsLastRelease = 3;
constexpr int kNotDeletedByItsLastRelease = 4;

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
        if (s_appsDeleted != 0)
            std::_Exit(kDeletedBeforeItsLastRelease);
        app = nullptr;
        if (s_appsDeleted != 1)
            std::_Exit(kNotDeletedByItsLastRelease);
    }
} s_exitTimeOwner;

// Run as a program of its own by the test below: starts the library and
// leaves its shutdown to the global owner.
TEST(BrowserLibraryExitChild, DISABLED_StartsTheLibraryAndEnds)
{
    s_exitTimeOwner.app = new CountedApp;
    ASSERT_TRUE(CefInitialize(CefSettings(), s_exitTimeOwner.app));
}

TEST(BrowserLibraryExit, ShutdownFromAGlobalDestructorEndsTheProgramCleanly)
{
    wchar_t program[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(program) +
        L"\" --gtest_filter=BrowserLibraryExitChild.* --gtest_also_run_disabled_tests";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    ASSERT_TRUE(
        ::CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child));
    const bool ended = ::WaitForSingleObject(child.hProcess, 60000) == WAIT_OBJECT_0;
    if (!ended)
        ::TerminateProcess(child.hProcess, 1);
    DWORD exitCode = 1;
    ::GetExitCodeProcess(child.hProcess, &exitCode);
    ::CloseHandle(child.hProcess);
    ::CloseHandle(child.hThread);
    ASSERT_TRUE(ended);
    EXPECT_EQ(exitCode, 0u);
}

} // namespace
