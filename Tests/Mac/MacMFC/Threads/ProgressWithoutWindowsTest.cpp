#include "Mac/MacMFC/Threads/MultithreadProgressInterface.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace vq
