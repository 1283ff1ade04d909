// Splitting, joining and removing measures, the selective removal of their chunks, and the
// trimming of spanning symbols at the ends of a copied range.

#include "Score/File/ScoreObjectList.h"
#include "Score/IntRange.h"
#include "Score/Model/Chunks/ChunkIds.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"
#include "Score/Operations/ScoreAtoms/OpSystemMeasureAtoms.h"
#include "Score/ScoreLogging.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vq {

namespace {

constexpr int32_t kWholeMeasure = CMeasureChunk::kMeasureEnd;

std::vector<CMeasureChunk*> CopyOf(const CMeasureChunksStorageType& chunks)
{
    return {chunks.begin(), chunks.end()};
}

// Span markers follow the events they hang on; the steps of a long pedal stand on their own.
bool MovesWithPositions(const CMeasureChunk* pChunk)
{
    return !pChunk->IsLongChunkEnd() || pChunk->GetTag() == CLongPedalStepChunk::kTag;
}

// Inside a divide, join or rescale the spans are checked by a CSpanRecheck, not by each move
// (bCheckSpan only counts for a recorded move: an unrecorded one never checks).
void MoveChunk(CScoreOperator* pOperator, CMeasureChunk* pChunk, int32_t nPosition, bool bCheckSpan = true)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpMeasureChunkMove>(pChunk, nPosition, bCheckSpan));
    else
        COpMeasureChunkMove::DoIt(pChunk, nPosition);
}

void ChangeChunkMeasure(CScoreOperator* pOperator, CMeasure* pSource, CMeasureChunk* pChunk, CMeasure* pTarget,
                        bool bCheckSpan = true)
{
    if (RecordsAtoms(pOperator) && pSource->GetSystem() && pTarget->GetSystem()) {
        RecordAtom(*pOperator, std::make_unique<COpMeasureChunkChangeMeasure>(pChunk, pTarget, bCheckSpan));
        return;
    }
    pSource->RemoveChunk(pChunk, false, nullptr);
    pTarget->InsertChunk(pChunk);
}

// A divide, join or rescale moves many chunks: span markers and the events their stems stand in.
// A span checked after each single move would snap its markers onto stems that are still to
// move, unrecorded, and lose the stems beyond; so the moves are quiet and the spans of the
// measures are checked once before (for undo) and once after (for do and redo). Their pieces
// are not moved at all when recorded: the check rebuilds them, and a move atom would name a
// piece a later check has replaced.
class CSpanRecheck
{
public:
    CSpanRecheck(CScoreOperator* pOperator, std::initializer_list<const CMeasure*> measures)
        : m_pOperator(RecordsAtoms(pOperator) ? pOperator : nullptr)
    {
        if (!m_pOperator)
            return;
        for (const CMeasure* pMeasure : measures) {
            for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
                CLongChunkData* pSpan = nullptr;
                if (const auto* pMarker = dynamic_cast<const CLongChunkEnd*>(pChunk))
                    pSpan = pMarker->GetLongChunkData();
                else if (const auto* pPiece = dynamic_cast<const CLongChunk*>(pChunk))
                    pSpan = pPiece->GetLongChunkData();
                if (pSpan && std::find(m_spans.begin(), m_spans.end(), pSpan) == m_spans.end())
                    m_spans.push_back(pSpan);
            }
        }
        Record(false);
    }
    ~CSpanRecheck() { Record(true); }
    CSpanRecheck(const CSpanRecheck&) = delete;
    CSpanRecheck& operator=(const CSpanRecheck&) = delete;

    // The chunks the edit moves itself.
    bool Moves(const CMeasureChunk* pChunk) const { return !m_pOperator || !pChunk->IsLongChunk(); }

private:
    void Record(bool bNow)
    {
        for (CLongChunkData* pSpan : m_spans)
            RecordAtom(*m_pOperator, std::make_unique<COpLongChunkCheck>(pSpan, bNow));
    }

    CScoreOperator* m_pOperator;
    std::vector<CLongChunkData*> m_spans;
};

bool IsListed(const CScoreObjectList* pList, const CScoreObject* pObject)
{
    return pList && std::find(pList->begin(), pList->end(), pObject) != pList->end();
}

bool IsEvent(const CMeasureChunk* pChunk)
{
    return pChunk->GetTag() == CVerticalEventChunk::kTag;
}

// The span markers left in place by a rescaling take their places around the moved events.
void FollowEvents(const std::vector<CMeasureChunk*>& chunks, CScoreOperator* pOperator)
{
    for (CMeasureChunk* pChunk : chunks) {
        if (IsEvent(pChunk))
            static_cast<CVerticalEventChunk*>(pChunk)->SetupLongSymbolsPos(pOperator);
    }
}

// Neither a clef nor a piece or marker of a spanning symbol.
bool IsAnchor(const CMeasureChunk* pChunk)
{
    return pChunk->GetTag() != CClefChunk::kTag && !pChunk->IsLongChunkEnd() && !pChunk->IsLongChunk();
}

CMeasure* MeasureOfChunk(const CMeasureChunk* pChunk)
{
    return dynamic_cast<CMeasure*>(pChunk->GetParentMeasureObject());
}

void DeleteSpan(CScoreOperator* pOperator, CLongChunkData* pSpan, CScoreObjectList* pRemoved)
{
    if (pRemoved) {
        pSpan->AddAllTemporaryChunks(*pRemoved);
        pRemoved->AddTail(pSpan);
        if (pSpan->GetBeginEnd())
            pRemoved->AddTail(pSpan->GetBeginEnd());
        if (pSpan->GetEndEnd())
            pRemoved->AddTail(pSpan->GetEndEnd());
    }
    pSpan->Remove(pOperator, nullptr);
}

// Trims every marker met before the first vertical event of the walk.
template <class Iterator>
void TrimUntilEvent(CMeasure& measure, Iterator first, Iterator last, CScoreOperator* pOperator,
                    CScoreObjectList* pRemoved)
{
    for (; first != last; ++first) {
        CMeasureChunk* pChunk = *first;
        if (!measure.GetChunks().Contains(pChunk))
            continue;
        if (IsEvent(pChunk))
            break;
        if (pChunk->IsLongChunkEnd() && !IsListed(pRemoved, pChunk))
            measure.TrimLongChunkEnd(pOperator, static_cast<CLongChunkEnd*>(pChunk), pRemoved);
    }
}

// Maps the measure's positions 0-32768 onto from-to, leaving the spans to the recheck.
void ScaleQuietly(CMeasure& measure, int32_t nFrom, int32_t nTo, CScoreOperator* pOperator, const CSpanRecheck& recheck)
{
    const double factor = (static_cast<double>(nTo) - nFrom) / kWholeMeasure;
    const CMeasureChunksStorageType& chunks = measure.GetChunks();
    for (CMeasureChunk* pChunk : CopyOf(chunks)) {
        if (chunks.Contains(pChunk) && MovesWithPositions(pChunk) && recheck.Moves(pChunk))
            MoveChunk(pOperator, pChunk, ClampToInt32(nFrom + static_cast<int64_t>(pChunk->GetLogicalPos() * factor)),
                      false);
    }
    FollowEvents(CopyOf(chunks), pOperator);
}

} // namespace

void CMeasure::SetRecogRect(CScoreOperator* pOperator, const CRecogRect& rect)
{
    if (RecordsAtoms(pOperator) && m_pSystem)
        RecordAtom(*pOperator, std::make_unique<COpMeasureRecogRect>(this, 0, rect));
    else
        SetRecogRectDirect(rect);
}

void CMeasure::DivideMeasure(int32_t x, CMeasure* pNew, CScoreOperator* pOperator)
{
    if (!pNew || pNew == this)
        return;
    // A measure laid out without an inside is split in the middle; the split never falls on
    // either end, where one half would be stretched by a division by zero.
    const int32_t inside = GetCurrentInsideWidth();
    double split = inside > 0 ? (static_cast<double>(x) - GetCurrentBeginZoneWidth()) / inside * kWholeMeasure
                              : kWholeMeasure / 2.0;
    split = std::clamp(split, 1.0, static_cast<double>(kWholeMeasure - 1));
    const auto h = static_cast<int64_t>(split);

    {
        const CSpanRecheck recheck(pOperator, {this, pNew});
        // Each chunk is looked for before it is touched, should a piece be gone by its turn.
        const std::vector<CMeasureChunk*> chunks = CopyOf(m_chunks);
        for (CMeasureChunk* pChunk : chunks) {
            if (m_chunks.Contains(pChunk) && recheck.Moves(pChunk) && pChunk->GetLogicalPos() >= h)
                ChangeChunkMeasure(pOperator, this, pChunk, pNew, false);
        }
        const auto present = [this, pNew](CMeasureChunk* pChunk) {
            return m_chunks.Contains(pChunk) || pNew->m_chunks.Contains(pChunk);
        };
        for (CMeasureChunk* pChunk : chunks) {
            if (!present(pChunk) || !MovesWithPositions(pChunk) || !recheck.Moves(pChunk))
                continue;
            const int64_t position = pChunk->GetLogicalPos();
            const int64_t moved =
                position < h ? position * kWholeMeasure / h : (position - h) * kWholeMeasure / (kWholeMeasure - h);
            MoveChunk(pOperator, pChunk, ClampToInt32(moved), false);
        }
        std::vector<CMeasureChunk*> remaining;
        std::copy_if(chunks.begin(), chunks.end(), std::back_inserter(remaining), present);
        FollowEvents(remaining, pOperator);
    }

    const int32_t favourite = GetFavouriteWidth();
    if (GetRecogRect().HasRect() && favourite != 0) {
        // A copy: this measure's rectangle changes before the new measure takes its piece.
        const CRect rect = GetRecogRect().GetRect();
        const auto cut = ClampToInt32(rect.left + int64_t{rect.Width()} * x / favourite);
        const int32_t page = GetRecogRect().GetPage();
        SetRecogRect(pOperator, CRecogRect(page, CRect(rect.left, rect.top, cut, rect.bottom)));
        pNew->SetRecogRect(pOperator, CRecogRect(page, CRect(cut, rect.top, rect.right, rect.bottom)));
    }
}

void CMeasure::JoinMeasureWith(CMeasure* pOther, CScoreOperator* pOperator, bool bKeepPositions)
{
    if (!pOther || pOther == this)
        return;
    const CSpanRecheck recheck(pOperator, {this, pOther});
    const std::vector<CMeasureChunk*> chunks = CopyOf(pOther->m_chunks);
    if (!bKeepPositions) {
        // Widths come from the file: two empty systems share the measure evenly.
        const int64_t w1 = GetFavouriteWidth();
        const int64_t w2 = pOther->GetFavouriteWidth();
        int32_t s = kWholeMeasure / 2;
        if (w1 + w2 > 0)
            s = static_cast<int32_t>(std::clamp(static_cast<double>(w1) / static_cast<double>(w1 + w2) * kWholeMeasure,
                                                0.0, static_cast<double>(kWholeMeasure)));
        ScaleQuietly(*this, 0, s, pOperator, recheck);
        ScaleQuietly(*pOther, s, kWholeMeasure, pOperator, recheck);
    }
    SetRepeatLastMeasure(pOperator, m_bRepeatLast && pOther->m_bRepeatLast);
    for (CMeasureChunk* pChunk : chunks) {
        if (pOther->m_chunks.Contains(pChunk) && recheck.Moves(pChunk))
            ChangeChunkMeasure(pOperator, pOther, pChunk, this, false);
    }
    const CRecogRect& a = GetRecogRect();
    const CRecogRect& b = pOther->GetRecogRect();
    CRecogRect joined;
    if (a.HasRect() && b.HasRect() && a.GetPage() == b.GetPage()) {
        const CRect& ra = a.GetRect();
        const CRect& rb = b.GetRect();
        joined = CRecogRect(a.GetPage(), CRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top),
                                               std::max(ra.right, rb.right), std::max(ra.bottom, rb.bottom)));
    }
    SetRecogRect(pOperator, joined);
}

void CMeasure::ScaleChunksPositions(int32_t nFrom, int32_t nTo, CScoreOperator* pOperator)
{
    const CSpanRecheck recheck(pOperator, {this});
    ScaleQuietly(*this, nFrom, nTo, pOperator, recheck);
}

void CMeasure::Scale(CScoreOperator* pOperator, int nPercent)
{
    for (int param : {kTopDistance, kBottomDistance, kLineDistance})
        SetFavouriteMeasureParam(pOperator, param,
                                 ClampToInt32(int64_t{nPercent} * GetFavouriteMeasureParam(param) / 100));
}

void CMeasure::MoveSignaturesTo(CScoreOperator* pOperator, CMeasure* pTarget)
{
    if (!pTarget || pTarget == this)
        return;
    if (IsKeySignatureFirst() && !pTarget->IsKeySignatureFirst()) {
        const int count = m_pKeySignature->GetCount();
        const uint8_t kind = m_pKeySignature->GetKind();
        const bool courtesy = m_pKeySignature->GetCourtesy();
        m_pKeySignature->Remove(pOperator, nullptr);
        CKeySignatureChunk::InsertKeySignature(pOperator, NewChunkID(pOperator, pTarget), pTarget);
        if (CKeySignatureChunk* pKey = pTarget->GetKeySignature())
            pKey->Set(pOperator, count, kind, courtesy);
    }
    CClefChunk* pClef = m_pBegClef;
    if (!pClef || pClef->GetMeasure() != this || pClef->GetLogicalPos() != 0)
        return;
    const CClefChunk* pTargetClef = pTarget->GetBeginingClef();
    if (pTargetClef && pTargetClef->GetMeasure() == pTarget && pTargetClef->GetLogicalPos() == 0)
        return;
    const int32_t type = pClef->GetClefType();
    const bool hidden = pClef->IsHidden();
    pClef->Remove(pOperator, nullptr);
    if (CClefChunk* pNew = CClefChunk::InsertClef(pOperator, pTarget, 0, NewChunkID(pOperator, pTarget))) {
        pNew->SetHiddenDirect(hidden);
        pNew->SetClefType(pOperator, type);
    }
}

void CMeasure::MoveTextAndTempo(CScoreOperator* pOperator, CMeasure* pTarget)
{
    if (!pTarget || pTarget == this)
        return;
    for (CMeasureChunk* pChunk : CopyOf(m_chunks)) {
        const uint32_t tag = pChunk->GetTag();
        if (tag == CTempoMarkChunk::kTag || tag == CTempoSymbolChunk::kTag || tag == CTextChunk::kTag)
            ChangeChunkMeasure(pOperator, this, pChunk, pTarget);
    }
}

void CMeasure::RemoveOwnChunk(CScoreOperator* pOperator, CMeasureChunk* pChunk)
{
    const size_t before = m_chunks.GetCount();
    const bool removed = pChunk->Remove(pOperator, nullptr);
    if (removed && m_chunks.GetCount() < before)
        return;
    if (!m_chunks.Contains(pChunk))
        return;
    if (RecordsAtoms(pOperator) && m_pSystem && RecordAtom(*pOperator, std::make_unique<COpMeasureChunkDel>(pChunk)))
        return;
    if (m_chunks.Contains(pChunk))
        RemoveChunk(pChunk, true, nullptr);
}

void CMeasure::RemoveAllFromRange(CScoreOperator* pOperator, uint32_t nTag, int nFrom, int nTo, bool bAll,
                                  bool bOnlyAtZero)
{
    nFrom = std::max(nFrom, 0);
    nTo = std::min(nTo, static_cast<int>(kWholeMeasure));
    for (CMeasureChunk* pChunk : CopyOf(m_chunks)) {
        if (!m_chunks.Contains(pChunk))
            continue;
        const int32_t position = pChunk->GetLogicalPos();
        if ((nTag != 0 && pChunk->GetTag() != nTag) || position < nFrom || position > nTo)
            continue;
        if (bOnlyAtZero && position != 0)
            continue;
        // The pieces a span draws with stand for the whole span: removing one would take the
        // span and its markers along.
        if (!bAll && (pChunk->IsLongChunkEnd() || pChunk->IsLongChunk() || pChunk->IsDynaChunk()))
            continue;
        RemoveOwnChunk(pOperator, pChunk);
    }
}

void CMeasure::RemoveAll(CScoreOperator* pOperator, uint32_t nTag, bool bAll)
{
    RemoveAllFromRange(pOperator, nTag, 0, kWholeMeasure, bAll, false);
}

void CMeasure::RemoveAllDirect(uint32_t nTag)
{
    for (CMeasureChunk* pChunk : CopyOf(m_chunks)) {
        if (m_chunks.Contains(pChunk) && (nTag == 0 || pChunk->GetTag() == nTag))
            RemoveChunk(pChunk, true, nullptr);
    }
}

void CMeasure::RemoveDurationChunks(CScoreOperator* pOperator)
{
    for (CMeasureChunk* pChunk : CopyOf(m_chunks)) {
        if (m_chunks.Contains(pChunk) && pChunk->GetTag() == CVerticalEventChunk::kTag)
            RemoveOwnChunk(pOperator, pChunk);
    }
}

void CMeasure::RemoveChunksExcept(CScoreOperator* pOperator, const std::vector<uint32_t>& keptTags)
{
    for (CMeasureChunk* pChunk : CopyOf(m_chunks)) {
        if (m_chunks.Contains(pChunk)
            && std::find(keptTags.begin(), keptTags.end(), pChunk->GetTag()) == keptTags.end())
            RemoveOwnChunk(pOperator, pChunk);
    }
    if (m_bRepeatLast)
        SetRepeatLastMeasure(pOperator, false);
}

void CMeasure::RemoveChunksAndHideDirect(CScoreObjectList* pRemoved, bool bHide)
{
    while (!m_chunks.IsEmpty())
        RemoveChunk(*m_chunks.begin(), true, pRemoved);
    SetRepeatLastMeasureDirect(false);
    if (bHide)
        m_bShown = false;
}

void CMeasure::RemoveIncompleteSymbols(CScoreOperator* pOperator)
{
    for (CMeasureChunk* pChunk : CopyOf(m_chunks)) {
        if (m_chunks.Contains(pChunk) && pChunk->GetTag() == CVerticalEventChunk::kTag)
            static_cast<CVerticalEventChunk*>(pChunk)->RemoveIncompleteSymbols(pOperator);
    }
    for (CMeasureChunk* pChunk : CopyOf(m_chunks)) {
        if (m_chunks.Contains(pChunk) && !pChunk->IsComplete())
            RemoveOwnChunk(pOperator, pChunk);
    }
}

void CMeasure::LeftTrimLongSymbols(CScoreOperator* pOperator, CScoreObjectList* pRemoved)
{
    const std::vector<CMeasureChunk*> chunks = CopyOf(m_chunks);
    TrimUntilEvent(*this, chunks.begin(), chunks.end(), pOperator, pRemoved);
}

void CMeasure::RightTrimLongSymbols(CScoreOperator* pOperator, CScoreObjectList* pRemoved)
{
    const std::vector<CMeasureChunk*> chunks = CopyOf(m_chunks);
    TrimUntilEvent(*this, chunks.rbegin(), chunks.rend(), pOperator, pRemoved);
}

void CMeasure::TrimLongChunkEnd(CScoreOperator* pOperator, CLongChunkEnd* pMarker, CScoreObjectList* pRemoved)
{
    CLongChunkData* pSpan = pMarker ? pMarker->GetLongChunkData() : nullptr;
    if (!pSpan || !m_chunks.Contains(pMarker))
        return;
    const bool left = pMarker->IsLeftEnd();
    CLongChunkEnd* pOther = left ? pSpan->GetEndEnd() : pSpan->GetBeginEnd();
    const bool otherHere = pOther && MeasureOfChunk(pOther) == this;

    const CMeasureChunk* pEvent = nullptr;
    for (const CMeasureChunk* pChunk : m_chunks) {
        if (IsEvent(pChunk)) {
            pEvent = pChunk;
            if (left)
                break;
        }
    }
    if (pEvent) {
        const int32_t at = pEvent->GetLogicalPos();
        // A span whose other end lies beyond the event would end before it starts.
        if (otherHere && (left ? pOther->GetLogicalPos() < at : pOther->GetLogicalPos() > at)) {
            DeleteSpan(pOperator, pSpan, pRemoved);
            return;
        }
        // Positions stay inside the measure even next to an event at either end.
        MoveChunk(pOperator, pMarker, std::clamp(left ? at - 1 : at + 1, 0, kWholeMeasure));
        return;
    }
    CMeasure* pNeighbour = left ? GetNextMeasure() : GetPrevMeasure();
    if (otherHere || !pNeighbour) {
        DeleteSpan(pOperator, pSpan, pRemoved);
        return;
    }
    int32_t position = left ? 0 : kWholeMeasure;
    const CMeasureChunk* pAnchor = nullptr;
    for (const CMeasureChunk* pChunk : pNeighbour->GetChunks()) {
        if (IsAnchor(pChunk)) {
            pAnchor = pChunk;
            if (left)
                break;
        }
    }
    if (pAnchor)
        position = std::clamp(left ? pAnchor->GetLogicalPos() - 1 : pAnchor->GetLogicalPos() + 1, 0, kWholeMeasure);
    ChangeChunkMeasure(pOperator, this, pMarker, pNeighbour);
    MoveChunk(pOperator, pMarker, position);
}

} // namespace vq
