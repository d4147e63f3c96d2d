// An application object talking to the in-process simulator: short link
// timings, a command log in a folder of the test's own, and message boxes
// answered by the test.
#pragma once

#include "simulator_fixture.h"

#include "AppHarness.h"
#include "TempFolder.h"

#include "device/LinkTimings.h"

#include <string>

namespace devicetest {

// Timings short enough that a silent processor costs well under a second
// per attempt.
LinkTimings ShortLinkTimings();

using test_support::TempFolder;

// Text of a file as UTF-8 bytes; empty when it cannot be read.
std::string ReadFileBytes(const CString& path);

class DeviceLinkTest : public SimulatorTest, protected link_test::AppHarness {
protected:
    DeviceLinkTest() { boxAnswer_ = IDNO; }

    void SetUp() override;
    void TearDown() override;

    void ConnectTcp() { ConnectAppTcp(kSimulatorAddress); }
    void ConnectUdp();
    // The bytes of the last frame the simulator received.
    std::string LastFrame() const;
    std::string LogText() const { return ReadFileBytes(app_->m_commandLogPath); }
};

} // namespace devicetest
