// The device status check the device initialisation runs: which status
// answers the correction window reports, and with which texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "main_window_world.h"
#include "framework/Encoding.h"
#include "simulator.h"

namespace connection_test {
namespace {

const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(81);

// The values the simulated device gives to GDST, and the message texts expected in the order they
// appear; an empty list means that no message may come.
struct StatusCase {
    const char* name;
    std::vector<int> answer;
    std::vector<CString> shown;
};

class DeviceStatus : public testing::TestWithParam<StatusCase> {
protected:
    void TearDown() override
    {
        // The connection is closed before its peer stops; the window world is shared, so one left
        // open would reach the next test.
        world.Correction().Disconnect();
        simulator.Stop();
    }

    MainWindowWorld& world = MainWindowWorld::Get();
    procsim::Simulator simulator;
};

TEST_P(DeviceStatus, ReportsAnUnhealthyBoardAndAlwaysGoesOn)
{
    procsim::SimulatorOptions options;
    options.address = kSimulatorAddress;
    options.profile.system["GDST"] = procsim::Ints(GetParam().answer);
    std::string error;
    ASSERT_TRUE(simulator.Start(options, &error)) << error;
    CQUADRELLEApp& app = world.App();
    app.m_ethernetPort.m_host = Encoding::FromUtf8(kSimulatorAddress);
    ASSERT_EQ(1, app.m_ethernetPort.ConnectTcp());
    app.m_connectKind = kConnectEthernet;
    // Earlier tests may have left boxes in the shared world, so only those from this index on
    // count.
    const size_t before = world.Boxes().size();

    EXPECT_TRUE(world.Correction().CheckDeviceStatus());

    std::vector<CString> shown;
    for (size_t i = before; i < world.Boxes().size(); ++i)
        shown.push_back(world.Boxes()[i].text);
    EXPECT_EQ(GetParam().shown, shown);
}

// 0x0401 differs from the healthy 0x0101 in its high byte alone, and only the output board is
// reported; 0x0203 changes both bytes, and both boards are named. An answer of no value or of two
// is passed over without a message, and even then the check returns true.
INSTANTIATE_TEST_SUITE_P(Answers, DeviceStatus, testing::Values(
    StatusCase{"Healthy", {0x0101}, {}},
    StatusCase{"SystemBoardFailed", {0}, {L"System card initialization failed!"}},
    StatusCase{"Abnormal", {0xFFFF}, {L"The device is operating abnormally!"}},
    StatusCase{"BothBoardsMissing", {0x0203},
               {L"Board error information:Missing input board Output board missing"}},
    StatusCase{"OutputBoardFailedOnly", {0x0401}, {L"Board error information: Output board initialization failed"}},
    StatusCase{"TwoValuesShowNothing", {0, 0}, {}},
    StatusCase{"NoValueShowsNothing", {}, {}}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace connection_test
