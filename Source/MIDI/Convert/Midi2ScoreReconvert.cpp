// Re-conversion: measures of a score's mirror that the MIDI views changed are written again into
// the score measures they mirror, as one step of the caller's operator, and the mirror is then
// rebuilt from the new notation.

#include "MIDI/Convert/Midi2Score.h"

#include "MIDI/Convert/MidiNoteEvents.h"
#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Walk/MidiComparers.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>
#include <utility>

namespace vq {

void CMidi2Score::ReconvertMeasures(const std::vector<CMidiMeasure*>& measures, CScoreOperator* pOperator)
{
    std::vector<std::pair<CMidiMeasure*, CMeasure*>> pairs;
    for (CMidiMeasure* pMidiMeasure : measures) {
        if (CMeasure* pMeasure = pMidiMeasure ? pMidiMeasure->GetCorrespondingScoreMeasure() : nullptr)
            pairs.emplace_back(pMidiMeasure, pMeasure);
    }
    // Nothing mirrors a score measure: nothing to write, and no step for the history.
    if (pairs.empty() || !pOperator)
        return;
    pOperator->BeginOperation(0);
    const bool bLive = CScore2Midi::m_bOn;
    CScore2Midi::m_bOn = false;
    for (auto& [pMidiMeasure, pMeasure] : pairs) {
        // The voices the notes are written in now, kept while their notation goes.
        for (CMidiTrackEvent* pEvent : pMidiMeasure->GetEvents()) {
            if (CMidiNote* pNote = note_events::AsNoteOn(pEvent))
                pNote->SetVoice(pNote->GetVoice());
        }
        pMeasure->RemoveAll(pOperator, CTupletChunk::kTag, true);
        pMeasure->RemoveAll(pOperator, CVerticalEventChunk::kTag, true);
        pMidiMeasure->DetachEvents();
        pMidiMeasure->ResetVoicesFromNotes();
    }
    PostponedTies ties;
    for (auto& [pMidiMeasure, pMeasure] : pairs) {
        SCMP flags;
        // No copy of the earlier notation keeps its stems and beams: they are set anew.
        flags.bAutoVoices = 0;
        CMidiInstrument* pInstrument =
            pMidiMeasure->GetTrack() ? pMidiMeasure->GetTrack()->GetDefaultInstrumentForTrack() : nullptr;
        flags.nTransposition = pInstrument ? pInstrument->GetTransposition() : 0;
        ConvertMeasure(pMidiMeasure, pMeasure, pOperator, flags, ties);
    }
    CPart* pPart = nullptr;
    if (CStaff* pStaff = pairs.front().second->GetStaff())
        pPart = pStaff->GetSystemManager() ? pStaff->GetSystemManager()->GetPart() : nullptr;
    CreatePostponedTies(ties, pPart, pOperator);
    for (auto& [pMidiMeasure, pMeasure] : pairs) {
        pMidiMeasure->DetachEvents();
        pMidiMeasure->RemoveAllEvents(true);
        pMidiMeasure->SetCorrespondingScoreMeasure(pMeasure);
    }
    if (CMidiTrack* pTrack = pairs.front().first->GetTrack())
        pTrack->UpdateEOTFromScore();
    CScore2Midi::m_bOn = bLive;
    for (auto& [pMidiMeasure, pMeasure] : pairs)
        CScore2Midi::InternalConvertMeasure(pMeasure, pMidiMeasure);
    // The default program changes a track's first measure held went with its events.
    if (CMidiTrack* pTrack = pairs.front().first->GetTrack())
        pTrack->InsertAutoProgramChangesForUsedInstruments();
    if (CStaff* pStaff = pairs.front().second->GetStaff())
        pStaff->CheckLongSymbols();
    pOperator->FinishOperation();
}

void CMidi2Score::ReconvertTrack(CMidiTrack* pTrack, CScoreOperator* pOperator)
{
    if (!pTrack || !pTrack->GetCorrespondingStaff())
        return;
    std::vector<CMidiMeasure*> measures;
    for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure; pMeasure = pTrack->GetNextMeasure(pMeasure))
        measures.push_back(pMeasure);
    ReconvertMeasures(measures, pOperator);
}

void CMidi2Score::ReconvertPart(CMidiPart* pPart, CScoreOperator* pOperator)
{
    if (!pPart || !pPart->GetCorrespondingPart())
        return;
    for (int t = 0; t < pPart->GetNumTracks(false); ++t)
        ReconvertTrack(pPart->GetTrack(static_cast<unsigned>(t)), pOperator);
}

void CMidi2Score::AddNotesMeasures(CMidiNote* pNote, std::vector<CMidiMeasure*>& measures)
{
    if (!pNote)
        return;
    const MidiMeasureComparer before;
    std::sort(measures.begin(), measures.end(), before);
    const auto add = [&](CMidiMeasure* pMeasure) {
        if (!pMeasure)
            return;
        const auto at = std::lower_bound(measures.begin(), measures.end(), pMeasure, before);
        if (at == measures.end() || *at != pMeasure)
            measures.insert(at, pMeasure);
    };
    CMidiNote* pFirst = pNote->GetFirstTiedNote();
    for (CMidiNote* pChained = pFirst; pChained; pChained = pChained->GetNextTiedNote())
        add(pChained->GetMeasure());
}

} // namespace vq
