/*
 * Ties one Device to its TCP, UDP and optional serial listeners and owns them all. Start brings up
 * Winsock, builds the device from a copy of the profile and then the listeners, which are given a
 * reference to it; Stop takes this down in reverse. The other methods forward to the device while
 * it exists and otherwise do nothing or return an empty, zero or false result. The record lives in
 * the device, so it must be read before Stop.
 */
#include "simulator.h"

#include "serial_listener.h"
#include "socket_util.h"
#include "tcp_listener.h"
#include "udp_listener.h"

#include <algorithm>

namespace procsim {

namespace {

// Fills in an all-zero IP address (and gateway) from the listen address.
void ResolveNetwork(NetworkParameters& network, const std::string& listenAddress)
{
    const auto zero = [](const std::array<int, 4>& a) { return std::all_of(a.begin(), a.end(), [](int v) { return v == 0; }); };
    // A profile with its own IP address is left alone, including a gateway of all zeros.
    if (!zero(network.ip))
        return;
    std::array<int, 4> ip{127, 0, 0, 1};
    if (const std::optional<sockaddr_in> a = MakeAddress(listenAddress, 0); a && a->sin_addr.s_addr != INADDR_ANY) {
        // In host order the first part is the top byte: 0x7F000029 gives 127, 0, 0, 41, and an
        // unset gateway then becomes 127, 0, 0, 1.
        const std::uint32_t host = ntohl(a->sin_addr.s_addr);
        ip = {static_cast<int>(host >> 24), static_cast<int>(host >> 16 & 0xFF), static_cast<int>(host >> 8 & 0xFF), static_cast<int>(host & 0xFF)};
    }
    network.ip = ip;
    if (zero(network.gateway))
        network.gateway = {ip[0], ip[1], ip[2], 1};
}

} // namespace

Simulator::Simulator() = default;

// Defined here, where the listener types are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
Simulator::~Simulator()
{
    Stop();
}

bool Simulator::Start(const SimulatorOptions& options, std::string* error)
{
    // Starting again replaces a running simulator, along with its record and armed faults.
    Stop();
    WSADATA wsa{};
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) {
        *error = "Winsock did not start";
        return false;
    }
    // Set before anything else can fail, so that Stop pairs this startup with exactly one cleanup.
    winsockStarted_ = true;

    DeviceProfile profile = options.profile;
    ResolveNetwork(profile.network, options.address);
    device_ = std::make_unique<Device>(std::move(profile));
    tcp_ = std::make_unique<TcpListener>(*device_);
    udp_ = std::make_unique<UdpListener>(*device_);
    // The first failure skips the later listeners, so `error` keeps the reason that mattered.
    bool ok = tcp_->Start(options.address, kDevicePort, error) && udp_->Start(options.address, kDevicePort, error);
    if (ok && !options.comPort.empty()) {
        serial_ = std::make_unique<SerialListener>(*device_);
        ok = serial_->Start(options.comPort, options.baudRate, error);
    }
    if (!ok)
        Stop();
    return ok;
}

void Simulator::Stop()
{
    // The listeners go first because they use the device until they end; Winsock goes last because
    // the sockets need it.
    serial_.reset();
    udp_.reset();
    tcp_.reset();
    device_.reset();
    if (winsockStarted_) {
        WSACleanup();
        winsockStarted_ = false;
    }
}

// Without a device this is a default-constructed profile, not the one from MakeDefaultProfile.
DeviceProfile Simulator::Profile() const { return device_ ? device_->Profile() : DeviceProfile{}; }

void Simulator::EditProfile(const std::function<void(DeviceProfile&)>& edit)
{
    if (device_)
        device_->EditProfile(edit);
}

void Simulator::ArmFault(const Fault& fault)
{
    if (device_)
        device_->ArmFault(fault);
}

void Simulator::ClearFaults()
{
    if (device_)
        device_->ClearFaults();
}

std::size_t Simulator::ArmedFaultCount() const { return device_ ? device_->ArmedFaultCount() : 0; }

std::vector<RecordedFrame> Simulator::Frames() const { return device_ ? device_->Frames() : std::vector<RecordedFrame>{}; }

std::vector<RecordedFrame> Simulator::Frames(Transport transport) const
{
    // Filters a copy, so the record itself stays whole and the order of arrival is kept.
    std::vector<RecordedFrame> frames = Frames();
    frames.erase(std::remove_if(frames.begin(), frames.end(), [transport](const RecordedFrame& f) { return f.transport != transport; }),
                 frames.end());
    return frames;
}

std::vector<RecordedDatagram> Simulator::Datagrams() const
{
    return device_ ? device_->Datagrams() : std::vector<RecordedDatagram>{};
}

void Simulator::ClearRecord()
{
    if (device_)
        device_->ClearRecord();
}

bool Simulator::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const
{
    // Returns false at once when nothing is running, without waiting out the time.
    return device_ && device_->WaitForFrames(count, timeout);
}

std::size_t Simulator::ReceivedBytes(Transport transport) const
{
    return device_ ? device_->ReceivedBytes(transport) : 0;
}

bool Simulator::WaitForReceivedBytes(Transport transport, std::size_t count, std::chrono::milliseconds timeout) const
{
    return device_ && device_->WaitForReceivedBytes(transport, count, timeout);
}

} // namespace procsim
