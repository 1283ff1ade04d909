/*
 * Builds the MIDI mirror of a score from the top down: parts, then the systems of each part, then
 * one track per sounding staff with its measures and notes. The full conversion and the hooks for
 * single objects share the InternalConvert steps. Order matters: a note takes its times from the
 * system of its measure, so systems and signatures have to be in place first, and a tie is linked
 * only once both its notes have MIDI counterparts. Mirrors are tied to their score objects by
 * correspondence links, which later refreshes follow. The static m_bOn decides whether notes and
 * ties are converted at all.
 */
#include "MIDI/Score2Midi.h"

#include "MIDI/Midi.h"
#include "MIDI/MidiMeasure.h"
#include "MIDI/MidiNote.h"
#include "MIDI/MidiPart.h"
#include "MIDI/MidiSystem.h"
#include "MIDI/MidiTempo.h"
#include "MIDI/MidiTrack.h"
#include "Score/Model/Measure.h"
#include "Score/Model/Part.h"
#include "Score/Model/Score.h"
#include "Score/Model/Staff.h"
#include "Score/Model/System.h"
#include "Score/Model/SystemManager.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace vq {

namespace {

// MIDI clocks per metronome click as the mirror writes them, and thirty-seconds per quarter.
constexpr int kS2MClocksPerClick = 120;
constexpr int kS2MThirtySecondsPerQuarter = 8;

// Saturates instead of wrapping, so a tempo beyond the int range becomes INT_MAX or INT_MIN.
int S2MClampToInt(int64_t nValue)
{
    return static_cast<int>(std::clamp<int64_t>(nValue, INT_MIN, INT_MAX));
}

} // namespace

// A null model is refused before anything is touched; every other failure ends with an emptied
// model.
bool CScore2Midi::Convert(CScore* pScore, CMidi* pMidi)
{
    if (!pMidi)
        return false;
    if (InternalConvertMidi(pScore, pMidi))
        return true;
    // The failure may come after several parts went in, and InternalConvertMidi leaves them there,
    // so the half-built mirror is dropped here.
    pMidi->ClearMidi();
    return false;
}

// Returns false for a null score and for one without parts. It does not clean up after a failure
// itself; that is left to Convert.
bool CScore2Midi::InternalConvertMidi(CScore* pScore, CMidi* pMidi)
{
    pMidi->ClearMidi();
    if (!pScore)
        return false;
    if (CMidiTempo* pTempo = pMidi->GetDefaultTempoEvent())
        pTempo->SetBPM(pScore->GetDefaultTempoBPM());
    const auto& parts = pScore->GetParts();
    if (parts.empty())
        return false;
    for (size_t i = 0; i < parts.size(); ++i) {
        CPart* pPart = parts[i];
        auto* pMidiPart = new CMidiPart(pPart->GetID(), pMidi);
        if (!pMidi->InsertPart(static_cast<int>(i), pMidiPart)) {
            // A refused part was not taken over by the model, so it is still owned here. The same
            // pattern guards new tracks and measures below.
            delete pMidiPart;
            return false;
        }
        if (!InternalConvertPart(pPart, pMidiPart))
            return false;
    }
    pMidi->UpdateDefaultTempoEvent();
    return true;
}

// Clears the part before filling it, so it can be run on a part that already has content. Systems
// are inserted before the tracks, because the measures appended to a track need systems to sit in.
bool CScore2Midi::InternalConvertPart(CPart* pPart, CMidiPart* pMidiPart)
{
    if (!pPart || !pMidiPart)
        return false;
    pMidiPart->ClearPart();
    pMidiPart->SetCorrespondingPart(pPart);
    CSystemManager* pManager = pPart->GetSystemManager();
    if (!pManager)
        return false;
    for (CSystem* pSystem = pManager->GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem()) {
        const int nPosition = pManager->FindSystemPosition(pSystem);
        // A system the manager cannot place is skipped rather than failing the part.
        if (nPosition < 0)
            continue;
        if (CMidiSystem* pMidiSystem = pMidiPart->InsertNewSystem(pSystem->GetID(), nPosition, false))
            pMidiSystem->SetCorrespondingScoreSystem(pSystem);
    }
    for (int i = 0; i < pManager->GetNumOfStaffs(); ++i) {
        CStaff* pStaff = pManager->GetStaffRef(i);
        // Ossia staves show an alternative reading; they do not sound.
        if (!pStaff || pStaff->IsOssia())
            continue;
        auto* pTrack = new CMidiTrack(pStaff->GetID(), pMidiPart, false);
        if (!pMidiPart->AppendTrack(pTrack)) {
            delete pTrack;
            return false;
        }
        if (!InternalConvertTrack(pStaff, pTrack))
            return false;
    }
    return true;
}

// Walks the staff twice. The first walk creates all measures and sets their signatures, the second
// fills in the notes. By then the measure lengths are known, and the following measure exists for
// the test whether a tied note continues across the bar line.
bool CScore2Midi::InternalConvertTrack(CStaff* pStaff, CMidiTrack* pTrack)
{
    if (!pStaff || !pTrack)
        return false;
    pTrack->SetCorrespondingStaff(pStaff);
    CMidi* pMidi = pTrack->GetMidi();
    for (CMeasure* pMeasure = pStaff->GetNextMeasure(nullptr); pMeasure; pMeasure = pStaff->GetNextMeasure(pMeasure)) {
        auto* pMidiMeasure = new CMidiMeasure(pMeasure->GetID());
        if (!pTrack->AppendMeasure(pMidiMeasure, nullptr)) {
            delete pMidiMeasure;
            return false;
        }
        // No system was passed to AppendMeasure, so the one the measure ended up in is read back
        // from it.
        CMidiSystem* pMidiSystem = pMidiMeasure->GetSystem();
        if (pMidiSystem && pMeasure->GetSystem())
            pMidiSystem->SetCorrespondingScoreSystem(pMeasure->GetSystem());
        pMidiMeasure->SetCorrespondingScoreMeasure(pMeasure);
        ConvertSignature(pMeasure->GetSystem(), pMidiSystem);
    }
    // Every MIDI system gets a measure of the track, so later systems get empty ones.
    CMidiMeasure* pLast = pTrack->GetLastMeasure();
    // With five systems and a staff of three measures, the fourth and fifth system each get an
    // empty measure here. A staff without measures has no last measure to start from and gets
    // none.
    if (pLast && pLast->GetSystem()) {
        for (CMidiSystem* pSystem = pLast->GetSystem()->GetNextSystem(); pSystem; pSystem = pSystem->GetNextSystem()) {
            // An empty measure has no score measure to borrow an id from, so the model generates
            // one; without a model the id is 0.
            auto* pEmpty = new CMidiMeasure(pMidi ? pMidi->GenID() : 0);
            if (!pTrack->AppendMeasure(pEmpty, pSystem)) {
                delete pEmpty;
                return false;
            }
        }
    }
    CMidiMeasure* pMidiMeasure = pTrack->GetFirstMeasure();
    // Both lists are walked in step, which relies on the first walk having made one MIDI measure
    // per score measure in the same order. The loop stops when the score measures run out, so the
    // empty measures at the end are left alone.
    for (CMeasure* pMeasure = pStaff->GetNextMeasure(nullptr); pMeasure && pMidiMeasure;
         pMeasure = pStaff->GetNextMeasure(pMeasure), pMidiMeasure = pMidiMeasure->GetNextMeasure())
        InternalConvertMeasure(pMeasure, pMidiMeasure);
    // The track ends where its last system ends: a start of 5760 and a length of 1920 give 7680.
    // It is set last because it depends on the final measure and its signature.
    if (CMidiMeasure* pEnd = pTrack->GetLastMeasure()) {
        if (CMidiSystem* pSystem = pEnd->GetSystem())
            pTrack->SetEOT(pSystem->GetStartTime() + pSystem->GetMeasureDuration());
    }
    return true;
}

// Both callers in this file pass a measure they have just created. Null arguments count as nothing
// to do, so the result is true for them too.
bool CScore2Midi::InternalConvertMeasure(CMeasure* pMeasure, CMidiMeasure* pMidiMeasure)
{
    if (!pMeasure || !pMidiMeasure)
        return true;
    CSystem* pSystem = pMeasure->GetSystem();
    CMidiSystem* pMidiSystem = pMidiMeasure->GetSystem();
    // The track conversion has already done this, but ConvertMeasure arrives here directly, and
    // the signature must be set before the notes below are timed and cut to the measure length.
    ConvertSignature(pSystem, pMidiSystem);
    if (pMeasure->GetKeySignature())
        ConvertKeySignature(pMeasure, pMidiMeasure);
    if (pSystem && pMidiSystem) {
        pMidiSystem->SetMultiRest(pSystem->GetMultiRest());
        pMidiSystem->SetLockToTimeSignature(pSystem->LockToTimeSignature());
    }
    pMidiMeasure->SetRepeatLastMeasure(pMeasure->GetRepeatLastMeasure());
    // Only vertical events carry stems with notes; other chunks are passed over. The null last
    // argument of ConvertNote asks for a new MIDI note each time, so running this over a filled
    // measure would add its notes again.
    for (CMeasureChunk* pChunk = pMeasure->GetFirstChunk(0); pChunk; pChunk = pMeasure->GetNextChunk(pChunk, 0)) {
        auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
        if (!pVE)
            continue;
        for (CDurationChunk* pStem = pVE->GetNextStem(nullptr); pStem; pStem = pVE->GetNextStem(pStem)) {
            for (CNoteBaseChunk* pNote = pStem->GetNextNote(nullptr); pNote; pNote = pStem->GetNextNote(pNote))
                ConvertNote(pNote, pMidiMeasure, nullptr);
        }
    }
    // Done after the notes are in, so that the recalculation takes them into account.
    if (CMidiTrack* pTrack = pMidiMeasure->GetTrack()) {
        if (CMidiPart* pPart = pTrack->GetPart())
            pPart->GetRecalculator().RecalculateDirtyMeasures(true);
    }
    return true;
}

CMidiPart* CScore2Midi::ConvertPart(CPart* pPart, CMidi* pMidi)
{
    if (!pPart || !pMidi)
        return nullptr;
    CScore* pScore = pPart->GetScore();
    // Without a score to look in, the part goes behind the existing ones.
    int nIndex = pMidi->GetNumParts();
    if (pScore) {
        const auto& parts = pScore->GetParts();
        // The MIDI part takes the index of the score part, so the second part gets 1. A part not
        // found in the list gives the list's size, which is the position after the last part.
        nIndex = static_cast<int>(std::find(parts.begin(), parts.end(), pPart) - parts.begin());
    }
    CMidiPart* pMidiPart = pMidi->InsertNewPart(nIndex);
    if (!pMidiPart)
        return nullptr;
    pMidiPart->SetCorrespondingPart(pPart);
    // The result is not passed on: a non-null return tells that the part was inserted, not that
    // all its content was converted.
    InternalConvertPart(pPart, pMidiPart);
    return pMidiPart;
}

// Needs the MIDI part to exist already; the new track is filled with all measures of the staff
// before it is returned.
CMidiTrack* CScore2Midi::ConvertStaff(CStaff* pStaff, CMidiPart* pMidiPart)
{
    if (!pStaff || !pMidiPart || !pStaff->GetSystemManager())
        return nullptr;
    // The position is counted without ossia staves, as InternalConvertPart makes no tracks for
    // them. The track index is one higher, so position 0 goes to index 1.
    const int nPosition = pStaff->GetSystemManager()->FindNoOssiaStaffPosition(pStaff);
    auto* pTrack = new CMidiTrack(pStaff->GetID(), pMidiPart, false);
    if (!pMidiPart->InsertTrack(nPosition + 1, pTrack)) {
        delete pTrack;
        return nullptr;
    }
    pTrack->SetCorrespondingStaff(pStaff);
    InternalConvertTrack(pStaff, pTrack);
    return pTrack;
}

// Inserts and links an empty system only. Its signature arrives with the first ConvertMeasure call
// for it.
CMidiSystem* CScore2Midi::ConvertSystem(CSystem* pSystem, CMidiPart* pMidiPart)
{
    if (!pSystem || !pMidiPart || !pSystem->GetSystemManager())
        return nullptr;
    const int nPosition = pSystem->GetSystemManager()->FindSystemPosition(pSystem);
    if (nPosition < 0)
        return nullptr;
    CMidiSystem* pMidiSystem = pMidiPart->InsertNewSystem(pSystem->GetID(), nPosition, false);
    if (pMidiSystem)
        pMidiSystem->SetCorrespondingScoreSystem(pSystem);
    return pMidiSystem;
}

// The staff must already have its track, and the system must belong to the same part as that
// track; otherwise nothing is created and null is returned. Staff and system therefore have to be
// converted before their measures.
CMidiMeasure* CScore2Midi::ConvertMeasure(CMeasure* pMeasure, CMidiSystem* pMidiSystem)
{
    if (!pMeasure || !pMidiSystem || !pMeasure->GetStaff())
        return nullptr;
    CMidiTrack* pTrack = pMeasure->GetStaff()->GetCorrespondingMidiTrack();
    CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    // A track holds one measure per system, so the index of the system is also the index of the
    // measure: the system at index 2 receives the measure at index 2.
    const int nIndex = pPart ? pPart->FindSystem(pMidiSystem) : -1;
    if (nIndex < 0)
        return nullptr;
    auto* pMidiMeasure = new CMidiMeasure(pMeasure->GetID());
    if (!pTrack->InsertMeasure(nIndex, pMidiMeasure, pMidiSystem)) {
        delete pMidiMeasure;
        return nullptr;
    }
    pMidiMeasure->SetCorrespondingScoreMeasure(pMeasure);
    InternalConvertMeasure(pMeasure, pMidiMeasure);
    return pMidiMeasure;
}

// The signature is stored on the system, so it holds for the measures of all tracks there. A score
// system without a time signature, or no score system at all, gives 4/4.
void CScore2Midi::ConvertSignature(CSystem* pSystem, CMidiSystem* pMidiSystem)
{
    if (!pMidiSystem)
        return;
    int32_t nNumerator = 4;
    int32_t nDenominator = 4;
    if (CTimeSignatureChunk* pSignature = pSystem ? pSystem->GetTimeSignature() : nullptr) {
        pSignature->GetNumDenom(nNumerator, nDenominator);
        // A denominator of zero or less is replaced by the numerator, so 4 over 0 is stored as 4
        // over 4.
        if (nDenominator <= 0)
            nDenominator = nNumerator;
    }
    pMidiSystem->SetSignature(nNumerator, nDenominator, kS2MClocksPerClick, kS2MThirtySecondsPerQuarter);
    if (pSystem) {
        pMidiSystem->SetMultiRest(pSystem->GetMultiRest());
        pMidiSystem->SetLockToTimeSignature(pSystem->LockToTimeSignature());
    }
    // A changed signature changes the system's length and may move the end of every track in the
    // part, not just the one being converted.
    if (CMidiPart* pPart = pMidiSystem->GetPart()) {
        for (int i = 0; i < pPart->GetNumTracks(false); ++i)
            pPart->GetTrack(static_cast<unsigned int>(i))->UpdateEOTFromScore();
    }
}

void CScore2Midi::ConvertSignature(CMeasure* pMeasure, CMidiMeasure* pMidiMeasure)
{
    if (pMeasure && pMidiMeasure)
        ConvertSignature(pMeasure->GetSystem(), pMidiMeasure->GetSystem());
}

void CScore2Midi::ConvertKeySignature(CMeasure* pMeasure, CMidiMeasure* pMidiMeasure)
{
    CKeySignatureChunk* pKey = pMeasure ? pMeasure->GetKeySignature() : nullptr;
    if (!pKey || !pMidiMeasure)
        return;
    // MIDI counts sharps upwards and flats downwards from zero: three flats give -3, two sharps
    // give 2. Any other kind stays at 0.
    int nKey = 0;
    if (pKey->GetKind() == CKeySignatureChunk::kFlats)
        nKey = -pKey->GetCount();
    else if (pKey->GetKind() == CKeySignatureChunk::kSharps)
        nKey = pKey->GetCount();
    // The score does not tell major from minor.
    pMidiMeasure->SetKeySignature(nKey, 0);
}

// Creates and inserts a MIDI note when pNote is null, otherwise rewrites the given one in place,
// so that pointers to it stay valid. Play times and display times are worked out separately, and
// both are kept inside the measure. Ties are looked up afresh on each call.
CMidiNote* CScore2Midi::ConvertNote(CNoteBaseChunk* pChunk, CMidiMeasure* pMeasure, CMidiNote* pNote)
{
    // While the hooks are off the note is handed back untouched; for a new note that means null,
    // so measures converted in that state stay without notes.
    if (!m_bOn)
        return pNote;
    if (!pChunk || !pMeasure)
        return nullptr;
    CMidiSystem* pSystem = pMeasure->GetSystem();
    CDurationChunk* pStem = pChunk->GetParent();
    if (!pSystem || !pStem)
        return pNote;
    const int nPitch = CMidiNote::ClampPitch(pChunk->GetMidiPitch(false));
    CMeasure* pScoreMeasure = pStem->GetParentMeasure();
    CStaff* pStaff = pScoreMeasure ? pScoreMeasure->GetStaff() : nullptr;

    CVerticalEventChunk* pVE = pStem->GetVE();
    // Negative score times are raised to 0 first, because the cast to unsigned would turn them
    // into huge offsets.
    const int64_t nOffset = pSystem->GetMidiOffset(static_cast<uint32_t>(std::max(0, pStem->GetTimePos())));
    const int64_t nDuration = pSystem->GetMidiDuration(static_cast<uint32_t>(std::max(0, pStem->GetLogTimeDur(false))));
    const int64_t nMeasureLength = pMeasure->GetMeasureDuration();
    int64_t nTime = nOffset;
    int64_t nLength = nDuration;
    // In a measure of 1920, a note at 1800 lasting 240 is cut to 120, and one at 2000 is placed at
    // 1920 with length 0.
    if (nOffset >= nMeasureLength) {
        nTime = nMeasureLength;
        nLength = 0;
    } else if (nOffset + nDuration > nMeasureLength) {
        nLength = nMeasureLength - nOffset;
    }
    // The display shows the notated start and length; the play time starts after the graces.
    const int32_t nGraceTicks = pVE ? pVE->GetGraceTimeTaken() : 0;
    // What the stem lost beyond the time taken by graces. With durations of 480 and 340 and graces
    // of 120, 20 remain. If MIDI and score ticks were equal, a note played at 120 for 340 would be
    // displayed at 0 for 340 + 120 + 20 = 480.
    const int32_t nReduction = std::max(0, pStem->GetLogTimeDur(true) - pStem->GetLogTimeDur(false) - nGraceTicks);
    const int64_t nGrace = pSystem->GetMidiDuration(static_cast<uint32_t>(std::max(0, nGraceTicks)));
    const int64_t nOwn = pSystem->GetMidiDuration(static_cast<uint32_t>(nReduction));
    int64_t nDisplayTime = nTime - nGrace;
    int64_t nDisplayLength = nLength + nGrace + nOwn;
    // Adding the lost time back can push the displayed end past the bar line, so it is cut again.
    // A display start at or behind the measure's end collapses to length 0 at that end.
    if (nDisplayTime + nDisplayLength > nMeasureLength) {
        if (nMeasureLength - nDisplayTime > 0) {
            nDisplayLength = nMeasureLength - nDisplayTime;
        } else {
            nDisplayLength = 0;
            nDisplayTime = nMeasureLength;
        }
    }
    const int nVelocity = CMidiNote::ClampVelocity(pChunk->GetVelocity());
    if (pNote) {
        pNote->SetPitch(nPitch);
        pNote->SetVelocities(nVelocity, nVelocity, false);
        pNote->SetOffVelocities(nVelocity, nVelocity, false);
        pNote->ForceUpdateEndEvent(nTime, nLength);
        pNote->SetTimes(nTime, nDisplayTime);
        pNote->SetDurations(nLength, nDisplayLength);
    } else {
        CMidi* pMidi = pSystem->GetMidi();
        pNote = new CMidiNote(pMidi ? pMidi->GenID() : 0, nPitch, nVelocity, nTime, nLength);
        pNote->SetDisplayTime(nDisplayTime);
        pNote->SetDisplayDuration(nDisplayLength);
        pMeasure->InsertEvent(pNote);
    }
    if (pStaff)
        pNote->SetInstrument(pStaff->GetInstrument(pChunk->GetVoice(), nullptr));
    // ConvertNote(CMidiNote*) and ConvertNotePitch find the score note through this link.
    pNote->SetCorrespondingScoreNote(pChunk);

    // Only a CNoteChunk can be tied; for other note chunks both tie links below are set to null.
    auto* pTieNote = dynamic_cast<CNoteChunk*>(pChunk);
    CMidiNote* pNext = nullptr;
    if (CNoteChunk* pNextChunk = pTieNote ? pTieNote->GetNextTiedNote() : nullptr) {
        // The next note often has no MIDI note yet when a staff is converted from left to right;
        // the tie is then found when that later note looks back. A tie also needs equal pitch and
        // no gap, and otherwise any earlier link is cleared.
        CMidiNote* pCandidate = pNextChunk->GetCorrespondingMidiNote();
        if (pCandidate && pCandidate->GetPitch() == pNote->GetPitch()
            && AreNotesSequential(nTime + nLength, pMeasure, pCandidate->GetTime(), pCandidate->GetMeasure()))
            pNext = pCandidate;
    }
    pNote->SetNextTiedNote(pNext);
    pNote->SetNextAddedNote(nullptr);
    CMidiNote* pPrev = nullptr;
    if (CNoteChunk* pPrevChunk = pTieNote ? pTieNote->GetPrevTiedNote() : nullptr) {
        // The end comes from the previous MIDI note as stored, already cut to its measure: one at
        // 1440 lasting 480 in a measure of 1920 ends at 1920 and joins a note at 0 in the next
        // measure.
        CMidiNote* pCandidate = pPrevChunk->GetCorrespondingMidiNote();
        if (pCandidate && pCandidate->GetPitch() == pNote->GetPitch()
            && AreNotesSequential(pCandidate->GetTime() + pCandidate->GetDuration(), pCandidate->GetMeasure(), nTime,
                                  pMeasure))
            pPrev = pCandidate;
    }
    pNote->SetPrevTiedNote(pPrev);
    pNote->SetPrevAddedNote(nullptr);
    return pNote;
}

CMidiNote* CScore2Midi::ConvertNote(CMidiNote* pNote)
{
    if (!pNote)
        return nullptr;
    CNoteBaseChunk* pChunk = pNote->GetCorrespondingScoreNote();
    CMidiMeasure* pMeasure = pNote->GetMeasure();
    if (!pChunk || !pMeasure)
        return pNote;
    return ConvertNote(pChunk, pMeasure, pNote);
}

// Changes the pitch alone; times, velocities and tie links stay as they are, and m_bOn is not
// consulted.
CMidiNote* CScore2Midi::ConvertNotePitch(CMidiNote* pNote)
{
    if (CNoteBaseChunk* pChunk = pNote ? pNote->GetCorrespondingScoreNote() : nullptr)
        pNote->SetPitch(pChunk->GetMidiPitch(false));
    return pNote;
}

void CScore2Midi::ConvertTie(CNoteChunk* pFirst, CNoteChunk* pSecond)
{
    if (!m_bOn || !pFirst || !pSecond)
        return;
    // Finds the MIDI note of a score note, or creates it when its measure already has a mirror.
    // Without that measure ConvertNote returns null and no tie is made.
    const auto mirror = [](CNoteChunk* pChunk) -> CMidiNote* {
        if (CMidiNote* pNote = pChunk->GetCorrespondingMidiNote())
            return pNote;
        CDurationChunk* pStem = pChunk->GetParent();
        CMeasure* pMeasure = pStem ? pStem->GetParentMeasure() : nullptr;
        return ConvertNote(pChunk, pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr, nullptr);
    };
    CMidiNote* pA = mirror(pFirst);
    CMidiNote* pB = mirror(pSecond);
    if (pA && pB && pA->GetPitch() == pB->GetPitch() && AreNotesSequential(pA, pB))
        pA->SetNextTiedNote(pB);
}

// Clears the link to the previous note, so the argument has to be the second note of the tie.
void CScore2Midi::RemoveTie(CNoteChunk* pNote)
{
    if (!m_bOn || !pNote)
        return;
    if (CMidiNote* pMidiNote = pNote->GetCorrespondingMidiNote())
        pMidiNote->SetPrevTiedNote(nullptr);
}

CMidiTrackEvent* CScore2Midi::ConvertScoreChunk(CMidiTrackEvent* pEvent)
{
    if (!m_bOn)
        return nullptr;
    // Notes are the only events converted again; others are returned unchanged.
    if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent))
        return ConvertNote(pNote);
    return pEvent;
}

bool CScore2Midi::AreNotesSequential(const CMidiNote* pFirst, const CMidiNote* pSecond)
{
    if (!pFirst || !pSecond)
        return false;
    return AreNotesSequential(pFirst->GetTime() + pFirst->GetDuration(), pFirst->GetMeasure(), pSecond->GetTime(),
                              pSecond->GetMeasure());
}

bool CScore2Midi::AreNotesSequential(int64_t nEnd, const CMidiMeasure* pFirst, int64_t nStart,
                                     const CMidiMeasure* pSecond)
{
    // Within one measure the fit must be exact: an end at 960 joins a start at 960, but not one at
    // 961.
    if (pFirst == pSecond)
        return nEnd == nStart;
    // Times count from the start of each measure, so across a bar line the second note must start
    // at 0. An end beyond the measure's length is accepted as reaching it.
    if (pFirst && pSecond && pFirst->GetNextMeasure() == pSecond)
        return nStart == 0 && nEnd >= pFirst->GetMeasureDuration();
    return false;
}

// Products in 64 bits: a whole-note beat at the largest stored tempo overflows 32.
int CScore2Midi::GetBPMFromScoreTempo(int nDuration, int nDots, int nCount)
{
    // Scales the count by the beat's length relative to a quarter: 60 half notes give 120. The
    // division drops fractions, so 45 dotted quarters give 67 rather than 67.5.
    return S2MClampToInt(int64_t{nCount} * CTempoMarkChunk::GetAbsBaseTime(nDuration, nDots)
                         / CTempoMarkChunk::GetAbsBaseTime(4, 0));
}

int CScore2Midi::GetScoreTempoFromBPM(int nBPM, int nDuration, int nDots)
{
    const int32_t nBase = CTempoMarkChunk::GetAbsBaseTime(nDuration, nDots);
    // Values too short for the tempo units have no length to count in.
    if (nBase == 0)
        return 0;
    // The inverse scaling, also rounded towards zero, so a round trip can lose a beat: 67 quarters
    // come back as 44 dotted quarters, not 45.
    return S2MClampToInt(int64_t{nBPM} * CTempoMarkChunk::GetAbsBaseTime(4, 0) / nBase);
}

} // namespace vq
