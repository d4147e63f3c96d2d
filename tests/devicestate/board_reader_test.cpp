// The board readers: card presence, alone boards, input port types and
// timings, output records and feature lists, and the ways a board read
// fails.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "core/DeviceBoardReader.h"
#include "core/DeviceReadStrings.h"
#include "core/OutputManager.h"
#include "device/DeviceStrings.h"
#include "reader_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using dstest::ReaderTest;
using dstest::Values;
using procsim::DeviceProfile;
using procsim::Ints;

// Runs CDeviceBoardReader against a simulated processor and checks what it leaves in the
// application's DeviceState, in the shared COutputManager and in message boxes. A test first
// shapes the processor's profile in the Connect callback, then calls the reader, because the
// answers must be in place when the queries go out. Answers are looked up by command text, per
// system or per board, and erasing an entry makes the board refuse that command. The recorded
// frames show which boards were asked and in which order.
void RemoveOutput(DeviceProfile& p, int number)
{
    std::erase_if(p.outputs, [number](const procsim::OutputBoard& b) { return b.number == number; });
}

std::vector<int> OutputList(const DeviceState& s)
{
    // The list ends at its first 0; if there is none, the whole table is taken.
    return std::vector<int>(s.outputList, std::find(s.outputList, s.outputList + kPresenceTableSize, 0));
}

std::vector<int> Keys(const std::map<int, OutputTimingInfo>& map)
{
    // A std::map is walked in ascending key order, so the result is sorted whatever the order of
    // reading was.
    std::vector<int> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

class BoardReader : public ReaderTest {
protected:
    // A fresh reader for each call is enough: its results are kept in the application and in the
    // output manager, not in the reader.
    CDeviceBoardReader Reader() { return CDeviceBoardReader(*app_); }
};

TEST_F(BoardReader, OutputWordsFollowEveryInputSlot)
{
    Connect([](DeviceProfile& p) {
        RemoveOutput(p, 322);
        // Two input slots and three output slots, then the input words 1,0 and the output words
        // 0,5,7. The output words start after both input slots, the empty one included; starting
        // after the one card present would shift them by one.
        p.system["GCMG"] = Values("2,3,1,0,0,5,7");
    });
    ASSERT_TRUE(Reader().ReadDeviceBoards());
    const DeviceState& s = State();
    EXPECT_EQ(1, s.inputCount);
    EXPECT_EQ(1, s.inputPresent[0]);
    EXPECT_EQ(0, s.inputPresent[1]);
    EXPECT_EQ(2, s.outputCount);
    // The words are stored as they came, not reduced to 0 or 1; any nonzero word here puts its
    // output in the list.
    EXPECT_THAT(std::vector<int>(s.outputPresent, s.outputPresent + 4), ElementsAre(0, 5, 7, 0));
    EXPECT_THAT(OutputList(s), ElementsAre(2, 3));
    // Output 1 has the word 0 and was never added to the manager, which answers -1 for it.
    EXPECT_EQ(-1, COutputManager::GetInstance()->GetWarpTableSupport(1));
    EXPECT_EQ(1, COutputManager::GetInstance()->GetWarpTableSupport(2));
    EXPECT_THAT(Keys(s.outputTimings), ElementsAre(2, 3));
    EXPECT_EQ(2u, s.outputFeatures.size());
    EXPECT_EQ(1u, s.inputPorts.size());
    EXPECT_EQ(1, s.inputPorts.count(1));
    // The empty second input slot is not queried.
    EXPECT_EQ(0, CountFrames("<2X,"));
}

struct AloneCase {
    const char* name;
    const char* channels;          // the "GCHN" answer
    std::vector<int> outputList;
};

void PrintTo(const AloneCase& c, std::ostream* os) { *os << c.name; }

class AloneBoards : public BoardReader, public ::testing::WithParamInterface<AloneCase> {};

// Entries from the third on are alone-board channels: output 320 + channel.
TEST_P(AloneBoards, AddOutputsAbove320)
{
    // Output 322 goes so that the boards added here, 324, 325 and 329, are the alone boards the
    // simulator can answer for.
    Connect([](DeviceProfile& p) {
        RemoveOutput(p, 322);
        for (int number : {324, 325, 329})
            p.outputs.push_back(procsim::MakeOutputBoard(number));
        p.system["GCHN"] = Values(GetParam().channels);
    });
    ASSERT_TRUE(Reader().ReadDeviceBoards());
    const DeviceState& s = State();
    EXPECT_EQ(GetParam().outputList, OutputList(s));
    EXPECT_EQ(static_cast<int>(GetParam().outputList.size()), s.outputCount);
    EXPECT_EQ(GetParam().outputList.size(), s.outputFeatures.size());
    // Index j stands for output j + 1, so starting at 3 skips the three card outputs and checks
    // the rest of the table for stray marks.
    for (int j = 3; j < kPresenceTableSize; ++j) {
        const bool listed = std::count(GetParam().outputList.begin(), GetParam().outputList.end(), j + 1) > 0;
        ASSERT_EQ(listed ? 1 : 0, s.outputPresent[j]) << "output " << j + 1;
    }
}

// In "2,0,4,9" the channels 4 and 9 give outputs 324 and 329. In "4,0,5,300,-2,0" channel 5 gives
// 325, while 300, -2 and 0 add nothing. Outputs 1 to 3 come from the card query and stay in the
// list even when the channel answer is empty.
INSTANTIATE_TEST_SUITE_P(Answers, AloneBoards, ::testing::Values(
    AloneCase{"TwoChannels", "2,0,4,9", {1, 2, 3, 324, 329}},
    AloneCase{"OnlyTheTwoLeadingEntries", "1,0", {1, 2, 3}},
    AloneCase{"ChannelsBeyondThePresenceTableAreIgnored", "4,0,5,300,-2,0", {1, 2, 3, 325}},
    AloneCase{"EmptyAnswer", "", {1, 2, 3}}));

struct WallSceneCase {
    const char* name;
    const char* answer;
    std::vector<int> scenes;
};

void PrintTo(const WallSceneCase& c, std::ostream* os) { *os << c.name; }

class WallScenes : public BoardReader, public ::testing::WithParamInterface<WallSceneCase> {};

// Both scene numbers come from a data answer; without one they stay 4 and 4.
TEST_P(WallScenes, ComeFromTheSceneAnswer)
{
    Connect([](DeviceProfile& p) { p.system["GMDS,14"] = Values(GetParam().answer); });
    ASSERT_TRUE(Reader().ReadDeviceBoards());
    EXPECT_THAT(State().wallScenes, ElementsAreArray(GetParam().scenes));
}

// The leading 14 repeats the query's number and is no data. Once one scene follows it, a missing
// second scene becomes 0 and does not keep its 4.
INSTANTIATE_TEST_SUITE_P(Answers, WallScenes, ::testing::Values(
    WallSceneCase{"BothWalls", "14,3,2", {3, 2}},
    WallSceneCase{"FirstWallOnly", "14,3", {3, 0}},
    WallSceneCase{"EchoOnly", "14", {4, 4}},
    WallSceneCase{"Refused", "RTER", {4, 4}}));

struct FailureCase {
    const char* name;
    std::function<void(DeviceProfile&)> edit;
    std::vector<UINT> messages;    // string numbers joined into the one box
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class BoardFailures : public BoardReader, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BoardFailures, SayWhyAndReturnFalse)
{
    Connect(GetParam().edit);
    EXPECT_FALSE(Reader().ReadDeviceBoards());
    // The texts are joined before comparing, so a system lacking both kinds of board must give one
    // box with two sentences, not two boxes.
    CString expected;
    for (UINT id : GetParam().messages)
        expected += Text(id);
    EXPECT_THAT(BoxTexts(), ElementsAre(expected));
}

// "2,3,1,0,0" promises 2 + 2 + 3 = 7 values and brings five. With "-1,3,1,1,1" the sum is 4, which
// five values would satisfy, so the sign needs a check of its own. A count of 2147483647 would
// overflow an int once anything is added to it.
INSTANTIATE_TEST_SUITE_P(Answers, BoardFailures, ::testing::Values(
    FailureCase{"CardQueryRefused", [](DeviceProfile& p) { p.system["GCMG"] = Values("RTER"); },
                {kStringDeviceInfoFailed}},
    FailureCase{"ShorterThanItsCounts", [](DeviceProfile& p) { p.system["GCMG"] = Values("2,3,1,0,0"); },
                {kStringDeviceInfoFailed}},
    FailureCase{"NegativeCount", [](DeviceProfile& p) { p.system["GCMG"] = Values("-1,3,1,1,1"); },
                {kStringDeviceInfoFailed}},
    FailureCase{"HugeCount", [](DeviceProfile& p) { p.system["GCMG"] = Values("2147483647,1,1"); },
                {kStringDeviceInfoFailed}},
    FailureCase{"NoBoardAtAll",
                [](DeviceProfile& p) {
                    // Output 322 is an alone board outside the card counts, so zero presence words
                    // would not take it away.
                    RemoveOutput(p, 322);
                    p.system["GCMG"] = Values("2,2,0,0,0,0");
                },
                {kStringNoInputBoard, kStringNoOutputBoard}},
    FailureCase{"InputTimingFails", [](DeviceProfile& p) { p.FindInput(2)->answers.erase("RINT"); },
                {kStringCommunicationError}}));

TEST_F(BoardReader, AFailedInputTimingStopsBeforeTheOutputs)
{
    // Input 1 is the first board read, so its failure must keep input 2 ("2X") and output 1 ("1Y")
    // from being asked at all.
    Connect([](DeviceProfile& p) { p.FindInput(1)->answers.erase("RINT"); });
    EXPECT_FALSE(Reader().ReadDeviceBoards());
    EXPECT_EQ(0, State().inputChannels[0].readOk);
    EXPECT_EQ(0, CountFrames("<2X,"));
    EXPECT_EQ(0, CountFrames("<1Y,"));
    EXPECT_EQ(0, State().outputCount);
}

struct PortCase {
    const char* name;
    const char* typeAnswer;   // "GCTP"; "" refuses
    const char* modeAnswer;   // "GPM3"; "" refuses
    const char* portTypes;    // "GPTN"
    // Kept even when the code is unknown; a refused type query leaves 1.
    int typeCode;
    const wchar_t* typeName;
    const wchar_t* portName;
    std::vector<int> expectedPortTypes;
};

void PrintTo(const PortCase& c, std::ostream* os) { *os << c.name; }

class InputPortTypes : public BoardReader, public ::testing::WithParamInterface<PortCase> {};

TEST_P(InputPortTypes, NameTheBoardAndItsCurrentPort)
{
    const PortCase& c = GetParam();
    Connect([&](DeviceProfile& p) {
        procsim::AnswerTable& a = p.FindInput(2)->answers;
        // Both answers are removed first, so an empty string in the case leaves the command
        // refused.
        a.erase("GCTP");
        a.erase("GPM3");
        if (*c.typeAnswer)
            a["GCTP"] = Values(c.typeAnswer);
        if (*c.modeAnswer)
            a["GPM3"] = Values(c.modeAnswer);
        a["GPTN"] = Values(c.portTypes);
    });
    // The leftover rate must read 0 afterwards, which shows that the read starts the record anew.
    State().inputPorts[2].refreshRate = 50;
    Reader().ReadInputPortType(2);
    const InputPortInfo& info = State().inputPorts.at(2);
    EXPECT_EQ(c.typeCode, info.typeCode);
    EXPECT_EQ(CString(c.typeName), info.typeName);
    EXPECT_EQ(CString(c.portName), info.portName);
    EXPECT_EQ(c.expectedPortTypes, info.portTypes);
    EXPECT_EQ(0, info.refreshRate);
    EXPECT_TRUE(boxes_.empty());
}

// Code 254 is named after its current mode: 283 and 9 give DPPort, 0 and 8 DVI_MPort, 550
// HDMI4KPort, and a refused mode keeps DP/DVI. The first "GPTN" value is skipped, and a 0 among
// the next eight is stored as 1000. The port name is found when the mode is among those eight: 9
// is in "2,9,0" and gives DP-4K. In the long list 8 stands ninth, so there is no name, and the 0
// behind it stays 0.
INSTANTIATE_TEST_SUITE_P(Boards, InputPortTypes, ::testing::Values(
    PortCase{"DpModeOfADpDviBoard", "254", "283", "2,9,0", 254, L"DPPort", L"", {9, 1000}},
    PortCase{"PortNamedByItsMode", "254", "9", "2,9,0", 254, L"DPPort", L"DP-4K", {9, 1000}},
    PortCase{"DviMode", "254", "0", "2,8,0", 254, L"DVI_MPort", L"CVBS", {8, 1000}},
    PortCase{"OtherModesAreHdmi4k", "254", "550", "2,9,8", 254, L"HDMI4KPort", L"", {9, 8}},
    PortCase{"ModeRefusedKeepsTheBoardName", "254", "", "2,9,0", 254, L"DP/DVI", L"CVBS", {9, 1000}},
    PortCase{"OnlyEightPortTypesAreLookedAt", "254", "8", "1,1,2,6,9,22,27,38,283,8,0", 254, L"DVI_MPort", L"",
             {1, 2, 6, 9, 22, 27, 38, 283, 8, 0}},
    PortCase{"PlainBoard", "6", "9", "2,9", 6, L"HDMIPort", L"", {}},
    PortCase{"UnknownCode", "5", "9", "2,9", 5, L"UnKnown", L"", {}},
    PortCase{"TypeRefused", "", "9", "2,9", 1, L"Unknown Port", L"", {}}));

TEST_F(BoardReader, InputResolutionAndTimingKeepTheLow16Bits)
{
    Connect([](DeviceProfile& p) {
        // 65536 + 60 must come out as 60, and 3 * 65536 + 14850 as 14850.
        p.FindInput(1)->answers["RINT"] = Ints({65536 + 60, 2200, 1920, 88, 44, 1, 1125, 1080, 4, 5, 1,
                                                3 * 65536 + 14850});
        p.FindInput(2)->answers["GETR"] = Ints({0, 0, 0, 0, 0});
    });
    CDeviceBoardReader reader = Reader();
    // ReadInputTiming takes a zero-based index, while ReadInputResolution below takes the board
    // number: 0 here and 1 there are the same board.
    ASSERT_TRUE(reader.ReadInputTiming(0));
    const __st_timing__& t = State().inputChannels[0].inputTiming;
    EXPECT_EQ(60, t.m_Hz);
    EXPECT_EQ(1920, t.m_Hactive);
    // Blanking is not in the answer but is total minus active: 2200 - 1920 = 280, and 1125 - 1080
    // = 45 for the vertical.
    EXPECT_EQ(280, t.m_HBlank);
    EXPECT_EQ(88, t.m_HFrontPorch);
    EXPECT_EQ(44, t.m_HSyncTime);
    EXPECT_EQ(1, t.m_HPolarity);
    EXPECT_EQ(1080, t.m_Vactive);
    EXPECT_EQ(45, t.m_VBlank);
    EXPECT_EQ(4, t.m_VFrontPorch);
    EXPECT_EQ(5, t.m_VSyncTime);
    EXPECT_EQ(1, t.m_VPolarity);
    EXPECT_EQ(14850, t.m_PixelRate);

    // Without a record a successful read only makes one; with one it fills
    // the resolution and the signal flag.
    reader.ReadInputResolution(1);
    EXPECT_EQ(0, State().inputPorts.at(1).refreshRate);
    reader.ReadInputResolution(1);
    const InputPortInfo& first = State().inputPorts.at(1);
    EXPECT_EQ((std::vector<int>{first.refreshRate, first.hTotal, first.hActive, first.vTotal, first.vActive}),
              (std::vector<int>{60, 2200, 1920, 1125, 1080}));
    EXPECT_EQ(1, first.signalPresent);
    // Set beforehand so that the all-zero resolution of input 2 has a flag to clear; this access
    // also creates the record.
    State().inputPorts[2].signalPresent = 1;
    reader.ReadInputResolution(2);
    EXPECT_EQ(0, State().inputPorts.at(2).signalPresent);
    // A failed read clears the signal flag only.
    simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("GETR"));
    reader.ReadInputResolution(1);
    EXPECT_EQ(0, State().inputPorts.at(1).signalPresent);
    EXPECT_EQ(1920, State().inputPorts.at(1).hActive);
}

struct CardInfoCase {
    const char* name;
    int output;
    std::function<void(procsim::AnswerTable&)> edit;
    int precision;
    // The board's mode plus one, so mode 1 is kept as 2, and both mode 0 and a missing mode as 1.
    int warpModePlusOne;
    std::vector<int> precisionModes;
};

void PrintTo(const CardInfoCase& c, std::ostream* os) { *os << c.name; }

class OutputCardInfo : public BoardReader, public ::testing::WithParamInterface<CardInfoCase> {};

TEST_P(OutputCardInfo, RecordsWarpSupportAndPrecision)
{
    const CardInfoCase& c = GetParam();
    Connect([&](DeviceProfile& p) { c.edit(p.FindOutput(c.output)->answers); });
    COutputManager* outputs = COutputManager::GetInstance();
    // The manager is a singleton and may still hold outputs from an earlier read. The card reader
    // runs alone here, so the test itself adds the record that the getters look up.
    outputs->ClearOutputs();
    OutputRecord record;
    record.id = c.output;
    outputs->AddOutput(record);
    Reader().ReadOutputCardInfo(c.output);
    EXPECT_EQ(1, outputs->GetWarpTableSupport(c.output));
    EXPECT_EQ(1, outputs->GetCursorSupport(c.output));
    EXPECT_EQ(c.precision, outputs->GetWarpPrecision(c.output));
    EXPECT_EQ(c.precisionModes, outputs->GetPrecisionModes(c.output));
    // Channels are indexed by output number minus one, so the alone board 322 uses entry 321.
    EXPECT_EQ(c.warpModePlusOne, State().outputChannels[c.output - 1].warpModePlusOne);
    ASSERT_EQ(1, State().outputTimings.count(c.output));
    const OutputTimingInfo& timing = State().outputTimings.at(c.output);
    EXPECT_EQ(1920, timing.values[OutputTimingInfo::kHActive]);
    EXPECT_EQ(280, timing.values[OutputTimingInfo::kHBlank]);
    EXPECT_EQ(1080, timing.values[OutputTimingInfo::kVActive]);
    EXPECT_EQ(45, timing.values[OutputTimingInfo::kVBlank]);
    EXPECT_EQ(60, timing.values[OutputTimingInfo::kRefreshRate]);
    EXPECT_EQ(2200, timing.values[OutputTimingInfo::kHTotal]);
    EXPECT_EQ(1125, timing.values[OutputTimingInfo::kVTotal]);
}

// When the board supports function 520 but refuses the mode query, the precision is 16; without
// the function it is 2 and the list of precision modes stays empty.
INSTANTIATE_TEST_SUITE_P(Boards, OutputCardInfo, ::testing::Values(
    CardInfoCase{"WarpModeFromTheBoard", 1, [](procsim::AnswerTable& a) { a["GWPM"] = Ints({1, 4, 4}); }, 4, 2,
                 {2, 4, 16}},
    CardInfoCase{"WarpModeRefused", 1, [](procsim::AnswerTable& a) { a.erase("GWPM"); }, 16, 1, {2, 4, 16}},
    CardInfoCase{"NoWarpModeFunction", 3,
                 [](procsim::AnswerTable& a) { procsim::SetFunctionSupport(a, "GFNS", 520, false); }, 2, 1, {}},
    CardInfoCase{"AloneBoard", 322,
                 [](procsim::AnswerTable& a) {
                     // Gives the alone board the same resolution as the others, so the timing
                     // checks of the test hold for it too.
                     a["GETR"] = Ints({60, 2200, 1920, 1125, 1080});
                     a["GWPM"] = Ints({0, 2, 2});
                 },
                 2, 1, {2, 4, 16}}));

TEST_F(BoardReader, AloneBoardsAreAddressedAsW)
{
    Connect();
    Reader().ReadOutputCardInfo(322);
    // An alone board is addressed by its number less 320 and the letter W: 322 becomes "2W".
    EXPECT_EQ(1, CountFrames("<2W,GETR>"));
    EXPECT_EQ(1, CountFrames("<2W,GFNS,520>"));
    EXPECT_EQ(0, CountFrames("<322Y"));
}

struct FeatureCase {
    const char* name;
    std::function<void(procsim::AnswerTable&)> edit;
    // One entry for each query, in the order sent. Query 15 goes out between 7 and 8, so its entry
    // is the eighth.
    std::vector<int> features;
    int channelFlag;
    int warpSupported;
    int multiPointSupported;
    int featureValue17;
    std::vector<int> resolutionMode;
};

void PrintTo(const FeatureCase& c, std::ostream* os) { *os << c.name; }

class OutputFeatures : public BoardReader, public ::testing::WithParamInterface<FeatureCase> {};

TEST_P(OutputFeatures, FourteenQueriesInTheirOrder)
{
    const FeatureCase& c = GetParam();
    Connect([&](DeviceProfile& p) { c.edit(p.FindOutput(2)->answers); });
    ChannelState& channel = State().outputChannels[1];
    // Set to 1 beforehand, so the case that expects 0 proves that the flag is cleared and not just
    // left alone.
    channel.multiPointSupported = 1;
    Reader().ReadOutputFeatures(2);
    ASSERT_EQ(1u, State().outputFeatures.size());
    EXPECT_EQ(c.features, State().outputFeatures[0]);
    EXPECT_THAT(app_->m_channelFlags, ElementsAre(c.channelFlag));
    EXPECT_EQ(c.warpSupported, channel.warpSupported);
    EXPECT_EQ(c.multiPointSupported, channel.multiPointSupported);
    EXPECT_EQ(c.featureValue17, channel.featureValue17);
    EXPECT_THAT(channel.resolutionMode, ElementsAreArray(c.resolutionMode));

    std::vector<std::string> queries;
    for (const std::string& frame : Frames())
        if (frame.rfind("<2Y,GMDS,", 0) == 0)
            queries.push_back(frame.substr(9, frame.size() - 10));
    EXPECT_THAT(queries, ElementsAre("1", "2", "3", "4", "5", "6", "7", "15", "8", "9", "10", "11", "12", "17"));
}

// Query 9 fills the tenth entry, so refusing it puts the 0 there. Query 3 answers with just its
// own number, which counts as absent as well and clears the third entry. In the second case query
// 17 reports the feature absent, yet its value 42 is still stored.
INSTANTIATE_TEST_SUITE_P(Boards, OutputFeatures, ::testing::Values(
    FeatureCase{"EveryFeature", [](procsim::AnswerTable&) {}, {1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1}, 0, 1, 1,
                0, {1920, 1080, 60, 0, 0}},
    FeatureCase{"NoWarpNoInputTiming",
                [](procsim::AnswerTable& a) {
                    for (const char* key : {"GMDS,2", "GMDS,4", "GMDS,6", "GMDS,7"})
                        a[key] = Values("0,0");
                    a["GMDS,5"] = Ints({5, 0, 1});
                    a["GMDS,17"] = Ints({17, 0, 42});
                },
                {1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0}, 1, 0, 0, 42, {0, 0, 0, 0, 0}},
    FeatureCase{"RefusedQueriesCountAsAbsent",
                [](procsim::AnswerTable& a) {
                    a["GMDS,9"] = Values("RTER");
                    a["GMDS,3"] = Values("3");
                },
                {1, 1, 0, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1}, 0, 1, 1, 0, {1920, 1080, 60, 0, 0}}));

} // namespace
