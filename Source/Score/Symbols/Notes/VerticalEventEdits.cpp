// What changes the contents of a vertical event: its voice slots, its stems as a group, its
// lyric lines, its grace kind, its removal, its moves along the measure and its paste.

#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Chunks/ChunkCreation.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/AccidentalPassBatch.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Model/Selection/MarkRemoval.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpVoiceAtoms.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/MidiPitchesList.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Notes/VerticalEventOrganizer.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Time/VoiceTracer.h"

#include <algorithm>
#include <cstdlib>

namespace vq {

namespace {

// "Delete vertical event"
constexpr uint32_t kDeleteVerticalEventName = 44044;
// Raising a drawing priority by this keeps it apart from the voices' own 1 to 4.
constexpr uint8_t kPriorityStep = 4;

// Ids come from the operator when there is one, otherwise from the generator of the measure's
// system manager. 0 means that no generator could be reached; the callers here take it as failure
// and create nothing.
uint32_t NewChunkID(CScoreOperator* pOperator, const CMeasure* pMeasure)
{
    if (pOperator)
        return pOperator->GetNewID();
    CSystemManager* pManager = pMeasure ? pMeasure->GetSystemManager() : nullptr;
    return pManager && pManager->GetIdGenerator() ? pManager->GetIdGenerator()->GetNewID() : 0;
}

bool IsStem(const CDurationChunk* pChunk)
{
    return pChunk && pChunk->GetTag() == CStemChunk::kTag;
}

// A removal through the operator is tried first. When Remove declines by returning false, the
// chunk is taken out directly. Callers that loop over the voices walk a copy of m_voices, because
// this call can empty a slot under them.
void DeleteDurationChunk(CScoreOperator* pOperator, CDurationChunk* pChunk)
{
    if (!pChunk->Remove(pOperator, nullptr))
        pChunk->RemoveSelf(true);
}

// Whether the chunk shares a beam with a chunk of the event.
bool SharesBeamWith(const CDurationChunk* pChunk, const CVerticalEventChunk* pVE)
{
    const CBeamChunkData* pBeam = pChunk->GetBeam();
    // Without this exit two unbeamed chunks would count as sharing a beam, since their null beam
    // pointers compare equal.
    if (!pBeam)
        return false;
    for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
        const CDurationChunk* pOther = pVE->GetVoiceChunk(slot);
        if (pOther && pOther->GetBeam() == pBeam)
            return true;
    }
    return false;
}

// Whether a beam or a tie binds a note of the event to its neighbours: such an event is never
// merged into another.
bool HasBeamOrTie(const CVerticalEventChunk* pVE)
{
    for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
        const CDurationChunk* pChunk = pVE->GetVoiceChunk(slot);
        if (!pChunk)
            continue;
        if (pChunk->GetBeam())
            return true;
        // Only ordinary stems are searched for ties; a rest or any other kind of chunk counts here
        // through its beam alone.
        if (!IsStem(pChunk))
            continue;
        const auto& notes = static_cast<const CStemChunk*>(pChunk)->GetNotes();
        if (std::any_of(notes.begin(), notes.end(), [](const CNoteChunk* p) { return p->GetTie(0) || p->GetTie(1); }))
            return true;
    }
    return false;
}

// A span whose first stem is the chunk follows the chunk's voice when it has a voice of its own.
template <typename Span>
void FollowFirstStem(Span* pSpan, const CDurationChunk* pChunk)
{
    // The test on the front stem keeps a span that merely passes through or ends at this chunk in
    // its old voice. A span voice of -1 means it has none of its own and stays so.
    if (pSpan && !pSpan->GetStems().empty() && pSpan->GetStems().front() == pChunk && pSpan->GetVoice() != -1
        && pSpan->GetVoice() != pChunk->GetVoice())
        pSpan->SetVoiceDirect(pChunk->GetVoice());
}

// Moves the chunk into another event: its own slot when free there, else the first free one.
bool ChangeVe(CScoreOperator* pOperator, CDurationChunk* pChunk, CVerticalEventChunk* pTarget)
{
    int voice = pChunk->GetVoice();
    // A chunk of voice 2 keeps slot 2 if the target has it empty; if it is taken, FindFreeVoice
    // picks another. When no slot is left the function returns false before anything has changed.
    if (voice < 0 || pTarget->GetVoiceChunk(voice))
        voice = pTarget->FindFreeVoice();
    if (voice < 0)
        return false;
    // The atom is used when both ends stand in a measure. A chunk or target outside any measure
    // takes the direct steps below even with an undo history.
    if (RecordsAtoms(pOperator) && pChunk->GetParentMeasure() && pTarget->GetMeasure())
        return RecordAtom(*pOperator, std::make_unique<COpDurationChunkChangeVe>(pChunk, pTarget, voice));
    // The chunk has to leave its old event before it takes the new slot number, and it needs that
    // number before insertion. It is detached here and not destroyed, as the next two lines go on
    // using it.
    pChunk->RemoveSelf(false);
    pChunk->SetVoice(voice);
    return pChunk->InsertSelfToVE(pTarget);
}

CVerticalEventChunk* CreateEvent(CScoreOperator* pOperator, CMeasure* pMeasure, int32_t nPosition)
{
    // The id is fetched before either road is chosen, so a failure here leaves the measure as it
    // was. Callers have to expect null.
    const uint32_t id = NewChunkID(pOperator, pMeasure);
    if (id == 0)
        return nullptr;
    // With an undo history the event comes from its insertion atom, so that undo takes it away
    // by id with what was put into it.
    if (RecordsAtoms(pOperator))
        return dynamic_cast<CVerticalEventChunk*>(
            RecordChunkInsertion(*pOperator, pMeasure, CVerticalEventChunk::kTag, nPosition, id, 0, false));
    auto* pVE = new CVerticalEventChunk(id);
    // The position is set before insertion, so the measure receives the event with its place
    // already known.
    pVE->SetLogicalPos(nPosition);
    pMeasure->InsertChunk(pVE);
    return pVE;
}

// With an undo history the copy is made by its atoms, value by value, so that redo builds the
// same chunk and notes again; the direct road below fills them in place.
bool RecordChunkCopy(CScoreOperator& scoreOperator, const CDurationChunk* pSource, CVerticalEventChunk* pTarget,
                     int nSlot, std::map<uint32_t, CScoreObject*>* pMap)
{
    // Returns false when the source is neither a rest nor a stem, or when its copy could not be
    // created. pNewStem stays null for a rest, which later ends the function before the notes.
    CDurationChunk* pCopy = nullptr;
    const auto* pStem = dynamic_cast<const CStemChunk*>(pSource);
    CStemChunk* pNewStem = nullptr;
    if (const auto* pRest = dynamic_cast<const CRestChunk*>(pSource)) {
        CRestChunk* pNew = CRestChunk::Create(&scoreOperator, pTarget, nSlot, pRest->GetDuration());
        if (pNew)
            pNew->SetBasePitch(&scoreOperator, pRest->GetBasePitch());
        pCopy = pNew;
    } else if (pStem) {
        pNewStem = CStemChunk::Create(&scoreOperator, pTarget, nSlot, pStem->GetDuration());
        if (pNewStem) {
            pNewStem->SetHeight(&scoreOperator, pStem->GetOwnHeight());
            pNewStem->SetArticulation(&scoreOperator, pStem->GetArticulation());
        }
        pCopy = pNewStem;
    }
    if (!pCopy)
        return false;
    // These values go through the operator one by one, after creation, so each becomes a step of
    // its own in the history.
    for (int param :
         {kStemParamDots, kStemParamDrawPriority, kStemParamFermata, kStemParamFermataValue, kStemParamHalfBeam})
        pCopy->SetParam(&scoreOperator, param, pSource->GetParam(param));
    RecordAtom(scoreOperator, std::make_unique<COpDurationChunkPermanentVoice>(pCopy, 0, pSource->GetPermanentVoice()));
    pCopy->SetHidden(&scoreOperator, pSource->IsHidden());
    pCopy->SetHorizontalOffset(pSource->GetHorizontalOffset());
    // The source id leads to the copy, so whoever pastes spans afterwards can find the new ends of
    // each. The map is optional.
    if (pMap)
        (*pMap)[pSource->GetID()] = pCopy;
    // A rest is complete at this point; what follows concerns the notes of a chord.
    if (!pNewStem)
        return true;
    for (const CNoteChunk* pNote : pStem->GetNotes()) {
        CNoteChunk* pNoteCopy = CNoteChunk::Create(&scoreOperator, pNewStem,
                                                   static_cast<uint32_t>(pNote->GetParam(CNoteChunk::kParamPitch)));
        // A note that cannot be made ends the loop, but the chord keeps the notes copied so far
        // and the function still reports success.
        if (!pNoteCopy)
            break;
        // Pitch is left out of this list because Create has already received it.
        for (int param : {CNoteChunk::kParamAccidental, CNoteChunk::kParamBaseVelocity, CNoteChunk::kParamNotehead})
            pNoteCopy->SetParam(&scoreOperator, param, pNote->GetParam(param));
        // Spans bound to notes (glissandi) find their copies by the source note's id.
        if (pMap)
            (*pMap)[pNote->GetID()] = pNoteCopy;
    }
    // Called once, after the last note, because it needs the final pitches and accidentals of the
    // whole chord.
    pNewStem->OnNotePitchAccidentalChange();
    return true;
}

// A copy of a rest or chord with new ids, in the given slot of the event.
bool PasteChunkCopy(CScoreOperator* pOperator, const CDurationChunk* pSource, CVerticalEventChunk* pTarget, int nSlot,
                    std::map<uint32_t, CScoreObject*>* pMap)
{
    // The tabulature variant answers first. Its return value says whether it took charge of the
    // source, and bPasted whether the copy succeeded, so a failed tabulature paste does not fall
    // through to the code for rests and stems.
    if (bool bPasted = false; PasteTabulatureChunkCopy(pOperator, pSource, pTarget, nSlot, pMap, bPasted))
        return bPasted;
    if (RecordsAtoms(pOperator) && pTarget->GetMeasure())
        return RecordChunkCopy(*pOperator, pSource, pTarget, nSlot, pMap);
    CMeasure* pMeasure = pTarget->GetMeasure();
    // From here on the copy is built without atoms. The id is needed by both constructors below,
    // so a missing one ends the paste before anything is allocated.
    const uint32_t id = NewChunkID(pOperator, pMeasure);
    if (id == 0)
        return false;
    CDurationChunk* pCopy = nullptr;
    if (const auto* pRest = dynamic_cast<const CRestChunk*>(pSource)) {
        auto* pNew = new CRestChunk(id, pRest->GetDuration(), pRest->GetNumDots());
        pNew->SetBasePitchDirect(pRest->GetBasePitch());
        pCopy = pNew;
    } else if (const auto* pStem = dynamic_cast<const CStemChunk*>(pSource)) {
        auto* pNew = new CStemChunk(id, pStem->GetDuration(), pStem->GetNumDots());
        pNew->SetHeightDirect(pStem->GetOwnHeight());
        pNew->SetArticulationDirect(pStem->GetArticulation());
        pCopy = pNew;
    } else {
        // Nothing has been allocated yet on this branch, so there is nothing to release.
        return false;
    }
    pCopy->SetHiddenDirect(pSource->IsHidden());
    pCopy->SetPermanentVoice(pSource->GetPermanentVoice());
    pCopy->SetHalfBeamDirection(pSource->GetHalfBeamDirection());
    pCopy->SetHorizontalOffset(pSource->GetHorizontalOffset());
    for (int param : {kStemParamDrawPriority, kStemParamFermata, kStemParamFermataValue})
        pCopy->SetParamDirect(param, pSource->GetParam(param));
    // The slot has to be set before InsertSelfToVE, the same order as in ChangeVe.
    pCopy->SetVoice(nSlot);
    // Until insertion succeeds this function owns the copy, hence the delete on failure.
    if (!pCopy->InsertSelfToVE(pTarget)) {
        delete pCopy;
        return false;
    }
    // Entered after the insertion, so that the map cannot keep a pointer to a copy deleted above.
    if (pMap)
        (*pMap)[pSource->GetID()] = pCopy;
    if (const auto* pStem = dynamic_cast<const CStemChunk*>(pSource)) {
        auto* pNew = static_cast<CStemChunk*>(pCopy);
        for (const CNoteChunk* pNote : pStem->GetNotes()) {
            const uint32_t noteID = NewChunkID(pOperator, pMeasure);
            // When ids run out the chord keeps the notes it already has, and the paste still
            // counts as done.
            if (noteID == 0)
                break;
            // The note is made on the new stem itself, so it needs no insertion or cleanup here.
            // Its values are then written directly, pitch included, unlike on the recorded road.
            CNoteChunk* pNoteCopy = pNew->CreateNote(noteID);
            for (int param : {CNoteChunk::kParamPitch, CNoteChunk::kParamAccidental, CNoteChunk::kParamBaseVelocity,
                              CNoteChunk::kParamNotehead})
                pNoteCopy->SetParamDirect(param, pNote->GetParam(param));
            pNoteCopy->SetHiddenDirect(pNote->IsHidden());
            // Spans bound to notes (glissandi) find their copies by the source note's id.
            if (pMap)
                (*pMap)[pNote->GetID()] = pNoteCopy;
        }
        // Waits until all notes have their pitch and accidental, since it works on the chord as a
        // whole.
        pNew->OnNotePitchAccidentalChange();
    }
    return true;
}

// Widths in quarters of a notehead; the widest voice decides.
int EventLeftSize(const CVerticalEventChunk* pVE)
{
    // An event without voices gives 0. CanBeMovedTo_NoArpaggioCheck turns the result into logical
    // units by multiplying with the notehead width and dividing by 4, so a size of 4 is one full
    // notehead.
    int size = 0;
    for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
        if (const CDurationChunk* pChunk = pVE->GetVoiceChunk(slot))
            size = std::max(size, pChunk->CalculateLeftSize());
    }
    return size;
}

} // namespace

// A null measure gives null. The new event is empty; its voices, grace kind and lyrics are filled
// in by later calls.
CVerticalEventChunk* CVerticalEventChunk::Create(CScoreOperator* pOperator, CMeasure* pMeasure, int32_t nPosition)
{
    return pMeasure ? CreateEvent(pOperator, pMeasure, nPosition) : nullptr;
}

// nVoice goes in as the wanted slot, negative for any free one, and comes back as the slot taken.
// A chunk that belongs to another event is moved over by its own insertion; one without an event
// is placed directly into m_voices. A false result means that the chunk was not inserted.
bool CVerticalEventChunk::InsertStem(CDurationChunk* pChunk, int& nVoice)
{
    if (!pChunk)
        return false;
    if (pChunk->GetVE() && pChunk->GetVE() != this) {
        pChunk->RemoveSelf(false);
        pChunk->SetVoice(nVoice);
        const bool bInserted = pChunk->InsertSelfToVE(this);
        // Read back from the chunk, because the insertion may have settled on another slot than
        // the one asked for.
        nVoice = pChunk->GetVoice();
        return bInserted;
    }
    const int slot = nVoice < 0 ? FindFreeVoice() : nVoice;
    // An occupied slot is refused and not overwritten, so the chunk already there is not lost. The
    // same test catches a full event, for which FindFreeVoice gives a negative slot.
    if (slot < 0 || slot >= kVoices || m_voices[static_cast<size_t>(slot)])
        return false;
    nVoice = slot;
    m_voices[static_cast<size_t>(slot)] = pChunk;
    // The array entry, the parent and the voice number describe the same fact and have to be set
    // together; other code reads the slot back from the chunk.
    pChunk->SetParentVE(this);
    pChunk->SetVoice(slot);
    ManageStemPositions();
    // The time positions depend on which voices the event holds. An event outside a measure or a
    // system has none to refresh.
    if (CMeasure* pMeasure = GetMeasure(); pMeasure && pMeasure->GetSystem())
        pMeasure->GetSystem()->SetupTimePositionsAfterChange(pMeasure);
    return true;
}

// A chunk that is not in this event is ignored, so no time positions are recalculated for nothing.
void CVerticalEventChunk::RemoveStem(CDurationChunk* pChunk)
{
    if (FindStem(pChunk) < 0)
        return;
    // Must run while the slots still show the old state, which is why it comes before the removal.
    CVerticalEventOrganizer::OrganizeBeforeChange(this);
    RemoveDurationChunk(pChunk);
    if (CMeasure* pMeasure = GetMeasure(); pMeasure && pMeasure->GetSystem())
        pMeasure->GetSystem()->SetupTimePositionsAfterChange(pMeasure);
}

// Swaps two slots: moving a chunk from 0 to 2 sends the occupant of 2 to 0, or leaves 0 empty if
// there was none. The caller must name the slot the chunk really stands in, because nOldSlot is
// overwritten without a check against pChunk.
void CVerticalEventChunk::ChangeStemVoice(CDurationChunk* pChunk, int nNewSlot, int nOldSlot)
{
    if (nNewSlot < 0 || nNewSlot >= kVoices || nOldSlot < 0 || nOldSlot >= kVoices)
        return;
    CVerticalEventOrganizer::OrganizeBeforeChange(this);
    CDurationChunk* pOccupant = m_voices[static_cast<size_t>(nNewSlot)];
    // The old slot is written before the new one, so equal slot numbers also end with the chunk in
    // its place.
    m_voices[static_cast<size_t>(nOldSlot)] = pOccupant;
    if (pOccupant)
        pOccupant->SetVoice(nOldSlot);
    m_voices[static_cast<size_t>(nNewSlot)] = pChunk;
    pChunk->SetVoice(nNewSlot);
    if (CMeasure* pMeasure = GetMeasure(); pMeasure && pMeasure->GetSystem())
        pMeasure->GetSystem()->SetupTimePositionsAfterChange(pMeasure);
}

// perm[i] names the old slot whose chunk goes to slot i, so {1, 0, 2, 3} exchanges the first two
// voices. An entry outside the range empties its slot. The entries should name each occupied slot
// exactly once, otherwise a chunk drops out of the event or appears twice.
void CVerticalEventChunk::ReorderVoices(const int perm[kVoices])
{
    CVerticalEventOrganizer::OrganizeBeforeChange(this);
    // The copy is needed because the loop overwrites its own source: with {1, 0, 2, 3} slot 0 is
    // replaced before slot 1 asks for its old content.
    std::array<CDurationChunk*, kVoices> old = m_voices;
    for (int i = 0; i < kVoices; ++i) {
        const int from = perm[i];
        m_voices[static_cast<size_t>(i)] = (from >= 0 && from < kVoices) ? old[static_cast<size_t>(from)] : nullptr;
        if (m_voices[static_cast<size_t>(i)])
            m_voices[static_cast<size_t>(i)]->SetVoice(i);
    }
    if (CMeasure* pMeasure = GetMeasure(); pMeasure && pMeasure->GetSystem())
        pMeasure->GetSystem()->SetupTimePositionsAfterChange(pMeasure);
}

// Asks the voice tracer for the permutation, applies it, and then brings tuplets, slurs and beams
// into line with the new voices. The beam step runs even when the permutation changes nothing.
void CVerticalEventChunk::ReorderVoices(CScoreOperator* pOperator, bool bMoveSpans)
{
    int perm[kVoices];
    CVoiceTracer().ReorderVoices(this, perm);
    // An identity permutation is neither recorded nor applied, so it leaves no empty step in the
    // undo history.
    const bool bIdentity = perm[0] == 0 && perm[1] == 1 && perm[2] == 2 && perm[3] == 3;
    if (!bIdentity && RecordsAtoms(pOperator) && GetMeasure()) {
        COpVeReorderVoices::Permutation permutation{};
        std::copy(perm, perm + kVoices, permutation.begin());
        RecordAtom(*pOperator, std::make_unique<COpVeReorderVoices>(this, permutation));
    } else if (!bIdentity) {
        ReorderVoices(perm);
    }
    // Runs after the reordering because FollowFirstStem compares a span's voice with the voice its
    // chunk has now.
    if (!bIdentity && bMoveSpans) {
        for (CDurationChunk* pChunk : m_voices) {
            if (!pChunk)
                continue;
            for (size_t n = 0; n < pChunk->GetNumTuplets(); ++n)
                FollowFirstStem(pChunk->GetTuplet(n), pChunk);
            if (IsStem(pChunk)) {
                const auto* pStem = static_cast<const CStemChunk*>(pChunk);
                for (size_t n = 0; n < pStem->GetNumSlurs(); ++n)
                    FollowFirstStem(pStem->GetSlur(n), pChunk);
            }
        }
    }
    // A beam keeps its stems in one voice: the voice its stem in this event now has.
    for (CDurationChunk* pChunk : std::array<CDurationChunk*, kVoices>(m_voices)) {
        const CBeamChunkData* pBeam = IsStem(pChunk) ? pChunk->GetBeam() : nullptr;
        // A beam that already agrees with its stem needs no work, which also spares the pass over
        // its members.
        if (!pBeam || pBeam->GetVoice() == pChunk->GetVoice())
            continue;
        const int voice = pChunk->GetVoice();
        // The stems are walked on a copy, since changing a member's voice can alter the beam while
        // the loop runs.
        for (CDurationChunk* pMember : std::vector<CDurationChunk*>(pBeam->GetStems())) {
            CVerticalEventChunk* pVE = pMember->GetVE();
            // Members may stand in other events, so the measure is checked for each member's own
            // event and not for this one.
            if (pVE && pMember->GetVoice() != voice)
                RecordOrApply<COpDurationChunkVoice>(pOperator, pVE->GetMeasure() != nullptr, pMember, 0, voice);
        }
    }
}

// Gives the chunk in slot nVoice that number as its permanent voice and resets contradicting ones
// to -1. With nVoice 1, a chunk in slot 2 marked as 3 is reset, while one in slot 2 marked as 2
// keeps its mark.
void CVerticalEventChunk::SetPermanentVoice(CScoreOperator* pOperator, int nVoice)
{
    const bool bPlaced = GetMeasure() != nullptr;
    for (int slot = 0; slot < kVoices; ++slot) {
        CDurationChunk* pChunk = m_voices[static_cast<size_t>(slot)];
        if (!pChunk)
            continue;
        if (slot == nVoice)
            RecordOrApply<COpDurationChunkPermanentVoice>(pOperator, bPlaced, pChunk, 0, nVoice);
        else if (pChunk->GetPermanentVoice() != -1 && pChunk->GetPermanentVoice() != slot)
            RecordOrApply<COpDurationChunkPermanentVoice>(pOperator, bPlaced, pChunk, 0, -1);
    }
}

// Closes gaps while keeping the order: {empty, A, empty, B} becomes {A, B, empty, empty}. Only the
// array is rearranged; the chunks' own voice numbers are not written here.
void CVerticalEventChunk::CompressStems()
{
    std::stable_partition(m_voices.begin(), m_voices.end(), [](const CDurationChunk* p) { return p != nullptr; });
}

// Joins stems of equal duration into the one in the lowest slot. If slots 0 and 2 match and slot 1
// differs, the notes of slot 2 go to slot 0 and slot 1 stays. Afterwards used[i] is set to 1 for
// each slot still occupied. Entries are not cleared, so one array can collect the slots of several
// events.
void CVerticalEventChunk::AutoJoinVoices(CScoreOperator* pOperator, int used[kVoices])
{
    for (int i = 0; i < kVoices; ++i) {
        auto* pStem = dynamic_cast<CStemChunk*>(m_voices[static_cast<size_t>(i)]);
        if (!IsStem(pStem))
            continue;
        for (int j = i + 1; j < kVoices; ++j) {
            auto* pOther = dynamic_cast<CStemChunk*>(m_voices[static_cast<size_t>(j)]);
            if (!IsStem(pOther) || pOther->GetLogTimeDur(true) != pStem->GetLogTimeDur(true))
                continue;
            // The notes must be cloned before the next line deletes the stem they are read from.
            pStem->CloneNotesFrom(pOperator, pOther);
            DeleteDurationChunk(pOperator, pOther);
        }
    }
    for (int i = 0; i < kVoices; ++i) {
        if (m_voices[static_cast<size_t>(i)])
            used[i] = 1;
    }
}

// Two conditions: the voices must fit together, so 3 and 2 are refused with four slots, and no
// beam may have members in both events, since these would then stand at the same time.
bool CVerticalEventChunk::CanBeJoinedWith(const CVerticalEventChunk* pOther) const
{
    if (GetVoicesCount(false) + pOther->GetVoicesCount(false) > kVoices)
        return false;
    return std::none_of(m_voices.begin(), m_voices.end(),
                        [pOther](const CDurationChunk* p) { return p && SharesBeamWith(p, pOther); });
}

void CVerticalEventChunk::MoveSelectedTo(CScoreOperator* pOperator, CVerticalEventChunk* pTarget)
{
    // Walks a copy, because ChangeVe empties slots of this event along the way.
    for (CDurationChunk* pChunk : std::array<CDurationChunk*, kVoices>(m_voices)) {
        if (!pChunk || !pChunk->IsSelected())
            continue;
        // Once the target is full, the remaining selected chunks stay here and stay selected.
        if (pTarget->FindFreeVoice() < 0)
            return;
        pChunk->Unselect();
        // Drawing order is ascending, so a chunk of priority 2 becomes 6 and sorts behind the
        // target's voices that still have 1 to 4.
        pChunk->SetDrawPriority(pOperator, static_cast<uint8_t>(pChunk->GetDrawPriority() + kPriorityStep));
        if (!SharesBeamWith(pChunk, pTarget))
            ChangeVe(pOperator, pChunk, pTarget);
    }
}

// Moves what it can and may leave chunks behind, either because the target is full or because a
// beam joins both events. Callers have to check HasStems afterwards before they treat this event
// as empty.
void CVerticalEventChunk::MoveAllTo(CScoreOperator* pOperator, CVerticalEventChunk* pTarget)
{
    for (CDurationChunk* pChunk : std::array<CDurationChunk*, kVoices>(m_voices)) {
        if (!pChunk)
            continue;
        if (pTarget->FindFreeVoice() < 0)
            return;
        for (int slot = 0; slot < kVoices; ++slot) {
            CDurationChunk* pOther = pTarget->GetVoiceChunk(slot);
            if (!pOther || pOther->GetDrawPriority() != pChunk->GetDrawPriority())
                continue;
            // Two voices with the same priority need a distinct order. If the target's stem points
            // up and the arriving one down, the target's chunk is raised; in the other cases the
            // arriving one is. With both at 1, the raised one becomes 5.
            CDurationChunk* pRaised = (!pOther->IsStemDown() && pChunk->IsStemDown()) ? pOther : pChunk;
            pRaised->SetDrawPriority(pOperator, static_cast<uint8_t>(pRaised->GetDrawPriority() + kPriorityStep));
            // One clash is resolved per arriving chunk; the search stops at the first match.
            break;
        }
        if (SharesBeamWith(pChunk, pTarget))
            continue;
        // The target's chunk in the same slot is offered for a tabulature merge first. The
        // ordinary move follows only if that declines, so a merged chunk is not moved a second
        // time.
        if (!MergeTabulatureStems(pOperator, pChunk, pTarget->GetVoiceChunk(FindStem(pChunk))))
            ChangeVe(pOperator, pChunk, pTarget);
    }
}

// Gives each selected voice an event of its own, spread around the present position between the
// neighbouring events. The measure's start and end stand in for a missing neighbour.
void CVerticalEventChunk::UnconnectSelected(CScoreOperator* pOperator)
{
    CMeasure* pMeasure = GetMeasure();
    if (!pMeasure)
        return;
    const CVerticalEventChunk* pPrev = GetPrevVE(false);
    const CVerticalEventChunk* pNext = GetNextVE(false);
    const int32_t a = pPrev ? pPrev->GetLogicalPos() : 0;
    const int32_t b = pNext ? pNext->GetLogicalPos() : CMeasureChunk::kMeasureEnd;
    const int32_t x = GetLogicalPos();
    // The range runs from a third of the way back to the previous event to a third of the way on
    // to the next. With neighbours at 0 and 900 and this event at 300, lo is 200 and span 300, so
    // three voices get 200, 300 and 400.
    const int32_t lo = (a + 2 * x) / 3;
    const int32_t span = (b + 2 * x) / 3 - lo;
    int order[kVoices];
    const int n = GetVoiceDrawingOrder(order);
    // The chunks are noted down before the loop, because each ChangeVe empties a slot and the slot
    // numbers in order would then lead to null.
    std::array<CDurationChunk*, kVoices> listed{};
    for (int k = 0; k < n; ++k)
        listed[static_cast<size_t>(k)] = m_voices[static_cast<size_t>(order[k])];
    for (int k = 0; k < n; ++k) {
        CDurationChunk* pChunk = listed[static_cast<size_t>(k)];
        if (!pChunk->IsSelected())
            continue;
        // k counts unselected voices too, so they leave a gap in the spacing. The division cannot
        // meet zero, as the loop does not run when n is 0.
        CVerticalEventChunk* pNew = CreateEvent(pOperator, pMeasure, lo + (k * span) / n);
        // Voices already moved out stay in their new events when a later event cannot be created.
        if (!pNew)
            return;
        ChangeVe(pOperator, pChunk, pNew);
        // Each moves to its own place again so that attached spans follow.
        MoveTo(pOperator, GetLogicalPos());
        pNew->MoveTo(pOperator, pNew->GetLogicalPos());
        MoveTo(pOperator, GetLogicalPos());
    }
}

// Exchanges drawing priorities, not slots, between the first two selected voices in slot order.
// Further selected voices are ignored, and with fewer than two nothing happens.
void CVerticalEventChunk::SwapStems(CScoreOperator* pOperator)
{
    CDurationChunk* pFirst = nullptr;
    CDurationChunk* pSecond = nullptr;
    for (CDurationChunk* pChunk : m_voices) {
        if (!pChunk || !pChunk->IsSelected())
            continue;
        (pFirst ? pSecond : pFirst) = pChunk;
        if (pSecond)
            break;
    }
    if (!pSecond)
        return;
    // Both values are read first, since the first assignment would otherwise destroy the one the
    // second needs.
    const uint8_t first = pFirst->GetDrawPriority();
    const uint8_t second = pSecond->GetDrawPriority();
    if (first != second) {
        pFirst->SetDrawPriority(pOperator, second);
        pSecond->SetDrawPriority(pOperator, first);
    } else {
        // Swapping equal priorities would have no effect, so the first chunk is raised instead:
        // two voices at 1 become 5 and 1.
        pFirst->SetDrawPriority(pOperator, static_cast<uint8_t>(first + kPriorityStep));
    }
    // The stem positions follow from the priorities and have to be worked out again after either
    // branch.
    ManageStemPositions();
}

// A tag of 0 accepts a selected chunk of any kind.
bool CVerticalEventChunk::HasSelected(unsigned int nTag) const
{
    return std::any_of(m_voices.begin(), m_voices.end(), [nTag](const CDurationChunk* p) {
        return p && p->IsSelected() && (nTag == 0 || p->GetTag() == nTag);
    });
}

void CVerticalEventChunk::DeleteSelected(CScoreOperator* pOperator)
{
    // Deletion empties slots, so the loop uses a copy of the array.
    for (CDurationChunk* pChunk : std::array<CDurationChunk*, kVoices>(m_voices)) {
        if (pChunk && pChunk->IsSelected())
            DeleteDurationChunk(pOperator, pChunk);
    }
    if (GetArpeggio() && GetArpeggio()->IsSelected())
        GetArpeggio()->Remove(pOperator, nullptr);
    // An event left without stems goes as well, together with its lyrics and whatever arpeggio it
    // still has. The caller must not count on the event being in its measure afterwards.
    if (!HasStems())
        Remove(pOperator, nullptr);
}

// Unlike DeleteSelected, this leaves the event in place even if it ends up without voices.
void CVerticalEventChunk::RemoveIncompleteSymbols(CScoreOperator* pOperator)
{
    for (CDurationChunk* pChunk : std::array<CDurationChunk*, kVoices>(m_voices)) {
        if (pChunk && !pChunk->IsComplete())
            DeleteDurationChunk(pOperator, pChunk);
    }
}

// Empties the event from the inside out: first the voices, then the arpeggio, and the event itself
// last. The staff rectangle is not used, and the result is true in every case.
bool CVerticalEventChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    for (CDurationChunk* pChunk : std::array<CDurationChunk*, kVoices>(m_voices)) {
        if (pChunk)
            DeleteDurationChunk(pOperator, pChunk);
    }
    // Undo gives back the grace kind and every syllable through these records.
    const auto recordState = [this, pOperator] {
        SetGrace(pOperator, kGraceNone);
        for (uint32_t line = 0; line < m_lyrics.size(); ++line)
            SetLyricLine(pOperator, line, m_lyrics[line]);
    };
    // The chain goes first, through its own steps, so that undo links it again.
    if (GetArpeggio())
        GetArpeggio()->Remove(pOperator, nullptr);
    // The lambda is passed on and not called here, so RemoveMark decides when the grace kind and
    // lyrics are recorded.
    RemoveMark(this, pOperator, kDeleteVerticalEventName, recordState);
    return true;
}

// The measure test passed along is the same condition that guards the other atoms: an event
// outside a measure is changed directly.
void CVerticalEventChunk::SetGrace(CScoreOperator* pOperator, GraceType nType)
{
    RecordOrApply<COpVeGrace>(pOperator, GetMeasure() != nullptr, this, 0, static_cast<int32_t>(nType));
}

void CVerticalEventChunk::SetLyricLine(CScoreOperator* pOperator, uint32_t nLine, const CLyricSyllabe& syllable)
{
    // A line number above kMaxLyricLine does not fit the record and takes the direct road, as does
    // an event without a measure.
    if (RecordsAtoms(pOperator) && GetMeasure() && nLine <= kMaxLyricLine)
        RecordAtom(*pOperator, std::make_unique<COpVeLyric>(this, static_cast<int32_t>(nLine), syllable));
    else
        SetLyricLineDirect(syllable, nLine);
}

bool CVerticalEventChunk::InsertLyricLine(CScoreOperator* pOperator, uint32_t nLine)
{
    // The record counts lines in a byte: a full event would lose its last line.
    if (m_lyrics.size() > kMaxLyricLine)
        return false;
    // Copies from the end towards nLine so that no line is overwritten before it has been moved.
    // Inserting at 1 into three lines moves 2 to 3, then 1 to 2, and finally blanks 1. If nLine is
    // at or past the end, nothing is shifted.
    for (auto i = static_cast<uint32_t>(m_lyrics.size()); i > nLine; --i)
        SetLyricLine(pOperator, i, m_lyrics[i - 1]);
    SetLyricLine(pOperator, nLine, CLyricSyllabe());
    return true;
}

void CVerticalEventChunk::RemoveLyricLine(CScoreOperator* pOperator, uint32_t nLine)
{
    if (nLine >= m_lyrics.size())
        return;
    CLyricSyllabe moving;
    for (auto c = static_cast<uint32_t>(m_lyrics.size()); c-- > nLine;) {
        // Must be a copy, because the next statement overwrites the line it comes from.
        const CLyricSyllabe held = m_lyrics[c];
        SetLyricLine(pOperator, c, moving);
        moving = held;
    }
    // The loop leaves a blank line at the end, so the list is tidied once all lines are in place.
    OptimizeLyric();
}

void CVerticalEventChunk::ToCopyVoice(int nSlot, bool bClearOthers)
{
    ToCopyVoices(&nSlot, 1, bClearOthers);
}

// Marks the listed voices for copying, and the event along with them as soon as one listed slot is
// occupied. The event's own mark is not cleared here. Without bClearOthers the unlisted voices
// keep whatever mark they had.
void CVerticalEventChunk::ToCopyVoices(const int* pSlots, int nCount, bool bClearOthers)
{
    for (int slot = 0; slot < kVoices; ++slot) {
        CDurationChunk* pChunk = m_voices[static_cast<size_t>(slot)];
        if (!pChunk)
            continue;
        if (std::find(pSlots, pSlots + nCount, slot) != pSlots + nCount) {
            pChunk->ToCopy(true);
            CMeasureChunk::ToCopy(true);
        } else if (bClearOthers) {
            pChunk->ToCopy(false);
        }
    }
}

bool CVerticalEventChunk::SelectedToCopy()
{
    bool bAny = false;
    // The call stands to the left of the or on purpose: with bAny first, the evaluation would stop
    // at the first hit and later voices would not be asked to set their marks.
    for (CDurationChunk* pChunk : m_voices)
        bAny = (pChunk && pChunk->SelectedToCopy()) || bAny;
    // The event follows its voices in both directions, so an old mark is cleared when nothing is
    // selected.
    CMeasureChunk::ToCopy(bAny);
    return bAny;
}

void CVerticalEventChunk::UnhighlightAll()
{
    Unhighlight();
    for (CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            pChunk->Unhighlight();
    }
    if (GetArpeggio())
        GetArpeggio()->Unhighlight();
}

void CVerticalEventChunk::StoreMidiPitches()
{
    for (CDurationChunk* pChunk : m_voices) {
        // The two casts are tested separately, because ordinary and tabulature stems keep their
        // notes in different ways.
        if (auto* pStem = dynamic_cast<CStemChunk*>(pChunk)) {
            for (CNoteChunk* pNote : pStem->GetNotes())
                pNote->StoreMidiPitch();
        }
        if (auto* pTab = dynamic_cast<CTabulatureStemChunk*>(pChunk))
            pTab->StoreMidiPitches();
    }
}

// Gathers the notes of all voices into one list owned by the caller. The list keeps plain pointers
// to the notes, so it is meant for use while they exist.
std::unique_ptr<MidiPitchesList> CVerticalEventChunk::GenerateMidiPitchesList() const
{
    auto pList = std::make_unique<MidiPitchesList>();
    for (CDurationChunk* pChunk : m_voices) {
        if (!pChunk)
            continue;
        std::vector<CNoteBaseChunk*> notes;
        if (const auto* pStem = dynamic_cast<const CStemChunk*>(pChunk))
            notes.assign(pStem->GetNotes().begin(), pStem->GetNotes().end());
        else
            pChunk->AddTabulatureNotes(notes);
        for (CNoteBaseChunk* pNote : notes)
            pList->Add(pNote);
    }
    // Sorted once at the end, so that the order runs across the voices and not within each.
    pList->Sort();
    return pList;
}

// Appends to the list without clearing it, so a caller can collect several events. Voices other
// than ordinary stems contribute nothing.
void CVerticalEventChunk::CreateNoteMidiPitchList(std::vector<NoteMidiPitch>& list) const
{
    for (const CDurationChunk* pChunk : m_voices) {
        if (!IsStem(pChunk))
            continue;
        for (CNoteChunk* pNote : static_cast<const CStemChunk*>(pChunk)->GetNotes())
            list.push_back({pNote, pNote->GetMidiPitch(false)});
    }
}

void CVerticalEventChunk::HalfBeamDirection(CScoreOperator* pOperator)
{
    for (CDurationChunk* pChunk : m_voices) {
        if (IsStem(pChunk) && pChunk->IsSelected())
            static_cast<CStemChunk*>(pChunk)->ChangeHalfBeamDirection(pOperator);
    }
}

void CVerticalEventChunk::DeleteSelectedArticulations(CScoreOperator* pOperator)
{
    for (CDurationChunk* pChunk : m_voices) {
        if (!IsStem(pChunk) || !pChunk->IsSelected())
            continue;
        auto* pStem = static_cast<CStemChunk*>(pChunk);
        pStem->SetArticulation(pOperator, CStemArticulation());
        // Slot 0 is asked again each time because the remaining slurs move up when one is removed.
        // The break matters: if Remove fails, slot 0 keeps its slur and the loop would not end.
        while (CSlurChunkData* pSlur = pStem->GetSlur(0)) {
            if (!pSlur->Remove(pOperator, nullptr))
                break;
        }
    }
}

// nType is cast without a range check, so the caller has to pass a valid ArticulationType value.
void CVerticalEventChunk::InsertArticulationToSelectedStems(CScoreOperator* pOperator, int nType, bool bAbove)
{
    for (CDurationChunk* pChunk : m_voices) {
        if (IsStem(pChunk) && pChunk->IsSelected())
            static_cast<CStemChunk*>(pChunk)->InsertArticulation(pOperator, static_cast<ArticulationType>(nType),
                                                                 bAbove);
    }
}

// Reaches every ordinary stem, selected or not, and leaves it to the stem to apply pModel.
// SetNoteheadsInSelected uses the same stem method with a null model.
void CVerticalEventChunk::MassSetNoteheads(CScoreOperator* pOperator, const CNoteChunk* pModel, uint8_t nNotehead)
{
    for (CDurationChunk* pChunk : m_voices) {
        if (IsStem(pChunk))
            static_cast<CStemChunk*>(pChunk)->MassSetNoteheads(pOperator, pModel, nNotehead);
    }
}

void CVerticalEventChunk::SetNoteheadsInSelected(CScoreOperator* pOperator, uint8_t nNotehead)
{
    for (CDurationChunk* pChunk : m_voices) {
        if (IsStem(pChunk) && pChunk->IsSelected())
            static_cast<CStemChunk*>(pChunk)->MassSetNoteheads(pOperator, nullptr, nNotehead);
    }
}

void CVerticalEventChunk::MassPitchChange(CScoreOperator* pOperator, int nSteps, int nStaffShift)
{
    // Rests and tablature stems move themselves where they are built.
    for (CDurationChunk* pChunk : m_voices) {
        if (IsStem(pChunk) && pChunk->IsSelected())
            static_cast<CStemChunk*>(pChunk)->MassPitchChange(pOperator, nSteps, nStaffShift);
    }
}

// Renews clefs and accidentals in the event's own measure and in the measures its visiting parts
// above and below stand in, as a changed pitch can alter accidentals there too.
void CVerticalEventChunk::OnChangeAccidentalPitch()
{
    CMeasure* pMeasure = GetMeasure();
    if (!pMeasure)
        return;
    // When a batch accepts the measure, the pass is left to it; otherwise it runs at once. This
    // keeps a series of changes from repeating the whole pass for each of them.
    if (!CAccidentalPassBatch::Owe(pMeasure))
        pMeasure->SetupClefAndSignaturesinVEs();
    for (CVisitingVe* pVisiting : {GetVisitingUp(), GetVisitingDown()}) {
        auto* pThere = pVisiting ? dynamic_cast<CMeasure*>(pVisiting->GetParentMeasureObject()) : nullptr;
        // The own measure is skipped because it has already been dealt with above.
        if (pThere && pThere != pMeasure && !CAccidentalPassBatch::Owe(pThere))
            pThere->SetupClefAndSignaturesinVEs();
    }
}

bool CVerticalEventChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                                unsigned int nModifiers)
{
    // Palette commands that a time slot itself takes.
    constexpr unsigned int kRitenuto = 16526;
    constexpr unsigned int kAccelerando = 16527;
    constexpr unsigned int kDecelerando = 16552;
    constexpr unsigned int kLyric = 16530;
    constexpr unsigned int kNoteBreve = 16400;
    constexpr unsigned int kNoteEighth = 16404;
    constexpr unsigned int kNoteThirtySecond = 16406;
    constexpr unsigned int kNoteShortest = 16408;
    constexpr unsigned int kRestBreve = 16422;
    constexpr unsigned int kRestShortest = 16430;
    constexpr unsigned int kOtherFlags = 0x1000 | 0x2000;
    if (nModifiers & ToolFlags::kForceModifier)
        return false;
    // Without the insert flag the command becomes 0, which matches none of the ranges below, so
    // only the flag test at the end can still accept.
    const unsigned int command = (nToolFlags & ToolFlags::kInsert) ? nCommand : 0;
    const bool bRoom = GetVoicesCount(false) < kVoices;
    const bool bGrace = GetGraceType() != kGraceNone;
    if (command == kRitenuto || command == kAccelerando || command == kDecelerando)
        return true;
    if (command == kLyric) {
        const CMeasure* pMeasure = GetMeasure();
        // Grace events and measures of an ossia take no lyrics; an event without a measure is not
        // held back by the second condition.
        return !bGrace && !(pMeasure && pMeasure->IsOssia());
    }
    const bool bRest = command >= kRestBreve && command <= kRestShortest;
    if (bGrace) {
        // A grace event accepts notes from 16404 to 16406 while a slot is free. A longer or
        // shorter note, such as 16402, is not decided here and goes on to the final flag test,
        // whereas a rest is refused outright.
        if (command >= kNoteEighth && command <= kNoteThirtySecond)
            return bRoom;
        if (bRest)
            return false;
    } else if ((command >= kNoteBreve && command <= kNoteShortest) || bRest) {
        return bRoom;
    }
    return (nToolFlags & kOtherFlags) != 0;
}

// True if the event and its whole arpeggio chain can stand at nPosition. Otherwise pCorrected,
// when given, receives a place that suits both, or the present position if none was found.
bool CVerticalEventChunk::CanBeMovedTo(int nPosition, int* pCorrected)
{
    const bool bOwn = CanBeMovedTo_NoArpaggioCheck(nPosition, pCorrected);
    if (!GetArpeggio())
        return bOwn;
    // The whole arpeggio chain must have room as well.
    if (bOwn && GetArpeggio()->CanBeMovedTo(nPosition, true, true))
        return true;
    if (pCorrected) {
        // The first call has already written its own correction to *pCorrected. That value is kept
        // if the chain fits there too. When the event itself had room and the chain blocked the
        // move, there is no better proposal and the event stays where it is.
        const bool bKeep = !bOwn && GetArpeggio()->CanBeMovedTo(*pCorrected, true, true);
        if (!bKeep)
            *pCorrected = GetLogicalPos();
    }
    return false;
}

// Checks the room between the neighbouring events and clefs. pCorrected may be null; otherwise it
// receives the requested position, pulled back as far as the neighbours demand. The answer is
// false as soon as anything had to be corrected.
bool CVerticalEventChunk::CanBeMovedTo_NoArpaggioCheck(int nPosition, int* pCorrected) const
{
    const CMeasure* pMeasure = GetMeasure();
    const int32_t n = pMeasure ? pMeasure->GetNoteheadWidthInLogicalUnits_Current() : 0;
    // The basic gap is one and a quarter noteheads, 50 units for a width of 40. The minimum of 1
    // keeps events apart even when there is no measure to give a width.
    const int32_t g = std::max(1, n + n / 4);
    const int32_t current = GetLogicalPos();
    // Position 0 and below are refused, with 1 as the corrected value to start from.
    int32_t t = std::max(1, nPosition);
    bool bAnswer = nPosition > 0;
    const auto write = [pCorrected](int32_t value) {
        if (pCorrected)
            *pCorrected = value;
    };
    write(t);
    const CVerticalEventChunk* pPrev = GetPrevVE(false);
    const CVerticalEventChunk* pNext = GetNextVE(false);
    // What hangs to the left of an event needs room as well. Towards the previous event this
    // event's own left size counts, towards the next one the neighbour's. With a width of 40 and a
    // left size of 4 the gap is 50 + 40 = 90, so a previous event at 100 allows 190 at the
    // earliest.
    const int32_t gL = pPrev ? g + (EventLeftSize(this) * n) / 4 : g;
    int32_t lo = pPrev ? pPrev->GetLogicalPos() + gL : 0;
    const int32_t gR = pNext ? g + (EventLeftSize(pNext) * n) / 4 : g;
    int32_t hi = pNext ? pNext->GetLogicalPos() - gR : CMeasureChunk::kMeasureEnd;
    // If the neighbours stand too close together for both gaps, the range would be inverted.
    // Collapsing it to the present position keeps the corrections from pushing the event across a
    // neighbour's gap.
    if (hi < lo)
        lo = hi = current;
    if (t > current) {
        if (pNext && pNext->GetLogicalPos() - gR < t) {
            // lo is the floor, so that making room on the right does not break the gap on the
            // left.
            t = std::max(pNext->GetLogicalPos() - gR, lo);
            write(t);
            bAnswer = false;
        }
        const CMeasureChunk* pClef = pMeasure ? pMeasure->GetNextChunk(this, CClefChunk::kTag) : nullptr;
        // A clef at position 0 heads the measure and is no obstacle. Another clef limits the move,
        // but the correction goes back no further than the present position.
        if (pClef && pClef->GetLogicalPos() != 0 && pClef->GetLogicalPos() - gR < t) {
            t = std::max(pClef->GetLogicalPos() - gR, current);
            write(t);
            bAnswer = false;
        }
    }
    // This tests t and not nPosition: a move to the right may have been pulled back to the left of
    // the present position, and then the left side has to be checked too.
    if (t >= current)
        return bAnswer;
    if (pPrev && pPrev->GetLogicalPos() + gL > t) {
        // The mirror case, with hi as the ceiling. With the previous event at 100, a gap of 90 and
        // the event at 300, a request for 150 is corrected to 190.
        t = std::min(pPrev->GetLogicalPos() + gL, hi);
        write(t);
        bAnswer = false;
    }
    const CMeasureChunk* pClef = pMeasure ? pMeasure->GetPrevChunk(this, CClefChunk::kTag) : nullptr;
    if (pClef && pClef->GetLogicalPos() != 0 && t < pClef->GetLogicalPos() + gL) {
        bAnswer = false;
        // A clef on the left can hold the event back at its present position but does not push it
        // further right.
        write(std::min(pClef->GetLogicalPos() + gL, current));
    }
    return bAnswer;
}

// Copies the event, shifted by nOffset, into pMeasure or a later measure, and may merge the copy
// into an event already close by. The result is the event that holds the copies, which can be an
// existing one, or null if no place or id was found. pMap, when given, leads from source ids to
// the copies.
CVerticalEventChunk* CVerticalEventChunk::PasteCopyOfSelf(CMeasure* pMeasure, CScoreOperator* pOperator,
                                                          std::map<uint32_t, CScoreObject*>* pMap, int nOffset)
{
    // Added in 64 bits, so that a large offset cannot overflow.
    int64_t x = int64_t{GetLogicalPos()} + nOffset;
    // Each measure is kMeasureEnd units long here, so a position 5 units past the end becomes
    // position 5 in the next measure. A position exactly at the end stays in its measure. Running
    // out of measures gives null.
    while (pMeasure && x > CMeasureChunk::kMeasureEnd) {
        pMeasure = pMeasure->GetNextMeasure();
        x -= CMeasureChunk::kMeasureEnd;
    }
    if (!pMeasure)
        return nullptr;
    const auto position = static_cast<int32_t>(x);
    // Must be looked up before the new event exists, otherwise the search would find the new event
    // itself at distance 0.
    CVerticalEventChunk* pClosest = pMeasure->FindClosestVerticalEvent(position, 0);
    CVerticalEventChunk* pNew = CreateEvent(pOperator, pMeasure, position);
    if (!pNew)
        return nullptr;
    if (pMap)
        (*pMap)[GetID()] = pNew;
    // The grace kind is set before the comparison with pClosest below, which depends on it.
    pNew->SetGrace(pOperator, GetGraceType());
    for (int slot = 0; slot < kVoices; ++slot) {
        if (const CDurationChunk* pChunk = m_voices[static_cast<size_t>(slot)])
            PasteChunkCopy(pOperator, pChunk, pNew, slot, pMap);
    }
    if (GetArpeggio()) {
        // The arpeggio paste needs a map to work with, so a local one stands in when the caller
        // gave none.
        std::map<uint32_t, CScoreObject*> ownMap;
        GetArpeggio()->PasteCopyOfSelfToVerticalEventChunk(pNew, pOperator, pMap ? *pMap : ownMap);
    }
    for (uint32_t line = 0; line < m_lyrics.size(); ++line)
        pNew->SetLyricLine(pOperator, line, m_lyrics[line]);
    const int32_t n = pMeasure->GetNoteheadWidthInLogicalUnits_Current();
    // Grace events merge with grace events and ordinary ones with ordinary ones. In addition the
    // distance has to be less than one notehead width of the target measure.
    const bool bSameKind = pClosest && (pClosest->GetGraceType() != kGraceNone) == (pNew->GetGraceType() != kGraceNone);
    // A damaged event's logical position can lie at the end of the int range.
    if (bSameKind && !HasBeamOrTie(this) && std::abs(int64_t{pClosest->GetLogicalPos()} - position) < n) {
        pNew->MoveAllTo(pOperator, pClosest);
        // The merge can be partial, as MoveAllTo leaves behind what does not fit. The new event is
        // given up only when it is empty; otherwise both events remain and the new one is
        // returned.
        if (!pNew->HasStems()) {
            // The entry points to the event that is about to be removed, so it has to go first.
            // Entries for the moved rests, chords and notes are left in the map.
            if (pMap)
                pMap->erase(GetID());
            pNew->Remove(pOperator, nullptr);
            return pClosest;
        }
    }
    return pNew;
}

} // namespace vq
