/*
 * Carries changes in the score model over to its MIDI mirror. A typical step looks up the MIDI
 * partner of the score object it is given, then marks it for recalculation or has CScore2Midi
 * convert the score's data onto it; a null argument or a missing partner ends the step without
 * effect. Marking and recalculating are separate: MirrorMarkMeasure only flags measures, and the
 * track brings them up to date when it is recalculated. No state is kept here, since the links
 * live on the objects themselves.
 */
#include "MIDI/Mirror/MirrorSteps.h"

#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Groups/MidiNoteGroup.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/File/ScoreSyncObject.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreDocument.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Midi/ControlChange.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <initializer_list>

namespace vq {

void MirrorMarkMeasure(const CMeasure* pMeasure, bool bStaffBelow, bool bStaffAbove)
{
    CMidiMeasure* pMidiMeasure = pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr;
    if (!pMidiMeasure)
        return;
    pMidiMeasure->MarkForRecalculation(false);
    const CMidiSystem* pSystem = pMidiMeasure->GetSystem();
    if (!pSystem)
        return;
    // A neighbour that was not asked for enters the list as null and is skipped, as is one that
    // mirrors no score measure.
    for (CMidiMeasure* pNeighbour : {bStaffBelow ? pSystem->GetDownMeasure(pMidiMeasure) : nullptr,
                                     bStaffAbove ? pSystem->GetUpMeasure(pMidiMeasure) : nullptr}) {
        if (pNeighbour && pNeighbour->GetCorrespondingScoreMeasure())
            pNeighbour->MarkForRecalculation(false);
    }
}

void MirrorRemoveAllEvents(const CMeasure* pMeasure, CScoreOperator* pOperator)
{
    if (CMidiMeasure* pMidiMeasure = pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr)
        pMidiMeasure->OpRemoveAllEvents(pOperator);
}

void MirrorRepeatLast(const CMeasure* pMeasure)
{
    if (CMidiMeasure* pMidiMeasure = pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr)
        pMidiMeasure->SetRepeatLastMeasure(pMeasure->GetRepeatLastMeasure());
}

void MirrorMultiRest(const CSystem* pSystem)
{
    if (CMidiSystem* pMidiSystem = pSystem ? pSystem->GetCorrespondingMidiSystem() : nullptr)
        pMidiSystem->SetMultiRest(pSystem->GetMultiRest());
}

void MirrorRecalculateTrack(const CStaff* pStaff)
{
    if (CMidiTrack* pTrack = pStaff ? pStaff->GetCorrespondingMidiTrack() : nullptr)
        pTrack->RecalculateAll(true);
}

CMeasure* MeasureInMidiSystem(CMeasure* pMeasure, const CMidiSystem* pSystem)
{
    const CMidiMeasure* pMidiMeasure = pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr;
    // With no MIDI measure or no system to compare, the measure itself is the answer, so a null
    // measure comes back as null.
    if (!pMidiMeasure || !pSystem || pMidiMeasure->GetSystem() == pSystem)
        return pMeasure;
    const CStaff* pStaff = pMeasure->GetStaff();
    const CSystem* pColumn = pSystem->GetCorrespondingScoreSystem();
    // The staff number picks the measure in the other column, so the result stays on the same
    // staff.
    return pStaff && pColumn ? pColumn->GetMeasureRef(pStaff->GetNumber()) : nullptr;
}

void MirrorKeySignature(CMeasure* pMeasure)
{
    if (CMidiMeasure* pMidiMeasure = pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr)
        CScore2Midi::ConvertKeySignature(pMeasure, pMidiMeasure);
}

void MirrorTimeSignature(CSystem* pSystem)
{
    if (CMidiSystem* pMidiSystem = pSystem ? pSystem->GetCorrespondingMidiSystem() : nullptr)
        CScore2Midi::ConvertSignature(pSystem, pMidiSystem);
}

void MirrorLyric(CVerticalEventChunk* pEvent)
{
    // A null event gives a null measure and so no MIDI measure, which keeps the conversion below
    // from using a null event.
    const CMeasure* pMeasure = pEvent ? pEvent->GetMeasure() : nullptr;
    if (CMidiMeasure* pMidiMeasure = pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr)
        CScore2Midi::ConvertLyric(pEvent, 0, pMidiMeasure, pEvent->GetCorrespondingMidiLyric());
}

void MirrorTempo(CScoreSyncObject* pTempo)
{
    // The cast also yields null when the partner is some other kind of MIDI object, and then
    // nothing is converted.
    if (auto* pEvent = pTempo ? dynamic_cast<CMidiTempo*>(pTempo->GetCorrespondingMidiObject()) : nullptr)
        CScore2Midi::ConvertTempo(pEvent);
}

void MirrorMidiChunk(CMidiChunk* pChunk)
{
    if (!pChunk)
        return;
    // A controller's mirror is the first event of its list.
    CMidiTrackEvent* pMirror = dynamic_cast<CMidiTrackEvent*>(pChunk->GetCorrespondingMidiObject());
    // The controls list is consulted only when the chunk has no track event as its direct partner;
    // an empty list leaves nothing to convert.
    if (const auto* pControl = dynamic_cast<const IControlChange*>(pChunk); pControl && !pMirror) {
        const auto& controls = pControl->GetCorrespondingMidiControls();
        pMirror = controls.empty() ? nullptr : controls.front();
    }
    if (pMirror)
        CScore2Midi::ConvertScoreChunk(pMirror);
}

void MirrorStaffSpans(CStaff* pStaff)
{
    CMidiTrack* pTrack = pStaff ? pStaff->GetCorrespondingMidiTrack() : nullptr;
    if (!pTrack)
        return;
    // The spans' MIDI data is regenerated before the track recalculates, so that the recalculation
    // works from the new data.
    pStaff->RegenerateMidiForLongSymbols();
    pTrack->RecalculateAll(true);
}

void DeleteMirrorNoteGroup(CMidiSyncObject* pGroup)
{
    // A null pointer or a partner that is not a note group casts to null, and deleting null does
    // nothing.
    delete dynamic_cast<CMidiNoteGroup*>(pGroup);
}

long MirrorMeasureDuration(const CSystem* pSystem)
{
    const CMidiSystem* pMidiSystem = pSystem ? pSystem->GetCorrespondingMidiSystem() : nullptr;
    return pMidiSystem ? static_cast<long>(pMidiSystem->GetMeasureDuration()) : 0;
}

void MirrorNotePitch(CNoteBaseChunk& note)
{
    if (CMidiNote* pMidiNote = note.GetCorrespondingMidiNote())
        CScore2Midi::ConvertNote(pMidiNote);
}

CMidiInstrument* MirrorLockTrackInstrument(const CNoteBaseChunk* pNote)
{
    const CMidiNote* pMidiNote = pNote ? pNote->GetCorrespondingMidiNote() : nullptr;
    const CMidiTrack* pTrack = pMidiNote ? pMidiNote->GetTrack() : nullptr;
    const CMidi* pMidi = pTrack ? pTrack->GetMidi() : nullptr;
    // Instruments are locked for an edit only while the mirror's global lock is set.
    if (!pMidi || !pMidi->GetGlobalLock())
        return nullptr;
    // The table's order decides which unlocked instrument comes first; the usage count plays no
    // part. Nothing here unlocks it again, so the returned pointer tells the caller which lock
    // this call set.
    for (const auto& [pInstrument, nCount] : pTrack->GetUsageTable()) {
        if (pInstrument && !pInstrument->GetLock()) {
            pInstrument->SetLock(true);
            return pInstrument;
        }
    }
    return nullptr;
}

void MirrorDropNote(CNoteBaseChunk* pNote)
{
    CMidiNote* pMidiNote = pNote ? pNote->GetCorrespondingMidiNote() : nullptr;
    if (!pMidiNote || !CScore2Midi::m_bOn)
        return;
    // The link is cut before the MIDI note goes, so the score note is not left pointing at a
    // deleted object.
    pNote->SetCorrespondingMidiNote(nullptr);
    // A note that sits in a measure has to be taken out through that measure; only one without a
    // measure is deleted directly.
    if (CMidiMeasure* pHome = pMidiNote->GetMeasure())
        pMidiNote->RemoveSelfFromMeasure(pHome, true);
    else
        delete pMidiNote;
}

bool MirrorIsPlaying(const CScore* pScore)
{
    const CMidi* pMidi = pScore ? pScore->GetCorrespondingMidi() : nullptr;
    return pMidi && pMidi->IsPlaying();
}

CMidiTrackEvent* MirrorProgramChangeAt(CScore* pScore, CZAZStaff* pLineStaff, int x, CMidi*& pMidi,
                                       CScoreOperator*& pOperator, bool& bCreated)
{
    IScoreDocument* pDocument = pScore ? pScore->GetDocument() : nullptr;
    IMidiDocument* pMidiDocument = pDocument ? pDocument->GetMidiDocument() : nullptr;
    // pMidi is set before the checks below, so the caller gets the mirror, or null, even when no
    // event is returned.
    pMidi = pMidiDocument ? pMidiDocument->GetMidi() : nullptr;
    if (!pLineStaff || !pMidi || pLineStaff->Number() < 0)
        return nullptr;
    // The track is the one that mirrors the line's staff: counting tracks across the mirror
    // would reach another part's track for any staff below the first part.
    CMidiTrack* pTrack = nullptr;
    for (CMidiTrack* pEach = pMidi->GetNextTrack(nullptr); pEach && !pTrack; pEach = pMidi->GetNextTrack(pEach)) {
        // The tempo track is passed over, and the loop ends at the first track whose staff is the
        // line's staff.
        if (!pEach->IsTempoTrack() && pEach->GetCorrespondingStaff() == pLineStaff->GetStaff())
            pTrack = pEach;
    }
    if (!pTrack)
        return nullptr;
    // Left of every measure, or in one without a MIDI measure, the time is the start.
    int64_t nTime = 0;
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    // pMeasure is used only when the search succeeds; otherwise the time stays at 0.
    CMidiMeasure* pMidiMeasure = pLineStaff->FindMeasureForScreenX(x, pMeasure, nInside, false)
                                     ? pMeasure->GetCorrespondingMidiMeasure()
                                     : nullptr;
    if (pMidiMeasure) {
        const CMidiSystem* pSystem = pMidiMeasure->GetSystem();
        int32_t nPos = 0;
        if (!pSystem || !pLineStaff->GetLocalPosInMeasure(pMeasure, x, nPos))
            return nullptr;
        const int32_t nWidth = pMeasure->GetCurrentWidth();
        // The horizontal share of the measure becomes the same share of its duration. At position
        // 30 of a width of 120 the share is 0.25; with a base duration of 1920 and a start time of
        // 3840 the time is 480 + 3840 = 4320. A width of 0 gives the measure's start.
        const double dShare = nWidth > 0 ? static_cast<double>(nPos) / nWidth : 0.0;
        nTime = static_cast<int64_t>(static_cast<double>(pSystem->GetMeasureBaseDuration()) * dShare)
                + pSystem->GetStartTime();
    }
    // The operator and bCreated are passed on only here, so the earlier null returns leave both as
    // the caller set them.
    return CMidiProgramChange::GetForTime(pMidi, pTrack, 0, pOperator, nTime, &bCreated);
}

int BeamDivisionForSignature(int nNumerator, int nDenominator)
{
    // Uses the converter's own function, so there is a single rule for beam groups to maintain.
    return CMidi2Score::TimeSig2BeamDiv(nNumerator, nDenominator);
}

} // namespace vq
