/*
 * Translates key codes through two maps, one for each direction. Each is filled from runs of
 * consecutive codes (digits, letters, function keys) and then from a table of irregular pairs.
 * WinKeyFromQtKey fills its map at the first lookup of a code within range; InitMacKeys fills the
 * other. The two directions are not exact inverses, because several keys on one side can share a
 * key on the other.
 */
#include "Mac/MacMFC/Converter.h"

#include "Mac/MacOthers/System/FSRef.h"

#include <QtCore/qnamespace.h>

namespace vq {

std::map<int32_t, uint8_t> CConverter::sm_winKeys;
std::map<uint8_t, int32_t> CConverter::sm_macKeys;

namespace {

// Qt's key codes end here; larger values are not keys.
constexpr uint32_t kLastQtKey = 0x01FFFFFF;

// The keys whose Qt code and virtual key differ in more than a shared numbering; used by
// both directions except where a direction says otherwise.
struct KeyPair
{
    int32_t nQtKey;
    uint8_t nVirtualKey;
};

// Several Qt keys may share one virtual key in this direction: Enter and Return both give 0x0D.
constexpr KeyPair kIrregularWinKeys[] = {
    {Qt::Key_Tab, 0x09},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},
    {Qt::Key_Backspace, 0x08},
    {Qt::Key_Enter, 0x0D},
    {Qt::Key_Return, 0x0D},
    {Qt::Key_Space, 0x20},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_QuoteLeft, 0xDE},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Escape, 0x1B},
    {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},
    {Qt::Key_Home, 0x24},
    {Qt::Key_End, 0x23},
    {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},
    {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},
    {Qt::Key_NumLock, 0x90},
    // The keypad keys of the Windows key set, not the main-keyboard punctuation.
    {Qt::Key_Equal, 0x92},
    {Qt::Key_Asterisk, 0x6A},
    {Qt::Key_Minus, 0x6D},
    {Qt::Key_Plus, 0x6B},
};

// The virtual key is the index in this direction, so each appears once: 0x0D goes back to
// Key_Enter, not Key_Return. Key_BraceLeft gives 0xDB, but 0xDB gives Key_BracketLeft.
constexpr KeyPair kIrregularMacKeys[] = {
    {Qt::Key_Tab, 0x09},          {Qt::Key_CapsLock, 0x14},  {Qt::Key_Shift, 0x10},     {Qt::Key_Control, 0x11},
    {Qt::Key_Backspace, 0x08},    {Qt::Key_Enter, 0x0D},     {Qt::Key_Space, 0x20},     {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BracketRight, 0xDD}, {Qt::Key_Backslash, 0xDC}, {Qt::Key_Semicolon, 0xBA}, {Qt::Key_QuoteLeft, 0xDE},
    {Qt::Key_Comma, 0xBC},        {Qt::Key_Period, 0xBE},    {Qt::Key_Slash, 0xBF},     {Qt::Key_Escape, 0x1B},
    {Qt::Key_Insert, 0x2D},       {Qt::Key_Delete, 0x2E},    {Qt::Key_Home, 0x24},      {Qt::Key_End, 0x23},
    {Qt::Key_PageUp, 0x21},       {Qt::Key_PageDown, 0x22},  {Qt::Key_Left, 0x25},      {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},        {Qt::Key_Down, 0x28},      {Qt::Key_NumLock, 0x90},   {Qt::Key_Minus, 0x6D},
    {Qt::Key_Plus, 0x6B},
};

constexpr uint8_t kVkF1 = 0x70;
constexpr uint8_t kVkNumpad0 = 0x60;
// F1 to F15, which makes the virtual keys run from 0x70 to 0x7E.
constexpr int kFunctionKeys = 15;

} // namespace

bool CConverter::InitWinKeys()
{
    for (int i = 0; i <= 9; ++i)
        sm_winKeys[Qt::Key_0 + i] = static_cast<uint8_t>('0' + i);
    for (int i = 0; i < 26; ++i)
        sm_winKeys[Qt::Key_A + i] = static_cast<uint8_t>('A' + i);
    for (int i = 0; i < kFunctionKeys; ++i)
        sm_winKeys[Qt::Key_F1 + i] = static_cast<uint8_t>(kVkF1 + i);
    for (const KeyPair& pair : kIrregularWinKeys)
        sm_winKeys[pair.nQtKey] = pair.nVirtualKey;
    return true;
}

bool CConverter::InitMacKeys()
{
    for (int i = 0; i <= 9; ++i) {
        sm_macKeys[static_cast<uint8_t>('0' + i)] = Qt::Key_0 + i;
        // The keypad digits fold onto the main ones: 0x37 and 0x67 both give Key_7.
        sm_macKeys[static_cast<uint8_t>(kVkNumpad0 + i)] = Qt::Key_0 + i;
    }
    for (int i = 0; i < 26; ++i)
        sm_macKeys[static_cast<uint8_t>('A' + i)] = Qt::Key_A + i;
    for (int i = 0; i < kFunctionKeys; ++i)
        sm_macKeys[static_cast<uint8_t>(kVkF1 + i)] = Qt::Key_F1 + i;
    for (const KeyPair& pair : kIrregularMacKeys)
        sm_macKeys[pair.nVirtualKey] = pair.nQtKey;
    return true;
}

void CConverter::CleanUp() {}

bool CConverter::CString2FSRef(const char* pszPath, FSRef& ref)
{
    if (pszPath == nullptr)
        return false;
    // The call reports success as 0, so the status is turned round into a bool.
    return FSPathMakeRef(pszPath, &ref, nullptr) == 0;
}

uint8_t CConverter::WinKeyFromQtKey(int nQtKey)
{
    // Taken as unsigned, a negative code is huge and is refused too. So is a key with a modifier
    // bit added: Shift with A is 0x02000041.
    if (static_cast<uint32_t>(nQtKey) > kLastQtKey)
        return 0;
    if (sm_winKeys.empty())
        InitWinKeys();
    // Uses find rather than the index operator, so that an unknown key adds no entry to the map.
    const auto it = sm_winKeys.find(nQtKey);
    return it != sm_winKeys.end() ? it->second : 0;
}

} // namespace vq
