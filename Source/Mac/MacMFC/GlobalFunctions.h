#pragma once
// Free functions of the framework that the rest of the system calls by name.

#include <cstddef>
#include <cstdint>

class QDateTime;
class QPainter;
class QWidget;

namespace vq {

class CException;
class CString;
class CTime;
class CWinApp;
class CWnd;
struct AFX_SIZEPARENTPARAMS;
struct tagMSG;
struct tagRECT;

// Placeholder formatting: %1 to %9 take replacements 0 to 8, %A to %Z replacements 9 to 34.
// A null replacement puts nothing in place of its placeholder, one beyond the count a '?'.
void AfxFormatStrings(CString& rString, const char* lpszFormat, const char* const* rglpsz, int nString);
// The same with the format loaded by string id; the result is unchanged when it cannot be loaded.
void AfxFormatStrings(CString& rString, unsigned int nIDS, const char* const* rglpsz, int nString);
void AfxFormatString1(CString& rString, unsigned int nIDS, const char* lpsz1);
void AfxFormatString2(CString& rString, unsigned int nIDS, const char* lpsz1, const char* lpsz2);

// Field iSubString (from 0) of a text whose fields are split by chSep. False, with an empty
// result, when the text has fewer fields; false, with the result unchanged, for a null text.
bool AfxExtractSubString(CString& rString, const char* lpszFullString, int iSubString, char chSep);

// Message boxes.

// The application object's virtual DoMessageBox and DoWaitCursor as the framework's free
// functions reach them. The application class installs them when it is constructed; the
// functions are only called while the module state names a current application.
struct AFX_APP_CALLBACKS
{
    int (*pfnDoMessageBox)(CWinApp* pApp, const char* lpszPrompt, unsigned int nType, unsigned int nIDPrompt);
    void (*pfnDoWaitCursor)(CWinApp* pApp, int nCode);
    // The names the application's settings live under (organisation key, application name).
    void (*pfnGetProfileNames)(const CWinApp* pApp, const char** ppszRegistryKey, const char** ppszAppName);
};
void AfxSetAppCallbacks(const AFX_APP_CALLBACKS& callbacks);
const AFX_APP_CALLBACKS& AfxGetAppCallbacks();

// The current application's DoWaitCursor (1 show, -1 restore); nothing without one.
void AfxCallAppDoWaitCursor(int nCode);

// Shows the application's wait cursor for as long as it lives, however the block is left.
class CWaitCursorScope
{
public:
    CWaitCursorScope() { AfxCallAppDoWaitCursor(1); }
    ~CWaitCursorScope() { AfxCallAppDoWaitCursor(-1); }
    CWaitCursorScope(const CWaitCursorScope&) = delete;
    CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;
};

// The application class's message box. The caption is the application's name, or the
// program's file path when there is no application object (null name). A type without icon
// whose buttons are OK, OK and Cancel, Yes No and Cancel, or Yes and No gets the exclamation
// icon. Returns the button pressed (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No).
// The help id has no effect.
int AfxDoMessageBox(const char* lpszAppName, const char* lpszPrompt, unsigned int nType, unsigned int nIDPrompt);

// How message boxes reach the screen. The window layer installs its presenter when it starts
// (AfxInstallWindowLayer); in a program without windows a box is logged and answered with 0,
// as a box that could not be shown.
// Message box types: the buttons, then the icon (the stop icon is also the error icon).
constexpr unsigned int kMbOk = 0x00;
constexpr unsigned int kMbOkCancel = 0x01;
constexpr unsigned int kMbYesNo = 0x04;
constexpr unsigned int kMbIconStop = 0x10;
constexpr unsigned int kMbIconQuestion = 0x20;
constexpr unsigned int kMbIconExclamation = 0x30;
constexpr unsigned int kMbIconInformation = 0x40;
using AFX_MESSAGE_BOX_PRESENTER = int (*)(const char* lpszText, const char* lpszCaption, unsigned int nType);
void AfxSetMessageBoxPresenter(AFX_MESSAGE_BOX_PRESENTER pfnPresenter);
int AfxShowMessageBox(const char* lpszText, const char* lpszCaption, unsigned int nType);

// Through the current application's DoMessageBox, or the routine above without one.
int AfxMessageBox(const char* lpszText, unsigned int nType = 0, unsigned int nIDHelp = 0);
// The text of the string id; a help id of -1 stands for the string id itself.
int AfxMessageBox(unsigned int nIDPrompt, unsigned int nType = 0, unsigned int nIDHelp = static_cast<unsigned int>(-1));

// Paths and names.

// The path made absolute against the current folder, without resolving links or dot parts;
// at most 259 bytes and a terminator are written. False, with the buffer untouched, when the
// current folder cannot be found.
bool AfxFullPath(char* lpszPathOut, const char* lpszFileIn);
// The file name after the last '/', without its extension, in at most nMax bytes including
// the terminator. Always 0.
int AfxGetFileTitle(const char* lpszPathName, char* lpszTitle, unsigned int nMax);
// The extension of the file name after the last '/', from its last '.' on; a text that is not
// part of the path, and empty, when the name has none.
const char* PathFindExtension(const char* pszPath);
// Equal ignoring ASCII case.
bool AfxComparePath(const char* lpszPath1, const char* lpszPath2);

// Windows and messages.

CWnd* AfxGetMainWnd();

// Entry points that have no work on this platform.

using AFX_PNH = int (*)(size_t);

bool AfxEnableMemoryTracking(bool bTrack);
AFX_PNH AfxSetNewHandler(AFX_PNH pfnNewHandler);
int AfxCriticalNewHandler(size_t nSize);
bool AfxHelpEnabled();
bool AfxUnhookWindowCreate();
QPainter* AfxCreateDC(void* hDevNames, void* hDevMode);
bool _AfxCheckDialogTemplate(const char* lpszResource, bool bInvisibleChild);
bool AfxEndDeferRegisterClass(int32_t fToRegister);
void* AfxFindResourceHandle(const char* lpszName, const char* lpszType);
uint64_t _AfxCommDlgProc(QWidget* hWnd, unsigned int message, uint64_t wParam, int64_t lParam);
const char* AfxRegisterWndClass(unsigned int nClassStyle, void* hCursor, void* hbrBackground, void* hIcon);
bool AfxInternalIsIdleMessage(tagMSG* pMsg);
bool AfxInternalPumpMessage();
int64_t AfxInternalProcessWndProcException(CException* e, const tagMSG* pMsg);
void AfxThrowLastCleanup();
void AfxHookWindowCreate(CWnd* pWnd);
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, QWidget* hWnd, const tagRECT* lpRect);
void AfxLockGlobals(int nLockType);
void AfxUnlockGlobals(int nLockType);
void AfxGetRoot(const char* lpszPath, CString& strRoot);
void AfxTimeToFileTime(const CTime& time, QDateTime* pFileTime);

} // namespace vq
