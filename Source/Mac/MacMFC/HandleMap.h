#pragma once
// Map from system handles to the framework objects that wrap them. Wrappers entered as
// permanent are returned as they are; for any other handle a temporary wrapper is made on
// demand and lives until DeleteTemp.

#include "Mac/MacMFC/MapPtrToPtr.h"
#include "Mac/MacMFC/Threads/FixedAlloc.h"

#include <cstddef>
#include <cstdint>

namespace vq {

class CObject;
struct CRuntimeClass;

class CHandleMap
{
public:
    using PFN_CONSTRUCT = void (*)(CObject* pObject);
    using PFN_DESTRUCT = void (*)(CObject* pObject);

    static constexpr uint32_t kAllocBlockSize = 64;
    static constexpr int kPermanentBlockSize = 10;
    static constexpr int kTemporaryBlockSize = 4;
    static constexpr uint32_t kTemporaryTableSize = 7;

    // The constructor callback builds a wrapper in raw storage of the class's object size; the
    // destructor callback tears it down again without freeing the storage.
    CHandleMap(CRuntimeClass* pClass, PFN_CONSTRUCT pfnConstructObject, PFN_DESTRUCT pfnDestructObject,
               std::size_t nHandleOffset, int nHandles = 1);
    ~CHandleMap();
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;

    CObject* FromHandle(void* h);
    void DeleteTemp();

protected:
    CFixedAllocNoSync m_alloc;

public:
    CMapPtrToPtr m_permanentMap;
    CMapPtrToPtr m_temporaryMap;

protected:
    CRuntimeClass* m_pClass;
    PFN_CONSTRUCT m_pfnConstructObject;
    PFN_DESTRUCT m_pfnDestructObject;
    std::size_t m_nOffset;
    int m_nHandles;

private:
    void** HandleSlots(CObject* pObject) const;
};

} // namespace vq
