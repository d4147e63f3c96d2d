// An application object connected over TCP to the in-process simulator on
// this test program's own loopback address, with short link timings and
// message boxes answered (and recorded) by the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/QUADRELLEApp.h"
#include "device/LinkTimings.h"
#include "framework/MessageBox.h"
#include "simulator.h"
#include "TempFolder.h"

namespace coretest {

#define CORETEST_TEXT(x) #x
#define CORETEST_NET(net) CORETEST_TEXT(net)
// This program's simulator address, in the build's own 127.0.N network.
inline const char* const kSimulatorAddress = "127.0." CORETEST_NET(QUADRELLE_TEST_NET) ".60";

class CoreLinkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void EditProfile(const std::function<void(procsim::DeviceProfile&)>& edit) { simulator_.EditProfile(edit); }
    // The ASCII frames the simulator received, oldest first.
    std::vector<std::string> Frames() const;
    std::string LastFrame() const;

    procsim::Simulator simulator_;
    std::unique_ptr<LinkTimingsScope> timings_;
    std::unique_ptr<test_support::TempFolder> appData_;
    std::vector<MessageBoxRequest> boxes_;
    std::unique_ptr<CMessageBoxResponderScope> responder_;
    std::unique_ptr<CQUADRELLEApp> app_;
};

} // namespace coretest
