// The warp-generation thread against the simulator: which requests upload
// what, the frames of a table, the processor's refusals and the pause.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "core/OutputManager.h"
#include "device/CommandHandleToUI.h"
#include "device/ConnectionWindow.h"
#include "device/DeviceLockHold.h"
#include "device/DeviceStrings.h"
#include "framework/Wnd.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/WarpGeneration.h"
#include "simulator.h"

namespace warp_thread_test {

namespace {

using procsim::Fault;
using procsim::FrameLevel;

const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(174);
// The inner code of the record that precedes a geometry table; multi-point mode sends none.
constexpr int kCoefficient = 0x73;
// Both the start and the end frame of a table carry this code. The address tells them apart: the
// end has 0, the start does not.
constexpr int kBounds = 0x83;
constexpr int kBlock = 0x90;
// How long a test goes on handling messages before it takes the absence of further frames or boxes
// as final.
constexpr DWORD kSettleMs = 300;

// One frame the processor received: an ASCII frame's text, or a binary
// frame's inner code, address and payload.
struct Sent {
    std::string ascii;
    // Stays -1 for an ASCII frame, so a `COUT` command shows as -1 in the lists that `Codes()`
    // returns.
    int code = -1;
    uint32_t address = 0;
    std::string payload;
};

// Reads four bytes, lowest first: 00 08 00 00 gives 2048. The caller must make sure that `at + 4`
// lies within the string.
uint32_t Le32(const std::string& bytes, std::size_t at)
{
    uint32_t value = 0;
    // Each byte passes through `unsigned char` because a plain `char` of 0x80 or more may be
    // negative and would fill the higher bits with ones.
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

int Le16(const std::string& bytes, std::size_t at)
{
    // The shift binds tighter than the `|`, so the bytes DA 00 give 218.
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// Closes the connection as the correction window does and records the
// threads that ask.
class RecordingConnectionWindow : public CWnd, public IConnectionWindow {
public:
    explicit RecordingConnectionWindow(CQUADRELLEApp& app)
        : m_app(app)
    {
    }
    void Disconnect() override
    {
        threads.push_back(::GetCurrentThreadId());
        // The port and the connection kind change together, so a test can tell from
        // `m_connectKind` whether anything dropped the link.
        m_app.m_ethernetPort.Close();
        m_app.m_connectKind = kConnectNone;
    }
    void ShowConnectionDialog() override
    {
        threads.push_back(::GetCurrentThreadId());
        ++dialogs;
    }
    // Both methods add to this list, one entry a call, while `dialogs` counts only the requests
    // for the connection dialog.
    std::vector<DWORD> threads;
    int dialogs = 0;

private:
    CQUADRELLEApp& m_app;
};

// Runs the real thread against a simulator. A test changes the planes or parameters under the
// correction lock, raises a request, then looks at the frames received and the boxes shown. The
// test's own thread plays the user interface thread, so it has to keep handling messages while it
// waits.
class WarpThread : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override
    {
        options_.address = kSimulatorAddress;
        // Output 1 runs the 1024 x 768 at 60 Hz the program knows.
        options_.profile.FindOutput(1)->answers["GETR"] = procsim::Ints({60, 1344, 1024, 806, 768});
        std::string error;
        ASSERT_TRUE(simulator_.Start(options_, &error)) << error;
        OpenApp(link_test::ShortTcpTimings());
        ConnectAppTcp(kSimulatorAddress);
        // The thread leaves requests pending while this is 0, so without an identity no test would
        // see an upload.
        app_->m_deviceState.deviceId = 0x84000101u;
        // Entry 0 belongs to output 1. These values agree with the simulator's `GETR` answer and
        // appear in the expected `COUT,1024,768,60`.
        __st_timing__& timing = app_->m_deviceState.outputChannels[0].outputTiming;
        timing.m_Hactive = 1024;
        timing.m_Vactive = 768;
        timing.m_Hz = 60;
        MakeRegularPlanes(17, 17);
        SetOutput(1);
        box_ = CString();
    }

    void TearDown() override
    {
        // The thread ends first, since it uses the application, the outputs and the link that the
        // following lines take away. Nothing happens here if the test has already closed its
        // handle.
        StopThread();
        theCorrectionDlg = nullptr;
        COutputManager::GetInstance()->ClearOutputs();
        CloseApp();
        simulator_.Stop();
    }

    // Channel 0's four planes at the regular positions of a columns x rows grid.
    void MakeRegularPlanes(int columns, int rows)
    {
        // Some tests call this while the thread runs. Holding the lock over the whole replacement
        // keeps the thread from reading a deleted plane or a half-filled one.
        CorrectionLock lock(*app_);
        app_->m_gridParams.columns = columns;
        app_->m_gridParams.rows = rows;
        for (CDoublePointArray** table :
             {app_->m_fourPointGrids, app_->m_curveGrids, app_->m_densityGrids, app_->m_multiPointGrids}) {
            delete table[0];
            table[0] = new CDoublePointArray(columns, rows);
            for (int i = 0; i < columns; ++i)
                for (int j = 0; j < rows; ++j)
                    table[0]->GetPoint(i, j) = app_->GridPointToPixel(i, j);
        }
    }

    static void SetOutput(int warpTableSupport, int precision = kWarpPrecisionStandard)
    {
        // The manager is a single shared object, so the old records are removed to leave exactly
        // one output, with id 1.
        COutputManager::GetInstance()->ClearOutputs();
        OutputRecord record;
        record.id = 1;
        record.warpTableSupport = warpTableSupport;
        record.warpPrecision = precision;
        COutputManager::GetInstance()->AddOutput(record);
    }

    void StartThread()
    {
        // The thread starts suspended because its `CWinThread` object deletes itself when the
        // thread ends. The handle is duplicated before the thread can run, and this copy can still
        // be waited on after the object has gone.
        CWinThread* thread = AfxBeginThread(WarpGenerationThreadProc, nullptr, THREAD_PRIORITY_NORMAL, 0,
                                            CREATE_SUSPENDED);
        ASSERT_NE(nullptr, thread);
        ::DuplicateHandle(::GetCurrentProcess(), thread->m_hThread, ::GetCurrentProcess(), &thread_, SYNCHRONIZE,
                          FALSE, 0);
        thread->ResumeThread();
    }

    void StopThread()
    {
        // Lets `TearDown` follow a test that stopped the thread itself, and a test that never
        // started one.
        if (!thread_)
            return;
        RaiseCorrectionRequest(*app_, kRequestStop);
        // Messages are handled during the wait, because the thread may itself be waiting for the
        // user interface thread to answer one; a plain wait could then block both.
        ui_test::PumpUntil([this] { return ::WaitForSingleObject(thread_, 0) == WAIT_OBJECT_0; });
        ::CloseHandle(thread_);
        thread_ = nullptr;
    }

    uint8_t Request()
    {
        // The thread resets the request when it takes it, so the read needs the same lock.
        CorrectionLock lock(*app_);
        return app_->m_correctionRequest;
    }

    // Raises the request, waits until the thread has taken it and the
    // processor has had time for whatever follows.
    void Serve(uint8_t request, DWORD settleMs = kSettleMs)
    {
        RaiseCorrectionRequest(*app_, request);
        // The request turns idle when the thread takes it, not when the work is done. The settling
        // time after it covers the pass itself, which makes this the call for tests that expect
        // few frames or none.
        ASSERT_TRUE(ui_test::PumpUntil([this] { return Request() == kRequestIdle; }));
        ui_test::PumpPending(settleMs);
    }

    // Raises the request and waits for the table's end frame.
    void Upload(uint8_t request)
    {
        // An end frame left from an earlier upload would satisfy the wait at once.
        simulator_.ClearRecord();
        RaiseCorrectionRequest(*app_, request);
        ASSERT_TRUE(ui_test::PumpUntil([this] {
            const std::vector<Sent> sent = Sends();
            // Looking at the last frame alone is enough, as the end frame closes a table. The
            // address must be tested too, because the start frame has the same code.
            return !sent.empty() && sent.back().code == kBounds && sent.back().address == 0;
        })) << Sends().size();
    }

    std::vector<Sent> Sends() const
    {
        std::vector<Sent> sends;
        for (const procsim::RecordedFrame& frame : simulator_.Frames()) {
            Sent sent;
            if (frame.kind == procsim::FrameKind::Ascii) {
                sent.ascii = frame.bytes;
            } else if (frame.bytes.size() >= 20) {
                // Routing header of 9 bytes, then the inner frame.
                sent.code = static_cast<unsigned char>(frame.bytes[11]);
                // The address fills bytes 12 to 15, the payload length bytes 16 and 17, and the
                // payload starts at byte 18. The minimum of 20 bytes checked above keeps all these
                // reads inside the frame.
                sent.address = Le32(frame.bytes, 12);
                sent.payload = frame.bytes.substr(18, Le16(frame.bytes, 16));
            }
            // A binary frame that is too short is still added, with code -1 and no text, so it
            // counts in the tests that compare the number of frames.
            sends.push_back(sent);
        }
        return sends;
    }

    std::vector<int> Codes() const
    {
        // Keeps the order of arrival, so one comparison checks both which frames went out and
        // their sequence.
        std::vector<int> codes;
        for (const Sent& sent : Sends())
            codes.push_back(sent.code);
        return codes;
    }

    // (offset, size) of each table block.
    std::vector<std::pair<uint32_t, std::size_t>> Blocks() const
    {
        // In a block frame the address field holds the block's byte offset within the table.
        std::vector<std::pair<uint32_t, std::size_t>> blocks;
        for (const Sent& sent : Sends())
            if (sent.code == kBlock)
                blocks.emplace_back(sent.address, sent.payload.size());
        return blocks;
    }

    // A processor started anew, the link connected to it and the device
    // initialisation's reset of the correction work.
    void Reconnect()
    {
        // The old processor and port are closed first, and the new processor must be listening
        // before the application connects. The reset comes last and makes the thread forget what
        // it sent, so unchanged planes are uploaded again.
        simulator_.Stop();
        app_->m_ethernetPort.Close();
        std::string error;
        ASSERT_TRUE(simulator_.Start(options_, &error)) << error;
        ConnectAppTcp(kSimulatorAddress);
        ResetCorrectionForNewDevice(*app_);
    }

    // Once the processor has a frame, the thread holds lock B until the
    // frame's answer has come or failed.
    void WaitForTheExchangeToEnd() { DeviceLockHold hold(app_->m_deviceLink); }

    bool EndFrameArrived() const
    {
        // One copy is taken and examined, since the simulator may record another frame between two
        // calls.
        const std::vector<Sent> sent = Sends();
        return !sent.empty() && sent.back().code == kBounds && sent.back().address == 0;
    }

    // Kept as a member so that `Reconnect()` can start the processor again with the same address
    // and profile.
    procsim::SimulatorOptions options_;
    procsim::Simulator simulator_;
    // Null whenever there is no thread to stop; whoever closes the handle must also clear this.
    HANDLE thread_ = nullptr;
    CString box_;
};

TEST_F(WarpThread, RecomputeWithoutChangeSendsNothingAndFullRequestSendsEverythingAgain)
{
    StartThread();
    Upload(kRequestRecompute); // the first comparison finds the planes new
    simulator_.ClearRecord();
    Serve(kRequestRecompute);
    EXPECT_TRUE(Sends().empty());

    Upload(kRequestFull);
    const std::vector<Sent> sent = Sends();
    // Stops the test before the indexes below could run past the list.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ("<1Y,COUT,1024,768,60>", sent[0].ascii);
    EXPECT_EQ(kCoefficient, sent[1].code);
    EXPECT_EQ(218u, sent[1].payload.size());
    // One sample every 16 pixels in both directions, edges included, gives 65 x 49 samples for
    // 1024 x 768. At 4 bytes each that is 12740 bytes: six blocks of 2048 and one of 452.
    EXPECT_EQ(7u, Blocks().size());
}

TEST_F(WarpThread, ChangedPlaneIsUploadedOnRecompute)
{
    StartThread();
    Upload(kRequestRecompute);
    {
        CorrectionLock lock(*app_);
        // Moving one point of one plane is enough to send the whole table again, not just the part
        // around it.
        app_->m_fourPointGrids[0]->GetPoint(0, 0) = DoublePoint{12.5, 3.0};
    }
    Upload(kRequestRecompute);
    EXPECT_EQ(7u, Blocks().size());
}

TEST_F(WarpThread, NewWarpChannelWithTheLastSentPointsSendsNothing)
{
    StartThread();
    Upload(kRequestRecompute);
    {
        CorrectionLock lock(*app_);
        for (CDoublePointArray** table : {app_->m_fourPointGrids, app_->m_curveGrids, app_->m_densityGrids}) {
            // Channel 1 gets planes with the very points channel 0 has just sent. The thread
            // compares positions with the last upload, so a change of channel alone is no reason
            // to send.
            table[1] = new CDoublePointArray(17, 17);
            table[0]->CopyTo(table[1]);
        }
        app_->m_warpChannel = 1;
    }
    simulator_.ClearRecord();
    // One pass takes the new channel, the next compares its planes.
    Serve(kRequestRecompute);
    EXPECT_TRUE(Sends().empty());
}

struct TableCase {
    int width;
    int height;
    std::vector<std::pair<uint32_t, std::size_t>> blocks;
};

TEST_F(WarpThread, TableGoesInBlocksOf2048BetweenStartAndEndFrames)
{
    // The second size divides evenly into blocks: 4096 bytes make two full ones, and no empty
    // third block follows.
    const std::vector<TableCase> cases = {
        {1024, 768, {{0, 2048}, {2048, 2048}, {4096, 2048}, {6144, 2048}, {8192, 2048}, {10240, 2048}, {12288, 452}}},
        // 32 x 32 samples: 4096 bytes.
        {496, 496, {{0, 2048}, {2048, 2048}}},
    };
    StartThread();
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.width);
        {
            CorrectionLock lock(*app_);
            app_->m_gridParams.inputWidth = c.width;
            app_->m_gridParams.inputHeight = c.height;
        }
        // A full request is used because the planes themselves stay the same from case to case.
        Upload(kRequestFull);
        EXPECT_EQ(c.blocks, Blocks());
        const std::vector<Sent> sent = Sends();
        // `COUT` is frame 0 and the record is frame 1, so the start frame is at index 2.
        const Sent& start = sent[2];
        EXPECT_EQ(kBounds, start.code);
        EXPECT_EQ(1u, start.address);
        // Three 16-bit numbers, low byte first: 1024, 768 and the sample step 16. The first two
        // are the output's resolution, so they stay the same for the 496 x 496 input. The explicit
        // length keeps the zero bytes, at which a plain literal would end.
        EXPECT_EQ(std::string("\x00\x04\x00\x03\x10\x00", 6), start.payload);
        const Sent& end = sent.back();
        EXPECT_EQ(0u, end.address);
        ASSERT_EQ(6u, end.payload.size());
        EXPECT_EQ(16, end.payload[4]);
        EXPECT_EQ(0, end.payload[5]);
        EXPECT_EQ(c.blocks.size() + 4, sent.size()); // COUT, record, start, blocks, end
    }
}

// The correction window stand-in: counts message 2026 and, while handling
// it, lets the processor agree again, as re-reading the resolutions would.
class MismatchWindow {
public:
    explicit MismatchWindow(std::function<void()> onMismatch)
        : m_onMismatch(std::move(onMismatch))
    {
        // When a later test registers the class again the call fails, but the class from the first
        // time remains and serves the new window too. The procedure is static and finds its object
        // through the window.
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &MismatchWindow::Proc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"WarpThreadMismatchWindow";
        ::RegisterClassW(&windowClass);
        // A message-only window is never shown and still receives what is sent or posted to it
        // directly.
        m_window = ::CreateWindowW(windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   windowClass.hInstance, nullptr);
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // The handle is published last, after the object's address is stored in the window, so the
        // first mismatch message already finds its object.
        theCorrectionDlg = m_window;
    }
    ~MismatchWindow()
    {
        // Withdrawn before the window is destroyed, so that the thread finds no handle to a window
        // that is gone.
        theCorrectionDlg = nullptr;
        ::DestroyWindow(m_window);
    }

    int count = 0;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Only this message reads the stored pointer. Messages that arrive during creation, before
        // the pointer is set, go to the default procedure.
        if (message == WM_WARP_RESOLUTION_MISMATCH) {
            auto* self = reinterpret_cast<MismatchWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
            ++self->count;
            // The function may be empty, for a test that wants the message counted and nothing
            // repaired.
            if (self->m_onMismatch)
                self->m_onMismatch();
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    std::function<void()> m_onMismatch;
    HWND m_window = nullptr;
};

TEST_F(WarpThread, CoutMismatchSendsNoFrameAndIsHandledBeforeTheNextPass)
{
    // The thread takes this answer to `COUT` as a resolution that does not fit, so the pass ends
    // there.
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.FindOutput(1)->answers["COUT"] = procsim::Ints({4}); });
    MismatchWindow window([this] {
        // Still inside the thread's pass: the next one must see this.
        simulator_.EditProfile([](procsim::DeviceProfile& p) { p.FindOutput(1)->answers.erase("COUT"); });
        // The mismatching pass has used up its request, so a new one is needed for the table to go
        // out.
        RaiseCorrectionRequest(*app_, kRequestFull);
    });
    StartThread();
    RaiseCorrectionRequest(*app_, kRequestFull);
    ASSERT_TRUE(ui_test::PumpUntil([this] {
        const std::vector<Sent> sent = Sends();
        return !sent.empty() && sent.back().code == kBounds && sent.back().address == 0;
    }));
    // One message and one box: the second pass finds the processor in agreement and complains no
    // more.
    EXPECT_EQ(1, window.count);
    const std::vector<CString> expected{Text(190)};
    EXPECT_EQ(expected, BoxTexts());
    const std::vector<Sent> sent = Sends();
    EXPECT_EQ("<1Y,COUT,1024,768,60>", sent[0].ascii);
    EXPECT_EQ("<1Y,COUT,1024,768,60>", sent[1].ascii); // no frame between the two checks
    EXPECT_EQ(kCoefficient, sent[2].code);
}

TEST_F(WarpThread, FourByteStartAnswerPostsTheMismatchAndSendsNoBlock)
{
    // The four bytes read as 1024 and 768, the right resolution, but the start frame carries six
    // bytes and the answer lacks the last two. That alone counts as a mismatch.
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.FindOutput(1)->tableStartAnswer = {0, 4, 0, 3}; });
    MismatchWindow window({});
    StartThread();
    simulator_.ClearRecord();
    RaiseCorrectionRequest(*app_, kRequestFull);
    ASSERT_TRUE(ui_test::PumpUntil([&] { return window.count == 1; }));
    ui_test::PumpPending(kSettleMs);
    // -1 stands for `COUT`. After the start frame neither a block nor an end frame follows, unlike
    // a refused block, after which the end frame still goes.
    EXPECT_EQ((std::vector<int>{-1, kCoefficient, kBounds}), Codes());
    EXPECT_EQ(std::vector<CString>{Text(190)}, BoxTexts());
}

TEST_F(WarpThread, RefusedBlockEndsTheBlocksAndTheEndFrameStillGoes)
{
    // The code in the text has to match `kBlock`.
    simulator_.ArmFault(*procsim::ParseFault("refuse@0x90"));
    StartThread();
    Upload(kRequestFull);
    // One block of the seven goes out; its refusal holds back the other six.
    EXPECT_EQ((std::vector<int>{-1, kCoefficient, kBounds, kBlock, kBounds}), Codes());
}

TEST_F(WarpThread, ClosedConnectionShowsTheConnectionDialogFromTheUserInterfaceThreadOnly)
{
    RecordingConnectionWindow window(*app_);
    app_->m_pMainWnd = &window;
    // The link breaks in the middle of the table, at the first block, while the thread is the one
    // using it.
    simulator_.ArmFault(Fault::Close().OnBinaryCode(kBlock));
    StartThread();
    RaiseCorrectionRequest(*app_, kRequestFull);
    EXPECT_TRUE(ui_test::PumpUntil([&] { return window.dialogs > 0; }));
    ui_test::PumpPending(kSettleMs);
    // Compares the list with one of equal length filled with this thread's id, so every call must
    // have come from here, however many there were. The dialog awaited above makes sure the list
    // is not empty.
    EXPECT_EQ(std::vector<DWORD>(window.threads.size(), ::GetCurrentThreadId()), window.threads);
    // The thread must end before the local window goes out of scope, and the application's pointer
    // to it is cleared for the same reason.
    StopThread();
    app_->m_pMainWnd = nullptr;
}

// The processor stops answering while the thread serves an edit: the pass
// asks once whether to reconnect, and after Cancel nothing else of that pass
// drops the link (its frames fail unsent); the next request asks again.
TEST_F(WarpThread, ACancelledQuestionKeepsTheLinkForTheRestOfThePass)
{
    // A silent processor receives one `COUT` in each of the two passes and nothing else, hence two
    // entries of -1. A stopped one receives nothing.
    const struct {
        const char* name;
        std::function<void()> fail;
        std::vector<int> codes; // what the processor received
    } cases[] = {
        {"processor silent", [this] { simulator_.ArmFault(Fault::Silence().Times(procsim::kEveryFrame)); }, {-1, -1}},
        {"processor stopped", [this] { simulator_.Stop(); }, {}},
    };
    RecordingConnectionWindow window(*app_);
    app_->m_pMainWnd = &window;
    boxAnswer_ = IDCANCEL;
    StartThread();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before leaves the processor silent or stopped, so each starts with a new one.
        Reconnect();
        simulator_.ClearRecord();
        boxes_.clear();
        c.fail();
        RaiseCorrectionRequest(*app_, kRequestFull);
        ASSERT_TRUE(ui_test::PumpUntil([this] { return boxes_.size() == 1; }));
        // The second question comes only once the first pass has ended.
        RaiseCorrectionRequest(*app_, kRequestFull);
        EXPECT_TRUE(ui_test::PumpUntil([this] { return boxes_.size() == 2; }));
        ui_test::PumpPending(kSettleMs);
        EXPECT_EQ(std::vector<CString>(2, Text(kStringReconnectQuestion)), BoxTexts());
        EXPECT_EQ(0, window.dialogs);
        EXPECT_TRUE(window.threads.empty());
        // The kind is still Ethernet and the window was never called: Cancel left the connection
        // as it was in both passes.
        EXPECT_EQ(kConnectEthernet, app_->m_connectKind);
        EXPECT_EQ(c.codes, Codes());
    }
    StopThread();
    app_->m_pMainWnd = nullptr;
}

// A corner nudged while the upload fails: the same planes are sent by the
// next request, whether a reconnection came between or not, as they are
// after a reconnection that followed a completed upload. Only a completed
// upload, with no reconnection since, holds back the same request.
TEST_F(WarpThread, AMoveWhoseUploadDidNotCompleteIsSentByTheNextRequest)
{
    RecordingConnectionWindow window(*app_);
    app_->m_pMainWnd = &window;
    const std::function<void()> stopProcessor = [this] { simulator_.Stop(); };
    const std::function<void()> closeInTable = [this] { simulator_.ArmFault(Fault::Close().OnBinaryCode(kBlock)); };
    const std::function<void()> silentCout = [this] { simulator_.ArmFault(Fault::Silence().OnCommand("COUT")); };
    const std::function<void()> refuseCout = [this] { simulator_.ArmFault(Fault::Error(12).OnCommand("COUT")); };
    // The three conditions say when the failing pass has got as far as it will: the reconnect
    // question is up, the connection dialog was called for, or the end frame has arrived.
    const std::function<bool()> asked = [this] { return boxes_.size() == 1; };
    const std::function<bool()> dropped = [&window] { return window.dialogs == 1; };
    const std::function<bool()> tableEnded = [this] { return EndFrameArrived(); };
    // A refused `COUT` does not stop the table, which runs to its end frame, yet the pass does not
    // count as complete and the same planes go out again. Only the last row expects nothing:
    // complete, and no reconnection.
    const struct {
        const char* name;
        std::function<void()> fail; // null: the upload completes
        std::function<bool()> passOver;
        int answer; // to the reconnect question
        bool reconnect;
        bool sentAgain;
    } cases[] = {
        {"link lost before COUT, OK", stopProcessor, asked, IDOK, true, true},
        {"link lost before COUT, Cancel", stopProcessor, asked, IDCANCEL, true, true},
        {"link lost during the table", closeInTable, dropped, IDOK, true, true},
        {"COUT refused", refuseCout, tableEnded, IDOK, true, true},
        {"COUT refused, no reconnection", refuseCout, tableEnded, IDOK, false, true},
        {"COUT unanswered, Cancel, no reconnection", silentCout, asked, IDCANCEL, false, true},
        {"upload completed", {}, tableEnded, IDOK, true, true},
        {"upload completed, no reconnection", {}, tableEnded, IDOK, false, false},
    };
    StartThread();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reconnect();
        // Undoes the nudge of the case before, so that the full upload below gives each case the
        // same starting point.
        MakeRegularPlanes(17, 17);
        Upload(kRequestFull);
        // The end frame is recorded as soon as the processor has it, while its answer may still be
        // on the way. Going on earlier could let the next step disturb an upload meant to
        // complete.
        WaitForTheExchangeToEnd();
        boxes_.clear();
        // The dropped-link condition tests for exactly one dialog, so the count starts again in
        // each case.
        window.dialogs = 0;
        boxAnswer_ = c.answer;

        // The operator's nudge of a corner, 0.2 to the left.
        {
            CorrectionLock lock(*app_);
            app_->m_fourPointGrids[0]->GetPoint(0, 0).x -= 0.2;
        }
        simulator_.ClearRecord();
        if (c.fail)
            c.fail();
        RaiseCorrectionRequest(*app_, kRequestRecompute);
        ASSERT_TRUE(ui_test::PumpUntil(c.passOver));
        WaitForTheExchangeToEnd();

        // The same move again: the planes stay as the last pass took them.
        if (c.reconnect)
            Reconnect();
        // Removes the frames of the failed pass, whose end frame would otherwise pass for the new
        // one.
        simulator_.ClearRecord();
        RaiseCorrectionRequest(*app_, kRequestRecompute);
        // The result of this wait is not checked: if the table never comes, the block count below
        // fails instead. The other branch has no frame to wait for and so allows settling time.
        if (c.sentAgain)
            ui_test::PumpUntil(tableEnded);
        else
            Serve(kRequestRecompute);
        EXPECT_EQ(c.sentAgain ? 7u : 0u, Blocks().size());
    }
    StopThread();
    app_->m_pMainWnd = nullptr;
}

TEST_F(WarpThread, MultiPointModeSendsNoRecordAndNeedsNoTableSupport)
{
    SetOutput(0, kWarpPrecisionStandard);
    {
        CorrectionLock lock(*app_);
        // Mode 0 selects the multi-point table, which goes out although `SetOutput(0)` declares no
        // table support.
        app_->m_correctionMode = 0;
    }
    StartThread();
    Upload(kRequestRecompute);
    const std::vector<Sent> sent = Sends();
    EXPECT_EQ("<1Y,COUT,1024,768,60>", sent[0].ascii);
    EXPECT_EQ(kBounds, sent[1].code);
    // A geometry table starts at address 1; here a higher bit is set as well.
    EXPECT_EQ(0x800001u, sent[1].address);
    // The resolution is as before, then the sample step 4 and a 1 where the geometry table has 0.
    // A step of 4 gives 257 x 193 samples, or 198404 bytes: 96 full blocks and one of 1796.
    EXPECT_EQ(std::string("\x00\x04\x00\x03\x04\x01", 6), sent[1].payload);
    for (const Sent& s : sent)
        EXPECT_NE(kCoefficient, s.code);
    // 257 x 193 samples of 4 bytes.
    EXPECT_EQ(97u, Blocks().size());
    // Every request uploads in this mode.
    Upload(kRequestRecompute);
    EXPECT_EQ(97u, Blocks().size());
}

TEST_F(WarpThread, OutputWithoutTableSupportTakesOnlyTheRecord)
{
    SetOutput(2);
    StartThread();
    // `Upload()` would wait in vain here, since without a table there is no end frame.
    Serve(kRequestFull);
    EXPECT_EQ((std::vector<int>{-1, kCoefficient}), Codes());
}

TEST_F(WarpThread, RefusedTableSendsNoTableAndTellsTheOperatorOfEachRefusal)
{
    constexpr UINT kRefusedText = 18202;
    struct Case {
        const char* name;
        std::function<void()> set;
        std::vector<int> codes;
    };
    // At a step of 2 the first case needs 3841 x 2161 samples of 4 bytes. It is refused after the
    // record has gone out, the second straight after `COUT`. The second case also keeps the input
    // size set by the first.
    const Case cases[] = {
        // 7680 x 4320 every 2 pixels: 33,201,604 bytes.
        {"geometry table too large for the buffer",
         [this] {
             CCommandHandleToUI::CWarpTable::GetInstance().SetTableParams(1, ParamPair{1, 2});
             app_->m_gridParams.inputWidth = 7680;
             app_->m_gridParams.inputHeight = 4320;
         },
         {-1, kCoefficient}},
        // More lines than the thread's copy of the plane holds.
        {"multi-point grid of 129 lines",
         [this] {
             app_->m_correctionMode = 0;
             app_->m_gridParams.multiPointColumns = 129;
             app_->m_gridParams.multiPointRows = 129;
         },
         {-1}},
    };
    StartThread();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            CorrectionLock lock(*app_);
            // The change is made under the lock because the thread is already running.
            c.set();
        }
        boxes_.clear();
        simulator_.ClearRecord();
        Serve(kRequestFull, 2000);
        EXPECT_EQ(c.codes, Codes());
        EXPECT_EQ(std::vector<CString>{Text(kRefusedText)}, BoxTexts());
        // The boxes are not cleared in between, so a count of two shows that the same refusal is
        // told again for a new request.
        Serve(kRequestFull, 2000);
        EXPECT_EQ(2u, BoxTexts().size());
    }
    // The table parameters live in a single shared object and would otherwise keep the step of 2
    // for the tests that follow.
    CCommandHandleToUI::CWarpTable::GetInstance().SetTableParams(1, ParamPair{1, 16});
}

TEST_F(WarpThread, GridEnlargedAfterTheStartIsComparedInFullAndUploaded)
{
    StartThread();
    Upload(kRequestRecompute);
    // The thread already holds a 17 x 17 comparison copy at this point and has to cope with planes
    // that have grown.
    MakeRegularPlanes(33, 33);
    Upload(kRequestRecompute);
    // Still seven blocks: the table's size follows from the picture and the step, not from the
    // number of grid points.
    EXPECT_EQ(7u, Blocks().size());
    simulator_.ClearRecord();
    Serve(kRequestRecompute);
    // Sending nothing the second time shows that the enlarged planes were also remembered in full.
    EXPECT_TRUE(Sends().empty());
}

TEST_F(WarpThread, PauseHoldsRequestsBetweenPassesAndStopStillEndsTheThread)
{
    StartThread();
    {
        CorrectionLock lock(*app_);
        // Pause and request are set under one lock, so the thread cannot take the request before
        // it sees the pause.
        app_->m_correctionPaused = true;
        app_->m_correctionRequest = kRequestFull;
    }
    ui_test::PumpPending(kSettleMs);
    EXPECT_EQ(kRequestFull, Request());
    EXPECT_TRUE(Sends().empty());
    {
        CorrectionLock lock(*app_);
        app_->m_correctionPaused = false;
    }
    // The request held back is taken once the pause ends, without being raised again.
    ASSERT_TRUE(ui_test::PumpUntil([this] { return Request() == kRequestIdle; }));

    {
        CorrectionLock lock(*app_);
        app_->m_correctionPaused = true;
    }
    RaiseCorrectionRequest(*app_, kRequestStop);
    // The thread is paused again, so only the stop request can have ended it. `TearDown` still
    // closes the handle, and its wait returns at once for a thread that has ended.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread_, 1000));
}

TEST_F(WarpThread, RequestWaitsForTheProcessorIdentity)
{
    {
        CorrectionLock lock(*app_);
        app_->m_deviceState.deviceId = 0;
    }
    StartThread();
    RaiseCorrectionRequest(*app_, kRequestFull);
    ui_test::PumpPending(kSettleMs);
    // The request is kept, not dropped, while the identity is unknown.
    EXPECT_EQ(kRequestFull, Request());
    EXPECT_TRUE(Sends().empty());
    {
        CorrectionLock lock(*app_);
        // Supplying the identity is enough; the waiting request is then served.
        app_->m_deviceState.deviceId = 0x84000101u;
    }
    EXPECT_TRUE(ui_test::PumpUntil([this] { return Request() == kRequestIdle; }));
}

TEST_F(WarpThread, StopRequestEndsTheIdleThreadWithinAPollInterval)
{
    // One 10 ms poll, with the timer's granularity. The fastest of three
    // stops counts: a busy machine may delay any one of them.
    auto fastest = std::chrono::steady_clock::duration::max();
    for (int i = 0; i < 3; ++i) {
        StartThread();
        // Makes sure the thread has started and taken a request before the clock runs, so that
        // start-up time is not measured.
        Serve(kRequestRecompute);
        const auto begin = std::chrono::steady_clock::now();
        RaiseCorrectionRequest(*app_, kRequestStop);
        ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread_, 1000));
        fastest = std::min(fastest, std::chrono::steady_clock::now() - begin);
        ::CloseHandle(thread_);
        // Cleared so that neither the next round nor `TearDown` works with a closed handle.
        thread_ = nullptr;
    }
    EXPECT_LT(fastest, std::chrono::milliseconds(40));
}

} // namespace

} // namespace warp_thread_test
