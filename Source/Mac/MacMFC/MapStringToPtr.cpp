#include "Mac/MacMFC/MapStringToPtr.h"

#include <cstring>

namespace vq {

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)

CMapStringToPtr::CMapStringToPtr(int nBlockSize) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : kDefaultBlockSize) {}

CMapStringToPtr::~CMapStringToPtr()
{
    RemoveAll();
}

bool CMapStringToPtr::Lookup(const char* key, void*& rValue) const
{
    uint32_t nBucket = 0;
    uint32_t nHash = 0;
    const CAssoc* pAssoc = GetAssocAt(key, nBucket, nHash);
    if (pAssoc == nullptr)
        return false;
    rValue = pAssoc->value;
    return true;
}

// The second argument is part of the signature callers use but is never written.
bool CMapStringToPtr::LookupKey(const char* key, const char*& /*rKey*/) const
{
    uint32_t nBucket = 0;
    uint32_t nHash = 0;
    return GetAssocAt(key, nBucket, nHash) != nullptr;
}

void*& CMapStringToPtr::operator[](const char* key)
{
    uint32_t nBucket = 0;
    uint32_t nHash = 0;
    CAssoc* pAssoc = GetAssocAt(key, nBucket, nHash);
    if (pAssoc == nullptr) {
        if (m_pHashTable == nullptr)
            InitHashTable(m_nHashTableSize, true);
        pAssoc = NewAssoc();
        pAssoc->nHashValue = nHash;
        pAssoc->key = key;
        pAssoc->pNext = m_pHashTable[nBucket];
        m_pHashTable[nBucket] = pAssoc;
    }
    return pAssoc->value;
}

bool CMapStringToPtr::RemoveKey(const char* key)
{
    if (m_pHashTable == nullptr)
        return false;
    const uint32_t nHash = HashKey(key);
    CAssoc** ppAssocPrev = &m_pHashTable[nHash % m_nHashTableSize];
    for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
        if (pAssoc->nHashValue == nHash && std::strcmp(pAssoc->key, key) == 0) {
            *ppAssocPrev = pAssoc->pNext;
            FreeAssoc(pAssoc);
            return true;
        }
        ppAssocPrev = &pAssoc->pNext;
    }
    return false;
}

void CMapStringToPtr::RemoveAll()
{
    if (m_pHashTable != nullptr) {
        for (uint32_t nBucket = 0; nBucket < m_nHashTableSize; ++nBucket) {
            for (CAssoc* pAssoc = m_pHashTable[nBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext)
                DestructElements(&pAssoc->key, 1);
        }
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
    }
    m_nCount = 0;
    m_pFreeList = nullptr;
    if (m_pBlocks != nullptr)
        m_pBlocks->FreeDataChain();
    m_pBlocks = nullptr;
}

void CMapStringToPtr::InitHashTable(uint32_t nHashSize, bool bAllocNow)
{
    delete[] m_pHashTable;
    m_pHashTable = nullptr;
    m_nHashTableSize = nHashSize == 0 ? kDefaultHashTableSize : nHashSize;
    if (bAllocNow)
        m_pHashTable = new CAssoc*[m_nHashTableSize]();
}

void CMapStringToPtr::GetNextAssoc(POSITION& rNextPosition, CString& rKey, void*& rValue) const
{
    if (rNextPosition == nullptr)
        return;
    CAssoc* pAssocRet = reinterpret_cast<CAssoc*>(rNextPosition);
    if (rNextPosition == BEFORE_START_POSITION) {
        pAssocRet = FirstInBucketsFrom(0);
        if (pAssocRet == nullptr) {
            rNextPosition = nullptr;
            return;
        }
    }
    CAssoc* pAssocNext = pAssocRet->pNext;
    if (pAssocNext == nullptr)
        pAssocNext = FirstInBucketsFrom(pAssocRet->nHashValue % m_nHashTableSize + 1);
    rNextPosition = reinterpret_cast<POSITION>(pAssocNext);
    rKey = pAssocRet->key;
    rValue = pAssocRet->value;
}

CMapStringToPtr::CAssoc* CMapStringToPtr::FirstInBucketsFrom(uint32_t nBucket) const
{
    if (m_pHashTable == nullptr)
        return nullptr;
    for (; nBucket < m_nHashTableSize; ++nBucket) {
        if (m_pHashTable[nBucket] != nullptr)
            return m_pHashTable[nBucket];
    }
    return nullptr;
}

CMapStringToPtr::CAssoc* CMapStringToPtr::NewAssoc()
{
    if (m_pFreeList == nullptr)
        AddPlexToFreeList(m_pBlocks, m_nBlockSize, m_pFreeList);
    CAssoc* pAssoc = m_pFreeList;
    m_pFreeList = m_pFreeList->pNext;
    ++m_nCount;
    pAssoc->nHashValue = 0;
    ConstructElements(&pAssoc->key, 1);
    pAssoc->value = nullptr;
    return pAssoc;
}

void CMapStringToPtr::FreeAssoc(CAssoc* pAssoc)
{
    DestructElements(&pAssoc->key, 1);
    pAssoc->pNext = m_pFreeList;
    m_pFreeList = pAssoc;
    --m_nCount;
    if (m_nCount == 0)
        RemoveAll();
}

CMapStringToPtr::CAssoc* CMapStringToPtr::GetAssocAt(const char* key, uint32_t& nBucket, uint32_t& nHash) const
{
    nHash = HashKey(key);
    nBucket = nHash % m_nHashTableSize;
    if (m_pHashTable == nullptr)
        return nullptr;
    for (CAssoc* pAssoc = m_pHashTable[nBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
        if (pAssoc->nHashValue == nHash && std::strcmp(pAssoc->key, key) == 0)
            return pAssoc;
    }
    return nullptr;
}

} // namespace vq
