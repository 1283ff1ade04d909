// The track's note edits over its measures: moving a note without touching its ties, the note
// range, transposition and the regeneration of the automatic drum track.

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Model/Score/Score.h"
#include "Score/Setup/DrumPatternList.h"

#include <algorithm>

namespace vq {

void CMidiTrack::MoveNotePreserveTies(CMidiNote* pNote, int64_t nTime)
{
    if (!pNote)
        return;
    CMidiMeasure* pMeasure = pNote->GetMeasure();
    if (pMeasure && pMeasure->GetTrack() == this && pNote->GetAbsTime() == nTime)
        return;
    if (pMeasure) {
        const CMidiSystem* pSystem = pMeasure->GetSystem();
        if (!pSystem)
            return;
        const int64_t s = pSystem->GetStartTime();
        if (s <= nTime && nTime < s + pMeasure->GetMeasureDuration()) {
            if (pNote->GetTime() != nTime - s) {
                pNote->SetTimes(nTime - s, nTime - s);
                pMeasure->SortEvent(pNote, nullptr);
                if (CMidiDurationEndEvent* pEnd = pNote->GetEnd(); pEnd && pEnd->GetMeasure() == pMeasure)
                    pMeasure->SortEvent(pEnd, pNote);
            }
            return;
        }
    }
    CMidiSystem* pTargetSystem = m_pPart ? m_pPart->GetOrCreateSystemForTime(nTime, false) : nullptr;
    CMidiMeasure* pTarget = pTargetSystem ? pTargetSystem->GetMeasureByTrack(this) : nullptr;
    // Without a measure to take it the note stays where it is rather than being lost.
    if (!pTarget)
        return;
    if (pMeasure)
        pNote->RemoveSelfFromMeasure(pMeasure, false);
    const int64_t nOffset = nTime - pTargetSystem->GetStartTime();
    pNote->SetTimes(nOffset, nOffset);
    pTarget->InsertEvent(pNote);
}

void CMidiTrack::UpdateMinMaxPitch()
{
    m_nLowestPitch = m_nHighestPitch = -1;
    for (CMidiMeasure* pMeasure = GetFirstMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure()) {
        pMeasure->UpdateMinMaxPitch();
        if (pMeasure->GetLowestPitch() < 0)
            continue;
        m_nLowestPitch =
            m_nLowestPitch < 0 ? pMeasure->GetLowestPitch() : std::min(m_nLowestPitch, pMeasure->GetLowestPitch());
        m_nHighestPitch = std::max(m_nHighestPitch, pMeasure->GetHighestPitch());
    }
}

void CMidiTrack::OpTranspose(CScoreOperator* pOperator, int nSemitones, bool bSelectedOnly)
{
    for (CMidiMeasure* pMeasure = GetFirstMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure())
        pMeasure->OpTranspose(pOperator, nSemitones, bSelectedOnly);
}

void CMidiTrack::UpdateDrumTrack(CMidiSystem* pSystem)
{
    if (!pSystem || !IsAutoDrums())
        return;
    CMidiMeasure* pMeasure = pSystem->GetMeasureByTrack(this);
    CMidi* pMidi = GetMidi();
    CScore* pScore = pMidi ? pMidi->GetCorrespondingScore() : nullptr;
    if (!pMeasure || !pScore)
        return;
    CDrumPatternList& patterns = pScore->GetDrumPatternList();
    int n = pSystem->GetIndex();
    patterns.SetEnumerationAtMeasure(n);
    CDrumData* pDrums = nullptr;
    if (!patterns.GetNext(pDrums))
        pDrums = nullptr;
    // Measures after the last pattern keep what they hold.
    while (pDrums) {
        pMeasure->UpdateDrumTrack(pDrums);
        pMeasure = pMeasure->GetNextMeasure();
        if (!pMeasure)
            break;
        if (n >= pDrums->m_nLastMeasure && !patterns.GetNext(pDrums))
            pDrums = nullptr;
        ++n;
    }
    // A regenerated measure loses its events, the end of track among them: the track ends
    // with the part, as the staves' tracks do.
    UpdateEOTFromScore();
    // A regenerated first measure loses the default program changes too; every instrument the
    // track still uses gets its own back, as a fresh conversion has it.
    InsertAutoProgramChangesForUsedInstruments();
}

} // namespace vq
