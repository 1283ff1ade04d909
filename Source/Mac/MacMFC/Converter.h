#pragma once
// Translation between Qt's key codes and the Windows virtual-key codes that the keyboard
// handlers of the window layer speak, and the file reference the audio writer names its
// output with. Static members only.

#include <cstdint>
#include <map>

namespace vq {

class FSRef;

class CConverter
{
public:
    CConverter() = delete;

    // Qt key code to virtual key; filled by InitWinKeys on first use.
    static std::map<int32_t, uint8_t> sm_winKeys;
    // Virtual key to Qt key code; filled by InitMacKeys on first use.
    static std::map<uint8_t, int32_t> sm_macKeys;

    static bool InitWinKeys();
    static bool InitMacKeys();
    // The tables stay filled until the program ends; there is nothing to release.
    static void CleanUp();

    // True when the UTF-8 path names an existing file, whose reference is then stored.
    static bool CString2FSRef(const char* pszPath, FSRef& ref);

    // The virtual key of a Qt key code: 0 for codes beyond Qt's key range and for keys the
    // table lacks. Fills the table when it is still empty.
    static uint8_t WinKeyFromQtKey(int nQtKey);
};

} // namespace vq
