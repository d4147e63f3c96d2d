// The built program run as an operator runs it: started in a folder of its
// own, the administrator question answered with its "No" button, its windows
// found by their texts, closed with its close message. A program that
// crashes, misses a resource its windows need, or does not end when closed
// fails here.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LayoutProbe.h"
#include "LoopbackAddress.h"
#include "OtherProcessWindows.h"
#include "ProgramCopy.h"
#include "ProgramWindows.h"
#include "RealInput.h"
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
// With a question open, the close box ends the program within this.
constexpr DWORD kCloseWithPromptsBoundMs = 5000;
const wchar_t* const kAboutTitle = L"Version information";
const wchar_t* const kResolutionSettingsTitle = L"Resolution settings";
const wchar_t* const kCurveEditorTitle = L"Blend parameters - advanced";
const wchar_t* const kModeQuestion = L"Multi-point calibration mode";
const wchar_t* const kSourceTitle = L"Source properties";
const wchar_t* const kRenameTitle = L"Rename output port";
// The view of a geometry page (the frame's first pane).
constexpr int kGeometryViewId = 0xE900;
// The wall page's signal-source tree and its menu's commands.
constexpr int kSourceTreeId = 1669;
constexpr WORD kSourceRenameCommand = 32913;
constexpr WORD kSourcePropertiesCommand = 32928;

// Chinese the English program shows on purpose: names it keeps in files or
// gives the processor, the same in every language. A text may hold Chinese
// inside these names only.
const std::vector<std::wstring> kKeptChineseNames = {
    L"独立通道", // a routed output's grid file, "独立通道2-TZQ71X_MultiGrid.grid"
};
const std::wstring kChineseFault = L"Chinese text in the English window";

bool ChineseOnlyInKeptNames(std::wstring text)
{
    for (const std::wstring& name : kKeptChineseNames)
        for (auto at = text.find(name); at != std::wstring::npos; at = text.find(name, at))
            text.erase(at, name.size());
    return std::none_of(text.begin(), text.end(), [](wchar_t c) {
        return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
    });
}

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

    // Copies the program, starts it (in `startIn`, empty: its own folder)
    // and answers the administrator question (Wine's user is no
    // administrator) with "No".
    void StartProgram(const char* processorAddress, const std::filesystem::path& startIn = {})
    {
        copy_ = std::make_unique<ProgramCopy>(processorAddress);
        ASSERT_FALSE(copy_->Folder().empty()) << copy_->Problem();
        ASSERT_TRUE(copy_->Problem().empty()) << copy_->Problem();
        std::string problem;
        ASSERT_TRUE(program_.Start(copy_->Program(), &problem, startIn)) << problem;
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
        bool clicked = ClickButton(button);
        ASSERT_NE(nullptr, program_.WaitFor(
                               [&]() -> HWND {
                                   if (!::IsWindow(box))
                                       return ::GetDesktopWindow();
                                   // A program too busy to take the click in time gets it again.
                                   if (!clicked)
                                       clicked = ClickButton(button);
                                   return nullptr;
                               },
                               kWindowBoundMs, "message box gone after its answer", &problem))
            << problem << (clicked ? "" : " (the click was never taken)");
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

    // The launcher strip's "refresh" button, clicked as its strip receives
    // it.
    void ClickRefresh(HWND main)
    {
        HWND button = FindDescendant(main, [](HWND w) {
            return ::GetDlgCtrlID(w) == kRefreshButtonId && ClassOf(w) == L"Button" &&
                   WithoutMnemonic(TextOf(w)) == L"refresh";
        });
        ASSERT_NE(nullptr, button);
        ASSERT_TRUE(::PostMessageW(::GetParent(button), WM_COMMAND, MAKEWPARAM(kRefreshButtonId, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(button)));
    }

    // Connects to the simulator, waits for the initialisation, then makes
    // the processor fall silent; the main window.
    HWND ConnectThenSilence()
    {
        StartSimulator();
        StartProgram(kSimulatorAddress);
        HWND main = MainWindow();
        HWND correction = main ? CorrectionWindow(main) : nullptr;
        if (!correction) {
            ADD_FAILURE() << "no main or correction window";
            return nullptr;
        }
        WaitForInitialisation(ChildWithId(correction, kOutputTreeId, L"SysTreeView32"), 0);
        simulator_.ArmFault(procsim::Fault::Silence().Times(procsim::kEveryFrame));
        return main;
    }

    // Waits for the reconnect question of a timed-out exchange.
    HWND WaitForReconnectQuestion()
    {
        std::string problem;
        HWND box = program_.WaitFor(
            [&] {
                return program_.Find([](HWND w) {
                    return IsMessageBox(w) && MessageBoxText(w).find(kReplyTimedOut) != std::wstring::npos;
                });
            },
            kSilentExchangeBoundMs, "reconnect question", &problem);
        EXPECT_NE(nullptr, box) << problem;
        return box;
    }

    // Waits until the initialisation that sends its frames from `from` on
    // has asked for the network settings last and the output tree is filled.
    void WaitForInitialisation(HWND tree, std::size_t from)
    {
        std::string problem;
        ASSERT_NE(nullptr, program_.WaitFor(
                               [&] {
                                   const std::vector<std::string> frames = ReceivedFrames();
                                   return frames.size() > from &&
                                           std::find(frames.begin() + from, frames.end(), "<RNET>") != frames.end() &&
                                           !TreeTexts(program_.Process(), tree).empty()
                                       ? tree
                                       : nullptr;
                               },
                               kWindowBoundMs, "device initialisation", &problem))
            << problem;
    }

    // The frames of the initialisation that starts at frame `from`, up to
    // its network settings.
    std::vector<std::string> InitialisationFrames(std::size_t from) const
    {
        const std::vector<std::string> frames = ReceivedFrames();
        const auto start = frames.begin() + std::min(from, frames.size());
        const auto last = std::find(start, frames.end(), "<RNET>");
        return std::vector<std::string>(start, last == frames.end() ? last : last + 1);
    }

    // What an operator sees of a connected processor: the outputs, the
    // tabs, the texts of the message boxes.
    struct ConnectedState {
        std::vector<std::wstring> outputs, mainTabs, featureTabs, messageBoxes;
    };

    ConnectedState StateOf(HWND main)
    {
        HWND correction = CorrectionWindow(main);
        return {TreeTexts(program_.Process(), ChildWithId(correction, kOutputTreeId, L"SysTreeView32")),
                TabTexts(program_.Process(), ChildWithId(main, kMainTabId, L"SysTabControl32")),
                TabTexts(program_.Process(), ChildWithId(correction, kFeatureTabId, L"SysTabControl32")),
                MessageBoxTexts()};
    }

    // The connection dialog's connect button (the dialog is hidden while
    // connected).
    HWND ConnectButton() const
    {
        HWND dialog = program_.FindAny([](HWND w) { return TextOf(w) == kConnectTitle; });
        return dialog ? ChildWithId(dialog, kConnectButtonId, L"Button") : nullptr;
    }

    // Waits until the connect button says `caption`.
    void WaitForConnectCaption(const std::wstring& caption)
    {
        std::string problem;
        ASSERT_NE(nullptr, program_.WaitFor(
                               [&] {
                                   HWND button = ConnectButton();
                                   return button && TextOf(button) == caption ? button : nullptr;
                               },
                               kWindowBoundMs, "connect button saying " + Utf8(caption), &problem))
            << problem;
    }

    // The button clicked as its dialog receives it; waits for the caption
    // `after`.
    void ClickConnectButton(const std::wstring& after)
    {
        HWND button = ConnectButton();
        ASSERT_NE(nullptr, button);
        ASSERT_TRUE(::PostMessageW(::GetParent(button), WM_COMMAND, MAKEWPARAM(kConnectButtonId, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(button)));
        std::string problem;
        ASSERT_NE(nullptr, program_.WaitFor([&] { return TextOf(button) == after ? button : nullptr; },
                                            kWindowBoundMs, "connect button saying " + Utf8(after), &problem))
            << problem;
    }

    // Runs the layout check on the live `window` and what it shows, and
    // keeps each finding but the kept names with where it was first seen.
    void CheckLayout(LayoutProbe& probe, HWND window, const std::string& where)
    {
        std::vector<LayoutFinding> found;
        std::string problem;
        ASSERT_TRUE(probe.Check(window, kWindowBoundMs, &found, &problem)) << where << ": " << problem;
        for (const LayoutFinding& finding : found)
            if (finding.fault != kChineseFault || !ChineseOnlyInKeptNames(finding.text))
                layoutFindings_.emplace(Utf8(finding.window + L" control " + finding.controlId + L": " + finding.fault +
                                             L": \"" + finding.text + L"\""),
                                        where);
    }

    // The button below `parent` whose caption reads `text`, clicked (a radio
    // button is checked by it).
    void Press(HWND parent, const std::wstring& text)
    {
        HWND button = FindDescendant(parent, [&](HWND w) {
            return ClassOf(w) == L"Button" && ::IsWindowVisible(w) && WithoutMnemonic(TextOf(w)) == text;
        });
        ASSERT_NE(nullptr, button) << "no button \"" << Utf8(text) << "\"";
        ASSERT_TRUE(::PostMessageW(button, BM_CLICK, 0, 0));
    }

    // The dialog titled `title`, once it shows.
    HWND WaitForDialog(const std::wstring& title)
    {
        std::string problem;
        HWND dialog = program_.WaitFor([&] { return program_.Find([&](HWND w) { return TextOf(w) == title; }); },
                                       kWindowBoundMs, Utf8(title), &problem);
        EXPECT_NE(nullptr, dialog) << problem;
        return dialog;
    }

    // Closes `dialog` as its close box does and waits until it is gone.
    void CloseDialog(HWND dialog)
    {
        ASSERT_TRUE(::PostMessageW(dialog, WM_CLOSE, 0, 0));
        std::string problem;
        ASSERT_NE(nullptr, program_.WaitFor([&] { return ::IsWindow(dialog) ? nullptr : ::GetDesktopWindow(); },
                                            kWindowBoundMs, "dialog closed", &problem))
            << problem;
    }

    // Runs the layout check on the dialog titled `title`, once `open` has
    // opened it, and closes it again.
    void CheckOpenedDialog(LayoutProbe& probe, const std::function<void()>& open, const std::wstring& title)
    {
        ASSERT_NO_FATAL_FAILURE(open());
        HWND dialog = WaitForDialog(title);
        ASSERT_NE(nullptr, dialog);
        ASSERT_NO_FATAL_FAILURE(CheckLayout(probe, dialog, Utf8(title)));
        ASSERT_NO_FATAL_FAILURE(CloseDialog(dialog));
    }

    // Presses `button` below `parent`, runs the layout check on the dialog
    // titled `title` it opens, and closes that dialog.
    void CheckDialog(LayoutProbe& probe, HWND parent, const std::wstring& button, const std::wstring& title)
    {
        CheckOpenedDialog(probe, [&] { Press(parent, button); }, title);
    }

    // Chooses the wall page's first signal source and runs `command` of the
    // source tree's menu on it.
    void RunSourceCommand(HWND main, WORD command)
    {
        HWND tree = ChildWithId(main, kSourceTreeId, L"SysTreeView32");
        ASSERT_NE(nullptr, tree);
        const LRESULT first = ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
        ASSERT_NE(0, first) << "no signal source";
        ASSERT_TRUE(::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, first));
        ASSERT_TRUE(::PostMessageW(::GetParent(tree), WM_COMMAND, MAKEWPARAM(command, 0), 0));
    }

    // Every feature tab of the correction window, each checked where it
    // shows; `mode` names the correction mode in the findings.
    void CheckFeatureTabs(LayoutProbe& probe, HWND main, HWND featureTab, const std::wstring& where)
    {
        const std::vector<std::wstring> featureTabs = TabTexts(program_.Process(), featureTab);
        ASSERT_FALSE(featureTabs.empty());
        for (int feature = 0; feature < static_cast<int>(featureTabs.size()); ++feature) {
            ASSERT_NO_FATAL_FAILURE(ChooseTab(featureTab, feature));
            ASSERT_NO_FATAL_FAILURE(CheckLayout(probe, main, Utf8(where + L" / " + featureTabs[feature])));
        }
    }

    // Clicks tab `index` of `tab` and waits until it is the chosen one.
    void ChooseTab(HWND tab, int index)
    {
        ASSERT_TRUE(ClickTab(program_.Process(), tab, index));
        std::string problem;
        ASSERT_NE(nullptr, program_.WaitFor(
                               [&] {
                                   DWORD_PTR chosen = 0;
                                   ::SendMessageTimeoutW(tab, TCM_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 1000, &chosen);
                                   return static_cast<int>(chosen) == index ? tab : nullptr;
                               },
                               kWindowBoundMs, "tab " + std::to_string(index) + " chosen", &problem))
            << problem;
    }


    // --- real input --------------------------------------------------------

    // Waits until `done` holds; `what` names it in the failure.
    void WaitUntil(const std::function<bool()>& done, const std::string& what)
    {
        std::string problem;
        ASSERT_NE(nullptr, program_.WaitFor([&] { return done() ? ::GetDesktopWindow() : nullptr; }, kWindowBoundMs,
                                            what, &problem))
            << problem;
    }

    int ChosenTab(HWND tab) const
    {
        DWORD_PTR chosen = 0;
        ::SendMessageTimeoutW(tab, TCM_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 1000, &chosen);
        return static_cast<int>(chosen);
    }

    // Tab `index` of `tab` clicked with the mouse; waits until it is chosen.
    void ClickTabItem(HWND tab, int index)
    {
        RECT item{};
        ASSERT_TRUE(TabItemRect(program_.Process(), tab, index, &item)) << "tab " << index;
        ClickAt(OnScreen(tab, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2}));
        ASSERT_NO_FATAL_FAILURE(
            WaitUntil([&] { return ChosenTab(tab) == index; }, "tab " + std::to_string(index) + " chosen by a click"));
    }

    // The visible button below `parent` whose caption reads `text`.
    HWND ShownButton(HWND parent, const std::wstring& text) const
    {
        return FindDescendant(parent, [&](HWND w) {
            return ClassOf(w) == L"Button" && ::IsWindowVisible(w) && WithoutMnemonic(TextOf(w)) == text;
        });
    }

    // The button clicked with the mouse.
    void ClickShownButton(HWND parent, const std::wstring& text)
    {
        HWND button = ShownButton(parent, text);
        ASSERT_NE(nullptr, button) << "no button \"" << Utf8(text) << "\"";
        ClickAt(CentreOf(button));
    }

    // The button focused with the mouse, not clicked: pressed, and let go
    // beside it.
    void FocusShownButton(HWND main, HWND parent, const std::wstring& text)
    {
        HWND button = ShownButton(parent, text);
        ASSERT_NE(nullptr, button) << "no button \"" << Utf8(text) << "\"";
        RECT rect{};
        ::GetWindowRect(button, &rect);
        PressAndSlideOff(CentreOf(button), POINT{rect.left - 8, (rect.top + rect.bottom) / 2});
        ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return FocusOfThreadOf(main) == button; },
                                          "button \"" + Utf8(text) + "\" focused"));
    }

    // The top-level window titled `title`, shown.
    HWND ShownWindow(const std::wstring& title) const
    {
        return program_.Find([&](HWND w) { return TextOf(w) == title; });
    }

    // Escape closes (or hides) the dialog titled `title`, which has the focus.
    void EscapeCloses(HWND main, const std::wstring& title)
    {
        HWND dialog = ShownWindow(title);
        ASSERT_NE(nullptr, dialog) << Utf8(title) << " not shown";
        ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return ActiveOfThreadOf(main) == dialog; }, Utf8(title) + " active"));
        PressKey(VK_ESCAPE);
        ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); },
                                          Utf8(title) + " closed by Escape"));
    }

    // The feature page the correction window shows.
    HWND ShownFeaturePage(HWND featureTab) const
    {
        return FindDescendant(featureTab, [&](HWND w) {
            return ::GetParent(w) == featureTab && ClassOf(w) == L"#32770" && ::IsWindowVisible(w);
        });
    }

    // The texts of the visible edits below `page`, in order.
    static std::vector<std::wstring> EditTexts(HWND page)
    {
        std::vector<std::wstring> texts;
        for (HWND w : Descendants(page))
            if (ClassOf(w) == L"Edit" && ::IsWindowVisible(w))
                texts.push_back(AnsweredText(w));
        return texts;
    }

    bool FrameReceived(std::size_t from, const std::string& part) const
    {
        const std::vector<std::string> frames = ReceivedFrames();
        return std::any_of(frames.begin() + std::min(from, frames.size()), frames.end(),
                           [&](const std::string& frame) { return frame.find(part) != std::string::npos; });
    }

    procsim::Simulator simulator_;
    std::map<std::string, std::string> layoutFindings_;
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

// The walk with real input: clicks at the screen positions of the program's
// windows and keys for the focused window, through the input queue. Each
// table's row is one step; a crash, a hang, a key taken by the wrong window
// or a main window that Enter or Escape closes fails it.
TEST_F(ProgramTest, RealClicksAndKeysReachTheWindowsTheyAreMeantFor)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    ASSERT_NO_FATAL_FAILURE(StartProgram(kSimulatorAddress));
    HWND main = MainWindow();
    ASSERT_NE(nullptr, main);
    HWND correction = CorrectionWindow(main);
    ASSERT_NE(nullptr, correction) << "no correction window";
    HWND outputs = ChildWithId(correction, kOutputTreeId, L"SysTreeView32");
    ASSERT_NO_FATAL_FAILURE(WaitForInitialisation(outputs, 0));
    LayoutProbe probe(program_.Id(), ::GetWindowThreadProcessId(main, nullptr), copy_->Folder());
    ASSERT_EQ("", probe.Problem());
    HWND mainTab = ChildWithId(main, kMainTabId, L"SysTabControl32");
    HWND featureTab = ChildWithId(correction, kFeatureTabId, L"SysTabControl32");
    ::SetForegroundWindow(main);

    // Every outer tab chosen by a click right after the arrow key moved the
    // choice: the tab and its page show. Enter and Escape on each page leave
    // the main window open.
    struct TabHop {
        int clicked, next;
    };
    // A click on tab 0 gives its page the focus, so no hop starts there.
    const TabHop kTabHops[] = {{1, 0}, {2, 1}, {3, 2}, {1, 3}, {2, 0}};
    // A button of each tab's page, shown with its page alone.
    const std::wstring kPageMarks[] = {L"clear window", L"application setting", L"Clock", L"reset"};
    const auto pageShown = [&](int tab) {
        for (int other = 0; other < static_cast<int>(std::size(kPageMarks)); ++other)
            if ((ShownButton(main, kPageMarks[other]) != nullptr) != (other == tab))
                return false;
        return true;
    };
    for (const TabHop& hop : kTabHops) {
        SCOPED_TRACE("tab " + std::to_string(hop.clicked) + ", Right, then tab " + std::to_string(hop.next));
        ASSERT_NO_FATAL_FAILURE(ClickTabItem(mainTab, hop.clicked));
        const int moved = std::min(hop.clicked + 1, 3);
        PressKey(VK_RIGHT);
        ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return ChosenTab(mainTab) == moved; }, "Right chose the next tab"));
        ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return pageShown(moved); }, "the page of the tab Right chose"));
        PressKey(VK_ESCAPE);
        PressKey(VK_RETURN);
        ASSERT_NO_FATAL_FAILURE(ClickTabItem(mainTab, hop.next));
        ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return pageShown(hop.next); }, "the page of the clicked tab"));
        PressKey(VK_ESCAPE);
        PressKey(VK_RETURN);
        ASSERT_TRUE(::IsWindowVisible(main)) << "Enter or Escape closed the main window";
    }

    // Each geometry view: a click on a handle, then the four arrow keys each
    // move the point (its shown coordinates change) and choose no other tab.
    struct ViewWalk {
        const wchar_t* featureTab;
        bool multiPoint;
        // The frame the page places its view over: the page's mark.
        int viewFrameId;
        // The handle as a fraction of the picture.
        double handleX, handleY;
        WORD keys[4];
    };
    const ViewWalk kViewWalks[] = {
        {L"Four-point calibration", false, 1048, 0.0, 0.0, {VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP}},
        {L"Surface Correction", false, 1054, 0.5, 0.5, {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}},
        {L"Density correction", false, 1056, 0.5, 0.5, {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}},
        {L"Multi-point calibration", true, 1070, 0.5, 0.5, {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}},
    };
    ASSERT_NO_FATAL_FAILURE(ClickTabItem(mainTab, 2));
    bool multiPoint = false;
    for (const ViewWalk& walk : kViewWalks) {
        SCOPED_TRACE(Utf8(walk.featureTab));
        if (walk.multiPoint && !multiPoint) {
            ASSERT_NO_FATAL_FAILURE(ClickShownButton(main, L"Enable multi-point correction"));
            ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(kModeQuestion, IDYES, L"Yes", kWindowBoundMs));
            multiPoint = true;
        }
        std::vector<std::wstring> features;
        ASSERT_NO_FATAL_FAILURE(WaitUntil(
            [&] {
                features = TabTexts(program_.Process(), featureTab);
                return std::find(features.begin(), features.end(), walk.featureTab) != features.end();
            },
            "the feature tab"));
        const int featureIndex =
            static_cast<int>(std::find(features.begin(), features.end(), walk.featureTab) - features.begin());
        ASSERT_NO_FATAL_FAILURE(ClickTabItem(featureTab, featureIndex));
        HWND view = nullptr;
        ASSERT_NO_FATAL_FAILURE(WaitUntil(
            [&] {
                view = FindDescendant(correction, [](HWND w) {
                    return ::GetDlgCtrlID(w) == kGeometryViewId && ::IsWindowVisible(w);
                });
                return view != nullptr;
            },
            "the page's view shown"));
        HWND page = ::GetParent(view);
        ASSERT_NE(nullptr, ::GetDlgItem(page, walk.viewFrameId)) << "the clicked tab shows another tab's page";
        RECT client{};
        ::GetClientRect(view, &client);
        // The picture lies in the view less the frame's margin; a handle on
        // its edge shows inside the view.
        const LONG margin = 4;
        const POINT handle{
            std::clamp(static_cast<LONG>(walk.handleX * (client.right - 6)), margin, client.right - margin),
            std::clamp(static_cast<LONG>(walk.handleY * (client.bottom - 6)), margin, client.bottom - margin)};
        ClickAt(OnScreen(view, handle));
        ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return FocusOfThreadOf(main) == view; }, "the view focused by its click"));
        for (WORD key : walk.keys) {
            SCOPED_TRACE("key " + std::to_string(key));
            const std::vector<std::wstring> before = EditTexts(page);
            PressKey(key);
            ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return EditTexts(page) != before; }, "the point moved by the key"));
            EXPECT_EQ(featureIndex, ChosenTab(featureTab));
            EXPECT_EQ(2, ChosenTab(mainTab));
            EXPECT_EQ(view, FocusOfThreadOf(main));
        }
        PressKey(VK_ESCAPE);
        PressKey(VK_RETURN);
    }

    // The layout check once another output is chosen with the mouse: every
    // feature tab shows the texts set for that output.
    RECT second{};
    ASSERT_TRUE(TreeRootItemRect(program_.Process(), outputs, 1, &second));
    ClickAt(OnScreen(outputs, POINT{(second.left + second.right) / 2, (second.top + second.bottom) / 2}));
    ASSERT_NO_FATAL_FAILURE(WaitUntil(
        [&] {
            return TreeTexts(program_.Process(), outputs).size() > 1 &&
                   ::SendMessageW(outputs, TVM_GETNEXTITEM, TVGN_CARET, 0) ==
                       ::SendMessageW(outputs, TVM_GETNEXTITEM, TVGN_NEXT,
                                      ::SendMessageW(outputs, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        },
        "the second output chosen"));
    ASSERT_NO_FATAL_FAILURE(CheckFeatureTabs(probe, main, featureTab, L"Output settings, the second output"));

    // Enter on a push button focused on the wall, fusion and reset pages
    // presses it, and leaves the main window open.
    struct EnterOnButton {
        int outerTab;
        // Ticked first, so that the button has something to do.
        const wchar_t* tick;
        const wchar_t* button;
        // What the press does: a frame to the processor holding this, or a
        // dialog of this title (which Escape then closes).
        const char* frame;
        const wchar_t* dialog;
    };
    const EnterOnButton kEnterOnButtons[] = {
        {0, nullptr, L"clear window", "SHUT", nullptr},
        {1, nullptr, L"add", nullptr, L"Resolution Details"},
        {3, L"System board", L"reset", "RST", nullptr},
    };
    for (const EnterOnButton& row : kEnterOnButtons) {
        SCOPED_TRACE(Utf8(row.button));
        ASSERT_NO_FATAL_FAILURE(ClickTabItem(mainTab, row.outerTab));
        if (row.tick) {
            ASSERT_NO_FATAL_FAILURE(ClickShownButton(main, row.tick));
            HWND box = ShownButton(main, row.tick);
            ASSERT_NO_FATAL_FAILURE(WaitUntil(
                [&] { return ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }, "ticked by its click"));
        }
        ASSERT_NO_FATAL_FAILURE(FocusShownButton(main, main, row.button));
        const std::size_t before = ReceivedFrames().size();
        PressKey(VK_RETURN);
        if (row.frame) {
            ASSERT_NO_FATAL_FAILURE(
                WaitUntil([&] { return FrameReceived(before, row.frame); }, std::string("a frame with ") + row.frame));
        } else {
            ASSERT_NO_FATAL_FAILURE(
                WaitUntil([&] { return ShownWindow(row.dialog) != nullptr; }, Utf8(row.dialog) + " opened"));
            ASSERT_NO_FATAL_FAILURE(EscapeCloses(main, row.dialog));
        }
        ASSERT_TRUE(::IsWindowVisible(main)) << "Enter closed the main window";
    }

    // Each dialog the walk opens with the mouse, and a dialog it opens in
    // turn, closed by Escape, the last opened first.
    struct DialogWalk {
        int outerTab;
        const wchar_t* featureTab;
        // The button clicked and the title of the dialog it opens, each in
        // the dialog before.
        std::vector<std::pair<std::wstring, std::wstring>> opens;
    };
    const DialogWalk kDialogWalks[] = {
        {0, nullptr, {{L"connect", kConnectTitle}}},
        {0, nullptr, {{L"scene setting", L"scene setting"}}},
        {0, nullptr, {{L"scene polling", L"scene polling"}}},
        {0, nullptr, {{L"Enter settings", kResolutionSettingsTitle}, {L"add resolution", L"Resolution Details"}}},
        {0, nullptr, {{L"about", kAboutTitle}, {L"Equipment information", L"Device information"}}},
        {2, L"Fusion band settings", {{L"Advanced>>", kCurveEditorTitle}}},
        {3, nullptr, {{L"Image test", L"Image test"}}},
    };
    for (const DialogWalk& row : kDialogWalks) {
        SCOPED_TRACE(Utf8(row.opens.back().second));
        ASSERT_NO_FATAL_FAILURE(ClickTabItem(mainTab, row.outerTab));
        if (row.featureTab) {
            const std::vector<std::wstring> features = TabTexts(program_.Process(), featureTab);
            const auto feature = std::find(features.begin(), features.end(), row.featureTab);
            ASSERT_NE(features.end(), feature);
            ASSERT_NO_FATAL_FAILURE(ClickTabItem(featureTab, static_cast<int>(feature - features.begin())));
        }
        HWND parent = main;
        for (const auto& [button, title] : row.opens) {
            ASSERT_NO_FATAL_FAILURE(ClickShownButton(parent, button));
            ASSERT_NO_FATAL_FAILURE(
                WaitUntil([&] { return ShownWindow(title) != nullptr; }, Utf8(title) + " opened by its click"));
            parent = ShownWindow(title);
        }
        for (auto open = row.opens.rbegin(); open != row.opens.rend(); ++open)
            ASSERT_NO_FATAL_FAILURE(EscapeCloses(main, open->second));
        ASSERT_TRUE(::IsWindowVisible(main)) << "Escape closed the main window";
    }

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
