#pragma once
// A directory search over the file-search calls: FindFile starts it, each FindNextFile makes
// the next match current.

#include "Mac/MacMFC/Object.h"
#include "Mac/MacMFC/String.h"

#include <memory>

class QDateTime;

namespace vq {

class CTime;
struct _WIN32_FIND_DATAA;

class CFileFind : public CObject
{
public:
    CFileFind();
    ~CFileFind() override;
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    // No pattern searches "*.*"; false for a pattern of 260 bytes or more or without a match.
    bool FindFile(const char* pstrName = nullptr, uint32_t dwUnused = 0);
    // Makes the next match current; answers whether another one follows.
    bool FindNextFile();
    void Close();
    void CloseContext();

    bool MatchesMask(uint32_t dwMask) const;
    bool GetCreationTime(QDateTime* pTimeStamp) const;
    bool GetCreationTime(CTime& refTime) const;
    bool GetLastAccessTime(QDateTime* pTimeStamp) const;
    bool GetLastAccessTime(CTime& refTime) const;
    bool GetLastWriteTime(QDateTime* pTimeStamp) const;
    bool GetLastWriteTime(CTime& refTime) const;
    bool IsDots() const;
    bool IsDirectory() const;
    CString GetFilePath() const;
    CString GetFileURL() const;
    CString GetRoot() const;
    CString GetFileName() const;
    CString GetFileTitle() const;
    uint64_t GetLength() const;

    _WIN32_FIND_DATAA* m_pFoundInfo;
    _WIN32_FIND_DATAA* m_pNextInfo;
    void* m_hContext;
    CString m_strRoot;
    char m_chDirSeparator;
};

} // namespace vq
