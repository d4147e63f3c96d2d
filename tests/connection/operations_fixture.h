#pragma once
// A correction window of its own inside a hidden host, on an application
// connected to the simulator, with the pauses between device commands
// recorded instead of waited and the message boxes answered. The device
// state is left as a fresh connection leaves it before initialisation, so
// each test sets the outputs it needs.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "LoopbackAddress.h"
#include "connection/QUADRELLEDlg.h"
#include "core/CommandPacing.h"
#include "resources/mainwin_ids.h"
#include "simulator.h"

namespace connection_test {

class OperationsTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override { OpenApp(link_test::ShortTcpTimings()); }

    void TearDown() override
    {
        if (app_)
            app_->m_pMainWnd = nullptr;
        if (dlg_) {
            dlg_->DestroyWindow();
            dlg_.reset();
        }
        if (host_.GetSafeHwnd())
            host_.DestroyWindow();
        pacing_.reset();
        CloseApp();
        simulator_.Stop();
    }

    // Starts the simulator on the default profile after `edit`, opens the
    // correction window and connects.
    void Open(const std::function<void(procsim::DeviceProfile&)>& edit = {})
    {
        procsim::SimulatorOptions options;
        options.address = QUADRELLE_TEST_ADDRESS(93);
        if (edit)
            edit(options.profile);
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        ASSERT_TRUE(host_.CreateEx(0, L"STATIC", L"host", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr));
        dlg_ = std::make_unique<CQUADRELLEDlg>(&host_);
        ASSERT_TRUE(dlg_->Create(IDD_QUADRELLE_DIALOG, &host_));
        app_->m_pMainWnd = dlg_.get();
        ConnectAppTcp(QUADRELLE_TEST_ADDRESS(93));
        pacing_ = std::make_unique<CommandPacingScope>([this](DWORD ms) { OnPause(ms); });
        simulator_.ClearRecord();
        boxes_.clear();
    }

    // Puts the hidden host, the main window of these tests, in the middle
    // of the screen at the given size (not shown yet).
    void CentreHost(int width, int height)
    {
        host_.SetWindowPos(nullptr, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                           (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
                           SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Every pause, in order; tests that need more hook OnPause through onPause_.
    void OnPause(DWORD ms)
    {
        pauses_.push_back(ms);
        if (onPause_)
            onPause_();
    }

    DeviceState& State() { return app_->m_deviceState; }

    std::vector<std::string> AsciiFrames() const
    {
        std::vector<std::string> frames;
        for (const procsim::RecordedFrame& frame : simulator_.Frames())
            if (frame.kind == procsim::FrameKind::Ascii)
                frames.push_back(frame.bytes);
        return frames;
    }

    CWnd host_;
    std::unique_ptr<CQUADRELLEDlg> dlg_;
    procsim::Simulator simulator_;
    std::unique_ptr<CommandPacingScope> pacing_;
    std::vector<DWORD> pauses_;
    std::function<void()> onPause_;
};

} // namespace connection_test
