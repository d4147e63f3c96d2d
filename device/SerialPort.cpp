#include "device/SerialPort.h"

#include <algorithm>
#include <cstring>

#include "device/LinkTimings.h"
#include "device/ResultWords.h"
#include "framework/Encoding.h"

namespace {

constexpr DWORD kQueueSize = 4096;
constexpr unsigned kPollChunk = 256;
constexpr DWORD kReadTotalConstantMs = 1000;
// Bytes of a rate the write time-out is measured against: the per-byte
// write time is 19200 / baud ms (0 above 19200 baud).
constexpr DWORD kWriteTimeBase = 19200;
constexpr DWORD kFlowLimit = 100;
constexpr DWORD kPurgeAll = PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR;
// A read asks only for bytes already received, so it ends within the read
// time-out; this bound covers a driver that ignores the time-out.
constexpr DWORD kReadFinishBoundMs = 2 * kReadTotalConstantMs;
// A cancelled operation ends at once on a sound driver.
constexpr DWORD kCancelWaitMs = 1000;
// A start bit, eight data bits and a stop bit.
constexpr DWORD kBitsPerByte = 10;

// The request or reply as text, up to its first zero byte, for the trace.
CString TraceText(const char* bytes, int count)
{
    const auto* end = static_cast<const char*>(std::memchr(bytes, '\0', count));
    return Encoding::FromCp936(bytes, end ? static_cast<int>(end - bytes) : count);
}

void Trace(const wchar_t* format, const char* bytes, int count)
{
    CString line;
    line.Format(format, TraceText(bytes, count).GetString());
    ::OutputDebugStringW(line);
}

} // namespace

CSerialPort::CSerialPort()
{
    m_lineSettings.DCBlength = sizeof(DCB);
    m_readCompletion.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_writeCompletion.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

CSerialPort::~CSerialPort()
{
    if (m_isOpen)
        Close();
    ::CloseHandle(m_readCompletion.hEvent);
    ::CloseHandle(m_writeCompletion.hEvent);
}

CString CSerialPort::DeviceName(int portIndex)
{
    // The name carries a trailing blank; Win32 path rules drop trailing
    // blanks, so it still names COMn.
    CString name;
    name.Format(L"\\\\.\\COM%d ", portIndex + 1);
    return name;
}

BOOL CSerialPort::Open(int portIndex, int baudRate, int byteSize, int stopBits, int parity)
{
    if (m_isOpen)
        Close();
    // The write time-out is computed per baud; a rate of 0 has none.
    if (baudRate <= 0)
        return FALSE;
    m_port = ::CreateFileW(DeviceName(portIndex), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OVERLAPPED, nullptr);
    if (m_port == INVALID_HANDLE_VALUE)
        return FALSE;
    m_isOpen = 1;
    m_portIndex = portIndex;

    ::SetCommMask(m_port, EV_RXCHAR);
    ::SetupComm(m_port, kQueueSize, kQueueSize);
    Purge();
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = kReadTotalConstantMs;
    timeouts.WriteTotalTimeoutMultiplier = kWriteTimeBase / static_cast<DWORD>(baudRate);
    timeouts.WriteTotalTimeoutConstant = 0;
    ::SetCommTimeouts(m_port, &timeouts);

    // A port whose line settings are refused is of no use: it is closed
    // rather than left open behind a failed Open.
    if (!SetState(baudRate, byteSize, stopBits, parity)) {
        Close();
        return FALSE;
    }
    ::EscapeCommFunction(m_port, SETDTR);
    return TRUE;
}

BOOL CSerialPort::SetState(int baudRate, int byteSize, int stopBits, int parity)
{
    DCB line{};
    line.DCBlength = sizeof(DCB);
    if (!::GetCommState(m_port, &line))
        return FALSE;
    line.BaudRate = static_cast<DWORD>(baudRate);
    line.ByteSize = static_cast<BYTE>(byteSize);
    line.StopBits = static_cast<BYTE>(stopBits);
    line.Parity = static_cast<BYTE>(parity);
    line.fBinary = TRUE;
    line.fParity = TRUE;
    line.fOutX = FALSE;
    line.fInX = FALSE;
    line.XonLim = kFlowLimit;
    line.XoffLim = kFlowLimit;
    if (!::SetCommState(m_port, &line))
        return FALSE;
    m_lineSettings = line;
    return TRUE;
}

BOOL CSerialPort::Reopen()
{
    return Open(m_portIndex, static_cast<int>(m_lineSettings.BaudRate), m_lineSettings.ByteSize,
                m_lineSettings.StopBits, m_lineSettings.Parity);
}

void CSerialPort::Close()
{
    if (!m_isOpen)
        return;
    m_isOpen = 0;
    ::SetCommMask(m_port, 0);
    ::EscapeCommFunction(m_port, CLRDTR);
    ::PurgeComm(m_port, kPurgeAll);
    ::CloseHandle(m_port);
    m_port = INVALID_HANDLE_VALUE;
}

void CSerialPort::Purge()
{
    if (m_isOpen)
        ::PurgeComm(m_port, kPurgeAll);
}

void CSerialPort::ClearError()
{
    DWORD errors = 0;
    COMSTAT status{};
    ::ClearCommError(m_port, &errors, &status);
}

int FinishOverlapped(HANDLE port, OVERLAPPED& operation, DWORD waitMs, DWORD cancelWaitMs)
{
    DWORD moved = 0;
    if (::WaitForSingleObject(operation.hEvent, waitMs) != WAIT_OBJECT_0) {
        ::CancelIo(port);
        ::WaitForSingleObject(operation.hEvent, cancelWaitMs);
        return -1;
    }
    return ::GetOverlappedResult(port, &operation, &moved, FALSE) ? static_cast<int>(moved) : -1;
}

int CSerialPort::Finish(OVERLAPPED& operation, DWORD waitMs)
{
    const int moved = FinishOverlapped(m_port, operation, waitMs, kCancelWaitMs);
    // A driver that keeps a cancelled operation still owns its structure:
    // the port is closed rather than used again under it.
    if (!HasOverlappedIoCompleted(&operation))
        Close();
    return moved;
}

BOOL CSerialPort::Write(const char* bytes, int count)
{
    if (!m_isOpen)
        return FALSE;
    Purge();
    ::ResetEvent(m_writeCompletion.hEvent);
    DWORD written = 0;
    if (::WriteFile(m_port, bytes, static_cast<DWORD>(count), &written, &m_writeCompletion))
        return TRUE;
    if (::GetLastError() != ERROR_IO_PENDING) {
        ClearError();
        return FALSE;
    }
    // A write that ends in an error, or that the line holds back (hardware
    // flow control), is a failed write, not a sent request.
    if (Finish(m_writeCompletion, WriteWaitMs(count)) < 0) {
        ClearError();
        return FALSE;
    }
    return TRUE;
}

DWORD CSerialPort::WriteWaitMs(int count) const
{
    const DWORD baud = std::max<DWORD>(m_lineSettings.BaudRate, 1);
    const DWORD bytesMs = static_cast<DWORD>(static_cast<unsigned long long>(count) * kBitsPerByte * 1000 / baud);
    return bytesMs + DeviceLinkTimings().serialWriteSlackMs;
}

int CSerialPort::Read(void* buffer, unsigned maxBytes)
{
    if (!m_isOpen)
        return 0;
    DWORD errors = 0;
    COMSTAT status{};
    ::ClearCommError(m_port, &errors, &status);
    const DWORD wanted = std::min<DWORD>(maxBytes, status.cbInQue);
    if (wanted == 0)
        return 0;
    ::ResetEvent(m_readCompletion.hEvent);
    DWORD got = 0;
    if (::ReadFile(m_port, buffer, wanted, &got, &m_readCompletion))
        return static_cast<int>(got);
    if (::GetLastError() == ERROR_IO_PENDING) {
        const int finished = Finish(m_readCompletion, kReadFinishBoundMs);
        if (finished >= 0)
            return finished;
    }
    ClearError();
    return 0;
}

int CSerialPort::ReadWrite(const char* request, int length, unsigned char* reply, int capacity)
{
    if (!m_isOpen)
        return CMD_NOT_CONNECTED;
    Purge();
    ReplyAssembler assembler(FramingOfRequest(request, length), reply, capacity);
    Trace(L"==========>>当前发送数据:%s======>>\n", request, length);

    const LinkTimings& timings = DeviceLinkTimings();
    // A request that did not go out gets no reply.
    if (!Write(request, length))
        return CMD_TIMEOUT;
    ::Sleep(timings.serialAfterWriteMs);
    for (int poll = 0; poll < timings.serialPolls; ++poll) {
        unsigned char chunk[kPollChunk];
        const int count = Read(chunk, kPollChunk);
        switch (assembler.Feed(chunk, count)) {
        case ReplyAssembler::State::Complete:
            if (FramingOfRequest(request, length) == ReplyFraming::Ascii)
                Trace(L"<<==========当前接收数据:%s<<======\n", reinterpret_cast<const char*>(reply),
                      assembler.Count());
            return assembler.Count();
        case ReplyAssembler::State::Overflow:
            return CMD_BAD_FRAME;
        case ReplyAssembler::State::Incomplete:
            break;
        }
        ::Sleep(timings.serialPollSleepMs);
    }
    return CMD_TIMEOUT;
}
