#include "Mac/MacMFC/Threads/MultithreadProgressInterface.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <thread>

// A program without windows (the score's tools, the fuzzers) still runs long jobs on their
// worker: the dialog's place is taken by a wait for the job's end.

namespace vq {
namespace {

TEST(ProgressWithoutWindowsTest, JobsRunOnTheirWorkerAndTheCallerWaitsForTheEnd)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id worker;
    CProgressInterface progress(
        [&](CProgressInterface* pProgress) {
            worker = std::this_thread::get_id();
            pProgress->BeginSubproces(4);
            pProgress->Step(4);
            pProgress->EndSubproces();
            return true;
        },
        true);
    EXPECT_TRUE(progress.Run());
    EXPECT_NE(worker, caller);

    std::thread::id multiWorker;
    struct Data
    {
        std::thread::id* pWorker;
    } data{&multiWorker};
    CMultithreadProgressInterface multi(
        2, 4,
        [](CMultithreadProgressInterface*, void* pUser) {
            *static_cast<Data*>(pUser)->pWorker = std::this_thread::get_id();
            return 7;
        },
        &data);
    EXPECT_EQ(multi.Run(), 7);
    EXPECT_NE(multiWorker, caller);
}

TEST(ProgressWithoutWindowsTest, ATaskTheJobPostsToTheWaitingCallerRuns)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> bRan{false};
    std::thread::id ranOn;
    CProgressInterface progress(
        [&](CProgressInterface*) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), [&] {
                ranOn = std::this_thread::get_id();
                bRan = true;
            });
            // Bounded, so that a wait that lets no event through fails rather than hangs.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!bRan && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return bRan.load();
        },
        true);
    EXPECT_TRUE(progress.Run());
    EXPECT_EQ(ranOn, caller);
}

// The wait ends when the job does, on a thread with events to keep flowing and on one without,
// rather than looking at the job every few milliseconds. Counted in the waiting thread's own
// sleeps, which a loaded machine does not add to (it delays them), rather than in time: a job of
// 150 ms cost a polling wait some fifteen sleeps, a woken wait one or two.
int64_t SleepsOfThisThread()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

TEST(ProgressWithoutWindowsTest, TheWaitSleepsUntilItsJobEndsNotInPollingTicks)
{
    constexpr auto kJob = std::chrono::milliseconds(150);
    constexpr int64_t kMostSleeps = 6;
    const auto sleepsOfAWait = [&] {
        const int64_t nBefore = SleepsOfThisThread();
        CProgressInterface progress(
            [&](CProgressInterface*) {
                std::this_thread::sleep_for(kJob);
                return true;
            },
            true);
        EXPECT_TRUE(progress.Run());
        return SleepsOfThisThread() - nBefore;
    };
    EXPECT_LE(sleepsOfAWait(), kMostSleeps) << "on the thread with the event loop";
    int64_t nOther = 0;
    std::thread other([&] { nOther = sleepsOfAWait(); });
    other.join();
    EXPECT_LE(nOther, kMostSleeps) << "on a thread without events";
}

} // namespace
} // namespace vq
