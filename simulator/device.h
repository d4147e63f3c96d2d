// The simulated processor behind every transport: records what arrives,
// answers it from the profile and applies the armed faults.
#pragma once

#include "device_profile.h"
#include "faults.h"
#include "request_framer.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace procsim {

enum class Transport { Tcp, Udp, Serial };

struct RecordedFrame {
    Transport transport = Transport::Tcp;
    FrameKind kind = FrameKind::Ascii;
    std::string bytes;     // exactly as received
    std::string peer;      // "a.b.c.d:port", or the COM port name
    std::chrono::steady_clock::time_point received{};
};

struct RecordedDatagram {
    std::string bytes;
    std::string peer;
};

// What a transport sends back for one frame: the pieces in order with a pause
// between them; no pieces is silence.
struct Delivery {
    std::vector<std::string> pieces;
    std::chrono::milliseconds gap{0};
    bool close = false;
};

// The record keeps this many of the latest frames and datagrams (frames are
// at most a few kilobytes, so the record stays within tens of megabytes).
constexpr std::size_t kMaxRecorded = 10000;

class Device {
public:
    explicit Device(DeviceProfile profile);

    Delivery Receive(Transport transport, const ReceivedFrame& frame, const std::string& peer);
    void RecordDatagram(const std::string& bytes, const std::string& peer);
    std::string Greeting() const;

    DeviceProfile Profile() const;
    void EditProfile(const std::function<void(DeviceProfile&)>& edit);

    void ArmFault(const Fault& fault);
    void ClearFaults();
    std::size_t ArmedFaultCount() const;

    std::vector<RecordedFrame> Frames() const;
    std::vector<RecordedDatagram> Datagrams() const;
    void ClearRecord();
    // True once at least `count` frames are recorded.
    bool WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const;

    // Bytes read from a transport, counted once they are handled (framed,
    // recorded and answered as far as they go).
    void NoteReceived(Transport transport, std::size_t count);
    std::size_t ReceivedBytes(Transport transport) const;
    // True once at least `count` bytes have been read from the transport.
    bool WaitForReceivedBytes(Transport transport, std::size_t count, std::chrono::milliseconds timeout) const;

private:
    std::vector<Fault> TakeFaults(bool ascii, std::string_view code, int binaryCode);

    mutable std::mutex mutex_;
    mutable std::condition_variable recorded_;
    DeviceProfile profile_;
    std::vector<Fault> faults_;
    std::deque<RecordedFrame> frames_;
    std::deque<RecordedDatagram> datagrams_;
    std::array<std::size_t, 3> receivedBytes_{}; // by Transport
};

} // namespace procsim
