#include "Mac/MacMFC/Threads/MultimediaTimer.h"

#include "Mac/MacMFC/CoreLogging.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <time.h>
#endif

namespace vq {

namespace {

// The play clock's tick is short and its lateness is heard: on a core that is busy with the
// user interface or a synthesiser's rendering, a timer thread of ordinary priority wakes only
// when the scheduler gets round to it, milliseconds late (and a new one first runs up to a time
// slice after its start). Where the system allows it the thread runs with the lowest real-time
// priority, above every ordinary thread and below the audio threads of sound servers and
// synthesisers, whose dropouts would be worse. It is set by the starting thread, so that the new
// thread runs at once.
void RaiseTimerThread(CMacThread& thread)
{
#if defined(__linux__)
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    if (const int nError = pthread_setschedparam(thread.GetNativeHandle(), SCHED_FIFO, &param); nError != 0)
        qCDebug(lcCore, "timeSetEvent: the timer thread keeps its ordinary priority (error %d)", nError);
#else
    (void)thread;
#endif
}

// Without real-time priority a sleep of the timer thread would also end up to the default timer
// slack (50 us) late.
void TightenTimerSlack()
{
#if defined(__linux__)
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

using TimerClock = std::chrono::steady_clock;

// Sleeps until the deadline of the steady clock. On Linux the kernel wakes the thread at the
// deadline itself, not after a length worked out from a reading taken before the call.
void SleepUntil(TimerClock::time_point deadline)
{
#if defined(__linux__)
    // libstdc++'s steady clock is CLOCK_MONOTONIC.
    const auto since = deadline.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    timespec at{};
    at.tv_sec = static_cast<time_t>(seconds.count());
    at.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
#else
    std::this_thread::sleep_until(deadline);
#endif
}

} // namespace

CMultimediaTimerThread::~CMultimediaTimerThread()
{
    Dispose();
}

void CMultimediaTimerThread::ThreadProc()
{
    CMultimediaTimer* pTimer = m_pTimer;
    pTimer->StartTimer();
    if (pTimer->m_bDeleteWhenLoopEnds) {
        // The starting thread may still be between the thread's start and its priority, on this
        // very object: wait for it to be done before the timer goes.
        {
            const std::lock_guard<std::mutex> startOver(pTimer->m_startMutex);
        }
        // The timer owns this thread object: let go of the thread first, so that its deletion
        // neither joins itself nor drops a running thread.
        Detach();
        delete pTimer;
    }
}

CMultimediaTimer::~CMultimediaTimer()
{
    m_bRunning = false;
    m_pThread.reset();
}

bool CMultimediaTimer::SetEvent(uint32_t uDelay, uint32_t, LPTIMECALLBACK lpTimeProc, uint64_t dwUser, uint32_t fuEvent)
{
    if (fuEvent != kTimePeriodic || m_pThread != nullptr)
        return false;
    m_lpTimeProc = lpTimeProc;
    m_dwUser = dwUser;
    m_nPeriod = uDelay;
    m_bRunning = true;
    const std::lock_guard<std::mutex> starting(m_startMutex);
    m_pThread = std::make_unique<CMultimediaTimerThread>(this);
    if (m_pThread->Run()) {
        RaiseTimerThread(*m_pThread);
        return true;
    }
    qCWarning(lcCore, "timeSetEvent: the timer thread did not start");
    m_pThread.reset();
    m_bRunning = false;
    m_lpTimeProc = nullptr;
    m_dwUser = 0;
    m_nPeriod = 0;
    return false;
}

void CMultimediaTimer::StartTimer()
{
    // Only the timer's thread calls this, so the thread exists; reading m_pThread here would race
    // with a kill that is deleting it.
    TightenTimerSlack();
    InstallTimer(static_cast<int>(m_nPeriod), static_cast<int>(m_nPeriod));
}

bool CMultimediaTimer::InstallTimer(int nDelay, int nPeriod)
{
    // The calls keep to a grid of periods from the start: a sleep of one period after each call
    // would add the call's length and the wake-up's lateness to every period (a 1 ms timer then
    // calls some 960 times a second, and the play clock's readings drift against the calls).
    // A call that comes so late that the next grid line is less than half a period away moves
    // the grid to one period after it: late calls are not made up for in a burst, and every
    // call follows a wait.
    const TimerClock::duration period = std::chrono::milliseconds(std::max(nPeriod, 0));
    TimerClock::time_point deadline = TimerClock::now();
    if (nDelay > 0) {
        deadline += std::chrono::milliseconds(nDelay);
        SleepUntil(deadline);
    }
    while (m_bRunning.load()) {
        PerformAction();
        // A kill during the callback ends the loop at once rather than one period later.
        if (!m_bRunning.load())
            break;
        if (nPeriod > 0) {
            deadline += period;
            const TimerClock::time_point now = TimerClock::now();
            if (deadline - now < period / 2)
                deadline = now + period;
            SleepUntil(deadline);
        }
    }
    return true;
}

bool CMultimediaTimer::RemoveTimer()
{
    m_bRunning = false;
    return true;
}

void CMultimediaTimer::PerformAction()
{
    if (m_lpTimeProc != nullptr)
        m_lpTimeProc(reinterpret_cast<uintptr_t>(this), 0, static_cast<uint32_t>(m_dwUser), 0, 0);
}

void CMultimediaTimer::Kill(CMultimediaTimer* pTimer)
{
    if (pTimer->m_pThread != nullptr && pTimer->m_pThread->IsCurrent()) {
        pTimer->m_bRunning = false;
        pTimer->m_bDeleteWhenLoopEnds = true;
        return;
    }
    delete pTimer;
}

} // namespace vq
