/*
 * Edits key and time signatures through atoms that hold ids, not pointers. Execute resolves the
 * ids against the score, fails if the target is not found, and otherwise makes the edit, in most
 * atoms through the static DoIt. CreateInverted reuses the same ids: a change swaps its new and
 * old values, while deletion and insertion turn into each other. An insertion carries no values,
 * so bringing back a deleted signature in full also takes a change atom run after it. Key edits
 * end with a check of the staff's keys; time signature edits have no such step here.
 */
#include "Score/Operations/ScoreAtoms/OpSignatureAtoms.h"

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include <vector>

namespace vq {

namespace {

void CheckKeys(CStaff* pStaff)
{
    if (pStaff)
        pStaff->CheckKeySignatures();
}

// The staff is reached through the key's first measure. A key without measures gives null, which
// CheckKeys accepts, so callers can chain the two without a test.
CStaff* StaffOf(const CKeySignatureChunk* pKey)
{
    CMeasure* pFirst = pKey->GetFirstMeasure();
    return pFirst ? pFirst->GetStaff() : nullptr;
}

} // namespace

// The old values are read from the key here, so the atom must be built before the key is changed.
// Built afterwards, it would record the new values as old and its inverse would restore nothing.
COpKeySignatureChg::COpKeySignatureChg(CKeySignatureChunk* pKey, int nCount, uint8_t nKind, bool bFlag)
    : m_new{nCount, nKind, bFlag}, m_old{pKey->GetStoredCount(), pKey->GetKind(), pKey->GetCourtesy()}
{
    SetMeasureChunk(pKey->GetFirstMeasure(), pKey);
}

COpKeySignatureChg::COpKeySignatureChg(const IDArray& ids, const Values& newValues, const Values& oldValues)
    : m_new(newValues), m_old(oldValues)
{
    m_nIDs = ids;
    // The id array does not carry the depth, so it is set separately after the copy.
    SetChunkDepth(1);
}

bool COpKeySignatureChg::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pKey = ResolvedChunk<CKeySignatureChunk>();
    return pKey && DoIt(pKey, m_new.nCount, m_new.nKind, m_new.bFlag);
}

std::unique_ptr<COperation> COpKeySignatureChg::CreateInverted()
{
    // The constructor takes new before old, so passing m_old first reverses the change: count 2 to
    // 5 becomes count 5 to 2, and inverting again gives the first atom back.
    return MakeInverse<COpKeySignatureChg>(m_nIDs, m_old, m_new);
}

bool COpKeySignatureChg::DoIt(CKeySignatureChunk* pKey, int nCount, uint8_t nKind, bool bFlag)
{
    pKey->Set(nCount, nKind, bFlag);
    // Runs after Set so that the staff check works on the new values.
    CheckKeys(StaffOf(pKey));
    return true;
}

COpKeySignatureDel::COpKeySignatureDel(CKeySignatureChunk* pKey)
{
    SetMeasureChunk(pKey->GetFirstMeasure(), pKey);
}

COpKeySignatureDel::COpKeySignatureDel(const IDArray& ids)
{
    m_nIDs = ids;
    SetChunkDepth(1);
}

bool COpKeySignatureDel::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pKey = ResolvedChunk<CKeySignatureChunk>();
    return pKey && DoIt(pKey);
}

// The insertion gets the same ids, so the key returns under its former id and atoms recorded with
// that id can find it again.
std::unique_ptr<COperation> COpKeySignatureDel::CreateInverted()
{
    return MakeInverse<COpKeySignatureIns>(m_nIDs);
}

bool COpKeySignatureDel::DoIt(CKeySignatureChunk* pKey)
{
    // Staff and measures are both fetched through the key, so they must be read before the delete.
    // The vector is a copy and outlives the key.
    CStaff* pStaff = StaffOf(pKey);
    const std::vector<CMeasure*> measures = pKey->GetMeasures();
    // The destructor unlinks the key from its neighbours and from every measure it covers.
    delete pKey;
    // Comes before the mirroring below, so that the measures are mirrored from the keys as the
    // check leaves them.
    CheckKeys(pStaff);
    // The measures it covered play the key now in force, or none.
    for (CMeasure* pMeasure : measures)
        MirrorKeySignature(pMeasure);
    return true;
}

COpKeySignatureIns::COpKeySignatureIns(CMeasure* pMeasure, uint32_t nID)
{
    SetMeasure(pMeasure);
    // Here the chunk slot names the key to be created, not one to look up.
    m_nIDs[kChunkSlot] = nID;
}

// Unlike the deletion, this sets no chunk depth: the key does not exist yet when the atom
// resolves, and Execute needs only the measure.
COpKeySignatureIns::COpKeySignatureIns(const IDArray& ids)
{
    m_nIDs = ids;
}

bool COpKeySignatureIns::Execute()
{
    if (!ResolvePointers())
        return false;
    CMeasure* pMeasure = ResolvedMeasure();
    // The returned pointer serves as the result: a measure left without a key signature makes the
    // atom fail.
    return pMeasure && DoIt(pMeasure, m_nIDs[kChunkSlot]);
}

std::unique_ptr<COperation> COpKeySignatureIns::CreateInverted()
{
    return MakeInverse<COpKeySignatureDel>(m_nIDs);
}

CKeySignatureChunk* COpKeySignatureIns::DoIt(CMeasure* pMeasure, uint32_t nID)
{
    auto* pKey = new CKeySignatureChunk(nID);
    pKey->AssociateToMeasure(pMeasure);
    // Extends the new key over the following measures up to the next key.
    CheckKeys(pMeasure->GetStaff());
    // Read back from the measure instead of returning pKey, so the caller gets whatever key the
    // staff check left in place.
    return pMeasure->GetKeySignature();
}

COpTimeSignatureChg::COpTimeSignatureChg(CTimeSignatureChunk* pTime, int32_t nNumerator, int32_t nDenominator,
                                         bool bFlag)
    : m_new{nNumerator, nDenominator, bFlag}, m_old{pTime->GetNumerator(), pTime->GetDenominator(),
                                                    pTime->GetCourtesy()}
{
    // No chunk id is recorded. Execute changes whichever time signature the system holds when it
    // runs.
    SetSystem(pTime->GetFirstSystem(), true);
}

COpTimeSignatureChg::COpTimeSignatureChg(const IDArray& ids, const Values& newValues, const Values& oldValues)
    : m_new(newValues), m_old(oldValues)
{
    m_nIDs = ids;
}

bool COpTimeSignatureChg::Execute()
{
    if (!ResolvePointers())
        return false;
    CSystem* pSystem = ResolvedSystem();
    CTimeSignatureChunk* pTime = pSystem ? pSystem->GetTimeSignature() : nullptr;
    return pTime && DoIt(pTime, m_new.nNumerator, m_new.nDenominator, m_new.bFlag);
}

std::unique_ptr<COperation> COpTimeSignatureChg::CreateInverted()
{
    return MakeInverse<COpTimeSignatureChg>(m_nIDs, m_old, m_new);
}

bool COpTimeSignatureChg::DoIt(CTimeSignatureChunk* pTime, int32_t nNumerator, int32_t nDenominator, bool bFlag)
{
    pTime->Set(nNumerator, nDenominator, bFlag);
    return true;
}

COpTimeSignatureDel::COpTimeSignatureDel(CTimeSignatureChunk* pTime)
{
    SetSystem(pTime->GetFirstSystem(), true);
    // Kept for the inverse, which recreates the signature under this id. Execute does not compare
    // it with the signature it finds.
    m_nIDs[kChunkSlot] = pTime->GetID();
}

COpTimeSignatureDel::COpTimeSignatureDel(const IDArray& ids)
{
    m_nIDs = ids;
}

bool COpTimeSignatureDel::Execute()
{
    if (!ResolvePointers())
        return false;
    CSystem* pSystem = ResolvedSystem();
    CTimeSignatureChunk* pTime = pSystem ? pSystem->GetTimeSignature() : nullptr;
    if (!pTime)
        return false;
    CTimeSignatureChunk::DeleteTimeSignature(nullptr, pTime);
    return true;
}

std::unique_ptr<COperation> COpTimeSignatureDel::CreateInverted()
{
    return MakeInverse<COpTimeSignatureIns>(m_nIDs);
}

COpTimeSignatureIns::COpTimeSignatureIns(CSystem* pSystem, uint32_t nID)
{
    SetSystem(pSystem, true);
    m_nIDs[kChunkSlot] = nID;
}

COpTimeSignatureIns::COpTimeSignatureIns(const IDArray& ids)
{
    m_nIDs = ids;
}

bool COpTimeSignatureIns::Execute()
{
    if (!ResolvePointers())
        return false;
    CSystem* pSystem = ResolvedSystem();
    return pSystem && DoIt(pSystem, m_nIDs[kChunkSlot]);
}

std::unique_ptr<COperation> COpTimeSignatureIns::CreateInverted()
{
    return MakeInverse<COpTimeSignatureDel>(m_nIDs);
}

// Returns what InsertTimeSignature gives; Execute turns a null into failure.
CTimeSignatureChunk* COpTimeSignatureIns::DoIt(CSystem* pSystem, uint32_t nID)
{
    return CTimeSignatureChunk::InsertTimeSignature(nullptr, pSystem, nID);
}

} // namespace vq
