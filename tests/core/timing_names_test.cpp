// The timing-name lists were generated from their defining text; these checks
// catch a list that lost, gained or shifted rows.

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "core/StaticTables.h"
#include "CStringPrinter.h"

namespace {

// Holds a list as pointer and length, so that arrays of different sizes fit into one table of
// cases.
struct ListShape {
    const char* name;
    const CString* list;
    int slots;
    int namedRows;
};

// N is deduced from the array itself, so the slot count is the real array size and not a number
// typed by hand; a plain pointer would not compile here.
template <int N>
ListShape Shape(const char* name, const CString (&list)[N], int namedRows)
{
    return {name, list, N, namedRows};
}

TEST(TimingNames, SlotCountsWithNamedRowsFirst)
{
    const ListShape shapes[] = {
        Shape("126", TimingNames126, 114), Shape("80", TimingNames80, 78), Shape("115", TimingNames115, 107),
        Shape("120", TimingNames120, 120), Shape("19", TimingNames19, 19), Shape("17", TimingNames17, 17),
    };
    // Matched to the shapes by index, so both lists must keep the same order.
    const int expectedSlots[] = {126, 80, 115, 120, 19, 17};
    for (size_t s = 0; s < std::size(shapes); ++s) {
        const ListShape& shape = shapes[s];
        EXPECT_EQ(expectedSlots[s], shape.slots) << shape.name;
        // Comparing the two conditions checks both directions at once. For "126" the rows 0 to 113
        // must have a name and the rows 114 to 125 must be empty, so a gap among the names fails
        // as well.
        for (int row = 0; row < shape.slots; ++row)
            EXPECT_EQ(row >= shape.namedRows, shape.list[row].IsEmpty()) << shape.name << " row " << row;
    }
}

TEST(TimingNames, ExactRows)
{
    struct Case {
        const CString* list;
        int row;
        const wchar_t* text;
    };
    // Uneven padding, trailing blanks and endings such as "DBIN" belong to the expected text,
    // since the comparison is exact. The rows include the first or last named one of several
    // lists, where a shift shows.
    const Case cases[] = {
        {TimingNames126, 0, L"6740x 768 @  60Hz(1x7 Mode 水平)(单屏1024x768  @ 60Hz) "},
        {TimingNames126, 43, L"2880x 900 @  60Hz(1x2 Mode 水平)(单屏1440x900  @ 60Hz)"},
        {TimingNames126, 84, L"3840x1440 @  60Hz(2x3 Mode 网格)(单屏1280x720  @ 60Hz)-dp "},
        {TimingNames126, 97, L"3840x2400 @  30Hz(2x2 Mode 网格)(单屏 1920x1200 @ 30Hz) "},
        {TimingNames126, 113, L"2048x1200 @ 50Hz(1x1 Mode)(单屏2048x1200 @ 50Hz)"},
        {TimingNames80, 9, L"13440x1200 @  60Hz(1x7 Mode 水平)(单屏1920x1200 @ 60Hz REDUCED) "},
        {TimingNames80, 77, L"3840x1200 @  60Hz(1x2 Mode 水平)(单屏1920x1200 @ 60Hz) "},
        {TimingNames80, 20, L"11520x1200 @  60Hz(1x6 Mode 水平)(单屏1920x1200 @ 60Hz REDUCED) DBIN"},
        {TimingNames115, 106, L"2048x1200 @ 120Hz(1x1 Mode)(单屏2048x1200 @ 120Hz)"},
        {TimingNames120, 115, L"1920x 1080 @ 120Hz(1x1 Mode)(单屏1920x1080 @ 120Hz)"},
        {TimingNames120, 119, L"2048x1200 @ 120Hz(1x1 Mode)(单屏2048x1200 @ 120Hz)"},
        {TimingNames19, 0, L"800x600 @ 60Hz(1x1 Mode)"},
        {TimingNames19, 18, L"2048x1200 @ 50Hz(1x1 Mode)"},
        {TimingNames17, 0, L"768x 1024 @ 60Hz(1x1 Mode)"},
        {TimingNames17, 16, L"2048x1200 @ 60Hz(1x1 Mode)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.text), c.list[c.row]) << "row " << c.row;
}

template <int N>
std::vector<int> RowsContaining(const CString (&list)[N], const wchar_t* text)
{
    std::vector<int> rows;
    for (int row = 0; row < N; ++row)
        if (list[row].Find(text) >= 0)
            rows.push_back(row);
    return rows;
}

TEST(TimingNames, SubstringSearchesOfThePages)
{
    EXPECT_EQ(std::vector<int>{13}, RowsContaining(TimingNames19, L"1920x1080 @ 60Hz"));
    // Padded rows are not found with single blanks.
    EXPECT_TRUE(RowsContaining(TimingNames126, L"3072x768 @ 60Hz").empty());
    EXPECT_EQ(std::vector<int>{11}, RowsContaining(TimingNames126, L"RDC 4096x 768"));
    // Mid(4) drops four characters, the length of "RDC " with its blank, and the rest must equal
    // the next row.
    EXPECT_EQ(TimingNames126[11].Mid(4), TimingNames126[12]);
}

// What the device state is given: each list with its own records, a named row
// with a timing and an empty one with none.
TEST(TimingNames, EachBuiltInTableIsItsListWithItsRecords)
{
    const struct {
        BuiltInTimingList list;
        const CString* names;
        int slots;
    } cases[] = {
        {BuiltInTimingList::Names126, TimingNames126, kTimingNames126Count},
        {BuiltInTimingList::Names80, TimingNames80, kTimingNames80Count},
        {BuiltInTimingList::Names115, TimingNames115, kTimingNames115Count},
        {BuiltInTimingList::Names120, TimingNames120, kTimingNames120Count},
        {BuiltInTimingList::Names19, TimingNames19, kTimingNames19Count},
        {BuiltInTimingList::Names17, TimingNames17, kTimingNames17Count},
    };
    for (const auto& c : cases) {
        const BuiltInTimingTable table = GetBuiltInTimingTable(c.list);
        EXPECT_EQ(c.slots, table.count);
        // Compares addresses, so the table must point at the list itself; a copy with equal names
        // would fail.
        EXPECT_EQ(c.names, table.names);
        // Stops the test on a mismatch, because the loop below reads through this pointer.
        ASSERT_EQ(BuiltInTimingRecords(c.list).data(), table.records);
        for (int row = 0; row < table.count; ++row)
            EXPECT_EQ(table.names[row].IsEmpty(), table.records[row].m_Hz == 0) << c.slots << " row " << row;
    }
    // A sample value from the first record of one list, which would differ if the records were
    // attached to another list or shifted.
    EXPECT_EQ(45497, GetBuiltInTimingTable(BuiltInTimingList::Names80).records[0].m_PixelRate);
}

} // namespace
