// Where other notation programs are installed, and the tidying of tool-bar separators. Both go
// through the framework's registry and tool-bar messages, which find nothing on this platform:
// the answers are empty and no tool bar changes, as on a system where nothing is installed.

#include "Mac/MacMFC/Controls/ToolBarCtrl.h"
#include "Mac/MacMFC/WinApi/WinRegistry.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"
#include "UI/VelzaQuorn4App.h"

#include <QtCore/QFileInfo>

#include <algorithm>

#include <vector>

namespace vq {

namespace {

constexpr uint32_t kRegRead64 = 0x20119;
constexpr uint32_t kRegString = 1;
constexpr uint32_t kRegExpandString = 2;

// The tool-bar messages and the button record they fill.
constexpr uint32_t kTbDeleteButton = 0x416;
constexpr uint32_t kTbGetButton = 0x417;
constexpr uint32_t kTbButtonCount = 0x418;
constexpr uint8_t kTbStateHidden = 0x08;

struct ToolBarButton
{
    int32_t iBitmap;
    int32_t idCommand;
    uint8_t fsState;
    uint8_t fsStyle;
    uint8_t bReserved[6];
    uint64_t dwData;
    int64_t iString;
};

void RemoveAll(CString& strText, const char* pszPart)
{
    strText.Replace(pszPart, "");
}

} // namespace

CString QueryRegistryString(CMacPreferences* hRoot, const char* pszSubKey, const char* pszValueName)
{
    CString strResult;
    CMacPreferences* hKey = nullptr;
    if (RegOpenKeyExA(hRoot, pszSubKey, 0, kRegRead64, &hKey) != kRegErrorSuccess)
        return strResult;
    uint32_t nType = 0;
    uint32_t nSize = 0;
    if (RegQueryValueExA(hKey, pszValueName, nullptr, &nType, nullptr, &nSize) == kRegErrorSuccess
        && (nType == kRegString || nType == kRegExpandString) && nSize != 0) {
        std::vector<uint8_t> buffer(static_cast<size_t>(nSize) + 1, 0);
        uint32_t nRead = nSize;
        if (RegQueryValueExA(hKey, pszValueName, nullptr, &nType, buffer.data(), &nRead) == kRegErrorSuccess) {
            buffer[std::min<size_t>(nRead, nSize)] = 0;
            strResult = reinterpret_cast<const char*>(buffer.data());
        }
    }
    if (hKey != nullptr)
        RegCloseKey(hKey);
    return strResult;
}

CString FindFirstExistingFile(const std::vector<CString>& paths)
{
    for (const CString& strPath : paths) {
        if (QFileInfo(QString::fromUtf8(strPath.GetString())).isFile())
            return strPath;
    }
    return CString();
}

void* GetInstanceHandle()
{
    return nullptr;
}

CString CVelzaQuorn4App::LocalizeSibelius() const
{
    CString strPath =
        QueryRegistryString(kHKeyLocalMachine, "SOFTWARE\\Avid\\Sibelius\\ApplicationPath", "InstallFile");
    if (strPath.IsEmpty())
        strPath = FindFirstExistingFile(
            {"C:/Program Files/Avid/Sibelius/Sibelius.exe", "C:/Program Files (x86)/Avid/Sibelius/Sibelius.exe"});
    return strPath;
}

CString CVelzaQuorn4App::LocalizeDorico() const
{
    constexpr const char* kOpenKey = "SOFTWARE\\Steinberg Media Technologies GmbH\\Dorico\\Capabilities\\Shell\\Open";
    CString strCommand = QueryRegistryString(kHKeyLocalMachine, (CString(kOpenKey) + "\\command").GetString(), nullptr);
    if (strCommand.IsEmpty())
        strCommand = QueryRegistryString(kHKeyLocalMachine, kOpenKey, "command");
    if (!strCommand.IsEmpty()) {
        RemoveAll(strCommand, "\"");
        RemoveAll(strCommand, "%1%");
        RemoveAll(strCommand, "%1");
    }
    if (strCommand.IsEmpty())
        strCommand = FindFirstExistingFile(
            {"C:/Program Files/Steinberg/Dorico/Dorico.exe", "C:/Program Files (x86)/Steinberg/Dorico/Dorico.exe"});
    return strCommand;
}

CString CVelzaQuorn4App::LocalizeVelzaQuorn() const
{
    return QueryRegistryString(kHKeyCurrentUser, "SOFTWARE\\Tavorin\\VQLite", "Run");
}

void CVelzaQuorn4App::RemoveSepFromTB(CToolBarCtrl& toolBar)
{
    QWidget* hWnd = toolBar.m_hWnd;
    const auto nCount = static_cast<int>(SendMessage(hWnd, kTbButtonCount, 0, 0));
    if (nCount <= 0)
        return;
    // True while the next visible button to the right is a separator, or there is none.
    bool bSeparatorFollows = true;
    for (int i = nCount - 1; i >= 0; --i) {
        ToolBarButton button{};
        if (SendMessage(hWnd, kTbGetButton, static_cast<uint64_t>(i), reinterpret_cast<int64_t>(&button)) == 0)
            return;
        if (i == 0)
            bSeparatorFollows = true;
        if ((button.fsState & kTbStateHidden) != 0)
            continue;
        if (button.idCommand != 0) {
            bSeparatorFollows = false;
            continue;
        }
        if (bSeparatorFollows)
            SendMessage(hWnd, kTbDeleteButton, static_cast<uint64_t>(i), 0);
        bSeparatorFollows = true;
    }
}

} // namespace vq
