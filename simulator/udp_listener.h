// UDP side of the simulated processor: requests may span several datagrams
// of one sender; replies go back to that sender in datagrams of at most 1024
// bytes.
#pragma once

#include "device.h"

#include <winsock2.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace procsim {

constexpr std::size_t kMaxUdpDatagram = 1024;
// Senders whose partial requests are kept at once; more drops them all.
constexpr std::size_t kMaxUdpSenders = 64;

class UdpListener {
public:
    explicit UdpListener(Device& device) : device_(device) {}
    ~UdpListener() { Stop(); }
    UdpListener(const UdpListener&) = delete;
    UdpListener& operator=(const UdpListener&) = delete;

    bool Start(const std::string& address, std::uint16_t port, std::string* error);
    void Stop();

private:
    void Loop();

    Device& device_;
    SOCKET socket_ = INVALID_SOCKET;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::map<std::string, RequestFramer> framers_;
};

} // namespace procsim
