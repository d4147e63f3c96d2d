// A display processor stand-in: listens on TCP and UDP port 62452 of one IPv4
// address (and on a COM port when asked), answers from a device profile,
// records every frame it receives and misbehaves on request.
//
//   procsim::Simulator sim;
//   procsim::SimulatorOptions options;
//   options.address = "127.0.0.41";
//   std::string error;
//   if (!sim.Start(options, &error)) ...
//   sim.ArmFault(procsim::Fault::Error(12).OnCommand("GVER"));
//   ... sim.Frames() ...
#pragma once

#include "device.h"
#include "device_profile.h"
#include "faults.h"

#include <memory>
#include <optional>
#include <string>

namespace procsim {

constexpr std::uint16_t kDevicePort = 62452;
constexpr unsigned kDefaultBaudRate = 115200;

struct SimulatorOptions {
    std::string address = "127.0.0.1";  // a loopback address, or 0.0.0.0 for every interface
    std::string comPort;                // "COM42"; empty: no serial port
    unsigned baudRate = kDefaultBaudRate;
    DeviceProfile profile = MakeDefaultProfile();
};

class TcpListener;
class UdpListener;
class SerialListener;

class Simulator {
public:
    Simulator();
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Starts listening; false with a reason when any listener cannot start
    // (nothing stays open then). A profile whose IP address is all zero
    // reports the listen address (and the gateway with last part 1).
    bool Start(const SimulatorOptions& options, std::string* error);
    void Stop();
    bool Running() const { return device_ != nullptr; }

    // The profile as the simulated processor holds it now (sets change it).
    DeviceProfile Profile() const;
    void EditProfile(const std::function<void(DeviceProfile&)>& edit);

    void ArmFault(const Fault& fault);
    void ClearFaults();
    std::size_t ArmedFaultCount() const;

    std::vector<RecordedFrame> Frames() const;
    // Frames of one transport only.
    std::vector<RecordedFrame> Frames(Transport transport) const;
    std::vector<RecordedDatagram> Datagrams() const;
    void ClearRecord();
    bool WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const;

    // Bytes read from one transport since Start, counted once the simulator
    // has handled them (framed, recorded, answered as far as they go): a
    // test that sends a request in parts waits for the first part before it
    // sends the next, so that the system cannot merge them.
    std::size_t ReceivedBytes(Transport transport) const;
    bool WaitForReceivedBytes(Transport transport, std::size_t count, std::chrono::milliseconds timeout) const;

private:
    std::unique_ptr<Device> device_;
    std::unique_ptr<TcpListener> tcp_;
    std::unique_ptr<UdpListener> udp_;
    std::unique_ptr<SerialListener> serial_;
    bool winsockStarted_ = false;
};

} // namespace procsim
