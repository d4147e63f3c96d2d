/*
 * Asks devices on the LAN for text replies over UDP and turns those replies into fields for
 * display. BroadcastQuery and UnicastQuery both go through SendQuery, which opens, configures and
 * binds a socket and sends the command; they then read with ReceiveUdpReply and close the socket.
 * Each query has its own socket and its own Winsock reference, and CloseUdpSocket gives up both,
 * so an opened socket must end there. The parsers touch no socket: SplitReply cuts a reply into
 * tokens, the Reply functions pick theirs by position, and ParseDeviceTypeReply yields the number
 * whose top byte DeviceTypeNames looks up.
 */
#include <winsock2.h>

#include "connection/LanSearch.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <regex>

#include "framework/MessageBox.h"

namespace {

constexpr int kReplyBufferBytes = 3000;
constexpr int kDatagramBytes = 2048;
// Longest "<RDFN,n>" text worth matching: a 32-bit number with its sign and
// room to spare. Longer replies are refused before the pattern sees them,
// which keeps its backtracking bounded.
constexpr size_t kMaxDeviceTypeReply = 24;

SOCKET AsSocket(UdpSocket socket)
{
    return static_cast<SOCKET>(socket);
}

sockaddr_in ToSockaddr(const UdpAddress& address)
{
    // Both fields are already in network byte order and are copied unchanged; a further htons here
    // would swap the port back.
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = address.address;
    result.sin_port = address.port;
    return result;
}

// Reply bytes as shown in the list: one character per byte.
CString FromReplyBytes(std::string_view text)
{
    CString result;
    for (char c : text)
        result += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return result;
}

CString JoinTokens(const std::vector<std::string>& tokens, size_t first)
{
    // The count check also guards the indexing: the highest start used, 15, reaches token 18, the
    // last of 19. The pieces themselves are not checked for being numbers.
    if (tokens.size() != kNetworkReplyTokens)
        return CString();
    CString result;
    for (size_t i = first; i < first + 4; ++i) {
        if (i > first)
            result += L".";
        result += FromReplyBytes(tokens[i]);
    }
    return result;
}

std::optional<int> StrictInt(std::string_view text)
{
    int value = 0;
    // from_chars skips no spaces, takes no plus sign and stops at the first foreign character, so
    // comparing end with the text's end refuses "12x".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

bool InitUdpSocketLibrary()
{
    WSADATA data{};
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return false;
    // WSAStartup can succeed with a lower version than asked for; that success still took a
    // reference, which must be returned.
    if (LOBYTE(data.wVersion) != 2 || HIBYTE(data.wVersion) != 2) {
        ::WSACleanup();
        return false;
    }
    return true;
}

std::optional<UdpSocket> CreateUdpSocket()
{
    const SOCKET s = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (s == INVALID_SOCKET)
        return std::nullopt;
    return static_cast<UdpSocket>(s);
}

std::optional<UdpSocket> OpenUdpSocket()
{
    if (!InitUdpSocketLibrary()) {
        AfxMessageBox(L"InitVersion Error!");
        return std::nullopt;
    }
    std::optional<UdpSocket> socket = CreateUdpSocket();
    if (!socket)
        ::WSACleanup();
    return socket;
}

bool EnableUdpBroadcast(UdpSocket socket)
{
    const BOOL on = TRUE;
    return ::setsockopt(AsSocket(socket), SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), sizeof on) ==
           0;
}

bool SetUdpReceiveTimeout(UdpSocket socket, DWORD timeoutMs)
{
    // Without this limit recvfrom would block once the replies stop, and BroadcastQuery's loop
    // would not end.
    if (::setsockopt(AsSocket(socket), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeoutMs),
                     sizeof timeoutMs) != 0) {
        AfxMessageBox(kStringTimeoutFailed);
        return false;
    }
    return true;
}

bool BindUdpLocal(UdpSocket socket, USHORT port)
{
    char hostName[256] = {};
    const hostent* host = nullptr;
    if (::gethostname(hostName, sizeof hostName - 1) == 0)
        host = ::gethostbyname(hostName);
    bool bound = false;
    if (host && host->h_addrtype == AF_INET && host->h_addr_list && host->h_addr_list[0]) {
        const auto* octets = reinterpret_cast<const unsigned char*>(host->h_addr_list[0]);
        char dotted[16] = {};
        std::snprintf(dotted, sizeof dotted, "%u.%u.%u.%u", octets[0], octets[1], octets[2], octets[3]);
        // The local port is one above the one given: 62452 binds 62453. MakeUdpAddress does the
        // byte swap, so the sum is taken in host order.
        const sockaddr_in local = ToSockaddr(MakeUdpAddress(dotted, static_cast<USHORT>(port + 1)));
        bound = ::bind(AsSocket(socket), reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
    }
    if (!bound)
        AfxMessageBox(kStringBindFailed);
    return bound;
}

bool CloseUdpSocket(UdpSocket socket)
{
    const bool closed = ::closesocket(AsSocket(socket)) == 0;
    ::WSACleanup();
    return closed;
}

bool SendUdp(std::string_view text, UdpSocket socket, const UdpAddress& to)
{
    const sockaddr_in target = ToSockaddr(to);
    const int sent = ::sendto(AsSocket(socket), text.data(), static_cast<int>(text.size()), 0,
                              reinterpret_cast<const sockaddr*>(&target), sizeof target);
    if (sent <= 0) {
        AfxMessageBox(L"Send udp fail!");
        return false;
    }
    return true;
}

std::string ReceiveUdpReply(UdpSocket socket, UdpAddress* from, int limit)
{
    std::vector<char> buffer(kReplyBufferBytes, 0);
    int held = 0;
    for (int datagrams = 0;; ++datagrams) {
        sockaddr_in sender{};
        int senderLength = sizeof sender;
        // The loop goes on only while held is below 2048, so at least 953 bytes are free here. A
        // datagram larger than the room makes recvfrom fail, and none of it is counted in held.
        const int room = std::min(kDatagramBytes, kReplyBufferBytes - held);
        const int received = ::recvfrom(AsSocket(socket), buffer.data() + held, room, 0,
                                        reinterpret_cast<sockaddr*>(&sender), &senderLength);
        if (received <= 0)
            break;
        if (from) {
            from->address = sender.sin_addr.s_addr;
            from->port = sender.sin_port;
        }
        held += received;
        if (held >= kDatagramBytes)
            break;
        if (std::memchr(buffer.data(), '>', static_cast<size_t>(held)))
            break;
        if (datagrams > limit)
            break;
    }
    return std::string(buffer.data(), static_cast<size_t>(held));
}

UdpAddress MakeBroadcastAddress(USHORT port)
{
    return UdpAddress{INADDR_BROADCAST, ::htons(port)};
}

UdpAddress MakeUdpAddress(const char* address, USHORT port)
{
    UdpAddress result;
    result.port = ::htons(port);
    const ULONG parsed = ::inet_addr(address);
    result.address = parsed == INADDR_NONE ? 0 : parsed;
    return result;
}

namespace {

// The common start of both queries; the open socket, or nothing after the
// failing step has said so.
std::optional<UdpSocket> SendQuery(const char* command, const UdpAddress& to)
{
    std::optional<UdpSocket> socket = OpenUdpSocket();
    if (!socket)
        return std::nullopt;
    // The chain stops at the first failure. Sending comes last because sendto on an unbound socket
    // would pick a local port itself, and a broadcast is refused until the option is set.
    const bool sent = EnableUdpBroadcast(*socket) &&
                      SetUdpReceiveTimeout(*socket, kSearchReceiveTimeoutMs) && BindUdpLocal(*socket, kSearchPort) &&
                      SendUdp(command, *socket, to);
    if (sent)
        return socket;
    CloseUdpSocket(*socket);
    return std::nullopt;
}

} // namespace

std::vector<std::string> BroadcastQuery(const char* command)
{
    std::vector<std::string> replies;
    UdpAddress target = MakeBroadcastAddress(kSearchPort);
    std::optional<UdpSocket> socket = SendQuery(command, target);
    if (!socket) {
        AfxMessageBox(kStringSendFailed);
        return replies;
    }
    for (;;) {
        // Each receive waits up to 500 ms for a datagram. target is overwritten with the sender,
        // as it is free for reuse once the query has gone out.
        std::string reply = ReceiveUdpReply(*socket, &target, kUdpReplyLimit);
        if (reply.empty())
            break;
        replies.push_back(std::move(reply));
    }
    CloseUdpSocket(*socket);
    return replies;
}

std::string UnicastQuery(const char* address, const char* command)
{
    UdpAddress device = MakeUdpAddress(address, kSearchPort);
    if (device.address == 0)
        return std::string();
    std::optional<UdpSocket> socket = SendQuery(command, device);
    if (!socket)
        return std::string();
    std::string reply = ReceiveUdpReply(*socket, &device, kUdpReplyLimit);
    CloseUdpSocket(*socket);
    return reply;
}

// Gives one token more than there are commas: "a,,b" becomes "a", "" and "b", and an empty reply
// gives one empty token. Nothing is trimmed, so the last token keeps whatever follows the last
// comma.
std::vector<std::string> SplitReply(std::string_view reply)
{
    std::vector<std::string> tokens;
    size_t start = 0;
    for (size_t comma = reply.find(','); comma != std::string_view::npos; comma = reply.find(',', start)) {
        tokens.emplace_back(reply.substr(start, comma - start));
        start = comma + 1;
    }
    tokens.emplace_back(reply.substr(start));
    return tokens;
}

CString ReplyIpAddress(const std::vector<std::string>& tokens)
{
    return JoinTokens(tokens, 7);
}

CString ReplySubnetMask(const std::vector<std::string>& tokens)
{
    return JoinTokens(tokens, 11);
}

CString ReplyGateway(const std::vector<std::string>& tokens)
{
    return JoinTokens(tokens, 15);
}

CString ReplyMacAddress(const std::vector<std::string>& tokens)
{
    if (tokens.size() != kNetworkReplyTokens)
        return CString();
    int bytes[6] = {};
    for (int i = 0; i < 6; ++i) {
        // Token 0 is the reply code, so the bytes start at 1. They are read as decimal and shown
        // in hex: "10" becomes 0A.
        const std::optional<int> value = StrictInt(tokens[static_cast<size_t>(i) + 1]);
        if (!value)
            return CString();
        bytes[i] = *value;
    }
    CString text;
    text.Format(L"%02X-%02X-%02X-%02X-%02X-%02X", bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]);
    return text;
}

std::string RemoveLineBreaks(std::string_view text)
{
    std::string result;
    std::copy_if(text.begin(), text.end(), std::back_inserter(result), [](char c) { return c != '\r' && c != '\n'; });
    return result;
}

std::optional<unsigned> ParseDeviceTypeReply(std::string_view reply)
{
    const std::string text = RemoveLineBreaks(reply);
    if (text.size() > kMaxDeviceTypeReply)
        return std::nullopt;
    static const std::regex pattern("<RDFN,+([-]?[0-9]+)+>$", std::regex::ECMAScript);
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        return std::nullopt;
    const std::string number = match[1].str();
    // The frame takes at least 7 of at most 24 characters, so the number has no more than 17 and
    // fits a long long.
    long long value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    // Signed and unsigned spellings of the same 32 bits are both accepted: -1207959552 and
    // 3087007744 give one result, with top byte 184.
    if (value < INT32_MIN || value > static_cast<long long>(UINT32_MAX))
        return std::nullopt;
    return static_cast<unsigned>(static_cast<std::uint32_t>(value));
}

CString DeviceTypeNames(unsigned type)
{
    struct TypeRange {
        unsigned first, last;
        UINT stringId;
    };
    static constexpr TypeRange kTypes[] = {
        {128, 143, 128}, {65, 65, 129}, {144, 159, 130}, {160, 160, 131}, {176, 177, 132}, {192, 193, 133},
    };
    constexpr unsigned kVx4400 = 184;
    if (type == kVx4400)
        return L"VX4400";
    // Ranges include both ends and do not overlap, so their order is free: 140 finds string 128. A
    // type outside them, such as 178, gives an empty text.
    for (const TypeRange& range : kTypes) {
        if (type >= range.first && type <= range.last) {
            CString text;
            text.LoadString(range.stringId);
            return text;
        }
    }
    return CString();
}
