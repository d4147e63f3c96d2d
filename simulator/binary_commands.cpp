/*
 * Answers binary frames that wrap a second frame for one output board. AnswerBinaryRequest parses
 * the outer frame, finds the board by the routing address, parses the payload as the inner frame
 * and passes it to the handler for its code. Handlers read or change the board's stored curves and
 * flash areas, so later reads see earlier writes. RoutingReply must follow with the resulting
 * exchange: it wraps the inner reply, or refuses the whole request when there is none.
 */
#include "binary_commands.h"
#include "blend_curve_commands.h"
#include "warp_commands.h"

#include <algorithm>
#include <map>

namespace procsim {

namespace {

// Three tables of 256 bytes, in the order red, green, blue.
constexpr std::size_t kColourCurveBytes = 768;

BinaryFrame Acknowledge(const BinaryFrame& request)
{
    return DataFrame(request.code, request.address, std::string(1, static_cast<char>(kAcknowledge)));
}

BinaryFrame Refuse(const BinaryFrame& request)
{
    return StatusFrame(request.code, request.address, kStatusRefused);
}

std::string Bytes(const std::vector<std::uint8_t>& data)
{
    return std::string(data.begin(), data.end());
}

BinaryFrame ReadColourCurves(OutputBoard& board, const BinaryFrame& request)
{
    std::string curves = Bytes(board.colourCurves);
    // Gives the reply its fixed length: a board whose curves were not yet written reads as zeros.
    curves.resize(kColourCurveBytes, '\0');
    // Copied, not moved: GCC 12 takes the move for an overflowing copy into
    // the string's short buffer and warns.
    return DataFrame(request.code, request.address, curves);
}

// The address marks the tables the payload holds, in order: 1 red, 2 green,
// 4 blue (none: all three); a payload of another size changes nothing.
BinaryFrame WriteColourCurves(OutputBoard& board, const BinaryFrame& request)
{
    constexpr std::size_t kTableBytes = kColourCurveBytes / 3;
    // Address 5 marks red and blue, so the payload must hold 2 x 256 = 512 bytes: the first 256 go
    // to offset 0, the next to offset 512, and green stays as it was. Address 0 counts as 7 and
    // needs all 768 bytes.
    const std::uint32_t marked = (request.address & 7) != 0 ? request.address & 7 : 7;
    std::size_t tables = 0;
    for (int colour = 0; colour < 3; ++colour)
        tables += (marked >> colour) & 1;
    if (request.payload.size() != tables * kTableBytes)
        return Acknowledge(request);
    // Makes room before the copies. Existing bytes are kept, and on a first write the unmarked
    // tables become zero.
    board.colourCurves.resize(kColourCurveBytes);
    std::size_t from = 0;
    for (int colour = 0; colour < 3; ++colour) {
        if (((marked >> colour) & 1) == 0)
            continue;
        std::copy_n(request.payload.begin() + static_cast<std::ptrdiff_t>(from), kTableBytes,
                    board.colourCurves.begin() + static_cast<std::ptrdiff_t>(colour * kTableBytes));
        from += kTableBytes;
    }
    return Acknowledge(request);
}

BinaryFrame WriteFlashHeader(OutputBoard& board, const BinaryFrame& request)
{
    // Replaces the whole header whatever the address, so nothing of a longer earlier one remains.
    board.flashHeader.assign(request.payload.begin(), request.payload.end());
    return Acknowledge(request);
}

BinaryFrame WriteFlashBlock(OutputBoard& board, const BinaryFrame& request)
{
    const std::size_t offset = request.address;
    // The offset is tested first so that the subtraction cannot wrap below zero, and no sum is
    // formed that could overflow.
    if (offset > kMaxFlashBytes || request.payload.size() > kMaxFlashBytes - offset)
        return Refuse(request);
    // The area only grows, so blocks may come in any order and be rewritten. 100 bytes at offset
    // 300 of an empty area make it 400 long, with zeros in the first 300.
    if (board.flashPoints.size() < offset + request.payload.size())
        board.flashPoints.resize(offset + request.payload.size());
    std::copy(request.payload.begin(), request.payload.end(), board.flashPoints.begin() + static_cast<std::ptrdiff_t>(offset));
    return Acknowledge(request);
}

// The payload's first two bytes ask for a number of bytes; the header sits at
// its own address, the points from address 0 on. Unwritten flash reads 0.
BinaryFrame ReadFlash(OutputBoard& board, const BinaryFrame& request)
{
    if (request.payload.size() < 2)
        return Refuse(request);
    // Low byte first: bytes 0x00, 0x01 ask for 256. The unsigned casts keep bytes from 0x80 up
    // from turning negative.
    const std::size_t wanted = static_cast<unsigned char>(request.payload[0]) | static_cast<unsigned char>(request.payload[1]) << 8;
    if (wanted == 0 || wanted > kMaxFlashRead)
        return Refuse(request);
    const bool header = request.address == kFlashHeaderAddress;
    const std::vector<std::uint8_t>& area = header ? board.flashHeader : board.flashPoints;
    const std::size_t offset = header ? 0 : request.address;
    std::string data(wanted, '\0');
    // The reply is as long as asked for, even past the stored end: 200 bytes from offset 300 of a
    // 400-byte area are 100 stored bytes and 100 zeros. Testing offset against the size first
    // keeps the subtraction from wrapping.
    for (std::size_t i = 0; i < wanted && offset < area.size() && i < area.size() - offset; ++i)
        data[i] = static_cast<char>(area[offset + i]);
    return DataFrame(request.code, request.address, std::move(data));
}

BinaryFrame AcknowledgeOnly(OutputBoard&, const BinaryFrame& request)
{
    return Acknowledge(request);
}

using BinaryHandler = BinaryFrame (*)(OutputBoard&, const BinaryFrame&);

// Maps an inner code to its handler; a code without an entry is refused. Handlers take the board
// by reference because routing has already found it.
const std::map<int, BinaryHandler>& BinaryHandlers()
{
    static const std::map<int, BinaryHandler> handlers{
        {0x08, WriteColourCurves}, {0x18, ReadColourCurves}, {0x28, WriteBlendCurve},
        {0x73, AcknowledgeOnly},   {0x83, AnswerTableBounds},  {0x90, AcknowledgeOnly},
        {0x98, AcknowledgeOnly},   {0xA8, AcknowledgeOnly},  {0xC8, WriteFlashHeader},
        {0xD8, WriteFlashBlock},   {0xE8, ReadFlash},       {0x38, ReadBlendCurve},
    };
    return handlers;
}

// The output a routing address names: 'Y' with the output number, 'W' with
// the alone board's number minus 320.
OutputBoard* RoutedOutput(DeviceProfile& profile, std::uint32_t address)
{
    // The low 24 bits are the number and the top byte is the tag. Number 5 under kAloneBoardTag
    // means output 325, the one "5W" names in an ASCII request. A board with presence 0 counts as
    // not found.
    const int low = static_cast<int>(address & 0x00FFFFFFu);
    const std::uint32_t tag = address & 0xFF000000u;
    OutputBoard* board = nullptr;
    if (tag == kOutputBoardTag)
        board = profile.FindOutput(low);
    else if (tag == kAloneBoardTag)
        board = profile.FindOutput(kAloneBoardBase + low);
    return board && board->presence != 0 ? board : nullptr;
}

std::uint32_t AddressBytes(std::string_view frame)
{
    // Bytes 3 to 6, low byte first: 05 00 00 10 gives 0x10000005. Bytes that a short frame lacks
    // count as zero.
    std::uint32_t address = 0;
    for (std::size_t i = 0; i < 4 && 3 + i < frame.size(); ++i)
        address |= static_cast<std::uint32_t>(static_cast<unsigned char>(frame[3 + i])) << (8 * i);
    return address;
}

} // namespace

int InnerCodeOf(std::string_view frame)
{
    constexpr std::size_t kInnerCodeAt = 9 + 2;
    // Reads the raw frame at index 11, so the code is known even if the inner frame does not
    // parse. The unsigned cast keeps codes such as 0xD8 positive, leaving -1 to mean a frame of 11
    // bytes or fewer.
    return frame.size() > kInnerCodeAt ? static_cast<unsigned char>(frame[kInnerCodeAt]) : -1;
}

BinaryExchange AnswerBinaryRequest(DeviceProfile& profile, std::string_view frame)
{
    BinaryExchange exchange;
    // Taken before parsing, because the early returns below leave innerReply empty and
    // RoutingReply still needs an address for its refusal.
    exchange.outerAddress = AddressBytes(frame);
    const std::optional<BinaryFrame> outer = Parse(frame);
    if (!outer || outer->code != kRoutingCode || outer->length == kStatusLength)
        return exchange;
    OutputBoard* board = RoutedOutput(profile, outer->address);
    if (!board)
        return exchange;
    exchange.innerCode = InnerCodeOf(frame);
    const std::optional<BinaryFrame> inner = Parse(outer->payload);
    if (!inner) {
        BinaryFrame unreadable;
        // Without the max, a missing code of -1 would turn into 255 in the cast.
        unreadable.code = static_cast<unsigned char>(std::max(exchange.innerCode, 0));
        exchange.innerReply = Refuse(unreadable);
        return exchange;
    }
    auto handler = BinaryHandlers().find(inner->code);
    // A refusal made here is an inner reply: it travels inside a normal outer data frame, unlike a
    // routing failure, which is refused by the outer frame itself.
    exchange.innerReply = handler == BinaryHandlers().end() ? Refuse(*inner) : handler->second(*board, *inner);
    return exchange;
}

std::string RoutingReply(const BinaryExchange& exchange, bool badInnerCheck, bool badOuterCheck)
{
    std::string outer;
    if (!exchange.innerReply) {
        outer = Serialize(StatusFrame(kRoutingCode, exchange.outerAddress, kStatusRefused));
    } else {
        std::string inner = Serialize(*exchange.innerReply);
        if (badInnerCheck)
            inner[inner.size() - 2] ^= 0x5A;
        outer = Serialize(DataFrame(kRoutingCode, exchange.outerAddress, std::move(inner)));
    }
    // Applies to both kinds of outer frame, the refusal included.
    if (badOuterCheck)
        outer[outer.size() - 2] ^= 0x5A;
    return outer;
}

} // namespace procsim
