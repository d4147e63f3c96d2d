// Processors whose answers cannot be trusted: too many outputs, short and
// overlong answers, nonsense counts. Each ends in a stated failure or a cut
// read, and nothing is written outside the tables.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "core/DeviceBoardReader.h"
#include "core/DeviceReadStrings.h"
#include "core/OutputChannelReader.h"
#include "device/DeviceStrings.h"
#include "profile_file.h"
#include "reader_fixture.h"

namespace {

using ::testing::ElementsAre;
using dstest::ReaderTest;
using dstest::Values;
using procsim::DeviceProfile;

class HostileProcessor : public ReaderTest {
protected:
    // The readers of the device initialisation, in their order.
    bool ReadAll(const std::function<void(DeviceProfile&)>& edit)
    {
        Connect(edit);
        MarkChannelsReadable();
        AllocateGrids(3);
        CDeviceBoardReader boards(*app_);
        if (!boards.ReadDeviceBoards())
            return false;
        boards.ReadScreenWalls();
        return COutputChannelReader(*app_).ReadOutputChannels();
    }
};

TEST_F(HostileProcessor, MoreOutputsThanThePresenceTableHolds)
{
    const bool ok = ReadAll([](DeviceProfile& p) {
        p.outputSlots = 700;
        // Beyond the presence table both as a slot and as an alone channel.
        p.outputs.push_back(procsim::MakeOutputBoard(650));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(4, State().outputCount);
    EXPECT_THAT(std::vector<int>(State().outputList, State().outputList + 5), ElementsAre(1, 2, 3, 322, 0));
    EXPECT_EQ(4u, State().outputFeatures.size());
    EXPECT_EQ(0, CountFrames("<330W"));
    // The member after the output presence table is untouched.
    EXPECT_EQ(0, State().timingTableCount);
}

// A profile file's answer replaces the one the simulator would compute.
TEST_F(HostileProcessor, AProfileFileGivesWrongPresenceAnswers)
{
    std::string error;
    const std::optional<DeviceProfile> profile =
        procsim::ParseProfile("answer - GCMG 1,2,1,0,1\nanswer - GCHN 3,0,4,-9\noutput 324\n", &error);
    ASSERT_TRUE(profile) << error;
    Connect([&](DeviceProfile& p) { p = *profile; });
    ASSERT_TRUE(CDeviceBoardReader(*app_).ReadDeviceBoards());
    EXPECT_THAT(std::vector<int>(State().outputList, State().outputList + 3), ElementsAre(2, 324, 0));
}

TEST_F(HostileProcessor, ACardAnswerTooLongForTheLinkFails)
{
    EXPECT_FALSE(ReadAll([](DeviceProfile& p) { p.outputSlots = 5000; }));
    EXPECT_THAT(BoxTexts(), ::testing::Contains(Text(kStringDeviceInfoFailed)));
    EXPECT_EQ(0, State().outputCount);
}

struct ShortCase {
    const char* name;
    int output;
    const char* key;
    const char* answer;
    int channel;
};

void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

class BadAnswers : public HostileProcessor, public ::testing::WithParamInterface<ShortCase> {};

// A read whose answer is shorter or longer than it needs, or text, fails:
// the channel stops, its board is named, and it keeps the values it had.
TEST_P(BadAnswers, FailTheChannelRead)
{
    const ShortCase& c = GetParam();
    EXPECT_FALSE(ReadAll([&](DeviceProfile& p) { p.FindOutput(c.output)->answers[c.key] = Values(c.answer); }));
    const ChannelState& channel = State().outputChannels[c.channel];
    EXPECT_EQ(0, channel.readOk);
    CString named;
    named.Format(Text(kStringFailedOutputBoard), c.channel + 1);
    named.Trim();
    EXPECT_THAT(BoxTexts(), ::testing::Contains(named + L"\n\n" + Text(kStringReplugBoards)));
    EXPECT_THAT(BoxTexts(), ::testing::Not(::testing::Contains(Text(kStringCommunicationError))));
    EXPECT_THAT(channel.timeValues, ElementsAre(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Answers, BadAnswers, ::testing::Values(
    ShortCase{"ShortTiming", 1, "GETR", "60,2200,1920", 0},
    ShortCase{"ShortBlendParameters", 1, "RBDP", "1,2,3,4,5", 0},
    ShortCase{"LongBandWidths", 2, "RBDW", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25", 1},
    ShortCase{"ShortZone", 1, "RBLV,8", "1,2,3,4,5,6,7,8,9,10,11,12", 0},
    ShortCase{"ShortCorners", 3, "GW4P", "0,160,320,16", 2},
    ShortCase{"ShortTimeValues", 2, "RTIM", "5", 1},
    ShortCase{"TextForValues", 1, "RFLI", "STRG:12", 0}));

TEST_F(HostileProcessor, AShortInputTimingEndsTheBoardRead)
{
    EXPECT_FALSE(ReadAll([](DeviceProfile& p) { p.FindInput(1)->answers["RINT"] = Values("60,2200,1920"); }));
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(kStringCommunicationError)));
    EXPECT_EQ(0, State().inputChannels[0].readOk);
    EXPECT_EQ(0, State().inputChannels[0].inputTiming.m_Hactive);
}

struct SizeCase {
    const char* name;
    long long total, active;
    int blanking;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class ExtremeSizes : public HostileProcessor, public ::testing::WithParamInterface<SizeCase> {};

// A total and an active size at the ends of the 32-bit range give a
// blanking held to that range, in every record that keeps one.
TEST_P(ExtremeSizes, GiveABlankingHeldToTheRecordsRange)
{
    const SizeCase& c = GetParam();
    EXPECT_TRUE(ReadAll([&](DeviceProfile& p) {
        procsim::OutputBoard& output = *p.FindOutput(1);
        output.answers["GETR"] = procsim::Ints({60, c.total, c.active, c.total, c.active});
        output.answers["RINT"] = procsim::Ints({60, c.total, c.active, 88, 44, 1, c.total, c.active, 4, 5, 1, 14850});
    }));
    const ChannelState& channel = State().outputChannels[0];
    const OutputTimingInfo& record = State().outputTimings.at(1);
    EXPECT_EQ((std::vector<int>(6, c.blanking)),
              (std::vector<int>{channel.inputTiming.m_HBlank, channel.inputTiming.m_VBlank,
                                channel.outputTiming.m_HBlank, channel.outputTiming.m_VBlank,
                                record.values[OutputTimingInfo::kHBlank], record.values[OutputTimingInfo::kVBlank]}));
}

INSTANTIATE_TEST_SUITE_P(Answers, ExtremeSizes, ::testing::Values(
    SizeCase{"Ordinary", 2200, 1920, 280},
    SizeCase{"LeastTotal", INT32_MIN, 1, INT32_MIN},
    SizeCase{"GreatestTotal", INT32_MAX, -1, INT32_MAX},
    SizeCase{"GreatestActive", -2, INT32_MAX, INT32_MIN},
    SizeCase{"BothAtTheEnds", INT32_MAX, INT32_MIN, INT32_MAX}));

struct CellEdgeCase {
    const char* name;
    int right, bottom; // of every cell of wall A
    int width, height; // the wall's total size
};

void PrintTo(const CellEdgeCase& c, std::ostream* os) { *os << c.name; }

class ExtremeCellEdges : public HostileProcessor, public ::testing::WithParamInterface<CellEdgeCase> {};

// The wall's total size is one past its largest cell edge, held to the
// record's range when that edge is the largest int.
TEST_P(ExtremeCellEdges, GiveATotalSizeHeldToTheRecordsRange)
{
    const CellEdgeCase& c = GetParam();
    ASSERT_TRUE(ReadAll([&](DeviceProfile& p) {
        for (procsim::ScreenCell& cell : p.FindWall(1)->cells) {
            cell.rect.right = c.right;
            cell.rect.bottom = c.bottom;
        }
    }));
    EXPECT_EQ(c.width, State().wallTotals[0].width);
    EXPECT_EQ(c.height, State().wallTotals[0].height);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExtremeCellEdges, ::testing::Values(
    CellEdgeCase{"Ordinary", 3839, 1079, 3840, 1080},
    CellEdgeCase{"OneBelowTheGreatest", INT32_MAX - 1, 1079, INT32_MAX, 1080},
    CellEdgeCase{"GreatestRight", INT32_MAX, 1079, INT32_MAX, 1080},
    CellEdgeCase{"GreatestBottom", 3839, INT32_MAX, 3840, INT32_MAX}));

struct ListCase {
    const char* name;
    const char* answer;   // "GMMG"
    std::vector<int> listA, listB;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class BoardLists : public ReaderTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(BoardLists, TakeOnlyTheValuesThatCame)
{
    Connect([](DeviceProfile& p) { p.system["GMMG"] = Values(GetParam().answer); });
    EXPECT_TRUE(CDeviceBoardReader(*app_).ReadBoardLists());
    EXPECT_EQ(GetParam().listA, State().boardListA);
    EXPECT_EQ(GetParam().listB, State().boardListB);
}

INSTANTIATE_TEST_SUITE_P(Answers, BoardLists, ::testing::Values(
    ListCase{"TwoLists", "2,3,1,2,1,2,3", {1, 2}, {1, 2, 3}},
    ListCase{"NegativeFirstCount", "-1,2,5,6", {}, {5, 6}},
    ListCase{"HugeFirstCount", "1000,5,1,2", {1, 2}, {}},
    ListCase{"HugeSecondCount", "2,1000,7,8,9", {7, 8}, {9}},
    ListCase{"CountsOnly", "3", {}, {}},
    ListCase{"Refused", "RTER,3", {}, {}}));

} // namespace
