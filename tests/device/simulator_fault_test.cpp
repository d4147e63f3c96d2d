// Faults armed through the library: each kind, its targeting and its count.
#include "simulator_fixture.h"

#include <gtest/gtest.h>

namespace devicetest {
namespace {

using procsim::Fault;
using procsim::FrameLevel;

// Arms faults in a running simulator and checks how they change its replies. A fault waits until a
// frame it applies to arrives, alters or suppresses that reply, and is used up after its number of
// frames, which is one unless Times says otherwise. The tests therefore arm first, then exchange,
// and often exchange once more to see normal service return. Binary replies are cut up by Inspect,
// which reports on the outer and inner level separately.
struct ReplacedReply {
    const char* name;
    Fault fault;
    const char* request;
    const char* reply;
};

void PrintTo(const ReplacedReply& c, std::ostream* os) { *os << c.name; }

class ReplacedReplies : public SimulatorTest, public ::testing::WithParamInterface<ReplacedReply> {};

TEST_P(ReplacedReplies, ReplaceTheAnswerOnce)
{
    Connect();
    simulator_.ArmFault(GetParam().fault);
    EXPECT_EQ(GetParam().reply, client_.Exchange(GetParam().request));
    // The count drops to zero after one reply, and the same request sent again must get a
    // different answer.
    EXPECT_EQ(0u, simulator_.ArmedFaultCount());
    EXPECT_NE(GetParam().reply, client_.Exchange(GetParam().request));
}

// A code of -1 leaves the value out, giving <RTER> alone. Replies to addressed requests keep their
// address in front of the error.
INSTANTIATE_TEST_SUITE_P(Ascii, ReplacedReplies, ::testing::Values(
    ReplacedReply{"ErrorWithCode", Fault::Error(12), "<GVER>", "<RTER,12>"},
    ReplacedReply{"ErrorOnItsCommand", Fault::Error(12).OnCommand("GETR"), "<3Y,GETR>", "<3Y,RTER,12>"},
    ReplacedReply{"ErrorWithoutCode", Fault::Error(-1), "<RCOD>", "<RTER>"},
    ReplacedReply{"NotSupported", Fault::NotSupported(7), "<3Y,GETR>", "<3Y,RTNS,7>"}),
    [](const auto& info) { return std::string(info.param.name); });

class Faults : public SimulatorTest {};

TEST_F(Faults, SilenceSendsNothingButRecordsTheFrame)
{
    Connect();
    simulator_.ArmFault(Fault::Silence());
    client_.Send("<RCOD>");
    // Nothing is expected, so this read runs to its 400 ms limit. A longer limit would slow the
    // test by as much.
    EXPECT_EQ("", client_.ReadUntil(AsciiReplyComplete, 400ms));
    EXPECT_TRUE(simulator_.WaitForFrames(1, 1000ms));
    EXPECT_EQ("<RCOD,12,34,56,78>", client_.Exchange("<RCOD>"));
}

TEST_F(Faults, TargetedFaultCountsOnlyItsCommand)
{
    Connect();
    simulator_.ArmFault(Fault::Error(12).OnCommand("GVER").Times(2));
    // The RCOD request neither meets the fault nor uses up one of its two frames.
    EXPECT_EQ("<RCOD,12,34,56,78>", client_.Exchange("<RCOD>"));
    EXPECT_EQ("<RTER,12>", client_.Exchange("<GVER>"));
    EXPECT_EQ("<RTER,12>", client_.Exchange("<GVER>"));
    EXPECT_EQ("<GVER,8961,1,20103>", client_.Exchange("<GVER>"));

    // A fault armed after a number of its frames lets them through first.
    simulator_.ArmFault(Fault::Error(12).OnCommand("GVER").After(2));
    EXPECT_EQ("<RCOD,12,34,56,78>", client_.Exchange("<RCOD>"));
    EXPECT_EQ("<GVER,8961,1,20103>", client_.Exchange("<GVER>"));
    EXPECT_EQ("<GVER,8961,1,20103>", client_.Exchange("<GVER>"));
    // The third GVER since arming is the one refused. After(2) let two through, and the RCOD
    // before them did not count.
    EXPECT_EQ("<RTER,12>", client_.Exchange("<GVER>"));
    EXPECT_EQ("<GVER,8961,1,20103>", client_.Exchange("<GVER>"));
}

TEST_F(Faults, EveryFrameFaultStaysArmedUntilCleared)
{
    Connect();
    simulator_.ArmFault(Fault::NotSupported(3).Times(procsim::kEveryFrame));
    EXPECT_EQ("<RTNS,3>", client_.Exchange("<RCOD>"));
    // A second command gets the same refusal, since the fault names no command and kEveryFrame
    // keeps it from being used up.
    EXPECT_EQ("<RTNS,3>", client_.Exchange("<GDST>"));
    simulator_.ClearFaults();
    EXPECT_EQ("<GDST,257>", client_.Exchange("<GDST>"));
}

TEST_F(Faults, RefusedSetStoresNothing)
{
    Connect();
    simulator_.ArmFault(Fault::Error(5).OnCommand("SBDM"));
    EXPECT_EQ("<3Y,RTER,5>", client_.Exchange("<3Y,SBDM,1>"));
    // The fault answers in place of the command, so the set is not carried out and the value stays
    // at its default of 0.
    EXPECT_EQ("<3Y,GBDM,0>", client_.Exchange("<3Y,GBDM>"));
}

TEST_F(Faults, StrayBytesComeBeforeTheReply)
{
    Connect();
    simulator_.ArmFault(Fault::Stray("\r\n#!"));
    // The comparison covers the raw text, so it also fixes the order: stray bytes first, then the
    // complete reply.
    EXPECT_EQ("\r\n#!<RCOD,12,34,56,78>", client_.Exchange("<RCOD>"));
}

TEST_F(Faults, SplitReplyArrivesInPiecesWithPauses)
{
    Connect();
    constexpr int kGapMs = 150;
    simulator_.ArmFault(Fault::Split(3, kGapMs));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ("<RCN1,1,60,2200,1920,88,44,1,1125,1080,4,5,1,14850,1,2,0,0,0,0>", client_.Exchange("<RCN1>"));
    // Three pieces have two pauses between them, so the reply takes at least 2 * 150 = 300 ms. The
    // clock starts before the request is sent, which keeps this lower bound valid.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2 * kGapMs));
    // Two receives and not three, because TCP may join neighbouring pieces.
    EXPECT_GE(client_.Receives(), 2);
}

TEST_F(Faults, CloseEndsTheConnectionWithoutReply)
{
    Connect();
    simulator_.ArmFault(Fault::Close());
    client_.Send("<RCOD>");
    // Only this connection ends: a new client can still connect and gets the greeting.
    EXPECT_TRUE(client_.PeerClosed());
    TcpClient next;
    ASSERT_TRUE(next.Connect(kSimulatorAddress));
    EXPECT_NE(std::string::npos, next.ReadUntil([](const std::string& b) { return b.find("\r\n") != std::string::npos; }).find("RMVR1408"));
}

// A routing reply's two levels: whether each passes its check, and the
// inner frame's length field and payload.
struct Levels {
    bool outerGood;
    bool innerGood;
    // The complete inner frame with its framing; empty when the reply is too short to hold one.
    std::string inner;
};

Levels Inspect(const std::string& reply)
{
    Levels l{XorOf(reply) == 0, false, {}};
    // Without this test, size() - 11 would wrap round to a huge count for a shorter reply. The cut
    // is made by position, whatever the check bytes say, so that spoiled frames can be examined
    // too.
    if (reply.size() > 11) {
        l.inner = reply.substr(9, reply.size() - 11);
        l.innerGood = XorOf(l.inner) == 0;
    }
    return l;
}

TEST_F(Faults, BinaryFaultsSpoilTheLevelTheyName)
{
    Connect();
    const std::string request = RoutingRequest(3, 0x83, 0x00800001, std::string("\x80\x07\x38\x04\x01\x00", 6));

    simulator_.ArmFault(Fault::BadCheck(FrameLevel::Outer));
    Levels l = Inspect(client_.ExchangeBinary(request));
    EXPECT_FALSE(l.outerGood);
    EXPECT_TRUE(l.innerGood);

    simulator_.ArmFault(Fault::BadCheck(FrameLevel::Inner));
    l = Inspect(client_.ExchangeBinary(request));
    // The outer check still passes, so it covers the inner frame as sent, with the spoiled byte in
    // it.
    EXPECT_TRUE(l.outerGood);
    EXPECT_FALSE(l.innerGood);

    simulator_.ArmFault(Fault::Refused(FrameLevel::Inner));
    l = Inspect(client_.ExchangeBinary(request));
    EXPECT_TRUE(l.outerGood && l.innerGood);
    ASSERT_EQ(12u, l.inner.size());
    // Bytes 7 and 8 are the length field 0x8001, low byte first, and byte 9 is the status 0xF4.
    EXPECT_EQ(std::string("\x01\x80\xF4", 3), l.inner.substr(7, 3));

    simulator_.ArmFault(Fault::Refused(FrameLevel::Outer));
    const std::string refused = client_.ExchangeBinary(request);
    // Refused at the outer level, the whole reply is the 12-byte status frame; the inner refusal
    // above was 12 bytes wrapped in a second frame.
    ASSERT_EQ(12u, refused.size());
    EXPECT_EQ(0, XorOf(refused));
    EXPECT_EQ(std::string("\x01\x80\xF4", 3), refused.substr(7, 3));
}

TEST_F(Faults, AsciiAndBinaryFaultsKeepToTheirFrames)
{
    Connect();
    simulator_.ArmFault(Fault::BadCheck(FrameLevel::Outer));
    simulator_.ArmFault(Fault::Error(9).OnCommand("RCOD"));
    simulator_.ArmFault(Fault::Refused(FrameLevel::Inner).OnBinaryCode(0x18));
    EXPECT_EQ("<GDST,257>", client_.Exchange("<GDST>"));
    // GDST used none of the three: two apply to binary frames and the third to RCOD.
    EXPECT_EQ(3u, simulator_.ArmedFaultCount());

    // The 0x83 frame takes the check-byte fault only.
    const Levels start = Inspect(client_.ExchangeBinary(RoutingRequest(3, 0x83, 0, std::string(6, '\0'))));
    EXPECT_FALSE(start.outerGood);
    EXPECT_EQ(2u, simulator_.ArmedFaultCount());

    const Levels curves = Inspect(client_.ExchangeBinary(RoutingRequest(3, 0x18, 7, std::string(768, '\0'))));
    // The check-byte fault went to the frame before, so the outer level is good here and just the
    // inner refusal for code 0x18 shows.
    EXPECT_TRUE(curves.outerGood);
    EXPECT_EQ(12u, curves.inner.size());
    EXPECT_EQ("<RTER,9>", client_.Exchange("<RCOD>"));
    EXPECT_EQ(0u, simulator_.ArmedFaultCount());
}

} // namespace
} // namespace devicetest
