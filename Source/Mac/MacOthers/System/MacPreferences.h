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
#include <optional>

class QIODevice;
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
    // key, text or block and an empty block store nothing and give false. A write that fails
    // leaves the store as it was, in memory and on disk (so do the removals below).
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
    // Stores a valid variant in the open section without writing it to disk. Only the types the
    // file is read back with are taken: booleans, 32-bit and 64-bit integers, doubles, texts
    // and byte blocks.
    bool SetObject(const char* pszKey, const QVariant& value);
    // Writes the open section to disk; false without section, application name or open section.
    // When the write fails, the changes made since the section was opened are taken back.
    bool ApplyChanges(const char* pszSection);
    // Closes the open settings object.
    void Release();

    // The store's file format, registered with the settings class on first use. A file that
    // fails to parse gives the records before the damage and is copied aside first, as the
    // file's name with ".damaged" (and "-2", "-3", ... for further damaged copies).
    static QSettings::Format Format();

    // The records of a store's file in order, added to the map. False for a file that is not
    // one, is damaged or holds a value of another type: the map then holds the records before.
    static bool ReadRecords(QIODevice& device, QSettings::SettingsMap& map);
    static bool WriteRecords(QIODevice& device, const QSettings::SettingsMap& map);
    // How often this process has written a store's file: each write rewrites the whole file
    // and waits for the disk.
    static int64_t FileWrites();

private:
    // Every key of the store with its value, seen from the root whatever section is open.
    QSettings::SettingsMap Snapshot();
    // Writes the store; on failure puts it back to the snapshot in memory and gives false.
    bool Sync(const QSettings::SettingsMap& before);
    // Makes the change in the open section, writes the store and closes it.
    template <class TChange>
    bool Write(TChange change);
    // Sets one value of the open section as Write does. A value the store already holds, with
    // its type, is not written again: each write rewrites the whole file and waits for the
    // disk, and opening a score alone writes two settings.
    bool WriteValue(const char* pszKey, const QVariant& value);
    void Close();

    QString m_organisation;
    QString m_application;
    User m_user;
    QString m_section;
    std::unique_ptr<QSettings> m_settings;
    // The store as it was before the first change held by SetObject and not yet written.
    std::optional<QSettings::SettingsMap> m_beforeChanges;
};

} // namespace vq
