// The device-state block without a processor, the port-type names and the
// blend fractions.

#include <gtest/gtest.h>

#include <memory>

#include "core/BlendFixedPoint.h"
#include "core/PortTypeNames.h"
#include "core/QUADRELLEApp.h"
#include "reader_fixture.h"

namespace {

// Everything here runs on plain values without a connection. Each DeviceState test builds its own
// CQUADRELLEApp, so nothing carries over from one to the next, while the port names and the blend
// fractions are tables of cases put through one parameterised test each. A new code or value is a
// new row in its table, with no change to a test body.
TEST(DeviceState, FreshBlockIsEmpty)
{
    const auto app = std::make_unique<CQUADRELLEApp>();
    const DeviceState& s = app->m_deviceState;
    EXPECT_FALSE(app->AnyChannelEnabled());
    EXPECT_EQ(0, s.inputCount);
    EXPECT_EQ(0, s.outputCount);
    // ASSERT ends the test at the first nonzero slot, so an uncleared table gives one failure with
    // its index instead of one for each slot.
    for (int i = 0; i < kPresenceTableSize; ++i) {
        ASSERT_EQ(0, s.inputPresent[i]) << i;
        ASSERT_EQ(0, s.outputPresent[i]) << i;
        ASSERT_EQ(0, s.outputList[i]) << i;
    }
    for (int c = 0; c < kChannelRecordCount; ++c) {
        ASSERT_EQ(0, s.outputChannels[c].readOk) << c;
        ASSERT_EQ(0, s.outputChannels[c].function519Unsupported) << c;
        ASSERT_EQ(0, s.outputChannels[c].filterValue) << c;
        ASSERT_EQ(0, s.inputChannels[c].readOk) << c;
    }
    EXPECT_TRUE(s.inputPorts.empty());
    EXPECT_TRUE(s.outputTimings.empty());
    EXPECT_TRUE(s.cellRects[0].empty() && s.cellRects[1].empty());
    EXPECT_TRUE(s.outputFeatures.empty());
    EXPECT_TRUE(s.boardListA.empty() && s.boardListB.empty());
    EXPECT_EQ(nullptr, s.timingNames);
    EXPECT_EQ(nullptr, s.timingTable);
    EXPECT_EQ(0, s.timingTableCount);
    EXPECT_EQ(0, s.wallScenes[0]);
    EXPECT_EQ(0, s.wallConfig[1].Rows());
}

TEST(DeviceState, AnyChannelEnabledLooksAtTheFirst200Inputs)
{
    const auto app = std::make_unique<CQUADRELLEApp>();
    // Index 200 is the 201st input, the first one outside the range; index 199 is the last one
    // inside. The value 3 shows that a presence other than 1 counts too.
    app->m_deviceState.inputPresent[200] = 1;
    EXPECT_FALSE(app->AnyChannelEnabled());
    app->m_deviceState.inputPresent[199] = 3;
    EXPECT_TRUE(app->AnyChannelEnabled());
}

struct PortName {
    int code;
    const wchar_t* name;
};

class PortTypeNames : public ::testing::TestWithParam<PortName> {};

// A known code gives its name with Port joined on, while 5, 254 and -1 give the bare word UnKnown
// without Port.
TEST_P(PortTypeNames, PrefixThenPort)
{
    EXPECT_EQ(CString(GetParam().name), FormatPortTypeName(GetParam().code));
}

INSTANTIATE_TEST_SUITE_P(Codes, PortTypeNames, ::testing::Values(
    PortName{0, L"CVBSPort"}, PortName{1, L"YPbPrPort"}, PortName{2, L"VGAPort"}, PortName{3, L"SDIPort"},
    PortName{6, L"HDMIPort"}, PortName{7, L"HDBASETPort"}, PortName{8, L"DVI_DPort"}, PortName{9, L"DPPort"},
    PortName{10, L"IPPort"}, PortName{16, L"DVI_IPort"}, PortName{18, L"DVI_APort"},
    PortName{22, L"HDMI4KPort"}, PortName{23, L"HDBASET4KPort"}, PortName{24, L"DL_DVIPort"},
    PortName{38, L"HDMI4K60Port"}, PortName{128, L"DVI_MPort"},
    PortName{5, L"UnKnown"}, PortName{254, L"UnKnown"}, PortName{-1, L"UnKnown"}));

struct Fraction {
    uint32_t value;
    double expected;
};

class BlendFractions : public ::testing::TestWithParam<Fraction> {};

// The rows fit a division by 65535. 6553 gives 0.09999, which rounds to 0.100 and is then cut to
// 0.1; cutting without rounding first would give 0.0. The -1 row is 4294967295, which is exactly
// 65537 times 65535.
TEST_P(BlendFractions, RoundToThreeDecimalsThenCutToOne)
{
    EXPECT_DOUBLE_EQ(GetParam().expected, BlendFraction(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Values, BlendFractions, ::testing::Values(
    Fraction{65535, 1.0}, Fraction{32768, 0.5}, Fraction{6553, 0.1}, Fraction{0, 0.0},
    // Sixteenths shifted up by four: 4096 and 8192 sixteenths are 1 and 2.
    Fraction{4096u << 4, 1.0}, Fraction{8192u << 4, 2.0},
    // Negative device values are read as unsigned.
    Fraction{static_cast<uint32_t>(-1), 65537.0}));

} // namespace
