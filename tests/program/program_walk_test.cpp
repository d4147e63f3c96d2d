// The built program walked with real input, as an operator's hands drive it.

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ProgramTest.h"

namespace program_test {
namespace {

// The view of a geometry page (the frame's first pane).
constexpr int kGeometryViewId = 0xE900;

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

    for (const auto& [finding, where] : layoutFindings_)
        ADD_FAILURE() << finding << " (" << where << ")";
    CloseAndExpectCleanExit(main);
}

} // namespace
} // namespace program_test
