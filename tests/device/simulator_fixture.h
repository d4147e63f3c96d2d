// Starts the simulator in-process on the test program's loopback address.
#pragma once

#include "device_client.h"
#include "simulator.h"

#include <gtest/gtest.h>

namespace devicetest {

class SimulatorTest : public ::testing::Test {
protected:
    void SetUp() override { Start(procsim::MakeDefaultProfile()); }
    void TearDown() override { simulator_.Stop(); }

    void Start(procsim::DeviceProfile profile, const std::string& comPort = {})
    {
        simulator_.Stop();
        procsim::SimulatorOptions options;
        options.address = kSimulatorAddress;
        options.comPort = comPort;
        options.profile = std::move(profile);
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
    }

    // Connects and reads the greeting, so that replies follow.
    void Connect()
    {
        ASSERT_TRUE(client_.Connect(kSimulatorAddress));
        client_.ReadUntil([](const std::string& b) { return b.find("\r\n") != std::string::npos; });
    }

    procsim::Simulator simulator_;
    TcpClient client_;
};

} // namespace devicetest
