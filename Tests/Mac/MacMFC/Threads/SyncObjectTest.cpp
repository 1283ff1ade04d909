/*
 * Watches each lock from a second thread started with std::async: the test thread takes or
 * releases, and the other thread's progress shows whether it got through. Waits of 100 ms show
 * that a lock blocks, and waits of up to 5 s give a released thread time to finish.
 */
#include "Mac/MacMFC/Threads/CriticalSection.h"
#include "Mac/MacMFC/Threads/Semaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace vq::test_sync_object {

namespace {

using namespace std::chrono_literals;

// The attempt needs its own thread, because the holder may lock again and a try from the holding
// thread would prove nothing. A successful try is undone at once, in the thread that made it.
bool TryLockFromOtherThread(CCriticalSection& section)
{
    return std::async(std::launch::async,
                      [&section] {
                          if (!section.m_sect.try_lock())
                              return false;
                          section.m_sect.unlock();
                          return true;
                      })
        .get();
}

TEST(CriticalSectionTest, TheHolderMayLockAgainAndOthersWaitForTheLastUnlock)
{
    CCriticalSection section;
    EXPECT_EQ(section.Lock(), 1);
    EXPECT_EQ(section.Lock(100), 1);
    EXPECT_FALSE(TryLockFromOtherThread(section));
    EXPECT_EQ(section.Unlock(), 1);
    EXPECT_FALSE(TryLockFromOtherThread(section));
    EXPECT_EQ(section.Unlock(), 1);
    EXPECT_TRUE(TryLockFromOtherThread(section));
}

TEST(SemaphoreTest, AnEmptySemaphoreBlocksTheFirstLockUntilAnUnlock)
{
    CSemaphore semaphore(0, 1);
    std::atomic<bool> bLocked{false};
    // A future from std::async waits for its thread when it is destroyed, so a locker that stayed
    // blocked would hang the test rather than fail it.
    auto locker = std::async(std::launch::async, [&] {
        semaphore.Lock();
        bLocked = true;
    });
    EXPECT_EQ(locker.wait_for(100ms), std::future_status::timeout);
    EXPECT_FALSE(bLocked);

    semaphore.Unlock();
    const bool bFinished = locker.wait_for(5s) == std::future_status::ready;
    EXPECT_TRUE(bFinished);
    if (!bFinished)
        semaphore.Unlock(1000); // lets the waiter go so that the test ends
    EXPECT_TRUE(bLocked);
}

TEST(SemaphoreTest, UnlockReportsTheTakenCountAndNeverGoesBelowZero)
{
    // Initial count 1 of 3: two are taken.
    CSemaphore semaphore(1, 3);
    struct Case
    {
        const char* name;
        int32_t lRelease;
        int32_t lExpectedPrevious;
    };
    // The cases share one semaphore and run in order: 2 are taken, releasing 1 leaves 1, releasing
    // 5 leaves 0, and the last case finds 0.
    const Case cases[] = {
        {"release one of two", 1, 2},
        {"release more than taken", 5, 1},
        {"release when none is taken", 1, 0},
    };
    for (const Case& c : cases) {
        int32_t lPrevious = -1;
        EXPECT_EQ(semaphore.Unlock(c.lRelease, &lPrevious), 1) << c.name;
        EXPECT_EQ(lPrevious, c.lExpectedPrevious) << c.name;
    }

    // All three are free now: three locks pass, the fourth waits.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(semaphore.Lock(), 1);
    auto fourth = std::async(std::launch::async, [&] { semaphore.Lock(); });
    EXPECT_EQ(fourth.wait_for(100ms), std::future_status::timeout);
    semaphore.Unlock();
    EXPECT_EQ(fourth.wait_for(5s), std::future_status::ready);
}

} // namespace

} // namespace vq::test_sync_object
