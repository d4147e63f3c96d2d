#pragma once
// The USB HID transport: the processor as a HID device (vendor 0x0483,
// product 0xF3F4, version 0x0200) spoken to in 65-byte reports. ReadWrite
// cuts a request into reports and reads reports until the reply, framed as
// on the other transports, is whole. The object is a CWnd only by kind; it
// never creates a window.

#include <windows.h>

#include <memory>

#include "device/HidReportIo.h"
#include "device/ReplyFraming.h"
#include "framework/Wnd.h"

constexpr USHORT kProcessorHidVendor = 0x0483;
constexpr USHORT kProcessorHidProduct = 0xF3F4;
constexpr USHORT kProcessorHidVersion = 0x0200;

class CUSBHIDPort : public CWnd {
public:
    CUSBHIDPort();
    ~CUSBHIDPort() override;

    CUSBHIDPort(const CUSBHIDPort&) = delete;
    CUSBHIDPort& operator=(const CUSBHIDPort&) = delete;

    // Open with the processor's vendor, product and version.
    BOOL OpenDevice();
    // Closes an open device, then opens the first present HID device with
    // these attributes. FALSE, with the port closed, when none is found or
    // it cannot be opened for reading and writing.
    BOOL Open(USHORT vendor, USHORT product, USHORT version);
    // Opens the port on a report device of the caller's (tests use a device
    // of their own in place of a HID device file).
    void Open(std::unique_ptr<HidReportIo> device);
    void Close();

    // Writes one report: ID 0, the first min(count, 64) bytes, zero bytes
    // up to 65. FALSE when closed or the write failed.
    BOOL WriteReport(const char* bytes, int count);
    // Reads one report and stores its data bytes (at most 64) at the start
    // of `buffer`. Returns their count, 0 when no report came in time or the
    // port is closed, -1 when the read failed at once.
    int ReadReport(unsigned char* buffer);

    // Sends `length` request bytes in reports of 64 and reads reports until
    // the reply in `reply` (a buffer of `capacity` bytes) is whole, at most
    // maxReads + 1 of them. Returns the reply length, or CMD_NOT_CONNECTED
    // (no device, or a report could not be written), CMD_TIMEOUT (a read
    // failed, or no complete reply) or CMD_BAD_FRAME (a reply that does not
    // fit the buffer). Notes the sent request and a failed read in the
    // command log of the current link. After an exchange without a whole
    // reply, the reports still coming are dropped before the request goes.
    int ReadWrite(const char* request, int length, unsigned char* reply, unsigned maxReads,
                  int capacity = kReplyBufferSize);

    // 1 while a device is open.
    int m_isOpen = 0;

private:
    // Reads and drops reports until none comes for quietMs, at most limitMs.
    void DropPendingReports(DWORD quietMs, DWORD limitMs);

    std::unique_ptr<HidReportIo> m_device;
    // The last exchange ended without a whole reply: the rest of it may
    // still be coming.
    bool m_lastExchangeFailed = false;
};
