// Starts the simulator in-process on the test program's loopback address.
#pragma once

#include "device_client.h"
#include "simulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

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

    // Sends the first part of a request split over sends; true once the
    // simulator has handled it, so that the next part reaches it apart.
    bool SendFirstPart(const std::string& part)
    {
        const std::size_t before = simulator_.ReceivedBytes(procsim::Transport::Tcp);
        client_.Send(part);
        return simulator_.WaitForReceivedBytes(procsim::Transport::Tcp, before + part.size(), std::chrono::seconds(5));
    }

    procsim::Simulator simulator_;
    TcpClient client_;
};

} // namespace devicetest
