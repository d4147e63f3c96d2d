// The window hook manager: the order of the clients and their answers,
// single registration, windows destroyed while hooked, the removal protocol
// with other subclassers, clients leaving while they are asked, and the
// character set of the saved procedure.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/foundation/HookManager.h"

namespace {

// The value lies in the range from WM_APP, which Windows leaves to applications, so no system
// message can be taken for it in the log.
constexpr UINT kTestMessage = WM_APP + 1;
// Differs from 0 and from the 11 and 22 the clients answer with, so the result of a send tells who
// gave it.
constexpr LRESULT kOwnResult = 77;

// Written by the window procedures and the clients alike, so its order is the order of the calls.
// A window destroyed at the end of a test still adds an entry, which is why the fixture clears the
// log before each test.
std::vector<std::string> g_log;

// Body shared by both window classes. The test message ends here with 77; the destroy and removal
// messages are logged and still go on to the default procedure. bUnicode must match the class the
// window was registered with, because the default procedure reads text pointers in that character
// set.
LRESULT OwnProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, bool bUnicode)
{
    if (nMessage == kTestMessage) {
        g_log.push_back("own:" + std::to_string(wParam));
        return kOwnResult;
    }
    if (nMessage == WM_NCDESTROY)
        g_log.push_back("own:ncdestroy");
    if (nMessage == WM_HOOKMANAGER_SINKREMOVED)
        g_log.push_back("own:sinkremoved");
    return bUnicode ? ::DefWindowProcW(hWnd, nMessage, wParam, lParam)
                    : ::DefWindowProcA(hWnd, nMessage, wParam, lParam);
}

LRESULT CALLBACK OwnProcW(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    return OwnProc(hWnd, nMessage, wParam, lParam, true);
}

LRESULT CALLBACK OwnProcA(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    return OwnProc(hWnd, nMessage, wParam, lParam, false);
}

// A top-level window of the test classes, Unicode or not.
class TestWindow {
public:
    explicit TestWindow(bool bUnicode = true)
    {
        if (bUnicode) {
            // The static registers the class once per process, when the first window of this kind
            // is made. Registering the same name again for each window would fail.
            [[maybe_unused]] static const ATOM atom = [] {
                WNDCLASSW wc{};
                wc.lpfnWndProc = OwnProcW;
                wc.hInstance = ::GetModuleHandleW(nullptr);
                wc.lpszClassName = L"HookManagerTestW";
                return ::RegisterClassW(&wc);
            }();
            m_hWnd = ::CreateWindowExW(0, L"HookManagerTestW", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                       ::GetModuleHandleW(nullptr), nullptr);
        } else {
            [[maybe_unused]] static const ATOM atom = [] {
                WNDCLASSA wc{};
                wc.lpfnWndProc = OwnProcA;
                wc.hInstance = ::GetModuleHandleW(nullptr);
                wc.lpszClassName = "HookManagerTestA";
                return ::RegisterClassA(&wc);
            }();
            m_hWnd = ::CreateWindowExA(0, "HookManagerTestA", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                       ::GetModuleHandleW(nullptr), nullptr);
        }
    }
    ~TestWindow()
    {
        // Some tests destroy the window themselves, so the handle may already be dead here.
        if (::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    // A copy would hold the same handle, and two destructors would then try to destroy one window.
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    operator HWND() const { return m_hWnd; }
    // The W form gives a comparable address for Unicode windows. For an ANSI window the system may
    // return a special handle instead, so the comparisons are made on Unicode windows.
    LONG_PTR WndProc() const { return ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC); }

private:
    HWND m_hWnd = nullptr;
};

class RecordingClient : public CKTKHookManagerHookAble {
public:
    // pDestroyed may be null. Otherwise the flag must outlive the client, since the destructor
    // writes to it.
    explicit RecordingClient(std::string name, int nAnswer = 0, bool* pDestroyed = nullptr)
        : m_name(std::move(name))
        , m_nAnswer(nAnswer)
        , m_pDestroyed(pDestroyed)
    {
    }
    ~RecordingClient() override
    {
        if (m_pDestroyed)
            *m_pDestroyed = true;
    }

    // Messages other than the test message get the answer 0 and leave no entry, so creation, text
    // and destruction messages pass through. For the test message the value is logged before the
    // step is added: the log shows what this client received, not what it passes on.
    int OnHookMessage(HWND, UINT nMessage, WPARAM& wParam, LPARAM&, LRESULT& lResult) override
    {
        if (nMessage != kTestMessage)
            return 0;
        g_log.push_back(m_name + ":" + std::to_string(wParam));
        wParam += m_nStep;
        if (m_nAnswer == 1)
            lResult = m_lResult;
        // Read before the action runs, so nothing the action does to this client can change the
        // answer, and no member is needed after it.
        int nAnswer = m_nAnswer;
        if (m_action)
            m_action();
        return nAnswer;
    }

    std::string m_name;
    // As the answer table expects: 0 lets the next client see the message, 1 ends it with lResult,
    // 2 skips the remaining clients but still calls the window's own procedure.
    int m_nAnswer;
    WPARAM m_nStep = 0;
    LRESULT m_lResult = 0;
    std::function<void()> m_action;

private:
    bool* m_pDestroyed;
};

class HookManagerTest : public testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    // The manager outlives the fixture and would otherwise keep pointers to its dead members. The
    // call is made for all three clients, whether or not the test added them or they have already
    // left.
    void TearDown() override
    {
        for (RecordingClient* client : {&m_first, &m_second, &m_third})
            KTKGetHookManager()->RemoveHookFromAll(client);
    }

    CKTKHookManager* Manager() { return KTKGetHookManager(); }

    RecordingClient m_first{"first"};
    RecordingClient m_second{"second"};
    RecordingClient m_third{"third"};
};

struct AnswerCase {
    int firstAnswer; // the client added first
    int secondAnswer; // added later: asked first
    std::vector<std::string> log;
    LRESULT result;
};

void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << "first " << c.firstAnswer << ", second " << c.secondAnswer;
}

class HookAnswers : public HookManagerTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(HookAnswers, LaterClientFirstAndTheAnswerDecidesWhoElseSeesIt)
{
    TestWindow window;
    m_first.m_nAnswer = GetParam().firstAnswer;
    m_first.m_lResult = 11;
    m_second.m_nAnswer = GetParam().secondAnswer;
    m_second.m_lResult = 22;
    // With wParam sent as 1, the second client logs 1 and raises it to 2, so the first client and
    // the window's own procedure log 2.
    m_second.m_nStep = 1; // its change of wParam reaches those after it
    Manager()->AddHook(window, &m_first);
    Manager()->AddHook(window, &m_second);

    // The window belongs to this thread, so the send calls its procedure directly and the log is
    // complete on return.
    EXPECT_EQ(::SendMessageW(window, kTestMessage, 1, 0), GetParam().result);
    EXPECT_EQ(g_log, GetParam().log);
}

// In the row 0, 1 the second client ends the message with 22 and nobody else logs. In 0, 2 the
// first client is skipped, yet the own procedure sees the changed 2 and its 77 is the result.
INSTANTIATE_TEST_SUITE_P(Table, HookAnswers,
                         testing::Values(AnswerCase{0, 0, {"second:1", "first:2", "own:2"}, kOwnResult},
                                         AnswerCase{0, 1, {"second:1"}, 22},
                                         AnswerCase{0, 2, {"second:1", "own:2"}, kOwnResult},
                                         AnswerCase{1, 0, {"second:1", "first:2"}, 11},
                                         AnswerCase{2, 0, {"second:1", "first:2", "own:2"}, kOwnResult}));

TEST_F(HookManagerTest, ClientIsRegisteredOncePerWindow)
{
    TestWindow window;
    // Taken before the first hook, as the only record of what must be back in place after the last
    // client leaves.
    const LONG_PTR ownProc = window.WndProc();
    Manager()->AddHook(window, &m_first);
    Manager()->AddHook(window, &m_first);
    ASSERT_NE(Manager()->FindSink(window), nullptr);
    EXPECT_EQ(Manager()->FindSink(window)->GetSize(), 1);
    EXPECT_EQ(window.WndProc(), reinterpret_cast<LONG_PTR>(&CKTKHookManager::HookWndProc));

    ::SendMessageW(window, kTestMessage, 0, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first:0", "own:0"}));

    // One removal undoes both additions: the sink goes with its last client and the window gets
    // its procedure back.
    Manager()->RemoveHook(window, &m_first);
    EXPECT_EQ(Manager()->FindSink(window), nullptr);
    EXPECT_EQ(window.WndProc(), ownProc);
}

TEST_F(HookManagerTest, DefaultCallsTheSavedProcedureOfTheCurrentWindow)
{
    TestWindow window;
    LRESULT fromDefault = 0;
    m_first.m_nAnswer = 1;
    // Default is called from inside the dispatch, while the manager has a current message. The
    // client then answers 1, so the own procedure runs only through this call and "own:4" appears
    // once.
    m_first.m_action = [&] { fromDefault = KTKGetHookManager()->Default(); };
    Manager()->AddHook(window, &m_first);

    ::SendMessageW(window, kTestMessage, 4, 0);
    EXPECT_EQ(fromDefault, kOwnResult);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first:4", "own:4"}));
    // Outside a hooked window's message there is nothing to call.
    EXPECT_EQ(Manager()->Default(), 0);
}

TEST_F(HookManagerTest, DestroyedWindowGetsItsLastMessageWithoutRemovalMessage)
{
    bool destroyed = false;
    auto* autoClient = new RecordingClient("auto", 0, &destroyed);
    // Hands the client to the manager, which deletes it when it leaves. The test must not delete
    // it as well.
    autoClient->m_bAutoDelete = TRUE;
    TestWindow window;
    HWND hWnd = window;
    Manager()->AddHook(hWnd, &m_first);
    Manager()->AddHook(hWnd, autoClient);

    ::DestroyWindow(hWnd);
    EXPECT_EQ(g_log, (std::vector<std::string>{"own:ncdestroy"}));
    EXPECT_EQ(Manager()->FindSink(hWnd), nullptr);
    EXPECT_TRUE(destroyed);
}

// A subclasser that keeps to the removal protocol; it saves the procedure
// it replaced.
WNDPROC g_pfnSubclassSaved = nullptr;

// In the removal message wParam is the procedure that leaves and lParam the one to call instead.
// If the leaving one is the saved one, the link is replaced and 1 reports it as done; any other
// removal is passed down the chain.
LRESULT CALLBACK ProtocolSubclassProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == WM_HOOKMANAGER_SINKREMOVED && wParam == reinterpret_cast<WPARAM>(g_pfnSubclassSaved)) {
        g_pfnSubclassSaved = reinterpret_cast<WNDPROC>(lParam);
        return 1;
    }
    if (nMessage == kTestMessage)
        g_log.push_back("subclass:" + std::to_string(wParam));
    return ::CallWindowProcW(g_pfnSubclassSaved, hWnd, nMessage, wParam, lParam);
}

TEST_F(HookManagerTest, SinkBelowAnotherSubclasserLeavesTheWindowProcedure)
{
    TestWindow window;
    const LONG_PTR ownProc = window.WndProc();
    Manager()->AddHook(window, &m_first);
    // The hook was set first, so the procedure replaced here is the hook's: the chain is
    // subclasser, hook, own procedure.
    g_pfnSubclassSaved = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ProtocolSubclassProc)));

    // The subclasser is on top, so putting the own procedure back into the window would cut it
    // out. It is told to call the own procedure instead, and as it answers 1 without passing the
    // message on, no "own:sinkremoved" is logged.
    Manager()->RemoveHook(window, &m_first);
    EXPECT_EQ(Manager()->FindSink(window), nullptr);
    EXPECT_EQ(window.WndProc(), reinterpret_cast<LONG_PTR>(&ProtocolSubclassProc));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(g_pfnSubclassSaved), ownProc);

    ::SendMessageW(window, kTestMessage, 3, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"subclass:3", "own:3"}));
}

TEST_F(HookManagerTest, SinkTakesOverFromASubclasserLeavingBelowIt)
{
    TestWindow window;
    const LONG_PTR ownProc = window.WndProc();
    g_pfnSubclassSaved = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ProtocolSubclassProc)));
    // The reverse order: the sink is now on top and has saved the subclasser's procedure.
    Manager()->AddHook(window, &m_first);

    // Plays the part of the leaving subclasser. The window's current procedure is the hook's, so
    // the sink gets the message, finds its saved procedure named in wParam and takes ownProc in
    // its place.
    LRESULT answer = ::SendMessageW(window, WM_HOOKMANAGER_SINKREMOVED,
                                    reinterpret_cast<WPARAM>(&ProtocolSubclassProc), ownProc);
    EXPECT_EQ(answer, 1);
    ASSERT_NE(Manager()->FindSink(window), nullptr);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(Manager()->FindSink(window)->m_pOldWndProc), ownProc);

    ::SendMessageW(window, kTestMessage, 5, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first:5", "own:5"}));
}

// What the clients do while they are asked; the third (added last) is
// asked first.
struct RemovalCase {
    const char* name;
    // Gets the window, then the clients in the order they were added; it runs once all three are
    // hooked and before the message is sent.
    std::function<void(HWND, RecordingClient&, RecordingClient&, RecordingClient&)> arrange;
    std::vector<std::string> log;
    INT_PTR remaining; // clients left on the window; 0: not hooked any more
};

void PrintTo(const RemovalCase& c, std::ostream* os)
{
    *os << c.name;
}

class HookRemovalDuringDispatch : public HookManagerTest, public testing::WithParamInterface<RemovalCase> {};

TEST_P(HookRemovalDuringDispatch, DispatchCarriesOnSafely)
{
    TestWindow window;
    const LONG_PTR ownProc = window.WndProc();
    Manager()->AddHook(window, &m_first);
    Manager()->AddHook(window, &m_second);
    Manager()->AddHook(window, &m_third);
    GetParam().arrange(window, m_first, m_second, m_third);

    ::SendMessageW(window, kTestMessage, 0, 0);
    EXPECT_EQ(g_log, GetParam().log);
    CKTKHookManager::CHookSink* pSink = Manager()->FindSink(window);
    if (GetParam().remaining == 0) {
        EXPECT_EQ(pSink, nullptr);
        EXPECT_EQ(window.WndProc(), ownProc);
    } else {
        ASSERT_NE(pSink, nullptr);
        EXPECT_EQ(pSink->GetSize(), GetParam().remaining);
    }
}

// The removed client is captured by reference, so it must live until the message has been sent;
// the fixture's members do.
void RemovesOnAsk(HWND hWnd, RecordingClient& asked, RecordingClient& removed)
{
    asked.m_action = [hWnd, &removed] { KTKGetHookManager()->RemoveHook(hWnd, &removed); };
}

// A client removed before its turn is not asked, as when the third removes the second. Removing
// one already asked changes nothing for the rest. When the last client leaves, the own procedure
// logs the removal message and then still gets the test message.
INSTANTIATE_TEST_SUITE_P(
    Table, HookRemovalDuringDispatch,
    testing::Values(
        RemovalCase{"ThirdLeaves", [](HWND h, auto&, auto&, auto& third) { RemovesOnAsk(h, third, third); },
                    {"third:0", "second:0", "first:0", "own:0"}, 2},
        RemovalCase{"SecondLeaves", [](HWND h, auto&, auto& second, auto&) { RemovesOnAsk(h, second, second); },
                    {"third:0", "second:0", "first:0", "own:0"}, 2},
        RemovalCase{"ThirdRemovesSecond",
                    [](HWND h, auto&, auto& second, auto& third) { RemovesOnAsk(h, third, second); },
                    {"third:0", "first:0", "own:0"}, 2},
        RemovalCase{"SecondRemovesThirdAlreadyAsked",
                    [](HWND h, auto&, auto& second, auto& third) { RemovesOnAsk(h, second, third); },
                    {"third:0", "second:0", "first:0", "own:0"}, 2},
        RemovalCase{"EveryClientLeaves",
                    [](HWND h, auto& first, auto& second, auto& third) {
                        RemovesOnAsk(h, first, first);
                        RemovesOnAsk(h, second, second);
                        RemovesOnAsk(h, third, third);
                    },
                    {"third:0", "second:0", "first:0", "own:sinkremoved", "own:0"}, 0},
        RemovalCase{"ThirdEmptiesTheSink",
                    [](HWND h, auto&, auto&, auto& third) {
                        third.m_action = [h] { KTKGetHookManager()->RemoveAll(h, FALSE); };
                    },
                    {"third:0", "own:sinkremoved", "own:0"}, 0},
        RemovalCase{"SecondLeavesAndHandlesIt",
                    [](HWND h, auto&, auto& second, auto&) {
                        // The answer 1 counts although the client has left by the time it returns:
                        // neither the first client nor the own procedure sees the message.
                        second.m_nAnswer = 1;
                        RemovesOnAsk(h, second, second);
                    },
                    {"third:0", "second:0"}, 2},
        RemovalCase{"NestedMessageWhileLeaving",
                    [](HWND h, auto&, auto& second, auto&) {
                        // The client must leave before it sends, or the nested message would ask
                        // it again without end. The inner message, 9, runs through third, first
                        // and own; then the outer one goes on with first and own.
                        second.m_action = [h, &second] {
                            KTKGetHookManager()->RemoveHook(h, &second);
                            ::SendMessageW(h, kTestMessage, 9, 0);
                        };
                    },
                    {"third:0", "second:0", "third:9", "first:9", "own:9", "first:0", "own:0"}, 2}),
    [](const testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

TEST_F(HookManagerTest, ClientDestroyingTheWindowEndsTheDispatch)
{
    TestWindow window;
    // A copy of the handle for the action and for the lookup after the window is gone.
    HWND hWnd = window;
    Manager()->AddHook(hWnd, &m_first);
    Manager()->AddHook(hWnd, &m_second);
    m_second.m_action = [hWnd] { ::DestroyWindow(hWnd); };

    ::SendMessageW(hWnd, kTestMessage, 0, 0);
    // The first client is not asked once the sink is gone; the message
    // still goes to the saved procedure.
    EXPECT_EQ(g_log, (std::vector<std::string>{"second:0", "own:ncdestroy", "own:0"}));
    EXPECT_EQ(Manager()->FindSink(hWnd), nullptr);
}

TEST_F(HookManagerTest, AutoDeleteClientLeavingDuringDispatchIsDeletedOnce)
{
    bool destroyed = false;
    auto* autoClient = new RecordingClient("auto", 0, &destroyed);
    autoClient->m_bAutoDelete = TRUE;
    TestWindow window;
    TestWindow other;
    Manager()->AddHook(window, autoClient);
    Manager()->AddHook(other, autoClient);
    Manager()->AddHook(window, &m_first);
    // The first client was added to this window last, so it is asked first and the other is
    // deleted before its turn. The captured pointer is dead after that, so the action may run only
    // once.
    m_first.m_action = [autoClient] { KTKGetHookManager()->RemoveHookFromAll(autoClient); };

    ::SendMessageW(window, kTestMessage, 0, 0);
    EXPECT_TRUE(destroyed);
    // Leaving the other window asked the procedures under its sink.
    EXPECT_EQ(g_log, (std::vector<std::string>{"first:0", "own:sinkremoved", "own:0"}));
    EXPECT_EQ(Manager()->FindSink(other), nullptr);
    ASSERT_NE(Manager()->FindSink(window), nullptr);
    // This window keeps its first client and therefore its sink; only the emptied sink of the
    // other window logs a removal.
    EXPECT_EQ(Manager()->FindSink(window)->GetSize(), 1);
}

// The saved procedure gets the texts in the window's own character set.
TEST_F(HookManagerTest, TextsReachTheSavedProcedureUnchanged)
{
    for (bool bUnicode : {true, false}) {
        SCOPED_TRACE(bUnicode ? "Unicode window" : "ANSI window");
        TestWindow window(bUnicode);
        Manager()->AddHook(window, &m_first);
        if (bUnicode) {
            // Umlauts and Chinese characters together would show a detour through an ANSI code
            // page that lacks some of them.
            const wchar_t* text = L"Gr\u00fc\u00dfe \u4e2d\u6587";
            ASSERT_TRUE(::SetWindowTextW(window, text));
            wchar_t buffer[32]{};
            ::GetWindowTextW(window, buffer, 32);
            EXPECT_STREQ(buffer, text);
        } else {
            // Plain ASCII reads the same in every ANSI code page, so the result does not depend on
            // the system's language.
            ASSERT_TRUE(::SetWindowTextA(window, "Plain text"));
            char buffer[32]{};
            ::GetWindowTextA(window, buffer, 32);
            EXPECT_STREQ(buffer, "Plain text");
        }
        Manager()->RemoveHook(window, &m_first);
    }
}

} // namespace
