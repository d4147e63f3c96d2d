// Plain Winsock and Win32 clients that talk to the in-process simulator the
// way a processor's peer would, plus frame builders for the tests.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "LoopbackAddress.h"

namespace devicetest {

using namespace std::chrono_literals;

// A loopback address as the fields of a network reply.
#define DEVICETEST_IP_VALUES(host) ",127,0," QUADRELLE_TEST_NET_TEXT "," #host ","
inline const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(40);
constexpr std::uint16_t kPort = 62452;

// Complete once the bytes hold "<" and then ">".
bool AsciiReplyComplete(const std::string& bytes);
// Complete once a binary frame starting with "<", 0xC3 is whole (its length
// field's low 12 bits count, so a status frame is 12 bytes).
bool BinaryReplyComplete(const std::string& bytes);
// The bytes from the first "<" on.
std::string FromFrameStart(const std::string& bytes);

// A routing frame (0xFE) to an output board carrying one inner frame.
std::string RoutingRequest(int board, unsigned char code, std::uint32_t address, const std::string& payload);
// The inner frame carried by a routing reply; nothing when either level is
// malformed or fails its check.
std::optional<std::string> InnerOf(const std::string& routingReply);
unsigned char XorOf(const std::string& bytes);

class TcpClient {
public:
    TcpClient();
    ~TcpClient();
    bool Connect(const char* address);
    bool Send(const std::string& bytes);
    // Reads until `complete` holds for everything read so far or the wait
    // ends; counts the receives that brought data.
    template <typename Complete>
    std::string ReadUntil(Complete complete, std::chrono::milliseconds wait = 3000ms);
    std::string Exchange(const std::string& request);        // ASCII reply
    std::string ExchangeBinary(const std::string& request);  // routing reply
    bool PeerClosed(std::chrono::milliseconds wait = 3000ms);
    int Receives() const { return receives_; }

private:
    std::string ReadSome(std::chrono::milliseconds wait, bool* closed);

    SOCKET socket_ = INVALID_SOCKET;
    int receives_ = 0;
};

class UdpClient {
public:
    UdpClient();
    ~UdpClient();
    bool SendTo(const char* address, const std::string& bytes);
    // One datagram, with the sender's "a.b.c.d:port".
    std::optional<std::string> Receive(std::string* from, std::chrono::milliseconds wait = 3000ms);
    std::string LocalPeer() const;

private:
    SOCKET socket_ = INVALID_SOCKET;
};

class SerialClient {
public:
    ~SerialClient();
    bool Open(const std::string& port);
    bool Write(const std::string& bytes);
    // Polls the port until `complete` holds for the bytes read or the wait ends.
    std::string ReadUntil(bool (*complete)(const std::string&), std::chrono::milliseconds wait = 3000ms);

private:
    HANDLE port_ = INVALID_HANDLE_VALUE;
};

template <typename Complete>
std::string TcpClient::ReadUntil(Complete complete, std::chrono::milliseconds wait)
{
    std::string bytes;
    const auto end = std::chrono::steady_clock::now() + wait;
    bool closed = false;
    while (!complete(bytes) && !closed) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left <= 0ms)
            break;
        bytes += ReadSome(left, &closed);
    }
    return bytes;
}

} // namespace devicetest
