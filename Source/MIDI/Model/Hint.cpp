/*
 * Works out, when a highlight hint is built, which event and score note it concerns, and looks up
 * a part's time by its index.
 */
#include "MIDI/Model/Hint.h"

#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiTrackEvent.h"
#include "MIDI/Model/MidiPart.h"

namespace vq {

CPlayHighlight::CPlayHighlight(const CMidiLocation& location, bool bOn)
    : CHint(kCode), m_location(location), m_pEvent(location.GetEvent()), m_bOn(bOn)
{
    if (auto* pEnd = dynamic_cast<CMidiDurationEndEvent*>(m_pEvent); pEnd && pEnd->GetOwner())
        m_pEvent = pEnd->GetOwner();
    if (m_pEvent) {
        if (auto* pNote = dynamic_cast<CMidiNote*>(m_pEvent->GetMainEvent()))
            m_pScoreNote = pNote->GetCorrespondingScoreNote();
    }
}

int64_t CPlayTimeHint::GetScoreTime(const CMidiPart* pPart) const
{
    // Times are matched to parts by index, so a part numbered past the end of the list gets -1
    // just as an unnumbered one does.
    if (!pPart || pPart->GetIndex() < 0 || size_t(pPart->GetIndex()) >= m_partScoreTimes.size())
        return -1;
    return m_partScoreTimes[size_t(pPart->GetIndex())];
}

} // namespace vq
