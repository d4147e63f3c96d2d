/*
 * Serves one COM port on a thread of its own. Start opens and configures the port, creates the
 * events and launches Loop, which polls the receive queue, cuts the bytes into frames, passes each
 * to the device and writes the reply pieces back. Reading and writing share that thread, so the
 * replies to one chunk are written before the next chunk is read. Stop signals the thread and
 * joins it before it closes the handles.
 */
#include "serial_listener.h"

#include <algorithm>

namespace procsim {

namespace {

constexpr DWORD kQueueSize = 4096;
constexpr DWORD kReadChunk = 256;
// How long the loop sleeps when nothing has arrived.
constexpr DWORD kIdleWaitMs = 1;
// A read asks only for bytes already queued, so it ends at once; this bound
// covers a driver that keeps it pending.
constexpr DWORD kReadBoundMs = 1000;

// Must run straight after the failed call, before another system call replaces the error code.
std::string SystemError(const std::string& what)
{
    return what + " failed, error " + std::to_string(GetLastError());
}

} // namespace

bool SerialListener::Start(const std::string& port, unsigned baudRate, std::string* error)
{
    // The device prefix is required for port numbers above 9, such as COM42. Widening char by char
    // suits ASCII port names.
    const std::wstring path = L"\\\\.\\" + std::wstring(port.begin(), port.end());
    port_ = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (port_ == INVALID_HANDLE_VALUE) {
        *error = SystemError("opening " + port);
        return false;
    }
    DCB line{};
    line.DCBlength = sizeof line;
    // MAXDWORD with zero read totals makes a read return at once with whatever is queued. The zero
    // write values mean that writes have no time-out.
    COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 0};
    bool ok = SetupComm(port_, kQueueSize, kQueueSize) && GetCommState(port_, &line);
    if (ok) {
        line.BaudRate = baudRate;
        line.ByteSize = 8;
        line.Parity = NOPARITY;
        line.StopBits = ONESTOPBIT;
        line.fBinary = TRUE;
        // Software flow control must be off: binary frames may contain the XON and XOFF bytes,
        // which the driver would otherwise act on.
        line.fOutX = line.fInX = FALSE;
        ok = SetCommState(port_, &line) && SetCommTimeouts(port_, &timeouts) &&
             PurgeComm(port_, PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT);
    }
    if (!ok) {
        *error = SystemError("setting up " + port);
        CloseHandle(port_);
        port_ = INVALID_HANDLE_VALUE;
        return false;
    }
    name_ = port;
    // Manual reset matters for stop_, because several waits in the loop test it and none may use
    // up the signal.
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    readDone_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    writeDone_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread(&SerialListener::Loop, this);
    return true;
}

void SerialListener::Stop()
{
    // The port handle doubles as the running flag, so a repeated Stop, or one after a failed
    // Start, does nothing.
    if (port_ == INVALID_HANDLE_VALUE)
        return;
    SetEvent(stop_);
    if (thread_.joinable())
        thread_.join();
    CloseHandle(port_);
    port_ = INVALID_HANDLE_VALUE;
    for (HANDLE* event : {&stop_, &readDone_, &writeDone_}) {
        CloseHandle(*event);
        *event = nullptr;
    }
}

bool SerialListener::Write(const std::string& bytes)
{
    // This structure and the bytes must outlive the transfer, so a pending write is waited for
    // before returning.
    OVERLAPPED overlapped{};
    overlapped.hEvent = writeDone_;
    ResetEvent(writeDone_);
    DWORD written = 0;
    if (WriteFile(port_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, &overlapped))
        return written == bytes.size();
    if (GetLastError() != ERROR_IO_PENDING)
        return false;
    return GetOverlappedResult(port_, &overlapped, &written, TRUE) && written == bytes.size();
}

// The loop reads only what the port has already queued: a read that waits
// with a time-out can, under load, end by its time-out after taking bytes
// it then reports as none.
void SerialListener::Loop()
{
    RequestFramer framer;
    char chunk[kReadChunk];
    for (;;) {
        DWORD errors = 0;
        COMSTAT status{};
        // Gives the number of queued bytes and also clears a line error, which could otherwise
        // hold up further transfers.
        ClearCommError(port_, &errors, &status);
        const DWORD wanted = std::min<DWORD>(kReadChunk, status.cbInQue);
        if (wanted == 0) {
            if (WaitForSingleObject(stop_, kIdleWaitMs) == WAIT_OBJECT_0)
                return;
            continue;
        }
        OVERLAPPED overlapped{};
        overlapped.hEvent = readDone_;
        ResetEvent(readDone_);
        DWORD got = 0;
        if (!ReadFile(port_, chunk, wanted, &got, &overlapped)) {
            if (GetLastError() != ERROR_IO_PENDING)
                continue;
            const HANDLE events[] = {readDone_, stop_};
            const DWORD which = WaitForMultipleObjects(2, events, FALSE, kReadBoundMs);
            // After a cancel the result is still awaited, so the system is done with `chunk` and
            // `overlapped` before either is reused. After a time-out, bytes that did arrive are
            // counted in `got` and handled below.
            if (which != WAIT_OBJECT_0)
                CancelIo(port_);
            GetOverlappedResult(port_, &overlapped, &got, TRUE);
            if (which == WAIT_OBJECT_0 + 1)
                return;
        }
        // Under steady traffic the idle wait above is not reached, so stop is tested here as well.
        if (WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0)
            return;
        if (got == 0)
            continue;
        for (const ReceivedFrame& frame : framer.Feed(std::string_view(chunk, got))) {
            const Delivery delivery = device_.Receive(Transport::Serial, frame, name_);
            // The gap falls only between pieces: three pieces mean two pauses.
            for (std::size_t i = 0; i < delivery.pieces.size(); ++i) {
                if (i > 0)
                    std::this_thread::sleep_for(delivery.gap);
                Write(delivery.pieces[i]);
            }
        }
        device_.NoteReceived(Transport::Serial, got);
    }
}

} // namespace procsim
