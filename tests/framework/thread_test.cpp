/*
 * Runs real system threads through CWinThread and checks their start state, priority, stack,
 * handle inheritance, exit code, main window and object lifetime. In the usual pattern a test
 * hands a context object to a thread procedure, the thread fills it, and the test waits on an
 * event or on the thread handle before it reads the result, so the wait is what orders the two
 * threads. A test that uses the thread object after the thread may have ended clears m_bAutoDelete
 * before the start and deletes the object itself. The two loop tests at the end start no thread
 * and drive the message handling on the test's own thread.
 */
#include "framework/WinThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/WinApp.h"

namespace {

// Signals `ran`, notes which thread object the procedure ran under and
// returns 42.
struct ProbeContext {
    // Manual reset and initially unsignaled: once set it stays set, so a wait that begins after
    // the procedure has finished still succeeds.
    HANDLE ran = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CWinThread* current = nullptr;
    ~ProbeContext() { ::CloseHandle(ran); }
};

UINT __cdecl ProbeProc(LPVOID parameter)
{
    auto* context = static_cast<ProbeContext*>(parameter);
    // Written before the event is set, so a test that has waited for `ran` can read it without a
    // lock.
    context->current = AfxGetThread();
    ::SetEvent(context->ran);
    // The context is not touched after SetEvent, because the test may destroy it as soon as its
    // wait returns.
    return 42;
}

TEST(WinThreadTest, StartedSuspendedRunsOnlyAfterResume)
{
    ProbeContext context;
    CWinThread* thread = AfxBeginThread(ProbeProc, &context, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE; // safe: it has not run yet
    EXPECT_NE(thread->m_hThread, nullptr);
    EXPECT_NE(thread->m_nThreadID, 0u);
    EXPECT_EQ(::GetThreadId(thread->m_hThread), thread->m_nThreadID);

    // The wait has to time out: a thread that ran despite CREATE_SUSPENDED would have set the
    // event within these 100 ms.
    EXPECT_EQ(::WaitForSingleObject(context.ran, 100), static_cast<DWORD>(WAIT_TIMEOUT));
    // ResumeThread returns the previous suspend count, so 1 means a single suspension that this
    // call lifts.
    EXPECT_EQ(thread->ResumeThread(), 1u);
    EXPECT_EQ(::WaitForSingleObject(context.ran, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(context.current, thread);

    // The handle outlives the thread while the object lives.
    ASSERT_EQ(::WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    // Asked after the handle is signaled, since a running thread would report STILL_ACTIVE instead
    // of its return value.
    EXPECT_TRUE(::GetExitCodeThread(thread->m_hThread, &exitCode));
    EXPECT_EQ(exitCode, 42u);
    delete thread;
}

TEST(WinThreadTest, StartedRunningThreadNeedsNoResume)
{
    ProbeContext context;
    CWinThread* thread = AfxBeginThread(ProbeProc, &context);
    // m_bAutoDelete keeps its default here, so the object may be gone at any moment after the
    // start. The pointer is compared but not dereferenced.
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(::WaitForSingleObject(context.ran, 5000), WAIT_OBJECT_0);
}

// Shared by the test and the spinning thread without a lock, hence the atomics.
struct Spinner {
    std::atomic<long> count{0};
    std::atomic<bool> stop{false};
};

UINT __cdecl SpinProc(LPVOID parameter)
{
    auto* spinner = static_cast<Spinner*>(parameter);
    while (!spinner->stop)
        ++spinner->count;
    return 0;
}

TEST(WinThreadTest, SuspendStopsAndResumeRestartsARunningThread)
{
    Spinner spinner;
    CWinThread* thread = AfxBeginThread(SpinProc, &spinner, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    EXPECT_EQ(thread->ResumeThread(), 1u);
    // Counting must have begun before the suspension, otherwise an unchanged count could just mean
    // a thread that had not got going yet.
    while (spinner.count == 0)
        ::Sleep(1);

    // The previous suspend count is 0 for a running thread; the resume below then reports 1.
    EXPECT_EQ(thread->SuspendThread(), 0u);
    const long frozen = spinner.count;
    ::Sleep(50);
    // A running spinner would have raised the count many times in 50 ms.
    EXPECT_EQ(spinner.count, frozen);

    EXPECT_EQ(thread->ResumeThread(), 1u);
    while (spinner.count == frozen)
        ::Sleep(1);
    // SpinProc returns only after this flag is set, and it must have ended before `spinner` leaves
    // the stack.
    spinner.stop = true;
    EXPECT_EQ(::WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
    delete thread;
}

class PriorityTest : public testing::TestWithParam<int> {};

TEST_P(PriorityTest, ThreadStartsWithTheRequestedPriority)
{
    ProbeContext context;
    CWinThread* thread = AfxBeginThread(ProbeProc, &context, GetParam(), 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    // Read while the thread is still suspended: with auto-deletion on, the object and its handle
    // may be gone once it runs.
    EXPECT_EQ(::GetThreadPriority(thread->m_hThread), GetParam());
    thread->ResumeThread();
    EXPECT_EQ(::WaitForSingleObject(context.ran, 5000), WAIT_OBJECT_0);
}

INSTANTIATE_TEST_SUITE_P(Priorities, PriorityTest,
                         testing::Values(THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
                                         THREAD_PRIORITY_ABOVE_NORMAL));

TEST(WinThreadTest, SecurityAttributesDecideWhetherTheHandleIsInherited)
{
    for (const BOOL inherit : {TRUE, FALSE}) {
        // The null descriptor asks for default security, so the inherit flag is the one thing that
        // differs between the two rounds.
        SECURITY_ATTRIBUTES attributes{sizeof(attributes), nullptr, inherit};
        ProbeContext context;
        CWinThread* thread =
            AfxBeginThread(ProbeProc, &context, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED, &attributes);
        ASSERT_NE(thread, nullptr);
        DWORD flags = 0;
        // Queried before the resume, because the auto-deleted object must not be used afterwards.
        EXPECT_TRUE(::GetHandleInformation(thread->m_hThread, &flags));
        EXPECT_EQ((flags & HANDLE_FLAG_INHERIT) != 0, inherit != FALSE);
        thread->ResumeThread();
        EXPECT_EQ(::WaitForSingleObject(context.ran, 5000), WAIT_OBJECT_0);
    }
}

UINT __cdecl StackDepthProc(LPVOID parameter)
{
    // Reserved stack of this thread: from the allocation base to the top.
    MEMORY_BASIC_INFORMATION info{};
    ::VirtualQuery(&info, &info, sizeof(info));
    // `info` lies on this thread's stack, so the region found is the part in use, and its end is
    // the top of the stack. AllocationBase is the lowest reserved address; the distance between
    // them is the whole reservation, not just the committed pages.
    auto* top = static_cast<const BYTE*>(info.BaseAddress) + info.RegionSize;
    *static_cast<SIZE_T*>(parameter) = static_cast<SIZE_T>(top - static_cast<const BYTE*>(info.AllocationBase));
    return 0;
}

TEST(WinThreadTest, StackSizeIsPassedToTheSystem)
{
    SIZE_T reserved = 0;
    CWinThread* thread = AfxBeginThread(StackDepthProc, &reserved, THREAD_PRIORITY_NORMAL, 4 << 20, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    ASSERT_EQ(::WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
    delete thread;
    // 4 << 20 is 4194304 bytes. The system may round the reservation up, so a larger value passes
    // too.
    EXPECT_GE(reserved, SIZE_T{4} << 20);
}

// Signals when destroyed, to observe auto-deletion.
class ObservedThread : public CWinThread {
public:
    // The base receives just the address of `context`, which is not constructed yet at this point.
    // It is first used when the thread runs, after the constructor has finished.
    ObservedThread(HANDLE destroyed) : CWinThread(ProbeProc, &context), m_destroyed(destroyed) {}
    // The event belongs to the test, which closes it after its last wait; the object merely
    // signals it.
    ~ObservedThread() override { ::SetEvent(m_destroyed); }
    ProbeContext context;

private:
    HANDLE m_destroyed;
};

TEST(WinThreadTest, AutoDeleteObjectIsDeletedWhenItsThreadEnds)
{
    HANDLE destroyed = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    auto* thread = new ObservedThread(destroyed);
    ASSERT_TRUE(thread->CreateThread());
    // There is no delete here: the event can be set only if the framework destroys the object.
    EXPECT_EQ(::WaitForSingleObject(destroyed, 5000), WAIT_OBJECT_0);
    ::CloseHandle(destroyed);
}

TEST(WinThreadTest, ObjectWithoutAutoDeleteSurvivesItsThread)
{
    HANDLE destroyed = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    auto* thread = new ObservedThread(destroyed);
    // Has to precede CreateThread, as the thread may finish before the next statement here.
    thread->m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread->CreateThread());
    ASSERT_EQ(::WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
    // A zero timeout only polls. The thread has already ended, so a deletion on its side would
    // have shown by now.
    EXPECT_EQ(::WaitForSingleObject(destroyed, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    delete thread;
    EXPECT_EQ(::WaitForSingleObject(destroyed, 0), WAIT_OBJECT_0);
    ::CloseHandle(destroyed);
}

// A thread object without procedure: InitInstance decides between the
// message loop and ExitInstance.
class LoopThread : public CWinThread {
public:
    // The test keeps these objects on the stack, so the framework must not delete them.
    explicit LoopThread(BOOL initResult) : m_initResult(initResult) { m_bAutoDelete = FALSE; }
    BOOL InitInstance() override
    {
        // PostQuitMessage acts on the calling thread's queue. InitInstance runs on the new thread,
        // so its loop finds the quit message waiting and ends with 9.
        if (m_initResult)
            ::PostQuitMessage(9);
        return m_initResult;
    }
    int ExitInstance() override
    {
        ++exitCalls;
        // After a loop the base class supplies the quit code, 9; after a failed InitInstance the 5
        // shows that this result becomes the exit code.
        return m_initResult ? CWinThread::ExitInstance() : 5;
    }
    int exitCalls = 0;

private:
    BOOL m_initResult;
};

TEST(WinThreadTest, ThreadWithoutProcedureRunsInitInstanceThenLoopOrExit)
{
    struct Case {
        BOOL initResult;
        DWORD exitCode;
    };
    for (const Case c : {Case{TRUE, 9}, Case{FALSE, 5}}) {
        LoopThread thread(c.initResult);
        ASSERT_TRUE(thread.CreateThread());
        ASSERT_EQ(::WaitForSingleObject(thread.m_hThread, 5000), WAIT_OBJECT_0);
        DWORD exitCode = 0;
        ::GetExitCodeThread(thread.m_hThread, &exitCode);
        EXPECT_EQ(exitCode, c.exitCode);
        // ExitInstance runs once on both paths, with or without a loop.
        EXPECT_EQ(thread.exitCalls, 1);
    }
}

TEST(WinThreadTest, ThreadsNotStartedByTheFrameworkHaveNoThreadObject)
{
    // A non-null marker, so that a null afterwards proves the assignment in the other thread took
    // place.
    CWinThread* seen = reinterpret_cast<CWinThread*>(1);
    std::thread([&] { seen = AfxGetThread(); }).join();
    EXPECT_EQ(seen, nullptr);
}

struct MainWndContext {
    CWnd* seen = nullptr;
};

UINT __cdecl MainWndProc(LPVOID parameter)
{
    static_cast<MainWndContext*>(parameter)->seen = AfxGetMainWnd();
    return 0;
}

TEST(WinThreadTest, MainWindowIsTheThreadsOwnOrElseTheApplications)
{
    CWinApp app(L"MainWndApp");
    int appWindow = 0;
    int threadWindow = 0;
    // The addresses of two local integers serve as distinct window pointers; the test compares
    // them and uses neither as a window.
    app.m_pMainWnd = reinterpret_cast<CWnd*>(&appWindow);
    EXPECT_EQ(AfxGetMainWnd(), app.m_pMainWnd);

    for (CWnd* own : {static_cast<CWnd*>(nullptr), reinterpret_cast<CWnd*>(&threadWindow)}) {
        MainWndContext context;
        CWinThread* thread = AfxBeginThread(MainWndProc, &context, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        ASSERT_NE(thread, nullptr);
        thread->m_bAutoDelete = FALSE;
        // Set while the thread is suspended, so MainWndProc cannot look for the window too early.
        thread->m_pMainWnd = own;
        thread->ResumeThread();
        ASSERT_EQ(::WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
        delete thread;
        // With a null `own` the thread sees the application's window; otherwise its own window
        // wins.
        EXPECT_EQ(context.seen, own ? own : app.m_pMainWnd);
    }
}

// Message loop run on the test's own thread.
class RecordingLoop : public CWinThread {
public:
    BOOL PreTranslateMessage(MSG* msg) override
    {
        // Messages below WM_APP may come from the system and would make the recorded list
        // unpredictable.
        if (msg->message >= WM_APP)
            seen.push_back(msg->message);
        // TRUE means the message is handled, which keeps it from being dispatched to the window.
        return msg->message == kSwallowed;
    }
    BOOL OnIdle(LONG count) override
    {
        idleCounts.push_back(count);
        // Counts 0 and 1 ask for another call and count 2 does not, which gives the expected list
        // 0, 1, 2.
        if (count < 2)
            return TRUE;
        // A further idle round must not post a second quit message, which would stay in the test
        // thread's queue.
        if (!quitPosted) {
            quitPosted = true;
            ::PostQuitMessage(3);
        }
        return FALSE;
    }

    static constexpr UINT kSwallowed = WM_APP + 1;
    static constexpr UINT kDispatched = WM_APP + 2;
    std::vector<UINT> seen;
    std::vector<LONG> idleCounts;
    bool quitPosted = false;
};

// A window procedure receives no pointer to the loop object, so it records here; the test clears
// the list before use.
std::vector<UINT> g_dispatched;

LRESULT CALLBACK RecordingWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_APP)
        g_dispatched.push_back(message);
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(WinThreadLoopTest, RunDispatchesWhatPreTranslateLeavesAndEndsOnQuit)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = RecordingWndProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"WinThreadLoopTest";
    ::RegisterClassW(&windowClass);
    // A message-only window takes posted messages but is not shown and gets no broadcasts.
    HWND window = ::CreateWindowW(L"WinThreadLoopTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    g_dispatched.clear();

    // Both messages are queued before Run starts, so they are handled before the first idle call,
    // and the quit posted from OnIdle comes last.
    RecordingLoop loop;
    ::PostMessageW(window, RecordingLoop::kSwallowed, 0, 0);
    ::PostMessageW(window, RecordingLoop::kDispatched, 0, 0);
    EXPECT_EQ(loop.Run(), 3);

    EXPECT_EQ(loop.seen, (std::vector<UINT>{RecordingLoop::kSwallowed, RecordingLoop::kDispatched}));
    EXPECT_EQ(g_dispatched, std::vector<UINT>{RecordingLoop::kDispatched});
    // Idle work starts once the queue is empty and goes on while OnIdle asks
    // for more.
    EXPECT_EQ(loop.idleCounts, (std::vector<LONG>{0, 1, 2}));
    EXPECT_EQ(loop.m_msgCur.message, static_cast<UINT>(WM_QUIT));
    ::DestroyWindow(window);
}

TEST(WinThreadLoopTest, RepeatedMouseMovesAndPaintsAreNotIdleMessages)
{
    // One object serves all rows, because the answer depends on the mouse message and position it
    // saw before. The order of the rows therefore matters.
    CWinThread thread;
    struct Case {
        UINT message;
        POINT pt;
        BOOL idle;
    };
    const Case cases[] = {
        {WM_MOUSEMOVE, {5, 5}, TRUE},
        {WM_MOUSEMOVE, {5, 5}, FALSE}, // same place again
        {WM_MOUSEMOVE, {6, 5}, TRUE},
        {WM_NCMOUSEMOVE, {6, 5}, TRUE}, // another message at the same place
        {WM_PAINT, {0, 0}, FALSE},
        {WM_SYSTIMER, {0, 0}, FALSE}, // caret blink timer
        {WM_KEYDOWN, {0, 0}, TRUE},
    };
    for (const Case& c : cases) {
        MSG msg{};
        msg.message = c.message;
        msg.pt = c.pt;
        EXPECT_EQ(thread.IsIdleMessage(&msg), c.idle) << "message " << c.message;
    }
}

} // namespace
