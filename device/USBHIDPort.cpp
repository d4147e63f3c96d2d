/*
 * Carries request and reply exchanges over fixed-size HID reports. Both ways of opening by
 * attributes end in the Open overload that takes ownership of a report device, and m_isOpen
 * follows whether there is one. ReadWrite cuts the request into reports, pauses, then feeds each
 * report read to a ReplyAssembler until the reply is whole. The m_lastExchangeFailed flag ties one
 * exchange to the next, telling it to drain leftovers before sending.
 */
#include "device/USBHIDPort.h"

#include <algorithm>
#include <cstring>

#include "device/DeviceLink.h"
#include "device/HidDeviceFile.h"
#include "device/HidEnumeration.h"
#include "device/LinkTimings.h"
#include "device/ResultWords.h"

namespace {

constexpr unsigned char kReportId = 0;

void NoteInCommandLog(const wchar_t* note)
{
    // Without a current link the note is dropped and the exchange goes on.
    if (CDeviceLink* link = CurrentDeviceLink())
        link->AppendCommandLog(note);
}

} // namespace

CUSBHIDPort::CUSBHIDPort() = default;

CUSBHIDPort::~CUSBHIDPort()
{
    if (m_isOpen)
        Close();
}

BOOL CUSBHIDPort::OpenDevice()
{
    return Open(kProcessorHidVendor, kProcessorHidProduct, kProcessorHidVersion);
}

BOOL CUSBHIDPort::Open(USHORT vendor, USHORT product, USHORT version)
{
    if (m_isOpen)
        Close();
    CString path;
    if (!FindHidDevice(vendor, product, version, &path))
        return FALSE;
    // A device found but not opened counts as not found, so that the
    // program never believes in a link it cannot use.
    std::unique_ptr<HidReportIo> device(HidDeviceFile::Open(path));
    if (!device)
        return FALSE;
    Open(std::move(device));
    return TRUE;
}

void CUSBHIDPort::Open(std::unique_ptr<HidReportIo> device)
{
    if (m_isOpen)
        Close();
    m_device = std::move(device);
    // A null device leaves the port closed. The failure flag is reset with it, since a new device
    // owes no reply to an earlier request.
    m_isOpen = m_device ? 1 : 0;
    m_lastExchangeFailed = false;
}

void CUSBHIDPort::Close()
{
    if (!m_isOpen)
        return;
    m_isOpen = 0;
    m_device.reset();
}

BOOL CUSBHIDPort::WriteReport(const char* bytes, int count)
{
    if (!m_isOpen)
        return FALSE;
    // The initializer zeroes the whole array, so a short last piece is padded with zeros after its
    // data.
    unsigned char report[kHidReportSize] = {kReportId};
    std::memcpy(report + 1, bytes, std::clamp(count, 0, kHidReportDataSize));
    return m_device->WriteReport(report) ? TRUE : FALSE;
}

int CUSBHIDPort::ReadReport(unsigned char* buffer)
{
    if (!m_isOpen)
        return 0;
    unsigned char report[kHidReportSize] = {};
    const int read = m_device->ReadReport(report, DeviceLinkTimings().hidReportWaitMs);
    if (read < 0)
        return -1;
    // The first byte read is the report ID, so 65 bytes read give 64 of data. A read of 0 would
    // give -1, which the clamp turns into 0.
    const int data = std::clamp(read - 1, 0, kHidReportDataSize);
    std::memcpy(buffer, report + 1, data);
    return data;
}

void CUSBHIDPort::DropPendingReports(DWORD quietMs, DWORD limitMs)
{
    unsigned char report[kHidReportSize];
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps. The limit is
    // tested only after a read, so the total can exceed it by one quiet wait.
    const DWORD start = ::GetTickCount();
    do {
        // A failed read is the next exchange's to report.
        if (m_device->ReadReport(report, quietMs) <= 0)
            return;
    } while (::GetTickCount() - start < limitMs);
}

int CUSBHIDPort::ReadWrite(const char* request, int length, unsigned char* reply, unsigned maxReads, int capacity)
{
    if (!m_isOpen)
        return CMD_NOT_CONNECTED;
    const LinkTimings& timings = DeviceLinkTimings();
    // Reports still coming for an earlier request must not answer this one.
    if (m_lastExchangeFailed)
        DropPendingReports(timings.hidDrainQuietMs, timings.hidDrainLimitMs);
    // Set before the first write, so that every early return below leaves it set. Only a whole
    // reply clears it.
    m_lastExchangeFailed = true;
    ReplyAssembler assembler(FramingOfRequest(request, length), reply, capacity);
    // The remaining length is passed each time and WriteReport caps it: 150 bytes go out as 64, 64
    // and 22.
    for (int offset = 0; offset < length; offset += kHidReportDataSize) {
        if (!WriteReport(request + offset, length - offset))
            return CMD_NOT_CONNECTED;
    }
    NoteInCommandLog(L"数据发出");

    ::Sleep(timings.hidAfterWriteMs);
    // A read that brings no data still uses up one of the tries.
    for (unsigned read = 0; read <= maxReads; ++read) {
        unsigned char data[kHidReportDataSize] = {};
        const int count = ReadReport(data);
        if (count < 0) {
            NoteInCommandLog(L"超时跳出");
            return CMD_TIMEOUT;
        }
        switch (assembler.Feed(data, count)) {
        case ReplyAssembler::State::Complete:
            m_lastExchangeFailed = false;
            return assembler.Count();
        case ReplyAssembler::State::Overflow:
            return CMD_BAD_FRAME;
        case ReplyAssembler::State::Incomplete:
            break;
        }
        ::Sleep(timings.hidPollSleepMs);
    }
    return CMD_TIMEOUT;
}
