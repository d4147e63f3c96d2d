// The input timing page on the virtual display against the simulator: the
// tiling modes and timings it offers, Set resolution on a plain and on a
// multi-projector blend channel (blend step, confirmation, graphics-driver
// step, "WINT", "WBDW", "WP3S"), what a cancelled or refused write keeps,
// the forced input port and the contrast dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "blend/ContrastSetDlg.h"
#include "blend/MPBlendSetDlg.h"
#include "core/StaticTables.h"
#include "resources/geometry_ids.h"
#include "resources/mainwin_ids.h"
#include "resources/timingpages_ids.h"
#include "resources/timingset_ids.h"
#include "simulator.h"
#include "tests/timing/timing_test_support.h"
#include "timingpages/InputTimingConfirmDlg.h"
#include "timingpages/InputTimingSettings.h"
#include "timingpages/TimingSetDialog.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(196);

// Comma-separated answer values.
procsim::Answer Values(const std::string& text)
{
    procsim::Answer values;
    size_t start = 0;
    // A comma ends a value, and what follows the last one is added after the loop, so "516,1,2"
    // gives three values, "1" gives one and an empty text gives one empty value.
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        values.push_back(text.substr(start, comma - start));
    values.push_back(text.substr(start));
    return values;
}

// A timing-table kind the page leaves alone, so that a test's own table
// stays published.
constexpr int kOwnTableKind = 99;

// Totals go in and blanks are stored: 2200 in all with 1920 active leaves a blank of 280. The
// clock is in units of 10 kHz, so 1920x1080 at 60 Hz is 2200 x 1125 x 60 = 148.5 MHz, passed as
// 14850. The refresh is fixed at 60 and is not worked out from the clock.
__st_timing__ Timing(int width, int height, int hTotal, int vTotal, int clock, int split, int oneWidth,
                     int oneHeight)
{
    __st_timing__ t{};
    t.m_PixelRate = clock;
    t.m_Hactive = width;
    t.m_HBlank = hTotal - width;
    t.m_Vactive = height;
    t.m_VBlank = vTotal - height;
    t.m_HFrontPorch = 88;
    t.m_HSyncTime = 44;
    t.m_VFrontPorch = 4;
    t.m_VSyncTime = 5;
    t.m_One_Hactive = oneWidth;
    t.m_One_Vactive = oneHeight;
    t.m_HPolarity = 1;
    t.m_VPolarity = 1;
    t.m_Hz = 60;
    t.m_split_type = split;
    return t;
}

// What the blend step answers in place of the operator.
struct BlendAnswer {
    INT_PTR result = IDOK;
    int width = 0;
    int height = 0;
    // The second number of an origin is the horizontal one: in BlendedTimingTest the second screen
    // lies at {0, 1720}, and 1720 + 1920 gives the blended width of 3640.
    int32_t origins[kMPBlendScreens][2] = {};
    int32_t widths[kMPBlendScreens][4] = {};
};

// Answers the page's modal steps and notes its driver steps, so Set resolution runs through in one
// Click with the page's own logic in between. The blend step is answered without opening a window,
// while the confirmation and contrast dialogs really open and are worked by a script. Both
// `frameCount` and `contrastScript` have to be set before the page gets to use them, as calling an
// empty std::function throws.
class TestTimingSetDialog : public CTimingSetDialog {
public:
    BlendAnswer blend;
    // Acts on the open confirmation dialog; OK when empty.
    std::function<void(CDialog&)> confirmScript;
    // Acts on the open contrast dialog, which is then closed.
    std::function<void(CContrastSetDlg&)> contrastScript;
    // Each graphics-driver step: its entry and the frames sent before it.
    struct Install {
        bool halving;
        int width;
        size_t framesBefore;
    };
    std::vector<Install> installs;
    std::function<size_t()> frameCount;

protected:
    INT_PTR RunBlendDialog(CMPBlendSetDlg& dlg) override
    {
        // The values are filled in even when the result is IDCANCEL, so a test of a cancelled step
        // also shows that the page drops what the dialog holds.
        dlg.m_totalWidth = blend.width;
        dlg.m_totalHeight = blend.height;
        std::copy(&blend.origins[0][0], &blend.origins[0][0] + kMPBlendScreens * 2, &dlg.m_origins[0][0]);
        std::copy(&blend.widths[0][0], &blend.widths[0][0] + kMPBlendScreens * 4, &dlg.m_bandWidths[0][0]);
        return blend.result;
    }

    INT_PTR RunConfirmDialog(CInputTimingConfirmDlg& dlg) override
    {
        return ui_test::RunModal(dlg, [this](CDialog& open) {
            if (confirmScript)
                confirmScript(open);
            else
                open.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(open.GetDlgItem(IDOK)->GetSafeHwnd()));
            // WF_CONTINUEMODAL is set as long as the modal loop is to go on. A script that did not
            // end the dialog would leave the test waiting in it, so it is cancelled here.
            if ((open.m_nFlags & WF_CONTINUEMODAL) != 0)
                open.EndDialog(IDCANCEL);
        });
    }

    INT_PTR RunContrastDialog(CContrastSetDlg& dlg) override
    {
        return ui_test::RunModal(dlg, [this](CDialog& open) {
            contrastScript(static_cast<CContrastSetDlg&>(open));
            open.EndDialog(IDCANCEL);
        });
    }

    void InstallDriverCustomTiming(const __st_timing__& timing) override
    {
        // The frame count is taken at the moment of the call; 0 after a Settle proves that the
        // driver step came before anything was sent to the processor.
        installs.push_back({false, timing.m_Hactive, frameCount()});
    }

    void InstallBlendedDriverTiming(const __st_timing__& timing) override
    {
        installs.push_back({true, timing.m_Hactive, frameCount()});
    }
};

class TimingSetPageTest : public TimingFolderTest, protected link_test::AppHarness {
protected:
    void SetUp() override
    {
        // The settings outlive a single test, so what an earlier one stored is wiped here and
        // again in TearDown.
        GetInputTimingSettings() = CInputTimingSettings();
        procsim::SimulatorOptions options;
        options.address = kSimulatorAddress;
        std::string error;
        // The simulator has to listen before the application connects to it, and both use the same
        // address. The page comes last because it works on the opened application, and
        // `frameCount` is set before it is shown.
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        OpenApp(link_test::ShortTcpTimings());
        ConnectAppTcp(kSimulatorAddress);
        page_.frameCount = [this] { return simulator_.Frames().size(); };
        // The host is visible because IsWindowVisible also looks at the parents: with a hidden
        // host the checks on the forced port list and the contrast button would fail whatever the
        // page does.
        host_ = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(ui_test::ShowModeless(page_, IDD_TIMING_SET, CWnd::FromHandle(host_)));
    }

    void TearDown() override
    {
        // Taken down in reverse: the page before the window that holds it, then the application,
        // and the simulator last, so the application closes while its peer is still there.
        page_.DestroyWindow();
        ::DestroyWindow(host_);
        CloseApp();
        simulator_.Stop();
        GetInputTimingSettings() = CInputTimingSettings();
    }

    DeviceState& State() { return app_->m_deviceState; }
    ChannelState& Channel(int channel) { return State().outputChannels[channel]; }

    // The channel's "GRSM" values.
    void SetMode(int channel, int kind, int maxScreens, int orientation, int capability, int blendKind)
    {
        // Written straight into the state, with no exchange. The page takes it up at the next
        // SetChannel, so that call has to follow.
        const int values[] = {kind, maxScreens, orientation, capability, blendKind};
        std::copy(std::begin(values), std::end(values), Channel(channel).resolutionMode);
    }

    // Publishes the test's own timing table.
    void PublishTable(std::vector<CString> names, std::vector<__st_timing__> records)
    {
        // The state keeps bare pointers into names_ and records_, so the vectors are members and
        // the pointers are set anew after the move. The count comes from `records`, and `names`
        // must hold as many. For a kind other than kOwnTableKind this has to come after
        // SetChannel, which may publish a table of its own.
        names_ = std::move(names);
        records_ = std::move(records);
        State().timingTableCount = static_cast<int>(records_.size());
        State().timingNames = names_.data();
        State().timingTable = records_.data();
    }

    std::vector<CString> Items(int id)
    {
        std::vector<CString> items;
        CComboBox* list = static_cast<CComboBox*>(page_.GetDlgItem(id));
        for (int i = 0; i < list->GetCount(); ++i) {
            CString text;
            list->GetLBText(i, text);
            items.push_back(text);
        }
        return items;
    }

    int Selection(int id) { return static_cast<int>(page_.GetDlgItem(id)->SendMessage(CB_GETCURSEL, 0, 0)); }

    void SelectItem(int id, const wchar_t* text)
    {
        CWnd* list = page_.GetDlgItem(id);
        // CB_SELECTSTRING takes the first entry that begins with the text. It sends no notice to
        // the page, so the CBN_SELCHANGE that a user's choice would cause is sent below. A text
        // not in the list fails the assertion, which leaves this helper but not the test.
        ASSERT_NE(CB_ERR, list->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)))
            << Encoding::ToUtf8(text).GetString();
        page_.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
    }

    void Click(int id)
    {
        // Sent as a command and not as a mouse click, so the page's handler runs even if the
        // button is hidden or disabled.
        page_.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(page_.GetDlgItem(id)->GetSafeHwnd()));
    }

    CString ControlText(int id)
    {
        CString text;
        page_.GetDlgItem(id)->GetWindowText(text);
        return text;
    }

    std::vector<std::string> Frames(const char* code = nullptr) const
    {
        std::vector<std::string> frames;
        // Frames of other kinds are passed over. The comma in front of the code ties the match to
        // the start of a field, as in "<1Y,WINT,60". Without a code the ASCII frames come back
        // unfiltered, in the order recorded.
        for (const procsim::RecordedFrame& frame : simulator_.Frames())
            if (frame.kind == procsim::FrameKind::Ascii &&
                (!code || frame.bytes.find(std::string(",") + code) != std::string::npos))
                frames.push_back(frame.bytes);
        return frames;
    }

    // Clears what the set-up sent and showed.
    void Settle()
    {
        simulator_.ClearRecord();
        boxes_.clear();
    }

    procsim::Simulator simulator_;
    HWND host_ = nullptr;
    TestTimingSetDialog page_;
    std::vector<CString> names_;
    std::vector<__st_timing__> records_;
};

TEST_F(TimingSetPageTest, ModeListsFollowTheDeviceFamily)
{
    struct Case {
        const char* name;
        uint32_t deviceId;
        std::vector<CString> modes;
    };
    // The first byte picks the family and the second the number of screens: 0x83020003 stands for
    // two, 0x87030003 for three. With a count of 0 the lists must end up empty, also of what the
    // case before left in them.
    const Case cases[] = {
        {"side by side, two screens", 0x83020003, {L"1x1 Mode", L"1x2 Mode 水平"}},
        {"horizontal, three screens", 0x87030003, {L"1x1 Mode", L"1x2 Mode 水平", L"1x3 Mode 水平"}},
        {"side by side, none", 0x83000003, {}},
    };
    for (const Case& c : cases) {
        State().deviceId = c.deviceId;
        page_.FillModeLists();
        EXPECT_THAT(Items(IDC_TIMING_DP_MODE), ElementsAreArray(c.modes)) << c.name;
        EXPECT_THAT(Items(IDC_TIMING_DVI_MODE), ElementsAreArray(c.modes)) << c.name;
    }
    // Any other family offers the whole list.
    State().deviceId = 0x01070003;
    page_.FillModeLists();
    EXPECT_EQ(16u, Items(IDC_TIMING_DP_MODE).size());
    EXPECT_EQ(19u, Items(IDC_TIMING_OUTPUT_NAMES).size());
}

TEST_F(TimingSetPageTest, ChannelOffersModesByOrientationAndTimingsByCapability)
{
    const auto has120 = [](const std::vector<CString>& names) {
        return std::any_of(names.begin(), names.end(), [](const CString& n) { return n.Find(L"120Hz") >= 0; });
    };
    const auto has = [](const std::vector<CString>& names, const wchar_t* name) {
        return std::find(names.begin(), names.end(), CString(name)) != names.end();
    };
    struct Case {
        int capability;
        bool large;      // 1920x1080 offered
        bool fast;       // a 120Hz timing offered
    };
    // Each capability adds to the one before: 2 brings 1920x1080, 3 the 120Hz timings as well, and
    // 1280x1024 is there from 1 on.
    for (const Case& c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}}) {
        SetMode(0, 0, 1, 0, c.capability, 0);
        page_.SetChannel(0);
        const std::vector<CString> timings = Items(IDC_TIMING_DP_TIMING);
        EXPECT_TRUE(has(timings, L"1280x1024 @ 60Hz(1x1 Mode)")) << c.capability;
        EXPECT_EQ(c.large, has(timings, L"1920x1080 @ 60Hz(1x1 Mode)")) << c.capability;
        EXPECT_EQ(c.fast, has120(timings)) << c.capability;
    }

    // Orientation 0 counts 1xN modes, 1 counts screens, others offer none.
    const struct {
        int orientation;
        int maxScreens;
        std::vector<CString> modes;
    } orientations[] = {
        {0, 2, {L"1x1 Mode", L"1x2 Mode 水平"}},
        {1, 2, {L"1x1 Mode", L"1x2 Mode 水平", L"2x1 Mode 垂直"}},
        {2, 7, {}},
    };
    // With two screens, orientation 1 also has the 2x1 arrangement, because two screens can be
    // stacked as well as put in a row; orientation 0 stops at the row. Orientation 2 gives an
    // empty list in spite of its seven screens.
    for (const auto& o : orientations) {
        SetMode(0, 0, o.maxScreens, o.orientation, 3, 0);
        page_.SetChannel(0);
        EXPECT_THAT(Items(IDC_TIMING_DP_MODE), ElementsAreArray(o.modes)) << o.orientation;
    }
    EXPECT_EQ(0, app_->m_currentChannel);
}

TEST_F(TimingSetPageTest, ChannelSelectsItsCurrentInputTiming)
{
    SetMode(1, 0, 1, 0, 3, 0);
    // Active size and refresh are filled in and nothing else: a channel's entry is found by these
    // three, while an input's entry is found by totals and clock, as the next test shows.
    Channel(1).inputTiming.m_Hactive = 1280;
    Channel(1).inputTiming.m_Vactive = 1024;
    Channel(1).inputTiming.m_Hz = 60;
    page_.SetChannel(1);
    EXPECT_EQ(CString(L"1280x1024 @ 60Hz(1x1 Mode)"), ControlText(IDC_TIMING_DP_TIMING));
    EXPECT_EQ(CString(L"设置分辨率:1280x1024@60Hz\r\n"), ControlText(IDC_TIMING_STATUS));
    EXPECT_EQ(1, app_->m_currentChannel);
    EXPECT_EQ(1, app_->m_warpChannel);
}

TEST_F(TimingSetPageTest, InputShowsTheTableEntryOfItsStoredTiming)
{
    SetMode(0, 0, 2, 1, 3, 0);
    page_.SetChannel(0);
    // Input 1's DP timing is its "RINT" record; the entry with the same
    // totals and clock is chosen, whatever the record's name.
    const BuiltInTimingTable table = GetBuiltInTimingTable(BuiltInTimingList::Names19);
    const int entry = 8;
    // The index is tied to its name first, so that a change in the built-in table's order stops
    // the test here.
    ASSERT_EQ(CString(L"1280x1024 @ 60Hz(1x1 Mode)"), table.names[entry]);
    State().inputChannels[0].inputTiming = table.records[entry];
    // Input 2's DP timing matches nothing: the first entry stands.
    GetInputTimingSettings().Record(State(), 1, 0) = Timing(1000, 1000, 1100, 1100, 7260, 0x11, 1000, 1000);
    State().deviceId = 0x84000103;
    page_.FillModeLists();
    EXPECT_EQ(CString(L"1x1 Mode"), ControlText(IDC_TIMING_DP_MODE));
    EXPECT_EQ(table.names[entry], ControlText(IDC_TIMING_DP_TIMING));
    EXPECT_EQ(CString(L"设置分辨率:1280x1024@60Hz\r\n"), ControlText(IDC_TIMING_STATUS));

    page_.SelectInput(2);
    EXPECT_EQ(table.names[0], ControlText(IDC_TIMING_DP_TIMING));
    // The status line gives the stored timing, 1000x1000, although the list stands on its first
    // entry for want of a match.
    EXPECT_EQ(CString(L"设置分辨率:1000x1000@60Hz\r\n"), ControlText(IDC_TIMING_STATUS));
}

TEST_F(TimingSetPageTest, SetResolutionWritesTheNamedTimingToTheChannel)
{
    SetMode(0, 0, 1, 0, 2, 0);
    page_.SetChannel(0);
    Settle();
    SelectItem(IDC_TIMING_DP_TIMING, L"1920x1080 @ 60Hz(1x1 Mode)");
    Click(IDC_TIMING_SET);
    // After the refresh come the horizontal values (total, active, front porch, sync, polarity),
    // the vertical ones in the same order, and the clock: 2200 x 1125 x 60 = 148.5 MHz gives
    // 14850. Channel 0 is output board 1, hence "1Y".
    EXPECT_THAT(Frames(), ElementsAre("<1Y,WINT,60,2200,1920,88,44,1,1125,1080,4,5,1,14850>"));
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_RESOLUTION_WRITTEN)));
    EXPECT_EQ(CString(L"设置分辨率:1920x1080@60Hz\r\n"), ControlText(IDC_TIMING_STATUS));
    EXPECT_EQ(1920, Channel(0).inputTiming.m_Hactive);
    EXPECT_EQ(1080, Channel(0).inputTiming.m_Vactive);
    // Input 1's DP timing is input 1's own record.
    EXPECT_EQ(14850, State().inputChannels[0].inputTiming.m_PixelRate);
    EXPECT_TRUE(page_.installs.empty());
}

TEST_F(TimingSetPageTest, SetResolutionNeedsAConnectionAndAKnownName)
{
    SetMode(0, 0, 1, 0, 2, 0);
    page_.SetChannel(0);
    // A name the published table does not hold sends nothing.
    PublishTable({L"other"}, {Timing(1920, 1080, 2200, 1125, 14850, 0x11, 1920, 1080)});
    Settle();
    Click(IDC_TIMING_SET);
    EXPECT_THAT(Frames(), IsEmpty());
    EXPECT_THAT(BoxTexts(), IsEmpty());

    app_->m_ethernetPort.m_connected = 0;
    Click(IDC_TIMING_SET);
    app_->m_ethernetPort.m_connected = 1;
    EXPECT_THAT(Frames(), IsEmpty());
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_DEVICE_NOT_CONNECTED)));
}

TEST_F(TimingSetPageTest, WideTimingsGoToTheGraphicsDriverBeforeTheProcessor)
{
    struct Case {
        const char* name;
        int blendKind;
        int width; // of the table timing (direct) or of the blended picture
        bool installed;
    };
    const Case cases[] = {
        {"direct 4096", 0, 4096, true},
        {"direct 4095", 0, 4095, false},
        {"blended 4096", 1, 4096, true},
        {"blended 4095", 1, 4095, false},
    };
    for (const Case& c : cases) {
        SetMode(0, kOwnTableKind, 2, 0, 3, c.blendKind);
        page_.SetChannel(0);
        // The blended cases keep the table at 4400, above the limit, so the outcome depends on the
        // width the blend step gives: 4095 leads to no driver step although the table's timing is
        // wider.
        const int tableWidth = c.blendKind == 1 ? 4400 : c.width;
        PublishTable({L"wide"}, {Timing(tableWidth, 1080, 4800, 1125, 32400, 0x12, 2200, 1080)});
        page_.blend = {};
        page_.blend.width = c.width;
        page_.blend.height = 1080;
        page_.installs.clear();
        page_.GetDlgItem(IDC_TIMING_DP_TIMING)->SendMessage(CB_RESETCONTENT, 0, 0);
        page_.GetDlgItem(IDC_TIMING_DP_TIMING)->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"wide"));
        page_.GetDlgItem(IDC_TIMING_DP_TIMING)->SendMessage(CB_SETCURSEL, 0, 0);
        Settle();
        Click(IDC_TIMING_SET);
        ASSERT_EQ(c.installed ? 1u : 0u, page_.installs.size()) << c.name;
        ASSERT_FALSE(Frames("WINT").empty()) << c.name;
        if (c.installed) {
            EXPECT_EQ(c.blendKind == 1, page_.installs[0].halving) << c.name;
            EXPECT_EQ(c.width, page_.installs[0].width) << c.name;
            EXPECT_EQ(0u, page_.installs[0].framesBefore) << c.name;
        }
    }
}

class BlendedTimingTest : public TimingSetPageTest {
protected:
    void SetUp() override
    {
        TimingSetPageTest::SetUp();
        SetMode(0, kOwnTableKind, 2, 0, 3, 1);
        page_.SetChannel(0);
        // Two 1920 x 1080 screens side by side.
        PublishTable({L"3840x1080 @ 60Hz(1x2 Mode 水平)(单屏1920x1080 @ 60Hz)"},
                     {Timing(3840, 1080, 4400, 1125, 29700, 0x12, 1920, 1080)});
        // Choosing the mode after publishing fills the timing list from the new table.
        SelectMode(L"1x2 Mode 水平");
        // The screens overlap by 200: 2 x 1920 - 200 = 3640 across, with the second screen
        // starting at 1920 - 200 = 1720. The band of 200 is at index 2 of the first screen, its
        // right side, and at index 0 of the second, its left side.
        page_.blend.width = 3640;
        page_.blend.height = 1080;
        page_.blend.origins[1][1] = 1720;
        page_.blend.widths[0][2] = 200;
        page_.blend.widths[1][0] = 200;
        State().outputPresent[0] = 1;
        State().outputPresent[1] = 1;
        Settle();
    }

    void SelectMode(const wchar_t* mode) { SelectItem(IDC_TIMING_DP_MODE, mode); }

    static std::string Layout(const char* board)
    {
        // 18 is the split type 0x12 in decimal. The total size is the table's 3840 x 1080, not the
        // blended 3640. Four numbers per screen follow, vertical origin first; screens beyond the
        // second repeat the single size at origin 0, up to kMPBlendScreens.
        std::string frame = std::string("<") + board + ",WP3S,18,0,3840,1080,0,0,1920,1080,0,1720,1920,1080";
        for (int screen = 2; screen < kMPBlendScreens; ++screen)
            frame += ",0,0,1920,1080";
        return frame + ">";
    }
};

TEST_F(BlendedTimingTest, SendsTheBlendedTimingTheBandsAndTheLayout)
{
    Click(IDC_TIMING_SET);
    // The timing goes first, then the bands to the output boards, then the same layout to both of
    // the input's boards. The active width is 3640 while the total stays 4400, so the clock of
    // 29700 still gives 60 Hz; the blank takes up the difference, 760 instead of 560.
    EXPECT_THAT(Frames(), ElementsAre("<1Y,WINT,60,4400,3640,88,44,1,1125,1080,4,5,1,29700>",
                                      "<1Y,WBDW,0,0,200,0>", "<2Y,WBDW,200,0,0,0>", Layout("1X"), Layout("2X")));
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_RESOLUTION_WRITTEN)));
    EXPECT_EQ(CString(L"设置分辨率:3640x1080@60Hz\r\n"), ControlText(IDC_TIMING_STATUS));
    const InputPortTiming& port = GetInputTimingSettings().Port(0, 0);
    EXPECT_EQ(0x12, port.splitType);
    EXPECT_EQ(1720, port.origins[1][1]);
    EXPECT_EQ(200, port.bandWidths[1][0]);
    // The table's timing is the one kept, not the blended one.
    EXPECT_EQ(3840, State().inputChannels[0].inputTiming.m_Hactive);
}

TEST_F(BlendedTimingTest, BandsGoOnlyToPresentOutputsOfTheTilingsScreens)
{
    // Seven screens in a row and every output present: seven rows at most,
    // and none from beyond the tiling.
    PublishTable({L"7"}, {Timing(3840, 1080, 4400, 1125, 29700, 0x17, 548, 1080)});
    static_cast<CComboBox*>(page_.GetDlgItem(IDC_TIMING_DP_TIMING))->ResetContent();
    static_cast<CComboBox*>(page_.GetDlgItem(IDC_TIMING_DP_TIMING))->AddString(L"7");
    static_cast<CComboBox*>(page_.GetDlgItem(IDC_TIMING_DP_TIMING))->SetCurSel(0);
    // Output 4 (index 3) is missing from the state though the simulator gets its board below, and
    // output 8 is present in both but lies beyond the seven screens. Neither may get a frame. The
    // outputs keep their own rows: after the gap, board 5 gets row 5 and not row 4.
    for (int output = 0; output < 12; ++output)
        State().outputPresent[output] = output != 3;
    page_.blend = {};
    page_.blend.width = 3640;
    page_.blend.height = 1080;
    // The first width is the screen's number counted from 1, so a frame shows which row it was
    // taken from.
    for (int screen = 0; screen < kMPBlendScreens; ++screen)
        page_.blend.widths[screen][0] = screen + 1;
    simulator_.EditProfile([](procsim::DeviceProfile& p) {
        for (int number = 4; number <= 8; ++number)
            p.outputs.push_back(procsim::MakeOutputBoard(number));
    });
    Click(IDC_TIMING_SET);
    EXPECT_THAT(Frames("WBDW"), ElementsAre("<1Y,WBDW,1,0,0,0>", "<2Y,WBDW,2,0,0,0>", "<3Y,WBDW,3,0,0,0>",
                                            "<5Y,WBDW,5,0,0,0>", "<6Y,WBDW,6,0,0,0>", "<7Y,WBDW,7,0,0,0>"));

    // A 1x2 tiling sends two rows, whatever else is present.
    Settle();
    PublishTable({L"3840x1080 @ 60Hz(1x2 Mode 水平)(单屏1920x1080 @ 60Hz)"},
                 {Timing(3840, 1080, 4400, 1125, 29700, 0x12, 1920, 1080)});
    SelectMode(L"1x2 Mode 水平");
    Click(IDC_TIMING_SET);
    EXPECT_THAT(Frames("WBDW"), ElementsAre("<1Y,WBDW,1,0,0,0>", "<2Y,WBDW,2,0,0,0>"));
}

TEST_F(BlendedTimingTest, SecondInputUsesItsOwnBoardsAndOutputs)
{
    // The second input's screens start at output 4, so its two screens are indices 3 and 4 here,
    // and its layout goes to input boards 3 and 4. The resolution itself still goes to output 1,
    // the board of the chosen channel.
    State().outputPresent[3] = 1;
    State().outputPresent[4] = 1;
    simulator_.EditProfile([](procsim::DeviceProfile& p) {
        p.outputs.push_back(procsim::MakeOutputBoard(4));
        p.outputs.push_back(procsim::MakeOutputBoard(5));
        p.inputs.push_back(procsim::MakeInputBoard(3));
        p.inputs.push_back(procsim::MakeInputBoard(4));
    });
    page_.SelectInput(2);
    SelectMode(L"1x2 Mode 水平");
    Settle();
    Click(IDC_TIMING_SET);
    EXPECT_THAT(Frames(), ElementsAre("<1Y,WINT,60,4400,3640,88,44,1,1125,1080,4,5,1,29700>",
                                      "<4Y,WBDW,0,0,200,0>", "<5Y,WBDW,200,0,0,0>", Layout("3X"), Layout("4X")));
    EXPECT_EQ(1720, GetInputTimingSettings().Port(1, 0).origins[1][1]);
    EXPECT_EQ(0, GetInputTimingSettings().Port(0, 0).origins[1][1]);
}

TEST_F(BlendedTimingTest, StoppedOrRefusedWriteKeepsTheSettings)
{
    struct Case {
        const char* name;
        INT_PTR blendResult;
        bool confirm;
        bool refuseWint;
        std::vector<CString> boxes;
    };
    const Case cases[] = {
        {"blend cancelled", IDCANCEL, true, false, {}},
        {"confirmation cancelled", IDOK, false, false, {}},
        {"WINT refused", IDOK, true, true, {Text(331)}},
    };
    // The seeds differ from what a completed write would store (64 against a band of 200, 1234
    // against a width of 3840), so both an overwrite and a reset to 0 would be noticed.
    GetInputTimingSettings().Port(0, 0).bandWidths[0][2] = 64;
    State().inputChannels[0].inputTiming.m_Hactive = 1234;
    for (const Case& c : cases) {
        Settle();
        page_.blend.result = c.blendResult;
        // An empty function makes RunConfirmDialog press OK; the other one cancels. It is assigned
        // for each case, so a script does not last into the next.
        page_.confirmScript = c.confirm ? std::function<void(CDialog&)>() : [](CDialog& open) {
            open.EndDialog(IDCANCEL);
        };
        if (c.refuseWint)
            simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("WINT"));
        Click(IDC_TIMING_SET);
        // A refusal of WINT ends the run: one frame is sent, and neither bands nor layout follow.
        // Where the operator cancels, nothing is sent and no box appears.
        EXPECT_EQ(c.refuseWint ? 1u : 0u, Frames().size()) << c.name;
        EXPECT_THAT(BoxTexts(), ElementsAreArray(c.boxes)) << c.name;
        const InputPortTiming& port = GetInputTimingSettings().Port(0, 0);
        EXPECT_EQ(64, port.bandWidths[0][2]) << c.name;
        EXPECT_EQ(0, port.origins[1][1]) << c.name;
        EXPECT_EQ(0, port.splitType) << c.name;
        EXPECT_EQ(1234, State().inputChannels[0].inputTiming.m_Hactive) << c.name;
    }
}

TEST_F(BlendedTimingTest, ConfirmedRefreshReachesTheProcessor)
{
    page_.confirmScript = [](CDialog& open) {
        // One step of the spin takes the refresh from 60 to 59. In the frame that changes the
        // refresh and the clock worked out from it; the sizes and porches stay.
        ui_test::SendSpinDelta(open, IDC_CONFIRM_REFRESH_SPIN, 1);
        open.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(open.GetDlgItem(IDOK)->GetSafeHwnd()));
    };
    Click(IDC_TIMING_SET);
    // 4400 x 1125 at 59 Hz is 292.05 MHz.
    EXPECT_THAT(Frames("WINT"), ElementsAre("<1Y,WINT,59,4400,3640,88,44,1,1125,1080,4,5,1,29205>"));
    EXPECT_EQ(CString(L"设置分辨率:3640x1080@59Hz\r\n"), ControlText(IDC_TIMING_STATUS));
}

TEST_F(TimingSetPageTest, ForcedInputPortListFollowsTheOutputsAnswer)
{
    struct Case {
        const char* name;
        const char* answer; // "GFNS,516" of output 1; null: the plain support answer
        const char* forced; // "RTHD"
        std::vector<CString> items;
        bool shown;
        int selection;
    };
    // The third value of the "GFNS,516" answer is the port count, and each port adds an entry
    // after the automatic one. Without a count the list is hidden and has no selection (-1). With
    // one, "RTHD" names the entry, and an answer of one value instead of two leaves the list shown
    // but unselected.
    const Case cases[] = {
        {"two ports", "516,1,2", "2,0", {L"自动模式", L"强制输入端口A", L"强制输入端口B"}, true, 2},
        // The plain support answers carry no port count.
        {"supported", "516,1", "1,0", {L"自动模式"}, false, -1},
        {"not supported", nullptr, "0,0", {L"自动模式"}, false, -1},
        {"forced port unread", "516,1,1", "1", {L"自动模式", L"强制输入端口A"}, true, -1},
    };
    for (const Case& c : cases) {
        simulator_.EditProfile([&](procsim::DeviceProfile& p) {
            procsim::AnswerTable& a = p.outputs[0].answers;
            if (c.answer)
                a["GFNS,516"] = Values(c.answer);
            else
                a.erase("GFNS,516");
            a["RTHD"] = Values(c.forced);
        });
        page_.SetChannel(0);
        EXPECT_THAT(Items(IDC_TIMING_FORCED_PORT), ElementsAreArray(c.items)) << c.name;
        EXPECT_EQ(c.shown, page_.GetDlgItem(IDC_TIMING_FORCED_PORT)->IsWindowVisible() != FALSE) << c.name;
        EXPECT_EQ(c.shown, page_.GetDlgItem(IDC_TIMING_SWITCH_GROUP)->IsWindowVisible() != FALSE) << c.name;
        EXPECT_EQ(c.selection, Selection(IDC_TIMING_FORCED_PORT)) << c.name;
    }

    // A count beyond the letters is held to them.
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.outputs[0].answers["GFNS,516"] = procsim::Ints({516, 1, 100000}); });
    page_.SetChannel(0);
    // 26 letters and the automatic entry make 27, however large the count in the answer.
    EXPECT_EQ(27u, Items(IDC_TIMING_FORCED_PORT).size());
    EXPECT_EQ(CString(L"强制输入端口Z"), Items(IDC_TIMING_FORCED_PORT).back());
}

TEST_F(TimingSetPageTest, SetForcedPortWritesModeAndIndex)
{
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.outputs[1].answers["GFNS,516"] = procsim::Ints({516, 1, 2}); });
    page_.SetChannel(1);
    for (int index : {2, 0}) {
        Settle();
        page_.GetDlgItem(IDC_TIMING_FORCED_PORT)->SendMessage(CB_SETCURSEL, index, 0);
        Click(IDC_TIMING_FORCE_SET);
        // The first number says whether a port is forced and the second which one: entry 2 is sent
        // as "1,2" and the automatic entry as "0,0". Channel 1 makes it output board 2.
        EXPECT_THAT(Frames(), ElementsAre("<2Y,WTHD," + std::to_string(index ? 1 : 0) + "," + std::to_string(index) + ">"));
        EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_SET_SUCCESS)));
    }
    // A refused write says nothing.
    Settle();
    simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("WTHD"));
    Click(IDC_TIMING_FORCE_SET);
    EXPECT_EQ(1u, Frames().size());
    EXPECT_THAT(BoxTexts(), IsEmpty());
}

TEST_F(TimingSetPageTest, ContrastOpensWithTheInputsValues)
{
    EXPECT_TRUE(page_.GetDlgItem(IDC_TIMING_CONTRAST)->IsWindowVisible());
    simulator_.EditProfile([](procsim::DeviceProfile& p) {
        procsim::AnswerTable& a = p.inputs[1].answers;
        a["RCTE"] = procsim::Ints({1});
        a["RCTH"] = procsim::Ints({120});
        a["RCTM"] = procsim::Ints({2});
        a["RCTP"] = procsim::Ints({300});
    });
    // 7 is unlike the board's number 2, so m_boardIndex shows that it is taken from this entry,
    // while the reads go to "2X".
    State().inputPresent[1] = 7;
    page_.SelectInput(2);
    Settle();
    // The checks inside the script run only if the dialog opens, so the flag has to prove that it
    // did.
    bool opened = false;
    page_.contrastScript = [&](CContrastSetDlg& dlg) {
        opened = true;
        EXPECT_EQ(7, dlg.m_boardIndex);
        EXPECT_EQ(1, dlg.m_enabled);
        EXPECT_EQ(120, dlg.m_threshold);
        EXPECT_EQ(2, dlg.m_multiplier);
        EXPECT_EQ(300, dlg.m_perMille);
    };
    Click(IDC_TIMING_CONTRAST);
    EXPECT_TRUE(opened);
    EXPECT_THAT(Frames(), ElementsAre("<2X,RCTE>", "<2X,RCTH>", "<2X,RCTM>", "<2X,RCTP>"));

    // The first refused read ends it.
    Settle();
    opened = false;
    // RCTH is the second of four reads: RCTE has been answered by then, and RCTM and RCTP must not
    // be sent after the refusal.
    simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("RCTH"));
    Click(IDC_TIMING_CONTRAST);
    EXPECT_FALSE(opened);
    EXPECT_THAT(Frames(), ElementsAre("<2X,RCTE>", "<2X,RCTH>"));
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_CONTRAST_UNSUPPORTED)));

    // A lost link was told by the reconnect question: the board is not
    // called unsupported after it.
    Settle();
    boxAnswer_ = IDCANCEL;
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("RCTH").Times(procsim::kEveryFrame));
    Click(IDC_TIMING_CONTRAST);
    simulator_.ClearFaults();
    EXPECT_FALSE(opened);
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(257)));
}

} // namespace

namespace {

int ProgressPosition(CWnd& page)
{
    return static_cast<int>(page.GetDlgItem(IDC_TIMING_PROGRESS)->SendMessage(PBM_GETPOS, 0, 0));
}

// Only the page's own timer moves the bar, one step a tick and never to
// the end; the end comes with the run's message.
TEST_F(TimingSetPageTest, ProgressTimerStopsShortOfTheEndThatItsMessageSets)
{
    EXPECT_EQ(0, ProgressPosition(page_));
    // Positions add up from row to row: another timer's five ticks leave 0, one tick gives 1, 97
    // more give 98, the next 99, and 20 further ticks change nothing. The ticks are sent by hand,
    // so the test does not wait for real time.
    const struct {
        UINT_PTR timer;
        int ticks;
        int position;
    } cases[] = {{81, 5, 0}, {CTimingSetDialog::kProgressTimer, 1, 1}, {CTimingSetDialog::kProgressTimer, 97, 98},
                 {CTimingSetDialog::kProgressTimer, 1, 99}, {CTimingSetDialog::kProgressTimer, 20, 99}};
    for (const auto& c : cases) {
        for (int i = 0; i < c.ticks; ++i)
            page_.SendMessage(WM_TIMER, c.timer, 0);
        EXPECT_EQ(c.position, ProgressPosition(page_)) << c.timer << " x" << c.ticks;
    }
    page_.SendMessage(CTimingSetDialog::kProgressDoneMessage, 0, 0);
    EXPECT_EQ(100, ProgressPosition(page_));
    // A tick that comes in after the end must not pull the bar back to 99.
    page_.SendMessage(WM_TIMER, CTimingSetDialog::kProgressTimer, 0);
    EXPECT_EQ(100, ProgressPosition(page_));
}

// The output resolution's button, the DVI timing list and the device
// initialisation's radio update leave the page and the processor alone.
TEST_F(TimingSetPageTest, OutputResolutionButtonAndDviTimingListDoNothing)
{
    page_.SetChannel(0);
    Settle();
    const CString status = ControlText(IDC_TIMING_STATUS);
    Click(IDC_TIMING_OUTPUT_SET);
    page_.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TIMING_DVI_TIMING, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(page_.GetDlgItem(IDC_TIMING_DVI_TIMING)->GetSafeHwnd()));
    page_.UpdateInputRadios();
    EXPECT_TRUE(Frames().empty());
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(status, ControlText(IDC_TIMING_STATUS));
    // No other input was selected in this test, and the update must leave input 1's button
    // checked.
    EXPECT_EQ(BST_CHECKED, page_.IsDlgButtonChecked(IDC_TIMING_INPUT1));
}

} // namespace
