/*
 * Compares the constant tables of core/StaticTables.h with expected sizes, sample entries and end
 * markers. The tables filled at run time take a second path: a global environment counts their
 * used entries before the first test, AtStart() holds the counts, and the last test expects zeros.
 * Reading those tables inside that test instead would make its result depend on which tests ran
 * earlier.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "core/StaticTables.h"
#include "CStringPrinter.h"

namespace {

// Entries before the end marker, as the timing pages walk a mode list.
template <int N>
int ModesBeforeEnd(const CString (&list)[N])
{
    int count = 0;
    // The bound is tested first, so a list without the marker gives N instead of a read past its
    // end.
    while (count < N && list[count] != kTilingModeEnd)
        ++count;
    return count;
}

// The tables filled later as the test program finds them before its first
// test: what static initialisation left, whatever the tests run before
// the check do to them.
struct FilledLaterTablesAtStart {
    int adapterNames = 0;
    int undoLists = 0;
    size_t remapManagers = 0;
};

FilledLaterTablesAtStart& AtStart()
{
    // Built on the first call, so the environment and the test share one object without depending
    // on the order of static initialisation.
    static FilledLaterTablesAtStart counts;
    return counts;
}

class FilledLaterTablesStart : public ::testing::Environment {
public:
    void SetUp() override
    {
        FilledLaterTablesAtStart& counts = AtStart();
        // Cleared first because SetUp can run again when the tests are repeated, and the loops
        // below add to the counts.
        counts = {};
        for (const CString& slot : AdapterNameSlots)
            counts.adapterNames += !slot.IsEmpty();
        for (const MultiPointUndoList& list : MultiPointUndoLists)
            counts.undoLists += !list.IsEmpty();
        counts.remapManagers = OutputReMapManagers.size();
    }
};

::testing::Environment* const filledLaterTablesStart =
    ::testing::AddGlobalTestEnvironment(new FilledLaterTablesStart);

TEST(StaticTables, InputSignalNamesHaveTheirCodeAsId)
{
    EXPECT_EQ(13u, InputSignalNames.size());
    for (const auto& [code, entry] : InputSignalNames)
        EXPECT_EQ(code, entry.second) << code;
}

TEST(StaticTables, InputSignalNamesByCode)
{
    struct Case {
        int code;
        const wchar_t* name;
    };
    const Case cases[] = {{9, L"DP-4K"},       {27, L"DP-4K"},       {283, L"DP-4K-1"}, {550, L"HDMI-4K-2"},
                          {1000, L"CVBS"},     {1, L"YCbCr"},        {6, L"HDMI2K"}};
    for (const Case& c : cases) {
        auto it = InputSignalNames.find(c.code);
        ASSERT_NE(InputSignalNames.end(), it) << c.code;
        EXPECT_EQ(CString(c.name), it->second.first) << c.code;
    }
    // Readers look port code 0 up as the CVBS code.
    EXPECT_EQ(0u, InputSignalNames.count(0));
}

TEST(StaticTables, TilingModeListsEndWithTheMarker)
{
    EXPECT_EQ(16, ModesBeforeEnd(TilingModeNames));
    EXPECT_EQ(7, ModesBeforeEnd(HorizontalTilingModeNames));
    EXPECT_EQ(CString(L"1x1 Mode"), TilingModeNames[0]);
    EXPECT_EQ(CString(L"3x2 Mode 网格"), TilingModeNames[14]);
    EXPECT_EQ(CString(L"7x1 Mode 垂直"), TilingModeNames[12]);
    EXPECT_EQ(CString(L"1x7 Mode 水平"), HorizontalTilingModeNames[6]);
    // The first seven entries of both lists must agree, so an index from 0 to 6 names the same
    // mode in either.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(TilingModeNames[i], HorizontalTilingModeNames[i]) << i;
}

TEST(StaticTables, TabPageNames)
{
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(i, TabPageNames[i].pageId) << i;
    EXPECT_EQ(CString(L"主界面"), TabPageNames[0].name);
    EXPECT_EQ(CString(L"背景分辨率设置"), TabPageNames[12].name);
    // The entry after the last page has id 0, the same as the main page, so the empty name is what
    // tells the two apart.
    EXPECT_TRUE(TabPageNames[13].name.IsEmpty());
    EXPECT_EQ(0, TabPageNames[13].pageId);
}

TEST(StaticTables, ColorCurveLabels)
{
    const wchar_t* expected[] = {L"R", L"G", L"B", L"W", L"复位", L"线性", L"区段"};
    ASSERT_EQ(std::size(expected), std::size(ColorCurveLabels));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(CString(expected[i]), ColorCurveLabels[i]) << i;
}

TEST(StaticTables, FilledLaterTablesStartEmpty)
{
    EXPECT_EQ(128u, std::size(AdapterNameSlots));
    EXPECT_EQ(0, AtStart().adapterNames);
    EXPECT_EQ(507u, std::size(MultiPointUndoLists));
    EXPECT_EQ(0, AtStart().undoLists);
    EXPECT_EQ(0u, AtStart().remapManagers);
}

} // namespace
