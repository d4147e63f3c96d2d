#pragma once
// The Ethernet transport: TCP or UDP to port 62452 of one IPv4 address.
// Kestrovan_Ethernet_RW sends one request and collects the reply until it is
// complete by the request's framing, within a bounded number of receives.

#include <windows.h>

#include "device/ReplyFraming.h"
#include "framework/String.h"

constexpr unsigned short kDevicePort = 62452;
// Largest UDP datagram the transport sends; longer requests go in pieces.
constexpr int kUdpDatagramSize = 1024;
// Room a search probe's greeting buffer must have.
constexpr int kGreetingBufferSize = 1024;

class CEthernetPort {
public:
    CEthernetPort();
    ~CEthernetPort();

    CEthernetPort(const CEthernetPort&) = delete;
    CEthernetPort& operator=(const CEthernetPort&) = delete;

    // The connected flag after a TCP connection attempt to m_host.
    int ConnectTcp();
    // A search probe: the connected flag, with the processor's first message
    // (at most 1024 bytes) read into buffer.
    int ConnectTcpWithGreeting(char* buffer);
    // 1 when the UDP socket is ready; no datagram is exchanged yet.
    int OpenUdp();
    // Closes the socket and ends this object's use of the network library;
    // harmless on a closed transport. Returns 1.
    int Close();

    // Sends `length` request bytes and collects the reply into `reply`, a
    // buffer of `capacity` bytes. Returns the reply length, or
    // CMD_NOT_CONNECTED, CMD_ERROR (send failed), CMD_TIMEOUT (no complete
    // reply, or a receive that brought nothing) or CMD_BAD_FRAME (a reply
    // that does not fit the buffer).
    int Kestrovan_Ethernet_RW(const char* request, int length, unsigned char* reply, int capacity = kReplyBufferSize);

    // Dotted-decimal IPv4 address of the processor (no name lookup).
    CString m_host;
    // 1 while the link is usable.
    int m_connected = 0;
    // 1 for UDP datagrams, 0 for TCP; set before opening.
    int m_useUdp = 0;

private:
    bool StartNetwork(WORD version);
    // Closes any socket and opens a new one of this type.
    void NewSocket(int type, int protocol);
    bool CreateTcpSocket(DWORD timeoutMs);
    // Sets SO_RCVTIMEO or SO_SNDTIMEO unless the socket already has it.
    bool SetTimeout(int option, DWORD milliseconds);
    void FillPeerAddress();
    struct sockaddr_in Peer() const;
    // Starts a non-blocking connect and waits for it; true when it succeeded.
    bool ConnectNonBlocking();
    int SendRequest(const char* request, int length);
    // Reads and drops what the socket holds until nothing arrives for
    // `quietMs` (0: only what is there now), for at most about `limitMs`.
    void DropPendingBytes(DWORD quietMs, DWORD limitMs);
    // One receive into buffer: the byte count, or 0 / negative on failure;
    // `traced` writes the receive's debugger lines around it.
    int ReceiveOnce(char* buffer, int size, bool traced);
    void SetBlocking(bool blocking);

    // A Winsock SOCKET; kept as its integer type so that this header does
    // not need winsock2.h before every windows.h of its includers.
    UINT_PTR m_socket = ~static_cast<UINT_PTR>(0);
    // IPv4 address and port of the peer, in network byte order.
    ULONG m_peerAddress = 0;
    USHORT m_peerPort = 0;
    // The socket's receive and send time-outs as last set (0: none).
    DWORD m_receiveTimeoutMs = 0;
    DWORD m_sendTimeoutMs = 0;
    // Network-library uses this object has started and not yet ended.
    int m_networkUses = 0;
    // The last exchange ended without a whole reply: the rest of that reply
    // may still be on its way.
    bool m_lastExchangeFailed = false;
};
