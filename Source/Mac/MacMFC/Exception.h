#pragma once
// The framework's exception family, thrown by pointer to a heap object and released by the
// catcher with Delete, and the exception frames that hold an exception while a guarded block
// ends.

#include "Mac/MacMFC/Object.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)

public:
    CException();
    explicit CException(bool bAutoDelete);
    ~CException() override = 0;

    // Deletes the object unless its creator keeps ownership (auto-delete off).
    void Delete();

    virtual bool GetErrorMessage(char* lpszError, unsigned int nMaxError, unsigned int* pnHelpContext = nullptr);
    virtual int ReportError(unsigned int nType = 0, unsigned int nMessageID = 0);

    int32_t m_bAutoDelete;
};

// Base of the exceptions that carry no data. It has no class record of its own.
class CSimpleException : public CException
{
public:
    static constexpr int kMessageSize = 128;

    CSimpleException();
    explicit CSimpleException(bool bAutoDelete);
    ~CSimpleException() override = 0;

    // Messages are never loaded on this platform.
    void InitString();

    bool GetErrorMessage(char* lpszError, unsigned int nMaxError, unsigned int* pnHelpContext = nullptr) override;

    int32_t m_bInitialized;
    int32_t m_bLoaded;
    char m_szMessage[kMessageSize];
};

// The user cancelled; the message has already been shown.
class CUserException : public CSimpleException
{
    DECLARE_DYNAMIC(CUserException)

public:
    CUserException();
    ~CUserException() override;
};

class CResourceException : public CSimpleException
{
    DECLARE_DYNAMIC(CResourceException)

public:
    CResourceException();
    ~CResourceException() override;
};

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)

public:
    enum
    {
        none = 0,
        genericException = 1,
        readOnly = 2, // writing to an archive that is loading
        endOfFile = 3,
        writeOnly = 4, // reading from an archive that is storing
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };

    explicit CArchiveException(int cause = none, const char* lpszArchiveName = nullptr);
    ~CArchiveException() override;

    bool GetErrorMessage(char* lpszError, unsigned int nMaxError, unsigned int* pnHelpContext = nullptr) override;

    int32_t m_cause;
    CString m_strFileName;
};

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)

public:
    enum
    {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    // Messages are string-table entries at this id plus the cause.
    static constexpr unsigned int kFirstMessageID = 0xF1A0;
    // Stands in for the file name in messages of exceptions without one.
    static constexpr unsigned int kUnnamedFileID = 0xF006;

    explicit CFileException(int cause = none, int32_t lOsError = -1, const char* lpszFileName = nullptr);
    ~CFileException() override;

    // Throws nothing for code 0.
    static void ThrowOsError(int32_t lOsError, const char* lpszFileName = nullptr);
    // Raises nothing: callers map the value with ErrnoToException and throw themselves.
    static void ThrowErrno(int nErrno, const char* lpszFileName = nullptr);
    static int OsErrorToException(int32_t lOsError);
    static int ErrnoToException(int nErrno);

    bool GetErrorMessage(char* lpszError, unsigned int nMaxError, unsigned int* pnHelpContext = nullptr) override;

    int32_t m_cause;
    int32_t m_lOsError;
    CString m_strFileName;
};

// One frame of a guarded block: keeps the exception being handled so that the clean-up at
// the end of the block can delete it. Frames are chained, newest first, from the thread state.
struct AFX_EXCEPTION_LINK
{
    AFX_EXCEPTION_LINK();
    // Unlinks the frame when the block is left by an exception that passes through it.
    ~AFX_EXCEPTION_LINK();
    AFX_EXCEPTION_LINK(const AFX_EXCEPTION_LINK&) = delete;
    AFX_EXCEPTION_LINK& operator=(const AFX_EXCEPTION_LINK&) = delete;

    AFX_EXCEPTION_LINK* m_pLinkPrev;
    CException* m_pException;
};

// Deletes the head frame's exception, if any, and unlinks the head frame.
void AfxTryCleanup();
// The address of the head of the frame chain.
AFX_EXCEPTION_LINK** AfxGetExceptionContext();

[[noreturn]] void AfxThrowArchiveException(int cause, const char* lpszArchiveName = nullptr);

} // namespace vq
