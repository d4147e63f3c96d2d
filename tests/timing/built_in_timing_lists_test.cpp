/*
 * Checks the timing tables behind the built-in lists against figures obtained another way: the
 * reduced-blanking formula against DMT modes, the single-screen rows against their own clocks, the
 * built-in 4K entries and the shipped database, and the list records against their names. The list
 * check rebuilds name text from a record's fields and so does without the name reader, which has
 * its own test. ASSERT is used where later lines rely on the checked value, EXPECT elsewhere so
 * that one run shows further mismatches.
 */
#include "timing/BuiltInTimingLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/Encoding.h"
#include "tests/timing/timing_test_support.h"
#include "timing/BuiltInTimings.h"
#include "timing/CvtReducedBlanking.h"
#include "timing/ResolutionDatabase.h"
#include "timing/SingleScreenTimings.h"
#include "timing/TimingFields.h"
#include "timing/TimingName.h"

namespace {

// Compares through the member pointers in kTimingFields, so a mismatch names its field; a member
// absent from that table would go uncompared.
void ExpectSameRecord(const __st_timing__& expected, const __st_timing__& actual, const std::string& context)
{
    for (const TimingField& field : kTimingFields)
        EXPECT_EQ(expected.*field.member, actual.*field.member) << context << ", " << field.name;
}

std::wstring WithoutBlanks(const wchar_t* text)
{
    std::wstring result(text);
    std::erase(result, L' ');
    return result;
}

std::wstring Format(const wchar_t* format, int a, int b, int c = 0, int d = 0, int e = 0)
{
    CString text;
    text.Format(format, a, b, c, d, e);
    return text.GetString();
}

std::string Utf8(const CString& text)
{
    return Encoding::ToUtf8(text).GetString();
}

// Rows sit above the low four bits, which hold the columns: 0x23 is two rows of three screens.
int Rows(const __st_timing__& r)
{
    return r.m_split_type >> 4;
}

int Columns(const __st_timing__& r)
{
    return r.m_split_type & 0xF;
}

// Each published reduced-blanking mode of VESA DMT (1.0 rev 13) is the
// formula's result; all four are reproduced to the pixel, line and kHz.
TEST(CvtReducedBlanking, ReproducesPublishedDmtModes)
{
    // Figures are totals, horizontal front porch and sync, vertical front porch and sync,
    // polarities, clock in kHz. For 1920x1200 the width grows by 160 to 2080, and 2080 x 1235 x 60
    // gives 154128 kHz, which CVT lowers to its 250 kHz step, 154000.
    const struct {
        const char* source;
        int width, height, hz;
        ScreenTiming published;
    } cases[] = {
        {"DMT 0x44, 1920x1200 @ 60 Hz RB", 1920, 1200, 60, {2080, 1235, 48, 32, 3, 6, 1, 0, 154000}},
        {"DMT 0x1B, 1280x800 @ 60 Hz RB", 1280, 800, 60, {1440, 823, 48, 32, 3, 6, 1, 0, 71000}},
        {"DMT 0x14, 1024x768 @ 120 Hz RB", 1024, 768, 120, {1184, 813, 48, 32, 3, 4, 1, 0, 115500}},
        {"DMT 0x39, 1680x1050 @ 60 Hz RB", 1680, 1050, 60, {1840, 1080, 48, 32, 3, 6, 1, 0, 119000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.published, CvtReducedBlanking(c.width, c.height, c.hz)) << c.source;
}

TEST(CvtReducedBlanking, OtherAspectsTakeTheLongestSyncAndTheMinimumBackPorch)
{
    // 1080x1920 has no CVT aspect ratio: a 10-line sync. At 24 Hz the 460 us
    // of blanking are fewer lines than front porch, sync and minimum back
    // porch, which then set the blanking.
    const ScreenTiming portrait = CvtReducedBlanking(1080, 1920, 60);
    // At 60 Hz a line lasts (16666.7 - 460) / 1920 = 8.44 us, so 460 us span 54.5 lines and round
    // up to 55.
    EXPECT_EQ(10, portrait.vSync);
    EXPECT_EQ(1920 + 55, portrait.vTotal);
    // Here a line lasts about 85.8 us and 460 us come to 6 lines, under the minimum of 3 + 4 + 6 =
    // 13.
    const ScreenTiming slow = CvtReducedBlanking(640, 480, 24);
    EXPECT_EQ(4, slow.vSync);
    EXPECT_EQ(480 + 3 + 4 + 6, slow.vTotal);
    EXPECT_EQ(800, slow.hTotal);
}

TEST(SingleScreenTimings, RowsAreUniqueAndAgreeWithTheirPublishedClock)
{
    const auto rows = SingleScreenTimingRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const SingleScreenTimingRow& row = rows[i];
        const std::string context = std::to_string(row.mode.width) + "x" + std::to_string(row.mode.height) + "@" +
                                    std::to_string(row.mode.hz);
        for (size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_FALSE(row.mode == rows[j].mode) << context << " is listed twice";
        // Computed rows carry no figures; a zero timing would fail the porch checks below, so they
        // end here.
        if (row.source == kCvtRbComputed) {
            EXPECT_EQ(ScreenTiming{}, row.timing) << context;
            continue;
        }
        EXPECT_EQ(Blanking::Standard, row.mode.blanking) << context;
        const ScreenTiming& t = row.timing;
        // Strictly less, so at least one pixel, and below one line, remains as back porch.
        EXPECT_LT(t.hFrontPorch + t.hSync, t.hTotal - row.mode.width) << context;
        EXPECT_LT(t.vFrontPorch + t.vSync, t.vTotal - row.mode.height) << context;
        // A mistyped total shows as a clock further off than the standards'
        // nominal rates are (800x600 runs at 60.3 Hz).
        const double clockKHz = double(t.hTotal) * t.vTotal * row.mode.hz / 1000;
        // 800x600 with totals 1056x628 gives 39790 kHz against the published 40000, a gap of 210
        // where 1 percent allows 400.
        EXPECT_NEAR(t.pixelClockKHz, clockKHz, t.pixelClockKHz * 0.01) << context;
    }
}

// The clock is left at 0 because the record's rate is in 10 kHz units, too coarse for kHz; fill it
// in before comparing. A record of several screens would give the wall's totals, not one screen's.
ScreenTiming ScreenTimingOf(const __st_timing__& r)
{
    return {r.m_Hactive + r.m_HBlank, r.m_Vactive + r.m_VBlank, r.m_HFrontPorch, r.m_HSyncTime, r.m_VFrontPorch,
            r.m_VSyncTime, r.m_HPolarity, r.m_VPolarity, 0};
}

TEST(SingleScreenTimings, RowsOfTheBuiltIn4KModesAreTheirRecords)
{
    const TimingTable builtIn = BuiltIn4K60Timings();
    int found = 0;
    for (const SingleScreenTimingRow& row : SingleScreenTimingRows()) {
        CString name;
        // A 1x1 entry's key states the size twice, for the wall and for the screen, and has to
        // match the table's text to the blank.
        name.Format(L"%dx%d @ %dHz(1x1 Mode)(单屏%dx%d @ %dHz)", row.mode.width, row.mode.height, row.mode.hz,
                    row.mode.width, row.mode.height, row.mode.hz);
        const auto entry = builtIn.find(Encoding::ToCp936(name));
        // The key says nothing of blanking, so a reduced row could find the standard entry of the
        // same size and rate; it is skipped along with rows that have no entry.
        if (entry == builtIn.end() || row.mode.blanking == Blanking::Reduced)
            continue;
        ++found;
        ScreenTiming expected = ScreenTimingOf(entry->second);
        // Copying the row's clock takes it out of the comparison, which then covers totals,
        // porches, syncs and polarities.
        expected.pixelClockKHz = row.timing.pixelClockKHz;
        EXPECT_EQ(expected, row.timing) << Utf8(name);
    }
    // A fixed count keeps the test from passing when a changed key format finds no entry at all.
    EXPECT_EQ(8, found);
}

class SingleScreenTimingsDatabaseTest : public ShippedDatabaseTest {};

TEST_F(SingleScreenTimingsDatabaseTest, RowsOfTheShippedDatabaseModesAreItsRows)
{
    CResolutionDatabase database(L".\\tzq71x.db");
    int found = 0;
    for (ResolutionList list : {ResolutionList::OutputBuiltInByNumber, ResolutionList::Input}) {
        for (const stResInfo& db : database.LoadResolutionList(list)) {
            const ScreenMode mode{TextToInt(db.h_active_pix), TextToInt(db.v_active_pix), TextToInt(db.update_hz)};
            const auto rows = SingleScreenTimingRows();
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.mode == mode; });
            if (row == rows.end())
                continue;
            // Counts database rows rather than table rows: a mode present in both lists is checked
            // and counted twice.
            ++found;
            // The clock text is in MHz: "148.5" becomes 148500 kHz. Adding 0.5 before the cast
            // rounds, so a product a hair below a whole number is not cut to the one beneath.
            const ScreenTiming expected{TextToInt(db.h_total),      TextToInt(db.v_total),
                                        TextToInt(db.h_front_pix),  TextToInt(db.h_sysc_width_pix),
                                        TextToInt(db.v_front_pix),  TextToInt(db.v_sysc_width_pix),
                                        TextToInt(db.h_pol),        TextToInt(db.v_pol),
                                        int(_wtof(db.pix_clock) * 1000 + 0.5)};
            EXPECT_EQ(expected, row->timing) << Utf8(db.h_pix + L"x" + db.v_pix);
        }
    }
    // Seven output rows and the input rows of sizes the names use.
    EXPECT_EQ(7 + 7, found);
}

// The named rows come first and the remaining slots are empty: in the 126 list rows 0 to 113 are
// named and rows 114 to 125 are not.
struct ListShape {
    BuiltInTimingList list;
    const char* name;
    size_t slots;
    size_t namedRows;
};

const ListShape kShapes[] = {
    {BuiltInTimingList::Names126, "126", 126, 114}, {BuiltInTimingList::Names80, "80", 80, 78},
    {BuiltInTimingList::Names115, "115", 115, 107}, {BuiltInTimingList::Names120, "120", 120, 120},
    {BuiltInTimingList::Names19, "19", 19, 19},     {BuiltInTimingList::Names17, "17", 17, 17},
};

// Every record is checked against its own name, written out again from the
// record's fields, so this does not lean on the reading under test.
TEST(BuiltInTimingLists, EveryNamedSlotsRecordMatchesItsNameAndEveryEmptySlotIsZero)
{
    for (const ListShape& shape : kShapes) {
        const auto names = BuiltInTimingNameTexts(shape.list);
        const auto records = BuiltInTimingRecords(shape.list);
        ASSERT_EQ(shape.slots, names.size()) << shape.name;
        ASSERT_EQ(shape.slots, records.size()) << shape.name;
        for (size_t row = 0; row < shape.slots; ++row) {
            const __st_timing__& r = records[row];
            const std::string context = std::string(shape.name) + " row " + std::to_string(row);
            if (row >= shape.namedRows) {
                ExpectSameRecord(__st_timing__{}, r, context);
                continue;
            }
            std::wstring name = WithoutBlanks(names[row]);
            // The marker is looked for before the prefix is erased below, as "RDC" may stand at
            // the front of the name or inside the screen's bracket.
            const bool reduced = name.find(L"RDC") != std::wstring::npos || name.find(L"REDUCED") != std::wstring::npos;
            if (name.starts_with(L"RDC"))
                name.erase(0, 3);

            // For row 0 of the 126 list the fields spell "6740x768@60Hz(1x7Mode".
            EXPECT_TRUE(name.starts_with(Format(L"%dx%d@%dHz(%dx%dMode", r.m_Hactive, r.m_Vactive, r.m_Hz, Rows(r),
                                                Columns(r))))
                << context;
            if (name.find(L"(单屏") != std::wstring::npos) {
                // Only the size is compared, because the screen's rate may differ from the wall's:
                // 8192x1200 at 58 Hz is made of 2048x1200 at 60 Hz.
                EXPECT_NE(std::wstring::npos, name.find(Format(L"(单屏%dx%d@", r.m_One_Hactive, r.m_One_Vactive)))
                    << context;
            } else {
                EXPECT_EQ(std::make_pair(r.m_Hactive, r.m_Vactive), std::make_pair(r.m_One_Hactive, r.m_One_Vactive))
                    << context;
            }

            EXPECT_EQ(r.m_Hactive, r.m_HSize) << context;
            EXPECT_EQ(r.m_Vactive, r.m_VSize) << context;
            EXPECT_EQ(r.m_Hactive, r.m_WideHActive) << context;
            EXPECT_EQ(r.m_split_type == 0x11 ? 0 : 1, r.m_BWide) << context;
            EXPECT_EQ(0, r.m_HBorder | r.m_VBorder | r.m_minimum_Blend | r.m_SingleTimingOfWidemode) << context;

            const int64_t hTotal = r.m_Hactive + r.m_HBlank;
            const int64_t vTotal = r.m_Vactive + r.m_VBlank;
            // The rate is in 10 kHz units, cut off rather than rounded: 9408 x 806 x 60 / 10000 =
            // 45497.088 is stored as 45497. The 64-bit totals keep the product clear of int
            // overflow.
            EXPECT_EQ(hTotal * vTotal * r.m_Hz / 10000, r.m_PixelRate) << context;

            // Whole screens side by side, each with room for its porch and sync.
            ASSERT_EQ(0, hTotal % Columns(r)) << context;
            ASSERT_EQ(0, vTotal % Rows(r)) << context;
            // Taken from the totals and the screen's size, not from the record's own blanking,
            // since a wall may be narrower than its screens together. At 6740x768 in 1x7, (6740 +
            // 2668) / 7 = 1344 pixels per screen, less 1024 leaves 320.
            const int64_t screenHBlank = hTotal / Columns(r) - r.m_One_Hactive;
            const int64_t screenVBlank = vTotal / Rows(r) - r.m_One_Vactive;
            EXPECT_LT(r.m_HFrontPorch + r.m_HSyncTime, screenHBlank) << context;
            EXPECT_LT(r.m_VFrontPorch + r.m_VSyncTime, screenVBlank) << context;
            // CVT reduced blanking fixes 160 pixels a screen: (13440 + 1120) / 7 - 1920 = 160. A
            // name without the marker is not tested for the opposite.
            if (reduced) {
                EXPECT_EQ(160, screenHBlank) << context;
            }
        }
    }
}

TEST(BuiltInTimingLists, EveryScreenModeOfTheNamesIsListedWithItsSource)
{
    for (const ListShape& shape : kShapes) {
        for (const wchar_t* name : BuiltInTimingNameTexts(shape.list)) {
            const std::optional<TimingNameParts> parts = ReadTimingName(name);
            // Empty slots have empty names, which the reader must turn down; there is no mode to
            // look up.
            if (!*name) {
                EXPECT_FALSE(parts);
                continue;
            }
            ASSERT_TRUE(parts) << shape.name << ": " << Utf8(name);
            const auto rows = SingleScreenTimingRows();
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.mode == parts->screen; }))
                << shape.name << ": " << Utf8(name);
        }
    }
}

TEST(BuiltInTimingLists, SpotRowsCarryTheirSourcesTimings)
{
    // Fields in record order: rate, H active, H blank, V active, V blank, H fp,
    // H sync, V fp, V sync, H size, V size, one H, one V, H pol, V pol,
    // borders, wide, wide H active, Hz, blend, single timing, split.
    const struct {
        const char* what;
        BuiltInTimingList list;
        int row;
        // The rates show the cut: 1688 x 1066 x 60 / 10000 = 10796.4 is kept as 10796. The 58 Hz
        // wall uses its own rate with the 60 Hz totals, so 8832 x 1235 x 58 / 10000 gives 63263,
        // not 65445.
        __st_timing__ expected;
    } cases[] = {
        {"1920x1080 @ 60 Hz: CEA-861 VIC 16, 2200x1125, 148.5 MHz", BuiltInTimingList::Names19, 13,
         {14850, 1920, 280, 1080, 45, 88, 44, 4, 5, 1920, 1080, 1920, 1080, 1, 1, 0, 0, 0, 1920, 60, 0, 0, 0x11}},
        {"1280x1024 @ 60 Hz: DMT 0x23, 1688x1066", BuiltInTimingList::Names19, 8,
         {10796, 1280, 408, 1024, 42, 48, 112, 1, 3, 1280, 1024, 1280, 1024, 1, 1, 0, 0, 0, 1280, 60, 0, 0, 0x11}},
        {"7168x768 @ 60 Hz, 1x7 of DMT 1024x768: the clock line 45497", BuiltInTimingList::Names80, 0,
         {45497, 7168, 2240, 768, 38, 24, 136, 3, 6, 7168, 768, 1024, 768, 0, 0, 0, 0, 1, 7168, 60, 0, 0, 0x17}},
        {"6740x768, 1x7: blanking fills seven screens' totals", BuiltInTimingList::Names126, 0,
         {45497, 6740, 2668, 768, 38, 24, 136, 3, 6, 6740, 768, 1024, 768, 0, 0, 0, 0, 1, 6740, 60, 0, 0, 0x17}},
        {"13440x1200 REDUCED, 1x7: CVT-RB's 160-pixel blanking per screen", BuiltInTimingList::Names80, 9,
         {107889, 13440, 1120, 1200, 35, 48, 32, 3, 6, 13440, 1200, 1920, 1200, 1, 0, 0, 0, 1, 13440, 60, 0, 0, 0x17}},
        {"RDC 4096x768 @ 120 Hz, 1x4: CVT-RB (DMT 0x14)", BuiltInTimingList::Names126, 11,
         {46204, 4096, 640, 768, 45, 48, 32, 3, 4, 4096, 768, 1024, 768, 1, 0, 0, 0, 1, 4096, 120, 0, 0, 0x14}},
        {"4096x768 @ 120 Hz unmarked: DMT 0x10 at twice the clock", BuiltInTimingList::Names126, 12,
         {51996, 4096, 1280, 768, 38, 24, 136, 3, 6, 4096, 768, 1024, 768, 0, 0, 0, 0, 1, 4096, 120, 0, 0, 0x14}},
        {"8192x1200 @ 58 Hz of 2048x1200 @ 60 Hz: the 60 Hz totals", BuiltInTimingList::Names80, 45,
         {63263, 8192, 640, 1200, 35, 48, 32, 3, 10, 8192, 1200, 2048, 1200, 1, 0, 0, 0, 1, 8192, 58, 0, 0, 0x14}},
        {"3072x1536, 2x3 grid: two rows of three", BuiltInTimingList::Names126, 82,
         {38997, 3072, 960, 1536, 76, 24, 136, 3, 6, 3072, 1536, 1024, 768, 0, 0, 0, 0, 1, 3072, 60, 0, 0, 0x23}},
    };
    for (const auto& c : cases)
        ExpectSameRecord(c.expected, BuiltInTimingRecords(c.list)[c.row], c.what);
}

TEST(BuiltInTimingLists, TheClockLineOfTheFirst80EntryRecordIs45497)
{
    const __st_timing__& r = BuiltInTimingRecords(BuiltInTimingList::Names80)[0];
    // The exact value 45497.088 lies far enough from a whole number that the inexact factor 0.0001
    // cannot change the truncated result.
    const double line = double(r.m_Hactive + r.m_HBlank) * (r.m_Vactive + r.m_VBlank) * r.m_Hz * 0.0001;
    EXPECT_EQ(45497, static_cast<int>(line));
}

TEST(TimingName, ReadsTheFormsOfTheLists)
{
    const struct {
        const wchar_t* name;
        // Wall size and rate, rows, columns, then the screen's mode. The screen's rate comes from
        // its own bracket, the reduced marker counts in front or inside that bracket, and endings
        // such as "DBIN" or "-dp" change nothing. With no bracket the wall itself is the screen.
        TimingNameParts expected;
    } cases[] = {
        {L"6740x 768 @  60Hz(1x7 Mode 水平)(单屏1024x768  @ 60Hz) ", {6740, 768, 60, 1, 7, {1024, 768, 60}}},
        {L"RDC 1024x1536 @ 120Hz(2x1 Mode 垂直)(单屏1024x768  @ 120Hz) ",
         {1024, 1536, 120, 2, 1, {1024, 768, 120, Blanking::Reduced}}},
        {L"1280x1600 @  60Hz(2x1 Mode 垂直)(单屏1280x800  @ 60Hz RDC) ",
         {1280, 1600, 60, 2, 1, {1280, 800, 60, Blanking::Reduced}}},
        {L"8192x1200 @  58Hz(1x4 Mode 水平)(单屏2048x1200 @ 60Hz) DBIN", {8192, 1200, 58, 1, 4, {2048, 1200, 60}}},
        {L"3840x1440 @  60Hz(2x3 Mode 网格)(单屏1280x720  @ 60Hz)-dp ", {3840, 1440, 60, 2, 3, {1280, 720, 60}}},
        {L"3840x2400 @  30Hz(2x2 Mode 网格)(单屏 1920x1200 @ 30Hz) ", {3840, 2400, 30, 2, 2, {1920, 1200, 30}}},
        {L"768x 1024 @ 60Hz(1x1 Mode)", {768, 1024, 60, 1, 1, {768, 1024, 60}}},
    };
    for (const auto& c : cases) {
        const std::optional<TimingNameParts> parts = ReadTimingName(c.name);
        ASSERT_TRUE(parts) << Utf8(c.name);
        EXPECT_EQ(c.expected, *parts) << Utf8(c.name);
    }
    // Refused in turn: no text, no grid, a zero width, and a screen part that breaks off; the last
    // is not read as if the bracket were absent.
    for (const wchar_t* unreadable : {L"", L"1920x1080 @ 60Hz", L"0x768 @ 60Hz(1x1 Mode)", L"1024x768 @ 60Hz(1x1 Mode)(单屏1024x)"})
        EXPECT_FALSE(ReadTimingName(unreadable)) << Utf8(unreadable);
}

} // namespace
