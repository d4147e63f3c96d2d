/*
 * Builds and checks the binary frames of the device tests and carries requests to the simulator
 * over TCP, UDP and a serial port. RoutingRequest wraps one frame in another, and InnerOf verifies
 * both levels on the way back. The completeness checks are handed to the ReadUntil loops, which
 * gather pieces until a reply is whole or the time is up. A TCP or serial client must be connected
 * or opened before use, while the UDP client binds itself on construction. Failed reads show as an
 * empty or partial string or as nullopt.
 */
#include "device_client.h"

#include <ws2tcpip.h>

namespace devicetest {

namespace {

// Lays out "<", 0xC3, the code, four address bytes, two length bytes, the payload, a check byte
// and ">". That is 11 bytes around the payload, which starts at offset 9; the parsing code relies
// on both numbers.
std::string Frame(unsigned char code, std::uint32_t address, const std::string& payload)
{
    std::string f = "<\xC3";
    f.push_back(static_cast<char>(code));
    // Low byte first: 0x59000001 goes out as 01 00 00 59.
    for (int i = 0; i < 4; ++i)
        f.push_back(static_cast<char>(address >> (8 * i)));
    // Also low byte first, so 300 goes out as 2C 01. The readers below count 12 bits of it, so a
    // payload reads back up to 4095 bytes.
    f.push_back(static_cast<char>(payload.size() & 0xFF));
    f.push_back(static_cast<char>(payload.size() >> 8));
    f += payload;
    // The closing ">" is not in f yet, so it is folded in here. That makes the XOR over the
    // finished frame 0, which PayloadOf tests.
    f.push_back(static_cast<char>(XorOf(f) ^ '>'));
    f.push_back('>');
    return f;
}

// A frame's payload when the bytes are one frame whose bytes XOR to 0.
std::optional<std::string> PayloadOf(const std::string& frame)
{
    // The size test comes first because the later ones index into the frame.
    if (frame.size() < 11 || frame[0] != '<' || static_cast<unsigned char>(frame[1]) != 0xC3 || frame.back() != '>')
        return std::nullopt;
    // The top four bits of the second length byte do not count: bytes 01 80 mean length 1, hence a
    // 12-byte frame.
    const std::size_t length = static_cast<unsigned char>(frame[7]) | (static_cast<unsigned char>(frame[8]) & 0x0F) << 8;
    // The size must match exactly, so stray bytes behind the frame make it invalid here, though
    // BinaryReplyComplete tolerates them.
    if (frame.size() != length + 11 || XorOf(frame) != 0)
        return std::nullopt;
    return frame.substr(9, length);
}

sockaddr_in Endpoint(const char* address, std::uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, address, &a.sin_addr);
    return a;
}

// Also true once the peer has closed, as recv then returns at once. A select error counts as not
// readable, the same as a time-out.
bool Readable(SOCKET s, std::chrono::milliseconds wait)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    const long ms = static_cast<long>(wait.count());
    // Whole seconds and the rest in microseconds: 2500 ms becomes 2 s and 500000 us.
    timeval t{ms / 1000, (ms % 1000) * 1000};
    return select(0, &set, nullptr, nullptr, &t) > 0;
}

} // namespace

unsigned char XorOf(const std::string& bytes)
{
    unsigned char x = 0;
    for (char c : bytes)
        x ^= static_cast<unsigned char>(c);
    return x;
}

// A ">" ahead of the first "<" does not count, so "x>y<A" is still incomplete.
bool AsciiReplyComplete(const std::string& bytes)
{
    const std::size_t start = bytes.find('<');
    return start != std::string::npos && bytes.find('>', start) != std::string::npos;
}

std::string FromFrameStart(const std::string& bytes)
{
    const std::size_t start = bytes.find('<');
    // Without a "<" the result is empty, which keeps BinaryReplyComplete waiting.
    return start == std::string::npos ? std::string() : bytes.substr(start);
}

bool BinaryReplyComplete(const std::string& bytes)
{
    const std::string f = FromFrameStart(bytes);
    if (f.size() < 11)
        return false;
    const std::size_t length = static_cast<unsigned char>(f[7]) | (static_cast<unsigned char>(f[8]) & 0x0F) << 8;
    // More bytes than the frame needs are accepted, as one receive may bring them along. Neither
    // 0xC3 nor the check byte is looked at here.
    return f.size() >= length + 11;
}

std::string RoutingRequest(int board, unsigned char code, std::uint32_t address, const std::string& payload)
{
    // Boards above 320 are renumbered from 1 and get another top byte: 325 gives 0x57000005, while
    // 3 gives 0x59000003.
    const std::uint32_t route = board > 320 ? static_cast<std::uint32_t>(board - 320) | 0x57000000u
                                            : static_cast<std::uint32_t>(board) | 0x59000000u;
    return Frame(0xFE, route, Frame(code, address, payload));
}

std::optional<std::string> InnerOf(const std::string& routingReply)
{
    const std::optional<std::string> outer = PayloadOf(routingReply);
    if (!outer)
        return std::nullopt;
    // Returns the inner frame whole, with brackets and check byte; its payload is extracted just
    // to prove it well formed. Stray bytes before the reply must be cut off first, since the outer
    // frame has to start at "<".
    return PayloadOf(*outer) ? outer : std::nullopt;
}

TcpClient::TcpClient()
{
    WSADATA wsa;
    // Winsock counts its startups per process, so each client pairs its own with the WSACleanup in
    // its destructor.
    WSAStartup(MAKEWORD(2, 2), &wsa);
}

TcpClient::~TcpClient()
{
    if (socket_ != INVALID_SOCKET)
        closesocket(socket_);
    WSACleanup();
}

bool TcpClient::Connect(const char* address)
{
    socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    const sockaddr_in peer = Endpoint(address, kPort);
    return socket_ != INVALID_SOCKET && connect(socket_, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0;
}

bool TcpClient::Send(const std::string& bytes)
{
    return send(socket_, bytes.data(), static_cast<int>(bytes.size()), 0) == static_cast<int>(bytes.size());
}

// An empty result has two meanings: with closed left alone the wait ran out, with closed set the
// connection ended or failed.
std::string TcpClient::ReadSome(std::chrono::milliseconds wait, bool* closed)
{
    if (!Readable(socket_, wait))
        return {};
    char buffer[4096];
    const int n = recv(socket_, buffer, sizeof buffer, 0);
    if (n <= 0) {
        *closed = true;
        return {};
    }
    // Counts only receives that brought data, so a test can tell in how many pieces a reply
    // arrived.
    ++receives_;
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::string TcpClient::Exchange(const std::string& request)
{
    // Reset so that Receives() speaks of this exchange alone.
    receives_ = 0;
    return Send(request) ? ReadUntil(AsciiReplyComplete) : std::string();
}

std::string TcpClient::ExchangeBinary(const std::string& request)
{
    receives_ = 0;
    return Send(request) ? ReadUntil(BinaryReplyComplete) : std::string();
}

bool TcpClient::PeerClosed(std::chrono::milliseconds wait)
{
    const auto end = std::chrono::steady_clock::now() + wait;
    bool closed = false;
    // Data still arriving before the close is read and dropped, each pass waiting only for the
    // time that is left.
    while (!closed && std::chrono::steady_clock::now() < end)
        ReadSome(std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()), &closed);
    return closed;
}

UdpClient::UdpClient()
{
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    socket_ = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    // Port 0 lets the system pick a free port. Binding here means LocalPeer has a real port even
    // before the first send.
    const sockaddr_in local = Endpoint("127.0.0.1", 0);
    bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local);
}

UdpClient::~UdpClient()
{
    closesocket(socket_);
    WSACleanup();
}

bool UdpClient::SendTo(const char* address, const std::string& bytes)
{
    const sockaddr_in peer = Endpoint(address, kPort);
    return sendto(socket_, bytes.data(), static_cast<int>(bytes.size()), 0, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) ==
           static_cast<int>(bytes.size());
}

std::optional<std::string> UdpClient::Receive(std::string* from, std::chrono::milliseconds wait)
{
    if (!Readable(socket_, wait))
        return std::nullopt;
    char buffer[4096];
    sockaddr_in sender{};
    int length = sizeof sender;
    const int n = recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&sender), &length);
    // Zero is a valid empty datagram, unlike on TCP, so only a negative count is a failure. A
    // datagram larger than the buffer fails too.
    if (n < 0)
        return std::nullopt;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &sender.sin_addr, text, sizeof text);
    *from = std::string(text) + ":" + std::to_string(ntohs(sender.sin_port));
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::string UdpClient::LocalPeer() const
{
    sockaddr_in local{};
    int length = sizeof local;
    getsockname(socket_, reinterpret_cast<sockaddr*>(&local), &length);
    // Same form as the sender text from Receive, so the two can be compared.
    return "127.0.0.1:" + std::to_string(ntohs(local.sin_port));
}

SerialClient::~SerialClient()
{
    if (port_ != INVALID_HANDLE_VALUE)
        CloseHandle(port_);
}

bool SerialClient::Open(const std::string& port)
{
    // The device prefix is needed for COM10 and above. Widening byte by byte is enough for ASCII
    // port names.
    const std::wstring path = L"\\\\.\\" + std::wstring(port.begin(), port.end());
    port_ = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (port_ == INVALID_HANDLE_VALUE)
        return false;
    DCB line{};
    // GetCommState needs the size filled in. Starting from the current state keeps the settings
    // not assigned below.
    line.DCBlength = sizeof line;
    if (!GetCommState(port_, &line))
        return false;
    line.BaudRate = CBR_115200;
    line.ByteSize = 8;
    line.Parity = NOPARITY;
    line.StopBits = ONESTOPBIT;
    line.fBinary = TRUE;
    // This combination makes a read return at once with whatever is already waiting.
    COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 0};
    return SetCommState(port_, &line) && SetCommTimeouts(port_, &timeouts) &&
           PurgeComm(port_, PURGE_RXCLEAR | PURGE_TXCLEAR);
}

bool SerialClient::Write(const std::string& bytes)
{
    OVERLAPPED o{};
    o.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD written = 0;
    BOOL ok = WriteFile(port_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, &o);
    // On an overlapped handle a pending write is normal. Waiting for it here also keeps the
    // OVERLAPPED and its event alive until the system is done with them.
    if (!ok && GetLastError() == ERROR_IO_PENDING)
        ok = GetOverlappedResult(port_, &o, &written, TRUE);
    CloseHandle(o.hEvent);
    return ok && written == bytes.size();
}

// Polls the port as the program does: what is waiting, then a short sleep.
std::string SerialClient::ReadUntil(bool (*complete)(const std::string&), std::chrono::milliseconds wait)
{
    std::string bytes;
    const auto end = std::chrono::steady_clock::now() + wait;
    while (!complete(bytes) && std::chrono::steady_clock::now() < end) {
        DWORD errors = 0;
        COMSTAT status{};
        // Fills in the number of waiting bytes and clears a line error that would otherwise stop
        // further transfers.
        ClearCommError(port_, &errors, &status);
        if (status.cbInQue == 0) {
            Sleep(1);
            continue;
        }
        char buffer[256];
        OVERLAPPED o{};
        o.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        DWORD got = 0;
        // Asks for no more than is waiting, so the read need not wait for more: 600 queued bytes
        // come as 256, 256 and 88.
        const DWORD want = status.cbInQue < sizeof buffer ? status.cbInQue : sizeof buffer;
        BOOL ok = ReadFile(port_, buffer, want, &got, &o);
        if (!ok && GetLastError() == ERROR_IO_PENDING)
            ok = GetOverlappedResult(port_, &o, &got, TRUE);
        CloseHandle(o.hEvent);
        if (ok)
            bytes.append(buffer, got);
    }
    return bytes;
}

} // namespace devicetest
