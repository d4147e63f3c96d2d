// Monitor areas with their fallbacks, the menu-sound thread, the critical
// section guard and the small process-wide queries.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "framework/WinThread.h"
#include "toolkit/foundation/MonitorHelper.h"
#include "toolkit/foundation/SoundPlayer.h"
#include "toolkit/foundation/SystemHelpers.h"

namespace {

// The primary monitor's area without the taskbar, asked from the system directly so that the
// helper is compared with an independent source.
CRect PrimaryWorkArea()
{
    CRect rect;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0);
    return rect;
}

// Windows puts the origin of screen coordinates at the primary monitor's top left corner, so its
// area starts at (0, 0). For the same reason the point (1, 1) used below lies on it.
CRect PrimaryScreen()
{
    return CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

TEST(MonitorHelper, PointOnTheScreenGivesItsMonitor)
{
    CKTKMonitorHelper helper;
    EXPECT_EQ(helper.GetScreenArea(POINT{1, 1}), PrimaryScreen());
    EXPECT_EQ(helper.GetWorkArea(POINT{1, 1}), PrimaryWorkArea());
    CRect inside(10, 10, 20, 20);
    EXPECT_EQ(helper.GetScreenArea(&inside), PrimaryScreen());
}

TEST(MonitorHelper, OffEveryMonitorThePrimaryAnswers)
{
    CKTKMonitorHelper helper;
    // Far outside any usual monitor layout, so no monitor contains the point and the primary one
    // must answer.
    EXPECT_EQ(helper.GetWorkArea(POINT{-30000, -30000}), PrimaryWorkArea());
    EXPECT_EQ(helper.GetScreenArea(POINT{-30000, -30000}), PrimaryScreen());
    CRect outside(-30000, -30000, -29990, -29990);
    EXPECT_EQ(helper.GetWorkArea(&outside), PrimaryWorkArea());
    // The casts choose the overload, since a bare nullptr would fit several pointer types. A
    // missing rectangle or window falls back to the primary monitor just as a far point does.
    EXPECT_EQ(helper.GetWorkArea(static_cast<const RECT*>(nullptr)), PrimaryWorkArea());
    EXPECT_EQ(helper.GetWorkArea(static_cast<HWND>(nullptr)), PrimaryWorkArea());
    EXPECT_EQ(helper.GetWorkArea(static_cast<CWnd*>(nullptr)), PrimaryWorkArea());
}

TEST(MonitorHelper, NullMonitorHasNoInformation)
{
    MONITORINFO info{};
    EXPECT_FALSE(KTKGetMonitorHelper()->GetMonitorInfo(nullptr, &info));
    HMONITOR primary = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    EXPECT_TRUE(KTKGetMonitorHelper()->GetMonitorInfo(primary, &info));
    // The structure was passed in zeroed, so the helper itself filled in the size that Windows
    // requires: 4 + 16 + 16 + 4 = 40 bytes.
    EXPECT_EQ(info.cbSize, 40u);
}

TEST(SoundPlayer, ThreadStartsOnTheFirstSoundAndStopsOnRequest)
{
    CKTKSoundPlayer player;
    // Creating the player starts no thread; the first sound does.
    EXPECT_FALSE(player.IsThreadRunning());
    player.PlaySoundEvent(ktkSoundMenuCommand);
    player.PlaySoundEvent(ktkSoundMenuPopup);
    EXPECT_TRUE(player.IsThreadRunning());

    auto start = std::chrono::steady_clock::now();
    player.StopThread();
    // The thread must have ended when StopThread returns, and soon: the limit catches a stop that
    // waits for a long timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(player.IsThreadRunning());

    // Stopping twice is allowed, and the next sound starts a new thread.
    player.StopThread();
    player.PlaySoundEvent(ktkSoundMenuPopup);
    EXPECT_TRUE(player.IsThreadRunning());
}

TEST(CriticalSectionGuard, HoldsTheSectionForItsScope)
{
    CRITICAL_SECTION cs;
    ::InitializeCriticalSection(&cs);
    // A thread that owns a critical section may enter it again, so a try from the test's own
    // thread would succeed in spite of the guard. The attempt is made on another thread and joined
    // before the result is read.
    auto triedElsewhere = [&cs] {
        bool entered = false;
        std::thread([&] {
            entered = ::TryEnterCriticalSection(&cs);
            if (entered)
                ::LeaveCriticalSection(&cs);
        }).join();
        return entered;
    };
    {
        // The inner scope ends the guard's life before the second attempt, which must then get in.
        CKTKCriticalSectionGuard guard(cs);
        EXPECT_FALSE(triedElsewhere());
    }
    EXPECT_TRUE(triedElsewhere());
    ::DeleteCriticalSection(&cs);
}

TEST(SystemHelpers, OemCharacterSizeIsFixed)
{
    CPINFO info{};
    ASSERT_TRUE(::GetCPInfo(::GetOEMCP(), &info));
    EXPECT_EQ(KTKGetOEMMaxCharSize(), static_cast<int>(info.MaxCharSize));
}

TEST(SystemHelpers, CurrentThreadObjectOnAFrameworkThread)
{
    EXPECT_EQ(KTKGetCurrentThreadOrApp(), AfxGetThread());
    std::atomic<CWinThread*> seen{nullptr};
    // Started suspended so that automatic deletion can be switched off before the thread runs.
    // Otherwise the object could delete itself, and its handle with it, before the wait below.
    CWinThread* thread = AfxBeginThread(
        [](LPVOID p) -> UINT {
            static_cast<std::atomic<CWinThread*>*>(p)->store(KTKGetCurrentThreadOrApp());
            return 0;
        },
        &seen, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    ::WaitForSingleObject(thread->m_hThread, INFINITE);
    EXPECT_EQ(seen.load(), thread);
    // With automatic deletion off, the test owns the thread object and deletes it after the thread
    // has ended.
    delete thread;
}

} // namespace
