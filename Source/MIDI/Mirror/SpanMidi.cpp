// The score side of the note groups that play spans and arpeggios: each symbol hands its group
// the MIDI notes of the notes it covers whenever the mirror or the symbol changes.

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Groups/MidiArticulationGroups.h"
#include "MIDI/Groups/MidiOrnamentGroups.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Spans/GlissChunkData.h"
#include "Score/Symbols/Spans/SlurChunkData.h"

#include <vector>

namespace vq {

namespace {

void SpanMidiAdd(CMidiNoteGroup& group, const CNoteBaseChunk* pNote)
{
    if (CMidiNote* pMidiNote = pNote ? pNote->GetCorrespondingMidiNote() : nullptr)
        group.InsertNote(pMidiNote);
}

// The group drops its notes, takes those of every note of the stems and marks its measures.
void SpanMidiFromStems(CMidiSyncObject* pPartner, const std::vector<CStemChunk*>& stems)
{
    auto* pGroup = dynamic_cast<CMidiNoteGroup*>(pPartner);
    if (!pGroup)
        return;
    pGroup->RemoveAllNotes();
    for (const CStemChunk* pStem : stems) {
        for (CNoteBaseChunk* pNote = pStem->GetNextNote(nullptr); pNote; pNote = pStem->GetNextNote(pNote))
            SpanMidiAdd(*pGroup, pNote);
    }
    pGroup->MarkAllForRecalculation();
}

// A stem that joins (or leaves) a span's group: the MIDI notes of its notes join (or leave) at
// once, and the stem's measure plays again.
void SpanMidiFollowStem(CMidiNoteGroup* pGroup, const CStemChunk* pStem, bool bJoin)
{
    if (!pGroup || !pStem)
        return;
    for (CNoteBaseChunk* pNote = pStem->GetNextNote(nullptr); pNote; pNote = pStem->GetNextNote(pNote)) {
        if (CMidiNote* pMidiNote = pNote->GetCorrespondingMidiNote()) {
            if (bJoin)
                pGroup->InsertNote(pMidiNote);
            else
                pGroup->RemoveNote(pMidiNote);
        }
    }
    const CMeasure* pMeasure = pStem->GetParentMeasure();
    if (CMidiMeasure* pMidiMeasure = pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr)
        pMidiMeasure->MarkForRecalculation(false);
}

} // namespace

void CSlurChunkData::FollowStemInMidi(CStemChunk* pStem, bool bJoin)
{
    SpanMidiFollowStem(pStem ? dynamic_cast<CMidiSlur*>(GetCorrespondingMidiObject()) : nullptr, pStem, bJoin);
}

void CSlurChunkData::ReassociateMidi()
{
    SpanMidiFromStems(GetCorrespondingMidiObject(), GetStems());
}

void CDynamicCommonChunkData::ReassociateMidi()
{
    SpanMidiFromStems(GetCorrespondingMidiObject(), GetStems());
}

void CDynamicCommonChunkData::FollowStemInMidi(CStemChunk* pStem, bool bJoin)
{
    SpanMidiFollowStem(pStem ? GetCorrespondingMidiCrescendo() : nullptr, pStem, bJoin);
}

CMidiCrescendo* CDynamicCommonChunkData::GetCorrespondingMidiCrescendo() const
{
    return dynamic_cast<CMidiCrescendo*>(GetCorrespondingMidiObject());
}

void CDynamicCommonChunkData::SetCorrespondingMidiCrescendo(CMidiCrescendo* pGroup)
{
    SetCorrespondingMidiObject(pGroup);
}

void CDynamicCommonChunkData::RecalculateCorrespondingMidi()
{
    if (CMidiCrescendo* pGroup = GetCorrespondingMidiCrescendo())
        pGroup->MarkAllForRecalculation();
    RecalculateAllMidi();
}

void CLongChunkData::RecalculateAllMidi()
{
    const auto* pStaff = dynamic_cast<const CStaff*>(GetStaffObject());
    if (CMidiTrack* pTrack = pStaff ? pStaff->GetCorrespondingMidiTrack() : nullptr)
        pTrack->RecalculateAll(true);
}

// The stem lists the trill, which lists the stem; the MIDI trill takes (or lets go of) the MIDI
// notes of its notes at once, so that a change of the stems plays before the mirror's next rebuild.
void CTrillChunkData::LinkStem(CStemChunk* pStem)
{
    pStem->AssociateTrill(this);
    SpanMidiFollowStem(dynamic_cast<CMidiTrill*>(GetCorrespondingMidiObject()), pStem, true);
}

void CTrillChunkData::UnlinkStem(CStemChunk* pStem)
{
    pStem->DeassociateTrill(this);
    SpanMidiFollowStem(dynamic_cast<CMidiTrill*>(GetCorrespondingMidiObject()), pStem, false);
}

void CTrillChunkData::ReassociateMidi()
{
    SpanMidiFromStems(GetCorrespondingMidiObject(), GetStems());
}

void CGlissChunkData::ReassociateMidi()
{
    auto* pGroup = dynamic_cast<CMidiNoteGroup*>(GetCorrespondingMidiObject());
    if (!pGroup)
        return;
    pGroup->RemoveAllNotes();
    SpanMidiAdd(*pGroup, GetBeginNote());
    SpanMidiAdd(*pGroup, GetEndNote());
    pGroup->MarkAllForRecalculation();
}

void CLongTremoloChunkData::ReassociateMidi()
{
    auto* pGroup = dynamic_cast<CMidiNoteGroup*>(GetCorrespondingMidiObject());
    if (!pGroup)
        return;
    pGroup->RemoveAllNotes();
    for (const CStemChunk* pStem : {GetFirstStem(), GetLastStem()})
        SpanMidiAdd(*pGroup, pStem ? pStem->GetLastNote() : nullptr);
    pGroup->MarkAllForRecalculation();
}

CMidiArpeggio* CArpeggioChunk::GetCorrespondingMidiArpeggio() const
{
    return dynamic_cast<CMidiArpeggio*>(GetCorrespondingMidiObject());
}

void CArpeggioChunk::ReassociateMidi()
{
    CMidiArpeggio* pGroup = GetCorrespondingMidiArpeggio();
    if (!pGroup) {
        // The mirror of a score gets one as soon as the arpeggio stands in a measure it mirrors.
        const CMeasure* pMeasure = m_pVE ? m_pVE->GetMeasure() : nullptr;
        if (!pMeasure || !pMeasure->GetCorrespondingMidiMeasure())
            return;
        pGroup = new CMidiArpeggio();
        pGroup->SetCorrespondingScoreArpeggio(this);
    }
    // The measures the notes leave are recalculated too.
    pGroup->MarkAllForRecalculation();
    pGroup->RemoveAllNotes();
    for (const CNoteChunk* pNote : GetTakingPartNotes())
        SpanMidiAdd(*pGroup, pNote);
    // Every group of the chain belongs to the measures of the whole chain, so that any of them
    // recalculated spreads the chord again.
    for (const CArpeggioChunk* pMember : GetChain()) {
        if (CMidiArpeggio* pMemberGroup = pMember->GetCorrespondingMidiArpeggio())
            pMemberGroup->Reassociate();
    }
    pGroup->MarkAllForRecalculation();
}

} // namespace vq
