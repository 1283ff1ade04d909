/*
 * Stores the path to a score object as ids, from the part down to sub-chunks, and turns it into
 * pointers on demand. The setters record the ids; FindPointers walks them from the top, searching
 * each level inside an object found before it. ResolvePointers keeps the outcome behind one valid
 * flag until InvalidatePointers clears it. Without a score, from SetDocument or taken over from
 * the inverted atom, the walk fails.
 */
#include "Score/Operations/Core/ScoreAtomOperation.h"

#include "Score/Model/Chunks/Chunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Operations/Core/ScoreLookup.h"
#include "Score/ScoreLogging.h"

#include <QtCore/QtGlobal>

namespace vq {

CScoreAtomOperation::CScoreAtomOperation() = default;

void CScoreAtomOperation::SetDocument(IOperationDocument* pDocument)
{
    m_pScore = pDocument ? pDocument->GetOperationScore() : nullptr;
}

bool CScoreAtomOperation::IsTheSameKind(const CAtomOperation& other) const
{
    if (!CAtomOperation::IsTheSameKind(other))
        return false;
    const auto* pOther = dynamic_cast<const CScoreAtomOperation*>(&other);
    // All seven slots count, unused ones too: atoms on the same chunk differ if only one of them
    // recorded the system.
    return pOther && pOther->m_nIDs == m_nIDs;
}

uint64_t CScoreAtomOperation::GetJoinIdentity() const
{
    // FNV-1a over the ids; the lowest bit set keeps it apart from "tells nothing".
    uint64_t nHash = 14695981039346656037ull;
    // Multiplying after each id makes its slot matter, so the same ids in another order normally
    // hash differently. Equal ids always give equal identities, but different ids may collide, so
    // a match here is only a hint for the join search.
    for (const uint32_t nID : m_nIDs) {
        nHash ^= nID;
        nHash *= 1099511628211ull;
    }
    return nHash | 1u;
}

void CScoreAtomOperation::InvalidatePointers()
{
    // Only the flag falls. The old pointers stay in the array and the Resolved getters do not
    // check the flag, so ResolvePointers must succeed before they are used.
    m_bPointersValid = false;
}

void CScoreAtomOperation::RemovePointers()
{
    m_pObjects.fill(nullptr);
    m_bPointersValid = false;
}

void CScoreAtomOperation::SetPart(CScoreObject* pPart)
{
    SetPart(pPart, m_nIDs, m_pObjects);
    // From here ResolvePointers answers true without any lookup until the pointers are
    // invalidated.
    m_bPointersValid = true;
}

void CScoreAtomOperation::SetPart(CScoreObject* pPart, IDArray& ids, ObjectArray& objects)
{
    ids[kPartSlot] = pPart ? pPart->GetID() : 0;
    objects[kPartSlot] = pPart;
}

void CScoreAtomOperation::SetChunk(int nSlot, CScoreObject* pObject)
{
    if (nSlot < kChunkSlot || nSlot >= kSlotCount) {
        qCWarning(lcScore, "CScoreAtomOperation::SetChunk: slot %d holds no chunk; nothing recorded", nSlot);
        return;
    }
    // Neither the chunk depth nor the valid flag changes here; FindPointers reads this slot only
    // when the depth reaches it.
    m_nIDs[nSlot] = pObject ? pObject->GetID() : 0;
    m_pObjects[nSlot] = pObject;
}

namespace {

uint32_t PartIDOf(const CSystemManager* pManager)
{
    return pManager ? pManager->GetPartID() : 0;
}

} // namespace

void CScoreAtomOperation::SetMeasure(CMeasure* pMeasure)
{
    SetMeasure(pMeasure, m_nIDs);
    // FindPointers leaves the slots it does not reach untouched, so pointers from an earlier path
    // have to be cleared here.
    m_pObjects.fill(nullptr);
    m_bPointersValid = false;
}

// A null measure records four zeros. FindPointers then stops at part 0 and answers true with
// nothing found, so a caller must still check the resolved measure.
void CScoreAtomOperation::SetMeasure(CMeasure* pMeasure, IDArray& ids) const
{
    CStaff* pStaff = pMeasure ? pMeasure->GetStaff() : nullptr;
    CSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    ids[kMeasureSlot] = pMeasure ? pMeasure->GetID() : 0;
    ids[kStaffSlot] = pStaff ? pStaff->GetID() : 0;
    ids[kSystemSlot] = pSystem ? pSystem->GetID() : 0;
    ids[kPartSlot] = PartIDOf(pMeasure ? pMeasure->GetSystemManager() : nullptr);
}

void CScoreAtomOperation::SetStaff(CStaff* pStaff)
{
    m_nIDs[kStaffSlot] = pStaff ? pStaff->GetID() : 0;
    m_nIDs[kPartSlot] = PartIDOf(pStaff ? pStaff->GetSystemManager() : nullptr);
    m_pObjects.fill(nullptr);
    m_bPointersValid = false;
}

void CScoreAtomOperation::SetSystem(CSystem* pSystem, bool bWithPart)
{
    SetSystem(pSystem, bWithPart, m_nIDs);
    m_pObjects.fill(nullptr);
    m_bPointersValid = false;
}

void CScoreAtomOperation::SetSystem(CSystem* pSystem, bool bWithPart, IDArray& ids) const
{
    ids[kSystemSlot] = pSystem ? pSystem->GetID() : 0;
    // Without the part, its slot keeps what it held; if that is 0, the system is never looked up.
    if (bWithPart)
        ids[kPartSlot] = PartIDOf(pSystem ? pSystem->GetSystemManager() : nullptr);
}

void CScoreAtomOperation::SetMeasureChunk(CMeasure* pMeasure, CChunk* pChunk)
{
    SetMeasure(pMeasure);
    m_nIDs[kChunkSlot] = pChunk ? pChunk->GetID() : 0;
    // Depth 1 lets the walk look up the chunk slot and stop before the sub-chunks.
    m_nChunkDepth = 1;
}

CPart* CScoreAtomOperation::ResolvedPart() const
{
    return dynamic_cast<CPart*>(m_pObjects[kPartSlot]);
}

CSystem* CScoreAtomOperation::ResolvedSystem() const
{
    return dynamic_cast<CSystem*>(m_pObjects[kSystemSlot]);
}

CStaff* CScoreAtomOperation::ResolvedStaff() const
{
    return dynamic_cast<CStaff*>(m_pObjects[kStaffSlot]);
}

CMeasure* CScoreAtomOperation::ResolvedMeasure() const
{
    return dynamic_cast<CMeasure*>(m_pObjects[kMeasureSlot]);
}

bool CScoreAtomOperation::FindPointers(IScoreLookup* pScore, const IDArray& ids, ObjectArray& objects) const
{
    if (!pScore)
        return false;
    // No part recorded counts as success, and the pointer array stays as it was.
    if (ids[kPartSlot] == 0)
        return true;

    CScoreObject* pPart = pScore->LookupPart(ids[kPartSlot]);
    objects[kPartSlot] = pPart;
    if (!pPart)
        return false;

    CScoreObject* pStaff = nullptr;
    if (ids[kStaffSlot] != 0)
        pStaff = pScore->LookupStaff(pPart, ids[kStaffSlot]);
    objects[kStaffSlot] = pStaff;

    CScoreObject* pSystem = nullptr;
    if (ids[kSystemSlot] != 0) {
        pSystem = pScore->LookupSystem(pPart, ids[kSystemSlot]);
        objects[kSystemSlot] = pSystem;
        if (!pSystem)
            return false;
    }
    // A missing staff fails the walk only now, after the system slot has been filled.
    if (ids[kStaffSlot] != 0 && !pStaff)
        return false;

    if (ids[kMeasureSlot] == 0)
        return true;
    // A measure is found through its system only: the staff keeps no lookup of its measures by
    // id, so an atom that names a measure without its system finds nothing.
    if (!pSystem)
        return false;
    CScoreObject* pMeasure = pScore->LookupMeasure(pSystem, ids[kMeasureSlot]);
    objects[kMeasureSlot] = pMeasure;
    if (!pMeasure)
        return false;

    // At depth 0 a chunk id is not searched in the measure; NoteChangeReach may read it as a span
    // of the staff.
    if (ids[kChunkSlot] == 0 || m_nChunkDepth <= 0)
        return true;
    CChunk* pChunk = pScore->LookupChunk(pMeasure, ids[kChunkSlot]);
    objects[kChunkSlot] = pChunk;
    if (!pChunk)
        return false;

    // Each sub-chunk is searched in the chunk above it: with depth 3 and ids 40, 41, 42, chunk 41
    // is sought in 40 and 42 in 41. Depth 2 stops after 41, and an id of 0 ends the walk as a
    // success. The cap keeps the slot index inside the array.
    for (int nLevel = 1; nLevel < m_nChunkDepth && nLevel < kMaxChunkDepth; ++nLevel) {
        const int nSlot = kChunkSlot + nLevel;
        if (ids[nSlot] == 0)
            return true;
        pChunk = pChunk->FindSubChunkByID(ids[nSlot]);
        objects[nSlot] = pChunk;
        if (!pChunk)
            return false;
    }
    return true;
}

void CScoreAtomOperation::NoteChangeReach()
{
    if (!m_pScore)
        return;
    IScoreLookup::ChangeReach reach;
    if (ResolvePointers()) {
        reach.pPart = m_pObjects[kPartSlot];
        reach.pStaff = m_pObjects[kStaffSlot];
        reach.pMeasure = m_pObjects[kMeasureSlot];
        reach.pChunk = m_nChunkDepth >= 1 ? m_pObjects[kChunkSlot] : nullptr;
        reach.nChunkTag = reach.pChunk ? reach.pChunk->GetTag() : 0;
        // A chunk recorded by id on a staff, outside its measures, is one of the staff's spans.
        if (m_nChunkDepth == 0 && !reach.pMeasure)
            reach.nSpanID = m_nIDs[kChunkSlot];
        AdjustChangeReach(reach);
    }
    // Sent even when the ids did not resolve; the reach then holds its defaults, with a null part
    // for "not known".
    m_pScore->NoteChange(reach);
}

bool CScoreAtomOperation::ResolvePointers()
{
    // A failed walk leaves the flag false, so the next call searches again.
    if (!m_bPointersValid)
        m_bPointersValid = FindPointers(m_pScore, m_nIDs, m_pObjects);
    return m_bPointersValid;
}

} // namespace vq
