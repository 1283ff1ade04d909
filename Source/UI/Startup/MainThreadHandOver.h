#pragma once
// The hand-over of one function from another thread to the user-interface thread: the function
// travels in a posted task, the calling thread waits until the task has ended, and whatever the
// function threw is thrown again on the calling thread. Once the application stops running
// tasks, new requests fail at once and every caller still waiting is released with an error.

#include <condition_variable>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace vq {

class MainThreadHandOver
{
public:
    MainThreadHandOver() = default;
    MainThreadHandOver(const MainThreadHandOver&) = delete;
    MainThreadHandOver& operator=(const MainThreadHandOver&) = delete;

    // Whether posted tasks are run; switching it off releases every waiting caller.
    void SetRunning(bool bRunning);
    bool IsRunning() const;

    // Posts the function (referred to, not copied) and waits until it has run. Throws what it
    // threw, or CMainThreadUnavailable when tasks are no longer run.
    void Run(const std::function<void()>& function);

    // Callers now waiting.
    size_t GetWaitingCount() const;

private:
    struct Request
    {
        std::mutex mutex;
        std::condition_variable signal;
        bool bDone = false;
        bool bCancelled = false;
        std::exception_ptr error;
    };

    mutable std::mutex m_mutex;
    bool m_bRunning = false;
    std::list<std::shared_ptr<Request>> m_waiting;
};

} // namespace vq
