// Reply framing and ASCII reply classification on fixed byte strings: the
// edges the simulator does not produce.
#include "device/AsciiReply.h"
#include "device/ReplyFraming.h"
#include "device/ResultWords.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace devicetest {
namespace {

struct FramingCase {
    const char* name;
    const char* request;
    std::vector<std::string> reads;
    ReplyAssembler::State state;
    std::string reply;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.name; }

class ReplyFramingCases : public ::testing::TestWithParam<FramingCase> {};

TEST_P(ReplyFramingCases, CollectsTheReplyAcrossReads)
{
    const FramingCase& c = GetParam();
    unsigned char reply[64] = {};
    // The assembler is told of 16 bytes although the array has 64, so an overrun lands in zeroed
    // memory, where the check of reply[16] can see it.
    ReplyAssembler assembler(FramingOfRequest(c.request, static_cast<int>(strlen(c.request))), reply, 16);
    for (const std::string& read : c.reads)
        assembler.Feed(reinterpret_cast<const unsigned char*>(read.data()), static_cast<int>(read.size()));
    EXPECT_EQ(c.state, assembler.GetState());
    EXPECT_EQ(c.reply, std::string(reinterpret_cast<const char*>(reply), assembler.Count()));
    EXPECT_EQ(0, reply[16]) << "wrote past the buffer";
}

// Builds a 12-byte status frame with one payload byte. The length is stored low byte first: 1 and
// then 0x80 make 0x8001.
std::string Status(unsigned char lengthHigh, unsigned char payload)
{
    std::string frame = {'<', '\xC3', '\xFE', 0, 0, 0, 0, 1, static_cast<char>(lengthHigh), static_cast<char>(payload)};
    // Starting from '>' counts the closing mark in before it is appended, so the XOR over the
    // finished frame is zero. For 0x80 and 0xF4 the check byte is 0x4A.
    unsigned char check = '>';
    for (char c : frame)
        check ^= static_cast<unsigned char>(c);
    return frame + static_cast<char>(check) + '>';
}

// The overflowing ASCII reply has 20 characters, of which the first 16 are kept. The binary one
// overflows after 9 bytes, as soon as its length is known: 64 payload bytes and 11 of framing
// cannot fit in 16. Its literal contains zeros, so the string needs an explicit size. In the last
// case the request has no '<', and the single byte read first is dropped rather than joined to the
// next read.
INSTANTIATE_TEST_SUITE_P(Replies, ReplyFramingCases, ::testing::Values(
    FramingCase{"AsciiAfterStrayBytes", "<GVER>", {"ab\r\n", "<GV", "ER,1>tail"}, ReplyAssembler::State::Complete,
                "<GVER,1>"},
    FramingCase{"AsciiWithoutEnd", "<GVER>", {"<GVER,1"}, ReplyAssembler::State::Incomplete, "<GVER,1"},
    FramingCase{"AsciiBeyondTheBuffer", "<GVER>", {"<0123456789abcdefgh>"}, ReplyAssembler::State::Overflow,
                "<0123456789abcde"},
    FramingCase{"BinaryStatusAtTwelveBytes", "<\xC3", {Status(0x80, 0xF4)}, ReplyAssembler::State::Complete,
                Status(0x80, 0xF4)},
    FramingCase{"BinaryBehindGarbage", "<\xC3", {"z", Status(0x80, 4).substr(0, 5), Status(0x80, 4).substr(5)},
                ReplyAssembler::State::Complete, Status(0x80, 4)},
    FramingCase{"BinaryAnnouncingMoreThanTheBuffer", "<\xC3", {std::string("<\xC3\xFE\0\0\0\0\x40\0", 9)},
                ReplyAssembler::State::Overflow, std::string("<\xC3\xFE\0\0\0\0\x40\0", 9)},
    FramingCase{"OtherTakesTheFirstReadOfTwoBytes", "GVER", {"x", "yz"}, ReplyAssembler::State::Complete, "yz"}),
    [](const auto& info) { return std::string(info.param.name); });

// The slots list the expected leading values; with an empty list only the result word and the
// guard value are checked.
struct ClassCase {
    const char* name;
    const char* reply;
    int result;
    std::vector<int> slots;
};

void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }

class AsciiClasses : public ::testing::TestWithParam<ClassCase> {};

TEST_P(AsciiClasses, GiveTheirResultWord)
{
    // The classifier gets three of the four integers. The fourth must keep its -1, and so must a
    // slot that a reply leaves untouched.
    int values[4] = {-1, -1, -1, -1};
    EXPECT_EQ(GetParam().result, ClassifyAsciiReply(GetParam().reply, AsciiReplyRules{"GVER", true},
                                                     std::span<int>(values, 3)));
    for (size_t i = 0; i < GetParam().slots.size(); ++i)
        EXPECT_EQ(GetParam().slots[i], values[i]) << "slot " << i;
    EXPECT_EQ(-1, values[3]);
}

// Three slots hold 12 bytes: 11 characters and a terminator fit and give 0x8000 plus 11, or
// 0x800B, while 12 characters are a bad frame. A data reply gives its number of values; with too
// many, the first three are stored all the same. Without the expected code, reading starts at the
// D of "<ABCD,5,6>", which counts as 0, hence three values.
INSTANTIATE_TEST_SUITE_P(Replies, AsciiClasses, ::testing::Values(
    ClassCase{"OkAnywhere", "<3Y,RTOK>", 0, {-1}},
    ClassCase{"ErrorWithEmptyCode", "<RTER,>", CMD_REFUSED, {0}},
    ClassCase{"ErrorCodeStopsAtItsDigits", "<RTER,12x>", CMD_REFUSED, {12}},
    ClassCase{"EmptyString", "<STRG:>", CMD_ERROR, {-1}},
    ClassCase{"StringFillingTheSlots", "<STRG:abcdefghijk>", 0x800B, {}},
    ClassCase{"StringBeyondTheSlots", "<STRG:abcdefghijkl>", CMD_BAD_FRAME, {}},
    ClassCase{"NonNumbersReadAsZero", "<GVER,a,-7b,+3>", 3, {0, -7, 3}},
    ClassCase{"MoreValuesThanSlots", "<GVER,1,2,3,4>", CMD_BAD_FRAME, {1, 2, 3}},
    ClassCase{"CodeMissingReadsFromTheFifthCharacter", "<ABCD,5,6>", 3, {0, 5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseDecimal, ReadsSignAndLeadingDigitsAndSaturates)
{
    EXPECT_EQ(0, ParseDecimal(""));
    EXPECT_EQ(-42, ParseDecimal(" -42abc"));
    EXPECT_EQ(INT_MAX, ParseDecimal("99999999999"));
    EXPECT_EQ(INT_MIN, ParseDecimal("-99999999999"));
    // The lowest value is itself in range, so this is an exact result and not a saturated one.
    EXPECT_EQ(INT_MIN, ParseDecimal("-2147483648"));
}

TEST(RawReply, FieldsOfADataReplyAndOfAnError)
{
    std::vector<CString> fields;
    EXPECT_EQ(0, ClassifyRawReply("<GMDS,14,,0>", &fields));
    EXPECT_EQ((std::vector<CString>{L"GMDS", L"14", L"", L"0"}), fields);
    // Emptied so that the check after the next call shows that an error reply adds no fields.
    fields.clear();
    EXPECT_EQ(CMD_ERROR, ClassifyRawReply("<RTNS>", &fields));
    EXPECT_TRUE(fields.empty());
    // The low part of the result counts the bytes after the colon, here two.
    EXPECT_EQ(0x8002, ClassifyRawReply("<STRG:\xD6\xD0>", &fields));
}

} // namespace
} // namespace devicetest
