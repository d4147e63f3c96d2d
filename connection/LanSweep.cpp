#include <winsock2.h>
#include <iphlpapi.h>

#include "connection/LanSweep.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "connection/TZQCONNECTCONIFG.h"
#include "device/EthernetPort.h"

namespace {

constexpr int kMacBytes = 6;

// The sweep's shared table: written by the probe threads under the lock,
// read by the sweep thread once they have all ended.
struct SweepTable {
    ArpEntry entries[kSweepAddresses];
    int count = 0;
    ULONG source = 0;
    CRITICAL_SECTION lock;
};
SweepTable g_sweep;

bool SendArpProbe(ULONG destination, ULONG source, unsigned char* mac)
{
    ULONG hardware[2] = {};
    ULONG length = kMacBytes;
    if (::SendARP(destination, source, hardware, &length) != NO_ERROR || length != kMacBytes)
        return false;
    std::memcpy(mac, hardware, kMacBytes);
    return true;
}

} // namespace

LanSweepSeams ProductSweepSeams()
{
    return LanSweepSeams{&SendArpProbe, &GetLocalIpAddress};
}

LanSweepSeams& SweepSeams()
{
    static LanSweepSeams seams = ProductSweepSeams();
    return seams;
}

std::optional<std::string> GetLocalIpAddress()
{
    char hostName[256] = {};
    if (::gethostname(hostName, sizeof hostName - 1) != 0)
        return std::nullopt;
    const hostent* host = ::gethostbyname(hostName);
    if (!host || host->h_addrtype != AF_INET || !host->h_addr_list || !host->h_addr_list[0])
        return std::nullopt;
    const auto* octets = reinterpret_cast<const unsigned char*>(host->h_addr_list[0]);
    char dotted[16] = {};
    std::snprintf(dotted, sizeof dotted, "%u.%u.%u.%u", octets[0], octets[1], octets[2], octets[3]);
    return std::string(dotted);
}

std::string SweepPrefix(std::string_view localAddress)
{
    const size_t lastDot = localAddress.rfind('.');
    return std::string(localAddress.substr(0, lastDot == std::string_view::npos ? 0 : lastDot)) + ".";
}

bool IsKnownGreeting(const char* greeting)
{
    const std::string_view bytes(greeting, kGreetingBufferSize);
    return bytes.find(kGreetingHandshake) != std::string_view::npos ||
           bytes.find(kGreetingMakerHost) != std::string_view::npos;
}

DWORD WINAPI ArpProbeThreadProc(LPVOID parameter)
{
    const char* address = static_cast<const char*>(parameter);
    const ULONG destination = ::inet_addr(address);
    unsigned char mac[kMacBytes] = {};
    if (SweepSeams().arpProbe(destination, g_sweep.source, mac)) {
        ::EnterCriticalSection(&g_sweep.lock);
        if (g_sweep.count < kSweepAddresses) {
            ArpEntry& entry = g_sweep.entries[g_sweep.count++];
            std::memset(entry.address, 0, sizeof entry.address);
            std::strncpy(entry.address, address, sizeof entry.address - 1);
            std::memcpy(entry.mac, mac, kMacBytes);
        }
        ::LeaveCriticalSection(&g_sweep.lock);
    }
    return ::ntohl(destination) & 0xFF;
}

int ProbeSubnet(const std::string& prefix, ULONG source, ArpEntry* out)
{
    ::InitializeCriticalSection(&g_sweep.lock);
    g_sweep.count = 0;
    g_sweep.source = source;

    std::vector<std::string> addresses(kSweepAddresses);
    std::vector<HANDLE> threads;
    for (int i = 1; i <= kSweepAddresses; ++i) {
        addresses[i - 1] = prefix + std::to_string(i);
        if (HANDLE thread = ::CreateThread(nullptr, 0, &ArpProbeThreadProc, addresses[i - 1].data(), 0, nullptr))
            threads.push_back(thread);
    }
    for (size_t first = 0; first < threads.size(); first += MAXIMUM_WAIT_OBJECTS) {
        const DWORD group = static_cast<DWORD>(std::min<size_t>(MAXIMUM_WAIT_OBJECTS, threads.size() - first));
        ::WaitForMultipleObjects(group, threads.data() + first, TRUE, INFINITE);
    }
    for (HANDLE thread : threads)
        ::CloseHandle(thread);
    ::DeleteCriticalSection(&g_sweep.lock);

    int count = 0;
    for (int i = 0; i < g_sweep.count; ++i) {
        const ArpEntry& entry = g_sweep.entries[i];
        const bool seen = std::any_of(out, out + count, [&](const ArpEntry& earlier) {
            return std::strcmp(earlier.address, entry.address) == 0;
        });
        if (!seen)
            out[count++] = entry;
    }
    return count;
}

DWORD WINAPI LanSweepThreadProc(LPVOID parameter)
{
    auto* dialog = static_cast<CTZQCONNECTCONIFG*>(parameter);
    const HWND window = dialog->GetSafeHwnd();
    auto entries = std::make_unique<ArpEntry[]>(kSweepAddresses);
    int count = 0;
    dialog->SweepLocalSubnet(entries.get(), &count);
    ::SendMessageW(window, WM_LAN_SWEEP_FINISHED, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(entries.get()));
    return 0;
}
