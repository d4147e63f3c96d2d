// The colour correction page and its chart on the virtual display against
// the in-process simulator: edits by mouse and keys upload the table and show
// the level, white reaches all three tables, reset, segment view, channels
// of their own, curves read at connection and the hidden test controls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "binary_frame.h"
#include "blend/ColorChartView.h"
#include "blend/KDColorCorrectDialog.h"
#include "controls/MsgTipDlg.h"
#include "core/DeviceBoardReader.h"
#include "core/OutputChannelReader.h"
#include "device/ConnectionWindow.h"
#include "resources/colour_ids.h"
#include "simulated_app.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// What a colour-table upload carried.
struct Upload {
    // Output number counted from 1, so channel 0 uploads to board 1.
    int board;
    int code;
    // Which tables the upload is for: 1 for red and 7 for red, green and blue together.
    unsigned parameter;
    std::string table;
};

// Each test starts with outputs 1 and 2 present, the page on channel 0 and an empty record. The
// helpers drive the chart through window messages, and the tests then compare the chart's tables,
// the frames sent and the simulated board's curves.
class ColourPage : public blend_test::SimulatedPage<CKDColorCorrectDialog> {
protected:
    ColourPage() : SimulatedPage(QUADRELLE_TEST_ADDRESS(151)) {}

    void SetUp() override
    {
        SimulatedApp::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the failure has
        // to be checked here before the page is opened.
        if (HasFatalFailure())
            return;
        State().outputPresent[0] = 1;
        State().outputPresent[1] = 1;
        ASSERT_TRUE(ShowPage(IDD_COLOR_CORRECT, 1000, 760));
        page_.SetChannel(0);
        ui_test::PumpPending();
        // Drops whatever opening the page and choosing the channel sent, so that the tests can
        // compare the complete list of frames.
        ClearRecord();
    }

    DeviceState& State() { return app_->m_deviceState; }
    CColorChartView& Chart() { return *page_.GetChart(); }
    // This refers to the chart's live tables for the current channel. Copy the result to keep a
    // state from before an edit.
    const ColourTableSet& Tables() { return Chart().Tables(Chart().GetChannel()); }

    void Mouse(UINT message, CPoint point, WPARAM flags = 0)
    {
        // SendMessage returns after the chart has handled the message, so a sequence of calls runs
        // in order. The point is in the chart's client coordinates.
        Chart().SendMessage(message, flags, MAKELPARAM(point.x, point.y));
    }

    CPoint HandleCentre(int handle)
    {
        // The centre depends on the view and on the current table, so a handle that was dragged
        // has to be looked up again.
        const ChartSelection view = Chart().Selection();
        return HandlePoint(Chart().PlotRect(), Tables()[view.colour], view, handle);
    }

    // Presses handle `handle`, moves to the height of `level` and lets go.
    void Drag(int handle, int level)
    {
        // Taken before the press, because the handle moves with the edit. The pointer keeps its x
        // and only changes height.
        const CPoint from = HandleCentre(handle);
        const CPoint to(from.x, LevelY(Chart().PlotRect(), level));
        Mouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, to, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, to);
        ui_test::PumpPending();
    }

    void ClickHandle(int handle)
    {
        Mouse(WM_LBUTTONDOWN, HandleCentre(handle), MK_LBUTTON);
        Mouse(WM_LBUTTONUP, HandleCentre(handle));
    }

    // A click on one of the chart's own buttons; the mouse comes over it first.
    void ClickButton(int id)
    {
        const CPoint centre = CRect(Chart().Button(id).rect).CenterPoint();
        Mouse(WM_MOUSEMOVE, centre);
        Mouse(WM_LBUTTONDOWN, centre, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, centre);
        ui_test::PumpPending();
    }

    // A hidden control of the page, clicked as its handler would see it.
    void ClickControl(int id)
    {
        // A sent WM_COMMAND does not change the button's own state, so the check is set first for
        // a handler that reads it. The button stays checked afterwards.
        page_.CheckDlgButton(id, BST_CHECKED);
        page_.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(page_.GetDlgItem(id)->GetSafeHwnd()));
    }

    void OfferSegmentEditing(int channel)
    {
        // In these tests the value 1 is what makes the section button and the double click take
        // effect; before it is set, both are ignored.
        State().outputChannels[channel].function519Unsupported = 1;
        Chart().Invalidate();
        ui_test::PumpPending();
    }

    std::vector<Upload> Uploads() const
    {
        std::vector<Upload> uploads;
        for (const std::string& bytes : BinaryFrames()) {
            const auto outer = procsim::Parse(bytes);
            // An upload is a frame carried inside another: the outer one addresses the board and
            // the inner one holds code, parameter and table. Frames that do not parse at both
            // levels are skipped, and `inner` can only be set when `outer` is, so reading `outer`
            // below is valid.
            const auto inner = outer ? procsim::Parse(outer->payload) : std::nullopt;
            if (inner)
                uploads.push_back({static_cast<int>(outer->address & 0xFFFF), inner->code, inner->address,
                                   inner->payload});
        }
        return uploads;
    }

    // The simulated board's red, green or blue table.
    std::string BoardTable(int output, int colour)
    {
        // The profile is kept in a local because `curves` refers into it.
        const procsim::DeviceProfile profile = simulator_.Profile();
        const std::vector<std::uint8_t>& curves = profile.outputs[output - 1].colourCurves;
        // The board holds red, green and blue one after another, 256 bytes each, so blue starts at
        // 512. There is no white table to ask for; `output` counts from 1.
        return std::string(curves.begin() + colour * 256, curves.begin() + colour * 256 + 256);
    }

    static std::string Bytes(const ColourTable& table)
    {
        // Each entry is narrowed to one byte, so the comparison is only meaningful for levels from
        // 0 to 255.
        return std::string(table.begin(), table.end());
    }
};

TEST_F(ColourPage, LinearDragUploadsTheTableAndShowsTheLevel)
{
    ClickHandle(0);
    // A click without movement shows the handle's level and uploads nothing; 256 marks the colours
    // that are not shown.
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,TCLR,0,0,0,0,256,256,0>"));

    ClearRecord();
    Drag(8, 200);
    const ColourTable& red = Tables()[kChartRed];
    EXPECT_EQ(200, red[255]);
    EXPECT_EQ(100, red[128]);
    EXPECT_EQ(0, red[0]);
    // The press shows the level the handle had, and the drag then shows the new one. The whole
    // gesture makes a single upload.
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,TCLR,255,0,0,255,256,256,0>", "<1Y,TCLR,200,0,0,255,256,256,0>"));
    const std::vector<Upload> uploads = Uploads();
    ASSERT_EQ(1u, uploads.size());
    EXPECT_EQ(1, uploads[0].board);
    EXPECT_EQ(8, uploads[0].code);
    EXPECT_EQ(1u, uploads[0].parameter);
    EXPECT_EQ(Bytes(red), uploads[0].table);
    EXPECT_EQ(Bytes(red), BoardTable(1, kChartRed));

    // A handle that is not drawn is selected and shown, but does not move.
    ClearRecord();
    Drag(3, 150);
    // Handle 3 stands for position 95, where the ramp just made holds 200 * 95 / 255 = 74.5, cut
    // to 74.
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,TCLR,74,0,0,95,256,256,0>"));
    EXPECT_THAT(Uploads(), IsEmpty());
    EXPECT_EQ(200, Tables()[kChartRed][255]);
}

TEST_F(ColourPage, APressWhoseTestColourFailsStartsNoDrag)
{
    // The simulator leaves the test colour unanswered, and IDCANCEL declines the question that
    // follows.
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("TCLR"));
    boxAnswer_ = IDCANCEL;
    const CPoint handle = HandleCentre(8);
    Mouse(WM_LBUTTONDOWN, handle, MK_LBUTTON);
    // The question was asked; the button went up to answer it.
    EXPECT_EQ(1u, boxes_.size());
    // Sent without MK_LBUTTON. If the failed press had started a drag, this move would edit the
    // table.
    Mouse(WM_MOUSEMOVE, CPoint(handle.x, LevelY(Chart().PlotRect(), 100)));
    EXPECT_THAT(Uploads(), IsEmpty());
    EXPECT_EQ(IdentityTable(), Tables()[kChartRed]);
}

TEST_F(ColourPage, NothingAPressBeganOutlivesTheLostCapture)
{
    struct Case {
        const char* name;
        std::function<void()> press;
        // Runs after the capture is lost and does what would finish the gesture if the chart still
        // remembered the press: a move for the drag, a click elsewhere for the button.
        std::function<void()> after;
    };
    const Case cases[] = {
        {"handle drag", [this] { Mouse(WM_LBUTTONDOWN, HandleCentre(8), MK_LBUTTON); },
         [this] { Mouse(WM_MOUSEMOVE, CPoint(HandleCentre(8).x, LevelY(Chart().PlotRect(), 100))); }},
        {"reset button",
         [this] {
             const CPoint centre = CRect(Chart().Button(CColorChartView::kButtonReset).rect).CenterPoint();
             Mouse(WM_MOUSEMOVE, centre);
             Mouse(WM_LBUTTONDOWN, centre, MK_LBUTTON);
         },
         [this] { ClickHandle(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.press();
        // Alt+Tab: the release goes to another window.
        ::SetCapture(host_);
        ::ReleaseCapture();
        // The press itself may have sent a test colour, so the record is emptied before the part
        // under test.
        ClearRecord();
        c.after();
        ui_test::PumpPending();
        EXPECT_THAT(Uploads(), IsEmpty());
        // Only the reset command is ruled out, because clicking handle 0 in the second case sends
        // a test colour of its own.
        EXPECT_THAT(AsciiFrames(), Not(Contains(HasSubstr("RSTC"))));
        EXPECT_EQ(IdentityTable(), Tables()[kChartRed]);
        EXPECT_FALSE(Chart().Button(CColorChartView::kButtonReset).pressed);
    }
}

TEST_F(ColourPage, SectionEditingWhereTheOutputOffersIt)
{
    // Section editing is not offered yet, so the click must leave the mode as it is.
    ClickButton(CColorChartView::kButtonSection);
    EXPECT_FALSE(Chart().Selection().sectionEditing);

    OfferSegmentEditing(0);
    ClickButton(CColorChartView::kButtonSection);
    EXPECT_TRUE(Chart().Selection().sectionEditing);
    EXPECT_TRUE(Chart().Button(CColorChartView::kButtonSection).checked);
    EXPECT_FALSE(Chart().Button(CColorChartView::kButtonLinear).checked);

    Drag(1, 100);
    const ColourTable& red = Tables()[kChartRed];
    for (int k = 0; k < 32; ++k) {
        EXPECT_EQ(100 * k / 31, red[k]) << k;
        // Gives the floor without floating point: the numerator is never positive, so subtracting
        // 30 before the truncating division rounds down. At k = 1, -67 / 31 is -2 and entry 33
        // holds 98; at k = 0, -30 / 31 is 0 and entry 32 holds 100.
        EXPECT_EQ(100 + (-37 * k - 30) / 31, red[32 + k]) << k;
    }
    EXPECT_EQ(64, red[64]);

    ClickButton(CColorChartView::kButtonLinear);
    EXPECT_FALSE(Chart().Selection().sectionEditing);
    EXPECT_TRUE(Chart().Button(CColorChartView::kButtonLinear).checked);
}

TEST_F(ColourPage, WhiteDragWritesRedGreenAndBlue)
{
    // The colour numbers double as the ids of the chart's colour buttons.
    ClickButton(kChartWhite);
    ASSERT_EQ(kChartWhite, CColorChartView::GetSelectedColour());
    Drag(0, 20);
    const ColourTableSet& tables = Tables();
    EXPECT_EQ(20, tables[kChartWhite][0]);
    for (int c = kChartRed; c < kChartWhite; ++c)
        EXPECT_EQ(tables[kChartWhite], tables[c]) << c;
    const std::vector<Upload> uploads = Uploads();
    ASSERT_EQ(1u, uploads.size());
    EXPECT_EQ(7u, uploads[0].parameter);
    // The payload is the white table three times, which is why each of the board's three tables
    // must match it below.
    EXPECT_EQ(Bytes(tables[kChartWhite]) + Bytes(tables[kChartWhite]) + Bytes(tables[kChartWhite]),
              uploads[0].table);
    for (int c = kChartRed; c < kChartWhite; ++c)
        EXPECT_EQ(Bytes(tables[kChartWhite]), BoardTable(1, c)) << c;
    // White shows its level and position in all three places, where a single colour has 256 for
    // the other two.
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,TCLR,0,0,0,0,0,0,0>", "<1Y,TCLR,20,20,20,0,0,0,0>"));
}

TEST_F(ColourPage, ResetRestoresTheTableAndResetsTheProcessor)
{
    Drag(8, 200);
    ClearRecord();
    ClickButton(CColorChartView::kButtonReset);
    EXPECT_EQ(IdentityTable(), Tables()[kChartRed]);
    // The reset command carries the colour number, 0 for red and 2 for blue. The processor resets
    // its own table, so the chart restores its copy without an upload.
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,RSTC,0>"));
    EXPECT_THAT(Uploads(), IsEmpty());
    EXPECT_THAT(BoxTexts(), IsEmpty());

    ClickButton(kChartBlue);
    ClearRecord();
    ClickButton(CColorChartView::kButtonReset);
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,RSTC,2>"));
}

// A reset the processor did not make leaves the chart as the processor
// holds it; a refusal or any other answer than the acknowledgement is told
// as the reset's failure, a missing or lost link as the link tells it, once.
TEST_F(ColourPage, AResetNotMadeKeepsTheChart)
{
    const struct {
        const char* name;
        std::function<void()> arrange;
        // The complete list of boxes expected, so a failure that is told twice also fails the
        // test.
        std::vector<CString> told;
    } cases[] = {
        {"refused", [this] { simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("RSTC")); },
         {Text(IDS_CHART_RESET_FAILED)}},
        {"an error without a code", [this] { simulator_.ArmFault(procsim::Fault::Error(-1).OnCommand("RSTC")); },
         {Text(IDS_CHART_RESET_FAILED)}},
        {"an answer with values",
         [this] { simulator_.ArmFault(procsim::Fault::Answer("<1Y,RSTC,0,1>").OnCommand("RSTC")); },
         {Text(IDS_CHART_RESET_FAILED)}},
        {"not connected", [this] { app_->m_connectKind = kConnectNone; }, {Text(346)}},
        {"link lost",
         [this] {
             simulator_.ArmFault(procsim::Fault::Silence().OnCommand("RSTC"));
             boxAnswer_ = IDCANCEL;
         },
         {Text(257)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves the table away from identity; otherwise a chart that was reset by mistake would
        // look unchanged.
        Drag(8, 200);
        // A copy, since Tables() would follow any change the reset makes.
        const ColourTableSet dragged = Tables();
        ClearRecord();
        c.arrange();
        ClickButton(CColorChartView::kButtonReset);
        EXPECT_EQ(dragged, Tables());
        EXPECT_EQ(c.told, BoxTexts());
        // Undoes what the case arranged, because the next one begins with a drag that needs the
        // connection.
        app_->m_connectKind = kConnectEthernet;
        boxAnswer_ = IDOK;
    }
}

TEST_F(ColourPage, DoubleClickOpensASegmentWhereOffered)
{
    const CRect plot = Chart().PlotRect();
    // Level 80 lies in the third column, levels 64 to 95, which is segment 2.
    const CPoint third(LinearX(plot, 80), plot.CenterPoint().y);
    Mouse(WM_LBUTTONDBLCLK, third);
    EXPECT_FALSE(Chart().Selection().segmentMode);

    OfferSegmentEditing(0);
    Mouse(WM_LBUTTONDBLCLK, third);
    ui_test::PumpPending();
    ASSERT_TRUE(Chart().Selection().segmentMode);
    EXPECT_EQ(2, Chart().Selection().segment);
    EXPECT_FALSE(Chart().Selection().sectionEditing);

    Drag(5, 10);
    ColourTable expected = IdentityTable();
    // Segment 2, handle 5: 2 * 32 + 5 = 69. The other entries stay at identity, since a segment
    // handle sets one level and makes no ramp.
    expected[69] = 10;
    EXPECT_EQ(expected, Tables()[kChartRed]);

    // Reset in the segment resets it alone here, the whole colour on the processor.
    Drag(31, 0);
    ClearRecord();
    ClickButton(CColorChartView::kButtonReset);
    // The segment held two edits, at entries 69 and 95, and the reset has to undo both.
    EXPECT_EQ(IdentityTable(), Tables()[kChartRed]);
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,RSTC,0>"));

    // In segment mode a double click leads back to the whole curve, with handle 0 selected.
    Mouse(WM_LBUTTONDBLCLK, third);
    EXPECT_FALSE(Chart().Selection().segmentMode);
    EXPECT_EQ(0, Chart().Selection().handle);
}

TEST_F(ColourPage, UpAndDownStepTheSelectedHandleEnterAndEscapeDoNothing)
{
    ClickHandle(8);
    ClearRecord();
    // The keys are queued and handled in this order by the pump below: 255 goes to 254, 253 and
    // back to 254, with Enter and Escape in between changing nothing.
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE, VK_UP})
        ui_test::PostKeyDown(page_.GetSafeHwnd(), key);
    ui_test::PumpPending();
    EXPECT_EQ(254, Tables()[kChartRed][255]);
    // The ramp follows the end handle: 254 * 128 / 255 = 127.5, cut to 127.
    EXPECT_EQ(127, Tables()[kChartRed][128]);
    // Each of the three steps uploads the table and shows the level; steps are not merged.
    EXPECT_EQ(3u, Uploads().size());
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,TCLR,254,0,0,255,256,256,0>", "<1Y,TCLR,253,0,0,255,256,256,0>",
                                           "<1Y,TCLR,254,0,0,255,256,256,0>"));
    // Enter and Escape close a dialog by default, so the page has to be still open.
    EXPECT_TRUE(page_.IsWindowVisible());
}

// What the link asks of the correction window after a lost exchange: the
// connection goes, as the window drops it.
class DroppingConnectionWindow : public IConnectionWindow {
public:
    explicit DroppingConnectionWindow(CQUADRELLEApp& app) : m_app(app) {}
    void Disconnect() override
    {
        calls.push_back("Disconnect");
        // The transport is really closed, so the key that follows meets a missing connection.
        m_app.m_deviceLink.CloseTransport(m_app.m_connectKind);
    }
    void ShowConnectionDialog() override { calls.push_back("ShowConnectionDialog"); }

    // The calls in the order they came; the test expects Disconnect before ShowConnectionDialog.
    std::vector<std::string> calls;

private:
    CQUADRELLEApp& m_app;
};

// Each key is an operation of its own: a key that loses the link tells it
// once, as the sender that lost it tells it, and the next key is told on
// its own.
TEST_F(ColourPage, EachKeyIsAnOperationOfItsOwn)
{
    const struct {
        const char* name;
        procsim::Fault fault;
        std::vector<CString> toldAtTheKey;
        // What the connection window was asked to do. A lost upload goes there and shows no box; a
        // lost test colour asks in a box, and declining leaves the window uncalled.
        std::vector<std::string> offered;
        // Empty in the second case: the link is still there and the fault has been used up, so the
        // next key works normally.
        std::vector<CString> toldAtTheNextKey;
    } cases[] = {
        {"upload lost", procsim::Fault::Silence().OnBinaryCode(0x08), {}, {"Disconnect", "ShowConnectionDialog"},
         {Text(346)}},
        {"level lost, reconnection declined", procsim::Fault::Silence().OnCommand("TCLR"), {Text(257)}, {}, {}},
    };
    boxAnswer_ = IDCANCEL;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DroppingConnectionWindow window(*app_);
        // The hook hands out a pointer to a local of this loop pass, so it has to be taken out
        // again before the pass ends.
        app_->m_deviceLink.SetConnectionWindowHook([&] { return &window; });
        // The lost upload leaves the application disconnected, and the next case needs a working
        // link to select its handle.
        if (app_->m_connectKind == kConnectNone)
            ConnectAppTcp(address_);
        ClickHandle(8);
        ClearRecord();
        simulator_.ArmFault(c.fault);
        ui_test::PostKeyDown(page_.GetSafeHwnd(), VK_DOWN);
        ui_test::PumpPending();
        EXPECT_EQ(c.toldAtTheKey, BoxTexts());
        EXPECT_EQ(c.offered, window.calls);
        // Separates the boxes of the first key from those of the second.
        boxes_.clear();
        ui_test::PostKeyDown(page_.GetSafeHwnd(), VK_DOWN);
        ui_test::PumpPending();
        EXPECT_EQ(c.toldAtTheNextKey, BoxTexts());
        app_->m_deviceLink.SetConnectionWindowHook({});
        simulator_.ClearFaults();
    }
}

// Without a connection no edit reaches the processor: each is told once,
// however many steps it made or outputs it addressed, and the chart keeps
// the tables the processor holds.
TEST_F(ColourPage, WithoutAConnectionEditsAreToldOnceAndTheTablesKept)
{
    const struct {
        const char* name;
        std::function<void()> edit;
    } cases[] = {
        {"drag",
         [this] {
             const CPoint from = HandleCentre(8);
             Mouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
             // Two steps in one drag, which together may be told only once.
             for (int level : {200, 150})
                 Mouse(WM_MOUSEMOVE, CPoint(from.x, LevelY(Chart().PlotRect(), level)), MK_LBUTTON);
             Mouse(WM_LBUTTONUP, from);
         }},
        {"key", [this] { ui_test::PostKeyDown(page_.GetSafeHwnd(), VK_DOWN); }},
        {"blend band mode of two outputs", [this] { ClickControl(IDC_COLOR_BAND_CANCEL); }},
    };
    // Selects the handle while the link still works, since the key case acts on the selected
    // handle.
    ClickHandle(8);
    app_->m_connectKind = kConnectNone;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRecord();
        c.edit();
        ui_test::PumpPending();
        EXPECT_THAT(BoxTexts(), ElementsAre(Text(346)));
        // Each case has to leave the tables at identity, which also gives the next case its
        // starting point.
        EXPECT_EQ(IdentityTables(), Tables());
        EXPECT_THAT(Uploads(), IsEmpty());
    }
}

// Outputs that refuse the blend-band mode are named in one box.
TEST_F(ColourPage, OutputsRefusingTheBlendBandModeAreToldTogether)
{
    State().outputPresent[2] = 1;
    // A fault armed without Times answers one frame only, so without kEveryFrame just the first
    // output would refuse.
    simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("CRBD").Times(procsim::kEveryFrame));
    ClickControl(IDC_COLOR_BAND_CANCEL);
    // A refusal does not stop the round: the remaining outputs are still asked, and the box comes
    // after all of them.
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,CRBD,2>", "<2Y,CRBD,2>", "<3Y,CRBD,2>"));
    EXPECT_THAT(BoxTexts(), ElementsAre(CString(L"Failed to switch off the fusion band of projector 1, 2, 3!")));
}

TEST_F(ColourPage, ChannelAbove206EditsItsOwnTables)
{
    simulator_.EditProfile([](procsim::DeviceProfile& p) {
        procsim::OutputBoard board;
        board.number = 301;
        p.outputs.push_back(board);
    });
    // Presence is indexed by channel, counted from 0, while the board number is one higher:
    // channel 300 is board 301.
    State().outputPresent[300] = 1;
    page_.SetChannel(300);
    ui_test::PumpPending();
    ClearRecord();
    Drag(8, 200);
    EXPECT_EQ(200, Chart().Tables(300)[kChartRed][255]);
    EXPECT_EQ(IdentityTables(), Chart().Tables(0));
    ASSERT_FALSE(AsciiFrames().empty());
    // The press sent a frame of its own first, so the dragged level is in the last one.
    EXPECT_EQ("<301Y,TCLR,200,0,0,255,256,256,0>", AsciiFrames().back());
    ASSERT_EQ(1u, Uploads().size());
    EXPECT_EQ(301, Uploads()[0].board);
}

TEST_F(ColourPage, CurvesReadAtConnectionAreShown)
{
    CDeviceBoardReader boards(*app_, nullptr);
    for (int c = 0; c < kPresenceTableSize; ++c)
        State().outputChannels[c].readOk = State().inputChannels[c].readOk = 1;
    ASSERT_TRUE(boards.ReadDeviceBoards());
    ASSERT_TRUE(boards.ReadScreenWalls());
    ASSERT_TRUE(COutputChannelReader(*app_).ReadOutputChannels()) << ::testing::PrintToString(BoxTexts());
    // Never read: whatever the record holds, the channel starts as identity.
    auto& unread = State().outputChannels[5].colourCurves[kChartRed];
    std::fill(std::begin(unread), std::end(unread), uint8_t{9});
    page_.SelectFirstChannel();
    page_.RefreshChannel();
    EXPECT_EQ(0, page_.GetChannel());

    page_.SetChannel(1);
    ui_test::PumpPending();
    const ColourTableSet& two = Chart().Tables(1);
    // Output 2 has a red curve of its own, raised by 8 and ending at 255. White entry 0 is 2, the
    // floored average of 8, 0 and 0.
    EXPECT_EQ(8, two[kChartRed][0]);
    EXPECT_EQ(255, two[kChartRed][250]);
    EXPECT_EQ(0, two[kChartBlue][5]);
    EXPECT_EQ(2, two[kChartWhite][0]);
    EXPECT_EQ(100, two[kChartWhite][100]);
    EXPECT_EQ(IdentityTables(), Chart().Tables(2));
    page_.SetChannel(5);
    EXPECT_EQ(IdentityTables(), Chart().Tables(5));

    // On screen: the red curve starts at level 8.
    page_.SetChannel(1);
    const CRect plot = Chart().PlotRect();
    const ui_test::WindowImage image = ui_test::CaptureScreen(Chart().GetSafeHwnd());
    // With an identity curve this colour would be at level 100; the raised curve puts it 8 levels
    // higher.
    EXPECT_EQ(RGB(255, 50, 50), image.At(LinearX(plot, 100), LevelY(plot, 108)));
    EXPECT_EQ(RGB(255, 50, 50), image.At(LinearX(plot, 20), LevelY(plot, 28)));

    // Edits stay with the channel; a new connection brings the curves read.
    Drag(8, 200);
    page_.SetChannel(0);
    page_.SetChannel(1);
    // Changing channels does not reload the curves, so the edit is still there; RefreshChannel
    // replaces it with the curve that was read, whose last entry is 255.
    EXPECT_EQ(200, Chart().Tables(1)[kChartRed][255]);
    page_.RefreshChannel();
    page_.SetChannel(1);
    EXPECT_EQ(255, Chart().Tables(1)[kChartRed][255]);
}

TEST_F(ColourPage, InitialisationMovesPageAndChartToTheFirstPresentOutput)
{
    State().outputPresent[0] = State().outputPresent[1] = 0;
    State().outputPresent[2] = 1;
    page_.SelectFirstChannel();
    EXPECT_EQ(2, page_.GetChannel());
    // SelectFirstChannel moves the page only. The chart stays on its old channel until
    // RefreshChannel brings it along.
    EXPECT_EQ(0, Chart().GetChannel());
    page_.RefreshChannel();
    EXPECT_EQ(2, Chart().GetChannel());
    Drag(8, 100);
    EXPECT_EQ("<3Y,TCLR,100,0,0,255,256,256,0>", AsciiFrames().back());
}

TEST_F(ColourPage, SetChannelCurveDerivesWhiteFromTheStoredTables)
{
    ColourTable values = IdentityTable();
    values.fill(90);
    page_.SetChannelCurve(values.data(), kChartGreen, 0);
    // The zeros passed for white must be ignored: white entry 0 is (0 + 90 + 0) / 3 = 30 and entry
    // 150 is (150 + 90 + 150) / 3 = 130.
    values.fill(0);
    page_.SetChannelCurve(values.data(), kChartWhite, 0);
    EXPECT_EQ(90, Tables()[kChartGreen][0]);
    EXPECT_EQ(30, Tables()[kChartWhite][0]);
    EXPECT_EQ(130, Tables()[kChartWhite][150]);
    // Setting a curve this way fills the chart's tables only and sends nothing to the processor.
    EXPECT_THAT(AsciiFrames(), IsEmpty());
    EXPECT_THAT(Uploads(), IsEmpty());
}

TEST_F(ColourPage, HiddenTestAndBlendBandControls)
{
    ClickControl(IDC_COLOR_TEST_ENVIRONMENT);
    EXPECT_EQ(1, Chart().m_testMode);
    EXPECT_THAT(AsciiFrames(), IsEmpty());

    ClickControl(IDC_COLOR_TEST_WHITE);
    ClickControl(IDC_COLOR_TEST_WHITE);
    EXPECT_EQ(2, Chart().m_testMode);
    // Two clicks, one frame: choosing the mode that is already set sends nothing. The last value,
    // 1, marks the test mode.
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,TCLR,0,0,0,0,0,0,1>"));

    ClearRecord();
    // Armed for a single frame, so output 1 refuses and output 2 accepts, and the box names only
    // projector 1.
    simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("CRBD"));
    ClickControl(IDC_COLOR_BAND_CANCEL);
    ClickControl(IDC_COLOR_BAND_CANCEL);
    EXPECT_EQ(2, Chart().m_blendBandMode);
    // One round for two clicks, because the second finds the mode already at 2.
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,CRBD,2>", "<2Y,CRBD,2>"));
    EXPECT_THAT(BoxTexts(), ElementsAre(CString(L"Failed to switch off the fusion band of projector 1!")));
}

TEST_F(ColourPage, TipShowsTheHandleUnderTheMouse)
{
    // Where the tip goes for a pointer at `point`: below right of it, moved
    // up and to its left where it would pass the chart's edges.
    const auto expectedCorner = [&](CPoint point, CSize size) {
        CPoint at = point;
        Chart().ClientToScreen(&at);
        at.Offset(15, 20);
        CRect chart;
        Chart().GetWindowRect(&chart);
        // Lifts the tip so that its lower edge ends 5 px above the chart's.
        if (at.y + size.cy > chart.bottom)
            at.y -= at.y + size.cy - chart.bottom + 5;
        // Puts the tip's right edge 15 px left of the pointer, since the offset of 15 is already
        // in at.x.
        if (at.x + size.cx > chart.right)
            at.x -= size.cx + 30;
        return at;
    };
    // Handle 4 comes last because the checks after the loop look at where the tip was left.
    for (int handle : {1, 7, 4}) {
        const CPoint centre = HandleCentre(handle);
        Mouse(WM_MOUSEMOVE, centre);
        CMsgTipDlg* tip = Chart().GetTip();
        ASSERT_NE(nullptr, tip);
        EXPECT_TRUE(tip->IsWindowVisible()) << handle;
        CRect placed;
        tip->GetWindowRect(&placed);
        EXPECT_EQ(expectedCorner(centre, placed.Size()), placed.TopLeft()) << handle;
    }
    CRect placed;
    Chart().GetTip()->GetWindowRect(&placed);
    CPoint centre = HandleCentre(4);
    Chart().ClientToScreen(&centre);
    // Checked against plain numbers, independent of the helper above, so that at least one handle
    // is known to use the unshifted place.
    EXPECT_EQ(centre + CSize(15, 20), placed.TopLeft()) << "handle 4 has room below right";

    // The identity curve runs near the middle of the plot, so 150 px above it there is no handle
    // and the tip must go.
    Mouse(WM_MOUSEMOVE, Chart().PlotRect().CenterPoint() + CSize(0, -150));
    EXPECT_FALSE(Chart().GetTip()->IsWindowVisible());
}

TEST_F(ColourPage, PaintShowsTheSelectedColour)
{
    const CRect plot = Chart().PlotRect();
    ui_test::WindowImage image = ui_test::CaptureScreen(Chart().GetSafeHwnd());
    // On the identity curve level 100 has the value 100, so this point lies on the curve itself.
    EXPECT_EQ(RGB(255, 50, 50), image.At(LinearX(plot, 100), LevelY(plot, 100)));
    const CRect red = Chart().Button(kChartRed).rect;
    EXPECT_EQ(RGB(255, 0, 0), image.At(red.left + 2, red.top + 2));
    // The plot ends at level 255: past it the chart's white shows, no column.
    const int pastTheScale = LinearX(plot, 255) + 4;
    ASSERT_LT(pastTheScale, plot.right);
    EXPECT_EQ(RGB(255, 255, 255), image.At(pastTheScale, LevelY(plot, 200)));

    ClickButton(kChartGreen);
    image = ui_test::CaptureScreen(Chart().GetSafeHwnd());
    EXPECT_EQ(RGB(50, 255, 50), image.At(LinearX(plot, 100), LevelY(plot, 100)));
    // Choosing a colour only repaints the chart; a test colour is sent once a handle is pressed.
    EXPECT_THAT(AsciiFrames(), IsEmpty());
}

} // namespace
