#include "Score/File/ZAZLoader.h"

#include "Score/File/LoadIDLists.h"
#include "Score/File/ZAZSaver.h"
#include "Score/ScoreLogging.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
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

template <std::endian STORED>
void StoreNative(const uint8_t* pStored, void* pDest, int nBytes)
{
    auto* dest = static_cast<uint8_t*>(pDest);
    constexpr bool bReverse = STORED != std::endian::native;
    for (int i = 0; i < nBytes; ++i)
        dest[i] = pStored[bReverse ? nBytes - 1 - i : i];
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
    : m_data(std::move(bytes)), m_pDocument(pDocument), m_nTag(CZAZSaver::kMagic), m_nVersion(CZAZSaver::kVersion)
{
    m_nRecordEnd = m_data.size();
}

void CZAZLoader::ReleaseBytes()
{
    std::vector<uint8_t>().swap(m_data);
    m_nCursor = 0;
    m_nRecordEnd = 0;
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
    m_data.clear();
    m_nCursor = 0;
    m_nRecordEnd = 0;
    if (m_strPath.GetLength() > 0 && m_strPath[0] == ':') {
        QFile resource(static_cast<QString>(m_strPath));
        if (resource.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = resource.readAll();
            m_data.assign(reinterpret_cast<const uint8_t*>(bytes.constData()),
                          reinterpret_cast<const uint8_t*>(bytes.constData()) + bytes.size());
        }
        m_nRecordEnd = m_data.size();
        return true;
    }
    FILE* file = std::fopen(m_strPath.GetString(), "rb");
    if (!file)
        return false;
    // A file is read at its size in one go; what a file that grew meanwhile holds beyond it,
    // or one that tells no size, follows in chunks.
    struct stat info = {};
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        m_data.resize(static_cast<size_t>(info.st_size));
        m_data.resize(std::fread(m_data.data(), 1, m_data.size(), file));
    }
    uint8_t chunk[65536];
    bool bOk = !std::ferror(file);
    while (bOk && !std::feof(file)) {
        const size_t got = std::fread(chunk, 1, sizeof(chunk), file);
        m_data.insert(m_data.end(), chunk, chunk + got);
        if (got < sizeof(chunk)) {
            bOk = !std::ferror(file);
            break;
        }
    }
    std::fclose(file);
    if (!bOk) {
        // Half a file is no score.
        qCWarning(lcScore, "Reading \"%s\" failed part-way", m_strPath.GetString());
        m_data.clear();
        return false;
    }
    m_nRecordEnd = m_data.size();
    return true;
}

const uint8_t* CZAZLoader::Take(size_t nCount)
{
    if (nCount > GetBytesLeft()) {
        SetFailed("a field reaches past the end of the stream");
        m_nCursor = m_data.size();
        return nullptr;
    }
    const uint8_t* bytes = m_data.data() + m_nCursor;
    m_nCursor += nCount;
    return bytes;
}

bool CZAZLoader::LoadHeader()
{
    if (GetBytesLeft() < 6) {
        SetFailed("the stream is too short for a header");
        m_nCursor = m_data.size();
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
    if (!IsNumberSize(nBytes) || nPos > m_data.size() || static_cast<size_t>(nBytes) > m_data.size() - nPos) {
        SetFailed("a number was asked for outside the stream");
        if (IsNumberSize(nBytes))
            std::memset(pDest, 0, static_cast<size_t>(nBytes));
        return;
    }
    StoreNative<STORED>(m_data.data() + nPos, pDest, nBytes);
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
    for (uint32_t& id : ids)
        GetNumber(id);
}

void CZAZLoader::LoadIDList(std::vector<uint32_t>& ids)
{
    ReadIDList(ids);
}

void CZAZLoader::LoadIDList(CLoadIDList& ids)
{
    ReadIDList(ids);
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
    const uint8_t* bytes = Take(length);
    if (!bytes)
        return std::string();
    return std::string(reinterpret_cast<const char*>(bytes), length);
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
    if (const uint8_t* bytes = Take(count))
        std::memcpy(pDest, bytes, count);
    return count;
}

std::vector<uint8_t> CZAZLoader::GetBuffer()
{
    uint16_t count = 0;
    GetNumber(count);
    const uint8_t* bytes = Take(count);
    if (!bytes)
        return {};
    return std::vector<uint8_t>(bytes, bytes + count);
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

bool CZAZLoader::CheckRecordEnd()
{
    if (m_nCursor > m_nRecordEnd)
        SetFailed("a record is shorter than its fields");
    return !m_bFailed;
}

} // namespace vq
