#include "Mac/MacMFC/App/MirrorFile.h"

#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/WinApi/WinFiles.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

// The folder of the file's absolute path. The Win32 full-path call is only a stub here, and
// without a folder no mirror could be made and every save would overwrite the file in place.
std::string FolderOf(const char* lpszFileName)
{
    const QString strFolder = QFileInfo(QString::fromUtf8(lpszFileName)).absolutePath();
    return strFolder.isEmpty() ? std::string() : strFolder.toStdString();
}

void RemoveQuietly(const char* lpszFileName)
{
    if (lpszFileName != nullptr && *lpszFileName != '\0')
        ::unlink(lpszFileName);
}

} // namespace

CMirrorFile::CMirrorFile() = default;

CMirrorFile::~CMirrorFile()
{
    // A mirror that was neither closed nor aborted holds an unfinished save: the target keeps
    // its old contents and the mirror goes.
    if (!m_strMirrorName.IsEmpty() && m_hFile != nullptr)
        Abort();
}

bool CMirrorFile::Open(const char* lpszFileName, uint32_t nOpenFlags, CFileException* pError)
{
    m_strMirrorName.Empty();

    CFileStatus status;
    if ((nOpenFlags & modeCreate) == 0 || lpszFileName == nullptr || !CFile::GetStatus(lpszFileName, status))
        return CFile::Open(lpszFileName, nOpenFlags, pError);

    // An existing file is never opened for writing in place, whatever space its volume has
    // left: a write failing half-way would leave neither its old nor its new contents. When no
    // sibling can be made, the save fails and the file stays as it was.
    const std::string strFolder = FolderOf(lpszFileName);
    char szTemp[PATH_MAX] = {};
    errno = 0;
    if (strFolder.empty() || GetTempFileNameA(strFolder.c_str(), kMirrorPrefix, 0, szTemp) == 0) {
        if (pError != nullptr) {
            pError->m_cause = errno != 0 ? CFileException::ErrnoToException(errno) : CFileException::badPath;
            pError->m_lOsError = static_cast<int32_t>(GetLastError());
            pError->m_strFileName = lpszFileName;
        }
        return false;
    }
    m_strMirrorName = szTemp;
    if (!CFile::Open(m_strMirrorName, nOpenFlags, pError)) {
        RemoveQuietly(m_strMirrorName);
        m_strMirrorName.Empty();
        // The user saves the target; the sibling's name would mean nothing to him.
        if (pError != nullptr)
            pError->m_strFileName = lpszFileName;
        return false;
    }
    m_strFileName = lpszFileName;
    // The replacement keeps the target's permissions and its creation time.
    struct stat targetStat
    {};
    if (::stat(lpszFileName, &targetStat) == 0)
        ::chmod(m_strMirrorName, targetStat.st_mode & 07777);
    QDateTime creation;
    QDateTime access;
    QDateTime write;
    if (GetFileTime(m_strMirrorName, &creation, &access, &write)) {
        QDateTime targetCreation;
        if (GetFileTime(lpszFileName, &targetCreation, nullptr, nullptr))
            SetFileTime(m_strMirrorName, &targetCreation, &access, &write);
    }
    return true;
}

void CMirrorFile::Abort()
{
    CFile::Abort();
    if (!m_strMirrorName.IsEmpty()) {
        RemoveQuietly(m_strMirrorName);
        m_strMirrorName.Empty();
    }
}

void CMirrorFile::Close()
{
    const CString strTarget = m_strFileName;
    const CString strMirror = m_strMirrorName;
    m_strMirrorName.Empty();

    if (strMirror.IsEmpty()) {
        CFile::Close();
        return;
    }

    // The data must be on the disk before the new name points at it.
    int32_t nError = 0;
    if (m_hFile != nullptr) {
        if (::fflush(m_hFile) != 0 || ::fsync(::fileno(m_hFile)) != 0)
            nError = errno;
    }
    try {
        CFile::Close();
    } catch (CException*) {
        RemoveQuietly(strMirror);
        throw;
    }
    if (nError == 0 && ::rename(strMirror, strTarget) != 0)
        nError = errno;
    if (nError != 0) {
        // The target is untouched: either the rename happened whole or not at all.
        RemoveQuietly(strMirror);
        errno = nError;
        throw new CFileException(CFileException::ErrnoToException(nError), static_cast<int32_t>(GetLastError()),
                                 strTarget);
    }
}

} // namespace vq
