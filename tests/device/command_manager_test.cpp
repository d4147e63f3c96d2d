// The command manager: frames as sent, reply classification, the message
// table, the acknowledgement and support checks and the singletons.
#include "link_fixture.h"
#include "device/CommandHandleToUI.h"
#include "device/CommandManager.h"
#include "device/CommandSets.h"
#include "device/SceneCommandSet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace devicetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Values = std::vector<std::string>;

CAbstractCommandManager& Manager()
{
    return CAbstractCommandManager::GetInstance();
}

// Cuts at each comma and keeps empty fields, so "<3Y,RTOK>" gives "<3Y" and "RTOK>" with the
// brackets still on. An empty text gives one empty token, not an empty list.
std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> tokens;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        // Without another comma the count is npos minus start, which is at least the length left,
        // and substr cuts it down to the end of the text.
        tokens.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            return tokens;
        // After a trailing comma start equals the text's length, which substr accepts, so the last
        // token is empty.
        start = comma + 1;
    }
}

// One reply text with the class and values expected of it. The values are filled for REPLY_DATA
// rows alone; the other classes are expected to hand back none.
struct ReplyCase {
    const char* name;
    const char* reply;   // nullptr: nothing came back
    const char* code;
    int status;
    Values values;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the struct's
// namespace. Without it a failure prints the struct's raw bytes.
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class Classification : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(Classification, StatusAndValues)
{
    const ReplyCase& c = GetParam();
    CommandResponse response;
    // A null reply leaves the response as constructed and must classify as REPLY_NONE. An empty
    // text still sets ok and yields one empty token, which is REPLY_EMPTY instead.
    if (c.reply) {
        response.ok = true;
        response.tokens = Split(c.reply);
    }
    const ClassifiedReply reply = Manager().ClassifyReply(response, c.code);
    EXPECT_EQ(c.status, reply.status);
    EXPECT_EQ(c.values, reply.values);
}

// For data, the address, the echoed code and the brackets go and the rest stays: "<3X,RPM2,10,20>"
// leaves 10 and 20. The lambda makes each row's name part of the test name, so names must be
// unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(WorkedReplies, Classification, ::testing::Values(
    ReplyCase{"NoText", nullptr, "GDST", REPLY_NONE, {}},
    ReplyCase{"Ok", "<RTOK>", "SALL", REPLY_OK, {}},
    ReplyCase{"AddressedOk", "<3Y,RTOK>", "SALL", REPLY_OK, {}},
    ReplyCase{"AddressedNotSupported", "<3Y,RTNS>", "SALL", REPLY_REFUSED, {}},
    ReplyCase{"Supported", "<GFNS,816,1>", "GFNS", REPLY_SUPPORTED, {}},
    ReplyCase{"AddressedUnsupported", "<3Y,GFNS,816,0>", "GFNS", REPLY_REFUSED, {}},
    ReplyCase{"AddressedData", "<3X,RPM2,10,20>", "RPM2", REPLY_DATA, {"10", "20"}},
    ReplyCase{"LongData", "<RCOD,12,34,56,78>", "RCOD", REPLY_DATA, {"12", "34", "56", "78"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same words change class with their place: RTER alone is REPLY_EMPTY, behind an address it is
// a refusal, and after other values it is data. If the code is not echoed the address is not
// stripped either, so "3X" stays as the first value.
INSTANTIATE_TEST_SUITE_P(Edges, Classification, ::testing::Values(
    ReplyCase{"NoToken", "", "GDST", REPLY_EMPTY, {}},
    ReplyCase{"LoneErrorTag", "<RTER>", "GDST", REPLY_EMPTY, {}},
    ReplyCase{"AddressedErrorTag", "<3Y,RTER>", "GDST", REPLY_REFUSED, {}},
    ReplyCase{"ErrorAmongManyValues", "<3Y,WCTP,1,2,RTER>", "WCTP", REPLY_DATA, {"1", "2", "RTER"}},
    ReplyCase{"CodeNeverEchoed", "<3X,10,20,30,40>", "RPM2", REPLY_DATA, {"3X", "10", "20", "30", "40"}},
    ReplyCase{"TextAfterTheEnd", "<3X,RPM2,10,20>\r\n", "RPM2", REPLY_DATA, {"10", "20"}},
    ReplyCase{"UnaddressedUnsupportedIsData", "<GFNS,816,0>", "GFNS", REPLY_DATA, {"816", "0"}},
    ReplyCase{"AddressedSupported", "<3Y,GFNS,531,1>", "GFNS", REPLY_SUPPORTED, {}},
    ReplyCase{"AddressedOtherSupport", "<3Y,GFNU,519,1>", "GFNU", REPLY_SUPPORTED, {}},
    ReplyCase{"NoValues", "<3Y,GDST>", "GDST", REPLY_DATA, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A data answer whose last value merely contains a 1 or a 0 is data, and a
// refusal carrying its code is a refusal.
INSTANTIATE_TEST_SUITE_P(ExactForms, Classification, ::testing::Values(
    ReplyCase{"ScaleSixteen", "<GFNS,518,1,16>", "GFNS", REPLY_DATA, {"518", "1", "16"}},
    ReplyCase{"ValueTen", "<3Y,GFNS,816,10>", "GFNS", REPLY_DATA, {"816", "10"}},
    ReplyCase{"UnaddressedTwoValues", "<GFNS,515,2,1>", "GFNS", REPLY_DATA, {"515", "2", "1"}},
    ReplyCase{"ErrorWithCode", "<RTER,12>", "CALL", REPLY_REFUSED, {}},
    ReplyCase{"AddressedNotSupportedWithCode", "<3Y,RTNS,5>", "GBDM", REPLY_REFUSED, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Connects over TCP before each test body, after the base fixture's own SetUp. Tests that need an
// unconnected link use DeviceLinkTest directly.
class CommandManagerLink : public DeviceLinkTest {
protected:
    void SetUp() override
    {
        DeviceLinkTest::SetUp();
        ConnectTcp();
    }
};

// The expected sentAddress is kept apart from the address passed in because large board numbers
// are rewritten: "325Y" goes out as "5W".
struct FrameCase {
    const char* name;
    Values arguments;
    const char* code;
    const char* address;
    const char* frame;
    const char* sentAddress;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

// Takes its parameter through WithParamInterface because the link fixture already brings in the
// GoogleTest base class; TestWithParam would add a second one.
class CommandFrame : public CommandManagerLink, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(CommandFrame, AsSent)
{
    const FrameCase& c = GetParam();
    const CommandResponse response = Manager().SendCommand(c.arguments, c.code, c.address);
    EXPECT_EQ(c.frame, LastFrame());
    // The response must report the address as it went out, not as the caller gave it.
    EXPECT_EQ(c.sentAddress, response.address);
}

// An empty address leaves no leading comma, while an empty argument keeps its own, as in
// "<CALL,,1>". Board 320 is still sent as it stands; 321 is the first one rewritten, to 1W.
INSTANTIATE_TEST_SUITE_P(Forms, CommandFrame, ::testing::Values(
    FrameCase{"OneArgument", {"518"}, "GFNS", "3Y", "<3Y,GFNS,518>", "3Y"},
    FrameCase{"SystemBoard", {}, "GDST", "", "<GDST>", ""},
    FrameCase{"NoArguments", {}, "GDST", "3Y", "<3Y,GDST>", "3Y"},
    FrameCase{"TwoArguments", {"5A", "1"}, "CALL", "", "<CALL,5A,1>", ""},
    FrameCase{"EmptyArgument", {"", "1"}, "CALL", "", "<CALL,,1>", ""},
    FrameCase{"AloneBoard", {}, "GDST", "325Y", "<5W,GDST>", "5W"},
    FrameCase{"FirstAloneBoard", {}, "GDST", "321Y", "<1W,GDST>", "1W"},
    FrameCase{"Threshold", {}, "GDST", "320Y", "<320Y,GDST>", "320Y"},
    FrameCase{"InputBoard", {}, "GPTN", "3X", "<3X,GPTN>", "3X"},
    FrameCase{"SubAddress", {}, "GPTN", "3.2X", "<3.2X,GPTN>", "3.2X"}),
    [](const auto& info) { return std::string(info.param.name); });

// Tokens stay raw in the response, brackets included. ClassifyReply does the stripping, and since
// the reply ends in 4 after two other values it is data, not a support answer.
TEST_F(CommandManagerLink, ReplySplitAtEveryComma)
{
    const CommandResponse response = Manager().SendCommand({"518"}, "GFNS", "1Y");
    EXPECT_TRUE(response.ok);
    EXPECT_THAT(response.tokens, ElementsAre("<1Y", "GFNS", "518", "1", "4>"));
    const ClassifiedReply reply = Manager().ClassifyReply(response, "GFNS");
    EXPECT_EQ(REPLY_DATA, reply.status);
    EXPECT_THAT(reply.values, ElementsAre("518", "1", "4"));
}

TEST_F(CommandManagerLink, SilenceIsNoReply)
{
    // The fault has to be armed before the send that it is to silence.
    simulator_.ArmFault(procsim::Fault::Silence());
    const CommandResponse response = Manager().SendCommand({}, "GDST", "");
    EXPECT_FALSE(response.ok);
    EXPECT_THAT(response.tokens, IsEmpty());
    EXPECT_EQ(REPLY_NONE, Manager().ClassifyReply(response, "GDST").status);
    // This layer never asks the operator anything.
    EXPECT_TRUE(boxes_.empty());
}

// Runs on the base fixture, without ConnectTcp, and expects the same result as a silent peer: no
// exception and no separate status.
TEST_F(DeviceLinkTest, NoConnectionIsNoReply)
{
    const CommandResponse response = Manager().SendCommand({}, "GDST", "");
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(REPLY_NONE, Manager().ClassifyReply(response, "GDST").status);
}

// Above 320 the number loses 320 and a Y suffix becomes W, so 325Y turns into 5W.
TEST(CommandManager, BoardNumbers)
{
    EXPECT_EQ(1, Manager().NormalizeBoardNumber(321));
    EXPECT_EQ(320, Manager().NormalizeBoardNumber(320));
    EXPECT_EQ(3, Manager().NormalizeBoardNumber(3));
    EXPECT_EQ("5W", Manager().NormalizeBoardAddress("325Y"));
    // These must pass through untouched: the empty address, the threshold itself, other suffixes
    // even above 320, an address already in W form, and a suffix without a number.
    for (const char* unchanged : {"", "320Y", "3X", "325X", "325B", "2W", "Y"})
        EXPECT_EQ(unchanged, Manager().NormalizeBoardAddress(unchanged));
}

TEST(CommandManager, MessageTableInCodePage936)
{
    const std::map<std::string, std::string>& messages = Manager().GetMessages();
    // The lookups below name eight different keys, so together with this count they fix the whole
    // key set. A new message needs this number changed too.
    EXPECT_EQ(8u, messages.size());
    // Compared byte for byte and written as escapes, so the encoding of this source does not
    // matter.
    EXPECT_EQ("\xB3\xC9\xB9\xA6!", messages.at("SUCCESS"));
    EXPECT_EQ(messages.at("WHUE"), messages.at("WCTP"));
    // A missing key makes at() throw, which fails the test just as an empty message does. A key
    // may join a code and its argument, as "GFNS,816" does.
    for (const char* key : {"FAIL", "GFNS,816", "WCMS", "NETWORK_ERROR", "WSTN"})
        EXPECT_FALSE(messages.at(key).empty()) << key;
}

class SetAndSupport : public CommandManagerLink {
protected:
    void SetUp() override
    {
        CommandManagerLink::SetUp();
        simulator_.EditProfile([](procsim::DeviceProfile& p) {
            // An answer that ends in RTOK but has values before it, for the acknowledgement check.
            p.system["TEST"] = {"1", "2", "3", "RTOK"};
            // An answer with a 1 in the middle and 16 at the end, which must not pass for a
            // support answer.
            p.outputs[0].answers["GFNS,777"] = procsim::Ints({777, 1, 16});
        });
    }
};

// Only a plain RTOK counts. The TEST answer ends in RTOK behind three values and is rejected, and
// so is the command to board 9Y.
TEST_F(SetAndSupport, ExpectOkOnlyForAnAcknowledgement)
{
    CCommandOnlySet& sets = CCommandOnlySet::GetInstance();
    EXPECT_TRUE(sets.SendExpectOk({"1"}, "SBDM", "1Y"));
    EXPECT_EQ("<1Y,SBDM,1>", LastFrame());
    EXPECT_FALSE(sets.SendExpectOk({}, "TEST", ""));
    EXPECT_FALSE(sets.SendExpectOk({"1"}, "SBDM", "9Y"));
}

// Both calls put the function number behind the code. The first always sends GFNS, the second the
// code it is given, and an empty address asks without naming a board.
TEST_F(SetAndSupport, SupportOnlyForTheSupportAnswer)
{
    CCommandSupportFunction& support = CCommandSupportFunction::GetInstance();
    EXPECT_TRUE(support.IsFunctionNumberSupported("520", "1Y"));
    EXPECT_EQ("<1Y,GFNS,520>", LastFrame());
    EXPECT_TRUE(support.IsFunctionSupported("GFNU", "519", "1Y"));
    EXPECT_EQ("<1Y,GFNU,519>", LastFrame());
    EXPECT_TRUE(support.IsFunctionNumberSupported("776", ""));
    EXPECT_FALSE(support.IsFunctionNumberSupported("999", "1Y"));   // answered 0
    EXPECT_FALSE(support.IsFunctionNumberSupported("777", "1Y"));   // data
    EXPECT_FALSE(support.IsFunctionNumberSupported("520", "9Y"));   // no such board
}

// Both threads may reach the first GetInstance call together, and must still see one object.
TEST(CommandSingletons, OneInstanceFromTwoThreads)
{
    // Each thread writes its own element and both are joined before the reads, so no lock is
    // needed.
    const void* seen[2] = {};
    std::thread first([&] { seen[0] = &CCommandHandleToUI::CInputPortSwitch::GetInstance(); });
    std::thread second([&] { seen[1] = &CCommandHandleToUI::CInputPortSwitch::GetInstance(); });
    first.join();
    second.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], &CCommandHandleToUI::CInputPortSwitch::GetInstance());
    EXPECT_EQ(&CAbstractCommandManager::GetInstance(), &CAbstractCommandManager::GetInstance());
    EXPECT_EQ(&CSceneCommandSet::GetInstance(), &CSceneCommandSet::GetInstance());
    EXPECT_EQ(320, CCommandHandleToUI::CAloneBoardCard::GetInstance().GetThreshold());
    EXPECT_EQ(15, CSceneCommandSet::GetInstance().GetMaxSceneNumber());
}

} // namespace
} // namespace devicetest
