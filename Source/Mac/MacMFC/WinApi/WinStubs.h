#pragma once
// Win32 calls that have no work on this platform. Each keeps its name and returns a fixed
// value so that the calling code runs unchanged; arguments are not used unless a comment
// says so, and output buffers are left alone unless a comment says so. A few of them report
// the not-implemented path on standard error (NotImplemented.h).
//
// Handles: a window is a QWidget, a device context a QPainter, a registry key a
// CMacPreferences; other handles are untyped.

#include <cstddef>
#include <cstdint>

class QDateTime;
class QPainter;
class QWidget;

namespace vq {

class CCursor;
class CGdiObject;
class CMacPreferences;
struct tagMSG;
struct tagRECT;

// Callbacks of the font enumeration; never called.
using FONTENUMPROCA = int (*)(const void* pLogFont, const void* pTextMetric, uint32_t fontType, int64_t lParam);
using FONTENUMPROCW = int (*)(const void* pLogFont, const void* pTextMetric, uint32_t fontType, int64_t lParam);

// Messages. Code that needs a result calls the window object directly.
int64_t SendMessage(QWidget* hWnd, uint32_t message, uint64_t wParam, int64_t lParam);
int PostMessageW(QWidget* hWnd, uint32_t message, uint64_t wParam, int64_t lParam);
int PostThreadMessageA(uint32_t idThread, uint32_t message, uint64_t wParam, int64_t lParam);
int PeekMessage(tagMSG* pMsg, QWidget* hWnd, uint32_t wMsgFilterMin, uint32_t wMsgFilterMax, uint32_t wRemoveMsg);
int TranslateMessage(const tagMSG* pMsg);
int TranslateAcceleratorA(QWidget* hWnd, void* hAccTable, tagMSG* pMsg);
int TranslateMDISysAccel(QWidget* hWndClient, tagMSG* pMsg);
int IsDialogMessageA(QWidget* hDlg, tagMSG* pMsg);
int64_t DefFrameProcA(QWidget* hWnd, QWidget* hWndMDIClient, uint32_t message, uint64_t wParam, int64_t lParam);
int MessageBoxW(QWidget* hWnd, const wchar_t* pszText, const wchar_t* pszCaption, uint32_t uType);

// Window texts and class names: 0, the buffer is not written.
int GetWindowTextA(QWidget* hWnd, char* pszString, int nMaxCount);
int GetWindowTextW(QWidget* hWnd, wchar_t* pszString, int nMaxCount);
int GetWindowTextLengthA(QWidget* hWnd);
int GetWindowTextLengthW(QWidget* hWnd);
int GetClassNameA(QWidget* hWnd, char* pszClassName, int nMaxCount);

// Scrolling.
int ScrollWindowEx(QWidget* hWnd, int dx, int dy, const tagRECT* prcScroll, const tagRECT* prcClip, void* hrgnUpdate,
                   tagRECT* prcUpdate, uint32_t flags);
int SetScrollRange(QWidget* hWnd, int nBar, int nMinPos, int nMaxPos, int bRedraw);
int EnableScrollBar(QWidget* hWnd, uint32_t wSBflags, uint32_t wArrows);
// Sets both limits to 0.
int GetScrollRange(QWidget* hWnd, int nBar, int* pMinPos, int* pMaxPos);
// 1 when asked to hide, 0 when asked to show; nothing is shown or hidden.
int ShowScrollBar(QWidget* hWnd, int wBar, int bShow);
// The rectangle is left as it is; 1.
int MapDialogRect(QWidget* hDlg, tagRECT* pRect);

// Mouse and keyboard.
QWidget* GetCapture();
QWidget* SetCapture(QWidget* hWnd);
int TrackMouseEvent(void* pEventTrack);
int SetCursorPos(int x, int y);
int16_t VkKeyScanW(wchar_t ch);

// Cursors, icons, bitmaps and drawing objects.
CCursor* LoadCursorW(void* hInstance, const wchar_t* pszCursorName);
int DestroyIcon(void* hIcon);
void* LoadBitmapA(void* hInstance, const char* pszBitmapName);
void* LoadBitmapW(void* hInstance, const wchar_t* pszBitmapName);
CGdiObject* GetStockObject(int nIndex);
int DeleteObject(CGdiObject* pObject);
int EnumFontFamiliesExA(QPainter* hdc, void* pLogFont, FONTENUMPROCA pProc, int64_t lParam, uint32_t dwFlags);
int EnumFontFamiliesExW(QPainter* hdc, void* pLogFont, FONTENUMPROCW pProc, int64_t lParam, uint32_t dwFlags);
// 1 for any non-null handle.
int IsMenu(void* hMenu);

int GetSystemMetrics(int nIndex);
void InitCommonControls();

// Modules: there are none to load or name.
void* LoadLibraryA(const char* pszLibFileName);
void* LoadLibraryW(const wchar_t* pszLibFileName);
void* GetModuleHandleA(const char* pszModuleName);
void* GetModuleHandleW(const wchar_t* pszModuleName);
// Leaves an empty text in a buffer of at least one byte, reports the not-implemented path,
// returns 0.
uint32_t GetModuleFileName(void* hModule, char* pszFileName, uint32_t nSize);

// Files and shell folders.
uint32_t GetFullPathNameA(const char* pszFileName, uint32_t nBufferLength, char* pszBuffer, char** ppszFilePart);
int SetFileTime(const char* pszPath, const QDateTime* pCreationTime, const QDateTime* pLastAccessTime,
                const QDateTime* pLastWriteTime);
int ReplaceFileA(const char* pszReplacedFileName, const char* pszReplacementFileName, const char* pszBackupFileName,
                 uint32_t dwReplaceFlags, void* pExclude, void* pReserved);
int SHGetSpecialFolderPathA(QWidget* hWnd, char* pszPath, int csidl, int fCreate);
void* SHBrowseForFolderA(void* pBrowseInfo);
int SHCreateDirectory(QWidget* hWnd, const wchar_t* pszPath);
int32_t CoInitialize(void* pReserved);
void CoUninitialize();
int MultiByteToWideChar(uint32_t codePage, uint32_t dwFlags, const char* pszMultiByteStr, int cbMultiByte,
                        wchar_t* pszWideCharStr, int cchWideChar);

// Registry. Opening a key reports the not-implemented path; the other calls give 110 (open
// failed) or 0 and write nothing.
int32_t RegOpenKeyExA(CMacPreferences* hKey, const char* pszSubKey, uint32_t ulOptions, uint32_t samDesired,
                      CMacPreferences** phkResult);
int32_t RegCreateKeyExA(CMacPreferences* hKey, const char* pszSubKey, uint32_t reserved, char* pszClass,
                        uint32_t dwOptions, uint32_t samDesired, void* pSecurityAttributes, CMacPreferences** phkResult,
                        uint32_t* pdwDisposition);
int32_t RegSetValueExA(CMacPreferences* hKey, const char* pszValueName, uint32_t reserved, uint32_t dwType,
                       const uint8_t* pData, uint32_t cbData);
int32_t RegEnumKeyExA(CMacPreferences* hKey, uint32_t dwIndex, char* pszName, uint32_t* pcchName, uint32_t* pReserved,
                      char* pszClass, uint32_t* pcchClass, QDateTime* pLastWriteTime);
int32_t RegDeleteKeyA(CMacPreferences* hKey, const char* pszSubKey);
int32_t RegQueryValueExA(CMacPreferences* hKey, const char* pszValueName, uint32_t* pReserved, uint32_t* pType,
                         uint8_t* pData, uint32_t* pcbData);
int32_t RegQueryValueExA_GetRegTypeForNumber(CMacPreferences* hKey, const char* pszValueName, uint32_t* pReserved,
                                             uint32_t* pType, uint8_t* pData, uint32_t* pcbData);

// Resources, memory and the clipboard.
int LoadStringW(void* hInstance, unsigned int uID, wchar_t* pszBuffer, int nBufferMax);
void* LockResource(void* hResData);
int UnlockResource(void* hResData);
int VirtualProtect(void* pAddress, size_t dwSize, uint32_t flNewProtect, uint32_t* pflOldProtect);
void GlobalPageLock(void* hMem);
void GlobalPageUnlock(void* hMem);
unsigned int RegisterClipboardFormat(const char* pszFormat);

} // namespace vq
