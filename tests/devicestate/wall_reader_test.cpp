// The wall readers: configurations and total sizes, the cells of wall A,
// the wall records and the scenes shown now.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "core/DeviceBoardReader.h"
#include "core/ScreenWallManager.h"
#include "reader_fixture.h"

namespace wall_reader_test {

namespace {

using ::testing::ElementsAre;
using dstest::ReaderTest;
using dstest::Values;
using procsim::DeviceProfile;

// Writes down each page call by name and in order, so a test can check which pages the reader
// called and also that it called none.
class RecordingPages : public IBoardReadPages {
public:
    void LoadWallLayout() override { calls.push_back("LoadWallLayout"); }
    void LoadOutputTable() override { calls.push_back("LoadOutputTable"); }
    void HideWallControls() override { calls.push_back("HideWallControls"); }
    std::vector<std::string> calls;
};

class WallReader : public ReaderTest {
protected:
    // Each call makes a new reader, but all of them work on the same application state and the
    // same page log.
    CDeviceBoardReader Reader() { return CDeviceBoardReader(*app_, &pages_); }
    // Puts the counts of wall A straight into the state, bypassing ReadWallConfiguration. Counts
    // that differ from the simulated wall, or that are far too large, thus reach ReadScreenOutputs
    // as they are.
    void SetWallA(int rows, int columns)
    {
        State().wallConfig[0].values[WallConfiguration::kRows] = rows;
        State().wallConfig[0].values[WallConfiguration::kColumns] = columns;
    }
    CScreenWallManager* Walls() { return CScreenWallManager::GetInstance(); }

    RecordingPages pages_;
};

TEST_F(WallReader, ConfigurationGivesTheWallsTotalSize)
{
    // The second wall has 2 rows of 3 screens, 1280 x 720 each, so its total is 3 * 1280 = 3840 by
    // 2 * 720 = 1440. ReadWallConfiguration takes wall numbers from 1, while the state tables
    // count from 0.
    Connect([](DeviceProfile& p) { p.walls[1] = procsim::MakeWall(2, 2, 3, 1280, 720, {3}); });
    CDeviceBoardReader reader = Reader();
    reader.ReadWallConfiguration(1);
    reader.ReadWallConfiguration(2);
    // The prefix includes the closing bracket, so it matches the whole query and not just its
    // start. The count of 1 also shows that the read of wall 2 does not send this frame again.
    EXPECT_EQ(1, CountFrames("<RCN1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0>"));
    const WallConfiguration& b = State().wallConfig[1];
    EXPECT_EQ(2, b.Rows());
    EXPECT_EQ(3, b.Columns());
    EXPECT_EQ(14850, b.values[WallConfiguration::kPixelClock]);
    EXPECT_EQ(3840, State().wallTotals[0].width);
    EXPECT_EQ(1080, State().wallTotals[0].height);
    EXPECT_EQ(3840, State().wallTotals[1].width);
    EXPECT_EQ(1440, State().wallTotals[1].height);
}

struct ConfigurationCase {
    const char* name;
    const char* answer;   // "" refuses
};

// GoogleTest finds PrintTo by argument lookup and shows the case's name in its output; without it
// the parameter would appear as raw bytes.
void PrintTo(const ConfigurationCase& c, std::ostream* os) { *os << c.name; }

class BadConfigurations : public WallReader, public ::testing::WithParamInterface<ConfigurationCase> {};

// An answer must have exactly the right length to be stored. An error reply, four values, or one
// list that is too long must each leave both the configuration and the total size alone.
TEST_P(BadConfigurations, LeaveTheWallAsItWas)
{
    Connect([](DeviceProfile& p) { p.system["RCN1"] = Values(GetParam().answer); });
    // 5, 7 and 8 occur in none of the answers, so a partly stored answer or a recomputed total
    // would show.
    State().wallConfig[0].values[WallConfiguration::kRows] = 5;
    State().wallTotals[0] = {7, 8};
    Reader().ReadWallConfiguration(1);
    EXPECT_EQ(5, State().wallConfig[0].values[WallConfiguration::kRows]);
    EXPECT_EQ(7, State().wallTotals[0].width);
    EXPECT_EQ(8, State().wallTotals[0].height);
}

INSTANTIATE_TEST_SUITE_P(Answers, BadConfigurations, ::testing::Values(
    ConfigurationCase{"Refused", "RTER,3"},
    ConfigurationCase{"Short", "0,60,2200,1920"},
    ConfigurationCase{"TooLong", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}));

struct CountCase {
    const char* name;
    int rows, columns, screenWidth, screenHeight; // in the "RCN1" answer
    int shownRows, shownColumns;                  // as far as the cell tables reach
    int width, height;                            // the wall's total size
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class WallCounts : public WallReader, public ::testing::WithParamInterface<CountCase> {};

// The processor's counts are not trusted: they become loop bounds, table
// indices and sizes, so the readers cut them to the cells a wall may have,
// keeping whole rows, and hold the sizes to 32 bits; as many cells are
// asked for.
TEST_P(WallCounts, AreCutToTheCellsAWallMayHave)
{
    const CountCase& c = GetParam();
    Connect([&](DeviceProfile& p) {
        std::vector<int>& v = p.walls[0].configuration;
        v[WallConfiguration::kRows] = c.rows;
        v[WallConfiguration::kColumns] = c.columns;
        v[WallConfiguration::kHActive] = c.screenWidth;
        v[WallConfiguration::kVActive] = c.screenHeight;
    });
    // The order matters: ReadScreenOutputs walks the rows and columns that ReadWallConfiguration
    // has just stored, so the number of queries below depends on the counts already being cut.
    CDeviceBoardReader reader = Reader();
    reader.ReadWallConfiguration(1);
    reader.ReadScreenOutputs('A');
    const WallConfiguration& wall = State().wallConfig[0];
    EXPECT_EQ(c.shownRows, wall.Rows());
    EXPECT_EQ(c.shownColumns, wall.Columns());
    EXPECT_EQ(c.shownRows * c.shownColumns, CountFrames("<GOPS"));
    EXPECT_EQ(c.width, State().wallTotals[0].width);
    EXPECT_EQ(c.height, State().wallTotals[0].height);
}

// With 40 x 40 counts only 12 whole rows of 40 fit (480 cells; a 13th row would make 520), and the
// total is taken from the cut counts: 40 * 100 = 4000 by 12 * 50 = 600. HugeCounts shows that the
// columns are cut first, which leaves room for one row. A zero or negative count in one direction
// makes both counts 0. In HugeScreens 2 * 2000000000 does not fit 32 bits and stops at INT32_MAX,
// while the height, 3 * 100000, is worked out independently and stays exact.
INSTANTIATE_TEST_SUITE_P(Answers, WallCounts, ::testing::Values(
    CountCase{"TwoByThree", 2, 3, 1920, 1080, 2, 3, 5760, 2160},
    CountCase{"NegativeRows", -3, 4, 1920, 1080, 0, 0, 0, 0},
    CountCase{"NoColumns", 2, 0, 1920, 1080, 0, 0, 0, 0},
    CountCase{"MoreCellsThanAWallHas", 40, 40, 100, 50, 12, 40, 4000, 600},
    CountCase{"OneRowTooLong", 1, 1000, 100, 50, 1, kMaxWallCells, 100 * kMaxWallCells, 50},
    CountCase{"OneColumnTooHigh", 1000, 1, 100, 50, kMaxWallCells, 1, 100, 50 * kMaxWallCells},
    CountCase{"HugeCounts", 100000, 100000, 1920, 1080, 1, kMaxWallCells, 1920 * kMaxWallCells, 1080},
    CountCase{"HugeScreens", 3, 2, 2000000000, 100000, 3, 2, INT32_MAX, 300000},
    CountCase{"HugeNegativeScreens", 3, 2, -2000000000, 100000, 3, 2, INT32_MIN, 300000}));

TEST_F(WallReader, CellsShowOnlyPresentOutputsBelow507)
{
    // Cells 1 to 4 name outputs 0, 507, 5 (absent) and 2; cell 5 fails.
    Connect([](DeviceProfile& p) { p.walls[0] = procsim::MakeWall(1, 1, 4, 100, 50, {0, 507, 5, 2}); });
    // The state claims five cells but the simulated wall has four, which is what makes the fifth
    // query fail.
    SetWallA(1, 5);
    State().outputPresent[1] = 1;
    State().outputPresent[4] = 0;
    // Output 507 is marked present, so only its number can be the reason why cell 2 shows nothing.
    // Presence is indexed from 0: entry 1 belongs to output 2, entry 4 to output 5.
    State().outputPresent[506] = 1;
    // The 99s reveal which entries get written. After the failed fifth query the first table holds
    // 0 for that cell, but the copy still holds 99: a failed cell is cleared in the one and left
    // alone in the other.
    for (int k = 0; k < 5; ++k)
        State().cellOutputs[0][k] = State().cellOutputsCopy[0][k] = 99;
    Reader().ReadScreenOutputs('A');

    EXPECT_THAT(Frames(), ElementsAre("<GOPS,1A>", "<GOPS,2A>", "<GOPS,3A>", "<GOPS,4A>", "<GOPS,5A>"));
    EXPECT_THAT(std::vector<int>(State().cellOutputs[0], State().cellOutputs[0] + 6), ElementsAre(0, 0, 0, 2, 0, 0));
    EXPECT_THAT(std::vector<int>(State().cellOutputsCopy[0], State().cellOutputsCopy[0] + 5),
                ElementsAre(0, 0, 0, 2, 99));
    // A cell gets a rectangle when its query is answered, even if it ends up with no output, so
    // four of the five cells have one. Right and bottom edges are inclusive: the fourth cell spans
    // 3 * 100 = 300 to 399.
    ASSERT_EQ(4u, State().cellRects[0].size());
    const ScreenCellRect& last = State().cellRects[0][3];
    EXPECT_EQ((std::vector<int>{last.left, last.top, last.right, last.bottom}), (std::vector<int>{300, 0, 399, 49}));
    EXPECT_TRUE(pages_.calls.empty());
}

TEST_F(WallReader, AWallWithoutCellsHidesTheWallControls)
{
    Connect();
    // One zero count is enough: 0 rows of 2 columns are no cells, so the controls are hidden and
    // no cell is queried.
    SetWallA(0, 2);
    Reader().ReadScreenOutputs('A');
    EXPECT_THAT(pages_.calls, ElementsAre("HideWallControls"));
    EXPECT_EQ(0, CountFrames("<GOPS"));
}

TEST_F(WallReader, CellCountIsCutToTheCellsAWallMayHave)
{
    Connect();
    // These counts have not passed through ReadWallConfiguration, so ReadScreenOutputs has to
    // apply the limit itself.
    SetWallA(40, 40);
    State().outputPresent[0] = State().outputPresent[1] = 1;
    Reader().ReadScreenOutputs('A');
    // The whole rows that fit: 12 rows of 40 cells.
    EXPECT_EQ(480, CountFrames("<GOPS"));
    EXPECT_EQ(1, State().cellOutputs[0][0]);
    EXPECT_EQ(2, State().cellOutputs[0][1]);
    // All 480 cells are queried, but the simulated wall answers for two, and unanswered cells add
    // no rectangle.
    EXPECT_EQ(2u, State().cellRects[0].size());
}

struct EdgeCase {
    const char* name;
    std::vector<ScreenCellRect> cells;
    int right;
    int bottom;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class LargestEdges : public ::testing::TestWithParam<EdgeCase> {};

// Both functions are static and work on the list alone, so this fixture needs neither application
// nor simulator.
TEST_P(LargestEdges, OverAllCells)
{
    EXPECT_EQ(GetParam().right, CDeviceBoardReader::GetMaxRight(GetParam().cells));
    EXPECT_EQ(GetParam().bottom, CDeviceBoardReader::GetMaxBottom(GetParam().cells));
}

// The two maxima are found separately: in NotInOrder the right edge comes from the second
// rectangle and the bottom from the first. The search starts from 0, so an empty list gives 0, and
// so do edges of -1.
INSTANTIATE_TEST_SUITE_P(Cells, LargestEdges, ::testing::Values(
    EdgeCase{"None", {}, 0, 0},
    EdgeCase{"Row", {{0, 0, 1919, 1079}, {1920, 0, 3839, 1079}}, 3839, 1079},
    EdgeCase{"NotInOrder", {{0, 1080, 1919, 2159}, {1920, 0, 3839, 1079}}, 3839, 2159},
    EdgeCase{"Negative", {{-50, -50, -1, -1}}, 0, 0}));

TEST_F(WallReader, WallRecordsFromTheWallBoards)
{
    Connect();
    EXPECT_TRUE(Reader().ReadScreenWalls());
    CScreenWallManager* walls = Walls();
    ASSERT_EQ(2, walls->GetWallCount());
    EXPECT_EQ(1, walls->GetWallIdAt(0));
    EXPECT_EQ(2, walls->GetWallIdAt(1));
    EXPECT_EQ(1, walls->IsWallEnabled(1));
    // None of the expected values is -1, so an output argument that the call leaves unset fails
    // the comparison.
    int timingList = -1, maxScreens = -1, layoutClass = -1, rateClass = -1, bandEdit = -1;
    walls->GetResolutionMode(1, &timingList, &maxScreens, &layoutClass, &rateClass, &bandEdit);
    EXPECT_EQ((std::vector<int>{0, 2, 0, 0, 0}),
              (std::vector<int>{timingList, maxScreens, layoutClass, rateClass, bandEdit}));
    EXPECT_EQ(CString(L"1920x1080@60HZ"), walls->FormatInputTiming(1));
    EXPECT_EQ(0x12, walls->GetSpliceMode(1));
    EXPECT_EQ(0x11, walls->GetSpliceMode(2));
    // The address, the code and the 29 values of the answer.
    EXPECT_EQ(31u, walls->GetCustomModeFields(1).size());
    // The caller gets an array of pointers, one per screen, and releases that array with delete[];
    // the rectangles behind the pointers are not released here. Each holds left, top, right and
    // bottom with inclusive edges, so the second 1920 wide screen ends at 3839.
    int32_t** screens = walls->GetScreenRectPointers(1);
    ASSERT_NE(nullptr, screens);
    EXPECT_THAT(std::vector<int>(screens[1], screens[1] + 4), ElementsAre(1920, 0, 3839, 1079));
    delete[] screens;
    EXPECT_EQ(1, walls->IsCustomResolutionSupported(1));
    EXPECT_EQ(1, walls->IsSceneActive(1));
    EXPECT_EQ(1, walls->GetCurrentScene(2));
    EXPECT_THAT(Frames(), ::testing::Contains("<1B,RCMT>"));
    EXPECT_THAT(Frames(), ::testing::Contains("<2B,GFNS,800>"));
    EXPECT_THAT(Frames(), ::testing::Contains("<GMDS,14>"));
}

TEST_F(WallReader, AFailedSpliceReadKeepsTheSpliceValuesOnly)
{
    // Without an answer to RP3W the splice mode and the screen rectangles of wall 1 stay 0. Timing
    // and custom resolution come from other queries and must still arrive, and wall 2 must be read
    // as usual.
    Connect([](DeviceProfile& p) { p.walls[0].answers.erase("RP3W"); });
    Reader().ReadScreenWalls();
    CScreenWallManager* walls = Walls();
    EXPECT_EQ(0, walls->GetSpliceMode(1));
    int32_t** screens = walls->GetScreenRectPointers(1);
    ASSERT_NE(nullptr, screens);
    EXPECT_THAT(std::vector<int>(screens[0], screens[0] + 4), ElementsAre(0, 0, 0, 0));
    delete[] screens;
    EXPECT_EQ(CString(L"1920x1080@60HZ"), walls->FormatInputTiming(1));
    EXPECT_EQ(1, walls->IsCustomResolutionSupported(1));
    EXPECT_EQ(0x11, walls->GetSpliceMode(2));
}

// Once a wall is known to be disabled, its splice mode stays 0 and the GRSM and RCMT queries are
// not sent to its board.
TEST_F(WallReader, ADisabledWallIsNotAskedFurther)
{
    Connect([](DeviceProfile& p) { p.walls[1].enabled = false; });
    Reader().ReadScreenWalls();
    EXPECT_EQ(0, Walls()->IsWallEnabled(2));
    EXPECT_EQ(0, Walls()->GetSpliceMode(2));
    EXPECT_EQ(0, CountFrames("<2B,GRSM"));
    EXPECT_EQ(0, CountFrames("<2B,RCMT"));
}

struct SceneCase {
    const char* name;
    const char* answer;   // "<GMDS,14>" values
    int activeA, sceneA, activeB, sceneB;
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

class ScenesShown : public WallReader, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(ScenesShown, ActivateTheWallTheFieldNames)
{
    const SceneCase& c = GetParam();
    Connect([&](DeviceProfile& p) { p.system["GMDS,14"] = Values(c.answer); });
    Reader().ReadScreenWalls();
    EXPECT_EQ(c.activeA, Walls()->IsSceneActive(1));
    EXPECT_EQ(c.sceneA, Walls()->GetCurrentScene(1));
    EXPECT_EQ(c.activeB, Walls()->IsSceneActive(2));
    EXPECT_EQ(c.sceneB, Walls()->GetCurrentScene(2));
}

// After the leading 14 comes one scene number per wall, where 0 means that no scene is shown.
// "14,0,2" therefore leaves wall 1 inactive and activates wall 2 with scene 2. A field that is
// absent counts like 0, as "14,3" shows for wall 2, and an empty answer activates neither wall.
INSTANTIATE_TEST_SUITE_P(Answers, ScenesShown, ::testing::Values(
    SceneCase{"FirstWallOnly", "14,3", 1, 3, 0, 0},
    SceneCase{"SecondWallOnly", "14,0,2", 0, 0, 1, 2},
    SceneCase{"Both", "14,4,5", 1, 4, 1, 5},
    SceneCase{"Neither", "14,0,0", 0, 0, 0, 0},
    SceneCase{"Nothing", "", 0, 0, 0, 0}));

} // namespace

} // namespace wall_reader_test
