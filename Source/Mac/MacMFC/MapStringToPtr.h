#pragma once
// Hash map from texts to pointers. The map keeps its own copy of every key; each entry also
// keeps the key's hash, which lookups compare before the texts.

#include "Mac/MacMFC/MapTable.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

// An entry of the map from texts to pointers.
struct CMapStringToPtrAssoc
{
    CMapStringToPtrAssoc* pNext;
    uint32_t nHashValue;
    CString key;
    void* value;
};

class CMapStringToPtr : public CMapTable<CMapStringToPtrAssoc>
{
    DECLARE_DYNAMIC(CMapStringToPtr)

protected:
    using CAssoc = CMapStringToPtrAssoc;

public:
    explicit CMapStringToPtr(int nBlockSize = kDefaultBlockSize);
    ~CMapStringToPtr() override;

    bool Lookup(const char* key, void*& rValue) const;
    // Answers whether the key is present; rKey is never written.
    bool LookupKey(const char* key, const char*& rKey) const;
    void*& operator[](const char* key);
    void SetAt(const char* key, void* newValue) { (*this)[key] = newValue; }
    bool RemoveKey(const char* key);
    void RemoveAll();

    // Walks bucket by bucket, newest entry first inside a bucket.
    void GetNextAssoc(POSITION& rNextPosition, CString& rKey, void*& rValue) const;

protected:
    CAssoc* GetAssocAt(const char* key, uint32_t& nBucket, uint32_t& nHash) const;
};

} // namespace vq
