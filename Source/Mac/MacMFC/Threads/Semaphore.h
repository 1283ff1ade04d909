#pragma once
// A counting semaphore: at most the maximum count of holders at once.

#include "Mac/MacMFC/Threads/SyncObject.h"

#include <condition_variable>
#include <mutex>

namespace vq {

class CSemaphore : public CSyncObject
{
public:
    // The name and the security attributes have no meaning on this platform.
    explicit CSemaphore(int32_t lInitialCount = 1, int32_t lMaxCount = 1, const char* pstrName = nullptr,
                        void* lpsaAttributes = nullptr);
    ~CSemaphore() override;

    // The time-out has no effect: Lock waits until a count is free.
    int Lock(uint32_t dwTimeout = kInfinite) override;
    int Unlock() override;
    // Gives back lCount; the count taken before the release goes to lpPrevCount.
    int Unlock(int32_t lCount, int32_t* lpPrevCount = nullptr) override;

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    int m_nMaxCount;
    int m_nTakenCount;
};

} // namespace vq
