/*
 * Converts between dotted IPv4 text and socket addresses, and offers an error text and a timed
 * wait for reading. An IPv4 address can also be put into IPv6 mapped form, as a dual-stack socket
 * needs, and PeerText turns that form back into dotted text.
 */
#include "socket_util.h"

#include <cstring>

namespace procsim {

std::optional<sockaddr_in> MakeAddress(const std::string& dotted, std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // Only four decimal parts are accepted; host names are not looked up.
    if (inet_pton(AF_INET, dotted.c_str(), &address.sin_addr) != 1)
        return std::nullopt;
    return address;
}

std::optional<sockaddr_in6> MakeMappedAddress(const std::string& dotted, std::uint16_t port)
{
    const std::optional<sockaddr_in> v4 = MakeAddress(dotted, port);
    if (!v4)
        return std::nullopt;
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_port = v4->sin_port;
    // The mapped form is ten zero bytes, two 0xFF bytes and the four IPv4 bytes. The "any" address
    // stays all zero, which is the IPv6 "any" address.
    if (v4->sin_addr.s_addr != htonl(INADDR_ANY)) {
        address.sin6_addr.s6_addr[10] = 0xFF;
        address.sin6_addr.s6_addr[11] = 0xFF;
        std::memcpy(&address.sin6_addr.s6_addr[12], &v4->sin_addr, 4);
    }
    return address;
}

std::string PeerText(const sockaddr_in6& address)
{
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_port = address.sin6_port;
    // Expects a mapped address, whose last four bytes are the IPv4 part, already in network order.
    std::memcpy(&v4.sin_addr, &address.sin6_addr.s6_addr[12], 4);
    return PeerText(v4);
}

std::string PeerText(const sockaddr_in& address)
{
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(ntohs(address.sin_port));
}

std::string PeerText(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET6)
        return PeerText(reinterpret_cast<const sockaddr_in6&>(address));
    return PeerText(reinterpret_cast<const sockaddr_in&>(address));
}

std::string LastSocketError(const char* what)
{
    return std::string(what) + " failed, Winsock error " + std::to_string(WSAGetLastError());
}

bool WaitReadable(SOCKET s, int ms)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    // 1500 ms becomes 1 second and 500,000 microseconds.
    timeval wait{ms / 1000, (ms % 1000) * 1000};
    // Winsock ignores the first argument. A time-out gives 0 and an error a negative value, so
    // both read as false; a connection closed by the peer counts as readable.
    return select(0, &readable, nullptr, nullptr, &wait) > 0;
}

} // namespace procsim
