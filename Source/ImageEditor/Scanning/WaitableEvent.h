#pragma once
// A flag that one thread sets and another waits for. Waiting does not clear it: Reset does.

#include <condition_variable>
#include <mutex>

namespace vq {

class CWaitableEvent
{
public:
    CWaitableEvent() = default;
    CWaitableEvent(const CWaitableEvent&) = delete;
    CWaitableEvent& operator=(const CWaitableEvent&) = delete;

    void Wait();
    // At most nSeconds; whether the flag is set.
    bool WaitFor(int nSeconds);
    // Sets the flag and wakes every waiter once the lock is released.
    void Notify();
    // Sets or clears the flag without waking anyone.
    void SetNotified(bool bNotified);
    void Reset();

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_bNotified = false;
};

} // namespace vq
