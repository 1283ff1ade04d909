// Ties between notes: finding the note a tie reaches, and tying two notes.

#include "Score/Model/Chunks/ChunkIds.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TieDirection.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Spans/TieChunkData.h"

#include <cstdint>
#include <memory>

namespace vq {

namespace {

// A tie reaches at most into the next system, or two systems on at an x not after the note's.
constexpr int64_t kTieReach = 0x200000001;

// Gives null for a note without a parent, which MeasureOf passes on, so callers test only the
// result.
CVerticalEventChunk* EventOf(const CNoteChunk& note)
{
    const CDurationChunk* pStem = note.GetParent();
    return pStem ? pStem->GetVE() : nullptr;
}

CMeasure* MeasureOf(const CNoteChunk& note)
{
    const CVerticalEventChunk* pVE = EventOf(note);
    return pVE ? pVE->GetMeasure() : nullptr;
}

// The place of an event along its staff: the system's index above, the logical position below.
int64_t FullLogicalPos(const CVerticalEventChunk& event)
{
    const CMeasure* pMeasure = event.GetMeasure();
    const CSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    const int64_t system = pSystem ? pSystem->GetIndex() : 0;
    // The system fills the high half, so an event in a later system compares as later whatever its
    // position: system 2 at position 100 is 8589934692. The unsigned cast keeps a negative
    // position from borrowing from the system's half.
    return system * (int64_t{1} << 32) + static_cast<uint32_t>(event.GetLogicalPos());
}

// Whether another event follows on the staff, in this measure or a later one.
bool HasFollowingEvent(const CVerticalEventChunk& event)
{
    if (event.GetNextVE(false))
        return true;
    const CMeasure* pMeasure = event.GetMeasure();
    const CStaff* pStaff = pMeasure ? pMeasure->GetStaff() : nullptr;
    if (!pStaff)
        return false;
    const int own = pStaff->FindMeasure(pMeasure);
    // A negative index means the staff does not list the measure, so there is nowhere to search
    // from.
    if (own < 0)
        return false;
    for (size_t slot = static_cast<size_t>(own) + 1; slot < pStaff->GetNumMeasures(); ++slot) {
        const CMeasure* pNext = pStaff->GetMeasureRef(slot);
        if (!pNext)
            return false;
        // Measures without events are passed over, while an empty slot ends the search above.
        if (pNext->GetFirstChunk(CVerticalEventChunk::kTag))
            return true;
    }
    return false;
}

// Compares the whole position word, selector bits included, so a note at the same height but
// written on another staff does not match.
CNoteChunk* NoteAt(const CDurationChunk* pChunk, uint32_t nPosition)
{
    const auto* pStem = dynamic_cast<const CStemChunk*>(pChunk);
    if (!pStem)
        return nullptr;
    for (CNoteChunk* pNote : pStem->GetNotes()) {
        if (pNote->GetPosition() == nPosition)
            return pNote;
    }
    return nullptr;
}

} // namespace

// Looks in each voice at the next stem only, and takes the earliest note there with exactly this
// position. A voice whose next stem lacks that note drops out; its later stems are not tried.
CNoteChunk* CNoteChunk::FindTiePairCandidate() const
{
    const CVerticalEventChunk* pVE = EventOf(*this);
    const CMeasure* pMeasure = MeasureOf(*this);
    const CStaff* pStaff = pMeasure ? pMeasure->GetStaff() : nullptr;
    if (!pVE || !pStaff || !HasFollowingEvent(*pVE))
        return nullptr;
    const CDurationChunk* pStem = GetParent();
    CNoteChunk* pBest = nullptr;
    int64_t best = 0;
    // The note's own voice comes first and is met again among the four, which does no harm because
    // a later entry must be strictly earlier to win. So the own voice is preferred when places are
    // equal.
    for (int voice : {pStem->GetVoice(), 0, 1, 2, 3}) {
        if (voice < 0 || voice >= CVerticalEventChunk::kVoices)
            continue;
        CNoteChunk* pNote = NoteAt(pStaff->FindNextStemInVoice(pStem, voice), m_nPosition);
        const CVerticalEventChunk* pNoteVE = pNote ? EventOf(*pNote) : nullptr;
        if (!pNoteVE)
            continue;
        const int64_t place = FullLogicalPos(*pNoteVE);
        if (!pBest || place < best) {
            pBest = pNote;
            best = place;
        }
    }
    // Checked on the winner only: if a tie already arrives there, or it is out of reach, a later
    // candidate from another voice is not used instead.
    if (!pBest || pBest->GetTie(0) || best - FullLogicalPos(*pVE) >= kTieReach)
        return nullptr;
    return pBest;
}

// Stricter than the forward search: the partner must belong to the event directly before this one,
// while the forward search may pass over events of other voices.
CNoteChunk* CNoteChunk::FindTiePairCandidateBack() const
{
    const CVerticalEventChunk* pVE = EventOf(*this);
    const CMeasure* pMeasure = MeasureOf(*this);
    const CStaff* pStaff = pMeasure ? pMeasure->GetStaff() : nullptr;
    if (!pVE || !pStaff)
        return nullptr;
    // The event just before this one on the staff.
    const CVerticalEventChunk* pPrevVE = pVE->GetPrevVE(false);
    // Goes back over measures that have no events and takes the last event of the nearest one that
    // has some. It stops at an empty slot.
    for (int slot = pStaff->FindMeasure(pMeasure) - 1; !pPrevVE && slot >= 0; --slot) {
        const CMeasure* pPrev = pStaff->GetMeasureRef(static_cast<size_t>(slot));
        if (!pPrev)
            break;
        pPrevVE = dynamic_cast<const CVerticalEventChunk*>(pPrev->GetLastChunk(CVerticalEventChunk::kTag));
    }
    if (!pPrevVE)
        return nullptr;
    for (int voice = 0; voice < CVerticalEventChunk::kVoices; ++voice) {
        const CDurationChunk* pPrevStem = pStaff->FindPrevStemInVoice(GetParent(), voice);
        // A voice whose previous stem lies further back than that event is skipped.
        if (!pPrevStem || pPrevStem->GetVE() != pPrevVE)
            continue;
        // The first voice with a matching note decides. If that note already begins a tie the
        // answer is null, even if a higher voice has a free one.
        if (CNoteChunk* pNote = NoteAt(pPrevStem, m_nPosition))
            return pNote->GetTie(1) ? nullptr : pNote;
    }
    return nullptr;
}

bool CNoteChunk::CanInsertTie() const
{
    // Index 1 is the tie that begins at this note, index 0 the one that arrives from an earlier
    // note.
    return !GetTie(1) && FindTiePairCandidate();
}

CTieChunkData* CNoteChunk::InsertTie(CScoreOperator* pOperator, bool bHidden)
{
    // The note's own outgoing tie is not tested here; TieWith refuses if that tie already has an
    // end note.
    CNoteChunk* pCandidate = FindTiePairCandidate();
    return pCandidate ? TieWith(pOperator, pCandidate, bHidden) : nullptr;
}

CTieChunkData* CNoteChunk::InsertTie(CScoreOperator* pOperator, bool bHidden, bool bBelow)
{
    CNoteChunk* pCandidate = FindTiePairCandidate();
    return pCandidate ? TieWith(pOperator, pCandidate, bHidden, bBelow) : nullptr;
}

void CNoteChunk::DeleteTie(CScoreOperator* pOperator)
{
    if (CTieChunkData* pTie = GetTie(1))
        pTie->Remove(pOperator, nullptr);
}

CTieChunkData* CNoteChunk::TieWith(CScoreOperator* pOperator, CChunk* pOther, bool bHidden)
{
    return TieWith(pOperator, pOther, bHidden, TiesBelowByDefault(*this));
}

// Makes the tie from this note to pOther, either through recorded atoms or directly on the staff.
// Both ways must leave the same tie: same id, notes, direction and hidden state. Null means it was
// refused or could not be made.
CTieChunkData* CNoteChunk::TieWith(CScoreOperator* pOperator, CChunk* pOther, bool bHidden, bool bBelow)
{
    auto* pEnd = dynamic_cast<CNoteChunk*>(pOther);
    if (!pEnd || pEnd == this)
        return nullptr;
    // Only a tie that has its far note blocks the new one. A tie whose far note is missing gets
    // past this test and is removed below.
    if ((GetTie(1) && GetTie(1)->GetEndNote()) || (pEnd->GetTie(0) && pEnd->GetTie(0)->GetBeginNote()))
        return nullptr;
    CMeasure* pMeasure = MeasureOf(*this);
    CStaff* pStaff = pMeasure ? pMeasure->GetStaff() : nullptr;
    const uint32_t id = pStaff ? NewChunkID(pOperator, pMeasure) : 0;
    // The id is obtained before anything is changed, so a failure here leaves the loose ties in
    // place.
    if (!id)
        return nullptr;
    // A tie left with one note by recognition lets go of the end taken here.
    for (CTieChunkData* pLoose : {GetTie(1), pEnd->GetTie(0)}) {
        if (pLoose)
            pLoose->Remove(pOperator, nullptr);
    }
    if (RecordsAtoms(pOperator)) {
        // The atoms make the tie from its tag and bind its two notes, in one named step.
        pOperator->BeginOperation(kInsertTieName);
        pOperator->ExecuteAtom(std::make_unique<COpLongChunkCreate>(pStaff, CTieChunkData::kTag, id, 0));
        // The tie is fetched back from the staff by its id, as the atom is handed over and returns
        // no pointer.
        auto* pMade = dynamic_cast<CTieChunkData*>(pStaff->FindLongChunkByID(id));
        if (pMade) {
            // The direction comes before the notes, whose binding lays the arc out.
            pMade->SetProperty(pOperator, CTieChunkData::kPropertyDirection, bBelow ? 1 : 0);
            pOperator->ExecuteAtom(std::make_unique<COpLongChunkAssociate>(pMade, this));
            pOperator->ExecuteAtom(std::make_unique<COpLongChunkAssociate>(pMade, pEnd));
            // Bound first: a tie without its notes reads as hidden already.
            if (bHidden)
                pMade->SetHidden(pOperator, true);
        }
        // Reached even if the tie was not found, so the begun operation is closed in either case.
        pOperator->FinishOperation();
        return pMade;
    }
    // An operator may be present without recording atoms. It still gets the named step, but the
    // tie is built directly.
    if (pOperator)
        pOperator->BeginOperation(kInsertTieName);
    auto* pTie = new CTieChunkData(id);
    pStaff->AddLongSymbol(pTie);
    // In the tie, end 0 is the note it begins at and end 1 the note it reaches. Seen from the
    // notes the numbers are the other way round: it is tie 1 of this note and tie 0 of pEnd.
    pTie->AssociateDirect(0, this);
    pTie->AssociateDirect(1, pEnd);
    pTie->SetHiddenDirect(bHidden);
    pTie->SetPropertyDirect(CTieChunkData::kPropertyDirection, bBelow ? 1 : 0);
    if (pOperator)
        pOperator->FinishOperation();
    // Comes last, when both notes, the hidden state and the direction are in place.
    pTie->CheckMeasures();
    return pTie;
}

} // namespace vq
