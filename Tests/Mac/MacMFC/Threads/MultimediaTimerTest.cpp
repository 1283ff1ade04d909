#include "Mac/MacMFC/Threads/MultimediaTimer.h"
#include "Mac/MacMFC/WinApi/WinMultimedia.h"
#include "Support/Deadline.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace vq::test_multimedia_timer {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

int ThreadCount()
{
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Waits until the process runs no more threads than nThreads (detached timer threads end on
// their own, and a joined thread's id is released a moment before the kernel takes the thread
// out of the process's list, which a busy machine makes long enough to see); false after the
// limit.
bool ThreadsBackTo(int nThreads, std::chrono::milliseconds limit = 10s)
{
    const auto end = Clock::now() + limit;
    while (ThreadCount() > nThreads) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// What the callbacks of one test saw; one test at a time uses it.
struct Record
{
    std::mutex mutex;
    std::vector<std::pair<Clock::time_point, Clock::time_point>> calls; // start, end
    std::atomic<uintptr_t> nTimerID{0};
    std::atomic<uint32_t> nUser{0};
    std::atomic<int> nCalls{0};
    std::atomic<bool> bInCallback{false};
    std::atomic<bool> bCallbackDone{false};
};
Record* g_pRecord = nullptr;

void RecordingProc(uintptr_t nTimerID, uint32_t, uint32_t nUser, uint32_t, uint32_t)
{
    const auto start = Clock::now();
    g_pRecord->nTimerID = nTimerID;
    g_pRecord->nUser = nUser;
    ++g_pRecord->nCalls;
    std::lock_guard<std::mutex> lock(g_pRecord->mutex);
    g_pRecord->calls.emplace_back(start, Clock::now());
}

void SlowProc(uintptr_t, uint32_t, uint32_t, uint32_t, uint32_t)
{
    g_pRecord->bInCallback = true;
    ++g_pRecord->nCalls;
    std::this_thread::sleep_for(100ms);
    g_pRecord->bCallbackDone = true;
}

std::atomic<int> g_nCounted{0};
void CountingProc(uintptr_t, uint32_t, uint32_t, uint32_t, uint32_t)
{
    ++g_nCounted;
}

// Kills its own timer on the call whose number the user value gives.
std::atomic<int> g_nSelfKills{0};
std::atomic<int> g_nCallsAfterKill{0};
void SelfKillingProc(uintptr_t nTimerID, uint32_t, uint32_t nUser, uint32_t, uint32_t)
{
    // Every timer has a thread of its own, so the thread's counters are the timer's.
    thread_local uint32_t nCallsOnThisThread = 0;
    thread_local bool bKilled = false;
    if (bKilled) {
        ++g_nCallsAfterKill;
        return;
    }
    if (++nCallsOnThisThread >= nUser) {
        bKilled = true;
        EXPECT_EQ(timeKillEvent(nTimerID), kMMSysErrNoError);
        ++g_nSelfKills;
    }
}

TEST(MultimediaTimerTest, OnlyPeriodicTimersStartAndOthersLeaveNothing)
{
    struct Case
    {
        uint32_t nFlags;
        bool bStarts;
    };
    const Case cases[] = {{kTimeOneShot, false}, {kTimePeriodic, true}, {2, false}, {0x101, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nFlags);
        const int nThreads = ThreadCount();
        g_nCounted = 0;
        const uintptr_t nID = timeSetEvent(1, 0, &CountingProc, 0, c.nFlags);
        EXPECT_EQ(nID != 0, c.bStarts);
        if (nID == 0) {
            EXPECT_EQ(ThreadCount(), nThreads); // no thread was left running
            std::this_thread::sleep_for(20ms);
            EXPECT_EQ(g_nCounted, 0);
        } else {
            EXPECT_EQ(ThreadCount(), nThreads + 1);
            EXPECT_EQ(timeKillEvent(nID), kMMSysErrNoError);
            EXPECT_TRUE(ThreadsBackTo(nThreads));
        }
    }
    EXPECT_EQ(timeKillEvent(0), kMMSysErrInvalidParam);
}

// The rate is taken between the first and the last call the timer made, so that starting and
// killing it count for nothing; the test runs in a ctest entry of its own that runs alone
// (Tests/CMakeLists.txt), since a machine busy with the other suites wakes its threads late. The
// calls keep to their grid: a 1 ms timer that slept a whole period after each call made some 960
// calls a second.
TEST(MultimediaTimerTest, APeriodicTimerCallsOncePerPeriodOnAverageAlwaysAfterAWait)
{
    struct Case
    {
        uint32_t nPeriodMs;
        std::chrono::milliseconds run;
        double dLeastRate;
        double dMostRate;
    };
    const Case cases[] = {{5, 1s, 190.0, 210.0}, {1, 2s, 990.0, 1010.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPeriodMs);
        Record record;
        g_pRecord = &record;
        const auto start = Clock::now();
        const uintptr_t nID = timeSetEvent(c.nPeriodMs, 0, &RecordingProc, 0x123456789ull, kTimePeriodic);
        ASSERT_NE(nID, 0u);
        std::this_thread::sleep_for(c.run);
        test::FinishWithin(5s, "timeKillEvent", [nID] { EXPECT_EQ(timeKillEvent(nID), kMMSysErrNoError); });
        std::lock_guard<std::mutex> lock(record.mutex);
        const size_t nCalls = record.calls.size();
        ASSERT_GE(nCalls, 100u);
        const double dSeconds =
            std::chrono::duration<double>(record.calls.back().first - record.calls.front().first).count();
        const double dRate = static_cast<double>(nCalls - 1) / dSeconds;
        EXPECT_GE(dRate, c.dLeastRate) << nCalls << " calls in " << dSeconds << " s";
        EXPECT_LE(dRate, c.dMostRate) << nCalls << " calls in " << dSeconds << " s";
        const auto period = std::chrono::milliseconds(c.nPeriodMs);
        EXPECT_GE(record.calls.front().first - start, period); // the first call waits one period too
        // A late call is not made up for: the next one still comes after half a period at least.
        for (size_t i = 1; i < nCalls; ++i)
            ASSERT_GE(record.calls[i].first - record.calls[i - 1].second, period / 2)
                << "call " << i << " came without a wait";
        EXPECT_EQ(record.nTimerID, nID);
        EXPECT_EQ(record.nUser, 0x23456789u); // the user value reaches the callback as 32 bits
    }
}

TEST(MultimediaTimerTest, AKillReturnsOnlyAfterTheRunningCallbackAndNoneFollows)
{
    Record record;
    g_pRecord = &record;
    const uintptr_t nID = timeSetEvent(1, 0, &SlowProc, 0, kTimePeriodic);
    ASSERT_NE(nID, 0u);
    test::FinishWithin(5s, "the first callback", [&] {
        while (!record.bInCallback)
            std::this_thread::sleep_for(1ms);
    });
    test::FinishWithin(5s, "timeKillEvent", [nID] { EXPECT_EQ(timeKillEvent(nID), kMMSysErrNoError); });
    EXPECT_TRUE(record.bCallbackDone);
    const int nCalls = record.nCalls;
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(record.nCalls, nCalls);
}

// Each way of ending a timer a thousand times: at once (before its thread has run), after a few
// calls, and from inside its own callback. Killing at once used to be undone by the starting
// thread, and a kill from the callback joined its own thread.
TEST(MultimediaTimerTest, AThousandTimersEndWithoutAHangHoweverTheyAreKilled)
{
    const int nThreads = ThreadCount();
    test::FinishWithin(60s, "killing at once", [] {
        for (int i = 0; i < 1000; ++i) {
            const uintptr_t nID = timeSetEvent(1, 0, &CountingProc, 0, kTimePeriodic);
            ASSERT_NE(nID, 0u);
            EXPECT_EQ(timeKillEvent(nID), kMMSysErrNoError);
        }
    });
    EXPECT_TRUE(ThreadsBackTo(nThreads));

    test::FinishWithin(60s, "killing after a few calls", [] {
        for (int i = 0; i < 1000; ++i) {
            g_nCounted = 0;
            const uintptr_t nID = timeSetEvent(1, 0, &CountingProc, 0, kTimePeriodic);
            ASSERT_NE(nID, 0u);
            while (g_nCounted < 2)
                std::this_thread::yield();
            EXPECT_EQ(timeKillEvent(nID), kMMSysErrNoError);
        }
    });
    EXPECT_TRUE(ThreadsBackTo(nThreads));

    g_nSelfKills = 0;
    g_nCallsAfterKill = 0;
    test::FinishWithin(60s, "killing from the callback", [nThreads] {
        for (int nBatch = 0; nBatch < 20; ++nBatch) {
            for (int i = 0; i < 50; ++i)
                ASSERT_NE(timeSetEvent(1, 0, &SelfKillingProc, 1 + i % 3, kTimePeriodic), 0u);
            ASSERT_TRUE(ThreadsBackTo(nThreads + 1)); // this step runs on a thread of its own
        }
    });
    EXPECT_TRUE(ThreadsBackTo(nThreads));
    EXPECT_EQ(g_nSelfKills, 1000);
    EXPECT_EQ(g_nCallsAfterKill, 0);
}

// A timer whose first call comes at once and kills it, so that its thread deletes the timer while
// the starting thread may still be setting the new thread's priority on it. Every core is kept
// busy meanwhile, since that is when the starting thread is held up between the two; the timer
// used to be deleted under it then.
TEST(MultimediaTimerTest, ATimerKilledByItsFirstCallWhileItIsStartingEndsCleanly)
{
    const int nBefore = ThreadCount();
    std::atomic<bool> bLoad{true};
    std::vector<std::thread> load;
    for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
        load.emplace_back([&bLoad] {
            while (bLoad.load(std::memory_order_relaxed)) {
            }
        });
    const int nThreads = ThreadCount();
    g_nSelfKills = 0;
    g_nCallsAfterKill = 0;
    test::FinishWithin(120s, "killing from the first call", [nThreads] {
        for (int nBatch = 0; nBatch < 100; ++nBatch) {
            for (int i = 0; i < 50; ++i)
                ASSERT_NE(timeSetEvent(0, 0, &SelfKillingProc, 1, kTimePeriodic), 0u);
            ASSERT_TRUE(ThreadsBackTo(nThreads + 1, 60s));
        }
    });
    bLoad = false;
    for (std::thread& thread : load)
        thread.join();
    EXPECT_TRUE(ThreadsBackTo(nBefore));
    EXPECT_EQ(g_nSelfKills, 5000);
    EXPECT_EQ(g_nCallsAfterKill, 0);
}

} // namespace

} // namespace vq::test_multimedia_timer
