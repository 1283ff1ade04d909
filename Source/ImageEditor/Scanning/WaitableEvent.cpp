/*
 * Blocks threads until a flag guarded by a mutex is set; later waits return at once until the flag
 * is cleared.
 */
#include "ImageEditor/Scanning/WaitableEvent.h"

#include <chrono>

namespace vq {

void CWaitableEvent::Wait()
{
    std::unique_lock lock(m_mutex);
    // The flag is tested under the lock before sleeping, so an earlier Notify is not missed and a
    // spurious wake-up keeps waiting.
    m_condition.wait(lock, [this] { return m_bNotified; });
}

bool CWaitableEvent::WaitFor(int nSeconds)
{
    std::unique_lock lock(m_mutex);
    return m_condition.wait_for(lock, std::chrono::seconds(nSeconds), [this] { return m_bNotified; });
}

void CWaitableEvent::Notify()
{
    {
        std::lock_guard lock(m_mutex);
        m_bNotified = true;
    }
    m_condition.notify_all();
}

void CWaitableEvent::SetNotified(bool bNotified)
{
    std::lock_guard lock(m_mutex);
    m_bNotified = bNotified;
}

void CWaitableEvent::Reset()
{
    SetNotified(false);
}

} // namespace vq
