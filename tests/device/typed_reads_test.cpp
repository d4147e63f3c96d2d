// Typed reads, their strict and lenient conversions, the fixed queries, the
// warp parameter store and the scene queries, against the simulator.
#include "link_fixture.h"
#include "device/CommandHandleToUI.h"
#include "device/SceneCommandSet.h"
#include "device/VersionText.h"
#include "framework/Encoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace devicetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using procsim::Ints;

// Checks how the typed readers turn reply text into values, and when they refuse to. Tests on the
// TypedReads fixture connect over TCP, set an answer in the simulator's profile or arm a fault,
// call a reader and compare its result, often with the last frame sent as well. Readers report
// failure as an empty optional, an empty list, an empty string or false, depending on the method.
// They are singletons, so what they store, such as the warp parameters, outlives a single test.
CCommandHandleToUI& Reads()
{
    return CCommandHandleToUI::GetInstance();
}

// Unwraps the optional and then the any, which must hold exactly a std::vector<int>, as any_cast
// throws on another type. A failed read is recorded as a test failure, so the empty list returned
// then cannot pass for an empty reply.
std::vector<int> IntsOf(const boost::optional<boost::any>& read)
{
    if (!read) {
        ADD_FAILURE() << "the read failed";
        return {};
    }
    return boost::any_cast<std::vector<int>>(*read);
}

// The value of a read that must not fail.
template <typename T>
T Got(const boost::optional<T>& read)
{
    // ADD_FAILURE is used because ASSERT macros need a function returning void. The test has
    // already failed when T() is returned, so a default value never hides a failed read.
    if (!read) {
        ADD_FAILURE() << "the read failed";
        return T();
    }
    return *read;
}

class TypedReads : public DeviceLinkTest {
protected:
    void SetUp() override
    {
        DeviceLinkTest::SetUp();
        ConnectTcp();
    }

    // The board must already be in the profile, because the result of FindInput is used directly.
    // The code may include the first argument, as "GFNS,515" does for outputs, to answer one query
    // only.
    void SetInputAnswer(int board, const std::string& code, procsim::Answer answer)
    {
        simulator_.EditProfile([&](procsim::DeviceProfile& p) { p.FindInput(board)->answers[code] = answer; });
    }
    void SetOutputAnswer(int board, const std::string& code, procsim::Answer answer)
    {
        simulator_.EditProfile([&](procsim::DeviceProfile& p) { p.FindOutput(board)->answers[code] = answer; });
    }
    // For commands sent without a board address, such as <RCOD>; an answer already stored under
    // the code is replaced.
    void SetSystemAnswer(const std::string& code, procsim::Answer answer)
    {
        simulator_.EditProfile([&](procsim::DeviceProfile& p) { p.system[code] = answer; });
    }
};

TEST_F(TypedReads, GenericReadersCheckCountsAndConvertStrictly)
{
    SetOutputAnswer(1, "TWOV", {"7", "-8"});
    SetOutputAnswer(1, "TRIV", {"1", "2", "3"});
    SetOutputAnswer(1, "NONE", {});
    EXPECT_THAT(IntsOf(Reads().ReadIntValues("1Y", "TRIV", {})), ElementsAre(1, 2, 3));
    EXPECT_THAT(IntsOf(Reads().ReadTwoIntValues("1Y", "TWOV", {})), ElementsAre(7, -8));
    // Surplus values are not cut off: three values fail the reader of two just as they fail the
    // reader of four.
    EXPECT_FALSE(Reads().ReadTwoIntValues("1Y", "TRIV", {}));
    EXPECT_FALSE(Reads().ReadFourIntValues("1Y", "TRIV", {}));
    EXPECT_THAT(Got(Reads().ReadIntList("1Y", "TRIV", {})), ElementsAre(1, 2, 3));
    // A data reply without values is an empty result, not a failure.
    ASSERT_TRUE(Reads().ReadIntValues("1Y", "NONE", {}));
    EXPECT_THAT(IntsOf(Reads().ReadIntValues("1Y", "NONE", {})), IsEmpty());
    // Refusals and silence are failures.
    EXPECT_FALSE(Reads().ReadIntValues("9Y", "TRIV", {}));
    simulator_.ArmFault(procsim::Fault::Silence());
    EXPECT_FALSE(Reads().ReadStringValues("1Y", "TRIV", {}));
}

// One reply text with both outcomes: whether the strict reader accepts it, and the number the
// lenient one makes of it.
struct ConversionCase {
    const char* name;
    const char* value;
    bool strictReads;
    int lenient;
};

// GoogleTest finds this by argument lookup and shows the case name; otherwise it would print the
// raw bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class Conversion : public TypedReads, public ::testing::WithParamInterface<ConversionCase> {};

// The same answer is read twice, by ReadIntValues and by ReadPhase, so any difference comes from
// the conversion and not from the reply.
TEST_P(Conversion, StrictFailsWhereLenientReads)
{
    const ConversionCase& c = GetParam();
    SetInputAnswer(1, "RICS", {c.value});
    const boost::optional<boost::any> strict = Reads().ReadIntValues("1X", "RICS", {});
    EXPECT_EQ(c.strictReads, bool(strict));
    const boost::optional<int> phase = CCommandHandleToUI::CVideoPro::GetInstance().ReadPhase(1);
    ASSERT_TRUE(phase);
    EXPECT_EQ(c.lenient, *phase);
    EXPECT_EQ("<1X,RICS>", LastFrame());
}

// Strict reading takes only an optional sign and digits that fit an int. Lenient reading skips a
// leading blank, stops at the first non-digit ("5x" gives 5), gives 0 when no digits are found and
// clamps 99999999999 to the largest int, 2147483647.
INSTANTIATE_TEST_SUITE_P(Values, Conversion, ::testing::Values(
    ConversionCase{"Plain", "5", true, 5},
    ConversionCase{"Signed", "-12", true, -12},
    ConversionCase{"LeadingBlank", " 5", false, 5},
    ConversionCase{"Suffix", "5x", false, 5},
    ConversionCase{"Letters", "x", false, 0},
    ConversionCase{"Empty", "", false, 0},
    ConversionCase{"BeyondInt", "99999999999", false, 2147483647}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TypedReads, VideoProcessingReads)
{
    CCommandHandleToUI::CVideoPro& video = CCommandHandleToUI::CVideoPro::GetInstance();
    // The blank before 60 is deliberate: this reader converts leniently and still gives 60.
    SetInputAnswer(1, "RPM2", {"40", " 60"});
    const boost::optional<IntPair> pair = video.ReadBrightnessContrast(1);
    ASSERT_TRUE(pair);
    EXPECT_EQ(40, pair->get<0>());
    EXPECT_EQ(60, pair->get<1>());
    const boost::optional<IntQuad> sampling = video.ReadSampling(1);
    ASSERT_TRUE(sampling);
    EXPECT_EQ(1920, sampling->get<2>());
    EXPECT_EQ(1080, sampling->get<3>());
    EXPECT_THAT(Got(video.RestoreBrightnessContrast(1)), ElementsAre(50, 50));
    EXPECT_THAT(Got(video.RestoreSampling(1)), ElementsAre(0, 0, 1920, 1080));
    EXPECT_THAT(Got(video.AutoAdjustSampling(2)), ElementsAre(0, 0, 1920, 1080));
    EXPECT_EQ("<2X,ATO1>", LastFrame());

    // ReadPhase is lenient about the text but not about the count, so two values fail.
    SetInputAnswer(1, "RICS", {"1", "2"});
    EXPECT_FALSE(video.ReadPhase(1));
    SetInputAnswer(1, "RST1", {"0", "0", "1920"});
    EXPECT_FALSE(video.RestoreSampling(1));
    // Unlike ReadBrightnessContrast above, the restore converts strictly, and the blank before 50
    // makes it fail.
    SetInputAnswer(1, "RST2", {"50", " 50"});
    EXPECT_FALSE(video.RestoreBrightnessContrast(1));
}

TEST_F(TypedReads, DeviceStatusAndCode)
{
    EXPECT_THAT(Reads().GetDeviceStatus(), ElementsAre(0x0101));
    EXPECT_EQ("<GDST>", LastFrame());
    EXPECT_EQ("12-34-56-78", Reads().GetDeviceCode());
    // Only the first four values go into the code, so a fifth changes nothing, while three are too
    // few and give an empty string.
    SetSystemAnswer("RCOD", Ints({12, 34, 56, 78, 90}));
    EXPECT_EQ("12-34-56-78", Reads().GetDeviceCode());
    SetSystemAnswer("RCOD", Ints({12, 34, 56}));
    EXPECT_EQ("", Reads().GetDeviceCode());
    // Text that is no number gives an empty list, since this method returns no optional to signal
    // failure with.
    SetSystemAnswer("GDST", {"x"});
    EXPECT_THAT(Reads().GetDeviceStatus(), IsEmpty());
}

TEST_F(TypedReads, PortTypesWithAndWithoutSubAddress)
{
    // Board 3 has to be added first, because SetInputAnswer can only edit a board that exists.
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.inputs.push_back(procsim::MakeInputBoard(3)); });
    // The first value is not part of the result: 1, 4, 5 is returned as 4, 5.
    SetInputAnswer(3, "GPTN", Ints({1, 4, 5}));
    EXPECT_THAT(Reads().GetPortTypes(3), ElementsAre(4, 5));
    EXPECT_EQ("<3X,GPTN>", LastFrame());
    // The low 16 bits hold the board and the bits above them the sub-address, so 3 | (2 << 16) is
    // sent as 3.2X.
    EXPECT_THAT(Reads().GetPortTypes(3 | (2 << 16)), ElementsAre(4, 5));
    EXPECT_EQ("<3.2X,GPTN>", LastFrame());
    SetInputAnswer(3, "GPTN", Ints({1, 4}));
    EXPECT_THAT(Reads().GetPortTypes(3), IsEmpty());
}

TEST_F(TypedReads, FunctionQueries)
{
    EXPECT_THAT(Reads().GetWarpPrecisionModes("1Y"), ElementsAre(2, 4, 16));
    EXPECT_EQ("<1Y,GFNS,515>", LastFrame());
    // The fallback of -1 differs from the expected scale, so a failed read cannot pass for one.
    EXPECT_EQ(4, Reads().GetRgbTableScale("1Y").value_or(-1));
    EXPECT_EQ("<1Y,GFNS,518>", LastFrame());

    // Both answers stop after the second value, which is too short for either reader: one gives an
    // empty list, the other no value.
    SetOutputAnswer(1, "GFNS,515", Ints({515, 2}));
    SetOutputAnswer(1, "GFNS,518", Ints({518, 4}));
    EXPECT_THAT(Reads().GetWarpPrecisionModes("1Y"), IsEmpty());
    EXPECT_FALSE(Reads().GetRgbTableScale("1Y"));

    // A support-form answer carries no values.
    SetOutputAnswer(1, "GFNS,518", Ints({518, 1}));
    EXPECT_FALSE(Reads().GetRgbTableScale("1Y"));
    // A scale of 0 the processor gives is a scale.
    SetOutputAnswer(1, "GFNS,518", Ints({518, 1, 0}));
    EXPECT_EQ(0, Reads().GetRgbTableScale("1Y").value_or(-1));
    // The profile still holds the valid scale of 0, so the failure can only come from the refusal.
    simulator_.ArmFault(procsim::Fault::Error(3));
    EXPECT_FALSE(Reads().GetRgbTableScale("1Y")) << "refused";
}

TEST_F(TypedReads, UnaddressedAnswersAreReadAsData)
{
    // With the address left out of the reply, the readers must still find the values in their
    // right places.
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.echoAddress = false; });
    SetOutputAnswer(1, "GFNS,518", Ints({518, 1, 16}));
    // Of 515, 2, 1 only the 2 is returned as a mode.
    SetOutputAnswer(1, "GFNS,515", Ints({515, 2, 1}));
    EXPECT_EQ(16, Reads().GetRgbTableScale("1Y").value_or(-1));
    EXPECT_THAT(Reads().GetWarpPrecisionModes("1Y"), ElementsAre(2));
}

TEST_F(TypedReads, AloneBoardChannels)
{
    EXPECT_THAT(Got(CCommandHandleToUI::CAloneBoardCard::GetInstance().GetChannels()), ElementsAre(1, 0, 2));
    EXPECT_EQ("<GCHN,0>", LastFrame());
    simulator_.ArmFault(procsim::Fault::Error(3));
    EXPECT_FALSE(CCommandHandleToUI::CAloneBoardCard::GetInstance().GetChannels());
}

TEST_F(TypedReads, BlendMode)
{
    CCommandHandleToUI::CBlendBlock& blend = CCommandHandleToUI::CBlendBlock::GetInstance();
    EXPECT_TRUE(blend.IsBlendModeSupported(1));
    EXPECT_EQ("<1Y,GFNS,531>", LastFrame());
    EXPECT_TRUE(blend.WriteBlendMode(2, 3));
    EXPECT_EQ("<2Y,SBDM,3>", LastFrame());
    // The simulator keeps what was written, so reading 3 back shows that the write took effect on
    // board 2.
    EXPECT_EQ(3, Got(blend.ReadBlendMode(2)));
    EXPECT_FALSE(blend.ReadBlendMode(9));
}

TEST_F(TypedReads, ForcedInputPort)
{
    CCommandHandleToUI::CInputPortSwitch& ports = CCommandHandleToUI::CInputPortSwitch::GetInstance();
    EXPECT_TRUE(ports.WriteForcedPort(1, 1, 2));
    EXPECT_EQ("<1Y,WTHD,1,2>", LastFrame());
    // The pair comes back in the order it was written, port arguments 1 and 2 after the board
    // number.
    EXPECT_EQ(std::make_pair(1, 2), Got(ports.ReadForcedPort(1)));
    EXPECT_EQ("<1Y,RTHD>", LastFrame());
    simulator_.ArmFault(procsim::Fault::Error(3));
    EXPECT_FALSE(ports.WriteForcedPort(1, 0, 0));

    // Only a data reply of exactly two values is a forced port.
    for (const std::vector<int>& values : {std::vector<int>{2}, std::vector<int>{2, 0, 1}}) {
        SetOutputAnswer(1, "RTHD", Ints(values));
        EXPECT_FALSE(ports.ReadForcedPort(1)) << values.size();
    }

    // The plain support answer carries no port count; the device's longer
    // answer is read whole.
    EXPECT_FALSE(ports.QueryPortSwitch(1));
    EXPECT_EQ("<1Y,GFNS,516>", LastFrame());
    SetOutputAnswer(1, "GFNS,516", Ints({516, 1, 2}));
    EXPECT_THAT(Got(ports.QueryPortSwitch(1)), ElementsAre(516, 1, 2));
}

TEST(VersionNumber, DigitPairs)
{
    struct Case {
        int version;
        const wchar_t* text;
    };
    // Digits are taken in pairs from the left after padding to six: 20103 is read as 02, 01, 03.
    // For 1234567 the pairs are 12, 34 and 56 and the last digit is dropped, where dividing by
    // 10000 would give 123 for the first part.
    const Case cases[] = {{20103, L"(V2.1.3)"}, {1234567, L"(V12.34.56)"}, {0, L"(V0.0.0)"}, {102030, L"(V10.20.30)"}};
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.text), FormatVersionNumber(&c.version)) << c.version;
}

TEST(WarpParams, DefaultAndConversion)
{
    using Warp = CCommandHandleToUI::CWarpTable;
    // No test here stores parameters under 12345, so the lookup falls back to the default pair of
    // 1 and 16.
    EXPECT_EQ(ParamPair(1, 16), Got(Warp::FindParams(12345, Warp::GetInstance().GetPointParamMap())));
    EXPECT_EQ(ParamPair(3, 48), Got(Warp::ToParamPair(boost::any(std::vector<int>{3, 48}))));
    EXPECT_FALSE(Warp::ToParamPair(boost::any(std::vector<int>{3, 48, 5})));
    // An empty read passes through as an empty pair, so a read can be nested in the conversion
    // without a check in between.
    EXPECT_FALSE(Warp::ToParamPair(boost::none));
}

TEST_F(TypedReads, WarpParamsReadFromTheDevice)
{
    using Warp = CCommandHandleToUI::CWarpTable;
    Warp& warp = Warp::GetInstance();
    // The two pairs differ, so that a value stored in the wrong map would show.
    SetOutputAnswer(2, "GWPP", Ints({2, 32}));
    SetOutputAnswer(2, "GWPT", Ints({1, 8}));
    EXPECT_TRUE(warp.SetPointParams(2, Warp::ToParamPair(Reads().ReadTwoIntValues("2Y", "GWPP", {}))));
    EXPECT_TRUE(warp.SetTableParams(2, Warp::ToParamPair(Reads().ReadTwoIntValues("2Y", "GWPT", {}))));
    EXPECT_EQ(ParamPair(2, 32), Got(Warp::FindParams(2, warp.GetPointParamMap())));
    EXPECT_EQ(ParamPair(1, 8), Got(Warp::FindParams(2, warp.GetTableParamMap())));

    // A later failed read keeps the earlier pair.
    SetOutputAnswer(2, "GWPP", Ints({2, 32, 4}));
    // Three values fail the reader, the conversion passes the failure on, and the store then
    // returns false and leaves 2, 32 in the map.
    EXPECT_FALSE(warp.SetPointParams(2, Warp::ToParamPair(Reads().ReadTwoIntValues("2Y", "GWPP", {}))));
    EXPECT_EQ(ParamPair(2, 32), Got(Warp::FindParams(2, warp.GetPointParamMap())));
}

TEST_F(TypedReads, SceneQueries)
{
    CSceneCommandSet& scenes = CSceneCommandSet::GetInstance();
    EXPECT_TRUE(scenes.QueryScene("1A"));
    EXPECT_EQ("<CALL,1A,1>", LastFrame());
    EXPECT_FALSE(scenes.QueryScene("3A"));
    EXPECT_EQ("Scene1", scenes.ReadSceneName("1A"));
    EXPECT_EQ("<RSCN,1A>", LastFrame());
    EXPECT_EQ("", scenes.ReadSceneName("3A"));

    // The name comes back without the part up to and including the quote: a"Lobby is read as
    // Lobby.
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.walls[0].scenes[1].name = "a\"Lobby"; });
    EXPECT_EQ("Lobby", scenes.ReadSceneName("1A"));

    // A refused or unanswered question is no scene.
    simulator_.ArmFault(procsim::Fault::Error(7).OnCommand("CALL"));
    EXPECT_FALSE(scenes.QueryScene("1A"));
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("CALL"));
    EXPECT_FALSE(scenes.QueryScene("1A"));

    // The same question telling a definite "absent" from no answer.
    using Answer = CSceneCommandSet::SceneAnswer;
    EXPECT_EQ(Answer::Present, scenes.AskScene("1A"));
    EXPECT_EQ(Answer::Absent, scenes.AskScene("3A"));
    simulator_.ArmFault(procsim::Fault::Error(7).OnCommand("CALL"));
    // Scene 3A really is missing, yet a refusal must not be reported as Absent: only an actual
    // answer can settle that.
    EXPECT_EQ(Answer::NoAnswer, scenes.AskScene("3A"));
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("CALL"));
    EXPECT_EQ(Answer::NoAnswer, scenes.AskScene("3A"));
}

} // namespace
} // namespace devicetest
