// The correction window inside the outer main window: its feature tabs, the
// output tree, the row selection and correction-mode controls, the wall
// buttons, the click guards, the redirected keys and the serial defaults.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/QUADRELLEApp.h"
#include "core/ScreenOutputMap.h"
#include "core/ScreenWallManager.h"
#include "core/StaticTables.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "geometrypages/KDCurveDialog.h"
#include "geometrypages/KDDensityDialog.h"
#include "TempFolder.h"
#include "connection/QUADRELLEDlgShared.h"
#include "main_window_world.h"
#include "UiTestSupport.h"
#include "resources/geometry_ids.h"
#include "resources/mainwin_ids.h"
#include "wall/SplitWindowDlg.h"

namespace connection_test {
namespace {

// TabTexts() is compared with this list as a whole, so the order counts as well as the texts.
const std::vector<std::wstring> kSeededTabs = {
    L"Four-point calibration", L"Surface Correction", L"Density correction", L"Fusion band settings",
    L"Chromatic Aberration Correction", L"Image Degradation", L"Grid Settings"};

constexpr int kOutputSettingsPage = 2;

// The outer tab `tab` chosen, as a click on it does, for the scope's
// lifetime; then the first tab again.
class OuterTabScope {
public:
    // The destructor also runs when an ASSERT leaves the test early, and it runs before the
    // fixture's TearDown. Copying is barred because the copy's destructor would go back to the
    // first tab while the original is still in use.
    OuterTabScope(CT610MainDlg& main, int tab) : m_main(main) { Choose(tab); }
    ~OuterTabScope() { Choose(0); }
    OuterTabScope(const OuterTabScope&) = delete;
    OuterTabScope& operator=(const OuterTabScope&) = delete;

private:
    void Choose(int tab)
    {
        HWND row = ::GetDlgItem(m_main, IDC_MAIN_TAB);
        TabCtrl_SetCurSel(row, tab);
        // Setting the selection from code raises no TCN_SELCHANGE, so the main window would go on
        // showing the old page without this message.
        NMHDR header{row, IDC_MAIN_TAB, TCN_SELCHANGE};
        ::SendMessageW(m_main, WM_NOTIFY, IDC_MAIN_TAB, reinterpret_cast<LPARAM>(&header));
        ui_test::PumpPending();
    }

    CT610MainDlg& m_main;
};

class CorrectionWindow : public testing::Test {
protected:
    MainWindowWorld& world = MainWindowWorld::Get();
    CQUADRELLEDlg& dlg = world.Correction();
    DeviceState& state = world.App().m_deviceState;

    void TearDown() override
    {
        // Back to the state before any device was read.
        state.outputCount = 0;
        // The whole list is cleared, not just the rows up to outputCount, because Present() writes
        // only the rows it is given and leaves later ones as they were.
        std::fill(std::begin(state.outputList), std::end(state.outputList), 0);
        for (ChannelState& channel : state.outputChannels)
            channel = ChannelState{};
        std::fill(std::begin(state.cellOutputs[0]), std::end(state.cellOutputs[0]), 0);
        GetSavedScreenOutputMap()->Clear();
        // Every row gets a list of ones, which offers the seven seeded tabs again. This comes
        // before SetSelectedRow below, which rebuilds the tabs from these lists.
        state.outputFeatures.assign(kChannelTableSize, std::vector<int>(100, 1));
        dlg.SetSelectedRow(0);
        dlg.m_featureTabs.SetCurSel(0);
        dlg.m_featureTabs.ShowPage(0);
        dlg.m_btnScreen1.SetCheck(BST_CHECKED);
        dlg.m_btnScreen2.SetCheck(BST_UNCHECKED);
        // Work the test's handlers left for after them (a "not connected"
        // notice) is done now, not in the next test.
        ui_test::PumpPending();
    }

    // The control copies the text of a tab into the buffer that pszText names, up to cchTextMax
    // characters, so buffer and item are set up afresh for each tab.
    std::vector<std::wstring> TabTexts()
    {
        std::vector<std::wstring> texts;
        for (int i = 0; i < dlg.m_featureTabs.GetItemCount(); ++i) {
            wchar_t text[256] = {};
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = 256;
            dlg.m_featureTabs.GetItem(i, &item);
            texts.emplace_back(text);
        }
        return texts;
    }

    // Only top-level items are walked, in display order; children of an item would not be listed.
    std::vector<std::wstring> TreeTexts()
    {
        std::vector<std::wstring> texts;
        for (HTREEITEM item = dlg.m_outputTree.GetRootItem(); item; item = dlg.m_outputTree.GetNextSiblingItem(item))
            texts.emplace_back(static_cast<LPCTSTR>(dlg.m_outputTree.GetItemText(item)));
        return texts;
    }

    // Outputs present at rows 0.. in this order.
    void Present(std::vector<int> outputs)
    {
        // The count includes rows whose output is 0, so {1, 0, 4} gives three rows of which the
        // middle one has no output. Entries past the new count keep their old values.
        state.outputCount = static_cast<uint8_t>(outputs.size());
        for (size_t i = 0; i < outputs.size(); ++i)
            state.outputList[i] = outputs[i];
    }

    // Output 3 alone, in geometry correction and offering both modes,
    // chosen; its record.
    ChannelState& ChooseOutputOfferingBothModes()
    {
        // Output numbers start at 1 and the channel records at 0, so output 3 at row 0 has its
        // record in outputChannels[2].
        Present({3});
        ChannelState& channel = state.outputChannels[2];
        // 1 stands for geometry correction and 2 for multi-point correction; the two flags below
        // say which of the modes the output offers.
        channel.warpModePlusOne = 1;
        channel.warpSupported = 1;
        channel.multiPointSupported = 1;
        // The record must be filled before this call, which sets the mode boxes from it. The
        // returned reference is the live record, so a test can watch a key press change it.
        dlg.OnSelectRow(0);
        return channel;
    }

    bool Checked(int id) { return dlg.IsDlgButtonChecked(id) == BST_CHECKED; }
};

TEST_F(CorrectionWindow, SeededFeaturesOfferSevenTabsAndShowTheFirst)
{
    EXPECT_EQ(kSeededTabs, TabTexts());
    EXPECT_EQ(0, dlg.m_featureTabs.GetCurSel());
    EXPECT_TRUE(Shown(dlg.m_featureTabs.PageWindow(kPage4Point)));
    EXPECT_EQ(size_t(kChannelTableSize), world.App().m_channelFlags.size());
    EXPECT_EQ(1, world.App().m_channelFlags[1]);
    EXPECT_EQ(0, world.App().m_channelFlags[2]);
}

// Each display device is named in the slot of the graphics adapters counted
// before it; a device not counted gives its slot to the next one.
TEST_F(CorrectionWindow, TheAdapterScanNamesEachDisplayDeviceInItsSlot)
{
    // Slots that no device fills stay empty here, and the comparison at the end then expects them
    // empty in the application too.
    std::vector<CString> expected(kAdapterNameSlotCount);
    int counted = 0;
    DISPLAY_DEVICEA device{};
    // EnumDisplayDevices needs the structure size in cb before the call, which is why it is set
    // again after the structure is cleared in the loop.
    device.cb = sizeof(device);
    for (DWORD index = 0; ::EnumDisplayDevicesA(nullptr, index, &device, 0) && counted < kAdapterNameSlotCount;
         ++index) {
        // The display's device strings are plain ASCII.
        const std::string text = device.DeviceString;
        CString name = (L"设备名称: " + std::wstring(text.begin(), text.end()) + L" ").c_str();
        // Upper case comes first because Find is case-sensitive; the stored name is expected in
        // upper case as well.
        name.MakeUpper();
        expected[counted] = name;
        // The slot number moves on only for a counted adapter. With a device that matches none of
        // the three names followed by an NVIDIA one, both write slot 0 and the NVIDIA name is what
        // remains there.
        if (name.Find(L"NVIDIA") >= 0 || name.Find(L"ATI") >= 0 || name.Find(L"AMD") >= 0)
            ++counted;
        device = DISPLAY_DEVICEA{};
        device.cb = sizeof(device);
    }
    // Without this check a machine with no display device would compare empty slots with empty
    // slots and pass without testing the scan.
    ASSERT_FALSE(expected[0].IsEmpty()) << "the display has no device to name";
    // Names left by an earlier scan are removed, so a slot can only match through the call below.
    for (CString& slot : AdapterNameSlots)
        slot.Empty();

    dlg.DetectGraphicsAdapters();

    for (int slot = 0; slot < kAdapterNameSlotCount; ++slot)
        EXPECT_EQ(std::wstring(expected[slot].GetString()), std::wstring(AdapterNameSlots[slot].GetString()))
            << "slot " << slot;
}

// FromHandlePermanent returns null for a handle that has no lasting window object, so the
// comparison fails both for a temporary wrapper and for one that belongs to another radio.
TEST_F(CorrectionWindow, RowRadiosAreKeptAsWindowsOfTheirOwn)
{
    // Not temporary window objects, which the framework may free when idle.
    for (int k = 0; k < kChannelRadioCount; ++k)
        EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg, IDC_CHANNEL_RADIO_FIRST + k)), dlg.m_channelRadios[k]);
    EXPECT_TRUE(Checked(IDC_CHANNEL_RADIO_FIRST));
}

TEST_F(CorrectionWindow, FeaturePagesSitUnderTheTabRow)
{
    CRect item;
    dlg.m_featureTabs.GetItemRect(0, &item);
    CRect client;
    dlg.m_featureTabs.GetClientRect(&client);
    CRect page;
    dlg.m_featureTabs.PageWindow(kPage4Point)->GetWindowRect(&page);
    // The page's screen rectangle is brought into the tab control's client coordinates, the same
    // ones GetItemRect and GetClientRect use, so the two sides can be compared.
    dlg.m_featureTabs.ScreenToClient(&page);
    // The page starts one pixel below the tab row. For a first tab with left 2 and bottom 22 in a
    // client area of 800 by 600, the page is expected at left 2, top 23, right 2 + 800 - 4 = 798
    // and bottom 600 - 4 = 596.
    EXPECT_EQ(CRect(item.left, item.bottom + 1, item.left + client.right - 4, client.bottom - 4), page);
}

// Maximised or restored, the window has the multi-point page lay its view
// out again over the tab control's room; a minimised one does not.
TEST_F(CorrectionWindow, MaximisedOrRestoredTheWindowLaysOutTheMultiPointPage)
{
    CWnd* page = dlg.m_featureTabs.PageWindow(kPageComplexCurve);
    // Every rectangle of this test is put into the page's client coordinates, which are also the
    // ones MoveWindow takes for the frame, a child of the page.
    auto rectOf = [&](CWnd* window) {
        CRect rect;
        window->GetWindowRect(&rect);
        page->ScreenToClient(&rect);
        return rect;
    };
    CWnd* frame = page->GetDlgItem(IDC_COMPLEX_CURVE_VIEW);
    const CRect tabs = rectOf(&dlg.m_featureTabs);
    const CRect group = rectOf(page->GetDlgItem(IDC_MP_COORDINATES_GROUP));
    const struct {
        UINT type;
        bool laidOut;
    } cases[] = {{SIZE_MINIMIZED, false}, {SIZE_MAXIMIZED, true}, {SIZE_RESTORED, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Messages still waiting from an earlier step are worked off first, so they cannot lay the
        // view out again after it has been cut.
        ui_test::PumpPending();
        // A view cut short; its right edge stays, so the controls beside it stay too.
        CRect small = rectOf(frame);
        small.bottom = small.top + 80;
        frame->MoveWindow(&small);
        // The record of messages is emptied after the cut, so only relayout messages caused by the
        // WM_SIZE below are counted.
        world.ForgetTaken();
        CRect client;
        dlg.GetClientRect(&client);
        // The window keeps its real size and state; only the type in the message differs, so the
        // cases test how the handler reads that type.
        dlg.SendMessage(WM_SIZE, c.type, MAKELPARAM(client.Width(), client.Height()));
        ui_test::PumpPending();
        EXPECT_EQ(c.laidOut ? 1u : 0u, world.Taken(page->GetSafeHwnd(), CKDComplexCurveDialog::kRelayoutMessage).size());
        // Left and top stay, while the right edge leaves room for the coordinates group. With the
        // tab control's right edge at 800, its bottom at 600 and a group 200 wide, the view ends
        // at 800 - 200 - 25 = 575 and 600 - 10 = 590.
        const CRect grown(small.left, small.top, tabs.right - group.Width() - 25, tabs.bottom - 10);
        EXPECT_EQ(c.laidOut ? grown : small, rectOf(frame));
    }
}

struct TabCase {
    const char* name;
    int output;          // at row 0; 0 for none
    int warpModePlusOne; // of the output's channel
    // One entry per feature, looked up by position. Only the value 1 offers a tab, and the list
    // may be shorter than the positions asked for.
    std::vector<int> features;
    std::vector<std::wstring> expected;
};

// The parameter interface is added to the common fixture, so the TearDown of CorrectionWindow also
// puts back the tabs after each case.
class FeatureTabs : public CorrectionWindow, public testing::WithParamInterface<TabCase> {};

TEST_P(FeatureTabs, FollowTheSelectedOutput)
{
    const TabCase& c = GetParam();
    Present({c.output});
    // Output 0 means no output and has no channel record; without the test the index would be -1.
    if (c.output > 0)
        state.outputChannels[c.output - 1].warpModePlusOne = c.warpModePlusOne;
    state.outputFeatures.assign(1, c.features);
    // The tabs are rebuilt directly for row 0, without choosing an output, so only the record and
    // the feature list decide the result.
    dlg.m_featureTabs.RebuildTabs(state, 0);
    EXPECT_EQ(c.expected, TabTexts());
}

const std::vector<int> kAllFeatures(14, 1);

// Multi-point mode puts one tab in place of the three geometry tabs, so seven become five. In
// OnlyFeaturesSetToOne, positions 3, 6, 7, 8 and 11 hold 1 and give three tabs, while the 2 at
// position 5 gives none. ShortFeatureList ends after position 3, and the features beyond its end
// count as not offered. The lambda makes the case name part of the test name.
INSTANTIATE_TEST_SUITE_P(Rebuild, FeatureTabs, testing::Values(
    TabCase{"GeometryOutput", 1, 1, kAllFeatures, kSeededTabs},
    TabCase{"MultiPointOutput", 1, 2, kAllFeatures,
            {L"Multi-point calibration", L"Fusion band settings", L"Chromatic Aberration Correction",
             L"Image Degradation", L"Grid Settings"}},
    TabCase{"RowWithoutOutputCountsAsGeometry", 0, 2, kAllFeatures, kSeededTabs},
    TabCase{"OnlyFeaturesSetToOne", 3, 1, {0, 0, 0, 1, 0, 2, 1, 1, 1, 0, 0, 1, 0, 0},
            {L"Four-point calibration", L"Fusion band settings", L"Image Degradation"}},
    TabCase{"ShortFeatureList", 1, 1, {1, 1, 1, 1}, {L"Four-point calibration"}}),
    [](const testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

TEST_F(CorrectionWindow, NoFeatureListsRemoveEveryTab)
{
    // With no lists at all, even row 0 has nothing to look up; the rebuild must leave an empty tab
    // row and not the tabs of before.
    state.outputFeatures.clear();
    dlg.m_featureTabs.RebuildTabs(state, 0);
    EXPECT_EQ(0, dlg.m_featureTabs.GetItemCount());
}

TEST_F(CorrectionWindow, ADroppedTabsPageGivesWayToTheFirstTab)
{
    Present({1, 2});
    // Output 2 is in multi-point mode and output 1 is not, so going from row 0 to row 1 drops the
    // Surface Correction tab while its page is shown.
    state.outputChannels[1].warpModePlusOne = 2;
    state.outputFeatures.assign(2, kAllFeatures);
    dlg.SetSelectedRow(0);
    dlg.m_featureTabs.SelectPageByName(L"Surface Correction");
    // These two assertions secure the starting point: without the curve page shown first, its
    // absence at the end would prove nothing.
    ASSERT_EQ(1, dlg.m_featureTabs.GetCurSel());
    ASSERT_TRUE(Shown(dlg.m_featureTabs.PageWindow(kPageCurve)));

    dlg.SetSelectedRow(1);

    EXPECT_EQ(L"Multi-point calibration", TabTexts()[0]);
    // The window of the new first tab has to be shown and the old one hidden; a rebuild of the tab
    // texts alone would leave the curve page on screen.
    EXPECT_TRUE(Shown(dlg.m_featureTabs.PageWindow(kPageComplexCurve)));
    EXPECT_FALSE(Shown(dlg.m_featureTabs.PageWindow(kPageCurve)));
}

TEST_F(CorrectionWindow, AKeptTabStaysShownWhenTheOutputChanges)
{
    Present({1, 2});
    // Both rows have the same features, so the rebuilt row holds the same tabs. "Fusion band
    // settings" follows the three geometry tabs, which puts it at index 3 before and after.
    state.outputFeatures.assign(2, kAllFeatures);
    dlg.SetSelectedRow(0);
    dlg.m_featureTabs.SelectPageByName(L"Fusion band settings");
    dlg.SetSelectedRow(1);
    EXPECT_EQ(3, dlg.m_featureTabs.GetCurSel());
    EXPECT_TRUE(Shown(dlg.m_featureTabs.PageWindow(kPageBlend)));
}

// The flag chooses between the two fill methods, which name the same outputs differently: by
// channel in the simple tree, by screen in the other.
struct TreeCase {
    const char* name;
    bool simple;
    std::vector<int> outputs;
    std::vector<std::wstring> expected;
};

class OutputTree : public CorrectionWindow, public testing::WithParamInterface<TreeCase> {};

TEST_P(OutputTree, NamesEveryPresentOutput)
{
    Present(GetParam().outputs);
    state.cellOutputs[0][2] = 2; // cell 3 of wall A shows output 2
    CScreenOutputMap* saved = GetSavedScreenOutputMap();
    // The saved map is shared through GetSavedScreenOutputMap(), so it is emptied before the one
    // entry this test needs is added. Both sources of a screen number are set in the simple cases
    // too, where the expected texts show that they are not used.
    saved->Clear();
    saved->AddOutputToScreen(4, 7); // the saved fusion layout puts output 7 on screen 4
    if (GetParam().simple)
        dlg.FillOutputTreeSimple();
    else
        dlg.FillOutputTree();
    EXPECT_EQ(GetParam().expected, TreeTexts());
    HTREEITEM first = dlg.m_outputTree.GetRootItem();
    // The checks below use the handle, so an empty tree ends the test here.
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, dlg.m_outputTree.GetSelectedItem());
    EXPECT_EQ(0u, dlg.m_outputTree.GetItemData(first));
}

// The channel number is the row plus one: in {1, 0, 4}, output 4 at row 2 is channel3 although it
// is the second item. With screens, output 2 gets screen3 from cell index 2 of the wall and output
// 7 gets screen4 from the saved map. Output 325 is named as independent channel 5 in both trees
// and shows no screen.
INSTANTIATE_TEST_SUITE_P(Fill, OutputTree, testing::Values(
    TreeCase{"Simple", true, {2, 325}, {L"Output2(channel1)", L"Independent channel 5"}},
    TreeCase{"WithScreens", false, {2, 325, 7}, {L"Output2(screen3)", L"Independent channel 5", L"Output7(screen4)"}},
    TreeCase{"RowsWithoutOutputAreLeftOut", true, {1, 0, 4}, {L"Output1(channel1)", L"Output4(channel3)"}}),
    [](const testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

TEST_F(CorrectionWindow, ATreeItemKeepsItsRowAsData)
{
    Present({1, 0, 4});
    dlg.FillOutputTreeSimple();
    HTREEITEM second = dlg.m_outputTree.GetNextSiblingItem(dlg.m_outputTree.GetRootItem());
    // The item data is the row and not the position in the tree: the row without output is left
    // out, so the second item stands for row 2. Code that took the position for the row would
    // choose the wrong output.
    EXPECT_EQ(2u, dlg.m_outputTree.GetItemData(second));
}

struct ModeCase {
    const char* name;
    int warpModePlusOne;
    bool geometry, multiPoint;
    // The value expected after the choice. Geometry gives 1 and multi-point gives 0, the reverse
    // of what the order of warpModePlusOne might suggest.
    int correctionMode; // before: 7
};

class CorrectionModeControls : public CorrectionWindow, public testing::WithParamInterface<ModeCase> {};

TEST_P(CorrectionModeControls, FollowTheSelectedChannel)
{
    Present({3});
    ChannelState& channel = state.outputChannels[2];
    channel.warpModePlusOne = GetParam().warpModePlusOne;
    // The two support flags differ on purpose. The boxes must be enabled by these flags and
    // checked by the mode, so in the MultiPoint case the multi-point box is checked and disabled
    // at once.
    channel.warpSupported = 1;
    channel.multiPointSupported = 0;
    channel.outputTiming.m_Hactive = 1920;
    channel.outputTiming.m_Vactive = 1200;
    // A value that neither mode produces, so the NotRead case can show that the mode was left
    // alone and not set to 0 or 1.
    world.App().m_correctionMode = 7;

    dlg.OnSelectRow(0);

    EXPECT_EQ(GetParam().geometry, Checked(IDC_GEOMETRY_MODE));
    EXPECT_EQ(GetParam().multiPoint, Checked(IDC_MULTI_POINT_MODE));
    EXPECT_EQ(GetParam().correctionMode, world.App().m_correctionMode);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_GEOMETRY_MODE)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_MULTI_POINT_MODE)->IsWindowEnabled());
    const GridParams& grid = world.App().m_gridParams;
    // The active size of the output's timing becomes both the input and the output size of the
    // grid, here 1920 by 1200.
    EXPECT_EQ(1920, grid.inputWidth);
    EXPECT_EQ(1920, grid.outputWidth);
    EXPECT_EQ(1200, grid.inputHeight);
    EXPECT_EQ(1200, grid.outputHeight);
    EXPECT_TRUE(Checked(IDC_CHANNEL_RADIO_FIRST));
}

// NotRead stands for a channel whose mode is 0: neither box is checked and the correction mode
// keeps its 7.
INSTANTIATE_TEST_SUITE_P(Modes, CorrectionModeControls, testing::Values(
    ModeCase{"Geometry", 1, true, false, 1},
    ModeCase{"MultiPoint", 2, false, true, 0},
    ModeCase{"NotRead", 0, false, false, 7}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(CorrectionWindow, ARowWithoutOutputOnlyMovesTheRadio)
{
    // Width and check mark are set beforehand to values that a row with an output could change, so
    // that finding them again proves the early end of OnSelectRow.
    world.App().m_gridParams.inputWidth = 1024;
    dlg.CheckDlgButton(IDC_GEOMETRY_MODE, BST_CHECKED);
    dlg.OnSelectRow(4);
    EXPECT_TRUE(Checked(IDC_CHANNEL_RADIO_FIRST + 4));
    EXPECT_FALSE(Checked(IDC_CHANNEL_RADIO_FIRST));
    EXPECT_EQ(4, dlg.m_selectedRow);
    EXPECT_EQ(1024, world.App().m_gridParams.inputWidth);
    EXPECT_TRUE(Checked(IDC_GEOMETRY_MODE));
    // Moves the radio back to the first row, which other tests of this fixture expect to be
    // checked.
    dlg.OnSelectRow(0);
}

TEST_F(CorrectionWindow, KeysGoToTheFirstFeaturePage)
{
    // The world keeps a record of messages by window and number; it is emptied so that exactly one
    // WM_KEYDOWN can be asked for.
    world.ForgetTaken();
    HWND button = ::GetDlgItem(dlg, IDC_COMPUTE_CLOCK);
    ui_test::PostKeyDown(button, 'K');
    ui_test::PumpPending();
    const HWND page0 = dlg.m_featureTabs.PageWindow(kPageSplitWindow)->GetSafeHwnd();
    const auto keys = world.Taken(page0, WM_KEYDOWN);
    ASSERT_EQ(1u, keys.size());
    EXPECT_EQ(WPARAM('K'), keys[0].wParam);
    // The forwarded message carries the key code only; the repeat count and scan code of the
    // original are not passed on.
    EXPECT_EQ(0, keys[0].lParam);
    // No character may reach the button as well, or one key press would be worked twice.
    EXPECT_TRUE(world.Taken(button, WM_CHAR).empty());
}

// The focused control of the correction window takes the keys that work it;
// any other key still goes to the first feature page (above).
TEST_F(CorrectionWindow, TheFocusedControlTakesSpaceAndEnter)
{
    // Shown, as the operator sees it when its controls have the focus.
    const OuterTabScope outputSettings(world.MainDlg(), kOutputSettingsPage);
    // The two buttons stop at different checks: with no output present the first asks for a port,
    // while the second gets as far as the missing connection. The texts therefore also tell which
    // button took the key.
    struct Case {
        const char* name;
        int button;
        UINT key;
        // What the press says: no output to cure, no connection to cure over.
        const wchar_t* told;
    };
    const wchar_t* const kNoPort = L"Please select the corresponding port!";
    const wchar_t* const kConnectFirst = L"Please connect the device before trying this operation!";
    const Case cases[] = {
        {"Space on Solidify output", IDC_CURE_CURRENT, VK_SPACE, kNoPort},
        {"Enter on Solidify output", IDC_CURE_CURRENT, VK_RETURN, kNoPort},
        {"Space on Solidify all", IDC_CURE_ALL, VK_SPACE, kConnectFirst},
        {"Enter on Solidify all", IDC_CURE_ALL, VK_RETURN, kConnectFirst},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND button = ::GetDlgItem(dlg, c.button);
        const size_t before = world.Boxes().size();
        ::SetFocus(button);
        ui_test::PostKey(button, c.key);
        ui_test::PumpPending();
        // Exactly one more box: none would mean that the key was sent elsewhere, two that it was
        // worked twice.
        ASSERT_EQ(before + 1, world.Boxes().size());
        EXPECT_EQ(CString(c.told), world.Boxes().back().text);
        // The message box takes the focus while it is open, so this also checks that the button
        // gets it back.
        EXPECT_EQ(button, ::GetFocus());
    }
}

// The arrows on the window's own buttons and boxes move the focus among
// them, in the order Tab takes them and round the ends, as in a dialog's
// group: never onto the progress bar, a separator or a page.
TEST_F(CorrectionWindow, TheArrowsMoveAmongTheWindowsOwnButtonsAndBoxes)
{
    const OuterTabScope outputSettings(world.MainDlg(), kOutputSettingsPage);
    // Both mode boxes have to be enabled, since the arrows pass over a disabled one and the cases
    // below stop at the multi-point box.
    ChooseOutputOfferingBothModes();
    struct Case {
        int from;
        UINT key;
        int to;
    };
    // Down and Right go forward, Up and Left go back. Most steps appear in one direction only; the
    // pairs between IDC_CURE_ALL and IDC_CORRECTION_THREAD, and between IDC_MULTI_POINT_MODE and
    // IDC_COMPUTE_CLOCK, are tried both ways.
    const Case cases[] = {
        {IDC_CURE_ALL, VK_DOWN, IDC_CORRECTION_THREAD},
        {IDC_CURE_ALL, VK_UP, IDC_DOWNLOAD_RGB},
        {IDC_CURE_ALL, VK_LEFT, IDC_DOWNLOAD_RGB},
        {IDC_CORRECTION_THREAD, VK_UP, IDC_CURE_ALL},
        {IDC_MULTI_POINT_MODE, VK_DOWN, IDC_COMPUTE_CLOCK},
        {IDC_MULTI_POINT_MODE, VK_RIGHT, IDC_COMPUTE_CLOCK},
        {IDC_COMPUTE_CLOCK, VK_UP, IDC_MULTI_POINT_MODE},
        {IDC_GEOMETRY_MODE, VK_DOWN, IDC_MULTI_POINT_MODE},
        {IDC_CURE_CURRENT, VK_DOWN, IDC_DOWNLOAD_WARP},
        {IDC_DOWNLOAD_RGB, VK_DOWN, IDC_CURE_ALL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + ", key " + std::to_string(c.key));
        ::SetFocus(::GetDlgItem(dlg, c.from));
        ui_test::PostKey(::GetFocus(), c.key);
        ui_test::PumpPending();
        EXPECT_EQ(::GetDlgItem(dlg, c.to), ::GetFocus());
    }
    // A box that cannot be used is passed over.
    dlg.GetDlgItem(IDC_MULTI_POINT_MODE)->EnableWindow(FALSE);
    ::SetFocus(::GetDlgItem(dlg, IDC_GEOMETRY_MODE));
    // With the multi-point box enabled the same key stopped there; now it must go one control
    // further, to IDC_COMPUTE_CLOCK.
    ui_test::PostKey(::GetFocus(), VK_DOWN);
    ui_test::PumpPending();
    EXPECT_EQ(::GetDlgItem(dlg, IDC_COMPUTE_CLOCK), ::GetFocus());
}

// A box pressed by the space bar that shows another page (the correction
// mode) keeps the focus, so that the next key works the box again and moves
// no point of the page.
TEST_F(CorrectionWindow, AModeBoxPressedByKeyKeepsTheFocus)
{
    const OuterTabScope outputSettings(world.MainDlg(), kOutputSettingsPage);
    ChannelState& channel = ChooseOutputOfferingBothModes();
    HWND geometry = ::GetDlgItem(dlg, IDC_GEOMETRY_MODE);
    ::SetFocus(geometry);
    // The output starts in geometry mode, value 1, so the first space bar changes it to 2 and the
    // second back to 1. The focus is set only once, before the loop, so the second press also
    // depends on the first having left it in place.
    for (const int warpMode : {2, 1}) {
        SCOPED_TRACE(warpMode);
        ui_test::PostKey(geometry, VK_SPACE);
        ui_test::PumpPending();
        EXPECT_EQ(warpMode, channel.warpModePlusOne);
        EXPECT_EQ(geometry, ::GetFocus());
    }
    // If the page had taken the focus, this arrow would move a point there; instead it must go to
    // the next box.
    ui_test::PostKey(geometry, VK_DOWN);
    ui_test::PumpPending();
    EXPECT_EQ(::GetDlgItem(dlg, IDC_MULTI_POINT_MODE), ::GetFocus());
}

// Up, Down, Home, End, Page Up, Page Down and a typed letter choose an
// output as a click does; the tree keeps the focus.
TEST_F(CorrectionWindow, TheOutputTreesKeysChooseAnOutput)
{
    const OuterTabScope outputSettings(world.MainDlg(), kOutputSettingsPage);
    // No row is empty, so tree position and row agree here, from 0 to 3.
    Present({1, 2, 3, kAloneBoardBase + 2});
    dlg.FillOutputTreeSimple();
    dlg.OnSelectRow(0);
    // The focus is set after OnSelectRow, because choosing an output can itself give the focus to
    // the page shown.
    dlg.m_outputTree.SetFocus();
    struct Step {
        UINT key;
        int row;
    };
    // The letter starts "Independent channel 2".
    const Step steps[] = {{VK_DOWN, 1}, {VK_DOWN, 2}, {VK_UP, 1},    {VK_END, 3},
                          {VK_HOME, 0}, {VK_NEXT, 3}, {VK_PRIOR, 0}, {'I', 3}};
    for (const Step& step : steps) {
        SCOPED_TRACE("key " + std::to_string(step.key));
        ui_test::PostKey(dlg.m_outputTree, step.key);
        ui_test::PumpPending();
        EXPECT_EQ(step.row, dlg.m_selectedRow);
        EXPECT_EQ(dlg.m_outputTree.GetSafeHwnd(), ::GetFocus());
    }
}

// Choosing an output shows its page focused only where the operator sees it:
// behind another outer tab (the launcher's refresh, the device
// initialisation) the focus stays on the control that has it.
TEST_F(CorrectionWindow, AChosenOutputsPageTakesTheFocusOnlyWhenShown)
{
    Present({1, 2});
    struct Case {
        const char* name;
        int outerTab;
        bool pageFocused;
    };
    const Case cases[] = {{"correction window shown", kOutputSettingsPage, true}, {"wall page shown", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so the first outer tab is chosen again before the next case
        // starts.
        const OuterTabScope shown(world.MainDlg(), c.outerTab);
        // The outer tab row can hold the focus in both cases, since it stays visible whichever
        // outer page is shown.
        HWND before = ::GetDlgItem(world.MainDlg(), IDC_MAIN_TAB);
        ::SetFocus(before);
        dlg.OnSelectRow(1);
        HWND focus = ::GetFocus();
        // IsChild returns a BOOL, which is turned into a true bool before it is compared with the
        // expected one.
        EXPECT_EQ(c.pageFocused, ::IsChild(dlg.m_featureTabs, focus) != FALSE);
        if (!c.pageFocused)
            EXPECT_EQ(before, focus);
    }
}

// The guarded buttons refuse a press by the space bar as they refuse a click.
struct GuardCase {
    // One press on one button: bySpace chooses between the space bar and a mouse click, and text
    // is the message the refusal must show.
    const char* name;
    int button;
    bool bySpace;
    const wchar_t* text;
};

class ButtonGuard : public CorrectionWindow, public testing::WithParamInterface<GuardCase> {};

TEST_P(ButtonGuard, WithoutAConnectionThePressIsToldAndRefused)
{
    const GuardCase& c = GetParam();
    const OuterTabScope outputSettings(world.MainDlg(), kOutputSettingsPage);
    HWND button = ::GetDlgItem(dlg, c.button);
    // The boxes of earlier tests remain in the list, so the test counts from its present size.
    const size_t before = world.Boxes().size();
    if (c.bySpace) {
        ::SetFocus(button);
        ui_test::PostKey(button, VK_SPACE);
    } else {
        // A point just inside the button, in its own client coordinates.
        ui_test::PostClick(button, POINT{3, 3});
    }
    ui_test::PumpPending();
    ASSERT_EQ(before + 1, world.Boxes().size());
    EXPECT_EQ(CString(c.text), world.Boxes().back().text);
    // A press changes the check mark of such a button, so a refusal has to put the marks back:
    // wall 1 stays chosen, wall 2 not, and the thread box stays ticked.
    EXPECT_TRUE(dlg.m_btnScreen1.GetCheck() == BST_CHECKED);
    EXPECT_TRUE(dlg.m_btnScreen2.GetCheck() == BST_UNCHECKED);
    EXPECT_TRUE(Checked(IDC_CORRECTION_THREAD));
    // Only the refusal of the thread box has its caption checked.
    if (c.button == IDC_CORRECTION_THREAD)
        EXPECT_EQ(CString(L"Correction thread"), world.Boxes().back().caption);
}

const wchar_t* const kNotConnected = L"Device not connected!";
const wchar_t* const kConnectFirst = L"Please connect the device before trying this operation!";

// The wall buttons and the thread box refuse with different texts. The space bar is tried on one
// button of each kind.
INSTANTIATE_TEST_SUITE_P(Buttons, ButtonGuard, testing::Values(
    GuardCase{"Wall1Clicked", IDC_SCREEN1, false, kNotConnected},
    GuardCase{"Wall2Clicked", IDC_SCREEN2, false, kNotConnected},
    GuardCase{"Wall2BySpace", IDC_SCREEN2, true, kNotConnected},
    GuardCase{"ThreadClicked", IDC_CORRECTION_THREAD, false, kConnectFirst},
    GuardCase{"ThreadBySpace", IDC_CORRECTION_THREAD, true, kConnectFirst}),
    [](const testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

TEST_F(CorrectionWindow, WallSelectionMovesTheWallPageAndTheCheckMarks)
{
    CSplitWindowDlg* wallPage = world.MainDlg().GetSplitWindowDlg();
    // The handler is called directly, without the click that would have set the mark, so the test
    // sets it first. The handler's own part is to clear the mark of the other wall.
    dlg.m_btnScreen2.SetCheck(BST_CHECKED);
    dlg.OnSelectWall2();
    EXPECT_EQ(BST_UNCHECKED, dlg.m_btnScreen1.GetCheck());
    EXPECT_EQ(2, dlg.GetCurrentScreen());
    // The two numbers count differently: GetCurrentScreen() starts at 1 and the wall page's
    // m_currentSubScreen at 0, so wall 2 is 2 in one and 1 in the other.
    EXPECT_EQ(1, wallPage->m_currentSubScreen);
    dlg.m_btnScreen1.SetCheck(BST_CHECKED);
    dlg.OnSelectWall1();
    EXPECT_EQ(BST_UNCHECKED, dlg.m_btnScreen2.GetCheck());
    EXPECT_EQ(1, dlg.GetCurrentScreen());
    EXPECT_EQ(0, wallPage->m_currentSubScreen);
}

// "Scenes" and "Polling" are shown for a wall with scenes and hidden for
// one without, whichever wall was chosen before.
// A wall whose scenes the processor left inactive (its scene query
// unanswered) keeps the buttons as they were, as a click on a channel's row
// would hide them again.
TEST_F(CorrectionWindow, TheSceneButtonsFollowTheChosenWallsScenes)
{
    // The fixture's TearDown does not put back the scene counts or the active flag, so the test
    // keeps the old values and restores them itself at the end.
    const int scenesBefore[2] = {state.wallScenes[0], state.wallScenes[1]};
    CScreenWallManager* walls = CScreenWallManager::GetInstance();
    const int activeBefore = walls->IsSceneActive(1);
    // SetSceneActive needs a wall with id 1 to act on. One is added only if there are none, and
    // the walls are cleared afterwards only in that case, so walls already there survive.
    const bool wallAdded = walls->GetWallCount() == 0;
    if (wallAdded) {
        ScreenWallRecord record;
        record.id = 1;
        walls->AddWall(record);
    }
    // The window's own visible bit is read and not IsWindowVisible, which would say no for a shown
    // button while the correction window lies behind another outer tab.
    const auto shown = [this](int id) { return (dlg.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; };
    // The order matters, since an inactive wall keeps what the step before left. After wall 2 hid
    // the buttons, inactive wall 1 leaves them hidden (fourth step); after active wall 1 showed
    // them, inactive wall 1 leaves them shown (sixth step).
    const struct {
        const char* name;
        int wall;
        int wall1Active;
        bool shown;
    } steps[] = {{"wall 2 without scenes", 2, 1, false},
                 {"wall 1 with scenes", 1, 1, true},
                 {"wall 2 without scenes again", 2, 1, false},
                 {"wall 1 with scenes left inactive", 1, 0, false},
                 {"wall 1 again", 1, 1, true},
                 {"wall 1 left inactive while shown", 1, 0, true}};
    state.wallScenes[0] = 4;
    state.wallScenes[1] = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // The active flag is set before the wall is chosen, because the handler reads it to decide
        // about the buttons.
        walls->SetSceneActive(1, step.wall1Active);
        (step.wall == 1 ? dlg.m_btnScreen1 : dlg.m_btnScreen2).SetCheck(BST_CHECKED);
        if (step.wall == 1)
            dlg.OnSelectWall1();
        else
            dlg.OnSelectWall2();
        EXPECT_EQ(step.shown, shown(IDC_SCENE_SETTING));
        EXPECT_EQ(step.shown, shown(IDC_SCENE_POLLING));
    }
    walls->SetSceneActive(1, activeBefore);
    if (wallAdded)
        walls->ClearWalls();
    state.wallScenes[0] = scenesBefore[0];
    state.wallScenes[1] = scenesBefore[1];
}

TEST_F(CorrectionWindow, DisconnectForgetsTheConnectionKind)
{
    // Only the kind is set, no connection is opened, so Disconnect has to work without a live
    // port.
    world.App().m_connectKind = kConnectEthernet;
    dlg.Disconnect();
    EXPECT_EQ(kConnectNone, world.App().m_connectKind);
    EXPECT_EQ(0, world.App().m_ethernetPort.m_connected);
}

TEST_F(CorrectionWindow, EveryChannelGetsRegularGridsOfTheCurrentSize)
{
    CQUADRELLEApp& app = world.App();
    // The tables of earlier tests go first, so the points checked below come from this allocation.
    app.ResetGridTables();
    app.m_gridParams = GridParams{};
    app.m_gridParams.multiPointColumns = 33;
    dlg.AllocateGridTables();
    ASSERT_NE(nullptr, app.m_pRegularGrid);
    // The grid spans the input size with one step less than it has points: 1024 / 16 = 64 for 17
    // columns. Point 16 therefore lies on the edge at 1024, and in height one step is 768 / 16 =
    // 48.
    EXPECT_DOUBLE_EQ(64.0, app.m_pRegularGrid->GetX(1, 0));
    // The first and the last channel stand for the whole table and would show a loop or range that
    // stops one short.
    for (int c : {0, kChannelTableSize - 1}) {
        ASSERT_NE(nullptr, app.GridPlane(app.m_fourPointGrids, c));
        EXPECT_DOUBLE_EQ(1024.0, app.GridPlane(app.m_fourPointGrids, c)->GetX(16, 0));
        EXPECT_DOUBLE_EQ(1024.0, app.GridPlane(app.m_curveGrids, c)->GetX(16, 16));
        EXPECT_DOUBLE_EQ(48.0, app.GridPlane(app.m_densityGrids, c)->GetY(1, 1));
        // The multi-point planes have their own column count: 33 columns make 32 steps of 1024 /
        // 32 = 32.
        EXPECT_DOUBLE_EQ(32.0, app.GridPlane(app.m_multiPointGrids, c)->GetX(1, 0));
    }
    // The allocation keeps a copy of the parameters it used, which later changes to m_gridParams
    // do not touch.
    EXPECT_EQ(33, app.m_builtGridParams.multiPointColumns);
}

// A channel's planes are made when first asked for, holding what the
// allocation would have put there: regular points of the parameters at the
// allocation (not of later changes), zeros once cleared, nothing once freed.
TEST_F(CorrectionWindow, PlanesMadeOnFirstUseHoldWhatTheAllocationGaveThem)
{
    CQUADRELLEApp& app = world.App();
    app.ResetGridTables();
    app.m_gridParams = GridParams{};
    app.m_gridParams.inputWidth = 1920;
    app.m_gridParams.inputHeight = 1080;
    app.m_gridParams.multiPointColumns = 33;
    app.m_gridParams.multiPointRows = 9;
    dlg.AllocateGridTables();
    // The points are computed from the parameters in force at this moment, so the lists must be
    // built before the parameters are changed below. They are stored row by row: with 17 columns,
    // point (2, 1) is at 1 * 17 + 2 = 19.
    auto regular = [&app](CSize size, bool multiPoint) {
        std::vector<DoublePoint> points;
        for (int j = 0; j < size.cy; ++j)
            for (int i = 0; i < size.cx; ++i)
                points.push_back(multiPoint ? app.MultiPointToPixel(i, j) : app.GridPointToPixel(i, j));
        return points;
    };
    struct Case {
        const char* name;
        CDoublePointArray** table;
        CSize size;
        std::vector<DoublePoint> points;
    };
    const std::vector<Case> cases = {
        {"four-point", app.m_fourPointGrids, CSize(17, 17), regular(CSize(17, 17), false)},
        {"curve", app.m_curveGrids, CSize(17, 17), regular(CSize(17, 17), false)},
        {"density", app.m_densityGrids, CSize(17, 17), regular(CSize(17, 17), false)},
        {"multi-point", app.m_multiPointGrids, CSize(33, 9), regular(CSize(33, 9), true)},
    };
    auto expectPlane = [&app](const Case& c, int channel, const std::vector<DoublePoint>& points) {
        CDoublePointArray* plane = app.GridPlane(c.table, channel);
        ASSERT_NE(nullptr, plane);
        // Asking again must give the same plane; one made anew would lose the points moved since.
        EXPECT_EQ(plane, app.GridPlane(c.table, channel));
        ASSERT_EQ(c.size, CSize(plane->xDim, plane->yDim));
        for (int j = 0; j < c.size.cy; ++j)
            for (int i = 0; i < c.size.cx; ++i)
                ASSERT_TRUE(PointsEqual(points[static_cast<size_t>(j) * c.size.cx + i], plane->GetPoint(i, j)))
                    << i << ", " << j;
    };
    const int last = kChannelTableSize - 1;
    // The table is read directly here, because asking through GridPlane would make the plane.
    for (const Case& c : cases)
        EXPECT_EQ(nullptr, c.table[last]) << c.name << ": made before it was used";
    // Had GridPlane used the current parameters, width and column counts would now give other
    // points and other sizes than the lists in cases.
    app.m_gridParams.inputWidth = 640;
    app.m_gridParams.columns = 9;
    app.m_gridParams.multiPointColumns = 65;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectPlane(c, last, c.points);
        // A channel below 0 or at the table size gives null and does not reach past the table.
        EXPECT_EQ(nullptr, app.GridPlane(c.table, -1));
        EXPECT_EQ(nullptr, app.GridPlane(c.table, kChannelTableSize));
    }

    app.ClearAllGrids();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<DoublePoint> zeros(c.points.size());
        // The last channel had its planes before the clearing and channel 1 had none. Both must
        // read as zeros, so clearing has to change the existing planes and also what later ones
        // start with.
        expectPlane(c, last, zeros);
        expectPlane(c, 1, zeros);
    }

    app.FreeGridTables();
    for (const Case& c : cases)
        EXPECT_EQ(nullptr, app.GridPlane(c.table, 2)) << c.name;
    // Default parameters and a fresh allocation leave later tests with usable planes, which the
    // freeing took away.
    app.m_gridParams = GridParams{};
    dlg.AllocateGridTables();
}

TEST_F(CorrectionWindow, TheDeviceStateResetForgetsTheBoardsAndTheTimingTable)
{
    state.inputCount = 3;
    state.outputCount = 2;
    // One flag near the start and one far into the tables, so clearing only the first part would
    // be noticed.
    state.inputPresent[5] = 1;
    state.outputPresent[606] = 1;
    state.boardListA = {1, 2};
    state.boardListB = {3};
    state.timingTableCount = 80;
    dlg.ResetDeviceState();
    EXPECT_EQ(0, state.inputCount);
    EXPECT_EQ(0, state.outputCount);
    EXPECT_EQ(0, state.inputPresent[5]);
    EXPECT_EQ(0, state.outputPresent[606]);
    EXPECT_TRUE(state.boardListA.empty());
    EXPECT_TRUE(state.boardListB.empty());
    // The timing table does not become empty: the built-in list of 115 names takes the place of
    // the 80 entries counted before.
    EXPECT_EQ(115, state.timingTableCount);
    EXPECT_EQ(GetBuiltInTimingTable(BuiltInTimingList::Names115).names, state.timingNames);
}

// A load asks the warp thread to recompute; one that loads nothing does not
// (grid_commands_test.cpp).
TEST_F(CorrectionWindow, LoadReadsThePointFilesOfTheCurvedAndDensityPagesAndAsksForARecompute)
{
    CQUADRELLEApp& app = world.App();
    app.ResetGridTables();
    app.m_gridParams = GridParams{};
    dlg.AllocateGridTables();
    // The point files lie beside the program, whatever folder is current.
    test_support::TempFolder folder, elsewhere;
    test_support::ProgramFolderScope programFolder(folder.Path());
    // The current folder is a second, empty one, so a load that looked for its files by relative
    // path would find nothing and the points would stay as allocated.
    test_support::CurrentFolderScope current(elsewhere.Path());
    // The file names start with the channel that the page itself shows, so the numbers are asked
    // from the pages.
    const int curveChannel = dlg.m_featureTabs.Page<CKDCurveDialog>(kPageCurve)->GetChannel();
    const int densityChannel = dlg.m_featureTabs.Page<CKDDensityDialog>(kPageDensity)->GetChannel();
    const std::filesystem::path beside(static_cast<LPCTSTR>(folder.Path()));
    // A point for every point of the plane, the first one given.
    const auto file = [](const CDoublePointArray& plane, const std::string& first) {
        // The file gets one line per point, the given one first. A plane of 17 by 17 has 289
        // points, so 288 lines of zeros follow.
        std::string text = first + "\n";
        for (std::size_t n = 1; n < plane.PointCount(); ++n)
            text += "0,0\n";
        return text;
    };
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the load reads it.
    std::ofstream(beside / (std::to_string(curveChannel) + "_CurvePoint.txt"))
        << file(*app.GridPlane(app.m_curveGrids, curveChannel), "1,2");
    std::ofstream(beside / (std::to_string(densityChannel) + "_Density.txt"))
        << file(*app.GridPlane(app.m_densityGrids, densityChannel), "3,4");
    // Set to idle beforehand, so the recompute request found afterwards must come from this load.
    app.m_correctionRequest = kRequestIdle;
    ::SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_LOAD_CHANNEL_FILES, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dlg, IDC_LOAD_CHANNEL_FILES)));
    // SendMessage returns only after the command has been handled, so the points can be read
    // without pumping messages. The two files start with different points, which shows that each
    // went to its own table.
    EXPECT_TRUE(PointsEqual(DoublePoint(1, 2), app.GridPlane(app.m_curveGrids, curveChannel)->GetPoint(0, 0)));
    EXPECT_TRUE(PointsEqual(DoublePoint(3, 4), app.GridPlane(app.m_densityGrids, densityChannel)->GetPoint(0, 0)));
    // The request is shared with the warp thread, so it is read and set back to idle under the
    // lock, and later tests do not find it still pending.
    app.LockCorrection();
    EXPECT_EQ(kRequestRecompute, app.m_correctionRequest);
    app.m_correctionRequest = kRequestIdle;
    app.UnlockCorrection();
}

class SerialSettings : public CorrectionWindow {
protected:
    // The value is removed before and after the test, so neither the machine's own setting nor the
    // other test decides the port. The result is ignored because the value may well be missing.
    void SetUp() override { ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, L"Software\\Kestrova", L"RS232Port"); }
    void TearDown() override
    {
        ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, L"Software\\Kestrova", L"RS232Port");
        // The override replaces the fixture's TearDown, so that one has to be called by name to
        // reset the device state and the tabs.
        CorrectionWindow::TearDown();
    }
};

TEST_F(SerialSettings, WithoutARegistryValueTheFirstPortAtDefaultsAndTheKeyCreated)
{
    // Starting from another port shows that the default 0 is really written and not just left
    // over.
    world.App().m_serialPort.m_portIndex = 5;
    dlg.ReadSerialSettings();
    EXPECT_EQ(0, world.App().m_serialPort.m_portIndex);
    EXPECT_EQ(115200u, world.App().m_serialPort.m_lineSettings.BaudRate);
    EXPECT_EQ(8, world.App().m_serialPort.m_lineSettings.ByteSize);
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Kestrova", 0, KEY_READ, &key));
    ::RegCloseKey(key);
}

TEST_F(SerialSettings, TheRegistryValueChoosesThePort)
{
    // RegSetKeyValue creates the key if it is missing, so this test does not depend on the one
    // before.
    const DWORD port = 2;
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, L"Software\\Kestrova", L"RS232Port", REG_DWORD,
                                               &port, sizeof(port)));
    dlg.ReadSerialSettings();
    // The stored number is used as the zero-based port index without any shift: 2 in the registry
    // is index 2, and the dialog keeps the same number.
    EXPECT_EQ(2, world.App().m_serialPort.m_portIndex);
    EXPECT_EQ(2u, dlg.m_rs232Port);
}

} // namespace
} // namespace connection_test
