/*
 * Moves fixed-size reports over a HID handle opened for overlapped I/O. A read or write resets its
 * own event, starts the operation and, when Windows reports it as pending, leaves the bounded wait
 * to Finish. Reads and writes keep separate completion records, so the end of one is not mistaken
 * for the end of the other.
 */
#include "device/HidDeviceFile.h"

HidDeviceFile::HidDeviceFile(HANDLE device) : m_device(device)
{
    // Manual-reset events stay signalled after the first wait, so GetOverlappedResult in Finish
    // can wait on the same event again without hanging.
    m_readCompletion.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_writeCompletion.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

HidDeviceFile::~HidDeviceFile()
{
    ::CloseHandle(m_device);
    ::CloseHandle(m_readCompletion.hEvent);
    ::CloseHandle(m_writeCompletion.hEvent);
}

HidDeviceFile* HidDeviceFile::Open(const CString& path)
{
    const HANDLE device = ::CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    return device == INVALID_HANDLE_VALUE ? nullptr : new HidDeviceFile(device);
}

int HidDeviceFile::Finish(OVERLAPPED& operation, DWORD waitMs)
{
    // CancelIo reaches only operations that the calling thread started on this handle, so Finish
    // must run on the thread that issued the operation.
    if (::WaitForSingleObject(operation.hEvent, waitMs) != WAIT_OBJECT_0)
        ::CancelIo(m_device);
    // After a cancel this waits for the operation to let go of its buffer;
    // a report that arrived meanwhile still counts.
    DWORD moved = 0;
    return ::GetOverlappedResult(m_device, &operation, &moved, TRUE) ? static_cast<int>(moved) : -1;
}

bool HidDeviceFile::WriteReport(const unsigned char* report)
{
    ::ResetEvent(m_writeCompletion.hEvent);
    DWORD written = 0;
    if (::WriteFile(m_device, report, kHidReportSize, &written, &m_writeCompletion))
        return true;
    if (::GetLastError() != ERROR_IO_PENDING)
        return false;
    return Finish(m_writeCompletion, kHidWriteWaitMs) >= 0;
}

int HidDeviceFile::ReadReport(unsigned char* report, DWORD waitMs)
{
    ::ResetEvent(m_readCompletion.hEvent);
    DWORD got = 0;
    if (::ReadFile(m_device, report, kHidReportSize, &got, &m_readCompletion))
        return static_cast<int>(got);
    if (::GetLastError() != ERROR_IO_PENDING)
        return -1;
    // A read cut short by the wait, or failing later, brought no report.
    const int finished = Finish(m_readCompletion, waitMs);
    return finished < 0 ? 0 : finished;
}
