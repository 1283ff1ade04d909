/*
 * Runs and inverts the recorded edits of chunks that stand directly in a measure. An atom names
 * its chunk by ids, so each Execute first resolves them in the score and returns false when that
 * fails. CreateInverted keeps the ids and swaps old and new values, or insertion and deletion.
 * Constructors come in pairs, one to record an edit of the live score and one to rebuild an atom
 * from stored ids. Ranks are learned while an atom runs, so an inverse made after Execute carries
 * the order among chunks at one position.
 */
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"

#include "Score/File/RecordKinds.h"
#include "Score/Model/Chunks/MeasureSimplePosChunk.h"
#include "Score/Model/Chunks/SimpleMeasureChunk.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Measure/MeasureSpacingScope.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"
#include "Score/SpareLists.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/PedalChunk.h"

namespace vq {

namespace {

// Null when the chunk has no parent or its parent is not a measure; the chunk itself must not be
// null.
CMeasure* MeasureOf(const CMeasureChunk* pChunk)
{
    return dynamic_cast<CMeasure*>(pChunk->GetParentMeasureObject());
}

// Has to be read while the chunk still exists, since an undone deletion has nothing but this
// record and the id to build it from.
MeasureChunkKind KindOf(const CMeasureChunk* pChunk)
{
    return {pChunk->GetTag(), pChunk->GetChunkSubType(), pChunk->GetLogicalPos()};
}

// Undo makes a deleted chunk again from its kind's row.
CMeasureChunk* MakeMeasureChunk(uint32_t nTag, int32_t nSubType, uint32_t nID)
{
    return CreateRecordObjectAs<CMeasureChunk>(nTag, RecordRoad::kMeasureChunk, nID, nSubType, "COpMeasureChunkIns");
}

CSimpleMeasureChunk* MakeSimpleChunk(uint32_t nTag, int32_t nSubType, uint32_t nID)
{
    return CreateRecordObjectAs<CSimpleMeasureChunk>(nTag, RecordRoad::kSimpleChunk, nID, nSubType,
                                                     "COpSimpleMeasureChunkIns");
}

// A dynamic symbol sets the dynamics in force of its staff, both when it comes and when it goes.
void RecalculateDynamics(uint32_t nTag, CStaff* pStaff)
{
    if (nTag == CDynaSymbolChunk::kTag && pStaff)
        pStaff->RecalculateDynamicsInfo();
}

// A chunk outside any measure gives -1, the same value that leaves placement to the sort.
int RankOf(const CMeasureChunk* pChunk)
{
    const CMeasure* pMeasure = MeasureOf(pChunk);
    return pMeasure ? pMeasure->GetChunkRank(pChunk) : -1;
}

// A chunk made again goes back behind as many saved chunks at its position as it stood behind
// when it was taken out; its rank then is kept for the deletion that undoes the insertion.
bool TakeRank(CMeasure* pMeasure, CMeasureChunk* pChunk, int& nRank)
{
    // A chunk that could not be made arrives here as null, and the insertion then reports failure.
    if (!pChunk)
        return false;
    pMeasure->PlaceChunkAtRank(pChunk, nRank);
    // With a rank of -1 the chunk stays where the sort put it; if that is rank 2, the 2 replaces
    // the -1 in the caller's atom.
    nRank = pMeasure->GetChunkRank(pChunk);
    return true;
}

// A span whose marker moved takes its stems and pieces again.
void CheckSpanOf(CMeasureChunk* pChunk)
{
    // Callers may pass any chunk: one that is no span marker, or a marker without a span, is left
    // alone.
    if (auto* pMarker = dynamic_cast<CLongChunkEnd*>(pChunk); pMarker && pMarker->GetLongChunkData())
        pMarker->GetLongChunkData()->CheckMeasures();
}

// Gives back the chunk with its own type, or null when there was none to place.
template <class Chunk>
Chunk* Place(CMeasure* pMeasure, Chunk* pChunk, int32_t nPosition)
{
    if (!pChunk)
        return nullptr;
    // The position is set before the chunk enters the measure, so the measure never holds it at a
    // stale position.
    pChunk->SetLogicalPos(nPosition);
    pMeasure->InsertChunk(pChunk);
    return pChunk;
}

} // namespace

COpMeasureChunkIns::COpMeasureChunkIns(CMeasure* pMeasure, uint32_t nTag, int32_t nPosition, uint32_t nID,
                                       int32_t nSubType)
    : m_kind{nTag, nSubType, nPosition}
{
    SetMeasure(pMeasure);
    // The chunk does not exist yet, so this id is what it will be given and not something to
    // resolve.
    m_nIDs[kChunkSlot] = nID;
}

COpMeasureChunkIns::COpMeasureChunkIns(const IDArray& ids, const MeasureChunkKind& kind, int nRank)
    : m_kind(kind), m_nRank(nRank)
{
    m_nIDs = ids;
}

bool COpMeasureChunkIns::Execute()
{
    if (!ResolvePointers())
        return false;
    CMeasure* pMeasure = ResolvedMeasure();
    if (!pMeasure || !TakeRank(pMeasure, DoIt(pMeasure, m_kind, m_nIDs[kChunkSlot]), m_nRank))
        return false;
    // An event made again (an undone deletion) plays under the dynamic in force at its place
    // before its notes come back.
    if (m_kind.nTag == CVerticalEventChunk::kTag)
        pMeasure->SetupDynamicsInVEs();
    return true;
}

std::unique_ptr<COperation> COpMeasureChunkIns::CreateInverted()
{
    // The ids pass on unchanged: the chunk slot that named the chunk to make now names the one to
    // delete.
    return MakeInverse<COpMeasureChunkDel>(m_nIDs, m_kind, m_nRank);
}

// The bare insertion, without resolving ids or restoring a rank. It returns null, with the measure
// untouched, when no chunk can be made for the kind.
CMeasureChunk* COpMeasureChunkIns::DoIt(CMeasure* pMeasure, const MeasureChunkKind& kind, uint32_t nID)
{
    return Place(pMeasure, MakeMeasureChunk(kind.nTag, kind.nSubType, nID), kind.nPosition);
}

// Kind and rank are taken from the live chunk, so the atom must be made before the chunk goes.
COpMeasureChunkDel::COpMeasureChunkDel(CMeasureChunk* pChunk) : m_kind(KindOf(pChunk)), m_nRank(RankOf(pChunk))
{
    SetMeasureChunk(MeasureOf(pChunk), pChunk);
}

COpMeasureChunkDel::COpMeasureChunkDel(const IDArray& ids, const MeasureChunkKind& kind, int nRank)
    : m_kind(kind), m_nRank(nRank)
{
    m_nIDs = ids;
    SetChunkDepth(1);
}

bool COpMeasureChunkDel::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pChunk = ResolvedChunk<CMeasureChunk>();
    if (!pChunk)
        return false;
    // Neighbours at the same position may have come or gone since the atom was made, so the rank
    // is read again at the last moment, while the chunk still stands in its measure.
    m_nRank = RankOf(pChunk);
    return DoIt(pChunk);
}

std::unique_ptr<COperation> COpMeasureChunkDel::CreateInverted()
{
    return MakeInverse<COpMeasureChunkIns>(m_nIDs, m_kind, m_nRank);
}

bool COpMeasureChunkDel::DoIt(CMeasureChunk* pChunk)
{
    CMeasure* pMeasure = MeasureOf(pChunk);
    if (!pMeasure) {
        // A chunk that stands in no measure has nobody to take it out, so it is deleted directly.
        delete pChunk;
        return true;
    }
    // True gives the chunk up for good, while a change of measure passes false because it goes on
    // using the object. The pointer must not be used after this call.
    return pMeasure->RemoveChunk(pChunk, true, nullptr);
}

// The old position and rank are read from the chunk, so the atom must be made before the chunk is
// moved.
COpMeasureChunkMove::COpMeasureChunkMove(CMeasureChunk* pChunk, int32_t nNewPosition, bool bCheckSpan)
    : m_nOldPosition(pChunk->GetLogicalPos()), m_nNewPosition(nNewPosition), m_nOldRank(RankOf(pChunk)),
      m_bCheckSpan(bCheckSpan)
{
    SetMeasureChunk(MeasureOf(pChunk), pChunk);
    SetJoinKind(kJoinMeasureChunkMove);
}

COpMeasureChunkMove::COpMeasureChunkMove(const IDArray& ids, int32_t nOldPosition, int32_t nNewPosition, int nOldRank,
                                         int nNewRank, bool bCheckSpan)
    : m_nOldPosition(nOldPosition), m_nNewPosition(nNewPosition), m_nOldRank(nOldRank), m_nNewRank(nNewRank),
      m_bCheckSpan(bCheckSpan)
{
    m_nIDs = ids;
    SetChunkDepth(1);
    SetJoinKind(kJoinMeasureChunkMove);
}

bool COpMeasureChunkMove::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pChunk = ResolvedChunk<CMeasureChunk>();
    if (!pChunk || !DoIt(pChunk, m_nNewPosition, m_nNewRank))
        return false;
    // The rank is read before the span check, because that check may snap the marker to another
    // position and a redo needs the rank the chunk had at m_nNewPosition.
    m_nNewRank = RankOf(pChunk);
    // A span whose marker moved takes its stems and pieces again, which may snap the marker
    // onto a stem and changes the layout values its record keeps (a slur's end x). Done here,
    // it is done alike on the first run, on undo and on redo; after the atom it would not be
    // recorded.
    if (m_bCheckSpan)
        CheckSpanOf(pChunk);
    return true;
}

void COpMeasureChunkMove::MoveDirect(CMeasureChunk* pChunk, int32_t nPosition, bool bCheckSpan)
{
    // No rank is passed, so the sort alone decides the place among chunks at the new position.
    DoIt(pChunk, nPosition);
    if (bCheckSpan)
        CheckSpanOf(pChunk);
}

std::unique_ptr<COperation> COpMeasureChunkMove::CreateInverted()
{
    // Positions and ranks swap as pairs: a move from 0 at rank 2 to 240 at rank 1 becomes a move
    // from 240 at rank 1 to 0 at rank 2.
    return MakeInverse<COpMeasureChunkMove>(m_nIDs, m_nNewPosition, m_nOldPosition, m_nNewRank, m_nOldRank,
                                            m_bCheckSpan);
}

// A move from 0 to 120 joins with one from 120 to 240, but not with one that starts at 130. Moves
// that differ in m_bCheckSpan stay apart, since the joined atom has room for one flag only.
bool COpMeasureChunkMove::IsJoinableWith(const COperation& later) const
{
    const auto* pLater = dynamic_cast<const COpMeasureChunkMove*>(&later);
    return pLater && IsTheSameKind(*pLater) && pLater->m_nOldPosition == m_nNewPosition
           && pLater->m_bCheckSpan == m_bCheckSpan;
}

bool COpMeasureChunkMove::JoinWith(const COperation& later)
{
    const auto* pLater = dynamic_cast<const COpMeasureChunkMove*>(&later);
    if (!pLater)
        return false;
    // The old position and old rank stay as they are, so a single undo goes back to the start of
    // the whole drag.
    m_nNewPosition = pLater->m_nNewPosition;
    m_nNewRank = pLater->m_nNewRank;
    return true;
}

// Moves the chunk and brings the measure's events up to date. If a spacing scope covers the
// measure and the symbols keep their order, the update is left to that scope; otherwise clefs,
// signatures and times are set up at once.
bool COpMeasureChunkMove::DoIt(CMeasureChunk* pChunk, int32_t nPosition, int nRank)
{
    CMeasure* pMeasure = MeasureOf(pChunk);
    // A clef gets no scope, so its move cannot take the early return below and reaches the clef
    // recalculation whenever it stands in a measure.
    CMeasureSpacingScope* pSpacing =
        pChunk->GetTag() == CClefChunk::kTag ? nullptr : CMeasureSpacingScope::For(pMeasure);
    CBorrowedList<CMeasureChunk*> order;
    // The order has to be taken before the position changes, or there would be nothing to compare
    // with after the sort.
    if (pSpacing)
        pSpacing->TakeOrder(*order);
    pChunk->SetLogicalPos(nPosition);
    if (pMeasure) {
        // Sorting comes first, because a rank only chooses among chunks that share a position and
        // the chunk must already stand with them.
        pMeasure->SortChunks();
        pMeasure->PlaceChunkAtRank(pChunk, nRank);
        // Symbols that keep their order keep the events' clefs, accidentals and times.
        if (pSpacing && pSpacing->KeepsOrder(*order)) {
            // The setup calls below are skipped on this path, so the scope has to be told that
            // they are still due.
            pSpacing->Owe();
            return true;
        }
        // A clef that moves may now rule other events, and the clefs a measure begins and ends
        // with may change.
        if (pChunk->GetTag() == CClefChunk::kTag && pMeasure->GetStaff())
            pMeasure->GetStaff()->RecalculateClefInfo();
        // Follows the staff's clef recalculation, so that the events are set up with the clefs now
        // in force.
        pMeasure->SetupClefAndSignaturesinVEs();
        pMeasure->SetupTimePositions(false);
    }
    // A chunk outside any measure merely changes its position, and that counts as success.
    return true;
}

// m_nIDs holds the path to the chunk in its present measure, while m_nTargetIDs names only the
// measure it goes to.
COpMeasureChunkChangeMeasure::COpMeasureChunkChangeMeasure(CMeasureChunk* pChunk, CMeasure* pTarget, bool bCheckSpan)
    : m_nOldRank(RankOf(pChunk)), m_bCheckSpan(bCheckSpan)
{
    SetMeasureChunk(MeasureOf(pChunk), pChunk);
    SetMeasure(pTarget, m_nTargetIDs);
}

COpMeasureChunkChangeMeasure::COpMeasureChunkChangeMeasure(const IDArray& ids, const IDArray& targetIDs, int nOldRank,
                                                           int nNewRank, bool bCheckSpan)
    : m_nTargetIDs(targetIDs), m_nOldRank(nOldRank), m_nNewRank(nNewRank), m_bCheckSpan(bCheckSpan)
{
    m_nIDs = ids;
    SetChunkDepth(1);
}

bool COpMeasureChunkChangeMeasure::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pChunk = ResolvedChunk<CMeasureChunk>();
    CMeasure* pSource = ResolvedMeasure();
    // ResolvePointers follows m_nIDs alone, so the target is looked up separately. Every check
    // stands before the removal, so a failure cannot leave the chunk without a measure.
    ObjectArray target{};
    if (!pChunk || !pSource || !FindPointers(GetScore(), m_nTargetIDs, target))
        return false;
    auto* pTarget = dynamic_cast<CMeasure*>(target[kMeasureSlot]);
    if (!pTarget)
        return false;
    pSource->RemoveChunk(pChunk, false, nullptr);
    // The logical position is not touched here; a chunk that also changes its position needs a
    // move atom beside this one.
    pTarget->InsertChunk(pChunk);
    pTarget->PlaceChunkAtRank(pChunk, m_nNewRank);
    m_nNewRank = pTarget->GetChunkRank(pChunk);
    // A span whose marker changed measure covers other measures now, also on undo and redo.
    if (m_bCheckSpan)
        CheckSpanOf(pChunk);
    return true;
}

std::unique_ptr<COperation> COpMeasureChunkChangeMeasure::CreateInverted()
{
    // The inverse finds the chunk where this atom left it. If chunk 7 went from measure 3 to
    // measure 4, back names measure 4 with chunk 7 and target names measure 3. The chunk id is
    // copied in because the target path was recorded without one.
    IDArray back = m_nTargetIDs;
    back[kChunkSlot] = m_nIDs[kChunkSlot];
    // Only the slots from part to measure are copied, so the target path names a measure and its
    // chunk slots stay 0.
    IDArray target{};
    for (int slot = kPartSlot; slot <= kMeasureSlot; ++slot)
        target[static_cast<size_t>(slot)] = m_nIDs[static_cast<size_t>(slot)];
    return MakeInverse<COpMeasureChunkChangeMeasure>(back, target, m_nNewRank, m_nOldRank, m_bCheckSpan);
}

COpLongChunkCheck::COpLongChunkCheck(CLongChunkData* pSpan, bool bNow) : m_bNow(bNow)
{
    // The span is recorded by its id and found again through its staff, not through a measure.
    RecordSpan(*this, pSpan);
}

COpLongChunkCheck::COpLongChunkCheck(const IDArray& ids, bool bNow) : m_bNow(bNow)
{
    m_nIDs = ids;
}

bool COpLongChunkCheck::Execute()
{
    if (!ResolvePointers())
        return false;
    // With m_bNow false the atom still resolves its path and succeeds, but does nothing.
    if (CLongChunkData* pSpan = FindSpan(ResolvedStaff(), m_nIDs[kChunkSlot]); pSpan && m_bNow)
        pSpan->CheckMeasures();
    return true;
}

std::unique_ptr<COperation> COpLongChunkCheck::CreateInverted()
{
    // The flag flips with each inversion. An atom recorded with true checks the span on do and
    // redo and is idle on undo; one recorded with false does the reverse.
    return MakeInverse<COpLongChunkCheck>(m_nIDs, !m_bNow);
}

// The old name is read from the chunk here, so the atom must be made before the name changes.
COpMeasureChunkSetUncommonName::COpMeasureChunkSetUncommonName(CMeasureChunk* pChunk, const CString& strName)
    : m_strOld(pChunk->GetUncommonName()), m_strNew(strName)
{
    SetMeasureChunk(MeasureOf(pChunk), pChunk);
}

COpMeasureChunkSetUncommonName::COpMeasureChunkSetUncommonName(const IDArray& ids, const CString& strOld,
                                                               const CString& strNew)
    : m_strOld(strOld), m_strNew(strNew)
{
    m_nIDs = ids;
    SetChunkDepth(1);
}

bool COpMeasureChunkSetUncommonName::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pChunk = ResolvedChunk<CMeasureChunk>();
    if (!pChunk)
        return false;
    pChunk->SetUncommonNameDirect(m_strNew);
    return true;
}

std::unique_ptr<COperation> COpMeasureChunkSetUncommonName::CreateInverted()
{
    return MakeInverse<COpMeasureChunkSetUncommonName>(m_nIDs, m_strNew, m_strOld);
}

COpMeasureChunkSimplePosPitch::COpMeasureChunkSimplePosPitch(CMeasureSimplePosChunk* pChunk, int32_t nNewPitch)
    : m_nOldPitch(pChunk->GetBasePitchEx()), m_nNewPitch(nNewPitch)
{
    SetMeasureChunk(MeasureOf(pChunk), pChunk);
    SetJoinKind(kJoinBasePitch);
}

COpMeasureChunkSimplePosPitch::COpMeasureChunkSimplePosPitch(const IDArray& ids, int32_t nOldPitch, int32_t nNewPitch)
    : m_nOldPitch(nOldPitch), m_nNewPitch(nNewPitch)
{
    m_nIDs = ids;
    SetChunkDepth(1);
    SetJoinKind(kJoinBasePitch);
}

bool COpMeasureChunkSimplePosPitch::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pChunk = ResolvedChunk<CMeasureSimplePosChunk>();
    if (!pChunk)
        return false;
    pChunk->SetBasePitchExDirect(m_nNewPitch);
    return true;
}

std::unique_ptr<COperation> COpMeasureChunkSimplePosPitch::CreateInverted()
{
    return MakeInverse<COpMeasureChunkSimplePosPitch>(m_nIDs, m_nNewPitch, m_nOldPitch);
}

bool COpMeasureChunkSimplePosPitch::IsJoinableWith(const COperation& later) const
{
    const auto* pLater = dynamic_cast<const COpMeasureChunkSimplePosPitch*>(&later);
    // Changes from 60 to 62 and from 62 to 65 join into one from 60 to 65; a later change that
    // starts at 61 stays a step of its own.
    return pLater && IsTheSameKind(*pLater) && pLater->m_nOldPitch == m_nNewPitch;
}

bool COpMeasureChunkSimplePosPitch::JoinWith(const COperation& later)
{
    const auto* pLater = dynamic_cast<const COpMeasureChunkSimplePosPitch*>(&later);
    if (!pLater)
        return false;
    // m_nOldPitch is kept, so undo returns to the pitch before the first of the joined changes.
    m_nNewPitch = pLater->m_nNewPitch;
    return true;
}

// Sub-type and position stand in the opposite places from those in COpMeasureChunkIns. Both are
// int32_t, so arguments given in the wrong order compile without complaint.
COpSimpleMeasureChunkIns::COpSimpleMeasureChunkIns(CMeasure* pMeasure, uint32_t nTag, int32_t nSubType, uint32_t nID,
                                                   int32_t nPosition)
    : m_kind{nTag, nSubType, nPosition}
{
    SetMeasure(pMeasure);
    m_nIDs[kChunkSlot] = nID;
}

COpSimpleMeasureChunkIns::COpSimpleMeasureChunkIns(const IDArray& ids, const MeasureChunkKind& kind, int nRank)
    : m_kind(kind), m_nRank(nRank)
{
    m_nIDs = ids;
}

bool COpSimpleMeasureChunkIns::Execute()
{
    if (!ResolvePointers())
        return false;
    CMeasure* pMeasure = ResolvedMeasure();
    // m_nRank goes in as the wanted rank and comes back as the one really taken.
    return pMeasure && TakeRank(pMeasure, DoIt(pMeasure, m_kind, m_nIDs[kChunkSlot]), m_nRank);
}

std::unique_ptr<COperation> COpSimpleMeasureChunkIns::CreateInverted()
{
    return MakeInverse<COpSimpleMeasureChunkDel>(m_nIDs, m_kind, m_nRank);
}

// Places the symbol and then brings what depends on it up to date; both follow-up steps need the
// chunk to stand in its measure already. A null result means that nothing was placed.
CSimpleMeasureChunk* COpSimpleMeasureChunkIns::DoIt(CMeasure* pMeasure, const MeasureChunkKind& kind, uint32_t nID)
{
    CSimpleMeasureChunk* pChunk = Place(pMeasure, MakeSimpleChunk(kind.nTag, kind.nSubType, nID), kind.nPosition);
    if (pChunk)
        RecalculateDynamics(kind.nTag, pMeasure->GetStaff());
    // A pedal mark sends its events on every staff of its grand staff through its copies there,
    // from the moment it stands in its measure, also when undo or redo makes it again.
    if (auto* pPedal = dynamic_cast<CPedalChunk*>(pChunk))
        pPedal->VerifyVisiting();
    return pChunk;
}

COpSimpleMeasureChunkDel::COpSimpleMeasureChunkDel(CSimpleMeasureChunk* pChunk)
    : m_kind(KindOf(pChunk)), m_nRank(RankOf(pChunk))
{
    SetMeasureChunk(MeasureOf(pChunk), pChunk);
}

COpSimpleMeasureChunkDel::COpSimpleMeasureChunkDel(const IDArray& ids, const MeasureChunkKind& kind, int nRank)
    : m_kind(kind), m_nRank(nRank)
{
    m_nIDs = ids;
    SetChunkDepth(1);
}

bool COpSimpleMeasureChunkDel::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pChunk = ResolvedChunk<CSimpleMeasureChunk>();
    // Unlike COpMeasureChunkDel::DoIt, this deletion needs a measure and fails without one.
    CMeasure* pMeasure = ResolvedMeasure();
    if (!pChunk || !pMeasure)
        return false;
    // The tag is saved because the chunk is gone after RemoveChunk, while the dynamics can only be
    // recalculated once it no longer counts.
    const uint32_t nTag = pChunk->GetTag();
    m_nRank = RankOf(pChunk);
    pMeasure->RemoveChunk(pChunk, true, nullptr);
    RecalculateDynamics(nTag, pMeasure->GetStaff());
    return true;
}

std::unique_ptr<COperation> COpSimpleMeasureChunkDel::CreateInverted()
{
    return MakeInverse<COpSimpleMeasureChunkIns>(m_nIDs, m_kind, m_nRank);
}

// Both complete data records are kept, so undo restores the whole record without knowing which
// values the edit changed.
COpMidiChunkChg::COpMidiChunkChg(CMidiChunk* pChunk, const CMidiChunkData& newData)
    : m_oldData(pChunk->GetData()), m_newData(newData)
{
    SetMeasureChunk(MeasureOf(pChunk), pChunk);
}

COpMidiChunkChg::COpMidiChunkChg(const IDArray& ids, const CMidiChunkData& oldData, const CMidiChunkData& newData)
    : m_oldData(oldData), m_newData(newData)
{
    m_nIDs = ids;
    SetChunkDepth(1);
}

bool COpMidiChunkChg::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pChunk = ResolvedChunk<CMidiChunk>();
    return pChunk && DoIt(pChunk, m_newData);
}

std::unique_ptr<COperation> COpMidiChunkChg::CreateInverted()
{
    return MakeInverse<COpMidiChunkChg>(m_nIDs, m_newData, m_oldData);
}

// The chunk's own answer to the new data decides whether the atom succeeds.
bool COpMidiChunkChg::DoIt(CMidiChunk* pChunk, const CMidiChunkData& data)
{
    return pChunk->SetData(data);
}

} // namespace vq
