/*
 * Sweeps the local subnet with one ARP request per address and collects the hosts that answer.
 * LanSweepThreadProc runs on the sweep's own thread and calls into the dialog, which gets the
 * local address through SweepSeams and hands its prefix to ProbeSubnet. That starts a thread per
 * address; they share one SweepProbes, add answers under its lock and count themselves out, and
 * the last hold released sets the event ProbeSubnet waits for. The finished table goes to the
 * dialog's window by SendMessage.
 */
#include <winsock2.h>
#include <iphlpapi.h>

#include "connection/LanSweep.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "connection/TZQCONNECTCONIFG.h"
#include "device/EthernetPort.h"

namespace {

constexpr int kMacBytes = 6;
// How often a sweep waiting for its probes looks whether it is to stop.
constexpr DWORD kStopPollMs = 50;

// What a sweep shares with its probe threads. A sweep that stops leaves the
// probes still waiting for their answer behind; the last one to end frees
// this.
struct SweepProbes {
    SweepProbes() : allEnded(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~SweepProbes() { ::CloseHandle(allEnded); }
    SweepProbes(const SweepProbes&) = delete;
    SweepProbes& operator=(const SweepProbes&) = delete;

    // Ends one hold on the sweep: a probe thread's, or the sweep's own
    // while it starts them.
    void EndOne()
    {
        std::lock_guard<std::mutex> hold(lock);
        if (--running == 0)
            ::SetEvent(allEnded);
    }

    ULONG source = 0;
    std::mutex lock;
    std::vector<ArpEntry> answered;
    // Starts at 1 for the sweep itself; otherwise a first probe ending early would reach 0 and set
    // the event while others are still being started.
    int running = 1;
    HANDLE allEnded;
};

struct ProbeTask {
    std::shared_ptr<SweepProbes> probes;
    std::string address;
};

// Until every probe has ended, or the sweep is to stop.
void WaitForProbes(const SweepProbes& probes, const std::atomic<bool>& stop)
{
    while (!stop)
        if (::WaitForSingleObject(probes.allEnded, kStopPollMs) == WAIT_OBJECT_0)
            return;
}

bool SendArpProbe(ULONG destination, ULONG source, unsigned char* mac)
{
    // SendARP writes through a ULONG pointer, so the buffer is two ULONGs; only the first 6 of
    // their 8 bytes are the address.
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
    // The view spans the whole buffer, so a match after a zero byte is found too; the caller must
    // pass the full kGreetingBufferSize bytes.
    const std::string_view bytes(greeting, kGreetingBufferSize);
    return bytes.find(kGreetingHandshake) != std::string_view::npos ||
           bytes.find(kGreetingMakerHost) != std::string_view::npos;
}

DWORD WINAPI ArpProbeThreadProc(LPVOID parameter)
{
    const std::unique_ptr<ProbeTask> task(static_cast<ProbeTask*>(parameter));
    SweepProbes& probes = *task->probes;
    const ULONG destination = ::inet_addr(task->address.c_str());
    unsigned char mac[kMacBytes] = {};
    if (SweepSeams().arpProbe(destination, probes.source, mac)) {
        ArpEntry entry{};
        std::strncpy(entry.address, task->address.c_str(), sizeof entry.address - 1);
        std::memcpy(entry.mac, mac, kMacBytes);
        // This lock must be released before EndOne takes the same mutex, and the answer must be
        // stored before the probe counts itself out.
        std::lock_guard<std::mutex> hold(probes.lock);
        probes.answered.push_back(entry);
    }
    probes.EndOne();
    return ::ntohl(destination) & 0xFF;
}

int ProbeSubnet(const std::string& prefix, ULONG source, ArpEntry* out, const std::atomic<bool>& stop)
{
    const auto probes = std::make_shared<SweepProbes>();
    probes->source = source;
    for (int i = 1; i <= kSweepAddresses && !stop; ++i) {
        auto task = std::make_unique<ProbeTask>(ProbeTask{probes, prefix + std::to_string(i)});
        {
            std::lock_guard<std::mutex> hold(probes->lock);
            // Counted before the thread exists, since it may finish before CreateThread returns.
            ++probes->running;
        }
        if (HANDLE thread = ::CreateThread(nullptr, 0, &ArpProbeThreadProc, task.get(), 0, nullptr)) {
            // Ownership passes to the thread only once it has started; after a failure the task is
            // freed here.
            task.release();
            ::CloseHandle(thread);
        } else {
            probes->EndOne();
        }
    }
    probes->EndOne();
    WaitForProbes(*probes, stop);

    // Needed even after the wait: a stopped sweep leaves probes running that may still be adding
    // answers.
    std::lock_guard<std::mutex> hold(probes->lock);
    int count = 0;
    for (const ArpEntry& entry : probes->answered) {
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
    // The window gets a pointer to this table. SendMessage returns only after OnSweepFinished has
    // read it, so the table outlives its use.
    auto entries = std::make_unique<ArpEntry[]>(kSweepAddresses);
    int count = 0;
    dialog->SweepLocalSubnet(entries.get(), &count);
    ::SendMessageW(window, WM_LAN_SWEEP_FINISHED, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(entries.get()));
    return 0;
}
