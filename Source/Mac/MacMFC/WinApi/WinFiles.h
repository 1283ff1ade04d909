#pragma once
// The file-system and time services of the Win32 subset, on POSIX, the C library and Qt.
// Paths are UTF-8 byte strings with '/' as separator; file times are QDateTime values.

#include <QtCore/QDateTime>

#include <cstdint>
#include <cstdio>
#include <ctime>

namespace vq {

// Windows system error codes that GetLastError reports.
constexpr uint32_t kErrorSuccess = 0;
constexpr uint32_t kErrorFileNotFound = 2;
constexpr uint32_t kErrorTooManyOpenFiles = 4;
constexpr uint32_t kErrorAccessDenied = 5;
constexpr uint32_t kErrorBadFormat = 11;
constexpr uint32_t kErrorLockViolation = 33;
constexpr uint32_t kErrorHandleDiskFull = 39;
constexpr uint32_t kErrorInvalidParameter = 87;
constexpr uint32_t kErrorIoDevice = 1117;

// File attribute bits of the directory search.
constexpr uint32_t kFileAttributeReadOnly = 0x1;
constexpr uint32_t kFileAttributeHidden = 0x2;
constexpr uint32_t kFileAttributeDirectory = 0x10;
constexpr uint32_t kFileAttributeNormal = 0x80;
constexpr uint32_t kInvalidFileAttributes = 0xFFFFFFFFu;

constexpr int kMaxPath = 260;

struct _WIN32_FIND_DATAA
{
    uint32_t dwFileAttributes;
    QDateTime ftCreationTime;   // the metadata-change time, UTC
    QDateTime ftLastAccessTime; // UTC
    QDateTime ftLastWriteTime;  // UTC
    uint64_t nFileSize;
    uint64_t dwReserved;
    char cFileName[kMaxPath];
    char cAlternateFileName[14];
};

struct _SYSTEMTIME
{
    uint16_t wYear;
    uint16_t wMonth;
    uint16_t wDayOfWeek; // 0 Sunday to 6 Saturday
    uint16_t wDay;
    uint16_t wHour;
    uint16_t wMinute;
    uint16_t wSecond;
    uint16_t wMilliseconds;
};

// Errors.

// The system error code of the C library's current errno; 0 for a value without one.
uint32_t GetLastError();

// Directory search. A search handle is owned by the caller until FindClose; the invalid
// handle is kInvalidFindHandle.

inline void* const kInvalidFindHandle = reinterpret_cast<void*>(static_cast<intptr_t>(-1));

void* FindFirstFile(const char* lpFileName, _WIN32_FIND_DATAA* lpFindFileData);
int FindNextFile(void* hFindFile, _WIN32_FIND_DATAA* lpFindFileData);
int FindClose(void* hFindFile);
// Whether a file name matches a pattern of '*' and '?' wildcards; case counts, and the
// names "." and ".." never match.
bool FindFileMatches(const char* name, const char* pattern);

// Files and folders.

int CreateDirectoryA(const char* lpPathName, void* lpSecurityAttributes);
int CreateDirectoryW(const wchar_t* lpPathName, void* lpSecurityAttributes);
int DeleteFileA(const char* lpFileName);
int DeleteFileW(const wchar_t* lpFileName);
// 1 for a readable file that is not writable, 0 for a readable and writable one,
// kInvalidFileAttributes for a missing or unreadable one.
uint32_t GetFileAttributesA(const char* lpFileName);
int GetFileTime(const char* lpFileName, QDateTime* lpCreationTime, QDateTime* lpLastAccessTime,
                QDateTime* lpLastWriteTime);
uint32_t GetFileSize(FILE* hFile, uint32_t* lpFileSizeHigh);

// The current user's own temporary folder of the application, without a trailing '/'.
// Returns the bytes copied without the closing NUL; 0 when there is no usable folder.
uint32_t GetTempPath(uint32_t nBufferLength, char* lpBuffer);
// Makes a new empty file with a unique, unguessable name in the folder and writes its path
// into lpTempFileName, which must hold PATH_MAX bytes. Returns 1, or 0 with an empty buffer
// when no file could be made.
unsigned int GetTempFileNameA(const char* lpPathName, const char* lpPrefixString, unsigned int uUnique,
                              char* lpTempFileName);
unsigned int GetTempFileNameExt(const char* lpPathName, const char* lpPrefixString, unsigned int uUnique,
                                const char* lpExtension, char* lpTempFileName);

// The identifier list is a path string.
int SHGetPathFromIDListA(const void* pidl, char* pszPath);
void CoTaskMemFree(void* pv);

// Times.

int FileTimeToLocalFileTime(const QDateTime* lpFileTime, QDateTime* lpLocalFileTime);
int LocalFileTimeToFileTime(const QDateTime* lpLocalFileTime, QDateTime* lpFileTime);
int FileTimeToSystemTime(const QDateTime* lpFileTime, _SYSTEMTIME* lpSystemTime);

// The C library's time calls on 64-bit times. The records and texts returned belong to the
// calling thread and stay valid until its next call of the same function.
int64_t _time64(int64_t* timer);
int64_t _mktime64(struct tm* timeptr);
char* _ctime64(const int64_t* timer);
struct tm* _gmtime64(const int64_t* timer);
struct tm* _localtime64(const int64_t* timer);

} // namespace vq
