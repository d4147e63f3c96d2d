// Report devices in place of a HID device file: one that plays back reports
// the test queues, one that answers like a processor (the simulator's device
// logic behind the reports).
#pragma once

#include "device/HidReportIo.h"
#include "device.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace devicetest {

// The bytes cut into whole reports: ID 0, 64 data bytes, the last zero-padded.
std::vector<std::string> ToReports(const std::string& bytes);

// What a scripted device saw and will answer; shared with the test, since
// the port owns the device.
struct HidScript {
    std::vector<std::string> written;                  // whole reports
    std::deque<std::optional<std::string>> input;      // reports; nothing: no report this read
    int reads = 0;
    DWORD lastWaitMs = 0;
    int failWriteAt = -1;                              // index of the write that fails
    bool readFails = false;                            // every read fails at once
    bool closed = false;

    void QueueReply(const std::string& bytes);
    // The data bytes of every written report, in order.
    std::string WrittenData() const;
};

class ScriptedHidDevice : public HidReportIo {
public:
    explicit ScriptedHidDevice(std::shared_ptr<HidScript> script) : m_script(std::move(script)) {}
    ~ScriptedHidDevice() override { m_script->closed = true; }

    bool WriteReport(const unsigned char* report) override;
    int ReadReport(unsigned char* report, DWORD waitMs) override;

private:
    std::shared_ptr<HidScript> m_script;
};

// Frames the written data as a processor would and queues its answers.
class SimulatedHidDevice : public HidReportIo {
public:
    explicit SimulatedHidDevice(procsim::Device& device) : m_device(device) {}

    bool WriteReport(const unsigned char* report) override;
    int ReadReport(unsigned char* report, DWORD waitMs) override;

private:
    procsim::Device& m_device;
    procsim::RequestFramer m_framer;
    std::deque<std::string> m_input;
};

} // namespace devicetest
