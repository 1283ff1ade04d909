/*
 * Keeps the list of MIDI control events that mirror one score symbol, without owning them: adding
 * ignores null and duplicates, removing tolerates an absent event, and destruction clears each
 * event's link back to the symbol.
 */
#include "Score/Symbols/Midi/ControlChange.h"

#include "MIDI/Events/MidiEvent.h"

#include <algorithm>

namespace vq {

// The MIDI events must not keep pointing at a symbol that goes.
IControlChange::~IControlChange()
{
    // Looping over a copy keeps the iteration valid should unlinking an event change m_controls.
    const std::vector<CMidiControlEvent*> controls = m_controls;
    for (CMidiControlEvent* pEvent : controls)
        pEvent->SetCorrespondingScoreControl(nullptr, -1);
}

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
