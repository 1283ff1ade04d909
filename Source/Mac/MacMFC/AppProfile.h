#pragma once
// The application object's profile functions: typed settings in a section of the settings
// store of the application's registry key (the store's organisation) and application name.
// Each call opens a settings store for itself. The application object keeps the two names and
// answers its own profile functions through this class.

#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <functional>
#include <memory>

class QVariant;

namespace vq {

class CMacPreferences;

class CAppProfile
{
public:
    // While one lives, the values written to its section of its profile are held in memory and
    // go to disk together when it ends, so that committing many settings waits for the disk
    // once. Reads in between see the held values (opening the store for a read writes what it
    // holds); removals and other sections are written at once. A failed final write takes the
    // held values back and is logged.
    class CBatchedWrites
    {
    public:
        CBatchedWrites(const CAppProfile& profile, const char* pszSection);
        ~CBatchedWrites();
        CBatchedWrites(const CBatchedWrites&) = delete;
        CBatchedWrites& operator=(const CBatchedWrites&) = delete;

    private:
        friend class CAppProfile;
        // The open store when the write is one this batch holds; null otherwise.
        CMacPreferences* StoreFor(const CAppProfile& profile, const char* pszSection) const;

        CString m_strRegistryKey;
        CString m_strAppName;
        CString m_strSection;
        std::unique_ptr<CMacPreferences> m_pStore;
        CBatchedWrites* m_pOuter = nullptr;
    };

    // Null names count as missing.
    CAppProfile(const char* pszRegistryKey, const char* pszAppName);

    // The profile of the running application: Qt's organisation and application names, which
    // the program entry sets before the application object takes them over.
    static CAppProfile Current();

    const CString& GetRegistryKey() const { return m_strRegistryKey; }
    const CString& GetAppName() const { return m_strAppName; }

    // The stored value, or the default when it is absent or a name is missing.
    int GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) const;
    int64_t GetProfileInt64(const char* pszSection, const char* pszEntry, int64_t nDefault) const;
    CString GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault = nullptr) const;
    // On success *ppData is a new array that the caller releases with delete[] (null for an
    // empty value) and *pBytes its length. 0 when nothing is stored or the registry key is
    // missing.
    int GetProfileBinary(const char* pszSection, const char* pszEntry, uint8_t** ppData, uint32_t* pBytes) const;

    // Nonzero when stored; 0 without registry key or application name.
    int WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue) const;
    int WriteProfileInt64(const char* pszSection, const char* pszEntry, int64_t nValue) const;
    int WriteProfileBinary(const char* pszSection, const char* pszEntry, const uint8_t* pData, uint32_t nBytes) const;
    // A null value removes the entry, or, with a null entry too, the whole section.
    int WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue) const;

    // The file the settings are kept in; empty without both names.
    CString GetStoreFileName() const;
    // Tells the user that a setting the settings store refused lasts only until the program
    // ends: the disk is full, or the store's folder is read-only.
    static void ReportRefusedSettings();

    // Told of every value written (or removed), in the order of the writes; empty for none.
    using WriteObserver = std::function<void(const char* pszSection, const char* pszEntry)>;
    static void SetWriteObserver(WriteObserver observer);

    // "There is not enough room on the disk to save %1." and "%1 could not be saved because
    // access to it was denied. ..."
    static constexpr unsigned int kIdsDiskFull = 61730;
    static constexpr unsigned int kIdsAccessDenied = 61732;

private:
    bool HasNames() const { return !m_strRegistryKey.IsEmpty() && !m_strAppName.IsEmpty(); }
    // Holds the value in the innermost batch of the section; false when none takes it.
    bool HoldInBatch(const char* pszSection, const char* pszEntry, const QVariant& value) const;

    CString m_strRegistryKey;
    CString m_strAppName;
};

} // namespace vq
