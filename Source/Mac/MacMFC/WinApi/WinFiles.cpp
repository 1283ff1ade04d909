/*
 * Provides directory search, file operations, temporary files and time conversion. A search lists
 * and filters its folder once, then FindFirstFile and FindNextFile step through the stored names,
 * filling one record at a time until FindClose frees the search. Temporary files are created as
 * they are named, so a returned path already exists on disk. Failures mostly come back as 0 or an
 * invalid value, and GetLastError translates whatever errno holds at that moment. The time calls
 * keep their results in per-thread storage.
 */
#include "Mac/MacMFC/WinApi/WinFiles.h"

#include "Mac/MacMFC/WinApi/WinApi.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(sizeof(time_t) == sizeof(int64_t), "the 64-bit time calls need a 64-bit time_t");

namespace vq {

namespace {

// Part of the temporary folder's name, so a change here moves that folder.
constexpr const char* kApplicationName = "VelzaQuorn Vantor";

// A name that is taken is tried again with a new number; a folder that keeps refusing is
// not worth an endless loop.
constexpr int kTempNameAttempts = 100;

// One running search, whose address is the handle callers hold. The names are a snapshot, already
// filtered by the pattern; next is the index of the first one not yet reported.
struct FindSearch
{
    std::string folder; // ends with '/'
    std::vector<std::string> names;
    size_t next = 0;
};

bool FillFindData(const std::string& path, const std::string& name, _WIN32_FIND_DATAA* data)
{
    // Attributes and times are read when the entry is reported, not when the folder was listed, so
    // the file may be gone by now. The record is left untouched in that case.
    const QFileInfo info(QString::fromUtf8(path));
    if (!info.exists())
        return false;
    uint32_t attributes = info.isDir() ? kFileAttributeDirectory : kFileAttributeNormal;
    if (info.isHidden())
        attributes |= kFileAttributeHidden;
    if (!info.isWritable())
        attributes |= kFileAttributeReadOnly;
    data->dwFileAttributes = attributes;
    data->ftCreationTime = info.metadataChangeTime().toUTC();
    data->ftLastAccessTime = info.lastRead().toUTC();
    data->ftLastWriteTime = info.lastModified().toUTC();
    data->nFileSize = static_cast<uint64_t>(info.size());
    data->dwReserved = 0;
    // The record holds at most 259 bytes of the name and the zero byte; a longer name is cut.
    CopyTextToBuffer(data->cFileName, sizeof data->cFileName, name.data(), name.size());
    data->cAlternateFileName[0] = '\0';
    return true;
}

bool IsDotName(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Matches by walking both strings and recursing at a star. For "a.b.txt" and "*.txt" the star
// tries the rest from each '.': ".b.txt" fails at 'b', then ".txt" matches. An empty name or an
// empty pattern never matches.
bool MatchRest(const char* name, const char* pattern)
{
    // Every rest of the name that a star tries is held to the same rule as a whole name, so
    // "abc." does not match "*.": its rest "." is refused.
    if (*name == '\0' || *pattern == '\0' || IsDotName(name))
        return false;
    while (*name != '\0' && *pattern != '\0') {
        if (*pattern == '*') {
            while (*pattern == '*')
                ++pattern;
            // A closing star accepts whatever is left of the name.
            if (*pattern == '\0')
                return true;
            // The character after the stars is looked for literally, even a '?'.
            for (const char* hit = std::strchr(name, *pattern); hit != nullptr; hit = std::strchr(hit + 1, *pattern)) {
                if (MatchRest(hit, pattern))
                    return true;
            }
            return false;
        }
        if (*pattern != '?' && *pattern != *name)
            return false;
        ++pattern;
        ++name;
    }
    if (*name != '\0')
        return false;
    // The name is used up, so only stars may remain: "abc" matches "abc*" but not "abc?".
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

// Needs a zero-terminated, non-null text; the callers check for null.
std::string WideToUtf8(const wchar_t* text)
{
    return QString::fromWCharArray(text).toStdString();
}

// The per-user folder below the system's temporary location. Another user's folder, or a
// link put in its place, is refused rather than used: its files could be read or replaced.
std::string UserTempFolder()
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::TempLocation);
    if (locations.isEmpty() || locations.first().isEmpty())
        return {};
    const QString base = locations.first();
    if (!QDir().mkpath(base))
        return {};
    // The effective user id goes into the folder name, giving each user a separate folder, and is
    // compared with the owner below.
    const uid_t uid = geteuid();
    const std::string folder = base.toStdString() + "/" + kApplicationName + "-" + std::to_string(uid);
    // An existing folder is no failure yet; the checks that follow decide whether it can be used.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st
    {};
    // lstat looks at the entry itself, so a link fails the directory test even when it points to a
    // directory.
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid)
        return {};
    // A folder left open to others, say 0755, has bits under the mask 077 and is narrowed to 0700.
    // This comes after the owner check, so only the user's own folder is changed.
    if ((st.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0)
        return {};
    return folder;
}

// Writes a fresh name into the buffer and creates the file under it exclusively, so that no
// one can slip a file or link in between choosing the name and using it. The random part
// comes from the system's generator: a name seeded from the clock or from the caller's
// number could be guessed in advance.
unsigned int MakeTempFile(std::atomic<int>& counter, const char* folder, const char* prefix, const char* extension,
                          char* buffer)
{
    if (buffer == nullptr)
        return 0;
    // Emptied before the other checks, so that those failures also leave an empty string.
    buffer[0] = '\0';
    if (folder == nullptr || prefix == nullptr)
        return 0;
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        // The mask keeps 31 bits, so the number is never negative and "%i" prints no minus sign.
        const int random = static_cast<int>(QRandomGenerator::system()->generate() & 0x7FFFFFFFu);
        // The atomic step gives concurrent callers different numbers.
        const int n = counter.fetch_add(1) + 1;
        // Prefix "abc", count 3, random 12345 and extension "tmp" give "abc3_12345.tmp" in the
        // folder; without an extension the dot is left out too.
        const int length = extension != nullptr
                               ? std::snprintf(buffer, PATH_MAX, "%s/%s%i_%i.%s", folder, prefix, n, random, extension)
                               : std::snprintf(buffer, PATH_MAX, "%s/%s%i_%i", folder, prefix, n, random);
        // snprintf returns the length the full path needs, so a value of PATH_MAX or more means
        // the path was cut and must not be opened.
        if (length < 0 || length >= PATH_MAX)
            break;
        // O_EXCL makes open fail with EEXIST when the name is taken, even by a link. Mode 0600
        // leaves the file to its owner.
        const int fd = open(buffer, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // Only the descriptor is closed; the empty file stays and holds the name for the
            // caller, who has to delete it.
            close(fd);
            return 1;
        }
        // Another name helps only against a collision; other errors, such as a missing folder, end
        // the attempts.
        if (errno != EEXIST)
            break;
    }
    // The buffer still holds the last name tried, which must not be taken for a created file.
    buffer[0] = '\0';
    return 0;
}

// One counter for each of the two public functions, shared by all threads.
std::atomic<int> g_tempFileNameCounter{0};
std::atomic<int> g_tempFileNameExtCounter{0};

thread_local struct tm t_gmtime;
thread_local struct tm t_localtime;
thread_local char t_ctime[64];

} // namespace

// Ask right after the failing call: later library calls may overwrite errno, and successful ones
// do not reset it. Since codes without a mapping give 0, the failed call's own result must decide
// whether there was an error.
uint32_t GetLastError()
{
    switch (errno) {
    case EPERM:
    case EACCES:
        return kErrorAccessDenied;
    case ENOENT:
    case ENFILE:
        return kErrorFileNotFound;
    case EIO:
        return kErrorIoDevice;
    case EBADF:
        return kErrorBadFormat;
    case EDEADLK:
        return kErrorLockViolation;
    case EINVAL:
        return kErrorInvalidParameter;
    case EMFILE:
        return kErrorTooManyOpenFiles;
    case EROFS:
        return kErrorAccessDenied;
    // A size limit or a quota stops a write as a full disk does.
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return kErrorHandleDiskFull;
    default:
        return kErrorSuccess;
    }
}

void* FindFirstFile(const char* lpFileName, _WIN32_FIND_DATAA* lpFindFileData)
{
    if (lpFileName == nullptr)
        return kInvalidFindHandle;
    const char* slash = std::strrchr(lpFileName, '/');
    if (slash == nullptr)
        return kInvalidFindHandle;
    auto* search = new FindSearch;
    search->folder.assign(lpFileName, static_cast<size_t>(slash - lpFileName + 1));
    const char* pattern = slash + 1;
    // Qt's default listing: no hidden entries, sorted by name without regard to case.
    const QStringList entries = QDir(QString::fromUtf8(search->folder)).entryList();
    for (const QString& entry : entries) {
        std::string name = entry.toStdString();
        if (FindFileMatches(name.c_str(), pattern))
            search->names.push_back(std::move(name));
    }
    // The first result takes the same route as later ones. With no match, a vanished file or a
    // null record, the caller gets no handle to close, so the search is freed here.
    if (!FindNextFile(search, lpFindFileData)) {
        delete search;
        return kInvalidFindHandle;
    }
    return search;
}

int FindNextFile(void* hFindFile, _WIN32_FIND_DATAA* lpFindFileData)
{
    if (hFindFile == nullptr || hFindFile == kInvalidFindHandle || lpFindFileData == nullptr)
        return 0;
    auto* search = static_cast<FindSearch*>(hFindFile);
    if (search->next >= search->names.size())
        return 0;
    const std::string& name = search->names[search->next];
    // A name that vanished since the listing ends the search where it stands.
    if (!FillFindData(search->folder + name, name, lpFindFileData))
        return 0;
    // Advances only after the record was filled, so a call after a failure tries the same name
    // again.
    ++search->next;
    return 1;
}

int FindClose(void* hFindFile)
{
    if (hFindFile == nullptr || hFindFile == kInvalidFindHandle)
        return 0;
    // The handle is dead after this; closing it a second time would free it twice.
    delete static_cast<FindSearch*>(hFindFile);
    return 1;
}

bool FindFileMatches(const char* name, const char* pattern)
{
    if (name == nullptr || pattern == nullptr)
        return false;
    return MatchRest(name, pattern);
}

int CreateDirectoryA(const char* lpPathName, void*)
{
    if (lpPathName == nullptr)
        return 0;
    // Creates one level only, so the parent must exist. The process umask takes bits away from
    // 0777, and an existing folder gives 0.
    return mkdir(lpPathName, 0777) == 0 ? 1 : 0;
}

int CreateDirectoryW(const wchar_t* lpPathName, void* lpSecurityAttributes)
{
    if (lpPathName == nullptr)
        return 0;
    // The converted string is a temporary that lives until the call returns, long enough for its
    // pointer.
    return CreateDirectoryA(WideToUtf8(lpPathName).c_str(), lpSecurityAttributes);
}

int DeleteFileA(const char* lpFileName)
{
    if (lpFileName == nullptr)
        return 0;
    if (unlink(lpFileName) == 0)
        return 1;
    // What unlink refuses is tried as a folder, so an empty directory is deleted too.
    return rmdir(lpFileName) == 0 ? 1 : 0;
}

int DeleteFileW(const wchar_t* lpFileName)
{
    if (lpFileName == nullptr)
        return 0;
    return DeleteFileA(WideToUtf8(lpFileName).c_str());
}

uint32_t GetFileAttributesA(const char* lpFileName)
{
    if (lpFileName == nullptr || access(lpFileName, R_OK) != 0)
        return kInvalidFileAttributes;
    // A writable file gives 0, not the normal-file bit used by the directory search.
    return access(lpFileName, W_OK) == 0 ? 0 : kFileAttributeReadOnly;
}

int GetFileTime(const char* lpFileName, QDateTime* lpCreationTime, QDateTime* lpLastAccessTime,
                QDateTime* lpLastWriteTime)
{
    // A null path becomes an empty QFileInfo. The result is 1 even then, so callers recognise a
    // missing file by invalid QDateTime values.
    const QFileInfo info(lpFileName != nullptr ? QString::fromUtf8(lpFileName) : QString());
    if (lpCreationTime != nullptr)
        *lpCreationTime = info.metadataChangeTime().toUTC();
    if (lpLastAccessTime != nullptr)
        *lpLastAccessTime = info.lastRead().toUTC();
    if (lpLastWriteTime != nullptr)
        *lpLastWriteTime = info.lastModified().toUTC();
    return 1;
}

uint32_t GetFileSize(FILE* hFile, uint32_t* lpFileSizeHigh)
{
    if (hFile == nullptr)
        return kInvalidFileAttributes;
    // Measures by seeking to the end, so the stream must be seekable; a pipe gives the invalid
    // value. The caller's position is remembered and restored.
    const off_t position = ftello(hFile);
    if (position < 0 || fseeko(hFile, 0, SEEK_END) != 0)
        return kInvalidFileAttributes;
    const off_t size = ftello(hFile);
    // The position is put back before the size is judged, so a failed measurement does not leave
    // the stream at its end.
    if (fseeko(hFile, position, SEEK_SET) != 0 || size < 0)
        return kInvalidFileAttributes;
    const auto size64 = static_cast<uint64_t>(size);
    // A size of 5 GiB is returned as 1 here and 1,073,741,824 as the low half. Without this
    // pointer the upper half is lost.
    if (lpFileSizeHigh != nullptr)
        *lpFileSizeHigh = static_cast<uint32_t>(size64 >> 32);
    return static_cast<uint32_t>(size64 & 0xFFFFFFFFu);
}

uint32_t GetTempPath(uint32_t nBufferLength, char* lpBuffer)
{
    // Runs before the arguments are checked, so the folder is created or verified on every call.
    const std::string folder = UserTempFolder();
    if (folder.empty() || nBufferLength == 0 || lpBuffer == nullptr)
        return 0;
    return static_cast<uint32_t>(CopyTextToBuffer(lpBuffer, nBufferLength, folder.data(), folder.size()));
}

unsigned int GetTempFileNameA(const char* lpPathName, const char* lpPrefixString, unsigned int, char* lpTempFileName)
{
    return MakeTempFile(g_tempFileNameCounter, lpPathName, lpPrefixString, nullptr, lpTempFileName);
}

unsigned int GetTempFileNameExt(const char* lpPathName, const char* lpPrefixString, unsigned int,
                                const char* lpExtension, char* lpTempFileName)
{
    // MakeTempFile reads a null extension as a request for a name without one, so null is refused
    // here, with the buffer emptied as in its other failures.
    if (lpExtension == nullptr) {
        if (lpTempFileName != nullptr)
            lpTempFileName[0] = '\0';
        return 0;
    }
    return MakeTempFile(g_tempFileNameExtCounter, lpPathName, lpPrefixString, lpExtension, lpTempFileName);
}

int SHGetPathFromIDListA(const void* pidl, char* pszPath)
{
    if (pidl == nullptr || pszPath == nullptr)
        return 0;
    const char* path = static_cast<const char*>(pidl);
    // Reads at most 259 bytes of the source; the destination must have room for 260.
    CopyTextToBuffer(pszPath, kMaxPath, path, strnlen(path, kMaxPath - 1));
    return 1;
}

void CoTaskMemFree(void* pv)
{
    // Accepts only memory from the malloc family; null does nothing.
    std::free(pv);
}

int FileTimeToLocalFileTime(const QDateTime* lpFileTime, QDateTime* lpLocalFileTime)
{
    // The instant stays the same; only the zone in which it is expressed changes.
    if (lpFileTime == nullptr || lpLocalFileTime == nullptr)
        return 0;
    *lpLocalFileTime = lpFileTime->toLocalTime();
    return 1;
}

int LocalFileTimeToFileTime(const QDateTime* lpLocalFileTime, QDateTime* lpFileTime)
{
    if (lpLocalFileTime == nullptr || lpFileTime == nullptr)
        return 0;
    *lpFileTime = lpLocalFileTime->toUTC();
    return 1;
}

int FileTimeToSystemTime(const QDateTime* lpFileTime, _SYSTEMTIME* lpSystemTime)
{
    if (lpFileTime == nullptr || lpSystemTime == nullptr)
        return 0;
    // Date and time are read in the value's own zone. For local fields, convert with
    // FileTimeToLocalFileTime first.
    const QDate date = lpFileTime->date();
    const QTime time = lpFileTime->time();
    lpSystemTime->wYear = static_cast<uint16_t>(date.year());
    lpSystemTime->wMonth = static_cast<uint16_t>(date.month());
    // Qt counts Monday 1 to Sunday 7; the record counts from Sunday 0.
    lpSystemTime->wDayOfWeek = static_cast<uint16_t>(date.dayOfWeek() % 7);
    lpSystemTime->wDay = static_cast<uint16_t>(date.day());
    lpSystemTime->wHour = static_cast<uint16_t>(time.hour());
    lpSystemTime->wMinute = static_cast<uint16_t>(time.minute());
    lpSystemTime->wSecond = static_cast<uint16_t>(time.second());
    lpSystemTime->wMilliseconds = static_cast<uint16_t>(time.msec());
    return 1;
}

int64_t _time64(int64_t* timer)
{
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    if (timer != nullptr)
        *timer = now;
    return now;
}

int64_t _mktime64(struct tm* timeptr)
{
    // Reads the fields as local time and normalises them in place, so the caller's record may
    // change. A time that cannot be represented gives -1.
    return static_cast<int64_t>(std::mktime(timeptr));
}

// Scores load on a worker thread, so the conversions use the re-entrant calls and keep
// their results per thread.
char* _ctime64(const int64_t* timer)
{
    if (timer == nullptr)
        return nullptr;
    const time_t value = static_cast<time_t>(*timer);
    // The text ends with a newline before its zero byte.
    return ctime_r(&value, t_ctime);
}

struct tm* _gmtime64(const int64_t* timer)
{
    if (timer == nullptr)
        return nullptr;
    const time_t value = static_cast<time_t>(*timer);
    return gmtime_r(&value, &t_gmtime);
}

struct tm* _localtime64(const int64_t* timer)
{
    if (timer == nullptr)
        return nullptr;
    const time_t value = static_cast<time_t>(*timer);
    // Uses the process's time zone, where _gmtime64 gives UTC. Each has its own record, so neither
    // overwrites the other's result.
    return localtime_r(&value, &t_localtime);
}

} // namespace vq
