/*
 * Stores the private-profile structures as binary entries in CMacPreferences and closes registry
 * keys by deleting their store object. Reading and writing build the group name with StructGroup
 * and open a store under the same fixed names, so a block written by one is found by the other.
 */
#include "Mac/MacMFC/WinApi/WinRegistry.h"

#include "Mac/MacOthers/System/MacPreferences.h"

#include <cstring>
#include <memory>
#include <string>

namespace vq {

namespace {

// The profile structures belong to this program whatever names the application object was
// given.
constexpr const char* kOrganisation = "Tavorin";
constexpr const char* kApplication = "VelzaQuorn Vantor";

std::string StructGroup(const char* pszFile, const char* pszSection)
{
    // File "a.ini" and section "Pos" give "a.ini:Pos"; a null counts as empty, so two nulls give
    // ":".
    std::string group = pszFile ? pszFile : "";
    group += ':';
    group += pszSection ? pszSection : "";
    return group;
}

} // namespace

int32_t RegCloseKey(CMacPreferences* hKey)
{
    if (hKey == nullptr)
        return kRegErrorInvalidHandle;
    delete hKey;
    return kRegErrorSuccess;
}

int GetPrivateProfileStructA(const char* pszSection, const char* pszKey, void* pStruct, uint32_t nSize,
                             const char* pszFile)
{
    if (pStruct == nullptr)
        return 0;
    CMacPreferences store(kOrganisation, kApplication);
    uint8_t* pRaw = nullptr;
    uint32_t nLength = 0;
    if (!store.GetBinary(StructGroup(pszFile, pszSection).c_str(), pszKey, &pRaw, &nLength))
        return 0;
    // Takes over the array from GetBinary, so it is freed on the length mismatch below too.
    const std::unique_ptr<uint8_t[]> data(pRaw);
    // Compared before copying: a stored block of 12 bytes asked for as 16 leaves the destination
    // as it was.
    if (nLength != nSize)
        return 0;
    if (nSize > 0)
        std::memcpy(pStruct, data.get(), nSize);
    return 1;
}

int WritePrivateProfileStructA(const char* pszSection, const char* pszKey, const void* pStruct, uint32_t nSize,
                               const char* pszFile)
{
    if (pStruct == nullptr)
        return 0;
    CMacPreferences store(kOrganisation, kApplication);
    return store.SetBinary(StructGroup(pszFile, pszSection).c_str(), pszKey, static_cast<const uint8_t*>(pStruct),
                           nSize)
               ? 1
               : 0;
}

} // namespace vq
