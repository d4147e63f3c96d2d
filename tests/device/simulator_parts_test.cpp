// The simulator's pieces without sockets: request framing, request parsing,
// fault specifications and profile files.
#include "ascii_request.h"
#include "device_profile.h"
#include "faults.h"
#include "profile_file.h"
#include "request_framer.h"

#include <gtest/gtest.h>

namespace devicetest {
namespace {

using procsim::FrameKind;

// Tests the simulator's parsers directly, with no connection. RequestFramer cuts a byte stream
// into frames, ParseAsciiRequest splits one ASCII frame into address, code and values, ParseFault
// reads a fault from a short text, and ParseProfile builds a whole device profile from lines of
// text. The first two are driven by tables of cases. The framer keeps unfinished input between
// calls, so its chunks must be fed in order to one object, while the others work on one complete
// text at a time.
struct FramingCase {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<std::pair<FrameKind, std::string>> frames;
};

void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.name; }

// A 12-byte frame whose length field reads 0x8001 though one payload byte follows; taken as a
// plain length, it would make the framer wait for 32769 bytes. The explicit sizes 10 and 2 keep
// the zero bytes, at which a plain literal would end.
std::string Status() { return std::string("<\xC3\xFE\x01\x00\x00\x59\x01\x80\xF4", 10) + std::string("\x00>", 2); }

class Framing : public ::testing::TestWithParam<FramingCase> {};

TEST_P(Framing, CutsTheStreamIntoFrames)
{
    // One framer serves all the chunks, as a frame cut across reads is completed from what it
    // kept.
    procsim::RequestFramer framer;
    std::vector<std::pair<FrameKind, std::string>> got;
    for (const std::string& chunk : GetParam().chunks)
        for (const procsim::ReceivedFrame& f : framer.Feed(chunk))
            got.emplace_back(f.kind, f.bytes);
    EXPECT_EQ(GetParam().frames, got);
}

// Oversized frames are reported without waiting for their end: the binary one from its nine header
// bytes with length 0x7FFF, the ASCII one after 5001 bytes with no '>'. A lone '<' yields nothing
// yet, because the next byte decides between ASCII and binary. Stray bytes before a '<' come out
// as a frame of their own.
INSTANTIATE_TEST_SUITE_P(Streams, Framing, ::testing::Values(
    FramingCase{"OneAscii", {"<RCOD>"}, {{FrameKind::Ascii, "<RCOD>"}}},
    FramingCase{"TwoInOneRead", {"<A><B,1>"}, {{FrameKind::Ascii, "<A>"}, {FrameKind::Ascii, "<B,1>"}}},
    FramingCase{"StrayBefore", {"\r\nxx<A>"}, {{FrameKind::Stray, "\r\nxx"}, {FrameKind::Ascii, "<A>"}}},
    FramingCase{"AsciiAcrossReads", {"<GF", "NS,5", "20>"}, {{FrameKind::Ascii, "<GFNS,520>"}}},
    FramingCase{"StatusFrameIsTwelveBytes", {Status()}, {{FrameKind::Binary, Status()}}},
    FramingCase{"BinaryAcrossReads", {Status().substr(0, 5), Status().substr(5)}, {{FrameKind::Binary, Status()}}},
    FramingCase{"BinaryLengthBeyondBound", {std::string("<\xC3\xFE\x01\x00\x00\x59\xFF\x7F", 9)},
                {{FrameKind::Oversized, std::string("<\xC3\xFE\x01\x00\x00\x59\xFF\x7F", 9)}}},
    FramingCase{"AsciiBeyondBound", {"<" + std::string(5000, 'A')}, {{FrameKind::Oversized, "<" + std::string(5000, 'A')}}},
    FramingCase{"LoneStartWaits", {"<"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RequestCase {
    const char* frame;
    // When false, the fields after it are just fillers, since the test returns before comparing
    // them.
    bool valid;
    const char* address;
    procsim::TargetKind kind;
    int number;
    const char* code;
    std::vector<std::string> values;
};

void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.frame; }

class RequestParsing : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestParsing, SplitsAddressCodeAndValues)
{
    const RequestCase& c = GetParam();
    const std::optional<procsim::AsciiRequest> r = procsim::ParseAsciiRequest(c.frame);
    // Must stop the test on a mismatch: an unexpected empty result would otherwise be dereferenced
    // below.
    ASSERT_EQ(c.valid, r.has_value());
    if (!r)
        return;
    EXPECT_EQ(c.address, r->address);
    EXPECT_EQ(c.kind, r->target.kind);
    EXPECT_EQ(c.number, r->target.number);
    EXPECT_EQ(c.code, r->code);
    EXPECT_EQ(c.values, r->values);
}

using procsim::TargetKind;
// The letter picks the kind of target: X and P an input, Y and Q an output. W is an output too,
// numbered from 320, so 2W becomes 322. In 3.2X the number before the dot counts. A comma with
// nothing after it gives one empty value, not none, and 1A after the code is a value and not an
// address.
INSTANTIATE_TEST_SUITE_P(Frames, RequestParsing, ::testing::Values(
    RequestCase{"<GVER>", true, "", TargetKind::System, 0, "GVER", {}},
    RequestCase{"<2X,RINT,0>", true, "2X", TargetKind::Input, 2, "RINT", {"0"}},
    RequestCase{"<3.2X,GPTN>", true, "3.2X", TargetKind::Input, 3, "GPTN", {}},
    RequestCase{"<2P,GVER>", true, "2P", TargetKind::Input, 2, "GVER", {}},
    RequestCase{"<2Q,GVER>", true, "2Q", TargetKind::Output, 2, "GVER", {}},
    RequestCase{"<2W,SALL>", true, "2W", TargetKind::Output, 322, "SALL", {}},
    RequestCase{"<1B,GMDS,0>", true, "1B", TargetKind::Wall, 1, "GMDS", {"0"}},
    RequestCase{"<1A,GOPS,>", true, "1A", TargetKind::Cell, 1, "GOPS", {""}},
    RequestCase{"<GOPS,1A>", true, "", TargetKind::System, 0, "GOPS", {"1A"}},
    RequestCase{"<3Y,SW4P,0,-8,16>", true, "3Y", TargetKind::Output, 3, "SW4P", {"0", "-8", "16"}},
    RequestCase{"<RCN1>", true, "", TargetKind::System, 0, "RCN1", {}},
    RequestCase{"<>", false, "", TargetKind::System, 0, "", {}},
    RequestCase{"<gver>", false, "", TargetKind::System, 0, "", {}},
    RequestCase{"<3Y>", false, "", TargetKind::System, 0, "", {}},
    RequestCase{"<1234567Y,GVER>", false, "", TargetKind::System, 0, "", {}},
    RequestCase{"GVER>", false, "", TargetKind::System, 0, "", {}}));

TEST(FaultSpecifications, ParseIntoFaults)
{
    using procsim::FaultKind;
    // The parts are the kind, an argument after ':', a target after '@' and a number of frames
    // after '*'.
    const std::optional<procsim::Fault> rter = procsim::ParseFault("rter:12@GVER*2");
    ASSERT_TRUE(rter);
    EXPECT_EQ(FaultKind::ErrorReply, rter->kind);
    EXPECT_EQ(12, rter->code);
    EXPECT_EQ("GVER", rter->command);
    EXPECT_EQ(2, rter->frames);

    const std::optional<procsim::Fault> check = procsim::ParseFault("badcheck:outer@0x18*all");
    ASSERT_TRUE(check);
    EXPECT_EQ(FaultKind::BadCheckByte, check->kind);
    EXPECT_EQ(procsim::FrameLevel::Outer, check->level);
    // A target written in hex selects a binary code, where a four-letter one selects an ASCII
    // command.
    EXPECT_EQ(0x18, check->binaryCode);
    EXPECT_EQ(procsim::kEveryFrame, check->frames);

    const std::optional<procsim::Fault> split = procsim::ParseFault("split:4:25");
    ASSERT_TRUE(split);
    EXPECT_EQ(4, split->segments);
    EXPECT_EQ(25, split->gapMs);
    // -1 stands for no code given, which is also what Fault::Error(-1) uses to send a bare <RTER>.
    EXPECT_EQ(-1, procsim::ParseFault("rtns")->code);

    // The reply text may hold commas and angle brackets; the command starts after the '@'.
    const std::optional<procsim::Fault> answer = procsim::ParseFault("answer:<8,CALL,0>@SIZE");
    ASSERT_TRUE(answer);
    EXPECT_EQ(FaultKind::OtherReply, answer->kind);
    EXPECT_EQ("<8,CALL,0>", answer->bytes);
    EXPECT_EQ("SIZE", answer->command);

    // Each text breaks one rule, among them a split without its pause, a two-letter command, a
    // count of zero, a binary code that does not fit in one byte, and a stray or answer with no
    // bytes to send.
    for (const char* bad : {"", "loud", "rter:x", "split:4", "badcheck:middle", "close@GV", "silence*0", "refuse@0x1FF", "stray:", "answer:"})
        EXPECT_FALSE(procsim::ParseFault(bad)) << bad;
}

TEST(ProfileFiles, DescribeAnotherProcessor)
{
    const char* text =
        "# two inputs, one output, one alone board\n"
        "clear\n"
        "model 0x84123456\r\n"
        "greeting RMVR1408 test rig\n"
        "input 1\n"
        "input 2 5\n"
        "output 3\n"
        "output 324\n"
        "wall 1 2 1 1280 720 3\n"
        "slots 1 2 3:0,2:3\n"
        "answer 3Y RBDW 1,2,3,4\n"
        "answer 4W GMDS,4 4,0\n"
        "answer - RCOD -\n"
        "table-start 3 0,4,0,3\n";
    std::string error;
    const std::optional<procsim::DeviceProfile> p = procsim::ParseProfile(text, &error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(0x84123456u, p->identity.modelWord);
    // The parser adds the line end itself. Clients read up to it to know that the greeting is
    // complete.
    EXPECT_EQ("RMVR1408 test rig\r\n", p->identity.greeting);
    // Exactly the two inputs named in the text, because the clear line dropped the default boards
    // first.
    ASSERT_EQ(2u, p->inputs.size());
    EXPECT_EQ(5, p->FindInput(2)->presence);
    ASSERT_EQ(2u, p->outputs.size());
    EXPECT_EQ(procsim::Ints({1, 2, 3, 4}), p->FindOutput(3)->answers.at("RBDW"));
    EXPECT_EQ((std::vector<std::uint8_t>{0, 4, 0, 3}), p->FindOutput(3)->tableStartAnswer);
    // Output 324 is addressed as 4W, by the same offset of 320. The key keeps the request's first
    // value, so GMDS,4 can have its own answer.
    EXPECT_EQ(procsim::Ints({4, 0}), p->FindOutput(324)->answers.at("GMDS,4"));
    // The first '-' stands for the system instead of a board and the second for an answer without
    // values, which is stored as an empty list and not left out.
    EXPECT_TRUE(p->system.at("RCOD").empty());
    ASSERT_EQ(1u, p->walls.size());
    ASSERT_EQ(2u, p->walls[0].cells.size());
    EXPECT_EQ(3, p->walls[0].cells[0].output);
    // The wall line gives an output for the first of its two cells only, so the second has 0.
    EXPECT_EQ(0, p->walls[0].cells[1].output);
    // The bottom edge is the last row inside the cell: a height of 720 ends at 719.
    EXPECT_EQ(719, p->walls[0].cells[0].rect.bottom);
    ASSERT_EQ(2u, p->slots.size());
    EXPECT_EQ(2, p->slots[1].type);
}

TEST(ProfileFiles, NameTheLineOfAMistake)
{
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {Case{"version x\n", "line 1: "}, Case{"clear\nanswer 5Y GETR 1\n", "line 2: no such board"},
                          Case{"\n\nfrobnicate\n", "line 3: unknown"}, Case{"mac 1,2,3\n", "line 1: a MAC"},
                          Case{"remove output 9\n", "line 1: nothing to remove"}, Case{"wall 1 30 30 1 1\n", "line 1: expected"}}) {
        std::string error;
        EXPECT_FALSE(procsim::ParseProfile(c.text, &error)) << c.text;
        // Position 0 means that the message begins with the expected text; what follows it may
        // change freely.
        EXPECT_EQ(0u, error.find(c.error)) << error;
    }
}

} // namespace
} // namespace devicetest
