// The board reset page against the simulator: which boxes and rows the
// boards found give, the tick rules, and the resets with their pauses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "connection/ResetDeviceDlg.h"
#include "operations_fixture.h"
#include "resources/operations_ids.h"

namespace connection_test {
namespace {

// The length every recorded pause must have. A pause follows a reset frame that was answered, even
// with an error; a processor that stays silent leaves none.
constexpr DWORD kRestartPause = 2000;
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

class ResetPage : public OperationsTest {
protected:
    // The page is a child of host_, so it goes before the base class takes down the rest. The
    // handle check matters because some tests call TearDown and SetUp themselves: the framework's
    // final TearDown then meets a page that has no window.
    void TearDown() override
    {
        if (page_.GetSafeHwnd())
            page_.DestroyWindow();
        OperationsTest::TearDown();
    }

    // The page after a device read that found these boards.
    void OpenPage(std::vector<int> inputBoards, std::vector<int> outputBoards)
    {
        Open();
        // The position in each list is the board number less one, and a nonzero entry means
        // present: {1, 0, 1} stands for boards 1 and 3. Both lists must be filled before
        // RefreshBoards, which turns them into boxes and rows.
        State().boardListA = std::move(inputBoards);
        State().boardListB = std::move(outputBoards);
        ASSERT_TRUE(page_.Create(IDD_RESET_DEVICE, &host_));
        page_.RefreshBoards();
    }

    // Reads the control's own style bit, because IsWindowVisible would also demand that its parent
    // windows are visible.
    bool Shown(int id) { return (page_.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    bool Enabled(int id) { return page_.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    bool Ticked(int id) { return page_.IsDlgButtonChecked(id) == BST_CHECKED; }
    // CheckDlgButton changes the box without a click notification, so the page's handlers do not
    // run. Tests of the "all" boxes therefore call the handler themselves after ticking.
    void Tick(int id, bool ticked) { page_.CheckDlgButton(id, ticked ? BST_CHECKED : BST_UNCHECKED); }
    CString TextOf(int id)
    {
        CString text;
        page_.GetDlgItemText(id, text);
        return text;
    }

    CResetDeviceDlg page_;
};

TEST_F(ResetPage, ListsTheOutputBoardsFoundAndResetsTheTickedOnesInOrder)
{
    OpenPage({1}, {1, 0, 1});
    CListCtrl& list = page_.m_boardList;
    ASSERT_EQ(2, list.GetItemCount());
    EXPECT_EQ(CString(L"Output card1"), list.GetItemText(0, 0));
    EXPECT_EQ(CString(L"Output card3"), list.GetItemText(1, 0));
    // The item data is the board number, which parts from the row after a gap: row 1 holds 3, and
    // its reset goes out as "<3Q,RSTF>".
    EXPECT_EQ(1u, list.GetItemData(0));
    EXPECT_EQ(3u, list.GetItemData(1));

    list.SetCheck(0, TRUE);
    list.SetCheck(1, TRUE);
    // The error applies to one frame, so board 1 is refused and board 3 succeeds, which shows that
    // a refusal does not end the run.
    simulator_.ArmFault(procsim::Fault::Error(2).OnCommand("RSTF").Times(1));
    ::SendMessageW(::GetDlgItem(page_, IDC_RESET_BUTTON), BM_CLICK, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"<1Q,RSTF>", "<3Q,RSTF>"}), AsciiFrames());
    // The refused board gets the same pause as the accepted one, hence two entries.
    EXPECT_EQ((std::vector<DWORD>{kRestartPause, kRestartPause}), pauses_);
    EXPECT_EQ(CString(L"Reset failed!"), list.GetItemText(0, 1));
    EXPECT_EQ(CString(L"Reset succeeded!"), list.GetItemText(1, 1));
}

// After a reset that found no processor the others are not sent, and the
// page keeps no pause for boards it never reached.
TEST_F(ResetPage, AfterALostLinkTheRemainingBoardsFailWithoutPauses)
{
    OpenPage({1}, {1, 1});
    page_.m_boardList.SetCheck(0, TRUE);
    page_.m_boardList.SetCheck(1, TRUE);
    Tick(IDC_RESET_SYSTEM, true);
    // Must be set before the click, since SendMessageW returns only after the whole reset has run,
    // the question included. IDCANCEL declines to reconnect.
    boxAnswer_ = IDCANCEL;
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("RSTF"));
    ::SendMessageW(::GetDlgItem(page_, IDC_RESET_BUTTON), BM_CLICK, 0, 0);
    // Silence, unlike an error answer, ends the sending: the frames for output board 2 and the
    // system board are missing, yet both are reported as failed below.
    EXPECT_EQ(std::vector<std::string>{"<1Q,RSTF>"}, AsciiFrames());
    EXPECT_TRUE(pauses_.empty());
    EXPECT_EQ(CString(L"Reset failed!"), page_.m_boardList.GetItemText(1, 1));
    EXPECT_EQ(CString(L"System board reset failed!"), TextOf(IDC_RESET_STATUS_SYSTEM));
    EXPECT_EQ(1u, boxes_.size()) << "the reconnect question";
}

TEST_F(ResetPage, InputAndSystemBoardsReportOnTheirStatusLines)
{
    struct Case {
        const char* name;
        int box;
        std::string frame;
        int statusLine;
        // Index into m_statusColours: 0 is the system board, 1 and 2 are the input boards of that
        // number.
        int colourEntry;
        bool refused;
        const wchar_t* text;
    };
    // The frame's prefix picks the board: number and P for an input board, no prefix for the
    // system board. A refusal changes the text and the colour but neither the frame nor the pause.
    const Case cases[] = {
        {"input board two", IDC_RESET_INPUT2, "<2P,RSTF>", IDC_RESET_STATUS_INPUT2, 2, false, L"Input board 2 reset succeeded!"},
        {"input board one refused", IDC_RESET_INPUT1, "<1P,RSTF>", IDC_RESET_STATUS_INPUT1, 1, true,
         L"Input board 1 reset failed!"},
        {"system board", IDC_RESET_SYSTEM, "<RSTF>", IDC_RESET_STATUS_SYSTEM, 0, false, L"System board reset succeeded!"},
        {"system board refused", IDC_RESET_SYSTEM, "<RSTF>", IDC_RESET_STATUS_SYSTEM, 0, true, L"System board reset failed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPage({1, 1}, {1});
        ASSERT_TRUE(Shown(c.box));
        Tick(c.box, true);
        if (c.refused)
            simulator_.ArmFault(procsim::Fault::Error(2).OnCommand("RSTF"));
        page_.OnReset();
        EXPECT_EQ(std::vector<std::string>{c.frame}, AsciiFrames());
        EXPECT_EQ(std::vector<DWORD>{kRestartPause}, pauses_);
        EXPECT_TRUE(Shown(c.statusLine));
        EXPECT_EQ(CString(c.text), TextOf(c.statusLine));
        EXPECT_EQ(c.refused ? kRed : kBlue, page_.m_statusColours[c.colourEntry]);
        // Every case runs on a fresh fixture. The loop ends with SetUp so that the framework's own
        // TearDown has something to take down.
        TearDown();
        // Emptied by hand so that the next case's comparison with a single pause counts its own
        // reset only.
        pauses_.clear();
        SetUp();
    }
}

TEST_F(ResetPage, ResetAllBoardsTicksWhatIsShownAndLocksIt)
{
    OpenPage({1}, {1, 1});
    EXPECT_TRUE(Shown(IDC_RESET_INPUT1));
    EXPECT_FALSE(Shown(IDC_RESET_INPUT2));

    Tick(IDC_RESET_ALL_BOARDS, true);
    page_.OnResetAllBoards();
    for (int id : {IDC_RESET_SYSTEM, IDC_RESET_INPUT1, IDC_RESET_ALL_INPUTS, IDC_RESET_ALL_OUTPUTS}) {
        EXPECT_TRUE(Ticked(id)) << id;
        EXPECT_FALSE(Enabled(id)) << id;
    }
    // The hidden box of the absent board 2 must stay unticked, or a reset of all boards would
    // include it.
    EXPECT_FALSE(Ticked(IDC_RESET_INPUT2));
    for (int row = 0; row < page_.m_boardList.GetItemCount(); ++row)
        EXPECT_TRUE(page_.m_boardList.GetCheck(row)) << row;

    Tick(IDC_RESET_ALL_BOARDS, false);
    page_.OnResetAllBoards();
    // Input board 2 joins this list although it is hidden: unlocking leaves its box unticked and
    // enabled as well.
    for (int id : {IDC_RESET_SYSTEM, IDC_RESET_INPUT1, IDC_RESET_INPUT2, IDC_RESET_ALL_INPUTS, IDC_RESET_ALL_OUTPUTS}) {
        EXPECT_FALSE(Ticked(id)) << id;
        EXPECT_TRUE(Enabled(id)) << id;
    }
    EXPECT_FALSE(page_.m_boardList.GetCheck(0));
}

TEST_F(ResetPage, ResetAllInputsTicksTheShownInputBoxes)
{
    // Only the second input board is present, so box visibility has to follow the board number and
    // not the number of boards found.
    OpenPage({0, 1}, {});
    EXPECT_FALSE(Shown(IDC_RESET_INPUT1));
    EXPECT_TRUE(Shown(IDC_RESET_INPUT2));
    Tick(IDC_RESET_ALL_INPUTS, true);
    page_.OnResetAllInputs();
    EXPECT_FALSE(Ticked(IDC_RESET_INPUT1));
    EXPECT_TRUE(Ticked(IDC_RESET_INPUT2));
    EXPECT_FALSE(Enabled(IDC_RESET_INPUT2));
}

TEST_F(ResetPage, WithoutInputBoardsTheirBoxesDisappear)
{
    // An empty list and a list of zeros must look the same: both mean that no input board was
    // found.
    for (const std::vector<int>& inputs : {std::vector<int>{}, std::vector<int>{0, 0}}) {
        OpenPage(inputs, {1});
        EXPECT_FALSE(Shown(IDC_RESET_ALL_INPUTS));
        EXPECT_FALSE(Shown(IDC_RESET_INPUT1));
        EXPECT_FALSE(Shown(IDC_RESET_INPUT2));
        TearDown();
        SetUp();
    }
}

TEST_F(ResetPage, NothingTickedSendsNothingAndBlackensTheStatusLines)
{
    OpenPage({1}, {1});
    // Colours other than black are planted first, because black could otherwise be just the state
    // the page started with.
    page_.m_statusColours[0] = kRed;
    page_.m_statusColours[1] = kBlue;
    page_.OnReset();
    EXPECT_TRUE(AsciiFrames().empty());
    EXPECT_TRUE(pauses_.empty());
    for (COLORREF colour : page_.m_statusColours)
        EXPECT_EQ(RGB(0, 0, 0), colour);
}

TEST_F(ResetPage, EachStatusLineKeepsItsLastResultUntilThatBoardIsResetAgain)
{
    OpenPage({1, 1}, {1});
    Tick(IDC_RESET_INPUT1, true);
    Tick(IDC_RESET_SYSTEM, true);
    page_.OnReset();
    ASSERT_EQ(CString(L"Input board 1 reset succeeded!"), TextOf(IDC_RESET_STATUS_INPUT1));
    ASSERT_EQ(CString(L"System board reset succeeded!"), TextOf(IDC_RESET_STATUS_SYSTEM));

    // Only input board two this time: the other two lines keep their text.
    Tick(IDC_RESET_INPUT1, false);
    Tick(IDC_RESET_SYSTEM, false);
    Tick(IDC_RESET_INPUT2, true);
    // Armed only after the first reset, so the two earlier results are successes and the failure
    // belongs to input board 2 alone.
    simulator_.ArmFault(procsim::Fault::Error(2).OnCommand("RSTF"));
    page_.OnReset();
    EXPECT_EQ(CString(L"Input board 1 reset succeeded!"), TextOf(IDC_RESET_STATUS_INPUT1));
    EXPECT_EQ(CString(L"System board reset succeeded!"), TextOf(IDC_RESET_STATUS_SYSTEM));
    EXPECT_EQ(CString(L"Input board 2 reset failed!"), TextOf(IDC_RESET_STATUS_INPUT2));

    // Nothing ticked: only the colours change.
    Tick(IDC_RESET_INPUT2, false);
    page_.OnReset();
    EXPECT_EQ(CString(L"Input board 1 reset succeeded!"), TextOf(IDC_RESET_STATUS_INPUT1));
    EXPECT_EQ(CString(L"System board reset succeeded!"), TextOf(IDC_RESET_STATUS_SYSTEM));
    EXPECT_EQ(CString(L"Input board 2 reset failed!"), TextOf(IDC_RESET_STATUS_INPUT2));
    for (COLORREF colour : page_.m_statusColours)
        EXPECT_EQ(RGB(0, 0, 0), colour);
}

TEST_F(ResetPage, OnProcessorsOfModel32OnlyOutputBoardsCanBeChosen)
{
    OpenPage({1, 1}, {1});
    // The id is set after OpenPage has filled the page, so it is the ShowWindow call below that
    // has to bring the boxes in line with the model.
    State().deviceId = 0x32000001u;
    page_.ShowWindow(SW_SHOW);
    for (int id : {IDC_RESET_ALL_BOARDS, IDC_RESET_SYSTEM, IDC_RESET_ALL_INPUTS, IDC_RESET_INPUT1, IDC_RESET_INPUT2})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(IDC_RESET_ALL_OUTPUTS));
}

} // namespace
} // namespace connection_test
