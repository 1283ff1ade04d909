/*
 * Checks the progress arithmetic, the worker thread behind the progress dialog, cancelling and the
 * time display. Run normally keeps the calling thread in a modal dialog while the job works on
 * another thread. A job that has to look at the dialog posts a function to the user-interface
 * thread and waits for an atomic flag which that function sets. A static switch makes Run call the
 * job on the calling thread instead, and a scope guard puts the switch back afterwards.
 */
#include "Mac/MacMFC/Threads/ProgressInterface.h"

#include "Mac/MacMFC/Threads/PostedTask.h"

#include "Support/EventLoop.h"
#include "Support/MessageCapture.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <thread>

namespace vq::test_progress_interface {

namespace {

using namespace std::chrono_literals;

// Bounds every wait of a job, so that a fault shows as a failure and never as a hang.
constexpr auto kJobPatience = 10s;

// Looks at the flag every 5 ms and gives false once ten seconds have passed. Meant for the worker:
// on the user-interface thread it would hold up the very event that is to set the flag.
bool WaitFor(const std::atomic<bool>& bFlag)
{
    const auto deadline = std::chrono::steady_clock::now() + kJobPatience;
    while (!bFlag) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Runs a function on the user-interface thread, from a job on its worker.
void OnUiThread(std::function<void()> function)
{
    // postEvent takes ownership of the event and returns at once; the function runs later, when
    // the event loop gets to it. Whatever it captures by reference must still exist then, so the
    // jobs wait for a flag that the function sets last.
    QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<void>(std::move(function)));
}

QDialog* ActiveProgressDialog()
{
    auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // The object name is compared too, so some other modal window counts as no progress dialog.
    return pDialog != nullptr && pDialog->objectName() == QStringLiteral("progressDialog") ? pDialog : nullptr;
}

class CSyncSwitch
{
public:
    // The switch is static and so common to all progress objects; the old value is kept here and
    // restored when the scope ends, however the test leaves it.
    explicit CSyncSwitch(bool bOn) : m_bOld(CProgressInterface::sWorkSyncAndDontShowProgress)
    {
        CProgressInterface::sWorkSyncAndDontShowProgress = bOn;
    }
    ~CSyncSwitch() { CProgressInterface::sWorkSyncAndDontShowProgress = m_bOld; }

private:
    bool m_bOld;
};

class ProgressInterfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Should a dialog fail to end by itself, end it so that the test fails instead of
        // waiting for a person.
        m_watchdog.setSingleShot(true);
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
            // Closing the dialog lets Run return, but it is this flag that makes TearDown fail the
            // test, whatever Run returned.
            m_bWatchdogFired = true;
            if (QDialog* pDialog = ActiveProgressDialog())
                pDialog->done(0);
        });
        // Longer than the ten seconds of a single job wait, so a wait that runs out can end the
        // job before the watchdog steps in.
        m_watchdog.start(15000);
    }
    void TearDown() override { EXPECT_FALSE(m_bWatchdogFired) << "the progress dialog did not end by itself"; }

    test::ScopedGlobalEventFilter m_filter;
    QTimer m_watchdog;
    bool m_bWatchdogFired = false;
};

TEST_F(ProgressInterfaceTest, NestedRangesGiveTheirShareOfTheWhole)
{
    using Op = std::function<void(CProgressInterface&)>;
    // One operation and the position, as a share of the whole, expected right after it.
    struct Action
    {
        Op op;
        double dExpectedPos;
    };
    const Op begin8 = [](CProgressInterface& p) { p.BeginSubproces(8); };
    const Op begin4 = [](CProgressInterface& p) { p.BeginSubproces(4); };
    const Op begin3 = [](CProgressInterface& p) { p.BeginSubproces(3); };
    const Op step = [](CProgressInterface& p) { p.Step(1); };
    const Op end = [](CProgressInterface& p) { p.EndSubproces(); };
    struct Case
    {
        const char* name;
        std::initializer_list<Action> actions;
    };
    // Under a range of eight, a step is worth 0.125. In the first case two steps reach 0.25, and
    // the range of four opened there splits the next eighth, so its steps add 0.03125 each:
    // 0.28125, then 0.3125. Closing it returns to 0.25, and the outer step that follows gives
    // 0.375. A caller thus closes the inner range and then steps the outer one to count the phase
    // as done.
    const Case cases[] = {
        {"phase three of eight split into four",
         {{begin8, 0.0},
          {step, 0.125},
          {step, 0.25},
          {begin4, 0.25},
          {step, 0.28125},
          {step, 0.3125},
          {end, 0.25},
          {step, 0.375}}},
        {"closing a range restores its start however far it went",
         {{begin8, 0.0},
          {step, 0.125},
          {begin3, 0.125},
          {[](CProgressInterface& p) { p.Step(7); }, 0.125 + 7 * 0.125 / 3},
          {end, 0.125}}},
        {"steps past the range are not clamped", {{begin4, 0.0}, {[](CProgressInterface& p) { p.Step(6); }, 1.5}}},
        {"sub-progress position sets the step",
         {{begin8, 0.0},
          {step, 0.125},
          {[](CProgressInterface& p) { p.BeginSubproces(10); }, 0.125},
          {[](CProgressInterface& p) { p.SetSubprogressPos(4); }, 0.175},
          {[](CProgressInterface& p) { p.SetSubprogressPos(2); }, 0.15}}},
        {"a message keeps the position",
         {{begin4, 0.0}, {step, 0.25}, {[](CProgressInterface& p) { p.SetMessage("Working"); }, 0.25}}},
        {"reset starts over and drops the open ranges",
         {{begin8, 0.0},
          {step, 0.125},
          {begin4, 0.125},
          {step, 0.15625},
          {[](CProgressInterface& p) { p.Reset(); }, 0.0},
          {step, 1.0},
          {end, 1.0}}},
    };

    // In the sub-progress case, 4 of 10 within the second eighth is 0.125 + 0.125 * 0.4 = 0.175,
    // and setting 2 moves back to 0.15, so positions can also fall. After Reset no range is open:
    // one step is the whole, 1.0, and the EndSubproces that follows changes nothing.
    for (const Case& c : cases) {
        // An empty function will do, since Run is not called in this test.
        CProgressInterface progress(CProgressInterface::JobFunction(), false);
        int nAction = 0;
        for (const Action& a : c.actions) {
            a.op(progress);
            EXPECT_DOUBLE_EQ(progress.GetPos(), a.dExpectedPos) << c.name << ", action " << nAction;
            ++nAction;
        }
    }
}

TEST_F(ProgressInterfaceTest, ClosingARangeThatWasNeverOpenedChangesNothing)
{
    test::ScopedMessageCapture messages;
    CProgressInterface progress(CProgressInterface::JobFunction(), false);
    // With no range open, a single step is the whole, 1.0; the unmatched close must leave it there
    // and only log a message.
    progress.Step(1);
    progress.EndSubproces();
    EXPECT_DOUBLE_EQ(progress.GetPos(), 1.0);
    EXPECT_TRUE(messages.Contains(QStringLiteral("no open range")));
}

TEST_F(ProgressInterfaceTest, WithTheSyncSwitchTheJobRunsOnTheCallingThreadWithoutDialog)
{
    CSyncSwitch sync(true);
    struct Data
    {
        int nCalls = 0;
        bool bSawDialog = false;
    } data;
    auto proc = [](CProgressInterface* pProgress, void* pUser) -> int {
        auto* pData = static_cast<Data*>(pUser);
        ++pData->nCalls;
        pData->bSawDialog = QApplication::activeModalWidget() != nullptr;
        pProgress->Step(1);
        return 5;
    };
    // The plus turns the lambda, which captures nothing, into a plain function pointer. Its state
    // travels through the user pointer instead.
    CProgressInterface progress(+proc, &data, true);
    // Run reduces the job's int to a bool: 5 counts as success, and the 0 of the second job as
    // failure.
    EXPECT_TRUE(progress.Run());
    EXPECT_EQ(data.nCalls, 1);
    EXPECT_FALSE(data.bSawDialog);

    auto failing = [](CProgressInterface*, void*) -> int { return 0; };
    CProgressInterface failingProgress(+failing, nullptr, true);
    EXPECT_FALSE(failingProgress.Run());
}

TEST_F(ProgressInterfaceTest, TheDialogShowsWhileTheWorkerRunsAndClosesWhenItEnds)
{
    // Set explicitly, because with the switch on there would be neither a worker nor a dialog to
    // observe.
    CSyncSwitch async(false);
    const std::thread::id uiThread = std::this_thread::get_id();
    std::atomic<bool> bJobOnWorker{false};
    std::atomic<bool> bChecked{false};
    // Not atomic, unlike the flags above: it is written and read on the user-interface thread
    // alone.
    bool bDialogOpen = false;

    CProgressInterface progress(
        [&](CProgressInterface* pProgress) {
            bJobOnWorker = std::this_thread::get_id() != uiThread;
            pProgress->SetMessage("Loading");
            pProgress->BeginSubproces(2);
            pProgress->Step(1);
            OnUiThread([&] {
                bDialogOpen = ActiveProgressDialog() != nullptr;
                // Must come last, since the job may finish as soon as it sees this flag, and the
                // dialog closes with it.
                bChecked = true;
            });
            // Holds the job, and with it the dialog, until the check has run. If the wait runs
            // out, the job returns false and the test fails.
            const bool bSeen = WaitFor(bChecked);
            pProgress->EndSubproces();
            return bSeen;
        },
        true);

    EXPECT_TRUE(progress.Run());
    EXPECT_TRUE(bJobOnWorker);
    EXPECT_TRUE(bDialogOpen);
    EXPECT_EQ(ActiveProgressDialog(), nullptr);
}

TEST_F(ProgressInterfaceTest, TheDialogEndsWithItsJobNotAtTheNextTick)
{
    CSyncSwitch async(false);
    // A job that ends at once (possibly before the window listens) and one that ends while the
    // dialog runs: neither waits for the half-second tick.
    for (const auto pause : {0ms, 60ms}) {
        QElapsedTimer clock;
        clock.start();
        CProgressInterface progress(
            [pause](CProgressInterface*) {
                std::this_thread::sleep_for(pause);
                return true;
            },
            true);
        EXPECT_TRUE(progress.Run());
        // 300 ms leaves room for the 60 ms pause but lies below the half-second tick, so a dialog
        // that noticed the end only at its tick would fail here.
        EXPECT_LT(clock.elapsed(), 300) << "pause " << pause.count() << " ms";
        EXPECT_EQ(ActiveProgressDialog(), nullptr);
    }
}

TEST_F(ProgressInterfaceTest, CancelReachesTheJobAndReturnDoesNotCancel)
{
    CSyncSwitch async(false);
    std::atomic<bool> bReturnPressed{false};
    std::atomic<bool> bCancelClicked{false};
    bool bCancelDisabled = false;
    bool bOpenAfterCancel = false;

    CProgressInterface progress(
        [&](CProgressInterface* pProgress) {
            OnUiThread([&] {
                if (QDialog* pDialog = ActiveProgressDialog()) {
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    // sendEvent returns after the key has been handled, so the flag set below
                    // means that any cancel caused by it has already happened.
                    QCoreApplication::sendEvent(pDialog, &press);
                }
                bReturnPressed = true;
            });
            if (!WaitFor(bReturnPressed) || pProgress->WasCancel())
                return true; // reported as a wrong result below
            OnUiThread([&] {
                if (QDialog* pDialog = ActiveProgressDialog()) {
                    // The search goes by type alone, so another push button added to the dialog
                    // could be found in place of the cancel button.
                    auto* pCancel = pDialog->findChild<QPushButton*>();
                    pCancel->click();
                    // The click is only a request: the button is disabled, but the dialog stays
                    // visible until the job itself returns.
                    bCancelDisabled = !pCancel->isEnabled();
                    bOpenAfterCancel = pDialog->isVisible();
                }
                bCancelClicked = true;
            });
            const auto deadline = std::chrono::steady_clock::now() + kJobPatience;
            // The click does not stop the worker; a job has to ask WasCancel itself, as this loop
            // does between steps.
            while (!pProgress->WasCancel() && std::chrono::steady_clock::now() < deadline) {
                pProgress->Step(1);
                std::this_thread::sleep_for(5ms);
            }
            // False after a cancel, which Run passes on as failure. If the deadline passes without
            // one, the result is true and the check on Run fails.
            return !pProgress->WasCancel();
        },
        true);

    EXPECT_FALSE(progress.Run());
    EXPECT_TRUE(bCancelClicked);
    EXPECT_TRUE(progress.WasCancel());
    EXPECT_TRUE(bCancelDisabled);
    EXPECT_TRUE(bOpenAfterCancel);
}

TEST_F(ProgressInterfaceTest, AJobWithoutFunctionFailsWithoutEndingTheProgram)
{
    struct Case
    {
        const char* name;
        bool bSync;
        bool bCStyle;
    };
    const Case cases[] = {
        {"empty function object, on the calling thread", true, false},
        {"null C function, on the worker behind the dialog", false, true},
    };
    // Each row pairs one kind of missing function with one way of running, and both must end in
    // false and a logged message.
    for (const Case& c : cases) {
        CSyncSwitch sync(c.bSync);
        test::ScopedMessageCapture messages;
        auto pProgress = c.bCStyle ? std::make_unique<CProgressInterface>(nullptr, nullptr, true)
                                   : std::make_unique<CProgressInterface>(CProgressInterface::JobFunction(), true);
        EXPECT_FALSE(pProgress->Run()) << c.name;
        EXPECT_TRUE(messages.Contains(QStringLiteral("job without function"))) << c.name;
    }
}

// FormatTimes is called without a dialog object, so this test does without the fixture and its
// watchdog.
TEST(ProgressDlgTest, TimesShowElapsedAndAboveOnePercentTheEstimate)
{
    struct Case
    {
        const char* name;
        uint32_t dwElapsedMs;
        double dPos;
        bool bEstimated;
        const char* pszElapsed;
        const char* pszTotal;
        const char* pszRemaining;
    };
    // The total is elapsed time divided by position, and the remainder is total minus elapsed: 90
    // s at 0.25 gives 360 s, 00:06:00, with 270 s, 00:04:30, to go. Position 2.0 after 10 s gives
    // a total of 5 s, less than has already passed, and the remainder stays at zero instead of
    // going negative. At exactly 0.01 there is no estimate and both strings are empty.
    const Case cases[] = {
        {"at the start", 0, 0.0, false, "00:00:00", "", ""},
        {"one percent is not yet enough", 20000, 0.01, false, "00:00:20", "", ""},
        {"a quarter after ninety seconds", 90000, 0.25, true, "00:01:30", "00:06:00", "00:04:30"},
        {"half after an hour and more", 3723000, 0.5, true, "01:02:03", "02:04:06", "01:02:03"},
        {"stepped past the whole", 10000, 2.0, true, "00:00:10", "00:00:05", "00:00:00"},
    };
    for (const Case& c : cases) {
        CString strElapsed, strTotal, strRemaining;
        EXPECT_EQ(CProgressDlg::FormatTimes(c.dwElapsedMs, c.dPos, strElapsed, strTotal, strRemaining), c.bEstimated)
            << c.name;
        EXPECT_STREQ(strElapsed, c.pszElapsed) << c.name;
        EXPECT_STREQ(strTotal, c.pszTotal) << c.name;
        EXPECT_STREQ(strRemaining, c.pszRemaining) << c.name;
    }
}

} // namespace

} // namespace vq::test_progress_interface
