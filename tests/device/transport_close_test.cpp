// Closing the connection while another thread (the warp-generation thread's
// upload) is inside an exchange, on every transport: the exchange under way
// ends first, the next one finds no connection, and nothing takes the close
// for a lost link.
#include "link_fixture.h"

#include "fake_hid_device.h"

#include "device/ConnectionWindow.h"
#include "device/ResultWords.h"
#include "framework/WinThread.h"
#include "framework/Wnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace devicetest {
namespace {

using procsim::Fault;

constexpr int kBlockCode = 0x90;
// How long the reply to the first block is held back: the close comes in
// this time.
constexpr int kHeldReplyMs = 800;

class RecordingWindow : public CWnd, public IConnectionWindow {
public:
    void Disconnect() override { ++reactions; }
    void ShowConnectionDialog() override { ++reactions; }
    std::atomic<int> reactions{0};
};

// What the slow device shares with the test, which does not own the device.
struct SlowHidState {
    std::atomic<bool> reading{false};
    std::atomic<bool> destroyedWhileReading{false};
};

// The simulated processor behind reports whose first read takes its time.
// A device destroyed during a read notes it and waits for the read to end,
// so that the test sees the fault instead of crashing on it.
class SlowHidDevice : public HidReportIo {
public:
    SlowHidDevice(procsim::Device& device, std::shared_ptr<SlowHidState> state)
        : m_inner(device), m_state(std::move(state))
    {
    }
    ~SlowHidDevice() override
    {
        if (m_state->reading)
            m_state->destroyedWhileReading = true;
        while (m_state->reading)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    bool WriteReport(const unsigned char* report) override { return m_inner.WriteReport(report); }
    int ReadReport(unsigned char* report, DWORD waitMs) override
    {
        m_state->reading = true;
        if (m_firstRead) {
            m_firstRead = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(kHeldReplyMs));
        }
        const int count = m_inner.ReadReport(report, waitMs);
        m_state->reading = false;
        return count;
    }

private:
    SimulatedHidDevice m_inner;
    std::shared_ptr<SlowHidState> m_state;
    bool m_firstRead = true;
};

class TransportClose : public DeviceLinkTest {
protected:
    void SetUp() override
    {
        DeviceLinkTest::SetUp();
        LinkTimings timings = ShortLinkTimings();
        timings.ethernetReadableWaitMs = 4 * kHeldReplyMs;
        timings.tcpExchangeTimeoutMs = 4 * kHeldReplyMs;
        timings.udpReceiveTimeoutMs = 4 * kHeldReplyMs;
        timings.serialPolls = 8 * kHeldReplyMs;
        timings_ = std::make_unique<LinkTimingsScope>(timings);
        app_->m_pMainWnd = &window_;
    }

    void TearDown() override
    {
        if (app_)
            app_->m_pMainWnd = nullptr;
        timings_.reset();
        DeviceLinkTest::TearDown();
    }

    // Uploads blocks on a thread of its own until one fails; once the first
    // is under way (`underWay` says when), closes the connection of `kind`.
    // The result words of the blocks, in order.
    std::vector<int> CloseDuringUpload(int kind, const std::function<bool()>& underWay)
    {
        std::vector<int> results;
        std::thread upload([&] {
            unsigned char block[256] = {};
            for (int i = 0; i < 8; ++i) {
                results.push_back(app_->SendBinaryCommand(kBlockCode, i * sizeof block, block, sizeof block, 1));
                if (IsCommandFailure(results.back()))
                    break;
            }
        });
        const bool seen = underWay();
        app_->m_deviceLink.CloseTransport(kind);
        upload.join();
        EXPECT_TRUE(seen);
        EXPECT_EQ(kConnectNone, app_->m_connectKind);
        // A lost-link reaction would be queued for this thread by now.
        MSG msg;
        const DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < 300) {
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageW(&msg);
            ::Sleep(5);
        }
        EXPECT_EQ(0, window_.reactions.load());
        return results;
    }

    bool FirstBlockReceived()
    {
        return simulator_.WaitForFrames(1, std::chrono::seconds(5));
    }

    std::unique_ptr<LinkTimingsScope> timings_;
    RecordingWindow window_;
};

// The block under way is acknowledged, and so are any the upload sends
// before the close gets lock B; the next finds no transport.
bool IsCleanEnd(const std::vector<int>& results)
{
    if (results.empty() || results.front() != 0)
        return false;
    for (std::size_t i = 0; i + 1 < results.size(); ++i)
        if (results[i] != 0)
            return false;
    return results.back() == 0 || results.back() == CMD_NO_TRANSPORT;
}

std::string Words(const std::vector<int>& results)
{
    std::string text;
    for (int result : results)
        text += std::to_string(result) + " ";
    return text;
}

TEST_F(TransportClose, OverTcpAndUdp)
{
    for (const bool udp : {false, true}) {
        SCOPED_TRACE(udp ? "UDP" : "TCP");
        window_.reactions = 0;
        if (udp)
            ConnectUdp();
        else
            ConnectTcp();
        simulator_.ClearRecord();
        simulator_.ArmFault(Fault::Split(2, kHeldReplyMs).OnBinaryCode(kBlockCode));
        const std::vector<int> results = CloseDuringUpload(kConnectEthernet, [this] { return FirstBlockReceived(); });
        EXPECT_TRUE(IsCleanEnd(results)) << Words(results);
        EXPECT_EQ(0, app_->m_ethernetPort.m_connected);
        simulator_.ClearFaults();
    }
}

TEST_F(TransportClose, OverTheSerialPort)
{
    const char* client = std::getenv("QUADRELLE_SERIAL_CLIENT");
    const char* device = std::getenv("QUADRELLE_SERIAL_DEVICE");
    if (!client || !device)
        GTEST_SKIP() << "no serial pair (run through CTest, which creates it)";
    Start(procsim::MakeDefaultProfile(), device);
    ASSERT_TRUE(app_->m_serialPort.Open(std::atoi(client + 3) - 1, CBR_115200, 8, ONESTOPBIT, NOPARITY));
    app_->m_connectKind = kConnectSerial;
    simulator_.ArmFault(Fault::Split(2, kHeldReplyMs).OnBinaryCode(kBlockCode));
    const std::vector<int> results = CloseDuringUpload(kConnectSerial, [this] { return FirstBlockReceived(); });
    EXPECT_TRUE(IsCleanEnd(results)) << Words(results);
    EXPECT_EQ(0, app_->m_serialPort.m_isOpen);
}

TEST_F(TransportClose, OverUsbHidTheDeviceIsNotDestroyedUnderARead)
{
    procsim::Device processor(procsim::MakeDefaultProfile());
    auto state = std::make_shared<SlowHidState>();
    app_->m_usbPort.Open(std::make_unique<SlowHidDevice>(processor, state));
    app_->m_connectKind = kConnectUsbHid;
    const std::vector<int> results = CloseDuringUpload(kConnectUsbHid, [&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!state->reading && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return state->reading.load();
    });
    EXPECT_TRUE(IsCleanEnd(results)) << Words(results);
    EXPECT_FALSE(state->destroyedWhileReading);
    EXPECT_EQ(0, app_->m_usbPort.m_isOpen);
}

// The program's exit meets the warp-generation thread inside an upload.
class ExitDuringUpload : public TransportClose {
protected:
    // Starts a warp thread that sends one block and leaves; returns once the
    // block is under way (`underWay`).
    void StartUpload(const std::function<bool()>& underWay)
    {
        CWinThread* thread = AfxBeginThread(&SendOneBlock, this);
        ASSERT_NE(nullptr, thread);
        app_->m_pCorrectionThread = thread;
        ASSERT_TRUE(underWay());
    }

    static UINT SendOneBlock(LPVOID parameter)
    {
        auto* test = static_cast<ExitDuringUpload*>(parameter);
        unsigned char block[256] = {};
        test->result_ = test->app_->SendBinaryCommand(kBlockCode, 0, block, sizeof block, 1);
        return 0;
    }

    std::atomic<int> result_{-1};
};

TEST_F(ExitDuringUpload, TheLinkClosesOnlyOnceTheThreadHasEnded)
{
    ConnectTcp();
    simulator_.ArmFault(Fault::Split(2, kHeldReplyMs).OnBinaryCode(kBlockCode));
    StartUpload([this] { return FirstBlockReceived(); });
    app_.reset();
    EXPECT_EQ(0, result_.load());
}

TEST_F(ExitDuringUpload, AThreadThatDoesNotEndInTimeKeepsItsTransportForTheExchangeUnderWay)
{
    DeviceLinkTimings().warpThreadStopWaitMs = kHeldReplyMs / 8;
    procsim::Device processor(procsim::MakeDefaultProfile());
    auto state = std::make_shared<SlowHidState>();
    app_->m_usbPort.Open(std::make_unique<SlowHidDevice>(processor, state));
    app_->m_connectKind = kConnectUsbHid;
    StartUpload([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!state->reading && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return state->reading.load();
    });
    app_.reset();
    EXPECT_FALSE(state->destroyedWhileReading);
    EXPECT_EQ(0, result_.load());
}

} // namespace
} // namespace devicetest
