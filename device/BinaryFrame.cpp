/*
 * Converts between a BinaryFrame and its bytes: a fixed header, the payload, the check byte and
 * the end byte. Writing and checking both go through WriteHeader and XorWithoutCheck, so the byte
 * order and the sum cannot drift apart. Serializing sets the check byte itself; parsing compares
 * the received one.
 */
#include "device/BinaryFrame.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kHeaderSize = 9;

void WriteHeader(const BinaryFrame& frame, unsigned char* out)
{
    out[0] = frame.start;
    out[1] = frame.marker;
    out[2] = frame.code;
    // Lowest byte first, as for the length: address 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out[3 + i] = static_cast<unsigned char>(frame.address >> (8 * i));
    out[7] = static_cast<unsigned char>(frame.length);
    out[8] = static_cast<unsigned char>(frame.length >> 8);
}

// kBinaryStatusLength is a marker, not a size: such a frame carries one byte.
int AnnouncedPayload(uint16_t length)
{
    return length == kBinaryStatusLength ? 1 : length;
}

} // namespace

int BinaryFrame::PayloadSize() const
{
    // Capped so that the sum and the copy stay inside the payload array.
    return std::min(AnnouncedPayload(length), kMaxBinaryPayload);
}

unsigned char BinaryFrame::XorWithoutCheck() const
{
    unsigned char header[kHeaderSize];
    WriteHeader(*this, header);
    unsigned char sum = end;
    for (unsigned char byte : header)
        sum ^= byte;
    const int size = PayloadSize();
    for (int i = 0; i < size; ++i)
        sum ^= payload[i];
    return sum;
}

void BinaryFrame::UpdateChecksum()
{
    check = XorWithoutCheck();
}

bool BinaryFrame::VerifyChecksum() const
{
    return (XorWithoutCheck() ^ check) == 0;
}

// The caller's buffer must hold the payload plus kBinaryFrameOverhead bytes.
void SerializeFrame(BinaryFrame& frame, unsigned char* out, int* length)
{
    frame.UpdateChecksum();
    WriteHeader(frame, out);
    const int size = frame.PayloadSize();
    std::memcpy(out + kHeaderSize, frame.payload, static_cast<size_t>(size));
    out[kHeaderSize + size] = frame.check;
    out[kHeaderSize + size + 1] = frame.end;
    *length = size + kBinaryFrameOverhead;
}

bool ParseFrame(BinaryFrame* frame, const unsigned char* bytes, int count)
{
    if (count < kBinaryFrameOverhead)
        return false;
    const uint16_t length = static_cast<uint16_t>(bytes[7] | bytes[8] << 8);
    const int size = AnnouncedPayload(length);
    // Rejects an oversized length instead of capping it, and tests the size before reading beyond
    // the header.
    if (size > kMaxBinaryPayload || size + kBinaryFrameOverhead > count)
        return false;
    frame->start = bytes[0];
    frame->marker = bytes[1];
    frame->code = bytes[2];
    frame->address = static_cast<uint32_t>(bytes[3]) | static_cast<uint32_t>(bytes[4]) << 8
                     | static_cast<uint32_t>(bytes[5]) << 16 | static_cast<uint32_t>(bytes[6]) << 24;
    frame->length = length;
    std::memcpy(frame->payload, bytes + kHeaderSize, static_cast<size_t>(size));
    frame->check = bytes[kHeaderSize + size];
    frame->end = bytes[kHeaderSize + size + 1];
    // The frame is already overwritten when the check byte is wrong, so use it only after true.
    return frame->VerifyChecksum();
}
