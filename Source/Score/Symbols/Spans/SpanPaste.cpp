/*
 * Pastes a span by creating a new one under a fresh id, hanging a begin and an end marker on it at
 * the shifted positions, and then copying the source's parameters. The span has to exist first
 * because the markers are created for it. Creations are recorded as atoms or run directly,
 * depending on the operator.
 */
#include "Score/Symbols/Spans/SpanPaste.h"

#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/ChunkIds.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Spans/All8ChunkData.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"

#include <memory>
#include <tuple>

namespace vq {

namespace {

constexpr int32_t kMeasureLength = 32768;

// A shifted position past the measure's end moves on by whole measures; the walk stops at the
// staff's last measure.
void WalkForward(CMeasure*& pMeasure, int32_t& nPosition)
{
    // A position of exactly 32768 still belongs to its measure. 70000 becomes 37232 in the next
    // measure and 4464 in the one after. Without a next measure, one length is taken off and the
    // position stays in the last measure.
    while (pMeasure && nPosition > kMeasureLength) {
        const int32_t before = nPosition;
        nPosition -= kMeasureLength;
        CMeasure* pNext = pMeasure->GetNextMeasure();
        if (!pNext || before <= 2 * kMeasureLength) {
            if (pNext)
                pMeasure = pNext;
            return;
        }
        pMeasure = pNext;
    }
}

CMeasure* MeasureOf(const CLongChunkEnd* pMarker)
{
    return pMarker ? dynamic_cast<CMeasure*>(pMarker->GetParentMeasureObject()) : nullptr;
}

} // namespace

CLongChunkData* PasteSpanWithMarkers(const CLongChunkData& source, CStaff* pTarget, CScoreOperator* pOperator,
                                     const SpanPasteMeasureFinder& findMeasure, int32_t nShift)
{
    if (!pTarget || !pOperator)
        return nullptr;
    const uint32_t tag = source.GetTag();
    const uint32_t id = pOperator->GetNewID();
    CLongChunkData* pCopy = nullptr;
    if (RecordsAtoms(pOperator)) {
        RecordAtom(*pOperator, std::make_unique<COpLongChunkCreate>(pTarget, tag, id, source.GetSubType()));
        pCopy = pTarget->FindLongChunkByID(id);
    } else {
        pCopy = COpLongChunkCreate::DoIt(pTarget, tag, id, source.GetSubType());
    }
    if (!pCopy)
        return nullptr;
    const CLongChunkEnd* pBegin = source.GetBeginEnd();
    const CLongChunkEnd* pEnd = source.GetEndEnd();
    const CMeasure* pSourceFirst = MeasureOf(pBegin);
    const CMeasure* pSourceLast = MeasureOf(pEnd);
    // The finder is asked with the unshifted position; the shift is added afterwards and may carry
    // the marker into a later measure.
    CMeasure* pFirst = pSourceFirst ? findMeasure(pSourceFirst->GetID(), pBegin->GetLogicalPos()) : nullptr;
    CMeasure* pLast = pSourceLast ? findMeasure(pSourceLast->GetID(), pEnd->GetLogicalPos()) : nullptr;
    // Both measures are settled before any marker is made, so the copy never gets just one. This
    // return also skips the parameters.
    if (!pFirst || !pLast)
        return pCopy;
    int32_t begin = pBegin->GetLogicalPos() + nShift;
    int32_t end = pEnd->GetLogicalPos() + nShift;
    WalkForward(pFirst, begin);
    WalkForward(pLast, end);
    // At the staff's last measure the walk can bring the end round before the begin: 20000 and
    // 30000 shifted by 5000 give 25000 and 35000, and the end drops to 2232. It is then set to the
    // measure's end, 32768.
    if (pFirst == pLast && end < begin)
        end = kMeasureLength;
    // The marker tags come from the span's own tag with '[' or ']' as the last letter.
    for (const auto& [pMeasure, side, x] : {std::tuple{pFirst, '[', begin}, std::tuple{pLast, ']', end}}) {
        const uint32_t markerTag = ZAZTagWithLastLetter(tag, side);
        const uint32_t markerID = NewChunkID(pOperator, pMeasure);
        if (RecordsAtoms(pOperator))
            RecordAtom(*pOperator, std::make_unique<COpLongChunkEndCreate>(pCopy, pMeasure, markerTag, markerID, x));
        else
            COpLongChunkEndCreate::DoIt(pCopy, pMeasure, markerTag, markerID, x);
    }
    // Copying parameters only reads the source.
    pCopy->CopyParametersFrom(pOperator, const_cast<CLongChunkData*>(&source));
    return pCopy;
}

bool IsPastedWithMarkers(const CLongChunkData& span)
{
    return dynamic_cast<const CDynamicCommonChunkData*>(&span) || dynamic_cast<const CAccelerandoChunkData*>(&span)
           || dynamic_cast<const CAll8ChunkData*>(&span) || dynamic_cast<const CTrillChunkData*>(&span);
}

} // namespace vq
