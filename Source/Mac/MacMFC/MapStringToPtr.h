#pragma once
// Hash map from texts to pointers. The map keeps its own copy of every key; each entry also
// keeps the key's hash, which lookups compare before the texts.

#include "Mac/MacMFC/Object.h"
#include "Mac/MacMFC/Plex.h"
#include "Mac/MacMFC/Position.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

class CMapStringToPtr : public CObject
{
    DECLARE_DYNAMIC(CMapStringToPtr)

protected:
    struct CAssoc
    {
        CAssoc* pNext;
        uint32_t nHashValue;
        CString key;
        void* value;
    };

public:
    static constexpr uint32_t kDefaultHashTableSize = 17;
    static constexpr int kDefaultBlockSize = 10;

    explicit CMapStringToPtr(int nBlockSize = kDefaultBlockSize);
    ~CMapStringToPtr() override;
    CMapStringToPtr(const CMapStringToPtr&) = delete;
    CMapStringToPtr& operator=(const CMapStringToPtr&) = delete;

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    uint32_t GetHashTableSize() const { return m_nHashTableSize; }

    bool Lookup(const char* key, void*& rValue) const;
    // Answers whether the key is present; rKey is never written.
    bool LookupKey(const char* key, const char*& rKey) const;
    void*& operator[](const char* key);
    void SetAt(const char* key, void* newValue) { (*this)[key] = newValue; }
    bool RemoveKey(const char* key);
    void RemoveAll();

    // Sets the bucket count for a map that has no entries yet; 0 selects the default.
    void InitHashTable(uint32_t nHashSize, bool bAllocNow = true);

    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    // Walks bucket by bucket, newest entry first inside a bucket.
    void GetNextAssoc(POSITION& rNextPosition, CString& rKey, void*& rValue) const;

protected:
    CAssoc* NewAssoc();
    void FreeAssoc(CAssoc* pAssoc);
    CAssoc* GetAssocAt(const char* key, uint32_t& nBucket, uint32_t& nHash) const;
    CAssoc* FirstInBucketsFrom(uint32_t nBucket) const;

    CAssoc** m_pHashTable = nullptr;
    uint32_t m_nHashTableSize = kDefaultHashTableSize;
    int m_nCount = 0;
    CAssoc* m_pFreeList = nullptr;
    CPlex* m_pBlocks = nullptr;
    int m_nBlockSize;
};

} // namespace vq
