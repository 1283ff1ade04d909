/*
 * Structural and value changes of spans run here as atoms that can be inverted. An atom keeps ids,
 * and its Execute resolves the staff or measure path, looks the span up with FindSpan and, for
 * most structural atoms, passes the live objects to a static DoIt. Deletions also note a list
 * index or a rank, so that the inverse restores the saved order. RecordSpanRemoval chains the
 * atoms so that undo, running backwards, makes the data first, then binds chunks, then adds
 * markers and finally restores the values.
 */
#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"

#include "Score/File/RecordKinds.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpVisibilityDataAtoms.h"
#include "Score/ScoreLogging.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Spans/ArcChunkData.h"
#include "Score/Symbols/Spans/GlissChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Symbols/Spans/SpanWalk.h"
#include "Score/Symbols/Spans/TieChunkData.h"

namespace vq {

namespace {

constexpr uint32_t kPedalStepTag = CLongPedalStepChunk::kTag;

// Null is accepted and gives null, as does a chunk that is no measure chunk or whose parent is not
// a CMeasure.
CMeasure* MeasureOfChunk(const CChunk* pChunk)
{
    const auto* pMeasureChunk = dynamic_cast<const CMeasureChunk*>(pChunk);
    return pMeasureChunk ? dynamic_cast<CMeasure*>(pMeasureChunk->GetParentMeasureObject()) : nullptr;
}

// The spans bound to chunks rather than to end markers, by the depth at which the bound chunk
// is recorded: 1 a pedal step, 2 a stem, 3 a note; 0 for the other kinds.
int BoundChunkDepth(uint32_t nSpanTag)
{
    if (nSpanTag == CLongPedalChunkData::kTag)
        return 1;
    if (nSpanTag == CBeamChunkData::kTag || nSpanTag == ZAZTag("tre-"))
        return 2;
    if (nSpanTag == CTieChunkData::kTag || nSpanTag == ZAZTag("gli-"))
        return 3;
    return 0;
}

// Binds or unbinds a note of a tie or glissando; the span lays itself out once it has both.
template <class NoteSpan>
bool BindNote(NoteSpan& span, CChunk* pChunk, bool bAssociate, int nEnd)
{
    auto* pNote = dynamic_cast<CNoteChunk*>(pChunk);
    if (!pNote)
        return false;
    // An explicit end of 0 or 1 is honoured; with -1 the span chooses the end itself. Unbinding
    // ignores nEnd, because the note alone tells which end to free.
    if (bAssociate && (nEnd == 0 || nEnd == 1))
        span.AssociateDirect(nEnd, pNote);
    else if (bAssociate)
        span.AssociateDirect(pNote);
    else
        span.DeassociateDirect(pNote);
    if (span.IsUsefull())
        span.CheckMeasures();
    return true;
}

// The end of a tie or glissando that the note holds (a removal) or will take (a binding).
template <class NoteSpan>
int NoteEnd(const NoteSpan& span, const CChunk* pChunk, bool bAssociate)
{
    // The answer depends on the span at the moment the atom is built. The first note bound gets 0
    // and the next gets 1, but only if the first atom has run by then; two atoms built beforehand
    // would both name end 0.
    if (bAssociate)
        return span.GetBeginNote() ? 1 : 0;
    // The null test keeps a missing chunk from matching an empty begin note. A note that holds
    // neither end gives -1.
    if (pChunk && pChunk == span.GetBeginNote())
        return 0;
    return pChunk && pChunk == span.GetEndNote() ? 1 : -1;
}

} // namespace

void RecordSpan(CScoreAtomOperation& atom, CLongChunkData* pSpan)
{
    atom.SetStaff(dynamic_cast<CStaff*>(pSpan->GetStaffObject()));
    atom.SetChunk(CScoreAtomOperation::kChunkSlot, pSpan);
}

CLongChunkData* FindSpan(CStaff* pStaff, uint32_t nID, bool bPartWide)
{
    if (!pStaff)
        return nullptr;
    if (CLongChunkData* pSpan = pStaff->FindLongChunkByID(nID))
        return pSpan;
    // Without bPartWide the manager stays null and the search ends with the staff's own list.
    CSystemManager* pManager = bPartWide ? pStaff->GetSystemManager() : nullptr;
    if (!pManager)
        return nullptr;
    // Null entries and the staff already searched are passed over; the first other staff that has
    // the id wins.
    for (int index = 0; index < pManager->GetNumOfStaffs(); ++index) {
        CStaff* pOther = pManager->GetStaffRef(index);
        if (CLongChunkData* pSpan = pOther && pOther != pStaff ? pOther->FindLongChunkByID(nID) : nullptr)
            return pSpan;
    }
    return nullptr;
}

CLongChunkData* FindRecordedSpan(const CValueAtomBase& atom)
{
    // The search covers the recorded staff only, so a value atom has to be recorded with the staff
    // whose list holds the span, as RecordSpan does, and not with the staff of its markers.
    return FindSpan(atom.GetResolvedStaff(), atom.GetIDs()[CScoreAtomOperation::kChunkSlot]);
}

// Creation and deletion of the span data.

COpLongChunkCreate::COpLongChunkCreate(CStaff* pStaff, uint32_t nTag, uint32_t nID, int32_t nSubType)
    : m_nTag(nTag), m_nSubType(nSubType)
{
    SetStaff(pStaff);
    m_nIDs[kChunkSlot] = nID;
}

COpLongChunkCreate::COpLongChunkCreate(const IDArray& ids, uint32_t nTag, int32_t nSubType, int32_t nIndex)
    : m_nTag(nTag), m_nSubType(nSubType), m_nIndex(nIndex)
{
    m_nIDs = ids;
}

bool COpLongChunkCreate::Execute()
{
    if (!ResolvePointers())
        return false;
    CStaff* pStaff = ResolvedStaff();
    CLongChunkData* pSpan = pStaff ? DoIt(pStaff, m_nTag, m_nIDs[kChunkSlot], m_nSubType) : nullptr;
    // A span deleted from place 2 is first inserted as a new one and then moved back to place 2.
    // The sign is tested before the cast, since -1 as size_t would become a huge index.
    if (pSpan && m_nIndex >= 0)
        pStaff->MoveLongSymbolTo(pSpan, static_cast<size_t>(m_nIndex));
    return pSpan != nullptr;
}

std::unique_ptr<COperation> COpLongChunkCreate::CreateInverted()
{
    // No index is handed over: the deletion reads the span's place itself when it runs.
    return MakeInverse<COpLongChunkDel>(m_nIDs, m_nTag, m_nSubType);
}

CLongChunkData* COpLongChunkCreate::DoIt(CStaff* pStaff, uint32_t nTag, uint32_t nID, int32_t nSubType)
{
    // An id already on this staff is refused before anything is created, because the other atoms
    // could not tell two spans with one id apart.
    if (pStaff->FindLongChunkByID(nID))
        return nullptr;
    CLongChunkData* pSpan =
        CreateRecordObjectAs<CLongChunkData>(nTag, RecordRoad::kSpan, nID, nSubType, "COpLongChunkCreate");
    if (!pSpan)
        return nullptr;
    pSpan->InsertSelf(pStaff);
    return pSpan;
}

COpLongChunkDel::COpLongChunkDel(CLongChunkData* pSpan) : m_nTag(pSpan->GetTag()), m_nSubType(0)
{
    RecordSpan(*this, pSpan);
    // Only the kinds constructed with a subtype record theirs.
    if (const RecordKind* pKind = FindRecordKind(m_nTag); pKind && pKind->Has(kRecordKeepsSubType))
        m_nSubType = pSpan->GetSubType();
}

COpLongChunkDel::COpLongChunkDel(const IDArray& ids, uint32_t nTag, int32_t nSubType)
    : m_nTag(nTag), m_nSubType(nSubType)
{
    m_nIDs = ids;
}

bool COpLongChunkDel::Execute()
{
    if (!ResolvePointers())
        return false;
    CStaff* pStaff = ResolvedStaff();
    if (CLongChunkData* pSpan = FindSpan(pStaff, m_nIDs[kChunkSlot])) {
        // The index has to be read before DoIt takes the span out of the list.
        m_nIndex = pStaff->GetLongSymbolIndex(pSpan);
        DoIt(pSpan);
    }
    return true;
}

std::unique_ptr<COperation> COpLongChunkDel::CreateInverted()
{
    // An inverse made before Execute has run carries index -1, and the span then stays where its
    // insertion puts it.
    return MakeInverse<COpLongChunkCreate>(m_nIDs, m_nTag, m_nSubType, m_nIndex);
}

bool COpLongChunkDel::DoIt(CLongChunkData* pSpan)
{
    return pSpan && pSpan->Remove(nullptr, nullptr);
}

// End markers.

COpLongChunkEndCreate::COpLongChunkEndCreate(CLongChunkData* pSpan, CMeasure* pMeasure, uint32_t nTag, uint32_t nID,
                                             int32_t nPosition)
    : m_nTag(nTag), m_nPosition(nPosition)
{
    SetMeasure(pMeasure);
    m_nIDs[kChunkSlot] = nID;
    // The sub-chunk slot is borrowed for the span's id, as a marker has no chunk below it. The
    // chunk slot holds the marker's own id.
    m_nIDs[kSubChunkSlot] = pSpan->GetID();
}

COpLongChunkEndCreate::COpLongChunkEndCreate(const IDArray& ids, uint32_t nTag, int32_t nPosition, int nRank)
    : m_nTag(nTag), m_nPosition(nPosition), m_nRank(nRank)
{
    m_nIDs = ids;
}

bool COpLongChunkEndCreate::Execute()
{
    if (!ResolvePointers())
        return false;
    CMeasure* pMeasure = ResolvedMeasure();
    // A span may sit on another staff of the part than its markers (a cross-staff span).
    CLongChunkData* pSpan = FindSpan(ResolvedStaff(), m_nIDs[kSubChunkSlot], true);
    return pMeasure && pSpan && DoIt(pSpan, pMeasure, m_nTag, m_nIDs[kChunkSlot], m_nPosition, m_nRank);
}

std::unique_ptr<COperation> COpLongChunkEndCreate::CreateInverted()
{
    return MakeInverse<COpLongChunkEndDel>(m_nIDs, m_nTag, m_nPosition, m_nRank);
}

CLongChunkEnd* COpLongChunkEndCreate::DoIt(CLongChunkData* pSpan, CMeasure* pMeasure, uint32_t nTag, uint32_t nID,
                                           int32_t nPosition, int nRank)
{
    auto* pMarker = new CLongChunkEnd(nID, nTag);
    pMarker->SetLogicalPos(nPosition);
    // On refusal the marker is still owned here and is deleted, and the span has not yet heard of
    // it.
    if (!pMeasure->InsertChunk(pMarker)) {
        delete pMarker;
        return nullptr;
    }
    // The rank counts among chunks already in the measure, so the marker has to be inserted before
    // it can be moved to its place.
    pMeasure->PlaceChunkAtRank(pMarker, nRank);
    pSpan->SetEnd(pMarker);
    // The kinds that lay themselves out when a marker arrives have done so already; a span
    // with both markers needs its pieces to be drawn.
    if (pSpan->GetBeginEnd() && pSpan->GetEndEnd())
        pSpan->CheckMeasures();
    return pMarker;
}

COpLongChunkEndDel::COpLongChunkEndDel(CLongChunkEnd* pMarker)
    : m_nTag(pMarker->GetTag()), m_nPosition(pMarker->GetLogicalPos())
{
    // The rank is taken while the marker still stands in its measure; it could not be found once
    // the atom has run. A marker outside any measure gets -1.
    const CMeasure* pMeasure = MeasureOfChunk(pMarker);
    m_nRank = pMeasure ? pMeasure->GetChunkRank(pMarker) : -1;
    SetMeasureChunk(MeasureOfChunk(pMarker), pMarker);
    m_nIDs[kSubChunkSlot] = pMarker->GetLongChunkData() ? pMarker->GetLongChunkData()->GetID() : 0;
}

COpLongChunkEndDel::COpLongChunkEndDel(const IDArray& ids, uint32_t nTag, int32_t nPosition, int nRank)
    : m_nTag(nTag), m_nPosition(nPosition), m_nRank(nRank)
{
    m_nIDs = ids;
    // Depth 1 resolves the marker and stops there. The next slot holds a span id, and a greater
    // depth would take it for the id of a sub-chunk.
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
    return MakeInverse<COpLongChunkEndCreate>(m_nIDs, m_nTag, m_nPosition, m_nRank);
}

// A marker in a measure leaves through RemoveChunk, so the measure does not keep a pointer to it;
// one without a measure is deleted directly. The pointer must not be used afterwards.
bool COpLongChunkEndDel::DoIt(CLongChunkEnd* pMarker)
{
    // The marker's destructor makes its span forget it.
    if (CMeasure* pMeasure = MeasureOfChunk(pMarker))
        pMeasure->RemoveChunk(pMarker, true, nullptr);
    else
        delete pMarker;
    return true;
}

// Bound chunks.

COpLongChunkAssociation::COpLongChunkAssociation(CLongChunkData* pSpan, CChunk* pChunk, bool bAssociate)
    : m_nSpanID(pSpan->GetID()), m_bAssociate(bAssociate)
{
    // The end has to be read now: after an unbinding has run, the span no longer knows which end
    // the note held.
    if (const auto* pTie = dynamic_cast<const CTieChunkData*>(pSpan))
        m_nEnd = NoteEnd(*pTie, pChunk, bAssociate);
    else if (const auto* pGlissando = dynamic_cast<const CGlissChunkData*>(pSpan))
        m_nEnd = NoteEnd(*pGlissando, pChunk, bAssociate);
    // From the note up to its stem, from the stem up to its vertical event: each level records
    // its chunk and sets the depth once, at the deepest level.
    CChunk* pLevel = pChunk;
    // For a note 7 on stem 5 in vertical event 3 the walk fills the slots with 7, 5 and 3 and sets
    // depth 3. Starting at the stem it fills 5 and 3 with depth 2, and a pedal step fills one slot
    // with depth 1. A null parent ends the walk, as its tag counts as 0.
    const uint32_t tag = pLevel ? pLevel->GetTag() : 0;
    int depth = 0;
    if (tag == CNoteChunk::kTag || tag == CTabulatureNoteChunk::kTag) {
        m_nIDs[kSubSubChunkSlot] = pLevel->GetID();
        depth = 3;
        auto* pNote = dynamic_cast<CNoteBaseChunk*>(pLevel);
        pLevel = pNote ? pNote->GetParent() : nullptr;
    }
    const uint32_t stemTag = pLevel ? pLevel->GetTag() : 0;
    // A rest stands at the stem level too, so a beam can be bound to it.
    if (stemTag == CStemChunk::kTag || stemTag == CTabulatureStemChunk::kTag || stemTag == CRestChunk::kTag) {
        m_nIDs[kSubChunkSlot] = pLevel->GetID();
        if (depth == 0)
            depth = 2;
        auto* pDuration = dynamic_cast<CDurationChunk*>(pLevel);
        pLevel = pDuration ? pDuration->GetVE() : nullptr;
    }
    const uint32_t chunkTag = pLevel ? pLevel->GetTag() : 0;
    if (chunkTag == CVerticalEventChunk::kTag || chunkTag == kPedalStepTag) {
        // The measure path leaves the chunk slots as they are.
        SetMeasure(MeasureOfChunk(pLevel));
        m_nIDs[kChunkSlot] = pLevel->GetID();
        if (depth == 0)
            depth = 1;
    }
    // A chunk of none of these kinds leaves depth 0, which Execute refuses.
    SetChunkDepth(depth);
}

COpLongChunkAssociation::COpLongChunkAssociation(const IDArray& ids, uint32_t nSpanID, bool bAssociate, int nEnd)
    : m_nSpanID(nSpanID), m_bAssociate(bAssociate), m_nEnd(nEnd)
{
    m_nIDs = ids;
    // The id array does not carry the depth, so it is worked out from the deepest slot that is not
    // 0: chunk 3, sub-chunk 5 and an empty last slot give 2.
    SetChunkDepth(ids[kSubSubChunkSlot] ? 3 : ids[kSubChunkSlot] ? 2 : 1);
}

bool COpLongChunkAssociation::Execute()
{
    if (GetChunkDepth() == 0 || !ResolvePointers())
        return false;
    // A span across two staves (a tremolo joining stems of both) lives on one of them only.
    CLongChunkData* pSpan = FindSpan(ResolvedStaff(), m_nSpanID, true);
    if (!pSpan)
        return false;
    const int depth = BoundChunkDepth(pSpan->GetTag());
    // The recorded path may be deeper than the span needs, but not shallower. A beam given a note
    // has depth 3 on record and uses level 2, the note's stem; a tie given only a stem path needs
    // level 3 and is refused.
    if (depth == 0 || depth > GetChunkDepth())
        return false;
    // The chunk slots must stay consecutive for this sum: depth 2 gives kChunkSlot + 1, the stem,
    // and depth 3 gives kChunkSlot + 2, the note.
    auto* pChunk = ResolvedChunk<CChunk>(kChunkSlot + depth - 1);
    return pChunk && DoIt(pSpan, pChunk, m_bAssociate, m_nEnd);
}

// Only the direction flips. The end goes along unchanged, so a note unbound from end 1 is bound to
// end 1 again.
std::unique_ptr<COperation> COpLongChunkAssociation::CreateInverted()
{
    if (m_bAssociate)
        return MakeInverse<COpLongChunkDeassociate>(m_nIDs, m_nSpanID, m_nEnd);
    return MakeInverse<COpLongChunkAssociate>(m_nIDs, m_nSpanID, m_nEnd);
}

bool COpLongChunkAssociation::DoIt(CLongChunkData* pSpan, CChunk* pChunk, bool bAssociate, int nEnd)
{
    // The kind of span decides which chunk is acceptable, and a chunk of the wrong type returns
    // false before anything has changed. A beam takes any duration chunk, a long tremolo only a
    // CStemChunk. The beam is recalculated after binding and unbinding alike, since its set of
    // stems differs either way.
    if (auto* pBeam = dynamic_cast<CBeamChunkData*>(pSpan)) {
        auto* pDuration = dynamic_cast<CDurationChunk*>(pChunk);
        if (!pDuration)
            return false;
        if (bAssociate)
            pBeam->AssociateDirect(pDuration);
        else
            pBeam->DeassociateDirect(pDuration);
        pBeam->RecalculateSelf();
        return true;
    }
    if (auto* pTremolo = dynamic_cast<CLongTremoloChunkData*>(pSpan)) {
        auto* pStem = dynamic_cast<CStemChunk*>(pChunk);
        if (!pStem)
            return false;
        if (bAssociate)
            pTremolo->AssociateDirect(pStem);
        else
            pTremolo->DeassociateDirect(pStem);
        return true;
    }
    if (auto* pTie = dynamic_cast<CTieChunkData*>(pSpan))
        return BindNote(*pTie, pChunk, bAssociate, nEnd);
    if (auto* pGlissando = dynamic_cast<CGlissChunkData*>(pSpan))
        return BindNote(*pGlissando, pChunk, bAssociate, nEnd);
    if (auto* pPedal = dynamic_cast<CLongPedalChunkData*>(pSpan)) {
        auto* pStep = dynamic_cast<CLongPedalStepChunk*>(pChunk);
        if (!pStep)
            return false;
        if (bAssociate)
            pPedal->AssociateDirect(pStep);
        else
            pPedal->DeassociateDirect(pStep);
        return true;
    }
    return false;
}

// Staff changes.

COpLongChunkChangeStaff::COpLongChunkChangeStaff(CLongChunkData* pSpan, CStaff* pTarget)
{
    RecordSpan(*this, pSpan);
    CSystemManager* pManager = pTarget ? pTarget->GetSystemManager() : nullptr;
    // The target is recorded by part and staff ids, and its chunk slot stays 0. A null target
    // leaves both ids 0.
    m_nTargetIDs[kPartSlot] = pManager ? pManager->GetPartID() : 0;
    m_nTargetIDs[kStaffSlot] = pTarget ? pTarget->GetID() : 0;
}

COpLongChunkChangeStaff::COpLongChunkChangeStaff(const IDArray& ids, const IDArray& targetIDs) : m_nTargetIDs(targetIDs)
{
    m_nIDs = ids;
}

bool COpLongChunkChangeStaff::Execute()
{
    // Two paths are resolved, the staff that holds the span now and the one it moves to; if either
    // lookup fails, the span stays where it is.
    if (!ResolvePointers() || !FindPointers(GetScore(), m_nTargetIDs, m_pTargetObjects))
        return false;
    auto* pTarget = dynamic_cast<CStaff*>(m_pTargetObjects[kStaffSlot]);
    CLongChunkData* pSpan = FindSpan(ResolvedStaff(), m_nIDs[kChunkSlot]);
    if (!pTarget || !pSpan)
        return false;
    ChangeSpanStaff(pSpan, pTarget);
    return true;
}

std::unique_ptr<COperation> COpLongChunkChangeStaff::CreateInverted()
{
    // The span id has to change sides, because the span now lives on the target staff. With staff
    // 4 and span 9 recorded and staff 6 as target, the inverse looks for span 9 on staff 6 and
    // moves it to staff 4, with the chunk slot of the new target cleared.
    IDArray from = m_nIDs;
    IDArray to = m_nTargetIDs;
    to[kChunkSlot] = m_nIDs[kChunkSlot];
    from[kChunkSlot] = 0;
    return MakeInverse<COpLongChunkChangeStaff>(to, from);
}

// Voice, base pitch, properties and name.

int32_t LongChunkVoiceTraits::Read(const CLongChunkData& span, int)
{
    return span.GetVoice();
}

void LongChunkVoiceTraits::Write(CLongChunkData& span, int, int32_t nVoice)
{
    // The voice is set first because Reassociate goes by it.
    span.SetVoiceDirect(nVoice);
    span.Reassociate();
}

int32_t LongChunkBasePitchExTraits::Read(const CLongChunkData& span, int)
{
    // A span without this pitch reads as 0, so the atom always has a defined old value.
    return span.HasBasePitchEx() ? span.GetBasePitchEx() : 0;
}

void LongChunkBasePitchExTraits::Write(CLongChunkData& span, int, int32_t nPitchEx)
{
    span.SetBasePitchExDirect(nPitchEx);
}

int32_t LongChunkPropertyTraits::Read(const CLongChunkData& span, int nProperty)
{
    return span.GetProperty(nProperty);
}

void LongChunkPropertyTraits::Write(CLongChunkData& span, int nProperty, int32_t nValue)
{
    span.SetPropertyDirect(nProperty, nValue);
}

CString LongChunkUncommonNameTraits::Read(const CLongChunkData& span, int)
{
    return span.GetUncommonName();
}

void LongChunkUncommonNameTraits::Write(CLongChunkData& span, int, const CString& strName)
{
    span.SetUncommonNameDirect(strName);
}

bool RecordSpanRemoval(CScoreOperator& scoreOperator, CLongChunkData* pSpan)
{
    auto* pStaff = dynamic_cast<CStaff*>(pSpan->GetStaffObject());
    // The staff and id are copied now because pSpan is no longer valid when the result is tested
    // at the end.
    const uint32_t id = pSpan->GetID();
    scoreOperator.BeginOperation(0);
    // The atom writes the value the span already has, so nothing changes now. Its purpose is the
    // old value it records, which undo writes into the newly made span.
    if (pSpan->HasBasePitchEx())
        scoreOperator.ExecuteAtom(std::make_unique<COpLongChunkBasePitchEx>(pSpan, 0, pSpan->GetBasePitchEx()));
    if (pSpan->HasProperty())
        scoreOperator.ExecuteAtom(std::make_unique<COpLongChunkProperty>(pSpan, 0, pSpan->GetProperty(0)));
    if (pSpan->GetTag() == CTieChunkData::kTag) {
        scoreOperator.ExecuteAtom(std::make_unique<COpLongChunkProperty>(
            pSpan, CTieChunkData::kPropertyDirection, pSpan->GetProperty(CTieChunkData::kPropertyDirection)));
    }
    // Writing a voice also makes the span look for its stems again. Recorded before the markers
    // go, this atom is undone after they are back, when the span has its extent once more.
    if (pSpan->GetTag() == CSlurChunkData::kTag || pSpan->GetTag() == CTupletChunkData::kTag)
        scoreOperator.ExecuteAtom(std::make_unique<COpLongChunkVoice>(pSpan, 0, pSpan->GetVoice()));
    // A hidden span comes back hidden.
    if (pSpan->CLongChunkData::IsHidden())
        scoreOperator.ExecuteAtom(std::make_unique<COpHideLongChunk>(pSpan, 0, false));
    if (pSpan->HasUncommonName())
        scoreOperator.ExecuteAtom(std::make_unique<COpLongChunkUncommonName>(pSpan, 0, CString()));

    // The end marker goes first, so undo brings back the begin marker first, and the span is laid
    // out when the second one arrives. A marker outside any measure has no path to record and is
    // skipped.
    for (CLongChunkEnd* pMarker : {pSpan->GetEndEnd(), pSpan->GetBeginEnd()}) {
        if (pMarker && MeasureOfChunk(pMarker))
            scoreOperator.ExecuteAtom(std::make_unique<COpLongChunkEndDel>(pMarker));
    }
    if (auto* pBeam = dynamic_cast<CBeamChunkData*>(pSpan)) {
        // The stems are copied because each unbinding changes the beam's own list during the loop.
        // Going backwards keeps their order: A, B, C are unbound as C, B, A, and undo binds A, B,
        // C.
        const std::vector<CDurationChunk*> stems = pBeam->GetStems();
        for (auto it = stems.rbegin(); it != stems.rend(); ++it)
            scoreOperator.ExecuteAtom(std::make_unique<COpLongChunkDeassociate>(pSpan, *it));
    }
    // The notes of a tie or glissando let go end note first, so that undo binds the begin first.
    auto unbindNotes = [&](CNoteChunk* pEnd, CNoteChunk* pBegin) {
        // Both notes were read before the first unbinding, so letting the end go cannot disturb
        // the begin.
        for (CNoteChunk* pNote : {pEnd, pBegin}) {
            if (pNote)
                scoreOperator.ExecuteAtom(std::make_unique<COpLongChunkDeassociate>(pSpan, pNote));
        }
    };
    if (auto* pTie = dynamic_cast<CTieChunkData*>(pSpan))
        unbindNotes(pTie->GetEndNote(), pTie->GetBeginNote());
    if (auto* pGlissando = dynamic_cast<CGlissChunkData*>(pSpan))
        unbindNotes(pGlissando->GetEndNote(), pGlissando->GetBeginNote());
    // The data goes last because the atoms above find the span by its id on the staff. From here
    // on pSpan must not be touched.
    scoreOperator.ExecuteAtom(std::make_unique<COpLongChunkDel>(pSpan));
    scoreOperator.FinishOperation();
    // The outcome is judged by looking the id up on the staff, not by the results of the atoms. A
    // span that had no staff counts as gone.
    const bool bGone = !pStaff || !pStaff->FindLongChunkByID(id);
    if (!bGone)
        qCWarning(lcScore, "RecordSpanRemoval: span %u is not in the operator's score; not removed", id);
    return bGone;
}

// The trill traits ignore the key. Their object comes from SpanTraits, whose cast gives null if
// the recorded id belongs to another kind of span.
int32_t TrillValueTraits::Read(const CTrillChunkData& trill, int)
{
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

void TrillAccidentalTraits::Write(CTrillChunkData& trill, int, uint8_t nCode)
{
    trill.SetAccidentalDirect(nCode);
}

} // namespace vq
