#include "Mac/MacMFC/Threads/SyncObject.h"

namespace vq {

CSyncObject::CSyncObject(const char*) {}

CSyncObject::~CSyncObject() = default;

int CSyncObject::Lock(uint32_t)
{
    return 0;
}

int CSyncObject::Unlock(int32_t, int32_t*)
{
    return 1;
}

} // namespace vq
