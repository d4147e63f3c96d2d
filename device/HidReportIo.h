#pragma once
// One open USB HID device as the transport sees it: whole reports out, whole
// reports in. The system's HID device file is one implementation; tests put
// a device of their own in its place.

#include <windows.h>

// A report: the report ID byte (always 0) and 64 data bytes.
constexpr int kHidReportSize = 65;
constexpr int kHidReportDataSize = kHidReportSize - 1;

// How long one report write may wait for the device to take it before the
// write counts as failed.
constexpr DWORD kHidWriteWaitMs = 1000;

class HidReportIo {
public:
    virtual ~HidReportIo() = default;

    // Sends one report of kHidReportSize bytes; false when it did not go out.
    virtual bool WriteReport(const unsigned char* report) = 0;
    // Reads one input report of up to kHidReportSize bytes into `report`.
    // Returns the bytes read, 0 when no report came within waitMs, or -1
    // when the read failed at once.
    virtual int ReadReport(unsigned char* report, DWORD waitMs) = 0;
};
