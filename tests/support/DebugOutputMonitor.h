#pragma once
// A system-wide debug-output monitor as debug viewers run one: the shared
// buffer and its two events, collecting the lines this process writes while
// the monitor exists.

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class DebugOutputMonitor {
public:
    DebugOutputMonitor();
    ~DebugOutputMonitor();
    DebugOutputMonitor(const DebugOutputMonitor&) = delete;
    DebugOutputMonitor& operator=(const DebugOutputMonitor&) = delete;

    bool Ready() const { return m_view != nullptr; }
    // The lines so far, once `count` have come or a few seconds have passed.
    std::vector<std::string> Lines(std::size_t count);

private:
    void Read();

    HANDLE m_bufferReady = nullptr;
    HANDLE m_dataReady = nullptr;
    HANDLE m_mapping = nullptr;
    char* m_view = nullptr;
    std::atomic<bool> m_closing{false};
    std::mutex m_linesLock;
    std::condition_variable m_arrived;
    std::vector<std::string> m_lines;
    std::thread m_reader;
};
