#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <thread>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "UiTestSupport.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "device_records.h"
#include "connection/DeviceInitialisation.h"
#include "connection/QUADRELLEDlg.h"
#include "connection/TZQCONNECTCONIFG.h"
#include "connection/WindowMessages.h"
#include "framework/Encoding.h"
#include "framework/MessageBox.h"
#include "framework/Wnd.h"
#include "core/InputManager.h"
#include "core/OutputManager.h"
#include "core/ScreenOutputMap.h"
#include "core/ScreenWallManager.h"
#include "core/StaticTables.h"
#include "geometrypages/KD4PointDialog.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "geometrypages/KDComplexCurveView.h"
#include "geometrypages/KDCurveDialog.h"
#include "geometrypages/KDDensityDialog.h"
#include "resources/mainwin_ids.h"
#include "settings_file_scope.h"
#include "simulator.h"
#include "wall/OutputReMapManager.h"

namespace device_init_test {

namespace {

const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(92);

const wchar_t* const kInitialisationFailed = L"Device initialisation failed; the device is disconnected!";
const wchar_t* const kSoftwareMismatch = L"This software does not match the device: please use its own adjustment software!";

// The correction window as the application's main window, inside a hidden
// host, on an application connected to the simulator the way the connection
// dialog leaves it: every channel readable, geometry mode.
class DeviceInitTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override
    {
        connection_test::ForgetDeviceRecords();
        OpenApp(link_test::ShortTcpTimings());
    }

    void TearDown() override
    {
        if (app_)
            app_->m_pMainWnd = nullptr;
        if (dlg_) {
            dlg_->DestroyWindow();
            dlg_.reset();
        }
        host_.DestroyWindow();
        CloseApp();
        simulator_.Stop();
        connection_test::ForgetDeviceRecords();
    }

    // Starts the simulator on the default profile after `edit`, opens the
    // correction window and connects.
    void Open(const std::function<void(procsim::DeviceProfile&)>& edit = {})
    {
        procsim::SimulatorOptions options;
        options.address = kSimulatorAddress;
        if (edit)
            edit(options.profile);
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        ASSERT_TRUE(host_.CreateEx(0, L"STATIC", L"host", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr));
        dlg_ = std::make_unique<CQUADRELLEDlg>(&host_);
        ASSERT_TRUE(dlg_->Create(IDD_QUADRELLE_DIALOG, &host_));
        app_->m_pMainWnd = dlg_.get();
        ConnectAppTcp(kSimulatorAddress);
        MarkReadable();
        simulator_.ClearRecord();
        boxes_.clear();
    }

    // Answers each box with `answer`, noting whether lock A was free (for
    // another thread) while it showed.
    MessageBoxResponder AnswerNotingTheLock(int answer, std::vector<bool>& lockFree)
    {
        return [this, answer, &lockFree](const MessageBoxRequest& request) {
            boxes_.push_back(request);
            std::thread probe([&] {
                const bool entered = ::TryEnterCriticalSection(&app_->m_correctionLock.m_sect) != 0;
                if (entered)
                    ::LeaveCriticalSection(&app_->m_correctionLock.m_sect);
                lockFree.push_back(entered);
            });
            probe.join();
            return answer;
        };
    }

    // What the connection dialog does before each initialisation.
    void MarkReadable()
    {
        for (int c = 0; c < kPresenceTableSize; ++c) {
            State().outputChannels[c].readOk = 1;
            State().inputChannels[c].readOk = 1;
        }
        app_->m_correctionMode = 1;
    }

    DeviceState& State() { return app_->m_deviceState; }

    std::vector<std::string> Frames() const
    {
        std::vector<std::string> frames;
        for (const procsim::RecordedFrame& frame : simulator_.Frames())
            if (frame.kind == procsim::FrameKind::Ascii)
                frames.push_back(frame.bytes);
        return frames;
    }

    int CountFrames(const std::string& prefix) const
    {
        int count = 0;
        for (const std::string& frame : Frames())
            if (frame.rfind(prefix, 0) == 0)
                ++count;
        return count;
    }

    CWnd host_;
    std::unique_ptr<CQUADRELLEDlg> dlg_;
    procsim::Simulator simulator_;
};

TEST_F(DeviceInitTest, ReadsTheProcessorInOrder)
{
    Open();
    dlg_->InitializeDevice();
    const std::vector<std::string> frames = Frames();
    const std::vector<std::string> first{"<RMVR,5128>", "<RCOD>", "<RDID>", "<RDFN,132>", "<GDST>", "<GMDS,32>"};
    ASSERT_GE(frames.size(), first.size());
    EXPECT_EQ(first, std::vector<std::string>(frames.begin(), frames.begin() + first.size()));
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(kConnectEthernet, app_->m_connectKind);
    // The log moved to the device's own folder.
    EXPECT_GE(app_->m_commandLogPath.Find(L"12-34-56-78"), 0) << Encoding::ToUtf8(app_->m_commandLogPath).GetString();
    EXPECT_EQ(0x6001, State().boardId);
    EXPECT_EQ(126, State().timingTableCount);
    EXPECT_EQ(4, State().outputCount);
    // The wall reader asks once, the new routing manager of wall 1 twice.
    EXPECT_EQ(3, CountFrames("<1B,GFNS,800>"));
}

TEST_F(DeviceInitTest, EndsAndDisconnectsWhenTheProcessorIsNotServed)
{
    struct Case {
        const char* name;
        std::function<void(procsim::DeviceProfile&)> edit;
        std::vector<CString> boxes;
    };
    const std::vector<Case> cases = {
        {"handshake 1407", [](procsim::DeviceProfile& p) { p.identity.version = 1407; },
         {Text(339), kInitialisationFailed}},
        {"model 0x83", [](procsim::DeviceProfile& p) { p.identity.modelWord = 0x83000101u; }, {kSoftwareMismatch}},
        {"model read refused", [](procsim::DeviceProfile& p) { p.system["RDID"] = {}; },
         {Text(340), kInitialisationFailed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.edit);
        dlg_->InitializeDevice();
        EXPECT_EQ(c.boxes, BoxTexts());
        EXPECT_EQ(kConnectNone, app_->m_connectKind);
        EXPECT_EQ(0, app_->m_ethernetPort.m_connected);
        EXPECT_EQ(0, CountFrames("<GDST>"));
        TearDown();
        SetUp();
    }
}

// Boards that cannot be read are told together with what follows: one box.
TEST_F(DeviceInitTest, ARefusedBoardReadEndsItWithOneBox)
{
    Open([](procsim::DeviceProfile& p) { p.system["GCMG"] = {}; });
    dlg_->InitializeDevice();
    EXPECT_EQ(std::vector<CString>{Text(342) + L"\n" + kInitialisationFailed}, BoxTexts());
    EXPECT_EQ(kConnectNone, app_->m_connectKind);
}

// An error word is an answer: the box tells the refusal and its code, not
// a failure to communicate.
TEST_F(DeviceInitTest, AHandshakeAnsweredWithAnErrorWordSaysTheDeviceRefused)
{
    Open();
    simulator_.ArmFault(procsim::Fault::Error(7).OnCommand("RMVR"));
    dlg_->InitializeDevice();
    EXPECT_EQ((std::vector<CString>{L"The device refused the connection check (error 7).", kInitialisationFailed}),
              BoxTexts());
    EXPECT_EQ(kConnectNone, app_->m_connectKind);
}

TEST_F(DeviceInitTest, AnyModelWithTopByte84IsServed)
{
    Open([](procsim::DeviceProfile& p) { p.identity.modelWord = 0x84FFFFFFu; });
    dlg_->InitializeDevice();
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(kConnectEthernet, app_->m_connectKind);
}

TEST_F(DeviceInitTest, InputBoardIdChoosesTheTimingTable)
{
    struct Case {
        int inputBoardId;
        int count;
    };
    for (const Case& c : {Case{0x6031, 80}, Case{0x6040, 115}, Case{0x6001, 126}, Case{0x6041, 115}}) {
        SCOPED_TRACE(c.inputBoardId);
        Open([&](procsim::DeviceProfile& p) { p.inputs[0].answers["RDID"] = procsim::Ints({c.inputBoardId}); });
        dlg_->InitializeDevice();
        EXPECT_EQ(c.count, State().timingTableCount);
        EXPECT_EQ(1, CountFrames("<1X,RDID>"));
        TearDown();
        SetUp();
    }
}

TEST_F(DeviceInitTest, WithoutInputBoardsOnlyTheSystemBoardIdCounts)
{
    Open([](procsim::DeviceProfile& p) {
        p.inputs.clear();
        p.system["RDID"] = procsim::Ints({0x6031});
    });
    dlg_->InitializeDevice();
    EXPECT_EQ(0, CountFrames("<1X,RDID>"));
    EXPECT_EQ(0x6031, State().boardId);
    EXPECT_EQ(80, State().timingTableCount);
}

TEST_F(DeviceInitTest, AFailedInputBoardIdKeepsTheSystemBoardId)
{
    Open([](procsim::DeviceProfile& p) { p.system["RDID"] = procsim::Ints({0x6031}); });
    // Input board 1 answers without a value.
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.inputs[0].answers["RDID"] = {}; });
    dlg_->InitializeDevice();
    EXPECT_EQ(1, CountFrames("<1X,RDID>"));
    EXPECT_EQ(0x6031, State().boardId);
    EXPECT_EQ(80, State().timingTableCount);
}

TEST_F(DeviceInitTest, FirstChannelIsTheFirstPresentOneThatWasRead)
{
    Open([](procsim::DeviceProfile& p) {
        p.outputs.erase(p.outputs.begin() + 1);  // outputs 1, 3 and the alone board 322
        p.walls.clear();
        p.outputs[0].answers["GETR"] = {};
    });
    dlg_->InitializeDevice();
    EXPECT_EQ(0, State().outputChannels[0].readOk);
    EXPECT_EQ(2, FindFirstReadChannel(State()));
}

// The processor now connected may hold any warp table: the first edit
// afterwards is sent whatever the warp-generation thread sent before.
TEST_F(DeviceInitTest, MakesTheWarpThreadForgetWhatItSent)
{
    Open();
    app_->m_forgetSentWarpPlanes = false;
    dlg_->InitializeDevice();
    EXPECT_TRUE(app_->m_forgetSentWarpPlanes);
}

TEST_F(DeviceInitTest, EveryConnectionReadsLikeTheFirst)
{
    Open();
    dlg_->InitializeDevice();
    const DeviceState& state = State();
    const std::vector<int> firstLists[] = {state.boardListA, state.boardListB};
    const std::vector<int> firstOutputs(state.outputList, state.outputList + 8);
    const int firstOutputCount = state.outputCount;
    const int firstInputCount = state.inputCount;
    const int firstTable = state.timingTableCount;

    // The connection dialog marks every channel readable again.
    State().outputChannels[1].readOk = 0;
    MarkReadable();
    simulator_.ClearRecord();
    dlg_->InitializeDevice();
    EXPECT_EQ(firstLists[0], state.boardListA);
    EXPECT_EQ(firstLists[1], state.boardListB);
    EXPECT_EQ(firstOutputs, std::vector<int>(state.outputList, state.outputList + 8));
    EXPECT_EQ(firstOutputCount, state.outputCount);
    EXPECT_EQ(firstInputCount, state.inputCount);
    EXPECT_EQ(firstTable, state.timingTableCount);
    EXPECT_EQ(1, state.outputChannels[1].readOk);
    // Only the wall reader asks: wall 1's routing manager stays from the first connection.
    EXPECT_EQ(1, CountFrames("<1B,GFNS,800>"));
}

TEST_F(DeviceInitTest, ConnectingTwiceThroughTheDialogReadsTheSameState)
{
    connection_test::SettingsFileScope settings;
    connection_test::WriteSettingsText(std::string("[LASTIP]\nip=") + kSimulatorAddress +
                                       "\n[LASTCONNECT]\ncon=2\n[USEUDP]\nuse=0\n");
    Open();
    // The dialog makes the connection itself.
    app_->m_connectKind = kConnectNone;
    app_->m_ethernetPort.Close();
    CTZQCONNECTCONIFG& connect = dlg_->m_connectDlg;
    connect.OnConnect();
    ASSERT_EQ(kConnectEthernet, app_->m_connectKind);
    const DeviceState& state = State();
    const std::vector<int> firstListA = state.boardListA;
    const std::vector<int> firstOutputs(state.outputList, state.outputList + 8);
    const int firstInputCount = state.inputCount;
    const uint8_t firstReadFlags[] = {state.outputChannels[0].readOk, state.outputChannels[1].readOk,
                                      state.outputChannels[2].readOk};

    connect.OnConnect();
    ASSERT_EQ(kConnectNone, app_->m_connectKind);
    State().outputChannels[0].readOk = 0;
    connect.OnConnect();
    ASSERT_EQ(kConnectEthernet, app_->m_connectKind);
    EXPECT_EQ(firstListA, state.boardListA);
    EXPECT_EQ(firstOutputs, std::vector<int>(state.outputList, state.outputList + 8));
    EXPECT_EQ(firstInputCount, state.inputCount);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(firstReadFlags[c], state.outputChannels[c].readOk) << c;
    EXPECT_TRUE(BoxTexts().empty());
}

// Two reconnect answers before the failed operations end ask for one
// reconnection: the connection dialog's button toggles, so a second one
// would drop the link the first made. A reconnection that finds the link
// open leaves it open.
TEST_F(DeviceInitTest, OneReconnectionWhateverNumberOfAnswersAskedForIt)
{
    connection_test::SettingsFileScope settings;
    connection_test::WriteSettingsText(std::string("[LASTIP]\nip=") + kSimulatorAddress +
                                       "\n[LASTCONNECT]\ncon=2\n[USEUDP]\nuse=0\n");
    Open();
    dlg_->m_connectDlg.ShowConnected(true);
    dlg_->Reconnect();
    EXPECT_EQ(kConnectEthernet, app_->m_connectKind);
    EXPECT_TRUE(app_->m_deviceLink.IsConnectionOpen());

    boxAnswer_ = IDOK;
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("GVER").Times(2));
    std::array<int, 8> values{};
    for (int i = 0; i < 2; ++i) {
        CHandlerInvocation operation;
        app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0);
        // The link comes back before the next failure, as a quick operator's
        // second answer finds it.
        app_->m_ethernetPort.ConnectTcp();
        app_->m_connectKind = kConnectEthernet;
    }
    app_->m_deviceLink.CloseTransport(kConnectEthernet);
    dlg_->m_connectDlg.ShowConnected(false);
    ui_test::PumpUntil([&] { return app_->m_deviceLink.IsConnectionOpen(); }, 5000);
    ui_test::PumpPending(300);
    EXPECT_EQ(2u, boxes_.size());
    EXPECT_TRUE(app_->m_deviceLink.IsConnectionOpen());
}

// The processor falls silent on the handshake (or on the device-code query
// the command manager sends) of a connection the operator makes with the
// dialog's button; it answers again by the time the question is answered.
// OK connects again (a new connection, the processor read anew); Cancel
// leaves it disconnected. Either way the question is the one message.
TEST_F(DeviceInitTest, TheReconnectQuestionConnectsAgainOnOkAndLeavesItDisconnectedOnCancel)
{
    connection_test::SettingsFileScope settings;
    connection_test::WriteSettingsText(std::string("[LASTIP]\nip=") + kSimulatorAddress +
                                       "\n[LASTCONNECT]\ncon=2\n[USEUDP]\nuse=0\n");
    struct Case {
        const char* name;
        const char* silentCommand;
        int answer;
        int connectKind;
        std::size_t connections; // seen by the processor
    };
    const Case cases[] = {{"OK", "RMVR", IDOK, kConnectEthernet, 2},
                          {"Cancel", "RMVR", IDCANCEL, kConnectNone, 1},
                          {"device code, OK", "RCOD", IDOK, kConnectEthernet, 2},
                          {"device code, Cancel", "RCOD", IDCANCEL, kConnectNone, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Open());
        app_->m_connectKind = kConnectNone;
        app_->m_ethernetPort.Close();
        simulator_.ClearRecord();
        simulator_.ArmFault(procsim::Fault::Silence().OnCommand(c.silentCommand));
        boxAnswer_ = c.answer;
        CTZQCONNECTCONIFG& connect = dlg_->m_connectDlg;
        // Clicked, as the operator does: the connect is one operation.
        connect.PostMessage(WM_COMMAND, MAKEWPARAM(IDC_CONNECT_BUTTON, BN_CLICKED),
                            reinterpret_cast<LPARAM>(connect.GetDlgItem(IDC_CONNECT_BUTTON)->GetSafeHwnd()));
        const auto peers = [&] {
            std::vector<std::string> seen;
            for (const procsim::RecordedFrame& frame : simulator_.Frames())
                if (std::find(seen.begin(), seen.end(), frame.peer) == seen.end())
                    seen.push_back(frame.peer);
            return seen;
        };
        ui_test::PumpUntil([&] { return peers().size() == c.connections && CountFrames("<RNET>") > 0; }, 5000);
        ui_test::PumpPending(300);
        EXPECT_EQ(c.connections, peers().size());
        EXPECT_EQ(c.answer == IDOK ? 1 : 0, CountFrames("<RNET>")) << "the processor read to its end";
        EXPECT_EQ(c.connectKind, app_->m_connectKind);
        CString caption;
        connect.GetDlgItemText(IDC_CONNECT_BUTTON, caption);
        EXPECT_EQ(CString(c.answer == IDOK ? L"Disconnect Device" : L"Connect device"), caption);
        ASSERT_EQ(1u, boxes_.size());
        EXPECT_EQ(CString(L"The command reception timed out, click OK to reconnect"), boxes_[0].text);
        TearDown();
        SetUp();
    }
}

// The warp-generation thread reads the output records under lock A, so the
// board and channel reads refill them under it.
TEST_F(DeviceInitTest, TheRefillHoldsTheCorrectionLock)
{
    Open();
    std::atomic<bool> refilling{false};
    std::atomic<bool> lockWasFree{false};
    std::thread watcher([&] {
        for (int i = 0; i < 10000 && !refilling; ++i) {
            for (const procsim::RecordedFrame& frame : simulator_.Frames())
                if (frame.bytes == "<GMDS,32>")
                    refilling = true;
            if (!refilling)
                ::Sleep(1);
        }
        if (refilling && ::TryEnterCriticalSection(&app_->m_correctionLock.m_sect)) {
            lockWasFree = true;
            ::LeaveCriticalSection(&app_->m_correctionLock.m_sect);
        }
    });
    dlg_->InitializeDevice();
    watcher.join();
    EXPECT_TRUE(refilling);
    EXPECT_FALSE(lockWasFree);
}

// A read that loses the link while lock A is held for the refill, or for the
// re-read after a resolution change, asks whether to reconnect once lock A
// is free: the warp-generation thread does not wait on the question.
TEST_F(DeviceInitTest, ALostLinkUnderTheCorrectionLockIsAskedWithTheLockFree)
{
    struct Case {
        const char* name;
        const char* silent;
        std::function<void()> read;
    };
    const Case cases[] = {
        {"refill", "GCMG", [&] { dlg_->InitializeDevice(); }},
        {"re-read", "GETR", [&] { dlg_->RereadOutputState(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        dlg_->InitializeDevice();
        simulator_.ArmFault(procsim::Fault::Silence().OnCommand(c.silent).Times(procsim::kEveryFrame));
        std::vector<bool> lockFree;
        CMessageBoxResponderScope responder(AnswerNotingTheLock(IDCANCEL, lockFree));
        boxes_.clear();
        {
            CHandlerInvocation operation;
            c.read();
        }
        ASSERT_EQ(1u, boxes_.size());
        EXPECT_EQ(CString(L"The command reception timed out, click OK to reconnect"), boxes_[0].text);
        EXPECT_EQ(std::vector<bool>{true}, lockFree);
        TearDown();
        SetUp();
    }
}

// The warp-generation thread reports a resolution change by posting its
// message to the correction window.
TEST_F(DeviceInitTest, ResolutionChangeRereadsOnlyChannelsReadSoFar)
{
    Open();
    dlg_->InitializeDevice();
    const struct {
        const char* name;
        std::function<void()> reportChange;
    } cases[] = {
        {"direct call", [&] { dlg_->RereadOutputState(); }},
        {"posted message", [&] {
             ASSERT_TRUE(::PostMessageW(dlg_->GetSafeHwnd(), WM_DEVICE_STATE_MISMATCH, 0, 0));
             ui_test::PumpPending();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int channel = 0; channel < 3; ++channel)
            State().outputChannels[channel].readOk = channel == 1 ? 0 : 1;
        simulator_.ClearRecord();
        c.reportChange();
        // Selecting channel 0 again refreshes its rotation page, which reads
        // the resolution twice more.
        EXPECT_EQ(3, CountFrames("<1Y,GETR>"));
        EXPECT_EQ(0, CountFrames("<2Y,GETR>"));
        EXPECT_EQ(1, CountFrames("<3Y,GETR>"));
        EXPECT_EQ(1, CountFrames("<1Y,GW4P"));
        EXPECT_EQ(0, CountFrames("<2Y,GW4P"));
    }
}

// Refused reads are told once, after the first read and after the re-read
// of a resolution change alike: one box naming the boards (an alone board
// as the output tree names it), shown with lock A free; at the re-read a
// board that failed before is neither read nor named.
TEST_F(DeviceInitTest, RefusedReadsNameTheirBoardsOnceWithTheLockFree)
{
    struct Row {
        const char* name;
        bool reread;
        const wchar_t* named;
    };
    const Row kRows[] = {
        {"first read", false, L"Output board 1\nOutput board 2\nOutput board 3\nIndependent channel 2\n\nThere is"},
        {"re-read", true, L"Output board 1\nOutput board 3\nIndependent channel 2\n\nThere is"},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        Open();
        if (row.reread) {
            dlg_->InitializeDevice();
            State().outputChannels[1].readOk = 0;
        }
        simulator_.ArmFault(procsim::Fault::Error(5).OnCommand("GETR").Times(procsim::kEveryFrame));
        std::vector<bool> lockFree;
        CMessageBoxResponderScope responder(AnswerNotingTheLock(IDOK, lockFree));
        boxes_.clear();
        if (row.reread) {
            CHandlerInvocation operation;
            dlg_->RereadOutputState();
        } else {
            dlg_->InitializeDevice();
        }
        simulator_.ClearFaults();
        ASSERT_EQ(1u, boxes_.size()) << Encoding::ToUtf8(boxes_.back().text).GetString();
        EXPECT_EQ(0, boxes_[0].text.Find(row.named)) << Encoding::ToUtf8(boxes_[0].text).GetString();
        EXPECT_EQ(std::vector<bool>{true}, lockFree);
        for (int channel : {0, 2, 321})
            EXPECT_EQ(0, State().outputChannels[channel].readOk) << channel;
        TearDown();
        SetUp();
    }
}

// What a page shows: each child control's id, class, text, visibility,
// enabled state, check mark and slider position.
std::vector<std::string> ShownControls(CWnd* page)
{
    std::vector<std::string> shown;
    for (HWND child = ::GetWindow(page->GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[64] = {};
        ::GetClassNameW(child, className, 64);
        wchar_t text[256] = {};
        ::GetWindowTextW(child, text, 256);
        std::string line = std::to_string(::GetDlgCtrlID(child)) + " " +
                           Encoding::ToUtf8(CString(className)).GetString() + " \"" +
                           Encoding::ToUtf8(CString(text)).GetString() + "\"" +
                           ((::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) ? " shown" : " hidden") +
                           (::IsWindowEnabled(child) ? "" : " disabled");
        if (::_wcsicmp(className, L"Button") == 0)
            line += " check " + std::to_string(::SendMessageW(child, BM_GETCHECK, 0, 0));
        if (::_wcsicmp(className, TRACKBAR_CLASSW) == 0)
            line += " at " + std::to_string(::SendMessageW(child, TBM_GETPOS, 0, 0));
        shown.push_back(line);
    }
    return shown;
}

// The feature pages that are not made with the correction window.
constexpr int kPagesMadeOnFirstUse[] = {kPageSplitWindow, kPageBlend,        kPageBlackLevel, kPageColorCorrect,
                                        kPagePassivation, kPageResetDevice,  kPageRunningState, kPageImageTest};

// A processor without outputs leaves the geometry pages' channel where it
// was, and their labels say so rather than show the last processor's
// resolution.
TEST_F(DeviceInitTest, AfterAProcessorWithoutOutputsTheGeometryPagesShowNoResolution)
{
    auto labels = [&] {
        return std::vector<CString>{
            dlg_->m_featureTabs.Page<CKD4PointDialog>(kPage4Point)->GetView()->GetLabel(),
            dlg_->m_featureTabs.Page<CKDCurveDialog>(kPageCurve)->GetView()->GetLabel(),
            dlg_->m_featureTabs.Page<CKDDensityDialog>(kPageDensity)->GetView()->GetLabel(),
            dlg_->m_featureTabs.Page<CKDComplexCurveDialog>(kPageComplexCurve)->GetView()->GetLabel()};
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    dlg_->InitializeDevice();
    const CString first = L"Current output resolution\xFF1A" L"1920x1080 @ 60Hz";
    EXPECT_EQ(std::vector<CString>(4, first), labels());

    simulator_.EditProfile([](procsim::DeviceProfile& p) {
        for (procsim::OutputBoard& output : p.outputs)
            output.presence = 0;
    });
    MarkReadable();
    dlg_->InitializeDevice();
    EXPECT_EQ(std::vector<CString>(4, CString(L"No output resolution")), labels());
    EXPECT_EQ(0, app_->m_warpChannel);
}

// The colour curves of a processor whose curve read fails are not the last
// processor's: the colour page starts from straight lines.
TEST_F(DeviceInitTest, ASecondProcessorThatGivesNoColourCurvesKeepsNoneOfTheFirsts)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    dlg_->InitializeDevice();
    ASSERT_EQ(1, State().outputChannels[1].colourCurvesRead);

    // The colour curve read (binary code 0x18) refused.
    simulator_.ArmFault(procsim::Fault::Refused(procsim::FrameLevel::Inner).OnBinaryCode(0x18).Times(procsim::kEveryFrame));
    MarkReadable();
    dlg_->InitializeDevice();
    simulator_.ClearFaults();
    EXPECT_EQ(0, State().outputChannels[1].colourCurvesRead);
}

// A second connection to a processor whose first output now has blend
// bands, a blend mode, an image degradation value and black level on.
void ChangeFirstOutput(procsim::DeviceProfile& p)
{
    auto& a = p.outputs[0].answers;
    a["RBDW"] = procsim::Ints({120, 0, 64, 0});
    a["GBDM"] = procsim::Ints({1});
    a["RFLI"] = procsim::Ints({3});
    a["RBLE"] = procsim::Ints({1});
}

// A page made when it is first used shows what it would show had it been
// made with the window: after the first connection, and after a second one
// to a changed processor, whether it was made before or after that one.
TEST_F(DeviceInitTest, PagesMadeOnFirstUseShowWhatPagesMadeAtOnceShow)
{
    using Shown = std::map<int, std::vector<std::string>>;
    auto showAll = [&] {
        Shown shown;
        for (int page : kPagesMadeOnFirstUse)
            shown[page] = ShownControls(dlg_->m_featureTabs.PageWindow(page));
        return shown;
    };
    auto reconnect = [&] {
        simulator_.EditProfile(ChangeFirstOutput);
        MarkReadable();
        dlg_->InitializeDevice();
    };
    auto expectShown = [](const Shown& expected, const Shown& shown) {
        for (int page : kPagesMadeOnFirstUse)
            EXPECT_EQ(expected.at(page), shown.at(page)) << "page " << page;
    };

    ASSERT_NO_FATAL_FAILURE(Open());
    showAll();
    dlg_->InitializeDevice();
    const Shown firstAtOnce = showAll();
    reconnect();
    const Shown secondAtOnce = showAll();
    EXPECT_NE(firstAtOnce, secondAtOnce);
    TearDown();
    SetUp();

    struct Case {
        const char* name;
        bool madeBeforeReconnect;
    };
    for (const Case c : {Case{"made after the first connection", true}, Case{"made after the second", false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Open());
        dlg_->InitializeDevice();
        for (int page : kPagesMadeOnFirstUse)
            EXPECT_FALSE(dlg_->m_featureTabs.IsPageMade(page)) << page;
        if (c.madeBeforeReconnect)
            expectShown(firstAtOnce, showAll());
        reconnect();
        expectShown(secondAtOnce, showAll());
        EXPECT_TRUE(BoxTexts().empty());
        TearDown();
        SetUp();
    }
}

} // namespace

} // namespace device_init_test
