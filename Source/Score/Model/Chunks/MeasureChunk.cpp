/*
 * Ties a chunk to one measure by a parent pointer and a logical position, and sends edits either
 * through a recorded atom or straight to the chunk. While loading, the parent's id waits in
 * load-time list 0 until the measure with that id is offered; the owner check at the end of
 * loading confirms, replaces or drops it. The atom road is taken only when the operator records
 * and the parent really is a CMeasure. Several virtuals are neutral defaults for subclasses to
 * override.
 */
#include "Score/Model/Chunks/MeasureChunk.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"
#include "Score/Operations/ScoreAtoms/OpVisibilityDataAtoms.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>
#include <memory>

namespace vq {

namespace {

constexpr uint32_t kDynaPieceTags[] = {
    ZAZTag("acc~"), ZAZTag("cre~"), ZAZTag("dyn~"), ZAZTag("gli~"), ZAZTag("oss~"),
    ZAZTag("ped~"), ZAZTag("slu~"), ZAZTag("tre~"), ZAZTag("tri~"),
};

constexpr uint32_t kMeasureTag = ZAZTag("meas");

} // namespace

// The base takes the tag first, the reverse of the order here; both are plain 32-bit numbers, so a
// swap would still compile.
CMeasureChunk::CMeasureChunk(uint32_t id, uint32_t tag) : CChunk(tag, id) {}

void CMeasureChunk::Load(CZAZLoader& loader)
{
    CChunk::Load(loader);
    uint32_t parentId = 0;
    int32_t position = 0;
    loader.GetNumber(parentId);
    loader.GetNumber(position);
    // Needs the one slot that PrepareLoadData gives list 0; the index is not checked here.
    m_IDLists[0][0] = parentId;
    m_nLogicalPos = position;
}

void CMeasureChunk::ConnectSelfTo(CScoreObject* pObject)
{
    // The tag is compared too, so another kind of object with the same number is not taken. A
    // later match replaces an earlier one.
    if (pObject->GetTag() == kMeasureTag && pObject->GetID() == GetParentID_Load())
        m_pParentMeasure = pObject;
}

void CMeasureChunk::OnFinishLoading()
{
    // A damaged file can give two measures one id, and both are offered to the chunk: its parent
    // is the one that took it into its list, which saves it.
    CScoreObject* pOwner = GetLoadOwner();
    // With measures A and B both under id 7 and B offered last, the pointer holds B; if A's list
    // took the chunk, the parent becomes A. An owner that is no matching measure, or none at all,
    // leaves the chunk detached.
    if (m_pParentMeasure && pOwner != m_pParentMeasure) {
        const bool bOwnerIsParent = pOwner && pOwner->GetTag() == kMeasureTag && pOwner->GetID() == GetParentID_Load();
        m_pParentMeasure = bOwnerIsParent ? pOwner : nullptr;
    }
}

bool CMeasureChunk::IsMeasureChunk() const
{
    return true;
}

void CMeasureChunk::PrepareLoadData()
{
    CChunk::PrepareLoadData();
    m_IDLists[0].resize(1);
}

void CMeasureChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CChunk::SaveContents(saver, bCopyOnly);
    // A detached chunk stores id 0. The cast fixes the field at the 32 bits that Load reads.
    saver.AddNumber(static_cast<uint32_t>(m_pParentMeasure ? m_pParentMeasure->GetID() : 0));
    saver.AddNumber(m_nLogicalPos);
}

bool CMeasureChunk::IsLongChunk() const
{
    return false;
}

bool CMeasureChunk::IsDynaChunk() const
{
    return std::find(std::begin(kDynaPieceTags), std::end(kDynaPieceTags), GetTag()) != std::end(kDynaPieceTags);
}

void CMeasureChunk::UnhighlightAll()
{
    Unhighlight();
}

void CMeasureChunk::SetUncommonNameDirect(const CString&) {}

CString CMeasureChunk::GetUncommonName() const
{
    return CString();
}

// Accepts every position and leaves the alternative unwritten, so LevelWith succeeds at its first
// try unless a subclass refuses.
bool CMeasureChunk::CanBeMovedTo(int, int*)
{
    return true;
}

int CMeasureChunk::GetPitchEx() const
{
    return 0;
}

void CMeasureChunk::SetPitchEx(CScoreOperator*, int) {}

void CMeasureChunk::SetLogicalPos(int nPosition)
{
    m_nLogicalPos = nPosition;
}

void CMeasureChunk::MoveTo(CScoreOperator* pOperator, int nPosition)
{
    if (RecordsAtoms(pOperator) && dynamic_cast<CMeasure*>(m_pParentMeasure))
        RecordAtom(*pOperator, std::make_unique<COpMeasureChunkMove>(this, nPosition));
    else
        COpMeasureChunkMove::MoveDirect(this, nPosition, true);
}

void CMeasureChunk::MoveQuietly(CScoreOperator* pOperator, int nPosition)
{
    // Both branches pass false, which keeps the recorded and the direct move alike in leaving out
    // the span check.
    if (RecordsAtoms(pOperator) && dynamic_cast<CMeasure*>(m_pParentMeasure))
        RecordAtom(*pOperator, std::make_unique<COpMeasureChunkMove>(this, nPosition, false));
    else
        COpMeasureChunkMove::MoveDirect(this, nPosition, false);
}

void CMeasureChunk::PlaceAt(int nPosition)
{
    // The position must be stored before the sort, which would otherwise order the list by the old
    // one.
    SetLogicalPos(nPosition);
    if (auto* pMeasure = dynamic_cast<CMeasure*>(m_pParentMeasure))
        pMeasure->SortChunks();
}

void CMeasureChunk::SetUncommonName(CScoreOperator* pOperator, const CString& strName)
{
    if (RecordsAtoms(pOperator) && dynamic_cast<CMeasure*>(m_pParentMeasure))
        RecordAtom(*pOperator, std::make_unique<COpMeasureChunkSetUncommonName>(this, strName));
    else
        SetUncommonNameDirect(strName);
}

void CMeasureChunk::SetHidden(CScoreOperator* pOperator, bool bHidden)
{
    RecordOrApply<COpHideChunk>(pOperator, dynamic_cast<CMeasure*>(m_pParentMeasure) != nullptr, this, 0, bHidden);
}

bool CMeasureChunk::RemoveSelfFromMeasure(CMeasure* pMeasure, bool bDelete, CScoreObjectList* pRemoved)
{
    if (!pMeasure || pMeasure != m_pParentMeasure)
        return false;
    // Cleared before the call, because the chunk may be deleted inside RemoveChunk; no member may
    // be touched after it.
    m_pParentMeasure = nullptr;
    pMeasure->RemoveChunk(this, bDelete, pRemoved);
    return true;
}

void CMeasureChunk::ChangeMeasure(CScoreOperator* pOperator, CMeasure* pMeasure)
{
    auto* pSource = dynamic_cast<CMeasure*>(m_pParentMeasure);
    if (!pMeasure || pMeasure == pSource)
        return;
    // Recording needs both measures to stand in a system; otherwise the change is made directly.
    if (RecordsAtoms(pOperator) && pSource && pSource->GetSystem() && pMeasure->GetSystem()) {
        RecordAtom(*pOperator, std::make_unique<COpMeasureChunkChangeMeasure>(this, pMeasure));
        return;
    }
    // Leaves the old list undeleted before entering the new one, so that two measures never hold
    // the chunk at once. A detached chunk is simply inserted.
    if (pSource)
        pSource->RemoveChunk(this, false, nullptr);
    pMeasure->InsertChunk(this);
}

bool CMeasureChunk::LevelWith(CScoreOperator* pOperator, CMeasureChunk* pOther)
{
    if (!pOther)
        return false;
    int position = pOther->GetLogicalPos();
    // Starts equal to the position, so a refusal that writes no alternative just has the same
    // place tried again.
    int alternative = position;
    if (CanBeMovedTo(position, &alternative)) {
        MoveTo(pOperator, position);
        return true;
    }
    // With the other at 1000 and this chunk offering 1200 instead, both go to 1200 if the other
    // accepts it. If the other offers 1100 in turn, this chunk is asked once more and the search
    // ends there.
    position = alternative;
    if (pOther->CanBeMovedTo(position, &alternative)) {
        pOther->MoveTo(pOperator, position);
        MoveTo(pOperator, position);
        return true;
    }
    position = alternative;
    if (CanBeMovedTo(position, nullptr)) {
        MoveTo(pOperator, position);
        pOther->MoveTo(pOperator, position);
        return true;
    }
    return false;
}

uint32_t CMeasureChunk::GetTimePosFromPosition() const
{
    const auto* pMeasure = dynamic_cast<const CMeasure*>(m_pParentMeasure);
    if (!pMeasure)
        return 0;
    // Interpolates between the last event at or before the chunk and the first one after it.
    // Events at position 8192, time 480, and 16384, time 960, give a chunk at 12288 the time 480 +
    // 4096 × 480 / 8192 = 720. The break relies on the list being in position order.
    int64_t t0 = 0, x0 = 0;
    int64_t t1 = pMeasure->GetTimeWidth(), x1 = kMeasureEnd;
    for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (pChunk == this || pChunk->GetTag() != CVerticalEventChunk::kTag)
            continue;
        const auto* pVE = static_cast<const CVerticalEventChunk*>(pChunk);
        if (pVE->GetLogicalPos() <= m_nLogicalPos) {
            t0 = pVE->GetTimePos();
            x0 = pVE->GetLogicalPos();
        } else {
            t1 = pVE->GetTimePos();
            x1 = pVE->GetLogicalPos();
            break;
        }
    }
    // Keeps the division from a zero distance and the unsigned result from a falling time.
    if (x1 - x0 <= 0 || t1 < t0)
        return 0;
    // A place in the begin zone is negative and counts as 0. The 64-bit type matters for the
    // product below: 32768 × 65536 already exceeds a signed 32-bit number.
    const int64_t x = std::max<int64_t>(m_nLogicalPos, 0);
    return static_cast<uint32_t>(t0 + (x - x0) * (t1 - t0) / (x1 - x0));
}

int64_t CMeasureChunk::GetFullLogicalPos() const
{
    const auto* pMeasure = dynamic_cast<const CMeasure*>(m_pParentMeasure);
    const CSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    // Without a measure or a system the index is 0. Position -5 in system 2 gives 2 × 4294967296 -
    // 5, still above everything placed in system 1.
    const int64_t system = pSystem ? pSystem->GetIndex() : 0;
    // Added, not merged bit by bit: a position left of the measure's start stays in its system.
    return system * (int64_t{1} << 32) + m_nLogicalPos;
}

void CMeasureChunk::PostRecogRecalculation() {}

bool CMeasureChunk::HasSelected(unsigned int) const
{
    return IsSelected();
}

void CMeasureChunk::SetClef(CClefChunk*) {}

void CMeasureChunk::SetupAccidentalModifiers(CAccidentalModifiers&) {}

void CMeasureChunk::SetDyna(CMeasureChunk*) {}

void CMeasureChunk::SetParentID(uint32_t id)
{
    // Lets the id be set on a chunk whose load lists have not been made yet.
    if (m_IDLists.size() != kLoadListCount)
        PrepareLoadData();
    if (m_IDLists[0].empty())
        m_IDLists[0].resize(1);
    m_IDLists[0][0] = id;
}

uint32_t CMeasureChunk::GetParentID_Load() const
{
    if (m_IDLists.empty() || m_IDLists[0].empty())
        return 0;
    return m_IDLists[0][0];
}

int32_t CMeasureChunk::GetCurrentPos() const
{
    // Asked for every symbol of every line in a layout pass: the parent is a measure exactly
    // when it carries the measure tag, which spares a cast through the class hierarchy.
    if (!m_pParentMeasure || m_pParentMeasure->GetTag() != kMeasureTag)
        return 0;
    return static_cast<const CMeasure*>(m_pParentMeasure)->GetCurrentXForPos(m_nLogicalPos);
}

} // namespace vq
