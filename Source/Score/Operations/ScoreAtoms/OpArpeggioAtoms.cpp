/*
 * Inserts, deletes and alters arpeggios through ids, so an atom outlives the objects it was made
 * from. Constructors taking live objects record the path and the old values; those taking ids
 * serve CreateInverted, which hands over the same path with old and new exchanged. Execute
 * resolves the path first and returns false, with the arpeggio untouched, when something on it is
 * gone. Insertion resolves only as far as the vertical event, while the other atoms go one level
 * deeper to the arpeggio itself.
 */
#include "Score/Operations/ScoreAtoms/OpArpeggioAtoms.h"

#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"

namespace vq {

namespace {

constexpr int32_t kArpeggioDepth = 2;

// The event's measure path, the event as chunk and the arpeggio as its sub-chunk.
void RecordArpeggio(CScoreAtomOperation& atom, CArpeggioChunk* pArpeggio, CScoreAtomOperation::IDArray& ids)
{
    // An arpeggio without a vertical event gets a null measure and a zero chunk id, but its own id
    // is still recorded.
    CVerticalEventChunk* pVE = pArpeggio->GetVE();
    atom.SetMeasure(pVE ? pVE->GetMeasure() : nullptr, ids);
    ids[CScoreAtomOperation::kChunkSlot] = pVE ? pVE->GetID() : 0;
    ids[CScoreAtomOperation::kSubChunkSlot] = pArpeggio->GetID();
}

} // namespace

COpArpeggioIns::COpArpeggioIns(CVerticalEventChunk* pVE, uint32_t nID, int32_t nType) : m_nType(nType)
{
    // The path ends at the event because the arpeggio does not exist yet; its future id only waits
    // in the sub-chunk slot.
    SetMeasureChunk(pVE->GetMeasure(), pVE);
    m_nIDs[kSubChunkSlot] = nID;
}

COpArpeggioIns::COpArpeggioIns(const IDArray& ids, int32_t nType) : m_nType(nType)
{
    m_nIDs = ids;
    // Depth 1 stops at the event. The sub-chunk id in the same array names an arpeggio that is
    // absent until Execute creates it, so it must not be part of the lookup.
    SetChunkDepth(1);
}

bool COpArpeggioIns::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pVE = ResolvedChunk<CVerticalEventChunk>();
    // An event takes one arpeggio at most here: a second insertion, or a repeated Execute, returns
    // false and creates nothing.
    if (!pVE || pVE->GetArpeggio())
        return false;
    (new CArpeggioChunk(m_nIDs[kSubChunkSlot], m_nType))->InsertSelfToVe(pVE);
    return true;
}

std::unique_ptr<COperation> COpArpeggioIns::CreateInverted()
{
    // The deletion gets the same id array, and so finds the arpeggio by the id it was created
    // with.
    return MakeInverse<COpArpeggioDel>(m_nIDs, m_nType);
}

COpArpeggioDel::COpArpeggioDel(CArpeggioChunk* pArpeggio) : m_nType(pArpeggio->GetType())
{
    RecordArpeggio(*this, pArpeggio, m_nIDs);
    SetChunkDepth(kArpeggioDepth);
}

COpArpeggioDel::COpArpeggioDel(const IDArray& ids, int32_t nType) : m_nType(nType)
{
    m_nIDs = ids;
    SetChunkDepth(kArpeggioDepth);
}

bool COpArpeggioDel::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pArpeggio = ResolvedChunk<CArpeggioChunk>(kSubChunkSlot);
    if (!pArpeggio)
        return false;
    pArpeggio->RemoveSelf(true);
    return true;
}

std::unique_ptr<COperation> COpArpeggioDel::CreateInverted()
{
    // Reinsertion reuses the deleted arpeggio's id, so other atoms that recorded this id can
    // resolve it again.
    return MakeInverse<COpArpeggioIns>(m_nIDs, m_nType);
}

// First is the top limit and second the bottom one, as the old values read here show.
COpArpeggioChangePitches::COpArpeggioChangePitches(CArpeggioChunk* pArpeggio, int32_t nFirst, int32_t nSecond)
    : m_nNewFirst(nFirst), m_nOldFirst(pArpeggio->GetTopLimit()), m_nNewSecond(nSecond),
      m_nOldSecond(pArpeggio->GetBottomLimit())
{
    RecordArpeggio(*this, pArpeggio, m_nIDs);
    SetChunkDepth(kArpeggioDepth);
}

COpArpeggioChangePitches::COpArpeggioChangePitches(const IDArray& ids, int32_t nNewFirst, int32_t nOldFirst,
                                                   int32_t nNewSecond, int32_t nOldSecond)
    : m_nNewFirst(nNewFirst), m_nOldFirst(nOldFirst), m_nNewSecond(nNewSecond), m_nOldSecond(nOldSecond)
{
    m_nIDs = ids;
    SetChunkDepth(kArpeggioDepth);
}

bool COpArpeggioChangePitches::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pArpeggio = ResolvedChunk<CArpeggioChunk>(kSubChunkSlot);
    if (!pArpeggio)
        return false;
    pArpeggio->SetPitchesDirect(m_nNewFirst, m_nNewSecond);
    return true;
}

std::unique_ptr<COperation> COpArpeggioChangePitches::CreateInverted()
{
    // Each pair goes in as new, then old. A change from 72/60 to 76/55 gives an inverse built with
    // 72, 76, 60, 55, which sets 72 and 60 again.
    return MakeInverse<COpArpeggioChangePitches>(m_nIDs, m_nOldFirst, m_nNewFirst, m_nOldSecond, m_nNewSecond);
}

// Only the low byte of the property is kept, so 0x130 is stored as 0x30. The id constructor stores
// its values unmasked, since they come from an atom already built.
COpArpeggioProperty::COpArpeggioProperty(CArpeggioChunk* pArpeggio, int32_t nProperty)
    : m_nNew(nProperty & 0xFF), m_nOld(pArpeggio->GetDurationProperty())
{
    RecordArpeggio(*this, pArpeggio, m_nIDs);
    SetChunkDepth(kArpeggioDepth);
}

COpArpeggioProperty::COpArpeggioProperty(const IDArray& ids, int32_t nNew, int32_t nOld) : m_nNew(nNew), m_nOld(nOld)
{
    m_nIDs = ids;
    SetChunkDepth(kArpeggioDepth);
}

bool COpArpeggioProperty::Execute()
{
    if (!ResolvePointers())
        return false;
    auto* pArpeggio = ResolvedChunk<CArpeggioChunk>(kSubChunkSlot);
    if (!pArpeggio)
        return false;
    pArpeggio->SetDurationPropertyDirect(m_nNew);
    return true;
}

std::unique_ptr<COperation> COpArpeggioProperty::CreateInverted()
{
    return MakeInverse<COpArpeggioProperty>(m_nIDs, m_nOld, m_nNew);
}

COpArpeggioConnect::COpArpeggioConnect(CArpeggioChunk* pUpper, CArpeggioChunk* pLower, bool bConnect)
    : m_bConnect(bConnect)
{
    // The upper arpeggio goes into the inherited ids that ResolvePointers follows; the lower one
    // needs a second array of its own.
    RecordArpeggio(*this, pUpper, m_nIDs);
    RecordArpeggio(*this, pLower, m_nLowerIDs);
    SetChunkDepth(kArpeggioDepth);
}

COpArpeggioConnect::COpArpeggioConnect(const IDArray& ids, const IDArray& lowerIDs, bool bConnect)
    : m_nLowerIDs(lowerIDs), m_bConnect(bConnect)
{
    m_nIDs = ids;
    SetChunkDepth(kArpeggioDepth);
}

bool COpArpeggioConnect::Execute()
{
    if (!ResolvePointers())
        return false;
    // The lower arpeggio may have moved since the atom was made: it is looked up every time.
    m_pLowerObjects.fill(nullptr);
    if (!FindPointers(GetScore(), m_nLowerIDs, m_pLowerObjects))
        return false;
    // Compares resolved objects, not ids: a link is made or cut only while both arpeggios stand in
    // the same part and system.
    if (m_pObjects[kPartSlot] != m_pLowerObjects[kPartSlot] || m_pObjects[kSystemSlot] != m_pLowerObjects[kSystemSlot])
        return false;
    auto* pUpper = ResolvedChunk<CArpeggioChunk>(kSubChunkSlot);
    auto* pLower = dynamic_cast<CArpeggioChunk*>(m_pLowerObjects[kSubChunkSlot]);
    // The cast gives null when the id now belongs to another kind of chunk, and an arpeggio is
    // never linked to itself.
    if (!pUpper || !pLower || pUpper == pLower)
        return false;
    // Disconnecting passes null as the partner, yet the lower arpeggio must still have resolved
    // above.
    pUpper->ConnectDownToDirect(m_bConnect ? pLower : nullptr, true);
    return true;
}

std::unique_ptr<COperation> COpArpeggioConnect::CreateInverted()
{
    return MakeInverse<COpArpeggioConnect>(m_nIDs, m_nLowerIDs, !m_bConnect);
}

} // namespace vq
