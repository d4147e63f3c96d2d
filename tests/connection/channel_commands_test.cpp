// The correction window's channel commands on the program's outer main
// window: the correction-mode switch (check boxes and the output strip's
// radios), the correction-thread pause and the clock table.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "TempFolder.h"
#include "core/QUADRELLEApp.h"
#include "framework/MessageBox.h"
#include "framework/WinThread.h"
#include "geometrypages/WarpGeneration.h"
#include "main_window_world.h"
#include "resources/mainwin_ids.h"
#include "resources/operations_ids.h"

namespace connection_test {
namespace {

// The main window world is one shared instance reached by reference, so whatever a test changes in
// it would reach the next test. SetUp gives row 0 an output and TearDown puts the state, the
// boxes, the tabs and the strip back.
class ChannelCommands : public testing::Test {
protected:
    MainWindowWorld& world = MainWindowWorld::Get();
    CQUADRELLEDlg& dlg = world.Correction();
    COutputSetMenuDlg& strip = *world.MainDlg().GetOutputSetMenuDlg();
    CQUADRELLEApp& app = world.App();
    DeviceState& state = app.m_deviceState;

    void SetUp() override
    {
        state.outputCount = 1;
        // Row 0 shows output 1, whose record is outputChannels[0]: the list counts from 1 and 0
        // means no output.
        state.outputList[0] = 1;
        dlg.m_selectedRow = 0;
    }

    void TearDown() override
    {
        state.outputCount = 0;
        std::fill(std::begin(state.outputList), std::end(state.outputList), 0);
        for (ChannelState& channel : state.outputChannels)
            channel = ChannelState{};
        app.m_correctionMode = 1;
        dlg.CheckDlgButton(IDC_GEOMETRY_MODE, BST_CHECKED);
        dlg.CheckDlgButton(IDC_MULTI_POINT_MODE, BST_UNCHECKED);
        // CheckDlgButton sends no click notification, so the handler is called by hand afterwards.
        // The box must be ticked first, since a ticked box means that the thread runs.
        dlg.CheckDlgButton(IDC_CORRECTION_THREAD, BST_CHECKED);
        dlg.OnToggleCorrectionThread();
        dlg.SetSelectedRow(0);
        dlg.m_featureTabs.SetCurSel(0);
        dlg.m_featureTabs.ShowPage(0);
        strip.ShowNoMode();
    }

    // Reads the caption of the current tab. With no tab selected the zeroed buffer stays as it is
    // and the result is empty.
    CString SelectedTab()
    {
        wchar_t text[256] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 256;
        dlg.m_featureTabs.GetItem(dlg.m_featureTabs.GetCurSel(), &item);
        return text;
    }

    bool Checked(CWnd& window, int id) { return window.IsDlgButtonChecked(id) == BST_CHECKED; }

    // Expected texts are loaded from the resources by id, so the tests compare which text is used
    // and not its wording.
    static CString Text(UINT id)
    {
        CString text;
        text.LoadString(id);
        return text;
    }
};

TEST_F(ChannelCommands, TheModeSwitchFollowsTheGeometryBox)
{
    // The two mode numbers run in opposite directions: geometry is 1 in both the record and
    // m_correctionMode, while multi-point is 2 in the record and 0 in m_correctionMode.
    struct Case {
        const char* name;
        int recordMode;  // warpModePlusOne of channel 0 before
        bool geometryBox;
        int expectedRecordMode;
        int expectedCorrectionMode;
        bool tabsRebuilt;
    };
    const Case cases[] = {
        {"geometry again", 1, true, 1, 1, false},
        {"multi-point again", 2, false, 2, 0, false},
        {"to multi-point", 1, false, 2, 0, true},
        {"to geometry", 2, true, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.outputChannels[0].warpModePlusOne = c.recordMode;
        dlg.SetSelectedRow(0);
        // Starting on the second tab makes a rebuild visible: going to geometry ends on tab 0 and
        // going to multi-point ends on the tab with text 182, while an unchanged mode must leave
        // the selection where it was.
        dlg.m_featureTabs.SetCurSel(1);
        const CString before = SelectedTab();
        dlg.CheckDlgButton(IDC_GEOMETRY_MODE, c.geometryBox ? BST_CHECKED : BST_UNCHECKED);
        dlg.OnCorrectionModeChange();
        EXPECT_EQ(c.expectedRecordMode, state.outputChannels[0].warpModePlusOne);
        EXPECT_EQ(c.expectedCorrectionMode, app.m_correctionMode);
        // Choosing the mode already in force must not throw the operator back to another tab, so
        // the caption is compared with the one read before the switch.
        if (!c.tabsRebuilt)
            EXPECT_EQ(before, SelectedTab());
        else if (c.expectedRecordMode == 2)
            EXPECT_EQ(Text(182), SelectedTab());
        else
            EXPECT_EQ(0, dlg.m_featureTabs.GetCurSel());
    }
}

TEST_F(ChannelCommands, ARowWithoutAnOutputTouchesNoChannelRecord)
{
    // Without an output there is no record number to derive; subtracting 1 from 0 would point
    // before the first record.
    state.outputList[0] = 0;
    dlg.CheckDlgButton(IDC_GEOMETRY_MODE, BST_UNCHECKED);
    dlg.OnCorrectionModeChange();
    // The program-wide mode still follows the box even though no channel record changes.
    EXPECT_EQ(0, app.m_correctionMode);
    // Every record is looked at, not just the first, to catch a write at a wrong index. ASSERT
    // stops at the first hit instead of reporting each record.
    for (const ChannelState& channel : state.outputChannels)
        ASSERT_EQ(0, channel.warpModePlusOne);
}

TEST_F(ChannelCommands, TheStripAsksBeforeSwitchingAndNoRestoresItsRadios)
{
    // modeName is the mode being switched to, as the question words it. The three After fields
    // tell what must hold once the answer is given: for No they equal the starting state, for Yes
    // the other mode.
    struct Case {
        const char* name;
        int radio;
        int modeBefore;
        int answer;
        UINT modeName;
        bool multiPointRadioAfter;
        int modeAfter;
        int recordAfter;
    };
    const Case cases[] = {
        {"multi-point, No", IDC_MULTI_POINT_RADIO, 1, IDNO, IDS_MODE_MULTI_POINT, false, 1, 1},
        {"multi-point, Yes", IDC_MULTI_POINT_RADIO, 1, IDYES, IDS_MODE_MULTI_POINT, true, 0, 2},
        {"geometric, No", IDC_GEOMETRIC_RADIO, 0, IDNO, IDS_MODE_GEOMETRY, true, 0, 2},
        {"geometric, Yes", IDC_GEOMETRIC_RADIO, 0, IDYES, IDS_MODE_GEOMETRY, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool toMultiPoint = c.radio == IDC_MULTI_POINT_RADIO;
        app.m_correctionMode = c.modeBefore;
        // The record, the dialog's boxes and the strip's radios are all brought in line with
        // modeBefore, because each row would otherwise start from what the row before it left.
        state.outputChannels[0].warpModePlusOne = c.modeBefore == 1 ? 1 : 2;
        dlg.CheckDlgButton(IDC_GEOMETRY_MODE, c.modeBefore == 1 ? BST_CHECKED : BST_UNCHECKED);
        dlg.CheckDlgButton(IDC_MULTI_POINT_MODE, c.modeBefore == 1 ? BST_UNCHECKED : BST_CHECKED);
        c.modeBefore == 1 ? strip.ShowGeometryMode() : strip.ShowMultiPointMode();
        std::vector<MessageBoxRequest> asked;
        // The responder answers in place of a real message box, which would block the click. It
        // lives for one row, so each row gives its own answer.
        CMessageBoxResponderScope responder([&](const MessageBoxRequest& request) {
            asked.push_back(request);
            return c.answer;
        });
        ::SendMessageW(::GetDlgItem(strip, c.radio), BM_CLICK, 0, 0);

        ASSERT_EQ(1u, asked.size());
        const CString mode = Text(c.modeName);
        // The mode's name appears twice in the question: once after the opening words and once in
        // the explanation of Yes.
        EXPECT_EQ(Text(IDS_MODE_SWITCH_TO) + mode + Text(IDS_MODE_ABANDON) + Text(IDS_MODE_YES) + mode +
                      Text(IDS_MODE_NO),
                  asked[0].text);
        EXPECT_EQ(Text(IDS_MODE_CAPTION), asked[0].caption);
        EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION), asked[0].type);
        // The click itself may already have moved the radio mark before the question is asked, so
        // after No the strip has to show the old mode again. In the first row multi-point is
        // clicked, and geometric must be marked afterwards.
        EXPECT_EQ(c.multiPointRadioAfter, Checked(strip, IDC_MULTI_POINT_RADIO));
        EXPECT_EQ(!c.multiPointRadioAfter, Checked(strip, IDC_GEOMETRIC_RADIO));
        EXPECT_EQ(c.modeAfter, app.m_correctionMode);
        EXPECT_EQ(c.recordAfter, state.outputChannels[0].warpModePlusOne);
        // After Yes the correction window's own two boxes have to follow the strip, so both
        // windows show the same mode.
        if (c.answer == IDYES) {
            EXPECT_EQ(toMultiPoint, Checked(dlg, IDC_MULTI_POINT_MODE));
            EXPECT_EQ(!toMultiPoint, Checked(dlg, IDC_GEOMETRY_MODE));
        }
    }
}

TEST_F(ChannelCommands, TheRadioOfTheModeInForceAsksNothing)
{
    for (int radio : {IDC_MULTI_POINT_RADIO, IDC_GEOMETRIC_RADIO}) {
        SCOPED_TRACE(radio);
        const bool multiPoint = radio == IDC_MULTI_POINT_RADIO;
        app.m_correctionMode = multiPoint ? 0 : 1;
        state.outputChannels[0].warpModePlusOne = multiPoint ? 2 : 1;
        multiPoint ? strip.ShowMultiPointMode() : strip.ShowGeometryMode();
        int asked = 0;
        // The comma expression counts the question and then answers Yes, so a question asked by
        // mistake would also carry on into the switch.
        CMessageBoxResponderScope responder([&](const MessageBoxRequest&) { return ++asked, IDYES; });
        ::SendMessageW(::GetDlgItem(strip, radio), BM_CLICK, 0, 0);
        EXPECT_EQ(0, asked);
        EXPECT_EQ(multiPoint ? 0 : 1, app.m_correctionMode);
        EXPECT_EQ(multiPoint, Checked(strip, IDC_MULTI_POINT_RADIO));
        EXPECT_EQ(multiPoint ? 2 : 1, state.outputChannels[0].warpModePlusOne);
    }
}

TEST_F(ChannelCommands, ThePauseBoxSetsThePauseFlagAndItsText)
{
    const HWND box = ::GetDlgItem(dlg, IDC_CORRECTION_THREAD);
    // The fixture leaves the box ticked, so the first click clears it and pauses, and the second
    // ticks it and resumes.
    ASSERT_TRUE(Checked(dlg, IDC_CORRECTION_THREAD));
    ::SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_TRUE(app.m_correctionPaused);
    CString text;
    dlg.GetDlgItemText(IDC_CORRECTION_THREAD, text);
    EXPECT_EQ(CString(L"Correction thread paused"), text);

    ::SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_FALSE(app.m_correctionPaused);
    dlg.GetDlgItemText(IDC_CORRECTION_THREAD, text);
    EXPECT_EQ(CString(L"Correction thread"), text);
}

// A paused correction thread still ends when the program shuts down.
class PausedShutdown : public testing::Test, protected link_test::AppHarness {};

TEST_F(PausedShutdown, APausedThreadEndsOnTheStopRequest)
{
    OpenApp(link_test::ShortTcpTimings());
    CWinThread* thread = AfxBeginThread(WarpGenerationThreadProc, nullptr);
    ASSERT_NE(nullptr, thread);
    HANDLE handle = nullptr;
    // The test takes its own handle to the thread, so the wait at the end does not depend on the
    // thread object still existing after shutdown.
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), thread->m_hThread, ::GetCurrentProcess(), &handle,
                                  SYNCHRONIZE, FALSE, 0));
    app_->m_pCorrectionThread = thread;
    // The thread is already running, so the flag is changed under the correction lock.
    app_->LockCorrection();
    app_->m_correctionPaused = true;
    app_->UnlockCorrection();
    ::Sleep(50);
    CloseApp();
    // A timeout of 0 does not wait, it only asks: the thread must have ended by the time CloseApp
    // returns.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(handle, 0));
    ::CloseHandle(handle);
}

// Beside the program, whatever folder a file dialog left current.
TEST(ClockTable, HoldsOneLineOfPixelRatePerTimingRecord)
{
    test_support::TempFolder folder, elsewhere;
    // The program folder and the current folder are two different empty folders, so the place
    // where Clock.txt turns up tells which one was used.
    test_support::ProgramFolderScope programFolder(folder.Path());
    test_support::CurrentFolderScope current(elsewhere.Path());
    MainWindowWorld::Get().Correction().OnComputeClock();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(static_cast<LPCTSTR>(elsewhere.Path())) / L"Clock.txt"));
    std::ifstream file(std::filesystem::path(static_cast<LPCTSTR>(folder.Path())) / L"Clock.txt", std::ios::binary);
    ASSERT_TRUE(file.is_open());
    // Each line's end as a text file writes "\r\n".
    const std::string bytes(std::istreambuf_iterator<char>(file), {});
    // Five digits and three line-end characters make the 8 bytes. The rate is 9408 * 806 * 60 =
    // 454,970,880 Hz, which in units of 10 kHz is 45497.088 and is written as 45497.
    EXPECT_EQ("45497\r\r\n", bytes.substr(0, 8));
    // The bytes were read through the buffer iterator, which leaves the stream's state flags
    // alone, so going back to the start is enough to read the file again.
    file.seekg(0);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        // getline removes the "\n" but leaves both "\r" characters in place, hence a loop and not
        // a single pop_back.
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    ASSERT_EQ(80u, lines.size());
    // 7168 + 2240 by 768 + 38 at 60 Hz, in 10 kHz.
    EXPECT_EQ("45497", lines[0]);
}

// A table that cannot be written keeps the earlier file and is told at
// each click.
TEST(ClockTable, ATableThatCannotBeWrittenKeepsTheEarlierFileAndIsTold)
{
    test_support::TempFolder folder;
    test_support::ProgramFolderScope programFolder(folder.Path());
    const std::filesystem::path file = std::filesystem::path(static_cast<LPCTSTR>(folder.Path())) / L"Clock.txt";
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the file becomes read-only. The attribute is taken off again at the end of the test, because
    // DeleteFile refuses read-only files.
    std::ofstream(file, std::ios::binary) << "earlier";
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    std::vector<CString> told;
    CMessageBoxResponderScope responder([&](const MessageBoxRequest& request) {
        told.push_back(request.text);
        return IDOK;
    });
    // Clicked twice to show that a failure is reported again and not just the first time.
    MainWindowWorld::Get().Correction().OnComputeClock();
    MainWindowWorld::Get().Correction().OnComputeClock();
    const CString text =
        L"The file " + CString(file.wstring().c_str()) + L" could not be written. Any earlier copy of it is kept as it was.";
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((std::vector<CString>{text, text}), told);
    std::ifstream earlier(file, std::ios::binary);
    EXPECT_EQ("earlier", std::string(std::istreambuf_iterator<char>(earlier), {}));
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
} // namespace connection_test
