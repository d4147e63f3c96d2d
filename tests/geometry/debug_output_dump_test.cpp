// The plane dump reaches a system-wide debug-output monitor line by line, and
// is skipped while no monitor (and no debugger) listens.

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/DebugOutput.h"
#include "geometry/DoublePointArray.h"

namespace {

// A monitor as debug viewers run one: the shared buffer and its two events,
// collecting the lines this process writes.
class DebugOutputMonitor {
public:
    DebugOutputMonitor()
    {
        m_bufferReady = ::CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY");
        m_dataReady = ::CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY");
        m_mapping = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, L"DBWIN_BUFFER");
        m_view = static_cast<char*>(::MapViewOfFile(m_mapping, FILE_MAP_READ, 0, 0, kSize));
        m_reader = std::thread([this] { Read(); });
        ::SetEvent(m_bufferReady);
    }
    ~DebugOutputMonitor()
    {
        m_stop = true;
        ::SetEvent(m_dataReady);
        m_reader.join();
        ::UnmapViewOfFile(m_view);
        for (HANDLE handle : {m_mapping, m_dataReady, m_bufferReady})
            ::CloseHandle(handle);
    }
    bool Ready() const { return m_view != nullptr; }
    // The lines so far, once `count` have come or a few seconds have passed.
    std::vector<std::string> Lines(std::size_t count)
    {
        std::unique_lock<std::mutex> hold(m_linesLock);
        m_arrived.wait_for(hold, std::chrono::seconds(5), [&] { return m_lines.size() >= count; });
        return m_lines;
    }

private:
    static constexpr DWORD kSize = 4096;

    void Read()
    {
        while (::WaitForSingleObject(m_dataReady, INFINITE) == WAIT_OBJECT_0 && !m_stop) {
            DWORD writer = 0;
            std::memcpy(&writer, m_view, sizeof writer);
            if (writer == ::GetCurrentProcessId()) {
                std::lock_guard<std::mutex> hold(m_linesLock);
                m_lines.emplace_back(m_view + sizeof writer);
                m_arrived.notify_all();
            }
            ::SetEvent(m_bufferReady);
        }
    }

    HANDLE m_bufferReady = nullptr;
    HANDLE m_dataReady = nullptr;
    HANDLE m_mapping = nullptr;
    char* m_view = nullptr;
    std::atomic<bool> m_stop{false};
    std::mutex m_linesLock;
    std::condition_variable m_arrived;
    std::vector<std::string> m_lines;
    std::thread m_reader;
};

// The numbers of a dump line ("坐标：x,y\n" in the ANSI code page).
std::string Numbers(const std::string& line)
{
    const std::size_t start = line.find_first_of("-0123456789");
    return start == std::string::npos ? line : line.substr(start);
}

TEST(PlaneDumpTest, ReachesAMonitorColumnByColumnAndIsSkippedWithoutOne)
{
    CDoublePointArray plane(2, 3);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            plane.GetX(i, j) = 10 * i + 0.9;
            plane.GetY(i, j) = -(10 * j + 0.9);
        }
    ASSERT_FALSE(::IsDebuggerPresent());
    EXPECT_FALSE(IsDebugOutputWatched());
    plane.DumpToDebugOutput();

    DebugOutputMonitor monitor;
    ASSERT_TRUE(monitor.Ready());
    EXPECT_TRUE(IsDebugOutputWatched());
    plane.DumpToDebugOutput();
    const std::vector<std::string> expected = {"0,0\n", "0,-10\n", "0,-20\n", "10,0\n", "10,-10\n", "10,-20\n"};
    const std::vector<std::string> lines = monitor.Lines(expected.size());
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(Numbers(lines[k]), expected[k]) << "line " << k;
}

} // namespace
