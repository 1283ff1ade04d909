/*
 * Creates, deletes, moves and edits spans and their end markers through recorded ids: each Execute
 * resolves the ids, looks the span up again and then makes the change. The create and delete atoms
 * are each other's inverse and carry the tag with the subtype or position, so that an object can
 * be built again under its old id. An end marker can be created only while its span can be found,
 * so the span comes first. The value traits at the end plug single span values into the shared
 * value atom.
 */
#include "Score/Operations/OpLongChunkAtoms.h"

#include "Score/All8ChunkData.h"
#include "Score/LongChunkEnd.h"
#include "Score/LongTremoloChunkData.h"
#include "Score/Measure.h"
#include "Score/Part.h"
#include "Score/SpanWalk.h"
#include "Score/Staff.h"
#include "Score/StemChunk.h"
#include "Score/SystemManager.h"
#include "Score/TrillChunkData.h"
#include "Score/VerticalEventChunk.h"

namespace vq {

namespace {

CStaff* StaffOf(const CLongChunkData* pSpan)
{
    return dynamic_cast<CStaff*>(pSpan->GetStaffObject());
}

CLongChunkData* FindSpan(CStaff* pStaff, uint32_t id)
{
    return pStaff ? pStaff->FindLongChunkByID(id) : nullptr;
}

CLongChunkData* FindSpanInPart(CPart* pPart, uint32_t id)
{
    CSystemManager* pManager = pPart ? pPart->GetSystemManager() : nullptr;
    // The manager is tested in the loop condition, so a null part or a part without a manager
    // simply yields null.
    for (int row = 0; pManager && row < pManager->GetNumOfStaffs(); ++row) {
        if (CLongChunkData* pSpan = FindSpan(pManager->GetStaffRef(row), id))
            return pSpan;
    }
    return nullptr;
}

// On the staff first, then anywhere in the part: a span crossing staves is kept on one of them.
CLongChunkData* FindSpanNear(CStaff* pStaff, CPart* pPart, uint32_t id)
{
    CLongChunkData* pSpan = FindSpan(pStaff, id);
    return pSpan ? pSpan : FindSpanInPart(pPart, id);
}

// A span whose markers or stems changed takes its pieces and stems again.
void Refresh(CLongChunkData* pSpan)
{
    pSpan->CheckMeasures();
    pSpan->RecalculateSelf();
}

} // namespace

// The staff is recorded along with the id because ResolveSpanAtom searches only that staff's list.
void RecordSpanAtom(CValueAtomBase& atom, CLongChunkData* pSpan)
{
    atom.SetChunk(CScoreAtomOperation::kChunkSlot, pSpan);
    atom.SetStaff(StaffOf(pSpan));
}

// There is no part-wide search here as in FindSpanNear. A span that is no longer on the recorded
// staff gives null, and the value atom's Execute then returns false.
CLongChunkData* ResolveSpanAtom(const CValueAtomBase& atom)
{
    return FindSpan(atom.GetResolvedStaff(), atom.GetIDs()[CScoreAtomOperation::kChunkSlot]);
}

COpLongChunkCreate::COpLongChunkCreate(CStaff* pStaff, uint32_t nTag, uint32_t nID, int nSubType)
    : m_nTag(nTag), m_nSubType(nSubType)
{
    SetStaff(pStaff);
    // The id is fixed before the span exists, so that deleting and creating it again keeps the
    // same id and other atoms that recorded it still find it.
    m_nIDs[kChunkSlot] = nID;
}

COpLongChunkCreate::COpLongChunkCreate(const IDArray& ids, uint32_t nTag, int nSubType)
    : m_nTag(nTag), m_nSubType(nSubType)
{
    m_nIDs = ids;
}

bool COpLongChunkCreate::Execute()
{
    if (!ResolvePointers())
        return false;
    CStaff* pStaff = ResolvedStaff();
    // A null from DoIt, for a tag it does not know, turns into a failed execution.
    return pStaff && DoIt(pStaff, m_nTag, m_nIDs[kChunkSlot], m_nSubType);
}

std::unique_ptr<COperation> COpLongChunkCreate::CreateInverted()
{
    return MakeInverse<COpLongChunkDel>(m_nIDs, m_nTag, m_nSubType);
}

CLongChunkData* COpLongChunkCreate::DoIt(CStaff* pStaff, uint32_t nTag, uint32_t nID, int nSubType)
{
    CLongChunkData* pSpan = nullptr;
    // Only the octave kind takes the subtype; for the other two it is carried along but not used.
    switch (nTag) {
    case CAll8ChunkData::kTag:
        pSpan = new CAll8ChunkData(nID, nSubType);
        break;
    case CTrillChunkData::kTag:
        pSpan = new CTrillChunkData(nID);
        break;
    case CLongTremoloChunkData::kTag:
        pSpan = new CLongTremoloChunkData(nID);
        break;
    default:
        return nullptr;
    }
    // The span joins the staff without end markers; COpLongChunkEndCreate supplies them
    // afterwards.
    pSpan->InsertSelf(pStaff);
    return pSpan;
}

// Tag and subtype are copied now because Execute destroys the span, and the inverse is built from
// these copies alone.
COpLongChunkDel::COpLongChunkDel(CLongChunkData* pSpan) : m_nTag(pSpan->GetTag()), m_nSubType(pSpan->GetSubType())
{
    SetStaff(StaffOf(pSpan));
    m_nIDs[kChunkSlot] = pSpan->GetID();
}

COpLongChunkDel::COpLongChunkDel(const IDArray& ids, uint32_t nTag, int nSubType) : m_nTag(nTag), m_nSubType(nSubType)
{
    m_nIDs = ids;
}

bool COpLongChunkDel::Execute()
{
    if (!ResolvePointers())
        return false;
    return DoIt(FindSpan(ResolvedStaff(), m_nIDs[kChunkSlot]));
}

std::unique_ptr<COperation> COpLongChunkDel::CreateInverted()
{
    return MakeInverse<COpLongChunkCreate>(m_nIDs, m_nTag, m_nSubType);
}

bool COpLongChunkDel::DoIt(CLongChunkData* pSpan)
{
    if (!pSpan)
        return true;
    // The span leaves the staff's list before it is deleted, or the list would keep a dangling
    // pointer.
    if (CStaff* pStaff = StaffOf(pSpan))
        pStaff->RemoveLongSymbol(pSpan);
    delete pSpan;
    return true;
}

COpLongChunkEndCreate::COpLongChunkEndCreate(CLongChunkData* pSpan, CMeasure* pMeasure, uint32_t nTag, uint32_t nID,
                                             int32_t nPosition)
    : m_nTag(nTag), m_nPosition(nPosition)
{
    SetMeasure(pMeasure);
    // The chunk slot holds the marker's id and the sub-chunk slot the span's id, unlike the span
    // atoms above, whose chunk slot holds the span.
    m_nIDs[kChunkSlot] = nID;
    m_nIDs[kSubChunkSlot] = pSpan->GetID();
}

COpLongChunkEndCreate::COpLongChunkEndCreate(const IDArray& ids, uint32_t nTag, int32_t nPosition)
    : m_nTag(nTag), m_nPosition(nPosition)
{
    m_nIDs = ids;
}

bool COpLongChunkEndCreate::Execute()
{
    if (!ResolvePointers())
        return false;
    CMeasure* pMeasure = ResolvedMeasure();
    // The marker's measure may lie on another staff than the one that keeps the span, so the
    // search widens to the part.
    CLongChunkData* pSpan = FindSpanNear(ResolvedStaff(), ResolvedPart(), m_nIDs[kSubChunkSlot]);
    return pMeasure && pSpan && DoIt(pSpan, pMeasure, m_nTag, m_nIDs[kChunkSlot], m_nPosition);
}

std::unique_ptr<COperation> COpLongChunkEndCreate::CreateInverted()
{
    auto pInverse = MakeInverse<COpLongChunkEndDel>(m_nIDs, m_nTag, m_nPosition);
    return pInverse;
}

CLongChunkEnd* COpLongChunkEndCreate::DoIt(CLongChunkData* pSpan, CMeasure* pMeasure, uint32_t nTag, uint32_t nID,
                                           int32_t nPosition)
{
    auto* pMarker = new CLongChunkEnd(nID, nTag);
    pMarker->SetLogicalPos(nPosition);
    // When the measure refuses the marker, it still belongs to this method and is deleted; the
    // span has not been touched yet.
    if (!pMeasure->InsertChunk(pMarker)) {
        delete pMarker;
        return nullptr;
    }
    pSpan->SetEnd(pMarker);
    // The first marker of a pair is only stored. The span is refreshed once both ends are set,
    // since its measures run between them.
    if (pSpan->GetBeginEnd() && pSpan->GetEndEnd())
        Refresh(pSpan);
    return pMarker;
}

COpLongChunkEndDel::COpLongChunkEndDel(CLongChunkEnd* pMarker)
    : m_nTag(pMarker->GetTag()), m_nPosition(pMarker->GetLogicalPos())
{
    SetMeasureChunk(dynamic_cast<CMeasure*>(pMarker->GetParentMeasureObject()), pMarker);
    // Execute doesn't need the span's id; it is kept for the inverse, which must find the span to
    // attach the new marker.
    m_nIDs[kSubChunkSlot] = pMarker->GetLongChunkData() ? pMarker->GetLongChunkData()->GetID() : 0;
    // Only the chunk slot names a chunk of the measure. The id in the sub-chunk slot belongs to a
    // span, which no measure holds, so resolution must stop at depth 1.
    SetChunkDepth(1);
}

COpLongChunkEndDel::COpLongChunkEndDel(const IDArray& ids, uint32_t nTag, int32_t nPosition)
    : m_nTag(nTag), m_nPosition(nPosition)
{
    m_nIDs = ids;
    // The ids come from the creating atom and already fit the slots, but the depth is not part of
    // them and has to be set again.
    SetChunkDepth(1);
}

bool COpLongChunkEndDel::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pMarker = ResolvedChunk<CLongChunkEnd>();
    return pMarker && DoIt(pMarker);
}

std::unique_ptr<COperation> COpLongChunkEndDel::CreateInverted()
{
    return MakeInverse<COpLongChunkEndCreate>(m_nIDs, m_nTag, m_nPosition);
}

bool COpLongChunkEndDel::DoIt(CLongChunkEnd* pMarker)
{
    // The marker's destructor makes its span forget it.
    if (auto* pMeasure = dynamic_cast<CMeasure*>(pMarker->GetParentMeasureObject()))
        pMeasure->RemoveChunk(pMarker, true, nullptr);
    else
        delete pMarker;
    return true;
}

COpLongChunkAssociate::COpLongChunkAssociate(CLongChunkData* pSpan, CStemChunk* pStem, bool bAssociate)
    : m_nSpanID(pSpan->GetID()), m_bAssociate(bAssociate)
{
    CVerticalEventChunk* pVE = pStem->GetVE();
    // The chunk slot takes the vertical event and the sub-chunk slot the stem inside it, hence the
    // depth of 2.
    SetMeasureChunk(pVE ? pVE->GetMeasure() : nullptr, pVE);
    m_nIDs[kSubChunkSlot] = pStem->GetID();
    SetChunkDepth(2);
}

COpLongChunkAssociate::COpLongChunkAssociate(const IDArray& ids, uint32_t nSpanID, bool bAssociate)
    : m_nSpanID(nSpanID), m_bAssociate(bAssociate)
{
    m_nIDs = ids;
    // The depth is derived from the deepest slot in use: ids 40, 41 and 0 give 2, and a nonzero
    // third id gives 3.
    SetChunkDepth(ids[kSubSubChunkSlot] != 0 ? 3 : ids[kSubChunkSlot] != 0 ? 2 : 1);
}

bool COpLongChunkAssociate::Execute()
{
    if (!ResolvePointers())
        return false;
    // A stem on another staff of the part than its span (a tremolo across two staves, about
    // to be removed) still finds it.
    CLongChunkData* pSpan = FindSpanNear(ResolvedStaff(), ResolvedPart(), m_nSpanID);
    auto* pStem = ResolvedChunk<CStemChunk>(kSubChunkSlot);
    return pSpan && pStem && DoIt(pSpan, pStem, m_bAssociate);
}

std::unique_ptr<COperation> COpLongChunkAssociate::CreateInverted()
{
    // Only the flag flips, so undoing a COpLongChunkDeassociate yields a plain
    // COpLongChunkAssociate that binds the stem again.
    return MakeInverse<COpLongChunkAssociate>(m_nIDs, m_nSpanID, !m_bAssociate);
}

bool COpLongChunkAssociate::DoIt(CLongChunkData* pSpan, CStemChunk* pStem, bool bAssociate)
{
    // Of the kinds built here only the two-note tremolo binds stems.
    auto* pTremolo = dynamic_cast<CLongTremoloChunkData*>(pSpan);
    // Another kind of span is refused, so the atom reports failure instead of passing as done.
    if (!pTremolo || !pStem)
        return false;
    if (bAssociate)
        pTremolo->AssociateDirect(pStem);
    else
        pTremolo->DeassociateDirect(pStem);
    return true;
}

COpLongChunkChangeStaff::COpLongChunkChangeStaff(CLongChunkData* pSpan, CStaff* pTarget)
{
    SetStaff(StaffOf(pSpan));
    m_nIDs[kChunkSlot] = pSpan->GetID();
    // Staff and part ids are enough to find the target again when the atom executes.
    m_target[kStaffSlot] = pTarget ? pTarget->GetID() : 0;
    m_target[kPartSlot] = pTarget && pTarget->GetSystemManager() ? pTarget->GetSystemManager()->GetPartID() : 0;
}

COpLongChunkChangeStaff::COpLongChunkChangeStaff(const IDArray& ids, const IDArray& target) : m_target(target)
{
    m_nIDs = ids;
}

bool COpLongChunkChangeStaff::Execute()
{
    if (!ResolvePointers())
        return false;
    // The target is resolved into an array of its own, so the pointers already resolved for the
    // span's present staff stay as they are.
    ObjectArray targets{};
    if (!FindPointers(GetScore(), m_target, targets))
        return false;
    auto* pTarget = dynamic_cast<CStaff*>(targets[kStaffSlot]);
    CLongChunkData* pSpan = FindSpan(ResolvedStaff(), m_nIDs[kChunkSlot]);
    if (!pTarget || !pSpan)
        return false;
    ChangeSpanStaff(pSpan, pTarget);
    // Recalculation follows the move so that it works from the new staff.
    pSpan->RecalculateSelf();
    return true;
}

std::unique_ptr<COperation> COpLongChunkChangeStaff::CreateInverted()
{
    // Source and target trade places while the span's id stays. Moving span 12 from staff 3 to
    // staff 7 gives an inverse that looks for span 12 on staff 7 and targets staff 3.
    IDArray ids = m_target;
    ids[kChunkSlot] = m_nIDs[kChunkSlot];
    IDArray target{};
    target[kPartSlot] = m_nIDs[kPartSlot];
    target[kStaffSlot] = m_nIDs[kStaffSlot];
    return MakeInverse<COpLongChunkChangeStaff>(ids, target);
}

int32_t LongChunkVoiceTraits::Read(const CLongChunkData& span, int)
{
    return span.GetVoice();
}

void LongChunkVoiceTraits::Write(CLongChunkData& span, int, int32_t nVoice)
{
    // The voice is stored first, because Reassociate has to take the stems with the new voice in
    // place.
    span.SetVoiceDirect(nVoice);
    span.Reassociate();
}

int32_t LongChunkBasePitchTraits::Read(const CLongChunkData& span, int)
{
    // Spans without a base pitch read as 0, which then also becomes the old value that undo
    // writes.
    return span.HasBasePitchEx() ? span.GetBasePitchEx() : 0;
}

void LongChunkBasePitchTraits::Write(CLongChunkData& span, int, int32_t nPitchEx)
{
    span.SetBasePitchExDirect(nPitchEx);
}

// Changes of the same property can be joined when the later one starts where the earlier ended: 2
// to 5 followed by 5 to 9 becomes 2 to 9, and one undo restores 2.
int32_t LongChunkPropertyTraits::Read(const CLongChunkData& span, int nProperty)
{
    return span.GetProperty(nProperty);
}

void LongChunkPropertyTraits::Write(CLongChunkData& span, int nProperty, int32_t nValue)
{
    span.SetPropertyDirect(nProperty, nValue);
}

int32_t TrillValueTraits::Read(const CTrillChunkData& trill, int)
{
    // This becomes the atom's old value, the one its inverse hands back to SetValue.
    return trill.GetStoredValue();
}

void TrillValueTraits::Write(CTrillChunkData& trill, int, int32_t nValue)
{
    trill.SetValue(nValue);
}

uint8_t TrillAccidentalTraits::Read(const CTrillChunkData& trill, int)
{
    return trill.GetAccidental();
}

// The join kind is none, so successive accidental changes are not merged into one atom.
void TrillAccidentalTraits::Write(CTrillChunkData& trill, int, uint8_t nCode)
{
    trill.SetAccidentalDirect(nCode);
}

} // namespace vq
