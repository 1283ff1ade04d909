/*
 * Changes, deletes and inserts clefs and sets the pitch of a tablature string on a clef. Each
 * Execute resolves the recorded ids and hands the found object to a static DoIt, which does the
 * work on live objects and can be called without an atom. Type changes, insertions and removals
 * from a measure end by recalculating the staff's clef information; a string pitch does not.
 * Deletion and insertion pass position and rank to each other, so that a clef returns to its place
 * among the measure's chunks.
 */
#include "Score/Operations/ScoreAtoms/OpClefAtoms.h"

#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Signatures/ClefChunk.h"

namespace vq {

namespace {

void RecalculateClefs(CStaff* pStaff)
{
    if (pStaff)
        pStaff->RecalculateClefInfo();
}

// Null for a clef outside a measure; RecalculateClefs accepts that and does nothing.
CStaff* StaffOf(const CClefChunk* pClef)
{
    CMeasure* pMeasure = pClef->GetMeasure();
    return pMeasure ? pMeasure->GetStaff() : nullptr;
}

} // namespace

COpClefChg::COpClefChg(CClefChunk* pClef, int32_t nNewType) : m_nOldType(pClef->GetClefType()), m_nNewType(nNewType)
{
    SetMeasureChunk(pClef->GetMeasure(), pClef);
}

COpClefChg::COpClefChg(const IDArray& ids, int32_t nOldType, int32_t nNewType)
    : m_nOldType(nOldType), m_nNewType(nNewType)
{
    m_nIDs = ids;
    SetChunkDepth(1);
}

bool COpClefChg::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pClef = ResolvedChunk<CClefChunk>();
    return pClef && DoIt(pClef, m_nNewType);
}

std::unique_ptr<COperation> COpClefChg::CreateInverted()
{
    // The id constructor takes old before new: a change from type 0 to 3 gives an inverse with old
    // 3 and new 0.
    return MakeInverse<COpClefChg>(m_nIDs, m_nNewType, m_nOldType);
}

bool COpClefChg::DoIt(CClefChunk* pClef, int32_t nType)
{
    pClef->SetClefTypeDirect(nType);
    // Comes after the setter, since the recalculation has to see the new type.
    RecalculateClefs(StaffOf(pClef));
    return true;
}

// Position and rank are read while the clef still stands in its measure; without a measure the
// rank is -1.
COpClefDel::COpClefDel(CClefChunk* pClef)
    : m_nPosition(pClef->GetLogicalPos()), m_nRank(pClef->GetMeasure() ? pClef->GetMeasure()->GetChunkRank(pClef) : -1)
{
    SetMeasureChunk(pClef->GetMeasure(), pClef);
}

COpClefDel::COpClefDel(const IDArray& ids, int32_t nPosition, int nRank) : m_nPosition(nPosition), m_nRank(nRank)
{
    m_nIDs = ids;
    SetChunkDepth(1);
}

bool COpClefDel::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pClef = ResolvedChunk<CClefChunk>();
    return pClef && DoIt(pClef);
}

std::unique_ptr<COperation> COpClefDel::CreateInverted()
{
    return MakeInverse<COpClefIns>(m_nIDs, m_nPosition, m_nRank);
}

bool COpClefDel::DoIt(CClefChunk* pClef)
{
    CMeasure* pMeasure = pClef->GetMeasure();
    // A clef in no measure has nothing to be removed from and no staff to update, so it is simply
    // deleted.
    if (!pMeasure) {
        delete pClef;
        return true;
    }
    // The staff is fetched before the removal, because afterwards neither the clef nor its link to
    // the measure can be relied on.
    CStaff* pStaff = pMeasure->GetStaff();
    pMeasure->RemoveChunk(pClef, true, nullptr);
    RecalculateClefs(pStaff);
    return true;
}

COpClefIns::COpClefIns(CMeasure* pMeasure, int32_t nPosition, uint32_t nID) : m_nPosition(nPosition)
{
    SetMeasure(pMeasure);
    m_nIDs[kChunkSlot] = nID;
}

COpClefIns::COpClefIns(const IDArray& ids, int32_t nPosition, int nRank) : m_nPosition(nPosition), m_nRank(nRank)
{
    // No chunk depth is set, unlike in the other id constructors here: the clef does not exist
    // yet, so only the measure has to resolve.
    m_nIDs = ids;
}

bool COpClefIns::Execute()
{
    if (!ResolvePointers())
        return false;
    CMeasure* pMeasure = ResolvedMeasure();
    CClefChunk* pClef = pMeasure ? DoIt(pMeasure, m_nPosition, m_nIDs[kChunkSlot], m_nRank) : nullptr;
    if (!pClef)
        return false;
    // Stores the rank the clef really received, so that the inverse, and an insertion made from it
    // in turn, carry the actual place and not the requested one.
    m_nRank = pMeasure->GetChunkRank(pClef);
    return true;
}

std::unique_ptr<COperation> COpClefIns::CreateInverted()
{
    return MakeInverse<COpClefDel>(m_nIDs, m_nPosition, m_nRank);
}

CClefChunk* COpClefIns::DoIt(CMeasure* pMeasure, int32_t nPosition, uint32_t nID, int nRank)
{
    auto* pClef = new CClefChunk(nID);
    // The position is set before the clef enters the measure. The rank can only be applied
    // afterwards, when the clef is among the measure's chunks, and the staff is recalculated once
    // both are settled.
    pClef->SetLogicalPos(nPosition);
    pClef->InsertSelfToMeasure(pMeasure);
    pMeasure->PlaceChunkAtRank(pClef, nRank);
    RecalculateClefs(pMeasure->GetStaff());
    // The clef is looked up by id instead of returning the new pointer, so null tells Execute that
    // the measure holds no clef under this id.
    return dynamic_cast<CClefChunk*>(pMeasure->FindChunkByID(nID));
}

// The old pitch belongs to this one string, so an atom covers a single string and its inverse
// leaves the others alone.
COpClefTabStringPitch::COpClefTabStringPitch(CClefChunk* pClef, int32_t nString, int32_t nNewPitch)
    : m_nString(nString), m_nNewPitch(nNewPitch), m_nOldPitch(pClef->GetMidiPitchForTabulatureString(nString))
{
    SetMeasureChunk(pClef->GetMeasure(), pClef);
}

COpClefTabStringPitch::COpClefTabStringPitch(const IDArray& ids, int32_t nString, int32_t nNewPitch, int32_t nOldPitch)
    : m_nString(nString), m_nNewPitch(nNewPitch), m_nOldPitch(nOldPitch)
{
    m_nIDs = ids;
    SetChunkDepth(1);
}

bool COpClefTabStringPitch::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pClef = ResolvedChunk<CClefChunk>();
    return pClef && DoIt(pClef, m_nString, m_nNewPitch);
}

std::unique_ptr<COperation> COpClefTabStringPitch::CreateInverted()
{
    // The string number stays in place and only the pitches change sides: string 2 from 50 to 48
    // is undone with new 50 and old 48.
    return MakeInverse<COpClefTabStringPitch>(m_nIDs, m_nString, m_nOldPitch, m_nNewPitch);
}

bool COpClefTabStringPitch::DoIt(CClefChunk* pClef, int32_t nString, int32_t nPitch)
{
    pClef->SetMidiPitchForTabulatureStringDirect(nString, nPitch);
    return true;
}

} // namespace vq
