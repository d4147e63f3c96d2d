// The ASCII senders against the simulator: address forms byte for byte, the
// reply classes, value slots, the command log and the failure reactions.
#include "link_fixture.h"
#include "device/AsciiFrame.h"
#include "device/ConnectionWindow.h"
#include "device/ResultWords.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>

namespace devicetest {
namespace {

using procsim::Fault;

// Connects each test to the simulator over TCP after giving it known answers: GVER returns 1, 2,
// 3, GNIL returns its code without values, and the debug text is "abc".
class AsciiSender : public DeviceLinkTest {
protected:
    void SetUp() override
    {
        DeviceLinkTest::SetUp();
        simulator_.EditProfile([](procsim::DeviceProfile& p) {
            p.system["GVER"] = procsim::Ints({1, 2, 3});
            p.system["GNIL"] = {};
            p.debugTexts = {"abc"};
        });
        ConnectTcp();
    }
};

// One combination of board number and flags with the exact frame that it must produce.
struct AddressForm {
    const char* name;
    int board;
    unsigned char xyFlag;
    unsigned char blockFlag;
    const char* frame;
};

void PrintTo(const AddressForm& f, std::ostream* os) { *os << f.name; }

class MainSenderAddress : public AsciiSender, public ::testing::WithParamInterface<AddressForm> {};

TEST_P(MainSenderAddress, FrameAsSent)
{
    // A positive and a negative value, so the frame also shows how a sign is written.
    int values[2] = {5, -3};
    app_->SendDeviceCommand("GVER", values, 2, GetParam().board, GetParam().xyFlag, GetParam().blockFlag);
    EXPECT_EQ(GetParam().frame, LastFrame());
}

// Board 255 gets no address at all. Otherwise the flags pick the letter: X and Y for an input or
// output board, P and Q for a block. Numbers above 320 ignore the flags and are sent less 320 with
// W, so 322 becomes "2W", while 320 itself still follows the flags and gives "320Y".
INSTANTIATE_TEST_SUITE_P(Forms, MainSenderAddress, ::testing::Values(
    AddressForm{"SystemBoard", 255, 1, 1, "<GVER,5,-3>"},
    AddressForm{"InputBoard", 2, 1, 0, "<2X,GVER,5,-3>"},
    AddressForm{"OutputBoard", 2, 0, 0, "<2Y,GVER,5,-3>"},
    AddressForm{"InputBlock", 2, 1, 1, "<2P,GVER,5,-3>"},
    AddressForm{"OutputBlock", 2, 0, 1, "<2Q,GVER,5,-3>"},
    AddressForm{"AloneBoardWhateverTheFlags", 322, 1, 1, "<2W,GVER,5,-3>"},
    AddressForm{"Board320IsNotAlone", 320, 0, 0, "<320Y,GVER,5,-3>"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same idea for the addressed sender, where an address type takes the place of the two flags.
struct AddressedForm {
    int board;
    int addressType;
    const char* frame;
};

class AddressedSenderAddress : public AsciiSender, public ::testing::WithParamInterface<AddressedForm> {};

TEST_P(AddressedSenderAddress, FrameAsSentAndSlotsKept)
{
    int values[1] = {7};
    app_->SendAddressedCommand("GMDS", values, 1, GetParam().board, GetParam().addressType);
    EXPECT_EQ(GetParam().frame, LastFrame());
}

// By number the letter is B, and 320 is taken off as in the main sender: 322 gives "2B". With an
// output address 323 gives "3Y". Board 255 has no address here either.
INSTANTIATE_TEST_SUITE_P(Forms, AddressedSenderAddress, ::testing::Values(
    AddressedForm{322, kAddressByNumber, "<2B,GMDS,7>"},
    AddressedForm{1, kAddressByNumber, "<1B,GMDS,7>"},
    AddressedForm{2, kAddressInputBoard, "<2X,GMDS,7>"},
    AddressedForm{323, kAddressOutputBoard, "<3Y,GMDS,7>"},
    AddressedForm{255, kAddressByNumber, "<GMDS,7>"}));

TEST_F(AsciiSender, MainSenderClearsSentSlotsAndTheAddressedSenderKeepsThem)
{
    int values[3] = {5, -3, 9};
    // No reply comes, so the zeros found below were put there by the sender and not read from an
    // answer.
    simulator_.ArmFault(Fault::Silence());
    app_->SendDeviceCommand("SALL", values, 2, 3, 0, 0);
    EXPECT_EQ(0, values[0]);
    EXPECT_EQ(0, values[1]);
    // Two values were sent, so the third slot is outside the call's count and keeps its 9.
    EXPECT_EQ(9, values[2]);
    int kept[1] = {4};
    app_->SendAddressedCommand("SALL", kept, 1, 3, kAddressOutputBoard);
    EXPECT_EQ("<3Y,SALL,4>", LastFrame());
    EXPECT_EQ(4, kept[0]);
}

// One kind of reply with the result word and the slots it must lead to. Without a fault the
// simulator gives its normal answer.
struct ReplyClass {
    const char* name;
    const char* code;
    std::vector<int> sent;
    int board;
    std::optional<Fault> fault;
    int result;
    std::vector<int> slots;  // the leading value slots after the call
};

void PrintTo(const ReplyClass& r, std::ostream* os) { *os << r.name; }

class MainSenderReply : public AsciiSender, public ::testing::WithParamInterface<ReplyClass> {};

TEST_P(MainSenderReply, ClassifiedIntoItsResultWord)
{
    const ReplyClass& c = GetParam();
    if (c.fault)
        simulator_.ArmFault(*c.fault);
    // Filled with -1 so that a slot the sender did not write can be told from one that received 0.
    int values[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    std::copy(c.sent.begin(), c.sent.end(), values);
    EXPECT_EQ(c.result, app_->SendDeviceCommand(c.code, values, static_cast<unsigned>(c.sent.size()), c.board, 0, 0));
    for (size_t i = 0; i < c.slots.size(); ++i)
        EXPECT_EQ(c.slots[i], values[i]) << "slot " << i;
}

// A data reply returns the number of values, so "1,2,3" gives 3; an address and the command code
// in front are not counted, and "520,1" behind "3Y" gives 2. A refusal puts its code into slot 0
// and leaves the next one alone. An error without a code has its own result word and writes
// nothing.
INSTANTIATE_TEST_SUITE_P(Classes, MainSenderReply, ::testing::Values(
    ReplyClass{"Ok", "SALL", {}, 3, std::nullopt, 0, {-1}},
    ReplyClass{"ErrorWithCode", "GVER", {}, 255, Fault::Error(12), CMD_REFUSED, {12, -1}},
    ReplyClass{"NotSupportedWithCode", "GVER", {}, 255, Fault::NotSupported(7), CMD_REFUSED, {7}},
    ReplyClass{"ErrorWithoutCode", "GVER", {}, 255, Fault::Error(-1), CMD_ERROR, {-1}},
    ReplyClass{"EchoedValues", "GVER", {}, 255, std::nullopt, 3, {1, 2, 3, -1}},
    ReplyClass{"EchoedValuesBehindAnAddress", "GFNS", {520}, 3, std::nullopt, 2, {520, 1, -1}},
    ReplyClass{"EchoedCodeWithoutValues", "GNIL", {}, 255, std::nullopt, 0, {-1}},
    ReplyClass{"UnknownCommand", "ZZZZ", {4}, 255, std::nullopt, CMD_REFUSED, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AsciiSender, StringReplyIsCopiedWithItsTerminator)
{
    int values[4] = {0, -1, -1, -1};
    EXPECT_EQ(0x8003, app_->SendDeviceCommand("GDRS", values, 1, 255, 0, 0));
    // The text is packed into the int slots as bytes, four to a slot, so "abc" and its terminator
    // fill one. The fifth byte here stays zero and ends the string for the comparison.
    char text[5] = {};
    std::memcpy(text, values, 4);
    EXPECT_STREQ("abc", text);
}

TEST_F(AsciiSender, RepliesLongerThanTheSlotsStopAtTheirEnd)
{
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.debugTexts = {"abcdefgh"}; });
    int values[3] = {0, -1, -1};
    // The span covers two of the three ints, which leaves the last as a guard. Two slots hold 8
    // bytes, but "abcdefgh" needs 9 with its terminator, so the text is cut, byte 7 is zero and
    // the result is an error.
    EXPECT_EQ(CMD_BAD_FRAME, app_->SendDeviceCommand("GDRS", std::span<int>(values, 2), 1, 255, 0, 0));
    EXPECT_EQ(-1, values[2]);
    EXPECT_EQ('\0', reinterpret_cast<const char*>(values)[7]);

    int two[3] = {-1, -1, -1};
    // The same limit for numbers: three values arrive for two slots. The first two are stored, the
    // third is dropped, and the call reports a bad frame and not a count.
    EXPECT_EQ(CMD_BAD_FRAME, app_->SendDeviceCommand("GVER", std::span<int>(two, 2), 0, 255, 0, 0));
    EXPECT_EQ(1, two[0]);
    EXPECT_EQ(2, two[1]);
    EXPECT_EQ(-1, two[2]);
}

TEST_F(AsciiSender, CompletedExchangeWritesRequestAndReplyLines)
{
    int values[4] = {};
    ASSERT_EQ(3, app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0));
    ASSERT_EQ(0, app_->SendDeviceCommand("SALL", values, 0, 3, 0, 0));
    // MatchesRegex must match the whole log, so this also rules out further lines. Each exchange
    // gives a request line and a reply line, and the address appears in both.
    EXPECT_THAT(LogText(), ::testing::MatchesRegex("\\[\\d+:\\d+:\\d+\\] <GVER>\r\n"
                                                   "\\[\\d+:\\d+:\\d+\\] <GVER,1,2,3>\r\n"
                                                   "\\[\\d+:\\d+:\\d+\\] <3Y,SALL>\r\n"
                                                   "\\[\\d+:\\d+:\\d+\\] <3Y,RTOK>\r\n"));
}

TEST_F(AsciiSender, RefusalIsLoggedButATimeoutIsNot)
{
    int values[2] = {};
    simulator_.ArmFault(Fault::Error(4));
    ASSERT_EQ(CMD_REFUSED, app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0));
    EXPECT_THAT(LogText(), ::testing::EndsWith("] <RTER,4>\r\n"));
    // Taken after the refusal, so the comparison at the end shows that the timed-out exchange
    // added neither its request nor a reply.
    const std::string before = LogText();
    simulator_.ArmFault(Fault::Silence());
    EXPECT_EQ(CMD_TIMEOUT, app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0));
    EXPECT_EQ(before, LogText());
}

TEST_F(AsciiSender, StrayBytesAreDroppedAndASplitReplyIsCompleted)
{
    int values[4] = {};
    // These bytes arrive ahead of the answer and hold no "<", so the reader must skip them to find
    // the frame; the log then shows the frame alone.
    simulator_.ArmFault(Fault::Stray("\r\n#!xy"));
    EXPECT_EQ(3, app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0));
    EXPECT_THAT(LogText(), ::testing::EndsWith("] <GVER,1,2,3>\r\n"));
    // The reply arrives in two pieces, and the sender must go on reading until the frame is
    // complete.
    simulator_.ArmFault(Fault::Split(4, 30));
    EXPECT_EQ(3, app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0));
    EXPECT_EQ(3, values[2]);
}

// A correction window stand-in that records what the senders ask of it.
class RecordingWindow : public CWnd, public IConnectionWindow {
public:
    void Disconnect() override { calls.push_back("Disconnect"); }
    void ShowConnectionDialog() override { calls.push_back("ShowConnectionDialog"); }
    // Kept in the order of the calls, so a test can check the sequence as well as the presence.
    std::vector<std::string> calls;
};

TEST_F(AsciiSender, TimeoutAsksToReconnectAndCancelKeepsTheConnection)
{
    RecordingWindow window;
    app_->m_pMainWnd = &window;
    simulator_.ArmFault(Fault::Silence());
    boxAnswer_ = IDCANCEL;
    int values[1] = {};
    EXPECT_EQ(CMD_TIMEOUT, app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0));
    ASSERT_EQ(1u, boxes_.size());
    // "click OK to reconnect": OK and Cancel, under the program's name, with
    // the warning icon of a failure; with no owner, task-modal and on top.
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING | MB_TASKMODAL | MB_TOPMOST), boxes_[0].type);
    EXPECT_EQ(nullptr, boxes_[0].owner);
    EXPECT_EQ(CString(AfxGetAppName()), boxes_[0].caption);
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(kConnectEthernet, app_->m_connectKind);
    // The window is a local of the test and dies before the application does, so the pointer must
    // not stay behind. The other tests that set it do the same.
    app_->m_pMainWnd = nullptr;
}

// A window whose outer handler runs the handlers of two posted exchanges in
// a loop of its own, as a modal dialog runs its buttons' handlers inside the
// handler that opened it.
class NestedExchangeWindow : public CWnd {
public:
    static constexpr UINT kOuter = WM_APP + 10;
    static constexpr UINT kExchange = WM_APP + 11;

    // The exchange is passed in, so the window knows nothing of the sender that is being tested.
    explicit NestedExchangeWindow(std::function<int()> exchange) : m_exchange(std::move(exchange)) {}

    std::vector<int> results;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kOuter) {
            // Both messages wait in the queue before the loop starts. Each then runs in a handler
            // of its own, nested in the outer one.
            PostMessage(kExchange);
            PostMessage(kExchange);
            MSG msg;
            // Ends after two results, or earlier if the queue reports a quit or an error, so the
            // loop cannot run on without work.
            while (results.size() < 2 && ::GetMessageW(&msg, nullptr, 0, 0) > 0)
                ::DispatchMessageW(&msg);
            return 0;
        }
        if (message == kExchange) {
            results.push_back(m_exchange());
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::function<int()> m_exchange;
};

TEST_F(AsciiSender, ATimeoutEndsOnlyTheHandlerItHappenedIn)
{
    NestedExchangeWindow window([this] {
        int values[3] = {};
        return app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0);
    });
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    boxAnswer_ = IDCANCEL;
    // Affects a single exchange: the first handler times out and the second gets its three values.
    // If the failure were kept for the whole outer handler, the second exchange would fail without
    // being sent.
    simulator_.ArmFault(Fault::Silence());
    // SendMessage to a window of the same thread returns when the handler does, so both results
    // are there for the checks.
    window.SendMessage(NestedExchangeWindow::kOuter);
    // The second handler's exchange is sent and answered, the question asked once.
    EXPECT_EQ((std::vector<int>{CMD_TIMEOUT, 3}), window.results);
    EXPECT_EQ(1u, boxes_.size());
    EXPECT_EQ(kConnectEthernet, app_->m_connectKind);
    window.DestroyWindow();
}

// A window whose handler makes an exchange and then tells its failure, as a
// page does after a command that failed.
class FailingOperationWindow : public CWnd {
public:
    static constexpr UINT kOperation = WM_APP + 12;

    FailingOperationWindow(CQUADRELLEApp& app, std::function<void()> exchange, const wchar_t* failure)
        : m_app(app), m_exchange(std::move(exchange)), m_failure(failure)
    {
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kOperation)
            return CWnd::WindowProc(message, wParam, lParam);
        // Both calls belong to one handler and so to one operation; that is how ShowCommandError
        // can tell that the user has already been asked.
        m_exchange();
        m_app.ShowCommandError(m_failure);
        return 0;
    }

private:
    CQUADRELLEApp& m_app;
    std::function<void()> m_exchange;
    CString m_failure;
};

// The question is the one message of an operation whose exchange timed out,
// whatever its answer; the next operation tells its own failures again.
TEST_F(AsciiSender, AfterTheQuestionTheOperationsFailureIsNotToldAgain)
{
    RecordingWindow connection;
    app_->m_pMainWnd = &connection;
    FailingOperationWindow window(*app_, [this] {
        int values[3] = {};
        app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0);
    }, L"Curing failed!");
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    for (const int answer : {IDCANCEL, IDOK}) {
        // Connects afresh for each answer, so the second round does not start from the link on
        // which the first one timed out.
        ConnectTcp();
        boxes_.clear();
        boxAnswer_ = answer;
        simulator_.ArmFault(Fault::Silence());
        window.SendMessage(FailingOperationWindow::kOperation);
        ASSERT_EQ(1u, boxes_.size()) << answer;
        // The button type tells the boxes apart: the question has OK and Cancel, the operation's
        // own failure text has OK alone.
        EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), boxes_[0].type & MB_TYPEMASK) << "the question, " << answer;
    }
    // An operation whose exchange was answered tells its failure.
    ConnectTcp();
    boxes_.clear();
    // A refusal is still an answer, so the link counts as working, no question is asked, and the
    // text of the operation must appear.
    simulator_.ArmFault(Fault::Error(4));
    window.SendMessage(FailingOperationWindow::kOperation);
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(CString(L"Curing failed!"), boxes_[0].text);
    window.DestroyWindow();
    app_->m_pMainWnd = nullptr;
}

// The senders that do not ask outside a handler ask inside one, when theirs
// is the operation's first failure: the page's own failure text that
// follows is not shown, and the question is the one message.
TEST_F(AsciiSender, InsideAHandlerEverySendersFirstFailureAsksToReconnect)
{
    // One entry for each sender that does not ask by itself; the name appears in the trace when a
    // check fails.
    struct Case {
        const char* name;
        std::function<void(CQUADRELLEApp&)> exchange;
    };
    const Case cases[] = {
        {"raw", [](CQUADRELLEApp& app) {
             std::vector<CString> fields;
             // The result is left unused here; what matters is that the failure occurs inside a
             // handler.
             app.SendRawCommand("<GVER>", &fields);
         }},
        {"addressed", [](CQUADRELLEApp& app) {
             int values[1] = {};
             app.SendAddressedCommand("GVER", values, 0, 1, kAddressByNumber);
         }},
        {"frame", [](CQUADRELLEApp& app) { app.SendFrameGetReply("<GVER>", 6); }},
    };
    RecordingWindow connection;
    app_->m_pMainWnd = &connection;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailingOperationWindow window(*app_, [&] {
            c.exchange(*app_);
            // Fails without an exchange: the operation has lost its link.
            int values[3] = {};
            EXPECT_EQ(CMD_TIMEOUT, app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0));
        }, L"ErrorMsg");
        ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        boxes_.clear();
        // Empties the list of received frames, so the count below belongs to this sender alone.
        simulator_.ClearRecord();
        boxAnswer_ = IDCANCEL;
        simulator_.ArmFault(Fault::Silence());
        // The handler makes two exchanges and then shows its failure text, three chances for a
        // box, of which one may be used.
        window.SendMessage(FailingOperationWindow::kOperation);
        ASSERT_EQ(1u, boxes_.size());
        EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), boxes_[0].type & MB_TYPEMASK);
        // One frame, from the sender under test. The GVER call after it was refused before
        // anything went out.
        EXPECT_EQ(1u, simulator_.Frames().size());
        EXPECT_EQ(kConnectEthernet, app_->m_connectKind) << "Cancel keeps the connection";
        window.DestroyWindow();
    }
    app_->m_pMainWnd = nullptr;
}

TEST_F(AsciiSender, OkDisconnectsAndOffersTheConnectionDialogAfterReleasingTheLock)
{
    RecordingWindow window;
    app_->m_pMainWnd = &window;
    boxAnswer_ = IDOK;
    bool lockFree = false;
    // Takes over the answering of boxes while it is in scope, so this code runs at the moment the
    // question is open.
    CMessageBoxResponderScope probe([&](const MessageBoxRequest&) {
        // Another thread must get lock B while the question is open.
        HANDLE other = ::CreateThread(nullptr, 0, [](LPVOID p) -> DWORD {
            auto* app = static_cast<CQUADRELLEApp*>(p);
            // Tried from another thread because a lock that its owner may enter again would prove
            // nothing from this one.
            app->LockDevice();
            app->UnlockDevice();
            return 0;
        }, app_.get(), 0, nullptr);
        // The wait has a limit, so a lock that is still held gives a failed check and not a test
        // that hangs.
        lockFree = ::WaitForSingleObject(other, 2000) == WAIT_OBJECT_0;
        ::CloseHandle(other);
        return IDOK;
    });
    simulator_.ArmFault(Fault::Silence());
    int values[1] = {};
    EXPECT_EQ(CMD_TIMEOUT, app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0));
    EXPECT_TRUE(lockFree);
    // Dropped at once; offered (connecting again) once the operation is over.
    EXPECT_EQ(std::vector<std::string>{"Disconnect"}, window.calls);
    // The dialog is offered through a posted message, so the test has to run the queue itself. It
    // stops at the second call or after two seconds.
    for (DWORD start = ::GetTickCount(); window.calls.size() < 2 && ::GetTickCount() - start < 2000; ::Sleep(5)) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }
    EXPECT_EQ((std::vector<std::string>{"Disconnect", "ShowConnectionDialog"}), window.calls);
    app_->m_pMainWnd = nullptr;
}

// OK is answered while another thread's exchange is under way: dropping the
// link waits for it, it fails, and its failure reaches this thread after
// the link is gone. It asks nothing: a second question would hold every
// window while the reconnection ran under it, and its OK would drop the new
// link again.
TEST_F(AsciiSender, AFailureThatArrivesAfterOkDroppedTheLinkAsksNothing)
{
    struct ClosingWindow : public RecordingWindow {
        CDeviceLink* link = nullptr;
        void Disconnect() override
        {
            RecordingWindow::Disconnect();
            link->CloseTransport(link->m_connectKind);
        }
    } window;
    window.link = &app_->m_deviceLink;
    app_->m_pMainWnd = &window;
    // One silence for this thread's exchange and one for the other thread's, so both fail.
    simulator_.ArmFault(Fault::Silence().Times(2));
    std::thread other;
    CMessageBoxResponderScope answer([&](const MessageBoxRequest& request) {
        boxes_.push_back(request);
        // Just the first box starts the thread. A second box would be recorded and answered too,
        // and the count at the end would show it.
        if (boxes_.size() == 1) {
            other = std::thread([this] {
                int values[1] = {};
                app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0);
            });
            // The other exchange holds lock B when OK is answered.
            while (app_->m_deviceLink.TryLockDevice()) {
                app_->m_deviceLink.UnlockDevice();
                ::Sleep(1);
            }
        }
        return IDOK;
    });
    int values[1] = {};
    EXPECT_EQ(CMD_TIMEOUT, app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0));
    // Runs the queue so that whatever was posted to this thread is handled, and gives up after
    // five seconds.
    for (DWORD start = ::GetTickCount(); window.calls.size() < 2 && ::GetTickCount() - start < 5000; ::Sleep(5)) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }
    // The other exchange is over before the checks. A std::thread destroyed without a join would
    // also end the whole program.
    other.join();
    EXPECT_EQ(1u, boxes_.size());
    EXPECT_EQ((std::vector<std::string>{"Disconnect", "ShowConnectionDialog"}), window.calls);
    app_->m_pMainWnd = nullptr;
}

TEST_F(AsciiSender, TextSenderDisconnectsWithoutAsking)
{
    RecordingWindow window;
    app_->m_pMainWnd = &window;
    simulator_.ArmFault(Fault::Silence());
    int values[8] = {};
    EXPECT_EQ(CMD_TIMEOUT, app_->SendTextCommand("GOPS,1A", values));
    EXPECT_TRUE(boxes_.empty());
    // Both calls are there as soon as the sender returns, without running the queue, unlike the OK
    // answer to the main sender's question.
    EXPECT_EQ((std::vector<std::string>{"Disconnect", "ShowConnectionDialog"}), window.calls);
    app_->m_pMainWnd = nullptr;
}

TEST_F(AsciiSender, RawAddressedAndFrameSendersOnlyReportAFailure)
{
    RecordingWindow window;
    app_->m_pMainWnd = &window;
    // One silence for each of the three senders. They run outside any window handler here, so no
    // question is due and the caller learns of the failure from the result alone.
    simulator_.ArmFault(Fault::Silence().Times(3));
    std::vector<CString> fields;
    EXPECT_EQ(CMD_TIMEOUT, app_->SendRawCommand("<GVER>", &fields));
    int values[1] = {};
    EXPECT_EQ(CMD_TIMEOUT, app_->SendAddressedCommand("GVER", values, 0, 1, kAddressByNumber));
    // This sender has no result word, so an empty reply is its sign of failure.
    EXPECT_TRUE(app_->SendFrameGetReply("<GVER>", 6).empty());
    EXPECT_TRUE(boxes_.empty());
    EXPECT_TRUE(window.calls.empty());
    app_->m_pMainWnd = nullptr;
}

TEST_F(AsciiSender, TextSenderFramesTheWholeTextAndReadsValuesAfterIt)
{
    // The profile entry is keyed by the text with its parameter, since the simulator has to
    // recognise the whole request.
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.system["GTST,14"] = procsim::Ints({14, 3, 0}); });
    int values[4] = {};
    // The values start five characters after the text in the reply: "14".
    EXPECT_EQ(3, app_->SendTextCommand("GTST,14", values));
    // The sender adds just the brackets: "GTST,14" is sent as "<GTST,14>".
    EXPECT_EQ("<GTST,14>", LastFrame());
    EXPECT_EQ(14, values[0]);
    EXPECT_EQ(3, values[1]);
    EXPECT_EQ(0, values[2]);
}

TEST_F(AsciiSender, TextSenderReadsNotSupportedAsData)
{
    simulator_.ArmFault(Fault::NotSupported(7));
    int values[4] = {-1, -1, -1, -1};
    // "<RTNS,7>" read from its fifth character: "S", then "7".
    EXPECT_EQ(2, app_->SendTextCommand("GVER", values));
    // "S" is no number and is read as 0, then comes the 7, so the result is a count of 2. The main
    // sender returns CMD_REFUSED for the same reply.
    EXPECT_EQ(0, values[0]);
    EXPECT_EQ(7, values[1]);
}

TEST_F(AsciiSender, RawSenderSplitsTheReplyIntoFields)
{
    std::vector<CString> fields;
    EXPECT_EQ(0, app_->SendRawCommand("<3Y,GFNS,518>", &fields));
    // For a data reply the address and the command code are fields as well, and the result is 0,
    // not a count as from the main sender.
    EXPECT_EQ((std::vector<CString>{L"3Y", L"GFNS", L"518", L"1", L"4"}), fields);
    // Emptied between calls, so each check sees the fields of its own exchange.
    fields.clear();
    simulator_.ArmFault(Fault::Error(12));
    EXPECT_EQ(CMD_REFUSED, app_->SendRawCommand("<GVER>", &fields));
    // A refusal gives just its code as a field, without the "RTER" in front.
    EXPECT_EQ((std::vector<CString>{L"12"}), fields);
    fields.clear();
    EXPECT_EQ(0x8003, app_->SendRawCommand("<GDRS,0>", &fields));
    // A string reply is reported by the result word and leaves the fields empty.
    EXPECT_TRUE(fields.empty());
    EXPECT_EQ(0, app_->SendRawCommand("<3Y,SALL>", &fields));
}

// A caller that does not look at the reply passes no fields, whatever the
// processor answers.
TEST_F(AsciiSender, RawSenderWithoutFieldsTakesEveryReply)
{
    struct Case {
        const char* name;
        procsim::Fault fault;
        int result;
    };
    const Case cases[] = {
        {"refused", Fault::Error(3), CMD_REFUSED},
        {"not supported", Fault::NotSupported(4), CMD_REFUSED},
        {"echoed data", Fault::Stray("<SHUT,255A,1>"), 0},
    };
    for (const Case& c : cases) {
        simulator_.ArmFault(c.fault);
        // The null pointer is the point of the test: each kind of reply must be classified without
        // storing a field.
        EXPECT_EQ(c.result, app_->SendRawCommand("<SHUT,255A>", nullptr)) << c.name;
    }
}

TEST_F(AsciiSender, FrameSenderReturnsTheReplyBytes)
{
    simulator_.ArmFault(Fault::Stray("##"));
    const std::vector<char> reply = app_->SendFrameGetReply("<GVER>", 6);
    // The reply has no terminator, so the string is built from its range. It runs from "<" to ">",
    // and the "##" before it is gone.
    EXPECT_EQ("<GVER,1,2,3>", std::string(reply.begin(), reply.end()));
    EXPECT_THAT(LogText(), ::testing::EndsWith("] <GVER,1,2,3>\r\n"));
}

// Uses the base set-up without ConnectTcp, so the simulator is there but no link is open.
class NotConnected : public DeviceLinkTest {};

TEST_F(NotConnected, EverySenderReturnsNotConnectedWithoutSending)
{
    int values[2] = {};
    std::vector<CString> fields;
    // Setting the kind does not open a connection: with kConnectEthernet and no open port the
    // senders must still refuse.
    for (int kind : {kConnectNone, kConnectEthernet, 7}) {
        app_->m_connectKind = kind;
        EXPECT_EQ(CMD_NOT_CONNECTED, app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0)) << kind;
        EXPECT_EQ(CMD_NOT_CONNECTED, app_->SendTextCommand("GVER", values)) << kind;
        EXPECT_EQ(CMD_NOT_CONNECTED, app_->SendRawCommand("<GVER>", &fields)) << kind;
        EXPECT_EQ(CMD_NOT_CONNECTED, app_->SendAddressedCommand("GVER", values, 0, 1, kAddressByNumber)) << kind;
        EXPECT_TRUE(app_->SendFrameGetReply("<GVER>", 6).empty()) << kind;
    }
    EXPECT_TRUE(boxes_.empty());
    // Nothing reached the simulator, and no box or log line was produced either, so the result
    // word is the sole trace of the attempt.
    EXPECT_TRUE(simulator_.Frames().empty());
    EXPECT_TRUE(LogText().empty());
}

TEST_F(NotConnected, TextSenderRefusesUsbHid)
{
    // The connection kind alone is enough for the refusal; no device is needed.
    app_->m_connectKind = kConnectUsbHid;
    int values[2] = {};
    EXPECT_EQ(CMD_NOT_CONNECTED, app_->SendTextCommand("GVER", values));
}

// A window whose handler makes `edits` edits that cannot reach the processor.
class UnconnectedEditWindow : public CWnd {
public:
    static constexpr UINT kEdit = WM_APP + 13;

    explicit UnconnectedEditWindow(CDeviceLink& link) : m_link(link) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kEdit)
            return CWnd::WindowProc(message, wParam, lParam);
        // The edits share one handler, so they count as one operation however many there are.
        for (WPARAM i = 0; i < wParam; ++i)
            m_link.TellNotConnected();
        return 0;
    }

private:
    CDeviceLink& m_link;
};

TEST_F(NotConnected, AnEditThatCannotReachTheProcessorIsToldOncePerOperation)
{
    UnconnectedEditWindow window(app_->m_deviceLink);
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Three edits in one message give one box. The next message is a new operation and may tell
    // the user again, which makes two.
    window.SendMessage(UnconnectedEditWindow::kEdit, 3);
    EXPECT_EQ(1u, boxes_.size()) << "one operation of three frames";
    window.SendMessage(UnconnectedEditWindow::kEdit, 1);
    EXPECT_EQ(2u, boxes_.size()) << "the next operation";
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(static_cast<UINT>(MB_OK), boxes_[0].type & MB_TYPEMASK);
    window.DestroyWindow();
}

TEST_F(NotConnected, ShowCommandErrorShowsTheTextWithAnOkButton)
{
    // Called outside any window handler and with no question asked before, so nothing holds the
    // text back.
    app_->ShowCommandError(L"Curing failed!");
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(CString(L"Curing failed!"), boxes_[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OK), boxes_[0].type & MB_TYPEMASK);
}

} // namespace
} // namespace devicetest
