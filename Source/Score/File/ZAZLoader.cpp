#include "Score/File/ZAZLoader.h"

#include "Score/File/LoadIDLists.h"
#include "Score/File/ZAZSaver.h"
#include "Score/ScoreLogging.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vq {

namespace {

bool IsLatin1(CEncodingConversion::Encoding enc)
{
    return enc == CEncodingConversion::kLatin1;
}

// The longest prefix of at most nMax bytes that ends on a character boundary of UTF-8 text. A
// character has at most four bytes, so at most three continuation bytes are given back.
size_t Utf8CutLength(const char* pText, size_t nLength, size_t nMax)
{
    if (nLength <= nMax)
        return nLength;
    size_t cut = nMax;
    for (int back = 0; back < 3 && cut > 0; ++back) {
        if ((static_cast<unsigned char>(pText[cut]) & 0xC0) != 0x80)
            break;
        --cut;
    }
    if ((static_cast<unsigned char>(pText[cut]) & 0xC0) == 0x80)
        return nMax; // not UTF-8 after all: nothing to keep together
    return cut;
}

// nBytes is 1, 2, 4 or 8. The number is loaded, turned around and stored whole: a byte at a
// time, a number read back at once (a slot id tested as it is stored) waited for the bytes'
// stores to reach it.
template <std::endian STORED>
void StoreNative(const uint8_t* pStored, void* pDest, int nBytes)
{
    const auto nCount = static_cast<size_t>(nBytes);
    if constexpr (STORED == std::endian::native) {
        std::memcpy(pDest, pStored, nCount);
    } else {
        uint64_t value = 0;
        std::memcpy(&value, pStored, nCount);
        value = __builtin_bswap64(value);
        // The number's bytes now end the word on a little-endian machine, begin it on a big-endian one.
        const size_t nShift = 64 - 8 * nCount;
        value = std::endian::native == std::endian::little ? value >> nShift : value << nShift;
        std::memcpy(pDest, &value, nCount);
    }
}

constexpr const char* kInvalidSaver = "the memory stream it was made from is not valid";

bool IsNumberSize(int nBytes)
{
    return nBytes == 1 || nBytes == 2 || nBytes == 4 || nBytes == 8;
}

} // namespace

CZAZLoader::CZAZLoader(const CString& strPath, CDocument* pDocument) : m_strPath(strPath), m_pDocument(pDocument) {}

CZAZLoader::CZAZLoader(const CZAZSaver& saver, CDocument* pDocument)
    : CZAZLoader(saver.IsValid() ? saver.CopyBuffer() : std::vector<uint8_t>(), pDocument)
{
    // What a failed writer holds cannot be read back as it was meant.
    if (!saver.IsValid())
        SetFailed(kInvalidSaver);
}

CZAZLoader::CZAZLoader(CZAZSaver&& saver, CDocument* pDocument)
    : CZAZLoader(saver.IsValid() ? saver.TakeBuffer() : std::vector<uint8_t>(), pDocument)
{
    if (!saver.IsValid())
        SetFailed(kInvalidSaver);
}

CZAZLoader::CZAZLoader(std::vector<uint8_t> bytes, CDocument* pDocument)
    : m_pDocument(pDocument), m_nTag(CZAZSaver::kMagic), m_nVersion(CZAZSaver::kVersion)
{
    m_bytes = std::move(bytes);
    m_pWindow = m_bytes.data();
    m_nWindowSize = m_nLength = m_nRecordEnd = m_bytes.size();
}

CZAZLoader::CZAZLoader(InPlace, std::span<const uint8_t> bytes, CDocument* pDocument)
    : m_pWindow(bytes.data()), m_nWindowSize(bytes.size()), m_nLength(bytes.size()), m_pDocument(pDocument),
      m_nTag(CZAZSaver::kMagic), m_nVersion(CZAZSaver::kVersion)
{
    m_nRecordEnd = m_nLength;
}

CZAZLoader::~CZAZLoader()
{
    Reset();
}

void CZAZLoader::Reset()
{
    if (m_nFile >= 0)
        ::close(m_nFile);
    m_nFile = -1;
    std::vector<uint8_t>().swap(m_bytes);
    m_pWindow = nullptr;
    m_nWindowAt = 0;
    m_nWindowSize = 0;
    m_nLength = 0;
    m_nCursor = 0;
    m_nRecordEnd = 0;
}

void CZAZLoader::ReleaseBytes()
{
    Reset();
}

void CZAZLoader::SetFailed(const char* pszReason)
{
    if (m_bFailed)
        return;
    m_bFailed = true;
    qCWarning(lcScore, "ZAZ stream \"%s\" is damaged at byte %zu: %s", m_strPath.GetString(), m_nCursor, pszReason);
}

bool CZAZLoader::LoadFromDisk()
{
    Reset();
    if (m_strPath.GetLength() > 0 && m_strPath[0] == ':') {
        QFile resource(static_cast<QString>(m_strPath));
        if (resource.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = resource.readAll();
            m_bytes.assign(reinterpret_cast<const uint8_t*>(bytes.constData()),
                           reinterpret_cast<const uint8_t*>(bytes.constData()) + bytes.size());
        }
        m_pWindow = m_bytes.data();
        m_nWindowSize = m_nLength = m_nRecordEnd = m_bytes.size();
        return true;
    }
    const int file = ::open(m_strPath.GetString(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    // A regular file is read where the cursor goes, up to the size it has now: its bytes are
    // never all in memory at once.
    struct stat info = {};
    if (fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        m_nFile = file;
        m_nLength = m_nRecordEnd = static_cast<size_t>(info.st_size);
        return true;
    }
    // One that tells no size is read whole, in chunks.
    uint8_t chunk[65536];
    bool bOk = true;
    for (;;) {
        const ssize_t got = ::read(file, chunk, sizeof(chunk));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            bOk = got == 0;
            break;
        }
        m_bytes.insert(m_bytes.end(), chunk, chunk + got);
    }
    ::close(file);
    if (!bOk) {
        // Half a file is no score.
        qCWarning(lcScore, "Reading \"%s\" failed part-way", m_strPath.GetString());
        Reset();
        return false;
    }
    m_pWindow = m_bytes.data();
    m_nWindowSize = m_nLength = m_nRecordEnd = m_bytes.size();
    return true;
}

bool CZAZLoader::Cover(size_t nPos, size_t nCount)
{
    const size_t nInWindow = nPos - m_nWindowAt;
    if (nPos >= m_nWindowAt && nInWindow <= m_nWindowSize && nCount <= m_nWindowSize - nInWindow)
        return true;
    if (m_nFile < 0)
        return false;
    // A window starts at the first byte asked for and holds at least all of them: a field of a
    // record is never longer than its record's 64 KiB, so a longer request is for a damaged
    // stream's read and still no longer than the file.
    const size_t nWanted = std::min(std::max(kWindowBytes, nCount), m_nLength - nPos);
    if (m_bytes.size() < nWanted)
        m_bytes.resize(nWanted);
    size_t nRead = 0;
    while (nRead < nWanted) {
        const ssize_t got = ::pread(m_nFile, m_bytes.data() + nRead, nWanted - nRead, static_cast<off_t>(nPos + nRead));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        nRead += static_cast<size_t>(got);
    }
    m_pWindow = m_bytes.data();
    m_nWindowAt = nPos;
    m_nWindowSize = nRead;
    if (nRead < nCount) {
        qCWarning(lcScore, "Reading \"%s\" failed part-way", m_strPath.GetString());
        return false;
    }
    return true;
}

const uint8_t* CZAZLoader::Take(size_t nCount)
{
    if (nCount > GetBytesLeft()) {
        SetFailed("a field reaches past the end of the stream");
        m_nCursor = m_nLength;
        return nullptr;
    }
    if (!Cover(m_nCursor, nCount)) {
        SetFailed("the file could not be read to its end");
        m_nCursor = m_nLength;
        return nullptr;
    }
    const uint8_t* bytes = m_pWindow + (m_nCursor - m_nWindowAt);
    m_nCursor += nCount;
    return bytes;
}

bool CZAZLoader::LoadHeader()
{
    if (GetBytesLeft() < 6) {
        SetFailed("the stream is too short for a header");
        m_nCursor = m_nLength;
        return false;
    }
    uint32_t tag = 0;
    uint16_t version = 0;
    GetNumber(tag);
    GetNumber(version);
    m_nTag = tag;
    m_nVersion = version;
    return true;
}

template <std::endian STORED>
void CZAZLoader::ReadNumber(void* pDest, int nBytes)
{
    if (!IsNumberSize(nBytes)) {
        SetFailed("a number of an unknown size was asked for");
        return;
    }
    const uint8_t* bytes = Take(static_cast<size_t>(nBytes));
    if (!bytes) {
        std::memset(pDest, 0, static_cast<size_t>(nBytes));
        return;
    }
    StoreNative<STORED>(bytes, pDest, nBytes);
}

template <std::endian STORED>
void CZAZLoader::ReadNumberFromPos(void* pDest, size_t nPos, int nBytes)
{
    if (!IsNumberSize(nBytes) || nPos > m_nLength || static_cast<size_t>(nBytes) > m_nLength - nPos
        || !Cover(nPos, static_cast<size_t>(nBytes))) {
        SetFailed("a number was asked for outside the stream");
        if (IsNumberSize(nBytes))
            std::memset(pDest, 0, static_cast<size_t>(nBytes));
        return;
    }
    StoreNative<STORED>(m_pWindow + (nPos - m_nWindowAt), pDest, nBytes);
}

void CZAZLoader::GetNumber(void* pDest, int nBytes)
{
    ReadNumber<std::endian::big>(pDest, nBytes);
}

void CZAZLoader::GetInvNumber(void* pDest, int nBytes)
{
    ReadNumber<std::endian::little>(pDest, nBytes);
}

void CZAZLoader::GetNumberFromPos(void* pDest, size_t nPos, int nBytes)
{
    ReadNumberFromPos<std::endian::big>(pDest, nPos, nBytes);
}

void CZAZLoader::GetInvNumberFromPos(void* pDest, size_t nPos, int nBytes)
{
    ReadNumberFromPos<std::endian::little>(pDest, nPos, nBytes);
}

template <class Ids>
void CZAZLoader::ReadIDList(Ids& ids)
{
    uint16_t count = 0;
    GetNumber(count);
    if (static_cast<size_t>(count) * 4 > GetBytesLeft()) {
        Take(static_cast<size_t>(count) * 4);
        ids.clear();
        return;
    }
    ids.resize(count);
    if (count == 0)
        return;
    // Taken at once and turned around in a loop: read one by one, each id paid for a bounds
    // check and a window test of its own.
    const uint8_t* bytes = Take(static_cast<size_t>(count) * 4);
    uint32_t* pIDs = ids.data();
    for (size_t i = 0; i < count; ++i) {
        if (bytes)
            StoreNative<std::endian::big>(bytes + 4 * i, &pIDs[i], 4);
        else
            pIDs[i] = 0;
    }
}

void CZAZLoader::LoadIDList(std::vector<uint32_t>& ids)
{
    ReadIDList(ids);
}

void CZAZLoader::LoadIDList(CLoadIDList ids)
{
    ReadIDList(ids);
}

void CZAZLoader::LoadSlotIDs(CLoadIDList ids, size_t nSlots, bool bCounted)
{
    nSlots = std::min(nSlots, kMaxSlots);
    size_t nCount = nSlots;
    if (bCounted) {
        uint16_t count = 0;
        GetNumber(count);
        nCount = count;
        // As a list of ids: one longer than the stream fails it at its count.
        if (nCount * 4 > GetBytesLeft()) {
            Take(nCount * 4);
            ids.clear();
            return;
        }
    }
    uint32_t slotIDs[kMaxSlots] = {};
    size_t nKept = 0;
    const size_t nRead = std::min(nCount, nSlots);
    if (const uint8_t* bytes = nRead == 0 || m_bFailed ? nullptr : Take(nRead * 4)) {
        for (size_t i = 0; i < nRead; ++i) {
            StoreNative<std::endian::big>(bytes + 4 * i, &slotIDs[i], 4);
            if (slotIDs[i] != 0)
                nKept = i + 1;
        }
    }
    // What a counted list holds beyond the slots is skipped; a list cut short fails the stream.
    if (nCount > nSlots)
        Take((nCount - nSlots) * 4);
    ids.resize(m_bFailed ? 0 : nKept);
    if (!m_bFailed)
        std::copy(slotIDs, slotIDs + nKept, ids.begin());
}

std::string CZAZLoader::ReadStoredText(CEncodingConversion::Encoding& stored)
{
    stored = CEncodingConversion::kLatin1;
    if (m_nVersion >= kEncodingByteVersion) {
        uint8_t encoding = 0;
        GetNumber(encoding);
        stored = encoding;
    }
    uint16_t length = 0;
    GetNumber(length);
    const size_t kept = KeepInRecord(length);
    const uint8_t* bytes = Take(kept);
    if (!bytes)
        return std::string();
    return std::string(reinterpret_cast<const char*>(bytes), kept);
}

size_t CZAZLoader::KeepInRecord(size_t nCount) const
{
    // The last record ends with the stream, where a longer field fails the stream instead.
    const size_t nLeft = m_nRecordEnd > m_nCursor ? m_nRecordEnd - m_nCursor : 0;
    if (m_nRecordEnd >= m_nLength || nCount <= nLeft)
        return nCount;
    qCWarning(lcScore, "ZAZ stream \"%s\": a field of %zu bytes at byte %zu is cut at its record's end",
              m_strPath.GetString(), nCount, m_nCursor);
    return nLeft;
}

std::string CZAZLoader::GetString(CEncodingConversion::Encoding enc)
{
    CEncodingConversion::Encoding stored;
    std::string text = ReadStoredText(stored);
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    if (stored == enc)
        return text;
    std::string converted;
    CEncodingConversion::Convert(text, stored, converted, enc);
    return converted;
}

CString CZAZLoader::GetStringMFC(CEncodingConversion::Encoding enc)
{
    const std::string text = GetString(enc);
    return CString(text.data(), static_cast<int>(text.size()));
}

void CZAZLoader::GetString(char* pArray, size_t nSize, CEncodingConversion::Encoding enc)
{
    CEncodingConversion::Encoding stored;
    std::string text = ReadStoredText(stored);
    if (nSize == 0)
        return;
    if (stored != enc) {
        const size_t nul = text.find('\0');
        if (nul != std::string::npos)
            text.resize(nul);
        std::string converted;
        CEncodingConversion::Convert(text, stored, converted, enc);
        const size_t kept = IsLatin1(enc) ? std::min(converted.size(), nSize - 1)
                                          : Utf8CutLength(converted.data(), converted.size(), nSize - 1);
        std::memcpy(pArray, converted.data(), kept);
        pArray[kept] = '\0';
        return;
    }
    // Fixed fields are stored with their zero bytes, which are copied as they are.
    const size_t copied = std::min(text.size(), nSize);
    std::memcpy(pArray, text.data(), copied);
    if (std::memchr(pArray, 0, copied))
        return;
    if (copied < nSize) {
        pArray[copied] = '\0';
        return;
    }
    const size_t kept = IsLatin1(enc) ? nSize - 1 : Utf8CutLength(pArray, nSize, nSize - 1);
    std::memset(pArray + kept, 0, nSize - kept);
}

size_t CZAZLoader::GetBuffer(void* pDest, size_t nCapacity)
{
    uint16_t count = 0;
    GetNumber(count);
    if (count > nCapacity) {
        SetFailed("a buffer is larger than the field that takes it");
        Take(count);
        return count;
    }
    const size_t kept = KeepInRecord(count);
    if (const uint8_t* bytes = Take(kept))
        std::memcpy(pDest, bytes, kept);
    return kept;
}

std::vector<uint8_t> CZAZLoader::GetBuffer()
{
    uint16_t count = 0;
    GetNumber(count);
    const size_t kept = KeepInRecord(count);
    const uint8_t* bytes = Take(kept);
    if (!bytes)
        return {};
    return std::vector<uint8_t>(bytes, bytes + kept);
}

void CZAZLoader::LoadBuffer(void* pDest, size_t nCount)
{
    const uint8_t* bytes = Take(nCount);
    if (!bytes) {
        std::memset(pDest, 0, nCount);
        return;
    }
    std::memcpy(pDest, bytes, nCount);
}

size_t CZAZLoader::CountRecordsInMemory() const
{
    if (m_nFile >= 0 || m_nWindowAt != 0 || m_nWindowSize != m_nLength)
        return 0;
    size_t nCount = 0;
    for (size_t at = m_nCursor; m_nLength - at >= kRecordHeaderSize; ++nCount) {
        const size_t length = (size_t{m_pWindow[at + 4]} << 8) | m_pWindow[at + 5];
        if (length < kRecordHeaderSize)
            break;
        if (length > m_nLength - at)
            return nCount + 1;
        at += length;
    }
    return nCount;
}

bool CZAZLoader::CheckRecordEnd()
{
    if (m_nCursor > m_nRecordEnd)
        SetFailed("a record is shorter than its fields");
    return !m_bFailed;
}

} // namespace vq
