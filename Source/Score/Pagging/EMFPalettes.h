#pragma once
// The state of the score editor's tools, one object for the whole program: for every palette
// command (16400 to 16579) whether it is a tool, enabled and checked and to which palette
// family it belongs; the editing mode flags; and the recently used tool states, which survive
// restarts in a hidden setting. The views read and change it directly.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace vq {

class CCursor;
class CWnd;
class IPropertiesOwner;

// One saved tool state.
struct EMF_LAST_STATE
{
    int32_t flags = 0;
    int32_t command = 0;
    int32_t beam = 0;
    int32_t dot = 0;
    int32_t grace = 0;

    bool operator==(const EMF_LAST_STATE& other) const = default;
};

class CEMFPalettes
{
public:
    static constexpr uint32_t kFirstCommand = 16400;
    static constexpr uint32_t kCommandCount = 180;
    // Whole scans of the table stop here; the last entry is never scanned.
    static constexpr uint32_t kLastScannedCommand = 16578;

    // Bits of a table entry.
    static constexpr uint8_t kTool = 0x80;
    static constexpr uint8_t kEnabled = 0x40;
    static constexpr uint8_t kChecked = 0x20;
    static constexpr uint8_t kFamilyMask = 0x07;

    // Mode flags.
    static constexpr uint64_t kFlagStemFlip = 0x2;
    // The cursor is the zoom cursor or the fallback arrow.
    static constexpr uint64_t kFlagPlainCursor = 0x4;
    static constexpr uint64_t kFlagStaffLock = 0x8;
    static constexpr uint64_t kFlagInsert = 0x10;
    static constexpr uint64_t kFlagDelete = 0x40;
    static constexpr uint64_t kFlagSelect = 0x100;
    static constexpr uint64_t kFlagRectSelect = 0x200;
    static constexpr uint64_t kFlagVoiceChange = 0x400;
    static constexpr uint64_t kFlagZoom = 0x800;
    static constexpr uint64_t kFlagPaste = 0x1000;
    static constexpr uint64_t kFlagPasteOther = 0x2000;
    // Set while a saved state is being restored: the custom dialogs keep their values.
    static constexpr uint64_t kFlagRestoring = 0x4000;
    static constexpr uint64_t kFlagShapeEdit = 0x8000;
    static constexpr uint64_t kFlagHiddenSymbols = 0x10000;
    static constexpr uint64_t kFlagArrow = 0x100000;
    static constexpr uint64_t kFlagHand = 0x200000;
    static constexpr uint64_t kFlagAutoPunctuation = 0x400000;
    static constexpr uint64_t kFlagAutoBeams = 0x800000;
    // The flags that form a tool mode; saved states hold only these.
    static constexpr uint64_t kModeMask = 0x30BF58;

    static constexpr uint32_t kRightBeam = 16410;
    static constexpr uint32_t kMiddleBeam = 16411;
    static constexpr uint32_t kLeftBeam = 16412;
    static constexpr uint32_t kDot = 16432;
    static constexpr uint32_t kDoubleDot = 16433;
    static constexpr uint32_t kAcciaccatura = 16574;
    static constexpr uint32_t kAppoggiatura = 16575;
    static constexpr uint32_t kNoteQuarter = 16403;
    static constexpr uint32_t kNoteBreve = 16400;
    static constexpr uint32_t kNoteEighth = 16404;
    static constexpr uint32_t kNoteSixteenth = 16405;
    static constexpr uint32_t kNoteThirtySecond = 16406;
    static constexpr uint32_t kNoteShortest = 16408;
    static constexpr uint32_t kCluster = 16409;
    static constexpr uint32_t kTie = 16414;
    static constexpr uint32_t kMultipleTie = 16415;
    static constexpr uint32_t kSharp = 16416;
    static constexpr uint32_t kFlat = 16418;
    static constexpr uint32_t kNatural = 16420;
    static constexpr uint32_t kRestBreve = 16422;
    static constexpr uint32_t kRestWhole = 16423;
    static constexpr uint32_t kRestShortest = 16430;
    static constexpr uint32_t kMultipleRest = 16431;
    static constexpr uint32_t kCustomTimeSignature = 16497;
    static constexpr uint32_t kCustomRhythmicGroup = 16503;
    static constexpr uint32_t kLastCommand = 16579;

    // Cursors by resource id.
    static constexpr int32_t kCursorArrow = 32512;
    static constexpr int32_t kCursorOverlay = 221;
    static constexpr int32_t kCursorHiddenSymbols = 20607;
    static constexpr int32_t kCursorDelete = 20602;
    static constexpr int32_t kCursorZoom = 20603;
    static constexpr int32_t kCursorPaste = 165;
    static constexpr int32_t kCursorSelect = 19353;
    static constexpr int32_t kCursorHand = 342;
    static constexpr int32_t kCursorGrabbing = 343;
    static constexpr int32_t kCursorShape = 212;
    // Offsets from a command's own cursor id.
    static constexpr int32_t kCursorDeleteOffset = 512;
    static constexpr int32_t kCursorFlippedStemOffset = 2048;
    static constexpr int32_t kCursorRightBeamOffset = 768;
    static constexpr int32_t kCursorMiddleBeamOffset = 832;
    static constexpr int32_t kCursorLeftBeamOffset = 896;

    // Virtual keys the staff lock asks about.
    static constexpr int kKeyShift = 16;
    static constexpr int kKeyCapsLock = 20;

    // The values of the three commands that carry one: the multiple-measure rest count, the
    // custom time signature and the custom rhythmic group.
    struct Customs
    {
        uint16_t nRestCount = 2;
        uint16_t aTimeSignature[2] = {4, 4};
        uint16_t aRhythmicGroup[2] = {3, 1};
    };

    // A dialog that edits the value of a custom command: its numbers (one for the rest count,
    // two for the others) and whether it is shown.
    class ICustomDialog
    {
    public:
        virtual ~ICustomDialog() = default;
        virtual int GetNumber(int nIndex) const = 0;
        virtual void SetNumber(int nIndex, int nValue) = 0;
        virtual void Show(bool bShow) = 0;
    };

    // What the palettes ask of the window layer above them; each may be left null: no cursor
    // is loaded, no key is held, no command state is refreshed.
    struct Hooks
    {
        CCursor* (*pfnLoadCursor)(int32_t nID) = nullptr;
        // Shift: whether it is held; Caps Lock: whether it is on.
        bool (*pfnIsKeyDown)(int nVirtKey) = nullptr;
        void (*pfnUpdateCommandUI)() = nullptr;
    };

    // The hidden setting with the saved states: 8 bytes a state (command, beam, dot, grace as
    // little-endian 16-bit numbers), oldest first.
    static constexpr uint32_t kPropSavedStates = 8349;
    static constexpr size_t kRecordBytes = 8;
    static constexpr uint64_t kStatesCapacity = 6;

    // Recently used tool states, newest first, at most one for a command.
    class States
    {
    public:
        explicit States(uint64_t nCapacity) : m_nCapacity(nCapacity) {}

        // Puts the state at the front, dropping every other state of its command and, beyond
        // the capacity, the oldest.
        void AddState(const EMF_LAST_STATE& state);
        // The same without dropping states of the same command.
        void PushState(const EMF_LAST_STATE& state);
        void SetCapacity(uint64_t nCapacity) { m_nCapacity = nCapacity; }
        uint64_t GetCapacity() const { return m_nCapacity; }
        const EMF_LAST_STATE& Front() const { return m_states.front(); }
        EMF_LAST_STATE& Front() { return m_states.front(); }
        bool IsEmpty() const { return m_states.empty(); }
        size_t GetCount() const { return m_states.size(); }
        std::deque<EMF_LAST_STATE>::const_iterator begin() const { return m_states.begin(); }
        std::deque<EMF_LAST_STATE>::const_iterator end() const { return m_states.end(); }
        void Clear() { m_states.clear(); }

        // The states as the hidden setting holds them, and back; bytes of a length that is not
        // a multiple of a record leave the list empty.
        std::vector<uint8_t> ToBytes() const;
        void FromBytes(const std::vector<uint8_t>& bytes);
        void WriteToSettings(IPropertiesOwner& owner) const;
        void ReadFromSettings(const IPropertiesOwner& owner);

    private:
        void TrimToCapacity();

        uint64_t m_nCapacity;
        std::deque<EMF_LAST_STATE> m_states;
    };

    // The one object, made on first use.
    static CEMFPalettes* GetInstance();

    CEMFPalettes(const CEMFPalettes&) = delete;
    CEMFPalettes& operator=(const CEMFPalettes&) = delete;

    // Nothing to make; true.
    bool Create(CWnd* pFrame);
    // Non-zero writes the saved states to the settings, zero reads them from there; true.
    bool Profile(int nSave);
    // Declares the saved-states setting with its six default states.
    static void InitializeHiddenProperties(IPropertiesOwner& owner);
    static std::vector<uint8_t> DefaultStateBytes();

    // The lowest tool command that is checked; 0 for none.
    uint32_t GetActiveCommand() const;
    // The lowest command of the range that is checked, tool or not; 0 for none.
    uint32_t IsCommandActive(uint32_t nFirst, uint32_t nLast) const;
    // Whether choosing the command again may switch it off (ties, the multiple rest and the dots
    // may not).
    static bool IsChangeable(uint32_t nCommand);
    // Whether the active staff stays put: Shift held while the lock flag is set (a released
    // Shift restores the saved tool and drops the flag), or Caps Lock on.
    bool IsActiveStaffLocked();

    // Makes the command the active one of its group; 1 when it was taken, 0 otherwise.
    int UpdateCommandsState(uint32_t nCommand);
    // Chooses the note or rest tool chosen last.
    void UpdateNoteRestCommandState() { UpdateCommandsState(m_nNoteRestCommand); }
    // Clears the checked bit of every tool, or with all of every scanned entry.
    void UncheckAll(int nAll);
    // The exclusion and inversion of a chosen tool alone.
    void VerifyStandardState(uint32_t nCommand);
    // The exclusion with the new checked state given, then that state.
    void VerifyStandardState(uint32_t nCommand, int nCheck);
    // A checked command of a range of non-tools becomes the only checked one of the range.
    void VerifyCheckState(uint32_t nFirst, uint32_t nLast, uint32_t nCommand);
    // The targets are enabled exactly when a command of the source range is checked.
    void VerifyEnableState(uint32_t nFirst, uint32_t nLast, uint32_t nFirstTarget, uint32_t nLastTarget);
    // The custom values and the custom dialogs of a chosen command.
    void DialogCommands(uint32_t nCommand);
    void UpdateCustomCommandsSettings(bool bTake, uint32_t nCommand);
    EMF_LAST_STATE GetCurrentState() const;
    // The newest saved state; a zero state when none is saved.
    EMF_LAST_STATE GetLastState() const;
    // Saves the present tool state at the front; nothing while no tool is active.
    void StoreState();
    // Unchecks everything and activates the newest saved state; only unchecks without one.
    void RestoreState();
    // Activates the state over the present one.
    void RestoreState(const EMF_LAST_STATE& state);
    // The present tool bits into the newest saved state, and back; nothing without one.
    void StoreMode();
    void RestoreMode();
    // One extra saved state, kept apart from the list.
    void StoreCurrentState() { m_currentState = GetCurrentState(); }
    void RestoreCurrentState() { RestoreState(m_currentState); }
    const EMF_LAST_STATE& GetStoredCurrentState() const { return m_currentState; }

    // Chooses, loads and keeps the cursor for the command and the present flags.
    CCursor* LoadEMFCursor(uint32_t nCommand, bool bOverlayVisible, bool bOverlayCursor, bool bGrabbing);
    // The cursor of the active tool.
    CCursor* RedrawCursor(bool bOverlayVisible, bool bOverlayCursor, bool bGrabbing)
    {
        return LoadEMFCursor(GetActiveCommand(), bOverlayVisible, bOverlayCursor, bGrabbing);
    }
    CCursor* GetCursor() const { return m_pCursor; }
    // The resource id of the cursor loaded last (the arrow after a fallback).
    int32_t GetCursorId() const { return m_nCursorId; }
    uint32_t GetCursorCommand() const { return m_nCursorCommand; }

    static void InstallHooks(const Hooks& hooks) { s_hooks = hooks; }
    static const Hooks& GetHooks() { return s_hooks; }
    // Mode flags = flags without the bits of the first mask, with those of the second; both
    // masks are sign-extended.
    void Flags(int nClear, int nSet);

    States& GetStates() { return m_states; }
    const States& GetStates() const { return m_states; }

    static bool IsCommand(uint32_t nCommand) { return nCommand - kFirstCommand < kCommandCount; }
    static uint8_t& Entry(uint32_t nCommand) { return m_aCmdState[nCommand - kFirstCommand]; }
    // The table as the program starts with it.
    static std::array<uint8_t, kCommandCount> InitialCommandStates();

    // The command state table, entry i for command 16400 + i.
    static std::array<uint8_t, kCommandCount> m_aCmdState;
    static Customs m_aCustoms;
    // The dialogs of 16431, 16497 and 16503, in this order; nothing makes them, so empty.
    std::vector<ICustomDialog*> m_customDialogs;
    // Read and written directly by the views; low 32 bits used.
    uint64_t m_nFlags = kFlagInsert;
    uint32_t m_nNoteRestCommand = kNoteQuarter;

private:
    CEMFPalettes();

    static bool IsChecked(uint32_t nCommand) { return (Entry(nCommand) & kChecked) != 0; }
    static bool IsTool(uint32_t nCommand) { return (Entry(nCommand) & kTool) != 0; }
    void ExcludeOtherTools(uint32_t nCommand, bool bWasChecked);
    void UpdateBeamAndGraceEnabling();
    // Loads by id through the hook; null without one.
    CCursor* TryLoadCursor(int32_t nID);

    EMF_LAST_STATE m_currentState;
    CCursor* m_pCursor = nullptr;
    int32_t m_nCursorId = kCursorArrow;
    uint32_t m_nCursorCommand = 0;

    static Hooks s_hooks;

    States m_states{kStatesCapacity};
};

} // namespace vq
