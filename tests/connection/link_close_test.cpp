// Closing the link while the warp-generation thread uploads a table, from
// the correction window and from the connection dialog's button: the block
// under way ends first, the rest of the pass finds no connection, and
// nothing takes the close for a lost link (no connection dialog, no
// question).
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "core/OutputManager.h"
#include "framework/Encoding.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/WarpGeneration.h"
#include "operations_fixture.h"
#include "resources/connection_ids.h"

namespace connection_test {
namespace {

constexpr int kBlockCode = 0x90;
// How long the processor holds back the second half of its answer to the
// first block: the close comes in this time.
constexpr int kHeldReplyMs = 800;

class LinkClose : public OperationsTest {
protected:
    void SetUp() override
    {
        LinkTimings timings = link_test::ShortTcpTimings();
        timings.ethernetReadableWaitMs = 4 * kHeldReplyMs;
        timings.tcpExchangeTimeoutMs = 4 * kHeldReplyMs;
        timings.udpReceiveTimeoutMs = 4 * kHeldReplyMs;
        OpenApp(timings);
        // Output 1 runs the 1024 x 768 at 60 Hz the program knows.
        Open([](procsim::DeviceProfile& p) {
            p.FindOutput(1)->answers["GETR"] = procsim::Ints({60, 1344, 1024, 806, 768});
        });
        app_->m_deviceState.deviceId = 0x84000101u;
        __st_timing__& timing = app_->m_deviceState.outputChannels[0].outputTiming;
        timing.m_Hactive = 1024;
        timing.m_Vactive = 768;
        timing.m_Hz = 60;
        OutputRecord record;
        record.id = 1;
        record.warpTableSupport = 1;
        record.warpPrecision = kWarpPrecisionStandard;
        COutputManager::GetInstance()->AddOutput(record);
        thread_ = AfxBeginThread(WarpGenerationThreadProc, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        ASSERT_NE(nullptr, thread_);
        ::DuplicateHandle(::GetCurrentProcess(), thread_->m_hThread, ::GetCurrentProcess(), &threadHandle_,
                          SYNCHRONIZE, FALSE, 0);
        thread_->ResumeThread();
    }

    void TearDown() override
    {
        if (threadHandle_) {
            RaiseCorrectionRequest(*app_, kRequestStop);
            ui_test::PumpUntil([this] { return ::WaitForSingleObject(threadHandle_, 0) == WAIT_OBJECT_0; });
            ::CloseHandle(threadHandle_);
        }
        COutputManager::GetInstance()->ClearOutputs();
        OperationsTest::TearDown();
    }

    void Connect(bool udp)
    {
        if (!udp) {
            ConnectAppTcp(QUADRELLE_TEST_ADDRESS(93));
            return;
        }
        app_->m_ethernetPort.m_host = Encoding::FromUtf8(QUADRELLE_TEST_ADDRESS(93));
        app_->m_ethernetPort.m_useUdp = 1;
        ASSERT_EQ(1, app_->m_ethernetPort.OpenUdp());
        app_->m_connectKind = kConnectEthernet;
    }

    // Table blocks the processor received (the inner code follows the
    // routing header).
    int Blocks() const
    {
        int blocks = 0;
        for (const procsim::RecordedFrame& frame : simulator_.Frames())
            if (frame.kind == procsim::FrameKind::Binary && frame.bytes.size() > 11 &&
                static_cast<unsigned char>(frame.bytes[11]) == kBlockCode)
                ++blocks;
        return blocks;
    }

    CWinThread* thread_ = nullptr;
    HANDLE threadHandle_ = nullptr;
};

TEST_F(LinkClose, WhileTheWarpThreadUploadsEndsTheExchangeFirst)
{
    struct Case {
        const char* what;
        bool udp;
        std::function<void(CQUADRELLEDlg&)> close;
    };
    const Case cases[] = {
        {"correction window, TCP", false, [](CQUADRELLEDlg& w) { w.Disconnect(); }},
        {"correction window, UDP", true, [](CQUADRELLEDlg& w) { w.Disconnect(); }},
        {"connection dialog's button, TCP", false,
         [](CQUADRELLEDlg& w) {
             w.m_connectDlg.m_selectedKind = kConnectEthernet;
             w.m_connectDlg.SetDlgItemText(IDC_CONNECT_BUTTON, Text(105));
             w.m_connectDlg.OnConnect();
         }},
        {"connection dialog's button, UDP", true,
         [](CQUADRELLEDlg& w) {
             w.m_connectDlg.m_selectedKind = kConnectEthernet;
             w.m_connectDlg.CheckDlgButton(IDC_CONNECT_USE_UDP, BST_CHECKED);
             w.m_connectDlg.SetDlgItemText(IDC_CONNECT_BUTTON, Text(105));
             w.m_connectDlg.OnConnect();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Connect(c.udp);
        simulator_.ClearRecord();
        simulator_.ArmFault(procsim::Fault::Split(2, kHeldReplyMs).OnBinaryCode(kBlockCode));
        RaiseCorrectionRequest(*app_, kRequestFull);
        ASSERT_TRUE(ui_test::PumpUntil([this] { return Blocks() > 0; }));
        c.close(*dlg_);
        EXPECT_EQ(kConnectNone, app_->m_connectKind);
        EXPECT_EQ(0, app_->m_ethernetPort.m_connected);
        // The rest of the pass, and any reaction it queued for this thread.
        ui_test::PumpPending(500);
        EXPECT_FALSE(dlg_->m_connectDlg.IsWindowVisible());
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_EQ(Text(104), [&] {
            CString caption;
            dlg_->m_connectDlg.GetDlgItemText(IDC_CONNECT_BUTTON, caption);
            return caption;
        }());
        simulator_.ClearFaults();
        dlg_->m_connectDlg.ShowWindow(SW_HIDE);
    }
}

} // namespace
} // namespace connection_test
