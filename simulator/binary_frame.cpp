/*
 * Turns frames into wire bytes and back. DataFrame and StatusFrame fill in a frame with the length
 * field its payload needs, Serialize lays it out and computes the check byte, and Parse accepts
 * only bytes of that same layout. Numbers travel lowest byte first, and nothing here keeps state
 * between calls.
 */
#include "binary_frame.h"

namespace procsim {

namespace {

void PutLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t GetLe(std::string_view in, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

} // namespace

// The status marker 0x8001 is no size but stands for one byte. Other values come back unbounded,
// so Parse applies the limit.
std::size_t PayloadSize(std::uint16_t lengthField)
{
    return lengthField == kStatusLength ? 1 : lengthField;
}

unsigned char XorOf(std::string_view bytes)
{
    unsigned char x = 0;
    for (char c : bytes)
        x ^= static_cast<unsigned char>(c);
    return x;
}

std::string Serialize(const BinaryFrame& frame)
{
    std::string out;
    out.reserve(frame.payload.size() + kFrameOverhead);
    out.push_back(static_cast<char>(kFrameStart));
    out.push_back(static_cast<char>(kBinaryMarker));
    out.push_back(static_cast<char>(frame.code));
    PutLe(out, frame.address, 4);
    PutLe(out, frame.length, 2);
    out += frame.payload;
    // The end byte is folded in before it is appended, so that the whole frame XORs to 0: code
    // 0x28, address 0, length 1 and payload 0x04 give 0xD2, and 0xD2 ^ 0x3E makes the check byte
    // 0xEC.
    const unsigned char check = XorOf(out) ^ kFrameEnd;
    out.push_back(static_cast<char>(check));
    out.push_back(static_cast<char>(kFrameEnd));
    return out;
}

BinaryFrame DataFrame(unsigned char code, std::uint32_t address, std::string payload)
{
    BinaryFrame frame;
    frame.code = code;
    frame.address = address;
    // The size must be taken before the next line moves the payload away.
    frame.length = static_cast<std::uint16_t>(payload.size());
    frame.payload = std::move(payload);
    return frame;
}

BinaryFrame StatusFrame(unsigned char code, std::uint32_t address, unsigned char status)
{
    BinaryFrame frame;
    frame.code = code;
    frame.address = address;
    frame.length = kStatusLength;
    frame.payload.assign(1, static_cast<char>(status));
    return frame;
}

std::optional<BinaryFrame> Parse(std::string_view bytes)
{
    // Guards the fixed offsets read below, up to byte 8.
    if (bytes.size() < kFrameOverhead)
        return std::nullopt;
    if (static_cast<unsigned char>(bytes[0]) != kFrameStart || static_cast<unsigned char>(bytes[1]) != kBinaryMarker)
        return std::nullopt;
    BinaryFrame frame;
    frame.code = static_cast<unsigned char>(bytes[2]);
    frame.address = GetLe(bytes, 3, 4);
    frame.length = static_cast<std::uint16_t>(GetLe(bytes, 7, 2));
    const std::size_t size = PayloadSize(frame.length);
    if (size > kMaxRoutingPayload || bytes.size() != size + kFrameOverhead)
        return std::nullopt;
    if (static_cast<unsigned char>(bytes.back()) != kFrameEnd || XorOf(bytes) != 0)
        return std::nullopt;
    frame.payload.assign(bytes.substr(9, size));
    return frame;
}

} // namespace procsim
