// Winsock TCP and UDP exchanges on the loopback interface.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <ws2tcpip.h>

#include <string>
#include <thread>

namespace {

// Winsock is started before each test and released after it, so the tests must create and close
// their sockets within their own bodies.
class Network : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, WSAStartup(MAKEWORD(2, 2), &wsa_)); }
    void TearDown() override { WSACleanup(); }

    // The port is given in host byte order and converted here. Port 0 makes bind pick a free one,
    // which keeps tests that run at the same time from colliding.
    static sockaddr_in Loopback(unsigned short port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    // Reports the port the system chose, so it has to be called after bind.
    static unsigned short BoundPort(SOCKET s)
    {
        sockaddr_in address{};
        int length = sizeof address;
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }

    WSADATA wsa_{};
};

TEST_F(Network, TcpRequestGetsItsReply)
{
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in any = Loopback(0);
    ASSERT_EQ(0, bind(listener, reinterpret_cast<sockaddr*>(&any), sizeof any));
    // From here on the system queues a connection by itself, so the client may connect before the
    // server thread reaches accept.
    ASSERT_EQ(0, listen(listener, 1));
    const unsigned short port = BoundPort(listener);

    std::thread server([listener] {
        SOCKET peer = accept(listener, nullptr, nullptr);
        char request[16] = {};
        int got = recv(peer, request, sizeof request, 0);
        if (got == 6 && std::string(request, 6) == "<RMVR>")
            send(peer, "<RMVR,1408>", 11, 0);
        // Closing the connection makes the client's recv return 0, which ends its reading loop.
        closesocket(peer);
    });

    SOCKET client = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in target = Loopback(port);
    ASSERT_EQ(0, connect(client, reinterpret_cast<sockaddr*>(&target), sizeof target));
    ASSERT_EQ(6, send(client, "<RMVR>", 6, 0));
    char reply[32] = {};
    int total = 0, got = 0;
    // TCP may deliver the reply in several pieces, so they are put together until the peer closes.
    // The length passed shrinks with the total, which therefore stays at 31 bytes or less.
    while ((got = recv(client, reply + total, sizeof reply - 1 - total, 0)) > 0)
        total += got;
    server.join();
    closesocket(client);
    closesocket(listener);
    EXPECT_EQ("<RMVR,1408>", std::string(reply, total));
}

TEST_F(Network, UdpDatagramIsAnswered)
{
    SOCKET server = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in any = Loopback(0);
    ASSERT_EQ(0, bind(server, reinterpret_cast<sockaddr*>(&any), sizeof any));
    const unsigned short port = BoundPort(server);

    // Answers one datagram and ends. The reply goes to the address recvfrom reported, since the
    // client never binds a port itself; its first sendto gives it one.
    std::thread responder([server] {
        char datagram[64];
        sockaddr_in from{};
        int fromLength = sizeof from;
        int got = recvfrom(server, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (got > 0)
            sendto(server, "<RTOK>", 6, 0, reinterpret_cast<sockaddr*>(&from), fromLength);
    });

    SOCKET client = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    DWORD timeoutMs = 5000;
    // A datagram may get lost, so the wait for the reply ends after 5000 ms instead of hanging the
    // test.
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeoutMs), sizeof timeoutMs);
    sockaddr_in target = Loopback(port);
    ASSERT_EQ(6, sendto(client, "<WSET>", 6, 0, reinterpret_cast<sockaddr*>(&target), sizeof target));
    char reply[16] = {};
    int got = recvfrom(client, reply, sizeof reply, 0, nullptr, nullptr);
    responder.join();
    closesocket(client);
    closesocket(server);
    // On a timeout got is negative. Using 0 instead gives an empty string and a plain mismatch,
    // not a huge length.
    EXPECT_EQ("<RTOK>", std::string(reply, got > 0 ? got : 0));
}

} // namespace
