/*
 * Checks how a timing table is built from built-in modes, an optional XML import and, for 4K60, an
 * export written on every build. A typical test puts a file or an obstacle in the program's
 * folder, calls a loader, then checks the resulting table and the messages collected in boxes.
 * Names are UTF-8 in the files, CP936 bytes as table keys and wide text in lists, so expected
 * names are converted before they are compared. Imported records are recognised by values that
 * count up from a chosen start, which the file writer and the record builder must do in the same
 * field order. A problem with a file is told once per run, so tests that try several bad files
 * move to a fresh folder and clear boxes for each.
 */
#include "timing/TimingTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <sstream>

#include "framework/Encoding.h"
#include "framework/ModuleState.h"
#include "resources/resinfo_ids.h"
#include "tests/timing/timing_test_support.h"
#include "timing/BuiltInTimings.h"
#include "timing/TimingFile.h"

namespace {

struct Mode {
    int width, height, hz;
};

// Builds the full name a built-in mode is looked up by. The numbers appear twice and are not
// padded: {1920, 1080, 60} gives "1920x1080 @ 60Hz(1x1 Mode)(单屏1920x1080 @ 60Hz)". Any change in
// spacing or brackets makes the lookups by key fail.
CString BuiltInName(const Mode& m)
{
    CString name;
    name.Format(L"%dx%d @ %dHz(1x1 Mode)(单屏%dx%d @ %dHz)", m.width, m.height, m.hz, m.width, m.height, m.hz);
    return name;
}

// The order is that of the names as text, not of the numbers: 120 Hz stands before 60 Hz because
// '1' sorts before '6'. A new built-in mode must be put at its text position, and the sizes
// written as 12 and 13 in the tests below must follow.
const Mode k4K30Order[] = {
    {1920, 1080, 120}, {1920, 1080, 60}, {1920, 1200, 120}, {1920, 1200, 60}, {2048, 1080, 60}, {2048, 1200, 60},
    {2560, 1440, 60},  {2560, 1600, 60}, {3840, 2160, 30},  {3840, 2400, 30}, {4096, 2160, 30}, {4096, 2400, 25},
};

// Sorted as text like the list above, so 30 Hz comes before 60 Hz but 120 Hz before both. The
// tests below count on 21 entries here, or 22 with one imported name added.
const Mode k4K60Order[] = {
    {1920, 1080, 120}, {1920, 1080, 60}, {1920, 1200, 120}, {1920, 1200, 60}, {2048, 1080, 120}, {2048, 1080, 60},
    {2048, 1200, 120}, {2048, 1200, 60}, {2560, 1440, 120}, {2560, 1440, 60}, {2560, 1600, 120}, {2560, 1600, 60},
    {3840, 2160, 30},  {3840, 2160, 60}, {3840, 2400, 30},  {3840, 2400, 60}, {4096, 2160, 30},  {4096, 2160, 60},
    {4096, 2400, 25},  {4096, 2400, 30}, {4096, 2400, 50},
};

// The field names of the timing files, in file order.
const char* const kFieldNames[] = {
    "m_PixelRate", "m_Hactive",   "m_HBlank",      "m_Vactive",     "m_VBlank",         "m_HFrontPorch",
    "m_HSyncTime", "m_VFrontPorch", "m_VSyncTime", "m_HSize",       "m_VSize",          "m_One_Hactive",
    "m_One_Vactive", "m_HPolarity", "m_VPolarity", "m_HBorder",     "m_VBorder",        "m_BWide",
    "m_WideHActive", "m_Hz",       "m_minimum_Blend", "m_SingleTimingOfWidemode", "m_split_type",
};

struct FileEntry {
    std::string name; // UTF-8
    int firstValue;   // m_PixelRate; the other fields count up from it
};

// A timing file in the form the program's files take, written by hand.
std::string HandWrittenFile(const std::vector<FileEntry>& entries)
{
    // The layout copies a Boost XML archive: a count, an item version, then the items. The count
    // is taken from the entries, so tests that need a wrong count replace it in the finished text.
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
           "<!DOCTYPE boost_serialization>\n"
           "<boost_serialization signature=\"serialization::archive\" version=\"15\">\n"
           "<tims class_id=\"0\" tracking_level=\"0\" version=\"0\">\n"
        << "\t<count>" << entries.size() << "</count>\n"
        << "\t<item_version>0</item_version>\n";
    bool first = true;
    for (const FileEntry& entry : entries) {
        // Only the first item carries the class attributes. Tests rely on this: a search for the
        // bare "<item>" finds the second item, not the first.
        xml << (first ? "\t<item class_id=\"1\" tracking_level=\"0\" version=\"0\">\n" : "\t<item>\n");
        first = false;
        // Numbering starts afresh for each entry, so a first value of 100 gives m_PixelRate 100
        // and m_split_type, the 23rd field, 122.
        int value = entry.firstValue;
        for (const char* field : kFieldNames)
            xml << "\t\t<" << field << ">" << value++ << "</" << field << ">\n";
        // The name goes in without XML escaping, so entries must not use characters such as & or <
        // in their names.
        xml << "\t\t<m_resName>" << entry.name << "</m_resName>\n\t</item>\n";
    }
    xml << "</tims>\n</boost_serialization>\n";
    return xml.str();
}

// The record a hand-written entry holds.
__st_timing__ CountingRecord(int firstValue)
{
    // Mirrors the numbering of the hand-written file: CountingRecord(100) holds 100 to 122 in
    // memory order. It equals the imported record only while the struct's members stand in the
    // order of kFieldNames.
    int32_t fields[23];
    for (int i = 0; i < 23; ++i)
        fields[i] = firstValue + i;
    __st_timing__ record;
    // Stops the build if the record gains, loses or resizes a member so that it no longer fills
    // exactly 23 32-bit integers. The array and kFieldNames then need the same change, or the copy
    // below would run past one of the two objects.
    static_assert(sizeof record == sizeof fields);
    std::memcpy(&record, fields, sizeof record);
    return record;
}

// Table keys are CP936 bytes, so a wide name holding Chinese text has to pass through here before
// it is used with at() or count().
CStringA Key(const CString& name)
{
    return Encoding::ToCp936(name);
}

// Takes the keys in iteration order, so comparing two results checks both which names are present
// and how they are sorted, but not their records.
std::vector<CStringA> Keys(const TimingTable& table)
{
    std::vector<CStringA> keys;
    for (const auto& entry : table)
        keys.push_back(entry.first);
    return keys;
}

using TimingTableTest = TimingFolderTest;

TEST_F(TimingTableTest, WithoutFilesTheListsHoldTheBuiltInsInNameOrder)
{
    const struct {
        TimingTableGenerator generator;
        std::span<const Mode> order;
    } cases[] = {{Load4K30TimingTable, k4K30Order}, {Load4K60TimingTable, k4K60Order}};
    for (const auto& c : cases) {
        const TimingList list = MakeTimingList(c.generator);
        // A fatal check, because the loop below indexes the list by the expected order and would
        // read past its end if the list were shorter.
        ASSERT_EQ(list.GetCount(), static_cast<int>(c.order.size()));
        ASSERT_EQ(list.m_names.size(), list.m_timings.size());
        for (size_t i = 0; i < c.order.size(); ++i) {
            const Mode& m = c.order[i];
            EXPECT_EQ(list.m_names[i], BuiltInName(m)) << i;
            EXPECT_EQ(list.m_timings[i].m_Hactive, m.width) << i;
            EXPECT_EQ(list.m_timings[i].m_Vactive, m.height) << i;
            EXPECT_EQ(list.m_timings[i].m_Hz, m.hz) << i;
        }
    }
    // A missing import file is a normal state, so neither loader may show a message for it.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TimingTableTest, BuiltInRecordsAreSingleScreenTimingsWithTheirPixelRate)
{
    for (const auto& [name, t] : BuiltIn4K60Timings()) {
        SCOPED_TRACE(name.GetString());
        EXPECT_EQ(t.m_HSize, t.m_Hactive);
        EXPECT_EQ(t.m_One_Hactive, t.m_Hactive);
        EXPECT_EQ(t.m_WideHActive, t.m_Hactive);
        EXPECT_EQ(t.m_VSize, t.m_Vactive);
        EXPECT_EQ(t.m_One_Vactive, t.m_Vactive);
        // The OR of the five fields is zero only if every one of them is zero.
        EXPECT_EQ(t.m_HBorder | t.m_VBorder | t.m_BWide | t.m_minimum_Blend | t.m_SingleTimingOfWidemode, 0);
        EXPECT_EQ(t.m_split_type, 17);
        // The rate is the total pixels per frame, blanking included, times the refresh rate, in
        // units of 10,000 and rounded down. For 1920x1200 at 120 Hz: 2020 * 1220 * 120 =
        // 295,728,000, which gives 29572.
        const long long product = 1LL * (t.m_Hactive + t.m_HBlank) * (t.m_Vactive + t.m_VBlank) * t.m_Hz;
        EXPECT_EQ(t.m_PixelRate, product / 10000);
        // The inequality is strict, so some blanking must be left after the front porch and the
        // sync. With a blank of 100, a front porch of 48 and a sync of 32, 20 remain.
        EXPECT_GT(t.m_HBlank, t.m_HFrontPorch + t.m_HSyncTime);
        EXPECT_GT(t.m_VBlank, t.m_VFrontPorch + t.m_VSyncTime);
    }
    // The record is copied rather than bound by reference, so it stays valid even if the table it
    // comes from is a temporary that ends with this statement.
    const __st_timing__ t = BuiltIn4K30Timings().at(Key(L"1920x1200 @ 120Hz(1x1 Mode)(单屏1920x1200 @ 120Hz)"));
    const int fields[] = {t.m_PixelRate, t.m_Hactive,   t.m_HBlank,    t.m_Vactive, t.m_VBlank,
                          t.m_HFrontPorch, t.m_HSyncTime, t.m_VFrontPorch, t.m_VSyncTime, t.m_HPolarity,
                          t.m_VPolarity, t.m_Hz};
    const int expected[] = {29572, 1920, 100, 1200, 20, 48, 32, 6, 8, 1, 0, 120};
    EXPECT_TRUE(std::equal(std::begin(fields), std::end(fields), std::begin(expected)));
}

TEST_F(TimingTableTest, ImportReplacesASameNamedEntryAndInsertsNewOnesInKeyOrder)
{
    // The first entry has the name of a built-in and must overwrite it; the second is new. The 12
    // built-ins therefore become 13 entries, not 14.
    WriteFile(L"4K30-Res.xml", HandWrittenFile({{"1920x1080 @ 60Hz(1x1 Mode)(单屏1920x1080 @ 60Hz)", 100},
                                                {"2000x1000 @ 60Hz(1x1 Mode)", 200}}));
    const TimingTable table = Load4K30TimingTable();
    ASSERT_EQ(table.size(), 13u);
    EXPECT_EQ(table.at(Key(L"1920x1080 @ 60Hz(1x1 Mode)(单屏1920x1080 @ 60Hz)")), CountingRecord(100));
    const std::vector<CStringA> keys = Keys(table);
    // Index 3 is this mode's place among the built-ins alone, so the replaced entry before it has
    // neither moved nor been doubled. The new name follows at index 4, since "2000" sorts after
    // "1920" and before "2048".
    EXPECT_EQ(keys[3], Key(L"1920x1200 @ 60Hz(1x1 Mode)(单屏1920x1200 @ 60Hz)"));
    EXPECT_EQ(keys[4], "2000x1000 @ 60Hz(1x1 Mode)");
    EXPECT_EQ(table.at("2000x1000 @ 60Hz(1x1 Mode)"), CountingRecord(200));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TimingTableTest, OfTwoEqualNamesTheLaterWins)
{
    WriteFile(L"4K60-Res.xml", HandWrittenFile({{"A", 10}, {"A", 20}}));
    const TimingTable table = Load4K60TimingTable();
    // The 21 built-ins plus a single "A": the second entry of that name replaces the first instead
    // of adding to the table.
    EXPECT_EQ(table.size(), 22u);
    EXPECT_EQ(table.at("A"), CountingRecord(20));
}

TEST_F(TimingTableTest, AnEmptyImportLeavesTheBuiltIns)
{
    // A well-formed file with a count of 0 is valid input, unlike the zero-byte file in the
    // malformed cases, and so brings no message.
    WriteFile(L"4K30-Res.xml", HandWrittenFile({}));
    EXPECT_EQ(Keys(Load4K30TimingTable()), Keys(BuiltIn4K30Timings()));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TimingTableTest, ANameOutsideTheCodePageIsImportedUnderItsConvertedForm)
{
    const CString name = L"ทดสอบ 1920x1080";
    WriteFile(L"4K30-Res.xml", HandWrittenFile({{Encoding::ToUtf8(name).GetString(), 5}}));
    const TimingTable table = Load4K30TimingTable();
    EXPECT_EQ(table.size(), 13u);
    ASSERT_EQ(table.count(Key(name)), 1u);
    // The Thai letters have no place in CP936 and become question marks, the first at position 0.
    // The entry is still kept, under that converted key.
    EXPECT_EQ(Key(name).Find('?'), 0);
}

TEST_F(TimingTableTest, AMalformedImportIsRefusedWithAMessageAndTheBuiltInsStay)
{
    const std::string good = HandWrittenFile({{"A", 1}, {"B", 2}});
    std::string countTooHigh = good;
    // The file now declares three items but holds two, so a reader that trusts the count runs out
    // of items.
    countTooHigh.replace(countTooHigh.find("<count>2"), 8, "<count>3");
    std::string misnamedField = good;
    // Renames the field in every item. The loop ends because the replacement does not contain the
    // searched text, and m_One_Hactive is left alone because it does not contain "m_Hactive".
    for (size_t at; (at = misnamedField.find("m_Hactive")) != std::string::npos;)
        misnamedField.replace(at, 9, "m_Hwrong");
    // The third case ends just before the second item, as the first item's tag has attributes and
    // does not match. The fifth is proper XML with the wrong root element. A refusal is for the
    // whole file: entry "A", though readable in some of these, must not reach the table.
    const std::string cases[] = {
        "",
        "not xml at all",
        good.substr(0, good.find("<item>")),
        countTooHigh,
        "<?xml version=\"1.0\"?><other/>",
        misnamedField,
    };
    // A file is told once per run: each case has a folder of its own.
    int folder = 0;
    for (const std::string& bytes : cases) {
        boxes.clear();
        const std::filesystem::path caseFolder = std::filesystem::current_path() / std::to_string(++folder);
        std::filesystem::create_directory(caseFolder);
        AfxSetProgramFilesFolder(caseFolder.wstring());
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the loader opens the file.
        std::ofstream(caseFolder / L"4K30-Res.xml", std::ios::binary) << bytes;
        EXPECT_EQ(Keys(Load4K30TimingTable()), Keys(BuiltIn4K30Timings())) << bytes;
        ASSERT_EQ(boxes.size(), 1u) << bytes;
        EXPECT_NE(boxes[0].find(L"4K30-Res.xml"), std::wstring::npos);
    }
}

// The 4K60 list is built again at every 4K60 channel: the file's problem is
// told at the first build only.
TEST_F(TimingTableTest, AMalformedImportIsReportedOnceAndEveryBuildHasTheBuiltIns)
{
    WriteFile(L"4K60-Res.xml", "not xml at all");
    for (int build = 0; build < 3; ++build)
        EXPECT_EQ(Keys(Load4K60TimingTable()), Keys(BuiltIn4K60Timings())) << build;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(L"4K60-Res.xml"), std::wstring::npos);
}

TEST_F(TimingTableTest, EveryFourK60BuildExportsTheBuiltInsInKeyOrder)
{
    WriteFile(L"4K60-Res.xml", HandWrittenFile({{"Extra", 1}}));
    // The imported entry makes 22 in the table, while the export read back below must have 21: it
    // holds the built-ins alone, not the merged table.
    EXPECT_EQ(Load4K60TimingTable().size(), 22u);

    std::vector<Serialization_Tim> exported;
    CString problem;
    ASSERT_EQ(ReadTimingFile(L"test-4K60-Res.xml", exported, problem), TimingFileRead::Loaded) << problem.GetString();
    const TimingTable builtIns = BuiltIn4K60Timings();
    ASSERT_EQ(exported.size(), 21u);
    size_t i = 0;
    for (const auto& [name, timing] : builtIns) {
        // The exported name is compared as wide text, so the CP936 key is converted back first.
        EXPECT_EQ(exported[i].m_resName, Encoding::FromCp936(name).GetString());
        EXPECT_EQ(exported[i].Timing(), timing);
        ++i;
    }

    const std::string xml = ReadFile(L"test-4K60-Res.xml");
    // Position 0 means that nothing, not even a byte order mark, may come before the XML
    // declaration.
    EXPECT_EQ(xml.find("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>"), 0u);
    EXPECT_NE(xml.find("<!DOCTYPE boost_serialization>"), std::string::npos);
    // The pattern stops before the version number, so the test does not depend on the archive
    // version that the Boost library writes.
    EXPECT_NE(xml.find("<boost_serialization signature=\"serialization::archive\" version=\""), std::string::npos);
    EXPECT_NE(xml.find("<tims class_id=\"0\" tracking_level=\"0\" version=\"0\">"), std::string::npos);
    EXPECT_NE(xml.find("<count>21</count>"), std::string::npos);
    EXPECT_NE(xml.find("<item_version>0</item_version>"), std::string::npos);
    const std::string firstItem = "<item class_id=\"1\" tracking_level=\"0\" version=\"0\">";
    EXPECT_NE(xml.find(firstItem), std::string::npos);
    // The first and the last match are the same, so the class attributes appear on one item only.
    EXPECT_EQ(xml.find(firstItem), xml.rfind(firstItem));
    EXPECT_NE(xml.find("<m_resName>" + std::string(Encoding::ToUtf8(BuiltInName(k4K60Order[0])).GetString()) +
                       "</m_resName>"),
              std::string::npos);
    // The fields follow one another in record order.
    size_t at = 0;
    for (const char* field : kFieldNames) {
        // The opening bracket keeps closing tags from matching, and the closing bracket makes the
        // whole name match rather than its beginning.
        const size_t next = xml.find(std::string("<") + field + ">", at);
        ASSERT_NE(next, std::string::npos) << field;
        at = next;
    }
}

TEST_F(TimingTableTest, TheExportReadsBackUnchanged)
{
    // This first build has no import and leaves the export behind, which the next line copies to
    // the import's name.
    const TimingTable first = Load4K60TimingTable();
    std::filesystem::copy_file("test-4K60-Res.xml", "4K60-Res.xml");
    // The text must be read before the second build, because that build writes the same file
    // again.
    const std::string exported = ReadFile(L"test-4K60-Res.xml");
    // Every imported name now matches a built-in, so each record is replaced by its own exported
    // copy. Equality with the first table shows that no field is lost or altered on the way
    // through the file.
    EXPECT_EQ(Load4K60TimingTable(), first);
    EXPECT_EQ(ReadFile(L"test-4K60-Res.xml"), exported);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TimingTableTest, AnExportThatCannotBeWrittenIsReportedOnceAndTheTableStillBuilds)
{
    // A directory with the export's name keeps a file from being put there. Both builds below meet
    // it, but only one message is expected.
    std::filesystem::create_directory("test-4K60-Res.xml");
    EXPECT_EQ(Load4K60TimingTable().size(), 21u);
    EXPECT_EQ(Load4K60TimingTable().size(), 21u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(L"test-4K60-Res.xml"), std::wstring::npos);
}

// The export replaces the earlier file whole: when the new one cannot take
// its place, the earlier stays as it was, nothing is left beside it, and the
// table still builds.
TEST_F(TimingTableTest, AnExportThatCannotTakeThePlaceOfTheEarlierOneKeepsIt)
{
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path& file)> obstacle;
    } cases[] = {
        {"the earlier export is read-only",
         [](const std::filesystem::path& file) { ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY); }},
        {"the temporary file cannot be made",
         [](const std::filesystem::path& file) { std::filesystem::create_directory(file.wstring() + L".tmp"); }},
    };
    // A file is told once per run: each case has a folder of its own.
    int folder = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        const std::filesystem::path caseFolder = std::filesystem::current_path() / std::to_string(++folder);
        std::filesystem::create_directory(caseFolder);
        AfxSetProgramFilesFolder(caseFolder.wstring());
        const std::filesystem::path file = caseFolder / L"test-4K60-Res.xml";
        std::ofstream(file, std::ios::binary) << "earlier";
        c.obstacle(file);
        EXPECT_EQ(Load4K60TimingTable().size(), 21u);
        ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        std::ifstream in(file, std::ios::binary);
        const std::string kept(std::istreambuf_iterator<char>(in), {});
        // The cut to 40 characters keeps a failure message short should a whole export have been
        // written. It hides nothing, since any text longer than "earlier" still differs.
        EXPECT_EQ(kept.substr(0, 40), "earlier");
        // Asks for a regular file rather than for mere existence, because in the second case the
        // directory made as the obstacle is still there.
        EXPECT_FALSE(std::filesystem::is_regular_file(file.wstring() + L".tmp"));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(L"test-4K60-Res.xml"), std::wstring::npos);
    }
}

// The warnings speak the program's language, the reason given too.
TEST_F(TimingTableTest, TheWarningsAreInTheProgramsLanguage)
{
    constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    constexpr LANGID kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
    const struct {
        const char* name;
        LANGID language;
        std::function<void(const std::filesystem::path& folder)> obstacle;
        const wchar_t* start;
        // The start must open the message and the other text may stand anywhere in it. Both are
        // needed: in English a failed import and a failed export begin with the same words and
        // differ only later.
        const wchar_t* within;
    } cases[] = {
        {"malformed import, English", kEnglish,
         [](const std::filesystem::path& folder) { std::ofstream(folder / L"4K60-Res.xml") << "not xml"; },
         L"The timing file \"", L"was not loaded"},
        {"malformed import, Chinese", kChinese,
         [](const std::filesystem::path& folder) { std::ofstream(folder / L"4K60-Res.xml") << "not xml"; },
         L"时序文件“", L"未能载入"},
        {"oversized import, English", kEnglish,
         [](const std::filesystem::path& folder) {
             std::ofstream(folder / L"4K60-Res.xml") << "<";
             // One byte over the limit of 16,777,216, the smallest size that must be refused.
             // Resizing extends the one-character file without writing the content out.
             std::filesystem::resize_file(folder / L"4K60-Res.xml", 16 * 1024 * 1024 + 1);
         },
         L"The timing file \"", L"(the file is larger than 16 MB)"},
        {"oversized import, Chinese", kChinese,
         [](const std::filesystem::path& folder) {
             std::ofstream(folder / L"4K60-Res.xml") << "<";
             std::filesystem::resize_file(folder / L"4K60-Res.xml", 16 * 1024 * 1024 + 1);
         },
         L"时序文件“", L"（文件大于 16 MB）"},
        {"cut-short import, English", kEnglish,
         [](const std::filesystem::path& folder) {
             const std::string whole = HandWrittenFile({{"A", 1}});
             // Only the closing tag of the root is cut off; the list and its item are complete.
             // The file must still be refused.
             std::ofstream(folder / L"4K60-Res.xml") << whole.substr(0, whole.find("</boost_serialization>"));
         },
         L"The timing file \"", L"(the file ends before its closing tag)"},
        {"cut-short import, Chinese", kChinese,
         [](const std::filesystem::path& folder) {
             const std::string whole = HandWrittenFile({{"A", 1}});
             std::ofstream(folder / L"4K60-Res.xml") << whole.substr(0, whole.find("</boost_serialization>"));
         },
         L"时序文件“", L"（文件在结束标记之前就已结束）"},
        {"overcounted import, Chinese", kChinese,
         [](const std::filesystem::path& folder) {
             std::string file = HandWrittenFile({{"A", 1}});
             // A count of 1,000,000 against one real item has to be refused as more than a file of
             // this size can hold.
             file.replace(file.find("<count>1"), 8, "<count>1000000");
             std::ofstream(folder / L"4K60-Res.xml") << file;
         },
         L"时序文件“", L"（列表声明的条目多于文件所能容纳的条目）"},
        {"unreadable XML, English", kEnglish,
         [](const std::filesystem::path& folder) { std::ofstream(folder / L"4K60-Res.xml") << "not xml"; },
         L"The timing file \"", L"(the reader found a fault in the file: "},
        {"unreadable XML, Chinese", kChinese,
         [](const std::filesystem::path& folder) { std::ofstream(folder / L"4K60-Res.xml") << "not xml"; },
         L"时序文件“", L"（读取时发现文件有误："},
        {"unwritable export, English", kEnglish,
         [](const std::filesystem::path& folder) { std::filesystem::create_directory(folder / L"test-4K60-Res.xml"); },
         L"The timing file \"", L"could not be written"},
        {"unwritable export, Chinese", kChinese,
         [](const std::filesystem::path& folder) { std::filesystem::create_directory(folder / L"test-4K60-Res.xml"); },
         L"无法写入时序文件“", L"test-4K60-Res.xml"},
    };
    const LANGID previous = AfxGetUILanguage();
    // A file is told once per run: each case has a folder of its own.
    int folder = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        const std::filesystem::path caseFolder = std::filesystem::current_path() / std::to_string(++folder);
        std::filesystem::create_directory(caseFolder);
        AfxSetProgramFilesFolder(caseFolder.wstring());
        c.obstacle(caseFolder);
        // The language is set for the build alone and put back before the fatal check below, which
        // leaves the function on failure and would otherwise pass the changed language on to later
        // tests.
        AfxSetUILanguage(c.language);
        // All cases expect the 21 built-ins: a refused import adds nothing, and a failed export
        // does not stop the build.
        EXPECT_EQ(Load4K60TimingTable().size(), 21u);
        AfxSetUILanguage(previous);
        ASSERT_EQ(boxes.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix.
        EXPECT_EQ(0u, boxes[0].rfind(c.start, 0)) << Encoding::ToUtf8(boxes[0].c_str()).GetString();
        EXPECT_NE(std::wstring::npos, boxes[0].find(c.within)) << Encoding::ToUtf8(boxes[0].c_str()).GetString();
    }
}

// A file whose size cannot be read (a device here) is said so, not called
// too large.
TEST_F(TimingTableTest, AFileWhoseSizeCannotBeReadIsSaidSo)
{
    std::vector<Serialization_Tim> entries;
    CString problem;
    EXPECT_EQ(ReadTimingFile(L"NUL", entries, problem), TimingFileRead::Malformed);
    // The expected text is loaded from the string resource instead of being written out, so the
    // check holds whichever language the resources are read in.
    EXPECT_EQ(problem, CString(MAKEINTRESOURCE(IDS_TIMING_FILE_SIZE_UNREADABLE)));
}

TEST_F(TimingTableTest, MakingAListCallsTheGeneratorOnce)
{
    int calls = 0;
    // The entries are added in reverse, so finding "a" first shows that the order comes from the
    // table's sorting and not from insertion. One call matters because a generator such as the
    // 4K60 loader reads and writes files.
    const TimingList list = MakeTimingList([&calls] {
        ++calls;
        TimingTable table;
        table["b"] = CountingRecord(2);
        table["a"] = CountingRecord(1);
        return table;
    });
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.m_names[0], L"a");
    EXPECT_EQ(list.m_timings[0], CountingRecord(1));
    EXPECT_EQ(list.m_names[1], L"b");
}

TEST(TimingNameLess, OrdersByUnsignedBytes)
{
    const TimingNameLess less;
    EXPECT_TRUE(less("1920x1080 @ 120Hz", "1920x1080 @ 60Hz"));
    EXPECT_TRUE(less("abc", "abcd"));
    // A name must not be less than itself; the ordered table needs this to treat equal names as
    // one key.
    EXPECT_FALSE(less("abc", "abc"));
    // The byte 0xB5 is 181 unsigned and sorts after 'z', which is 122. Compared as signed char it
    // would be -75 and come first, moving names with Chinese text ahead of plain ones.
    EXPECT_TRUE(less("z", "\xB5\xA5"));
}

} // namespace
