#pragma once
// An application connected over TCP to the in-process simulator, message
// boxes answered and recorded, and what the simulator received.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppHarness.h"
#include "simulator.h"

namespace blend_test {

class SimulatedApp : public ::testing::Test, protected link_test::AppHarness {
protected:
    explicit SimulatedApp(const char* address) : address_(address) {}

    void SetUp() override
    {
        procsim::SimulatorOptions options;
        options.address = address_;
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        OpenApp(link_test::ShortTcpTimings());
        ConnectAppTcp(address_);
    }

    void TearDown() override
    {
        CloseApp();
        simulator_.Stop();
    }

    // Forgets what was sent and shown so far.
    void ClearRecord()
    {
        simulator_.ClearRecord();
        boxes_.clear();
    }

    std::vector<std::string> AsciiFrames() const
    {
        std::vector<std::string> frames;
        for (const auto& frame : simulator_.Frames())
            if (frame.kind == procsim::FrameKind::Ascii)
                frames.push_back(frame.bytes);
        return frames;
    }

    std::vector<std::string> BinaryFrames() const
    {
        std::vector<std::string> frames;
        for (const auto& frame : simulator_.Frames())
            if (frame.kind != procsim::FrameKind::Ascii)
                frames.push_back(frame.bytes);
        return frames;
    }

    std::vector<CString> BoxCaptions() const
    {
        std::vector<CString> captions;
        for (const MessageBoxRequest& box : boxes_)
            captions.push_back(box.caption);
        return captions;
    }

    const char* address_;
    procsim::Simulator simulator_;
};

} // namespace blend_test
