#pragma once
// The periodic timer behind timeSetEvent: a thread that calls the callback once a period, on a
// grid of periods from its start, sleeping between the calls, until the timer is killed. The
// timer's address is its id.

#include "Mac/MacMFC/Threads/MacThread.h"
#include "Mac/MacMFC/Threads/MacTimer.h"
#include "Mac/MacMFC/WinApi/WinMultimedia.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace vq {

class CMultimediaTimer;

class CMultimediaTimerThread : public CMacThread
{
public:
    explicit CMultimediaTimerThread(CMultimediaTimer* pTimer) : m_pTimer(pTimer) {}
    ~CMultimediaTimerThread() override;

    void ThreadProc() override;

private:
    CMultimediaTimer* m_pTimer;
};

class CMultimediaTimer : public CMacTimer
{
public:
    CMultimediaTimer() = default;
    // Stops the loop and joins the thread, so it returns after the callback in progress. Never
    // called from the timer's own thread: a callback ends its timer through Kill.
    ~CMultimediaTimer() override;

    // Starts the thread for a periodic timer (flags kTimePeriodic) of uDelay ms; false, with no
    // thread and no callback kept, for other flags or when the thread cannot start.
    bool SetEvent(uint32_t uDelay, uint32_t uResolution, LPTIMECALLBACK lpTimeProc, uint64_t dwUser, uint32_t fuEvent);
    // The loop on the timer thread.
    void StartTimer();

    bool InstallTimer(int nDelay, int nPeriod) override;
    bool RemoveTimer() override;
    void PerformAction() override;

    // Deletes the timer. From the timer's own thread (inside its callback) the loop ends once the
    // callback returns and the thread deletes the timer itself; from any other thread the timer
    // is deleted at once, after the callback in progress.
    static void Kill(CMultimediaTimer* pTimer);

    bool IsRunning() const { return m_bRunning.load(); }

private:
    friend class CMultimediaTimerThread;

    std::unique_ptr<CMultimediaTimerThread> m_pThread;
    LPTIMECALLBACK m_lpTimeProc = nullptr;
    uint64_t m_dwUser = 0;
    uint32_t m_nPeriod = 0;
    // Set before the thread starts, so that a kill right after the start cannot be undone.
    std::atomic<bool> m_bRunning{false};
    // Written and read on the timer thread only.
    bool m_bDeleteWhenLoopEnds = false;
    // Held by SetEvent while it starts the thread and sets its priority: a callback that kills its
    // timer at its first call must not delete the timer (and the thread object SetEvent is still
    // using) before the start is over.
    std::mutex m_startMutex;
};

} // namespace vq
