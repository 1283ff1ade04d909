/*
 * Gives fixed answers for Win32 calls so that calling code builds and runs on this platform. The
 * functions share no state and do not call one another, so no order of calls matters. The answer
 * is 0 or null unless a function says otherwise; callers usually read that as failure or as
 * nothing to do. A few answer from an argument, report success or fill an output.
 */
#include "Mac/MacMFC/WinApi/WinStubs.h"

#include "Mac/MacMFC/WinApi/NotImplemented.h"

namespace vq {

namespace {

// The registry's "open failed".
constexpr int32_t kRegistryOpenFailed = 110;

} // namespace

// The message is dropped. 0 is also an ordinary window procedure result, so the caller cannot tell
// the two apart.
int64_t SendMessage(QWidget*, uint32_t, uint64_t, int64_t)
{
    return 0;
}

// 0 means not posted. PostMessageA in WinInput.cpp differs: it posts the command id in wParam.
int PostMessageW(QWidget*, uint32_t, uint64_t, int64_t)
{
    return 0;
}

int PostThreadMessageA(uint32_t, uint32_t, uint64_t, int64_t)
{
    return 0;
}

// 0 means no message is waiting, so a loop that runs while this is non-zero ends at once; pMsg is
// not filled.
int PeekMessage(tagMSG*, QWidget*, uint32_t, uint32_t, uint32_t)
{
    return 0;
}

int TranslateMessage(const tagMSG*)
{
    return 0;
}

// 0 means the message was not an accelerator, so the caller goes on to handle it itself.
int TranslateAcceleratorA(QWidget*, void*, tagMSG*)
{
    return 0;
}

int TranslateMDISysAccel(QWidget*, tagMSG*)
{
    return 0;
}

int IsDialogMessageA(QWidget*, tagMSG*)
{
    return 0;
}

int64_t DefFrameProcA(QWidget*, QWidget*, uint32_t, uint64_t, int64_t)
{
    return 0;
}

// No box appears, and 0 matches no button id; MessageBoxA is the call that shows one.
int MessageBoxW(QWidget*, const wchar_t*, const wchar_t*, uint32_t)
{
    return 0;
}

// Not even a terminating zero is written, so a caller that reads the buffer must have set it
// beforehand.
int GetWindowTextA(QWidget*, char*, int)
{
    return 0;
}

int GetWindowTextW(QWidget*, wchar_t*, int)
{
    return 0;
}

int GetWindowTextLengthA(QWidget*)
{
    return 0;
}

int GetWindowTextLengthW(QWidget*)
{
    return 0;
}

int GetClassNameA(QWidget*, char*, int)
{
    return 0;
}

int ScrollWindowEx(QWidget*, int, int, const tagRECT*, const tagRECT*, void*, tagRECT*, uint32_t)
{
    return 0;
}

int SetScrollRange(QWidget*, int, int, int, int)
{
    return 0;
}

int EnableScrollBar(QWidget*, uint32_t, uint32_t)
{
    return 0;
}

// Each limit is tested on its own, so either pointer may be null. The return is 0 even though the
// limits were written.
int GetScrollRange(QWidget*, int, int* pMinPos, int* pMaxPos)
{
    if (pMinPos)
        *pMinPos = 0;
    if (pMaxPos)
        *pMaxPos = 0;
    return 0;
}

int ShowScrollBar(QWidget*, int, int bShow)
{
    return bShow == 0 ? 1 : 0;
}

// Answers success without converting, so the caller goes on with its dialog units as they stand.
int MapDialogRect(QWidget*, tagRECT*)
{
    return 1;
}

QWidget* GetCapture()
{
    return nullptr;
}

QWidget* SetCapture(QWidget*)
{
    return nullptr;
}

int TrackMouseEvent(void*)
{
    return 0;
}

int SetCursorPos(int, int)
{
    return 0;
}

int16_t VkKeyScanW(wchar_t)
{
    return 0;
}

CCursor* LoadCursorW(void*, const wchar_t*)
{
    return nullptr;
}

int DestroyIcon(void*)
{
    return 0;
}

void* LoadBitmapA(void*, const char*)
{
    return nullptr;
}

void* LoadBitmapW(void*, const wchar_t*)
{
    return nullptr;
}

CGdiObject* GetStockObject(int)
{
    return nullptr;
}

// The object is not deleted; whoever owned it before the call still does.
int DeleteObject(CGdiObject*)
{
    return 0;
}

int EnumFontFamiliesExA(QPainter*, void*, FONTENUMPROCA, int64_t, uint32_t)
{
    return 0;
}

int EnumFontFamiliesExW(QPainter*, void*, FONTENUMPROCW, int64_t, uint32_t)
{
    return 0;
}

// Tests the pointer only and never looks at what it points to.
int IsMenu(void* hMenu)
{
    return hMenu != nullptr ? 1 : 0;
}

int GetSystemMetrics(int)
{
    return 0;
}

void InitCommonControls() {}

void* LoadLibraryA(const char*)
{
    return nullptr;
}

void* LoadLibraryW(const wchar_t*)
{
    return nullptr;
}

void* GetModuleHandleA(const char*)
{
    return nullptr;
}

void* GetModuleHandleW(const wchar_t*)
{
    return nullptr;
}

// The zero byte lets a caller that ignores the returned 0 still read a valid, empty string. With
// nSize 0 there is no room for it, so nothing is written.
uint32_t GetModuleFileName(void*, char* pszFileName, uint32_t nSize)
{
    if (pszFileName != nullptr && nSize > 0)
        pszFileName[0] = '\0';
    NOT_IMPLEMENTED_WARN();
    return 0;
}

uint32_t GetFullPathNameA(const char*, uint32_t, char*, char**)
{
    return 0;
}

int SetFileTime(const char*, const QDateTime*, const QDateTime*, const QDateTime*)
{
    return 0;
}

int ReplaceFileA(const char*, const char*, const char*, uint32_t, void*, void*)
{
    return 0;
}

int SHGetSpecialFolderPathA(QWidget*, char*, int, int)
{
    return 0;
}

void* SHBrowseForFolderA(void*)
{
    return nullptr;
}

int SHCreateDirectory(QWidget*, const wchar_t*)
{
    return 0;
}

// 0 is S_OK in COM, so callers carry on as after a normal start.
int32_t CoInitialize(void*)
{
    return 0;
}

void CoUninitialize() {}

int MultiByteToWideChar(uint32_t, uint32_t, const char*, int, wchar_t*, int)
{
    return 0;
}

// Registry calls report success as 0, so 110 reads as failure. The result pointer is not written;
// a caller must not pass it to RegCloseKey, which deletes any non-null key.
int32_t RegOpenKeyExA(CMacPreferences*, const char*, uint32_t, uint32_t, CMacPreferences**)
{
    NOT_IMPLEMENTED_WARN("TODO: implement");
    return kRegistryOpenFailed;
}

int32_t RegCreateKeyExA(CMacPreferences*, const char*, uint32_t, char*, uint32_t, uint32_t, void*, CMacPreferences**,
                        uint32_t*)
{
    return kRegistryOpenFailed;
}

int32_t RegSetValueExA(CMacPreferences*, const char*, uint32_t, uint32_t, const uint8_t*, uint32_t)
{
    return kRegistryOpenFailed;
}

int32_t RegEnumKeyExA(CMacPreferences*, uint32_t, char*, uint32_t*, uint32_t*, char*, uint32_t*, QDateTime*)
{
    return kRegistryOpenFailed;
}

int32_t RegDeleteKeyA(CMacPreferences*, const char*)
{
    return kRegistryOpenFailed;
}

// 0 equals kRegErrorSuccess, unlike the 110 of the calls above, while type, data and size keep
// whatever the caller put there.
int32_t RegQueryValueExA(CMacPreferences*, const char*, uint32_t*, uint32_t*, uint8_t*, uint32_t*)
{
    return 0;
}

int32_t RegQueryValueExA_GetRegTypeForNumber(CMacPreferences*, const char*, uint32_t*, uint32_t*, uint8_t*, uint32_t*)
{
    return 0;
}

int LoadStringW(void*, unsigned int, wchar_t*, int)
{
    return 0;
}

void* LockResource(void*)
{
    return nullptr;
}

int UnlockResource(void*)
{
    return 0;
}

// Reports success with the protection unchanged; the old protection is not written either.
int VirtualProtect(void*, size_t, uint32_t, uint32_t*)
{
    return 1;
}

void GlobalPageLock(void*) {}

void GlobalPageUnlock(void*) {}

unsigned int RegisterClipboardFormat(const char*)
{
    return 0;
}

} // namespace vq
