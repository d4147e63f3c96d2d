// The built program run as an operator runs it: started in a folder of its
// own, the administrator question answered with its "No" button, its windows
// found by their texts, closed with its close message. A program that
// crashes, misses a resource its windows need, or does not end when closed
// fails here.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LoopbackAddress.h"
#include "OtherProcessWindows.h"
#include "ProgramCopy.h"
#include "ProgramWindows.h"
#include "RunningProgram.h"
#include "simulator.h"

namespace program_test {
namespace {

const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(161);
// Nothing listens here: connecting is refused at once.
const char* const kNobodyAddress = QUADRELLE_TEST_ADDRESS(162);

// Bounds for a loaded machine. The first program a fresh Wine server runs
// starts slowly; a silent processor's exchange gives up after 25 s (15 s for
// the reply to start, 10 s for the socket's receive).
constexpr DWORD kStartBoundMs = 60000;
constexpr DWORD kWindowBoundMs = 30000;
constexpr DWORD kSilentExchangeBoundMs = 60000;
// Closing: the application waits for the warp-generation thread and then
// pauses a second before it frees the grids.
constexpr DWORD kExitBoundMs = 20000;

const wchar_t* const kConnectTitle = L"Connect devices";
const wchar_t* const kConnectFailed = L"Failed to connect to device!";
const wchar_t* const kReplyTimedOut = L"The command reception timed out, click OK to reconnect";
const wchar_t* const kHandshakeFailed = L"Error! Failed to communicate with Halvorn device";
const wchar_t* const kInitialisationFailed = L"初始化设备失败，已断开连接！";

class ProgramTest : public ::testing::Test {
protected:
    void TearDown() override { simulator_.Stop(); }

    void StartSimulator()
    {
        procsim::SimulatorOptions options;
        options.address = kSimulatorAddress;
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
    }

    // Copies the program, starts it and answers the administrator question
    // (Wine's user is no administrator) with "No".
    void StartProgram(const char* processorAddress)
    {
        copy_ = std::make_unique<ProgramCopy>(processorAddress);
        ASSERT_FALSE(copy_->Folder().empty()) << copy_->Problem();
        ASSERT_TRUE(copy_->Problem().empty()) << copy_->Problem();
        std::string problem;
        ASSERT_TRUE(program_.Start(copy_->Program(), &problem)) << problem;
        AnswerMessageBox(kAdministratorQuestion, IDNO, L"No", kStartBoundMs);
    }

    // Waits for a message box whose text holds `text` and clicks its button.
    // Another message box (the crash handler's, say) fails at once.
    void AnswerMessageBox(const std::wstring& text, int buttonId, const std::wstring& buttonText, DWORD timeoutMs)
    {
        std::string problem;
        HWND box = program_.WaitFor([&] { return program_.Find(IsMessageBox); }, timeoutMs,
                                    "message box saying \"" + Utf8(text) + "\"", &problem);
        ASSERT_NE(nullptr, box) << problem;
        ASSERT_NE(std::wstring::npos, MessageBoxText(box).find(text))
            << "expected a message box saying \"" << Utf8(text) << "\"; the program shows " << program_.Describe();
        HWND button = MessageBoxButton(box, buttonId);
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(buttonText, WithoutMnemonic(TextOf(button)));
        ASSERT_TRUE(ClickButton(button));
        ASSERT_NE(nullptr, program_.WaitFor([&] { return ::IsWindow(box) ? nullptr : ::GetDesktopWindow(); },
                                            kWindowBoundMs, "message box gone after its answer", &problem))
            << problem;
    }

    // The outer main window, found by its title.
    HWND MainWindow()
    {
        std::string problem;
        HWND main = program_.WaitFor(
            [&] { return program_.Find([](HWND w) { return TextOf(w) == kMainTitle; }); }, kWindowBoundMs,
            "main window", &problem);
        EXPECT_NE(nullptr, main) << problem;
        return main;
    }

    // Its four tabs (read while the program is not busy connecting).
    void ExpectMainTabs(HWND main)
    {
        HWND tab = ChildWithId(main, kMainTabId, L"SysTabControl32");
        ASSERT_NE(nullptr, tab);
        EXPECT_EQ((std::vector<std::wstring>{L"Main function", L"Image fusion settings", L"Output settings",
                                             L"Other settings"}),
                  TabTexts(program_.Process(), tab));
    }

    std::vector<std::wstring> MessageBoxTexts() const
    {
        std::vector<std::wstring> texts;
        for (HWND window : program_.Windows())
            if (IsMessageBox(window))
                texts.push_back(MessageBoxText(window));
        return texts;
    }

    std::vector<std::string> ReceivedFrames() const
    {
        std::vector<std::string> frames;
        for (const procsim::RecordedFrame& frame : simulator_.Frames())
            if (frame.kind == procsim::FrameKind::Ascii)
                frames.push_back(frame.bytes);
        return frames;
    }

    // Closes the main window as its close box does; the program must end by
    // itself with exit code 0 and leave nothing running.
    void CloseAndExpectCleanExit(HWND main)
    {
        ASSERT_TRUE(::PostMessageW(main, WM_CLOSE, 0, 0));
        DWORD exitCode = 1;
        ASSERT_TRUE(program_.WaitForExit(kExitBoundMs, &exitCode))
            << "still running " << kExitBoundMs << " ms after its close; it shows " << program_.Describe();
        EXPECT_EQ(0u, exitCode);
        EXPECT_EQ(std::vector<std::string>{}, program_.LeftoverProcesses());
    }

    procsim::Simulator simulator_;
    std::unique_ptr<ProgramCopy> copy_;
    RunningProgram program_;
};

TEST_F(ProgramTest, ConnectsToTheProcessorReadsItAndEndsWhenClosed)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    ASSERT_NO_FATAL_FAILURE(StartProgram(kSimulatorAddress));
    HWND main = MainWindow();
    ASSERT_NE(nullptr, main);
    HWND correction = CorrectionWindow(main);
    ASSERT_NE(nullptr, correction) << "no correction window";
    HWND tree = ChildWithId(correction, kOutputTreeId, L"SysTreeView32");

    // Connected and read: the output tree lists the processor's outputs and
    // the connection dialog asked for the network settings last.
    std::string problem;
    ASSERT_NE(nullptr, program_.WaitFor(
                           [&] {
                               const std::vector<std::string> frames = ReceivedFrames();
                               return !TreeTexts(program_.Process(), tree).empty() &&
                                       std::find(frames.begin(), frames.end(), "<RNET>") != frames.end()
                                   ? tree
                                   : nullptr;
                           },
                           kWindowBoundMs, "device initialisation", &problem))
        << problem;
    const std::vector<std::string> frames = ReceivedFrames();
    const std::vector<std::string> first{"<RMVR,5128>", "<RCOD>", "<RDID>", "<RDFN,132>", "<GDST>", "<GMDS,32>"};
    ASSERT_GE(frames.size(), first.size());
    EXPECT_EQ(first, std::vector<std::string>(frames.begin(), frames.begin() + first.size()));
    EXPECT_EQ(std::vector<std::wstring>{}, MessageBoxTexts());
    // The default processor's four outputs: two on the screens of a wall,
    // one alone, one independent channel.
    EXPECT_EQ((std::vector<std::wstring>{L"Output1(screen1)(screen1)", L"Output2(screen2)(screen2)", L"Output3",
                                         L"独立通道2"}),
              TreeTexts(program_.Process(), tree));
    ExpectMainTabs(main);

    // "Output settings" shows the correction window with its feature tabs.
    HWND mainTab = ChildWithId(main, kMainTabId, L"SysTabControl32");
    ASSERT_TRUE(ClickTab(program_.Process(), mainTab, 2));
    ASSERT_NE(nullptr, program_.WaitFor([&] { return ::IsWindowVisible(correction) ? correction : nullptr; },
                                        kWindowBoundMs, "correction window shown", &problem))
        << problem;
    HWND featureTab = ChildWithId(correction, kFeatureTabId, L"SysTabControl32");
    EXPECT_EQ((std::vector<std::wstring>{L"Four-point calibration", L"Surface Correction", L"Density correction",
                                         L"Fusion band settings", L"Chromatic Aberration Correction",
                                         L"Image Degradation", L"Grid Settings"}),
              TabTexts(program_.Process(), featureTab));

    CloseAndExpectCleanExit(main);
}

TEST_F(ProgramTest, ASilentProcessorIsReportedAndTheProgramStillEndsCleanly)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    simulator_.ArmFault(procsim::Fault::Silence().Times(procsim::kEveryFrame));
    ASSERT_NO_FATAL_FAILURE(StartProgram(kSimulatorAddress));
    HWND main = MainWindow();
    ASSERT_NE(nullptr, main);

    // The handshake's reply never comes: the question to reconnect (kept
    // as it is), then the handshake's failure and the end of the
    // initialisation, which disconnects.
    ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(kReplyTimedOut, IDNO, L"No", kSilentExchangeBoundMs));
    ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(kHandshakeFailed, IDOK, L"OK", kWindowBoundMs));
    ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(kInitialisationFailed, IDOK, L"OK", kWindowBoundMs));
    EXPECT_EQ(std::vector<std::string>{"<RMVR,5128>"}, ReceivedFrames());
    ExpectMainTabs(main);
    ASSERT_NE(nullptr, CorrectionWindow(main));
    EXPECT_EQ(std::vector<std::wstring>{},
              TreeTexts(program_.Process(), ChildWithId(CorrectionWindow(main), kOutputTreeId, L"SysTreeView32")));

    CloseAndExpectCleanExit(main);
}

TEST_F(ProgramTest, WithoutAProcessorTheFailedConnectionIsReportedAndTheProgramEndsCleanly)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram(kNobodyAddress));
    HWND main = MainWindow();
    ASSERT_NE(nullptr, main);
    ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(kConnectFailed, IDOK, L"OK", kWindowBoundMs));
    // The connection dialog stays for the operator to connect by hand.
    std::string problem;
    HWND dialog = program_.WaitFor(
        [&] { return program_.Find([](HWND w) { return TextOf(w) == kConnectTitle; }); },
        kWindowBoundMs, "connection dialog", &problem);
    ASSERT_NE(nullptr, dialog) << problem;
    EXPECT_EQ(L"Connect device", TextOf(ChildWithId(dialog, kConnectButtonId, L"Button")));
    ExpectMainTabs(main);

    CloseAndExpectCleanExit(main);
}

} // namespace
} // namespace program_test
