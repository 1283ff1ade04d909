#pragma once
// Buffered binary stream over a file that either loads or stores. Besides raw bytes it carries
// counts and object references: an object is written once with its class, and every later
// reference to it as an index. Numbers are little-endian at their natural widths.

#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <unordered_set>

namespace vq {

class CDocument;
class CFile;
class CMapPtrToPtr;
class CObject;
class CPtrArray;
struct CRuntimeClass;

class CArchive
{
public:
    enum Mode : uint32_t
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,
    };

    static constexpr uint32_t kNoSchema = 0xFFFFFFFF;
    static constexpr int kMinBufSize = 128;

    // Tags of the stored object references.
    static constexpr uint16_t kNullTag = 0x0000;
    static constexpr uint16_t kNewClassTag = 0xFFFF;
    static constexpr uint16_t kClassTag = 0x8000;
    static constexpr uint32_t kBigClassTag = 0x80000000;
    static constexpr uint16_t kBigObjectTag = 0x7FFF;
    static constexpr uint32_t kMaxMapCount = 0x3FFFFFFE;
    // Counts from this value on take the long form.
    static constexpr uint16_t kBigCountTag = 0xFFFF;

    // nBufSize below kMinBufSize, or no lpBuf, gives the archive a buffer of its own.
    CArchive(CFile* pFile, uint32_t nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return (m_nMode & load) != 0; }
    bool IsStoring() const { return (m_nMode & load) == 0; }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being read, reset to none by asking.
    uint32_t GetObjectSchema();

    // Returns the bytes delivered, fewer than asked only at the end of the file.
    uint32_t Read(void* lpBuf, uint32_t nMax);
    void Write(const void* lpBuf, uint32_t nMax);
    // Makes sure nBytesNeeded more bytes than the unread ones are in the buffer; throws end of
    // file when the file has fewer.
    void FillBuffer(uint32_t nBytesNeeded);
    void Flush();
    void Close();
    void Abort();

    CArchive& operator<<(uint16_t w);
    CArchive& operator<<(uint32_t dw);
    CArchive& operator>>(uint16_t& w);
    CArchive& operator>>(uint32_t& dw);

    void WriteCount(uint64_t dwCount);
    // Throws end of file for a count larger than the bytes that are left to read.
    uint64_t ReadCount();

    void CheckCount();
    void MapObject(const CObject* pOb);
    void WriteObject(const CObject* pOb);
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, uint32_t* pSchema = nullptr,
                             uint32_t* pObTag = nullptr);
    void SerializeClass(const CRuntimeClass* pClassRef);

    // Writes the text's bytes without a terminator or line end.
    void WriteString(const char* lpsz);
    // Nothing reads texts back from an archive: these give an empty string and false, or null.
    bool ReadString(CString& rString);
    char* ReadString(char* lpsz, uint32_t nMax);

    CDocument* m_pDocument;
    CString m_strFileName;
    int m_bForceFlat;
    int m_bDirectBuffer;
    int m_bBlocking;

protected:
    [[noreturn]] void Throw(int cause) const;
    void EnsureMaps();
    // Writes the reference to an object or class stored before: its index with wTagBits in
    // the short form, with dwBigTagBits in the long one. False when pKey is not stored yet.
    bool WriteStoredIndex(void* pKey, uint16_t wTagBits, uint32_t dwBigTagBits);
    // Gives pKey the next index of the store map.
    void StoreIndex(void* pKey);
    void FreeBufferAndMaps();
    uint64_t BytesLeft() const;
    // Reads into the buffer until it holds nTotal bytes or the file ends; returns what it holds.
    uint32_t FillTo(uint32_t nTotal);

    uint32_t m_nMode;
    CFile* m_pFile;
    uint32_t m_nObjectSchema;
    int m_nBufSize;
    bool m_bUserBuf;
    uint8_t* m_lpBufStart;
    uint8_t* m_lpBufCur;
    uint8_t* m_lpBufMax;
    uint32_t m_nMapCount;
    CPtrArray* m_pLoadArray;
    CMapPtrToPtr* m_pStoreMap;
    void* m_pSchemaMap;
    // Load-array indexes that hold classes, so that a class index never hands out an object
    // and an object index never hands out a class.
    std::unordered_set<uint32_t> m_loadedClassIndexes;
};

} // namespace vq
