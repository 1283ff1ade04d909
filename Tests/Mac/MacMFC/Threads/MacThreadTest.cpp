/*
 * Checks that a thread object refuses a second start while it holds a thread and can run again
 * after Dispose.
 */
#include "Mac/MacMFC/Threads/MacThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vq::test_mac_thread {

namespace {

class CCountingThread : public CThread
{
public:
    // Disposing here ends the thread before the members that ThreadProc writes are destroyed.
    ~CCountingThread() override { Dispose(); }
    void ThreadProc() override
    {
        m_threadId = std::this_thread::get_id();
        ++m_nRuns;
    }

    std::atomic<int> m_nRuns{0};
    // Not atomic, so it is read only after Dispose.
    std::thread::id m_threadId;
};

TEST(MacThreadTest, AThreadObjectRunsOnceUntilItIsJoined)
{
    CCountingThread thread;
    EXPECT_TRUE(thread.Create());
    // Starting it again while it holds its thread must not end the program.
    EXPECT_FALSE(thread.Run());
    thread.Dispose();
    EXPECT_EQ(thread.m_nRuns, 1);
    EXPECT_NE(thread.m_threadId, std::this_thread::get_id());

    EXPECT_TRUE(thread.Run());
    thread.Dispose();
    EXPECT_EQ(thread.m_nRuns, 2);
    EXPECT_GE(CThread::GetNProcessors(), 1);
}

} // namespace

} // namespace vq::test_mac_thread
