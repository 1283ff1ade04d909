/*
 * Lock and Unlock forward to m_sect and return 1 once it returns.
 */
#include "Mac/MacMFC/Threads/CriticalSection.h"

namespace vq {

CCriticalSection::CCriticalSection() : CSyncObject(nullptr) {}

CCriticalSection::~CCriticalSection() = default;

// The argument is ignored, so it cannot limit the wait.
int CCriticalSection::Lock(uint32_t)
{
    m_sect.lock();
    return 1;
}

int CCriticalSection::Unlock()
{
    m_sect.unlock();
    return 1;
}

} // namespace vq
