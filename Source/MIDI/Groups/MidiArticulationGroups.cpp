#include "MIDI/Groups/MidiArticulationGroups.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Groups/MidiSnapshot.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Walk/MidiComparers.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Time/ArticulationPlayback.h"
#include "Score/Time/PlaybackRamps.h"

#include <algorithm>
#include <set>
#include <typeinfo>

namespace vq {

namespace {

// The stem whose marks a group plays, by its tag as the spans' stem lists take stems: every
// recalculation of every marked measure asks, and a cast costs more than the tag.
CStemChunk* ArticulationStemOf(CDurationChunk* pChunk)
{
    return pChunk && pChunk->GetTag() == CStemChunk::kTag ? static_cast<CStemChunk*>(pChunk) : nullptr;
}

// The play time of the measure's own notes, without asking each note for its system.
int64_t ArticulationSystemStart(const CMidiMeasure* pMeasure)
{
    const CMidiSystem* pSystem = pMeasure->GetSystem();
    return pSystem ? pSystem->GetStartTime() : 0;
}

int64_t ArticulationEndOf(const CMidiNote* pNote)
{
    return pNote->GetAbsTime() + pNote->GetDuration();
}

// The track lengthens or shortens the note, splitting it at measure ends; the notation keeps
// its written length, and the tied notes split off belong to the group.
template <class Group>
void ArticulationSetLength(Group& group, CMidiTrack& track, CMidiNote* pNote, int64_t nLength)
{
    const int64_t nDisplay = pNote->GetDisplayDuration();
    track.SetNoteLength(pNote, nLength);
    pNote->SetDisplayDuration(nDisplay);
    for (CMidiNote* pTied = pNote->GetNextTiedNote(); pTied; pTied = pTied->GetNextTiedNote()) {
        if (std::find(group.GetAddedNotes().begin(), group.GetAddedNotes().end(), pTied) != group.GetAddedNotes().end())
            continue;
        pTied->SetAutomaticOwner(&group);
        group.InsertAddedNote(group.GetAddedNotes().size(), pTied);
    }
}

// The relative span a crescendo group plays, when its partner is one of the score's two span
// classes: recognised by its type, where the cast walks the whole class chain comparing names,
// on every recalculation of every measure the span covers. Null for any other partner.
const CRelativeDynamicChunkData* ArticulationKnownCrescendoOf(const CScoreSyncObject* pPartner)
{
    if (!pPartner)
        return nullptr;
    const std::type_info& type = typeid(*pPartner);
    if (type == typeid(CCrescendoChunkData))
        return static_cast<const CCrescendoChunkData*>(pPartner);
    if (type == typeid(CHairpinChunkData))
        return static_cast<const CHairpinChunkData*>(pPartner);
    return nullptr;
}

// The first note under the span, as its base velocity takes it: the first note of the first
// listed stem that has one.
const CNoteChunk* DynamicsSpanFirstNote(const CDynamicCommonChunkData& span)
{
    if (const CNoteChunk* pNote = span.GetFirstStem() ? span.GetFirstStem()->GetFirstNote() : nullptr)
        return pNote;
    for (const CStemChunk* pStem : span.GetStems()) {
        if (const CNoteChunk* pNote = pStem->GetFirstNote())
            return pNote;
    }
    return nullptr;
}

// A note of that base velocity under the mark (none: as written).
int64_t DynamicsSpanVelocityUnder(int nBase, const CDynaSymbolChunk* pMark)
{
    int64_t velocity = nBase;
    if (pMark)
        velocity = velocity * pMark->GetVolume() / CDynaSymbolChunk::kNeutralVolume;
    return velocity;
}

// The mark the span leads to: one written at its last stem, or else the one in force at the first
// event after that stem on its staff, when it is another than the one the span runs under.
const CDynaSymbolChunk* DynamicsSpanNextMark(const CDynamicCommonChunkData& span, const CNoteChunk* pFirst)
{
    const CStemChunk* pLast = span.GetStems().empty() ? nullptr : span.GetStems().back();
    if (pLast && pFirst && pLast->GetDynamics() != pFirst->GetDynamics())
        return pLast->GetDynamics();
    CVerticalEventChunk* pEvent = pLast ? pLast->GetVE() : nullptr;
    CMeasure* pMeasure = pLast ? pLast->GetParentMeasure() : nullptr;
    if (!pEvent || !pMeasure)
        return nullptr;
    CMeasureChunk* pNext = pMeasure->GetNextChunk(pEvent, CVerticalEventChunk::kTag);
    // The span may end at a barline: the next event is then the first of the staff's next measure.
    for (CMeasure* pFollowing = pMeasure->GetNextMeasure(); !pNext && pFollowing;
         pFollowing = pFollowing->GetNextMeasure())
        pNext = pFollowing->GetNextChunk(nullptr, CVerticalEventChunk::kTag);
    if (!pNext)
        return nullptr;
    const auto* pMark = dynamic_cast<const CDynaSymbolChunk*>(static_cast<CVerticalEventChunk*>(pNext)->GetDyna());
    return pMark != pLast->GetDynamics() ? pMark : nullptr;
}

// The velocities a relative span plays between: from the one in force at its first note to the
// mark it leads to, or by its levels.
PlaybackRamps::DynamicsSpanVelocities RelativeSpanVelocities(const CRelativeDynamicChunkData& span)
{
    PlaybackRamps::DynamicsSpanInput input;
    const CNoteChunk* pFirst = DynamicsSpanFirstNote(span);
    const int nBase = pFirst ? pFirst->GetBaseVelocity() : CNoteChunk::kDefaultVelocity;
    input.inForce = static_cast<int>(std::min<int64_t>(
        DynamicsSpanVelocityUnder(nBase, pFirst ? pFirst->GetDynamics() : nullptr), CNoteChunk::kMaxVelocity));
    input.beginLevel = span.GetBeginPermill();
    input.endLevel = span.GetEndPermill();
    switch (span.GetSubType()) {
    case CDynamicCommonChunkData::kCrescendo:
        input.growing = true;
        break;
    case CDynamicCommonChunkData::kDecrescendo:
        input.growing = false;
        break;
    default:
        input.growing = input.endLevel >= input.beginLevel;
        break;
    }
    if (const CDynaSymbolChunk* pMark = DynamicsSpanNextMark(span, pFirst))
        input.next =
            static_cast<int>(std::min<int64_t>(DynamicsSpanVelocityUnder(nBase, pMark), CNoteChunk::kMaxVelocity));
    return PlaybackRamps::DynamicsSpanEnds(input);
}

} // namespace

// Crescendo ---------------------------------------------------------------------------------------

CDynamicCommonChunkData* CMidiCrescendo::GetCorrespondingScoreCrescendo() const
{
    return dynamic_cast<CDynamicCommonChunkData*>(GetCorrespondingScoreObject());
}

void CMidiCrescendo::SetCorrespondingScoreCrescendo(CDynamicCommonChunkData* pSpan)
{
    SetCorrespondingScoreObject(pSpan);
}

void CMidiCrescendo::RecalculateGroup(CMidiMeasure* pMeasure)
{
    const CRelativeDynamicChunkData* pRelative = ArticulationKnownCrescendoOf(GetCorrespondingScoreObject());
    const CDynamicCommonChunkData* pSpan = pRelative;
    if (!pSpan) {
        pSpan = GetCorrespondingScoreCrescendo();
        pRelative = dynamic_cast<const CRelativeDynamicChunkData*>(pSpan);
    }
    const NoteList& notes = GetNotes();
    if (!pSpan || notes.empty())
        return;
    int nBegin = 0;
    int nEnd = 0;
    if (pRelative) {
        const PlaybackRamps::DynamicsSpanVelocities velocities = RelativeSpanVelocities(*pRelative);
        nBegin = velocities.begin;
        nEnd = velocities.end;
    } else {
        nBegin = pSpan->GetBeginVelocity();
        nEnd = pSpan->GetEndVelocity();
    }
    if (nBegin == nEnd)
        return;
    // Only the notes of the measure take a velocity; the line runs between the group's first and
    // last note.
    const int64_t t0 = notes.front()->GetAbsTime();
    const int64_t t1 = notes.back()->GetAbsTime();
    const int64_t nSystemStart = ArticulationSystemStart(pMeasure);
    for (CMidiNote* pNote : notes) {
        if (pNote->GetMeasure() != pMeasure || !pNote->ApplyGroup(this))
            continue;
        const int v = PlaybackRamps::CrescendoVelocityAt(nBegin, nEnd, t0, t1, nSystemStart + pNote->GetTime());
        pNote->SetVelocities(v, v, false);
        pNote->SetOffVelocities(v, v, false);
    }
}

// Accent ------------------------------------------------------------------------------------------

void CMidiAccent::RecalculateGroup(CMidiMeasure* pMeasure)
{
    auto* pStem = ArticulationStemOf(GetCorrespondingScoreStem());
    if (!pStem)
        return;
    const int nSetting = static_cast<uint8_t>(pStem->GetArticulation().bytes[CStemArticulation::kAccentVelocity]);
    const bool bSforzando = GetGroupType() <= kMidiFirstAccentGroup + 1;
    for (CNoteBaseChunk* pNote = pStem->GetNextNote(nullptr); pNote; pNote = pStem->GetNextNote(pNote)) {
        CMidiNote* pMidiNote = pNote->GetCorrespondingMidiNote();
        if (!pMidiNote || pMidiNote->GetMeasure() != pMeasure || !pMidiNote->ApplyGroup(this))
            continue;
        if (const auto velocity = ArticulationPlayback::AccentedVelocity(pNote->GetVelocity(), bSforzando, nSetting))
            pMidiNote->SetVelocity(*velocity, true);
    }
}

// Staccato and tenuto ------------------------------------------------------------------------------

bool CMidiStaccatoTenuto::RemoveNote(CMidiNote* pNote)
{
    const bool bRemoved = CMidiNoteGroup::RemoveNote(pNote);
    if (bRemoved && pNote)
        RemoveAddedNotes(pNote->GetMeasure(), true);
    return bRemoved;
}

void CMidiStaccatoTenuto::RecalculateGroup(CMidiMeasure* pMeasure)
{
    auto* pStem = ArticulationStemOf(GetCorrespondingScoreStem());
    CMidiTrack* pTrack = pMeasure ? pMeasure->GetTrack() : nullptr;
    if (!pStem || !pTrack)
        return;
    const size_t nByte = m_bShortening ? CStemArticulation::kStaccatoLength : CStemArticulation::kTenutoLength;
    const int nSetting = static_cast<uint8_t>(pStem->GetArticulation().bytes[nByte]);
    const bool bLastMeasure = pMeasure->GetNextMeasure() == nullptr;
    for (CNoteBaseChunk* pNote = pStem->GetNextNote(nullptr); pNote; pNote = pStem->GetNextNote(pNote)) {
        CMidiNote* pMidiNote = pNote->GetCorrespondingMidiNote();
        if (!pMidiNote || pMidiNote->GetMeasure() != pMeasure || pMidiNote->GetNextTiedNote()
            || !pMidiNote->ApplyGroup(this))
            continue;
        const auto length =
            ArticulationPlayback::ArticulatedLength(pMidiNote->GetDuration(), m_bShortening, nSetting,
                                                    pMidiNote->GetTime(), pMeasure->GetMeasureDuration(), bLastMeasure);
        if (length)
            ArticulationSetLength(*this, *pTrack, pMidiNote, *length);
    }
    SortAddedNotes(MidiTrackEventComparerSamePart());
}

// Slur --------------------------------------------------------------------------------------------

CSlurChunkData* CMidiSlur::GetCorrespondingScoreSlur() const
{
    // Known by its type first: every recalculation of every slurred measure asks.
    CScoreSyncObject* pPartner = GetCorrespondingScoreObject();
    if (pPartner && typeid(*pPartner) == typeid(CSlurChunkData))
        return static_cast<CSlurChunkData*>(pPartner);
    return dynamic_cast<CSlurChunkData*>(pPartner);
}

void CMidiSlur::SetCorrespondingScoreSlur(CSlurChunkData* pSlur)
{
    SetCorrespondingScoreObject(pSlur);
}

bool CMidiSlur::RemoveNote(CMidiNote* pNote)
{
    const bool bRemoved = CMidiNoteGroup::RemoveNote(pNote);
    if (bRemoved && pNote)
        RemoveAddedNotes(pNote->GetMeasure(), true);
    return bRemoved;
}

int64_t CMidiSlur::GetEndTime() const
{
    int64_t nEnd = 0;
    for (const CMidiNote* pNote : GetNotes())
        nEnd = std::max(nEnd, ArticulationEndOf(pNote));
    return nEnd;
}

void CMidiSlur::RecalculateGroup(CMidiMeasure* pMeasure)
{
    const CSlurChunkData* pSlur = GetCorrespondingScoreSlur();
    CMidiTrack* pTrack = pMeasure ? pMeasure->GetTrack() : nullptr;
    if (!pSlur || !pTrack)
        return;
    const int64_t nEnd = GetEndTime();
    const int64_t nSystemStart = ArticulationSystemStart(pMeasure);
    // A note split at a barline brings its tied partner into the group.
    const TMidiSnapshot<CMidiNote> notes(GetNotes());
    for (CMidiNote* pNote : notes) {
        if (pNote->GetMeasure() != pMeasure || pNote->GetNextTiedNote() || !pNote->ApplyGroup(this))
            continue;
        const auto length =
            ArticulationPlayback::SlurredLength(nSystemStart + pNote->GetTime(), pNote->GetDuration(),
                                                pSlur->GetExtendDuration(), pSlur->IsExtendDurationOff(), nEnd);
        if (length)
            ArticulationSetLength(*this, *pTrack, pNote, *length);
    }
    SortAddedNotes(MidiTrackEventComparerSamePart());
}

// Arpeggio ----------------------------------------------------------------------------------------

CArpeggioChunk* CMidiArpeggio::GetCorrespondingScoreArpeggio() const
{
    return dynamic_cast<CArpeggioChunk*>(GetCorrespondingScoreObject());
}

void CMidiArpeggio::SetCorrespondingScoreArpeggio(CArpeggioChunk* pArpeggio)
{
    SetCorrespondingScoreObject(pArpeggio);
}

CMidiArpeggio* CMidiArpeggio::GetUpArpeggio() const
{
    const CArpeggioChunk* pArpeggio = GetCorrespondingScoreArpeggio();
    const CArpeggioChunk* pAbove = pArpeggio ? pArpeggio->GetAbove() : nullptr;
    return pAbove ? dynamic_cast<CMidiArpeggio*>(pAbove->GetCorrespondingMidiObject()) : nullptr;
}

CMidiArpeggio* CMidiArpeggio::GetDownArpeggio() const
{
    const CArpeggioChunk* pArpeggio = GetCorrespondingScoreArpeggio();
    const CArpeggioChunk* pBelow = pArpeggio ? pArpeggio->GetBelow() : nullptr;
    return pBelow ? dynamic_cast<CMidiArpeggio*>(pBelow->GetCorrespondingMidiObject()) : nullptr;
}

void CMidiArpeggio::GetAllNotes(std::vector<CMidiNote*>& notes) const
{
    notes.clear();
    std::set<const CMidiArpeggio*> met{this};
    const CMidiArpeggio* pTop = this;
    for (const CMidiArpeggio* pUp = GetUpArpeggio(); pUp && met.insert(pUp).second; pUp = pUp->GetUpArpeggio())
        pTop = pUp;
    met = {pTop};
    for (const CMidiArpeggio* pGroup = pTop; pGroup;) {
        notes.insert(notes.end(), pGroup->GetNotes().begin(), pGroup->GetNotes().end());
        const CMidiArpeggio* pDown = pGroup->GetDownArpeggio();
        pGroup = pDown && met.insert(pDown).second ? pDown : nullptr;
    }
}

bool CMidiArpeggio::HasNote(const CMidiNote* pNote) const
{
    return std::find(GetNotes().begin(), GetNotes().end(), pNote) != GetNotes().end();
}

void CMidiArpeggio::GetUsedMeasures(std::vector<CMidiMeasure*>& measures) const
{
    measures.clear();
    std::vector<CMidiNote*> notes;
    GetAllNotes(notes);
    for (const CMidiNote* pNote : notes) {
        CMidiMeasure* pMeasure = pNote->GetMeasure();
        if (pMeasure && (measures.empty() || measures.back() != pMeasure))
            measures.push_back(pMeasure);
    }
}

void CMidiArpeggio::MarkAllForRecalculation()
{
    std::vector<CMidiMeasure*> measures;
    GetUsedMeasures(measures);
    for (CMidiMeasure* pMeasure : measures)
        pMeasure->MarkForRecalculation(false);
}

void CMidiArpeggio::MarkMeasureForRecalculation(CMidiMeasure*)
{
    MarkAllForRecalculation();
}

void CMidiArpeggio::RecalculateGroup(CMidiMeasure*)
{
    const CArpeggioChunk* pArpeggio = GetCorrespondingScoreArpeggio();
    // Only the topmost group of a chain acts, for the whole chain.
    if (!pArpeggio || GetUpArpeggio())
        return;
    std::vector<CMidiNote*> notes;
    GetAllNotes(notes);
    std::stable_sort(notes.begin(), notes.end(), MidiNoteByPitchSorter());
    std::vector<ArticulationPlayback::ChordNote> chord;
    chord.reserve(notes.size());
    for (const CMidiNote* pNote : notes)
        chord.push_back({pNote->GetAbsTime(), ArticulationEndOf(pNote), pNote->GetPitch()});
    const auto starts = ArticulationPlayback::ArpeggioStarts(chord, pArpeggio->GetDurationProperty(),
                                                             pArpeggio->GetType() == kArpeggioDown);
    for (const ArticulationPlayback::SpreadStart& start : starts) {
        CMidiNote* pNote = notes[start.index];
        CMidiMeasure* pMeasure = pNote->GetMeasure();
        CMidiTrack* pTrack = pMeasure ? pMeasure->GetTrack() : nullptr;
        if (!pTrack || pNote->GetPrevTiedNote() || !pNote->ApplyGroup(this))
            continue;
        const int64_t nLength = chord[start.index].end - start.start;
        if (nLength <= 0)
            continue;
        const int64_t nDisplayTime = pNote->GetDisplayTime();
        const int64_t nDisplayLength = pNote->GetDisplayDuration();
        CMidiNote* pNext = pNote->GetNextTiedNote();
        // The move leaves the tie chain alone: it is linked again afterwards.
        pNote->SetNextTiedNote(nullptr);
        pTrack->MoveNote(pNote, start.start, nLength);
        pNote->SetNextTiedNote(pNext);
        pNote->SetDisplayTime(nDisplayTime);
        pNote->SetDisplayDuration(nDisplayLength);
    }
}

} // namespace vq
