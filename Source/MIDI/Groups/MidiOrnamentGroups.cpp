#include "MIDI/Groups/MidiOrnamentGroups.h"

#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Ornaments/OrnamentPlayback.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Spans/GlissChunkData.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace vq {

namespace {

using OrnamentPlayback::PlayedNote;

int32_t OrnamentTicks(int64_t nTicks)
{
    return static_cast<int32_t>(std::clamp<int64_t>(nTicks, 0, INT32_MAX));
}

int OrnamentDivision(const CMidiMeasure* pMeasure)
{
    const CMidiTrack* pTrack = pMeasure ? pMeasure->GetTrack() : nullptr;
    const CMidi* pMidi = pTrack ? pTrack->GetMidi() : nullptr;
    return pMidi ? static_cast<int>(pMidi->GetDivision()) : 0;
}

// The notes a group added in one measure (or in all measures), reused in order for what it plays
// now; copies of the main note are made when they run out, and what is left over goes.
class OrnamentNotes
{
public:
    OrnamentNotes(CMidiNoteAddingGroup& adding, CMidiNoteGroup& group, CMidiMeasure* pMeasure)
        : m_adding(adding), m_group(group), m_nAt(pMeasure ? adding.GetFirstNoteInMeasure(pMeasure) : 0),
          m_nEnd(pMeasure ? adding.GetEndNoteInMeasure(pMeasure) : adding.GetAddedNotes().size())
    {}

    // A note like the main note at the absolute time, for the length, at the pitch.
    CMidiNote* Place(CMidiNote& main, CMidiTrack& track, int64_t nTime, int64_t nLength, int nPitch)
    {
        CMidiNote* pNote = nullptr;
        if (m_nAt < m_nEnd) {
            pNote = m_adding.GetAddedNotes()[m_nAt];
            // A written note it was tied to last time is not part of it.
            if (CMidiNote* pNext = pNote->GetNextTiedNote(); pNext && pNext->GetAutomaticOwner() != &m_group)
                pNote->SetNextTiedNote(nullptr);
            pNote->CopyFrom(main);
        } else {
            CMidi* pMidi = track.GetMidi();
            pNote = new CMidiNote(pMidi ? pMidi->GenID() : 0, main);
            pNote->SetAutomaticOwner(&m_group);
            main.GetMeasure()->InsertEvent(pNote);
            pNote->SetInstrument(main.GetInstrument());
            m_adding.InsertAddedNote(m_nEnd++, pNote);
        }
        ++m_nAt;
        pNote->SetPitch(nPitch);
        track.MoveNote(pNote, nTime, nLength);
        for (CMidiNote* pTied = pNote->GetNextTiedNote(); pTied; pTied = pTied->GetNextTiedNote())
            pTied->SetAutomaticOwner(&m_group);
        return pNote;
    }

    // Deletes the notes not reused.
    void Finish() { m_adding.RemoveRange(m_nAt, m_nEnd, true); }

private:
    CMidiNoteAddingGroup& m_adding;
    CMidiNoteGroup& m_group;
    size_t m_nAt;
    size_t m_nEnd;
};

// The main note plays its first part; notation keeps the written length.
void OrnamentShorten(CMidiTrack& track, CMidiNote* pNote, int64_t nLength)
{
    const int64_t nDisplay = pNote->GetDisplayDuration();
    track.SetNoteLength(pNote, nLength);
    pNote->SetDisplayDuration(nDisplay);
}

// The note the written note was tied to follows the ornament's last note: tied when it goes on
// at the same pitch without a gap (always for turns and mordents), else as its next added note.
void OrnamentLinkSaved(CMidiNote* pLast, CMidiNote* pSaved, bool bAlwaysTie)
{
    if (!pSaved)
        return;
    if (bAlwaysTie
        || (pLast->GetPitch() == pSaved->GetPitch()
            && pLast->GetAbsTime() + pLast->GetDuration() == pSaved->GetAbsTime()))
        pLast->SetNextTiedNote(pSaved);
    else
        pLast->SetNextAddedNote(pSaved);
}

// Plays the main note as the ornament's notes, relative to its start: the first is the main
// note's own part, the others are added after it.
void OrnamentPlay(OrnamentNotes& added, CMidiTrack& track, CMidiNote* pMain, const std::vector<PlayedNote>& played,
                  bool bAlwaysTie)
{
    const int64_t nStart = pMain->GetAbsTime();
    CMidiNote* pSaved = pMain->GetNextTiedNote();
    pMain->SetNextTiedNote(nullptr);
    OrnamentShorten(track, pMain, played.front().length);
    CMidiNote* pPrev = pMain;
    for (size_t i = 1; i < played.size(); ++i) {
        CMidiNote* pNote = added.Place(*pMain, track, nStart + played[i].start, played[i].length, played[i].pitch);
        pPrev->SetNextAddedNote(pNote);
        pPrev = pNote;
    }
    if (played.size() == 1)
        pMain->SetNextTiedNote(pSaved);
    else
        OrnamentLinkSaved(pPrev, pSaved, bAlwaysTie);
}

// The stem's last note, when its MIDI note lies in the measure and the group may act on it.
CMidiNote* OrnamentStemNote(const CMidiNoteGroup& group, const CStemChunk& stem, const CMidiMeasure* pMeasure,
                            CNoteChunk*& pScoreNote)
{
    pScoreNote = stem.GetLastNote();
    CMidiNote* pNote = pScoreNote ? pScoreNote->GetCorrespondingMidiNote() : nullptr;
    if (!pNote || pNote->GetMeasure() != pMeasure || !pNote->ApplyGroup(&group))
        return nullptr;
    return pNote;
}

template <class Group, class Split>
void OrnamentRecalculateStem(Group& group, CMidiMeasure* pMeasure, bool bAlwaysTie, Split split)
{
    auto* pStem = dynamic_cast<CStemChunk*>(group.GetCorrespondingScoreStem());
    CMidiTrack* pTrack = pMeasure ? pMeasure->GetTrack() : nullptr;
    if (!pStem || !pTrack) {
        group.RemoveAddedNotes(true);
        return;
    }
    OrnamentNotes added(group, group, pMeasure);
    CNoteChunk* pScoreNote = nullptr;
    if (CMidiNote* pNote = OrnamentStemNote(group, *pStem, pMeasure, pScoreNote)) {
        const std::vector<PlayedNote> played = split(*pStem, *pScoreNote, *pNote);
        if (!played.empty())
            OrnamentPlay(added, *pTrack, pNote, played, bAlwaysTie);
    }
    added.Finish();
    group.RemoveNotesFromUnusedMeasures(true);
}

uint8_t OrnamentAccidental(const CStemChunk& stem, size_t nByte)
{
    return static_cast<uint8_t>(stem.GetArticulation().bytes[nByte]);
}

constexpr size_t kUpperAccidentalByte = 13;
constexpr size_t kLowerAccidentalByte = 14;
constexpr size_t kTremoloStrokesByte = 7;

} // namespace

// Trill -------------------------------------------------------------------------------------------

CTrillChunkData* CMidiTrill::GetCorrespondingScoreTrill() const
{
    return dynamic_cast<CTrillChunkData*>(GetCorrespondingScoreObject());
}

void CMidiTrill::SetCorrespondingScoreTrill(CTrillChunkData* pTrill)
{
    SetCorrespondingScoreObject(pTrill);
}

void CMidiTrill::RecalculateGroup(CMidiMeasure* pMeasure)
{
    const CTrillChunkData* pTrill = GetCorrespondingScoreTrill();
    CMidiTrack* pTrack = pMeasure ? pMeasure->GetTrack() : nullptr;
    if (!pTrill || !pTrack) {
        RemoveAddedNotes(true);
        return;
    }
    OrnamentNotes added(*this, *this, pMeasure);
    const int nDivision = OrnamentDivision(pMeasure);
    const std::vector<CMidiNote*> notes(GetNotes().begin(), GetNotes().end());
    for (CMidiNote* pNote : notes) {
        const auto* pScoreNote = dynamic_cast<const CNoteChunk*>(pNote->GetCorrespondingScoreNote());
        if (!pScoreNote || pNote->GetMeasure() != pMeasure || !pNote->ApplyGroup(this))
            continue;
        const std::vector<PlayedNote> played =
            pTrill->SplitNote(*pScoreNote, 0, OrnamentTicks(pNote->GetDuration()), nDivision);
        if (!played.empty())
            OrnamentPlay(added, *pTrack, pNote, played, false);
    }
    added.Finish();
    RemoveNotesFromUnusedMeasures(true);
}

// Mordent, turn, tremolo --------------------------------------------------------------------------

void CMidiMordent::RecalculateGroup(CMidiMeasure* pMeasure)
{
    OrnamentRecalculateStem(
        *this, pMeasure, true, [this](const CStemChunk& stem, const CNoteChunk& note, CMidiNote& midi) {
            const int nNeighbour =
                m_bLower ? note.GetMidiPitchAt(note.GetPosition() - 1, OrnamentAccidental(stem, kLowerAccidentalByte))
                         : note.GetMidiPitchAt(note.GetPosition() + 1, OrnamentAccidental(stem, kUpperAccidentalByte));
            return OrnamentPlayback::SplitMordentNote({0, OrnamentTicks(midi.GetDuration()), midi.GetPitch()},
                                                      CMidiNote::ClampPitch(nNeighbour));
        });
}

void CMidiTurn::RecalculateGroup(CMidiMeasure* pMeasure)
{
    OrnamentRecalculateStem(*this, pMeasure, true, [](const CStemChunk& stem, const CNoteChunk& note, CMidiNote& midi) {
        const int nUpper = note.GetMidiPitchAt(note.GetPosition() + 1, OrnamentAccidental(stem, kUpperAccidentalByte));
        const int nLower = note.GetMidiPitchAt(note.GetPosition() - 1, OrnamentAccidental(stem, kLowerAccidentalByte));
        return OrnamentPlayback::SplitTurnNote({0, OrnamentTicks(midi.GetDuration()), midi.GetPitch()},
                                               CMidiNote::ClampPitch(nLower), CMidiNote::ClampPitch(nUpper));
    });
}

void CMidiTremolo::RecalculateGroup(CMidiMeasure* pMeasure)
{
    const int nDivision = OrnamentDivision(pMeasure);
    OrnamentRecalculateStem(*this, pMeasure, false,
                            [nDivision](const CStemChunk& stem, const CNoteChunk&, CMidiNote& midi) {
                                const int nStrokes = stem.GetArticulation().bytes[kTremoloStrokesByte];
                                return OrnamentPlayback::RepeatTremoloNote(
                                    {0, OrnamentTicks(midi.GetDuration()), midi.GetPitch()}, nDivision, nStrokes);
                            });
}

// Two-note tremolo --------------------------------------------------------------------------------

CLongTremoloChunkData* CMidiAltTremolo::GetCorrespondingScoreTremolo() const
{
    return dynamic_cast<CLongTremoloChunkData*>(GetCorrespondingScoreObject());
}

void CMidiAltTremolo::SetCorrespondingScoreTremolo(CLongTremoloChunkData* pTremolo)
{
    SetCorrespondingScoreObject(pTremolo);
}

bool CMidiAltTremolo::RemoveNote(CMidiNote* pNote)
{
    const bool bRemoved = CMidiNoteGroup::RemoveNote(pNote);
    if (bRemoved)
        RemoveAddedNotes(true);
    return bRemoved;
}

void CMidiAltTremolo::MarkMeasureForRecalculation(CMidiMeasure*)
{
    MarkAllForRecalculation();
}

void CMidiAltTremolo::RecalculateGroup(CMidiMeasure* pMeasure)
{
    const CLongTremoloChunkData* pTremolo = GetCorrespondingScoreTremolo();
    const std::vector<CMidiNote*> notes(GetNotes().begin(), GetNotes().end());
    CMidiNote* pA = notes.size() == 2 ? notes[0] : nullptr;
    CMidiNote* pB = notes.size() == 2 ? notes[1] : nullptr;
    if (!pTremolo || !pA || pA->GetNextTiedNote() || pB->GetPrevTiedNote()
        || !CScore2Midi::AreNotesSequential(pA, pB)) {
        RemoveAddedNotes(true);
        return;
    }
    CMidiTrack* pTrack = pMeasure ? pMeasure->GetTrack() : nullptr;
    if (pA->GetMeasure() != pMeasure || !pTrack)
        return;
    const std::vector<PlayedNote> played = pTremolo->Alternate(
        0, OrnamentTicks(pA->GetDuration()), OrnamentTicks(pB->GetDuration()), OrnamentDivision(pMeasure));
    if (played.size() < 2) {
        RemoveAddedNotes(true);
        return;
    }
    const int64_t t0 = pA->GetAbsTime();
    OrnamentNotes added(*this, *this, nullptr);
    OrnamentShorten(*pTrack, pA, played.front().length);
    CMidiNote* pPrev = pA;
    for (size_t i = 1; i + 1 < played.size(); ++i) {
        CMidiNote& copied = i % 2 == 1 ? *pB : *pA;
        CMidiNote* pNote = added.Place(copied, *pTrack, t0 + played[i].start, played[i].length, played[i].pitch);
        pPrev->SetNextAddedNote(pNote);
        pPrev = pNote;
    }
    // The second note moves to the last step; notation keeps it where it was written.
    const int64_t nDisplayTime = pB->GetDisplayTime();
    const int64_t nDisplayLength = pB->GetDisplayDuration();
    CMidiNote* pSaved = pB->GetNextTiedNote();
    pB->SetNextTiedNote(nullptr);
    pTrack->MoveNote(pB, t0 + played.back().start, played.back().length);
    pB->SetDisplayTime(nDisplayTime);
    pB->SetDisplayDuration(nDisplayLength);
    OrnamentLinkSaved(pB, pSaved, false);
    if (pPrev != pA)
        pPrev->SetNextAddedNote(pB);
    added.Finish();
    RemoveNotesFromUnusedMeasures(true);
}

// Glissando ---------------------------------------------------------------------------------------

CGlissChunkData* CMidiGlissando::GetCorrespondingScoreGliss() const
{
    return dynamic_cast<CGlissChunkData*>(GetCorrespondingScoreObject());
}

void CMidiGlissando::SetCorrespondingScoreGliss(CGlissChunkData* pGliss)
{
    SetCorrespondingScoreObject(pGliss);
}

bool CMidiGlissando::RemoveNote(CMidiNote* pNote)
{
    const bool bRemoved = CMidiNoteGroup::RemoveNote(pNote);
    if (bRemoved)
        RemoveAddedNotes(true);
    return bRemoved;
}

void CMidiGlissando::MarkMeasureForRecalculation(CMidiMeasure*)
{
    MarkAllForRecalculation();
}

int64_t CMidiGlissando::GetAbsStartTime() const
{
    const CGlissChunkData* pGliss = GetCorrespondingScoreGliss();
    const CNoteChunk* pBegin = pGliss ? pGliss->GetBeginNote() : nullptr;
    const CMidiNote* pNote = pBegin ? pBegin->GetCorrespondingMidiNote() : nullptr;
    return pNote && pNote->GetMeasure() ? pNote->GetAbsTime() : 0;
}

void CMidiGlissando::RecalculateGroup(CMidiMeasure* pMeasure)
{
    const CGlissChunkData* pGliss = GetCorrespondingScoreGliss();
    const CNoteChunk* pBegin = pGliss ? pGliss->GetBeginNote() : nullptr;
    const CNoteChunk* pEnd = pGliss ? pGliss->GetEndNote() : nullptr;
    CMidiNote* pF = pBegin ? pBegin->GetCorrespondingMidiNote() : nullptr;
    CMidiNote* pG = pEnd ? pEnd->GetCorrespondingMidiNote() : nullptr;
    if (!pF || !pG || !pF->GetMeasure() || !pG->GetMeasure()) {
        RemoveAddedNotes(true);
        return;
    }
    if (pF->GetMeasure() != pMeasure && pF->GetMeasure() != pG->GetMeasure())
        return;
    CMidiTrack* pTrack = pF->GetMeasure()->GetTrack();
    const int64_t tF = pF->GetAbsTime();
    int64_t tG = pG->GetAbsTime();
    // A target that starts a further glissando is reached at its middle.
    if (pEnd->GetGlissando(1))
        tG -= pG->GetDuration() / 2;
    std::optional<OrnamentPlayback::Glide> glide;
    if (pTrack && !pF->GetNextTiedNote() && !pG->GetPrevTiedNote() && pF->ApplyGroup(this) && pG->ApplyGroup(this))
        glide = OrnamentPlayback::GlideBetween(tF, pF->GetPitch(), pF->GetVelocity(), tG, pG->GetPitch(),
                                               pG->GetVelocity());
    if (!glide) {
        RemoveAddedNotes(true);
        return;
    }
    OrnamentNotes added(*this, *this, nullptr);
    const int64_t nDisplayTime = pF->GetDisplayTime();
    OrnamentShorten(*pTrack, pF, glide->firstLength);
    pF->SetDisplayTime(nDisplayTime);
    CMidiNote* pPrev = pF;
    for (const OrnamentPlayback::GlideNote& step : glide->steps) {
        CMidiNote* pNote = added.Place(*pF, *pTrack, step.start, step.length, step.pitch);
        pNote->SetVelocity(step.velocity, true);
        pPrev->SetNextAddedNote(pNote);
        pPrev = pNote;
    }
    added.Finish();
    RemoveNotesFromUnusedMeasures(true);
}

} // namespace vq
