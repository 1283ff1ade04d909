#pragma once
// Hash map over integer or pointer keys. The key hashes to its value shifted right by four
// bits; entries come from blocks and are recycled through a free list, new entries go to the
// front of their bucket, and the table and all blocks go back to the heap when the last entry
// is removed. The pointer-to-pointer map is this template over pointers.

#include "Mac/MacMFC/Object.h"
#include "Mac/MacMFC/Plex.h"
#include "Mac/MacMFC/Position.h"

#include <cstdint>
#include <new>
#include <type_traits>

namespace vq {

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
protected:
    struct CAssoc
    {
        CAssoc* pNext;
        KEY key;
        VALUE value;
    };

public:
    static constexpr uint32_t kDefaultHashTableSize = 17;
    static constexpr int kDefaultBlockSize = 10;

    explicit CMap(int nBlockSize = kDefaultBlockSize) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : kDefaultBlockSize) {}
    ~CMap() override { RemoveAll(); }
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    uint32_t GetHashTableSize() const { return m_nHashTableSize; }

    static uint32_t HashKey(ARG_KEY key)
    {
        if constexpr (std::is_pointer_v<std::decay_t<ARG_KEY>>)
            return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key) >> 4);
        else
            return static_cast<uint32_t>(key) >> 4;
    }

    bool Lookup(ARG_KEY key, VALUE& rValue) const
    {
        uint32_t nBucket = 0;
        uint32_t nHash = 0;
        const CAssoc* pAssoc = GetAssocAt(key, nBucket, nHash);
        if (pAssoc == nullptr)
            return false;
        rValue = pAssoc->value;
        return true;
    }

    VALUE& operator[](ARG_KEY key)
    {
        uint32_t nBucket = 0;
        uint32_t nHash = 0;
        CAssoc* pAssoc = GetAssocAt(key, nBucket, nHash);
        if (pAssoc == nullptr) {
            if (m_pHashTable == nullptr) {
                InitHashTable(m_nHashTableSize, true);
                nBucket = nHash % m_nHashTableSize;
            }
            pAssoc = NewAssoc();
            pAssoc->key = key;
            pAssoc->pNext = m_pHashTable[nBucket];
            m_pHashTable[nBucket] = pAssoc;
        }
        return pAssoc->value;
    }

    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    bool RemoveKey(ARG_KEY key)
    {
        if (m_pHashTable == nullptr)
            return false;
        CAssoc** ppAssocPrev = &m_pHashTable[HashKey(key) % m_nHashTableSize];
        for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
            if (pAssoc->key == key) {
                *ppAssocPrev = pAssoc->pNext;
                FreeAssoc(pAssoc);
                return true;
            }
            ppAssocPrev = &pAssoc->pNext;
        }
        return false;
    }

    void RemoveAll()
    {
        if (m_pHashTable != nullptr) {
            for (uint32_t nBucket = 0; nBucket < m_nHashTableSize; ++nBucket) {
                for (CAssoc* pAssoc = m_pHashTable[nBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
                    pAssoc->key.~KEY();
                    pAssoc->value.~VALUE();
                }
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

    // Sets the bucket count for a map that has no entries yet; 0 selects the default.
    void InitHashTable(uint32_t nHashSize, bool bAllocNow = true)
    {
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
        m_nHashTableSize = nHashSize == 0 ? kDefaultHashTableSize : nHashSize;
        if (bAllocNow)
            m_pHashTable = new CAssoc*[m_nHashTableSize]();
    }

    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }

    // Walks bucket by bucket, newest entry first inside a bucket.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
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
            pAssocNext = FirstInBucketsFrom(HashKey(pAssocRet->key) % m_nHashTableSize + 1);
        rNextPosition = reinterpret_cast<POSITION>(pAssocNext);
        rKey = pAssocRet->key;
        rValue = pAssocRet->value;
    }

protected:
    static_assert(alignof(CAssoc) <= alignof(CPlex), "block elements follow a pointer-sized block link");

    CAssoc* FirstInBucketsFrom(uint32_t nBucket) const
    {
        if (m_pHashTable == nullptr)
            return nullptr;
        for (; nBucket < m_nHashTableSize; ++nBucket) {
            if (m_pHashTable[nBucket] != nullptr)
                return m_pHashTable[nBucket];
        }
        return nullptr;
    }

    CAssoc* NewAssoc()
    {
        if (m_pFreeList == nullptr)
            AddPlexToFreeList(m_pBlocks, m_nBlockSize, m_pFreeList);
        CAssoc* pAssoc = m_pFreeList;
        m_pFreeList = m_pFreeList->pNext;
        ++m_nCount;
        ::new (static_cast<void*>(&pAssoc->key)) KEY();
        ::new (static_cast<void*>(&pAssoc->value)) VALUE();
        return pAssoc;
    }

    void FreeAssoc(CAssoc* pAssoc)
    {
        pAssoc->key.~KEY();
        pAssoc->value.~VALUE();
        pAssoc->pNext = m_pFreeList;
        m_pFreeList = pAssoc;
        --m_nCount;
        if (m_nCount == 0)
            RemoveAll();
    }

    CAssoc* GetAssocAt(ARG_KEY key, uint32_t& nBucket, uint32_t& nHash) const
    {
        nHash = HashKey(key);
        nBucket = nHash % m_nHashTableSize;
        if (m_pHashTable == nullptr)
            return nullptr;
        for (CAssoc* pAssoc = m_pHashTable[nBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
            if (pAssoc->key == key)
                return pAssoc;
        }
        return nullptr;
    }

    CAssoc** m_pHashTable = nullptr;
    uint32_t m_nHashTableSize = kDefaultHashTableSize;
    int m_nCount = 0;
    CAssoc* m_pFreeList = nullptr;
    CPlex* m_pBlocks = nullptr;
    int m_nBlockSize;
};

} // namespace vq
