#pragma once
// A drum pattern (a "style"): its name, style, beat and measure counts and events, read from
// and written to its ".vqd" file. The same class is one entry of a score's drum track, with
// the first and last score measure that the entry covers.

#include "Mac/MacMFC/String.h"
#include "Score/Setup/DrumEvent.h"

#include <cstdint>
#include <vector>

class QByteArray;

namespace vq {

// The style name of a style index; "Unknown" for an index of 24 or more.
inline constexpr int kDTStyleCount = 24;
extern const char DTStyle[kDTStyleCount][32];
extern const char DTStyleUnknown[];
const char* GetDTStyleName(int nStyle);

class CDrumData
{
public:
    // Folders of pattern files, in the order a pattern is looked for.
    enum Source : int
    {
        kResourceSource = 0,
        kUserSource = 1,
        kCommonSource = 2,
    };
    // The last measure of an entry that runs to the end of the score.
    static constexpr std::int32_t kOpenEnd = 2147483647;
    static constexpr char kMagic[4] = {'V', 'Q', 'D', 'P'};
    static constexpr int kVersion = 1;
    static constexpr int kHeaderSize = 15;

    // Why the last Load or FromBytes failed.
    enum class LoadError
    {
        kNone,
        kBadMagic,
        kBadVersion,
        kShortFile,
        kTooLarge,
    };

    CDrumData() = default;

    void SetName(const char* pszName) { m_strName = pszName; }
    // The file name cut before its first dot.
    void SetNameFromFile(const char* pszFileName);
    const CString& GetName() const { return m_strName; }

    static CString GetDir(int nSource);
    CString CreateFullFileName(bool bCreate, int nSource) const;
    CString CreateFullFileName(bool bCreate, bool bUser) const;

    // Writes the pattern into the user folder; false, with an older file of the name left as
    // it was, when it cannot be written or the name is not a plain file name.
    bool Save() const;
    // Reads the pattern named by the name from the first folder that has it; a pattern found
    // nowhere loads as true without events. Without events only the header is read.
    bool Load(bool bWithEvents = true);
    bool CheckIfFileExist() const;

    // The pattern file's bytes, and reading them back: the writer and reader Save and Load use.
    QByteArray ToBytes() const;
    bool FromBytes(const QByteArray& bytes, bool bWithEvents);
    bool SaveToFile(const char* pszPath) const;

    void AddEvent(const CDrumEvent& event);
    void SetMeasuresNumber(int nCount);
    bool IsUsefull() const { return !m_events.empty(); }
    // Makes the entry silent: no name, no events.
    void Remove();

    void InitScan(int nScoreMeasure);
    const CDrumEvent* GetNext();

    CString ToString() const;

    // A name that can become a file name in a pattern folder: not empty, no folder parts.
    static bool IsPlainName(const char* pszName);

    const std::vector<CDrumEvent>& GetEvents() const { return m_events; }
    LoadError GetLoadError() const { return m_loadError; }

    std::uint8_t m_nStyle = 0;
    std::uint16_t m_nMeasures = 1;
    std::uint16_t m_nBeats = 1;
    std::int32_t m_nFirstMeasure = 0;
    std::int32_t m_nLastMeasure = kOpenEnd;

private:
    std::size_t m_nScanPos = 0;
    std::int32_t m_nScanMeasure = -1;
    std::vector<CDrumEvent> m_events;
    CString m_strName;
    LoadError m_loadError = LoadError::kNone;
};

} // namespace vq
