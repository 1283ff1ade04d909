#include "Mac/MacMFC/MapStringToPtr.h"

#include <cstring>

namespace vq {

namespace {

// The stored hash is compared before the texts.
auto Matches(const char* key, uint32_t nHash)
{
    return [key, nHash](const CMapStringToPtrAssoc& assoc) {
        return assoc.nHashValue == nHash && std::strcmp(assoc.key, key) == 0;
    };
}

void DestructAssoc(CMapStringToPtrAssoc& assoc)
{
    DestructElements(&assoc.key, 1);
}

} // namespace

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)

CMapStringToPtr::CMapStringToPtr(int nBlockSize) : CMapTable(nBlockSize) {}

CMapStringToPtr::~CMapStringToPtr()
{
    RemoveAll();
}

bool CMapStringToPtr::Lookup(const char* key, void*& rValue) const
{
    uint32_t nBucket = 0;
    uint32_t nHash = 0;
    return CopyValue(GetAssocAt(key, nBucket, nHash), rValue);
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
        pAssoc = AddAssoc(nBucket, [nHash, key](CAssoc& assoc) {
            assoc.nHashValue = nHash;
            ConstructElements(&assoc.key, 1);
            assoc.key = key;
            assoc.value = nullptr;
        });
    }
    return pAssoc->value;
}

bool CMapStringToPtr::RemoveKey(const char* key)
{
    const uint32_t nHash = HashKey(key);
    return RemoveAssoc(nHash, Matches(key, nHash), &DestructAssoc);
}

void CMapStringToPtr::RemoveAll()
{
    RemoveAllAssocs(&DestructAssoc);
}

void CMapStringToPtr::GetNextAssoc(POSITION& rNextPosition, CString& rKey, void*& rValue) const
{
    const CAssoc* pAssoc = NextAssoc(rNextPosition, [](const CAssoc& assoc) { return assoc.nHashValue; });
    if (pAssoc == nullptr)
        return;
    rKey = pAssoc->key;
    rValue = pAssoc->value;
}

CMapStringToPtr::CAssoc* CMapStringToPtr::GetAssocAt(const char* key, uint32_t& nBucket, uint32_t& nHash) const
{
    nHash = HashKey(key);
    return FindAssoc(nHash, nBucket, Matches(key, nHash));
}

} // namespace vq
