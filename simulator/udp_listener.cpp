/*
 * Serves all UDP senders from one thread and one socket, handing complete request frames to the
 * device and sending its replies back to the sender. Start binds the socket and launches the loop;
 * Stop sets the flag, joins the thread and then releases what the loop was using. Partial requests
 * wait in a map of framers keyed by the sender's text, which needs no lock because Stop touches it
 * after the join.
 */
#include "udp_listener.h"

#include "socket_util.h"

#include <vector>

namespace procsim {

namespace {

// How soon a listener notices Stop.
constexpr int kReceivePollMs = 10;
constexpr int kMaxReceive = 65536;

SOCKET BoundSocket(int family, const sockaddr* address, int length, bool dualStack)
{
    SOCKET s = socket(family, SOCK_DGRAM, IPPROTO_UDP);
    if (s == INVALID_SOCKET)
        return s;
    // Windows makes IPv6 sockets IPv6-only by default; the option has to be cleared before bind
    // for IPv4 traffic to arrive.
    const DWORD v6Only = 0;
    if ((dualStack && setsockopt(s, IPPROTO_IPV6, IPV6_V6ONLY, reinterpret_cast<const char*>(&v6Only), sizeof v6Only) != 0) ||
        bind(s, address, length) != 0) {
        // Saved across closesocket, which may overwrite it, because Start reads the last error to
        // choose the IPv4 fallback and to report the failure.
        const int error = WSAGetLastError();
        closesocket(s);
        WSASetLastError(error);
        return INVALID_SOCKET;
    }
    return s;
}

// Errors that lead to a second try with plain IPv4. Others, such as an address already in use, are
// reported straight away.
bool NoIpv6(int error)
{
    return error == WSAEAFNOSUPPORT || error == WSAEADDRNOTAVAIL || error == WSAEINVAL || error == WSAENOPROTOOPT;
}

} // namespace

bool UdpListener::Start(const std::string& address, std::uint16_t port, std::string* error)
{
    const std::optional<sockaddr_in> v4 = MakeAddress(address, port);
    const std::optional<sockaddr_in6> mapped = MakeMappedAddress(address, port);
    if (!v4 || !mapped) {
        *error = "not an IPv4 address: " + address;
        return false;
    }
    // Preferably a dual-stack socket bound to the IPv4-mapped address: Wine
    // widens an IPv4 UDP socket bound to a loopback address other than
    // 127.0.0.1 to every address, so only one simulator per machine could
    // listen. Without IPv6 the plain IPv4 socket has to do.
    socket_ = BoundSocket(AF_INET6, reinterpret_cast<const sockaddr*>(&*mapped), sizeof *mapped, true);
    if (socket_ == INVALID_SOCKET && NoIpv6(WSAGetLastError()))
        socket_ = BoundSocket(AF_INET, reinterpret_cast<const sockaddr*>(&*v4), sizeof *v4, false);
    if (socket_ == INVALID_SOCKET) {
        *error = LastSocketError("UDP bind");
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
        if (!WaitReadable(socket_, kReceivePollMs))
            continue;
        sockaddr_storage from{};
        int fromLength = sizeof from;
        const int n = recvfrom(socket_, datagram.data(), kMaxReceive, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        // An error or an empty datagram is skipped; one sender's failure must not end the loop for
        // the others.
        if (n <= 0)
            continue;
        const std::string peer = PeerText(from);
        const std::string bytes(datagram.data(), static_cast<std::size_t>(n));
        device_.RecordDatagram(bytes, peer);
        // With 64 partial requests waiting, a datagram from a 65th sender clears them all, while
        // one from a known sender still continues its request.
        if (framers_.size() >= kMaxUdpSenders && framers_.find(peer) == framers_.end())
            framers_.clear();
        RequestFramer& framer = framers_[peer];
        for (const ReceivedFrame& frame : framer.Feed(bytes)) {
            const Delivery delivery = device_.Receive(Transport::Udp, frame, peer);
            for (std::size_t i = 0; i < delivery.pieces.size(); ++i) {
                if (i > 0)
                    std::this_thread::sleep_for(delivery.gap);
                const std::string& piece = delivery.pieces[i];
                // A piece of 2500 bytes leaves as 1024, 1024 and 452; an empty piece sends
                // nothing.
                for (std::size_t at = 0; at < piece.size(); at += kMaxUdpDatagram) {
                    const std::size_t size = std::min(kMaxUdpDatagram, piece.size() - at);
                    sendto(socket_, piece.data() + at, static_cast<int>(size), 0, reinterpret_cast<const sockaddr*>(&from), fromLength);
                }
            }
        }
        // Only framers holding a partial request stay in the map. The reference is dead after this
        // erase, so nothing may use it below.
        if (framer.Idle())
            framers_.erase(peer);
        device_.NoteReceived(Transport::Udp, bytes.size());
    }
}

} // namespace procsim
