/*
 * Exercises the SQLite store of resolutions and port names on a copy of the shipped file. Built-in
 * rows are only read, while added output and input rows and the port names are inserted, changed
 * and deleted; a loaded list holds the built-in rows first and the added ones behind them. Most
 * tests write through the database object and read back through it, and some go around it with
 * plain SQL or reach the same file through the program's own database. The last tests use files
 * that cannot be opened and check the one message box they cause.
 */
#include "timing/ResolutionDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>

#include "framework/Encoding.h"
#include "framework/ModuleState.h"
#include "tests/timing/timing_test_support.h"
#include "timing/BuiltInTimings.h"

namespace {

// A record with every column set, distinct per `seed`.
stResInfo Record(const wchar_t* width, const wchar_t* height, int seed = 0)
{
    // Only the front porch depends on the seed: 1 turns "88" into "89". That column helps to
    // identify a row, so records with different seeds are different rows to a deletion.
    stResInfo r;
    r.h_pix = r.h_active_pix = width;
    r.v_pix = r.v_active_pix = height;
    const CString values[] = {L"60", L"88", L"4", L"44", L"5", L"2200", L"1125", L"1", L"1", L"148.5000"};
    // Runs parallel to the values above, so the order of both lists has to stay the same. The four
    // size columns are missing because they were set from the arguments.
    CString stResInfo::*fields[] = {&stResInfo::update_hz, &stResInfo::h_front_pix, &stResInfo::v_front_pix,
                                     &stResInfo::h_sysc_width_pix, &stResInfo::v_sysc_width_pix, &stResInfo::h_total,
                                     &stResInfo::v_total, &stResInfo::h_pol, &stResInfo::v_pol,
                                     &stResInfo::pix_clock};
    for (size_t i = 0; i < std::size(fields); ++i)
        r.*fields[i] = values[i];
    if (seed) {
        r.h_front_pix.Format(L"%d", 88 + seed);
    }
    return r;
}

std::vector<CString> Widths(const std::vector<stResInfo>& records)
{
    std::vector<CString> widths;
    for (const stResInfo& r : records)
        widths.push_back(r.h_pix);
    return widths;
}

// Runs SQL directly on the test's database file.
void RunSql(const char* sql)
{
    // Opened without the create flag, so a missing file is an error and not a new empty database.
    // The connection is this function's own and is closed before the test goes on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2("tzq71x.db", &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class ResolutionDatabaseTest : public ShippedDatabaseTest {
protected:
    // The same file that RunSql opens by its bare name, so a change made by either is seen by the
    // other.
    CResolutionDatabase database{L".\\tzq71x.db"};
};

TEST_F(ResolutionDatabaseTest, TheShippedDatabaseListsItsBuiltInRows)
{
    const struct {
        ResolutionList list;
        std::vector<CString> widths;
    } cases[] = {
        {ResolutionList::OutputByNumber, {L"1024", L"1280", L"1280", L"1280", L"1400", L"1920", L"1920"}},
        {ResolutionList::OutputBuiltInByNumber, {L"1024", L"1280", L"1280", L"1280", L"1400", L"1920", L"1920"}},
        {ResolutionList::OutputByText, {L"1024", L"1280", L"1280", L"1280", L"1400", L"1920", L"1920"}},
        {ResolutionList::Input,
         {L"640", L"800", L"1024", L"1280", L"1366", L"1440", L"1600", L"1680", L"1920", L"2560", L"3840"}},
    };
    for (const auto& c : cases) {
        // Starts at a value no load would give, so a count that was never written shows up.
        int builtIn = -1;
        EXPECT_EQ(Widths(database.LoadResolutionList(c.list, &builtIn)), c.widths);
        EXPECT_EQ(builtIn, static_cast<int>(c.widths.size()));
    }
    const std::vector<stResInfo> outputs = database.LoadResolutionList(ResolutionList::OutputByNumber);
    // The three rows 1280 wide come as 720, 800, 1024. Sorted as text, 1024 would be first, so
    // this pins the order by number for heights too.
    const wchar_t* heights[] = {L"768", L"720", L"800", L"1024", L"1050", L"1080", L"1200"};
    for (size_t i = 0; i < outputs.size(); ++i)
        EXPECT_EQ(outputs[i].v_pix, heights[i]);
    EXPECT_TRUE(database.LoadOutputNames().empty());
    EXPECT_TRUE(database.LoadInputNames().empty());
    EXPECT_TRUE(boxes.empty());
}

// Every built-in row is a complete timing whose clock fits its totals, and a
// row for a mode of the 4K timing tables carries that table's timing.
TEST_F(ResolutionDatabaseTest, BuiltInRowsAreConsistentTimings)
{
    const TimingTable timings = BuiltIn4K60Timings();
    // Counts the table modes met, so that the comparison inside the loop can't pass by never
    // running.
    int matchedTableModes = 0;
    for (ResolutionList list : {ResolutionList::OutputByNumber, ResolutionList::Input}) {
        for (const stResInfo& r : database.LoadResolutionList(list)) {
            SCOPED_TRACE(Encoding::ToUtf8(r.h_pix + L"x" + r.v_pix + L"@" + r.update_hz).GetString());
            EXPECT_EQ(r.h_active_pix, r.h_pix);
            EXPECT_EQ(r.v_active_pix, r.v_pix);
            // Strictly greater, so at least one pixel is left for the back porch; the next line
            // asks the same of the lines.
            EXPECT_GT(TextToInt(r.h_total), TextToInt(r.h_pix) + TextToInt(r.h_front_pix) + TextToInt(r.h_sysc_width_pix));
            EXPECT_GT(TextToInt(r.v_total), TextToInt(r.v_pix) + TextToInt(r.v_front_pix) + TextToInt(r.v_sysc_width_pix));
            EXPECT_TRUE(r.h_pol == L"0" || r.h_pol == L"1");
            EXPECT_TRUE(r.v_pol == L"0" || r.v_pol == L"1");
            // The point and four decimals: "148.5000" has length 8 with the point at index 3,
            // which leaves 5.
            EXPECT_EQ(r.pix_clock.GetLength() - r.pix_clock.Find(L'.'), 5);
            const double clock = _wtof(r.pix_clock);
            // Pixels per frame times frames per second, in MHz: 2200 x 1125 x 60 gives 148.5. The
            // factor 1.0 moves the product to double before it can outgrow an int.
            const double fromTotals = TextToInt(r.h_total) * 1.0 * TextToInt(r.v_total) * TextToInt(r.update_hz) / 1e6;
            // One percent leaves room for clocks that are not the exact product.
            EXPECT_LT(std::fabs(clock - fromTotals) / clock, 0.01);
            for (const auto& [name, t] : timings) {
                if (t.m_Hactive == TextToInt(r.h_pix) && t.m_Vactive == TextToInt(r.v_pix) &&
                    t.m_Hz == TextToInt(r.update_hz)) {
                    EXPECT_TRUE(r.MatchesTiming(t));
                    ++matchedTableModes;
                }
            }
        }
    }
    EXPECT_GE(matchedTableModes, 4);
}

TEST_F(ResolutionDatabaseTest, AddedRowsFollowTheBuiltInsInTextOrder)
{
    // The wider row goes in second, yet the lists below must show it first: added rows sort as
    // text, where "1024" comes before "800". The built-in rows sort by number instead.
    EXPECT_TRUE(database.InsertResolution(AddedResolutions::Output, Record(L"800", L"600")).ok);
    EXPECT_TRUE(database.InsertResolution(AddedResolutions::Output, Record(L"1024", L"600")).ok);
    EXPECT_TRUE(database.InsertResolution(AddedResolutions::Input, Record(L"800", L"600")).ok);
    EXPECT_TRUE(database.InsertResolution(AddedResolutions::Input, Record(L"1024", L"600")).ok);

    int builtIn = 0;
    std::vector<CString> widths = Widths(database.LoadResolutionList(ResolutionList::OutputByNumber, &builtIn));
    EXPECT_EQ(builtIn, 7);
    EXPECT_EQ(std::vector<CString>(widths.begin() + 7, widths.end()), (std::vector<CString>{L"1024", L"800"}));
    // The built-in list must not pick up the added rows.
    EXPECT_EQ(database.LoadResolutionList(ResolutionList::OutputBuiltInByNumber).size(), 7u);

    widths = Widths(database.LoadResolutionList(ResolutionList::Input, &builtIn));
    EXPECT_EQ(builtIn, 11);
    EXPECT_EQ(std::vector<CString>(widths.begin() + 11, widths.end()), (std::vector<CString>{L"1024", L"800"}));
    // Compares the whole record, so every column has to come back as it was stored.
    EXPECT_EQ(database.LoadResolutionList(ResolutionList::Input).back(), Record(L"800", L"600"));
}

TEST_F(ResolutionDatabaseTest, AddedRowsAreSkippedWhenTheBuiltInQueryFails)
{
    database.InsertResolution(AddedResolutions::Output, Record(L"800", L"600"));
    // Only the built-in table goes; the row just added is still in the file. The list must
    // nevertheless come back empty, since added rows without their built-in ones would make the
    // count meaningless.
    RunSql("drop table res_info;");
    int builtIn = -1;
    EXPECT_TRUE(database.LoadResolutionList(ResolutionList::OutputByNumber, &builtIn).empty());
    // The count is written on failure too, replacing the -1 it started from.
    EXPECT_EQ(builtIn, 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ResolutionDatabaseTest, DeletionRemovesEveryRowEqualInTheIdentifyingColumns)
{
    for (AddedResolutions table : {AddedResolutions::Output, AddedResolutions::Input}) {
        const ResolutionList list = table == AddedResolutions::Output ? ResolutionList::OutputByNumber
                                                                      : ResolutionList::Input;
        const size_t builtIns = database.LoadResolutionList(list).size();
        // Differs in the clock and in the active width only. Neither column identifies a row, so
        // the deletion below takes this one as well.
        stResInfo otherClock = Record(L"1920", L"1080");
        otherClock.pix_clock = L"148";
        otherClock.h_active_pix = L"0";
        database.InsertResolution(table, Record(L"1920", L"1080"));
        database.InsertResolution(table, Record(L"1920", L"1080"));
        database.InsertResolution(table, otherClock);
        database.InsertResolution(table, Record(L"1920", L"1080", 1));

        const DatabaseResult result = database.DeleteResolution(table, Record(L"1920", L"1080"));
        EXPECT_TRUE(result.ok);
        // The two equal rows and the one with the other clock. The seeded row has a front porch of
        // 89 and stays.
        EXPECT_EQ(result.changes, 3);
        const std::vector<stResInfo> left = database.LoadResolutionList(list);
        ASSERT_EQ(left.size(), builtIns + 1);
        EXPECT_EQ(left.back(), Record(L"1920", L"1080", 1));

        // Deleting what is no longer there changes nothing.
        EXPECT_EQ(database.DeleteResolution(table, Record(L"1920", L"1080")).changes, 0);
    }
}

TEST_F(ResolutionDatabaseTest, UpdateSetsTheTimingColumnsAndTheClock)
{
    const struct {
        AddedResolutions table;
        ResolutionList list;
    } cases[] = {
        {AddedResolutions::Output, ResolutionList::OutputByNumber},
        {AddedResolutions::Input, ResolutionList::Input},
    };
    for (const auto& c : cases) {
        const stResInfo current = Record(L"1920", L"1080");
        database.InsertResolution(c.table, current);
        // Width, height and refresh rate stay equal in both records; every other timing column and
        // the clock get a new value, so one left out of the update would show.
        stResInfo updated = current;
        updated.h_front_pix = L"48";
        updated.v_front_pix = L"3";
        updated.h_sysc_width_pix = L"32";
        updated.v_sysc_width_pix = L"6";
        updated.h_total = L"2080";
        updated.v_total = L"1118";
        updated.h_pol = L"0";
        updated.v_pol = L"0";
        // Fits the new totals: 2080 x 1118 x 60 is about 139.53 MHz.
        updated.pix_clock = L"139.5300";
        const DatabaseResult result = database.UpdateResolution(c.table, current, updated);
        EXPECT_TRUE(result.ok);
        // The shipped list has a 1920 wide row of its own, but only the added one may change.
        EXPECT_EQ(result.changes, 1);
        EXPECT_EQ(database.LoadResolutionList(c.list).back(), updated);
    }
}

TEST_F(ResolutionDatabaseTest, TextsWithQuotesAreStoredIntact)
{
    stResInfo record = Record(L"1920", L"1080");
    // Pasted into a statement, the quote would end the text and the rest would run as SQL. Passed
    // as a value, it is stored character by character.
    record.pix_clock = L"148'); drop table res_info; --";
    EXPECT_TRUE(database.InsertResolution(AddedResolutions::Output, record).ok);
    EXPECT_EQ(database.LoadResolutionList(ResolutionList::OutputByNumber).back(), record);
    EXPECT_EQ(database.DeleteResolution(AddedResolutions::Output, record).changes, 1);

    const CString output = L"Left 'A' projector \"1\"";
    const CString input = L"O'Brien', 2); delete from input_info; --";
    // The two calls take their arguments in opposite order: the name first for an output, the
    // number first for an input.
    EXPECT_TRUE(database.InsertOutputName(output, 1).ok);
    EXPECT_TRUE(database.InsertInputName(7, input).ok);
    EXPECT_EQ(database.LoadOutputNames(), (std::map<int, CString>{{1, output}}));
    EXPECT_EQ(database.LoadInputNames(), (std::map<int, CString>{{7, input}}));
    // The built-in table is still there with its seven rows, so the text in the clock was not run.
    EXPECT_EQ(database.LoadResolutionList(ResolutionList::OutputBuiltInByNumber).size(), 7u);
}

TEST_F(ResolutionDatabaseTest, PortNamesAreKeptByNumberAndRenamed)
{
    database.InsertOutputName(L"B", 2);
    database.InsertOutputName(L"A", 1);
    // A second insert for a number already in use: the later name is the one loaded.
    database.InsertOutputName(L"B2", 2);
    EXPECT_EQ(database.LoadOutputNames(), (std::map<int, CString>{{1, L"A"}, {2, L"B2"}}));
    EXPECT_EQ(database.RenameOutput(L"输出一", 1).changes, 1);
    EXPECT_EQ(database.LoadOutputNames().at(1), L"输出一");

    database.InsertInputName(3, L"DVI");
    database.InsertInputName(1, L"HDMI");
    EXPECT_EQ(database.RenameInput(L"HDMI 1", 1).changes, 1);
    // Renaming an unknown number reports no change and adds no entry, as the map below shows.
    EXPECT_EQ(database.RenameInput(L"none", 9).changes, 0);
    EXPECT_EQ(database.LoadInputNames(), (std::map<int, CString>{{1, L"HDMI 1"}, {3, L"DVI"}}));
}

TEST_F(ResolutionDatabaseTest, TheProgramsDatabaseTakesRecordedTimings)
{
    stResInfo recorded;
    // The first timing of the 4K table at 30 Hz; any complete timing would do.
    recorded.FromTiming(BuiltIn4K30Timings().begin()->second);
    // These functions write to the program's own database. Reading through the test's object
    // proves that both mean the same file.
    InsertOutputResolution(recorded);
    InsertInputResolution(recorded);
    EXPECT_EQ(database.LoadResolutionList(ResolutionList::OutputByNumber).back(), recorded);
    EXPECT_EQ(database.LoadResolutionList(ResolutionList::Input).back(), recorded);
}

// The program's database lies beside it: a file dialog that moved the
// current folder, or a start from another folder, does not lose it.
TEST_F(ResolutionDatabaseTest, TheProgramsDatabaseIsBesideTheProgramWhateverTheCurrentFolder)
{
    // Taken before the current folder moves, as the folder it names is the one the database must
    // still be found in.
    const std::filesystem::path beside = std::filesystem::current_path() / L"tzq71x.db";
    const std::filesystem::path elsewhere = beside.parent_path() / L"elsewhere";
    std::filesystem::create_directory(elsewhere);
    std::filesystem::current_path(elsewhere);
    EXPECT_EQ(std::wstring(CResolutionDatabase::GetDefault().GetPath().GetString()), beside.wstring());
    // The path alone could be right by its text; loading the built-in rows shows that the file is
    // really opened from there.
    EXPECT_FALSE(CResolutionDatabase::GetDefault().LoadResolutionList(ResolutionList::OutputBuiltInByNumber).empty());
    EXPECT_TRUE(boxes.empty());
    // A look-up relative to the current folder that created its file would have left one here.
    EXPECT_FALSE(std::filesystem::exists(elsewhere / L"tzq71x.db"));
}

// The path a caller holds is its own: later look-ups of the database leave
// its text where it was.
TEST_F(ResolutionDatabaseTest, AHeldPathOutlivesLaterLookUps)
{
    const CString& held = CResolutionDatabase::GetDefault().GetPath();
    // Keeps the address of the text, not a copy; the copy is taken on the next line, before the
    // later look-up.
    const wchar_t* text = held.GetString();
    const std::wstring before = text;
    CResolutionDatabase::GetDefault().LoadResolutionList(ResolutionList::OutputBuiltInByNumber);
    // Compares the addresses, so a path built anew with equal text fails here; the next line
    // compares the characters.
    EXPECT_EQ(text, held.GetString());
    EXPECT_EQ(before, held.GetString());
}

// A database that is missing or unreadable is reported the first time, by
// its full path however long, and never replaced by an empty one.
TEST_F(TimingFolderTest, AnUnusableDatabaseIsReportedOnceAndNeverCreated)
{
    // One file that does not exist, one that exists but is no database, and one whose path is too
    // long for a buffer of 260 characters.
    const struct {
        std::wstring file;
        const char* contents; // null: no file
    } cases[] = {
        {L"missing.db", nullptr},
        {L"garbage.db", "this is not an SQLite database, only text that is long enough to fill a header"},
        // Longer than 260 characters once made full.
        {std::wstring(150, L'd') + L"\\" + std::wstring(150, L'e') + L"\\missing.db", nullptr},
    };
    for (const auto& c : cases) {
        if (c.contents)
            WriteFile(c.file.c_str(), c.contents);
        boxes.clear();
        // A new object for each case, so that a report already made for one file does not silence
        // the next.
        CResolutionDatabase database(c.file.c_str());
        EXPECT_TRUE(database.LoadResolutionList(ResolutionList::Input).empty());
        const DatabaseResult insert = database.InsertOutputName(L"A", 1);
        EXPECT_FALSE(insert.ok);
        EXPECT_FALSE(insert.error.IsEmpty());
        EXPECT_TRUE(database.LoadOutputNames().empty());
        // Three uses failed by now, two loads and an insert, and together they may show one box.
        ASSERT_EQ(boxes.size(), 1u);
        // The path is expected in full and in quotes, though the object was given a relative one.
        EXPECT_NE(boxes[0].find(L'"' + (std::filesystem::current_path() / c.file).wstring() + L'"'),
                  std::wstring::npos)
            << Encoding::ToUtf8(boxes[0].c_str()).GetString();
        if (c.contents)
            EXPECT_EQ(ReadFile(c.file.c_str()), c.contents);
        else
            EXPECT_FALSE(std::filesystem::exists(c.file));
    }
}

// The report speaks the program's language.
TEST_F(TimingFolderTest, AnUnusableDatabaseIsReportedInTheProgramsLanguage)
{
    struct Case {
        LANGID language;
        const wchar_t* start;
    };
    const Case cases[] = {
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"The database \""},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), L"数据库“"},
    };
    // The language holds for the whole process, so it is put back at the end for the tests that
    // follow.
    const LANGID previous = AfxGetUILanguage();
    for (const Case& c : cases) {
        // Set before the failing load, because the report is worded when it is shown.
        AfxSetUILanguage(c.language);
        boxes.clear();
        CResolutionDatabase database(L"missing.db");
        EXPECT_TRUE(database.LoadOutputNames().empty());
        ASSERT_EQ(boxes.size(), 1u);
        // Searching backward from index 0 can only match at the very start, so 0 means the report
        // begins with this text.
        EXPECT_EQ(0u, boxes[0].rfind(c.start, 0)) << Encoding::ToUtf8(boxes[0].c_str()).GetString();
        EXPECT_NE(std::wstring::npos, boxes[0].find(L"missing.db"));
    }
    AfxSetUILanguage(previous);
}

} // namespace
