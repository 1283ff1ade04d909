#pragma once
// The library of named tablature tunings: the built-in records of ":/tab_templates.dat" and the
// user's own in "tab_templates.dat" in the user data folder, which override built-in records of
// the same name. A record is a line "<file name> <count> <pitch> ...", the pitches string 1
// first, blanks of the name written as "_".

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QByteArray;

namespace vq {

struct CCustTabTemplate
{
    std::string strFileName;
    int32_t nStrings = 0;
    std::vector<int32_t> pitches;
    bool bBuiltIn = false;
};

class CCustTabTemplates
{
public:
    static constexpr int kMinStrings = 1;
    static constexpr int kMaxStrings = 20;
    static constexpr int kMaxPitch = 127;
    // A user's file beyond this is not a tuning library and is not read.
    static constexpr int64_t kMaxFileSize = 1 << 20;
    static constexpr const char* kResourcePath = ":/tab_templates.dat";
    static constexpr const char* kFileName = "tab_templates.dat";

    enum class ReadResult
    {
        kRead,
        kMissing,
        kTooLarge,
    };

    // Empties the library, then reads the built-in records and the user's over them.
    void Load();
    // Merges one file's records (a path beginning with ":" names a resource); a missing or too
    // large file adds nothing.
    ReadResult LoadFromFile(const std::string& path, bool bBuiltIn);
    // A count outside 1 to 20 is held inside it (a record with none is dropped), pitches to 0 to
    // 127; reading stops at the first token that does not read, and a record the data ends in
    // is dropped.
    void LoadFromBytes(const char* pData, size_t nSize, bool bBuiltIn);

    // Rewrites the user's file with the user's records; false when it cannot be written, which
    // leaves the file as it was.
    bool Save() const;
    bool SaveTo(const std::string& path) const;
    // The user's records as the file holds them.
    QByteArray UserBytes() const;
    static std::string UserFilePath();

    // The record under a display name, replacing one of that name.
    void Set(const std::string& strName, const CCustTabTemplate& record);
    const CCustTabTemplate* Find(const std::string& strName) const;
    // The display name of the first record, in name order, with this count and these first
    // pitches; empty when none has them.
    std::string FindName(int nStrings, const int32_t* pPitches) const;
    const std::map<std::string, CCustTabTemplate>& Records() const { return m_records; }

    static std::string DisplayName(const std::string& strFileName);
    static std::string FileName(const std::string& strDisplayName);

private:
    std::map<std::string, CCustTabTemplate> m_records;
};

} // namespace vq
