#pragma once
// Single settings named by one string id. The id's text holds the section, the entry name and
// the default value on three lines ("Settings\nZoomWndFlags\n65796"), so a caller passes one
// number and the string table decides where the value lives and what it is when absent. The
// values go through the application's profile functions (CAppProfile) into the settings store.
// Rectangles are stored compactly as 8 bytes: left, top, right, bottom as signed 16-bit
// little-endian numbers.

#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

class CFrameWnd;
class CMacPreferences;
class CRect;
class CWnd;
struct tagRECT;

class CProfile
{
public:
    // Loads the id's text and splits it at its first two line feeds into section, entry and
    // default. A text without line feeds goes whole into all three; without a second line
    // feed, the rest goes into both entry and default. An id without text empties all three
    // and gives 0; otherwise 1.
    static int ParseEntry(unsigned int nID, CString strParts[3]);

    // The stored value, or the default part of the id's text.
    static CString GetProfileString(unsigned int nID);
    static int GetProfileInt(unsigned int nID);
    // Copies at most nSize stored bytes into the buffer; 1, or 0 when nothing is stored (the
    // default part is not used).
    static int GetProfileBinary(unsigned int nID, void* pBuffer, uint32_t nSize);

    // 1 when stored.
    static int WriteProfileString(unsigned int nID, const char* pszValue);
    static int WriteProfileInt(unsigned int nID, int nValue);
    static int WriteProfileBinary(unsigned int nID, const void* pData, uint32_t nSize);

    // Reads the 8-byte form into the rectangle; 0, with the rectangle untouched, when nothing
    // of exactly 8 bytes is stored.
    static int GetProfileRect(unsigned int nID, tagRECT& rect);
    // Stores the 8-byte form; coordinates keep their low 16 bits.
    static int WriteProfileRect(unsigned int nID, const tagRECT& rect);

    // The frame loads or saves its control-bar state under the name that is the id's text.
    static void LoadBarState(unsigned int nID, CFrameWnd* pFrame);
    static void SaveBarState(unsigned int nID, CFrameWnd* pFrame);
    // The int entry of the id: bit 0 set hides the tool bar, bit 1 the status bar. Loading
    // shows or hides each bar at once; saving counts a bar the frame lacks as not visible.
    static void LoadStandardBarState(unsigned int nID, CFrameWnd* pFrame);
    static void SaveStandardBarState(unsigned int nID, CFrameWnd* pFrame);
    static constexpr uint32_t kToolBarId = 59392;
    static constexpr uint32_t kStatusBarId = 59393;
    static constexpr int kToolBarHidden = 0x1;
    static constexpr int kStatusBarHidden = 0x2;

    // The value named by the entry id under the key path of nKeyPathID below the machine-wide
    // root; the default part of the entry id when the key or value cannot be read (always, since
    // no registry key opens on this platform).
    static CString GetHKLMString(unsigned int nKeyPathID, unsigned int nEntryID);
    // 1 when the sub-key opened, the value was read and the key closed; 0 otherwise or when an
    // argument is missing.
    static int QueryRegValue(CMacPreferences* hRootKey, const char* pszSubKey, const char* pszValueName,
                             uint8_t* pBuffer, uint32_t* pnSize, uint32_t* pnType);
    // 1 when the sub-key opened, the value was set and the key closed; 0 otherwise or when an
    // argument is missing or zero.
    static int SetRegValue(CMacPreferences* hRootKey, const char* pszSubKey, const char* pszValueName,
                           const uint8_t* pData, uint32_t nSize, uint32_t nType);
    // Deletes the sub-key with everything below it; a registry result (0 success, 1010 for a
    // null or empty path).
    static int32_t RegDeleteKeyAndSubKeys(CMacPreferences* hRootKey, const char* pszSubKey);
    // Deletes the sub-key named by nSubKeyID below the key path of nKeyPathID; 1 when the key
    // path could be opened and closed.
    static int DelRegKey(CMacPreferences* hRootKey, unsigned int nKeyPathID, unsigned int nSubKeyID);

    // Places the window at the stored rectangle (in its parent's client coordinates when it has
    // a parent), cut to the desktop, without repainting; 0 when nothing is stored.
    static int GetProfileWindowRect(unsigned int nID, CWnd* pWnd);
    // Stores the window's screen rectangle; 0, keeping what is stored, for a maximised or
    // minimised window.
    static int WriteProfileWindowRect(unsigned int nID, CWnd* pWnd);
    // Machine-wide registration has no counterpart here.
    static int SetHKLMString(unsigned int nKeyPathID, unsigned int nEntryID, const char* pszValue);
    static int SetRegKey(const char* pszKey, const char* pszValue, const char* pszValueName = nullptr);
    static void RegisterShellFileType();

    static constexpr uint32_t kRectBytes = 8;

    // The default part of an int entry read as a decimal number: from its last character to
    // its first, each adding its distance from '0' times the next power of ten; a '-' negates
    // what was read and ends the reading.
    static int ParseDefaultInt(const char* pszDefault);

private:
    static void PackRect(const tagRECT& rect, uint8_t bytes[kRectBytes]);
    static void UnpackRect(const uint8_t bytes[kRectBytes], tagRECT& rect);
};

// The usable area of the first screen (without menu bar and dock); all zeros without a screen.
void GetDesktopRect(CRect& rect);

} // namespace vq
