// A full read of the default processor fills every table the readers own.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "core/DeviceBoardReader.h"
#include "core/OutputChannelReader.h"
#include "core/OutputManager.h"
#include "core/ScreenOutputMap.h"
#include "core/ScreenWallManager.h"
#include "device/CommandHandleToUI.h"
#include "reader_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Reads the whole default processor once in SetUp, and each test then only inspects what that read
// left behind. The order is boards, screen walls, output channels, with the connection, the
// readable marks and the grids prepared before them. The page calls made by the board reader land
// in a list, so a test can check both which were made and their order. Results are looked up in
// the state block, in the app's grids and in several singletons. The fixture is built anew for
// each test, so the read is repeated for each.
class RecordingPages : public IBoardReadPages {
public:
    void LoadWallLayout() override { calls.push_back("LoadWallLayout"); }
    void LoadOutputTable() override { calls.push_back("LoadOutputTable"); }
    void HideWallControls() override { calls.push_back("HideWallControls"); }
    std::vector<std::string> calls;
};

class FullRead : public dstest::ReaderTest {
protected:
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests below may rely on all
    // three reads having succeeded.
    void SetUp() override
    {
        ReaderTest::SetUp();
        Connect();
        MarkChannelsReadable();
        AllocateGrids(3);
        CDeviceBoardReader boards(*app_, &pages_);
        ASSERT_TRUE(boards.ReadDeviceBoards());
        ASSERT_TRUE(boards.ReadScreenWalls());
        ASSERT_TRUE(COutputChannelReader(*app_).ReadOutputChannels());
    }

    // The channel counts from 0, so output 1 is channel 0, and it must be one whose grid SetUp has
    // allocated.
    DoublePoint FourPoint(int channel, int column, int row)
    {
        return app_->m_fourPointGrids[channel]->GetPoint(column, row);
    }

    // A member and not a local of SetUp, because the reader that fills it is gone by the time a
    // test looks at the calls.
    RecordingPages pages_;
};

TEST_F(FullRead, BoardsInputsAndOutputs)
{
    const DeviceState& s = State();
    EXPECT_TRUE(boxes_.empty());
    // The match is exact, so it also shows that HideWallControls was not called.
    EXPECT_THAT(pages_.calls, ElementsAre("LoadWallLayout", "LoadOutputTable"));
    EXPECT_EQ(2, s.inputCount);
    EXPECT_THAT(std::vector<int>(s.inputPresent, s.inputPresent + 4), ElementsAre(1, 1, 0, 0));
    EXPECT_EQ(4, s.outputCount);
    // The list holds output numbers packed from the front with 0 after the last, while the
    // presence table is indexed by number minus one. Output 322 is therefore the fourth list entry
    // but presence slot 321.
    EXPECT_THAT(std::vector<int>(s.outputList, s.outputList + 5), ElementsAre(1, 2, 3, 322, 0));
    EXPECT_EQ(1, s.outputPresent[321]);
    EXPECT_EQ(0, s.outputPresent[3]);

    // The port and timing records are keyed by board number from 1, the channel records by index
    // from 0: input 2 is at(2) here and inputChannels[1] below. The size is asserted first because
    // at() throws on a missing key.
    ASSERT_EQ(2u, s.inputPorts.size());
    EXPECT_EQ(CString(L"HDMIPort"), s.inputPorts.at(1).typeName);
    EXPECT_EQ(1920, s.inputPorts.at(1).hActive);
    EXPECT_EQ(1, s.inputPorts.at(1).signalPresent);
    EXPECT_EQ(CString(L"DPPort"), s.inputPorts.at(2).typeName);
    EXPECT_EQ(CString(L"DP-4K"), s.inputPorts.at(2).portName);
    EXPECT_EQ(1080, s.inputChannels[1].inputTiming.m_Vactive);
    EXPECT_EQ(14850, s.inputChannels[1].inputTiming.m_PixelRate);

    ASSERT_EQ(4u, s.outputTimings.size());
    EXPECT_EQ(1280, s.outputTimings.at(322).values[OutputTimingInfo::kHActive]);
    EXPECT_EQ(4u, s.outputFeatures.size());
    EXPECT_THAT(app_->m_channelFlags, ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(s.boardListA, ElementsAre(1, 2));
    EXPECT_THAT(s.boardListB, ElementsAre(1, 2, 3));
    EXPECT_EQ(4, COutputManager::GetInstance()->GetWarpPrecision(322));
    EXPECT_EQ(16, COutputManager::GetInstance()->GetWarpPrecision(1));
}

TEST_F(FullRead, WallsAndCells)
{
    const DeviceState& s = State();
    EXPECT_EQ(1, s.wallConfig[0].Rows());
    EXPECT_EQ(2, s.wallConfig[0].Columns());
    EXPECT_EQ(1, s.wallConfig[1].Columns());
    EXPECT_THAT(s.wallScenes, ElementsAre(1, 1));
    EXPECT_THAT(std::vector<int>(s.cellOutputs[0], s.cellOutputs[0] + 3), ElementsAre(1, 2, 0));
    EXPECT_THAT(std::vector<int>(s.cellOutputsCopy[0], s.cellOutputsCopy[0] + 3), ElementsAre(1, 2, 0));
    ASSERT_EQ(2u, s.cellRects[0].size());
    // Cell edges are inclusive: the last pixel column is 3839, and the wall's width is one past
    // it, 3840.
    EXPECT_EQ(3839, s.cellRects[0][1].right);
    EXPECT_TRUE(s.cellRects[1].empty());
    // Wall A's size from its cells; wall B has no cells read.
    EXPECT_EQ(3840, s.wallTotals[0].width);
    EXPECT_EQ(1080, s.wallTotals[0].height);
    // With no cells the same rule of one past the largest edge gives 1 by 1, not 0 by 0.
    EXPECT_EQ(1, s.wallTotals[1].width);
    EXPECT_EQ(1, s.wallTotals[1].height);
    EXPECT_THAT(GetSavedScreenOutputMap()->GetOutputs(2), ElementsAre(2));
    EXPECT_THAT(GetScreenOutputMap()->GetOutputs(1), ElementsAre(1));
    // Wall B counts as a wall although it has no cells.
    EXPECT_EQ(2, CScreenWallManager::GetInstance()->GetWallCount());
    EXPECT_EQ(0x12, CScreenWallManager::GetInstance()->GetSpliceMode(1));
}

TEST_F(FullRead, BlendAndBlackLevelOfTheBlendedOutputs)
{
    const ChannelState& one = State().outputChannels[0];
    EXPECT_EQ(1, one.readOk);
    // One band of the four has a width: slot 2 here and slot 0 on output 2, the neighbour in wall
    // A. The parameters of the three unused slots share one set of values.
    EXPECT_THAT(one.bandWidths, ElementsAre(0, 0, 192, 0));
    EXPECT_THAT(one.bandParamA, ElementsAre(0.0, 0.0, 1.0, 0.0));
    EXPECT_THAT(one.bandParamB, ElementsAre(1.0, 1.0, 2.0, 1.0));
    EXPECT_THAT(one.bandParamC, ElementsAre(1.0, 1.0, 1.0, 1.0));
    EXPECT_THAT(one.bandParamD, ElementsAre(0.0, 0.0, 0.5, 0.0));
    EXPECT_THAT(one.bandParamE, ElementsAre(1.0, 1.0, 2.0, 1.0));
    EXPECT_EQ(1, one.blendLevelRead);
    EXPECT_EQ(1, one.blendLevelType);
    // ElementsAre compares doubles exactly, so the stored values must already be cut to one
    // decimal. A raw 6553 / 65535 is 0.09999 and would not match 0.1.
    EXPECT_THAT(one.blendLevelParams, ElementsAre(1.0, 0.5, 0.1, 0.0));
    EXPECT_EQ(1, one.bandEnable);
    EXPECT_EQ(2, one.bandType);
    EXPECT_THAT(one.levelValues, ElementsAre(16, 16, 16, 16, 8, 8, 8, 8));
    EXPECT_EQ(48, one.zoneTable[3][0]);
    EXPECT_EQ(140, one.zoneTable[8][12]);
    // Compared with row 8 itself instead of with written numbers, so this line holds when the zone
    // values of the profile change.
    EXPECT_THAT(one.zoneLevels, ElementsAreArray(one.zoneTable[8]));
    // The pair sits in the slot of the band that has a width, so it is looked for in slot 2 here
    // and in slot 0 on output 2.
    EXPECT_THAT(one.leakPairs[2], ElementsAre(48, 96));
    EXPECT_EQ(1, one.blackLevelEnable);
    EXPECT_EQ(12, one.filterValue);
    EXPECT_THAT(one.timeValues, ElementsAre(5, 30));
    EXPECT_EQ(255, one.routAnswered);
    EXPECT_EQ(1, one.warpSupported);
    EXPECT_EQ(1, one.multiPointSupported);
    EXPECT_EQ(1, one.warpModePlusOne);
    EXPECT_THAT(one.resolutionMode, ElementsAre(1920, 1080, 60, 0, 0));

    const ChannelState& two = State().outputChannels[1];
    EXPECT_THAT(two.bandWidths, ElementsAre(192, 0, 0, 0));
    EXPECT_THAT(two.leakPairs[0], ElementsAre(48, 96));
    EXPECT_EQ(3, two.filterValue);
    EXPECT_EQ(1, two.colourCurvesRead);
    EXPECT_EQ(8, two.colourCurves[0][0]);

    // Output 3 is in no cell of wall A: its reads succeed, but its band widths and band enable
    // stay 0.
    const ChannelState& three = State().outputChannels[2];
    EXPECT_EQ(1, three.readOk);
    EXPECT_THAT(three.bandWidths, ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(0, three.bandEnable);
    // An entry equal to its index is an unchanged colour, 100 for 100, unlike output 2, whose
    // first entry is lifted from 0 to 8.
    EXPECT_EQ(100, three.colourCurves[0][100]);
}

TEST_F(FullRead, TimingsAndGeometry)
{
    const ChannelState& one = State().outputChannels[0];
    // Blanking is total minus active: 2200 - 1920 = 280 and 1125 - 1080 = 45.
    EXPECT_EQ((std::vector<int>{60, 1920, 280, 1080, 45}),
              (std::vector<int>{one.outputTiming.m_Hz, one.outputTiming.m_Hactive, one.outputTiming.m_HBlank,
                                one.outputTiming.m_Vactive, one.outputTiming.m_VBlank}));
    const ChannelState& alone = State().outputChannels[321];
    EXPECT_EQ(1, alone.readOk);
    EXPECT_EQ(1280, alone.outputTiming.m_Hactive);
    EXPECT_EQ(720, alone.inputTiming.m_Vactive);
    EXPECT_EQ(2, alone.warpModePlusOne);

    // Output 1 holds corrected corners, curve and density points.
    EXPECT_DOUBLE_EQ(10.0, FourPoint(0, 0, 0).x);
    EXPECT_DOUBLE_EQ(20.0, FourPoint(0, 0, 0).y);
    // Index 16 is the far edge of the grid, at 1920 by 1080 when uncorrected, so this corner is
    // drawn in by 12 and 8.
    EXPECT_DOUBLE_EQ(1908.0, FourPoint(0, 16, 16).x);
    EXPECT_DOUBLE_EQ(1072.0, FourPoint(0, 16, 16).y);
    // Row 8 is the middle, 540 when uncorrected, so the curve point is one lower on the screen.
    EXPECT_DOUBLE_EQ(541.0, app_->m_curveGrids[0]->GetY(8, 8));
    // Sixteen steps over 1920 are 120 each, so column 12 lies at 1440; over 1080 they are 67.5
    // each, so row 12 lies at 810.
    EXPECT_DOUBLE_EQ(1440.0, app_->m_densityGrids[0]->GetX(12, 8));
    EXPECT_DOUBLE_EQ(810.0, app_->m_densityGrids[0]->GetY(8, 12));
    // Outputs 2 and 3 hold the default geometry: their own frames.
    EXPECT_DOUBLE_EQ(1920.0, FourPoint(2, 16, 16).x);
    EXPECT_DOUBLE_EQ(1080.0, FourPoint(2, 16, 16).y);
    EXPECT_DOUBLE_EQ(960.0, app_->m_curveGrids[1]->GetX(8, 0));

    using Warp = CCommandHandleToUI::CWarpTable;
    // The warp tables are keyed by output number, so the alone board is 322 here and index 321 in
    // the channel records below.
    const ParamMap tables = Warp::GetInstance().GetTableParamMap();
    EXPECT_EQ((ParamPair{1, 32}), *Warp::FindParams(1, tables));
    EXPECT_EQ((ParamPair{1, 16}), *Warp::FindParams(322, tables));
    EXPECT_EQ(1u, Warp::GetInstance().GetPointParamMap().count(322));
    for (int c : {0, 1, 2, 321})
        EXPECT_EQ(0, State().outputChannels[c].function519Unsupported) << c;
}

} // namespace
