#pragma once
// A recursive lock: the thread that holds it may take it again.

#include "Mac/MacMFC/Threads/SyncObject.h"

#include <mutex>

namespace vq {

class CCriticalSection : public CSyncObject
{
public:
    CCriticalSection();
    ~CCriticalSection() override;

    // The time-out has no effect: Lock waits until the lock is free.
    int Lock(uint32_t dwTimeout = kInfinite) override;
    int Unlock() override;
    using CSyncObject::Unlock;

    std::recursive_mutex m_sect;
};

} // namespace vq
