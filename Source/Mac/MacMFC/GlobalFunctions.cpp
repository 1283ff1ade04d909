/*
 * Expands placeholder texts, cuts fields out of separated texts, routes message boxes and takes
 * paths apart; the functions at the end only give fixed answers or do nothing. A message box goes
 * from AfxMessageBox to the application's callback if there is a current application with one, and
 * otherwise to AfxDoMessageBox, which settles the caption. From there AfxShowMessageBox hands it
 * to the installed presenter, or logs it. Callbacks and presenter are shared by the whole program,
 * and each new setting replaces the previous one.
 */
#include "Mac/MacMFC/GlobalFunctions.h"

#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/CoreLogging.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/WinApi/WinApi.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"

#include <QtCore/QString>

#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace vq {

namespace {

// The replacement index of the placeholder character after a '%', or -1 when it is none.
int PlaceholderIndex(char ch)
{
    // '1' gives 0 and '9' gives 8; the letters carry on from there, 'A' as 9 up to 'Z' as 34.
    // Lower-case letters and '0' are no placeholders.
    if (ch >= '1' && ch <= '9')
        return ch - '1';
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A' + 9;
    return -1;
}

// What goes in place of placeholder nIndex; null for nothing.
const char* Replacement(int nIndex, const char* const* rglpsz, int nString)
{
    return nIndex < nString ? rglpsz[nIndex] : "?";
}

} // namespace

// Works in two passes: the first adds up the length, the second writes the text. Both must make
// the same choices for every character, or the buffer size would not match what is written. "%1 of
// %2" with "3" and "10" counts 1 + 4 + 2 = 7 for "3 of 10".
void AfxFormatStrings(CString& rString, const char* lpszFormat, const char* const* rglpsz, int nString)
{
    int nTotalLength = 0;
    for (const char* pch = lpszFormat; *pch != '\0'; ++pch) {
        // A '%' without a valid index after it is ordinary text, also at the very end, where
        // pch[1] is the terminator. There is no escape: in "%%1" the first '%' is copied and "%1"
        // is still replaced.
        const int nIndex = *pch == '%' ? PlaceholderIndex(pch[1]) : -1;
        if (nIndex < 0) {
            ++nTotalLength;
            continue;
        }
        if (const char* lpszReplacement = Replacement(nIndex, rglpsz, nString))
            nTotalLength += static_cast<int>(std::strlen(lpszReplacement));
        // Steps over the index character; the loop's own increment steps over the '%'.
        ++pch;
    }

    // Reached by an empty format, or by one made up solely of placeholders whose replacements are
    // null or empty.
    if (nTotalLength == 0) {
        rString.Empty();
        return;
    }

    // Built apart from the result, since the format or a replacement may be the result's own
    // text, which reserving the buffer would move.
    CString strResult;
    char* pchDest = strResult.GetBuffer(nTotalLength);
    for (const char* pch = lpszFormat; *pch != '\0'; ++pch) {
        const int nIndex = *pch == '%' ? PlaceholderIndex(pch[1]) : -1;
        if (nIndex < 0) {
            *pchDest++ = *pch;
            continue;
        }
        if (const char* lpszReplacement = Replacement(nIndex, rglpsz, nString)) {
            const std::size_t nLength = std::strlen(lpszReplacement);
            std::memcpy(pchDest, lpszReplacement, nLength);
            pchDest += nLength;
        }
        ++pch;
    }
    // No terminator was written, so the length is passed explicitly, measured from the start of
    // the buffer.
    strResult.ReleaseBuffer(static_cast<int>(pchDest - strResult.GetString()));
    rString = strResult;
}

void AfxFormatStrings(CString& rString, unsigned int nIDS, const char* const* rglpsz, int nString)
{
    CString strFormat;
    if (!strFormat.LoadStringA(nIDS))
        return;
    AfxFormatStrings(rString, strFormat.GetString(), rglpsz, nString);
}

void AfxFormatString1(CString& rString, unsigned int nIDS, const char* lpsz1)
{
    // With a single replacement, a %2 in the loaded text comes out as '?'.
    const char* const rglpsz[] = {lpsz1};
    AfxFormatStrings(rString, nIDS, rglpsz, 1);
}

void AfxFormatString2(CString& rString, unsigned int nIDS, const char* lpsz1, const char* lpsz2)
{
    const char* const rglpsz[] = {lpsz1, lpsz2};
    AfxFormatStrings(rString, nIDS, rglpsz, 2);
}

bool AfxExtractSubString(CString& rString, const char* lpszFullString, int iSubString, char chSep)
{
    if (lpszFullString == nullptr)
        return false;

    const char* pchField = lpszFullString;
    // Each turn moves past one separator. For field 1 of "a;b;c" split by ';' pchField ends at
    // "b;c", and the next separator limits the result to "b". An empty field between two
    // separators counts as a field and returns true. An index of 0 or less takes the first field.
    for (int i = 0; i < iSubString; ++i) {
        pchField = std::strchr(pchField, chSep);
        // strchr finds the terminator when asked for '\0', and stepping past it would leave the
        // text, so a NUL separator allows only field 0, the whole text.
        if (pchField == nullptr || chSep == '\0') {
            rString.Empty();
            return false;
        }
        ++pchField;
    }
    const char* pchEnd = std::strchr(pchField, chSep);
    const std::size_t nLength = pchEnd != nullptr && chSep != '\0' ? pchEnd - pchField : std::strlen(pchField);
    // The field is copied into a temporary first, so the full text may be rString's own.
    rString = CString(pchField, static_cast<int>(nLength));
    return true;
}

// Message boxes.

namespace {

AFX_APP_CALLBACKS g_appCallbacks = {nullptr, nullptr, nullptr};
AFX_MESSAGE_BOX_PRESENTER g_pfnMessageBoxPresenter = nullptr;

// Paths the program reports are held to this many bytes without the terminator.
constexpr std::size_t kMaxPathBytes = 259;

} // namespace

void AfxSetAppCallbacks(const AFX_APP_CALLBACKS& callbacks)
{
    // The record is copied, so the caller's may go away; the functions it points to must stay
    // valid.
    g_appCallbacks = callbacks;
}

const AFX_APP_CALLBACKS& AfxGetAppCallbacks()
{
    return g_appCallbacks;
}

void AfxCallAppDoWaitCursor(int nCode)
{
    CWinApp* pApp = AfxGetModuleState()->m_pCurrentWinApp;
    if (pApp != nullptr && g_appCallbacks.pfnDoWaitCursor != nullptr)
        g_appCallbacks.pfnDoWaitCursor(pApp, nCode);
}

int AfxDoMessageBox(const char* lpszAppName, const char* lpszPrompt, unsigned int nType, unsigned int)
{
    // Zero-filled, so the caption is a terminated text even if no path is written into it; the
    // last byte is set again below for a path that fills the buffer.
    char szModulePath[kMaxPathBytes + 1] = {};
    const char* lpszCaption = lpszAppName;
    if (lpszCaption == nullptr) {
        GetModuleFileName(nullptr, szModulePath, sizeof szModulePath);
        szModulePath[kMaxPathBytes] = '\0';
        lpszCaption = szModulePath;
    }
    return AfxShowMessageBox(lpszPrompt, lpszCaption, nType);
}

void AfxSetMessageBoxPresenter(AFX_MESSAGE_BOX_PRESENTER pfnPresenter)
{
    g_pfnMessageBoxPresenter = pfnPresenter;
}

int AfxShowMessageBox(const char* lpszText, const char* lpszCaption, unsigned int nType)
{
    if (g_pfnMessageBoxPresenter != nullptr)
        return g_pfnMessageBoxPresenter(lpszText, lpszCaption, nType);
    qCWarning(lcCore) << "No window to show the message box:" << (lpszText != nullptr ? lpszText : "");
    return 0;
}

int AfxMessageBox(const char* lpszText, unsigned int nType, unsigned int nIDHelp)
{
    CWinApp* pApp = AfxGetModuleState()->m_pCurrentWinApp;
    // The callback must not show its box through AfxMessageBox, which would call it again without
    // end; AfxDoMessageBox is the way on from there.
    if (pApp != nullptr && g_appCallbacks.pfnDoMessageBox != nullptr)
        return g_appCallbacks.pfnDoMessageBox(pApp, lpszText, nType, nIDHelp);
    // The null name makes the program's file path the caption.
    return AfxDoMessageBox(nullptr, lpszText, nType, nIDHelp);
}

int AfxMessageBox(unsigned int nIDPrompt, unsigned int nType, unsigned int nIDHelp)
{
    // An id without text shows an empty box.
    CString strPrompt;
    strPrompt.LoadStringA(nIDPrompt);
    if (nIDHelp == static_cast<unsigned int>(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(strPrompt.GetString(), nType, nIDHelp);
}

// Paths and names.

namespace {

// The file name: what follows the last '/'. A dot in a folder name is no extension.
const char* FileNamePart(const char* pszPath)
{
    const char* pchSlash = std::strrchr(pszPath, '/');
    return pchSlash != nullptr ? pchSlash + 1 : pszPath;
}

} // namespace

bool AfxFullPath(char* lpszPathOut, const char* lpszFileIn)
{
    if (lpszPathOut == nullptr || lpszFileIn == nullptr)
        return false;

    // The result is put together here before the output is written, so both arguments may point to
    // the same buffer.
    std::string strFull;
    if (lpszFileIn[0] == '/') {
        strFull = lpszFileIn;
    } else {
        // Given a null buffer, getcwd allocates one of the right size with malloc, hence the
        // release through free.
        const std::unique_ptr<char, decltype(&std::free)> pszCurrent(::getcwd(nullptr, 0), &std::free);
        if (pszCurrent == nullptr)
            return false;
        strFull = pszCurrent.get();
        // Only the root folder already ends in a slash: "/" and "a.txt" give "/a.txt", while
        // "/tmp" gives "/tmp/a.txt".
        if (strFull.empty() || strFull.back() != '/')
            strFull += '/';
        strFull += lpszFileIn;
    }

    // No size comes with the output buffer, so the caller must provide room for 260 bytes.
    CopyTextToBuffer(lpszPathOut, kMaxPathBytes + 1, strFull.data(), strFull.size());
    return true;
}

int AfxGetFileTitle(const char* lpszPathName, char* lpszTitle, unsigned int nMax)
{
    if (lpszTitle == nullptr || nMax == 0)
        return 0;
    const char* pchName = FileNamePart(lpszPathName != nullptr ? lpszPathName : "");
    // Only the last dot counts: "song.tar.gz" gives "song.tar". A name that starts with its only
    // dot, such as ".profile", gives an empty title.
    const char* pchDot = std::strrchr(pchName, '.');
    const std::size_t nLength = pchDot != nullptr ? static_cast<std::size_t>(pchDot - pchName) : std::strlen(pchName);
    CopyTextToBuffer(lpszTitle, nMax, pchName, nLength);
    return 0;
}

const char* PathFindExtension(const char* pszPath)
{
    // The empty extension is a text of its own, not the end of the path.
    static const char szNoExtension[] = "";
    if (pszPath == nullptr)
        return szNoExtension;
    // The result points into the caller's path and is valid only as long as that text. "x.tar.gz"
    // gives ".gz", and "/a.b/readme" has no extension because the folder is cut off first.
    const char* pchDot = std::strrchr(FileNamePart(pszPath), '.');
    return pchDot != nullptr ? pchDot : szNoExtension;
}

bool AfxComparePath(const char* lpszPath1, const char* lpszPath2)
{
    // Compares spellings, not files: "/a/../b" and "/b" differ. Neither path may be null.
    return ::strcasecmp(lpszPath1, lpszPath2) == 0;
}

// Windows and messages.

CWnd* AfxGetMainWnd()
{
    return AfxGetModuleState()->m_pMainWnd;
}

// Entry points that have no work on this platform.

bool AfxEnableMemoryTracking(bool)
{
    return false;
}

// The handler passed in is not kept, so it is never called from here, and the null result names no
// earlier one.
AFX_PNH AfxSetNewHandler(AFX_PNH)
{
    return nullptr;
}

int AfxCriticalNewHandler(size_t)
{
    return 0;
}

bool AfxHelpEnabled()
{
    return false;
}

bool AfxUnhookWindowCreate()
{
    return false;
}

QPainter* AfxCreateDC(void*, void*)
{
    return nullptr;
}

// Answers true without reading the template, so a true result says nothing about its content.
bool _AfxCheckDialogTemplate(const char*, bool)
{
    return true;
}

// Registers nothing, but reports success so that callers testing the result carry on.
bool AfxEndDeferRegisterClass(int32_t)
{
    return true;
}

void* AfxFindResourceHandle(const char*, const char*)
{
    return nullptr;
}

uint64_t _AfxCommDlgProc(QWidget*, unsigned int, uint64_t, int64_t)
{
    return 0;
}

const char* AfxRegisterWndClass(unsigned int, void*, void*, void*)
{
    return "";
}

bool AfxInternalIsIdleMessage(tagMSG*)
{
    return false;
}

bool AfxInternalPumpMessage()
{
    return false;
}

int64_t AfxInternalProcessWndProcException(CException*, const tagMSG*)
{
    return 0;
}

void AfxThrowLastCleanup() {}

void AfxHookWindowCreate(CWnd*) {}

void AfxRepositionWindow(AFX_SIZEPARENTPARAMS*, QWidget*, const tagRECT*) {}

void AfxLockGlobals(int) {}

void AfxUnlockGlobals(int) {}

// The string keeps whatever it held before the call.
void AfxGetRoot(const char*, CString&) {}

// Nothing is written through the pointer, so the caller's value stays as it was.
void AfxTimeToFileTime(const CTime&, QDateTime*) {}

} // namespace vq
