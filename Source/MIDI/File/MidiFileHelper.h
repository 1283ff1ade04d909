#pragma once
// The growable byte buffer under every Standard MIDI File read and write: a whole file in memory
// with one position that serves for reading and for writing. The file reader and writer derive
// from it and every event reads and writes its own data bytes through it, so every read here is
// bounded by the data: a read that does not have its bytes answers false, an empty string, 0 or
// -1 and leaves the position where it was.

#include "Mac/MacMFC/String.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace vq {

class CMidiFileHelper
{
public:
    // Tag words of the chunks, the four letters packed big-endian.
    static constexpr uint32_t kHeaderTag = 0x4D546864; // "MThd"
    static constexpr uint32_t kTrackTag = 0x4D54726B;  // "MTrk"

    // A buffer holding a copy of the first n bytes of pData, positioned at the start.
    CMidiFileHelper(int n, const uint8_t* pData);
    // The first n bytes of pData read where they stand, without a copy: they must outlive the
    // buffer. The first write, or ReadFile, takes a copy of the buffer's own.
    struct InPlace
    {};
    CMidiFileHelper(InPlace, int n, const uint8_t* pData);
    // An empty buffer bound to a file for ReadFile and SaveFile.
    explicit CMidiFileHelper(const CString& strPath);
    ~CMidiFileHelper();
    CMidiFileHelper(const CMidiFileHelper&) = delete;
    CMidiFileHelper& operator=(const CMidiFileHelper&) = delete;

    void SetError(const CString& strError) { m_strError = strError; }
    // The string-table text of the id.
    void SetError(unsigned int nID);
    const CString& GetError() const { return m_strError; }
    const CString& GetPath() const { return m_strPath; }
    void SetPath(const CString& strPath) { m_strPath = strPath; }

    // The whole file into the buffer; false when it cannot be opened or is too large to hold.
    bool ReadFile();
    // The data from the start to the length, replacing the file or appended to it; false when
    // not every byte reached the file. A replaced file stays as it was when the save fails.
    bool SaveFile(bool bTruncate);

    // Sets the length, growing by doubling and shrinking only below half the allocation.
    // False only when the size cannot be held.
    bool Realloc(int n);
    // Makes at least n bytes remain after the position.
    bool SpaceAfterPointer(int n);

    // Inline: a file's reading takes its events a byte or two at a time.
    bool ReadBytes(int n, uint8_t* pDest)
    {
        if (n < 0 || n > GetRemaining() || (n > 0 && pDest == nullptr))
            return false;
        if (n > 0)
            std::memcpy(pDest, m_pData + m_nOffset, static_cast<size_t>(n));
        m_nOffset += n;
        return true;
    }
    bool WriteBytes(int n, const uint8_t* pSource);
    CString ReadString(int n);
    // The bytes of the text without a terminator.
    bool WriteString(const CString& str);

    // Four little-endian bytes; 0 when fewer remain.
    int32_t ReadIntelDWORD();
    bool WriteDWORDAsIntel(uint32_t n);
    bool WriteWORDAsIntel(uint16_t n);
    bool WriteDWORDAsMotorola(uint32_t n);
    bool WriteWORDAsMotorola(uint16_t n);

    // A chunk header with the given tag: on success the chunk's length and the position at its
    // data; on anything else false with nothing moved.
    bool ReadChunkHeader(uint32_t nTag, int& nLength);
    // A variable-length quantity of at most four bytes; -1, with nothing moved, when none ends
    // within them or before the end of the data.
    int64_t ReadVariableLength();
    // The largest quantity four bytes hold.
    static constexpr int64_t kMaxVariableLength = 0x0FFFFFFF;
    // A value below 128, a negative one included, is written as one byte of its low 7 bits; one
    // above kMaxVariableLength is refused (false, the error set, nothing written).
    bool WriteVariableLength(int64_t v);

    const uint8_t* GetData() const { return m_pData; }
    int GetLength() const { return m_nLength; }
    int GetCapacity() const { return m_nCapacity; }
    int GetOffset() const { return m_nOffset; }
    // Moves the position, kept within the data.
    void SetOffset(int nOffset) { m_nOffset = std::clamp(nOffset, 0, m_nLength); }
    int GetRemaining() const { return m_nLength - m_nOffset; }

private:
    bool WriteByte(uint8_t b);

    // Bytes read in place are not owned: the buffer stays empty until a write needs it.
    bool IsInPlace() const { return m_pData != nullptr && m_pData != m_pBuffer.get(); }

    std::unique_ptr<uint8_t[]> m_pBuffer;
    // What is read: the buffer's own bytes, or those read in place.
    const uint8_t* m_pData = nullptr;
    // The one position for reading and writing, as an offset into the buffer.
    int m_nOffset = 0;
    int32_t m_nLength = 0;
    int32_t m_nCapacity = 0;
    CString m_strPath;
    CString m_strError;
};

} // namespace vq
