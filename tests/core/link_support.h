// An application object connected over TCP to the in-process simulator on
// this test program's own loopback address, with short link timings and
// message boxes answered (and recorded) by the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "LoopbackAddress.h"
#include "simulator.h"

namespace coretest {

inline const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(60);

class CoreLinkTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override;
    void TearDown() override;

    void EditProfile(const std::function<void(procsim::DeviceProfile&)>& edit) { simulator_.EditProfile(edit); }
    // The ASCII frames the simulator received, oldest first.
    std::vector<std::string> Frames() const;
    std::string LastFrame() const;

    procsim::Simulator simulator_;
};

} // namespace coretest
