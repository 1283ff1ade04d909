// What a vertical event answers about its voices as a whole (extents, selection) and how the
// markers of the spans anchored at it follow it when its measure is cut or rescaled.

#include "Score/All8ChunkData.h"
#include "Score/DurationChunk.h"
#include "Score/LongChunkEnd.h"
#include "Score/Operations/AtomRecording.h"
#include "Score/Operations/OpMeasureChunkAtoms.h"
#include "Score/Selection.h"
#include "Score/SlurChunkData.h"
#include "Score/StemChunk.h"
#include "Score/TrillChunkData.h"
#include "Score/TupletChunkData.h"
#include "Score/VerticalEventChunk.h"

#include <algorithm>
#include <climits>
#include <set>

namespace vq {

namespace {

void AddVoices(const CVerticalEventChunk& event, CSelection& selection, bool bSelectedOnly)
{
    for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
        CDurationChunk* pChunk = event.GetVoiceChunk(slot);
        if (pChunk && (!bSelectedOnly || pChunk->IsSelected()))
            selection.AddChunk(pChunk);
    }
}

// Begin markers go just before the event, end markers just after it; a marker that already
// left the event's measure stays where it is. A span over a single stem keeps its extent: its
// markers only move outwards (trills always follow).
class CAnchorPlacer
{
public:
    CAnchorPlacer(CVerticalEventChunk& event, CScoreOperator* pOperator) : m_event(event), m_pOperator(pOperator) {}

    template <class Stems>
    void Place(CLongChunkData* pSpan, const Stems& stems, bool bAlwaysFollow)
    {
        if (!pSpan || stems.empty() || !m_done.insert(pSpan).second)
            return;
        const int32_t x = m_event.GetLogicalPos();
        const bool bFollow = bAlwaysFollow || stems.size() >= 2;
        if (stems.front()->GetVE() == &m_event)
            Move(pSpan->GetBeginEnd(), x - 1, bFollow, true);
        if (stems.back()->GetVE() == &m_event)
            Move(pSpan->GetEndEnd(), x + 1, bFollow, false);
    }

private:
    void Move(CLongChunkEnd* pMarker, int32_t nPosition, bool bFollow, bool bBegin)
    {
        if (!pMarker || pMarker->GetParentMeasureObject() != m_event.GetParentMeasureObject())
            return;
        const int32_t now = pMarker->GetLogicalPos();
        const bool bOutwards = bBegin ? now > nPosition : now < nPosition;
        if (now == nPosition || !(bFollow || bOutwards))
            return;
        // Quietly: the caller has the spans take their stems again once every marker stands.
        if (RecordsAtoms(m_pOperator))
            RecordAtom(*m_pOperator, std::make_unique<COpMeasureChunkMove>(pMarker, nPosition, false));
        else
            pMarker->MoveTo(nullptr, nPosition);
    }

    CVerticalEventChunk& m_event;
    CScoreOperator* m_pOperator;
    std::set<const CLongChunkData*> m_done;
};

} // namespace

int32_t CVerticalEventChunk::GetUpEnd() const
{
    int32_t up = 0;
    for (const CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            up = std::max(up, pChunk->GetUpEnd(false));
    }
    return up;
}

int32_t CVerticalEventChunk::GetDownEnd() const
{
    int32_t down = INT32_MAX;
    for (const CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            down = std::min(down, pChunk->GetDownEnd(false));
    }
    return down;
}

void CVerticalEventChunk::FindSelectedChunks(CSelection& selection) const
{
    AddVoices(*this, selection, true);
}

void CVerticalEventChunk::FindAllChunks(CSelection& selection) const
{
    AddVoices(*this, selection, false);
}

void CVerticalEventChunk::SetupLongSymbolsPos(CScoreOperator* pOperator)
{
    CAnchorPlacer placer(*this, pOperator);
    for (CDurationChunk* pChunk : m_voices) {
        if (!pChunk)
            continue;
        for (size_t i = 0; i < pChunk->GetNumTuplets(); ++i) {
            CTupletChunkData* pTuplet = pChunk->GetTuplet(i);
            placer.Place(pTuplet, pTuplet->GetStems(), false);
        }
        auto* pStem = dynamic_cast<CStemChunk*>(pChunk);
        if (!pStem)
            continue;
        for (size_t i = 0; i < pStem->GetNumSlurs(); ++i)
            placer.Place(pStem->GetSlur(i), pStem->GetSlur(i)->GetStems(), false);
        for (size_t i = 0; i < pStem->GetNumTrills(); ++i)
            placer.Place(pStem->GetTrill(i), pStem->GetTrill(i)->GetStems(), true);
        for (CAll8ChunkData* pLine : pStem->GetAll8s())
            placer.Place(pLine, pLine->GetStems(), false);
    }
}

} // namespace vq
