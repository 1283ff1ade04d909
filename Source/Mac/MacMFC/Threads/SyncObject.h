#pragma once
// Base of the framework's synchronisation objects.

#include "Mac/MacMFC/Object.h"

#include <cstdint>

namespace vq {

class CSyncObject : public CObject
{
public:
    static constexpr uint32_t kInfinite = 0xFFFFFFFF;

    // The name has no meaning on this platform.
    explicit CSyncObject(const char* pstrName = nullptr);
    ~CSyncObject() override;
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;

    virtual int Lock(uint32_t dwTimeout = kInfinite);
    virtual int Unlock() = 0;
    virtual int Unlock(int32_t lCount, int32_t* lpPrevCount = nullptr);

    void* m_hObject = nullptr;
};

} // namespace vq
