#include "Mac/MacMFC/IO/File.h"

#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/WinApi/WinApi.h"
#include "Mac/MacMFC/WinApi/WinFiles.h"

#include <QtCore/QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace vq {

namespace {

constexpr int kNameCopyMax = CFileStatus::kMaxName - 1;

int32_t LastOsError()
{
    return static_cast<int32_t>(GetLastError());
}

// Makes a path absolute against the working directory without resolving links or dot parts.
// Unlike AfxFullPath it never cuts the result, so that a path too long to keep is seen as such.
bool MakeAbsolute(const char* lpszPath, std::string& rAbsolute)
{
    if (lpszPath[0] == '/') {
        rAbsolute = lpszPath;
        return true;
    }
    std::vector<char> cwd(4096);
    while (::getcwd(cwd.data(), cwd.size()) == nullptr) {
        if (errno != ERANGE)
            return false;
        cwd.resize(cwd.size() * 2);
    }
    rAbsolute = cwd.data();
    if (rAbsolute.empty() || rAbsolute.back() != '/')
        rAbsolute += '/';
    rAbsolute += lpszPath;
    return true;
}

void CopyName(char* lpszDest, const char* lpszName)
{
    CopyTextToBuffer(lpszDest, kNameCopyMax + 1, lpszName, std::strlen(lpszName));
}

int SeekOrigin(uint32_t nFrom)
{
    switch (nFrom) {
    case CFile::begin:
        return SEEK_SET;
    case CFile::current:
        return SEEK_CUR;
    case CFile::end:
        return SEEK_END;
    default:
        return -1; // the C library refuses it like any other bad argument
    }
}

// Read-write opens keep the contents and create a missing file, but must not append: every
// write goes where the caller last sought.
FILE* OpenReadWrite(const char* lpszPath, bool bBinary)
{
    const int fd = ::open(lpszPath, O_RDWR | O_CREAT, 0666);
    if (fd < 0)
        return nullptr;
    FILE* hFile = ::fdopen(fd, bBinary ? "r+b" : "r+");
    if (hFile == nullptr) {
        const int nSaved = errno;
        ::close(fd);
        errno = nSaved;
    }
    return hFile;
}

} // namespace

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile() : m_hFile(nullptr), m_bCloseOnDelete(0) {}

CFile::CFile(FILE* hFile) : m_hFile(hFile), m_bCloseOnDelete(0) {}

CFile::CFile(const char* lpszFileName, uint32_t nOpenFlags) : m_hFile(nullptr), m_bCloseOnDelete(0)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    if (m_hFile != nullptr && m_bCloseOnDelete && !IsStreamShared())
        ::fclose(m_hFile);
}

bool CFile::IsStreamShared() const
{
    return m_pStreamShare && m_pStreamShare.use_count() > 1;
}

void CFile::ForgetStream()
{
    m_hFile = nullptr;
    m_pStreamShare.reset();
    m_bCloseOnDelete = 0;
}

uint64_t CFile::GetPosition() const
{
    if (m_pResourceFile)
        return static_cast<uint64_t>(std::max<qint64>(m_pResourceFile->pos(), 0));
    if (m_hFile == nullptr)
        return 0;
    const off_t nPos = ::ftello(m_hFile);
    return nPos < 0 ? 0 : static_cast<uint64_t>(nPos);
}

CString CFile::GetFileName() const
{
    return CString();
}

CString CFile::GetFileTitle() const
{
    return CString();
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

void CFile::SetFilePath(const char* lpszNewName)
{
    if (lpszNewName != nullptr)
        m_strFileName = lpszNewName;
}

bool CFile::Open(const char* lpszFileName, uint32_t nOpenFlags, CFileException* pError)
{
    ForgetStream();
    m_pResourceFile.reset();
    m_strFileName.Empty();

    const bool bResource = lpszFileName != nullptr && lpszFileName[0] == ':';
    std::string strAbsolute;
    bool bPathOk =
        lpszFileName != nullptr && std::strlen(lpszFileName) < kMaxPath && MakeAbsolute(lpszFileName, strAbsolute);
    if (bPathOk && strAbsolute.size() > kNameCopyMax) {
        // A disk path that does not fit would name another file; a resource is found by the
        // path as given, so only its recorded name is cut.
        if (bResource)
            strAbsolute.resize(kNameCopyMax);
        else
            bPathOk = false;
    }
    if (!bPathOk) {
        if (pError != nullptr) {
            pError->m_cause = CFileException::badPath;
            pError->m_strFileName = lpszFileName != nullptr ? lpszFileName : "";
        }
        return false;
    }
    m_strFileName = strAbsolute.c_str();

    std::string strMode;
    switch (nOpenFlags & 3) {
    case modeRead:
        strMode = "r";
        break;
    case modeWrite:
        strMode = "w";
        break;
    case modeReadWrite:
        strMode = "a+";
        break;
    default:
        break;
    }
    if (nOpenFlags & modeCreate)
        strMode = (nOpenFlags & modeNoTruncate) ? "a+" : "w+";
    const bool bBinary = (nOpenFlags & typeBinary) != 0;
    if (bBinary)
        strMode += 'b';

    if (bResource) {
        QIODevice::OpenMode mode;
        switch (nOpenFlags & 3) {
        case modeRead:
            mode = QIODevice::ReadOnly;
            break;
        case modeWrite:
            mode = QIODevice::WriteOnly;
            break;
        case modeReadWrite:
            mode = QIODevice::ReadWrite;
            break;
        default:
            return false;
        }
        auto pResource = std::make_shared<QFile>(QString::fromUtf8(lpszFileName));
        if (!pResource->open(mode))
            return false;
        m_pResourceFile = std::move(pResource);
        return true;
    }

    errno = 0;
    FILE* hFile = strMode.compare(0, 2, "a+") == 0 ? OpenReadWrite(strAbsolute.c_str(), bBinary)
                                                   : ::fopen(strAbsolute.c_str(), strMode.c_str());
    if (hFile == nullptr) {
        if (pError != nullptr) {
            pError->m_lOsError = LastOsError();
            pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
            pError->m_strFileName = lpszFileName;
        }
        return false;
    }
    m_hFile = hFile;
    m_bCloseOnDelete = 1;
    ::rewind(m_hFile);
    return true;
}

CFile* CFile::Duplicate() const
{
    auto* pFile = new CFile();
    if (m_hFile != nullptr) {
        if (!m_pStreamShare)
            m_pStreamShare = std::make_shared<int>(0);
        pFile->m_pStreamShare = m_pStreamShare;
    }
    pFile->m_hFile = m_hFile;
    pFile->m_pResourceFile = m_pResourceFile;
    pFile->m_bCloseOnDelete = m_bCloseOnDelete;
    return pFile;
}

uint64_t CFile::Seek(int64_t lOff, uint32_t nFrom)
{
    if (m_pResourceFile) {
        qint64 nPos = 0;
        switch (nFrom) {
        case begin:
            nPos = lOff;
            break;
        case current:
            nPos = m_pResourceFile->pos() + lOff;
            break;
        case end:
            nPos = m_pResourceFile->size() + lOff;
            break;
        default:
            nPos = -1;
            break;
        }
        if (nPos >= 0)
            m_pResourceFile->seek(nPos);
        return GetPosition();
    }
    if (m_hFile == nullptr)
        return 0;
    errno = 0;
    if (::fseeko(m_hFile, static_cast<off_t>(lOff), SeekOrigin(nFrom)) != 0)
        CFileException::ThrowOsError(LastOsError(), m_strFileName);
    return GetPosition();
}

void CFile::SetLength(uint64_t) {}

uint64_t CFile::GetLength() const
{
    if (m_pResourceFile)
        return static_cast<uint64_t>(m_pResourceFile->size());
    if (m_hFile == nullptr)
        return 0;
    errno = 0;
    const off_t nPos = ::ftello(m_hFile);
    if (nPos < 0) {
        CFileException::ThrowOsError(LastOsError(), m_strFileName);
        return 0;
    }
    if (::fseeko(m_hFile, 0, SEEK_END) != 0) {
        CFileException::ThrowOsError(LastOsError(), m_strFileName);
        return 0;
    }
    const off_t nLength = ::ftello(m_hFile);
    if (nLength < 0) {
        CFileException::ThrowOsError(LastOsError(), m_strFileName);
        return 0;
    }
    if (::fseeko(m_hFile, nPos, SEEK_SET) != 0)
        CFileException::ThrowOsError(LastOsError(), m_strFileName);
    return static_cast<uint64_t>(nLength);
}

uint32_t CFile::Read(void* lpBuf, uint32_t nCount)
{
    if (nCount == 0 || lpBuf == nullptr)
        return 0;
    if (m_pResourceFile) {
        const qint64 nRead = m_pResourceFile->read(static_cast<char*>(lpBuf), nCount);
        return nRead < 0 ? 0 : static_cast<uint32_t>(nRead);
    }
    if (m_hFile == nullptr)
        return 0;
    return static_cast<uint32_t>(::fread(lpBuf, 1, nCount, m_hFile));
}

uint32_t CFile::Write(const void* lpBuf, uint32_t nCount)
{
    if (nCount == 0 || lpBuf == nullptr)
        return 0;
    if (m_pResourceFile) {
        const qint64 nWritten = m_pResourceFile->write(static_cast<const char*>(lpBuf), nCount);
        return nWritten < 0 ? 0 : static_cast<uint32_t>(nWritten);
    }
    if (m_hFile == nullptr)
        return 0;
    const std::size_t nWritten = ::fwrite(lpBuf, 1, nCount, m_hFile);
    if (nWritten < nCount)
        throw new CFileException(CFileException::diskFull, -1, m_strFileName);
    return static_cast<uint32_t>(nWritten);
}

void CFile::LockRange(uint64_t, uint64_t) {}

void CFile::UnlockRange(uint64_t, uint64_t) {}

void CFile::Abort()
{
    if (m_pResourceFile) {
        if (m_pResourceFile.use_count() == 1)
            m_pResourceFile->close();
        m_pResourceFile.reset();
    } else if (m_hFile != nullptr && !IsStreamShared()) {
        ::fclose(m_hFile);
    }
    ForgetStream();
    m_strFileName.Empty();
}

bool CFile::Flush()
{
    if (m_pResourceFile)
        return m_pResourceFile->flush();
    if (m_hFile == nullptr)
        return false;
    errno = 0;
    if (::fflush(m_hFile) != 0)
        CFileException::ThrowOsError(LastOsError(), m_strFileName);
    return true;
}

void CFile::Close()
{
    int32_t lOsError = 0;
    if (m_pResourceFile) {
        if (m_pResourceFile.use_count() == 1)
            m_pResourceFile->close();
        m_pResourceFile.reset();
    } else if (m_hFile != nullptr && !IsStreamShared()) {
        errno = 0;
        if (::fclose(m_hFile) != 0)
            lOsError = LastOsError();
    }
    ForgetStream();
    // The error must still name the file: a full disk often shows only when the last buffer
    // goes out on close.
    const CString strFileName = m_strFileName;
    m_strFileName.Empty();
    CFileException::ThrowOsError(lOsError, strFileName);
}

uint32_t CFile::GetBufferPtr(uint32_t, uint32_t, void**, void**)
{
    return 0;
}

uint32_t CFile::ReverseRead(void* lpBuf, uint32_t nCount)
{
    std::vector<uint8_t> bytes(nCount);
    const uint32_t nRead = Read(bytes.data(), nCount);
    ReverseBuffer(bytes.data(), lpBuf, nRead);
    return nRead;
}

uint32_t CFile::ReverseWrite(const void* lpBuf, uint32_t nCount)
{
    std::vector<uint8_t> bytes(nCount);
    ReverseBuffer(lpBuf, bytes.data(), nCount);
    return Write(bytes.data(), nCount);
}

void CFile::ReverseBuffer(const void* lpSrc, void* lpDest, uint32_t nCount)
{
    const auto* pSrc = static_cast<const uint8_t*>(lpSrc);
    auto* pDest = static_cast<uint8_t*>(lpDest);
    for (uint32_t i = 0; i < nCount; ++i)
        pDest[i] = pSrc[nCount - 1 - i];
}

bool CFile::GetStatus(CFileStatus& rStatus) const
{
    rStatus = CFileStatus{};
    CopyName(rStatus.m_szFullName, m_strFileName);
    if (m_hFile == nullptr && !m_pResourceFile)
        return true;

    bool bTimes = false;
    QDateTime creationTime;
    QDateTime accessTime;
    QDateTime writeTime;
    if (GetFileTime(m_strFileName, &creationTime, &accessTime, &writeTime)) {
        try {
            rStatus.m_ctime = CTime(creationTime);
            rStatus.m_atime = CTime(accessTime);
            rStatus.m_mtime = CTime(writeTime);
            bTimes = true;
        } catch (int) {
            // A file without times (a resource, or one that has gone) reports failure below.
        }
    }

    if (m_pResourceFile) {
        rStatus.m_size = static_cast<uint64_t>(m_pResourceFile->size());
    } else {
        uint32_t nSizeHigh = 0;
        const uint32_t nSizeLow = GetFileSize(m_hFile, &nSizeHigh);
        if (nSizeLow == 0xFFFFFFFFu)
            return false;
        rStatus.m_size = (static_cast<uint64_t>(nSizeHigh) << 32) | nSizeLow;
    }

    const uint32_t nAttributes = GetFileAttributesA(m_strFileName);
    rStatus.m_attribute = nAttributes == kInvalidFileAttributes ? 0 : static_cast<uint8_t>(nAttributes);

    if (rStatus.m_ctime.GetTime() == 0)
        rStatus.m_ctime = rStatus.m_mtime;
    if (rStatus.m_atime.GetTime() == 0)
        rStatus.m_atime = rStatus.m_mtime;
    return bTimes;
}

bool CFile::GetStatus(const char* lpszFileName, CFileStatus& rStatus)
{
    if (lpszFileName == nullptr || std::strlen(lpszFileName) >= kMaxPath)
        return false;
    std::string strAbsolute;
    if (!MakeAbsolute(lpszFileName, strAbsolute)) {
        rStatus.m_szFullName[0] = '\0';
        return false;
    }
    CopyName(rStatus.m_szFullName, strAbsolute.c_str());

    // Searched by the absolute path, so that a bare name in the working folder is found too.
    _WIN32_FIND_DATAA findData{};
    void* hFind = FindFirstFile(strAbsolute.c_str(), &findData);
    if (hFind == kInvalidFindHandle)
        return false;
    FindClose(hFind);
    rStatus.m_attribute = static_cast<uint8_t>(findData.dwFileAttributes & 0x7F);
    rStatus.m_size = findData.nFileSize;
    return true;
}

void CFile::SetStatus(const char*, const CFileStatus&) {}

void CFile::Rename(const char* lpszOldName, const char* lpszNewName)
{
    const char* lpszOld = lpszOldName != nullptr ? lpszOldName : "";
    errno = 0;
    if (std::rename(lpszOld, lpszNewName != nullptr ? lpszNewName : "") != 0)
        CFileException::ThrowOsError(LastOsError(), lpszOld);
}

void CFile::Remove(const char* lpszFileName)
{
    const char* lpszName = lpszFileName != nullptr ? lpszFileName : "";
    errno = 0;
    if (std::remove(lpszName) != 0)
        CFileException::ThrowOsError(LastOsError(), lpszName);
}

} // namespace vq
