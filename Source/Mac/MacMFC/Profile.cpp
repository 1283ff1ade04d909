#include "Mac/MacMFC/Profile.h"

#include "Mac/MacMFC/AppProfile.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/WinApi/WinRegistry.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace vq {

namespace {

enum EntryPart
{
    kSection = 0,
    kEntry = 1,
    kDefault = 2,
};

// The value buffer of a machine-wide string.
constexpr uint32_t kRegValueBufferBytes = 1024;

} // namespace

int CProfile::ParseEntry(unsigned int nID, CString strParts[3])
{
    CString strText;
    if (!strText.LoadStringA(nID) || strText.IsEmpty()) {
        for (int i = 0; i < 3; ++i)
            strParts[i].Empty();
        return 0;
    }
    const int nFirst = strText.Find('\n');
    if (nFirst < 0) {
        for (int i = 0; i < 3; ++i)
            strParts[i] = strText;
        return 1;
    }
    strParts[kSection] = strText.Left(nFirst);
    const CString strRest = strText.Mid(nFirst + 1);
    const int nSecond = strRest.Find('\n');
    if (nSecond < 0) {
        strParts[kEntry] = strRest;
        strParts[kDefault] = strRest;
    } else {
        strParts[kEntry] = strRest.Left(nSecond);
        strParts[kDefault] = strRest.Mid(nSecond + 1);
    }
    return 1;
}

int CProfile::ParseDefaultInt(const char* pszDefault)
{
    if (pszDefault == nullptr)
        return 0;
    // Unsigned arithmetic wraps where a long text would overflow a signed sum.
    uint32_t nSum = 0;
    uint32_t nPower = 1;
    for (size_t i = std::strlen(pszDefault); i-- > 0;) {
        const char ch = pszDefault[i];
        if (ch == '-') {
            nSum = 0u - nSum;
            break;
        }
        nSum += static_cast<uint32_t>(ch - '0') * nPower;
        nPower *= 10;
    }
    return static_cast<int>(nSum);
}

CString CProfile::GetProfileString(unsigned int nID)
{
    CString strParts[3];
    ParseEntry(nID, strParts);
    return CAppProfile::Current().GetProfileString(strParts[kSection], strParts[kEntry], strParts[kDefault]);
}

int CProfile::GetProfileInt(unsigned int nID)
{
    CString strParts[3];
    ParseEntry(nID, strParts);
    return CAppProfile::Current().GetProfileInt(strParts[kSection], strParts[kEntry],
                                                ParseDefaultInt(strParts[kDefault]));
}

int CProfile::GetProfileBinary(unsigned int nID, void* pBuffer, uint32_t nSize)
{
    CString strParts[3];
    ParseEntry(nID, strParts);
    uint8_t* pRaw = nullptr;
    uint32_t nBytes = 0;
    if (!CAppProfile::Current().GetProfileBinary(strParts[kSection], strParts[kEntry], &pRaw, &nBytes))
        return 0;
    const std::unique_ptr<uint8_t[]> data(pRaw);
    const uint32_t nCopy = std::min(nBytes, nSize);
    if (pBuffer != nullptr && nCopy > 0)
        std::memcpy(pBuffer, data.get(), nCopy);
    return 1;
}

int CProfile::WriteProfileString(unsigned int nID, const char* pszValue)
{
    CString strParts[3];
    ParseEntry(nID, strParts);
    return CAppProfile::Current().WriteProfileString(strParts[kSection], strParts[kEntry], pszValue) ? 1 : 0;
}

int CProfile::WriteProfileInt(unsigned int nID, int nValue)
{
    CString strParts[3];
    ParseEntry(nID, strParts);
    return CAppProfile::Current().WriteProfileInt(strParts[kSection], strParts[kEntry], nValue) ? 1 : 0;
}

int CProfile::WriteProfileBinary(unsigned int nID, const void* pData, uint32_t nSize)
{
    CString strParts[3];
    ParseEntry(nID, strParts);
    return CAppProfile::Current().WriteProfileBinary(strParts[kSection], strParts[kEntry],
                                                     static_cast<const uint8_t*>(pData), nSize)
               ? 1
               : 0;
}

void CProfile::PackRect(const tagRECT& rect, uint8_t bytes[kRectBytes])
{
    const int32_t values[4] = {rect.left, rect.top, rect.right, rect.bottom};
    for (int i = 0; i < 4; ++i) {
        const auto nLow = static_cast<uint16_t>(values[i]);
        bytes[2 * i] = static_cast<uint8_t>(nLow & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>(nLow >> 8);
    }
}

void CProfile::UnpackRect(const uint8_t bytes[kRectBytes], tagRECT& rect)
{
    int32_t values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = static_cast<int16_t>(static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    rect.left = values[0];
    rect.top = values[1];
    rect.right = values[2];
    rect.bottom = values[3];
}

int CProfile::GetProfileRect(unsigned int nID, tagRECT& rect)
{
    CString strParts[3];
    ParseEntry(nID, strParts);
    uint8_t* pRaw = nullptr;
    uint32_t nBytes = 0;
    if (!CAppProfile::Current().GetProfileBinary(strParts[kSection], strParts[kEntry], &pRaw, &nBytes))
        return 0;
    const std::unique_ptr<uint8_t[]> data(pRaw);
    // Anything but the full 8-byte form would leave part of the rectangle unread.
    if (nBytes != kRectBytes)
        return 0;
    UnpackRect(data.get(), rect);
    return 1;
}

int CProfile::WriteProfileRect(unsigned int nID, const tagRECT& rect)
{
    uint8_t bytes[kRectBytes];
    PackRect(rect, bytes);
    return WriteProfileBinary(nID, bytes, kRectBytes);
}

CString CProfile::GetHKLMString(unsigned int nKeyPathID, unsigned int nEntryID)
{
    CString strKeyPath;
    strKeyPath.LoadStringA(nKeyPathID);
    CString strParts[3];
    ParseEntry(nEntryID, strParts);

    CString strResult = strParts[kDefault];
    CMacPreferences* hKey = nullptr;
    if (RegOpenKeyExA(kHKeyLocalMachine, strKeyPath, 0, kRegKeyRead, &hKey) != kRegErrorSuccess)
        return strResult;
    char buffer[kRegValueBufferBytes] = {};
    uint32_t nSize = kRegValueBufferBytes;
    uint32_t nType = 0;
    if (RegQueryValueExA(hKey, strParts[kEntry], nullptr, &nType, reinterpret_cast<uint8_t*>(buffer), &nSize)
        == kRegErrorSuccess)
        strResult = CString(buffer, static_cast<int>(strnlen(buffer, std::min(nSize, kRegValueBufferBytes))));
    RegCloseKey(hKey);
    return strResult;
}

int CProfile::QueryRegValue(CMacPreferences* hRootKey, const char* pszSubKey, const char* pszValueName,
                            uint8_t* pBuffer, uint32_t* pnSize, uint32_t* pnType)
{
    if (hRootKey == nullptr || pszSubKey == nullptr || pszValueName == nullptr || pBuffer == nullptr
        || pnSize == nullptr || pnType == nullptr)
        return 0;
    CMacPreferences* hKey = nullptr;
    if (RegOpenKeyExA(hRootKey, pszSubKey, 0, kRegKeyRead, &hKey) != kRegErrorSuccess)
        return 0;
    const bool bRead = RegQueryValueExA(hKey, pszValueName, nullptr, pnType, pBuffer, pnSize) == kRegErrorSuccess;
    const bool bClosed = RegCloseKey(hKey) == kRegErrorSuccess;
    return bRead && bClosed ? 1 : 0;
}

int CProfile::SetRegValue(CMacPreferences* hRootKey, const char* pszSubKey, const char* pszValueName,
                          const uint8_t* pData, uint32_t nSize, uint32_t nType)
{
    if (hRootKey == nullptr || pszSubKey == nullptr || pszValueName == nullptr || pData == nullptr || nSize == 0
        || nType == 0)
        return 0;
    CMacPreferences* hKey = nullptr;
    if (RegOpenKeyExA(hRootKey, pszSubKey, 0, kRegKeyWrite, &hKey) != kRegErrorSuccess)
        return 0;
    const bool bSet = RegSetValueExA(hKey, pszValueName, 0, nType, pData, nSize) == kRegErrorSuccess;
    const bool bClosed = RegCloseKey(hKey) == kRegErrorSuccess;
    return bSet && bClosed ? 1 : 0;
}

int32_t CProfile::RegDeleteKeyAndSubKeys(CMacPreferences* hRootKey, const char* pszSubKey)
{
    if (pszSubKey == nullptr || *pszSubKey == '\0')
        return kRegErrorBadKey;
    CMacPreferences* hKey = nullptr;
    int32_t nResult = RegOpenKeyExA(hRootKey, pszSubKey, 0, kRegKeyDeleteAndEnumerate, &hKey);
    if (nResult != kRegErrorSuccess)
        return nResult;
    for (;;) {
        char szName[kRegValueBufferBytes] = {};
        uint32_t nNameLength = kRegValueBufferBytes;
        nResult = RegEnumKeyExA(hKey, 0, szName, &nNameLength, nullptr, nullptr, nullptr, nullptr);
        if (nResult == kRegErrorNoMoreItems) {
            nResult = RegDeleteKeyA(hRootKey, pszSubKey);
            break;
        }
        if (nResult != kRegErrorSuccess)
            break;
        nResult = RegDeleteKeyAndSubKeys(hKey, szName);
        if (nResult != kRegErrorSuccess)
            break;
    }
    RegCloseKey(hKey);
    return nResult;
}

int CProfile::DelRegKey(CMacPreferences* hRootKey, unsigned int nKeyPathID, unsigned int nSubKeyID)
{
    CString strKeyPath;
    strKeyPath.LoadStringA(nKeyPathID);
    CString strSubKey;
    strSubKey.LoadStringA(nSubKeyID);
    CMacPreferences* hKey = nullptr;
    if (RegOpenKeyExA(hRootKey, strKeyPath, 0, kRegKeyDeleteAndEnumerate, &hKey) != kRegErrorSuccess)
        return 0;
    RegDeleteKeyAndSubKeys(hKey, strSubKey);
    return RegCloseKey(hKey) == kRegErrorSuccess ? 1 : 0;
}

int CProfile::SetHKLMString(unsigned int, unsigned int, const char*)
{
    return 0;
}

int CProfile::SetRegKey(const char*, const char*, const char*)
{
    return 0;
}

void CProfile::RegisterShellFileType() {}

} // namespace vq
