// The built program run as an operator runs it: started in a folder of its
// own, the administrator question answered with its "No" button, its windows
// found by their texts, closed with its close message. A program that
// crashes, misses a resource its windows need, or does not end when closed
// fails here.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ProgramTest.h"

namespace program_test {
namespace {

// A 17 x 17 geometry grid file with regular points.
void WriteGridFile(const std::filesystem::path& path)
{
    constexpr int kPoints = 17;
    std::ofstream file(path, std::ios::binary);
    for (const char* line : {"0", "17", "17", "1920", "1080", "1920", "1080", "1.0", "1.0", "1.0", "1.0"})
        file << line << "\r\n";
    for (const char* title : {"---------- 4Points Record ----------", "---------- CurvePoints Record ----------",
                              "---------- DensityPoints Record ----------",
                              "---------- ComplexCurvePoints Record ----------"}) {
        file << title << "\r\n";
        for (int row = 0; row < kPoints; ++row)
            for (int column = 0; column < kPoints; ++column)
                file << column * 120.0 << "\t" << row * 67.5 << "\r\n";
    }
}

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
    ASSERT_NO_FATAL_FAILURE(WaitForInitialisation(tree, 0));
    const std::vector<std::string> frames = ReceivedFrames();
    const std::vector<std::string> first{"<RMVR,5128>", "<RCOD>", "<RDID>", "<RDFN,132>", "<GDST>", "<GMDS,32>"};
    ASSERT_GE(frames.size(), first.size());
    EXPECT_EQ(first, std::vector<std::string>(frames.begin(), frames.begin() + first.size()));
    EXPECT_EQ(std::vector<std::wstring>{}, MessageBoxTexts());
    // The default processor's four outputs: two on the screens of a wall,
    // one alone, one independent channel.
    EXPECT_EQ((std::vector<std::wstring>{L"Output1(screen1)(screen1)", L"Output2(screen2)(screen2)", L"Output3",
                                         L"Independent channel 2"}),
              TreeTexts(program_.Process(), tree));
    ExpectMainTabs(main);

    // "Output settings" shows the correction window with its feature tabs.
    HWND mainTab = ChildWithId(main, kMainTabId, L"SysTabControl32");
    std::string problem;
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

TEST_F(ProgramTest, ASecondConnectAfterADisconnectReadsAndShowsTheSameAsTheFirst)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    ASSERT_NO_FATAL_FAILURE(StartProgram(kSimulatorAddress));
    HWND main = MainWindow();
    ASSERT_NE(nullptr, main);
    HWND correction = CorrectionWindow(main);
    ASSERT_NE(nullptr, correction) << "no correction window";
    HWND tree = ChildWithId(correction, kOutputTreeId, L"SysTreeView32");
    ASSERT_NO_FATAL_FAILURE(WaitForInitialisation(tree, 0));
    const std::vector<std::string> firstFrames = InitialisationFrames(0);
    const ConnectedState first = StateOf(main);
    ASSERT_FALSE(first.outputs.empty());

    // The operator reconnects while the correction window shows.
    HWND mainTab = ChildWithId(main, kMainTabId, L"SysTabControl32");
    ASSERT_NO_FATAL_FAILURE(ChooseTab(mainTab, 2));
    ASSERT_NE(nullptr, ConnectButton());
    const std::wstring connectedCaption = TextOf(ConnectButton());
    ASSERT_NE(L"Connect device", connectedCaption);
    ASSERT_NO_FATAL_FAILURE(ClickConnectButton(L"Connect device"));
    const std::size_t before = ReceivedFrames().size();
    ASSERT_NO_FATAL_FAILURE(ClickConnectButton(connectedCaption));
    ASSERT_NO_FATAL_FAILURE(WaitForInitialisation(tree, before));

    // Everything the first connection read is read again, in the same order,
    // but wall 1's routing table: its manager lives for the whole run and
    // reads the processor when it is made, twice.
    std::vector<std::string> expected = firstFrames;
    const std::vector<std::string> routing{"<1B,GFNS,800>", "<1B,RMAP>", "<1B,GFNS,800>", "<1B,RMAP>"};
    const auto made = std::search(expected.begin(), expected.end(), routing.begin(), routing.end());
    ASSERT_NE(expected.end(), made);
    expected.erase(made, made + routing.size());
    EXPECT_EQ(expected, InitialisationFrames(before));
    // And the windows show the same.
    const ConnectedState second = StateOf(main);
    EXPECT_EQ(first.outputs, second.outputs);
    EXPECT_EQ(first.mainTabs, second.mainTabs);
    EXPECT_EQ(first.featureTabs, second.featureTabs);
    EXPECT_EQ(first.messageBoxes, second.messageBoxes);
    // The feature tabs and the chosen tab's page show at once.
    HWND featureTab = ChildWithId(correction, kFeatureTabId, L"SysTabControl32");
    EXPECT_TRUE(::IsWindowVisible(featureTab));
    EXPECT_NE(nullptr, FindDescendant(featureTab, [&](HWND w) {
                  return ::GetParent(w) == featureTab && ClassOf(w) == L"#32770" && ::IsWindowVisible(w);
              })) << "no feature page shown";

    CloseAndExpectCleanExit(main);
}

// Started from another folder (a shortcut's start-in folder, or the folder a
// file dialog left current), the program finds its database and settings
// beside itself, connects, connects again, and writes its clock table there.
TEST_F(ProgramTest, StartedInAnotherFolderItKeepsItsFilesBesideItself)
{
    const std::filesystem::path elsewhere = std::filesystem::temp_directory_path() /
                                            (L"quadrelle-start-in-" + std::to_wstring(::GetCurrentProcessId()));
    std::filesystem::create_directories(elsewhere);
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    ASSERT_NO_FATAL_FAILURE(StartProgram(kSimulatorAddress, elsewhere));
    HWND main = MainWindow();
    ASSERT_NE(nullptr, main);
    HWND correction = CorrectionWindow(main);
    ASSERT_NE(nullptr, correction) << "no correction window";
    HWND tree = ChildWithId(correction, kOutputTreeId, L"SysTreeView32");
    ASSERT_NO_FATAL_FAILURE(WaitForInitialisation(tree, 0));
    EXPECT_EQ(std::vector<std::wstring>{}, MessageBoxTexts());

    HWND mainTab = ChildWithId(main, kMainTabId, L"SysTabControl32");
    ASSERT_NO_FATAL_FAILURE(ChooseTab(mainTab, 2));
    const std::wstring connectedCaption = TextOf(ConnectButton());
    ASSERT_NO_FATAL_FAILURE(ClickConnectButton(L"Connect device"));
    const std::size_t before = ReceivedFrames().size();
    ASSERT_NO_FATAL_FAILURE(ClickConnectButton(connectedCaption));
    ASSERT_NO_FATAL_FAILURE(WaitForInitialisation(tree, before));
    EXPECT_EQ(std::vector<std::wstring>{}, MessageBoxTexts());

    HWND clock = ChildWithId(correction, kClockButtonId, L"Button");
    ASSERT_NE(nullptr, clock);
    ASSERT_TRUE(::PostMessageW(correction, WM_COMMAND, MAKEWPARAM(kClockButtonId, BN_CLICKED),
                               reinterpret_cast<LPARAM>(clock)));
    std::string problem;
    EXPECT_NE(nullptr, program_.WaitFor(
                           [&] { return std::filesystem::exists(copy_->Folder() / L"Clock.txt") ? main : nullptr; },
                           kWindowBoundMs, "Clock.txt beside the program", &problem))
        << problem;
    EXPECT_FALSE(std::filesystem::exists(elsewhere / L"Clock.txt"));

    CloseAndExpectCleanExit(main);
    std::error_code ignored;
    std::filesystem::remove_all(elsewhere, ignored);
}

TEST_F(ProgramTest, EveryTabAndDialogShowsItsTextsWholeAndItsControlsInPlace)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    ASSERT_NO_FATAL_FAILURE(StartProgram(kSimulatorAddress));
    HWND main = MainWindow();
    ASSERT_NE(nullptr, main);
    HWND correction = CorrectionWindow(main);
    ASSERT_NE(nullptr, correction) << "no correction window";
    ASSERT_NO_FATAL_FAILURE(WaitForInitialisation(ChildWithId(correction, kOutputTreeId, L"SysTreeView32"), 0));
    LayoutProbe probe(program_.Id(), ::GetWindowThreadProcessId(main, nullptr), copy_->Folder());
    ASSERT_EQ("", probe.Problem());

    // Every outer tab, and on the correction window every feature tab.
    HWND mainTab = ChildWithId(main, kMainTabId, L"SysTabControl32");
    HWND featureTab = ChildWithId(correction, kFeatureTabId, L"SysTabControl32");
    const std::vector<std::wstring> mainTabs = TabTexts(program_.Process(), mainTab);
    ASSERT_EQ(4u, mainTabs.size());
    for (int outer = 0; outer < static_cast<int>(mainTabs.size()); ++outer) {
        ASSERT_NO_FATAL_FAILURE(ChooseTab(mainTab, outer));
        ASSERT_NO_FATAL_FAILURE(CheckLayout(probe, main, Utf8(mainTabs[outer])));
        if (::IsWindowVisible(correction)) {
            ASSERT_NO_FATAL_FAILURE(CheckFeatureTabs(probe, main, featureTab, mainTabs[outer]));
        }
    }

    // The blend band page's curve editor, then the feature tabs of the
    // multi-point correction mode.
    ASSERT_NO_FATAL_FAILURE(ChooseTab(mainTab, 2));
    const std::vector<std::wstring> featureTabs = TabTexts(program_.Process(), featureTab);
    const auto blendTab = std::find(featureTabs.begin(), featureTabs.end(), L"Fusion band settings");
    ASSERT_NE(featureTabs.end(), blendTab);
    ASSERT_NO_FATAL_FAILURE(ChooseTab(featureTab, static_cast<int>(blendTab - featureTabs.begin())));
    ASSERT_NO_FATAL_FAILURE(CheckDialog(probe, correction, L"Advanced>>", kCurveEditorTitle));
    ASSERT_NO_FATAL_FAILURE(ChooseTab(featureTab, 0));
    ASSERT_NO_FATAL_FAILURE(Press(main, L"Enable multi-point correction"));
    ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(kModeQuestion, IDYES, L"Yes", kWindowBoundMs));
    ASSERT_NO_FATAL_FAILURE(CheckFeatureTabs(probe, main, featureTab, mainTabs[2] + L" (multi-point)"));

    // The dialogs of the main function's launcher strip, the resolution
    // record editor of its resolution settings, and the signal sources'
    // dialogs.
    ASSERT_NO_FATAL_FAILURE(ChooseTab(mainTab, 0));
    ASSERT_NO_FATAL_FAILURE(CheckDialog(probe, main, L"scene setting", L"scene setting"));
    ASSERT_NO_FATAL_FAILURE(CheckDialog(probe, main, L"scene polling", L"scene polling"));
    ASSERT_NO_FATAL_FAILURE(Press(main, L"Enter settings"));
    HWND resolutions = WaitForDialog(kResolutionSettingsTitle);
    ASSERT_NE(nullptr, resolutions);
    ASSERT_NO_FATAL_FAILURE(CheckLayout(probe, resolutions, Utf8(kResolutionSettingsTitle)));
    ASSERT_NO_FATAL_FAILURE(CheckDialog(probe, resolutions, L"add resolution", L"Resolution Details"));
    ASSERT_NO_FATAL_FAILURE(CloseDialog(resolutions));
    ASSERT_NO_FATAL_FAILURE(
        CheckOpenedDialog(probe, [&] { RunSourceCommand(main, kSourceRenameCommand); }, kRenameTitle));
    ASSERT_NO_FATAL_FAILURE(
        CheckOpenedDialog(probe, [&] { RunSourceCommand(main, kSourcePropertiesCommand); }, kSourceTitle));

    // The image test of the other settings' strip.
    ASSERT_NO_FATAL_FAILURE(ChooseTab(mainTab, 3));
    ASSERT_NO_FATAL_FAILURE(CheckDialog(probe, main, L"Image test", L"Image test"));

    // The connection dialog (hidden while connected) and the about box.
    HWND connection = program_.FindAny([](HWND w) { return TextOf(w) == kConnectTitle; });
    ASSERT_NE(nullptr, connection);
    ASSERT_NO_FATAL_FAILURE(CheckLayout(probe, connection, "connection dialog"));
    HWND aboutButton = ChildWithId(main, kAboutButtonId, L"Button");
    ASSERT_NE(nullptr, aboutButton);
    ASSERT_TRUE(::PostMessageW(::GetParent(aboutButton), WM_COMMAND, MAKEWPARAM(kAboutButtonId, BN_CLICKED),
                               reinterpret_cast<LPARAM>(aboutButton)));
    std::string problem;
    HWND about = program_.WaitFor([&] { return program_.Find([](HWND w) { return TextOf(w) == kAboutTitle; }); },
                                  kWindowBoundMs, "about box", &problem);
    ASSERT_NE(nullptr, about) << problem;
    ASSERT_NO_FATAL_FAILURE(CheckLayout(probe, about, "about box"));
    ASSERT_NO_FATAL_FAILURE(CheckDialog(probe, about, L"Equipment information", L"Device information"));
    ASSERT_TRUE(::PostMessageW(about, WM_CLOSE, 0, 0));
    ASSERT_NE(nullptr, program_.WaitFor([&] { return ::IsWindow(about) ? nullptr : main; }, kWindowBoundMs,
                                        "about box closed", &problem))
        << problem;

    for (const auto& [finding, where] : layoutFindings_)
        ADD_FAILURE() << finding << " (" << where << ")";

    CloseAndExpectCleanExit(main);
}

TEST_F(ProgramTest, ASilentProcessorIsReportedAndTheProgramStillEndsCleanly)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    simulator_.ArmFault(procsim::Fault::Silence().Times(procsim::kEveryFrame));
    ASSERT_NO_FATAL_FAILURE(StartProgram(kSimulatorAddress));
    HWND main = MainWindow();
    ASSERT_NE(nullptr, main);

    // The handshake's reply never comes: the question to reconnect, the one
    // message; Cancel ends the initialisation, which disconnects.
    ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(kReplyTimedOut, IDCANCEL, L"Cancel", kSilentExchangeBoundMs));
    ASSERT_NO_FATAL_FAILURE(WaitForConnectCaption(L"Connect device"));
    EXPECT_EQ(std::vector<std::wstring>{}, MessageBoxTexts());
    EXPECT_EQ(std::vector<std::string>{"<RMVR,5128>"}, ReceivedFrames());
    ExpectMainTabs(main);
    ASSERT_NE(nullptr, CorrectionWindow(main));
    EXPECT_EQ(std::vector<std::wstring>{},
              TreeTexts(program_.Process(), ChildWithId(CorrectionWindow(main), kOutputTreeId, L"SysTreeView32")));

    CloseAndExpectCleanExit(main);
}

// The processor does not answer the first handshake and answers again by
// the time the operator says OK: the program connects again and reads the
// processor, with the question as its one message.
TEST_F(ProgramTest, OkToTheReconnectQuestionConnectsAgainAndReadsTheProcessor)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("RMVR"));
    ASSERT_NO_FATAL_FAILURE(StartProgram(kSimulatorAddress));
    HWND main = MainWindow();
    ASSERT_NE(nullptr, main);
    ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(kReplyTimedOut, IDOK, L"OK", kSilentExchangeBoundMs));
    HWND correction = CorrectionWindow(main);
    ASSERT_NE(nullptr, correction);
    ASSERT_NO_FATAL_FAILURE(WaitForInitialisation(ChildWithId(correction, kOutputTreeId, L"SysTreeView32"), 1));
    std::set<std::string> peers;
    for (const procsim::RecordedFrame& frame : simulator_.Frames())
        peers.insert(frame.peer);
    EXPECT_EQ(2u, peers.size()) << "a new connection";
    EXPECT_EQ(std::vector<std::wstring>{}, MessageBoxTexts());

    CloseAndExpectCleanExit(main);
}

// A refresh against a processor that fell silent: one question for the
// whole refresh, with the buttons its words name; the refresh sends nothing
// more once an exchange has timed out, and says nothing more.
TEST_F(ProgramTest, ASilentProcessorAsksOnceForARefreshWithButtonsMatchingItsWords)
{
    HWND main = ConnectThenSilence();
    ASSERT_NE(nullptr, main);
    const std::size_t before = ReceivedFrames().size();
    ASSERT_NO_FATAL_FAILURE(ClickRefresh(main));
    HWND question = WaitForReconnectQuestion();
    ASSERT_NE(nullptr, question);
    EXPECT_EQ(nullptr, MessageBoxButton(question, IDYES));
    EXPECT_EQ(nullptr, MessageBoxButton(question, IDNO));
    ASSERT_NE(nullptr, MessageBoxButton(question, IDOK));
    EXPECT_EQ(L"OK", WithoutMnemonic(TextOf(MessageBoxButton(question, IDOK))));
    ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(kReplyTimedOut, IDCANCEL, L"Cancel", kWindowBoundMs));
    // The refresh ends at once, disconnected, and the question was its one
    // message.
    ASSERT_NO_FATAL_FAILURE(WaitForConnectCaption(L"Connect device"));
    EXPECT_EQ(std::vector<std::wstring>{}, MessageBoxTexts());
    EXPECT_EQ(before + 1, ReceivedFrames().size()) << "exchanges after the first timed out";

    CloseAndExpectCleanExit(main);
}

// The close box with a question open ends the program within moments,
// however much the operation behind the question still had to do.
TEST_F(ProgramTest, TheCloseBoxEndsTheProgramPromptlyWithAQuestionOpen)
{
    HWND main = ConnectThenSilence();
    ASSERT_NE(nullptr, main);
    ASSERT_NO_FATAL_FAILURE(ClickRefresh(main));
    ASSERT_NE(nullptr, WaitForReconnectQuestion());

    ASSERT_TRUE(::PostMessageW(main, WM_CLOSE, 0, 0));
    DWORD exitCode = 1;
    ASSERT_TRUE(program_.WaitForExit(kCloseWithPromptsBoundMs, &exitCode))
        << "still running " << kCloseWithPromptsBoundMs << " ms after its close; it shows " << program_.Describe();
    EXPECT_EQ(0u, exitCode);
    EXPECT_EQ(std::vector<std::string>{}, program_.LeftoverProcesses());
}

// The grid written when the program closes cannot be written (its folder
// is gone, a file in its place): the operator reads so before the program
// ends.
TEST_F(ProgramTest, AGridThatCannotBeWrittenAtCloseIsToldBeforeTheProgramEnds)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    ASSERT_NO_FATAL_FAILURE(StartProgram(kSimulatorAddress));
    HWND main = MainWindow();
    ASSERT_NE(nullptr, main);
    HWND correction = CorrectionWindow(main);
    ASSERT_NE(nullptr, correction);
    ASSERT_NO_FATAL_FAILURE(WaitForInitialisation(ChildWithId(correction, kOutputTreeId, L"SysTreeView32"), 0));
    const std::filesystem::path grids = copy_->Folder() / L"Grids";
    std::filesystem::create_directories(grids);
    WriteGridFile(grids / L"site.txt");

    ASSERT_NO_FATAL_FAILURE(ChooseTab(ChildWithId(main, kMainTabId, L"SysTabControl32"), 2));
    RECT area{};
    ::GetWindowRect(correction, &area);
    ASSERT_TRUE(::PostMessageW(correction, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(correction),
                               MAKELPARAM(area.left + 300, area.top + 200)));
    std::string problem;
    HWND menu = program_.WaitFor(
        [&] { return program_.Find([](HWND w) { return ClassOf(w) == L"KTKSkinManagerMenu"; }); }, kWindowBoundMs,
        "context menu", &problem);
    ASSERT_NE(nullptr, menu) << problem;
    // "Load grid", then its first file.
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN})
        ASSERT_TRUE(::PostMessageW(menu, WM_KEYDOWN, key, 1));
    ASSERT_NE(nullptr, program_.WaitFor(
                           [&] {
                               return program_.Find([](HWND w) { return ClassOf(w) == L"KTKSkinManagerMenu"; })
                                          ? nullptr
                                          : ::GetDesktopWindow();
                           },
                           kWindowBoundMs, "context menu closed", &problem))
        << problem;
    // Taken once the menu's handler, which loads the grid, has returned.
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(::SendMessageTimeoutW(correction, WM_NULL, 0, 0, SMTO_NORMAL, kWindowBoundMs, &ignored));
    ASSERT_EQ(std::vector<std::wstring>{}, MessageBoxTexts());

    std::filesystem::remove_all(grids);
    std::ofstream(grids) << "not a folder\n";
    ASSERT_TRUE(::PostMessageW(main, WM_CLOSE, 0, 0));
    ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(L"could not be written", IDOK, L"OK", kExitBoundMs));
    DWORD exitCode = 1;
    ASSERT_TRUE(program_.WaitForExit(kExitBoundMs, &exitCode)) << program_.Describe();
    EXPECT_EQ(0u, exitCode);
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
