// The multi-projector blend-band dialog on the virtual display, run modally
// as the timing pages run it, with the application connected to the
// simulator: the controls of each layout, typed bands and totals, the total
// and band checks before OK, the edge bands of devices that offer them, and
// that nothing reaches the processor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "blend/BlendBand.h"
#include "blend/MPBlendSetDlg.h"
#include "resources/mpblend_ids.h"
#include "simulated_app.h"
#include "simulator.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Size of one screen in every timing built by Timing(). The expected totals follow from it: two
// rows of three are 3 x 1920 = 5760 by 2 x 1080 = 2160 before any overlap.
constexpr int W = 1920;
constexpr int V = 1080;

// The high hex digit of the split type counts the rows and the low one the columns, so 0x23 is two
// rows of three. The active size is the limit that OK holds the totals to; the fields not set here
// stay zero.
__st_timing__ Timing(int splitType, int activeWidth, int activeHeight)
{
    __st_timing__ timing{};
    timing.m_Hactive = activeWidth;
    timing.m_Vactive = activeHeight;
    timing.m_One_Hactive = W;
    timing.m_One_Vactive = V;
    timing.m_split_type = splitType;
    timing.m_Hz = 60;
    return timing;
}

class MPBlendDialog : public blend_test::SimulatedApp {
protected:
    MPBlendDialog() : SimulatedApp(QUADRELLE_TEST_ADDRESS(143)) {}

    void SetUp() override
    {
        SimulatedApp::SetUp();
        // The base set-up has to run first. What it put on record is then dropped, so that a test
        // judges only what the dialog itself causes.
        ClearRecord();
    }

    // Runs the dialog for `timing` and `widths`; `script` works it while it
    // is open and ends it (or leaves it to OK).
    INT_PTR Run(const __st_timing__& timing, const std::function<void(CMPBlendSetDlg&)>& script)
    {
        // The dialog lives in the fixture, not on the stack, so that a test can still read its
        // origins and band widths after the modal run has ended. The dialog gets the address of
        // the timing, so the caller's timing has to outlive the run.
        dialog_ = std::make_unique<CMPBlendSetDlg>(&timing, widths_);
        return ui_test::RunModal(*dialog_, [&](CDialog&) { script(*dialog_); });
    }

    static CString EditText(CDialog& dlg, int id)
    {
        CString text;
        dlg.GetDlgItem(id)->GetWindowText(text);
        return text;
    }

    // The operator replaces the text of an edit.
    static void Type(CDialog& dlg, int id, const wchar_t* text) { dlg.GetDlgItem(id)->SetWindowText(text); }

    // The operator types into an edit, keystroke by keystroke, over its text.
    static void TypeKeys(CDialog& dlg, int id, const wchar_t* text)
    {
        CWnd* edit = dlg.GetDlgItem(id);
        edit->SetFocus();
        // Selecting the whole text lets the first character replace it. The edit then changes once
        // per key, so typing 5200 takes the dialog through 5, 52 and 520.
        edit->SendMessage(EM_SETSEL, 0, -1);
        ui_test::PostChars(edit->GetSafeHwnd(), text);
        // The characters are only posted, so they must be pumped through before the caller reads
        // what the dialog made of them.
        ui_test::PumpPending();
    }

    // Sends the notification straight to the dialog, which has handled it by the time this
    // returns. The button itself does not toggle: for a check box, set the new state with
    // CheckDlgButton first.
    static void Click(CDialog& dlg, int id)
    {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)->GetSafeHwnd()));
    }

    // IsWindowVisible also needs the parent to be visible, so this answers for a control only
    // while the dialog is on screen.
    static bool Visible(CDialog& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowVisible() != FALSE; }
    static bool Enabled(CDialog& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

    // The expected text of a refusal: the resource string with the limit appended as a plain
    // number.
    static CString LimitText(UINT id, int limit)
    {
        CString text = Text(id);
        text.AppendFormat(L"%d", limit);
        return text;
    }

    procsim::Simulator simulator_;
    // One row per screen, with the sides in the order left, top, right, bottom. All zero means no
    // overlap; a test that wants opening values sets them before Run().
    int32_t widths_[kMPBlendScreens][4] = {};
    std::unique_ptr<CMPBlendSetDlg> dialog_;
};

// Ordered by band number, so that a layout with n bands shows exactly the first n entries.
constexpr int kBandEdits[kMPBlendBands] = {IDC_MPB_BAND1, 1136, 1137, 1138, 1139, IDC_MPB_BAND6, IDC_MPB_BAND7};

TEST_F(MPBlendDialog, EachLayoutShowsItsBandsBoxesAndPicture)
{
    // With r rows and c columns there are r x (c - 1) bands between columns and c x (r - 1)
    // between rows: 0x23 gives 2 x 2 + 3 x 1 = 7, and 0x11 gives none.
    const struct {
        int splitType;
        int bands;
        bool fixedWidth, fixedHeight;
        bool widthEditable, heightEditable;
    } cases[] = {
        {0x13, 2, true, false, true, false}, {0x17, 6, true, false, true, false},
        {0x31, 2, false, true, false, true}, {0x22, 4, false, false, true, true},
        {0x23, 7, true, false, true, true},  {0x32, 7, false, true, true, true},
        {0x11, 0, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.splitType);
        // OK is not pressed in this test, so the total limit does not come into play, and 8000 may
        // be less than the 7 x 1920 = 13440 of the widest layout.
        const __st_timing__ timing = Timing(c.splitType, 8000, 8000);
        Run(timing, [&](CMPBlendSetDlg& dlg) {
            for (int band = 0; band < kMPBlendBands; ++band)
                EXPECT_EQ(band < c.bands, Visible(dlg, kBandEdits[band])) << "band " << band + 1;
            EXPECT_EQ(c.fixedWidth, Visible(dlg, IDC_MPB_FIXED_WIDTH));
            EXPECT_EQ(c.fixedHeight, Visible(dlg, IDC_MPB_FIXED_HEIGHT));
            EXPECT_EQ(c.widthEditable, Enabled(dlg, IDC_MPB_TOTAL_WIDTH));
            EXPECT_EQ(c.heightEditable, Enabled(dlg, IDC_MPB_TOTAL_HEIGHT));
            EXPECT_FALSE(Visible(dlg, IDC_MPB_EDGE_GROUP));
            // STM_GETIMAGE returns the bitmap handle, or zero when the control has none, as is
            // expected for the single screen.
            const LRESULT picture = dlg.GetDlgItem(IDC_MPB_PICTURE)->SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0);
            EXPECT_EQ(c.bands > 0, picture != 0);
            dlg.EndDialog(IDCANCEL);
        });
    }
}

// A timing whose single screen no projector could show (a damaged custom
// record) is refused before anything is laid out: the dialog says so and
// ends as cancelled.
TEST_F(MPBlendDialog, AnImplausibleScreenSizeIsRefused)
{
    const struct {
        int width, height;
        const wchar_t* told;
    } cases[] = {
        {400000000, V, L"The timing gives each screen 400000000 x 1080 pixels, which no projector shows: its fusion "
                       L"bands cannot be set."},
        {W, 0, L"The timing gives each screen 1920 x 0 pixels, which no projector shows: its fusion bands cannot be "
               L"set."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        ClearRecord();
        __st_timing__ timing = Timing(0x17, 8000, 1080);
        // Seven screens of 400000000 would come to 2800000000, more than a 32-bit int holds, so
        // the size has to be refused before any total is worked out.
        timing.m_One_Hactive = c.width;
        timing.m_One_Vactive = c.height;
        bool scriptRan = false;
        EXPECT_EQ(IDCANCEL, Run(timing, [&](CMPBlendSetDlg&) { scriptRan = true; }));
        EXPECT_FALSE(scriptRan);
        EXPECT_THAT(BoxTexts(), ElementsAre(CString(c.told)));
        EXPECT_THAT(AsciiFrames(), IsEmpty());
    }
}

TEST_F(MPBlendDialog, TypedBandsOfTwoRowsOfThreeGiveTotalsWidthsAndOrigins)
{
    // The active size is exactly what the typed bands lead to: 5760 - 2 x 200 = 5360 and 2160 -
    // 100 = 2060. OK must therefore accept a total equal to the limit.
    const __st_timing__ timing = Timing(0x23, 5360, 2060);
    const INT_PTR result = Run(timing, [&](CMPBlendSetDlg& dlg) {
        EXPECT_EQ(CString(L"5760"), EditText(dlg, IDC_MPB_TOTAL_WIDTH));
        EXPECT_EQ(CString(L"2160"), EditText(dlg, IDC_MPB_TOTAL_HEIGHT));
        // Bands 1 and 2 lie between the columns of the upper row and 3 and 4 repeat them in the
        // lower row; 5 to 7 lie between the rows and share one width. Typing three edits thus
        // fills all seven.
        Type(dlg, IDC_MPB_BAND1, L"200");
        Type(dlg, 1136, L"200");
        Type(dlg, 1139, L"100");
        EXPECT_EQ(CString(L"5360"), EditText(dlg, IDC_MPB_TOTAL_WIDTH));
        EXPECT_EQ(CString(L"2060"), EditText(dlg, IDC_MPB_TOTAL_HEIGHT));
        EXPECT_EQ(CString(L"200"), EditText(dlg, 1137));
        EXPECT_EQ(CString(L"200"), EditText(dlg, 1138));
        EXPECT_EQ(CString(L"100"), EditText(dlg, IDC_MPB_BAND6));
        EXPECT_EQ(CString(L"100"), EditText(dlg, IDC_MPB_BAND7));
        Click(dlg, IDC_MPB_OK);
    });
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ(5360, dialog_->m_totalWidth);
    EXPECT_EQ(2060, dialog_->m_totalHeight);
    // Origins are row first, then column. Screen 4, counted from zero, is the middle of the lower
    // row: 1080 - 100 = 980 down and 1920 - 200 = 1720 across; the next one starts at 2 x 1720 =
    // 3440.
    EXPECT_THAT(dialog_->m_origins[4], ElementsAre(980, 1720));
    EXPECT_THAT(dialog_->m_origins[5], ElementsAre(980, 3440));
    EXPECT_THAT(dialog_->m_bandWidths[0], ElementsAre(0, 0, 200, 100));
    EXPECT_THAT(dialog_->m_bandWidths[4], ElementsAre(200, 100, 200, 0));
    EXPECT_THAT(dialog_->m_bandWidths[6], ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(BoxTexts(), IsEmpty());
    EXPECT_TRUE(simulator_.Frames().empty());
}

TEST_F(MPBlendDialog, FixedTotalOfARowIsKeptWhileBandsAreTyped)
{
    const __st_timing__ timing = Timing(0x13, 5760, V);
    Run(timing, [&](CMPBlendSetDlg& dlg) {
        dlg.CheckDlgButton(IDC_MPB_FIXED_WIDTH, BST_CHECKED);
        // Three screens are 5760 wide, so a total of 5200 leaves 560 of overlap, shared as 280 for
        // each band. After 300 is typed into the first, the second gets the remaining 260.
        TypeKeys(dlg, IDC_MPB_TOTAL_WIDTH, L"5200");
        EXPECT_EQ(CString(L"280"), EditText(dlg, IDC_MPB_BAND1));
        EXPECT_EQ(CString(L"280"), EditText(dlg, 1136));
        TypeKeys(dlg, IDC_MPB_BAND1, L"300");
        EXPECT_EQ(CString(L"260"), EditText(dlg, 1136));
        EXPECT_EQ(CString(L"5200"), EditText(dlg, IDC_MPB_TOTAL_WIDTH));
        // A total above the screens is held to them and clears the bands.
        TypeKeys(dlg, IDC_MPB_TOTAL_WIDTH, L"9000");
        EXPECT_EQ(CString(L"5760"), EditText(dlg, IDC_MPB_TOTAL_WIDTH));
        EXPECT_EQ(CString(L"0"), EditText(dlg, IDC_MPB_BAND1));
        dlg.EndDialog(IDCANCEL);
    });
}

TEST_F(MPBlendDialog, TwoByTwoBandFollowsItsNeighbour)
{
    const __st_timing__ timing = Timing(0x22, 3840, 2160);
    Run(timing, [&](CMPBlendSetDlg& dlg) {
        // In this layout 1136 and 1138 are the bands between the rows, unlike in two rows of
        // three. Typing the later one must also carry back to the earlier, and the height becomes
        // 2160 - 120 = 2040.
        Type(dlg, 1138, L"120");
        EXPECT_EQ(CString(L"2040"), EditText(dlg, IDC_MPB_TOTAL_HEIGHT));
        EXPECT_EQ(CString(L"120"), EditText(dlg, 1136));
        EXPECT_EQ(CString(L"3840"), EditText(dlg, IDC_MPB_TOTAL_WIDTH));
        dlg.EndDialog(IDCANCEL);
    });
}

TEST_F(MPBlendDialog, TotalAboveTheActiveSizeKeepsTheDialogOpen)
{
    // With no overlap, two screens are 3840 wide or 2160 high, above the active 3000 and 2000, so
    // OK has to refuse both cases as they open.
    const struct {
        int splitType;
        int activeWidth, activeHeight;
        UINT text;
        int limit;
        int edit;
    } cases[] = {
        {0x12, 3000, V, IDS_MPB_TOTAL_WIDTH_LIMIT, 3000, IDC_MPB_TOTAL_WIDTH},
        {0x21, W, 2000, IDS_MPB_TOTAL_HEIGHT_LIMIT, 2000, IDC_MPB_TOTAL_HEIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        boxes_.clear();
        const __st_timing__ timing = Timing(c.splitType, c.activeWidth, c.activeHeight);
        bool stayedOpen = false;
        bool focused = false;
        const INT_PTR result = Run(timing, [&](CMPBlendSetDlg& dlg) {
            Click(dlg, IDC_MPB_OK);
            // Visibility and focus are read inside the script because the window is gone once
            // Run() returns.
            stayedOpen = dlg.IsWindowVisible() != FALSE;
            focused = ::GetFocus() == dlg.GetDlgItem(c.edit)->GetSafeHwnd();
            dlg.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(focused);
        EXPECT_THAT(BoxTexts(), ElementsAre(LimitText(c.text, c.limit)));
    }
}

TEST_F(MPBlendDialog, BandBelowZeroOrAsWideAsAScreenIsRefused)
{
    const __st_timing__ timing = Timing(0x13, 5760, V);
    const INT_PTR result = Run(timing, [&](CMPBlendSetDlg& dlg) {
        // As wide as a screen.
        Type(dlg, IDC_MPB_BAND1, L"1920");
        Click(dlg, IDC_MPB_OK);
        EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(IDC_MPB_BAND1)->GetSafeHwnd());
        // Below zero: the held total pushes the other band negative.
        Type(dlg, IDC_MPB_BAND1, L"0");
        // The box is checked while both bands are zero, so the total is held at 5760 and 300 in
        // one band forces -300 in the other.
        dlg.CheckDlgButton(IDC_MPB_FIXED_WIDTH, BST_CHECKED);
        Type(dlg, IDC_MPB_BAND1, L"300");
        EXPECT_EQ(CString(L"-300"), EditText(dlg, 1136));
        Click(dlg, IDC_MPB_OK);
        EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(1136)->GetSafeHwnd());
        EXPECT_TRUE(dlg.IsWindowVisible());
        // One pixel less than a screen is a band.
        dlg.CheckDlgButton(IDC_MPB_FIXED_WIDTH, BST_UNCHECKED);
        // The total must be released before this. While it is held, 1919 in the first band would
        // push the second below zero again.
        Type(dlg, 1136, L"0");
        Type(dlg, IDC_MPB_BAND1, L"1919");
        Click(dlg, IDC_MPB_OK);
    });
    EXPECT_EQ(IDOK, result);
    // Two boxes for three presses of OK: the last press, with 1919, is accepted without one.
    EXPECT_THAT(BoxTexts(), ElementsAre(LimitText(IDS_MPB_BAND_RANGE, W), LimitText(IDS_MPB_BAND_RANGE, W)));
    EXPECT_THAT(dialog_->m_bandWidths[1], ElementsAre(1919, 0, 0, 0));
}

TEST_F(MPBlendDialog, EdgeBandsOfDevicesThatOfferThem)
{
    // Set before Run(), since the edge controls are expected as soon as the dialog opens. The
    // unsigned suffix matters: 131 shifted by 24 does not fit a signed 32-bit int.
    app_->m_deviceState.deviceId = 131u << 24;
    widths_[0][kBlendLeft] = 60;
    // The right side of the first screen faces the second, so this is the band between them, while
    // the left 60 is an outer edge. The opening total takes off only the band: 3840 - 100 = 3740.
    widths_[0][kBlendRight] = 100;
    const __st_timing__ timing = Timing(0x12, 3840, V);
    const INT_PTR result = Run(timing, [&](CMPBlendSetDlg& dlg) {
        for (int id : {IDC_MPB_EDGE_GROUP, IDC_MPB_EDGE_LEFT, IDC_MPB_EDGE_RIGHT, IDC_MPB_EDGE_WIDTH_LEFT,
                       IDC_MPB_EDGE_WIDTH_RIGHT})
            EXPECT_TRUE(Visible(dlg, id)) << id;
        for (int id : {IDC_MPB_EDGE_TOP, IDC_MPB_EDGE_BOTTOM, IDC_MPB_EDGE_WIDTH_TOP, IDC_MPB_EDGE_WIDTH_BOTTOM})
            EXPECT_FALSE(Visible(dlg, id)) << id;
        EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_MPB_EDGE_LEFT));
        EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_MPB_EDGE_RIGHT));
        EXPECT_EQ(CString(L"60"), EditText(dlg, IDC_MPB_EDGE_WIDTH_LEFT));
        EXPECT_EQ(CString(L"3740"), EditText(dlg, IDC_MPB_TOTAL_WIDTH));

        // Either box switches both sides.
        dlg.CheckDlgButton(IDC_MPB_EDGE_RIGHT, BST_UNCHECKED);
        Click(dlg, IDC_MPB_EDGE_RIGHT);
        EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_MPB_EDGE_LEFT));
        EXPECT_FALSE(Enabled(dlg, IDC_MPB_EDGE_WIDTH_LEFT));
        EXPECT_EQ(CString(L"0"), EditText(dlg, IDC_MPB_EDGE_WIDTH_RIGHT));
        EXPECT_EQ(CString(L"3740"), EditText(dlg, IDC_MPB_TOTAL_WIDTH));
        dlg.CheckDlgButton(IDC_MPB_EDGE_LEFT, BST_CHECKED);
        Click(dlg, IDC_MPB_EDGE_LEFT);
        EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_MPB_EDGE_RIGHT));
        // Switching the edges back on restores the earlier 60, and the total now takes it off
        // once, not once per side: 3840 - 100 - 60 = 3680.
        EXPECT_EQ(CString(L"3680"), EditText(dlg, IDC_MPB_TOTAL_WIDTH));

        // One width for both sides; a band edit takes the edge off the total.
        Type(dlg, IDC_MPB_EDGE_WIDTH_RIGHT, L"80");
        EXPECT_EQ(CString(L"80"), EditText(dlg, IDC_MPB_EDGE_WIDTH_LEFT));
        EXPECT_EQ(CString(L"3660"), EditText(dlg, IDC_MPB_TOTAL_WIDTH));
        Type(dlg, IDC_MPB_BAND1, L"120");
        EXPECT_EQ(CString(L"3640"), EditText(dlg, IDC_MPB_TOTAL_WIDTH));
        Click(dlg, IDC_MPB_OK);
    });
    ASSERT_EQ(IDOK, result);
    // The edge of 80 ends up on the outer sides, left of the first screen and right of the last;
    // the band of 120 is entered on both sides of the seam.
    EXPECT_THAT(dialog_->m_bandWidths[0], ElementsAre(80, 0, 120, 0));
    EXPECT_THAT(dialog_->m_bandWidths[1], ElementsAre(120, 0, 80, 0));
    // Only the band moves the second screen, to 1920 - 120 = 1800; the edge width does not shift
    // it.
    EXPECT_THAT(dialog_->m_origins[1], ElementsAre(0, W - 120));
}

} // namespace
