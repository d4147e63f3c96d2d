/*
 * Checks the map from screen cells to the outputs that show them, first in memory and then loaded
 * from the simulator. Cells are numbered from 1 and hold their outputs in the order they were
 * added. A working map is edited freely and then either saved or reset from the saved one. Loading
 * replaces the contents by asking the processor cell by cell, and stops at the first cell that
 * fails.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/ScreenOutputMap.h"
#include "CStringPrinter.h"
#include "link_support.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds a map by adding outputs in the order listed. A screen listed without outputs gets no
// cell, since nothing is added for it.
CScreenOutputMap MapOf(std::initializer_list<std::pair<int, std::vector<int>>> cells)
{
    CScreenOutputMap map;
    for (const auto& [screen, outputs] : cells)
        for (int output : outputs)
            map.AddOutputToScreen(screen, output);
    return map;
}

TEST(ScreenOutputMap, AbsentAndInvalidCellsAreEmpty)
{
    const CScreenOutputMap map = MapOf({{1, {5, 7}}, {2, {5}}});
    EXPECT_THAT(map.GetOutputs(0), IsEmpty());
    EXPECT_THAT(map.GetOutputs(-1), IsEmpty());
    EXPECT_THAT(map.GetOutputs(3), IsEmpty());
    EXPECT_THAT(map.GetOutputs(1), ElementsAre(5, 7));
    EXPECT_TRUE(map.GetOutputText(3).IsEmpty());
}

TEST(ScreenOutputMap, RemoveOutputKeepsEmptiedCells)
{
    CScreenOutputMap map = MapOf({{1, {5, 7}}, {2, {5}}});
    // The output is taken out of both cells it was in. Afterwards its lookup gives 0, which can
    // mean "not found" because cells start at 1.
    map.RemoveOutput(5);
    EXPECT_THAT(map.GetOutputs(1), ElementsAre(7));
    EXPECT_THAT(map.GetOutputs(2), IsEmpty());
    EXPECT_TRUE(map.GetOutputText(2).IsEmpty());
    EXPECT_EQ(0, map.FindScreenOfOutput(5));
    EXPECT_EQ(1, map.FindScreenOfOutput(7));
}

TEST(ScreenOutputMap, LowestCellOfAnOutput)
{
    // Output 4 is added to cell 3 first, yet the lookup gives 2: the lowest cell number counts,
    // not the order of adding.
    const CScreenOutputMap map = MapOf({{3, {4}}, {2, {9, 4}}});
    EXPECT_EQ(2, map.FindScreenOfOutput(4));
}

TEST(ScreenOutputMap, AddingToAMissingCellCreatesIt)
{
    CScreenOutputMap map;
    map.AddOutputToScreen(4, 6);
    EXPECT_THAT(map.GetOutputs(4), ElementsAre(6));
    // Outputs are neither sorted nor checked for repeats, so adding 3 and then 6 again leaves 6,
    // 3, 6.
    map.AddOutputToScreen(4, 3);
    map.AddOutputToScreen(4, 6);
    EXPECT_THAT(map.GetOutputs(4), ElementsAre(6, 3, 6));
    EXPECT_EQ(CString(L"6,3,6"), map.GetOutputText(4));
    // Only the first occurrence goes.
    map.RemoveOutput(6);
    EXPECT_EQ(CString(L"3,6"), map.GetOutputText(4));
}

TEST(ScreenOutputMap, CopiesAreDeep)
{
    const CScreenOutputMap source = MapOf({{1, {1}}});
    CScreenOutputMap copy;
    copy.Assign(source);
    copy.AddOutputToScreen(1, 2);
    EXPECT_THAT(source.GetOutputs(1), ElementsAre(1));
    EXPECT_THAT(copy.GetOutputs(1), ElementsAre(1, 2));
    copy.Clear();
    EXPECT_THAT(copy.GetOutputs(1), IsEmpty());
}

TEST(ScreenOutputMap, WorkingAndSavedMaps)
{
    // Both maps outlive a test, and a reset copies the saved map into the working one, so the
    // saved map must be cleared first.
    GetSavedScreenOutputMap()->Clear();
    ResetWorkingScreenOutputMap();
    CScreenOutputMap* working = GetScreenOutputMap();
    EXPECT_EQ(working, GetScreenOutputMap());
    EXPECT_NE(working, GetSavedScreenOutputMap());
    EXPECT_THAT(working->GetOutputs(1), IsEmpty());

    working->AddOutputToScreen(1, 3);
    EXPECT_THAT(GetSavedScreenOutputMap()->GetOutputs(1), IsEmpty());
    SaveScreenOutputMap(working);
    EXPECT_THAT(GetSavedScreenOutputMap()->GetOutputs(1), ElementsAre(3));
    // The removal touches the working map alone; the reset brings output 3 back from the saved
    // one.
    working->RemoveOutput(3);
    ResetWorkingScreenOutputMap();
    EXPECT_THAT(working->GetOutputs(1), ElementsAre(3));
    // Leaves both maps empty for the tests that follow.
    GetSavedScreenOutputMap()->Clear();
    ResetWorkingScreenOutputMap();
}

// Outputs 1, 2 and 7 are marked present, at index id - 1. The entry in cell 9 is there beforehand
// so that tests can see a load throw old contents away.
class ScreenOutputMapLoad : public CoreLinkTest {
protected:
    void SetUp() override
    {
        CoreLinkTest::SetUp();
        for (int id : {1, 2, 7})
            app_->m_deviceState.outputPresent[id - 1] = 1;
        map_.AddOutputToScreen(9, 9);
    }

    void SetCellOutputs(size_t cell, std::vector<int> outputs)
    {
        // Cells count from 1 here but from 0 in the simulator's list.
        EditProfile([&](procsim::DeviceProfile& p) { p.walls[0].cells[cell - 1].outputs = outputs; });
    }

    CScreenOutputMap map_;
};

TEST_F(ScreenOutputMapLoad, CellsFromTheProcessor)
{
    map_.LoadFromDevice(2);
    EXPECT_THAT(Frames(), ElementsAre("<1A,GOPS,>", "<2A,GOPS,>"));
    EXPECT_THAT(map_.GetOutputs(1), ElementsAre(1));
    EXPECT_THAT(map_.GetOutputs(2), ElementsAre(2));
    EXPECT_THAT(map_.GetOutputs(9), IsEmpty());
}

TEST_F(ScreenOutputMapLoad, OnlyPresentOutputsInRangeAreKept)
{
    // 0, 201 and -1 are out of range and 3 is not present. What remains keeps the order of the
    // answer: 7, then 2.
    SetCellOutputs(1, {0, 201, 3, 7, 2, -1});
    map_.LoadFromDevice(1);
    EXPECT_THAT(map_.GetOutputs(1), ElementsAre(7, 2));
}

TEST_F(ScreenOutputMapLoad, AnswerWithoutOutputsLeavesTheCellOut)
{
    SetCellOutputs(1, {});
    SetCellOutputs(2, {5});
    map_.LoadFromDevice(2);
    // An answer without outputs is not a failure, so cell 2 is still asked.
    EXPECT_EQ(2u, Frames().size());
    EXPECT_EQ(0, map_.FindScreenOfOutput(1));
    // Cell 2 had an output, but not a present one: an empty entry.
    EXPECT_THAT(map_.GetOutputs(2), IsEmpty());
}

TEST_F(ScreenOutputMapLoad, FailedCellEndsTheLoad)
{
    EditProfile([](procsim::DeviceProfile& p) {
        p.walls[0] = procsim::MakeWall(1, 1, 3, 1920, 1080, {1, 2, 7});
    });
    // The error hits just the first request. One frame instead of five shows that the load did not
    // go on to cell 2.
    simulator_.ArmFault(procsim::Fault::Error(5).OnCommand("GOPS").Times(1));
    map_.LoadFromDevice(5);
    EXPECT_EQ(1u, Frames().size());
    EXPECT_THAT(map_.GetOutputs(1), IsEmpty());

    simulator_.ClearRecord();
    // With two cells left, the third request fails. Cells 1 and 2 stay loaded, and cells 4 and 5
    // are not asked.
    EditProfile([](procsim::DeviceProfile& p) { p.walls[0].cells.resize(2); });
    map_.LoadFromDevice(5);
    EXPECT_EQ(3u, Frames().size());
    EXPECT_THAT(map_.GetOutputs(1), ElementsAre(1));
    EXPECT_THAT(map_.GetOutputs(2), ElementsAre(2));
    EXPECT_THAT(map_.GetOutputs(3), IsEmpty());
}

TEST_F(ScreenOutputMapLoad, NoCellsAsksNothing)
{
    // A count of zero or less still empties the map, as the lost entry in cell 9 shows.
    map_.LoadFromDevice(0);
    map_.LoadFromDevice(-3);
    EXPECT_THAT(Frames(), IsEmpty());
    EXPECT_THAT(map_.GetOutputs(9), IsEmpty());
}

} // namespace
} // namespace coretest
