#pragma once
// The address sweep of the LAN device search: an ARP request to every address
// of the PC's /24 network, one thread per address, then a TCP greeting check
// of every address that answered. The sweep runs on a thread of its own,
// started by the connection dialog once it has disabled itself, and reaches
// the dialog only through the message below, because window objects belong
// to the thread that made them.

#include <windows.h>

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

// One address that answered the ARP request.
struct ArpEntry {
    char address[16];
    unsigned char mac[6];
};

constexpr int kSweepAddresses = 254;
// The entry count of a sweep that could not start (no local address).
constexpr int kSweepNotRun = -1;

// Sent when it ends: wParam the number of entries (or kSweepNotRun), lParam
// the ArpEntry array; the dialog lists them and enables itself and its owner
// again.
constexpr UINT WM_LAN_SWEEP_FINISHED = WM_USER + 1102;

// A greeting that holds either text comes from one of the maker's processors.
constexpr const char* kGreetingHandshake = "RMVR1408";
constexpr const char* kGreetingMakerHost = "www.kestrova.example";

// How the sweep asks the network, replaceable by tests: Wine does not carry
// out ARP requests, and a test machine's own address is not one to sweep.
struct LanSweepSeams {
    // The ARP request for destination from source (IPv4, network order):
    // true with the six MAC bytes when the address answered.
    bool (*arpProbe)(ULONG destination, ULONG source, unsigned char* mac);
    // The first address of the PC's host name as dotted text.
    std::optional<std::string> (*localIpAddress)();
};
LanSweepSeams& SweepSeams();
// The seams the program uses (SendARP and the host name's address).
LanSweepSeams ProductSweepSeams();

// The first address of the PC's host name as dotted text; nothing when the
// host name has none.
std::optional<std::string> GetLocalIpAddress();
// The first three octets of a dotted address with their dots ("10.1.2.").
std::string SweepPrefix(std::string_view localAddress);
// Whether a greeting of kGreetingBufferSize bytes names one of the maker's
// processors; the bytes need no terminator.
bool IsKnownGreeting(const char* greeting);

// The thread of one address: ARP request, and an entry when it answered.
// Its argument is the probe task ProbeSubnet made for it, which it frees.
DWORD WINAPI ArpProbeThreadProc(LPVOID task);
// The sweep thread; its argument is the connection dialog, which is disabled
// and searching while it runs.
DWORD WINAPI LanSweepThreadProc(LPVOID dialog);

// Every address of the prefix's /24 network that answers the ARP request,
// without duplicates, in the order the answers came. Nothing when the
// local address is missing. Once `stop` is set it starts no more requests
// and waits for none (each can take seconds): those answered by then.
int ProbeSubnet(const std::string& prefix, ULONG source, ArpEntry* out, const std::atomic<bool>& stop);
