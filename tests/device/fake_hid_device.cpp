/*
 * Implements two in-memory report devices for the tests, with bytes travelling both ways as
 * fixed-size reports behind an ID byte. The scripted one records what is written and plays back a
 * queue that it shares with the test. The simulated one strips the ID, feeds the data through a
 * framer to the simulator's device and queues the answer for later reads. Both cut replies with
 * the same helper, and neither waits in a read: an empty queue returns 0 at once.
 */
#include "fake_hid_device.h"

#include <cstring>

namespace devicetest {

// 70 bytes give two reports, the second with 6 data bytes and 58 zeros; empty input gives none.
std::vector<std::string> ToReports(const std::string& bytes)
{
    std::vector<std::string> reports;
    for (std::size_t offset = 0; offset < bytes.size(); offset += kHidReportDataSize) {
        std::string report(kHidReportSize, '\0');
        const std::string piece = bytes.substr(offset, kHidReportDataSize);
        report.replace(1, piece.size(), piece);
        reports.push_back(report);
    }
    return reports;
}

void HidScript::QueueReply(const std::string& bytes)
{
    for (const std::string& report : ToReports(bytes))
        input.push_back(report);
}

// Drops the ID bytes but keeps the padding, so a 70-byte message comes back as 128 bytes.
std::string HidScript::WrittenData() const
{
    std::string data;
    for (const std::string& report : written)
        data += report.substr(1);
    return data;
}

bool ScriptedHidDevice::WriteReport(const unsigned char* report)
{
    // The number of recorded writes is the index of this one. A failed write is not recorded, so
    // later writes fail too until the script is changed; -1 matches no index.
    if (static_cast<int>(m_script->written.size()) == m_script->failWriteAt)
        return false;
    m_script->written.emplace_back(reinterpret_cast<const char*>(report), kHidReportSize);
    return true;
}

int ScriptedHidDevice::ReadReport(unsigned char* report, DWORD waitMs)
{
    ++m_script->reads;
    m_script->lastWaitMs = waitMs;
    if (m_script->readFails)
        return -1;
    if (m_script->input.empty())
        return 0;
    // Copied out because the pop destroys the queue's element. An entry without a value is used up
    // as well: it makes one read come back empty, and the next read goes on to the entry behind
    // it.
    const std::optional<std::string> next = m_script->input.front();
    m_script->input.pop_front();
    if (!next)
        return 0;
    std::memcpy(report, next->data(), next->size());
    return static_cast<int>(next->size());
}

bool SimulatedHidDevice::WriteReport(const unsigned char* report)
{
    const std::string data(reinterpret_cast<const char*>(report) + 1, kHidReportDataSize);
    for (const procsim::ReceivedFrame& frame : m_framer.Feed(data)) {
        if (frame.kind != procsim::FrameKind::Ascii && frame.kind != procsim::FrameKind::Binary)
            continue;
        // The pieces are joined before they are cut, so padding appears only at the end of the
        // whole reply and not between pieces.
        std::string reply;
        for (const std::string& piece : m_device.Receive(procsim::Transport::Serial, frame, "USB").pieces)
            reply += piece;
        for (const std::string& r : ToReports(reply))
            m_input.push_back(r);
    }
    return true;
}

int SimulatedHidDevice::ReadReport(unsigned char* report, DWORD)
{
    if (m_input.empty())
        return 0;
    std::memcpy(report, m_input.front().data(), kHidReportSize);
    m_input.pop_front();
    return kHidReportSize;
}

} // namespace devicetest
