#pragma once
// Names of MIDI programs and drum keys in the chosen name set: string-table sets, the program
// names of the built-in SoundFont and the user's own names, which live in a custom-names file.

#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <vector>

namespace vq {

class CComboBox;

// Instrument-name sets; the drum-name sets continue the same numbering.
enum INSTR_IDENT : int32_t
{
    INSTR_GENERAL_MIDI = 0,
    INSTR_MT32 = 1,
    INSTR_ROLAND_GS = 2,
    INSTR_YAMAHA_XG = 3,
    INSTR_NUMERIC = 4,
    INSTR_GENERAL_USER_GS = 5,
    INSTR_CUSTOM = 6,
};

enum DRUM_IDENT : int32_t
{
    DRUM_NONE = 7,
    DRUM_GENERAL_MIDI = 8,
    DRUM_ROLAND_GS = 9,
    DRUM_YAMAHA_XG = 10,
    DRUM_NUMERIC = 11,
    DRUM_CUSTOM = 12,
};

class CMidiInstruments
{
public:
    static constexpr int kNumberCount = 128;
    static constexpr int kSetCount = 13;
    // Hidden property of the application holding the custom-names file's path.
    static constexpr uint32_t kCustomNamesPathProperty = 147;

    // One row per set value: the value, the string id of the set's display name, the string id
    // of the first name, the first number that has a name and how many numbers have names.
    enum Column
    {
        kColumnSet,
        kColumnSetName,
        kColumnFirstName,
        kColumnFirstNumber,
        kColumnCount,
    };
    static const int32_t Instruments[kSetCount][5];

    static CString GetInstrSetName(int nSet);
    static CString GetDrumSetName(int nSet);
    // A number without a name in the set, or outside 0-127, or a set that does not exist,
    // shows as " - n - " with the number counted from 1.
    static CString GetInstrName(int nNumber, int nSet);
    static CString GetDrumName(int nKey, int nSet);

    static void CreateDefaultCustom();
    // The file is replaced only after the new one is completely written; false on any
    // failure, and the old file is then as it was.
    static bool SaveInstrNames(int nInstrSet, int nDrumSet, const CString& strPath);
    static bool LoadInstrNames(const CString& strPath);
    static void InitializeCustomInstrNames();
    // False, and nothing changes, for a number outside 0-127 or a name that the names file
    // could not give back as it is (one holding a control character such as a line break).
    static bool SetCustomInstrName(int nNumber, const CString& strName);
    static bool SetCustomDrumName(int nNumber, const CString& strName);
    static bool IsStorableName(const CString& strName);

    // 128 entries for the numbers 127 down to 0, each with its number as item data, the first
    // selected. Built with the interface layer, which owns the controls.
    static void CreatePitchCombo(CComboBox* pComboBox, bool bDrumNames, int nDrumSet);

    static CString m_InstrCustom[kNumberCount];
    static CString m_DrumCustom[kNumberCount];

private:
    static bool IsNumber(int nNumber) { return nNumber >= 0 && nNumber < kNumberCount; }
    static CString UnnamedNumber(int nNumber);
};

// The program names of the built-in SoundFont, translated when first asked for.
const std::vector<CString>& GetGeneralUserInstrumentList();

} // namespace vq
