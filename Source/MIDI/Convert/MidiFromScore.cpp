// The MIDI model's steps that read its score: linking a model to a score and building it from
// the score, the default tempo taken from the score's, and a measure's events converted again
// from their symbols. They live with the conversion so that the model never includes it.

#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/PlaybackHost.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreDocument.h"

#include <vector>

namespace vq {

void CMidi::SetNewCorrespondingScore(CScore* pScore)
{
    StopPlaybackOnMidiChange();
    if (GetCorrespondingScoreObject() == pScore && pScore)
        return;
    if (!pScore && !GetCorrespondingScoreObject())
        return;
    SetCorrespondingScoreObject(pScore);
    if (!pScore)
        return;
    IScoreDocument* pScoreDocument = pScore->GetDocument();
    m_pDocument = pScoreDocument ? pScoreDocument->GetMidiDocument() : nullptr;
    RemoveAllParts();
    UpdateDefaultTempoEvent();
    m_nDivision = kDefaultDivision;
    pScore->SetupGeneralVolume(this);
    // A conversion object switches the note and event hooks on for the mirror's life.
    CScore2Midi converter;
    CScore2Midi::Convert(pScore, this);
    // Plug-in instruments need the global lock.
    SetGlobalLock(GetPlaybackHost().IsPluginDeviceOpen());
}

void CMidi::CreateDefaultTempoEvent(const CScore* pScore)
{
    int nNote = kDefaultTempoNote;
    int nDots = 0;
    int nCount = kDefaultTempoCount;
    if (pScore)
        pScore->GetDefaultTempo(nNote, nDots, nCount);
    m_pDefaultTempo = new CMidiTempo(GenID());
    m_pDefaultTempo->SetDefaultOf(this);
    m_pDefaultTempo->SetBPM(CScore2Midi::GetBPMFromScoreTempo(nNote, nDots, nCount));
}

void CMidiMeasure::SetupTimePosFromScore(bool bWithGroups)
{
    std::vector<CMidiTrackEvent*> written;
    written.reserve(m_events.size());
    for (CMidiTrackEvent* pEvent : m_events) {
        if (!pEvent->GetAutomaticOwner() && pEvent->GetEventType() != CMidiTrackEvent::kNoteOff)
            written.push_back(pEvent);
    }
    for (CMidiTrackEvent* pEvent : written)
        CScore2Midi::ConvertScoreChunk(pEvent);
    if (bWithGroups)
        RecalculateGroups();
    else
        SortEvents();
    CScore2Midi::OrderEventsLikeScore(this);
}

} // namespace vq
