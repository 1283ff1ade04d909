/*
 * The constructor resolves the target and opens a newly created sibling; bytes then arrive through
 * Write or by path, and Commit syncs, checks, closes and renames in that order. One sticky error
 * number ties the steps together: once Fail has set it, Write refuses more bytes and Commit
 * discards instead of renaming. The done flag records that the sibling was renamed or dropped,
 * which leaves the destructor nothing to do.
 */
#include "Mac/MacMFC/IO/ReplacingFile.h"

#include "Mac/MacMFC/CoreLogging.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vq {

namespace {

std::string ParentFolder(const std::string& path)
{
    // "/a/b.txt" gives "/a", "/b.txt" gives "/", and a bare "b.txt" gives the current folder.
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileNamePart(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

CReplacingFile::CReplacingFile(const std::string& target) : m_target(target)
{
    if (m_target.empty()) {
        Fail(ENOENT);
        return;
    }
    // realpath fails for a target that does not exist yet, and the path then stays as given.
    if (char* resolved = ::realpath(m_target.c_str(), nullptr)) {
        m_target = resolved;
        std::free(resolved);
    }
    struct stat existing;
    const bool bExists = ::stat(m_target.c_str(), &existing) == 0;
    static std::atomic<unsigned> s_counter{0};
    const std::string folder = ParentFolder(m_target);
    // The name stays within the file-name limit however long the target's name is, and ends as
    // the target's does: writers that choose a format by the extension see the target's.
    const std::string name = FileNamePart(m_target);
    const std::string tail = name.size() > 100 ? name.substr(name.size() - 100) : name;
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        const std::string sibling = folder + "/.saving-" + std::to_string(::getpid()) + "-"
                                    + std::to_string(s_counter.fetch_add(1)) + "-" + tail;
        // O_EXCL makes open fail on a name already taken, so the loop moves on to the next counter
        // value rather than overwrite another writer's sibling.
        m_fd = ::open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            m_temporary = sibling;
        else if (errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        Fail(errno != 0 ? errno : EEXIST);
        qCWarning(lcCore, "Cannot replace \"%s\": no file can be made in its folder (%s)", m_target.c_str(),
                  std::strerror(m_nErrno));
        return;
    }
    // The mode passed to open is cut by the umask, so the old file's bits are set explicitly. A
    // failure here leaves the descriptor open but makes Commit refuse.
    if (bExists && ::fchmod(m_fd, existing.st_mode & 07777) != 0)
        Fail(errno);
}

CReplacingFile::~CReplacingFile()
{
    if (!m_bDone)
        Discard();
}

void CReplacingFile::Fail(int nErrno)
{
    // Later errors, often mere consequences, do not hide the first; a zero becomes EIO because
    // zero means no failure.
    if (m_nErrno == 0)
        m_nErrno = nErrno != 0 ? nErrno : EIO;
}

bool CReplacingFile::Write(const void* pData, std::size_t nCount)
{
    if (m_fd < 0 || m_nErrno != 0)
        return false;
    const char* p = static_cast<const char*>(pData);
    // write may take fewer bytes than asked: if 6 of 10 go out, the next turn sends the remaining
    // 4.
    while (nCount > 0) {
        const ssize_t written = ::write(m_fd, p, nCount);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            Fail(written < 0 ? errno : EIO);
            return false;
        }
        p += written;
        nCount -= static_cast<std::size_t>(written);
    }
    return true;
}

bool CReplacingFile::Commit(long long nExpectedSize)
{
    if (m_bDone || m_fd < 0)
        return false;
    struct stat written;
    // Syncing comes before the rename, so the target's name never moves to contents that have not
    // been flushed.
    if (m_nErrno == 0 && ::fsync(m_fd) != 0)
        Fail(errno);
    if (m_nErrno == 0 && nExpectedSize >= 0
        && (::fstat(m_fd, &written) != 0 || static_cast<long long>(written.st_size) != nExpectedSize))
        Fail(EIO);
    if (::close(m_fd) != 0)
        Fail(errno);
    // Cleared even when close failed, so that Discard does not close the same descriptor number
    // again.
    m_fd = -1;
    if (m_nErrno == 0 && std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        Fail(errno);
    if (m_nErrno != 0) {
        qCWarning(lcCore, "Cannot replace \"%s\" (%s); the old file is unchanged", m_target.c_str(),
                  std::strerror(m_nErrno));
        Discard();
        return false;
    }
    m_bDone = true;
    return true;
}

void CReplacingFile::Discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_bDone = true;
}

bool CReplacingFile::WriteWhole(const std::string& target, const void* pData, std::size_t nCount, int* pErrno)
{
    CReplacingFile file(target);
    // The chain stops at the first failure; if Commit is not reached, the destructor removes the
    // sibling.
    const bool bWritten = file.IsOpen() && file.Write(pData, nCount) && file.Commit(static_cast<long long>(nCount));
    if (pErrno != nullptr)
        *pErrno = bWritten ? 0 : file.GetErrno();
    return bWritten;
}

} // namespace vq
