#pragma once
// The palette state that the score view and the editing controller read: the mode flags of
// the tools and edits, one state byte per palette command, the active command and a stack of
// saved states. One object for the application (GetInstance). It keeps data only; the main
// frame shows it in its tool tabs and cursors.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq {

class CEMFPalettes
{
public:
    // Mode flags.
    static constexpr uint32_t EMF_MODE_LOCK_STAFF = 0x8;
    static constexpr uint32_t EMF_MODE_INSERT = 0x10;
    static constexpr uint32_t EMF_MODE_ZOOM = 0x800;
    static constexpr uint32_t EMF_MODE_RESTORED = 0x4000;
    static constexpr uint32_t EMF_MODE_NUDGE = 0x8000;
    static constexpr uint32_t EMF_MODE_HIDDEN = 0x10000;
    static constexpr uint32_t EMF_MODE_PROPERTIES = 0x100000;
    static constexpr uint32_t EMF_MODE_HAND = 0x200000;
    // The bits that say which tool is active.
    static constexpr uint32_t EMF_TOOL_MASK = 0x30BF58;

    // Palette commands are numbered from here, one state byte each.
    static constexpr unsigned int kFirstCommand = 16400;
    static constexpr size_t kCommandCount = 180;
    static constexpr uint8_t kStateChecked = 0x20;
    static constexpr uint8_t kStateUsable = 0x40;
    static constexpr uint8_t kStateEnabled = 0x80;

    static CEMFPalettes& GetInstance();

    uint32_t GetFlags() const { return m_nFlags; }
    // The flags become the flags without the mask, or the value.
    void Flags(uint32_t nClear, uint32_t nSet) { m_nFlags = (m_nFlags & ~nClear) | nSet; }

    // The first enabled and checked command, or 0.
    unsigned int GetActiveCommand() const;
    // The first checked command of the range, or 0.
    unsigned int IsCommandActive(unsigned int nFirst, unsigned int nLast) const;
    // The state byte of a palette command; 0 for a command outside the table.
    uint8_t GetCommandState(unsigned int nCommand) const;
    void SetCommandState(unsigned int nCommand, uint8_t nState);
    // Clears the checked bit of every command.
    void UncheckAll();

    // Pushes the active command and the tool flags; the pop puts the tool bits back, marks the
    // state as restored, unchecks everything and checks the stored command again.
    void StoreState();
    void RestoreState();
    size_t GetStoredStateCount() const { return m_states.size(); }

    std::array<uint8_t, kCommandCount> m_aCmdState{};

private:
    struct State
    {
        uint32_t flags = 0;
        unsigned int activeCommand = 0;
    };

    uint32_t m_nFlags = 0;
    std::vector<State> m_states;
};

} // namespace vq
