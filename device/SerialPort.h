#pragma once
// The serial transport: one COM port opened for overlapped I/O. ReadWrite
// writes one request and polls the port for the reply, which ends by the same
// framing as on the other transports. The object is a CWnd only by kind; it
// never creates a window.

#include <windows.h>

#include "device/ReplyFraming.h"
#include "framework/String.h"
#include "framework/Wnd.h"

// Waits up to waitMs for an overlapped operation on `port`: the bytes it
// moved, or -1 when it failed or did not end. One that does not end is
// cancelled and waited for at most cancelWaitMs more, so that a driver that
// keeps it does not hold the caller for ever.
int FinishOverlapped(HANDLE port, OVERLAPPED& operation, DWORD waitMs, DWORD cancelWaitMs);

class CSerialPort : public CWnd {
public:
    CSerialPort();
    ~CSerialPort() override;

    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // "\\.\COMn " for the zero-based port index (index 2 is COM3).
    static CString DeviceName(int portIndex);

    // Opens COM(portIndex + 1) with the given line settings, closing the port
    // first when it is open. stopBits and parity take the DCB's values
    // (ONESTOPBIT, NOPARITY, ...). FALSE, with the port closed, when the port
    // cannot be opened, the baud rate is not positive or the line settings
    // are refused.
    BOOL Open(int portIndex, int baudRate, int byteSize, int stopBits, int parity);
    // Applies line settings to the open port; the platform's result.
    BOOL SetState(int baudRate, int byteSize, int stopBits, int parity);
    // Open with the stored port index and line settings.
    BOOL Reopen();
    // Lowers DTR, drops whatever is queued and closes the port; nothing when
    // the port is closed.
    void Close();
    // Drops both queues and any pending read or write.
    void Purge();
    // Writes all bytes; FALSE when the port is closed, the write failed, or
    // it did not end within the bytes' time at the line's rate and the link
    // timings' slack (the line held by flow control).
    BOOL Write(const char* bytes, int count);
    // Reads what the port has received, at most maxBytes; 0 when nothing is
    // waiting or the port is closed.
    int Read(void* buffer, unsigned maxBytes);

    // Sends `length` request bytes and collects the reply into `reply`, a
    // buffer of `capacity` bytes. Returns the reply length, or
    // CMD_NOT_CONNECTED (port closed), CMD_TIMEOUT (the request could not be
    // written, or no complete reply within the polls) or CMD_BAD_FRAME (a
    // reply that does not fit the buffer).
    int ReadWrite(const char* request, int length, unsigned char* reply, int capacity = kReplyBufferSize);

    HANDLE GetPortHandle() const { return m_port; }

    // 1 while the port is open.
    int m_isOpen = 0;
    // Zero-based COM port number (0 is COM1); the connection dialog and the
    // registry setting choose it before Reopen.
    int m_portIndex = 0;
    // Baud rate, byte size, stop bits and parity for Reopen, and the line
    // settings last applied.
    DCB m_lineSettings{};

private:
    // Waits for an overlapped operation started on the port; the bytes it
    // moved, or -1 when it failed or did not end within waitMs. The port is
    // closed when the cancelled operation does not end either.
    int Finish(OVERLAPPED& operation, DWORD waitMs);
    // How long a write of `count` bytes may take.
    DWORD WriteWaitMs(int count) const;
    void ClearError();

    HANDLE m_port = INVALID_HANDLE_VALUE;
    OVERLAPPED m_readCompletion{};
    OVERLAPPED m_writeCompletion{};
};
