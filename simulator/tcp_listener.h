// TCP side of the simulated processor: greets every connection, then answers
// each request frame that arrives on it.
#pragma once

#include "device.h"

#include <winsock2.h>

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace procsim {

// Connections served at once; further ones are closed at once.
constexpr std::size_t kMaxTcpConnections = 16;

class TcpListener {
public:
    explicit TcpListener(Device& device) : device_(device) {}
    ~TcpListener() { Stop(); }
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    bool Start(const std::string& address, std::uint16_t port, std::string* error);
    void Stop();

private:
    struct Connection {
        SOCKET socket = INVALID_SOCKET;
        std::string peer;
        std::thread thread;
        std::atomic<bool> done{false};
    };

    void AcceptLoop();
    void Serve(Connection& connection);
    void ReapFinished();

    Device& device_;
    SOCKET listener_ = INVALID_SOCKET;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    std::mutex mutex_;
    std::list<std::unique_ptr<Connection>> connections_;
};

} // namespace procsim
