// What a vertical event answers about its voices as a whole (extents, selection) and how the
// markers of the spans anchored at it follow it when it moves or its measure is cut or rescaled.

#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Spans/All8ChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/SlurChunkData.h"

#include <algorithm>
#include <climits>
#include <set>
#include <utility>
#include <vector>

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
        Place(pSpan, stems, bAlwaysFollow, [](const auto* pStem) { return pStem->GetVE(); });
    }

    // A span over events rather than stems (a tempo span).
    template <class Anchors, class EventOf>
    void Place(CLongChunkData* pSpan, const Anchors& anchors, bool bAlwaysFollow, EventOf eventOf)
    {
        if (!pSpan || anchors.empty() || !m_done.insert(pSpan).second)
            return;
        const int32_t x = m_event.GetLogicalPos();
        const bool bFollow = bAlwaysFollow || anchors.size() >= 2;
        if (eventOf(anchors.front()) == &m_event)
            Move(pSpan->GetBeginEnd(), x - 1, bFollow, true);
        if (eventOf(anchors.back()) == &m_event)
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
        pMarker->MoveQuietly(m_pOperator, nPosition);
    }

    CVerticalEventChunk& m_event;
    CScoreOperator* m_pOperator;
    std::set<const CLongChunkData*> m_done;
};

// The spans whose markers followed an event while it moves (null outside such a move). Their
// markers move quietly, before the event itself: a span checked then would snap its marker back
// onto stems the event has not left yet. With a history each such span records a check to run
// on undo before its first marker moves; the move checks them all once the event stands.
thread_local std::vector<CLongChunkData*>* t_pAnchorFollowedSpans = nullptr;

void NoteFollowingSpan(CScoreOperator* pOperator, CLongChunkData* pSpan)
{
    std::vector<CLongChunkData*>* pSpans = t_pAnchorFollowedSpans;
    if (!pSpans || !pSpan || std::find(pSpans->begin(), pSpans->end(), pSpan) != pSpans->end())
        return;
    pSpans->push_back(pSpan);
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpLongChunkCheck>(pSpan, false));
}

// Where the markers of the spans anchored at an event go: into the event's measure at x. A marker
// in another measure comes along only when forced. Inside the measure a marker that would move
// outwards (widening its span) always does; otherwise only a loose span follows (one free to
// change its extent).
struct AnchorTarget
{
    CScoreOperator* pOperator;
    CMeasure* pMeasure;
    int32_t x;
    bool bForce;
    bool bBegin;

    void Move(CLongChunkEnd* pMarker, bool bLoose) const
    {
        if (!pMarker || !pMeasure)
            return;
        const bool bSameMeasure = pMarker->GetParentMeasureObject() == pMeasure;
        if (!bSameMeasure && !bForce)
            return;
        const int32_t now = pMarker->GetLogicalPos();
        if (bSameMeasure && (now == x || !(bLoose || (bBegin ? now > x : now < x))))
            return;
        NoteFollowingSpan(pOperator, pMarker->GetLongChunkData());
        pMarker->MoveTo(pOperator, pMeasure, x);
    }

    CLongChunkEnd* MarkerOf(const CLongChunkData& span) const { return bBegin ? span.GetBeginEnd() : span.GetEndEnd(); }

    // Whether the span's first (last) anchor is the event.
    template <class Anchors, class EventOf>
    bool IsAnchor(const Anchors& anchors, const CVerticalEventChunk* pEvent, EventOf eventOf) const
    {
        return !anchors.empty() && eventOf(bBegin ? anchors.front() : anchors.back()) == pEvent;
    }
};

AnchorTarget TargetOf(const CVerticalEventChunk* pEvent, CScoreOperator* pOperator, int32_t x, bool bForce, bool bBegin)
{
    return {pOperator, pEvent ? pEvent->GetMeasure() : nullptr, x, bForce, bBegin};
}

const CVerticalEventChunk* EventOfChunk(const CDurationChunk* pChunk)
{
    return pChunk ? pChunk->GetVE() : nullptr;
}

// The tuplets of a chunk follow loosely only over two chunks or more: a tuplet over one chunk
// keeps its extent, so that its markers stay around that chunk.
void MoveTupletMarkers(const CDurationChunk& chunk, const AnchorTarget& target, bool bKeepExtent)
{
    const std::vector<CTupletChunkData*> tuplets = [&chunk] {
        std::vector<CTupletChunkData*> all;
        for (size_t i = 0; i < chunk.GetNumTuplets(); ++i)
            all.push_back(chunk.GetTuplet(i));
        return all;
    }();
    for (CTupletChunkData* pTuplet : tuplets) {
        if (!pTuplet || !target.IsAnchor(pTuplet->GetStems(), chunk.GetVE(), EventOfChunk))
            continue;
        const bool bLoose = !bKeepExtent && pTuplet->GetStems().size() >= 2;
        target.Move(target.MarkerOf(*pTuplet), bLoose);
    }
}

// Slurs, dynamics spans and octave lines follow loosely over two stems or more, trills always
// when the extent may change.
void MoveStemSpanMarkers(const CStemChunk& stem, const AnchorTarget& target, bool bKeepExtent)
{
    const CVerticalEventChunk* pEvent = stem.GetVE();
    const auto follow = [&](CLongChunkData& span, const auto& stems, bool bAnyCount) {
        if (target.IsAnchor(stems, pEvent, EventOfChunk))
            target.Move(target.MarkerOf(span), !bKeepExtent && (bAnyCount || stems.size() >= 2));
    };
    std::vector<CSlurChunkData*> slurs;
    for (size_t i = 0; i < stem.GetNumSlurs(); ++i)
        slurs.push_back(stem.GetSlur(i));
    for (CSlurChunkData* pSlur : slurs)
        follow(*pSlur, pSlur->GetStems(), false);
    const std::vector<CDynamicCommonChunkData*> dynamics = stem.GetDynamicsSpans();
    for (CDynamicCommonChunkData* pDynamic : dynamics)
        follow(*pDynamic, pDynamic->GetStems(), false);
    const std::vector<CAll8ChunkData*> lines = stem.GetAll8s();
    for (CAll8ChunkData* pLine : lines)
        follow(*pLine, pLine->GetStems(), false);
    std::vector<CTrillChunkData*> trills;
    for (size_t i = 0; i < stem.GetNumTrills(); ++i)
        trills.push_back(stem.GetTrill(i));
    for (CTrillChunkData* pTrill : trills)
        follow(*pTrill, pTrill->GetStems(), true);
}

const CVerticalEventChunk* EventItself(const CVerticalEventChunk* pEvent)
{
    return pEvent;
}

// The tempo spans listed with the event that begin (end) at it: loose over two events or more.
void MoveTempoMarkers(CVerticalEventChunk& event, const AnchorTarget& target, bool bKeepOrder)
{
    for (CTempoChunkData* pTempo : std::vector<CTempoChunkData*>(event.GetTempoSymbols())) {
        const std::vector<CVerticalEventChunk*>& events = pTempo->GetAssociatedEvents();
        if (target.IsAnchor(events, &event, EventItself))
            target.Move(target.MarkerOf(*pTempo), !bKeepOrder && events.size() >= 2);
    }
}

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

void CVerticalEventChunk::MoveAllLongSymbolBegsTo(CScoreOperator* pOperator, int32_t x, bool bOtherMeasures,
                                                  bool bKeepOrder)
{
    for (CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            pChunk->MoveAllLongSymbolBegsTo(pOperator, x, bOtherMeasures, bKeepOrder);
    }
    MoveTempoMarkers(*this, TargetOf(this, pOperator, x, bOtherMeasures, true), bKeepOrder);
}

void CVerticalEventChunk::MoveAllLongSymbolEndsTo(CScoreOperator* pOperator, int32_t x, bool bOtherMeasures,
                                                  bool bKeepOrder)
{
    for (CDurationChunk* pChunk : m_voices) {
        if (pChunk)
            pChunk->MoveAllLongSymbolEndsTo(pOperator, x, bOtherMeasures, bKeepOrder);
    }
    MoveTempoMarkers(*this, TargetOf(this, pOperator, x, bOtherMeasures, false), bKeepOrder);
}

std::vector<CLongChunkData*> CVerticalEventChunk::FollowAnchoredSpans(CScoreOperator* pOperator, int32_t x)
{
    std::vector<CLongChunkData*> spans;
    std::vector<CLongChunkData*>* pOuter = std::exchange(t_pAnchorFollowedSpans, &spans);
    MoveAllLongSymbolBegsTo(pOperator, x - 1, false, false);
    MoveAllLongSymbolEndsTo(pOperator, x + 1, false, false);
    t_pAnchorFollowedSpans = pOuter;
    return spans;
}

void CVerticalEventChunk::CheckFollowedSpans(CScoreOperator* pOperator, const std::vector<CLongChunkData*>& spans)
{
    for (CLongChunkData* pSpan : spans) {
        if (RecordsAtoms(pOperator))
            RecordAtom(*pOperator, std::make_unique<COpLongChunkCheck>(pSpan, true));
        else
            pSpan->CheckMeasures();
    }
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
    for (CTempoChunkData* pTempo : GetTempoSymbols())
        placer.Place(pTempo, pTempo->GetAssociatedEvents(), false, EventItself);
}

const std::vector<CTempoChunkData*>& CVerticalEventChunk::GetTempoSymbols() const
{
    static const std::vector<CTempoChunkData*> none;
    return m_pCompanions ? m_pCompanions->tempoSpans : none;
}

void CVerticalEventChunk::AssociateTempoSymbol(CTempoChunkData* pSpan)
{
    if (!pSpan)
        return;
    EnsureCompanions().tempoSpans.push_back(pSpan);
    pSpan->AssociateVE(this);
}

void CVerticalEventChunk::DeassociateTempoSymbol(CTempoChunkData* pSpan)
{
    if (!pSpan)
        return;
    if (m_pCompanions)
        std::erase(m_pCompanions->tempoSpans, pSpan);
    pSpan->DeassociateVE(this);
}

void CDurationChunk::MoveAllLongSymbolEndsTo(CScoreOperator* pOperator, int32_t x, bool bForce, bool bKeepExtent)
{
    MoveTupletMarkers(*this, TargetOf(GetVE(), pOperator, x, bForce, false), bKeepExtent);
}

void CDurationChunk::MoveAllLongSymbolBegsTo(CScoreOperator* pOperator, int32_t x, bool bForce, bool bKeepExtent)
{
    MoveTupletMarkers(*this, TargetOf(GetVE(), pOperator, x, bForce, true), bKeepExtent);
}

void CStemChunk::MoveAllLongSymbolEndsTo(CScoreOperator* pOperator, int32_t x, bool bForce, bool bKeepExtent)
{
    CDurationChunk::MoveAllLongSymbolEndsTo(pOperator, x, bForce, bKeepExtent);
    MoveStemSpanMarkers(*this, TargetOf(GetVE(), pOperator, x, bForce, false), bKeepExtent);
}

void CStemChunk::MoveAllLongSymbolBegsTo(CScoreOperator* pOperator, int32_t x, bool bForce, bool bKeepExtent)
{
    CDurationChunk::MoveAllLongSymbolBegsTo(pOperator, x, bForce, bKeepExtent);
    MoveStemSpanMarkers(*this, TargetOf(GetVE(), pOperator, x, bForce, true), bKeepExtent);
}

} // namespace vq
