/*
 * Holds a MIDI file's bytes in memory and moves one shared position through them for both reading
 * and writing. Reads go through m_pData, which points either at the owned buffer or at borrowed
 * bytes, while writes land only in the owned buffer. The typed writers end in WriteBytes, which
 * asks SpaceAfterPointer for room, and that in turn calls Realloc to grow the data or to take a
 * private copy of borrowed bytes. Loading and saving ignore the position: they transfer the data
 * from its start to its length.
 */
#include "MIDI/File/MidiFileHelper.h"

#include "Score/ScoreLogging.h"
#include "Score/Setup/WholeFileWriter.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace vq {

namespace {

// Length, position and capacity are 32-bit signed, so no buffer may grow past this.
constexpr int64_t kMaxSize = std::numeric_limits<int32_t>::max();
// A quantity of the file format never takes more bytes than this.
constexpr int kMaxVariableLengthBytes = 4;

struct FileCloser
{
    // unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

CMidiFileHelper::CMidiFileHelper(int n, const uint8_t* pData)
{
    Realloc(n);
    if (pData != nullptr && m_nLength > 0)
        std::memcpy(m_pBuffer.get(), pData, static_cast<size_t>(m_nLength));
}

CMidiFileHelper::CMidiFileHelper(InPlace, int n, const uint8_t* pData)
{
    if (pData == nullptr || n < 1) {
        // As the copying constructor makes it: no bytes, or n zero bytes.
        Realloc(n);
        return;
    }
    // The capacity stays 0 here, which keeps Realloc from taking its reuse branch: the first write
    // must allocate and copy.
    m_pData = pData;
    m_nLength = n;
}

CMidiFileHelper::CMidiFileHelper(const CString& strPath) : m_strPath(strPath) {}

CMidiFileHelper::~CMidiFileHelper() = default;

void CMidiFileHelper::SetError(unsigned int nID)
{
    m_strError.Format(nID);
}

bool CMidiFileHelper::ReadFile()
{
    const FilePtr pFile(std::fopen(m_strPath.GetString(), "rb"));
    if (!pFile)
        return false;
    if (std::fseek(pFile.get(), 0, SEEK_END) != 0)
        return false;
    const long nSize = std::ftell(pFile.get());
    if (nSize < 0 || nSize > kMaxSize || std::fseek(pFile.get(), 0, SEEK_SET) != 0) {
        qCWarning(lcScore) << "MIDI file cannot be held in memory:" << m_strPath.GetString();
        return false;
    }
    // Realloc gives borrowed data an owned buffer before fread writes into it. It also keeps the
    // old position, merely clamped to the new length, so a caller that wants the start has to set
    // it.
    Realloc(static_cast<int>(nSize));
    if (nSize > 0) {
        // A short read leaves the rest of the buffer zero, never stale.
        const size_t nRead = std::fread(m_pBuffer.get(), 1, static_cast<size_t>(nSize), pFile.get());
        if (nRead < static_cast<size_t>(nSize)) {
            std::memset(m_pBuffer.get() + nRead, 0, static_cast<size_t>(nSize) - nRead);
            qCWarning(lcScore) << "MIDI file read short:" << m_strPath.GetString();
        }
    }
    return true;
}

bool CMidiFileHelper::SaveFile(bool bTruncate)
{
    // A replaced file goes through a temporary sibling, so that a full disk keeps the old file
    // whole and the save reports its failure.
    if (bTruncate) {
        // fromRawData does not copy, so the data must stay unchanged until the write returns.
        const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(m_pData),
                                                         static_cast<qsizetype>(std::max(m_nLength, 0)));
        return WriteWholeFile(QString::fromUtf8(m_strPath.GetString()), bytes);
    }
    const FilePtr pFile(std::fopen(m_strPath.GetString(), "ab"));
    if (!pFile)
        return false;
    bool bWritten =
        m_nLength <= 0
        || std::fwrite(m_pData, 1, static_cast<size_t>(m_nLength), pFile.get()) == static_cast<size_t>(m_nLength);
    // Buffered bytes may fail only when flushed, and the closer discards the result of fclose. The
    // flush stands first in the condition so that it runs even after a short write.
    bWritten = std::fflush(pFile.get()) == 0 && bWritten;
    if (!bWritten)
        qCWarning(lcScore) << "MIDI file written short:" << m_strPath.GetString();
    return bWritten;
}

bool CMidiFileHelper::Realloc(int n)
{
    if (n < 1) {
        m_pBuffer.reset();
        m_pData = nullptr;
        m_nOffset = 0;
        m_nLength = 0;
        m_nCapacity = 0;
        return true;
    }
    // Reuses the allocation while the length stays between half of it and all of it. With a
    // capacity of 100, a length of 50 keeps it, 49 reallocates to exactly 49, 101 grows to 200 and
    // 300 goes straight to 300.
    if (n <= m_nCapacity && n >= m_nCapacity / 2) {
        m_nLength = n;
        m_nOffset = std::min(m_nOffset, n);
        return true;
    }
    const int32_t nNewCapacity =
        n < m_nCapacity
            ? n
            : static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(2 * int64_t(m_nCapacity), kMaxSize), n));
    // Value-initialised: bytes that grow into the data before they are written read as zero.
    std::unique_ptr<uint8_t[]> pNew(new uint8_t[static_cast<size_t>(nNewCapacity)]());
    // The old bytes are copied before m_pBuffer is replaced, because m_pData may point into the
    // buffer that the assignment frees.
    const int nKeep = std::min(n, m_nLength);
    if (nKeep > 0)
        std::memcpy(pNew.get(), m_pData, static_cast<size_t>(nKeep));
    m_pBuffer = std::move(pNew);
    m_pData = m_pBuffer.get();
    m_nLength = n;
    m_nCapacity = nNewCapacity;
    m_nOffset = std::min(m_nOffset, n);
    return true;
}

bool CMidiFileHelper::SpaceAfterPointer(int n)
{
    if (n <= GetRemaining() && !IsInPlace())
        return true;
    // Summed in 64 bits, since position plus n could overflow an int.
    if (int64_t(m_nOffset) + n > kMaxSize)
        return false;
    return Realloc(std::max(m_nLength, m_nOffset + n));
}

bool CMidiFileHelper::WriteBytes(int n, const uint8_t* pSource)
{
    if (n <= 0)
        return true;
    // Must come before m_pBuffer is used: for borrowed or empty data there is no owned buffer
    // until this succeeds.
    if (pSource == nullptr || !SpaceAfterPointer(n))
        return false;
    std::memcpy(m_pBuffer.get() + m_nOffset, pSource, static_cast<size_t>(n));
    m_nOffset += n;
    return true;
}

CString CMidiFileHelper::ReadString(int n)
{
    if (n <= 0 || n > GetRemaining())
        return CString();
    const CString str(reinterpret_cast<const char*>(m_pData + m_nOffset), n);
    m_nOffset += n;
    return str;
}

bool CMidiFileHelper::WriteString(const CString& str)
{
    return WriteBytes(str.GetLength(), reinterpret_cast<const uint8_t*>(str.GetString()));
}

bool CMidiFileHelper::WriteByte(uint8_t b)
{
    return WriteBytes(1, &b);
}

int32_t CMidiFileHelper::ReadIntelDWORD()
{
    uint8_t bytes[4];
    if (!ReadBytes(4, bytes))
        return 0;
    return static_cast<int32_t>(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16
                                | uint32_t(bytes[3]) << 24);
}

bool CMidiFileHelper::WriteWORDAsIntel(uint16_t n)
{
    const uint8_t bytes[2] = {uint8_t(n & 0xFF), uint8_t(n >> 8)};
    return WriteBytes(2, bytes);
}

bool CMidiFileHelper::WriteDWORDAsIntel(uint32_t n)
{
    // Reserving all four bytes first means the second half cannot fail for lack of room after the
    // first is written. 0x12345678 is stored as 78 56 34 12.
    return SpaceAfterPointer(4) && WriteWORDAsIntel(uint16_t(n & 0xFFFF)) && WriteWORDAsIntel(uint16_t(n >> 16));
}

bool CMidiFileHelper::WriteWORDAsMotorola(uint16_t n)
{
    const uint8_t bytes[2] = {uint8_t(n >> 8), uint8_t(n & 0xFF)};
    return WriteBytes(2, bytes);
}

bool CMidiFileHelper::WriteDWORDAsMotorola(uint32_t n)
{
    return SpaceAfterPointer(4) && WriteWORDAsMotorola(uint16_t(n >> 16)) && WriteWORDAsMotorola(uint16_t(n & 0xFFFF));
}

bool CMidiFileHelper::ReadChunkHeader(uint32_t nTag, int& nLength)
{
    if (GetRemaining() < 8)
        return false;
    const uint8_t* p = m_pData + m_nOffset;
    const auto bigEndian = [](const uint8_t* q) {
        return uint32_t(q[0]) << 24 | uint32_t(q[1]) << 16 | uint32_t(q[2]) << 8 | uint32_t(q[3]);
    };
    if (bigEndian(p) != nTag)
        return false;
    // A length above 0x7FFFFFFF turns negative here; callers cast it back to uint32_t before
    // checking it against the data.
    nLength = static_cast<int>(bigEndian(p + 4));
    m_nOffset += 8;
    return true;
}

int64_t CMidiFileHelper::ReadVariableLength()
{
    const int nAvailable = std::min(GetRemaining(), kMaxVariableLengthBytes);
    const uint8_t* p = m_pData + m_nOffset;
    int64_t v = 0;
    for (int i = 0; i < nAvailable; ++i) {
        // Each byte adds seven bits below those already read: 81 48 gives 1, then 1 * 128 + 72 =
        // 200.
        v = (v << 7) | (p[i] & 0x7F);
        if ((p[i] & 0x80) == 0) {
            m_nOffset += i + 1;
            return v;
        }
    }
    return -1;
}

bool CMidiFileHelper::WriteVariableLength(int64_t v)
{
    if (v < 0x80)
        return WriteByte(uint8_t(v & 0x7F));
    // A longer quantity would make a file that no reader takes, this one included.
    if (v > kMaxVariableLength) {
        SetError(CString("MIDI time or length too large to be written"));
        qCWarning(lcScore) << "MIDI quantity too large to be written:" << v;
        return false;
    }
    // Seven bits a byte, most significant group first.
    uint8_t bytes[kMaxVariableLengthBytes];
    int n = 0;
    auto u = static_cast<uint64_t>(v);
    // The lowest group carries no continuation bit because the reversal makes it the last byte.
    // For 200 the array holds 48 81 and is written as 81 48. The limit checked above keeps the
    // groups within the four-byte array.
    bytes[n++] = uint8_t(u & 0x7F);
    while ((u >>= 7) != 0)
        bytes[n++] = uint8_t((u & 0x7F) | 0x80);
    std::reverse(bytes, bytes + n);
    return WriteBytes(n, bytes);
}

} // namespace vq
