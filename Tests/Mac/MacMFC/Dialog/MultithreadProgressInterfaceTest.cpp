/*
 * Runs a job through the multithreaded progress object and checks its thread, its result and its
 * cancel flag. The job leaves what it saw in a Data record, which the test reads only after Run
 * has returned.
 */
#include "Mac/MacMFC/Threads/MultithreadProgressInterface.h"

#include "Support/MessageCapture.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

#include <thread>

namespace vq::test_multithread_progress {

namespace {

struct Data
{
    std::thread::id uiThread;
    std::thread::id jobThread;
    bool bCancelSeen = false;
};

int Job(CMultithreadProgressInterface* pProgress, void* pUser)
{
    auto* pData = static_cast<Data*>(pUser);
    pData->jobThread = std::this_thread::get_id();
    pProgress->SetMainMessage("Rendering");
    pProgress->BeginTask(0);
    pProgress->BeginTask(7); // no such worker: ignored
    // The job cancels itself, so no click is needed. Run still returns the job's 42 and not a
    // value for the cancel.
    pProgress->Cancel();
    pData->bCancelSeen = pProgress->WasCancel();
    return 42;
}

TEST(MultithreadProgressInterfaceTest, TheJobRunsOnItsOwnThreadBehindTheDialog)
{
    Data data;
    data.uiThread = std::this_thread::get_id();
    CMultithreadProgressInterface progress(2, 4, &Job, &data);
    EXPECT_DOUBLE_EQ(progress.GetPos(), 0.0);
    EXPECT_EQ(progress.Run(), 42);
    EXPECT_NE(data.jobThread, data.uiThread);
    EXPECT_TRUE(data.bCancelSeen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    test::ScopedMessageCapture messages;
    CMultithreadProgressInterface empty(1, 1, nullptr, nullptr);
    // With no function to call, Run gives 0 and logs a message.
    EXPECT_EQ(empty.Run(), 0);
    EXPECT_TRUE(messages.Contains(QStringLiteral("job without function")));
}

} // namespace

} // namespace vq::test_multithread_progress
