#pragma once
// Hash map over integer or pointer keys. The key hashes to its value shifted right by four
// bits; the table, its blocks and free list are the maps' shared CMapTable. The
// pointer-to-pointer map is this template over pointers.

#include "Mac/MacMFC/MapTable.h"

#include <cstdint>
#include <new>
#include <type_traits>

namespace vq {

// An entry of a map over integer or pointer keys.
template <class KEY, class VALUE>
struct CMapAssoc
{
    CMapAssoc* pNext;
    KEY key;
    VALUE value;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CMapTable<CMapAssoc<KEY, VALUE>>
{
protected:
    using CAssoc = CMapAssoc<KEY, VALUE>;
    using Table = CMapTable<CAssoc>;

public:
    explicit CMap(int nBlockSize = Table::kDefaultBlockSize) : Table(nBlockSize) {}
    ~CMap() override { RemoveAll(); }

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
        return this->CopyValue(GetAssocAt(key, nBucket, nHash), rValue);
    }

    VALUE& operator[](ARG_KEY key)
    {
        uint32_t nBucket = 0;
        uint32_t nHash = 0;
        CAssoc* pAssoc = GetAssocAt(key, nBucket, nHash);
        if (pAssoc == nullptr) {
            pAssoc = this->AddAssoc(nBucket, [&key](CAssoc& assoc) {
                ::new (static_cast<void*>(&assoc.key)) KEY();
                ::new (static_cast<void*>(&assoc.value)) VALUE();
                assoc.key = key;
            });
        }
        return pAssoc->value;
    }

    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    bool RemoveKey(ARG_KEY key)
    {
        return this->RemoveAssoc(
            HashKey(key), [&key](const CAssoc& assoc) { return assoc.key == key; }, &DestructAssoc);
    }

    void RemoveAll() { this->RemoveAllAssocs(&DestructAssoc); }

    // Walks bucket by bucket, newest entry first inside a bucket.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        const CAssoc* pAssoc = this->NextAssoc(rNextPosition, [](const CAssoc& assoc) { return HashKey(assoc.key); });
        if (pAssoc == nullptr)
            return;
        rKey = pAssoc->key;
        rValue = pAssoc->value;
    }

protected:
    static void DestructAssoc(CAssoc& assoc)
    {
        assoc.key.~KEY();
        assoc.value.~VALUE();
    }

    CAssoc* GetAssocAt(ARG_KEY key, uint32_t& nBucket, uint32_t& nHash) const
    {
        nHash = HashKey(key);
        return this->FindAssoc(nHash, nBucket, [&key](const CAssoc& assoc) { return assoc.key == key; });
    }
};

} // namespace vq
