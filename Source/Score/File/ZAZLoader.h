#pragma once
// Reader of the ZAZ object stream, read with a cursor: a stream in memory (its own bytes or the
// caller's, read in place), or a file read in windows as the cursor moves on, so that a load never
// holds a second copy of a whole score. No read passes the end of the stream: one that would
// fails the stream, yields zeros and leaves the cursor at the end, so a damaged file ends its
// load cleanly.

#include "Mac/MacMFC/EncodingConversion.h"
#include "Mac/MacMFC/IO/ZAZStream.h"
#include "Mac/MacMFC/String.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Part/DrumSet.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace vq {

class CDocument;
class CLoadIDList;
class CZAZSaver;

class CZAZLoader : public IZAZReader
{
public:
    static constexpr uint32_t kMagic = ZAZTag("ZAZ ");
    static constexpr uint32_t kMagicDUVI = ZAZTag("DUVI");
    // Versions below this one are the older layout, read by the ZAZ 1.x importer.
    static constexpr int kFirstVersion = 512;
    static constexpr int kLastVersion = 586;
    // Strings carry their encoding byte from this version on; older ones are Latin-1.
    static constexpr int kEncodingByteVersion = 583;
    // Tag, length and id.
    static constexpr size_t kRecordHeaderSize = 10;

    CZAZLoader(const CString& strPath, CDocument* pDocument);
    // A memory stream: a copy of what the saver wrote, read as the current version.
    CZAZLoader(const CZAZSaver& saver, CDocument* pDocument);
    // A memory stream that takes the saver's bytes instead of copying them; the saver is empty
    // afterwards.
    CZAZLoader(CZAZSaver&& saver, CDocument* pDocument);
    // A memory stream over these bytes, read as the current version.
    CZAZLoader(std::vector<uint8_t> bytes, CDocument* pDocument);
    // A memory stream read in place from bytes the caller keeps, unchanged, while the loader
    // reads them; read as the current version.
    struct InPlace
    {};
    CZAZLoader(InPlace, std::span<const uint8_t> bytes, CDocument* pDocument);
    ~CZAZLoader();
    CZAZLoader(const CZAZLoader&) = delete;
    CZAZLoader& operator=(const CZAZLoader&) = delete;

    // Opens the file. A regular file is read in windows as the load goes on; another kind (one
    // that tells no size) is read whole here. A path that begins with ':' names a Qt resource,
    // read whole; a missing one leaves the loader empty and still answers true.
    bool LoadFromDisk();
    // Gives back the stream's memory (and closes its file) once every record is read: the stream
    // is empty afterwards (a read fails as at the end of the stream), whether it failed is kept.
    void ReleaseBytes();
    // Magic and version at the cursor; false when fewer than 6 bytes are left.
    bool LoadHeader();

    // Reads nBytes (1, 2, 4 or 8) stored most significant first into a native integer field of
    // that size.
    void GetNumber(void* pDest, int nBytes);
    template <class T>
    void GetNumber(T& dest)
    {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "integer fields only");
        // A load reads millions of numbers: those inside the stream are read here; the untyped
        // form fails the stream for one that reaches past its end.
        const size_t nInWindow = m_nCursor - m_nWindowAt;
        if (nInWindow <= m_nWindowSize && sizeof(T) <= m_nWindowSize - nInWindow) {
            // Loaded and turned around whole: a byte at a time took three instructions a byte.
            std::make_unsigned_t<T> value;
            std::memcpy(&value, m_pWindow + nInWindow, sizeof(T));
            if constexpr (std::endian::native == std::endian::little && sizeof(T) == 2)
                value = __builtin_bswap16(value);
            else if constexpr (std::endian::native == std::endian::little && sizeof(T) == 4)
                value = __builtin_bswap32(value);
            else if constexpr (std::endian::native == std::endian::little && sizeof(T) == 8)
                value = __builtin_bswap64(value);
            dest = static_cast<T>(value);
            m_nCursor += sizeof(T);
            return;
        }
        GetNumber(&dest, static_cast<int>(sizeof(T)));
    }
    // Numbers stored least significant byte first (the older layout).
    void GetInvNumber(void* pDest, int nBytes);
    void LoadIDList(std::vector<uint32_t>& ids);
    void LoadIDList(CLoadIDList ids);
    // Reads a list of nSlots ids, or a counted list of them (bCounted), of which ids beyond
    // nSlots are skipped: the list keeps the slots up to the last one that names an object, so
    // the usual empty slots take no room. A slot past the list's end is empty (0).
    void LoadSlotIDs(CLoadIDList ids, size_t nSlots, bool bCounted);
    static constexpr size_t kMaxSlots = 8;

    // A string, cut at its first zero byte and converted when its stored encoding differs
    // from enc. The cursor passes all stored bytes, but a string or a buffer that claims more
    // than is left of its record ends at the record's end.
    CString GetStringMFC(CEncodingConversion::Encoding enc);
    std::string GetString(CEncodingConversion::Encoding enc);
    // A string into a fixed-size character field of nSize bytes. The field is always
    // terminated inside its size; a text that does not fit is cut, never inside a UTF-8
    // character.
    void GetString(char* pArray, size_t nSize, CEncodingConversion::Encoding enc);

    // A buffer into caller memory of nCapacity bytes; returns the stored count. A count larger
    // than the memory fails the stream and copies nothing.
    size_t GetBuffer(void* pDest, size_t nCapacity);
    std::vector<uint8_t> GetBuffer();
    // nCount raw bytes at the cursor.
    void LoadBuffer(void* pDest, size_t nCount);

    void GetNumberFromPos(void* pDest, size_t nPos, int nBytes);
    void GetInvNumberFromPos(void* pDest, size_t nPos, int nBytes);

    uint32_t GetTag() const { return m_nTag; }
    int GetVersion() const { return m_nVersion; }
    void SetVersion(int nVersion) { m_nVersion = nVersion; }
    const CString& GetPath() const { return m_strPath; }
    void SetPath(const CString& strPath) { m_strPath = strPath; }
    CDocument* GetDocument() const { return m_pDocument; }

    size_t GetPosition() const { return m_nCursor; }
    void SetPosition(size_t nPos) { m_nCursor = nPos < m_nLength ? nPos : m_nLength; }
    size_t GetLength() const { return m_nLength; }
    size_t GetBytesLeft() const { return m_nLength - m_nCursor; }

    // End of the record being read (at most the stream's end), set by the record loop, so that
    // a record kept as bytes knows how many are its own.
    size_t GetRecordEnd() const { return m_nRecordEnd; }
    void SetRecordEnd(size_t nEnd) { m_nRecordEnd = nEnd < m_nLength ? nEnd : m_nLength; }

    // The records from the cursor to the end of a stream held in memory, counted by their
    // lengths up to the first that cannot be right; 0 for a file read in windows, which is not
    // read twice.
    size_t CountRecordsInMemory() const;

    // Whether a read met the end of the stream or a value that cannot be right.
    bool HasFailed() const { return m_bFailed; }
    void SetFailed(const char* pszReason);
    // Fails the stream when the fields read so far reach past the end of the current record:
    // the reader took bytes of the next record for its own.
    bool CheckRecordEnd();

    // Files before the per-staff drum maps carry one map in the score record; the staves read
    // after it take this one (the default map until a score record sets it).
    const CDrumSet& GetDrumSet() const { return m_drumSet; }
    void SetDrumSet(const CDrumSet& drumSet) { m_drumSet = drumSet; }

private:
    // The next nCount bytes, or null (and the stream failed) when fewer are left.
    const uint8_t* Take(size_t nCount);
    // Makes the window hold the nCount bytes from nPos on, which lie inside the stream: a file
    // is read there; false when it no longer holds them (it changed or failed meanwhile).
    bool Cover(size_t nPos, size_t nCount);
    // The bytes a file's window holds: a record is at most 64 KiB, so most windows hold several.
    static constexpr size_t kWindowBytes = size_t{256} * 1024;
    // Closes the file and empties the stream.
    void Reset();
    template <class Ids>
    void ReadIDList(Ids& ids);
    // The untyped number reads, for numbers stored in the byte order STORED: the ZAZ layout
    // is big-endian, the older one little-endian.
    template <std::endian STORED>
    void ReadNumber(void* pDest, int nBytes);
    template <std::endian STORED>
    void ReadNumberFromPos(void* pDest, size_t nPos, int nBytes);
    std::string ReadStoredText(CEncodingConversion::Encoding& stored);
    // How many of a counted field's nCount bytes lie inside the record being read: a count that
    // claims more would take the next records' bytes for its own.
    size_t KeepInRecord(size_t nCount) const;

    // The stream's bytes from position m_nWindowAt on, m_nWindowSize of them: all of a stream in
    // memory, or the part of a file read last.
    const uint8_t* m_pWindow = nullptr;
    size_t m_nWindowAt = 0;
    size_t m_nWindowSize = 0;
    size_t m_nLength = 0;
    // The bytes of a stream the loader holds, or the memory of a file's window.
    std::vector<uint8_t> m_bytes;
    // The file read in windows, or -1.
    int m_nFile = -1;
    size_t m_nCursor = 0;
    size_t m_nRecordEnd = 0;
    CString m_strPath;
    CDocument* m_pDocument;
    uint32_t m_nTag = 0;
    int m_nVersion = 0;
    bool m_bFailed = false;
    CDrumSet m_drumSet;
};

} // namespace vq
