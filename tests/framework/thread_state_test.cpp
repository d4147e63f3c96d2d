// Per-thread objects of the framework (handle maps, window thread state and
// CThreadLocal objects) end with their thread, whichever way the thread was
// started, without touching freed memory.
#include "framework/ThreadLocal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "framework/Gdi.h"
#include "framework/HandleMap.h"
#include "framework/WinThread.h"
#include "framework/Wnd.h"
#include "framework/WndThreadState.h"

namespace {

using ThreadBody = void (*)();

// run must not return before the thread has ended, because the tests then read, without a lock,
// globals that the thread wrote while ending. The body is a plain function pointer so that it fits
// through the LPVOID parameter of the Windows starters; it can capture nothing and reports through
// globals or statics.
struct ThreadStarter {
    const char* name;
    void (*run)(ThreadBody body);
    // Threads of the C++ runtime free compiler thread-local storage when
    // their function returns, before the thread itself ends.
    bool threadStorageLastsToTheEnd;
};

void RunOnCreateThread(ThreadBody body)
{
    HANDLE thread = ::CreateThread(
        nullptr, 0,
        [](LPVOID parameter) -> DWORD {
            reinterpret_cast<ThreadBody>(parameter)();
            return 0;
        },
        reinterpret_cast<LPVOID>(body), 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ::WaitForSingleObject(thread, INFINITE);
    ::CloseHandle(thread);
}

void RunOnWinThread(ThreadBody body)
{
    // Created suspended so that m_bAutoDelete can be cleared before the thread runs. Otherwise the
    // object could delete itself when the thread ends, while m_hThread is still needed for the
    // wait. With automatic deletion off, this function owns the object and deletes it.
    CWinThread* thread = AfxBeginThread(
        [](LPVOID parameter) -> UINT {
            reinterpret_cast<ThreadBody>(parameter)();
            return 0;
        },
        reinterpret_cast<LPVOID>(body), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    ::WaitForSingleObject(thread->m_hThread, INFINITE);
    delete thread;
}

void RunOnStdThread(ThreadBody body)
{
    std::thread(body).join();
}

const ThreadStarter kStarters[] = {
    {"CreateThread", RunOnCreateThread, true},
    {"AfxBeginThread", RunOnWinThread, true},
    {"StdThread", RunOnStdThread, false},
};

class ThreadStateTest : public testing::TestWithParam<ThreadStarter> {};

// A handle map of the test's own wrapper type, recording how its temporary
// wrappers end.
struct ProbeWrapper {
    HANDLE handle;
};

// Notes which thread deleted a wrapper and what t_marker held at that moment, which shows whether
// the thread's own storage could still be read.
struct WrapperEnd {
    DWORD threadId;
    int marker;
};

std::vector<WrapperEnd> g_wrapperEnds;
// Every thread has its own copy, starting at 0. The worker sets its copy to 7, so a deletion
// carried out on the test thread would record 0.
thread_local int t_marker = 0;

// Supplies CHandleMap with the operations it needs for this wrapper type. DeleteTemp is where the
// map gives up a temporary wrapper, so recording there captures both the time and the thread.
struct ProbeMapTraits {
    using Object = ProbeWrapper;
    using Handle = HANDLE;
    static ProbeWrapper* NewTemp(HANDLE handle) { return new ProbeWrapper{handle}; }
    static HANDLE GetHandle(ProbeWrapper* wrapper) { return wrapper->handle; }
    static void DeleteTemp(ProbeWrapper* wrapper)
    {
        g_wrapperEnds.push_back({::GetCurrentThreadId(), t_marker});
        delete wrapper;
    }
};

DWORD g_workerId = 0;

TEST_P(ThreadStateTest, TemporaryWrappersEndWithTheirThread)
{
    g_wrapperEnds.clear();
    GetParam().run([] {
        g_workerId = ::GetCurrentThreadId();
        t_marker = 7;
        // The two values are made-up handles; they are stored and never used as real objects.
        // Being different, they give two wrappers, hence the two records expected below.
        CHandleMap<ProbeMapTraits>::Current().FromHandle(reinterpret_cast<HANDLE>(0x10));
        CHandleMap<ProbeMapTraits>::Current().FromHandle(reinterpret_cast<HANDLE>(0x20));
    });
    ASSERT_EQ(g_wrapperEnds.size(), 2u);
    for (const WrapperEnd& end : g_wrapperEnds) {
        EXPECT_EQ(end.threadId, g_workerId);
        // The map is released while the thread's own storage is still there.
        if (GetParam().threadStorageLastsToTheEnd) {
            EXPECT_EQ(end.marker, 7);
        }
    }
}

// The scenario of the fault: workers leave temporary wrappers and thread state
// behind, then the main thread creates windows.
TEST_P(ThreadStateTest, WorkersLeavingWrappersBehindKeepTheHeapSound)
{
    // Repeating the round lets the memory released by one worker be reused by the window creation
    // and the workers that follow, which makes damage to the heap more likely to show.
    for (int round = 0; round < 20; ++round) {
        GetParam().run([] {
            HDC screen = ::GetDC(nullptr);
            CDC::FromHandle(screen);
            CWnd::FromHandle(::GetDesktopWindow());
            AfxGetThreadState()->m_hLockoutNotifyWindow = ::GetDesktopWindow();
            ::ReleaseDC(nullptr, screen);
        });
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr));
        wnd.DestroyWindow();
    }
    HANDLE heaps[64];
    const DWORD count = ::GetProcessHeaps(64, heaps);
    // GetProcessHeaps returns the total number of heaps even when the array is too small, so the
    // loop is also bounded by the array size.
    for (DWORD i = 0; i < count && i < 64; ++i)
        EXPECT_TRUE(::HeapValidate(heaps[i], 0, nullptr)) << "heap " << i;
}

// A journal of its thread, handed to the test when it is deleted, and a user
// whose destructor writes to it.
struct JournalEnd {
    DWORD threadId;
    std::vector<std::string> lines;
};

std::vector<JournalEnd> g_journalEnds;

struct Journal : CNoTrackObject {
    std::vector<std::string> lines;
    ~Journal() override
    {
        lines.push_back("journal ends");
        // The lines are copied, because the journal itself is gone by the time the test looks at
        // them.
        g_journalEnds.push_back({::GetCurrentThreadId(), lines});
    }
};

// constinit demands initialisation at compile time, so the variable is ready before any dynamic
// initialiser runs. The Journal behind it is made per thread, on that thread's first GetData.
constinit CThreadLocal<Journal> t_journal;

struct JournalUser : CNoTrackObject {
    // GetData is called while the thread's objects are being deleted. If the journal has already
    // ended, this makes a new one, which must then be deleted as well.
    ~JournalUser() override { t_journal.GetData()->lines.push_back("user ends"); }
};

constinit CThreadLocal<JournalUser> t_journalUser;

// Objects are deleted in reverse order of creation. With the journal made first, the user ends
// first and writes to the living journal, giving one record. With the user made first, the journal
// ends with just its own line; the user's destructor then makes a second journal, which records
// "user ends" and "journal ends". That gives two records.
TEST_P(ThreadStateTest, ObjectsEndNewestFirstAndOneUsedAfterItsEndIsMadeAgain)
{
    struct Case {
        const char* name;
        ThreadBody body;
        std::vector<std::vector<std::string>> journals;
    };
    const Case cases[] = {
        {"journal first",
         [] {
             g_workerId = ::GetCurrentThreadId();
             t_journal.GetData();
             t_journalUser.GetData();
         },
         {{"user ends", "journal ends"}}},
        {"user first",
         [] {
             g_workerId = ::GetCurrentThreadId();
             t_journalUser.GetData();
             t_journal.GetData();
         },
         {{"journal ends"}, {"user ends", "journal ends"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_journalEnds.clear();
        GetParam().run(c.body);
        // The sizes must match before the loop indexes both lists.
        ASSERT_EQ(g_journalEnds.size(), c.journals.size());
        for (size_t i = 0; i < c.journals.size(); ++i) {
            EXPECT_EQ(g_journalEnds[i].threadId, g_workerId);
            EXPECT_EQ(g_journalEnds[i].lines, c.journals[i]);
        }
    }
}

TEST_P(ThreadStateTest, EachThreadHasItsOwnObject)
{
    Journal* mine = t_journal.GetData();
    mine->lines = {"main"};
    // Static because the worker's body cannot capture locals.
    static Journal* s_mine;
    static Journal* s_workers[2];
    s_mine = mine;
    GetParam().run([] {
        // GetDataNA does not create an object, so it has to come before the first GetData to show
        // that the worker starts with none.
        s_workers[0] = t_journal.GetDataNA();
        s_workers[1] = t_journal.GetData();
        EXPECT_EQ(t_journal.GetData(), s_workers[1]);
        EXPECT_TRUE(s_workers[1]->lines.empty());
    });
    EXPECT_EQ(s_workers[0], nullptr);
    // Only the address is compared, as the worker's journal has been deleted by now. The test
    // thread's journal lived throughout, so the two could not have shared an address.
    EXPECT_NE(s_workers[1], s_mine);
    EXPECT_EQ(t_journal.GetDataNA(), mine);
    EXPECT_EQ(mine->lines, std::vector<std::string>{"main"});
}

INSTANTIATE_TEST_SUITE_P(Starters, ThreadStateTest, testing::ValuesIn(kStarters),
                         [](const testing::TestParamInfo<ThreadStarter>& info) { return info.param.name; });

// The thread that ends the process deletes its objects at exit, once. A
// second run of this test program plays that thread.
struct ExitProbe : CNoTrackObject {
    std::wstring file;
    // The file is opened for appending, so a second deletion would add a second line instead of
    // overwriting the first.
    ~ExitProbe() override { std::ofstream(file.c_str(), std::ios::app) << "deleted\n"; }
};

constinit CThreadLocal<ExitProbe> t_exitProbe;

constexpr wchar_t kExitFileVariable[] = L"THREAD_STATE_EXIT_FILE";

TEST(ThreadLocalExitTest, ObjectsOfTheExitingThreadAreDeletedOnceAtExit)
{
    // The variable is set only for the second run, which takes this branch. Its object is deleted
    // after the test has returned, so the result has to be checked by the process that started it.
    if (const wchar_t* file = _wgetenv(kExitFileVariable)) {
        t_exitProbe.GetData()->file = file;
        CWnd::FromHandle(::GetDesktopWindow());
        return;
    }

    wchar_t directory[MAX_PATH];
    wchar_t file[MAX_PATH];
    ASSERT_NE(::GetTempPathW(MAX_PATH, directory), 0u);
    // A unique number of 0 makes Windows create the file, so it exists and is empty even if the
    // second run never writes to it.
    ASSERT_NE(::GetTempFileNameW(directory, L"tls", 0, file), 0u);
    wchar_t program[MAX_PATH];
    ASSERT_NE(::GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
    // The path is quoted because it may contain spaces. The filter must match this test's suite
    // and name, or the second run would select no test and leave the file empty.
    std::wstring commandLine = L"\"" + std::wstring(program) +
                               L"\" --gtest_filter=ThreadLocalExitTest.ObjectsOfTheExitingThreadAreDeletedOnceAtExit";

    ::SetEnvironmentVariableW(kExitFileVariable, file);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // The null environment argument makes the new process inherit the current variables, so the
    // file name is set just before the call and cleared right after it, ahead of the assertion
    // that could leave the test. CreateProcessW may modify the command line, hence the writable
    // data().
    const BOOL started = ::CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                                          nullptr, nullptr, &startup, &process);
    ::SetEnvironmentVariableW(kExitFileVariable, nullptr);
    ASSERT_TRUE(started);
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    // Starts as a failure code, so a failed query does not pass for success.
    DWORD exitCode = 1;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    EXPECT_EQ(exitCode, 0u);

    std::ifstream written(file);
    const std::string contents{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
    // Closed first, since an open stream can keep Windows from deleting the file.
    written.close();
    ::DeleteFileW(file);
    EXPECT_EQ(contents, "deleted\n");
}

} // namespace
