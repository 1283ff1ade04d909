#include "Score/Symbols/Midi/ControlChange.h"

#include <algorithm>

namespace vq {

// The MIDI events are told their owner by the MIDI model, which is not part of the score yet;
// until then the list is only kept.
IControlChange::~IControlChange() = default;

void IControlChange::AddCorrespondingMidiControl(CMidiControlEvent* pEvent, int)
{
    if (!pEvent || std::find(m_controls.begin(), m_controls.end(), pEvent) != m_controls.end())
        return;
    m_controls.push_back(pEvent);
}

void IControlChange::RemoveCorrespondingMidiControl(CMidiControlEvent* pEvent)
{
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), pEvent), m_controls.end());
}

} // namespace vq
