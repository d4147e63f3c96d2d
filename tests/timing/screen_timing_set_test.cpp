// The wall background resolution page: which modes and timings a wall offers,
// the custom timing held in the processor, and the page on the virtual
// display against the simulator (plain and blended writes, the buttons the
// correction window shows and hides).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "core/ScreenWallManager.h"
#include "core/StaticTables.h"
#include "resources/mainwin_ids.h"
#include "resources/mpblend_ids.h"
#include "resources/timingpages_ids.h"
#include "tests/timing/dialog_simulator_fixture.h"
#include "timingpages/DriverAdapter.h"
#include "timingpages/ScreenTimingSetDlg.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

TEST(WallTiming, ScreenCountOfEachModeName)
{
    // The columns oneRow and all hold the counts expected for orientation sets 0 and 1.
    struct Case {
        const wchar_t* mode;
        int oneRow;
        int all;
    };
    const Case cases[] = {
        {L"1x1 Mode", 1, 1},      {L"1x3 Mode 水平", 3, 3}, {L"1x7 Mode 水平", 7, 7},
        {L"3x1 Mode 垂直", 0, 3}, {L"7x1 Mode 垂直", 0, 7}, {L"2x2 Mode 网格", 0, 4},
        {L"3x2 Mode 网格", 0, 6}, {L"2x3 Mode 网格", 0, 6}, {L"END", 0, 0},
    };
    for (const Case& c : cases) {
        // Set 0 accepts a single row of screens only, so "3x1" counts 0 there but 3 in set 1, and
        // "3x2" counts 3 * 2 = 6. Set 2 accepts nothing. A count of 0 also covers names that are
        // no mode, such as "END".
        EXPECT_EQ(c.oneRow, WallModeScreenCount(c.mode, 0)) << c.mode;
        EXPECT_EQ(c.all, WallModeScreenCount(c.mode, 1)) << c.mode;
        EXPECT_EQ(0, WallModeScreenCount(c.mode, 2)) << c.mode;
    }
}

TEST(WallTiming, TimingClassBySizeAndRate)
{
    struct Case {
        const wchar_t* name;
        int oneWidth;
        int oneHeight;
        int timingClass;
    };
    // 1280x1024 is the last size of class 1, and one pixel more in either direction gives class 2.
    // At 120Hz even 800x600 is class 3. The record holds nothing but the size, so the rate can
    // only come from the name.
    const Case cases[] = {
        {L"1280x1024 @ 60Hz(1x1 Mode)", 1280, 1024, 1}, {L"1281x1024 @ 60Hz(1x1 Mode)", 1281, 1024, 2},
        {L"1280x1025 @ 60Hz(1x1 Mode)", 1280, 1025, 2}, {L"800x600 @ 120Hz(1x1 Mode)", 800, 600, 3},
    };
    for (const Case& c : cases) {
        __st_timing__ record{};
        record.m_One_Hactive = c.oneWidth;
        record.m_One_Vactive = c.oneHeight;
        EXPECT_EQ(c.timingClass, WallTimingClass(c.name, record)) << c.name;
    }
}

TEST(WallTiming, SpliceByteSpellsRowsByColumns)
{
    struct Case {
        int splice;
        bool ok;
        const wchar_t* text;
    };
    // The high hex digit is the rows and the low one the columns: 0x21 gives "2x1". A zero digit
    // is still spelled out, while a negative value or one above 0xFF is refused.
    const Case cases[] = {{0x21, true, L"2x1"}, {0x11, true, L"1x1"}, {0x07, true, L"0x7"},
                          {0x100, false, L""},  {-1, false, L""}};
    for (const Case& c : cases) {
        CString text;
        EXPECT_EQ(c.ok, SpliceModeText(c.splice, &text)) << c.splice;
        // After a refusal the output text is not looked at; only the return value counts.
        EXPECT_EQ(CString(c.text), c.ok ? text : CString());
    }
}

// 31 custom-mode fields: a tiling of single screens oneWidth x oneHeight at
// 60 Hz; the totals are those of the whole picture.
std::vector<CString> CustomFields(int splice, int oneWidth, int oneHeight, int pixelRate)
{
    // With splice 0x12 this is 1 row and 2 columns, so a 1920x1080 screen gives 3840 active of
    // 4400 total pixels across, and 1080 of 1125 lines.
    const int rows = splice >> 4;
    const int columns = splice & 0xF;
    std::vector<CString> fields(kCustomModeFieldCount, L"0");
    auto set = [&fields](size_t i, int value) { fields[i].Format(L"%d", value); };
    fields[0] = L"<1B";
    fields[1] = L"RCMT";
    set(2, 60);
    set(4, oneWidth);
    set(9, oneHeight);
    set(14, 60);
    set(15, oneWidth * columns + 560);
    set(16, oneWidth * columns);
    set(17, 88);
    set(18, 44);
    set(19, 1);
    set(20, oneHeight * rows + 45);
    set(21, oneHeight * rows);
    set(22, 4);
    set(23, 5);
    set(24, 0);
    set(25, pixelRate);
    set(26, 16);
    set(28, splice);
    return fields;
}

TEST(WallTiming, CustomTimingFromTheFields)
{
    // The blanking is worked out from two fields each: 4400 - 3840 = 560 across and 1125 - 1080 =
    // 45 down. The rest is compared with the values placed by CustomFields.
    const __st_timing__ t = CScreenTimingSetDlg::CustomTimingFromFields(CustomFields(0x12, 1920, 1080, 29700));
    EXPECT_EQ(29700, t.m_PixelRate);
    EXPECT_EQ(3840, t.m_Hactive);
    EXPECT_EQ(560, t.m_HBlank);
    EXPECT_EQ(1080, t.m_Vactive);
    EXPECT_EQ(45, t.m_VBlank);
    EXPECT_EQ(3840, t.m_HSize);
    EXPECT_EQ(1920, t.m_One_Hactive);
    EXPECT_EQ(1, t.m_HPolarity);
    EXPECT_EQ(0, t.m_VPolarity);
    EXPECT_EQ(16, t.m_WideHActive);
    EXPECT_EQ(16, t.m_minimum_Blend);
    EXPECT_EQ(0x12, t.m_split_type);
}

// The blanking is the processor's total minus its active size, whatever
// values the fields hold: a difference beyond the field's range is held at
// its end.
TEST(WallTiming, CustomBlankingHoldsToTheFieldsRange)
{
    struct Case {
        const wchar_t* total;
        const wchar_t* active;
        int32_t blank;
    };
    // 2147483647 - (-10) does not fit 32 bits and is held at INT32_MAX; the mirrored case is held
    // at INT32_MIN. A negative result that fits is kept: 10 - 2000 = -1990.
    const Case cases[] = {
        {L"4400", L"3840", 560},
        {L"2147483647", L"-10", INT32_MAX},
        {L"-2147483648", L"10", INT32_MIN},
        {L"10", L"2000", -1990},
    };
    for (const Case& c : cases) {
        std::vector<CString> fields = CustomFields(0x12, 1920, 1080, 29700);
        // The same pair goes into the horizontal and vertical fields, so one case checks both
        // blankings.
        fields[15] = fields[20] = c.total;
        fields[16] = fields[21] = c.active;
        const __st_timing__ t = CScreenTimingSetDlg::CustomTimingFromFields(fields);
        EXPECT_EQ(c.blank, t.m_HBlank) << c.total << " " << c.active;
        EXPECT_EQ(c.blank, t.m_VBlank) << c.total << " " << c.active;
    }
}

// The entry shows the whole picture, however large the single screen the
// processor reports.
TEST(WallTiming, TheCustomEntryShowsTheWholePicture)
{
    struct Case {
        const char* name;
        const wchar_t* oneWidth;
        const wchar_t* oneHeight;
        int rows, columns;
        const wchar_t* entry;
    };
    // The wide and tall cases multiply 2147483647 by 15, which gives 32212254705 and does not fit
    // 32 bits. The mode name is printed as passed, so it still says 1x2 while the rows and columns
    // arguments set the size.
    const Case cases[] = {
        {"1x2", L"1920", L"1080", 1, 2, L"自定义3840x1080@  60Hz(1x2 Mode 水平)(单屏1920x1080  @ 60Hz)"},
        {"widest screens", L"2147483647", L"1080", 1, 15,
         L"自定义32212254705x1080@  60Hz(1x2 Mode 水平)(单屏2147483647x1080  @ 60Hz)"},
        {"tallest screens", L"1920", L"2147483647", 15, 1,
         L"自定义1920x32212254705@  60Hz(1x2 Mode 水平)(单屏1920x2147483647  @ 60Hz)"},
    };
    for (const Case& c : cases) {
        // The rate in field 2 and the single-screen size in fields 4 and 9 are the only ones
        // filled, so the entry must not depend on the whole-picture fields 16 and 21.
        std::vector<CString> fields(kCustomModeFieldCount, L"0");
        fields[2] = L"60";
        fields[4] = c.oneWidth;
        fields[9] = c.oneHeight;
        EXPECT_EQ(CString(c.entry), CustomTimingEntryText(fields, L"1x2 Mode 水平", c.rows, c.columns)) << c.name;
    }
}

TEST(WallTiming, ScreenLayoutValuesCarryTheDualLinkFlagAboveThreeHundredThirtyMegahertz)
{
    // Each pair is a vertical, then a horizontal origin. The second screen starts at 1728, which
    // is 1920 - 192, so the two pictures share 192 pixels. The remaining screens are zero.
    int32_t pairs[kWallScreens][2] = {{0, 0}, {0, 1728}};
    int32_t bands[kWallScreens][4] = {{0, 0, 192, 0}, {192, 0, 0, 0}};
    int32_t* pairRows[kWallScreens];
    int32_t* bandRows[kWallScreens];
    // The functions take an array of row pointers, and a two-dimensional array does not convert to
    // that.
    for (int s = 0; s < kWallScreens; ++s) {
        pairRows[s] = pairs[s];
        bandRows[s] = bands[s];
    }
    // The rate counts units of 10 kHz, so 33000 is exactly 330 MHz and still has no flag; 33001 is
    // the first value that gets 4608.
    for (const auto& [rate, flag] : {std::pair{33000, 0}, std::pair{33001, 4608}}) {
        __st_timing__ selected = CScreenTimingSetDlg::CustomTimingFromFields(CustomFields(0x12, 1920, 1080, rate));
        const std::array<int, 32> layout = WallScreenLayoutValues(selected, pairRows);
        const std::array<int, 32> widths = WallScreenBandValues(selected, bandRows);
        // Both arrays open with the splice, the flag and the whole picture's size. From index 4
        // on, four values follow for each screen: here its two origins and its size, below its
        // four band values.
        EXPECT_THAT(std::vector<int>(layout.begin(), layout.begin() + 12),
                    ElementsAre(0x12, flag, 3840, 1080, 0, 0, 1920, 1080, 0, 1728, 1920, 1080));
        EXPECT_THAT(std::vector<int>(widths.begin(), widths.begin() + 12),
                    ElementsAre(0x12, flag, 3840, 1080, 0, 0, 192, 0, 192, 0, 0, 0));
        // The last value belongs to a screen outside the 1x2 tiling. It still carries the
        // single-screen height in the layout, but 0 in the bands.
        EXPECT_EQ(1080, layout[31]);
        EXPECT_EQ(0, widths[31]);
    }
}

// 1920 x 1080 at 60 Hz as a wall's input timing.
constexpr WallInputTiming kWall1080p{60, 2200, 1920, 88, 44, 1, 1125, 1080, 4, 5, 1, 14850};

// Shows the page inside a plain host window, connected to the simulator. A test describes wall 1
// with SetWall, calls SelectWall so that the page reads it, works the controls, and then checks
// the combo boxes, the frames the simulator recorded and the message boxes.
class WallTimingPage : public DialogSimulatorTest {
protected:
    WallTimingPage() : DialogSimulatorTest(QUADRELLE_TEST_ADDRESS(189)) {}

    void SetUp() override
    {
        Connect();
        host_ = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 900, 600, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(ui_test::ShowModeless(page_, IDD_SCREEN_TIMING_SET, CWnd::FromHandle(host_)));
        // Stands in for the confirmation: it copies the timing offered, since only a pointer is
        // passed, and answers with confirmAnswer_, so a test can play a user who cancels.
        page_.m_confirmTiming = [this](CWnd*, __st_timing__* timing) {
            confirmed_.push_back(*timing);
            return confirmAnswer_;
        };
        // In order: timing table 1, at most 7 screens, orientation set 1, timing classes up to 3,
        // no blending.
        SetWall(WallResolutionMode{1, 7, 1, 3, 0});
        // Comes last so that the frames sent while connecting do not count in a test's Frames().
        simulator_.ClearRecord();
    }

    void TearDown() override
    {
        // The page is a window inside the host, so it is destroyed first; destroying the host
        // would take the page's window along with it.
        page_.DestroyWindow();
        ::DestroyWindow(host_);
        // The wall manager is a singleton that outlives the test, so wall 1 must not stay behind
        // for the next one.
        CScreenWallManager::GetInstance()->ClearWalls();
        DialogSimulatorTest::TearDown();
    }

    // Wall 1 with the mode values, an input timing and custom fields.
    void SetWall(const WallResolutionMode& mode, const WallInputTiming& timing = {},
                 std::vector<CString> fields = {})
    {
        ScreenWallRecord wall;
        wall.id = 1;
        wall.enabled = 1;
        wall.timingList = mode.timingTable;
        wall.maxScreens = mode.screenLimit;
        wall.layoutClass = mode.orientationSet;
        wall.rateClass = mode.timingClassLimit;
        wall.bandEdit = mode.blendFlag;
        wall.inputTiming = timing;
        wall.customModeFields = std::move(fields);
        CScreenWallManager* walls = CScreenWallManager::GetInstance();
        // Tests call SetWall more than once, and clearing first makes the new record replace wall
        // 1 instead of joining it.
        walls->ClearWalls();
        walls->AddWall(wall);
    }

    std::vector<CString> Entries(int id)
    {
        CComboBox* combo = static_cast<CComboBox*>(page_.GetDlgItem(id));
        std::vector<CString> entries;
        for (int k = 0; k < combo->GetCount(); ++k) {
            CString text;
            combo->GetLBText(k, text);
            entries.push_back(text);
        }
        return entries;
    }

    std::wstring Selected(int id)
    {
        CComboBox* combo = static_cast<CComboBox*>(page_.GetDlgItem(id));
        CString text;
        // GetCurSel is -1 without a selection, and the result is then an empty string.
        if (combo->GetCurSel() >= 0)
            combo->GetLBText(combo->GetCurSel(), text);
        return text.GetString();
    }

    void ClickPage(int id) { Click(page_, id); }
    // IsWindowVisible also needs every parent window to be visible, which is why SetUp creates the
    // host with WS_VISIBLE.
    bool Visible(int id) { return page_.GetDlgItem(id)->IsWindowVisible() != FALSE; }

    HWND host_ = nullptr;
    CScreenTimingSetDlg page_;
    std::vector<__st_timing__> confirmed_;
    bool confirmAnswer_ = true;
};

TEST_F(WallTimingPage, ModesOfTheOrientationSetUpToTheScreenLimit)
{
    // The limit counts screens, not rows or columns, and set 0 leaves out modes of more than one
    // row.
    SetWall(WallResolutionMode{1, 3, 0, 3, 0});
    page_.SelectWall(1);
    EXPECT_THAT(Entries(IDC_WALL_MODE), ElementsAre(L"1x1 Mode", L"1x2 Mode 水平", L"1x3 Mode 水平"));

    SetWall(WallResolutionMode{1, 4, 1, 3, 0});
    page_.SelectWall(1);
    // With a limit of 4, "2x2" just fits because 2 * 2 = 4, while the 6 screens of "2x3" do not.
    EXPECT_THAT(Entries(IDC_WALL_MODE),
                ElementsAre(L"1x1 Mode", L"1x2 Mode 水平", L"1x3 Mode 水平", L"1x4 Mode 水平", L"2x1 Mode 垂直",
                            L"2x2 Mode 网格", L"3x1 Mode 垂直", L"4x1 Mode 垂直"));

    SetWall(WallResolutionMode{1, 7, 2, 3, 0});
    page_.SelectWall(1);
    EXPECT_THAT(Entries(IDC_WALL_MODE), IsEmpty());
}

TEST_F(WallTimingPage, TimingsOfTheModeUpToTheClassLimit)
{
    struct Case {
        int classLimit;
        bool large;
        bool fast;
    };
    size_t previous = 0;
    // Each limit includes the classes below it, so the list must grow from case to case: small
    // timings, then large ones as well, then 120Hz too.
    for (const Case& c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}}) {
        SCOPED_TRACE(c.classLimit);
        SetWall(WallResolutionMode{1, 7, 1, c.classLimit, 0});
        page_.SelectWall(1);
        static_cast<CComboBox*>(page_.GetDlgItem(IDC_WALL_MODE))->SelectString(-1, L"1x1 Mode");
        // Selecting an entry from code sends no CBN_SELCHANGE, so the notification is sent by
        // hand; without it the page would not list the timings of the new mode.
        page_.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WALL_MODE, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(page_.GetDlgItem(IDC_WALL_MODE)->GetSafeHwnd()));
        const std::vector<CString> timings = Entries(IDC_WALL_TIMING);
        // The loop below uses one position for both lists, so unequal lengths must end the test
        // here.
        ASSERT_EQ(timings.size(), page_.GetTimingIndices().size());
        EXPECT_GT(timings.size(), previous);
        previous = timings.size();
        const BuiltInTimingTable table = GetBuiltInTimingTable(BuiltInTimingList::Names126);
        bool anyLarge = false;
        bool anyFast = false;
        for (size_t k = 0; k < timings.size(); ++k) {
            // The combo box holds just part of the table, so a position in it has to be turned
            // into a table index before names or records are read.
            const int index = page_.GetTimingIndices()[k];
            EXPECT_EQ(table.names[index], timings[k]);
            EXPECT_GE(timings[k].Find(L"1x1 Mode"), 0);
            anyLarge |= table.records[index].m_One_Hactive > 1280 || table.records[index].m_One_Vactive > 1024;
            anyFast |= timings[k].Find(L"120Hz") >= 0;
        }
        EXPECT_EQ(c.large, anyLarge);
        EXPECT_EQ(c.fast, anyFast);
    }
}

TEST_F(WallTimingPage, WallTimingOfTheTableSelectsItsModeAndEntry)
{
    // No mode is passed here; the page has to find the mode from the input timing alone.
    SetWall(WallResolutionMode{1, 7, 1, 3, 0}, kWall1080p);
    page_.SelectWall(1);
    EXPECT_EQ(L"1x1 Mode", Selected(IDC_WALL_MODE));
    EXPECT_THAT(Selected(IDC_WALL_TIMING), StartsWith(L"1920x1080 @ 60Hz"));
    EXPECT_EQ(L"1920x1080@60HZ", Text(page_, IDC_WALL_INPUT_TIMING));
}

TEST_F(WallTimingPage, CustomFieldsOfAnUnlistedTimingSelectTheCustomEntry)
{
    // The input timing is all zeros, so the selection has to come from the custom fields. Splice
    // 0x21 is two rows of one screen, which makes the picture 1920 x (2 * 1080) = 1920x2160.
    SetWall(WallResolutionMode{1, 7, 1, 3, 0}, WallInputTiming{}, CustomFields(0x21, 1920, 1080, 29700));
    page_.SelectWall(1);
    EXPECT_EQ(L"2x1 Mode 垂直", Selected(IDC_WALL_MODE));
    EXPECT_THAT(Selected(IDC_WALL_TIMING), StartsWith(L"自定义1920x2160@  60Hz(2x1 Mode 垂直)"));
    // The custom entry has no table index, so the combo box is one entry longer than the index
    // list.
    EXPECT_EQ(Entries(IDC_WALL_TIMING).size(), page_.GetTimingIndices().size() + 1);
    EXPECT_THAT(BoxTexts(), IsEmpty());
}

TEST_F(WallTimingPage, SpliceByteOfMoreThanTwoDigitsIsRefused)
{
    std::vector<CString> fields = CustomFields(0x21, 1920, 1080, 29700);
    // 256 is 0x100, the first value that no longer fits two hex digits.
    fields[28] = L"256";
    SetWall(WallResolutionMode{1, 7, 1, 3, 0}, kWall1080p, fields);
    page_.SelectWall(1);
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_WALL_BAD_SPLICE_MODE)));
    // Find gives -1 when the text is absent, so below 0 means that no custom entry was added.
    for (const CString& entry : Entries(IDC_WALL_TIMING))
        EXPECT_LT(entry.Find(L"自定义"), 0) << entry.GetString();
}

TEST_F(WallTimingPage, PlainWallSendsTheTimingToTheWallBoard)
{
    SetWall(WallResolutionMode{1, 7, 1, 3, 0}, kWall1080p);
    page_.SelectWall(1);
    ClickPage(IDC_WALL_SET_RESOLUTION);
    // A wall without blending gets this one frame and no layout frames.
    EXPECT_THAT(Frames(), ElementsAre("<1B,WINT,60,2200,1920,88,44,1,1125,1080,4,5,1,14850>"));
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_RESOLUTION_WRITTEN)));

    simulator_.ClearRecord();
    boxes_.clear();
    // The simulator now answers with error 3, and the page must show message 331 instead of the
    // success text.
    simulator_.ArmFault(procsim::Fault::Error(3));
    ClickPage(IDC_WALL_SET_RESOLUTION);
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(331)));
}

// Presses OK of the blend dialog once it is open.
void CALLBACK AcceptBlendDialog(HWND, UINT, UINT_PTR, DWORD)
{
    // The timer may tick before the dialog exists, in which case nothing is found and the next
    // tick tries again. The click is posted, not sent, so the callback returns before the dialog
    // handles it.
    if (HWND blend = ::FindWindowW(nullptr, L"Multi-projector blend bands"))
        ::PostMessageW(blend, WM_COMMAND, MAKEWPARAM(IDC_MPB_OK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(blend, IDC_MPB_OK)));
}

TEST_F(WallTimingPage, BlendedWallSendsTimingThenScreenLayout)
{
    SetWall(WallResolutionMode{1, 7, 1, 3, 1}, WallInputTiming{}, CustomFields(0x12, 1920, 1080, 29700));
    page_.SelectWall(1);
    ASSERT_THAT(Selected(IDC_WALL_TIMING), StartsWith(L"自定义3840x1080"));

    // The click below does not return until the modal blend dialog closes, so the timer must be
    // running beforehand. The dialog's own message loop delivers the ticks.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, AcceptBlendDialog);
    ClickPage(IDC_WALL_SET_RESOLUTION);
    ::KillTimer(nullptr, timer);

    ASSERT_EQ(1u, confirmed_.size());
    EXPECT_EQ(3840, confirmed_[0].m_Hactive);
    EXPECT_EQ(560, confirmed_[0].m_HBlank);
    const std::vector<std::string> frames = Frames();
    ASSERT_EQ(3u, frames.size());
    // The totals are those of the whole picture, 3840 + 560 = 4400 and 1080 + 45 = 1125. The 0
    // before the rate is the vertical polarity from field 24.
    EXPECT_EQ("<1B,WINT,60,4400,3840,88,44,1,1125,1080,4,5,0,29700>", frames[0]);
    // 18 is splice 0x12 in decimal, and the flag is 0 because 29700 is below the 330 MHz limit.
    // The second screen starts at 1920, a full screen width, so the pictures do not overlap.
    EXPECT_THAT(frames[1], StartsWith("<1B,WP3S,18,0,3840,1080,0,0,1920,1080,0,1920,1920,1080,"));
    EXPECT_THAT(frames[2], StartsWith("<1B,WP3W,18,0,3840,1080,"));
    // The address, then 32 values.
    EXPECT_EQ(33, std::count(frames[1].begin(), frames[1].end(), ','));
    EXPECT_EQ(33, std::count(frames[2].begin(), frames[2].end(), ','));
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_RESOLUTION_WRITTEN)));
}

TEST_F(WallTimingPage, BlendedPictureOf4096PixelsGoesToTheGraphicsDriverFirst)
{
    // An NVIDIA adapter of the test's own; the control set is volatile under
    // Wine, and so must be a key below it.
    const wchar_t* const adapterPath = L"SYSTEM\\CurrentControlSet\\Control\\Video\\{7E57-WALL}\\0000";
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, adapterPath, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                                               nullptr, &key, nullptr));
    const std::vector<BYTE> targetData(64, 0x5A);
    ::RegSetValueExW(key, L"NV_TargetData", 0, REG_BINARY, targetData.data(), static_cast<DWORD>(targetData.size()));
    ::RegCloseKey(key);
    app_->m_deviceState.adapterInfo.windowsMajorVersion = 10;
    app_->m_deviceState.adapterInfo.nvidiaAdapter = 1;
    app_->m_driverVersions[1] = L"9.18.13.4043";
    // Makes the test's own key count as the primary display's, so the driver path writes below
    // adapterPath and not to a real adapter.
    SetPrimaryDisplayKeySource([] { return CString(L"\\Registry\\Machine\\System\\Video\\{7E57-WALL}\\0000"); });

    struct Case {
        int splice;
        int oneWidth;
        bool installed;
    };
    // 3 * 1365 = 4095 stays just below the limit and 2 * 2048 = 4096 reaches it. The smaller
    // picture must run first, because the value installed by the second case is not removed
    // between cases.
    for (const Case& c : {Case{0x13, 1365, false}, Case{0x12, 2048, true}}) {
        SCOPED_TRACE(c.oneWidth);
        simulator_.ClearRecord();
        SetWall(WallResolutionMode{1, 7, 1, 3, 1}, WallInputTiming{}, CustomFields(c.splice, c.oneWidth, 1080, 29700));
        page_.SelectWall(1);
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, AcceptBlendDialog);
        ClickPage(IDC_WALL_SET_RESOLUTION);
        ::KillTimer(nullptr, timer);
        DWORD size = 0;
        // Without a buffer the call only asks for the value's size, and its result tells whether
        // the value exists.
        const bool installed = ::RegGetValueW(HKEY_LOCAL_MACHINE, adapterPath, L"CustomDisplay", RRF_RT_REG_BINARY,
                                              nullptr, nullptr, &size) == ERROR_SUCCESS;
        EXPECT_EQ(c.installed, installed);
        EXPECT_EQ(c.installed ? 8960u : 0u, size);
        // The driver step comes in addition to the processor's frames: timing, layout and bands
        // are sent in both cases.
        EXPECT_EQ(3u, Frames().size());
    }

    // The key source and the adapter info are not part of this fixture, so they are reset here to
    // keep later tests from seeing the made-up adapter.
    SetPrimaryDisplayKeySource({});
    app_->m_deviceState.adapterInfo = AdapterInfo{};
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Video\\{7E57-WALL}");
}

// The wall takes the blend dialog's layout only once the processor took the
// timing: a cancelled confirmation sends nothing, a refused "WINT" stops
// there, and both leave the wall's origins as they were.
TEST_F(WallTimingPage, BlendLayoutIsKeptOnlyAfterTheProcessorTookTheTiming)
{
    struct Case {
        const char* what;
        bool confirm;
        bool refuseTiming;
        size_t frames;
        std::vector<CString> boxes;
        int secondOrigin[2]; // vertical, horizontal
    };
    // An origin of 99 means that the wall's layout was not touched; 0 and 1920 are the origins the
    // blend dialog gives the second screen.
    const Case cases[] = {
        {"cancelled confirmation", false, false, 0, {}, {99, 99}},
        {"refused timing", true, true, 1, {Text(331)}, {99, 99}},
        {"accepted", true, false, 3, {Text(IDS_RESOLUTION_WRITTEN)}, {0, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWall(WallResolutionMode{1, 7, 1, 3, 1}, WallInputTiming{}, CustomFields(0x12, 1920, 1080, 29700));
        {
            // The caller owns the array of pointers and frees it, but the rows it points to belong
            // to the wall, so these writes change the wall itself.
            const std::unique_ptr<int32_t*[]> pairs(CScreenWallManager::GetInstance()->GetScreenPairPointers(1));
            for (int s = 0; s < kWallScreens; ++s)
                pairs[s][0] = pairs[s][1] = 99;
        }
        page_.SelectWall(1);
        simulator_.ClearRecord();
        boxes_.clear();
        confirmed_.clear();
        confirmAnswer_ = c.confirm;
        // The fault is tied to "WINT", the first frame of the write. One recorded frame therefore
        // shows that neither layout frame followed the refusal.
        if (c.refuseTiming)
            simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("WINT"));
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, AcceptBlendDialog);
        ClickPage(IDC_WALL_SET_RESOLUTION);
        ::KillTimer(nullptr, timer);

        // The user is asked once in each case, also before a timing that the processor then
        // refuses.
        EXPECT_EQ(1u, confirmed_.size());
        EXPECT_EQ(c.frames, Frames().size());
        EXPECT_EQ(c.boxes, BoxTexts());
        const std::unique_ptr<int32_t*[]> pairs(CScreenWallManager::GetInstance()->GetScreenPairPointers(1));
        EXPECT_EQ(c.secondOrigin[0], pairs[1][0]);
        EXPECT_EQ(c.secondOrigin[1], pairs[1][1]);
    }
}

// Closes the custom resolution dialog once it is open.
void CALLBACK CloseCustomResolutionDialog(HWND, UINT, UINT_PTR, DWORD)
{
    // Posts the cancel command, so the dialog closes as if the user had left it without applying
    // anything.
    if (HWND custom = ::FindWindowW(nullptr, L"Custom resolution"))
        ::PostMessageW(custom, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

TEST_F(WallTimingPage, CustomResolutionStartsFromTheProcessorsFieldsAndRefreshesThePage)
{
    SetWall(WallResolutionMode{1, 7, 1, 3, 0}, kWall1080p);
    page_.SelectWall(1);
    // Moves the selection away from the wall's own 1x1 mode, so that the return to it below proves
    // the page was listed again.
    static_cast<CComboBox*>(page_.GetDlgItem(IDC_WALL_MODE))->SelectString(-1, L"2x1 Mode");
    // The reply lacks the two leading fields of the stored record, so value 2 becomes field 4,
    // value 7 field 9 and value 26 field 28; 29 values and those two make 31 fields.
    std::vector<int> values(29, 0);
    values[2] = 1920;
    values[7] = 1080;
    values[26] = 0x21;
    simulator_.EditProfile([&](procsim::DeviceProfile& p) { p.walls[0].answers["RCMT"] = procsim::Ints(values); });

    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, CloseCustomResolutionDialog);
    ClickPage(IDC_WALL_CUSTOM_RESOLUTION);
    ::KillTimer(nullptr, timer);

    // Opening the dialog reads the fields once, and closing it with cancel writes no timing.
    EXPECT_THAT(Frames(), ElementsAre("<1B,RCMT>"));
    const std::vector<CString> fields = CScreenWallManager::GetInstance()->GetCustomModeFields(1);
    ASSERT_EQ(kCustomModeFieldCount, fields.size());
    EXPECT_EQ(L"RCMT", fields[1]);
    // The page lists the wall afresh: its timing is in the table, and the
    // custom entry belongs to the 2x1 mode.
    EXPECT_EQ(L"1x1 Mode", Selected(IDC_WALL_MODE));
    // The custom entry is listed only under its own mode, so that mode has to be chosen before the
    // entry can be checked.
    static_cast<CComboBox*>(page_.GetDlgItem(IDC_WALL_MODE))->SelectString(-1, L"2x1 Mode");
    page_.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WALL_MODE, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(page_.GetDlgItem(IDC_WALL_MODE)->GetSafeHwnd()));
    EXPECT_THAT(Entries(IDC_WALL_TIMING).back().GetString(), StartsWith(L"自定义1920x2160"));
}

// A custom-timing read that loses the link asks whether to reconnect and
// opens no dialog: the wall keeps the custom fields it had.
TEST_F(WallTimingPage, CustomResolutionWithoutTheProcessorsFieldsKeepsTheWallsOwn)
{
    SetWall(WallResolutionMode{1, 7, 1, 3, 0}, kWall1080p);
    page_.SelectWall(1);
    const std::vector<CString> before = CustomFields(0x12, 1920, 1080, 29700);
    CScreenWallManager::GetInstance()->SetCustomModeFields(1, before);
    // The silence covers every "RCMT" frame, so a repeated request goes unanswered too.
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("RCMT").Times(procsim::kEveryFrame));
    // Declines the offer to reconnect.
    boxAnswer_ = IDCANCEL;
    boxes_.clear();

    // No dialog is expected here, but if one opened, the timer would close it and the test would
    // fail instead of hanging.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, CloseCustomResolutionDialog);
    ClickPage(IDC_WALL_CUSTOM_RESOLUTION);
    ::KillTimer(nullptr, timer);

    EXPECT_EQ(std::vector<CString>{Text(257)}, BoxTexts());
    EXPECT_EQ(before, CScreenWallManager::GetInstance()->GetCustomModeFields(1));
}

TEST_F(WallTimingPage, RemapButtonFollowsTheWallsRouting)
{
    // Despite the method's name, 0 hides the button and 1 shows it; ShowCustomResolutionButton
    // reads its argument the same way.
    page_.HideOutputRemapButton(0);
    EXPECT_FALSE(Visible(IDC_WALL_OUTPUT_REMAP));
    page_.HideOutputRemapButton(1);
    EXPECT_TRUE(Visible(IDC_WALL_OUTPUT_REMAP));
    page_.ShowCustomResolutionButton(0);
    EXPECT_FALSE(Visible(IDC_WALL_CUSTOM_RESOLUTION));
    page_.ShowCustomResolutionButton(1);
    EXPECT_TRUE(Visible(IDC_WALL_CUSTOM_RESOLUTION));
}

TEST_F(WallTimingPage, WallOneUntilTheCorrectionWindowPicksOne)
{
    // SetUp registers wall 1 but does not select it, so the page already names wall 1 while its
    // timing list is empty. Pressing the button without a timing must send nothing.
    EXPECT_EQ(1, page_.GetWallId());
    EXPECT_THAT(Entries(IDC_WALL_TIMING), IsEmpty());
    ClickPage(IDC_WALL_SET_RESOLUTION);
    EXPECT_THAT(Frames(), IsEmpty());
}

} // namespace
