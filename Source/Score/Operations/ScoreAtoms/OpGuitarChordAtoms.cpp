/*
 * Guitar chord changes are carried out as atoms that hold ids and values, never a chord pointer.
 * Execute resolves the ids afresh on each run, so an atom still works once the chord has been
 * deleted and made again under the same id. Insertion and deletion are each other's inverse, while
 * the change atom inverts by swapping its old and new values. RecordGuitarChordRemoval runs three
 * atoms as one transaction.
 */
#include "Score/Operations/ScoreAtoms/OpGuitarChordAtoms.h"

#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"

namespace vq {

namespace {

CMeasure* MeasureOf(const CGuitarChordChunk* pChord)
{
    return dynamic_cast<CMeasure*>(pChord->GetParentMeasureObject());
}

} // namespace

COpGuitarChordChunkIns::COpGuitarChordChunkIns(CMeasure* pMeasure, uint32_t nID, int32_t nPosition)
    : m_nPosition(nPosition)
{
    // The path stops at the measure and no chunk depth is set, because the chord does not exist
    // until Execute has run.
    SetMeasure(pMeasure);
    m_nIDs[kChunkSlot] = nID;
}

COpGuitarChordChunkIns::COpGuitarChordChunkIns(const IDArray& ids, int32_t nPosition) : m_nPosition(nPosition)
{
    m_nIDs = ids;
}

bool COpGuitarChordChunkIns::Execute()
{
    if (!ResolvePointers())
        return false;
    CMeasure* pMeasure = ResolvedMeasure();
    // The id must still be free in the measure, since later atoms find the chord by it alone.
    if (!pMeasure || pMeasure->FindChunkByID(m_nIDs[kChunkSlot]))
        return false;
    auto* pChord = new CGuitarChordChunk(m_nIDs[kChunkSlot]);
    pChord->SetLogicalPos(m_nPosition);
    // The measure holds the chord only if it accepts it; a refused one still belongs to this
    // method and is deleted here.
    if (!pMeasure->InsertChunk(pChord)) {
        delete pChord;
        return false;
    }
    return true;
}

std::unique_ptr<COperation> COpGuitarChordChunkIns::CreateInverted()
{
    return MakeInverse<COpGuitarChordChunkDel>(m_nIDs, m_nPosition);
}

COpGuitarChordChunkDel::COpGuitarChordChunkDel(CGuitarChordChunk* pChord) : m_nPosition(pChord->GetLogicalPos())
{
    SetMeasureChunk(MeasureOf(pChord), pChord);
}

COpGuitarChordChunkDel::COpGuitarChordChunkDel(CMeasure* pMeasure, uint32_t nID, int32_t nPosition)
    : m_nPosition(nPosition)
{
    SetMeasure(pMeasure);
    m_nIDs[kChunkSlot] = nID;
    // Depth 1 makes the chunk slot part of the path to resolve, which ResolvedChunk in Execute
    // depends on.
    SetChunkDepth(1);
}

COpGuitarChordChunkDel::COpGuitarChordChunkDel(const IDArray& ids, int32_t nPosition) : m_nPosition(nPosition)
{
    m_nIDs = ids;
    SetChunkDepth(1);
}

bool COpGuitarChordChunkDel::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pChord = ResolvedChunk<CGuitarChordChunk>();
    CMeasure* pMeasure = ResolvedMeasure();
    return pChord && pMeasure && pMeasure->RemoveChunk(pChord, true, nullptr);
}

std::unique_ptr<COperation> COpGuitarChordChunkDel::CreateInverted()
{
    return MakeInverse<COpGuitarChordChunkIns>(m_nIDs, m_nPosition);
}

// The old record and mode are read here, not in Execute, so build the atom while the chord still
// has the state that undo is to bring back.
COpGuitarChordChunkChange::COpGuitarChordChunkChange(CGuitarChordChunk* pChord, const CGuitarChunkData& newData,
                                                     int32_t nNewFurther)
    : m_newData(newData), m_oldData(pChord->GetData()), m_nNewFurther(nNewFurther),
      m_nOldFurther(pChord->GetDisplayMode())
{
    SetMeasureChunk(MeasureOf(pChord), pChord);
}

COpGuitarChordChunkChange::COpGuitarChordChunkChange(const IDArray& ids, const CGuitarChunkData& newData,
                                                     const CGuitarChunkData& oldData, int32_t nNewFurther,
                                                     int32_t nOldFurther)
    : m_newData(newData), m_oldData(oldData), m_nNewFurther(nNewFurther), m_nOldFurther(nOldFurther)
{
    m_nIDs = ids;
    SetChunkDepth(1);
}

bool COpGuitarChordChunkChange::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pChord = ResolvedChunk<CGuitarChordChunk>();
    if (!pChord)
        return false;
    pChord->SetDataDirect(m_newData);
    pChord->SetDisplayModeDirect(m_nNewFurther);
    return true;
}

std::unique_ptr<COperation> COpGuitarChordChunkChange::CreateInverted()
{
    return MakeInverse<COpGuitarChordChunkChange>(m_nIDs, m_oldData, m_newData, m_nOldFurther, m_nNewFurther);
}

void RecordGuitarChordRemoval(CScoreOperator& scoreOperator, CGuitarChordChunk* pChord)
{
    CGuitarChunkData empty;
    empty.layout = CGuitarChordChunk::kDefaultLayout;
    scoreOperator.BeginOperation(CGuitarChordChunk::kRemoveTransactionName);
    // Each atom is built only after the one before it has run, and reads the live chord. The
    // deletion therefore comes last, and pChord must not be used after it.
    scoreOperator.ExecuteAtom(std::make_unique<COpGuitarChordChunkChange>(pChord, empty, 0));
    scoreOperator.ExecuteAtom(std::make_unique<COpMeasureChunkSimplePosPitch>(pChord, 0));
    scoreOperator.ExecuteAtom(std::make_unique<COpGuitarChordChunkDel>(pChord));
    scoreOperator.FinishOperation();
}

} // namespace vq
