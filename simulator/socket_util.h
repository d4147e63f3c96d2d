// Small Winsock helpers shared by the TCP and UDP listeners.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdint>
#include <optional>
#include <string>

namespace procsim {

std::optional<sockaddr_in> MakeAddress(const std::string& dotted, std::uint16_t port);
// The IPv4 address as an IPv4-mapped IPv6 address (0.0.0.0 gives ::).
std::optional<sockaddr_in6> MakeMappedAddress(const std::string& dotted, std::uint16_t port);
std::string PeerText(const sockaddr_in& address);
std::string PeerText(const sockaddr_in6& address);
std::string PeerText(const sockaddr_storage& address);
std::string LastSocketError(const char* what);
// Waits up to `ms` for the socket to become readable.
bool WaitReadable(SOCKET s, int ms);

} // namespace procsim
