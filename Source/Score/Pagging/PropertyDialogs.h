#pragma once
// The property dialogs the editing controller runs, as the records it fills before a dialog is
// shown and reads back after it, and the host that shows them. The controller lives below the
// window layer: the score view hands it a host whose dialogs are real windows, tests one that
// answers as a user would. A dialog that no host shows is cancelled.

#include "Mac/MacMFC/String.h"
#include "Score/Model/Part/DrumSet.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vq {

// The dialog results the controller tells apart.
inline constexpr int kDialogOK = 1;
inline constexpr int kDialogCancel = 2;

// The range dialog shared by slurs, crescendi, hairpins, dynamic marks, accelerandi and tempo
// symbols: one or two values on a slider, a no-value check, a name, the user's and the
// factory's defaults, and whether the change goes to every symbol of the kind.
struct RangeDialogFields
{
    enum class Coupling
    {
        kNone,
        kSecondNotBelowFirst,
        kSecondNotAboveFirst,
    };

    // Shown: caption, labels and check texts as string ids (0: the dialog's own text).
    uint32_t nCaptionID = 0;
    uint32_t nFirstLabelID = 0;
    uint32_t nSecondLabelID = 0;
    uint32_t nApplyToAllTextID = 0;
    uint32_t nNoValueTextID = 0;
    int nMinimum = 0;
    int nMaximum = 100;
    bool bFirstHidden = false;
    bool bNoValueHidden = true;
    bool bNameShown = false;
    // The values are percentages: a "%" follows each.
    bool bPercentShown = false;
    int nUserDefault1 = 0;
    int nUserDefault2 = 0;
    int nFactoryDefault1 = 0;
    int nFactoryDefault2 = 0;
    bool bUserDefaultNoValue = false;
    bool bFactoryDefaultNoValue = false;
    Coupling coupling = Coupling::kNone;
    // Shown and read back.
    bool bApplyToAll = false;
    int nValue1 = 0;
    int nValue2 = 0;
    bool bNoValue = false;
    CString strName;
    // Read back.
    bool bSaveAsDefault = false;
    // The user's defaults were reset to the factory's: the user default pair holds them now.
    bool bDefaultsReset = false;
};

struct TrillDialogFields
{
    static constexpr uint32_t kDefaultProperty = 1030;
    // The permutation level, 1..32.
    int nLevel = 8;
    bool bApplyToAll = false;
    bool bSaveAsDefault = false;
};

struct TempoDialogFields
{
    // The beat unit as a ZAZ duration, its dots and the beats per minute (30..200).
    int nBeatUnit = 0;
    int nDots = 0;
    int nBPM = 120;
};

struct ArpeggioDialogFields
{
    // The playback mode 0..4, from and to the arpeggio's property byte (the mode in bits 5-7).
    int nMode = 1;
    bool bApplyToAll = false;
    bool bSaveAsDefault = false;

    void SetValue(uint8_t nValue);
    uint8_t GetValue() const;
};

// The note (or rest) dialog: duration, dots, notehead, the half-beam direction, four playback
// parameters with their apply and save columns, and the accidentals of a turn or mordent.
struct StemDialogFields
{
    static constexpr int kRows = 4;
    // Accidental choices: "None", "Sharp", "Flat", "Natural".
    static uint8_t NumToAccid(int nChoice);
    static int AccidToNum(uint8_t nCode);

    bool bRest = false;
    // Notes only: the notehead is offered (not for whole notes and breves).
    bool bNoteheadOffered = false;
    // Index 0 is the breve.
    int nDurationIndex = 0;
    int nDots = 0;
    int nNotehead = 0;
    int nHalfBeam = 0;
    bool bApplyToSimilar = false;
    bool bApplyToSelected = false;
    // Rows: 0 staccato, 1 tenuto, 2 fermata, 3 accents.
    std::array<int, kRows> aParam{};
    std::array<bool, kRows> aChanged{};
    std::array<bool, kRows> aApplyToAll{};
    std::array<bool, kRows> aSave{};
    // The ornament's accidentals above and below, as choices 0..3.
    int nUpAccidental = 0;
    int nDownAccidental = 0;

    // The apply and save columns of a row.
    bool GetBoolValue(int nRow, int nColumn) const { return nColumn == 0 ? aApplyToAll[nRow] : aSave[nRow]; }
};

struct KeySignatureDialogFields
{
    // 7 + the number of accidentals, negative for flats: 0..14.
    int nIndex = 7;
    bool bNoCourtesy = false;
};

struct TimeSignatureDialogFields
{
    int nNumerator = 4;
    int nDenominator = 4;
    bool bNoCourtesy = false;
};

struct TupletDialogFields
{
    int nFirst = 3;
    int nSecond = 2;
    bool bOneNumber = false;
    bool bHidden = false;
    // Symbol scope: 0 this one, 1 "All subsequent symbols"; number scope: 0 this one, 1 "All symbols".
    int nSymbolScope = 0;
    int nNumberScope = 0;
};

struct BarlineDialogFields
{
    // 0 "Current Time Signature", 1 "As written".
    int nPlayback = 0;
    bool bPlaybackEnabled = true;
    bool bSplit = false;
    bool bSplitEnabled = true;
    // 0 "Default", 1 "Break page at this barline", 2 "Never break system at this barline".
    int nPageLayout = 0;
    bool bInvisible = false;
    // The repeat count less two.
    int nRepeatIndex = 0;
    bool bRepeatEnabled = false;
};

struct MultiRestDialogFields
{
    int nCount = 1;
};

// The staff properties dialog.
struct StaffDialogFields
{
    // One offered staff type: lines (-1: the custom tablature's), bottom-line step, hidden-line
    // mask and kind (0 melody, 1 percussion, 2 tablature).
    struct StaffType
    {
        int nLines;
        int32_t nBottomStep;
        uint32_t nHiddenMask;
        int nKind;
    };
    static constexpr int kKindMelody = 0;
    static constexpr int kKindPercussion = 1;
    static constexpr int kKindTablature = 2;
    static constexpr int kCustomTab = 4;
    static constexpr int kSixStringTab = 1;
    static const std::array<StaffType, 10> StaffTypes;
    // The dialog's result that asks for the line and staff spacing dialog.
    static constexpr int kOpenSpacing = 2014;

    // The index of the table's type, or -1 when none matches.
    static int FindType(int nLines, int32_t nBottomStep, uint32_t nHiddenMask, int nKind);
    // Chooses the matching type; no match keeps the choice.
    void SetType(int nLines, int32_t nBottomStep, uint32_t nHiddenMask, int nKind);
    // The chosen type's values; the custom tablature gives its string count.
    void GetType(int& nLines, int32_t& nBottomStep, uint32_t& nHiddenMask, int& nKind) const;

    CString strPartName;
    // 0 "All parts in all systems", 1 "Entire part", 2 "System+", 3 "Current staffline or system".
    int nScope = 1;
    bool bLineSpacingEnabled = false;
    bool bApplyLineSpacing = false;
    // 0 leave, 1 "Show Staff", 2 "Hide Staff".
    int nVisibility = 0;
    bool bApplyStaffType = false;
    int nStaffType = 0;
    bool bConvertFingerings = false;
    CDrumSet drumSet;
    bool bDrumSetChanged = false;
    bool bSetMeasuresPerLine = false;
    int nMeasuresPerLine = 4;
    int nCustomStrings = 6;
    // The custom tablature's MIDI pitch per string, last string first.
    std::vector<int> customTuning;
};

struct DrumSetDialogFields
{
    CDrumSet drumSet;
    int nLines = 5;
};

// What shows the dialogs; each answers the dialog's result (kDialogOK, kDialogCancel or a code
// of the dialog's own) with the record holding what the user left in it.
class IPropertyDialogs
{
public:
    virtual ~IPropertyDialogs() = default;
    virtual int RunRangeDialog(RangeDialogFields&) { return kDialogCancel; }
    virtual int RunTrillDialog(TrillDialogFields&) { return kDialogCancel; }
    virtual int RunTempoDialog(TempoDialogFields&) { return kDialogCancel; }
    virtual int RunArpeggioDialog(ArpeggioDialogFields&) { return kDialogCancel; }
    virtual int RunStemDialog(StemDialogFields&) { return kDialogCancel; }
    virtual int RunKeySignatureDialog(KeySignatureDialogFields&) { return kDialogCancel; }
    virtual int RunTimeSignatureDialog(TimeSignatureDialogFields&) { return kDialogCancel; }
    virtual int RunTupletDialog(TupletDialogFields&) { return kDialogCancel; }
    virtual int RunBarlineDialog(BarlineDialogFields&) { return kDialogCancel; }
    virtual int RunMultiRestDialog(MultiRestDialogFields&) { return kDialogCancel; }
    virtual int RunStaffDialog(StaffDialogFields&) { return kDialogCancel; }
    virtual int RunDrumSetDialog(DrumSetDialogFields&) { return kDialogCancel; }
};

} // namespace vq
