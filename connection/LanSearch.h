#pragma once
// The broadcast side of the LAN device search: UDP datagram helpers, the
// "<RNET>" broadcast and the "<RDFN>" unicast query, and the parsing of their
// replies. Replies come from anything on the network, so every parser takes
// its text as untrusted: a reply that does not have the expected shape gives
// an empty text or no value, never a read past what was received.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/String.h"

// A Winsock SOCKET, kept as its integer type so that this header does not
// need winsock2.h before the windows.h of its includers.
using UdpSocket = UINT_PTR;

// An IPv4 address and port, both in network byte order.
struct UdpAddress {
    ULONG address = 0;
    USHORT port = 0;
};

// Where processors listen; the search binds the next port up.
constexpr USHORT kSearchPort = 62452;
// Tokens of an RNET reply: the code, MAC, IP address, mask and gateway.
constexpr size_t kNetworkReplyTokens = 19;
// Datagrams ReceiveUdpReply takes past the first before it stops (at most
// this many plus two).
constexpr int kUdpReplyLimit = 2;
// How long a search waits for the next datagram.
constexpr DWORD kSearchReceiveTimeoutMs = 500;

constexpr UINT kStringSearchComplete = 134;
constexpr UINT kStringLocalIpEmpty = 374;
constexpr UINT kStringNothingFound = 378;
constexpr UINT kStringTimeoutFailed = 375;
constexpr UINT kStringBindFailed = 376;
constexpr UINT kStringSendFailed = 377;

// Starts the socket library at version 2.2; false (released again) when that
// version is not granted.
bool InitUdpSocketLibrary();
std::optional<UdpSocket> CreateUdpSocket();
// InitUdpSocketLibrary, then CreateUdpSocket; tells the operator when the
// library does not start.
std::optional<UdpSocket> OpenUdpSocket();
bool EnableUdpBroadcast(UdpSocket socket);
bool SetUdpReceiveTimeout(UdpSocket socket, DWORD timeoutMs);
// Binds to the first address of the local host name at port + 1.
bool BindUdpLocal(UdpSocket socket, USHORT port);
// Closes the socket and releases the library reference OpenUdpSocket took.
bool CloseUdpSocket(UdpSocket socket);
bool SendUdp(std::string_view text, UdpSocket socket, const UdpAddress& to);
// Collects one reply: datagrams until one holds ">", 2048 bytes are held,
// a receive fails or times out, or limit + 2 datagrams came. The bytes as
// received (empty when nothing came); `from` gets the last sender.
std::string ReceiveUdpReply(UdpSocket socket, UdpAddress* from, int limit);
UdpAddress MakeBroadcastAddress(USHORT port);
// The dotted address at port; address 0 when the text is not one.
UdpAddress MakeUdpAddress(const char* address, USHORT port);

// Broadcasts the command and returns every reply until the first receive
// without one.
std::vector<std::string> BroadcastQuery(const char* command);
// The reply of the processor at `address` to the command; empty on any
// failure, and without a datagram when the text is not a dotted address.
std::string UnicastQuery(const char* address, const char* command);

// Splits at every ",", empty pieces kept.
std::vector<std::string> SplitReply(std::string_view reply);
// Parts of a 19-token RNET reply; empty for any other token count.
CString ReplyIpAddress(const std::vector<std::string>& tokens);
CString ReplySubnetMask(const std::vector<std::string>& tokens);
CString ReplyGateway(const std::vector<std::string>& tokens);
// "%02X-…" of tokens 1 to 6; empty unless there are 19 tokens that are all
// 32-bit integers there.
CString ReplyMacAddress(const std::vector<std::string>& tokens);
std::string RemoveLineBreaks(std::string_view text);
// The number of an "<RDFN,n>" reply as an unsigned 32-bit value; nothing for
// any other text or a number beyond 32 bits.
std::optional<unsigned> ParseDeviceTypeReply(std::string_view reply);
// The device-list text of a device type (the top byte of the RDFN number).
CString DeviceTypeNames(unsigned type);
