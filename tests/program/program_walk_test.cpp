// The built program walked with real input, as an operator's hands drive it.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "HeldInput.h"
#include "ProgramTest.h"

namespace program_test {
namespace {

// The view of a geometry page (the frame's first pane).
constexpr int kGeometryViewId = 0xE900;
// More Tab presses than the main window has controls to stop at.
constexpr int kMostTabPresses = 80;

// Whether Tab can stop inside `page`: a control shown and enabled that is
// a tab stop.
bool TabStopsIn(HWND page)
{
    const std::vector<HWND> windows = Descendants(page);
    return std::any_of(windows.begin(), windows.end(), [](HWND w) {
        return (::GetWindowLongW(w, GWL_STYLE) & WS_TABSTOP) && ::IsWindowVisible(w) && ::IsWindowEnabled(w);
    });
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
    const held_input::InputHold hold(program_.Id(), ::GetWindowThreadProcessId(main, nullptr));
    ASSERT_EQ("", hold.Problem());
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

    // The dialogs of the wall page's signal-source menu, opened with the
    // right button on the first source and the menu's keys.
    struct MenuDialog {
        std::vector<WORD> keys;
        const wchar_t* title;
    };
    const MenuDialog kMenuDialogs[] = {
        {{VK_DOWN, VK_DOWN, VK_RETURN}, kRenameTitle},
        {{VK_UP, VK_RETURN}, kSourceTitle},
    };
    ASSERT_NO_FATAL_FAILURE(ClickTabItem(mainTab, 0));
    HWND sources = ChildWithId(main, kSourceTreeId, L"SysTreeView32");
    ASSERT_NE(nullptr, sources);
    RECT source{};
    ASSERT_TRUE(TreeRootItemRect(program_.Process(), sources, 0, &source)) << "no signal source";
    const POINT sourceAt = OnScreen(sources, POINT{(source.left + source.right) / 2, (source.top + source.bottom) / 2});
    for (const MenuDialog& row : kMenuDialogs) {
        SCOPED_TRACE(Utf8(row.title));
        // The menu is for the chosen source; the right button chooses none.
        ClickAt(sourceAt);
        ASSERT_NO_FATAL_FAILURE(WaitUntil(
            [&] {
                const LRESULT first = ::SendMessageW(sources, TVM_GETNEXTITEM, TVGN_ROOT, 0);
                return first != 0 && ::SendMessageW(sources, TVM_GETNEXTITEM, TVGN_CARET, 0) == first;
            },
            "the first source chosen"));
        RightClickAt(sourceAt);
        ASSERT_NO_FATAL_FAILURE(WaitUntil(
            [&] { return program_.Find([](HWND w) { return ClassOf(w) == L"KTKSkinManagerMenu"; }) != nullptr; },
            "the source menu"));
        for (WORD key : row.keys)
            PressKey(key);
        ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return ShownWindow(row.title) != nullptr; }, Utf8(row.title) + " opened"));
        ASSERT_NO_FATAL_FAILURE(EscapeCloses(main, row.title));
        ASSERT_TRUE(::IsWindowVisible(main)) << "Escape closed the main window";
    }

    // The keyboard where the mouse left it. After a dialog of a tool bar
    // closes, the focus is back on the control the operator was on and Tab
    // goes on from there; the key that works each control of the correction
    // window that Tab stops on works it and leaves the focus on it; the
    // arrows move among that window's own buttons and boxes; Tab and
    // Shift+Tab walk into each feature page and out of it the way they came.
    enum class KeyStep { ToolBarDialog, ControlKey, FeaturePage };
    enum class Effect {
        None,
        OpensDialog,
        SaysInBox,
        Toggles,
        Ticks,
        WritesClockFile,
        ChoosesNextOutput,
        ChoosesLastOutput,
        MovesFocus
    };
    struct KeyRow {
        KeyStep step;
        const char* name;
        int outerTab;
        // The tool-bar button's caption or the feature tab's text.
        const wchar_t* text;
        // A control of the correction window itself.
        int controlId;
        WORD key;
        Effect effect;
        // The dialog's title, or a text of the message box.
        const wchar_t* says;
        // The control of the correction window the key moves the focus to.
        int focusTo = 0;
    };
    const wchar_t* const kCuringCompleted = L"Curing completed!";
    const wchar_t* const kFileChooser = L"Open";
    const KeyRow kKeyRows[] = {
        {KeyStep::ToolBarDialog, "about", 0, L"about", 0, 0, Effect::OpensDialog, kAboutTitle},
        {KeyStep::ToolBarDialog, "Image test", 3, L"Image test", 0, 0, Effect::OpensDialog, L"Image test"},
        {KeyStep::ControlKey, "output tree", 2, nullptr, kOutputTreeId, VK_DOWN, Effect::ChoosesNextOutput, nullptr},
        {KeyStep::ControlKey, "End on the output tree", 2, nullptr, kOutputTreeId, VK_END, Effect::ChoosesLastOutput,
         nullptr},
        {KeyStep::ControlKey, "Solidify all", 2, nullptr, 1233, VK_SPACE, Effect::SaysInBox, kCuringCompleted},
        {KeyStep::ControlKey, "Enter on Solidify all", 2, nullptr, 1233, VK_RETURN, Effect::SaysInBox, kCuringCompleted},
        {KeyStep::ControlKey, "Down on Solidify all", 2, nullptr, 1233, VK_DOWN, Effect::MovesFocus, nullptr, 1470},
        {KeyStep::ControlKey, "Up on Solidify all", 2, nullptr, 1233, VK_UP, Effect::MovesFocus, nullptr, 1786},
        {KeyStep::ControlKey, "Up on Correction thread", 2, nullptr, 1470, VK_UP, Effect::MovesFocus, nullptr, 1233},
        {KeyStep::ControlKey, "Down on Load", 2, nullptr, 1234, VK_DOWN, Effect::MovesFocus, nullptr, 1235},
        {KeyStep::ControlKey, "Correction thread", 2, nullptr, 1470, VK_SPACE, Effect::Toggles, nullptr},
        {KeyStep::ControlKey, "Geometry", 2, nullptr, 1472, VK_SPACE, Effect::Toggles, nullptr},
        {KeyStep::ControlKey, "Clock", 2, nullptr, kClockButtonId, VK_SPACE, Effect::WritesClockFile, nullptr},
        {KeyStep::ControlKey, "Scenes", 2, nullptr, 1671, VK_SPACE, Effect::OpensDialog, L"scene setting"},
        {KeyStep::ControlKey, "Polling", 2, nullptr, 1672, VK_SPACE, Effect::OpensDialog, L"scene polling"},
        {KeyStep::ControlKey, "Wall 2", 2, nullptr, 1699, VK_SPACE, Effect::Ticks, nullptr},
        {KeyStep::ControlKey, "Wall 1", 2, nullptr, 1698, VK_SPACE, Effect::Ticks, nullptr},
        {KeyStep::ControlKey, "Load", 2, nullptr, 1234, VK_SPACE, Effect::SaysInBox, L"No saved correction points"},
        {KeyStep::ControlKey, "Solidify output", 2, nullptr, 1235, VK_SPACE, Effect::SaysInBox, kCuringCompleted},
        {KeyStep::ControlKey, "Enter on Solidify output", 2, nullptr, 1235, VK_RETURN, Effect::SaysInBox,
         kCuringCompleted},
        {KeyStep::ControlKey, "Warp file", 2, nullptr, 1785, VK_SPACE, Effect::OpensDialog, kFileChooser},
        {KeyStep::ControlKey, "RGB file", 2, nullptr, 1786, VK_SPACE, Effect::OpensDialog, kFileChooser},
        {KeyStep::FeaturePage, "four-point page", 2, L"Four-point calibration", 0, 0, Effect::None, nullptr},
        {KeyStep::FeaturePage, "curve page", 2, L"Surface Correction", 0, 0, Effect::None, nullptr},
        {KeyStep::FeaturePage, "density page", 2, L"Density correction", 0, 0, Effect::None, nullptr},
        {KeyStep::FeaturePage, "fusion band page", 2, L"Fusion band settings", 0, 0, Effect::None, nullptr},
        {KeyStep::FeaturePage, "colour page", 2, L"Chromatic Aberration Correction", 0, 0, Effect::None, nullptr},
        {KeyStep::FeaturePage, "degradation page", 2, L"Image Degradation", 0, 0, Effect::None, nullptr},
        {KeyStep::FeaturePage, "grid page", 2, L"Grid Settings", 0, 0, Effect::None, nullptr},
    };
    const auto focus = [&] { return FocusOfThreadOf(main); };
    const auto within = [](HWND parent, HWND window) { return window && (window == parent || ::IsChild(parent, window)); };
    const auto ticked = [](HWND box) { return ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; };
    const auto caretItem = [&] { return ::SendMessageW(outputs, TVM_GETNEXTITEM, TVGN_CARET, 0); };
    // Shift+Tab while the program holds still, so that Shift stays held
    // (HeldInput.h).
    const auto shiftTab = [&] {
        std::string problem;
        ASSERT_TRUE(hold.Send(main, [] { PressKeyWith(VK_SHIFT, VK_TAB); }, kWindowBoundMs, &problem)) << problem;
    };
    // Tab (Shift+Tab) until `arrived` holds, each press waited for.
    const auto tabUntil = [&](bool backwards, const std::function<bool(HWND)>& arrived, const std::string& what) {
        for (int press = 0; press < kMostTabPresses && !arrived(focus()); ++press) {
            const HWND before = focus();
            if (backwards)
                ASSERT_NO_FATAL_FAILURE(shiftTab());
            else
                PressKey(VK_TAB);
            ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return focus() != before; }, what + ": Tab moved the focus"))
                << "; the next tab stop " << Utf8(ClassOf(::GetNextDlgTabItem(main, before, FALSE))) << " id "
                << ::GetDlgCtrlID(::GetNextDlgTabItem(main, before, FALSE));
        }
        ASSERT_TRUE(arrived(focus())) << what;
    };
    // Opens, or says, what the row's key does, and closes it.
    const auto closeWhatOpened = [&](const KeyRow& row) {
        if (row.effect == Effect::OpensDialog) {
            ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return ShownWindow(row.says) != nullptr; }, Utf8(row.says) + " opened"));
            ASSERT_NO_FATAL_FAILURE(EscapeCloses(main, row.says));
        } else if (row.effect == Effect::SaysInBox) {
            ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(row.says, IDOK, L"OK", kSilentExchangeBoundMs));
        }
    };
    const std::filesystem::path clockFile = copy_->Folder() / "Clock.txt";
    for (const KeyRow& row : kKeyRows) {
        SCOPED_TRACE(row.name);
        // A click on the chosen tab changes no choice that shows when it is
        // taken, yet its page then takes the focus: the keys after it would
        // race it.
        if (ChosenTab(mainTab) != row.outerTab)
            ASSERT_NO_FATAL_FAILURE(ClickTabItem(mainTab, row.outerTab));
        switch (row.step) {
        case KeyStep::ToolBarDialog: {
            ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return focus() != nullptr; }, "a control focused"));
            HWND button = nullptr;
            ASSERT_NO_FATAL_FAILURE(
                WaitUntil([&] { return (button = ShownButton(main, row.text)) != nullptr; }, "the tool-bar button shown"));
            HWND toolBar = ::GetParent(button);
            const HWND before = focus();
            ASSERT_FALSE(within(toolBar, before));
            ClickAt(CentreOf(button));
            ASSERT_NO_FATAL_FAILURE(closeWhatOpened(row));
            ASSERT_NO_FATAL_FAILURE(
                WaitUntil([&] { return focus() == before; }, "the focus back on the control that had it"));
            PressKey(VK_TAB);
            ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return focus() != before && focus() && !within(toolBar, focus()); },
                                              "Tab moved the focus on"));
            break;
        }
        case KeyStep::ControlKey: {
            HWND control = ::GetDlgItem(correction, row.controlId);
            ASSERT_NE(nullptr, control);
            ASSERT_NO_FATAL_FAILURE(tabUntil(false, [&](HWND w) { return w == control; }, "Tab onto the control"));
            const bool wasTicked = ticked(control);
            const LRESULT caret = caretItem();
            std::error_code ignored;
            std::filesystem::remove(clockFile, ignored);
            PressKey(row.key);
            switch (row.effect) {
            case Effect::Toggles:
                ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return ticked(control) != wasTicked; }, "the box ticked or cleared"));
                // The box keeps the focus, also where its press showed another page.
                EXPECT_EQ(control, focus());
                // Put back as the walk found it.
                PressKey(row.key);
                ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return ticked(control) == wasTicked; }, "the box put back"));
                break;
            case Effect::Ticks:
                ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return ticked(control); }, "the button pressed in"));
                break;
            case Effect::WritesClockFile:
                ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return std::filesystem::exists(clockFile); }, "Clock.txt written"));
                break;
            case Effect::ChoosesNextOutput:
                ASSERT_NO_FATAL_FAILURE(WaitUntil(
                    [&] { return caretItem() == ::SendMessageW(outputs, TVM_GETNEXTITEM, TVGN_NEXT, caret); },
                    "the next output chosen"));
                EXPECT_EQ(outputs, focus());
                PressKey(VK_UP);
                ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return caretItem() == caret; }, "the output chosen before"));
                break;
            case Effect::ChoosesLastOutput:
                ASSERT_NO_FATAL_FAILURE(WaitUntil(
                    [&] { return caretItem() == ::SendMessageW(outputs, TVM_GETNEXTITEM, TVGN_LASTVISIBLE, 0); },
                    "the last output chosen"));
                EXPECT_EQ(outputs, focus());
                PressKey(VK_HOME);
                ASSERT_NO_FATAL_FAILURE(WaitUntil(
                    [&] { return caretItem() == ::SendMessageW(outputs, TVM_GETNEXTITEM, TVGN_ROOT, 0); },
                    "the first output chosen"));
                EXPECT_EQ(outputs, focus());
                // Put back as the walk found it: the outputs' point files differ.
                for (int step = 0; step < kMostTabPresses && caretItem() != caret; ++step) {
                    const LRESULT before = caretItem();
                    PressKey(VK_DOWN);
                    ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return caretItem() != before; }, "Down chose an output"));
                }
                ASSERT_EQ(caret, caretItem());
                break;
            case Effect::MovesFocus:
                ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return focus() != control; }, "the focus moved"));
                EXPECT_EQ(::GetDlgItem(correction, row.focusTo), focus());
                break;
            default:
                ASSERT_NO_FATAL_FAILURE(closeWhatOpened(row));
                ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return focus() == control; }, "the focus back on the control"));
                break;
            }
            break;
        }
        case KeyStep::FeaturePage: {
            const std::vector<std::wstring> features = TabTexts(program_.Process(), featureTab);
            const auto feature = std::find(features.begin(), features.end(), row.text);
            ASSERT_NE(features.end(), feature) << "no tab " << Utf8(row.text);
            ASSERT_NO_FATAL_FAILURE(ClickTabItem(featureTab, static_cast<int>(feature - features.begin())));
            HWND page = nullptr;
            ASSERT_NO_FATAL_FAILURE(WaitUntil(
                [&] {
                    page = ShownFeaturePage(featureTab);
                    return page && within(page, focus());
                },
                "the page shown and focused by its tab"));
            HWND after = ::GetDlgItem(correction, 1233);
            // Out forwards to the control after the pages, back in, and out
            // backwards to the control before them; in again forwards.
            ASSERT_NO_FATAL_FAILURE(tabUntil(false, [&](HWND w) { return !within(page, w); }, "Tab out of the page"));
            EXPECT_EQ(after, focus());
            const bool stops = TabStopsIn(page);
            ASSERT_NO_FATAL_FAILURE(shiftTab());
            ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return focus() != after; }, "Shift+Tab moved the focus"));
            EXPECT_EQ(stops, within(page, focus())) << "Shift+Tab back into the page";
            ASSERT_NO_FATAL_FAILURE(tabUntil(true, [&](HWND w) { return !within(page, w); }, "Shift+Tab out of the page"));
            EXPECT_EQ(outputs, focus());
            PressKey(VK_TAB);
            ASSERT_NO_FATAL_FAILURE(WaitUntil([&] { return focus() != outputs; }, "Tab moved the focus"));
            EXPECT_EQ(stops, within(page, focus())) << "Tab into the page";
            break;
        }
        }
        ASSERT_TRUE(::IsWindowVisible(main)) << "a key closed the main window";
    }

    for (const auto& [finding, where] : layoutFindings_)
        ADD_FAILURE() << finding << " (" << where << ")";
    CloseAndExpectCleanExit(main);
}

} // namespace
} // namespace program_test
