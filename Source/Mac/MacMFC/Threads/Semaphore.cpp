#include "Mac/MacMFC/Threads/Semaphore.h"

#include <algorithm>

namespace vq {

CSemaphore::CSemaphore(int32_t lInitialCount, int32_t lMaxCount, const char* pstrName, void*)
    : CSyncObject(pstrName), m_nMaxCount(lMaxCount), m_nTakenCount(std::min(lMaxCount - lInitialCount, lMaxCount))
{}

CSemaphore::~CSemaphore() = default;

int CSemaphore::Lock(uint32_t)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_condition.wait(lock, [this] { return m_nTakenCount < m_nMaxCount; });
    ++m_nTakenCount;
    return 1;
}

int CSemaphore::Unlock()
{
    return Unlock(1, nullptr);
}

int CSemaphore::Unlock(int32_t lCount, int32_t* lpPrevCount)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (lpPrevCount != nullptr)
            *lpPrevCount = m_nTakenCount;
        m_nTakenCount = std::max(m_nTakenCount - lCount, 0);
    }
    m_condition.notify_all();
    return 1;
}

} // namespace vq
