#pragma once
// The waits and attempt counts of the device link, in one place. The program
// uses the defaults; tests shorten them through DeviceLinkTimings() (and put
// them back with LinkTimingsScope) so that time-outs do not take minutes.

#include <windows.h>

struct LinkTimings {
    // Ethernet (TCP and UDP).
    int ethernetReceiveAttempts = 6;
    DWORD ethernetReadableWaitMs = 15000;  // per attempt, before the receive
    DWORD tcpExchangeTimeoutMs = 10000;    // send and receive during exchanges
    DWORD udpReceiveTimeoutMs = 2000;
    DWORD tcpConnectWaitMs = 2000;         // for the non-blocking connect
    DWORD tcpConnectTimeoutMs = 1000;      // socket time-outs after connecting
    DWORD probeConnectTimeoutMs = 5000;    // socket time-outs of a search probe
    DWORD probeGreetingTimeoutMs = 6000;   // the greeting receive of a probe
    // After an exchange without a whole reply, the next request waits until
    // the rest of that reply has stopped coming (quiet this long), at most
    // the limit.
    DWORD ethernetDrainQuietMs = 100;
    DWORD ethernetDrainLimitMs = 3000;

    // Serial port.
    int serialPolls = 18001;
    DWORD serialPollSleepMs = 1;
    DWORD serialAfterWriteMs = 2;
    // A write may take its bytes' time at the line's rate and this much
    // more; a line that flow control holds longer fails the exchange.
    DWORD serialWriteSlackMs = 1000;

    // USB HID.
    unsigned hidMaxReads = 1000;
    DWORD hidReportWaitMs = 10;            // one report read before it counts as empty
    DWORD hidPollSleepMs = 1;
    DWORD hidAfterWriteMs = 2;
    // After an exchange without a whole reply, the next request waits until
    // no report has come for this long, at most the limit.
    DWORD hidDrainQuietMs = 100;
    DWORD hidDrainLimitMs = 3000;

    // Shutdown: how long the application waits for the warp-generation
    // thread to end before it frees the grids.
    DWORD warpThreadStopWaitMs = 30000;
};

// The timings in force (process-wide; change them only while no exchange runs).
LinkTimings& DeviceLinkTimings();

// Replaces the timings for its lifetime, then restores the previous ones.
class LinkTimingsScope {
public:
    explicit LinkTimingsScope(const LinkTimings& timings);
    ~LinkTimingsScope();

    LinkTimingsScope(const LinkTimingsScope&) = delete;
    LinkTimingsScope& operator=(const LinkTimingsScope&) = delete;

private:
    LinkTimings m_previous;
};
