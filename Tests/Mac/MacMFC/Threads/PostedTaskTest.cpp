/*
 * Checks that work posted from any thread runs later on the user-interface thread, in posting
 * order. Tasks are posted in two ways, as a member call on a weakly held target and as a plain
 * function object, and both travel as Qt events that the global event filter picks out and runs.
 * The tests pump the event loop themselves until a condition holds, so nothing posted runs before
 * that point. A recorder object notes the order, the thread and the number of calls.
 */
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/Threads/GlobalEventFilter.h"
#include "Mac/MacMFC/Threads/WeakPtrFactory.h"

#include "Support/EventLoop.h"
#include "Support/MessageCapture.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <any>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vq::test_posted_task {

namespace {

bool OnUiThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Posts a plain function object the way the application does.
template <class R>
void PostFunction(std::function<R()> function)
{
    // The event must come from new, since postEvent takes ownership and Qt deletes it after
    // delivery.
    QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<R>(std::move(function)));
}

// Records the order in which posted calls arrive and on which thread.
class CRecorder
{
public:
    void Record(int nSeq)
    {
        Count();
        m_order.push_back(nSeq);
        m_bAllOnUiThread = m_bAllOnUiThread && OnUiThread();
    }
    // Flag and Sum return values, so that posting also covers methods whose result nobody
    // collects.
    bool Flag(int nValue)
    {
        Count();
        m_order.push_back(nValue);
        return true;
    }
    long long Sum(int a, int b)
    {
        Count();
        m_order.push_back(a + b);
        // Widening a first keeps the addition from overflowing int.
        return static_cast<long long>(a) + b;
    }
    void Touch()
    {
        Count();
        m_order.push_back(-1);
    }

    // Has no lock: posted calls append to it on the thread that pumps the events, which is also
    // the one that reads it.
    std::vector<int> m_order;
    bool m_bAllOnUiThread = true;
    // Calls counted outside the object, to see calls that reach a destroyed one.
    int* m_pCalls = nullptr;

private:
    void Count()
    {
        if (m_pCalls != nullptr)
            ++*m_pCalls;
    }
};

// A target that no shared pointer owns, like a dialog or a view.
class CDialogLike : public CRecorder
{
public:
    // Supplies the weak pointer for a target held by a unique_ptr, where std::weak_ptr cannot be
    // used.
    WeakPtrFactory<CDialogLike> m_weakFactory{this};
};

// Each test gets a fresh fixture, so the filter lasts exactly as long as one test.
class PostedTaskTest : public ::testing::Test
{
protected:
    test::ScopedGlobalEventFilter m_filter;
};

TEST_F(PostedTaskTest, TasksFromSeveralThreadsRunOnTheUiThreadInPostingOrder)
{
    constexpr int kThreads = 4;
    constexpr int kTasksPerThread = 50;
    auto spRecorder = std::make_shared<CRecorder>();
    std::weak_ptr<CRecorder> wpRecorder = spRecorder;

    // The lock makes the sequence number and the posting one step, so that the number is the
    // posting order across the threads.
    std::mutex postMutex;
    int nNextSeq = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kTasksPerThread; ++i) {
                std::lock_guard<std::mutex> lock(postMutex);
                const int nSeq = nNextSeq++;
                // Alternates the two ways of posting, also between threads: thread 0 starts with a
                // member call and thread 1 with a function object. Both kinds must therefore share
                // one order.
                if ((t + i) % 2 == 0) {
                    VQQtPostTask(wpRecorder, &CRecorder::Record, nSeq);
                } else {
                    PostFunction<void>([spRecorder, nSeq] { spRecorder->Record(nSeq); });
                }
            }
        });
    }
    // Joining first means that all 200 tasks are queued before the first one runs, and that no
    // thread still uses the locals captured by reference.
    for (std::thread& thread : threads)
        thread.join();

    ASSERT_TRUE(test::PumpEventsUntil(
        [&] { return spRecorder->m_order.size() == static_cast<size_t>(kThreads * kTasksPerThread); }));
    // Numbers were given out under the posting lock, so entry i must hold exactly i.
    for (size_t i = 0; i < spRecorder->m_order.size(); ++i)
        ASSERT_EQ(spRecorder->m_order[i], static_cast<int>(i)) << "task " << i << " ran out of order";
    EXPECT_TRUE(spRecorder->m_bAllOnUiThread);
}

TEST_F(PostedTaskTest, ATaskRunsOnlyOnALaterPassAndSkipsATargetThatIsGone)
{
    struct Case
    {
        const char* name;
        bool bTargetAlive;
    };
    const Case cases[] = {{"target alive", true}, {"target destroyed before delivery", false}};

    for (const Case& c : cases) {
        int nCalls = 0;
        auto spShared = std::make_shared<CRecorder>();
        auto pDialog = std::make_unique<CDialogLike>();
        spShared->m_pCalls = &nCalls;
        pDialog->m_pCalls = &nCalls;

        VQQtPostTask(std::weak_ptr<CRecorder>(spShared), &CRecorder::Touch);
        VQQtPostTask(std::weak_ptr<CRecorder>(spShared), &CRecorder::Flag, 7);
        // The weak pointer is to the derived class while the method belongs to its base, a mix
        // that posting has to accept.
        VQQtPostTask(pDialog->m_weakFactory.GetWeakPtr(), &CRecorder::Sum, 2, 3);
        // Posted last, so once the marker is set the three tasks before it have had their turn.
        bool bMarker = false;
        PostFunction<void>([&] { bMarker = true; });
        // Posting from the user-interface thread does not call anything yet.
        EXPECT_TRUE(spShared->m_order.empty()) << c.name;
        EXPECT_TRUE(pDialog->m_order.empty()) << c.name;

        // The targets go while their tasks are still queued; the tasks hold only weak pointers and
        // do not keep them alive.
        if (!c.bTargetAlive) {
            spShared.reset();
            pDialog.reset();
        }
        ASSERT_TRUE(test::PumpEventsUntil([&] { return bMarker; })) << c.name;

        // The counter lives outside the targets, so it can be read after they are gone. Alive, the
        // three calls leave -1 and 7 in one recorder and 2 + 3 = 5 in the other.
        EXPECT_EQ(nCalls, c.bTargetAlive ? 3 : 0) << c.name;
        if (c.bTargetAlive) {
            EXPECT_EQ(spShared->m_order, (std::vector<int>{-1, 7})) << c.name;
            EXPECT_EQ(pDialog->m_order, (std::vector<int>{5})) << c.name;
        }
    }
}

TEST_F(PostedTaskTest, TheRunOperationHandsBackTheResultAndAnEmptyTaskOnlyWarns)
{
    // These events are run directly and never posted, so they can live on the stack. A void task
    // hands back int 0, and 1LL << 40 would be lost if the result passed through 32 bits.
    VQQtTaskEventTmpl<void> voidTask([] {});
    VQQtTaskEventTmpl<bool> boolTask([] { return true; });
    VQQtTaskEventTmpl<long long> wideTask([] { return 1LL << 40; });
    EXPECT_EQ(std::any_cast<int>(voidTask.RunTask()), 0);
    EXPECT_TRUE(std::any_cast<bool>(boolTask.RunTask()));
    EXPECT_EQ(std::any_cast<long long>(wideTask.RunTask()), 1LL << 40);
    EXPECT_EQ(voidTask.type(), static_cast<QEvent::Type>(1000));

    // Delivered through the event loop, an empty task is reported and the tasks after it
    // still run.
    test::ScopedMessageCapture messages;
    bool bAfter = false;
    PostFunction<bool>(std::function<bool()>());
    PostFunction<void>([&] { bAfter = true; });
    ASSERT_TRUE(test::PumpEventsUntil([&] { return bAfter; }));
    EXPECT_TRUE(messages.Contains(QStringLiteral("without a function")));
}

TEST_F(PostedTaskTest, TheFilterConsumesTaskEventsOnly)
{
    GlobalEventFilter filter;
    int nRuns = 0;
    VQQtTaskEventTmpl<void> task([&] { ++nRuns; });
    // QEvent::User is 1000, the same number the test above expects as a task's type, so the filter
    // cannot go by the number alone.
    QEvent other(QEvent::User);
    // A bare event of the task type carries nothing to run.
    QEvent bareTaskType(static_cast<QEvent::Type>(VQQtEvent::kTask));

    // True means the filter consumed the event, after running its function once.
    EXPECT_TRUE(filter.eventFilter(QCoreApplication::instance(), &task));
    EXPECT_EQ(nRuns, 1);
    EXPECT_FALSE(filter.eventFilter(QCoreApplication::instance(), &other));
    EXPECT_FALSE(filter.eventFilter(QCoreApplication::instance(), &bareTaskType));
}

} // namespace

} // namespace vq::test_posted_task
