// Binary routing frames over TCP: inner replies, acknowledgements, refusals
// and check bytes, and the flash and colour data that writes leave behind.
#include "simulator_fixture.h"

#include <gtest/gtest.h>

namespace devicetest {
namespace {

// Sends binary frames to a running simulator and checks the two-level replies, where an outer
// routing frame carries a complete inner frame as its payload. Decode splits such a reply into
// outer and inner fields, and Payload reduces it to the inner payload, so that a test can write
// and read back in one line per step. The parameterised tests check single answers and refusals.
// The BinaryState tests depend on their order of calls, since a read shows what earlier writes to
// the same simulator left. Numbers travel low byte first, so Le16(2048) gives the bytes 00 08.
std::string Le16(unsigned value) { return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }

// The fields of a well-formed routing reply.
struct RoutingReply {
    std::uint32_t outerAddress = 0;
    unsigned outerLength = 0;
    unsigned char innerCode = 0;
    // The length field as sent, not the payload's size: a refusal carries 0x8001 here with a
    // single payload byte.
    unsigned innerLength = 0;
    std::string innerPayload;
};

std::uint32_t Le32At(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return v;
}

unsigned Le16At(const std::string& s, std::size_t at)
{
    return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}

// Gives nothing when InnerOf finds no inner frame or the outer code is not 0xFE, so callers must
// test the result before they use it.
std::optional<RoutingReply> Decode(const std::string& reply)
{
    const std::optional<std::string> inner = InnerOf(reply);
    if (!inner || static_cast<unsigned char>(reply[2]) != 0xFE)
        return std::nullopt;
    RoutingReply r;
    r.outerAddress = Le32At(reply, 3);
    r.outerLength = Le16At(reply, 7);
    r.innerCode = static_cast<unsigned char>((*inner)[2]);
    r.innerLength = Le16At(*inner, 7);
    // Nine bytes stand before the payload and two after it, the check byte and the closing '>'. A
    // 12-byte inner frame therefore has 12 - 11 = 1 payload byte.
    r.innerPayload = inner->substr(9, inner->size() - 11);
    return r;
}

struct BinaryCase {
    const char* name;
    int board;
    unsigned char code;
    std::uint32_t address;
    std::string payload;
    std::uint32_t outerAddress;
    unsigned innerLength;
    std::string innerPayload;
};

void PrintTo(const BinaryCase& c, std::ostream* os) { *os << c.name; }

// Three tables of 256 bytes, each rising from 0 to 255. The tests expect this from a board whose
// curves have not been written.
std::string Ramp()
{
    std::string curves;
    for (int i = 0; i < 768; ++i)
        curves.push_back(static_cast<char>(i % 256));
    return curves;
}

class BinaryAnswers : public SimulatorTest, public ::testing::WithParamInterface<BinaryCase> {};

TEST_P(BinaryAnswers, InnerReplyInsideACheckedRoutingFrame)
{
    Connect();
    const BinaryCase& c = GetParam();
    const std::string reply = client_.ExchangeBinary(RoutingRequest(c.board, c.code, c.address, c.payload));
    EXPECT_EQ(0, XorOf(reply));
    const std::optional<RoutingReply> r = Decode(reply);
    ASSERT_TRUE(r) << "malformed routing reply";
    EXPECT_EQ(c.outerAddress, r->outerAddress);
    // The outer payload is the whole inner frame, so its length is the inner payload plus 11 bytes
    // of framing: 12 for an acknowledgement, 779 for the 768 curve bytes.
    EXPECT_EQ(r->innerPayload.size() + 11, r->outerLength);
    EXPECT_EQ(c.code, r->innerCode);
    EXPECT_EQ(c.innerLength, r->innerLength);
    EXPECT_EQ(c.innerPayload, r->innerPayload);
}

// Board 322 is the one addressed as 2W in ASCII requests, and its outer address has 0x57 ('W') in
// the top byte where the others have 0x59 ('Y'). Payloads with zero bytes are built with an
// explicit length, as a plain literal would end at the first zero.
INSTANTIATE_TEST_SUITE_P(Frames, BinaryAnswers, ::testing::Values(
    BinaryCase{"WarpStartAcknowledged", 3, 0x83, 0x00800001, std::string("\x80\x07\x38\x04\x01\x00", 6), 0x59000003, 1, "\x04"},
    BinaryCase{"AloneBoardRoutedWithW", 322, 0x90, 0, std::string(2048, '\x11'), 0x57000002, 1, "\x04"},
    BinaryCase{"ColourCurvesRead", 1, 0x18, 7, std::string(768, '\0'), 0x59000001, 768, Ramp()},
    BinaryCase{"UnknownCodeRefused", 3, 0x55, 0, "x", 0x59000003, 0x8001, "\xF4"},
    BinaryCase{"FlashReadOfNothingWrittenIsZero", 2, 0xE8, 0xF000, Le16(48), 0x59000002, 48, std::string(48, '\0')}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::string request;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

std::string WithBadCheck(std::string frame)
{
    // The check byte is the last but one, before the closing '>'. Flipping one bit spoils it and
    // leaves the framing whole.
    frame[frame.size() - 2] ^= 1;
    return frame;
}

std::string WithCode(std::string frame, unsigned char code)
{
    frame[2] = static_cast<char>(code);
    // Removes the old code 0xFE from the check byte and puts the new one in, so that the frame is
    // refused for its code and not for its check. For 0x83 the change is 0xFE ^ 0x83 = 0x7D.
    frame[frame.size() - 2] ^= static_cast<char>(0xFE ^ code);
    return frame;
}

class RoutingRefusals : public SimulatorTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RoutingRefusals, AnswerWithTheRoutingStatus)
{
    Connect();
    const std::string reply = client_.ExchangeBinary(GetParam().request);
    // Twelve bytes are 11 of framing and one status byte, which leaves no room for an inner frame:
    // the refusal comes from the routing level itself.
    ASSERT_EQ(12u, reply.size());
    EXPECT_EQ(0, XorOf(reply));
    EXPECT_EQ(0xFE, static_cast<unsigned char>(reply[2]));
    EXPECT_EQ(0x8001u, Le16At(reply, 7));
    EXPECT_EQ(0xF4, static_cast<unsigned char>(reply[9]));
}

INSTANTIATE_TEST_SUITE_P(Requests, RoutingRefusals, ::testing::Values(
    RefusedCase{"AbsentOutput", RoutingRequest(4, 0x83, 0, std::string(6, '\0'))},
    RefusedCase{"AbsentAloneBoard", RoutingRequest(325, 0x83, 0, std::string(6, '\0'))},
    RefusedCase{"BadCheckByte", WithBadCheck(RoutingRequest(3, 0x83, 0, std::string(6, '\0')))},
    RefusedCase{"NotARoutingFrame", WithCode(RoutingRequest(3, 0x83, 0, std::string(6, '\0')), 0x83)}),
    [](const auto& info) { return std::string(info.param.name); });

class BinaryState : public SimulatorTest {
protected:
    std::string Payload(int board, unsigned char code, std::uint32_t address, const std::string& payload)
    {
        const std::optional<RoutingReply> r = Decode(client_.ExchangeBinary(RoutingRequest(board, code, address, payload)));
        // The text matches no payload the tests expect, so a bad reply shows up as a failed
        // comparison instead of a read of an empty optional.
        return r ? r->innerPayload : std::string("malformed");
    }
};

TEST_F(BinaryState, FlashWritesReadBack)
{
    Connect();
    std::string header(48, '\0');
    // Values 1 to 48 leave no zero byte, so a header that was not stored cannot pass for one that
    // was.
    for (int i = 0; i < 48; ++i)
        header[i] = static_cast<char>(i + 1);
    const std::string block(2048, '\x5A');
    EXPECT_EQ("\x04", Payload(3, 0xC8, 1, header));
    EXPECT_EQ("\x04", Payload(3, 0xD8, 0, block));
    EXPECT_EQ("\x04", Payload(3, 0xD8, 2048, "\x01\x02"));
    EXPECT_EQ(header, Payload(3, 0xE8, 0xF000, Le16(48)));
    EXPECT_EQ(block, Payload(3, 0xE8, 0, Le16(2048)));
    // The two bytes written at 2048 are followed by 2046 zeros, as unwritten flash reads as zero.
    EXPECT_EQ(std::string("\x01\x02", 2) + std::string(2046, '\0'), Payload(3, 0xE8, 2048, Le16(2048)));
    // Board 1 still reads zero after the writes to board 3, so flash is kept per board.
    EXPECT_EQ(std::string(48, '\0'), Payload(1, 0xE8, 0xF000, Le16(48)));
}

TEST_F(BinaryState, FlashBoundsRefuse)
{
    Connect();
    EXPECT_EQ("\xF4", Payload(3, 0xE8, 0, Le16(4096)));
    EXPECT_EQ("\xF4", Payload(3, 0xE8, 0, "\x01"));
    // 0xFFFFFFF0 + 32 wraps to 0x10 in 32 bits, so a bounds check on a 32-bit sum would let this
    // write through.
    EXPECT_EQ("\xF4", Payload(3, 0xD8, 0xFFFFFFF0u, std::string(32, '\0')));
}

TEST_F(BinaryState, ColourCurvesWrittenAreReadBack)
{
    Connect();
    std::string curves(768, '\0');
    // Falling tables differ from the rising ones that unwritten boards return.
    for (int i = 0; i < 768; ++i)
        curves[i] = static_cast<char>(255 - i % 256);
    EXPECT_EQ("\x04", Payload(2, 0x08, 0, curves));
    EXPECT_EQ(curves, Payload(2, 0x18, 7, std::string(768, '\0')));
    EXPECT_EQ(Ramp(), Payload(1, 0x18, 7, std::string(768, '\0')));

    // A single table replaces its colour alone; a short payload nothing.
    const std::string green(256, '\x11');
    EXPECT_EQ("\x04", Payload(2, 0x08, 2, green));
    EXPECT_EQ("\x04", Payload(2, 0x08, 4, green.substr(1)));
    // The write to address 2 replaced bytes 256 to 511, the middle table. The 255-byte write to
    // address 4 was acknowledged but left the last table as it was.
    EXPECT_EQ(curves.substr(0, 256) + green + curves.substr(512), Payload(2, 0x18, 7, std::string(768, '\0')));
}

TEST_F(BinaryState, RequestSplitOverSendsAndRecordedWhole)
{
    Connect();
    const std::string request = RoutingRequest(3, 0x90, 4096, std::string(1500, '\x33'));
    // Waits until the simulator has taken in all 700 bytes; without that, the empty record checked
    // next could just mean that nothing had arrived yet.
    ASSERT_TRUE(SendFirstPart(request.substr(0, 700)));
    EXPECT_TRUE(simulator_.Frames().empty()) << "an incomplete request taken as a frame";
    const std::optional<RoutingReply> r = Decode(client_.ExchangeBinary(request.substr(700)));
    ASSERT_TRUE(r);
    EXPECT_EQ("\x04", r->innerPayload);
    const std::vector<procsim::RecordedFrame> frames = simulator_.Frames();
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(procsim::FrameKind::Binary, frames[0].kind);
    EXPECT_EQ(request, frames[0].bytes);
}

TEST_F(BinaryState, OversizedLengthFieldIsRefusedAndTheLinkGoesOn)
{
    Connect();
    std::string hostile = "<\xC3\xFE";
    // The length field claims 32767 bytes and none follow, so the refusal has to come from the
    // nine header bytes alone.
    hostile += std::string("\x03\x00\x00\x59", 4) + Le16(0x7FFF);
    const std::string reply = client_.ExchangeBinary(hostile);
    ASSERT_EQ(12u, reply.size());
    EXPECT_EQ(0xF4, static_cast<unsigned char>(reply[9]));
    EXPECT_EQ("<RCOD,12,34,56,78>", client_.Exchange("<RCOD>"));
}

} // namespace
} // namespace devicetest
