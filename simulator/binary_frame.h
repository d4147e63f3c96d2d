// Binary frames: "<", 0xC3, code, 32-bit address, 16-bit length, payload,
// check byte, ">"; the XOR of every byte of a frame is 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace procsim {

constexpr unsigned char kFrameStart = '<';
constexpr unsigned char kFrameEnd = '>';
constexpr unsigned char kBinaryMarker = 0xC3;
constexpr unsigned char kRoutingCode = 0xFE;
constexpr std::size_t kFrameOverhead = 11;
constexpr std::size_t kMaxPayload = 2100;
// A routing frame carries one whole inner frame.
constexpr std::size_t kMaxRoutingPayload = kMaxPayload + kFrameOverhead;
constexpr std::uint16_t kStatusLength = 0x8001;
constexpr unsigned char kStatusRefused = 0xF4;
constexpr unsigned char kAcknowledge = 4;
constexpr std::uint32_t kOutputBoardTag = 0x59000000u;  // 'Y' in the top byte
constexpr std::uint32_t kAloneBoardTag = 0x57000000u;   // 'W' in the top byte
constexpr int kAloneBoardBase = 320;

struct BinaryFrame {
    unsigned char code = 0;
    std::uint32_t address = 0;
    std::uint16_t length = 0;   // as on the wire (0x8001 for a status byte)
    std::string payload;        // the payload bytes (one for a status frame)
};

// Payload size a length field announces: one byte for a status frame.
std::size_t PayloadSize(std::uint16_t lengthField);
unsigned char XorOf(std::string_view bytes);

// The frame's bytes with the check byte set.
std::string Serialize(const BinaryFrame& frame);
BinaryFrame DataFrame(unsigned char code, std::uint32_t address, std::string payload);
BinaryFrame StatusFrame(unsigned char code, std::uint32_t address, unsigned char status);

// Nothing when the bytes are not exactly one well-formed frame with a good
// check byte.
std::optional<BinaryFrame> Parse(std::string_view bytes);

} // namespace procsim
