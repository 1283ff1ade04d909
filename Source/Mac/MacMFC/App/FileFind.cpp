/*
 * Runs a directory search that reads one match ahead. FindFile puts the first match into
 * m_pNextInfo, and each FindNextFile makes that record current in m_pFoundInfo and fetches the one
 * after it. The query methods look at the current record, so they have nothing to report until
 * FindNextFile has been called once after FindFile. Close frees both records and the search
 * handle, and also runs before a new search and on destruction.
 */
#include "Mac/MacMFC/App/FileFind.h"

#include "Mac/MacMFC/Time.h"
#include "Mac/MacMFC/WinApi/WinFiles.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>

#include <cstring>

namespace vq {

namespace {

bool EndsWithSeparator(const CString& str)
{
    const int nLength = str.GetLength();
    return nLength > 0 && (str[nLength - 1] == '/' || str[nLength - 1] == '\\');
}

// The braces zero the record, so text copied into it with one byte to spare stays terminated.
_WIN32_FIND_DATAA* NewFindData()
{
    auto* pData = new _WIN32_FIND_DATAA{};
    return pData;
}

} // namespace

CFileFind::CFileFind() : m_pFoundInfo(nullptr), m_pNextInfo(nullptr), m_hContext(nullptr), m_chDirSeparator('/') {}

CFileFind::~CFileFind()
{
    Close();
}

// Any earlier search is closed first, even when the new pattern is then refused.
bool CFileFind::FindFile(const char* pstrName, uint32_t)
{
    Close();

    if (pstrName == nullptr)
        pstrName = "*.*";
    else if (std::strlen(pstrName) >= static_cast<size_t>(kMaxPath))
        return false;

    m_pNextInfo = NewFindData();
    std::strncpy(m_pNextInfo->cFileName, pstrName, sizeof m_pNextInfo->cFileName - 1);

    void* hContext = FindFirstFile(pstrName, m_pNextInfo);
    if (hContext == kInvalidFindHandle) {
        GetLastError();
        Close();
        return false;
    }
    // Stored only after success, so the Close on the failure path has no handle to release.
    m_hContext = hContext;

    const CString strPattern(pstrName);
    const int nCut = std::max(strPattern.ReverseFind('/'), strPattern.ReverseFind('\\'));
    m_strRoot = nCut != -1 ? strPattern.Left(nCut) : strPattern;
    return true;
}

// With matches a, b and c the calls make a, b and c current and answer true, true and false. The
// false comes with a valid last match, so a loop must handle the current match before testing the
// answer, and must not call again after false.
bool CFileFind::FindNextFile()
{
    if (m_hContext == nullptr)
        return false;
    // The old current record is reused as the buffer for the next read; only the first call after
    // FindFile has to allocate one.
    _WIN32_FIND_DATAA* pOld = m_pFoundInfo != nullptr ? m_pFoundInfo : NewFindData();
    m_pFoundInfo = m_pNextInfo;
    m_pNextInfo = pOld;
    // The qualification is needed because the member of the same name hides the free function.
    return ::vq::FindNextFile(m_hContext, m_pNextInfo) != 0;
}

// Can be called repeatedly, since the pointers and the handle are nulled. The root is kept, so
// GetRoot still answers for the last search.
void CFileFind::Close()
{
    delete m_pFoundInfo;
    m_pFoundInfo = nullptr;
    delete m_pNextInfo;
    m_pNextInfo = nullptr;
    if (m_hContext != nullptr && m_hContext != kInvalidFindHandle) {
        CloseContext();
        // The search records of the platform are released with the handle.
        FindClose(m_hContext);
    }
    m_hContext = nullptr;
}

void CFileFind::CloseContext() {}

// True when at least one bit of the mask is set, not necessarily all; a mask of 0 gives false.
bool CFileFind::MatchesMask(uint32_t dwMask) const
{
    return m_pFoundInfo != nullptr && (m_pFoundInfo->dwFileAttributes & dwMask) != 0;
}

// As in the other time getters, the output is left untouched when the answer is false.
bool CFileFind::GetCreationTime(QDateTime* pTimeStamp) const
{
    if (m_pFoundInfo == nullptr || pTimeStamp == nullptr)
        return false;
    *pTimeStamp = m_pFoundInfo->ftCreationTime;
    return true;
}

bool CFileFind::GetCreationTime(CTime& refTime) const
{
    if (m_pFoundInfo == nullptr)
        return false;
    refTime = CTime(m_pFoundInfo->ftCreationTime);
    return true;
}

bool CFileFind::GetLastAccessTime(QDateTime* pTimeStamp) const
{
    if (m_pFoundInfo == nullptr || pTimeStamp == nullptr)
        return false;
    *pTimeStamp = m_pFoundInfo->ftLastAccessTime;
    return true;
}

bool CFileFind::GetLastAccessTime(CTime& refTime) const
{
    if (m_pFoundInfo == nullptr)
        return false;
    refTime = CTime(m_pFoundInfo->ftLastAccessTime);
    return true;
}

bool CFileFind::GetLastWriteTime(QDateTime* pTimeStamp) const
{
    if (m_pFoundInfo == nullptr || pTimeStamp == nullptr)
        return false;
    *pTimeStamp = m_pFoundInfo->ftLastWriteTime;
    return true;
}

bool CFileFind::GetLastWriteTime(CTime& refTime) const
{
    if (m_pFoundInfo == nullptr)
        return false;
    refTime = CTime(m_pFoundInfo->ftLastWriteTime);
    return true;
}

// Lets a caller that descends into folders skip the entries for the folder itself and its parent,
// which would otherwise make it go round endlessly.
bool CFileFind::IsDots() const
{
    if (m_pFoundInfo == nullptr || (m_pFoundInfo->dwFileAttributes & kFileAttributeDirectory) == 0)
        return false;
    return std::strcmp(m_pFoundInfo->cFileName, ".") == 0 || std::strcmp(m_pFoundInfo->cFileName, "..") == 0;
}

// Asks the file system now instead of reading the recorded attributes, so a symbolic link to a
// folder counts as a folder and an entry deleted since the search does not.
bool CFileFind::IsDirectory() const
{
    if (m_pFoundInfo == nullptr)
        return false;
    CString strPath = m_strRoot;
    if (strPath.IsEmpty() || strPath[strPath.GetLength() - 1] != '/')
        strPath += '/';
    strPath += m_pFoundInfo->cFileName;
    return QFileInfo(QString::fromUtf8(strPath.GetString())).isDir();
}

// Without a current match the result is just the root and a separator.
CString CFileFind::GetFilePath() const
{
    CString strResult = m_strRoot;
    if (!EndsWithSeparator(strResult))
        strResult += m_chDirSeparator;
    strResult += GetFileName();
    return strResult;
}

CString CFileFind::GetFileURL() const
{
    return CString("file://") + GetFilePath();
}

CString CFileFind::GetRoot() const
{
    return m_strRoot;
}

CString CFileFind::GetFileName() const
{
    return m_pFoundInfo != nullptr ? CString(m_pFoundInfo->cFileName) : CString();
}

CString CFileFind::GetFileTitle() const
{
    return CString();
}

uint64_t CFileFind::GetLength() const
{
    return 0;
}

} // namespace vq
