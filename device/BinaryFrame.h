#pragma once
// A binary device frame: "<", 0xC3, code, 32-bit address, 16-bit length,
// payload, check byte, ">". Multi-byte fields are little-endian on the wire;
// the check byte makes the XOR of every byte of the frame 0.

#include <cstdint>

constexpr unsigned char kBinaryFrameMarker = 0xC3;
constexpr int kBinaryFrameOverhead = 11;
constexpr int kMaxBinaryPayload = 2100;
// Length field of a frame whose payload is one status byte.
constexpr uint16_t kBinaryStatusLength = 0x8001;
constexpr unsigned char kBinaryStatusRefused = 0xF4;
// Payload of the one-byte acknowledgement of a frame that returns no data.
constexpr unsigned char kBinaryAcknowledge = 4;
constexpr unsigned char kRoutingFrameCode = 0xFE;
// Top byte of a routing address: 'Y' for a board, 'W' for an alone board.
constexpr uint32_t kRoutingBoardTag = 0x59000000u;
constexpr uint32_t kRoutingAloneBoardTag = 0x57000000u;

#pragma pack(push, 1)
struct BinaryFrame {
    unsigned char start = '<';
    unsigned char marker = kBinaryFrameMarker;
    unsigned char code = 0;
    uint32_t address = 0;
    uint16_t length = 0;
    unsigned char payload[kMaxBinaryPayload] = {};
    unsigned char check = 0;
    unsigned char end = '>';

    // Payload bytes the length field stands for: one for a status frame;
    // never more than the payload area.
    int PayloadSize() const;
    bool IsStatus(unsigned char status) const { return length == kBinaryStatusLength && payload[0] == status; }

    void UpdateChecksum();
    // True when the XOR of the whole frame, check and end byte included, is 0.
    bool VerifyChecksum() const;

private:
    unsigned char XorWithoutCheck() const;
};
#pragma pack(pop)

static_assert(sizeof(BinaryFrame) == 2111, "binary frame record is packed");

// Sets the check byte, writes the frame's bytes to `out` (room for the
// payload plus 11 bytes) and stores their count in *length.
void SerializeFrame(BinaryFrame& frame, unsigned char* out, int* length);

// Reads one frame from `count` bytes. False when fewer than 11 bytes are
// given, when the length field announces more than the bytes or the payload
// area hold, or when the check fails.
bool ParseFrame(BinaryFrame* frame, const unsigned char* bytes, int count);
