#pragma once
// Hash map from pointers to pointers; it owns neither.

#include "Mac/MacMFC/Map.h"

namespace vq {

class CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{
    DECLARE_DYNAMIC(CMapPtrToPtr)

public:
    explicit CMapPtrToPtr(int nBlockSize = 10);
    ~CMapPtrToPtr() override;

    // The value stored under the key, or null when the key is absent.
    void* GetValueAt(void* key) const;
};

} // namespace vq
