/*
 * Holds a library of guitar chord records in an array and compares, searches, sorts, loads and
 * saves them. Comparison is layered: a label covers root, kind, degree, addition and bass, a
 * diagram covers the fretboard, and the sort places the primary fretboard between the two. The
 * searches scan the array from front to back, so they work whether or not Sort has run. Records
 * are in the machine's byte order in memory and little-endian in the file. LoadLibraryA tries the
 * user's file and turns to the built-in library only when Load gives -1.
 */
#include "Score/Setup/GuchLibrary.h"

#include "Mac/MacMFC/FileTools.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Score/ScoreLogging.h"
#include "Score/Setup/WholeFileWriter.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <QtCore/QChar>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace vq {

namespace {

// Larger than any library a user collects (over a million records); a bigger file is not
// read into memory.
constexpr qint64 kGuchLibraryMaxFileSize = 64 * 1024 * 1024;

int Sign(int n)
{
    return (n > 0) - (n < 0);
}

// A text field up to its zero byte, never past the field: a record read from a file may
// fill the field to its end.
template <std::size_t N>
std::string_view Field(const char (&field)[N])
{
    const void* pEnd = std::memchr(field, 0, N);
    return std::string_view(field, pEnd ? static_cast<const char*>(pEnd) - field : N);
}

// The long form of a chord kind, as the chord symbol writes it.
std::string_view LongKind(std::string_view kind)
{
    // Letter case decides here: "M" is major and "m" is minor. Other kinds pass unchanged, and an
    // empty kind stays empty; CompareLabels deals with that case.
    if (kind == "M" || kind == "ma" || kind == "maj")
        return "maj";
    if (kind == "m" || kind == "mi" || kind == "min")
        return "min";
    return kind;
}

int CompareBytes(std::string_view a, std::string_view b)
{
    return Sign(a.compare(b));
}

int CompareIgnoringCase(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast keeps bytes above 127 from turning into negative numbers. Folding is done byte
        // by byte, so "ADD9" equals "add9", and when one text begins the other, the shorter comes
        // first.
        const int ca = QChar::toLower(static_cast<unsigned char>(a[i]));
        const int cb = QChar::toLower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return Sign(ca - cb);
    }
    return Sign(static_cast<int>(a.size()) - static_cast<int>(b.size()));
}

// A null pointer sorts after a record, and two nulls are equal. bDone separates that final 0 from
// the 0 that means both records are there and must still be compared.
int CompareNulls(const void* a, const void* b, bool& bDone)
{
    bDone = a == nullptr || b == nullptr;
    if (!bDone)
        return 0;
    return (a == nullptr) - (b == nullptr);
}

const CGuitarChunkData& Record(const void* p)
{
    return *static_cast<const CGuitarChunkData*>(p);
}

int CompareDiagrams(const CGuitarChunkData& a, const CGuitarChunkData& b)
{
    if (a.GetFirstFret() != b.GetFirstFret())
        return Sign(a.GetFirstFret() - b.GetFirstFret());
    if (a.GetStringCount() != b.GetStringCount())
        return Sign(a.GetStringCount() - b.GetStringCount());
    if (a.GetFretLines() != b.GetFretLines())
        return Sign(a.GetFretLines() - b.GetFretLines());
    // The string counts are equal by now, so a's count serves both. Words beyond that count do not
    // affect the result.
    for (int i = 0; i < a.GetStringCount(); ++i) {
        if (a.strings[i] != b.strings[i])
            return a.strings[i] < b.strings[i] ? -1 : 1;
    }
    return 0;
}

CGuitarChunkData RecordFromBytes(const char* p)
{
    CGuitarChunkData r;
    // Copying the bytes avoids reading a record through a pointer that may not be aligned for it.
    // The caller must make sure a whole record lies at p.
    std::memcpy(&r, p, sizeof r);
    for (std::uint16_t& w : r.strings)
        w = qFromLittleEndian(w);
    return r;
}

void AppendRecord(QByteArray& out, const CGuitarChunkData& record)
{
    // The swap is done on a copy, so saving leaves the library's own records in the machine's
    // order.
    CGuitarChunkData r = record;
    for (std::uint16_t& w : r.strings)
        w = qToLittleEndian(w);
    out.append(reinterpret_cast<const char*>(&r), sizeof r);
}

void AppendInt32(QByteArray& out, qint32 n)
{
    char bytes[4];
    qToLittleEndian(n, bytes);
    out.append(bytes, 4);
}

} // namespace

// Compares the top two bits first, then the whole byte. 0x45 against 0x03 gives 1 - 0 = 1, while
// 0x45 against 0x42 gives 3. The size of the result varies, so CompareLabels reduces it with Sign.
int CompareRoots(unsigned char a, unsigned char b)
{
    const int accA = a >> 6;
    const int accB = b >> 6;
    if (accA != accB)
        return accA - accB;
    return static_cast<int>(a) - static_cast<int>(b);
}

// Gives back the index, or -1 for a bad index or a null pointer, in which case *pChunk is not
// touched.
int CGuchLibrary::GetAt(int nIndex, CGuitarChunkData* pChunk) const
{
    if (nIndex < 0 || nIndex >= GetSize() || pChunk == nullptr)
        return -1;
    *pChunk = CArray::GetAt(nIndex);
    return nIndex;
}

int CGuchLibrary::SetAt(int nIndex, const CGuitarChunkData* pChunk)
{
    if (nIndex < 0 || nIndex >= GetSize() || pChunk == nullptr)
        return -1;
    CArray::SetAt(nIndex, *pChunk);
    return nIndex;
}

int CGuchLibrary::InsertAt(int nIndex, const CGuitarChunkData* pChunk)
{
    // An index equal to the size is allowed and appends, unlike in GetAt and SetAt.
    if (nIndex < 0 || nIndex > GetSize() || pChunk == nullptr)
        return -1;
    const CGuitarChunkData copy = *pChunk; // the record may lie inside this library
    CArray::InsertAt(nIndex, copy);
    return nIndex;
}

int CGuchLibrary::Add(const CGuitarChunkData* pChunk)
{
    if (pChunk == nullptr)
        return -1;
    // The record may lie in this array, whose storage can move as it grows, so it is copied first.
    const CGuitarChunkData copy = *pChunk;
    return CArray::Add(copy);
}

// The first difference decides, in the order root, kind, degree, addition, bass. Only the addition
// ignores letter case. A result of 0 means the same chord name, whatever the fretboards look like.
int CGuchLibrary::CompareLabels(const void* pa, const void* pb)
{
    bool bDone = false;
    const int nNull = CompareNulls(pa, pb, bDone);
    if (bDone)
        return nNull;
    const CGuitarChunkData& a = Record(pa);
    const CGuitarChunkData& b = Record(pb);

    if (const int n = CompareRoots(a.root, b.root))
        return Sign(n);

    const std::string_view kindA = LongKind(Field(a.kind));
    const std::string_view kindB = LongKind(Field(b.kind));
    const bool bPlain =
        Field(a.degree).empty() && Field(a.addition).empty() && Field(b.degree).empty() && Field(b.addition).empty();
    const auto isMajor = [](std::string_view k) { return k.empty() || k == "maj"; };
    // Without degrees and additions on either side, an empty kind and "maj" both mean the plain
    // major chord, so "" and "M" count as equal. Once either record has a degree or an addition,
    // the kinds are compared as they stand.
    if (!(bPlain && isMajor(kindA) && isMajor(kindB))) {
        if (const int n = CompareBytes(kindA, kindB))
            return n;
    }
    if (const int n = CompareBytes(Field(a.degree), Field(b.degree)))
        return n;
    if (const int n = CompareIgnoringCase(Field(a.addition), Field(b.addition)))
        return n;
    return Sign(CompareRoots(a.bass, b.bass));
}

int CGuchLibrary::CompareFretboards(const void* pa, const void* pb)
{
    bool bDone = false;
    const int nNull = CompareNulls(pa, pb, bDone);
    if (bDone)
        return nNull;
    return CompareDiagrams(Record(pa), Record(pb));
}

// Gives 0 only for the same label and the same diagram. The primary mark is not consulted, so
// FindChord finds a chord whether it is marked or not.
int CGuchLibrary::CompareChords(const void* pa, const void* pb)
{
    if (const int n = CompareLabels(pa, pb))
        return n;
    return CompareFretboards(pa, pb);
}

int CGuchLibrary::CompareChordsPrim(const void* pa, const void* pb)
{
    if (const int n = CompareLabels(pa, pb))
        return n;
    // Equal labels with a null here mean that both are null, since a single null has already given
    // a nonzero result.
    if (pa == nullptr || pb == nullptr)
        return 0;
    const bool bPrimA = Record(pa).IsPrimary();
    const bool bPrimB = Record(pb).IsPrimary();
    // Within one label the primary fretboard comes first, ahead of the order of the diagrams.
    if (bPrimA != bPrimB)
        return bPrimA ? -1 : 1;
    return CompareDiagrams(Record(pa), Record(pb));
}

// Records change places, so indices obtained before the call may point to other chords afterwards.
// qsort does not promise to keep the order of records that compare equal.
void CGuchLibrary::Sort()
{
    if (IsEmpty())
        return;
    std::qsort(GetData(), static_cast<std::size_t>(GetSize()), sizeof(CGuitarChunkData), &CompareChordsPrim);
}

int CGuchLibrary::FindChord(const CGuitarChunkData* pChunk) const
{
    if (pChunk == nullptr)
        return -1;
    for (int i = 0; i < GetSize(); ++i) {
        if (CompareChords(&CArray::GetAt(i), pChunk) == 0)
            return i;
    }
    return -1;
}

int CGuchLibrary::FindLabel(const CGuitarChunkData* pChunk, int nStart) const
{
    if (pChunk == nullptr)
        return -1;
    // A negative start means the beginning. To go through all fretboards of a label, call again
    // with the last result plus one until -1 comes back.
    for (int i = std::max(nStart, 0); i < GetSize(); ++i) {
        if (CompareLabels(&CArray::GetAt(i), pChunk) == 0)
            return i;
    }
    return -1;
}

// nIndex goes in as a position in the library and comes out as the zero-based place among the
// records of the same label. For labels C, D, C, C and index 2, the result is 3 and nIndex becomes
// 1. A bad index becomes -1 with a count of 0.
int CGuchLibrary::CountFretboards(int& nIndex) const
{
    if (nIndex < 0 || nIndex >= GetSize()) {
        nIndex = -1;
        return 0;
    }
    const CGuitarChunkData& label = CArray::GetAt(nIndex);
    int nCount = 0;
    int nOrdinal = 0;
    for (int i = 0; i < GetSize(); ++i) {
        if (CompareLabels(&CArray::GetAt(i), &label) != 0)
            continue;
        // Must come before the count goes up, so that the first fretboard of a label has place 0.
        if (i == nIndex)
            nOrdinal = nCount;
        ++nCount;
    }
    nIndex = nOrdinal;
    return nCount;
}

// Leaves exactly one primary fretboard for the label by marking the chosen record and clearing the
// mark on the others. Records of other labels are not changed. The result is the number of
// fretboards with the label, or 0 for a bad index.
int CGuchLibrary::SetPrimaryFretboard(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetSize())
        return 0;
    const CGuitarChunkData label = CArray::GetAt(nIndex);
    int nCount = 0;
    for (int i = 0; i < GetSize(); ++i) {
        CGuitarChunkData& r = ElementAt(i);
        if (CompareLabels(&r, &label) != 0)
            continue;
        ++nCount;
        if (i == nIndex)
            r.position |= CGuitarChunkData::kPrimary;
        else
            r.position &= static_cast<unsigned char>(~CGuitarChunkData::kPrimary);
    }
    return nCount;
}

// Moves the barre fret of each string word that starts a barre by one: down for a negative
// direction, up otherwise. It stops at 0 and at the last fret line, so with five lines a 4 stays
// 4. The result is the library's size, not the number of words changed.
int CGuchLibrary::ShiftTies(int nDirection)
{
    for (int i = 0; i < GetSize(); ++i) {
        CGuitarChunkData& r = ElementAt(i);
        for (int s = 0; s < r.GetStringCount(); ++s) {
            std::uint16_t& w = r.strings[s];
            if ((w & CGuitarChunkData::kBarreStart) == 0)
                continue;
            int nFret = (w >> CGuitarChunkData::kBarreFretShift) & 0x0f;
            if (nDirection < 0) {
                if (nFret > 0)
                    --nFret;
            } else if (nFret < r.GetFretLines() - 1) {
                ++nFret;
            }
            // The mask clears the four fret bits before the new value goes in: 0x0300 moved down
            // becomes 0x0200. Mask and shift describe the same bits and must change together.
            w = static_cast<std::uint16_t>((w & ~0x0f00) | (nFret << CGuitarChunkData::kBarreFretShift));
        }
    }
    return GetSize();
}

// The result is the length of the path, so 0 tells LoadLibraryA that there is no user path to try.
int CGuchLibrary::GenerateLibFileName(CString& strPath)
{
    strPath = GetDefaultUserDir("VelzaQuorn.GCL");
    return strPath.GetLength();
}

int CGuchLibrary::GenerateDefaultLibFileName(CString& strPath)
{
    // A path starting with ":/" names a Qt resource built into the program, which can be read but
    // not written.
    strPath = ":/chords.dat";
    return strPath.GetLength();
}

// Gives the number of records, 0 for an empty library, or -1 when the file cannot be used, and
// then the records already held stay. Only a wrong mark or version shows a message here.
int CGuchLibrary::Load(const char* pszPath)
{
    QByteArray bytes;
    QFile file(QString::fromUtf8(pszPath ? pszPath : ""));
    if (file.open(QIODevice::ReadOnly)) {
        if (file.size() <= kGuchLibraryMaxFileSize)
            bytes = file.read(kGuchLibraryMaxFileSize + 1);
        else
            qCWarning(lcScore) << "chord library too large to read:" << file.fileName();
    }
    if (bytes.size() < kHeaderSize || bytes.size() > kGuchLibraryMaxFileSize)
        return -1;

    const char* p = bytes.constData();
    const qint32 nVersion = qFromLittleEndian<qint32>(p + 4);
    if (std::memcmp(p, kMagic, sizeof kMagic) != 0 || nVersion < 0 || nVersion > kVersion) {
        AfxMessageBox(kIdsNotChordLibrary, kMbIconExclamation | kMbOk);
        return -1;
    }

    // A count the bytes cannot hold, negative ones included, is a short file: checked before
    // anything is allocated.
    const qint64 nCount = qFromLittleEndian<qint32>(p + 8);
    const qint64 nLeft = bytes.size() - kHeaderSize;
    const int nRecordSize = nVersion == kVersion ? kRecordSize : kOldRecordSize;
    // The count is held in 64 bits, so the product cannot overflow. A short file empties the
    // library and gives 0, not -1, so LoadLibraryA does not turn to the default library for it.
    if (nCount <= 0 || nCount * nRecordSize > nLeft) {
        if (nCount != 0)
            qCWarning(lcScore) << "chord library shorter than its count" << nCount << ":" << file.fileName();
        RemoveAll();
        return 0;
    }

    SetSize(static_cast<int>(nCount));
    for (int i = 0; i < nCount; ++i) {
        const char* pRecord = p + kHeaderSize + qint64(i) * nRecordSize;
        if (nVersion != kVersion)
            pRecord += kOldRecordSkip;
        // Older records carry extra bytes in front, skipped above, and the rest is read in the
        // current layout.
        ElementAt(i) = RecordFromBytes(pRecord);
    }
    // The oldest files counted barre frets one higher.
    if (nVersion < 2)
        ShiftTies(-1);
    return GetSize();
}

// Writes the current version, whatever version the records were loaded from. The result is 0 on
// success and -1 on failure, not a count as in Load.
int CGuchLibrary::Save(const char* pszPath) const
{
    QByteArray bytes;
    bytes.reserve(kHeaderSize + GetSize() * kRecordSize);
    bytes.append(kMagic, sizeof kMagic);
    AppendInt32(bytes, kVersion);
    AppendInt32(bytes, GetSize());
    for (int i = 0; i < GetSize(); ++i)
        AppendRecord(bytes, CArray::GetAt(i));

    // A failed save leaves the user's library file as it was; the caller keeps the records.
    return WriteWholeFile(QString::fromUtf8(pszPath ? pszPath : ""), bytes) ? 0 : -1;
}

int CGuchLibrary::LoadDefaultLibrary()
{
    CString strPath;
    GenerateDefaultLibFileName(strPath);
    const int nCount = Load(strPath);
    if (nCount == -1)
        AfxMessageBox(kIdsCantLoadResource, kMbIconExclamation | kMbOk);
    return nCount;
}

int CGuchLibrary::LoadLibraryA()
{
    CString strPath;
    if (GenerateLibFileName(strPath) == 0)
        return LoadDefaultLibrary();
    const int nCount = Load(strPath);
    // Only -1 leads to the default library; a user file that holds no chords stays an empty
    // library.
    return nCount == -1 ? LoadDefaultLibrary() : nCount;
}

} // namespace vq
