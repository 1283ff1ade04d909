#pragma once
// The user's library of named percussion maps, "drumset_templates.dat" in the user data folder:
// a header "0", "5", "25" on three lines, then for each map a line of its file name (blanks
// written as "_") followed by its 125 keys, each a blank and the key's raw byte.

#include "Score/Model/Part/DrumSet.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class QByteArray;

namespace vq {

struct CDrumSetTemplate
{
    std::string strFileName;
    CDrumSet drumSet;
};

class CDrumSetTemplates
{
public:
    static constexpr int kVersion = 0;
    // A file beyond this is not a map library and reads as a bad one.
    static constexpr int64_t kMaxFileSize = 1 << 20;
    static constexpr const char* kFileName = "drumset_templates.dat";
    // "<default>", the name of the default map when the file gives none.
    static constexpr unsigned int kIdsDefaultName = 50069;

    enum class ReadResult
    {
        kRead,
        // Missing, unreadable, too large or with a bad header: the default map alone.
        kDefaultOnly,
    };

    // Empties the library and reads the user's file.
    ReadResult Load();
    ReadResult LoadFromFile(const std::string& path);
    // A map the data ends in is dropped; reading stops at the first name that does not read.
    ReadResult LoadFromBytes(const char* pData, size_t nSize);

    // False when the user's file cannot be written, which leaves it as it was.
    bool Save() const;
    bool SaveTo(const std::string& path) const;
    // The library as the file holds it. A key that a reader would skip as a blank (9 to 13,
    // 32) is written as 0, no instrument.
    QByteArray Bytes() const;
    static std::string UserFilePath();

    void Set(const std::string& strName, const CDrumSetTemplate& record);
    const CDrumSetTemplate* Find(const std::string& strName) const;
    // The display name of the first map, in name order, equal to this one; empty when none is.
    std::string FindByDrumSet(const CDrumSet& drumSet) const;
    const std::map<std::string, CDrumSetTemplate>& Records() const { return m_records; }

private:
    void SetDefaultOnly();

    std::map<std::string, CDrumSetTemplate> m_records;
};

} // namespace vq
