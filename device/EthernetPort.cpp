/*
 * Carries device requests over a TCP or UDP socket and collects each reply until its framing is
 * complete. A connect or open call starts the network library, makes the socket and sets
 * m_connected, without which an exchange is refused; Close undoes all of it. Each exchange first
 * throws away leftover input, then sends, then feeds the received pieces to a ReplyAssembler. The
 * socket, the peer address, the cached time-outs and the failure flag are shared between calls
 * without a lock here, so the caller must run one exchange at a time.
 */
#include <winsock2.h>

#include "device/EthernetPort.h"

#include <algorithm>

#include "device/LinkTimings.h"
#include "device/ReplyFraming.h"
#include "device/ResultWords.h"
#include "framework/DebugOutput.h"
#include "framework/Encoding.h"

namespace {

timeval Interval(DWORD milliseconds)
{
    timeval interval{};
    interval.tv_sec = static_cast<long>(milliseconds / 1000);
    // The remainder is turned into microseconds: 1500 ms becomes 1 s and 500000 us.
    interval.tv_usec = static_cast<long>(milliseconds % 1000) * 1000;
    return interval;
}

bool WaitWritable(SOCKET socket, DWORD milliseconds)
{
    fd_set writable;
    FD_ZERO(&writable);
    FD_SET(socket, &writable);
    timeval interval = Interval(milliseconds);
    return ::select(0, nullptr, &writable, nullptr, &interval) > 0;
}

void WaitReadable(SOCKET socket, DWORD milliseconds)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    timeval interval = Interval(milliseconds);
    ::select(0, &readable, nullptr, nullptr, &interval);
}

} // namespace

CEthernetPort::CEthernetPort() = default;

// Skips the system call when the cached value already matches. The cache changes only after
// setsockopt succeeds, so a refused time-out is tried again at the next call. Any option other
// than SO_RCVTIMEO is counted as the send time-out.
bool CEthernetPort::SetTimeout(int option, DWORD milliseconds)
{
    DWORD& current = option == SO_RCVTIMEO ? m_receiveTimeoutMs : m_sendTimeoutMs;
    if (current == milliseconds)
        return true;
    if (::setsockopt(m_socket, SOL_SOCKET, option, reinterpret_cast<const char*>(&milliseconds), sizeof(milliseconds)) != 0)
        return false;
    current = milliseconds;
    return true;
}

void CEthernetPort::NewSocket(int type, int protocol)
{
    // Closing the earlier socket here keeps a second connect or open from leaking its handle.
    if (m_socket != INVALID_SOCKET)
        ::closesocket(m_socket);
    m_socket = ::socket(AF_INET, type, protocol);
    // A new socket waits without limit until told otherwise, and holds
    // nothing of an earlier exchange.
    m_receiveTimeoutMs = 0;
    m_sendTimeoutMs = 0;
    m_lastExchangeFailed = false;
}

CEthernetPort::~CEthernetPort()
{
    Close();
}

bool CEthernetPort::StartNetwork(WORD version)
{
    WSADATA data{};
    if (::WSAStartup(version, &data) != 0)
        return false;
    // The library may settle on another version than the one asked for. That start is ended at
    // once and not counted, since Close calls WSACleanup once for each counted use.
    if (data.wVersion != version) {
        ::WSACleanup();
        return false;
    }
    ++m_networkUses;
    return true;
}

bool CEthernetPort::CreateTcpSocket(DWORD timeoutMs)
{
    NewSocket(SOCK_STREAM, IPPROTO_TCP);
    if (m_socket == INVALID_SOCKET)
        return false;
    return SetTimeout(SO_SNDTIMEO, timeoutMs) && SetTimeout(SO_RCVTIMEO, timeoutMs);
}

void CEthernetPort::FillPeerAddress()
{
    m_peerPort = ::htons(kDevicePort);
    m_peerAddress = ::inet_addr(Encoding::ToUtf8(m_host));
}

sockaddr_in CEthernetPort::Peer() const
{
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = m_peerPort;
    peer.sin_addr.s_addr = m_peerAddress;
    return peer;
}

void CEthernetPort::SetBlocking(bool blocking)
{
    u_long nonBlocking = blocking ? 0 : 1;
    ::ioctlsocket(m_socket, FIONBIO, &nonBlocking);
}

bool CEthernetPort::ConnectNonBlocking()
{
    SetBlocking(false);
    FillPeerAddress();
    const sockaddr_in peer = Peer();
    // On a non-blocking socket connect normally reports an error while the attempt is still under
    // way, so the error is not examined and the wait below decides.
    if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) == 0)
        return true;
    if (!WaitWritable(m_socket, DeviceLinkTimings().tcpConnectWaitMs))
        return false;
    // Being writable is not taken as proof: SO_ERROR holds the outcome of the attempt, and only 0
    // counts as connected.
    int error = 0;
    int size = sizeof(error);
    return ::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) == 0 && error == 0;
}

int CEthernetPort::ConnectTcp()
{
    if (!StartNetwork(MAKEWORD(1, 1)) || !CreateTcpSocket(DeviceLinkTimings().tcpConnectTimeoutMs))
        return 0;
    if (ConnectNonBlocking())
        m_connected = 1;
    // The exchanges rely on a blocking socket, because the send and receive time-outs have no
    // effect on a non-blocking one.
    SetBlocking(true);
    return m_connected;
}

// `buffer` must have room for kGreetingBufferSize bytes. The greeting is optional: the result of
// recv is ignored, so a device that stays silent still counts as connected once the time-out has
// passed.
int CEthernetPort::ConnectTcpWithGreeting(char* buffer)
{
    if (!StartNetwork(MAKEWORD(1, 1)) || !CreateTcpSocket(DeviceLinkTimings().probeConnectTimeoutMs))
        return 0;
    if (ConnectNonBlocking()) {
        m_connected = 1;
        SetTimeout(SO_RCVTIMEO, DeviceLinkTimings().probeGreetingTimeoutMs);
        // Must come before recv, which would otherwise return at once instead of waiting for the
        // greeting.
        SetBlocking(true);
        ::recv(m_socket, buffer, kGreetingBufferSize, 0);
    }
    SetBlocking(true);
    return m_connected;
}

int CEthernetPort::OpenUdp()
{
    if (!StartNetwork(MAKEWORD(2, 2)))
        return 0;
    NewSocket(SOCK_DGRAM, IPPROTO_UDP);
    if (m_socket == INVALID_SOCKET)
        return 0;
    FillPeerAddress();
    // UDP has no handshake, so this says only that a socket exists, not that a device is there.
    m_connected = 1;
    return 1;
}

// May be called repeatedly: the handle and the use count are reset, so a second call, or the
// destructor after it, releases nothing twice.
int CEthernetPort::Close()
{
    if (m_socket != INVALID_SOCKET) {
        ::closesocket(m_socket);
        m_socket = INVALID_SOCKET;
        m_receiveTimeoutMs = 0;
        m_sendTimeoutMs = 0;
    }
    // Only the uses this object started are ended, so that other users of
    // the network library in the process keep theirs.
    for (; m_networkUses > 0; --m_networkUses)
        ::WSACleanup();
    m_connected = 0;
    return 1;
}

int CEthernetPort::SendRequest(const char* request, int length)
{
    if (!m_useUdp)
        return ::send(m_socket, request, length, 0) == SOCKET_ERROR ? CMD_ERROR : 0;
    // Every datagram is checked: a lost piece is a failed send.
    const sockaddr_in peer = Peer();
    for (int offset = 0; offset < length; offset += kUdpDatagramSize) {
        // The last piece is what remains: a request 10 bytes longer than two full datagrams goes
        // out as two full ones and one of 10.
        const int piece = std::min(kUdpDatagramSize, length - offset);
        if (::sendto(m_socket, request + offset, piece, 0, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer))
            == SOCKET_ERROR)
            return CMD_ERROR;
    }
    return 0;
}

// Reads until nothing arrives for `quietMs` or `limitMs` has passed. With `quietMs` 0 it only
// polls, so a clean line costs no waiting.
void CEthernetPort::DropPendingBytes(DWORD quietMs, DWORD limitMs)
{
    char scrap[kReplyBufferSize];
    const DWORD start = ::GetTickCount();
    do {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(m_socket, &readable);
        timeval interval = Interval(quietMs);
        if (::select(0, &readable, nullptr, nullptr, &interval) <= 0)
            return;
        // A closed or failed socket is the next exchange's to report.
        if (::recv(m_socket, scrap, sizeof(scrap), 0) <= 0)
            return;
    } while (::GetTickCount() - start < limitMs);
}

// Returns what recv gives: a byte count, 0 when a TCP peer has closed, or a negative value on an
// error or time-out.
int CEthernetPort::ReceiveOnce(char* buffer, int size, bool traced)
{
    // The exchange's time-outs hold from the first exchange on; the socket
    // keeps them, so only a change is set.
    const LinkTimings& timings = DeviceLinkTimings();
    if (!m_useUdp) {
        SetTimeout(SO_RCVTIMEO, timings.tcpExchangeTimeoutMs);
        SetTimeout(SO_SNDTIMEO, timings.tcpExchangeTimeoutMs);
        if (traced)
            ::OutputDebugStringA("recv START =====\n");
        const int received = ::recv(m_socket, buffer, size, 0);
        if (traced)
            ::OutputDebugStringA("recv END =====\n");
        return received;
    }
    SetTimeout(SO_RCVTIMEO, timings.udpReceiveTimeoutMs);
    // The reply's sender becomes the peer of the next request.
    sockaddr_in sender = Peer();
    int senderSize = sizeof(sender);
    const int received = ::recvfrom(m_socket, buffer, size, 0, reinterpret_cast<sockaddr*>(&sender), &senderSize);
    // Only a datagram with content moves the peer; after a time-out the next request still goes to
    // the old one.
    if (received > 0) {
        m_peerAddress = sender.sin_addr.s_addr;
        m_peerPort = sender.sin_port;
    }
    return received;
}

int CEthernetPort::Kestrovan_Ethernet_RW(const char* request, int length, unsigned char* reply, int capacity)
{
    if (!m_connected)
        return CMD_NOT_CONNECTED;
    const LinkTimings& timings = DeviceLinkTimings();
    // Bytes still arriving for an earlier request must not answer this one.
    DropPendingBytes(m_lastExchangeFailed ? timings.ethernetDrainQuietMs : 0, timings.ethernetDrainLimitMs);
    // Set before sending so that every early return below leaves the exchange marked as failed;
    // only a complete reply clears it. The next exchange then waits for a quiet line instead of
    // just polling, as the late reply may still be on its way.
    m_lastExchangeFailed = true;
    ReplyAssembler assembler(FramingOfRequest(request, length), reply, capacity);
    if (SendRequest(request, length) != 0)
        return CMD_ERROR;

    char received[kReplyBufferSize];
    // Each trace line costs a look-up of the monitor even when none runs, so
    // the exchange asks once whether anything listens.
    const bool traced = IsDebugOutputWatched();
    for (int attempt = 0; attempt < timings.ethernetReceiveAttempts; ++attempt) {
        if (traced)
            ::OutputDebugStringA("select START =====\n");
        // The outcome of this wait is not used: if nothing came, the receive below waits for its
        // own time-out and reports the failure.
        WaitReadable(m_socket, timings.ethernetReadableWaitMs);
        if (traced)
            ::OutputDebugStringA("select  END =====\n");
        const int count = ReceiveOnce(received, sizeof(received), traced);
        if (count <= 0) {
            CString trace;
            trace.Format(L"recv返回%d\n", count);
            ::OutputDebugStringW(trace);
            return CMD_TIMEOUT;
        }
        switch (assembler.Feed(reinterpret_cast<const unsigned char*>(received), count)) {
        case ReplyAssembler::State::Complete:
            m_lastExchangeFailed = false;
            return assembler.Count();
        case ReplyAssembler::State::Overflow:
            return CMD_BAD_FRAME;
        // Each received piece uses up one attempt, so a reply split into more pieces than
        // ethernetReceiveAttempts ends as CMD_TIMEOUT even while bytes keep coming.
        case ReplyAssembler::State::Incomplete:
            break;
        }
    }
    return CMD_TIMEOUT;
}
