#include "DebugOutputMonitor.h"

#include <chrono>
#include <cstring>

namespace {
constexpr DWORD kBufferSize = 4096;
} // namespace

DebugOutputMonitor::DebugOutputMonitor()
{
    m_bufferReady = ::CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY");
    m_dataReady = ::CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY");
    m_mapping = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBufferSize, L"DBWIN_BUFFER");
    m_view = static_cast<char*>(::MapViewOfFile(m_mapping, FILE_MAP_READ, 0, 0, kBufferSize));
    m_reader = std::thread([this] { Read(); });
    ::SetEvent(m_bufferReady);
}

DebugOutputMonitor::~DebugOutputMonitor()
{
    m_stop = true;
    ::SetEvent(m_dataReady);
    m_reader.join();
    ::UnmapViewOfFile(m_view);
    for (HANDLE handle : {m_mapping, m_dataReady, m_bufferReady})
        ::CloseHandle(handle);
}

std::vector<std::string> DebugOutputMonitor::Lines(std::size_t count)
{
    std::unique_lock<std::mutex> hold(m_linesLock);
    m_arrived.wait_for(hold, std::chrono::seconds(5), [&] { return m_lines.size() >= count; });
    return m_lines;
}

void DebugOutputMonitor::Read()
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
