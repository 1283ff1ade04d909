#include "Mac/MacMFC/Threads/MultithreadProgressInterface.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QMetaObject>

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

// The wait ends when the job does, on a thread with events to keep flowing and on one without;
// waiting by polling would take a poll's interval for every job. Timed: a _realtime entry.
TEST(ProgressWithoutWindowsTest, TheWaitEndsWithItsJobNotAtAPollingTick)
{
    constexpr int kJobs = 40;
    const auto runJobs = [] {
        for (int i = 0; i < kJobs / 2; ++i) {
            CProgressInterface progress([](CProgressInterface*) { return true; }, true);
            EXPECT_TRUE(progress.Run());
            CMultithreadProgressInterface multi(
                2, 1, [](CMultithreadProgressInterface*, void*) { return 1; }, nullptr);
            EXPECT_EQ(multi.Run(), 1);
        }
    };
    QElapsedTimer clock;
    clock.start();
    runJobs();
    EXPECT_LT(clock.elapsed(), 200) << kJobs << " jobs from the thread with the event loop";

    qint64 nOtherMs = 0;
    std::thread other([&] {
        QElapsedTimer otherClock;
        otherClock.start();
        runJobs();
        nOtherMs = otherClock.elapsed();
    });
    other.join();
    EXPECT_LT(nOtherMs, 200) << kJobs << " jobs from a thread without events";
}

} // namespace
} // namespace vq
