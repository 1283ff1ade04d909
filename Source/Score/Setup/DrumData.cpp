/*
 * Holds one drum pattern and converts it between memory, a little-endian byte layout and a file.
 * Load tries the pattern folders in turn and gives the first file that opens to FromBytes, which
 * checks the header piece by piece before it adds events; Save goes the other way through ToBytes.
 * The measure and beat counts are raised as events are added. To walk the events of one score
 * measure, call InitScan and then GetNext until it returns null; the two share the scan position
 * and the wrapped measure.
 */
#include "Score/Setup/DrumData.h"

#include "Mac/MacMFC/FileTools.h"
#include "Mac/MacMFC/WinApi/WinFiles.h"
#include "Score/ScoreLogging.h"
#include "Score/Setup/WholeFileWriter.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <algorithm>
#include <cstring>

namespace vq {

// The position in the table is the style index, so moving a name changes what an existing index
// shows. A name has room for 31 characters and its closing zero.
const char DTStyle[kDTStyleCount][32] = {
    "Rock",
    "Pop",
    "Rock & Roll",
    "Rhytm & Blues",
    "Blues",
    "Dance",
    "Disco",
    "Triad Jazz",
    "Contemp Jazz",
    "Latin",
    "Caribbean",
    "Country & Western",
    "World Music",
    "Ballroom Standard",
    "Ballroom Latin",
    "Classic",
    "Swing",
    "Easy Jazz",
    "Rap",
    "House",
    "Trance",
    "AfroCuban",
    "New Country",
    "Waltz",
};
const char DTStyleUnknown[] = "Unknown";

const char* GetDTStyleName(int nStyle)
{
    return nStyle >= 0 && nStyle < kDTStyleCount ? DTStyle[nStyle] : DTStyleUnknown;
}

namespace {

// Far above any pattern (65536 measures of dense events stay below it); a larger file is
// not read into memory.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

} // namespace

void CDrumData::SetNameFromFile(const char* pszFileName)
{
    const char* pDot = pszFileName ? std::strchr(pszFileName, '.') : nullptr;
    m_strName = pDot ? CString(pszFileName, static_cast<int>(pDot - pszFileName)) : CString(pszFileName);
}

CString CDrumData::GetDir(int nSource)
{
    switch (nSource) {
    case kResourceSource:
        return CString(":/drum_patterns");
    case kUserSource:
        return GetDefaultUserDir("Style");
    case kCommonSource:
        return GetDefaultDir("Style");
    default:
        return CString();
    }
}

CString CDrumData::CreateFullFileName(bool bCreate, int nSource) const
{
    const CString strDir = GetDir(nSource);
    if (bCreate)
        CreateDirectoryA(strDir, nullptr); // an existing folder is fine
    CString strPath = strDir;
    strPath += "/";
    strPath += m_strName;
    strPath += ".vqd";
    return strPath;
}

// The type of the second argument picks the overload: false means the common folder here, while
// the integer 0 means the resource folder.
CString CDrumData::CreateFullFileName(bool bCreate, bool bUser) const
{
    return CreateFullFileName(bCreate, bUser ? int(kUserSource) : int(kCommonSource));
}

// Both kinds of slash are refused, and ".." anywhere in the name, so "a..b" is no plain name
// either.
bool CDrumData::IsPlainName(const char* pszName)
{
    if (pszName == nullptr || *pszName == '\0')
        return false;
    return std::strpbrk(pszName, "/\\") == nullptr && std::strstr(pszName, "..") == nullptr;
}

// The header holds the magic at 0, version at 4, style at 6, beats at 7, measures at 9 and event
// count at 11; the events follow from 15. Two events give 15 + 2 * 9 = 33 bytes. Some fields lie
// at odd offsets, which the Qt endian functions allow. FromBytes relies on the same offsets.
QByteArray CDrumData::ToBytes() const
{
    QByteArray bytes(kHeaderSize + qsizetype(m_events.size()) * CDrumEvent::kRecordSize, '\0');
    auto* p = reinterpret_cast<unsigned char*>(bytes.data());
    std::memcpy(p, kMagic, sizeof kMagic);
    qToLittleEndian<std::uint16_t>(kVersion, p + 4);
    p[6] = m_nStyle;
    qToLittleEndian<std::uint16_t>(m_nBeats, p + 7);
    qToLittleEndian<std::uint16_t>(m_nMeasures, p + 9);
    qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(m_events.size()), p + 11);
    p += kHeaderSize;
    for (const CDrumEvent& event : m_events) {
        event.ToBytes(p);
        p += CDrumEvent::kRecordSize;
    }
    return bytes;
}

// Events are added to those already held, so Load empties the list first. On failure the style and
// counts may already have been replaced.
bool CDrumData::FromBytes(const QByteArray& bytes, bool bWithEvents)
{
    const auto fail = [this](LoadError error) {
        m_loadError = error;
        return false;
    };
    m_loadError = LoadError::kNone;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype nSize = bytes.size();
    // The size is tested first, so the comparison never reads past the data.
    if (nSize < 4 || std::memcmp(p, kMagic, sizeof kMagic) != 0)
        return fail(nSize < 4 ? LoadError::kShortFile : LoadError::kBadMagic);
    if (nSize < 6)
        return fail(LoadError::kShortFile);
    // The version is judged as soon as its two bytes are present, so a newer file reports
    // kBadVersion even if its header is shorter than this one.
    if (qFromLittleEndian<std::uint16_t>(p + 4) > kVersion)
        return fail(LoadError::kBadVersion);
    if (nSize < 11)
        return fail(LoadError::kShortFile);
    m_nStyle = p[6];
    // A count of 0 would leave nothing to divide a measure or a scan by.
    m_nBeats = std::max<std::uint16_t>(qFromLittleEndian<std::uint16_t>(p + 7), 1);
    m_nMeasures = std::max<std::uint16_t>(qFromLittleEndian<std::uint16_t>(p + 9), 1);
    if (!bWithEvents)
        return true;
    if (nSize < kHeaderSize)
        return fail(LoadError::kShortFile);
    // The count is checked against the bytes before anything is reserved or read.
    const std::uint32_t nCount = qFromLittleEndian<std::uint32_t>(p + 11);
    // The product is taken in 64 bits because a 32-bit count times 9 can overflow 32. With 33
    // bytes, 18 remain after the header, so a count of 2 passes and 3 fails. Bytes behind the last
    // counted event are ignored.
    if (qint64(nCount) * CDrumEvent::kRecordSize > nSize - kHeaderSize)
        return fail(LoadError::kShortFile);
    m_events.reserve(nCount);
    p += kHeaderSize;
    for (std::uint32_t i = 0; i < nCount; ++i, p += CDrumEvent::kRecordSize) {
        CDrumEvent event;
        event.FromBytes(p);
        // Going through AddEvent raises header counts that are too small: an event in measure 3,
        // counted from 0, makes at least 4 measures.
        AddEvent(event);
    }
    return true;
}

bool CDrumData::SaveToFile(const char* pszPath) const
{
    // A failed save neither leaves half a pattern nor loses an older one of the name.
    return WriteWholeFile(QString::fromUtf8(pszPath), ToBytes());
}

bool CDrumData::Save() const
{
    if (!IsPlainName(m_strName)) {
        qCWarning(lcScore) << "refusing to save a drum pattern named" << m_strName.GetString();
        return false;
    }
    return SaveToFile(CreateFullFileName(true, int(kUserSource)));
}

bool CDrumData::Load(bool bWithEvents)
{
    m_loadError = LoadError::kNone;
    // An unnamed pattern returns before the clearing below, so events added to it by hand stay.
    if (m_strName.IsEmpty())
        return true;
    m_events.clear();
    m_nScanPos = 0;
    // Names come from score files: one that is not a plain file name is found nowhere.
    if (!IsPlainName(m_strName)) {
        qCWarning(lcScore) << "drum pattern name is not a file name:" << m_strName.GetString();
        return true;
    }
    // The resource folder comes first, so a built-in pattern hides a user's pattern of the same
    // name.
    for (int nSource : {kResourceSource, kUserSource, kCommonSource}) {
        QFile file(QString::fromUtf8(CreateFullFileName(false, nSource).GetString()));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.read(kMaxFileSize + 1);
        const bool bTooLarge = bytes.size() > kMaxFileSize;
        // A damaged or too large file ends the search; the later folders are not tried for another
        // copy.
        if (bTooLarge || !FromBytes(bytes, bWithEvents)) {
            if (bTooLarge)
                m_loadError = LoadError::kTooLarge;
            m_events.clear();
            qCWarning(lcScore) << "damaged drum pattern" << file.fileName();
            return false;
        }
        return true;
    }
    return true;
}

bool CDrumData::CheckIfFileExist() const
{
    // The resource folder is left out, so a pattern that exists only as a built-in one gives
    // false.
    for (int nSource : {kUserSource, kCommonSource}) {
        QFile file(QString::fromUtf8(CreateFullFileName(false, nSource).GetString()));
        if (file.open(QIODevice::ReadOnly))
            return true;
    }
    return false;
}

void CDrumData::AddEvent(const CDrumEvent& event)
{
    m_events.push_back(event);
    if (m_nMeasures < event.m_nMeasure + 1)
        m_nMeasures = static_cast<std::uint16_t>(std::min(event.m_nMeasure + 1, 0xffff));
    if (m_nBeats < event.m_nBeat + 1)
        m_nBeats = static_cast<std::uint16_t>(event.m_nBeat + 1);
}

// Only raises the count; a smaller number leaves it unchanged.
void CDrumData::SetMeasuresNumber(int nCount)
{
    if (nCount > m_nMeasures)
        m_nMeasures = static_cast<std::uint16_t>(std::min(nCount, 0xffff));
}

// The measure range stays, so the entry still covers its place in the drum track as a silence.
void CDrumData::Remove()
{
    m_strName.Empty();
    m_events.clear();
    m_nScanPos = 0;
}

void CDrumData::InitScan(int nScoreMeasure)
{
    const std::int64_t nMeasures = m_nMeasures == 0 ? 1 : m_nMeasures;
    // The pattern repeats from the entry's first measure: with 4 measures and a first measure of
    // 8, score measure 13 gives (13 - 8) % 4 = 1. The subtraction is done in 64 bits so that it
    // cannot overflow.
    m_nScanMeasure = static_cast<std::int32_t>((std::int64_t(nScoreMeasure) - m_nFirstMeasure) % nMeasures);
    m_nScanPos = 0;
}

// The pointer refers into the event list and holds only until that list is changed.
const CDrumEvent* CDrumData::GetNext()
{
    while (m_nScanPos < m_events.size()) {
        const CDrumEvent& event = m_events[m_nScanPos++];
        // The value -1, which the scan measure has before the first InitScan, lets every event
        // through.
        if (m_nScanMeasure == -1 || event.m_nMeasure == m_nScanMeasure)
            return &event;
    }
    return nullptr;
}

CString CDrumData::ToString() const
{
    CString str;
    // Measures count from 0 inside and are shown from 1, so 4 to 7 appears as 5 to 8. The open end
    // is shown as dots.
    if (m_nLastMeasure == kOpenEnd)
        str.Format("%3i - ...\t%s", int(std::int64_t(m_nFirstMeasure) + 1), m_strName.GetString());
    else
        str.Format("%3i - %-3i\t%s", int(std::int64_t(m_nFirstMeasure) + 1), int(std::int64_t(m_nLastMeasure) + 1),
                   m_strName.GetString());
    return str;
}

} // namespace vq
