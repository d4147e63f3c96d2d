/*
 * Sets up and takes down an application that talks to the simulator, with waits short enough for
 * tests of silence. The simulator's fixture starts first and ends last, around the life of the
 * application.
 */
#include "link_fixture.h"

#include "framework/Encoding.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace devicetest {

LinkTimings ShortLinkTimings()
{
    LinkTimings timings;
    // A silent processor costs about two and a half seconds over the six
    // attempts; a busy machine still gets its replies in.
    timings.ethernetReadableWaitMs = 300;
    timings.tcpExchangeTimeoutMs = 100;
    timings.udpReceiveTimeoutMs = 100;
    timings.serialPolls = 400;
    timings.hidMaxReads = 50;
    timings.warpThreadStopWaitMs = 2000;
    return timings;
}

std::string ReadFileBytes(const CString& path)
{
    // Binary mode keeps the \r\n line ends that tests of the log compare.
    std::ifstream file(std::filesystem::path(path.GetString()), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void DeviceLinkTest::SetUp()
{
    SimulatorTest::SetUp();
    OpenApp(ShortLinkTimings());
}

void DeviceLinkTest::TearDown()
{
    CloseApp();
    SimulatorTest::TearDown();
}

void DeviceLinkTest::ConnectUdp()
{
    app_->m_ethernetPort.m_host = Encoding::FromUtf8(kSimulatorAddress);
    app_->m_ethernetPort.m_useUdp = 1;
    // A failed assertion leaves only this function, with the connection kind not yet set; the
    // calling test runs on.
    ASSERT_EQ(1, app_->m_ethernetPort.OpenUdp());
    app_->m_connectKind = kConnectEthernet;
}

std::string DeviceLinkTest::LastFrame() const
{
    const std::vector<procsim::RecordedFrame> frames = simulator_.Frames();
    return frames.empty() ? std::string() : frames.back().bytes;
}

} // namespace devicetest
