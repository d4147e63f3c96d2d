#pragma once
// The report I/O of a HID device opened by path: overlapped reads and
// writes on the device file, each with its own completion record.

#include <windows.h>

#include "device/HidReportIo.h"
#include "framework/String.h"

class HidDeviceFile : public HidReportIo {
public:
    // Takes ownership of a handle opened for overlapped reading and writing.
    explicit HidDeviceFile(HANDLE device);
    ~HidDeviceFile() override;

    HidDeviceFile(const HidDeviceFile&) = delete;
    HidDeviceFile& operator=(const HidDeviceFile&) = delete;

    // Opens the device at `path` for reading and writing; null on failure.
    static HidDeviceFile* Open(const CString& path);

    bool WriteReport(const unsigned char* report) override;
    int ReadReport(unsigned char* report, DWORD waitMs) override;

private:
    // Waits up to waitMs for a pending operation, cancelling it when it does
    // not end in time; the bytes it moved, -1 when it failed.
    int Finish(OVERLAPPED& operation, DWORD waitMs);

    HANDLE m_device;
    OVERLAPPED m_readCompletion{};
    OVERLAPPED m_writeCompletion{};
};
