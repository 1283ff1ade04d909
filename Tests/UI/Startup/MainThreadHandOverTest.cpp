/*
 * Checks how worker threads get work done on the user-interface thread and how results, errors and
 * shutdown get back to them. In most tests a worker started with std::async blocks inside the
 * App() call while the test thread, which is the interface thread, delivers events through
 * PumpUntilReady until the worker's future is ready. The future then carries the worker's result
 * or exception to the test. Two tests leave the pump out: the shutdown test withholds events on
 * purpose, and the last one relies on a dialog's own event loop.
 */
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "UI/StartupFixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vq::test {
namespace {

constexpr int kPumpTimeoutMs = 10000;

// Delivers events on this (the user-interface) thread until the future is ready.
template <class T>
bool PumpUntilReady(std::future<T>& future, int nTimeoutMs = kPumpTimeoutMs)
{
    // The limit is tested between event passes only, so a modal dialog that runs its own loop
    // inside processEvents holds the check back until it closes.
    QElapsedTimer clock;
    clock.start();
    while (future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        if (clock.elapsed() > nTimeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // The result stays in the future. The caller's get() fetches it or rethrows what the worker
    // threw.
    return true;
}

class HandOverTest : public StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        MakeApp();
    }
    CVelzaQuorn4App& App() { return *m_pApp; }
};

TEST_F(HandOverTest, OnTheInterfaceThreadTheFunctionRunsAtOnce)
{
    bool bRan = false;
    App().ExecInMainThread([&bRan] { bRan = true; });
    // No events were delivered since the call, so the flag is set only if the function ran before
    // the call returned.
    EXPECT_TRUE(bRan);
    // An empty function fails on the caller, as a call of it would.
    EXPECT_THROW(App().ExecInMainThread(std::function<void()>()), std::bad_function_call);
    // A function handed over may hand over again: it already runs on the interface thread.
    int nDepth = 0;
    // Were the inner call to queue its function and wait, this thread would be waiting for itself.
    App().ExecInMainThread([&] { App().ExecInMainThread([&] { nDepth = 2; }); });
    EXPECT_EQ(2, nDepth);
}

TEST_F(HandOverTest, TwoWorkersAreServedOneAfterTheOtherOnTheInterfaceThread)
{
    std::atomic<int> nRunning{0};
    std::atomic<bool> bOverlap{false};
    // Needs no lock: the functions append on the interface thread, and the test reads it after
    // both workers have ended.
    std::vector<bool> onInterfaceThread;
    auto work = [&] {
        App().ExecInMainThread([&] {
            // The count is 2 here if the other function gets in during the event passes below,
            // before the first one reaches its decrement.
            if (++nRunning > 1)
                bOverlap = true;
            onInterfaceThread.push_back(IsMainThread());
            // A nested pass of the event loop must not start the other worker's function.
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            --nRunning;
        });
    };
    auto first = std::async(std::launch::async, work);
    auto second = std::async(std::launch::async, work);
    ASSERT_TRUE(PumpUntilReady(first));
    ASSERT_TRUE(PumpUntilReady(second));
    first.get();
    second.get();
    EXPECT_FALSE(bOverlap);
    // Two entries also show that each function ran exactly once.
    EXPECT_EQ((std::vector<bool>{true, true}), onInterfaceThread);
}

TEST_F(HandOverTest, AQuickTaskReleasesItsCallerEveryTime)
{
    // Each round starts after the previous call has returned, so a single missed wake-up stops the
    // worker and the pump runs into its limit.
    constexpr int kRounds = 1000;
    std::atomic<int> nRan{0};
    auto worker = std::async(std::launch::async, [&] {
        for (int i = 0; i < kRounds; ++i)
            App().ExecInMainThread([&nRan] { ++nRan; });
    });
    ASSERT_TRUE(PumpUntilReady(worker, 30000)) << "a caller was left waiting after " << nRan << " tasks";
    worker.get();
    EXPECT_EQ(kRounds, nRan);
}

TEST_F(HandOverTest, AnExceptionOfTheTaskReachesTheCaller)
{
    struct Case
    {
        const char* pszName;
        std::function<void()> function;
    };
    const Case kCases[] = {
        {"runtime error", [] { throw std::runtime_error("task failed"); }},
        {"empty function", std::function<void()>()},
        {"other type", [] { throw 42; }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        auto worker = std::async(std::launch::async, [&] { App().ExecInMainThread(c.function); });
        ASSERT_TRUE(PumpUntilReady(worker));
        // Accepts anything thrown, because the int 42 is no std::exception.
        EXPECT_ANY_THROW(worker.get());
    }
    auto worker = std::async(std::launch::async,
                             [&] { App().ExecInMainThread([] { throw std::runtime_error("task failed"); }); });
    ASSERT_TRUE(PumpUntilReady(worker));
    try {
        // Type and message must both survive the change of thread: an exception of another type
        // would pass the handler below and fail the test.
        worker.get();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("task failed", error.what());
    }
}

TEST_F(HandOverTest, NoCallerHangsOnceShutDownStoppedTheTasks)
{
    std::atomic<bool> bRan{false};
    // A caller already waiting when the tasks stop is released with an error.
    auto waiting = std::async(std::launch::async, [&] { App().ExecInMainThread([&bRan] { bRan = true; }); });
    // Events are not delivered meanwhile, so the worker's task cannot run before the stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    App().ExitInstance();
    // This wait delivers no events, so the release cannot depend on the interface thread's event
    // loop.
    ASSERT_EQ(std::future_status::ready, waiting.wait_for(std::chrono::seconds(5)));
    EXPECT_THROW(waiting.get(), CMainThreadUnavailable);
    // A later request fails at once, and the stale task never runs the released function.
    auto later = std::async(std::launch::async, [&] { App().ExecInMainThread([] {}); });
    ASSERT_EQ(std::future_status::ready, later.wait_for(std::chrono::seconds(5)));
    EXPECT_THROW(later.get(), CMainThreadUnavailable);
    // Gives a task still queued its chance to run; without these passes the check of bRan would
    // prove little.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(bRan);
}

TEST_F(HandOverTest, AWorkerGetsTheResultOfItsModalDialog)
{
    class PlainDialog : public CDialog
    {
    public:
        PlainDialog() : CDialog(nullptr) {}
        int DoModal() override
        {
            // Qt widgets must live on the interface thread, so DoModal has to run there although a
            // worker asks for it.
            QDialog dialog;
            dialog.setObjectName(QStringLiteral("plain"));
            return dialog.exec();
        }
    };
    // Two answers, so that a fixed return value cannot pass.
    for (const int nAnswer : {1, 2}) {
        PlainDialog dialog;
        ModalDriver driver({[nAnswer](QDialog* pDialog) { pDialog->done(nAnswer); }});
        auto worker = std::async(std::launch::async, [&] { return App().DoModalInMainThread(dialog); });
        ASSERT_TRUE(PumpUntilReady(worker));
        EXPECT_EQ(nAnswer, worker.get());
    }
}

TEST_F(HandOverTest, TheQuestionIsParentedToTheOpenModalDialog)
{
    QDialog outer;
    outer.setObjectName(QStringLiteral("outer"));
    // Stays invalid until the timer starts the worker, which doubles as the mark that the question
    // has not been asked yet.
    std::future<int> worker;
    QWidget* pParentSeen = nullptr;
    QString textSeen;
    QTimer tick;
    tick.setInterval(10);
    // Runs every 10 ms inside the open dialog's loop. With outer on top it starts the worker, with
    // the box on top it notes parent and text and clicks Cancel, and with outer on top again and
    // the worker finished it closes outer with 0.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        QWidget* pModal = QApplication::activeModalWidget();
        if (auto* pBox = qobject_cast<QMessageBox*>(pModal)) {
            pParentSeen = pBox->parentWidget();
            textSeen = pBox->text();
            pBox->button(QMessageBox::Cancel)->click();
            return;
        }
        if (pModal == &outer && !worker.valid()) {
            worker = std::async(std::launch::async,
                                [&] { return App().MessageBoxInMainThread(CString("Go on?"), CString("Question")); });
            return;
        }
        // The branch above has returned if there was no worker, so wait_for is called on a valid
        // future.
        if (pModal == &outer && worker.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready)
            outer.done(0);
    });
    tick.start();
    // On a timeout exec() returns -1 instead of 0.
    QTimer::singleShot(kPumpTimeoutMs, &outer, [&outer] { outer.done(-1); });
    EXPECT_EQ(0, outer.exec()) << "timed out";
    tick.stop();
    ASSERT_TRUE(worker.valid());
    // 2 is the Windows code IDCANCEL, not Qt's own value for the Cancel button.
    EXPECT_EQ(2, worker.get());
    EXPECT_EQ(&outer, pParentSeen);
    EXPECT_EQ(QStringLiteral("Go on?"), textSeen);
}

} // namespace
} // namespace vq::test
