/*
 * Fills a playing position and derives its time and part; a stored measure takes precedence over
 * the event's own.
 */
#include "MIDI/Model/MidiLocation.h"

#include "MIDI/Events/MidiTrackEvent.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"

namespace vq {

bool CMidiLocation::Set(CMidiTrackEvent* pEvent, int nTag)
{
    // Drops a measure left from earlier use, which would otherwise override the event's own.
    m_pMeasure = nullptr;
    m_pEvent = pEvent;
    m_nTag = nTag;
    return pEvent != nullptr;
}

bool CMidiLocation::Set(const CMidiLocation& other)
{
    *this = other;
    return m_pMeasure || m_pEvent;
}

bool CMidiLocation::Set(CMidiTrackEvent* pEvent, CMidiMeasure* pMeasure, int nTag)
{
    m_pEvent = pEvent;
    m_nTag = nTag;
    if (pEvent) {
        m_pMeasure = pMeasure != pEvent->GetMeasure() ? pMeasure : nullptr;
        return true;
    }
    m_pMeasure = pMeasure;
    return pMeasure != nullptr;
}

CMidiMeasure* CMidiLocation::GetPlayingMeasure() const
{
    if (m_pMeasure)
        return m_pMeasure;
    return m_pEvent ? m_pEvent->GetMeasure() : nullptr;
}

int64_t CMidiLocation::GetEventTime() const
{
    if (m_pMeasure) {
        const CMidiSystem* pSystem = m_pMeasure->GetSystem();
        const int64_t nStart = pSystem ? pSystem->GetStartTime() : 0;
        // An event at offset 240 played in a system that starts at 1920 gives 2160, wherever its
        // own measure lies.
        return m_pEvent ? nStart + m_pEvent->GetTime() : nStart;
    }
    return m_pEvent && m_pEvent->GetMeasure() ? m_pEvent->GetAbsTime() : 0;
}

CMidiPart* CMidiLocation::GetPart() const
{
    if (m_pMeasure && m_pMeasure->GetTrack())
        return m_pMeasure->GetTrack()->GetPart();
    // Reached also when the stored measure has no track: the event's track then decides.
    CMidiTrack* pTrack = m_pEvent ? m_pEvent->GetTrack() : nullptr;
    return pTrack ? pTrack->GetPart() : nullptr;
}

} // namespace vq
