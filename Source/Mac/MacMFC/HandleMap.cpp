#include "Mac/MacMFC/HandleMap.h"

#include "Mac/MacMFC/Object.h"

#include <cassert>

namespace vq {

CHandleMap::CHandleMap(CRuntimeClass* pClass, PFN_CONSTRUCT pfnConstructObject, PFN_DESTRUCT pfnDestructObject,
                       std::size_t nHandleOffset, int nHandles)
    : m_alloc(static_cast<uint32_t>(pClass->m_nObjectSize), kAllocBlockSize), m_permanentMap(kPermanentBlockSize),
      m_temporaryMap(kTemporaryBlockSize), m_pClass(pClass), m_pfnConstructObject(pfnConstructObject),
      m_pfnDestructObject(pfnDestructObject), m_nOffset(nHandleOffset), m_nHandles(nHandles)
{
    assert(nHandles == 1 || nHandles == 2);
    m_temporaryMap.InitHashTable(kTemporaryTableSize, false);
}

CHandleMap::~CHandleMap()
{
    DeleteTemp();
}

void** CHandleMap::HandleSlots(CObject* pObject) const
{
    return reinterpret_cast<void**>(reinterpret_cast<char*>(pObject) + m_nOffset);
}

CObject* CHandleMap::FromHandle(void* h)
{
    if (h == nullptr)
        return nullptr;
    void* pObject = nullptr;
    if (m_permanentMap.Lookup(h, pObject))
        return static_cast<CObject*>(pObject);
    if (m_temporaryMap.Lookup(h, pObject))
        return static_cast<CObject*>(pObject);

    CObject* pTemp = static_cast<CObject*>(m_alloc.Alloc());
    m_pfnConstructObject(pTemp);
    m_temporaryMap.SetAt(h, pTemp);

    void** ph = HandleSlots(pTemp);
    ph[0] = h;
    if (m_nHandles == 2)
        ph[1] = h;
    return pTemp;
}

void CHandleMap::DeleteTemp()
{
    POSITION pos = m_temporaryMap.GetStartPosition();
    while (pos != nullptr) {
        void* h = nullptr;
        void* pObject = nullptr;
        m_temporaryMap.GetNextAssoc(pos, h, pObject);
        CObject* pTemp = static_cast<CObject*>(pObject);
        // The wrapper must not release a handle it never owned.
        void** ph = HandleSlots(pTemp);
        ph[0] = nullptr;
        if (m_nHandles == 2)
            ph[1] = nullptr;
        m_pfnDestructObject(pTemp);
    }
    m_temporaryMap.RemoveAll();
    m_alloc.FreeAll();
}

} // namespace vq
