// The black level page on the virtual display against the in-process
// simulator: zones from the bands, level drags and point moves held at
// their limits, segment choice by keys and by the test level, the leak
// widths with their filter and checks, the black-level switches and reset.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "LayoutCheck.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "blend/BlackLevelAdvSetDlg.h"
#include "blend/KDBlackLevelDialog.h"
#include "browser/BrowserApp.h"
#include "framework/ModuleState.h"
#include "resources/blacklevel_ids.h"
#include "resources/blend_ids.h"
#include "simulated_app.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

constexpr int32_t kLeftBandOnly[4] = {192, 0, 0, 0};

// The multi-point page with its page's calls at hand.
class LeakPointsPage : public CBlackLevelAdvSetDlg {
public:
    using CBlackLevelAdvSetDlg::OnPageCall;
};

// Each test starts with outputs 1 and 2 present, output 1 having just a left band, the page shown
// on channel 0 and nothing recorded. Channels count from 0 and the processor's boards from 1, so
// Record(0) belongs to frames that begin <1Y and Record(1) to those that begin <2Y.
class BlackLevelPage : public blend_test::SimulatedPage<CKDBlackLevelDialog> {
protected:
    BlackLevelPage() : SimulatedPage(QUADRELLE_TEST_ADDRESS(152)) {}

    void SetUp() override
    {
        SimulatedApp::SetUp();
        // A failed ASSERT inside the base SetUp returns from that function alone, so without this
        // check the lines below would go on with an app that may not have been opened.
        if (HasFatalFailure())
            return;
        State().outputPresent[0] = 1;
        State().outputPresent[1] = 1;
        // The bands go into the record before SetChannel, which works out the zone buttons and
        // leak sides from them; widths written later show after another SetChannel.
        SetBands(0, kLeftBandOnly);
        ASSERT_TRUE(ShowPage(IDD_BLACK_LEVEL, 1000, 760));
        page_.SetChannel(0);
        ui_test::PumpPending();
        ClearRecord();
    }

    DeviceState& State() { return app_->m_deviceState; }
    ChannelState& Record(int channel = 0) { return State().outputChannels[channel]; }

    void SetBands(int channel, const int32_t (&widths)[4])
    {
        std::copy(std::begin(widths), std::end(widths), Record(channel).bandWidths);
    }

    HWND Item(int id) { return page_.GetDlgItem(id)->GetSafeHwnd(); }
    bool Visible(int id) { return ::IsWindowVisible(Item(id)) != FALSE; }
    bool Enabled(int id) { return ::IsWindowEnabled(Item(id)) != FALSE; }

    CString TextOf(int id)
    {
        CString text;
        page_.GetDlgItemText(id, text);
        return text;
    }

    // The notification goes to the page directly, without the button's own click handling, so a
    // check box would keep its state; ClickCheck is for those. It also reaches the page when the
    // button is hidden or disabled.
    void Click(int id)
    {
        page_.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
        ui_test::PumpPending();
    }

    // A check box clicked by the operator: it toggles, then notifies.
    void ClickCheck(int id)
    {
        ::SendMessageW(Item(id), BM_CLICK, 0, 0);
        ui_test::PumpPending();
    }

    void Spin(int id, int delta) { ui_test::SendSpinDelta(page_, id, delta); }

    void Key(UINT key)
    {
        ui_test::PostKey(page_.GetSafeHwnd(), key);
        ui_test::PumpPending();
    }

    // A point of the chart bitmap as the page sees it.
    void Mouse(UINT message, int chartX, int chartY, WPARAM flags = 0)
    {
        // Chart() and XOf() count from the corner of the chart bitmap, so the frame's corner is
        // added to get the client position a mouse message carries.
        const RECT& frame = page_.Layout().Frame();
        page_.SendMessage(message, flags, MAKELPARAM(frame.left + chartX, frame.top + chartY));
    }

    const RECT& Chart() { return page_.Layout().Chart(); }
    int XOf(int level) { return page_.Layout().XOfInput(level); }

    // Asks the simulator what it holds, which proves that a value arrived and was not merely
    // stored by the page. The parameters in sent go out at the front of the buffer that also takes
    // the answer: RBLV with {1} returns the thirteen zone values of segment 1. The command uses
    // the app's own link, so the tests compare AsciiFrames() before they read back.
    std::vector<int> ReadBack(const char* code, int board, std::vector<int> sent = {})
    {
        std::vector<int> values(sent);
        values.resize(16);
        const int count = app_->SendDeviceCommand(code, std::span<int>(values), static_cast<unsigned>(sent.size()),
                                                  board, 0, 0);
        // A negative count, cast to size_t, would ask for an enormous vector; taking it as 0 gives
        // an empty answer, which then fails the comparison.
        values.resize(static_cast<size_t>(std::max(count, 0)));
        return values;
    }
};

// Each band brings two buttons, 1552 and 1556 plus its side number from 0 to 3, and two
// neighbouring bands bring a corner button as well. Left and top give 1552, 1553, 1556, 1557 and
// corner 1548; right and bottom give 1554, 1555, 1558, 1559 and corner 1551. Button 1560, the
// non-blend zone, stays in every case, and a leak side is enabled just where its band has a width.
TEST_F(BlackLevelPage, ZoneButtonsFollowTheBands)
{
    struct Case {
        int32_t bands[4];
        std::vector<int> shown;
        std::vector<bool> leakSides;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {1560}, {false, false, false, false}},
        {{192, 0, 0, 0}, {1552, 1556, 1560}, {true, false, false, false}},
        {{192, 64, 0, 0}, {1548, 1552, 1553, 1556, 1557, 1560}, {true, true, false, false}},
        {{0, 0, 100, 100}, {1551, 1554, 1555, 1558, 1559, 1560}, {false, false, true, true}},
    };
    for (const Case& c : cases) {
        SetBands(0, c.bands);
        // Asking for another zone first lets the check below tell a real return from a zone that
        // was never left. The click reaches the page even where the bands hide this button.
        Click(IDC_BLACK_ZONE_FIRST + 8);
        page_.SetChannel(0);
        // Showing the channel again returns to the non-blend zone.
        EXPECT_EQ(kNonBlendZone, page_.GetZone());
        std::vector<int> shown;
        for (int id = IDC_BLACK_ZONE_FIRST; id <= IDC_BLACK_ZONE_NON_BLEND; ++id)
            if (Visible(id))
                shown.push_back(id);
        EXPECT_EQ(c.shown, shown) << c.bands[0] << "," << c.bands[1] << "," << c.bands[2] << "," << c.bands[3];
        std::vector<bool> leakSides;
        for (int side = 0; side < 4; ++side)
            leakSides.push_back(Enabled(IDC_BLACK_LEAK_SIDE_LEFT + side));
        EXPECT_EQ(c.leakSides, leakSides);
    }
    EXPECT_THAT(AsciiFrames(), IsEmpty());
}

// A press picks the segment and sends its test level, the middle of the segment: 28 for 24 to 32.
// Moves then set the level, and a move or key that leaves the level as it was sends nothing, so
// each drag below yields one TCRY and one WBLV however far the mouse goes past the chart.
TEST_F(BlackLevelPage, LevelDragStopsAtTheEndsAndSendsNothingThere)
{
    const int middle = (XOf(24) + XOf(32)) / 2;
    Mouse(WM_LBUTTONDOWN, middle, Chart().bottom - 2, MK_LBUTTON);
    EXPECT_EQ(1, page_.GetSelectedSegment());
    Mouse(WM_MOUSEMOVE, middle, Chart().top, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, middle, Chart().top - 10, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, middle, Chart().top - 10);
    Key(VK_UP);
    // Segment 1 runs from 24 to 31: its end reaches 128 with an offset of 97.
    EXPECT_EQ(97, Record().zoneTable[1][kNonBlendZone]);
    // WBLV carries the whole row of the segment, thirteen zone values with the non-blend zone
    // last, followed by the segment number: twelve zeros, 97, then 1.
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,TCRY,28,0>", "<1Y,WBLV,0,0,0,0,0,0,0,0,0,0,0,0,97,1>"));
    EXPECT_THAT(ReadBack("RBLV", 1, {1}), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 97));

    ClearRecord();
    Mouse(WM_LBUTTONDOWN, middle, Chart().bottom - 2, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, middle, Chart().bottom + 10, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, middle, Chart().bottom + 30, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, middle, Chart().bottom + 30);
    Key(VK_DOWN);
    EXPECT_EQ(0, Record().zoneTable[1][kNonBlendZone]);
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,TCRY,28,0>", "<1Y,WBLV,0,0,0,0,0,0,0,0,0,0,0,0,0,1>"));

    // The wheel steps the level of the selected segment.
    ClearRecord();
    // The high word holds the wheel's travel. Two notches in one message raise the level by 2 and
    // go out as one frame, not two.
    page_.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 2 * WHEEL_DELTA), 0);
    EXPECT_EQ(2, Record().zoneTable[1][kNonBlendZone]);
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,WBLV,0,0,0,0,0,0,0,0,0,0,0,0,2,1>"));
}

// With TCRY unanswered the link asks whether to reconnect, and IDCANCEL declines. Had the press
// still begun a drag, the move to the top would put 97 in the record and send a WBLV frame.
TEST_F(BlackLevelPage, APressWhoseTestLevelFailsStartsNoLevelDrag)
{
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("TCRY"));
    boxAnswer_ = IDCANCEL;
    const int middle = (XOf(24) + XOf(32)) / 2;
    Mouse(WM_LBUTTONDOWN, middle, Chart().bottom - 2, MK_LBUTTON);
    // The question was asked; the button went up to answer it.
    EXPECT_EQ(1u, boxes_.size());
    ClearRecord();
    Mouse(WM_MOUSEMOVE, middle, Chart().top);
    EXPECT_THAT(AsciiFrames(), IsEmpty());
    EXPECT_EQ(0, Record().zoneTable[1][kNonBlendZone]);
}

// A drag must not outlive the mouse capture, since the button's release may go to another window.
// Both kinds are tried: the level move would lead to 97, and the point move would pull point 8
// away from 80.
TEST_F(BlackLevelPage, DragsEndWhenTheCaptureGoes)
{
    const int middle = (XOf(24) + XOf(32)) / 2;
    struct Case {
        const char* name;
        POINT press;
        POINT move;
    };
    const Case cases[] = {
        {"level", {middle, Chart().bottom - 2}, {middle, Chart().top}},
        {"point", {XOf(80), Chart().bottom + 10}, {XOf(70), Chart().bottom + 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mouse(WM_LBUTTONDOWN, c.press.x, c.press.y, MK_LBUTTON);
        // Alt+Tab: the release goes to another window.
        ::SetCapture(host_);
        ::ReleaseCapture();
        ClearRecord();
        Mouse(WM_MOUSEMOVE, c.move.x, c.move.y);
        EXPECT_THAT(AsciiFrames(), IsEmpty());
    }
    EXPECT_EQ(0, Record().zoneTable[1][kNonBlendZone]);
    EXPECT_EQ(80, page_.Points()[8]);
}

// There are ten points, and the two ends, 0 and 90, stay out of the WLVT frame, which carries
// points 1 to 8. Point 8 follows the mouse up to 80 and holds there, although the mouse goes on to
// 90.
TEST_F(BlackLevelPage, PointEightReachesEightyNotEightyOne)
{
    Mouse(WM_LBUTTONDOWN, XOf(80), Chart().bottom + 10, MK_LBUTTON);
    EXPECT_EQ(8, page_.GetSelectedPoint());
    EXPECT_TRUE(page_.IsPointMode());
    Mouse(WM_MOUSEMOVE, XOf(76) + 1, Chart().bottom + 10, MK_LBUTTON);
    // Moves that leave the point on the same level send nothing, so the whole run of pixels gives
    // five frames, one for each level from 76 to 80.
    for (int x = XOf(76) + 1; x <= XOf(90); ++x)
        Mouse(WM_MOUSEMOVE, x, Chart().bottom + 10, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, XOf(90), Chart().bottom + 10);
    EXPECT_THAT(page_.Points(), ElementsAre(0, 24, 32, 40, 48, 56, 64, 72, 80, 90));
    const std::vector<std::string> frames = AsciiFrames();
    EXPECT_THAT(frames, ElementsAre("<1Y,WLVT,24,32,40,48,56,64,72,76>", "<1Y,WLVT,24,32,40,48,56,64,72,77>",
                                    "<1Y,WLVT,24,32,40,48,56,64,72,78>", "<1Y,WLVT,24,32,40,48,56,64,72,79>",
                                    "<1Y,WLVT,24,32,40,48,56,64,72,80>"));
    EXPECT_THAT(ReadBack("RLVT", 1), ElementsAre(24, 32, 40, 48, 56, 64, 72, 80));

    // In point mode the arrows move the point; it keeps two levels from its neighbour.
    ClearRecord();
    // Point 7 stands at 72, so point 8 can go down to 74: six presses take it from 80 to 74 and
    // send a frame each, and the last two do nothing.
    for (int i = 0; i < 8; ++i)
        Key(VK_LEFT);
    EXPECT_EQ(74, page_.Points()[8]);
    EXPECT_EQ(6u, AsciiFrames().size());
}

// The wait pumps messages, so that the page can act while the test waits. The lower bound of 1400
// ms shows that the selection outlasts the button's release, the upper one of 3300 ms that it then
// ends without any further input.
TEST_F(BlackLevelPage, PointSelectionEndsAfterAPauseInMoves)
{
    Mouse(WM_LBUTTONDOWN, XOf(72), Chart().bottom + 10, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, XOf(72), Chart().bottom + 10);
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(7, page_.GetSelectedPoint());
    EXPECT_TRUE(ui_test::PumpUntil([&] { return !page_.IsPointMode(); }, 5000));
    const DWORD elapsed = ::GetTickCount() - start;
    EXPECT_GE(elapsed, 1400u);
    EXPECT_LE(elapsed, 3300u);
    EXPECT_EQ(-1, page_.GetSelectedPoint());
    // Out of point mode the arrows choose segments again.
    Key(VK_RIGHT);
    EXPECT_EQ(2, page_.GetSelectedSegment());
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,TCRY,36,0>"));
}

// The page starts on segment 1 of nine, numbered 0 to 8, and the arrows wrap at both ends: left
// goes 1, 0, 8 and right goes from 8 back to 0. The test level follows to the middle of each
// segment, 12 for 0 to 24 and 85 for 80 to 90.
TEST_F(BlackLevelPage, ArrowKeysWalkTheSegmentsAndMoveTheTestLevel)
{
    Key(VK_LEFT);
    EXPECT_EQ(0, page_.GetSelectedSegment());
    Key(VK_LEFT);
    EXPECT_EQ(8, page_.GetSelectedSegment());
    Key(VK_RIGHT);
    EXPECT_EQ(0, page_.GetSelectedSegment());
    EXPECT_EQ(CString(L"12"), TextOf(IDC_BLACK_TEST_LEVEL));
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,TCRY,12,0>", "<1Y,TCRY,85,0>", "<1Y,TCRY,12,0>"));

    // With check box 1568 the test level stays.
    ClearRecord();
    ClickCheck(IDC_BLACK_TEST_FIXED);
    Key(VK_RIGHT);
    EXPECT_EQ(1, page_.GetSelectedSegment());
    EXPECT_EQ(CString(L"12"), TextOf(IDC_BLACK_TEST_LEVEL));
    EXPECT_TRUE(page_.IsDlgButtonChecked(IDC_BLACK_TEST_FIXED));
    EXPECT_THAT(AsciiFrames(), IsEmpty());
}

// The check box sets the last parameter of TCRY to 1 and opens the edit. A level belongs to the
// segment whose range holds it: 50 lies between 48 and 56, so it selects segment 4, and 10 lies
// below 24, so it selects segment 0.
TEST_F(BlackLevelPage, EnterInTheTestLevelSelectsItsSegment)
{
    ClickCheck(IDC_BLACK_TEST_CURRENT);
    EXPECT_TRUE(Enabled(IDC_BLACK_TEST_LEVEL));
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,TCRY,12,1>"));
    struct Case {
        const wchar_t* level;
        int segment;
        const char* frame;
    };
    const Case cases[] = {{L"50", 4, "<1Y,TCRY,50,1>"}, {L"10", 0, "<1Y,TCRY,10,1>"}};
    for (const Case& c : cases) {
        ClearRecord();
        page_.SetDlgItemText(IDC_BLACK_TEST_LEVEL, c.level);
        ::SetFocus(Item(IDC_BLACK_TEST_LEVEL));
        // Enter is posted and not sent, so that it passes through the message loop's translation.
        // By default a dialog takes Enter as IDOK; the visibility check at the end shows that the
        // page stays open.
        ui_test::PostKey(Item(IDC_BLACK_TEST_LEVEL), VK_RETURN);
        ui_test::PumpPending();
        EXPECT_EQ(c.segment, page_.GetSelectedSegment()) << c.frame;
        EXPECT_THAT(AsciiFrames(), ElementsAre(c.frame));
    }
    EXPECT_TRUE(page_.IsWindowVisible());
}

// The test level stops at 80, below the chart's last point of 90. Unlike a level drag, a spin at
// the limit sends its frame again, hence two equal TCRY frames. WLKT then carries the side, 0 for
// left, and that side's two widths.
TEST_F(BlackLevelPage, TestLevelSpinStopsAtTheEditsRange)
{
    ClickCheck(IDC_BLACK_TEST_CURRENT);
    ClearRecord();
    Spin(IDC_BLACK_TEST_SPIN, -100);
    Spin(IDC_BLACK_TEST_SPIN, -1);
    EXPECT_EQ(80, page_.GetTestLevel());
    EXPECT_EQ(CString(L"80"), TextOf(IDC_BLACK_TEST_LEVEL));
    // The controls still read, so the leak widths go out as typed.
    page_.SetDlgItemText(IDC_BLACK_LEAK_WIDTH_FIRST, L"10");
    page_.SetDlgItemText(IDC_BLACK_LEAK_WIDTH_FIRST + 1, L"20");
    Click(IDC_BLACK_LEAK_SET);
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,TCRY,80,1>", "<1Y,TCRY,80,1>", "<1Y,WLKT,0,10,20>"));
    EXPECT_THAT(BoxTexts(), IsEmpty());
}

// Widths of up to 256 are taken, so 300 is stopped before anything is sent and 256 goes through.
// The record follows the processor: it changes after an accepted command, be it from the button or
// a spin, and stays as it was when a value or a command is refused.
TEST_F(BlackLevelPage, LeakWidthsReachTheRecordOnlyWhenValidAndTaken)
{
    Record().leakPairs[0][0] = 5;
    Record().leakPairs[0][1] = 6;
    page_.SetChannel(0);
    EXPECT_EQ(CString(L"5"), TextOf(IDC_BLACK_LEAK_WIDTH_FIRST));

    page_.SetDlgItemText(IDC_BLACK_LEAK_WIDTH_FIRST, L"300");
    Click(IDC_BLACK_LEAK_SET);
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_BLEND_PARAMETER_OUT_OF_BOUNDS)));
    EXPECT_THAT(AsciiFrames(), IsEmpty());
    EXPECT_THAT(Record().leakPairs[0], ElementsAre(5, 6));

    ClearRecord();
    page_.SetDlgItemText(IDC_BLACK_LEAK_WIDTH_FIRST, L"40");
    page_.SetDlgItemText(IDC_BLACK_LEAK_WIDTH_FIRST + 1, L"256");
    Click(IDC_BLACK_LEAK_SET);
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,WLKT,0,40,256>"));
    EXPECT_THAT(Record().leakPairs[0], ElementsAre(40, 256));
    // Only the left pair changed; output 1 of the simulator has a right leak band.
    EXPECT_THAT(ReadBack("RLKT", 1), ElementsAre(40, 256, 0, 0, 48, 96, 0, 0));

    // A spin past 256 is refused; one within sends the pair.
    ClearRecord();
    Spin(IDC_BLACK_LEAK_SPIN_FIRST + 1, -1);
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_BLACK_SPIN_RANGE)));
    Spin(IDC_BLACK_LEAK_SPIN_FIRST, -1);
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,WLKT,0,41,256>"));

    // Refused by the processor: reported, and the record keeps what it had.
    ClearRecord();
    simulator_.ArmFault(procsim::Fault::Error(4).OnCommand("WLKT"));
    page_.SetDlgItemText(IDC_BLACK_LEAK_WIDTH_FIRST, L"7");
    Click(IDC_BLACK_LEAK_SET);
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(331)));
    EXPECT_THAT(Record().leakPairs[0], ElementsAre(41, 256));
}

// The check works on the text as it would be after the keystroke, caret included. A 5 typed before
// 12 would make 512, which is over the limit and is dropped with a message; typed after it, the
// same 5 makes 125 and passes.
TEST_F(BlackLevelPage, TypedLeakWidthsAreCheckedAsTheyWouldRead)
{
    const HWND edit = Item(IDC_BLACK_LEAK_WIDTH_FIRST);
    page_.SetDlgItemText(IDC_BLACK_LEAK_WIDTH_FIRST, L"12");
    ::SendMessageW(edit, EM_SETSEL, 0, 0);
    ui_test::PostChars(edit, L"5");
    ui_test::PumpPending();
    EXPECT_EQ(CString(L"12"), TextOf(IDC_BLACK_LEAK_WIDTH_FIRST));
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_BLACK_TYPED_RANGE)));

    ::SendMessageW(edit, EM_SETSEL, 2, 2);
    ui_test::PostChars(edit, L"5");
    ui_test::PumpPending();
    EXPECT_EQ(CString(L"125"), TextOf(IDC_BLACK_LEAK_WIDTH_FIRST));
    EXPECT_EQ(1u, boxes_.size());
}

// The fault hits one frame, so output 1 refuses and output 2 accepts. The refusal does not stop
// the round: both outputs get the operator's value, each record keeps what its own output took,
// and the box names the channel that failed. The switch for all goes back to off, as not every
// output is on.
TEST_F(BlackLevelPage, SwitchForAllOutputsSendsTheOperatorsValueToEach)
{
    simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("WBLE"));
    ClickCheck(IDC_BLACK_ENABLE_ALL);
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,WBLE,1>", "<2Y,WBLE,1>"));
    EXPECT_THAT(BoxTexts(), ElementsAre(CString(L"Failed to turn on the black level of channel 1!")));
    EXPECT_THAT(BoxCaptions(), ElementsAre(CString(L"Black level on or off")));
    EXPECT_FALSE(page_.IsDlgButtonChecked(IDC_BLACK_ENABLE_ALL));
    EXPECT_EQ(0, Record(0).blackLevelEnable);
    EXPECT_EQ(1, Record(1).blackLevelEnable);
    EXPECT_THAT(ReadBack("RBLE", 2), ElementsAre(1));

    // The current output's switch shows and changes its record.
    ClearRecord();
    page_.SetChannel(1);
    EXPECT_TRUE(page_.IsDlgButtonChecked(IDC_BLACK_ENABLE_CURRENT));
    EXPECT_EQ(CString(L"Turn off this channel's black level"), TextOf(IDC_BLACK_ENABLE_CURRENT));
    ClickCheck(IDC_BLACK_ENABLE_CURRENT);
    EXPECT_THAT(AsciiFrames(), ElementsAre("<2Y,WBLE,0>"));
    EXPECT_EQ(0, Record(1).blackLevelEnable);
    EXPECT_EQ(CString(L"Turn on this channel's black level"), TextOf(IDC_BLACK_ENABLE_CURRENT));

    simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("WBLE"));
    ClickCheck(IDC_BLACK_ENABLE_CURRENT);
    EXPECT_THAT(BoxTexts(), ElementsAre(CString(L"Failed to turn on the black level of this channel!")));
    EXPECT_FALSE(page_.IsDlgButtonChecked(IDC_BLACK_ENABLE_CURRENT));
    EXPECT_EQ(0, Record(1).blackLevelEnable);
}

// The page's own texts, the chart titles, the switch caption set at each
// channel refresh and the switches' failure boxes, are in the program's
// language, and the English page shows no Chinese and cuts no text.
TEST_F(BlackLevelPage, TextsAreInTheProgramsLanguage)
{
    struct Case {
        LANGID language;
        const wchar_t *title, *leftTitle, *switchOff, *allFailed, *currentFailed, *caption;
    };
    const Case cases[] = {
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"Outside the blend zones — black level",
         L"Left blend zone — black level", L"Turn off this channel's black level",
         L"Failed to turn on the black level of channel 1, 2!", L"Failed to turn off the black level of this channel!",
         L"Black level on or off"},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), L"非融合区 — 黑电平", L"左方融合区 — 黑电平",
         L"关闭当前通道黑电平功能", L"开启通道1、2黑电平功能失败！", L"关闭当前通道黑电平功能失败！", L"开启关闭黑电平功能"},
    };
    const LANGID previous = AfxGetUILanguage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        AfxSetUILanguage(c.language);
        // A window keeps the texts it was created with, so the page is destroyed and built again
        // after the language is set.
        page_.DestroyWindow();
        ASSERT_TRUE(ui_test::ShowModeless(page_, IDD_BLACK_LEVEL, CWnd::FromHandle(host_)));
        Record(0).blackLevelEnable = 1;
        page_.SetChannel(0);
        ui_test::PumpPending();
        EXPECT_EQ(CString(c.title), page_.ChartTitle());
        Click(IDC_BLACK_ZONE_FIRST + 4);
        EXPECT_EQ(CString(c.leftTitle), page_.ChartTitle());
        EXPECT_EQ(CString(c.switchOff), TextOf(IDC_BLACK_ENABLE_CURRENT));
        layout_check::Options options;
        options.englishUi = c.language == MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
        for (const auto& finding : layout_check::CheckWindow(page_.GetSafeHwnd(), L"black level page", options))
            ADD_FAILURE() << layout_check::Describe(finding);

        // Three WBLE frames follow, one from the current output's switch and one for each of the
        // two outputs from the switch for all. A fault for a single frame would let the later ones
        // through, so this one stays armed until ClearFaults.
        simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("WBLE").Times(procsim::kEveryFrame));
        ClearRecord();
        ClickCheck(IDC_BLACK_ENABLE_CURRENT);
        ClickCheck(IDC_BLACK_ENABLE_ALL);
        simulator_.ClearFaults();
        EXPECT_THAT(BoxTexts(), ElementsAre(CString(c.currentFailed), CString(c.allFailed)));
        EXPECT_THAT(BoxCaptions(), ElementsAre(CString(c.caption), CString(c.caption)));
    }
    AfxSetUILanguage(previous);
}

// The refused reset comes first: it uses up the fault, so the second click on the same button
// succeeds. The record is given values that differ from the defaults, so that one cleared too
// early would show.
TEST_F(BlackLevelPage, ResetClearsTheZoneOnlyWhenTheProcessorDid)
{
    const int32_t points[8] = {10, 20, 30, 40, 50, 60, 70, 80};
    std::copy(std::begin(points), std::end(points), Record().levelValues);
    Record().zoneTable[2][kNonBlendZone] = 5;
    // Zone 4 is the left blend zone, which is not the one shown, so a successful reset must leave
    // this value alone.
    Record().zoneTable[2][4] = 6;

    simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("RSTL"));
    Click(IDC_BLACK_RESET);
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_BLACK_RESET_FAILED)));
    EXPECT_THAT(BoxCaptions(), ElementsAre(Text(IDS_BLACK_RESET_CAPTION)));
    EXPECT_THAT(Record().levelValues, ElementsAreArray(points));
    EXPECT_EQ(5, Record().zoneTable[2][kNonBlendZone]);

    ClearRecord();
    Click(IDC_BLACK_RESET);
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,RSTL>"));
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_BLACK_RESET_OK)));
    EXPECT_THAT(page_.Points(), ElementsAre(0, 24, 32, 40, 48, 56, 64, 72, 80, 90));
    EXPECT_EQ(0, Record().zoneTable[2][kNonBlendZone]);
    // Only the zone shown is cleared.
    EXPECT_EQ(6, Record().zoneTable[2][4]);
}

// A switch or a reset that never reached the processor is told once, as
// the link tells it: "Device not connected!" without a connection, the
// reconnect question alone after a lost link. The page keeps what the
// processor holds.
TEST_F(BlackLevelPage, ASwitchOrResetThatNeverReachedTheProcessorIsToldOnce)
{
    const struct {
        const char* name;
        int control;
        const char* code;
    } actions[] = {
        {"switch for all outputs", IDC_BLACK_ENABLE_ALL, "WBLE"},
        {"switch for this output", IDC_BLACK_ENABLE_CURRENT, "WBLE"},
        {"reset", IDC_BLACK_RESET, "RSTL"},
    };
    const struct {
        const char* name;
        bool connected;
        UINT told;
    } links[] = {
        {"not connected", false, 346},
        {"link lost", true, 257},
    };
    Record(0).zoneTable[2][kNonBlendZone] = 5;
    for (const auto& action : actions) {
        for (const auto& link : links) {
            SCOPED_TRACE(std::string(action.name) + ", " + link.name);
            ClearRecord();
            if (link.connected) {
                simulator_.ArmFault(procsim::Fault::Silence().OnCommand(action.code));
                boxAnswer_ = IDCANCEL;
            } else {
                app_->m_connectKind = kConnectNone;
            }
            if (action.control == IDC_BLACK_RESET)
                Click(action.control);
            else
                ClickCheck(action.control);
            EXPECT_THAT(BoxTexts(), ElementsAre(Text(link.told)));
            EXPECT_FALSE(page_.IsDlgButtonChecked(action.control));
            EXPECT_EQ(0, Record(0).blackLevelEnable);
            EXPECT_EQ(0, Record(1).blackLevelEnable);
            EXPECT_EQ(5, Record(0).zoneTable[2][kNonBlendZone]);
            // The runs share one app and one simulator, so the connection kind, the box answer and
            // the faults go back to normal before the next.
            app_->m_connectKind = kConnectEthernet;
            boxAnswer_ = IDOK;
            simulator_.ClearFaults();
        }
    }
}

TEST_F(BlackLevelPage, AdvancedButtonAsksForTheLeakPointsFirst)
{
    // The simulated output has no light-leakage points.
    ui_test::PostClick(Item(IDC_BLACK_ADVANCED), POINT{5, 5});
    ui_test::PumpPending();
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,GLKL,0,0>"));
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(348)));
}

// The multi-point page tells a read or a send that failed once: a missing or
// lost link as the link tells it ("Device not connected!", or the reconnect
// question alone), a processor's refusal with the page's own message.
TEST_F(BlackLevelPage, TheLeakPointsPageTellsAFailureOnce)
{
    enum class Action { OpenPage, SendPoints };
    enum class Failure { NotConnected, Silent, Refused };
    const struct {
        const char* name;
        Action action;
        const char* code;
        Failure failure;
        UINT told;
    } cases[] = {
        {"counts, no connection", Action::OpenPage, "GLKL", Failure::NotConnected, 346},
        {"counts, link lost", Action::OpenPage, "GLKL", Failure::Silent, 257},
        {"widths, link lost", Action::OpenPage, "RLKW", Failure::Silent, 257},
        {"widths refused", Action::OpenPage, "RLKW", Failure::Refused, 331},
        {"send, no connection", Action::SendPoints, "WLKW", Failure::NotConnected, 346},
        {"send, link lost", Action::SendPoints, "WLKW", Failure::Silent, 257},
        {"send refused", Action::SendPoints, "WLKW", Failure::Refused, 284},
    };
    // Without points the page would stop at message 348 after GLKL, so the left side of output 1
    // gets ten and the RLKW cases can be reached.
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.FindOutput(1)->leakWidths[0] = std::vector<int>(10, 7); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRecord();
        switch (c.failure) {
        case Failure::NotConnected:
            app_->m_connectKind = kConnectNone;
            break;
        case Failure::Silent:
            simulator_.ArmFault(procsim::Fault::Silence().OnCommand(c.code));
            boxAnswer_ = IDCANCEL;
            break;
        case Failure::Refused:
            simulator_.ArmFault(procsim::Fault::Error(3).OnCommand(c.code));
            break;
        }
        if (c.action == Action::OpenPage) {
            ui_test::PostClick(Item(IDC_BLACK_ADVANCED), POINT{5, 5});
            ui_test::PumpPending();
        } else {
            // The page takes the widths to send, the side and the channel from the browser app's
            // shared fields, so they are filled before the call.
            CBrowserApp& context = GetBrowserApp();
            context.m_leakWidths = {5, 6, 7};
            context.m_leakSide = 0;
            context.m_leakChannel = 0;
            // As the page calls, from outside any window's handler.
            LeakPointsPage page;
            page.OnPageCall("SendCurPoints", {});
        }
        EXPECT_THAT(BoxTexts(), ElementsAre(Text(c.told)));
        app_->m_connectKind = kConnectEthernet;
        boxAnswer_ = IDOK;
        simulator_.ClearFaults();
    }
}

// A side's point count from the processor is held to what a side can have
// (8192), so a damaged count cannot keep the page reading blocks for ever.
TEST_F(BlackLevelPage, LeakPointCountsAreHeldToWhatASideCanHave)
{
    // 300 points pass as they are, while 9000 lies over the limit and must be cut to 8192. Side 1
    // is given none and reports 0.
    simulator_.EditProfile([](procsim::DeviceProfile& p) {
        p.FindOutput(1)->leakWidths[0] = std::vector<int>(300, 7);
        p.FindOutput(1)->leakWidths[2] = std::vector<int>(9000, 5);
    });
    CBlackLevelAdvSetDlg dlg;
    dlg.m_channel = 0;
    ASSERT_TRUE(dlg.ReadLeakPointCounts());
    EXPECT_EQ(300, dlg.GetPointCount(0));
    EXPECT_EQ(0, dlg.GetPointCount(1));
    EXPECT_EQ(8192, dlg.GetPointCount(2));
    std::vector<int32_t> widths;
    ClearRecord();
    EXPECT_TRUE(dlg.ReadLeakPoints(2, widths));
    EXPECT_EQ(8192u, widths.size());
    // 8192 points at 256 to a block make 32 frames.
    EXPECT_EQ(32u, AsciiFrames().size());
}

TEST_F(BlackLevelPage, ChartShowsTheSegmentsOfTheZone)
{
    const ui_test::WindowImage image = ui_test::CaptureScreen(page_.GetSafeHwnd());
    const RECT& frame = page_.Layout().Frame();
    // The background of the chart and a segment's fill inside it.
    EXPECT_EQ(RGB(90, 216, 250), image.At(frame.left + 5, frame.top + 5));
    // The sample is taken in the middle of segment 2 and three pixels above the chart's bottom,
    // where the fill is seen although the levels are 0.
    const int x = frame.left + (XOf(32) + XOf(40)) / 2;
    EXPECT_EQ(RGB(130, 120, 116), image.At(x, frame.top + Chart().bottom - 3));
    // The selected segment (1 at start) is drawn in its own colour.
    const int selected = frame.left + (XOf(24) + XOf(32)) / 2;
    EXPECT_EQ(RGB(10, 100, 200), image.At(selected, frame.top + Chart().bottom - 3));
    EXPECT_THAT(AsciiFrames(), IsEmpty());
}

} // namespace
