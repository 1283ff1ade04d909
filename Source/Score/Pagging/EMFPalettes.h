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
    static constexpr uint64_t kFlagInsert = 0x10;
    static constexpr uint64_t kFlagHiddenSymbols = 0x10000;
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
    EMF_LAST_STATE GetCurrentState() const;
    // The newest saved state; a zero state when none is saved.
    EMF_LAST_STATE GetLastState() const;
    // Saves the present tool state at the front; nothing while no tool is active.
    void StoreState();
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
    // Read and written directly by the views; low 32 bits used.
    uint64_t m_nFlags = kFlagInsert;
    uint32_t m_nNoteRestCommand = kNoteQuarter;

private:
    CEMFPalettes();

    bool IsChecked(uint32_t nCommand) const { return (Entry(nCommand) & kChecked) != 0; }

    States m_states{kStatesCapacity};
};

} // namespace vq
