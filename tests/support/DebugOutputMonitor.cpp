#include "DebugOutputMonitor.h"

#include <chrono>
#include <cstring>

namespace {
constexpr DWORD kBufferSize = 4096;
// How long a closing monitor goes on answering once no line comes.
constexpr DWORD kQuietMs = 100;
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
    // A writer that found the buffer holds it open while it waits (seconds)
    // for the buffer to be ready, so the buffer's name would outlive a monitor
    // that stopped answering, and every writer in the prefix after it would
    // find it and wait too. The name goes first; lines still coming are
    // answered and dropped until none comes for a while.
    {
        std::lock_guard<std::mutex> hold(m_linesLock);
        m_closing = true;
        ::UnmapViewOfFile(m_view);
        ::CloseHandle(m_mapping);
    }
    ::SetEvent(m_dataReady);
    m_reader.join();
    for (HANDLE handle : {m_dataReady, m_bufferReady})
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
    while (::WaitForSingleObject(m_dataReady, m_closing ? kQuietMs : INFINITE) == WAIT_OBJECT_0) {
        {
            std::lock_guard<std::mutex> hold(m_linesLock);
            DWORD writer = 0;
            if (!m_closing)
                std::memcpy(&writer, m_view, sizeof writer);
            if (!m_closing && writer == ::GetCurrentProcessId()) {
                m_lines.emplace_back(m_view + sizeof writer);
                m_arrived.notify_all();
            }
        }
        ::SetEvent(m_bufferReady);
    }
}
