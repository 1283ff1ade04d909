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
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace vq {

namespace {

// The value from which stems stand (a half), and the height they get when the earlier one stood
// at its default.
constexpr int kHalfValue = 3;
constexpr int32_t kStandardStemHeight = 1792;

// What a written note showed that its MIDI note does not hold: its head, and its stem's own
// height, articulation, drawing priority and fermata.
struct NoteLook
{
    uint8_t nNotehead = 0;
    bool bStem = false;
    int32_t nStemHeight = 0;
    CStemArticulation articulation;
    uint8_t nPriority = 0;
    int nFermata = 0;
};

NoteLook LookOf(const CNoteChunk& note)
{
    NoteLook look;
    look.nNotehead = note.GetNoteheadType();
    if (const auto* pStem = dynamic_cast<const CStemChunk*>(note.GetParent())) {
        look.bStem = true;
        look.nStemHeight = pStem->GetOwnHeight();
        look.articulation = pStem->GetArticulation();
        look.nPriority = pStem->GetDrawPriority();
        look.nFermata = pStem->GetFermata();
    }
    return look;
}

// While a re-conversion runs on this thread: the looks of the notation it replaces, by the MIDI
// note each was written for.
thread_local const std::unordered_map<const CMidiNote*, NoteLook>* t_pLooks = nullptr;

} // namespace

void CMidi2Score::ConvertNoteProperties(CMidiNote* pNote, CScoreOperator* pOperator)
{
    auto* pWritten = dynamic_cast<CNoteChunk*>(pNote->GetFirstScoreNote());
    if (!pWritten)
        return;
    NoteLook look;
    if (const auto* pLinked = dynamic_cast<const CNoteChunk*>(pNote->GetCorrespondingScoreNote())) {
        look = LookOf(*pLinked);
    } else if (t_pLooks && t_pLooks->count(pNote)) {
        look = t_pLooks->at(pNote);
    } else {
        return;
    }
    for (CNoteChunk* pChunk = pWritten; pChunk; pChunk = pChunk->GetNextTiedNote()) {
        pChunk->SetNotehead(pOperator, look.nNotehead);
        // The written velocity: the played one carries what accents and styles add to it, which
        // the notation would add again.
        pChunk->SetVelocity(pOperator, pNote->GetDisplayVelocity());
        if (auto* pStem = dynamic_cast<CStemChunk*>(pChunk->GetParent()); pStem && look.bStem) {
            // A stem without a height of its own takes none for the long values, the standard one
            // for the others.
            const int32_t height = look.nStemHeight != 0               ? look.nStemHeight
                                   : pStem->GetDuration() < kHalfValue ? 0
                                                                       : kStandardStemHeight;
            pStem->SetHeight(pOperator, height);
            pStem->SetArticulation(pOperator, look.articulation);
            pStem->SetDrawPriority(pOperator, look.nPriority);
            pStem->SetFermata(pOperator, look.nFermata);
        }
        if (pChunk == pNote->GetLastScoreNote())
            break;
    }
}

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
    std::unordered_map<const CMidiNote*, NoteLook> looks;
    for (auto& [pMidiMeasure, pMeasure] : pairs) {
        // The voices the notes are written in now, and how their notes look, kept while their
        // notation goes.
        for (CMidiTrackEvent* pEvent : pMidiMeasure->GetEvents()) {
            CMidiNote* pNote = note_events::AsNoteOn(pEvent);
            if (!pNote)
                continue;
            pNote->SetVoice(pNote->GetVoice());
            if (const auto* pLinked = dynamic_cast<const CNoteChunk*>(pNote->GetCorrespondingScoreNote()))
                looks.emplace(pNote, LookOf(*pLinked));
        }
        pMeasure->RemoveAll(pOperator, CTupletChunk::kTag, true);
        pMeasure->RemoveAll(pOperator, CVerticalEventChunk::kTag, true);
        pMidiMeasure->DetachEvents();
        pMidiMeasure->ResetVoicesFromNotes();
    }
    PostponedTies ties;
    t_pLooks = &looks;
    for (auto& [pMidiMeasure, pMeasure] : pairs) {
        SCMP flags;
        // No copy of the earlier notation keeps its stems and beams: they are set anew.
        flags.bAutoVoices = 0;
        CMidiInstrument* pInstrument =
            pMidiMeasure->GetTrack() ? pMidiMeasure->GetTrack()->GetDefaultInstrumentForTrack() : nullptr;
        flags.nTransposition = pInstrument ? pInstrument->GetTransposition() : 0;
        ConvertMeasure(pMidiMeasure, pMeasure, pOperator, flags, ties);
    }
    t_pLooks = nullptr;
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
