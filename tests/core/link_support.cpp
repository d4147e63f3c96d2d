/*
 * Brings the simulator and the application up and down around a test, and copies the recorded
 * frames out as strings.
 */
#include "link_support.h"

namespace coretest {

void CoreLinkTest::SetUp()
{
    procsim::SimulatorOptions options;
    options.address = kSimulatorAddress;
    std::string error;
    ASSERT_TRUE(simulator_.Start(options, &error)) << error;

    // The simulator has to be listening before the application connects, hence this order;
    // TearDown goes the other way.
    OpenApp(link_test::ShortTcpTimings());
    ConnectAppTcp(kSimulatorAddress);
}

void CoreLinkTest::TearDown()
{
    CloseApp();
    simulator_.Stop();
}

std::vector<std::string> CoreLinkTest::Frames() const
{
    std::vector<std::string> frames;
    for (const procsim::RecordedFrame& frame : simulator_.Frames())
        frames.push_back(frame.bytes);
    return frames;
}

std::string CoreLinkTest::LastFrame() const
{
    const std::vector<procsim::RecordedFrame> frames = simulator_.Frames();
    return frames.empty() ? std::string() : frames.back().bytes;
}

} // namespace coretest
