/*
 * Implements exceptions that travel as pointers to heap objects, and the per-thread chain of
 * frames that releases them. Error codes are first mapped to a cause, which the exception stores
 * and from which a file exception later builds its message text. A guarded block's frame links
 * itself in when constructed and is unlinked by AfxTryCleanup, either called directly or from the
 * frame's destructor. That clean-up goes through Delete, so an exception whose creator kept
 * ownership survives it.
 */
#include "Mac/MacMFC/Exception.h"

#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/WinApi/WinApi.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vq {

namespace {

// Copies at most nMaxError - 1 bytes and always terminates; nMaxError must be above 0.
void CopyMessage(char* lpszError, unsigned int nMaxError, const char* lpszMessage)
{
    CopyTextToBuffer(lpszError, nMaxError, lpszMessage, std::strlen(lpszMessage));
}

// One row of the lookup table below. The search stops at the first match, so a code should appear
// in one row only; a second row for it would have no effect.
struct OsErrorCause
{
    int32_t lOsError;
    int cause;
};

// Operating-system error codes that map to a specific file-error cause; all others are generic.
constexpr OsErrorCause kOsErrorCauses[] = {
    {0, CFileException::none},
    {2, CFileException::fileNotFound},
    {6, CFileException::fileNotFound},
    {18, CFileException::fileNotFound},
    {107, CFileException::fileNotFound},
    {3, CFileException::badPath},
    {15, CFileException::badPath},
    {17, CFileException::badPath},
    {34, CFileException::badPath},
    {52, CFileException::badPath},
    {53, CFileException::badPath},
    {55, CFileException::badPath},
    {67, CFileException::badPath},
    {70, CFileException::badPath},
    {85, CFileException::badPath},
    {111, CFileException::badPath},
    {123, CFileException::badPath},
    {124, CFileException::badPath},
    {125, CFileException::badPath},
    {144, CFileException::badPath},
    {154, CFileException::badPath},
    {161, CFileException::badPath},
    {206, CFileException::badPath},
    {208, CFileException::badPath},
    {267, CFileException::badPath},
    {4, CFileException::tooManyOpenFiles},
    {36, CFileException::tooManyOpenFiles},
    {68, CFileException::tooManyOpenFiles},
    {113, CFileException::tooManyOpenFiles},
    {5, CFileException::accessDenied},
    {12, CFileException::accessDenied},
    {19, CFileException::accessDenied},
    {29, CFileException::accessDenied},
    {54, CFileException::accessDenied},
    {58, CFileException::accessDenied},
    {64, CFileException::accessDenied},
    {65, CFileException::accessDenied},
    {71, CFileException::accessDenied},
    {80, CFileException::accessDenied},
    {82, CFileException::accessDenied},
    {86, CFileException::accessDenied},
    {170, CFileException::accessDenied},
    {183, CFileException::accessDenied},
    {999, CFileException::accessDenied},
    {11, CFileException::invalidFile},
    {26, CFileException::invalidFile},
    {60, CFileException::invalidFile},
    {66, CFileException::invalidFile},
    {114, CFileException::invalidFile},
    {182, CFileException::invalidFile},
    {191, CFileException::invalidFile},
    {193, CFileException::invalidFile},
    {16, CFileException::removeCurrentDir},
    {145, CFileException::removeCurrentDir},
    {62, CFileException::directoryFull},
    {24, CFileException::badSeek},
    {25, CFileException::badSeek},
    {27, CFileException::badSeek},
    {30, CFileException::badSeek},
    {131, CFileException::badSeek},
    {132, CFileException::badSeek},
    {20, CFileException::hardIO},
    {21, CFileException::hardIO},
    {22, CFileException::hardIO},
    {23, CFileException::hardIO},
    {57, CFileException::hardIO},
    {59, CFileException::hardIO},
    {88, CFileException::hardIO},
    {117, CFileException::hardIO},
    {995, CFileException::hardIO},
    {996, CFileException::hardIO},
    {997, CFileException::hardIO},
    {32, CFileException::sharingViolation},
    {33, CFileException::lockViolation},
    {108, CFileException::lockViolation},
    {167, CFileException::lockViolation},
    {39, CFileException::diskFull},
    {112, CFileException::diskFull},
    {38, CFileException::endOfFile},
};

} // namespace

// CException

IMPLEMENT_DYNAMIC(CException, CObject)

CException::CException() : m_bAutoDelete(1) {}

// The flag is stored as exactly 1 or 0 because Delete tests for a value above 0.
CException::CException(bool bAutoDelete) : m_bAutoDelete(bAutoDelete ? 1 : 0) {}

// The destructor is pure virtual in the class but still needs this body, since the destructors of
// derived classes call it.
CException::~CException() = default;

// With auto-delete on, the object must have come from new, and the pointer is dead after the call.
// With it off, the call does nothing and the creator remains responsible for the object.
void CException::Delete()
{
    if (m_bAutoDelete > 0)
        delete this;
}

// The fallback for classes without a message of their own: false, with the help context zeroed and
// the buffer emptied. Either pointer may be null, and a buffer of size 0 is not written to.
bool CException::GetErrorMessage(char* lpszError, unsigned int nMaxError, unsigned int* pnHelpContext)
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError != nullptr && nMaxError > 0)
        *lpszError = '\0';
    return false;
}

int CException::ReportError(unsigned int, unsigned int)
{
    return 0;
}

// CSimpleException

CSimpleException::CSimpleException() : m_bInitialized(0), m_bLoaded(0), m_szMessage{} {}

CSimpleException::CSimpleException(bool bAutoDelete)
    : CException(bAutoDelete), m_bInitialized(0), m_bLoaded(0), m_szMessage{}
{}

CSimpleException::~CSimpleException() = default;

// Leaves m_bLoaded at the 0 set by the constructors, so GetErrorMessage goes on reporting that
// there is no message.
void CSimpleException::InitString() {}

bool CSimpleException::GetErrorMessage(char* lpszError, unsigned int nMaxError, unsigned int* pnHelpContext)
{
    // Without a usable buffer the call ends before the help context is touched, unlike in the base
    // class, which zeroes it regardless.
    if (lpszError == nullptr || nMaxError == 0)
        return false;
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    // While m_bLoaded is 0, the caller gets an empty, terminated string together with false.
    CopyMessage(lpszError, nMaxError, m_bLoaded ? m_szMessage : "");
    return m_bLoaded != 0;
}

// CUserException, CResourceException

IMPLEMENT_DYNAMIC(CUserException, CException)

CUserException::CUserException() = default;

CUserException::~CUserException() = default;

IMPLEMENT_DYNAMIC(CResourceException, CException)

CResourceException::CResourceException() = default;

CResourceException::~CResourceException() = default;

// CArchiveException

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, const char* lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName != nullptr ? lpszArchiveName : "")
{}

CArchiveException::~CArchiveException() = default;

// Buffer and help context stay as the caller left them, so the buffer may be read only after a
// true result.
bool CArchiveException::GetErrorMessage(char*, unsigned int, unsigned int*)
{
    return false;
}

void AfxThrowArchiveException(int cause, const char* lpszArchiveName)
{
    // Throws a pointer, so handlers must catch CArchiveException* or a pointer to a base such as
    // CException*. The object is created with auto-delete on, and the catcher's Delete frees it.
    throw new CArchiveException(cause, lpszArchiveName);
}

// CFileException

IMPLEMENT_DYNAMIC(CFileException, CException)

CFileException::CFileException(int cause, int32_t lOsError, const char* lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName != nullptr ? lpszFileName : "")
{}

CFileException::~CFileException() = default;

void CFileException::ThrowOsError(int32_t lOsError, const char* lpszFileName)
{
    // Code 0 returns normally, so callers must be ready to continue. Code 32 throws with cause
    // sharingViolation and keeps 32 in m_lOsError.
    if (lOsError != 0)
        throw new CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int, const char*) {}

int CFileException::OsErrorToException(int32_t lOsError)
{
    // Code 112 is found and gives diskFull; code 1 has no row and falls through to
    // genericException. Code 0 has a row of its own and gives none.
    for (const OsErrorCause& entry : kOsErrorCauses) {
        if (entry.lOsError == lOsError)
            return entry.cause;
    }
    return genericException;
}

// Expects the errno of a call that has failed: 0 is not treated as success but ends in the default
// case as genericException, whereas OsErrorToException maps 0 to none.
int CFileException::ErrnoToException(int nErrno)
{
    switch (nErrno) {
    case EPERM:
    case EACCES:
        return accessDenied;
    case ENOENT:
    case ENFILE:
        return fileNotFound;
    case EIO:
    case EINVAL:
        return hardIO;
    case EBADF:
        return invalidFile;
    case EDEADLK:
        return sharingViolation;
    case EMFILE:
        return tooManyOpenFiles;
    case EROFS:
        return accessDenied;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return diskFull;
    default:
        return genericException;
    }
}

bool CFileException::GetErrorMessage(char* lpszError, unsigned int nMaxError, unsigned int* pnHelpContext)
{
    if (lpszError == nullptr || nMaxError == 0)
        return false;
    // The enum values of the causes are offsets into the string table, so renumbering them would
    // select other messages. diskFull (13) gives 0xF1A0 + 13 = 0xF1AD.
    const unsigned int nMessageID = kFirstMessageID + static_cast<unsigned int>(m_cause);
    if (pnHelpContext != nullptr)
        *pnHelpContext = nMessageID;

    // Works on a copy, so that the substitute text for a missing name never ends up in the
    // exception's own m_strFileName.
    CString strFileName = m_strFileName;
    if (strFileName.IsEmpty())
        strFileName.LoadStringA(kUnnamedFileID);
    CString strMessage;
    AfxFormatString1(strMessage, nMessageID, strFileName);
    // A message longer than the buffer is cut to nMaxError - 1 bytes, and the result is still
    // true.
    CopyMessage(lpszError, nMaxError, strMessage);
    return true;
}

// Exception frames

AFX_EXCEPTION_LINK::AFX_EXCEPTION_LINK() : m_pLinkPrev(nullptr), m_pException(nullptr)
{
    // The new frame becomes the head and remembers the former one. Frames must therefore end in
    // the reverse order of their creation, as local objects of nested blocks do.
    AFX_EXCEPTION_LINK** ppLinkTop = AfxGetExceptionContext();
    m_pLinkPrev = *ppLinkTop;
    *ppLinkTop = this;
}

AFX_EXCEPTION_LINK::~AFX_EXCEPTION_LINK()
{
    // A block that closed normally has already unlinked its frame; a block left by an
    // exception that is not the framework's must not leave its dead frame in the chain.
    if (*AfxGetExceptionContext() == this)
        AfxTryCleanup();
}

// Acts on whichever frame is the head, not on a given one. Calling it twice for the same block
// would release the enclosing block's exception and unlink that frame too.
void AfxTryCleanup()
{
    AFX_EXCEPTION_LINK** ppLinkTop = AfxGetExceptionContext();
    AFX_EXCEPTION_LINK* pLinkTop = *ppLinkTop;
    if (pLinkTop == nullptr)
        return;
    // The exception is released and the pointer cleared while the frame is still linked; the head
    // moves to the previous frame last.
    if (pLinkTop->m_pException != nullptr) {
        pLinkTop->m_pException->Delete();
        pLinkTop->m_pException = nullptr;
    }
    *ppLinkTop = pLinkTop->m_pLinkPrev;
}

// Returns the address rather than the frame because callers replace the head through it. The head
// belongs to the calling thread's state, so a frame must be created and ended on the same thread.
AFX_EXCEPTION_LINK** AfxGetExceptionContext()
{
    return &AfxGetThreadState()->m_pExceptionLinkTop;
}

} // namespace vq
