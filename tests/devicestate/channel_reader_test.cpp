// The output channel readers: the read-flag chain, the failed-board message,
// the output positions and the colour curve read.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <optional>

#include "core/DeviceBoardReader.h"
#include "core/DeviceReadStrings.h"
#include "core/OutputChannelReader.h"
#include "device/DeviceStrings.h"
#include "framework/Wnd.h"
#include "reader_fixture.h"

namespace {

using ::testing::ElementsAre;
using dstest::ReaderTest;
using dstest::Values;
using procsim::DeviceProfile;

class ChannelReader : public ReaderTest {
protected:
    // Connects, reads the boards as the device initialisation does and
    // forgets the frames of that read.
    void ReadBoards(const std::function<void(DeviceProfile&)>& edit = {})
    {
        Connect(edit);
        MarkChannelsReadable();
        AllocateGrids(3);
        ASSERT_TRUE(CDeviceBoardReader(*app_).ReadDeviceBoards());
        simulator_.ClearRecord();
        boxes_.clear();
    }
    COutputChannelReader Reader() { return COutputChannelReader(*app_); }
};

struct ChainCase {
    const char* name;
    const char* missing;                 // the answer output 2 does not give
    std::vector<const char*> sent;       // codes still asked of output 2
    std::vector<const char*> notSent;    // codes no longer asked
    int readOk;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ReadFlagChain : public ChannelReader, public ::testing::WithParamInterface<ChainCase> {};

// The first read that fails ends the channel's reads; the warp parameter
// pairs are read whatever happened.
TEST_P(ReadFlagChain, StopsTheChannelAtItsFirstFailure)
{
    const ChainCase& c = GetParam();
    ReadBoards([&](DeviceProfile& p) { p.FindOutput(2)->answers.erase(c.missing); });
    EXPECT_EQ(c.readOk == 1, Reader().ReadOutputChannels());
    EXPECT_EQ(c.readOk, State().outputChannels[1].readOk);
    for (const char* code : c.sent)
        EXPECT_EQ(1, CountFrames(std::string("<2Y,") + code)) << code;
    for (const char* code : c.notSent)
        EXPECT_EQ(0, CountFrames(std::string("<2Y,") + code)) << code;
    for (int other : {0, 2, 321})
        EXPECT_EQ(1, State().outputChannels[other].readOk) << other;
}

INSTANTIATE_TEST_SUITE_P(Failures, ReadFlagChain, ::testing::Values(
    ChainCase{"InputTiming", "RINT", {"RINT", "GWPP", "GWPT"}, {"GETR", "ROUT", "RBDW", "RLVT", "GW4P", "RFLI"}, 0},
    ChainCase{"BandWidths", "RBDW", {"RBDW", "GWPP", "GWPT"},
              {"RBDP", "RLVT", "GFNU", "GW4P", "GW9P", "GW5P", "RFLI", "RTIM"}, 0},
    ChainCase{"ThirdBlackLevelZone", "RBLV,3", {"RBLV,2", "RBLV,3", "GWPP"}, {"RBLV,4", "RLKT", "RBLE", "GW4P"}, 0},
    ChainCase{"CurvePoints", "GW9P", {"GW4P", "GW9P", "GWPT"}, {"GW5P", "RFLI", "RTIM"}, 0},
    ChainCase{"FilterValue", "RFLI", {"RFLI", "GWPP"}, {"RTIM"}, 0},
    ChainCase{"TimeValues", "RTIM", {"RFLI", "RTIM", "GWPT"}, {}, 0},
    // The blend level is optional: its parameters are then not asked for.
    ChainCase{"BlendLevel", "RBLT", {"RBLT", "RBDE", "RBDT", "RLVT", "RTIM"}, {"RBLP"}, 1}));

TEST_F(ChannelReader, ABandWidthFailureSkipsTheColourReadAndSaysSoOnce)
{
    ReadBoards([](DeviceProfile& p) { p.FindOutput(2)->answers.erase("RBDW"); });
    State().outputChannels[1].colourCurves[0][5] = 77;
    EXPECT_FALSE(Reader().ReadOutputChannels());
    // Outputs 1, 3 and 322 read their curves; output 2 does not.
    EXPECT_EQ(3, CountBinaryFrames(0x18));
    EXPECT_EQ(77, State().outputChannels[1].colourCurves[0][5]);
    EXPECT_EQ(0, State().outputChannels[1].colourCurvesRead);
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(CString(L"Output board 2\n\n") + Text(kStringReplugBoards), boxes_[0].text);
    EXPECT_EQ(CString(AfxGetAppName()), boxes_[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONERROR), boxes_[0].type);

    // A read of one channel has no summary: it says so itself.
    boxes_.clear();
    EXPECT_FALSE(Reader().ReadBlendData(1));
    EXPECT_EQ(std::vector<CString>{Text(kStringCommunicationError)}, BoxTexts());
}

// Without a connection nothing is read, which is the one thing said.
TEST_F(ChannelReader, WithoutAConnectionTheNoticeIsTheOneMessage)
{
    ReadBoards();
    app_->m_connectKind = kConnectNone;
    {
        CHandlerInvocation operation;
        EXPECT_FALSE(Reader().ReadOutputChannels());
    }
    EXPECT_EQ(std::vector<CString>{Text(kStringDeviceNotConnected)}, BoxTexts());
}

// A lost link is the reconnect question's to tell: the boards whose reads
// then fail unsent are not blamed.
TEST_F(ChannelReader, AfterALostLinkTheQuestionIsTheOneMessage)
{
    ReadBoards();
    boxAnswer_ = IDCANCEL;
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("GETR"));
    bool ok = true;
    {
        CHandlerInvocation operation;
        ok = Reader().ReadOutputChannels();
    }
    EXPECT_FALSE(ok);
    ASSERT_FALSE(Frames().empty());
    EXPECT_EQ("<1Y,GETR>", Frames().back()) << "nothing is sent after the silence";
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), boxes_[0].type & MB_TYPEMASK);
}

struct NamedCase {
    const char* name;
    std::vector<int> failingOutputs;   // outputs whose band widths fail
    bool inputOneFailed;
    const wchar_t* named;              // "" for no summary
};

void PrintTo(const NamedCase& c, std::ostream* os) { *os << c.name; }

class FailedBoardMessage : public ChannelReader, public ::testing::WithParamInterface<NamedCase> {};

// Every failed board is named once, in the one summary box: input boards 1
// and 2, then every output, alone boards too; the reads say nothing of
// their own.
TEST_P(FailedBoardMessage, NamesEveryFailedBoardInOneBox)
{
    const NamedCase& c = GetParam();
    ReadBoards([&](DeviceProfile& p) {
        p.outputs.push_back(procsim::MakeOutputBoard(8));
        for (int output : c.failingOutputs)
            p.FindOutput(output)->answers.erase("RBDW");
    });
    if (c.inputOneFailed)
        State().inputChannels[0].readOk = 0;
    const bool ok = Reader().ReadOutputChannels();
    EXPECT_EQ(c.failingOutputs.empty() && !c.inputOneFailed, ok);
    std::vector<CString> expected;
    if (*c.named != 0)
        expected.push_back(CString(c.named) + L"\n" + Text(kStringReplugBoards));
    EXPECT_EQ(expected, BoxTexts());
}

INSTANTIATE_TEST_SUITE_P(Boards, FailedBoardMessage, ::testing::Values(
    NamedCase{"NoFailure", {}, false, L""},
    NamedCase{"OutputEightIsNamed", {8}, false, L"Output board 8\n"},
    NamedCase{"OutputsInOrder", {8, 3}, false, L"Output board 3\nOutput board 8\n"},
    NamedCase{"AloneBoardsAreNamedAsTheOutputTreeNamesThem", {322}, false, L"Independent channel 2\n"},
    NamedCase{"TwoLaterBoardsShareTheBox", {8, 322}, false, L"Output board 8\nIndependent channel 2\n"},
    NamedCase{"InputsComeFirst", {1, 2}, true, L"Input board 1\nOutput board 1\nOutput board 2\n"}));

struct LaterBoardsLinkCase {
    const char* name;
    bool connected;
    UINT told;
};

void PrintTo(const LaterBoardsLinkCase& c, std::ostream* os) { *os << c.name; }

class LaterBoardsLink : public ChannelReader, public ::testing::WithParamInterface<LaterBoardsLinkCase> {};

// A lost or missing link met by the reads of outputs beyond 7 and alone
// boards is the one message, whatever fails after it: no board is named.
TEST_P(LaterBoardsLink, ItsFailureIsTheOneMessage)
{
    const LaterBoardsLinkCase& c = GetParam();
    // Outputs 8 and 322 alone.
    ReadBoards([](DeviceProfile& p) {
        for (int output : {1, 2, 3})
            p.FindOutput(output)->presence = 0;
        p.outputs.push_back(procsim::MakeOutputBoard(8));
    });
    boxAnswer_ = IDCANCEL;
    std::optional<CHandlerInvocation> operation;
    if (c.connected) {
        simulator_.ArmFault(procsim::Fault::Silence().OnCommand("GETR").Times(procsim::kEveryFrame));
        operation.emplace();
    } else {
        // Outside an operation the notice would come at every failure.
        app_->m_connectKind = kConnectNone;
    }
    EXPECT_FALSE(Reader().ReadOutputChannels());
    operation.reset();
    EXPECT_EQ(std::vector<CString>{Text(c.told)}, BoxTexts());
}

INSTANTIATE_TEST_SUITE_P(Links, LaterBoardsLink, ::testing::Values(
    LaterBoardsLinkCase{"LinkLost", true, kStringReconnectQuestion},
    LaterBoardsLinkCase{"NotConnected", false, kStringDeviceNotConnected}));

TEST_F(ChannelReader, NoPresentOutputSendsNothing)
{
    Connect();
    EXPECT_TRUE(Reader().ReadOutputChannels());
    EXPECT_TRUE(Frames().empty());
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ChannelReader, OutputPositionsCountThePresentOutputsBefore)
{
    Connect();
    for (int output : {2, 3, 9, 560})
        State().outputPresent[output - 1] = 1;
    COutputChannelReader reader = Reader();
    struct Position {
        int output;
        int index;
    };
    for (const Position& p : {Position{2, 0}, Position{3, 1}, Position{9, 2}, Position{560, 3},
                              Position{1, 4}, Position{5, 4}, Position{607, 4}})
        EXPECT_EQ(p.index, reader.GetOutputCardIndex(p.output)) << p.output;
}

TEST_F(ChannelReader, AFailedColourReadLeavesTheCurves)
{
    ReadBoards();
    simulator_.ArmFault(procsim::Fault::Refused(procsim::FrameLevel::Inner).OnBinaryCode(0x18));
    State().outputChannels[0].colourCurves[2][9] = 5;
    EXPECT_TRUE(Reader().ReadColourCurves(0));
    EXPECT_EQ(5, State().outputChannels[0].colourCurves[2][9]);
    EXPECT_EQ(0, State().outputChannels[0].colourCurvesRead);
    // Output 2 holds curves of its own: red lifted by 8, blue lowered by 8.
    EXPECT_TRUE(Reader().ReadColourCurves(1));
    const ChannelState& two = State().outputChannels[1];
    EXPECT_EQ(1, two.colourCurvesRead);
    EXPECT_EQ((std::vector<int>{8, 255, 0, 255, 0, 247}),
              (std::vector<int>{two.colourCurves[0][0], two.colourCurves[0][250], two.colourCurves[1][0],
                                two.colourCurves[1][255], two.colourCurves[2][0], two.colourCurves[2][255]}));
}

TEST_F(ChannelReader, FunctionSupportAndTimings)
{
    ReadBoards([](DeviceProfile& p) {
        procsim::SetFunctionSupport(p.FindOutput(3)->answers, "GFNU", 519, false);
        p.FindOutput(1)->answers["RINT"] = procsim::Ints({50, 2640, 1920, 528, 44, 1, 1125, 1080, 4, 5, 1, 14850});
    });
    State().outputChannels[0].function519Unsupported = 1;
    ASSERT_TRUE(Reader().ReadOutputChannels());
    EXPECT_EQ(1, CountFrames("<3Y,GFNU,519>"));
    EXPECT_EQ(0, State().outputChannels[0].function519Unsupported);
    EXPECT_EQ(1, State().outputChannels[2].function519Unsupported);
    const ChannelState& one = State().outputChannels[0];
    EXPECT_EQ((std::vector<int>{50, 1920, 720, 1080, 45}),
              (std::vector<int>{one.inputTiming.m_Hz, one.inputTiming.m_Hactive, one.inputTiming.m_HBlank,
                                one.inputTiming.m_Vactive, one.inputTiming.m_VBlank}));
    EXPECT_EQ(255, one.routAnswered);
    // The grid takes the size of the last channel read, the alone board's.
    EXPECT_EQ(1280, app_->m_gridParams.inputWidth);
    EXPECT_EQ(720, app_->m_gridParams.outputHeight);
}

} // namespace
