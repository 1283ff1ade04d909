#include "Score/Pagging/EMFPalettes.h"

namespace vq {

CEMFPalettes& CEMFPalettes::GetInstance()
{
    static CEMFPalettes palettes;
    return palettes;
}

unsigned int CEMFPalettes::GetActiveCommand() const
{
    for (size_t i = 0; i < kCommandCount; ++i) {
        const uint8_t state = m_aCmdState[i];
        if ((state & kStateEnabled) && (state & kStateChecked))
            return kFirstCommand + static_cast<unsigned int>(i);
    }
    return 0;
}

unsigned int CEMFPalettes::IsCommandActive(unsigned int nFirst, unsigned int nLast) const
{
    for (unsigned int command = nFirst; command <= nLast && command >= nFirst; ++command) {
        if (GetCommandState(command) & kStateChecked)
            return command;
    }
    return 0;
}

uint8_t CEMFPalettes::GetCommandState(unsigned int nCommand) const
{
    if (nCommand < kFirstCommand || nCommand - kFirstCommand >= kCommandCount)
        return 0;
    return m_aCmdState[nCommand - kFirstCommand];
}

void CEMFPalettes::SetCommandState(unsigned int nCommand, uint8_t nState)
{
    if (nCommand < kFirstCommand || nCommand - kFirstCommand >= kCommandCount)
        return;
    m_aCmdState[nCommand - kFirstCommand] = nState;
}

void CEMFPalettes::UncheckAll()
{
    for (uint8_t& state : m_aCmdState)
        state = static_cast<uint8_t>(state & ~kStateChecked);
}

void CEMFPalettes::StoreState()
{
    m_states.push_back({m_nFlags, GetActiveCommand()});
}

void CEMFPalettes::RestoreState()
{
    if (m_states.empty())
        return;
    const State state = m_states.back();
    m_states.pop_back();
    m_nFlags = (m_nFlags & ~EMF_TOOL_MASK) | (state.flags & EMF_TOOL_MASK) | EMF_MODE_RESTORED;
    UncheckAll();
    if (state.activeCommand != 0)
        SetCommandState(state.activeCommand, GetCommandState(state.activeCommand) | kStateChecked);
}

} // namespace vq
