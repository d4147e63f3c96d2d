// An application object connected over TCP to the in-process simulator on
// this test program's own loopback address, with short link timings and
// message boxes answered and recorded by the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "simulator.h"

namespace dstest {

inline const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(70);

// "1,2,3" as an answer; "" as none.
procsim::Answer Values(const std::string& text);

class ReaderTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the simulator on the profile (after `edit`) and connects.
    void Connect(const std::function<void(procsim::DeviceProfile&)>& edit = {});
    // What the connection dialog does before the device initialisation:
    // every channel may be read.
    void MarkChannelsReadable();
    // 17 x 17 planes for the first `channels` channels, as the correction
    // window allocates them.
    void AllocateGrids(int channels, int columns = 17, int rows = 17);

    // ASCII frames the simulator received, oldest first.
    std::vector<std::string> Frames() const;
    // How many received frames start with `prefix` ("<2Y,RBDW").
    int CountFrames(const std::string& prefix) const;
    // Number of binary frames whose inner code is `code`.
    int CountBinaryFrames(int code) const;
    // The texts of the message boxes shown, in order.
    std::vector<CString> BoxTexts() const;

    DeviceState& State() { return app_->m_deviceState; }
    static CString Text(UINT id);

    procsim::Simulator simulator_;
};

} // namespace dstest
