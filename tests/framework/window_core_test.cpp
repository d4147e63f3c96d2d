// The window procedure's internals: creation hook, handle maps per thread,
// Default reaching the original procedure, the current-message record.
#include <gtest/gtest.h>

#include <future>
#include <new>
#include <thread>
#include <vector>

#include "UiTestSupport.h"
#include "framework/DataExchange.h"
#include "framework/WinThread.h"
#include "framework/Wnd.h"

namespace {

// Checks what happens between the system and a CWnd object while a window is created, used and
// destroyed. RecorderProc stands in for the procedure a window had before the framework took over,
// and writes Seen entries to one static log that tests clear before they count. The CWnd
// subclasses below handle, log or throw from messages, so that the order of calls, the return
// values and the object's handle can be compared afterwards. Further tests cover the handle map,
// which differs per thread, and the end of a thread whose main window goes away.
struct Seen {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// One log serves the whole process and keeps its entries between tests. A test that counts entries
// has to clear it after any setup whose creation messages it doesn't want.
std::vector<Seen>& OriginalLog()
{
    static std::vector<Seen> log;
    return log;
}

constexpr UINT kOuter = WM_APP + 1;
constexpr UINT kInner = WM_APP + 2;

// The "original procedure" of test windows: logs application messages and
// answers wParam + lParam.
LRESULT CALLBACK RecorderProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The two creation messages are logged but still go to DefWindowProcW, since answering 0 to
    // WM_NCCREATE would abort the creation. Application messages end here with a sum, so a caller
    // can tell that its own parameters arrived.
    if (message >= WM_APP || message == WM_NCCREATE || message == WM_CREATE) {
        OriginalLog().push_back({hWnd, message, wParam, lParam});
        if (message >= WM_APP)
            return static_cast<LRESULT>(wParam) + lParam;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

LPCWSTR RecorderClass()
{
    // The static initialiser registers the class on the first call and remembers the outcome,
    // because registering the same name twice would fail. On failure the function returns null.
    static const bool registered = [] {
        WNDCLASSW wndClass{};
        wndClass.lpfnWndProc = &RecorderProc;
        wndClass.hInstance = ::GetModuleHandleW(nullptr);
        wndClass.lpszClassName = L"WindowTestRecorder";
        return ::RegisterClassW(&wndClass) != 0;
    }();
    return registered ? L"WindowTestRecorder" : nullptr;
}

HWND CreateRecorderWindow()
{
    return ::CreateWindowExW(0, RecorderClass(), L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

// Handles kOuter by sending kInner to itself first; both pass their
// message on with Default, and note the current-message record around the
// nested send.
class DefaultCaller : public CWnd {
public:
    LRESULT OnOuter(WPARAM, LPARAM)
    {
        // GetCurrentMessage returns a pointer to a record that changes with the nested send, so
        // the contents are copied out before and after it.
        m_beforeNested = *GetCurrentMessage();
        SendMessage(kInner, 7, 8);
        m_afterNested = *GetCurrentMessage();
        // Default takes no arguments and works from the current-message record. If that record
        // still held kInner after the nested send, the original procedure would get 7 and 8 here
        // instead of the outer parameters.
        return Default();
    }
    LRESULT OnInner(WPARAM, LPARAM) { return Default(); }

    MSG m_beforeNested{};
    MSG m_afterNested{};

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DefaultCaller, CWnd)
    ON_MESSAGE(kOuter, &DefaultCaller::OnOuter)
    ON_MESSAGE(kInner, &DefaultCaller::OnInner)
END_MESSAGE_MAP()

enum class Binding { Subclassed, Created };

// Runs the same checks for a window taken over after its creation and for one the framework
// created itself; both must end up with RecorderProc as their original procedure.
class DefaultReachesOriginal : public testing::TestWithParam<Binding> {};

TEST_P(DefaultReachesOriginal, WithTheMessageOfItsOwnHandler)
{
    DefaultCaller wnd;
    if (GetParam() == Binding::Subclassed) {
        HWND hWnd = CreateRecorderWindow();
        ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    } else {
        ASSERT_TRUE(wnd.CreateEx(0, RecorderClass(), L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    }
    // Drops the WM_NCCREATE and WM_CREATE entries logged during setup, leaving just the two
    // application messages to count.
    OriginalLog().clear();

    // The result is 3 + 4 from the outer message. The nested send yields 7 + 8 = 15, which OnOuter
    // discards.
    EXPECT_EQ(wnd.SendMessage(kOuter, 3, 4), 7);

    ASSERT_EQ(OriginalLog().size(), 2u);
    // kInner comes first in the log because OnOuter sends it before passing its own message on.
    EXPECT_EQ(OriginalLog()[0].message, kInner);
    EXPECT_EQ(OriginalLog()[0].wParam, 7u);
    EXPECT_EQ(OriginalLog()[0].lParam, 8);
    EXPECT_EQ(OriginalLog()[1].message, kOuter);
    EXPECT_EQ(OriginalLog()[1].wParam, 3u);
    EXPECT_EQ(OriginalLog()[1].lParam, 4);
    EXPECT_EQ(OriginalLog()[1].hWnd, wnd.m_hWnd);

    // The nested message replaced the record only while it ran.
    EXPECT_EQ(wnd.m_beforeNested.message, kOuter);
    EXPECT_EQ(wnd.m_afterNested.message, kOuter);
    EXPECT_EQ(wnd.m_afterNested.wParam, 3u);
    EXPECT_EQ(wnd.m_afterNested.lParam, 4);
    EXPECT_EQ(wnd.m_afterNested.hwnd, wnd.m_hWnd);
    wnd.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Window, DefaultReachesOriginal, testing::Values(Binding::Subclassed, Binding::Created),
                         [](const testing::TestParamInfo<Binding>& info) {
                             return std::string(info.param == Binding::Subclassed ? "Subclassed" : "Created");
                         });

TEST(WindowCurrentMessage, IsRestoredAfterTheOutermostMessage)
{
    DefaultCaller wnd;
    ASSERT_TRUE(wnd.CreateEx(0, RecorderClass(), L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // Outside any message of this window the record holds whatever the thread had before, so the
    // test compares against a copy rather than against fixed values.
    const MSG before = *CWnd::GetCurrentMessage();
    wnd.SendMessage(kOuter, 1, 2);
    const MSG after = *CWnd::GetCurrentMessage();
    EXPECT_EQ(after.message, before.message);
    EXPECT_EQ(after.hwnd, before.hwnd);
    wnd.DestroyWindow();
}

// Logs what reaches its window procedure, from the first message on.
class FirstMessageLogger : public CWnd {
public:
    // Filled before the base class sees the message, so messages that fail or end the window are
    // listed too.
    std::vector<UINT> m_messages;
    bool m_postNcDestroy = false;
    bool m_failCreate = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        m_messages.push_back(message);
        // Answering WM_CREATE with -1 makes the system destroy the half-made window and return
        // null from the creation call.
        if (message == WM_CREATE && m_failCreate)
            return -1;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override { m_postNcDestroy = true; }
};

TEST(WindowCreation, FrameworkProcedureFromTheFirstMessage)
{
    FirstMessageLogger wnd;
    OriginalLog().clear();
    ASSERT_TRUE(wnd.CreateEx(0, RecorderClass(), L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));

    // The class was registered with RecorderProc, so finding AfxWndProc here shows that creation
    // replaced the window's procedure.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(wnd.m_hWnd, GWLP_WNDPROC)), &AfxWndProc);
    ASSERT_FALSE(wnd.m_messages.empty());
    // Creation starts with WM_GETMINMAXINFO (top-level) or WM_NCCREATE.
    EXPECT_TRUE(wnd.m_messages.front() == WM_GETMINMAXINFO || wnd.m_messages.front() == WM_NCCREATE);
    // The original procedure saw creation only through the framework's.
    ASSERT_EQ(OriginalLog().size(), 2u);
    EXPECT_EQ(OriginalLog()[0].message, static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(OriginalLog()[1].message, static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);

    // DestroyWindow clears m_hWnd, so the handle is kept to look it up in the map afterwards.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_TRUE(wnd.m_postNcDestroy);
    // WM_NCDESTROY is the last message a window receives. The object must stay attached until
    // then, or it would miss the message and its cleanup.
    EXPECT_EQ(wnd.m_messages.back(), static_cast<UINT>(WM_NCDESTROY));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(WindowCreation, FailedCreateLeavesTheObjectDetached)
{
    FirstMessageLogger wnd;
    wnd.m_failCreate = true;
    EXPECT_FALSE(wnd.CreateEx(0, RecorderClass(), L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // The window did exist for a moment, so it went through its normal destruction and
    // PostNcDestroy ran, although CreateEx reports failure. An object that deletes itself there
    // would already be gone when CreateEx returns.
    EXPECT_TRUE(wnd.m_postNcDestroy);
}

TEST(WindowCreation, DefaultClassMakesChildWindows)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CWnd child;
    // The class name is null and the style lacks WS_CHILD, yet the result is a real child: it has
    // a control id, and the parent finds it by that id.
    ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 77));
    EXPECT_EQ(child.GetDlgCtrlID(), 77);
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_EQ(parent.GetDlgItem(77), &child);
    parent.DestroyWindow();
    // Children are destroyed with their parent and detached.
    EXPECT_EQ(child.m_hWnd, nullptr);
}

TEST(WindowHandleMap, TemporaryWrappersUntilAttached)
{
    // Created straight through the system call, so no CWnd object belongs to the handle yet.
    HWND hWnd = CreateRecorderWindow();
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    CWnd* temporary = CWnd::FromHandle(hWnd);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, hWnd);
    // A second lookup returns the same wrapper, not another one, as long as no idle pass has come
    // between.
    EXPECT_EQ(CWnd::FromHandle(hWnd), temporary);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    CWnd wnd;
    ASSERT_TRUE(wnd.Attach(hWnd));
    // The attached object takes precedence over the temporary wrapper made above.
    EXPECT_EQ(CWnd::FromHandle(hWnd), &wnd);
    CWnd other;
    EXPECT_FALSE(other.Attach(hWnd)); // one object per window
    // Detach gives the handle back and leaves the window alive, which is why the test destroys it
    // itself at the end.
    EXPECT_EQ(wnd.Detach(), hWnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);

    // Idle time deletes the temporaries; the window itself lives on.
    AfxOnIdle();
    EXPECT_TRUE(::IsWindow(hWnd));
    // Just the handle is compared, because this may be a newly made wrapper at another address.
    EXPECT_EQ(CWnd::FromHandle(hWnd)->m_hWnd, hWnd);
    ::DestroyWindow(hWnd);
    // Removes the wrapper made by the last lookup, whose window no longer exists, so that it
    // doesn't stay behind for later tests.
    AfxOnIdle();
}

TEST(WindowHandleMap, UnsubclassPutsTheOriginalProcedureBack)
{
    HWND hWnd = CreateRecorderWindow();
    DefaultCaller wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    // The existing window now runs the framework's procedure; RecorderProc is kept aside so that
    // unsubclassing can restore it.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)), &AfxWndProc);
    EXPECT_EQ(wnd.UnsubclassWindow(), hWnd);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)), &RecorderProc);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    ::DestroyWindow(hWnd);
}

TEST(WindowHandleMap, WindowOfAnotherThreadIsMappedThereOnly)
{
    // The two promises keep both threads in step: created hands over the handle once the window
    // exists, and checked holds the worker until this thread has done its lookups.
    std::promise<HWND> created;
    std::promise<void> checked;
    std::future<void> checkedDone = checked.get_future();
    bool mappedOnItsThread = false;
    std::thread worker([&] {
        CWnd wnd;
        wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr);
        // Looked up on the worker itself, since the permanent map belongs to the thread that
        // attached the window.
        mappedOnItsThread = CWnd::FromHandlePermanent(wnd.m_hWnd) == &wnd;
        created.set_value(wnd.m_hWnd);
        // Keeps the window alive during the other thread's lookups. The destruction that follows
        // must also happen here, because a window can be destroyed only by the thread that created
        // it.
        checkedDone.wait();
        wnd.DestroyWindow();
    });
    HWND hWnd = created.get_future().get();
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    // The handle is valid across threads, so this thread gets a temporary wrapper of its own
    // instead of the worker's object.
    CWnd* here = CWnd::FromHandle(hWnd);
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(here->m_hWnd, hWnd);
    checked.set_value();
    // The worker uses this function's locals by reference, so it has to finish before they go out
    // of scope.
    worker.join();
    EXPECT_TRUE(mappedOnItsThread);
    AfxOnIdle();
}

TEST(WindowCreation, DestroyingTheThreadsMainWindowEndsItsLoop)
{
    struct Outcome {
        bool cleared = false;
        bool quitPosted = false;
    } outcome;
    // The thread starts suspended so that m_bAutoDelete can be switched off before it runs.
    // Otherwise the thread object could delete itself at its end, and the wait on m_hThread and
    // the later delete would touch freed memory.
    CWinThread* thread = AfxBeginThread(
        [](LPVOID parameter) -> UINT {
            auto* result = static_cast<Outcome*>(parameter);
            CWnd wnd;
            wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr);
            AfxGetThread()->m_pMainWnd = &wnd;
            // Destroying the window registered as the thread's main window should both clear that
            // pointer and post WM_QUIT; the next lines check the two effects separately.
            wnd.DestroyWindow();
            result->cleared = AfxGetThread()->m_pMainWnd == nullptr;
            MSG msg;
            // Peeks for WM_QUIT without blocking, so a missing quit message gives false instead of
            // hanging the thread.
            result->quitPosted = ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
            return 0;
        },
        &outcome, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    ASSERT_EQ(::WaitForSingleObject(thread->m_hThread, 10000), WAIT_OBJECT_0);
    delete thread;
    EXPECT_TRUE(outcome.cleared);
    EXPECT_TRUE(outcome.quitPosted);
}

// Throws from its creation handler.
class ThrowingWindow : public CWnd {
public:
    // Chooses the exception: a user exception means the user has already been told, so no further
    // message box may appear.
    bool m_userException = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT)
    {
        if (m_userException)
            AfxThrowUserException();
        AfxThrowNotSupportedException();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ThrowingWindow, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(WindowCreation, HandlerExceptionFailsTheMessageAndIsReportedUnlessTheUserWasTold)
{
    for (bool user : {false, true}) {
        // A new recorder for each pass, so the counts don't add up: one box for the not-supported
        // exception, none for the user exception.
        ui_test::MessageBoxRecorder boxes;
        ThrowingWindow wnd;
        wnd.m_userException = user;
        EXPECT_FALSE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr));
        EXPECT_EQ(wnd.m_hWnd, nullptr);
        EXPECT_EQ(boxes.Requests().size(), user ? 0u : 1u);
    }
}

// Lets an exception of another library out of PreSubclassWindow, which runs
// inside the system's window creation.
class ThrowingSubclassWindow : public CWnd {
public:
    // A counter instead of a flag, so that a second cleanup call for the same failed creation
    // would show up.
    int m_postNcDestroyCalls = 0;

protected:
    void PreSubclassWindow() override { throw std::bad_alloc(); }
    void PostNcDestroy() override { ++m_postNcDestroyCalls; }
};

// The exception leaves PreSubclassWindow before any message was handled. It may not travel through
// the system's creation code, so the test expects a failed CreateEx, a detached object, one
// PostNcDestroy call and one box with the text for std::bad_alloc.
TEST(WindowCreation, ForeignExceptionBeforeTheFirstMessageFailsTheCreationAndIsReported)
{
    ui_test::MessageBoxRecorder boxes;
    ThrowingSubclassWindow wnd;
    EXPECT_FALSE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(wnd.m_postNcDestroyCalls, 1);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, L"Out of memory.");
}

// Counts the colour-change notes it gets.
class ColourListener : public CWnd {
public:
    int m_changes = 0;

protected:
    // Counts the note and then lets the base class do its part. No handler here forwards it, so
    // the test depends on the framework to spread it to the descendants.
    afx_msg void OnSysColorChange()
    {
        ++m_changes;
        CWnd::OnSysColorChange();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColourListener, CWnd)
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

TEST(WindowSysColorChange, ReachesFrameworkDescendantsOnce)
{
    ColourListener top;
    ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ColourListener child;
    ASSERT_TRUE(child.Create(nullptr, L"", 0, CRect(0, 0, 50, 50), &top, 1));
    ColourListener grandChild;
    ASSERT_TRUE(grandChild.Create(nullptr, L"", 0, CRect(0, 0, 10, 10), &child, 2));

    // Sent to the top window alone. If both the top window and the child passed it on to
    // everything below them, the grandchild would count 2 instead of 1.
    top.SendMessage(WM_SYSCOLORCHANGE);

    EXPECT_EQ(top.m_changes, 1);
    EXPECT_EQ(child.m_changes, 1);
    EXPECT_EQ(grandChild.m_changes, 1);
    // Takes the child and the grandchild down as well, since the system destroys child windows
    // with their parent.
    top.DestroyWindow();
}

} // namespace
