// Transport failures of exchanges made off the user-interface thread (the
// warp-generation thread's): the reconnect question and the connection
// dialog belong to the user-interface thread and run there.
#include "link_fixture.h"

#include "device/ConnectionWindow.h"
#include "framework/Wnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace devicetest {
namespace {

using procsim::Fault;

// Handles what was queued for this thread until the condition holds (at
// most two seconds).
bool PumpUntil(const std::function<bool()>& condition)
{
    // Subtracting the unsigned tick counts gives the elapsed time even when the counter wraps to
    // zero during the wait.
    const DWORD start = ::GetTickCount();
    while (!condition() && ::GetTickCount() - start < 2000) {
        MSG msg;
        // The null window takes messages for every window of this thread as well as those posted
        // to the thread itself. The condition is tested again only once the queue is empty.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        ::Sleep(5);
    }
    return condition();
}

// Both overrides record nothing but the calling thread's ID, so a test can check how many calls
// came and on which thread, but not which of the two was made.
class ThreadRecordingWindow : public CWnd, public IConnectionWindow {
public:
    void Disconnect() override { threads.push_back(::GetCurrentThreadId()); }
    void ShowConnectionDialog() override { threads.push_back(::GetCurrentThreadId()); }
    std::vector<DWORD> threads;
};

class FailureOffThread : public DeviceLinkTest {
protected:
    void SetUp() override
    {
        DeviceLinkTest::SetUp();
        ConnectTcp();
        app_->m_pMainWnd = &window_;
    }
    void TearDown() override
    {
        // Cleared before the base class closes the application, so that closing it cannot reach
        // the window through this pointer.
        app_->m_pMainWnd = nullptr;
        DeviceLinkTest::TearDown();
    }

    ThreadRecordingWindow window_;
};

TEST_F(FailureOffThread, BinaryFailuresAreHandledOnceOnTheUserInterfaceThread)
{
    simulator_.ArmFault(Fault::Silence().Times(2));
    std::thread worker([this] {
        unsigned char data[1] = {0};
        app_->SendBinaryCommand(0x73, 0, data, 1, 1);
        app_->SendBinaryCommand(0x73, 0, data, 1, 1);
    });
    // Nothing is pumped here while the worker runs, so both sends have to return without waiting
    // for this thread; a send that waited would hang the join. The empty list afterwards shows
    // that the worker did not call the window itself.
    worker.join();
    EXPECT_TRUE(window_.threads.empty());
    EXPECT_TRUE(PumpUntil([&] { return window_.threads.size() == 2; }));
    EXPECT_EQ(std::vector<DWORD>(2, ::GetCurrentThreadId()), window_.threads);
}

TEST_F(FailureOffThread, ReconnectQuestionIsAskedOnTheUserInterfaceThreadAndAnsweredBeforeTheSenderReturns)
{
    std::vector<DWORD> askedOn;
    CMessageBoxResponderScope asked([&](const MessageBoxRequest&) {
        askedOn.push_back(::GetCurrentThreadId());
        return IDOK;
    });
    simulator_.ArmFault(Fault::Silence());
    std::atomic<bool> done{false};
    std::thread worker([&] {
        int values[1] = {};
        app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0);
        done = true;
    });
    // Pumping has to come before the join: the sender waits for an answer that is given on this
    // thread, and joining first would leave each waiting for the other.
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(std::vector<DWORD>{::GetCurrentThreadId()}, askedOn);
    EXPECT_TRUE(PumpUntil([&] { return window_.threads.size() == 2; }));
    EXPECT_EQ(std::vector<DWORD>(2, ::GetCurrentThreadId()), window_.threads);
}

} // namespace
} // namespace devicetest
