/*
 * Exercises the memory, atomic counter and tick count calls that stand in for their Windows
 * namesakes. Local memory is reached through a handle: allocate, lock for the data pointer, resize
 * or free by the handle. The timing tests allow wide upper limits, so a busy machine does not fail
 * them.
 */
#include "Mac/MacMFC/WinApi/WinApi.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Fetches the data pointer anew at each use, so no pointer from before a resize is read.
const unsigned char* Bytes(void* hMem)
{
    return static_cast<const unsigned char*>(VQ_LocalLock(hMem));
}

TEST(LocalMemoryTest, AllocZeroFillsOnlyWithFlag40)
{
    void* hMem = VQ_LocalAlloc(0x40 | 0x2, 6);
    ASSERT_NE(hMem, nullptr);
    EXPECT_EQ(VQ_LocalSize(hMem), 6u);
    // Unlocking gives 0 here, and the block can still be locked and read afterwards.
    EXPECT_EQ(VQ_LocalUnlock(hMem), 0);
    const unsigned char zeros[6] = {};
    EXPECT_EQ(std::memcmp(Bytes(hMem), zeros, 6), 0);
    // A null result means success, and freeing null also counts as success.
    EXPECT_EQ(VQ_LocalFree(hMem), nullptr);
    EXPECT_EQ(VQ_LocalFree(nullptr), nullptr);
}

TEST(LocalMemoryTest, ReAllocKeepsTheCommonBytesAndZeroesGrowthOnRequest)
{
    struct Case
    {
        const char* name;
        size_t from, to;
        unsigned int flags;
        std::vector<unsigned char> expected; // 0xEE marks bytes whose value is not defined
    };
    // With 0x40 the new bytes are zero: growing from 4 to 8 gives 1 2 3 4 0 0 0 0. Without it the
    // new bytes hold no promised value, so the loop below skips them.
    const Case cases[] = {
        {"grow zeroed", 4, 8, 0x40, {1, 2, 3, 4, 0, 0, 0, 0}},
        {"grow", 4, 6, 0, {1, 2, 3, 4, 0xEE, 0xEE}},
        {"shrink", 8, 4, 0x40, {1, 2, 3, 4}},
        {"to nothing", 4, 0, 0, {}},
        {"same size", 4, 4, 0x40, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        void* hMem = VQ_LocalAlloc(0, c.from);
        auto* data = static_cast<unsigned char*>(VQ_LocalLock(hMem));
        // Bytes are numbered from 1, so a kept byte cannot be mistaken for a zeroed one.
        for (size_t i = 0; i < c.from; ++i)
            data[i] = static_cast<unsigned char>(i + 1);
        // The handle has to stay the same through a resize, even one to size 0, because callers go
        // on using the old one.
        EXPECT_EQ(VQ_LocalReAlloc(hMem, c.to, c.flags), hMem);
        // Asserted rather than expected, because the loop below reads c.to bytes and would run
        // past a block that is too small.
        ASSERT_EQ(VQ_LocalSize(hMem), c.to);
        for (size_t i = 0; i < c.to; ++i) {
            if (c.expected[i] != 0xEE) {
                EXPECT_EQ(Bytes(hMem)[i], c.expected[i]) << "byte " << i;
            }
        }
        VQ_LocalFree(hMem);
    }
}

TEST(LocalMemoryTest, VirtualAllocGivesZeroedMemory)
{
    auto* block = static_cast<unsigned char*>(vq::VirtualAlloc(nullptr, 64, 0x1000, 4));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(block[i], 0) << i;
    vq::CopyMemory(block, "abc", 3);
    EXPECT_EQ(std::memcmp(block, "abc", 3), 0);
    // Only two of the three letters are cleared; the surviving 'c' shows that the length is
    // respected.
    vq::ZeroMemory(block, 2);
    EXPECT_EQ(block[1], 0);
    EXPECT_EQ(block[2], 'c');
    EXPECT_EQ(vq::VirtualFree(block, 0, 0x8000), 1);
    EXPECT_EQ(vq::VirtualFree(nullptr, 0, 0x8000), 1);
}

// Both calls return the value after the step, unlike the C++ fetch_add, which returns the one
// before.
TEST(InterlockedTest, StepsReturnTheNewValueAndDoNotLoseUpdates)
{
    volatile int32_t value = 1;
    EXPECT_EQ(vq::_InterlockedDecrement(&value), 0);
    EXPECT_EQ(vq::_InterlockedIncrement(&value), 1);

    constexpr int kThreads = 4;
    constexpr int kSteps = 100000;
    volatile int32_t shared = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&shared] {
            for (int i = 0; i < kSteps; ++i) {
                vq::_InterlockedIncrement(&shared);
                // Each thread adds 100000 and takes away 50000, so four threads leave 200000. A
                // single lost update would change that total.
                if (i % 2 == 1)
                    vq::_InterlockedDecrement(&shared);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(shared, kThreads * kSteps / 2);
}

TEST(TickCountTest, SleepAdvancesTheTickCount)
{
    const uint32_t before = vq::GetTickCount();
    EXPECT_EQ(vq::Sleep(60), 0);
    // The unsigned difference stays right when the counter wraps: from 0xFFFFFFF0 to 0x30 it gives
    // 64.
    const uint32_t elapsed = vq::GetTickCount() - before;
    EXPECT_GE(elapsed, 60u);
    EXPECT_LT(elapsed, 2000u);
}

// Does nothing, but has to be installed: the default action of SIGUSR1 ends the process, and an
// ignored signal would not interrupt the wait.
void IgnoreSignal(int) {}

TEST(TickCountTest, SleepCutShortByASignalGivesMinusOne)
{
    struct sigaction action = {};
    struct sigaction previous = {};
    action.sa_handler = IgnoreSignal; // no SA_RESTART: the wait must end
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    // The id has to be taken here, on the thread that will sleep, not inside the lambda.
    const pthread_t sleeper = pthread_self();
    std::atomic<bool> done{false};
    std::thread interrupter([&] {
        // Keep signalling until the sleeper has returned, in case the first signal comes
        // before the wait has started.
        while (!done) {
            pthread_kill(sleeper, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const uint32_t before = vq::GetTickCount();
    const int result = vq::Sleep(5000);
    // Set before the join, or the other thread would keep signalling and the join would not
    // return. The old handler comes back after the join, when no more signals can arrive.
    done = true;
    interrupter.join();
    sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_EQ(result, -1);
    EXPECT_LT(vq::GetTickCount() - before, 4000u);
}

} // namespace
