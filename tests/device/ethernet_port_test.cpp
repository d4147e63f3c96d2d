// The Ethernet transport on its own against the simulator: reply framing over
// TCP, datagram splitting over UDP, time-outs and closed links.
#include "link_fixture.h"

#include "DebugOutputMonitor.h"

#include "device/BinaryFrame.h"
#include "device/EthernetPort.h"
#include "device/ReplyFraming.h"
#include "device/ResultWords.h"
#include "framework/Encoding.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace devicetest {
namespace {

using procsim::Fault;
using procsim::FrameLevel;

class EthernetPort : public SimulatorTest {
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        port_.m_host = Encoding::FromUtf8(kSimulatorAddress);
    }

    int Exchange(const std::string& request)
    {
        std::memset(reply_, 0, sizeof(reply_));
        return port_.Kestrovan_Ethernet_RW(request.data(), static_cast<int>(request.size()), reply_);
    }
    std::string Reply(int count) const { return std::string(reinterpret_cast<const char*>(reply_), count); }

    LinkTimingsScope timings_{ShortLinkTimings()};
    CEthernetPort port_;
    unsigned char reply_[kReplyBufferSize];
};

TEST_F(EthernetPort, TcpReplyStartsAtItsFrameStart)
{
    ASSERT_EQ(1, port_.ConnectTcp());
    simulator_.ArmFault(Fault::Stray("\r\nxx#"));
    const int count = Exchange("<RMVR,5128>");
    EXPECT_EQ("<RMVR,1408>", Reply(count));
}

TEST_F(EthernetPort, SplitReplyIsReassembled)
{
    ASSERT_EQ(1, port_.ConnectTcp());
    simulator_.ArmFault(Fault::Split(5, 40));
    const int count = Exchange("<RCOD>");
    EXPECT_EQ("<RCOD,12,34,56,78>", Reply(count));
}

TEST_F(EthernetPort, BinaryStatusReplyIsCompleteAtTwelveBytes)
{
    ASSERT_EQ(1, port_.ConnectTcp());
    simulator_.ArmFault(Fault::Refused(FrameLevel::Outer));
    const std::string request = RoutingRequest(1, 0x73, 0, std::string(1, '\0'));
    const int count = Exchange(request);
    ASSERT_EQ(12, count);
    EXPECT_EQ(0x01, reply_[7]);
    EXPECT_EQ(0x80, reply_[8]);
    EXPECT_EQ(0xF4, reply_[9]);
}

TEST_F(EthernetPort, BinaryReplyBehindAGarbageByteIsFound)
{
    ASSERT_EQ(1, port_.ConnectTcp());
    simulator_.ArmFault(Fault::Stray("x"));
    const int count = Exchange(RoutingRequest(1, 0x73, 0, std::string(1, '\0')));
    ASSERT_GT(count, 11);
    EXPECT_EQ('<', reply_[0]);
    EXPECT_EQ(0xC3, reply_[1]);
    EXPECT_EQ('>', reply_[count - 1]);
}

TEST_F(EthernetPort, ClosedPeerEndsTheExchangeAtOnce)
{
    ASSERT_EQ(1, port_.ConnectTcp());
    simulator_.ArmFault(Fault::Close());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(CMD_TIMEOUT, Exchange("<RCOD>"));
    // One readable wait would be 100 ms; six attempts far more.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(EthernetPort, SilenceTimesOutAfterTheAttempts)
{
    ASSERT_EQ(1, port_.ConnectTcp());
    simulator_.ArmFault(Fault::Silence());
    EXPECT_EQ(CMD_TIMEOUT, Exchange("<RCOD>"));
}

// The socket keeps the exchange's receive time-out once set; a new socket
// (after a reconnect) must get it again instead of keeping the connect's.
class SilentExchange : public EthernetPort, public ::testing::WithParamInterface<bool> {};

TEST_P(SilentExchange, EndsAtTheExchangeTimeOut)
{
    LinkTimings timings = ShortLinkTimings();
    timings.tcpConnectTimeoutMs = 5000;
    LinkTimingsScope longConnect(timings);
    ASSERT_EQ(1, port_.ConnectTcp());
    ASSERT_EQ("<RCOD,12,34,56,78>", Reply(Exchange("<RCOD>")));
    if (GetParam()) {
        port_.Close();
        ASSERT_EQ(1, port_.ConnectTcp());
    }
    simulator_.ArmFault(Fault::Silence());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(CMD_TIMEOUT, Exchange("<RCOD>"));
    // One readable wait and one receive: 400 ms, not the connect's 5 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    ASSERT_EQ("<RCOD,12,34,56,78>", Reply(Exchange("<RCOD>")));
}

INSTANTIATE_TEST_SUITE_P(SameOrNewSocket, SilentExchange, ::testing::Bool());

TEST_F(EthernetPort, ReplyThatWouldOverrunTheBufferIsRefused)
{
    ASSERT_EQ(1, port_.ConnectTcp());
    simulator_.ArmFault(Fault::Stray("<" + std::string(kReplyBufferSize + 100, 'x')));
    EXPECT_EQ(CMD_BAD_FRAME, Exchange("<RCOD>"));
}

// The rest of an overflowing reply, and the reply behind it, are still in
// the socket or on their way when the next request goes: they never answer
// it. Repeated, as the rest may come in before or after that request.
TEST_F(EthernetPort, AfterAFloodTheNextRequestGetsItsOwnReply)
{
    // The reply, or the result word of a failed exchange.
    auto replyTo = [this](const std::string& request) {
        const int count = Exchange(request);
        return count <= kReplyBufferSize ? Reply(count) : std::to_string(count);
    };
    ASSERT_EQ(1, port_.ConnectTcp());
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        simulator_.ArmFault(Fault::Stray("<" + std::string(64 * 1024, 'x')).OnCommand("RCOD"));
        EXPECT_EQ(CMD_BAD_FRAME, Exchange("<RCOD>"));
        EXPECT_EQ("<RMVR,1408>", replyTo("<RMVR,5128>"));
        EXPECT_EQ("<RCOD,12,34,56,78>", replyTo("<RCOD>"));
    }
}

TEST_F(EthernetPort, ClosedTransportSendsNothing)
{
    ASSERT_EQ(1, port_.ConnectTcp());
    EXPECT_EQ(1, port_.Close());
    EXPECT_EQ(1, port_.Close());
    EXPECT_EQ(CMD_NOT_CONNECTED, Exchange("<RCOD>"));
    EXPECT_TRUE(simulator_.Frames().empty());
    // Closing gave back only this port's use of the network library.
    Connect();
    EXPECT_EQ("<RCOD,12,34,56,78>", client_.Exchange("<RCOD>"));
}

TEST_F(EthernetPort, ConnectWithoutAListenerFails)
{
    LinkTimings timings = ShortLinkTimings();
    timings.tcpConnectWaitMs = 300;
    LinkTimingsScope shorter(timings);
    port_.m_host = L"" QUADRELLE_TEST_ADDRESS(39);
    EXPECT_EQ(0, port_.ConnectTcp());
    EXPECT_EQ(0, port_.m_connected);
    EXPECT_EQ(CMD_NOT_CONNECTED, Exchange("<RCOD>"));
}

TEST_F(EthernetPort, SearchProbeReadsTheGreeting)
{
    char greeting[kGreetingBufferSize + 1] = {};
    ASSERT_EQ(1, port_.ConnectTcpWithGreeting(greeting));
    EXPECT_NE(nullptr, std::strstr(greeting, "RMVR1408"));
}

struct DatagramCase {
    unsigned short dataLength;  // binary data; the routed request is 22 bytes longer
    std::vector<size_t> datagrams;
};

class UdpRequest : public EthernetPort, public ::testing::WithParamInterface<DatagramCase> {};

TEST_P(UdpRequest, GoesInDatagramsOfAtMost1024Bytes)
{
    port_.m_useUdp = 1;
    ASSERT_EQ(1, port_.OpenUdp());
    const std::string request = RoutingRequest(1, 0x90, 0, std::string(GetParam().dataLength, '\x5A'));
    const int count = Exchange(request);
    EXPECT_GT(count, 11);
    std::vector<size_t> sizes;
    for (const procsim::RecordedDatagram& d : simulator_.Datagrams())
        sizes.push_back(d.bytes.size());
    EXPECT_EQ(GetParam().datagrams, sizes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UdpRequest, ::testing::Values(
    DatagramCase{1002, {1024}},
    DatagramCase{2027, {1024, 1024, 1}},
    DatagramCase{1478, {1024, 476}}));

TEST_F(EthernetPort, UdpAsciiExchange)
{
    port_.m_useUdp = 1;
    ASSERT_EQ(1, port_.OpenUdp());
    const int count = Exchange("<RMVR,5128>");
    EXPECT_EQ("<RMVR,1408>", Reply(count));
}

// The debugger lines of an exchange: written as they stand while a monitor
// listens, asked for at each exchange (an exchange before the monitor starts
// writes none and decides nothing for the next).
struct TraceCase {
    const char* name;
    bool udp;
    int replyPieces;  // the reply comes in this many pieces, far enough apart for one receive each
    std::vector<std::string> lines;
};

class ExchangeTrace : public EthernetPort, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(ExchangeTrace, ReachesAListeningMonitor)
{
    const TraceCase& c = GetParam();
    port_.m_useUdp = c.udp ? 1 : 0;
    ASSERT_EQ(1, c.udp ? port_.OpenUdp() : port_.ConnectTcp());
    ASSERT_EQ("<RMVR,1408>", Reply(Exchange("<RMVR,5128>")));

    DebugOutputMonitor monitor;
    ASSERT_TRUE(monitor.Ready());
    if (c.replyPieces > 1)
        simulator_.ArmFault(Fault::Split(c.replyPieces, 250));
    EXPECT_EQ("<RCOD,12,34,56,78>", Reply(Exchange("<RCOD>")));
    EXPECT_EQ(c.lines, monitor.Lines(c.lines.size()));
}

const std::vector<std::string> kTcpAttempt = {"select START =====\n", "select  END =====\n", "recv START =====\n",
                                              "recv END =====\n"};

std::vector<std::string> Repeated(const std::vector<std::string>& lines, int times)
{
    std::vector<std::string> all;
    for (int k = 0; k < times; ++k)
        all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

INSTANTIATE_TEST_SUITE_P(Transports, ExchangeTrace, ::testing::Values(
    TraceCase{"TcpOneReceive", false, 1, kTcpAttempt},
    TraceCase{"TcpTwoReceives", false, 2, Repeated(kTcpAttempt, 2)},
    TraceCase{"Udp", true, 1, {"select START =====\n", "select  END =====\n"}}),
    [](const ::testing::TestParamInfo<TraceCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace devicetest
