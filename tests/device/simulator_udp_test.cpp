// UDP: replies go to each sender, requests may span datagrams, and long
// replies leave in datagrams of at most 1024 bytes.
#include "simulator_fixture.h"

#include <gtest/gtest.h>

namespace devicetest {
namespace {

// Checks the simulator's datagram side: the bytes of each reply, the address it comes from and the
// sender recorded with a frame. A request may be joined from several datagrams, so datagrams and
// frames are recorded separately and counted apart. Armed faults alter the replies to show that
// silence and splitting work here too.
class SimulatorUdp : public SimulatorTest {
protected:
    const std::string device_ = std::string(kSimulatorAddress) + ":62452";
};

TEST_F(SimulatorUdp, DiscoveryQueriesAreAnsweredToTheSender)
{
    UdpClient client;
    std::string from;
    ASSERT_TRUE(client.SendTo(kSimulatorAddress, "<RNET>"));
    EXPECT_EQ("<RNET,0,17,34,51,68,85" DEVICETEST_IP_VALUES(40) "255,255,255,0,127,0," QUADRELLE_TEST_NET_TEXT ",1>", client.Receive(&from).value_or("none"));
    EXPECT_EQ(device_, from);
    ASSERT_TRUE(client.SendTo(kSimulatorAddress, "<RDFN>"));
    EXPECT_EQ("<RDFN,-2080374527>", client.Receive(&from).value_or("none"));
}

TEST_F(SimulatorUdp, EachSenderGetsItsOwnReply)
{
    UdpClient first, second;
    ASSERT_TRUE(first.SendTo(kSimulatorAddress, "<RMVR,5128>"));
    ASSERT_TRUE(second.SendTo(kSimulatorAddress, "<RCOD>"));
    std::string from;
    EXPECT_EQ("<RMVR,1408>", first.Receive(&from).value_or("none"));
    EXPECT_EQ("<RCOD,12,34,56,78>", second.Receive(&from).value_or("none"));
    // The first client has already read its own reply, so anything arriving within these 200 ms
    // would be a reply meant for the other sender.
    EXPECT_FALSE(first.Receive(&from, 200ms));
    const std::vector<procsim::RecordedFrame> frames = simulator_.Frames(procsim::Transport::Udp);
    ASSERT_EQ(2u, frames.size());
    EXPECT_EQ(first.LocalPeer(), frames[0].peer);
    EXPECT_EQ(second.LocalPeer(), frames[1].peer);
}

TEST_F(SimulatorUdp, RequestAcrossDatagramsAndLongReplyInPieces)
{
    UdpClient client;
    const std::string request = RoutingRequest(3, 0xE8, 0, std::string{'\x00', '\x08'});
    const std::string block = RoutingRequest(3, 0x90, 0, std::string(2048, '\x22'));
    ASSERT_EQ(2070u, block.size());
    // The 2070 bytes leave as 1024, 1024 and 22; substr shortens the last piece by itself.
    for (std::size_t at = 0; at < block.size(); at += 1024)
        ASSERT_TRUE(client.SendTo(kSimulatorAddress, block.substr(at, 1024)));
    std::string from;
    // The acknowledgement has to be read before the next request goes out, or the loop below would
    // take it for the first piece of the long reply.
    const std::string ack = client.Receive(&from).value_or("");
    EXPECT_TRUE(InnerOf(ack).has_value());

    ASSERT_TRUE(client.SendTo(kSimulatorAddress, request));
    std::string reply;
    std::vector<std::size_t> sizes;
    // A receive that times out ends the loop as well, so a lost piece shows up as a wrong list of
    // sizes and not as a hang.
    while (!BinaryReplyComplete(reply)) {
        const std::optional<std::string> datagram = client.Receive(&from);
        if (!datagram)
            break;
        sizes.push_back(datagram->size());
        reply += *datagram;
    }
    // The pieces add up to 2070 bytes, of which the inner part checked below takes 2048 + 11 =
    // 2059.
    EXPECT_EQ((std::vector<std::size_t>{1024, 1024, 22}), sizes);
    const std::optional<std::string> inner = InnerOf(reply);
    ASSERT_TRUE(inner);
    EXPECT_EQ(2048u + 11, inner->size());

    std::vector<std::size_t> received;
    for (const procsim::RecordedDatagram& d : simulator_.Datagrams())
        received.push_back(d.bytes.size());
    // Four datagrams arrived, but they make only two frames: the first three were joined into the
    // block.
    EXPECT_EQ((std::vector<std::size_t>{1024, 1024, 22, request.size()}), received);
    const std::vector<procsim::RecordedFrame> frames = simulator_.Frames(procsim::Transport::Udp);
    ASSERT_EQ(2u, frames.size());
    EXPECT_EQ(block, frames[0].bytes);
}

TEST_F(SimulatorUdp, SimulatorsOnOtherLoopbackAddressesListenAlongside)
{
    procsim::Simulator other;
    procsim::SimulatorOptions options;
    options.address = QUADRELLE_TEST_ADDRESS(49);
    std::string error;
    ASSERT_TRUE(other.Start(options, &error)) << error;
    // One socket asks both simulators, so the sender's address is what tells their replies apart.
    UdpClient client;
    std::string from;
    struct Listener {
        const char* address;
        const char* ipValues;
    };
    for (const Listener& l : {Listener{kSimulatorAddress, DEVICETEST_IP_VALUES(40)},
                              Listener{QUADRELLE_TEST_ADDRESS(49), DEVICETEST_IP_VALUES(49)}}) {
        ASSERT_TRUE(client.SendTo(l.address, "<RNET>"));
        const std::string reply = client.Receive(&from).value_or("none");
        EXPECT_NE(std::string::npos, reply.find(l.ipValues)) << reply;
        EXPECT_EQ(std::string(l.address) + ":62452", from);
    }
    // Exactly one frame here means the request to the first address did not reach this simulator
    // too.
    EXPECT_EQ(1u, other.Frames(procsim::Transport::Udp).size());
}

TEST_F(SimulatorUdp, SilenceAndSplitApplyToDatagrams)
{
    UdpClient client;
    std::string from;
    simulator_.ArmFault(procsim::Fault::Silence());
    ASSERT_TRUE(client.SendTo(kSimulatorAddress, "<RCOD>"));
    EXPECT_FALSE(client.Receive(&from, 300ms));
    // The silence was used up by the request before, so the same command is answered again, this
    // time in two parts.
    simulator_.ArmFault(procsim::Fault::Split(2, 20));
    ASSERT_TRUE(client.SendTo(kSimulatorAddress, "<RCOD>"));
    const std::string a = client.Receive(&from).value_or("");
    const std::string b = client.Receive(&from).value_or("");
    EXPECT_EQ("<RCOD,12,34,56,78>", a + b);
    // Without this check a whole reply in one datagram and a timeout on the other would also join
    // to the expected text.
    EXPECT_FALSE(a.empty() || b.empty());
}

} // namespace
} // namespace devicetest
