// The fusion layout page on the virtual display against the in-process
// simulator and a copy of the shipped database: the processor's layout on
// connecting, the spins, the resolution trackbar, the apply with its frames
// and its read-back, the checks that come before anything changes, refused
// commands, and renaming and unmapping ports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <gdiplus.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "blend/BlendBand.h"
#include "blend/BlendResDlg.h"
#include "blend/BlendSetDlg.h"
#include "blend/FusionApply.h"
#include "core/DeviceBoardReader.h"
#include "core/ScreenOutputMap.h"
#include "framework/Menu.h"
#include "resources/fusion_ids.h"
#include "resources/geometry_ids.h"
#include "resources/resinfo_ids.h"
#include "shipped_database_folder.h"
#include "simulated_app.h"
#include "timing/ResolutionDatabase.h"
#include "wall/RenamePortDlg.h"
#include "wall/SplitWindowDlg.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr UINT kCommunicationError = 331;
// The shipped list's 1920 x 1080 @ 60 row, the simulated walls' timing.
constexpr int k1080pIndex = 5;

// The page with its popup menu and rename dialog answered by the test, and
// its resolution editor run with the test's script.
class TestFusionPage : public CBlendSetDlg {
public:
    UINT menuAnswer = 0;
    CString newName;
    std::function<void(CDialog&)> editorScript;

protected:
    INT_PTR RunResolutionEditor(CBlendResDlg& editor) override { return ui_test::RunModal(editor, editorScript); }
    UINT TrackMenu(CMenu&, POINT) override { return menuAnswer; }
    INT_PTR RunRenameDialog(CRenameOutputDlg& dialog) override
    {
        dialog.m_newName = newName;
        return IDOK;
    }
};

class FusionPage : public blend_test::SimulatedApp, protected IFusionLayoutHost {
protected:
    FusionPage() : SimulatedApp(QUADRELLE_TEST_ADDRESS(152)) {}

    static void SetUpTestSuite()
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&gdiplusToken_, &input, nullptr);
    }
    static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(gdiplusToken_); }

    void SetUp() override
    {
        SimulatedApp::SetUp();
        for (int s = 0; s < kSubScreenCount; ++s)
            GetWallSubScreen(s) = WallSubScreen{};
        ReadDevice();

        host_ = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1100, 620, nullptr,
                                  nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(wall_.Create(IDD_SPLIT_WINDOW, CWnd::FromHandle(host_)));
        ASSERT_TRUE(ui_test::ShowModeless(page_, IDD_BLEND_SET, CWnd::FromHandle(host_)));
        page_.SetHost(this);
        ReloadPage();
        ui_test::PumpPending();
        ClearRecord();
    }

    void TearDown() override
    {
        page_.DestroyWindow();
        wall_.DestroyWindow();
        ::DestroyWindow(host_);
        GetScreenOutputMap()->Clear();
        GetSavedScreenOutputMap()->Clear();
        SimulatedApp::TearDown();
    }

    // What a connection's device initialisation does for this page.
    void ReadDevice() { ASSERT_TRUE(CDeviceBoardReader(*app_).ReadDeviceBoards()); }
    void ReloadPage()
    {
        page_.RebuildOutputTree();
        page_.SelectDeviceOutputResolution();
        page_.LoadDeviceLayout();
        page_.LoadDeviceBandWidths();
        page_.SelectDefaultBand();
        page_.ShowTotalResolution(page_.GetColumnCount(), page_.GetRowCount());
    }

    // IFusionLayoutHost: the wall page here; the reconnection reads the
    // processor again as a new connection would.
    CSplitWindowDlg* GetWallPage() override { return &wall_; }
    void ReselectChannel() override { calls_.push_back("reselect after " + AsciiFrames().back()); }
    void Reconnect() override
    {
        calls_.push_back("reconnect after " + std::to_string(boxes_.size()) + " boxes");
        ReadDevice();
        ReloadPage();
    }

    CString ItemText(int id)
    {
        CString text;
        page_.GetDlgItemText(id, text);
        return text;
    }

    void SetLayout(int rows, int columns)
    {
        page_.SetDlgItemInt(IDC_FUSION_ROWS, rows);
        page_.SetDlgItemInt(IDC_FUSION_COLUMNS, columns);
        page_.ApplyLayout(columns, rows);
    }

    // A spin's proposed step; the delta the page leaves.
    int Spin(int id, int position, int delta) { return ui_test::SendSpinDelta(page_, id, delta, position); }

    // The band spin stepped as the operator does it: a click on one of its
    // arrows (the pointer then leaves it), or Up or Down in the field it
    // sits beside.
    enum class BandStep { UpKey, DownKey, UpArrow };
    void StepBand(BandStep step)
    {
        if (step == BandStep::UpArrow) {
            CWnd* spin = page_.GetDlgItem(IDC_FUSION_BAND_WIDTH_SPIN);
            CRect client;
            spin->GetClientRect(&client);
            ui_test::PostClick(spin->GetSafeHwnd(), CPoint(client.CenterPoint().x, client.Height() / 4));
            spin->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.right + 1, client.bottom + 1));
        } else {
            ui_test::PostKey(page_.GetDlgItem(IDC_FUSION_BAND_WIDTH)->GetSafeHwnd(),
                             step == BandStep::UpKey ? VK_UP : VK_DOWN);
        }
    }

    void MoveTrackbar(int position)
    {
        CWnd* slider = page_.GetDlgItem(IDC_FUSION_RESOLUTION);
        slider->SendMessage(TBM_SETPOS, TRUE, position);
        page_.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                          reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
    }

    void Apply() { page_.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

    // Frames with these codes, in the order sent.
    std::vector<std::string> FramesOf(std::initializer_list<const char*> codes) const
    {
        std::vector<std::string> frames;
        for (const std::string& frame : AsciiFrames())
            for (const char* code : codes)
                if (frame.find(code) != std::string::npos)
                    frames.push_back(frame);
        return frames;
    }

    int32_t* CellTable() { return app_->m_deviceState.cellOutputs[0]; }

    static ULONG_PTR gdiplusToken_;
    blend_test::ShippedDatabaseFolder database_;
    HWND host_ = nullptr;
    CSplitWindowDlg wall_;
    TestFusionPage page_;
    std::vector<std::string> calls_;
};

ULONG_PTR FusionPage::gdiplusToken_ = 0;

TEST(FusionApplyFrames, LayoutTimingAndCellFrames)
{
    stResInfo r{L"1920", L"1080", L"60", L"1920", L"1080", L"88", L"4", L"44", L"5", L"2200", L"1125", L"1", L"0",
                L"148.5000"};
    EXPECT_THAT(WallConfigurationValues(r, 2, 3), ElementsAre(1, 60, 2200, 1920, 88, 44, 1, 1125, 1080, 4, 5, 0,
                                                              14850, 2, 3, 0, 0, 0, 0, 2));
    const struct {
        const wchar_t* text;
        int units;
    } clocks[] = {{L"148.5000", 14850}, {L"148", 14800}, {L"139.5350", 13954}, {L"", 0}, {L"abc", 0}};
    for (const auto& c : clocks)
        EXPECT_EQ(c.units, PixelClockToDevice(c.text)) << Encoding::ToUtf8(c.text).GetString();

    const ScreenCellRect rect{1664, 952, 3583, 2031};
    const std::vector<int> none, two{2, 3};
    EXPECT_EQ("<SOPS,4A,1,1664,952,3583,2031>", OutputPositionFrame(3, 1, none, rect));
    EXPECT_EQ("<SOPS,4A,1,1664,952,3583,2031,2,3>", OutputPositionFrame(3, 1, two, rect));
    EXPECT_EQ("<SOPS,4A,2,1664,952,3583,2031,3>", OutputPositionFrame(3, 0, two, rect));
    EXPECT_EQ("<SOPS,4A,0,1664,952,3583,2031>", OutputPositionFrame(3, 0, none, rect));
}

TEST(FusionApplyFrames, DviDpBoardsAllowOnlyListedModes)
{
    InputPortInfo board;
    board.portTypes = {8, 9};
    EXPECT_TRUE(IsDviDpBoard(board));
    board.portTypes = {9, 8};
    EXPECT_FALSE(IsDviDpBoard(board));

    const std::map<std::string, std::vector<std::string>> table{{"2*2", {"1920*1080*30"}},
                                                                {"1*2", {"1920*1080*60", "1920*1080*30"}}};
    stResInfo r;
    r.h_active_pix = L"1920";
    r.v_active_pix = L"1080";
    r.update_hz = L"60";
    EXPECT_EQ(SpliceModeCheck::ResolutionRefused, CheckSpliceMode(table, 2, 2, r));
    EXPECT_EQ(SpliceModeCheck::Allowed, CheckSpliceMode(table, 1, 2, r));
    EXPECT_EQ(SpliceModeCheck::LayoutRefused, CheckSpliceMode(table, 2, 3, r));
}

TEST_F(FusionPage, ShowsTheProcessorsLayoutAfterConnecting)
{
    // The simulated wall A: one row of two 1920 x 1080 @ 60 projectors side by side.
    EXPECT_EQ(CString(L"1"), ItemText(IDC_FUSION_ROWS));
    EXPECT_EQ(CString(L"2"), ItemText(IDC_FUSION_COLUMNS));
    EXPECT_EQ(k1080pIndex, page_.GetSelectedResolution());
    EXPECT_EQ(CString(L"1920 x 1080@60HZ"), ItemText(IDC_FUSION_RESOLUTION_LABEL));
    // The cells abut and no output holds a band (this fixture reads no
    // output channels): no blend zone, and the view draws the zone as it is.
    EXPECT_THAT(page_.GetBandWidths(), ElementsAre(0));
    EXPECT_THAT(page_.GetSpliceView()->GetBandWidths(), ElementsAre(0));
    EXPECT_EQ(CString(L"0"), ItemText(IDC_FUSION_BAND_WIDTH));
    EXPECT_EQ(CString(L"3840 x 1080@60HZ"), ItemText(IDC_FUSION_TOTAL));
    // A processor whose wall was never set up says so instead.
    app_->m_deviceState.wallConfig[0].values[WallConfiguration::kLeading] = 0;
    page_.ShowTotalResolution(2, 1);
    EXPECT_EQ(CString(L"The large screen is not initialized"), ItemText(IDC_FUSION_TOTAL));
    EXPECT_FALSE(page_.GetDlgItem(IDC_FUSION_DELETE_RESOLUTION)->IsWindowEnabled());

    // Ports 1 to 3 are listed under default names (the alone board 322 is not).
    CTreeCtrl* tree = page_.GetOutputTree();
    std::vector<CString> items;
    for (HTREEITEM item = tree->GetRootItem(); item; item = tree->GetNextSiblingItem(item))
        items.push_back(tree->GetItemText(item));
    EXPECT_THAT(items, ElementsAre(L"Output1", L"Output2", L"Output3"));
    EXPECT_EQ(CString(L"Output2"), CResolutionDatabase::GetDefault().LoadOutputNames()[2]);
}

// The launcher's refresh reads the page in this order and shows no total
// of its own afterwards: the total is the width the processor's cells span.
TEST_F(FusionPage, TheTotalIsTheProcessorsWallWhenReadWithoutAFinalTotal)
{
    page_.SetDlgItemText(IDC_FUSION_TOTAL, L"");
    page_.RebuildOutputTree();
    page_.SelectDeviceOutputResolution();
    page_.LoadDeviceLayout();
    page_.LoadDeviceBandWidths();
    page_.SelectDefaultBand();
    EXPECT_EQ(CString(L"0"), ItemText(IDC_FUSION_BAND_WIDTH));
    EXPECT_EQ(CString(L"3840 x 1080@60HZ"), ItemText(IDC_FUSION_TOTAL));
}

// Outputs 1 and 2 of the processor blend over 192 pixels while the page's
// zone is 0; a wall window may be open. Applying would close the window and
// write zero widths: the operator is told first, and "No" changes nothing.
TEST_F(FusionPage, ApplyingAsksBeforeClosingWindowsOrReplacingTheProcessorsBands)
{
    const struct {
        const char* name;
        bool bandsHeld;
        bool windowOpen;
        std::vector<const wchar_t*> told;
    } cases[] = {
        {"bands", true, false, {L"Output 1: the processor's fusion band widths 0, 0, 192, 0",
                                L"Output 2: the processor's fusion band widths 192, 0, 0, 0"}},
        {"window", false, true, {L"Applying closes every window open on the wall."}},
    };
    for (const auto& c : cases) {
        const int32_t held[2][4] = {{0, 0, c.bandsHeld ? 192 : 0, 0}, {c.bandsHeld ? 192 : 0, 0, 0, 0}};
        for (int output = 0; output < 2; ++output)
            std::copy(std::begin(held[output]), std::end(held[output]),
                      app_->m_deviceState.outputChannels[output].bandWidths);
        GetWallSubScreen(0).windows.assign(c.windowOpen ? 1 : 0, stWindowInfo{});
        ClearRecord();
        boxAnswer_ = IDNO;
        Apply();
        ASSERT_EQ(1u, BoxTexts().size()) << c.name;
        for (const wchar_t* text : c.told)
            EXPECT_THAT(std::wstring(BoxTexts()[0]), ::testing::HasSubstr(text)) << c.name;
        EXPECT_EQ(static_cast<UINT>(MB_YESNO), boxes_[0].type & MB_TYPEMASK);
        EXPECT_THAT(AsciiFrames(), IsEmpty()) << c.name;
        EXPECT_EQ(c.windowOpen ? 1u : 0u, GetWallSubScreen(0).windows.size());
        EXPECT_EQ(c.bandsHeld ? 192 : 0, app_->m_deviceState.outputChannels[0].bandWidths[kBlendRight]);
        EXPECT_THAT(calls_, IsEmpty());
        EXPECT_FALSE(page_.IsApplying());
    }

    // Agreed: the apply runs and its success is told as information.
    ClearRecord();
    boxAnswer_ = IDYES;
    Apply();
    EXPECT_THAT(FramesOf({"SHUT", "WBDW"}), ElementsAre("<SHUT,255A>", "<1Y,WBDW,0,0,0,0>", "<2Y,WBDW,0,0,0,0>"));
    ASSERT_EQ(2u, boxes_.size());
    EXPECT_EQ(Text(IDS_SET_SUCCESS), boxes_[1].text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), boxes_[1].type & MB_ICONMASK);
}

// The processor's cells abut while its outputs 1 and 2 blend over 192
// pixels, as a connection reads them: the page shows the zone they hold, and
// applying it unchanged keeps their bands without asking.
TEST_F(FusionPage, ShowsTheZoneTheOutputsHoldWhereTheCellsAbut)
{
    app_->m_deviceState.outputChannels[0].bandWidths[kBlendRight] = 192;
    app_->m_deviceState.outputChannels[1].bandWidths[kBlendLeft] = 192;
    ReloadPage();
    EXPECT_THAT(page_.GetBandWidths(), ElementsAre(192));
    EXPECT_THAT(page_.GetSpliceView()->GetBandWidths(), ElementsAre(192));
    EXPECT_EQ(CString(L"192"), ItemText(IDC_FUSION_BAND_WIDTH));
    EXPECT_EQ(CString(L"3648 x 1080@60HZ"), ItemText(IDC_FUSION_TOTAL));

    ClearRecord();
    Apply();
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_SET_SUCCESS)));
    EXPECT_THAT(FramesOf({"WBDW"}), ElementsAre("<1Y,WBDW,0,0,192,0>", "<2Y,WBDW,192,0,0,0>"));
}

// A width typed into the band field becomes the zone's, rounded up to the
// spin's step of 32: on Enter, when the field loses the focus, before the
// spin steps from it and before a click in the view picks another zone. The
// field then shows the zone's width, whatever the spin held. The layout is
// not applied by it.
TEST_F(FusionPage, ATypedBandWidthIsTaken)
{
    enum class Then { Enter, Leave, UpKey, DownKey, UpArrow, PickNextZone };
    const struct {
        const char* name;
        int rows, columns;
        const wchar_t* typed;
        Then then;
        std::vector<int> bands;
        const wchar_t* total;
        const wchar_t* shown;
    } cases[] = {
        {"Enter, rounded up", 1, 2, L"200", Then::Enter, {224}, L"3616 x 1080@60HZ", L"224"},
        {"leaving the field", 1, 2, L"96", Then::Leave, {96}, L"3744 x 1080@60HZ", L"96"},
        {"the zone between columns of a 2 x 2 wall", 2, 2, L"64", Then::Enter, {128, 64}, L"3776 x 2032@60HZ",
         L"64"},
        {"an empty field", 1, 2, L"", Then::Enter, {0}, L"3840 x 1080@60HZ", L"0"},
        {"Up steps from the width taken", 1, 2, L"100", Then::UpKey, {160}, L"3680 x 1080@60HZ", L"160"},
        {"Down steps from the width taken", 1, 2, L"100", Then::DownKey, {96}, L"3744 x 1080@60HZ", L"96"},
        {"the up arrow steps from the width taken", 1, 2, L"100", Then::UpArrow, {160}, L"3680 x 1080@60HZ",
         L"160"},
        {"a click on the next zone", 1, 3, L"200", Then::PickNextZone, {224, 256}, L"5280 x 1080@60HZ", L"256"},
    };
    CWnd* field = page_.GetDlgItem(IDC_FUSION_BAND_WIDTH);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLayout(c.rows, c.columns);
        page_.SetModified(false);
        ClearRecord();
        field->SetFocus();
        field->SetWindowText(c.typed);
        switch (c.then) {
        case Then::Enter:
            ui_test::PostKey(field->GetSafeHwnd(), VK_RETURN);
            break;
        case Then::Leave:
            page_.GetDlgItem(IDC_FUSION_OUTPUT_TREE)->SetFocus();
            break;
        case Then::UpKey:
            StepBand(BandStep::UpKey);
            break;
        case Then::DownKey:
            StepBand(BandStep::DownKey);
            break;
        case Then::UpArrow:
            StepBand(BandStep::UpArrow);
            break;
        case Then::PickNextZone: {
            // The view does not take the focus: the field still has it.
            const CRect canvas = page_.GetSpliceView()->Canvas();
            page_.GetSpliceView()->SendMessage(
                WM_LBUTTONDOWN, MK_LBUTTON,
                MAKELPARAM(canvas.left + canvas.Width() * 2 / 3, canvas.CenterPoint().y));
            EXPECT_EQ(field->GetSafeHwnd(), ::GetFocus());
            break;
        }
        }
        ui_test::PumpPending();
        EXPECT_EQ(c.bands, page_.GetBandWidths());
        EXPECT_EQ(c.bands, page_.GetSpliceView()->GetBandWidths());
        EXPECT_EQ(CString(c.total), ItemText(IDC_FUSION_TOTAL));
        EXPECT_EQ(CString(c.shown), ItemText(IDC_FUSION_BAND_WIDTH));
        EXPECT_TRUE(page_.IsModified());
        EXPECT_THAT(BoxTexts(), IsEmpty());
        EXPECT_THAT(AsciiFrames(), IsEmpty());
        EXPECT_THAT(calls_, IsEmpty());
    }
}

// A typed width below 0 or past the widest the zone may take (below half
// the active size across it, as the spin keeps it) is refused where it is
// typed and said, once, before any spin step: the field shows the zone's
// width again, which the spin leaves there, and the other zones keep the
// widths the operator gave them.
TEST_F(FusionPage, ATypedBandWidthOutsideTheZonesRangeIsRefused)
{
    enum class Then { Enter, UpKey, DownKey, UpArrow };
    const struct {
        const char* name;
        int rows, columns;
        const wchar_t* typed;
        Then then;
        const wchar_t* told;
    } cases[] = {
        {"past half the width", 2, 2, L"2000", Then::Enter, L"This fusion zone can be at most 928 pixels wide."},
        {"rounded up to half the width", 2, 2, L"929", Then::Enter,
         L"This fusion zone can be at most 928 pixels wide."},
        {"past half the height", 2, 1, L"520", Then::Enter, L"This fusion zone can be at most 512 pixels wide."},
        {"past the integer range", 2, 2, L"99999999999", Then::Enter,
         L"This fusion zone can be at most 928 pixels wide."},
        {"below 0, as only a paste gives it", 2, 2, L"-64", Then::Enter,
         L"This fusion zone can be at most 928 pixels wide."},
        {"past half the width, then Up", 2, 2, L"2000", Then::UpKey,
         L"This fusion zone can be at most 928 pixels wide."},
        {"past the spin's range, then the up arrow", 2, 2, L"20000", Then::UpArrow,
         L"This fusion zone can be at most 928 pixels wide."},
        {"past the integer range, then Down", 2, 2, L"2000000000", Then::DownKey,
         L"This fusion zone can be at most 928 pixels wide."},
    };
    CWnd* field = page_.GetDlgItem(IDC_FUSION_BAND_WIDTH);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLayout(c.rows, c.columns);
        const std::vector<int> before = page_.GetBandWidths();
        const CString zoneWidth(std::to_wstring(before[page_.GetSpliceView()->GetSelectedBandIndex()]).c_str());
        ClearRecord();
        field->SetFocus();
        field->SetWindowText(c.typed);
        switch (c.then) {
        case Then::Enter:
            ui_test::PostKey(field->GetSafeHwnd(), VK_RETURN);
            break;
        case Then::UpKey:
            StepBand(BandStep::UpKey);
            break;
        case Then::DownKey:
            StepBand(BandStep::DownKey);
            break;
        case Then::UpArrow:
            StepBand(BandStep::UpArrow);
            break;
        }
        ui_test::PumpPending();
        EXPECT_THAT(BoxTexts(), ElementsAre(CString(c.told)));
        EXPECT_EQ(before, page_.GetBandWidths());
        EXPECT_EQ(zoneWidth, ItemText(IDC_FUSION_BAND_WIDTH));
        // Leaving the field afterwards finds nothing typed.
        page_.GetDlgItem(IDC_FUSION_OUTPUT_TREE)->SetFocus();
        ui_test::PumpPending();
        EXPECT_EQ(1u, BoxTexts().size());
        EXPECT_EQ(before, page_.GetBandWidths());
        EXPECT_EQ(zoneWidth, ItemText(IDC_FUSION_BAND_WIDTH));
    }
    // The widest width itself is taken.
    field->SetFocus();
    field->SetWindowText(L"928");
    ui_test::PostKey(field->GetSafeHwnd(), VK_RETURN);
    ui_test::PumpPending();
    EXPECT_THAT(page_.GetBandWidths(), ElementsAre(128, 928));

    // A zone the processor reports past the widest is no typing: the focus
    // passing through the field says nothing and changes nothing.
    app_->m_deviceState.cellRects[0] = {{0, 0, 1919, 1079}, {960, 0, 2879, 1079}};
    ReloadPage();
    ClearRecord();
    field->SetFocus();
    page_.GetDlgItem(IDC_FUSION_OUTPUT_TREE)->SetFocus();
    ui_test::PumpPending();
    EXPECT_THAT(BoxTexts(), IsEmpty());
    EXPECT_THAT(page_.GetBandWidths(), ElementsAre(960));
    EXPECT_EQ(CString(L"960"), ItemText(IDC_FUSION_BAND_WIDTH));
}

TEST_F(FusionPage, ApplySendsLayoutCellsAndWidthsThenReadsThemBack)
{
    EXPECT_EQ(1, Spin(IDC_FUSION_ROWS_SPIN, 1, 1)); // 2 x 2
    EXPECT_THAT(page_.GetBandWidths(), ElementsAre(128, 256));
    EXPECT_TRUE(page_.IsModified());
    // Cell 4 shows only a list: outputs 2 and 3.
    CellTable()[1] = CellTable()[2] = 0;
    GetScreenOutputMap()->AddOutputToScreen(4, 2);
    GetScreenOutputMap()->AddOutputToScreen(4, 3);
    Apply();

    EXPECT_THAT(FramesOf({"WCN1", "SOPS", "WBDW"}),
                ElementsAre("<WCN1,1,60,2200,1920,88,44,1,1125,1080,4,5,1,14850,2,2,0,0,0,0,2>",
                            "<SOPS,1A,1,0,0,1919,1079>", "<SOPS,2A,0,1664,0,3583,1079>",
                            "<SOPS,3A,0,0,952,1919,2031>", "<SOPS,4A,2,1664,952,3583,2031,3>",
                            "<1Y,WBDW,0,0,256,128>", "<2Y,WBDW,256,128,0,0>", "<3Y,WBDW,256,128,0,0>"));
    EXPECT_THAT(calls_, ElementsAre("reselect after <3Y,WBDW,256,128,0,0>", "reconnect after 1 boxes"));
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_SET_SUCCESS)));
    const int32_t expected[4] = {256, 128, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), app_->m_deviceState.outputChannels[2].bandWidths));

    // The wall page took the new grid, canvas and first outputs.
    const WallSubScreen& a = GetWallSubScreen(0);
    EXPECT_EQ(2, a.cellRows);
    EXPECT_EQ(2, a.cellColumns);
    EXPECT_EQ(3584, a.wallWidth);
    EXPECT_EQ(2032, a.wallHeight);
    EXPECT_EQ(1, wall_.GetCellInput(0, 0));
    EXPECT_EQ(0, wall_.GetCellInput(0, 3));

    // Read back on the reconnection.
    EXPECT_EQ(CString(L"2"), ItemText(IDC_FUSION_ROWS));
    EXPECT_EQ(CString(L"2"), ItemText(IDC_FUSION_COLUMNS));
    EXPECT_THAT(page_.GetBandWidths(), ElementsAre(128, 256));
    EXPECT_EQ(CString(L"3584 x 2032@60HZ"), ItemText(IDC_FUSION_TOTAL));
    EXPECT_EQ(k1080pIndex, page_.GetSelectedResolution());
    EXPECT_THAT(std::vector<int32_t>(CellTable(), CellTable() + 4), ElementsAre(1, 0, 0, 2));
    EXPECT_THAT(GetSavedScreenOutputMap()->GetOutputs(4), ElementsAre(2, 3));
    EXPECT_FALSE(page_.IsModified());
}

TEST_F(FusionPage, OneScreenSendsOneCellWithoutBands)
{
    Spin(IDC_FUSION_COLUMNS_SPIN, 2, -1);
    EXPECT_THAT(page_.GetBandWidths(), IsEmpty());
    EXPECT_FALSE(page_.GetDlgItem(IDC_FUSION_BAND_WIDTH_SPIN)->IsWindowEnabled());
    EXPECT_EQ(-1, page_.GetSpliceView()->GetSelectedBandIndex());
    Apply();
    EXPECT_THAT(FramesOf({"WCN1", "SOPS", "WBDW"}),
                ElementsAre("<WCN1,1,60,2200,1920,88,44,1,1125,1080,4,5,1,14850,1,1,0,0,0,0,2>",
                            "<SOPS,1A,1,0,0,1919,1079>", "<1Y,WBDW,0,0,0,0>"));
}

TEST_F(FusionPage, DviDpBoardAllowsOnlyItsSpliceModes)
{
    app_->m_deviceState.inputPorts[2].portTypes = {8, 9};
    const struct {
        int rows;
        int columns;
        const wchar_t* message; // null: accepted
    } cases[] = {
        {2, 2, L"The current fusion mode does not support this resolution"},
        {1, 5, L"This card does not support this fusion layout!"},
        {1, 2, nullptr},
    };
    for (const auto& c : cases) {
        ClearRecord();
        SetLayout(c.rows, c.columns);
        Apply();
        if (c.message) {
            EXPECT_THAT(BoxTexts(), ElementsAre(CString(c.message))) << c.rows << "x" << c.columns;
            EXPECT_THAT(AsciiFrames(), IsEmpty());
        } else {
            EXPECT_THAT(FramesOf({"WCN1"}), ElementsAre(::testing::StartsWith("<WCN1,1,60,")));
        }
    }
}

TEST_F(FusionPage, BandSpinStaysBelowHalfTheActiveSize)
{
    const struct {
        const char* name;
        int rows, columns;
        const wchar_t* typed;
        BandStep step;
        int band; // band 0 afterwards
    } cases[] = {
        {"between columns: below 960", 1, 2, L"896", BandStep::UpKey, 928},
        {"960 is half of 1920: refused", 1, 2, L"928", BandStep::UpArrow, 928},
        {"never below 0", 1, 2, L"16", BandStep::DownKey, 0},
        {"between rows: below 540", 2, 1, L"480", BandStep::UpKey, 512},
        {"544 passes half of 1080: refused", 2, 1, L"512", BandStep::UpKey, 512},
    };
    CWnd* field = page_.GetDlgItem(IDC_FUSION_BAND_WIDTH);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLayout(c.rows, c.columns);
        field->SetFocus();
        field->SetWindowText(c.typed);
        StepBand(c.step);
        ui_test::PumpPending();
        EXPECT_EQ(c.band, page_.GetBandWidths()[0]);
        EXPECT_EQ(CString(std::to_wstring(c.band).c_str()), ItemText(IDC_FUSION_BAND_WIDTH));
        EXPECT_EQ(page_.GetBandWidths(), page_.GetSpliceView()->GetBandWidths()) << "the view draws the page's bands";
    }
}

// A zone the processor reports may lie anywhere in the 32-bit range: a step
// from either end neither wraps round nor leaves the range the spin keeps.
TEST_F(FusionPage, BandSpinStepsFromTheEndsOfTheProcessorsRange)
{
    const struct {
        const char* name;
        ScreenCellRect first, second;
        BandStep step;
        int band;
    } cases[] = {
        {"up from near the widest", {0, 0, INT32_MAX - 2, 1079}, {0, 0, 1919, 1079}, BandStep::UpKey, INT32_MAX - 1},
        {"down from near the narrowest", {0, 0, INT32_MIN + 1, 1079}, {1, 0, 1920, 1079}, BandStep::DownKey, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app_->m_deviceState.cellRects[0] = {c.first, c.second};
        ReloadPage();
        ClearRecord();
        page_.GetDlgItem(IDC_FUSION_BAND_WIDTH)->SetFocus();
        StepBand(c.step);
        ui_test::PumpPending();
        EXPECT_THAT(page_.GetBandWidths(), ElementsAre(c.band));
        EXPECT_EQ(CString(std::to_wstring(c.band).c_str()), ItemText(IDC_FUSION_BAND_WIDTH));
        EXPECT_THAT(BoxTexts(), IsEmpty());
    }
}

TEST_F(FusionPage, RowsTimesColumnsStopAtFiveHundred)
{
    SetLayout(4, 100);
    EXPECT_EQ(1, Spin(IDC_FUSION_ROWS_SPIN, 4, 1));
    EXPECT_EQ(CString(L"5"), ItemText(IDC_FUSION_ROWS));
    EXPECT_EQ(0, Spin(IDC_FUSION_ROWS_SPIN, 5, 1));
    EXPECT_EQ(0, Spin(IDC_FUSION_COLUMNS_SPIN, 100, 1));
    EXPECT_EQ(CString(L"100"), ItemText(IDC_FUSION_COLUMNS));
    EXPECT_EQ(103u, page_.GetBandWidths().size());

    // Stepping down from 1 builds nothing.
    SetLayout(1, 3);
    Spin(IDC_FUSION_ROWS_SPIN, 1, -1);
    EXPECT_EQ(CString(L"1"), ItemText(IDC_FUSION_ROWS));
    EXPECT_EQ(2u, page_.GetBandWidths().size());
}

// The processor's row and column counts reach the page cut to the cells
// its spins allow, whole rows kept: a damaged answer cannot make the page
// lay out billions of cells.
TEST_F(FusionPage, TheProcessorsCountsReachThePageCutToFiveHundredCells)
{
    struct Case {
        const char* name;
        int rows, columns;                        // in the "RCN1" answer
        const wchar_t *shownRows, *shownColumns;
        size_t bands;
    };
    const Case cases[] = {
        {"more cells than the spins allow", 40, 40, L"12", L"40", 11 + 39},
        // No cells: the spins show their least.
        {"negative rows", -2, 3, L"1", L"1", 0},
        {"huge counts", 100000, 100000, L"1", L"500", 499},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        simulator_.EditProfile([&](procsim::DeviceProfile& p) {
            p.walls[0].configuration[WallConfiguration::kRows] = c.rows;
            p.walls[0].configuration[WallConfiguration::kColumns] = c.columns;
        });
        ReadDevice();
        ReloadPage();
        ASSERT_EQ(CString(c.shownRows), ItemText(IDC_FUSION_ROWS));
        ASSERT_EQ(CString(c.shownColumns), ItemText(IDC_FUSION_COLUMNS));
        EXPECT_EQ(c.bands, page_.GetBandWidths().size());
    }
}

// A wall the processor reports as 0 x 0: rows wait for a column count, but
// the columns can be set first, and then the rows.
TEST_F(FusionPage, ColumnsComeFirstOnAnEmptyWall)
{
    SetLayout(0, 0);
    Spin(IDC_FUSION_ROWS_SPIN, 0, 1);
    EXPECT_EQ(CString(L"0"), ItemText(IDC_FUSION_ROWS));
    // Two columns before any row: their zone is the first of the list.
    Spin(IDC_FUSION_COLUMNS_SPIN, 0, 1);
    Spin(IDC_FUSION_COLUMNS_SPIN, 1, 1);
    EXPECT_EQ(CString(L"2"), ItemText(IDC_FUSION_COLUMNS));
    EXPECT_EQ(CString(L"256"), ItemText(IDC_FUSION_BAND_WIDTH));
    Spin(IDC_FUSION_COLUMNS_SPIN, 2, -1);
    EXPECT_EQ(CString(L"1"), ItemText(IDC_FUSION_COLUMNS));
    Spin(IDC_FUSION_ROWS_SPIN, 0, 1);
    EXPECT_EQ(CString(L"1"), ItemText(IDC_FUSION_ROWS));
    EXPECT_EQ(1, page_.GetColumnCount());
    EXPECT_TRUE(page_.GetBandWidths().empty());
}

TEST_F(FusionPage, NewGridGivesCellsTheTreePortsInOrder)
{
    GetScreenOutputMap()->AddOutputToScreen(2, 1);
    SetLayout(2, 3);
    EXPECT_THAT(std::vector<int32_t>(CellTable(), CellTable() + 6), ElementsAre(1, 2, 3, 0, 0, 0));
    EXPECT_THAT(GetScreenOutputMap()->GetOutputs(2), IsEmpty());
    EXPECT_EQ(CString(L"5248 x 2032@60HZ"), [&] {
        app_->m_deviceState.wallConfig[0].values[WallConfiguration::kLeading] = 1;
        page_.ShowTotalResolution(3, 2);
        return ItemText(IDC_FUSION_TOTAL);
    }());
    EXPECT_EQ(CString(L"Horizontal"), ItemText(IDC_FUSION_BAND_DIRECTION));
    EXPECT_EQ(CString(L"256"), ItemText(IDC_FUSION_BAND_WIDTH));
}

TEST_F(FusionPage, ResolutionChangeResetsTheBands)
{
    SetLayout(2, 2);
    page_.SetDlgItemInt(IDC_FUSION_BAND_WIDTH, 256);
    Spin(IDC_FUSION_BAND_WIDTH_SPIN, 256, -32);
    EXPECT_THAT(page_.GetBandWidths(), ElementsAre(128, 224));
    MoveTrackbar(0);
    EXPECT_THAT(page_.GetBandWidths(), ElementsAre(128, 256));
    EXPECT_EQ(CString(L"1024 x 768@60HZ"), ItemText(IDC_FUSION_RESOLUTION_LABEL));
    EXPECT_EQ(1024, page_.GetSpliceView()->ScreenWidth(0, false));

    // Only added rows can be deleted, whatever their position.
    stResInfo added{L"1600", L"900", L"60", L"1600", L"900", L"48", L"3", L"32", L"6", L"1760", L"926", L"1", L"1",
                    L"97.7800"};
    InsertOutputResolution(added);
    page_.LoadResolutionList();
    ASSERT_EQ(8u, page_.GetResolutionList().size());
    MoveTrackbar(7);
    EXPECT_TRUE(page_.GetDlgItem(IDC_FUSION_DELETE_RESOLUTION)->IsWindowEnabled());
    MoveTrackbar(6);
    EXPECT_FALSE(page_.GetDlgItem(IDC_FUSION_DELETE_RESOLUTION)->IsWindowEnabled());
}

TEST_F(FusionPage, EditorButtonsSelectTheAddedRowAndItsNeighbour)
{
    page_.editorScript = [](CDialog& editor) {
        editor.SetDlgItemText(IDC_RES_H_PIX, L"1600");
        editor.SetDlgItemText(IDC_RES_V_PIX, L"900");
        editor.SetDlgItemText(IDC_RES_HZ, L"60");
        editor.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
    page_.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FUSION_ADD_RESOLUTION, BN_CLICKED), 0);
    ASSERT_EQ(8u, page_.GetResolutionList().size());
    EXPECT_EQ(7, page_.GetSelectedResolution());
    EXPECT_EQ(CString(L"1600 x 900@60HZ"), ItemText(IDC_FUSION_RESOLUTION_LABEL));
    EXPECT_TRUE(page_.GetDlgItem(IDC_FUSION_DELETE_RESOLUTION)->IsWindowEnabled());

    page_.editorScript = [](CDialog& editor) { editor.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); };
    page_.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FUSION_DELETE_RESOLUTION, BN_CLICKED), 0);
    EXPECT_EQ(7u, page_.GetResolutionList().size());
    EXPECT_EQ(6, page_.GetSelectedResolution());
    EXPECT_FALSE(page_.GetDlgItem(IDC_FUSION_DELETE_RESOLUTION)->IsWindowEnabled());
}

TEST_F(FusionPage, ChecksAndQuestionComeBeforeAnythingChanges)
{
    GetSavedScreenOutputMap()->Clear();
    GetSavedScreenOutputMap()->AddOutputToScreen(1, 3);

    // The processor reports projectors overlapping by half their width: the
    // message, the zone's default back, nothing sent.
    app_->m_deviceState.cellRects[0] = {{0, 0, 1919, 1079}, {960, 0, 2879, 1079}};
    page_.LoadDeviceBandWidths();
    ASSERT_THAT(page_.GetBandWidths(), ElementsAre(960));
    Apply();
    ASSERT_EQ(1u, BoxTexts().size());
    EXPECT_THAT(std::wstring(BoxTexts()[0]), ::testing::HasSubstr(L"Horizontal Fusion Zone: 1 "));
    EXPECT_THAT(AsciiFrames(), IsEmpty());
    EXPECT_THAT(page_.GetBandWidths(), ElementsAre(256));
    EXPECT_EQ(CString(L"256"), ItemText(IDC_FUSION_BAND_WIDTH));

    // Nothing mapped: the question, and "No" leaves the windows and the saved map.
    std::fill_n(CellTable(), 2, 0);
    GetScreenOutputMap()->Clear();
    ClearRecord();
    boxAnswer_ = IDNO;
    Apply();
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_FUSION_NOTHING_MAPPED)));
    EXPECT_THAT(AsciiFrames(), IsEmpty());
    EXPECT_THAT(GetSavedScreenOutputMap()->GetOutputs(1), ElementsAre(3));
    EXPECT_THAT(calls_, IsEmpty());
}

TEST_F(FusionPage, RefusedLayoutTimingStopsTheApply)
{
    simulator_.ArmFault(procsim::Fault::Error(4).OnCommand("WCN1"));
    Apply();
    EXPECT_THAT(FramesOf({"WCN1", "SOPS", "WBDW"}), ElementsAre(::testing::StartsWith("<WCN1,")));
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(kCommunicationError)));
    EXPECT_THAT(calls_, IsEmpty());
    EXPECT_FALSE(page_.IsApplying());
}

TEST_F(FusionPage, RefusedBandWidthsStayOutOfTheRecords)
{
    ChannelState& first = app_->m_deviceState.outputChannels[0];
    std::fill(std::begin(first.bandWidths), std::end(first.bandWidths), 7);
    simulator_.ArmFault(procsim::Fault::Error(4).OnCommand("WBDW"));
    // Replacing the widths the processor holds is agreed to first.
    boxAnswer_ = IDYES;
    Apply();
    EXPECT_THAT(FramesOf({"WBDW"}), ElementsAre("<1Y,WBDW,0,0,0,0>"));
    ASSERT_EQ(2u, BoxTexts().size());
    EXPECT_THAT(std::wstring(BoxTexts()[0]), ::testing::HasSubstr(L"Output 1: the processor's fusion band widths"));
    EXPECT_EQ(Text(kCommunicationError), BoxTexts()[1]);
    EXPECT_THAT(std::vector<int32_t>(std::begin(first.bandWidths), std::end(first.bandWidths)),
                ElementsAre(7, 7, 7, 7));
    EXPECT_THAT(calls_, IsEmpty());
}

// An apply that never reaches the processor, or loses the link on its way,
// is told once: "Device not connected!", or the reconnect question alone
// (answered Cancel) at whichever of its own frames the processor stays
// silent. The apply then stops and the outputs keep their records.
TEST_F(FusionPage, AnApplyThatLosesTheLinkIsToldOnce)
{
    const struct {
        const char* name;
        const char* silentAt; // none: no connection
        UINT told;
    } cases[] = {
        {"no connection", nullptr, 346},
        {"the layout timing", "WCN1", 257},
        {"the band widths", "WBDW", 257},
    };
    const ChannelState& first = app_->m_deviceState.outputChannels[0];
    const std::vector<int32_t> held(std::begin(first.bandWidths), std::end(first.bandWidths));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRecord();
        if (c.silentAt) {
            simulator_.ArmFault(procsim::Fault::Silence().OnCommand(c.silentAt));
            boxAnswer_ = IDCANCEL;
        } else {
            app_->m_connectKind = kConnectNone;
        }
        Apply();
        EXPECT_THAT(BoxTexts(), ElementsAre(Text(c.told)));
        EXPECT_THAT(calls_, IsEmpty());
        EXPECT_FALSE(page_.IsApplying());
        EXPECT_EQ(held, std::vector<int32_t>(std::begin(first.bandWidths), std::end(first.bandWidths)));
        app_->m_connectKind = kConnectEthernet;
        boxAnswer_ = IDOK;
        simulator_.ClearFaults();
    }
}

TEST_F(FusionPage, RenameFollowsTheDatabaseAndUnmapFreesThePort)
{
    CTreeCtrl* tree = page_.GetOutputTree();
    const HTREEITEM second = tree->GetNextSiblingItem(tree->GetRootItem());
    tree->SelectItem(second);
    const auto rightClick = [&](UINT command) {
        page_.menuAnswer = command;
        NMHDR click{tree->GetSafeHwnd(), IDC_FUSION_OUTPUT_TREE, NM_RCLICK};
        page_.SendMessage(WM_NOTIFY, IDC_FUSION_OUTPUT_TREE, reinterpret_cast<LPARAM>(&click));
    };

    page_.newName = L"Left 'wing'";
    rightClick(ID_FUSION_RENAME);
    EXPECT_EQ(CString(L"Left 'wing'"), tree->GetItemText(second));
    EXPECT_EQ(CString(L"Left 'wing'"), page_.GetNameMap().at(2));
    EXPECT_EQ(CString(L"Left 'wing'"), CResolutionDatabase::GetDefault().LoadOutputNames()[2]);

    // Without the database nothing takes the new name.
    std::filesystem::remove(database_.Database());
    page_.newName = L"Right";
    rightClick(ID_FUSION_RENAME);
    EXPECT_EQ(CString(L"Left 'wing'"), tree->GetItemText(second));
    EXPECT_EQ(CString(L"Left 'wing'"), page_.GetNameMap().at(2));

    CellTable()[1] = 2;
    GetScreenOutputMap()->Clear();
    GetScreenOutputMap()->AddOutputToScreen(1, 2);
    page_.SetModified(false);
    rightClick(ID_FUSION_UNMAP);
    EXPECT_EQ(0, CellTable()[1]);
    EXPECT_THAT(GetScreenOutputMap()->GetOutputs(1), IsEmpty());
    EXPECT_FALSE(page_.IsModified());
}

} // namespace
