/*
 * Checks when the framework's locks and events can be acquired, when they time out and what
 * unlocking them reports. Ownership of critical sections and mutexes is per thread, so those tests
 * hold the object on the test thread and probe it from a short-lived second thread that is joined
 * before its result is read. Events have no owner and are mostly polled with zero-timeout waits on
 * one thread. CSingleLock is tested both on real objects and on a counting one, which shows how
 * many calls reach the object beneath it.
 */
#include "framework/Sync.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

// Runs `work` on another thread and returns its result.
BOOL OnOtherThread(const std::function<BOOL()>& work)
{
    BOOL result = FALSE;
    // Joining before the return keeps the captured references alive for as long as the thread
    // runs, and makes its write to result visible here.
    std::thread([&] { result = work(); }).join();
    return result;
}

// The question has to be asked on another thread, because the owner of a critical section can
// always enter it again. A successful try is undone at once, so asking leaves the section as it
// was.
BOOL OtherThreadCanEnter(CCriticalSection& section)
{
    return OnOtherThread([&] {
        if (!::TryEnterCriticalSection(&section.m_sect))
            return FALSE;
        ::LeaveCriticalSection(&section.m_sect);
        return TRUE;
    });
}

TEST(CriticalSectionTest, ReenteredOnOneThreadNeedsOneUnlockPerLock)
{
    CCriticalSection section;
    ASSERT_TRUE(section.Lock());
    ASSERT_TRUE(section.Lock());
    EXPECT_FALSE(OtherThreadCanEnter(section));

    EXPECT_TRUE(section.Unlock());
    EXPECT_FALSE(OtherThreadCanEnter(section)) << "still held once";

    EXPECT_TRUE(section.Unlock());
    EXPECT_TRUE(OtherThreadCanEnter(section));
}

TEST(CriticalSectionTest, ReenteredThroughNestedSingleLocks)
{
    CCriticalSection section;
    {
        CSingleLock outer(&section, TRUE);
        {
            CSingleLock inner(&section, TRUE);
            EXPECT_TRUE(inner.IsLocked());
        }
        EXPECT_TRUE(outer.IsLocked());
        EXPECT_FALSE(OtherThreadCanEnter(section));
    }
    EXPECT_TRUE(OtherThreadCanEnter(section));
}

TEST(CriticalSectionTest, FiniteTimeoutGivesUpWhileAnotherThreadHoldsIt)
{
    CCriticalSection section;
    section.Lock();
    // The test thread holds the section and is itself blocked in the join, so it cannot release it
    // during the 30 ms and the timeout must run out.
    EXPECT_FALSE(OnOtherThread([&] { return section.Lock(30); }));
    section.Unlock();
    // The thread that acquires the section has to release it as well; ending while still the owner
    // would leave it locked.
    EXPECT_TRUE(OnOtherThread([&] {
        const BOOL locked = section.Lock(30);
        if (locked)
            section.Unlock();
        return locked;
    }));
}

TEST(MutexTest, InitiallyOwnedMutexIsNotAvailableToAnotherThread)
{
    // TRUE makes the constructing thread the owner. A mutex can be taken again by its owner, so
    // only another thread can see that it is held.
    CMutex mutex(TRUE);
    EXPECT_FALSE(OnOtherThread([&] { return mutex.Lock(0); }));
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_TRUE(OnOtherThread([&] {
        const BOOL locked = mutex.Lock(0);
        if (locked)
            mutex.Unlock();
        return locked;
    }));
}

TEST(MutexTest, AbandonedMutexCountsAsAcquired)
{
    CMutex mutex;
    ASSERT_TRUE(OnOtherThread([&] { return mutex.Lock(0); })); // that thread ends holding it
    // Windows reports a mutex whose owner ended as abandoned, but still hands it to the waiting
    // thread. Treating that as a failure would leave the mutex owned without anyone knowing to
    // unlock it.
    EXPECT_TRUE(mutex.Lock(0));
    EXPECT_TRUE(mutex.Unlock());
}

TEST(MutexTest, UnlockWithoutOwnershipFails)
{
    CMutex mutex;
    EXPECT_FALSE(mutex.Unlock());
}

struct EventCase {
    const char* name;
    BOOL initiallySignalled;
    BOOL manualReset;
    BOOL set; // SetEvent before the waits
    BOOL firstWait;
    BOOL secondWait;
};

class EventTest : public testing::TestWithParam<EventCase> {};

// Two polls in a row tell the modes apart: a successful wait consumes an auto-reset event, so the
// second fails, while a manual-reset event satisfies both.
TEST_P(EventTest, WaitsFollowResetMode)
{
    const EventCase& c = GetParam();
    CEvent event(c.initiallySignalled, c.manualReset);
    ASSERT_NE(event.m_hObject, nullptr);
    if (c.set) {
        EXPECT_TRUE(event.SetEvent());
    }
    EXPECT_EQ(event.Lock(0), c.firstWait);
    EXPECT_EQ(event.Lock(0), c.secondWait);
}

INSTANTIATE_TEST_SUITE_P(Modes, EventTest,
                         testing::Values(EventCase{"NotSignalled", FALSE, FALSE, FALSE, FALSE, FALSE},
                                         EventCase{"AutoResetSet", FALSE, FALSE, TRUE, TRUE, FALSE},
                                         EventCase{"ManualResetSet", FALSE, TRUE, TRUE, TRUE, TRUE},
                                         EventCase{"InitiallySignalledAuto", TRUE, FALSE, FALSE, TRUE, FALSE},
                                         EventCase{"InitiallySignalledManual", TRUE, TRUE, FALSE, TRUE, TRUE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EventTest, ResetClearsManualEvent)
{
    CEvent event(TRUE, TRUE);
    EXPECT_TRUE(event.ResetEvent());
    EXPECT_FALSE(event.Lock(0));
}

TEST(EventTest, WaitWithTimeoutEndsWhenAnotherThreadSetsIt)
{
    CEvent event;
    std::thread setter([&] {
        ::Sleep(20);
        event.SetEvent();
    });
    // It does not matter which thread gets there first, as an event set early is still signalled
    // when the wait begins. This is an EXPECT so that a failure still reaches the join; destroying
    // a joinable std::thread terminates the program.
    EXPECT_TRUE(event.Lock(5000));
    setter.join();
}

// Counts the calls CSingleLock makes, as a toolkit object that locks nothing
// would see them.
class CountingSyncObject : public CSyncObject {
public:
    CountingSyncObject() : CSyncObject(L"Counting") {}
    BOOL Lock(DWORD) override
    {
        // Attempts are counted, including those that lockResult makes fail.
        ++locks;
        return lockResult;
    }
    BOOL Unlock() override
    {
        ++unlocks;
        return TRUE;
    }
    BOOL Unlock(LONG count, LPLONG) override
    {
        unlocks += count;
        return TRUE;
    }

    int locks = 0;
    int unlocks = 0;
    BOOL lockResult = TRUE;
};

TEST(SingleLockTest, ReleasesExactlyOnceWhatItAcquired)
{
    CountingSyncObject object;
    {
        CSingleLock lock(&object, TRUE);
        EXPECT_TRUE(lock.IsLocked());
        // Locking again while held succeeds without another call to the object, and a second
        // Unlock succeeds the same way. With the destructor also finding nothing to release, both
        // counts stay at 1.
        EXPECT_TRUE(lock.Lock()) << "already held";
        EXPECT_TRUE(lock.Unlock());
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_TRUE(lock.Unlock());
    }
    EXPECT_EQ(object.locks, 1);
    EXPECT_EQ(object.unlocks, 1);
}

TEST(SingleLockTest, FailedLockIsNotReleased)
{
    CountingSyncObject object;
    object.lockResult = FALSE;
    {
        CSingleLock lock(&object);
        EXPECT_FALSE(lock.Lock(10));
        EXPECT_FALSE(lock.IsLocked());
    }
    // Checked after the scope has closed, so that a release made by the destructor would be
    // counted.
    EXPECT_EQ(object.unlocks, 0);
}

TEST(SingleLockTest, CountedUnlockReachesTheObject)
{
    CountingSyncObject object;
    CSingleLock lock(&object, TRUE);
    EXPECT_TRUE(lock.Unlock(3));
    EXPECT_EQ(object.unlocks, 3);
    EXPECT_FALSE(lock.IsLocked());
}

TEST(SingleLockTest, TimesOutOnAnEventThatIsNotSet)
{
    CEvent event;
    CSingleLock lock(&event);
    EXPECT_FALSE(lock.Lock(10));
    event.SetEvent();
    EXPECT_TRUE(lock.Lock(10));
}

} // namespace
