#pragma once
// The one road to the persistent settings: typed values (32-bit and 64-bit integers, texts,
// byte blocks) under a key inside a named section ("dictionary") of the settings store of an
// organisation and an application. A store object is made for one call: every read or write
// opens its own settings object and closes it before returning, and every successful write
// is on disk when the call returns.
//
// The values keep their types from one run to the next: the store is kept in a file format
// of its own (Format), since the plain text format of the platform reads every number back
// as text. Names are UTF-8; a "/" inside a section or key nests groups.

#include <QtCore/QSettings>

#include <cstdint>
#include <memory>

class QVariant;

namespace vq {

class CString;

class CMacPreferences
{
public:
    // Scopes the caller names; kept for the callers' sake, they change nothing.
    enum User : int32_t
    {
        kUserCurrent = 0,
        kUserAny = 1,
    };
    enum Host : int32_t
    {
        kHostAny = 0,
        kHostCurrent = 1,
    };

    // Null names count as empty; an empty application name makes every operation fail.
    CMacPreferences(const char* pszOrganisation, const char* pszApplication, User user = kUserCurrent,
                    Host host = kHostCurrent);
    ~CMacPreferences();
    CMacPreferences(const CMacPreferences&) = delete;
    CMacPreferences& operator=(const CMacPreferences&) = delete;

    // Opens a fresh settings object on the section (closing one still open), without
    // organisation-wide or system-wide fallbacks. False, with nothing open, for an empty
    // application name or a null section.
    bool FindDictionary(const char* pszSection);

    // The key's value converted to the integer type, or the default when the section cannot
    // be opened, the key is null or missing, or the value does not convert. A text that is no
    // number converts to 0.
    int32_t GetInt(const char* pszSection, const char* pszKey, int32_t nDefault);
    int64_t GetInt64(const char* pszSection, const char* pszKey, int64_t nDefault);
    // The key's value only when it was stored as a text; a copy of the default otherwise.
    CString GetString(const char* pszSection, const char* pszKey, const char* pszDefault);
    // A stored byte block: its length, and a new array of it that the caller releases with
    // delete[] (null for an empty block). False, with the outputs untouched, for null outputs,
    // a section that cannot be opened, a null key or a value that is no byte block.
    bool GetBinary(const char* pszSection, const char* pszKey, uint8_t** ppData, uint32_t* pnLength);

    // True only when the value was stored and the store reports it written to disk. A null
    // key, text or block and an empty block store nothing and give false.
    bool SetInt(const char* pszSection, const char* pszKey, int32_t nValue);
    bool SetInt64(const char* pszSection, const char* pszKey, int64_t nValue);
    bool SetString(const char* pszSection, const char* pszKey, const char* pszValue);
    bool SetBinary(const char* pszSection, const char* pszKey, const uint8_t* pData, uint32_t nLength);

    bool RemoveKey(const char* pszSection, const char* pszKey);
    // Removes every key of the section and leaves the other sections.
    bool RemoveDictionary(const char* pszSection);
    // Removes every key of the organisation's and application's store.
    bool Clear();

    // For callers that keep one section open across several values (FindDictionary first):
    // the key's value in the open section, or an invalid variant without key or open section.
    QVariant GetObject(const char* pszKey) const;
    // Stores a valid variant in the open section without writing it to disk.
    bool SetObject(const char* pszKey, const QVariant& value);
    // Writes the open section to disk; false without section, application name or open section.
    bool ApplyChanges(const char* pszSection);
    // Closes the open settings object.
    void Release();

    // The store's file format, registered with the settings class on first use.
    static QSettings::Format Format();

private:
    bool Close(bool bSync);

    QString m_organisation;
    QString m_application;
    User m_user;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace vq
