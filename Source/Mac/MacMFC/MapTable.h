#pragma once
// What the hash maps share: the bucket table, the blocks their entries come from and the free
// list that recycles entries. New entries go to the front of their bucket, and the table and
// all blocks go back to the heap when the last entry is removed. ASSOC is a map's entry, which
// starts with its link pNext; the map says how an entry's key and value come to life and end,
// how an entry matches a key and which hash places it.

#include "Mac/MacMFC/Object.h"
#include "Mac/MacMFC/Plex.h"
#include "Mac/MacMFC/Position.h"

#include <cstdint>

namespace vq {

template <class ASSOC>
class CMapTable : public CObject
{
public:
    static constexpr uint32_t kDefaultHashTableSize = 17;
    static constexpr int kDefaultBlockSize = 10;

    CMapTable(const CMapTable&) = delete;
    CMapTable& operator=(const CMapTable&) = delete;

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    uint32_t GetHashTableSize() const { return m_nHashTableSize; }

    // Sets the bucket count for a map that has no entries yet; 0 selects the default.
    void InitHashTable(uint32_t nHashSize, bool bAllocNow = true)
    {
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
        m_nHashTableSize = nHashSize == 0 ? kDefaultHashTableSize : nHashSize;
        if (bAllocNow)
            m_pHashTable = new ASSOC*[m_nHashTableSize]();
    }

    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }

protected:
    static_assert(alignof(ASSOC) <= alignof(CPlex), "block elements follow a pointer-sized block link");

    explicit CMapTable(int nBlockSize) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : kDefaultBlockSize) {}
    // The map ends its entries (RemoveAllAssocs) before the table goes.
    ~CMapTable() override = default;

    // The entry of bucket nHash % size that matches(entry) accepts, or null; nBucket is that
    // bucket either way.
    template <class MATCHES>
    ASSOC* FindAssoc(uint32_t nHash, uint32_t& nBucket, MATCHES matches) const
    {
        nBucket = nHash % m_nHashTableSize;
        if (m_pHashTable == nullptr)
            return nullptr;
        for (ASSOC* pAssoc = m_pHashTable[nBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
            if (matches(*pAssoc))
                return pAssoc;
        }
        return nullptr;
    }

    // Lookup's answer for the entry found: copies its value when there is one.
    template <class VALUE>
    static bool CopyValue(const ASSOC* pAssoc, VALUE& rValue)
    {
        if (pAssoc == nullptr)
            return false;
        rValue = pAssoc->value;
        return true;
    }

    // A new entry at the front of bucket nBucket, made by the table when there is none yet;
    // construct(entry) brings its key and value to life and sets them.
    template <class CONSTRUCT>
    ASSOC* AddAssoc(uint32_t nBucket, CONSTRUCT construct)
    {
        if (m_pHashTable == nullptr)
            InitHashTable(m_nHashTableSize, true);
        if (m_pFreeList == nullptr)
            AddPlexToFreeList(m_pBlocks, m_nBlockSize, m_pFreeList);
        ASSOC* pAssoc = m_pFreeList;
        m_pFreeList = m_pFreeList->pNext;
        ++m_nCount;
        construct(*pAssoc);
        pAssoc->pNext = m_pHashTable[nBucket];
        m_pHashTable[nBucket] = pAssoc;
        return pAssoc;
    }

    // Unlinks the entry of bucket nHash % size that matches(entry) accepts, ends it with
    // destruct(entry) and recycles it; false when there is none.
    template <class MATCHES, class DESTRUCT>
    bool RemoveAssoc(uint32_t nHash, MATCHES matches, DESTRUCT destruct)
    {
        if (m_pHashTable == nullptr)
            return false;
        ASSOC** ppAssocPrev = &m_pHashTable[nHash % m_nHashTableSize];
        for (ASSOC* pAssoc = *ppAssocPrev; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
            if (matches(*pAssoc)) {
                *ppAssocPrev = pAssoc->pNext;
                destruct(*pAssoc);
                pAssoc->pNext = m_pFreeList;
                m_pFreeList = pAssoc;
                --m_nCount;
                if (m_nCount == 0)
                    RemoveAllAssocs(destruct);
                return true;
            }
            ppAssocPrev = &pAssoc->pNext;
        }
        return false;
    }

    // Ends every entry with destruct(entry) and gives the table and all blocks back.
    template <class DESTRUCT>
    void RemoveAllAssocs(DESTRUCT destruct)
    {
        if (m_pHashTable != nullptr) {
            for (uint32_t nBucket = 0; nBucket < m_nHashTableSize; ++nBucket) {
                for (ASSOC* pAssoc = m_pHashTable[nBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext)
                    destruct(*pAssoc);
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

    // The entry at rNextPosition, moving the position on: bucket by bucket, newest entry first
    // inside a bucket; hashOf(entry) is the hash that placed an entry. Null at the end.
    template <class HASH_OF>
    const ASSOC* NextAssoc(POSITION& rNextPosition, HASH_OF hashOf) const
    {
        if (rNextPosition == nullptr)
            return nullptr;
        ASSOC* pAssocRet = reinterpret_cast<ASSOC*>(rNextPosition);
        if (rNextPosition == BEFORE_START_POSITION) {
            pAssocRet = FirstInBucketsFrom(0);
            if (pAssocRet == nullptr) {
                rNextPosition = nullptr;
                return nullptr;
            }
        }
        ASSOC* pAssocNext = pAssocRet->pNext;
        if (pAssocNext == nullptr)
            pAssocNext = FirstInBucketsFrom(hashOf(*pAssocRet) % m_nHashTableSize + 1);
        rNextPosition = reinterpret_cast<POSITION>(pAssocNext);
        return pAssocRet;
    }

    ASSOC** m_pHashTable = nullptr;
    uint32_t m_nHashTableSize = kDefaultHashTableSize;
    int m_nCount = 0;
    ASSOC* m_pFreeList = nullptr;
    CPlex* m_pBlocks = nullptr;
    int m_nBlockSize;

private:
    ASSOC* FirstInBucketsFrom(uint32_t nBucket) const
    {
        if (m_pHashTable == nullptr)
            return nullptr;
        for (; nBucket < m_nHashTableSize; ++nBucket) {
            if (m_pHashTable[nBucket] != nullptr)
                return m_pHashTable[nBucket];
        }
        return nullptr;
    }
};

} // namespace vq
