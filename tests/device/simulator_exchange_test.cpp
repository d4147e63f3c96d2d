// ASCII requests over TCP: the greeting, the answers the processor contract
// fixes, the profile's answers, sets read back, and bad requests.
#include "simulator_fixture.h"

#include <gtest/gtest.h>

namespace devicetest {
namespace {

// Sends ASCII requests to a running simulator and compares the whole reply text. Tables of request
// and reply pairs cover the fixed answers and refusals, and StoredSets runs a set and then a get
// on the same simulator to show what was kept. The remaining tests also work from the other side:
// they edit the profile and look at the next answer, or send requests and look at the profile or
// the recorded frames. The fixture starts a fresh simulator for each test, so a set in one case
// does not reach the next.
struct Exchange {
    const char* request;
    const char* reply;
};

void PrintTo(const Exchange& e, std::ostream* os) { *os << e.request; }

class SimulatorExchange : public SimulatorTest {};

TEST_F(SimulatorExchange, GreetsEveryConnectionWithoutFrameCharacters)
{
    // Connects through the client directly, because the fixture's Connect reads the greeting and
    // drops it.
    ASSERT_TRUE(client_.Connect(kSimulatorAddress));
    const std::string greeting = client_.ReadUntil([](const std::string& b) { return b.find("\r\n") != std::string::npos; });
    EXPECT_NE(std::string::npos, greeting.find("RMVR1408"));
    // A '<' or '>' in the greeting could be taken for the start or end of a reply.
    EXPECT_EQ(std::string::npos, greeting.find_first_of("<>"));
}

class ContractAnswers : public SimulatorTest, public ::testing::WithParamInterface<Exchange> {};

TEST_P(ContractAnswers, AnswerInTheFixedForm)
{
    Connect();
    EXPECT_EQ(GetParam().reply, client_.Exchange(GetParam().request));
}

// The version goes out in decimal and comes back as hex digits: 5128 is 0x1408. RDFN without a
// value answers as it does for 132.
INSTANTIATE_TEST_SUITE_P(Handshake, ContractAnswers, ::testing::Values(
    Exchange{"<RMVR,5128>", "<RMVR,1408>"},
    // 0x84000101 and 0x00010203 as signed decimal values.
    Exchange{"<RDFN,132>", "<RDFN,-2080374527>"},
    Exchange{"<RDFN>", "<RDFN,-2080374527>"},
    Exchange{"<RDFN,192>", "<RDFN,66051>"},
    Exchange{"<RDID>", "<RDID,24641>"},
    Exchange{"<RCOD>", "<RCOD,12,34,56,78>"},
    Exchange{"<GDST>", "<GDST,257>"}));

// An unsupported function such as 777 is still a valid question and gets a 0, while RTNS is kept
// for unknown command codes.
INSTANTIATE_TEST_SUITE_P(FunctionSupport, ContractAnswers, ::testing::Values(
    Exchange{"<3Y,GFNS,520>", "<3Y,GFNS,520,1>"},
    Exchange{"<3Y,GFNS,777>", "<3Y,GFNS,777,0>"},
    Exchange{"<3Y,GFNS,518>", "<3Y,GFNS,518,1,4>"},
    Exchange{"<3Y,GFNS,515>", "<3Y,GFNS,515,2,1,4,1,16,1>"},
    Exchange{"<3Y,GFNU,519>", "<3Y,GFNU,519,1>"},
    Exchange{"<GFNS,776>", "<GFNS,776,1>"},
    Exchange{"<1B,GFNS,800>", "<1B,GFNS,800,1>"}));

// GCMG gives the input and output slot counts, then one presence flag per slot: 4 and 4, inputs
// 1,1,0,0, outputs 1,1,1,0. Rectangles name their last pixel, so a 1920 wide cell at 0 ends at
// 1919. A call of the absent scene 4A gets a 0 and not an error. The quoted number before a scene
// name is its length, 6 for Scene1.
INSTANTIATE_TEST_SUITE_P(BoardsAndWalls, ContractAnswers, ::testing::Values(
    Exchange{"<GCMG,8388609>", "<GCMG,4,4,1,1,0,0,1,1,1,0>"},
    Exchange{"<GCHN,0>", "<GCHN,1,0,2>"},
    Exchange{"<GMMG,0>", "<GMMG,2,3,1,2,1,2,3>"},
    Exchange{"<GBMG>", "<GBMG,0,2,3>"},
    Exchange{"<RSMG,4>", "<RSMG,4,2,1>"},
    Exchange{"<2W,GMDS,5>", "<2W,GMDS,5,1,0>"},
    Exchange{"<3Y,GMDS,15>", "<3Y,GMDS,15,0>"},
    Exchange{"<GMDS,13>", "<GMDS,13,1,1>"},
    Exchange{"<GMDS,14>", "<GMDS,14,1,1>"},
    Exchange{"<1B,GMDS,0>", "<1B,GMDS,0,1>"},
    Exchange{"<RCN1,0,0,0>", "<RCN1,1,60,2200,1920,88,44,1,1125,1080,4,5,1,14850,1,2,0,0,0,0>"},
    Exchange{"<GOPS,2A>", "<GOPS,2A,2,1920,0,3839,1079,2>"},
    Exchange{"<1A,GOPS,>", "<1A,GOPS,1,1,0,0,1919,1079,1>"},
    Exchange{"<1A,GOPS>", "<1A,GOPS,1,1,0,0,1919,1079,1>"},
    Exchange{"<GOPS,1B>", "<GOPS,1B,3,0,0,1919,1079,3>"},
    Exchange{"<CALL,1A,1>", "<CALL,1A,1,1,1,0,0,0,0,3839,1079>"},
    Exchange{"<CALL,4A,1>", "<CALL,4A,0>"},
    Exchange{"<RSCN,1A>", "<RSCN,1A,4,\"6\"Scene1>"}));

// GDRS is answered under another code, STRG, so a client cannot match replies to requests by code
// alone. The address in front is repeated as it was sent, including the form 1.2X.
INSTANTIATE_TEST_SUITE_P(ChannelReads, ContractAnswers, ::testing::Values(
    Exchange{"<3Y,GETR>", "<3Y,GETR,60,2200,1920,1125,1080>"},
    Exchange{"<1X,RINT,0>", "<1X,RINT,60,2200,1920,88,44,1,1125,1080,4,5,1,14850>"},
    Exchange{"<2X,GCTP>", "<2X,GCTP,254>"},
    Exchange{"<1.2X,GPTN>", "<1.2X,GPTN,1,6,8>"},
    Exchange{"<3Y,RBLV,8>", "<3Y,RBLV,0,0,0,0,0,0,0,0,0,0,0,0,0>"},
    // The values a geometry read carries are not looked at.
    Exchange{"<3Y,GW4P,5,6,7,8,9,10,11,12,13>", "<3Y,GW4P,255,0,0,0,0,0,0,0,0>"},
    Exchange{"<3Y,GWPP>", "<3Y,GWPP,1,16>"},
    Exchange{"<3Q,GRDY>", "<3Q,GRDY,1>"},
    Exchange{"<GDRS,1>", "<STRG:fan speed normal>"},
    Exchange{"<2X,GDRS,0>", "<2X,STRG:input 2 ready>"},
    Exchange{"<3Y,COUT,1920,1080,60>", "<3Y,COUT,0>"},
    Exchange{"<3Y,COUT,1280,720,60>", "<3Y,COUT,4>"},
    Exchange{"<2W,SALL>", "<2W,RTOK>"}));

// The codes tell the causes apart: RTNS,1 for an unknown command, RTER,3 for a board, wall or item
// that does not exist, RTER,4 for bad or too few values, and RTER,2 for a frame that cannot be
// parsed. In that last case no address is repeated, as <3Y,> shows.
INSTANTIATE_TEST_SUITE_P(BadRequests, ContractAnswers, ::testing::Values(
    Exchange{"<RMVR,5127>", "<RTER,4>"},
    Exchange{"<XXXX>", "<RTNS,1>"},
    Exchange{"<3Y,ZZZZ>", "<3Y,RTNS,1>"},
    Exchange{"<4Y,GETR>", "<4Y,RTER,3>"},
    Exchange{"<9X,GCTP>", "<9X,RTER,3>"},
    Exchange{"<3B,GMDS,0>", "<3B,RTER,3>"},
    Exchange{"<3Y,GFNS,x>", "<3Y,RTER,4>"},
    Exchange{"<GCMG,1>", "<RTER,4>"},
    Exchange{"<RSMG,7>", "<RTER,3>"},
    Exchange{"<GDRS,2>", "<RTER,3>"},
    Exchange{"<GOPS,3A>", "<RTER,3>"},
    Exchange{"<WNET,1,2>", "<RTER,4>"},
    Exchange{"<>", "<RTER,2>"},
    Exchange{"<rmvr>", "<RTER,2>"},
    Exchange{"<3Y,>", "<RTER,2>"}));

struct SetThenGet {
    const char* set;
    const char* get;
    const char* reply;
};

void PrintTo(const SetThenGet& e, std::ostream* os) { *os << e.set << " then " << e.get; }

class StoredSets : public SimulatorTest, public ::testing::WithParamInterface<SetThenGet> {};

TEST_P(StoredSets, GetReturnsWhatTheSetStored)
{
    Connect();
    const std::string ok = client_.Exchange(GetParam().set);
    // Searches for RTOK instead of comparing the whole reply, since the address in front differs
    // from case to case.
    EXPECT_NE(std::string::npos, ok.find("RTOK")) << ok;
    EXPECT_EQ(GetParam().reply, client_.Exchange(GetParam().get));
}

// Some pairs check more than storage. A set on 3Y leaves 1Y at 0, so values are kept per board.
// WPM1 with the single value 7 makes the read return the full 1920 by 1080 area. SAVE and DELE
// change what CALL reports for a scene, and DELE also turns the first GMDS,14 flag from 1 to 0.
INSTANTIATE_TEST_SUITE_P(Pairs, StoredSets, ::testing::Values(
    SetThenGet{"<3Y,SBDM,1>", "<3Y,GBDM>", "<3Y,GBDM,1>"},
    SetThenGet{"<3Y,SBDM,1>", "<1Y,GBDM>", "<1Y,GBDM,0>"},
    SetThenGet{"<3Y,WTHD,1,2>", "<3Y,RTHD>", "<3Y,RTHD,1,2>"},
    SetThenGet{"<2W,WBDW,10,20,30,-40>", "<2W,RBDW>", "<2W,RBDW,10,20,30,-40>"},
    SetThenGet{"<3Y,SW4P,0,16,32,48,64,80,96,112,128>", "<3Y,GW4P,0,0,0,0,0,0,0,0,0>",
               "<3Y,GW4P,0,16,32,48,64,80,96,112,128>"},
    SetThenGet{"<1X,WINT,50,2640,1920,528,44,1,1125,1080,4,5,1,14850>", "<1X,RINT,0>",
               "<1X,RINT,50,2640,1920,528,44,1,1125,1080,4,5,1,14850>"},
    SetThenGet{"<1B,WMAP,2,2,2,1>", "<1B,RMAP>", "<1B,RMAP,2,2,2,1>"},
    SetThenGet{"<1X,WPM1,4,5,1910,1075>", "<1X,RPM1>", "<1X,RPM1,4,5,1910,1075>"},
    SetThenGet{"<1X,WPM1,7>", "<1X,RPM1>", "<1X,RPM1,0,0,1920,1080>"},
    SetThenGet{"<1X,WPM2,40,60>", "<1X,RPM2>", "<1X,RPM2,40,60>"},
    SetThenGet{"<2X,WPM3,8>", "<2X,GPM3>", "<2X,GPM3,8>"},
    SetThenGet{"<1B,WP3W,33,0,3840,1080>", "<1B,RP3W>", "<1B,RP3W,33,0,3840,1080>"},
    SetThenGet{"<WSCN,1A,4,\"5\"Hello>", "<RSCN,1A>", "<RSCN,1A,4,\"5\"Hello>"},
    SetThenGet{"<WCN1,0,60,2200,1280,88,44,1,1125,720,4,5,1,7425,2,2,0,0,0,0>", "<RCN1>",
               "<RCN1,0,60,2200,1280,88,44,1,1125,720,4,5,1,7425,2,2,0,0,0,0>"},
    SetThenGet{"<SAVE,3A>", "<CALL,3A,1>", "<CALL,3A,1,1,1,0,0,0,0,3839,1079>"},
    SetThenGet{"<DELE,1A>", "<CALL,1A,1>", "<CALL,1A,0>"},
    SetThenGet{"<DELE,1A>", "<GMDS,14>", "<GMDS,14,0,1>"}));

TEST_F(SimulatorExchange, NetworkWritesWaitForARestart)
{
    Connect();
    const std::string before = client_.Exchange("<RNET>");
    EXPECT_EQ("<RNET,0,17,34,51,68,85" DEVICETEST_IP_VALUES(40) "255,255,255,0,127,0," QUADRELLE_TEST_NET_TEXT ",1>", before);
    EXPECT_EQ("<RTOK>", client_.Exchange("<WNET,1,2,3,4,5,6,10,0,0,9,255,255,0,0,10,0,0,1>"));
    // The write was acknowledged, yet the read still gives the old values; the new ones show only
    // in the profile's pendingNetwork.
    EXPECT_EQ(before, client_.Exchange("<RNET>"));
    const procsim::DeviceProfile profile = simulator_.Profile();
    EXPECT_TRUE(profile.networkWritten);
    // The address is the seventh to tenth value of the WNET request, after the six MAC values. The
    // extra parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ((std::array<int, 4>{10, 0, 0, 9}), profile.pendingNetwork.ip);
}

TEST_F(SimulatorExchange, ProfileEditsShowInTheNextAnswer)
{
    Connect();
    simulator_.EditProfile([](procsim::DeviceProfile& p) {
        p.FindOutput(3)->answers["GETR"] = procsim::Ints({50, 1650, 1280, 750, 720});
        p.FindOutput(2)->presence = 0;
        p.echoAddress = false;
    });
    // With echoAddress off, the reply to a 3Y request has no 3Y in front.
    EXPECT_EQ("<GETR,50,1650,1280,750,720>", client_.Exchange("<3Y,GETR>"));
    // Output 2 is the eighth value, after two counts, four input flags and output 1. A presence of
    // 0 also makes requests to 2Y fail as if the board were absent.
    EXPECT_EQ("<GCMG,4,4,1,1,0,0,1,0,1,0>", client_.Exchange("<GCMG,8388609>"));
    EXPECT_EQ("<RTER,3>", client_.Exchange("<2Y,GETR>"));
}

TEST_F(SimulatorExchange, SlotCountsCoverEveryBoard)
{
    Connect();
    simulator_.EditProfile([](procsim::DeviceProfile& p) {
        p.outputs.push_back(procsim::MakeOutputBoard(6));
        p.inputSlots = 1;
    });
    // Both counts grow to the highest board. One input slot becomes 2 because input 2 exists, and
    // output 6 makes 6 output slots with the flags 1,1,1,0,0,1.
    EXPECT_EQ("<GCMG,2,6,1,1,1,1,1,0,0,1>", client_.Exchange("<GCMG,8388609>"));
}

TEST_F(SimulatorExchange, SetsChangeTheProfileTestsRead)
{
    Connect();
    client_.Exchange("<3Y,SBDM,1>");
    // Exchange has already returned the reply, so the set has been handled by the time the profile
    // is read.
    EXPECT_EQ(procsim::Ints({1}), simulator_.Profile().FindOutput(3)->answers.at("GBDM"));
}

TEST_F(SimulatorExchange, RecordsEveryFrameAsReceived)
{
    Connect();
    client_.Send("noise<RCOD>");
    client_.ReadUntil(AsciiReplyComplete);
    ASSERT_TRUE(SendFirstPart("<3Y,GF"));
    // One send held two frames, the stray bytes and the request. SendFirstPart has waited for the
    // partial request to arrive, so a count of 2 means it was held back and not that it was late.
    EXPECT_EQ(2u, simulator_.Frames(procsim::Transport::Tcp).size()) << "an incomplete request taken as a frame";
    client_.Exchange("NS,520>");
    const std::vector<procsim::RecordedFrame> frames = simulator_.Frames(procsim::Transport::Tcp);
    ASSERT_EQ(3u, frames.size());
    EXPECT_EQ(procsim::FrameKind::Stray, frames[0].kind);
    EXPECT_EQ("noise", frames[0].bytes);
    EXPECT_EQ("<RCOD>", frames[1].bytes);
    EXPECT_EQ(procsim::FrameKind::Ascii, frames[2].kind);
    EXPECT_EQ("<3Y,GFNS,520>", frames[2].bytes);
    EXPECT_FALSE(frames[2].peer.empty());
    simulator_.ClearRecord();
    EXPECT_TRUE(simulator_.Frames().empty());
}

TEST_F(SimulatorExchange, OversizedRequestIsRefusedAndTheLinkGoesOn)
{
    Connect();
    // No '>' is sent, so the refusal must come from the length alone.
    client_.Send("<" + std::string(5000, 'A'));
    EXPECT_EQ("<RTER,2>", FromFrameStart(client_.ReadUntil(AsciiReplyComplete)));
    // The leading '>' ends the oversized request, and the RCOD after it must be answered on the
    // same connection.
    EXPECT_EQ("<RCOD,12,34,56,78>", FromFrameStart(client_.Exchange(">\r\n<RCOD>")));
    bool oversized = false;
    for (const procsim::RecordedFrame& f : simulator_.Frames())
        oversized = oversized || f.kind == procsim::FrameKind::Oversized;
    EXPECT_TRUE(oversized);
}

TEST_F(SimulatorExchange, ServesSeveralConnectionsAtOnce)
{
    Connect();
    TcpClient second;
    ASSERT_TRUE(second.Connect(kSimulatorAddress));
    // A new client has to read its own greeting first, or the text would be mixed into its first
    // reply.
    second.ReadUntil([](const std::string& b) { return b.find("\r\n") != std::string::npos; });
    EXPECT_EQ("<RMVR,1408>", second.Exchange("<RMVR,5128>"));
    EXPECT_EQ("<RCOD,12,34,56,78>", client_.Exchange("<RCOD>"));
}

TEST_F(SimulatorExchange, RestartsOnTheSameAddress)
{
    Connect();
    ASSERT_EQ("<RMVR,1408>", client_.Exchange("<RMVR,5128>"));
    // Start stops the running simulator while client_ is still connected, then listens on the same
    // address again. Connections closed by the server can keep an address busy for a while, which
    // must not stop the restart. The old connection is gone, so a new client is used.
    Start(procsim::MakeDefaultProfile());
    TcpClient again;
    ASSERT_TRUE(again.Connect(kSimulatorAddress));
    again.ReadUntil([](const std::string& b) { return b.find("\r\n") != std::string::npos; });
    EXPECT_EQ("<RMVR,1408>", again.Exchange("<RMVR,5128>"));
}

} // namespace
} // namespace devicetest
