#include "link_support.h"

#include "device/CommandLog.h"
#include "framework/Encoding.h"

namespace coretest {

void CoreLinkTest::SetUp()
{
    procsim::SimulatorOptions options;
    options.address = kSimulatorAddress;
    std::string error;
    ASSERT_TRUE(simulator_.Start(options, &error)) << error;

    LinkTimings timings;
    timings.ethernetReadableWaitMs = 100;
    timings.tcpExchangeTimeoutMs = 150;
    timings.udpReceiveTimeoutMs = 150;
    timings_ = std::make_unique<LinkTimingsScope>(timings);
    appData_ = std::make_unique<test_support::TempFolder>();
    SetLocalAppDataFolderOverride(appData_->Path());
    responder_ = std::make_unique<CMessageBoxResponderScope>([this](const MessageBoxRequest& request) {
        boxes_.push_back(request);
        return IDOK;
    });
    app_ = std::make_unique<CQUADRELLEApp>();
    app_->m_commandLogPath = app_->BuildCommandLogPath();
    app_->m_ethernetPort.m_host = Encoding::FromUtf8(kSimulatorAddress);
    ASSERT_EQ(1, app_->m_ethernetPort.ConnectTcp());
    app_->m_connectKind = kConnectEthernet;
}

void CoreLinkTest::TearDown()
{
    app_.reset();
    responder_.reset();
    SetLocalAppDataFolderOverride(CString());
    appData_.reset();
    timings_.reset();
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
