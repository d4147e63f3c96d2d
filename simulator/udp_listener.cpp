#include "udp_listener.h"

#include "socket_util.h"

#include <vector>

namespace procsim {

namespace {

// How soon a listener notices Stop.
constexpr int kPollMs = 10;
constexpr int kMaxReceive = 65536;

} // namespace

bool UdpListener::Start(const std::string& address, std::uint16_t port, std::string* error)
{
    const std::optional<sockaddr_in6> local = MakeMappedAddress(address, port);
    if (!local) {
        *error = "not an IPv4 address: " + address;
        return false;
    }
    // A dual-stack socket bound to the IPv4-mapped address: Wine widens an
    // IPv4 UDP socket bound to a loopback address other than 127.0.0.1 to
    // every address, which would let only one simulator per machine listen.
    socket_ = socket(AF_INET6, SOCK_DGRAM, IPPROTO_UDP);
    if (socket_ == INVALID_SOCKET) {
        *error = LastSocketError("UDP socket");
        return false;
    }
    const DWORD dualStack = 0;
    if (setsockopt(socket_, IPPROTO_IPV6, IPV6_V6ONLY, reinterpret_cast<const char*>(&dualStack), sizeof dualStack) != 0 ||
        bind(socket_, reinterpret_cast<const sockaddr*>(&*local), sizeof *local) != 0) {
        *error = LastSocketError("UDP bind");
        closesocket(socket_);
        socket_ = INVALID_SOCKET;
        return false;
    }
    stopping_ = false;
    thread_ = std::thread(&UdpListener::Loop, this);
    return true;
}

void UdpListener::Stop()
{
    if (socket_ == INVALID_SOCKET)
        return;
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    closesocket(socket_);
    socket_ = INVALID_SOCKET;
    framers_.clear();
}

void UdpListener::Loop()
{
    std::vector<char> datagram(kMaxReceive);
    while (!stopping_) {
        if (!WaitReadable(socket_, kPollMs))
            continue;
        sockaddr_in6 from{};
        int fromLength = sizeof from;
        const int n = recvfrom(socket_, datagram.data(), kMaxReceive, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n <= 0)
            continue;
        const std::string peer = PeerText(from);
        const std::string bytes(datagram.data(), static_cast<std::size_t>(n));
        device_.RecordDatagram(bytes, peer);
        if (framers_.size() >= kMaxUdpSenders && framers_.find(peer) == framers_.end())
            framers_.clear();
        RequestFramer& framer = framers_[peer];
        for (const ReceivedFrame& frame : framer.Feed(bytes)) {
            const Delivery delivery = device_.Receive(Transport::Udp, frame, peer);
            for (std::size_t i = 0; i < delivery.pieces.size(); ++i) {
                if (i > 0)
                    std::this_thread::sleep_for(delivery.gap);
                const std::string& piece = delivery.pieces[i];
                for (std::size_t at = 0; at < piece.size(); at += kMaxUdpDatagram) {
                    const std::size_t size = std::min(kMaxUdpDatagram, piece.size() - at);
                    sendto(socket_, piece.data() + at, static_cast<int>(size), 0, reinterpret_cast<const sockaddr*>(&from), fromLength);
                }
            }
        }
        if (framer.Idle())
            framers_.erase(peer);
    }
}

} // namespace procsim
