#pragma once
// An application connected over TCP to the in-process simulator, message
// boxes answered and recorded, and what the simulator received.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppHarness.h"
#include "UiTestSupport.h"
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

// A page of the application shown modeless in a plain top-level host window.
template <class Page>
class SimulatedPage : public SimulatedApp {
protected:
    using SimulatedApp::SimulatedApp;

    // Makes the host window of the given size and the page from its template.
    bool ShowPage(UINT templateId, int width, int height)
    {
        host_ = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
        return ui_test::ShowModeless(page_, templateId, CWnd::FromHandle(host_));
    }

    void TearDown() override
    {
        page_.DestroyWindow();
        ::DestroyWindow(host_);
        SimulatedApp::TearDown();
    }

    HWND host_ = nullptr;
    Page page_;
};

} // namespace blend_test
