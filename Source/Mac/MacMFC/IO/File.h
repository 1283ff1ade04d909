#pragma once
// The framework's file object: a C library stream for disk paths, or a read-only Qt resource
// for paths that begin with ':'.

#include "Mac/MacMFC/Object.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Time.h"

#include <cstdint>
#include <cstdio>
#include <memory>

class QFile;

namespace vq {

class CFileException;

// What GetStatus reports about a file.
struct CFileStatus
{
    static constexpr int kMaxName = 260;

    CTime m_ctime;
    CTime m_mtime;
    CTime m_atime;
    uint64_t m_size;
    uint8_t m_attribute;
    char m_szFullName[kMaxName];
};

class CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)

public:
    enum OpenFlags : uint32_t
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };

    enum SeekPosition : uint32_t
    {
        begin = 0,
        current = 1,
        end = 2,
    };

    // Paths of this many bytes or more are refused.
    static constexpr int kMaxPath = 260;

    CFile();
    // Works on a stream opened elsewhere; the file does not own it.
    explicit CFile(FILE* hFile);
    // Opens the file; throws a CFileException when it cannot.
    CFile(const char* lpszFileName, uint32_t nOpenFlags);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual uint64_t GetPosition() const;
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual CString GetFilePath() const;
    virtual void SetFilePath(const char* lpszNewName);
    virtual bool Open(const char* lpszFileName, uint32_t nOpenFlags, CFileException* pError = nullptr);
    virtual CFile* Duplicate() const;
    // Returns the new position.
    virtual uint64_t Seek(int64_t lOff, uint32_t nFrom);
    virtual void SetLength(uint64_t dwNewLen);
    virtual uint64_t GetLength() const;
    virtual uint32_t Read(void* lpBuf, uint32_t nCount);
    virtual uint32_t Write(const void* lpBuf, uint32_t nCount);
    virtual void LockRange(uint64_t dwPos, uint64_t dwCount);
    virtual void UnlockRange(uint64_t dwPos, uint64_t dwCount);
    virtual void Abort();
    virtual bool Flush();
    virtual void Close();
    // No file offers direct buffering.
    virtual uint32_t GetBufferPtr(uint32_t nCommand, uint32_t nCount = 0, void** ppBufStart = nullptr,
                                  void** ppBufMax = nullptr);
    virtual uint32_t ReverseRead(void* lpBuf, uint32_t nCount);
    virtual uint32_t ReverseWrite(const void* lpBuf, uint32_t nCount);

    bool GetStatus(CFileStatus& rStatus) const;
    static bool GetStatus(const char* lpszFileName, CFileStatus& rStatus);
    static void SetStatus(const char* lpszFileName, const CFileStatus& status);
    static void Rename(const char* lpszOldName, const char* lpszNewName);
    static void Remove(const char* lpszFileName);
    // Source and destination must not overlap.
    static void ReverseBuffer(const void* lpSrc, void* lpDest, uint32_t nCount);

    FILE* m_hFile;
    int m_bCloseOnDelete;
    CString m_strFileName;
    std::shared_ptr<QFile> m_pResourceFile;

private:
    bool IsStreamShared() const;
    void ForgetStream();

    // Shared by a file and its duplicates, so that only the last of them closes the stream.
    mutable std::shared_ptr<int> m_pStreamShare;
};

} // namespace vq
