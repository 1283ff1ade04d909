#include "Mac/MacMFC/MapPtrToPtr.h"

namespace vq {

IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)

CMapPtrToPtr::CMapPtrToPtr(int nBlockSize) : CMap<void*, void*, void*, void*>(nBlockSize) {}

CMapPtrToPtr::~CMapPtrToPtr() = default;

void* CMapPtrToPtr::GetValueAt(void* key) const
{
    uint32_t nBucket = 0;
    uint32_t nHash = 0;
    const CAssoc* pAssoc = GetAssocAt(key, nBucket, nHash);
    return pAssoc == nullptr ? nullptr : pAssoc->value;
}

} // namespace vq
