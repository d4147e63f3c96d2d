// Curing: storing one or every present output's parameters in the processor,
// step by step with the processor's pause after each step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "core/QUADRELLEApp.h"
#include "operations_fixture.h"
#include "resources/operations_ids.h"

namespace connection_test {
namespace {

// Every entry in pauses_ is compared with this value, and whole vectors are compared, so a missing
// or extra pause fails a test just as a wrong length does.
constexpr DWORD kStepPause = 500;

// Each test sets up State() and the grid planes, runs a cure on the dialog, then compares what was
// sent (AsciiFrames), how it was paced (pauses_) and what the operator was told (BoxTexts).
class Curing : public OperationsTest {
protected:
    // Output `number` present at the next row of the output list.
    void Present(int number)
    {
        // Output numbers start at 1 and this array at 0, so output 325 is marked at index 324, the
        // same index CureChannel takes.
        State().outputPresent[number - 1] = 1;
        // The list holds the number itself, not the index. The old count is the free row, so the
        // count may only go up afterwards: Present(3) then Present(1) gives rows 3, 1.
        State().outputList[State().outputCount] = number;
        ++State().outputCount;
    }

    // Channel 0's plane of the table.
    void SetPlane(CDoublePointArray** table, double (*x)(int, int), double (*y)(int, int))
    {
        // Both callbacks get (column, row). They are plain function pointers, so only lambdas
        // without captures fit.
        CDoublePointArray* plane = app_->GridPlane(table, 0);
        for (int i = 0; i < plane->xDim; ++i)
            for (int j = 0; j < plane->yDim; ++j)
                plane->GetPoint(i, j) = {x(i, j), y(i, j)};
    }

    // The progress text at each pause: what the step before it announced.
    void RecordProgressTexts()
    {
        // Must be installed before the cure starts. The text is read from the dialog during the
        // pause, because the line is hidden again once a cure has ended.
        onPause_ = [this] {
            CString text;
            dlg_->GetDlgItemText(IDC_PROGRESS_TEXT, text);
            progressTexts_.push_back(text);
        };
    }

    // One entry per pause, in step order; it stays empty unless RecordProgressTexts was called.
    std::vector<CString> progressTexts_;
};

TEST_F(Curing, OneOutputSendsTheFiveStepsWithTheirPointsInSixteenths)
{
    Open();
    Present(1);
    // 17 x 17 planes: corners at (100.99, -0.5); the curve and density
    // planes carry their own column and row numbers.
    SetPlane(app_->m_fourPointGrids, [](int, int) { return 100.99; }, [](int, int) { return -0.5; });
    // With x as column and y as row, point (8, 16) goes out as 128,256. Swapped axes would
    // therefore show in the SW9P frame.
    SetPlane(app_->m_curveGrids, [](int i, int) { return double(i); }, [](int, int j) { return double(j); });
    SetPlane(app_->m_densityGrids, [](int i, int) { return double(i); }, [](int, int j) { return double(j); });

    // Channel 0 is output 1, which the frames address as 1Y.
    EXPECT_TRUE(dlg_->CureChannel(0));

    // Coordinates are multiplied by 16 and cut, not rounded: 100.99 * 16 = 1615.84 gives 1615, and
    // -0.5 * 16 gives -8. In the three point frames a leading 0 comes before the coordinates.
    const std::vector<std::string> expected = {
        "<1Y,SALL>",
        "<1Y,SWPT,0>",
        "<1Y,SW4P,0,1615,-8,1615,-8,1615,-8,1615,-8>",
        // Columns and rows 0, 8 and 16, row by row.
        "<1Y,SW9P,0,0,0,128,0,256,0,0,128,128,128,256,128,0,256,128,256,256,256>",
        // x of columns 0, 4, 8, 12, 16 on row 8; y of rows 0, 4, 8, 12, 16 on column 8.
        "<1Y,SW5P,0,0,64,128,192,256,0,64,128,192,256>",
    };
    EXPECT_EQ(expected, AsciiFrames());
    EXPECT_EQ(std::vector<DWORD>(5, kStepPause), pauses_);
    // CureChannel reports success by its return value alone; the completion box comes from the
    // OnCure handlers.
    EXPECT_TRUE(BoxTexts().empty());
}

// Each case zeroes some feature words and checks which steps are left; SALL is sent in all of
// them.
TEST_F(Curing, StepsFollowTheOutputsFeatureWords)
{
    struct Case {
        const char* name;
        // Indexes into the output's feature words. Zeroing 6 alone drops SWPT, while leaving 4 set
        // and zeroing 3, 5 and 6 keeps only SW9P beside SALL.
        std::vector<int> zeroFeatures;
        std::vector<std::string> codes;
    };
    const std::vector<Case> cases = {
        {"no warp features", {3, 4, 5, 6}, {"SALL"}},
        {"no warp table", {6}, {"SALL", "SW4P", "SW9P", "SW5P"}},
        {"only the curve", {3, 5, 6}, {"SALL", "SW9P"}},
    };
    Open();
    Present(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled with ones for each case, or the zeros of the case before would still switch
        // steps off.
        State().outputFeatures[0].assign(100, 1);
        for (int feature : c.zeroFeatures)
            State().outputFeatures[0][feature] = 0;
        // One connection serves all cases, so frames and pauses must be emptied before each cure.
        simulator_.ClearRecord();
        pauses_.clear();
        EXPECT_TRUE(dlg_->CureChannel(0));
        std::vector<std::string> codes;
        // In "<1Y,SWPT,0>" the code is at characters 4 to 7. This holds only while the output's
        // address has two characters, as 1Y does.
        for (const std::string& frame : AsciiFrames())
            codes.push_back(frame.substr(4, 4));
        EXPECT_EQ(c.codes, codes);
        // The pacing does not depend on what was sent.
        EXPECT_EQ(std::vector<DWORD>(5, kStepPause), pauses_);
    }
}

TEST_F(Curing, AnAloneOutputIsAnnouncedByItsRoutedNumber)
{
    // The device profile needs a board with this number as well as the entry made by Present.
    Open([](procsim::DeviceProfile& p) { p.outputs.push_back(procsim::MakeOutputBoard(325)); });
    Present(325);
    RecordProgressTexts();
    EXPECT_TRUE(dlg_->CureChannel(324));
    // Above 320 the address counts from 1 again with the letter W: 325 - 320 = 5, hence 5W, and
    // the same 5 appears in the texts below.
    EXPECT_EQ("<5W,SALL>", AsciiFrames().at(0));
    // One text for each of the five pauses. The comparison is exact, so single and double spaces
    // after the number matter.
    const std::vector<CString> expected = {
        L"Curingindependentaisle5 Parameters in FPGA...",
        L"Curingindependentaisle5 warp parameters...",
        L"Curingindependentaisle5  Four-point calibration parameters...",
        L"Curingindependentaisle5  Surface correction parameters...",
        L"Curingindependentaisle5 Density correction parameters...",
    };
    EXPECT_EQ(expected, progressTexts_);
}

// The bar and the line show only while a cure runs, and each line fits its
// static, the longest too: the last alone output with warp points, at its
// four-point step.
TEST_F(Curing, TheProgressShowsOnlyWhileACureRunsAndEachLineFits)
{
    Open([](procsim::DeviceProfile& p) { p.outputs.push_back(procsim::MakeOutputBoard(507)); });
    Present(507);
    // Reads the control's own style bit. IsWindowVisible would also depend on whether its parent
    // windows are visible.
    const auto shown = [this](int id) { return (dlg_->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; };
    EXPECT_FALSE(shown(IDC_PROGRESS));
    EXPECT_FALSE(shown(IDC_PROGRESS_TEXT));
    std::vector<CString> lines;
    std::vector<CString> cutOff;
    onPause_ = [&] {
        EXPECT_TRUE(shown(IDC_PROGRESS));
        EXPECT_TRUE(shown(IDC_PROGRESS_TEXT));
        const HWND line = dlg_->GetDlgItem(IDC_PROGRESS_TEXT)->GetSafeHwnd();
        wchar_t text[256] = {};
        const int length = ::GetWindowTextW(line, text, 256);
        const HDC dc = ::GetDC(line);
        // A fresh device context has the system font selected, so the control's own font must be
        // selected for the measured width to match what is drawn. The old font is put back before
        // the context is released.
        const HGDIOBJ font = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(line, WM_GETFONT, 0, 0)));
        SIZE extent = {};
        ::GetTextExtentPoint32W(dc, text, length, &extent);
        ::SelectObject(dc, font);
        ::ReleaseDC(line, dc);
        // The client area is the width the text can use; a text exactly that wide still counts as
        // fitting.
        RECT room = {};
        ::GetClientRect(line, &room);
        lines.push_back(text);
        if (extent.cx > room.right - room.left)
            cutOff.push_back(text);
    };
    dlg_->OnCureCurrentChannel();
    // Has to stop the test on a wrong count, since lines[2] is read next.
    ASSERT_EQ(5u, lines.size());
    // The number is 507 - 320 = 187, and index 2 is the third step, the four-point one.
    EXPECT_EQ(CString(L"Curingindependentaisle187  Four-point calibration parameters..."), lines[2]);
    // Comparing the texts instead of a count makes a failure print the lines that do not fit.
    EXPECT_EQ(std::vector<CString>{}, cutOff);
    EXPECT_EQ(std::vector<CString>{Text(IDS_CURING_COMPLETED)}, BoxTexts());
    EXPECT_FALSE(shown(IDC_PROGRESS));
    EXPECT_FALSE(shown(IDC_PROGRESS_TEXT));
}

TEST_F(Curing, AnOutputBeyondTheGridTablesIsCuredWithSallOnly)
{
    Open([](procsim::DeviceProfile& p) { p.outputs.push_back(procsim::MakeOutputBoard(508)); });
    Present(508);
    // Output 508 is one past the last output with warp points; its address is 508 - 320 = 188. The
    // four steps that send nothing still pause.
    EXPECT_TRUE(dlg_->CureChannel(507));
    EXPECT_EQ(std::vector<std::string>{"<188W,SALL>"}, AsciiFrames());
    EXPECT_EQ(std::vector<DWORD>(5, kStepPause), pauses_);
}

TEST_F(Curing, ARefusedStepIsReportedAndEndsTheCuring)
{
    Open();
    Present(1);
    // The second output is there to show that a refused step ends the whole run and not just the
    // output it belongs to.
    Present(2);
    simulator_.ArmFault(procsim::Fault::Error(5).OnCommand("SW4P"));
    dlg_->OnCureAll();
    const std::vector<std::string> frames = AsciiFrames();
    // Exactly three frames: the refused one is not sent again, and nothing goes to output 2.
    ASSERT_EQ(3u, frames.size());
    EXPECT_EQ("<1Y,SALL>", frames[0]);
    EXPECT_EQ("<1Y,SWPT,0>", frames[1]);
    // A search backwards from position 0 can only match at 0, so this tests the prefix and leaves
    // the points open.
    EXPECT_EQ(0u, frames[2].rfind("<1Y,SW4P,", 0));
    // Told once, by the step.
    EXPECT_EQ(std::vector<CString>{L"Curingaisle1 Four-point calibration parameter failure, command error or timeout！"},
              BoxTexts());
    // No pause after the failed step.
    EXPECT_EQ(std::vector<DWORD>(2, kStepPause), pauses_);
    // The running mark has to be cleared on the failure path too.
    EXPECT_EQ(0, dlg_->m_progressRunning);
}

// The multi-point grid goes first: an output that takes warp tables and
// refuses its grid is not cured, and that is told once. One without warp
// tables is cured all the same.
TEST_F(Curing, ARefusedMultiPointGridEndsTheCuring)
{
    const struct {
        const char* name;
        int refusedFrame;                     // the grid's header or its points
        bool takesWarpTables;
        // A pointer to the handler lets one loop drive both the current and the all button.
        void (CQUADRELLEDlg::*cure)();
        std::vector<std::string> codes;
        UINT told;
    } cases[] = {
        {"all, header refused", 0xC8, true, &CQUADRELLEDlg::OnCureAll, {}, IDS_CURING_FAILED},
        {"current, points refused", 0xD8, true, &CQUADRELLEDlg::OnCureCurrentChannel, {}, IDS_CURING_FAILED},
        {"no warp tables", 0xC8, false, &CQUADRELLEDlg::OnCureAll, {"SALL", "SW4P", "SW9P", "SW5P"},
         IDS_CURING_COMPLETED},
    };
    Open();
    Present(1);
    dlg_->m_selectedRow = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        State().outputFeatures[0].assign(100, 1);
        // At 0 the cure leaves SWPT out, and the refusal armed below must not stop it.
        State().outputFeatures[0][kFeatureMultiPoint] = c.takesWarpTables ? 1 : 0;
        // Faults of the case before are dropped first, so that only this case's refusal can act.
        simulator_.ClearFaults();
        simulator_.ArmFault(procsim::Fault::Refused(procsim::FrameLevel::Inner).OnBinaryCode(c.refusedFrame));
        simulator_.ClearRecord();
        boxes_.clear();
        ((*dlg_).*c.cure)();
        std::vector<std::string> codes;
        for (const std::string& frame : AsciiFrames())
            codes.push_back(frame.substr(4, 4));
        // For the two refused grids the list is empty: not even SALL goes out.
        EXPECT_EQ(c.codes, codes);
        EXPECT_EQ(std::vector<CString>{Text(c.told)}, BoxTexts());
        EXPECT_EQ(0, dlg_->m_progressRunning);
    }
}

TEST_F(Curing, CuringAllCuresEveryPresentOutputInChannelOrder)
{
    Open();
    // Listed as 3, 1 on purpose. The frames must come as 1, 3, so the order follows the channels
    // and not the rows.
    Present(3);
    Present(1);
    // With all feature words at 0 an output is cured with SALL alone, which leaves one frame per
    // output to compare.
    for (std::vector<int>& features : State().outputFeatures)
        features.assign(100, 0);
    dlg_->OnCureAll();
    EXPECT_EQ((std::vector<std::string>{"<1Y,SALL>", "<3Y,SALL>"}), AsciiFrames());
    EXPECT_EQ(std::vector<CString>{Text(IDS_CURING_COMPLETED)}, BoxTexts());
    EXPECT_EQ(std::vector<UINT>{MB_ICONINFORMATION}, BoxIcons());
    // Two outputs with five pauses each.
    EXPECT_EQ(std::vector<DWORD>(10, kStepPause), pauses_);
}

TEST_F(Curing, WithoutALinkOrAnOutputNothingIsSent)
{
    Open();
    Present(1);
    // Only the connection kind is changed; output 1 is still present, so the refusal comes from
    // the missing link.
    app_->m_connectKind = kConnectNone;
    dlg_->OnCureAll();
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(CString(L"Please connect the device before trying this operation!"), boxes_[0].text);
    EXPECT_EQ(Text(IDS_CURING_FAILED), boxes_[0].caption);

    app_->m_connectKind = kConnectEthernet;
    boxes_.clear();
    dlg_->m_selectedRow = 1;  // no output at row 1
    dlg_->OnCureCurrentChannel();
    EXPECT_EQ(std::vector<CString>{Text(IDS_SELECT_PORT)}, BoxTexts());
    // The record is not cleared between the two attempts, so this covers both.
    EXPECT_TRUE(AsciiFrames().empty());
    EXPECT_TRUE(pauses_.empty());
}

TEST_F(Curing, CuringTheCurrentOutputReportsTheOutcome)
{
    Open();
    Present(2);
    // Row 0 holds output 2, so the 2Y below shows that the row is looked up in the output list and
    // not used as a channel.
    dlg_->m_selectedRow = 0;
    dlg_->OnCureCurrentChannel();
    EXPECT_EQ("<2Y,SALL>", AsciiFrames().at(0));
    EXPECT_EQ(std::vector<CString>{Text(IDS_CURING_COMPLETED)}, BoxTexts());
    EXPECT_EQ(std::vector<UINT>{MB_ICONINFORMATION}, BoxIcons());
    EXPECT_FALSE(dlg_->m_progress.IsWindowVisible());
}

// A step that meets a lost or missing link is told once, by the link: the
// reconnect question, or "Device not connected!"; no failure box follows.
TEST_F(Curing, ALinkFailureIsToldOnce)
{
    // NotConnected clears the connection kind before the cure; Silent keeps the link but leaves
    // SALL without an answer.
    enum class Failure { NotConnected, Silent };
    const struct {
        const char* name;
        Failure failure;
        void (CQUADRELLEDlg::*cure)();
        UINT told;
    } cases[] = {
        {"current, not connected", Failure::NotConnected, &CQUADRELLEDlg::OnCureCurrentChannel, 346},
        {"current, link lost", Failure::Silent, &CQUADRELLEDlg::OnCureCurrentChannel, 257},
        {"all, link lost", Failure::Silent, &CQUADRELLEDlg::OnCureAll, 257},
    };
    Open();
    Present(1);
    dlg_->m_selectedRow = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        if (c.failure == Failure::NotConnected) {
            app_->m_connectKind = kConnectNone;
        } else {
            simulator_.ArmFault(procsim::Fault::Silence().OnCommand("SALL"));
            // Declines the reconnect question, so the cure ends there.
            boxAnswer_ = IDCANCEL;
        }
        {
            // Lives only as long as the handler call: the inner block ends it before the boxes are
            // compared.
            CHandlerInvocation click;
            ((*dlg_).*c.cure)();
        }
        EXPECT_EQ(std::vector<CString>{Text(c.told)}, BoxTexts());
        // Link, box answer and faults are put back, since the next case runs on the same dialog.
        app_->m_connectKind = kConnectEthernet;
        boxAnswer_ = IDOK;
        simulator_.ClearFaults();
    }
}

} // namespace
} // namespace connection_test
