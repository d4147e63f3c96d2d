#pragma once
// The fixture of the program tests: the built program run as an operator
// runs it, against a simulator of the test's on a loopback address of its
// own, its windows found by their texts and driven from outside.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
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

using namespace real_input;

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
// With a question open, the close box ends the program within this: room
// for a plain close on a loaded machine (up to 4 s seen), short of one more
// silent exchange, which an operation going on after the close would wait.
constexpr DWORD kCloseWithPromptsBoundMs = 15000;
const wchar_t* const kAboutTitle = L"Version information";
const wchar_t* const kResolutionSettingsTitle = L"Resolution settings";
const wchar_t* const kCurveEditorTitle = L"Blend parameters - advanced";
const wchar_t* const kModeQuestion = L"Multi-point calibration mode";
const wchar_t* const kSourceTitle = L"Source properties";
const wchar_t* const kRenameTitle = L"Rename output port";
// The wall page's signal-source tree and its menu's commands.
constexpr int kSourceTreeId = 1669;
constexpr WORD kSourceRenameCommand = 32913;
constexpr WORD kSourcePropertiesCommand = 32928;

// Chinese the English program shows on purpose: names it keeps in files or
// gives the processor, the same in every language. A text may hold Chinese
// inside these names only.
inline const std::vector<std::wstring> kKeptChineseNames = {
    L"独立通道", // a routed output's grid file, "独立通道2-TZQ71X_MultiGrid.grid"
};
inline const std::wstring kChineseFault = L"Chinese text in the English window";

inline bool ChineseOnlyInKeptNames(std::wstring text)
{
    for (const std::wstring& name : kKeptChineseNames)
        for (auto at = text.find(name); at != std::wstring::npos; at = text.find(name, at))
            text.erase(at, name.size());
    return std::none_of(text.begin(), text.end(), [](wchar_t c) {
        return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
    });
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
        // A tab's choice shows before the page it shows.
        HWND button = nullptr;
        ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return (button = ShownButton(parent, text)) != nullptr; },
                                          "button \"" + Utf8(text) + "\" shown"));
        ClickAt(CentreOf(button));
    }

    // The button focused with the mouse, not clicked: pressed, and let go
    // beside it.
    void FocusShownButton(HWND main, HWND parent, const std::wstring& text)
    {
        HWND button = nullptr;
        ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return (button = ShownButton(parent, text)) != nullptr; },
                                          "button \"" + Utf8(text) + "\" shown"));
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
        // A modal dialog is hidden before its owner is enabled and activated
        // again: input sent in between would reach a disabled owner.
        ASSERT_NO_FATAL_FAILURE(WaitUntil(
            [&] {
                HWND active = ActiveOfThreadOf(main);
                return active && active != dialog && ::IsWindowEnabled(active) && ::IsWindowVisible(active);
            },
            "the window under " + Utf8(title) + " active again"));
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

} // namespace program_test
