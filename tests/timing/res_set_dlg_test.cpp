// The resolution selection dialog on a copy of the shipped database against
// the simulator: recording the inputs' current timings, the limits of set
// up and its "WINT" frames, the editor buttons and the trackbar.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "resources/resinfo_ids.h"
#include "resources/timingdialogs_ids.h"
#include "tests/timing/dialog_simulator_fixture.h"
#include "timingdialogs/ResSetDlg.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Built-in rows of the shipped input list.
constexpr int kInputBuiltIn = 11;

// Takes totals, as the records do, and stores blanking: a total of 2200 with width 1920 gives
// m_HBlank 280. The one polarity goes to both syncs, and the clock counts in 10 kHz, so 14850 is
// 148.50 MHz.
__st_timing__ Timing(int width, int height, int refresh, int hTotal, int vTotal, int hFront, int hSync,
                     int vFront, int vSync, int polarity, int clock)
{
    __st_timing__ t{};
    t.m_Hactive = width;
    t.m_Vactive = height;
    t.m_Hz = refresh;
    t.m_HBlank = hTotal - width;
    t.m_VBlank = vTotal - height;
    t.m_HFrontPorch = hFront;
    t.m_HSyncTime = hSync;
    t.m_VFrontPorch = vFront;
    t.m_VSyncTime = vSync;
    t.m_HPolarity = polarity;
    t.m_VPolarity = polarity;
    t.m_PixelRate = clock;
    return t;
}

// 1920 x 1080 at 60 Hz with negative syncs: no built-in row matches it.
const __st_timing__ kNegative1080 = Timing(1920, 1080, 60, 2200, 1125, 88, 44, 4, 5, 0, 14850);
// Differs from kNegative1080 in every argument, so a row recorded from the wrong input can't pass
// for the right one.
const __st_timing__ kOdd1280 = Timing(1280, 1024, 75, 1688, 1066, 16, 144, 1, 3, 1, 13500);

// Replaces only size and clock; the totals, porches and syncs stay those of 1080p60. The width
// mainly tells the rows apart for Find, which is why 4000 may stand beside a total of 2200.
stResInfo Record(const wchar_t* width, const wchar_t* height, const wchar_t* clock)
{
    stResInfo record;
    record.FromTiming(Timing(1920, 1080, 60, 2200, 1125, 88, 44, 4, 5, 1, 14850));
    record.h_pix = record.h_active_pix = width;
    record.v_pix = record.v_active_pix = height;
    record.pix_clock = clock;
    return record;
}

SourcePortItem Source(int type, const wchar_t* label, const wchar_t* resolution)
{
    SourcePortItem item;
    item.typeCode = type;
    item.sourceLabel = label;
    item.resolutionText = resolution;
    return item;
}

// Runs the record editor with a script of the test's own.
class ScriptedResSetDlg : public CResSetDlg {
public:
    // Must be set before a click that opens the editor, since calling an empty function throws. It
    // stays set, so a later editor runs the same script unless a test replaces it.
    std::function<void(CDialog&)> editorScript;

protected:
    INT_PTR RunEditor(CResInfoDlg& editor) override
    {
        // The script works on the open editor in the operator's place. WF_CONTINUEMODAL is still
        // set when the script did not close it; the editor is then cancelled, as its modal loop
        // would otherwise keep the test waiting. Checking the flag keeps an OK given by the script
        // from being overwritten with IDCANCEL.
        const INT_PTR result = ui_test::RunModal(editor, [this](CDialog& open) {
            editorScript(open);
            if ((open.m_nFlags & WF_CONTINUEMODAL) != 0)
                open.EndDialog(IDCANCEL);
        });
        // As the system does when a modal window goes, the dialog is active
        // again with the focus it had; without a window manager the display
        // may first hand the activation elsewhere.
        ui_test::PumpPending();
        ::SetActiveWindow(m_hWnd);
        return result;
    }
};

class ResSetDlgTest : public DialogSimulatorTest {
protected:
    ResSetDlgTest() : DialogSimulatorTest(QUADRELLE_TEST_ADDRESS(186)) {}

    // Inputs are numbered from 1 and the channels from 0. The dialog records timings as it opens,
    // so this has to come before Run.
    void SetInputTiming(int input, const __st_timing__& timing)
    {
        app_->m_deviceState.inputChannels[input - 1].inputTiming = timing;
    }

    // Reads the database afresh instead of the dialog's list. The built-in rows come first in the
    // loaded list, so cutting off their count leaves the added ones.
    static std::vector<stResInfo> AddedInputRows()
    {
        int builtIn = 0;
        std::vector<stResInfo> rows =
            CResolutionDatabase::GetDefault().LoadResolutionList(ResolutionList::Input, &builtIn);
        rows.erase(rows.begin(), rows.begin() + builtIn);
        return rows;
    }

    static int Position(CDialog& dlg)
    {
        return static_cast<int>(dlg.GetDlgItem(IDC_RESSET_TRACKBAR)->SendMessage(TBM_GETPOS, 0, 0));
    }

    // Moves the trackbar as the operator would.
    static void Select(CResSetDlg& dlg, int position)
    {
        // TBM_SETPOS moves the thumb without telling the parent, so the scroll message an
        // operator's drag would cause is sent as well. Without it the dialog would not learn of
        // the new position.
        CWnd* trackbar = dlg.GetDlgItem(IDC_RESSET_TRACKBAR);
        trackbar->SendMessage(TBM_SETPOS, TRUE, position);
        dlg.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                        reinterpret_cast<LPARAM>(trackbar->GetSafeHwnd()));
    }

    // Compares the texts exactly, so a clock of "148" does not find "148.5000". Gives the
    // zero-based trackbar position, or -1 when no record fits.
    static int Find(const CResSetDlg& dlg, const wchar_t* width, const wchar_t* clock)
    {
        const std::vector<stResInfo>& list = dlg.GetResolutionList();
        const auto found = std::find_if(list.begin(), list.end(), [&](const stResInfo& record) {
            return record.h_pix == width && record.pix_clock == clock;
        });
        return found == list.end() ? -1 : static_cast<int>(found - list.begin());
    }

    static HWND List(CDialog& dlg) { return dlg.GetDlgItem(IDC_RESSET_PORT_LIST)->GetSafeHwnd(); }

    // Rows count from 0 over the listed ports only, so row 0 is the first port with an entry,
    // whatever its number.
    static void Tick(CDialog& dlg, int row) { ListView_SetCheckState(List(dlg), row, TRUE); }

    static CString Cell(CDialog& dlg, int row, int column)
    {
        wchar_t text[64] = {};
        ListView_GetItemText(List(dlg), row, column, text, 64);
        return text;
    }

    // Hands the dialog the list's click notification directly. No mouse is involved, so the row's
    // check mark is left alone.
    static void ClickRow(CDialog& dlg, int row)
    {
        NMITEMACTIVATE click{};
        click.hdr.hwndFrom = List(dlg);
        click.hdr.idFrom = IDC_RESSET_PORT_LIST;
        click.hdr.code = NM_CLICK;
        click.iItem = row;
        dlg.SendMessage(WM_NOTIFY, IDC_RESSET_PORT_LIST, reinterpret_cast<LPARAM>(&click));
    }

    static bool RemoveEnabled(CDialog& dlg) { return dlg.GetDlgItem(IDC_RESSET_REMOVE)->IsWindowEnabled() != FALSE; }

    // Keeps the order in which the frames were sent. Tests clear the simulator's record just
    // before the click they examine, or earlier frames would count too.
    std::vector<std::string> WintFrames() const
    {
        std::vector<std::string> frames;
        for (const std::string& frame : Frames())
            if (frame.find(",WINT,") != std::string::npos)
                frames.push_back(frame);
        return frames;
    }
};

TEST_F(ResSetDlgTest, OpeningRecordsEachInputsOwnTimingOnce)
{
    Connect();
    SetInputTiming(1, kOdd1280);
    SetInputTiming(2, kNegative1080);
    // The database is kept between the two openings. The second finds the record the first one
    // added, so there must still be one row and not two.
    for (int opening = 0; opening < 2; ++opening) {
        CResSetDlg dlg;
        // Only ports with an entry get a row, so inputs 2 and 5 become rows 0 and 1. Input 1 has a
        // timing but no entry here, and its timing must not be recorded.
        dlg.m_inputPorts[2] = Source(1, L"HDMI2(A)", L"1920x1080@60HZ");
        dlg.m_inputPorts[5] = Source(1, L"DVI5(B)", L"无信号");
        Run(dlg, [&](CDialog& open) {
            ASSERT_EQ(2, ListView_GetItemCount(List(open)));
            EXPECT_EQ(CString(L"2"), Cell(open, 0, 0));
            EXPECT_EQ(CString(L"HDMI2(A)"), Cell(open, 0, 1));
            EXPECT_EQ(CString(L"1920x1080@60HZ"), Cell(open, 0, 2));
            EXPECT_EQ(CString(L"无信号"), Cell(open, 1, 2));
            EXPECT_EQ(CString(L"640 x 480@60HZ"), Text(open, IDC_RESSET_SELECTION));
            EXPECT_EQ(kInputBuiltIn, dlg.GetBuiltInResolutionCount());
        });
        // Input 2's timing, not that of input 1 at the row's position; input 5
        // has none.
        const std::vector<stResInfo> added = AddedInputRows();
        ASSERT_EQ(1u, added.size()) << "opening " << opening;
        stResInfo expected;
        // Built through FromTiming like the recorded row, which turns 14850 into the whole "148".
        expected.FromTiming(kNegative1080);
        EXPECT_EQ(expected, added[0]);
        EXPECT_EQ(CString(L"148"), added[0].pix_clock);
    }
}

TEST_F(ResSetDlgTest, OutputModeListsOutputPortsAndRecordsNothing)
{
    Connect();
    SetInputTiming(3, kNegative1080);
    CResSetDlg dlg;
    // Has to be set before the dialog opens, as it decides which ports and which resolution list
    // are loaded.
    dlg.m_tableMode = 1;
    dlg.m_outputPorts[3] = {L"Output 3", L"1920 x 1080 @ 60Hz"};
    Run(dlg, [&](CDialog& open) {
        EXPECT_EQ(CString(L"Output 3"), Cell(open, 0, 1));
        EXPECT_EQ(CString(L"1920 x 1080 @ 60Hz"), Cell(open, 0, 2));
        EXPECT_EQ(7, dlg.GetBuiltInResolutionCount());
        EXPECT_EQ(CString(L"1024 x 768@60HZ"), Text(open, IDC_RESSET_SELECTION));
    });
    // Input 3 had a timing that no built-in row matches, so in input mode it could have been
    // recorded.
    EXPECT_THAT(AddedInputRows(), IsEmpty());
}

TEST_F(ResSetDlgTest, SetUpKeepsToTheLimitsOfTheTickedPorts)
{
    // Each case selects one record, ticks some rows and presses OK, then expects one message and
    // exactly these frames.
    struct Case {
        const char* name;
        std::vector<int> ticked; // rows: input 1 is "HDMI2K" (type 6), input 2 is not
        const wchar_t* width;
        const wchar_t* clock;
        UINT message;
        std::vector<std::string> frames;
    };
    // Both limits include their end: 165.0000 passes on a type 6 port and 165.0100 does not, with
    // 600.0000 and 600.0100 the same pair for other ports. One ticked port over its limit holds
    // back all: with rows 0 and 1 ticked, 241.5000 sends nothing to input 2 either. The last case
    // is out of range as well, yet reports the missing port, so that check comes first.
    const Case cases[] = {
        {"2560 with an HDMI2K port", {0, 1}, L"2560", L"241.5000", IDS_RESSET_OUT_OF_RANGE, {}},
        {"2560 without", {1}, L"2560", L"241.5000", IDS_RESSET_SETUP_OK,
         {"<2X,WINT,60,2720,2560,48,32,0,1481,1440,3,5,0,24150>"}},
        {"600.0 MHz", {1}, L"4000", L"600.0000", IDS_RESSET_SETUP_OK,
         {"<2X,WINT,60,2200,4000,88,44,1,1125,1080,4,5,1,60000>"}},
        {"600.01 MHz", {1}, L"4001", L"600.0100", IDS_RESSET_OUT_OF_RANGE, {}},
        // The clock goes in whole 10 kHz units, cut toward zero.
        {"clock a hair below in a double", {1}, L"1920", L"128.1400", IDS_RESSET_SETUP_OK,
         {"<2X,WINT,60,2200,1920,88,44,1,1125,1080,4,5,1,12814>"}},
        {"clock half a unit over", {1}, L"1921", L"148.5050", IDS_RESSET_SETUP_OK,
         {"<2X,WINT,60,2200,1921,88,44,1,1125,1080,4,5,1,14850>"}},
        {"165.0 MHz on HDMI2K", {0}, L"2048", L"165.0000", IDS_RESSET_SETUP_OK,
         {"<1X,WINT,60,2200,2048,88,44,1,1125,1080,4,5,1,16500>"}},
        {"165.01 MHz on HDMI2K", {0}, L"2047", L"165.0100", IDS_RESSET_OUT_OF_RANGE, {}},
        {"nothing ticked", {}, L"4001", L"600.0100", IDS_RESSET_NO_PORT, {}},
    };
    // Inserted before any dialog opens, since a dialog shows the rows it loaded. The widths differ
    // from one another so that each case finds its own row; the 2560 row comes from the shipped
    // list.
    for (const stResInfo& record : {Record(L"4000", L"1080", L"600.0000"), Record(L"4001", L"1080", L"600.0100"),
                                    Record(L"2048", L"1080", L"165.0000"), Record(L"2047", L"1080", L"165.0100"),
                                    Record(L"1920", L"1080", L"128.1400"), Record(L"1921", L"1080", L"148.5050")})
        ASSERT_TRUE(CResolutionDatabase::GetDefault().InsertResolution(AddedResolutions::Input, record).ok);
    Connect();
    for (const Case& c : cases) {
        CResSetDlg dlg;
        dlg.m_inputPorts[1] = Source(6, L"HDMI2K1", L"");
        dlg.m_inputPorts[2] = Source(1, L"DVI2", L"");
        // Boxes and frames gather over the whole test, so each case starts from empty ones.
        boxes_.clear();
        simulator_.ClearRecord();
        Run(dlg, [&](CDialog& open) {
            // Looked up in the open dialog, because a row's position depends on how the list
            // sorts, not on the order of insertion.
            const int position = Find(dlg, c.width, c.clock);
            ASSERT_GE(position, 0) << c.name;
            Select(dlg, position);
            for (int row : c.ticked)
                Tick(open, row);
            Click(open, IDOK);
            // OK sets up the ports but does not close the dialog, whether the set up succeeded or
            // was turned down.
            EXPECT_TRUE(IsOpen(open)) << c.name;
        });
        EXPECT_THAT(BoxTexts(), ElementsAre(Text(c.message))) << c.name;
        EXPECT_EQ(c.frames, WintFrames()) << c.name;
    }
}

TEST_F(ResSetDlgTest, WholeMegahertzRowWritesWholeMegahertz)
{
    Connect();
    // The timing runs at 148.50 MHz, but opening the dialog records it as "148". That record is
    // what gets sent, so the frames end in 14800 and not in 14850.
    SetInputTiming(1, kNegative1080);
    CResSetDlg dlg;
    dlg.m_inputPorts[1] = Source(1, L"DVI1", L"1920x1080@60HZ");
    dlg.m_inputPorts[9] = Source(1, L"DVI9", L"无信号");
    Run(dlg, [&](CDialog& open) {
        // A click on the row finds the record of the input's timing.
        ClickRow(open, 0);
        // Positions count from 0, so the first added row sits at 11, right behind the eleven
        // built-in ones.
        ASSERT_EQ(kInputBuiltIn, Position(open));
        EXPECT_EQ(CString(L"148"), dlg.GetResolutionList()[Position(open)].pix_clock);
        EXPECT_TRUE(RemoveEnabled(open));
        // A row without a timing moves nothing.
        Select(dlg, 2);
        ClickRow(open, 1);
        EXPECT_EQ(2, Position(open));

        Select(dlg, kInputBuiltIn);
        Tick(open, 0);
        Tick(open, 1);
        simulator_.ClearRecord();
        Click(open, IDOK);
        // The first row now shows the new resolution, written without spaces; the row whose input
        // failed keeps its old text.
        EXPECT_EQ(CString(L"1920x1080@60Hz"), Cell(open, 0, 2));
        EXPECT_EQ(CString(L"无信号"), Cell(open, 1, 2));
    });
    // Input 9 is not there: its failure is told and the other row still set.
    EXPECT_EQ((std::vector<std::string>{"<1X,WINT,60,2200,1920,88,44,0,1125,1080,4,5,0,14800>",
                                        "<9X,WINT,60,2200,1920,88,44,0,1125,1080,4,5,0,14800>"}),
              WintFrames());
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(331), Text(IDS_RESSET_SETUP_FAILED)));
}

// A set up whose exchange fails is told once: a refusal by the
// communication error and "Setup failed", a lost link by the reconnect
// question alone, no connection by "Device not connected!" alone. A row the
// processor did not take keeps the resolution it showed.
TEST_F(ResSetDlgTest, AFailedSetUpIsToldOnce)
{
    struct Case {
        const char* name;
        std::optional<procsim::Fault> fault;
        bool connected;
        std::vector<CString> boxes;
        std::vector<CString> cells;
    };
    const CString set = L"1920x1080@60Hz";
    const CString old = L"old";
    // The refusal hits one WINT frame only, so the first row keeps "old" and the second is still
    // set. Silence lasts for every frame: the link counts as lost, and after the reconnect
    // question neither row changes.
    const Case cases[] = {
        {"refused", procsim::Fault::Error(3).OnCommand("WINT"), true, {Text(331), Text(IDS_RESSET_SETUP_FAILED)},
         {old, set}},
        {"unanswered", procsim::Fault::Silence().OnCommand("WINT").Times(procsim::kEveryFrame), true, {Text(257)},
         {old, old}},
        {"without a connection", std::nullopt, false, {Text(346)}, {old, old}},
    };
    Connect();
    // Answers the message boxes, so the reconnect question is declined and the link stays lost.
    boxAnswer_ = IDCANCEL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CResSetDlg dlg;
        dlg.m_inputPorts[1] = Source(1, L"DVI1", L"old");
        dlg.m_inputPorts[2] = Source(1, L"DVI2", L"old");
        std::vector<CString> cells;
        Run(dlg, [&](CDialog& open) {
            // Position 8 is the built-in 1920 x 1080 at 60 Hz, which is what the text in "set"
            // stands for.
            Select(dlg, 8);
            Tick(open, 0);
            Tick(open, 1);
            boxes_.clear();
            // Faults are armed only once the dialog is open and the rows are ticked, so that they
            // meet the set up and not the traffic of opening.
            simulator_.ClearFaults();
            if (c.fault)
                simulator_.ArmFault(*c.fault);
            // The connection kind belongs to the application and outlasts the dialog. It is put
            // back right after the click, so that closing this dialog and the next case run
            // connected.
            const int kind = app_->m_connectKind;
            if (!c.connected)
                app_->m_connectKind = kConnectNone;
            Click(open, IDOK);
            app_->m_connectKind = kind;
            simulator_.ClearFaults();
            // The list exists only while the dialog is open, so the texts are copied out for the
            // checks after Run.
            cells = {Cell(open, 0, 2), Cell(open, 1, 2)};
        });
        EXPECT_EQ(c.boxes, BoxTexts());
        EXPECT_EQ(c.cells, cells);
    }
}

TEST_F(ResSetDlgTest, EmptyListReadsNoRecord)
{
    Connect();
    // Removed before the dialog opens, so its list loads empty and there is no current record.
    std::filesystem::remove(L"tzq71x.db");
    SetInputTiming(1, kNegative1080);
    CResSetDlg dlg;
    dlg.m_inputPorts[1] = Source(1, L"DVI1", L"");
    Run(dlg, [&](CDialog& open) {
        EXPECT_TRUE(dlg.GetResolutionList().empty());
        EXPECT_EQ(-1, dlg.GetSelectedResolution());
        EXPECT_EQ(CString(L"1024 x 768"), Text(open, IDC_RESSET_SELECTION));
        EXPECT_FALSE(RemoveEnabled(open));
        // A click on a port and a trackbar move both look for a record; with an empty list neither
        // may reach into it.
        ClickRow(open, 0);
        Select(dlg, 3);
        Tick(open, 0);
        // Drops whatever opening without a database has reported, leaving only the answer to OK.
        boxes_.clear();
        simulator_.ClearRecord();
        Click(open, IDOK);
    });
    // A port is ticked, so the missing-port message does not apply; having no record counts as out
    // of range, and nothing is sent.
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_RESSET_OUT_OF_RANGE)));
    EXPECT_THAT(WintFrames(), IsEmpty());
}

TEST_F(ResSetDlgTest, EditorButtonsSelectByValue)
{
    Connect();
    ScriptedResSetDlg dlg;
    dlg.m_inputPorts[1] = Source(1, L"DVI1", L"");
    Run(dlg, [&](CDialog& open) {
        EXPECT_FALSE(RemoveEnabled(open));
        // The last built-in row. Remove belongs to added rows only, so it stays disabled here and
        // is enabled one position further on.
        Select(dlg, kInputBuiltIn - 1);
        EXPECT_FALSE(RemoveEnabled(open));

        // The new record sorts after the built-in rows, not next to the
        // position the add started from.
        Select(dlg, 0);
        dlg.editorScript = [](CDialog& editor) {
            editor.SetDlgItemText(IDC_RES_H_PIX, L"800");
            editor.SetDlgItemText(IDC_RES_V_PIX, L"600");
            editor.SetDlgItemText(IDC_RES_HZ, L"75");
            Click(editor, IDOK);
        };
        Click(open, IDC_RESSET_ADD);
        ASSERT_EQ(static_cast<size_t>(kInputBuiltIn + 1), dlg.GetResolutionList().size());
        // The add started from position 0. The new record is found again by its values and
        // selected at 11, behind the built-in rows.
        EXPECT_EQ(kInputBuiltIn, Position(open));
        EXPECT_EQ(CString(L"800 x 600@75HZ"), Text(open, IDC_RESSET_SELECTION));
        EXPECT_TRUE(RemoveEnabled(open));

        // Removing also opens the editor, and OK there confirms it.
        dlg.editorScript = [](CDialog& editor) { Click(editor, IDOK); };
        Click(open, IDC_RESSET_REMOVE);
        EXPECT_EQ(static_cast<size_t>(kInputBuiltIn), dlg.GetResolutionList().size());
        // The removed row was the last, so the selection steps back to the row before it, a
        // built-in one, and Remove is disabled again.
        EXPECT_EQ(kInputBuiltIn - 1, Position(open));
        EXPECT_EQ(CString(L"3840 x 2160@30HZ"), Text(open, IDC_RESSET_SELECTION));
        EXPECT_FALSE(RemoveEnabled(open));

        // After a revision the ticked inputs' timings are read again.
        Tick(open, 0);
        // Cleared after ticking, so the RINT frame below can only come from the revision. The
        // editor runs the script of the removal again, a plain OK.
        simulator_.ClearRecord();
        Click(open, IDC_RESSET_ADVANCED);
        EXPECT_THAT(Frames(), Contains("<1X,RINT,0>"));
        // The test never set a timing for input 1 itself; the width comes from the answer to RINT.
        EXPECT_EQ(1920, app_->m_deviceState.inputChannels[0].inputTiming.m_Hactive);
    });
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_RES_ADDED), Text(IDS_RES_DELETED), Text(IDS_RES_UPDATED)));
    // Each change done is told as information, not as a warning.
    EXPECT_EQ(std::vector<UINT>(3, MB_ICONINFORMATION), BoxIcons());
}

// The removal disables the focused Remove button: the focus stays on an
// enabled control of the dialog, so Escape still closes it.
TEST_F(ResSetDlgTest, EscapeClosesTheDialogAfterARemoval)
{
    // Added before the dialog opens, so it is loaded as the first row behind the built-in ones.
    ASSERT_TRUE(
        CResolutionDatabase::GetDefault().InsertResolution(AddedResolutions::Input, Record(L"800", L"600", L"40.0000")).ok);
    Connect();
    ScriptedResSetDlg dlg;
    dlg.m_inputPorts[1] = Source(1, L"DVI1", L"");
    dlg.editorScript = [](CDialog& editor) { Click(editor, IDOK); };
    // Noted while the script runs: once Run returns the dialog is closed either way, and the
    // reason could no longer be told.
    bool closedByEscape = false;
    Run(dlg, [&](CDialog& open) {
        Select(dlg, kInputBuiltIn);
        ASSERT_TRUE(RemoveEnabled(open));
        // Puts the focus on the very button that the removal is about to disable.
        open.GetDlgItem(IDC_RESSET_REMOVE)->SetFocus();
        Click(open, IDC_RESSET_REMOVE);
        ASSERT_FALSE(RemoveEnabled(open));
        const HWND focus = ::GetFocus();
        // A disabled window takes no keyboard input, so a focus left on the Remove button, or on
        // nothing, would keep Escape from the dialog.
        ASSERT_TRUE(focus && ::IsChild(open.GetSafeHwnd(), focus) && ::IsWindowEnabled(focus));
        // Posted as a key instead of closing the dialog by call, so that it takes the way through
        // the dialog's own keyboard handling.
        ui_test::PostKey(focus, VK_ESCAPE);
        ui_test::PumpPending();
        closedByEscape = !IsOpen(open);
    });
    EXPECT_TRUE(closedByEscape);
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_RES_DELETED)));
}

TEST_F(ResSetDlgTest, TrackbarTipShowsTheSelection)
{
    Connect();
    CResSetDlg dlg;
    Run(dlg, [&](CDialog& open) {
        Select(dlg, 8);
        NMTTDISPINFOW tip{};
        CWnd* trackbar = open.GetDlgItem(IDC_RESSET_TRACKBAR);
        // The request for a tip's text names the tooltip window as its sender. The trackbar gives
        // null here when it has no tooltip, so that is checked before the request is sent.
        tip.hdr.hwndFrom = reinterpret_cast<HWND>(trackbar->SendMessage(TBM_GETTOOLTIPS, 0, 0));
        ASSERT_NE(nullptr, tip.hdr.hwndFrom);
        tip.hdr.code = TTN_NEEDTEXTW;
        // Blanked so that the last check can only pass if answering the tip also writes the
        // selection text again.
        open.SetDlgItemText(IDC_RESSET_SELECTION, L"");
        open.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
        // Read after the handler has returned, so the text must lie in memory that outlives the
        // call.
        EXPECT_STREQ(L"1920 x 1080@60HZ", tip.lpszText);
        EXPECT_EQ(CString(L"1920 x 1080@60HZ"), Text(open, IDC_RESSET_SELECTION));
    });
}

} // namespace
