// The blend band page on the virtual display against the in-process
// simulator: wire scaling, width spins and check boxes, the blending mode,
// the curve read of button 1503, typed and threshold limits and a refused
// width command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "LayoutCheck.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "blend/BlendBand.h"
#include "blend/KDBlendDialog.h"
#include "resources/blend_ids.h"
#include "resources/mpblend_ids.h"
#include "simulator.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The black level page's fixture passes 152, so the two simulators listen on different addresses.
const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(141);

// Each test runs against a fresh simulator, with output 1 holding a left and a right band of 256.
// Recorded frames and boxes are emptied last in SetUp, so a test sees what its own actions caused.
// Text and binary frames are looked at separately, because settings travel as text and curves as
// binary.
class BlendPage : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override
    {
        procsim::SimulatorOptions options;
        options.address = kSimulatorAddress;
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        OpenApp(link_test::ShortTcpTimings());
        ConnectAppTcp(kSimulatorAddress);
        app_->m_deviceState.outputPresent[0] = 1;
        ChannelState& record = Record();
        const int32_t widths[4] = {256, 0, 256, 0};
        std::copy(std::begin(widths), std::end(widths), record.bandWidths);

        // IsWindowVisible also looks at the parents, so the host has to be visible for the tests
        // on hidden and shown side buttons to mean anything.
        host_ = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(ui_test::ShowModeless(page_, IDD_BLEND, CWnd::FromHandle(host_)));
        page_.SetChannel(0);
        ui_test::PumpPending();
        simulator_.ClearRecord();
        boxes_.clear();
    }

    void TearDown() override
    {
        // The page goes before its host, which would otherwise destroy it as a child, and the app
        // closes its connection before the simulator at the other end stops.
        page_.DestroyWindow();
        ::DestroyWindow(host_);
        CloseApp();
        simulator_.Stop();
    }

    ChannelState& Record() { return app_->m_deviceState.outputChannels[0]; }

    void SetText(int id, const wchar_t* text) { page_.GetDlgItem(id)->SetWindowText(text); }

    CString EditText(int id)
    {
        CString text;
        page_.GetDlgItem(id)->GetWindowText(text);
        return text;
    }

    void Click(int id)
    {
        page_.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(page_.GetDlgItem(id)->GetSafeHwnd()));
    }

    void SetCheck(int id, bool checked)
    {
        // The state is set before the notification, as a real click on an automatic check box does
        // it, so the page's handler finds the new state. Nothing here clears the other radio
        // buttons of a group.
        page_.CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED);
        Click(id);
    }

    void Spin(int id, int delta) { ui_test::SendSpinDelta(page_, id, delta); }

    // A character typed into an edit: true when the page lets it through.
    bool Type(int id, wchar_t character)
    {
        // The message goes straight to the page's filter and is not dispatched, so the edit's text
        // stays as it was even when the character is let through.
        MSG msg{};
        msg.hwnd = page_.GetDlgItem(id)->GetSafeHwnd();
        msg.message = WM_CHAR;
        msg.wParam = character;
        return !page_.PreTranslateMessage(&msg);
    }

    std::vector<std::string> AsciiFrames() const
    {
        std::vector<std::string> frames;
        for (const auto& frame : simulator_.Frames())
            if (frame.kind == procsim::FrameKind::Ascii)
                frames.push_back(frame.bytes);
        return frames;
    }

    size_t BinaryFrameCount() const
    {
        size_t count = 0;
        for (const auto& frame : simulator_.Frames())
            count += frame.kind != procsim::FrameKind::Ascii;
        return count;
    }

    procsim::Simulator simulator_;
    HWND host_ = nullptr;
    CKDBlendDialog page_;
};

// Bands on left and right leave the page on the right side after loading. Boxes, edits and side
// buttons follow the widths in the record: a side of width 0 is unchecked, its edit disabled and
// its button hidden.
TEST_F(BlendPage, ReloadShowsTheSidesWithABand)
{
    EXPECT_EQ(kBlendRight, page_.GetSide());
    EXPECT_TRUE(page_.IsDlgButtonChecked(IDC_BLEND_CHECK_LEFT));
    EXPECT_FALSE(page_.IsDlgButtonChecked(IDC_BLEND_CHECK_TOP));
    EXPECT_FALSE(page_.GetDlgItem(IDC_BLEND_WIDTH_TOP)->IsWindowEnabled());
    EXPECT_FALSE(page_.GetDlgItem(IDC_BLEND_SIDE_TOP)->IsWindowVisible());
    EXPECT_TRUE(page_.GetDlgItem(IDC_BLEND_SIDE_RIGHT)->IsWindowVisible());

    // All widths 0: every side unchecked and hidden, the current side stays.
    std::fill(std::begin(Record().bandWidths), std::end(Record().bandWidths), 0);
    page_.RefreshChannel();
    EXPECT_EQ(kBlendRight, page_.GetSide());
    for (int id : {IDC_BLEND_CHECK_LEFT, IDC_BLEND_CHECK_TOP, IDC_BLEND_CHECK_RIGHT, IDC_BLEND_CHECK_BOTTOM})
        EXPECT_FALSE(page_.IsDlgButtonChecked(id)) << id;
    EXPECT_FALSE(page_.GetDlgItem(IDC_BLEND_SIDE_RIGHT)->IsWindowVisible());
}

// The sliders move their value edits over themselves; there the edits
// must lie clear of the range labels and of every other control, in each
// parameter set.
TEST_F(BlendPage, SliderValueEditsSitClearOfOtherControls)
{
    layout_check::Options options;
    for (int set : {IDC_BLEND_SET_NON_PURE_WHITE, IDC_BLEND_SET_DARK_FIELD}) {
        Click(set);
        for (const auto& finding : layout_check::CheckWindow(page_.GetSafeHwnd(), L"blend page", options))
            ADD_FAILURE() << layout_check::Describe(finding);
    }
    // Both rectangles are in screen coordinates and can be compared directly. The bottom edge is
    // exclusive, so equal numbers mean that the edit ends right where the slider begins.
    CRect slider;
    CRect edit;
    page_.GetDlgItem(IDC_BLEND_P_SLIDER)->GetWindowRect(&slider);
    page_.GetDlgItem(IDC_BLEND_P)->GetWindowRect(&edit);
    EXPECT_EQ(slider.top, edit.bottom) << "the value edit sits on top of its slider";
}

// WBDP opens with the side, 2 for right, and ends with gain, P and gamma scaled to 65535 and cut
// to whole numbers. Gain covers 0 to 1, so 0.5 becomes 32767; P and gamma go up to 16, so 2
// becomes 2 / 16 * 65535 = 8191. The defaults button fills the edits without sending.
TEST_F(BlendPage, TestSendsWireScaledParametersAndStoresThem)
{
    Click(IDC_BLEND_DEFAULTS);
    EXPECT_TRUE(AsciiFrames().empty());
    Click(IDC_BLEND_TEST);
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,WBDP,2,0,32767,8191,8191>"));
    EXPECT_EQ(0.5, Record().bandParamA[kBlendRight]);
    EXPECT_EQ(2.0, Record().bandParamB[kBlendRight]);
    EXPECT_EQ(2.0, Record().bandParamC[kBlendRight]);

    // Values are cut to one decimal before they are checked and sent.
    simulator_.ClearRecord();
    // 1.09 cut to one decimal is 1 and fits the gain's range, where the uncut value would be over
    // it. 0.25 becomes 0.2, which is 0.2 / 16 * 65535 = 819 on the wire.
    SetText(IDC_BLEND_GAIN, L"1.09");
    SetText(IDC_BLEND_P, L"16");
    SetText(IDC_BLEND_GAMMA, L"0.25");
    Click(IDC_BLEND_TEST);
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,WBDP,2,0,65535,65535,819>"));
    EXPECT_EQ(CString(L"1"), EditText(IDC_BLEND_GAIN));
}

// A value shows as the exchange of a double with its edit shows it: as many
// decimals as it has (one at most, a tenth of the slider's position), none
// for a whole number, and never the rounding noise of the position's tenth.
TEST_F(BlendPage, AMovedSliderShowsItsValueInItsEdit)
{
    const struct {
        int slider, position, edit;
        const wchar_t* shown;
    } cases[] = {
        {IDC_BLEND_GAIN_SLIDER, 3, IDC_BLEND_GAIN, L"0.3"},
        {IDC_BLEND_GAIN_SLIDER, 10, IDC_BLEND_GAIN, L"1"},
        {IDC_BLEND_GAIN_SLIDER, 0, IDC_BLEND_GAIN, L"0"},
        {IDC_BLEND_P_SLIDER, 7, IDC_BLEND_P, L"0.7"},
        {IDC_BLEND_P_SLIDER, 125, IDC_BLEND_P, L"12.5"},
        {IDC_BLEND_GAMMA_SLIDER, 160, IDC_BLEND_GAMMA, L"16"},
        {IDC_BLEND_GAMMA_SLIDER, 22, IDC_BLEND_GAMMA, L"2.2"},
    };
    // Slider positions count tenths, so 125 shows as 12.5. Multiplying 3 by 0.1 in doubles gives
    // 0.30000000000000004, the kind of noise that must not reach the edit.
    for (const auto& c : cases) {
        HWND slider = page_.GetDlgItem(c.slider)->GetSafeHwnd();
        ::SendMessageW(slider, TBM_SETPOS, TRUE, c.position);
        // TBM_SETPOS moves the thumb without telling the parent, so the scroll message is sent by
        // hand as a drag would send it.
        page_.SendMessage(WM_VSCROLL, MAKEWPARAM(TB_THUMBTRACK, c.position), reinterpret_cast<LPARAM>(slider));
        EXPECT_EQ(CString(c.shown), EditText(c.edit)) << c.slider << " at " << c.position;
    }
    EXPECT_TRUE(AsciiFrames().empty()) << "nothing is sent while a slider moves";
}

// A refusal is the processor's answer and says the command failed; a lost
// link is told once, by the reconnect question alone.
TEST_F(BlendPage, TestThatFailsTellsTheOperator)
{
    const struct {
        const char* name;
        procsim::Fault fault;
        std::vector<CString> told;
    } cases[] = {
        // A refusal first: silence may end the connection.
        {"refused", procsim::Fault::Error(3), {Text(331)}},
        {"link lost", procsim::Fault::Silence(), {Text(257)}},
    };
    boxAnswer_ = IDCANCEL;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        simulator_.ClearFaults();
        simulator_.ArmFault(procsim::Fault(c.fault).OnCommand("WBDP"));
        Click(IDC_BLEND_TEST);
        EXPECT_EQ(c.told, BoxTexts());
    }
}

TEST_F(BlendPage, OutOfRangeParameterIsRefused)
{
    // Each row breaks one limit: gain above 1, P above 16 or gamma below 0. The other two values
    // are valid, so the message can come from that one alone.
    const wchar_t* const cases[][3] = {{L"1.2", L"2", L"2"}, {L"0.5", L"16.1", L"2"}, {L"0.5", L"2", L"-0.2"}};
    for (const auto& c : cases) {
        boxes_.clear();
        simulator_.ClearRecord();
        SetText(IDC_BLEND_GAIN, c[0]);
        SetText(IDC_BLEND_P, c[1]);
        SetText(IDC_BLEND_GAMMA, c[2]);
        Click(IDC_BLEND_TEST);
        EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_BLEND_PARAMETER_OUT_OF_BOUNDS))) << c[0] << c[1] << c[2];
        EXPECT_TRUE(AsciiFrames().empty());
    }
}

TEST_F(BlendPage, BlockModeStoresButSendsNoParameters)
{
    ASSERT_TRUE(page_.IsDlgButtonChecked(IDC_BLEND_MODE_BAND));
    SetCheck(IDC_BLEND_MODE_BLOCK, true);
    // A click on a radio button would clear its neighbour, but SetCheck touches one button, so the
    // band mode is cleared by hand.
    page_.CheckDlgButton(IDC_BLEND_MODE_BAND, BST_UNCHECKED);
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,SBDM,1>"));
    simulator_.ClearRecord();
    SetText(IDC_BLEND_GAIN, L"0.3");
    Click(IDC_BLEND_TEST);
    // In block mode the test button still writes 0.3 to the record but sends no WBDP.
    EXPECT_THAT(AsciiFrames(), IsEmpty());
    EXPECT_EQ(0.3, Record().bandParamA[kBlendRight]);
}

// A blending mode the processor did not take leaves the radios on the mode
// it keeps, and is told once: a refusal as the command's failure, a missing
// or lost link as the link tells it.
TEST_F(BlendPage, AModeNotTakenShowsTheModeTheProcessorKeeps)
{
    enum class Failure { Refused, NotConnected, Silent };
    const struct {
        const char* name;
        Failure failure;
        CString told;
    } cases[] = {
        {"refused", Failure::Refused, L"Command failed!"},
        {"not connected", Failure::NotConnected, Text(346)},
        {"link lost", Failure::Silent, Text(257)},
    };
    ASSERT_TRUE(page_.IsDlgButtonChecked(IDC_BLEND_MODE_BAND));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        // The three failures arise at different places: an error reply comes from the simulator, a
        // missing connection stops the command before it leaves, and silence ends in the reconnect
        // question, which is answered with no.
        switch (c.failure) {
        case Failure::Refused:
            simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("SBDM"));
            break;
        case Failure::NotConnected:
            app_->m_connectKind = kConnectNone;
            break;
        case Failure::Silent:
            simulator_.ArmFault(procsim::Fault::Silence().OnCommand("SBDM"));
            boxAnswer_ = IDCANCEL;
            break;
        }
        ::SendMessageW(page_.GetDlgItem(IDC_BLEND_MODE_BLOCK)->GetSafeHwnd(), BM_CLICK, 0, 0);
        ui_test::PumpPending();
        EXPECT_THAT(BoxTexts(), ElementsAre(c.told));
        // The click itself has already moved the radio to block mode, so the page has to set both
        // buttons back.
        EXPECT_TRUE(page_.IsDlgButtonChecked(IDC_BLEND_MODE_BAND));
        EXPECT_FALSE(page_.IsDlgButtonChecked(IDC_BLEND_MODE_BLOCK));
        app_->m_connectKind = kConnectEthernet;
        boxAnswer_ = IDOK;
        simulator_.ClearFaults();
    }
    // Taken, the mode stays shown.
    boxes_.clear();
    ::SendMessageW(page_.GetDlgItem(IDC_BLEND_MODE_BLOCK)->GetSafeHwnd(), BM_CLICK, 0, 0);
    ui_test::PumpPending();
    EXPECT_THAT(BoxTexts(), IsEmpty());
    EXPECT_TRUE(page_.IsDlgButtonChecked(IDC_BLEND_MODE_BLOCK));
    EXPECT_FALSE(page_.IsDlgButtonChecked(IDC_BLEND_MODE_BAND));
}

// A threshold or the blend switch the processor did not take stays out of
// the record, the control shows the processor's value again, and the
// failure is told once: a refusal as a communication error, a missing or
// lost link as the link tells it.
TEST_F(BlendPage, ASettingNotTakenShowsTheProcessorsValue)
{
    enum class Failure { Refused, NotConnected, Silent };
    const struct {
        const char* name;
        Failure failure;
        UINT told;
    } failures[] = {
        {"refused", Failure::Refused, 331},
        {"not connected", Failure::NotConnected, 346},
        {"link lost", Failure::Silent, 257},
    };
    // Each setting pairs an action with the check that follows it. The old values are 40, 30 and
    // off, the new ones 200, 200 and on, so a record or control that kept the refused value shows
    // up. With three failures each that makes nine runs.
    const struct {
        const char* name;
        const char* code;
        std::function<void()> edit;
        std::function<void()> expectKept;
    } settings[] = {
        {"pure-white threshold", "WBDT",
         [this] {
             SetText(IDC_BLEND_PURE_WHITE_THRESHOLD, L"200");
             Click(IDC_BLEND_SET_PURE_WHITE_THRESHOLD);
         },
         [this] {
             EXPECT_EQ(40, Record().bandType);
             EXPECT_EQ(CString(L"40"), EditText(IDC_BLEND_PURE_WHITE_THRESHOLD));
         }},
        {"dark-field threshold", "WBLT",
         [this] {
             SetText(IDC_BLEND_DARK_FIELD_THRESHOLD, L"200");
             Click(IDC_BLEND_SET_DARK_FIELD_THRESHOLD);
         },
         [this] {
             EXPECT_EQ(30, Record().blendLevelType);
             EXPECT_EQ(CString(L"30"), EditText(IDC_BLEND_DARK_FIELD_THRESHOLD));
         }},
        {"blend switch", "WBDE",
         [this] {
             page_.CheckDlgButton(IDC_BLEND_ENABLE, BST_CHECKED);
             Click(IDC_BLEND_ENABLE);
         },
         [this] {
             EXPECT_EQ(0, Record().bandEnable);
             EXPECT_FALSE(page_.IsDlgButtonChecked(IDC_BLEND_ENABLE));
         }},
    };
    for (const auto& setting : settings) {
        for (const auto& f : failures) {
            SCOPED_TRACE(std::string(setting.name) + ", " + f.name);
            // Every run starts from the same record and controls, so a leftover from the run
            // before cannot pass for a kept value.
            Record().bandType = 40;
            Record().blendLevelType = 30;
            Record().bandEnable = 0;
            page_.SetDlgItemInt(IDC_BLEND_PURE_WHITE_THRESHOLD, 40);
            page_.SetDlgItemInt(IDC_BLEND_DARK_FIELD_THRESHOLD, 30);
            page_.CheckDlgButton(IDC_BLEND_ENABLE, BST_UNCHECKED);
            boxes_.clear();
            switch (f.failure) {
            case Failure::Refused:
                simulator_.ArmFault(procsim::Fault::Error(3).OnCommand(setting.code));
                break;
            case Failure::NotConnected:
                app_->m_connectKind = kConnectNone;
                break;
            case Failure::Silent:
                simulator_.ArmFault(procsim::Fault::Silence().OnCommand(setting.code));
                boxAnswer_ = IDCANCEL;
                break;
            }
            setting.edit();
            ui_test::PumpPending();
            EXPECT_THAT(BoxTexts(), ElementsAre(Text(f.told)));
            setting.expectKept();
            app_->m_connectKind = kConnectEthernet;
            boxAnswer_ = IDOK;
            simulator_.ClearFaults();
        }
    }
}

// A step moves the width by 2 against the sign of the delta, and the result is even and held to 0
// to 512: 1 with -1 gives 3 and then 2, 600 with 1 gives 598 and then 512. A delta of 0 still
// makes an odd 3 even.
TEST(BlendBandModel, SpinStepKeepsWidthsEvenAndBounded)
{
    const int cases[][3] = {{511, -1, 512}, {1, -1, 2}, {0, 1, 0}, {256, -1, 258}, {256, 1, 254},
                            {2, 1, 0},      {512, -1, 512}, {600, 1, 512}, {3, 0, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(c[2], StepBandWidth(c[0], c[1])) << c[0] << " delta " << c[1];
}

// The results are cut, not rounded: 0.5 * 65535 is 32767.5 and becomes 32767, and 2 / 16 * 65535
// is 8191.875 and becomes 8191. The curve address packs the side in the lowest byte, the parameter
// set in the next and the index from bit 16 up: 2, 1 and 5 make 0x00050102.
TEST(BlendBandModel, WireScaling)
{
    EXPECT_EQ(32767, BlendGainToWire(0.5));
    EXPECT_EQ(65535, BlendGainToWire(1.0));
    EXPECT_EQ(8191, BlendShapeToWire(2.0));
    EXPECT_EQ(65535, BlendShapeToWire(16.0));
    EXPECT_EQ(0x00050102u, BlendCurveAddress(2, 1, 5));
}

// Spins and check boxes change the page alone; nothing is sent until the widths button, which
// sends all four sides in one frame, after which the record holds them. A side that is ticked gets
// a width of 256 and becomes current; a cleared one goes to 0.
TEST_F(BlendPage, WidthSpinAndCheckBoxes)
{
    SetText(IDC_BLEND_WIDTH_LEFT, L"511");
    Spin(IDC_BLEND_SPIN_LEFT, -1);
    EXPECT_EQ(CString(L"512"), EditText(IDC_BLEND_WIDTH_LEFT));
    SetText(IDC_BLEND_WIDTH_LEFT, L"1");
    Spin(IDC_BLEND_SPIN_LEFT, -1);
    EXPECT_EQ(CString(L"2"), EditText(IDC_BLEND_WIDTH_LEFT));

    // Clearing the current side moves to the first side with a width.
    SetCheck(IDC_BLEND_CHECK_RIGHT, false);
    EXPECT_EQ(kBlendLeft, page_.GetSide());
    EXPECT_EQ(CString(L"0"), EditText(IDC_BLEND_WIDTH_RIGHT));
    EXPECT_FALSE(page_.GetDlgItem(IDC_BLEND_SIDE_RIGHT)->IsWindowVisible());
    SetCheck(IDC_BLEND_CHECK_BOTTOM, true);
    EXPECT_EQ(kBlendBottom, page_.GetSide());
    EXPECT_EQ(CString(L"256"), EditText(IDC_BLEND_WIDTH_BOTTOM));
    EXPECT_THAT(AsciiFrames(), IsEmpty());

    Click(IDC_BLEND_SET_WIDTHS);
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,WBDW,2,0,0,256>"));
    EXPECT_THAT(Record().bandWidths, ElementsAre(2, 0, 0, 256));
}

// The parameters shown are always those of the side the radios name, so
// that a test sends them for that side.
TEST_F(BlendPage, TickingOrClearingASideShowsTheParametersOfTheSideMadeCurrent)
{
    // Gain, gamma, P.
    StoreBlendParams(Record(), kBlendNonPureWhite, kBlendLeft, {0.2, 4.5, 3.5});
    // All nine values differ, so a mix of sides or of P and gamma would show. The stored order is
    // gain, gamma, P, while the table below lists P before gamma.
    StoreBlendParams(Record(), kBlendNonPureWhite, kBlendRight, {0.7, 11.5, 9.5});
    StoreBlendParams(Record(), kBlendNonPureWhite, kBlendBottom, {0.4, 6.5, 5.5});
    page_.RefreshChannel();
    ASSERT_EQ(kBlendRight, page_.GetSide());
    ASSERT_EQ(CString(L"0.7"), EditText(IDC_BLEND_GAIN));
    simulator_.ClearRecord();

    const struct {
        int check;
        bool ticked;
        int side;
        const wchar_t* gain;
        const wchar_t* p;
        const wchar_t* gamma;
    } cases[] = {
        {IDC_BLEND_CHECK_BOTTOM, true, kBlendBottom, L"0.4", L"5.5", L"6.5"},
        {IDC_BLEND_CHECK_BOTTOM, false, kBlendLeft, L"0.2", L"3.5", L"4.5"},
    };
    // Clearing the bottom side leads to left, the first side with a width, and not back to right,
    // which was current before the tick.
    for (const auto& c : cases) {
        SetCheck(c.check, c.ticked);
        EXPECT_EQ(c.side, page_.GetSide());
        EXPECT_EQ(CString(c.gain), EditText(IDC_BLEND_GAIN)) << c.side;
        EXPECT_EQ(CString(c.p), EditText(IDC_BLEND_P)) << c.side;
        EXPECT_EQ(CString(c.gamma), EditText(IDC_BLEND_GAMMA)) << c.side;
    }
    EXPECT_THAT(AsciiFrames(), IsEmpty());
}

// The arrows themselves, clicked far more often than an up-down's default
// range has steps.
TEST_F(BlendPage, WidthSpinArrowsKeepStepping)
{
    SetText(IDC_BLEND_WIDTH_LEFT, L"0");
    const HWND spin = page_.GetDlgItem(IDC_BLEND_SPIN_LEFT)->GetSafeHwnd();
    CRect rc;
    ::GetClientRect(spin, &rc);
    // The upper half of the control steps up by 2, so 150 clicks lead from 0 to 300. An up-down
    // control's default range has 100 steps and would stop short of that.
    for (int k = 0; k < 150; ++k)
        ui_test::PostClick(spin, CPoint(rc.Width() / 2, rc.Height() / 4));
    ui_test::PumpPending();
    EXPECT_EQ(CString(L"300"), EditText(IDC_BLEND_WIDTH_LEFT));
    // 150 clicks bring 300 back to 0; the other ten show that the width does not go below 0.
    for (int k = 0; k < 160; ++k)
        ui_test::PostClick(spin, CPoint(rc.Width() / 2, rc.Height() * 3 / 4));
    ui_test::PumpPending();
    EXPECT_EQ(CString(L"0"), EditText(IDC_BLEND_WIDTH_LEFT));
}

// The edit says 300, but the record takes new widths after the processor has accepted the command,
// so with a refusal it still holds the 256 it had.
TEST_F(BlendPage, RefusedWidthCommandLeavesTheRecord)
{
    simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("WBDW"));
    SetText(IDC_BLEND_WIDTH_LEFT, L"300");
    Click(IDC_BLEND_SET_WIDTHS);
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(331)));
    EXPECT_THAT(Record().bandWidths, ElementsAre(256, 0, 256, 0));
}

// Without a connection the widths, the test and the curve read never reach
// the processor: each press says so once.
TEST_F(BlendPage, WithoutAConnectionEachPressSaysSoOnce)
{
    app_->m_connectKind = kConnectNone;
    for (const int button : {IDC_BLEND_SET_WIDTHS, IDC_BLEND_TEST, IDC_BLEND_ADVANCED}) {
        SCOPED_TRACE(button);
        // A width the curve editor takes.
        SetText(IDC_BLEND_WIDTH_RIGHT, L"700");
        boxes_.clear();
        Click(button);
        EXPECT_THAT(BoxTexts(), ElementsAre(Text(346)));
    }
    EXPECT_TRUE(AsciiFrames().empty());
}

TEST_F(BlendPage, TypedWidthsAndThresholds)
{
    // The filter judges the number the edit would hold. A 0 after 1200 would make 12000 and is
    // stopped with a message; after 384 it would make 3840, which passes.
    SetText(IDC_BLEND_WIDTH_LEFT, L"1200");
    page_.GetDlgItem(IDC_BLEND_WIDTH_LEFT)->SendMessage(EM_SETSEL, 4, 4);
    EXPECT_FALSE(Type(IDC_BLEND_WIDTH_LEFT, L'0'));
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_BLEND_WIDTH_TOO_LARGE)));
    SetText(IDC_BLEND_WIDTH_LEFT, L"384");
    page_.GetDlgItem(IDC_BLEND_WIDTH_LEFT)->SendMessage(EM_SETSEL, 3, 3);
    EXPECT_TRUE(Type(IDC_BLEND_WIDTH_LEFT, L'0'));
    EXPECT_EQ(1u, BoxTexts().size());

    boxes_.clear();
    // 255 is the highest threshold: 256 is refused without a frame, as -1 and 256 are for the dark
    // field, so a single WBDT frame is left in the end.
    SetText(IDC_BLEND_PURE_WHITE_THRESHOLD, L"256");
    Click(IDC_BLEND_SET_PURE_WHITE_THRESHOLD);
    SetText(IDC_BLEND_PURE_WHITE_THRESHOLD, L"255");
    Click(IDC_BLEND_SET_PURE_WHITE_THRESHOLD);
    EXPECT_EQ(255, Record().bandType);
    for (const wchar_t* text : {L"-1", L"256"}) {
        SetText(IDC_BLEND_DARK_FIELD_THRESHOLD, text);
        Click(IDC_BLEND_SET_DARK_FIELD_THRESHOLD);
    }
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_BLEND_THRESHOLD_RANGE), Text(IDS_BLEND_DARK_THRESHOLD_RANGE),
                                        Text(IDS_BLEND_DARK_THRESHOLD_RANGE)));
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,WBDT,255>"));
}

// The curve editor's window while it is open, null otherwise.
HWND OpenCurveEditor()
{
    // The search goes by the exact window title, so it finds the editor while the English texts
    // are in use.
    return ::FindWindowW(nullptr, L"Blend parameters - advanced");
}

TEST_F(BlendPage, AdvancedReadsTheCurveInChunksAndOpensTheEditor)
{
    // Each entry holds its index plus 1, so a block put at the wrong place or an entry not read
    // would show in the checks below.
    simulator_.EditProfile([](procsim::DeviceProfile& profile) {
        std::vector<std::uint16_t>& curve = profile.FindOutput(1)->blendCurves[kBlendRight];
        curve.resize(kBlendCurveLength);
        for (int k = 0; k < kBlendCurveLength; ++k)
            curve[k] = static_cast<std::uint16_t>(k + 1);
    });
    EXPECT_TRUE(page_.GetDlgItem(IDC_BLEND_ADVANCED)->IsWindowVisible());

    for (const wchar_t* width : {L"4", L"1025"}) {
        SetText(IDC_BLEND_WIDTH_RIGHT, width);
        Click(IDC_BLEND_ADVANCED);
    }
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_BLEND_CURVE_WIDTH_RANGE), Text(IDS_BLEND_CURVE_WIDTH_RANGE)));
    EXPECT_EQ(0u, BinaryFrameCount());

    // The editor opens on the curve read; closing it ends the button's work.
    static std::wstring s_upperValue;
    s_upperValue.clear();
    // The click does not return while the editor is open, so a timer that fires in the meantime
    // reads the value and closes it. The callback must convert to a plain function pointer and
    // cannot capture, hence the static string; once that is filled, later ticks leave the editor
    // alone.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        if (HWND editor = OpenCurveEditor(); editor && s_upperValue.empty()) {
            wchar_t text[16] = {};
            ::GetDlgItemTextW(editor, IDC_ABP_UPPER_VALUE, text, 16);
            s_upperValue = text;
            ::PostMessageW(editor, WM_CLOSE, 0, 0);
        }
    });
    SetText(IDC_BLEND_WIDTH_RIGHT, L"700");
    Click(IDC_BLEND_ADVANCED);
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(L"65", s_upperValue);
    EXPECT_EQ(nullptr, OpenCurveEditor());
    // The 700 entries come in two blocks. Entry 699 is the last one asked for and holds 700; entry
    // 700 lies past the width and stays 0, though the simulator's curve goes on.
    EXPECT_EQ(2u, BinaryFrameCount());
    const BlendCurve& curve = page_.GetLastCurve();
    EXPECT_EQ(1, curve[0]);
    EXPECT_EQ(513, curve[512]);
    EXPECT_EQ(700, curve[699]);
    EXPECT_EQ(0, curve[700]);
}

TEST_F(BlendPage, SimulatedCurvesKeepWhatFrame0x28Wrote)
{
    // Three values from index 10 of the top side's pure-white curve.
    unsigned char values[] = {0x34, 0x12, 0x00, 0x80, 0xFF, 0xFF};
    ASSERT_EQ(0, app_->SendBinaryCommand(0x28, BlendCurveAddress(kBlendTop, kBlendPureWhite, 10), values,
                                         sizeof values, 1));
    // Values travel low byte first: 0x34, 0x12 is 0x1234. Index 10 is the first one written, so
    // the slice from 9 to 13 shows the three values with an untouched 0 on each side.
    BlendCurve curve{};
    ASSERT_TRUE(ReadBlendCurve(1, kBlendTop, kBlendPureWhite, 16, curve));
    EXPECT_THAT(std::vector<int32_t>(curve.begin() + 9, curve.begin() + 14), ElementsAre(0, 0x1234, 0x8000, 0xFFFF, 0));
    ASSERT_TRUE(ReadBlendCurve(1, kBlendTop, kBlendNonPureWhite, 16, curve));
    EXPECT_EQ(0, curve[10]);
}

TEST_F(BlendPage, SimulatedLayoutFollowsWcn1AndSops)
{
    const auto reply = [&](const char* frame) {
        const std::vector<char> bytes = app_->SendFrameGetReply(frame, std::strlen(frame));
        return std::string(bytes.begin(), bytes.end());
    };
    EXPECT_EQ("<RTOK>", reply("<WCN1,1,60,2200,1920,88,44,1,1125,1080,4,5,1,14850,2,3,0,0,0,0,2>"));
    // The layout frame makes a wall of six cells. The window then set for 2A runs from 1664 to
    // 3583 and from 0 to 1079, which is 1920 by 1080, two numbers that also stand in the layout
    // frame. 1A was not set and reads as zeros, and 7A, beyond the six, is refused.
    ASSERT_EQ(6u, simulator_.Profile().walls[0].cells.size());
    EXPECT_EQ("<RTOK>", reply("<SOPS,2A,5,1664,0,3583,1079,6,5>"));
    // The reply gives the last two numbers in the reverse of the order in which SOPS took them:
    // 6,5 went out and 5,6 comes back.
    EXPECT_EQ("<GOPS,2A,5,1664,0,3583,1079,5,6>", reply("<GOPS,2A>"));
    EXPECT_EQ("<GOPS,1A,0,0,0,0,0>", reply("<GOPS,1A>"));
    EXPECT_EQ("<RTER,3>", reply("<SOPS,7A,1,0,0,1,1>"));
}

} // namespace
