/*
 * Places a whole span in a staff and takes it out again, and finds the measures and chunks its two
 * markers enclose. A placed span is its data, listed by the staff, plus a begin and an end marker,
 * each held by a measure. Placing and removing have two routes: through atoms and recorded state
 * when the operator keeps an undo history, or directly on the objects. Placing may delete the data
 * passed in, so only the returned pointer counts afterwards.
 */
#include "Score/Symbols/Spans/SpanPieces.h"

#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"

#include <memory>
#include <tuple>

namespace vq::SpanPieces {

namespace {

// Deletes the markers, then the span data and its pieces, without undo; true when the span was
// in a staff.
bool DeleteSpan(CLongChunkData* pData)
{
    // The markers go first, while the data that names them still exists. A missing marker gives no
    // measure and is passed over.
    for (CLongChunkEnd* pMarker : {pData->GetBeginEnd(), pData->GetEndEnd()}) {
        if (CMeasure* pMeasure = MeasureOf(pMarker))
            pMeasure->RemoveChunk(pMarker, true, nullptr);
    }
    // The staff is looked up before the delete, because the data cannot be asked for it
    // afterwards.
    auto* pStaff = dynamic_cast<CStaff*>(pData->GetStaffObject());
    if (pStaff)
        pStaff->RemoveLongSymbol(pData);
    delete pData;
    return pStaff != nullptr;
}

} // namespace

CMeasure* MeasureOf(const CMeasureChunk* pChunk)
{
    return pChunk ? dynamic_cast<CMeasure*>(pChunk->GetParentMeasureObject()) : nullptr;
}

int32_t MarkerX(const CLongChunkEnd& marker, const CMeasure& measure)
{
    // Where the measure draws the position, as for its notes: past the clef, key and time that
    // open a line.
    return measure.GetCurrentXForPos(marker.GetLogicalPos());
}

std::vector<CMeasure*> SpannedMeasures(const CLongChunkData& data)
{
    std::vector<CMeasure*> measures;
    CMeasure* pFirst = MeasureOf(data.GetBeginEnd());
    CMeasure* pLast = MeasureOf(data.GetEndEnd());
    if (!pFirst || !pLast)
        return measures;
    // The walk only goes forward. With the begin marker in measure 5 and the end marker in measure
    // 3, it runs to the last measure without meeting the end, and the list is cut back to measure
    // 5 alone.
    for (CMeasure* pMeasure = pFirst; pMeasure; pMeasure = pMeasure->GetNextMeasure()) {
        measures.push_back(pMeasure);
        if (pMeasure == pLast)
            return measures;
    }
    // The end marker does not follow the begin marker in the staff.
    measures.resize(1);
    return measures;
}

void ForEachChunkBetween(const CLongChunkData& data, const std::function<void(CMeasureChunk*)>& visit)
{
    const CLongChunkEnd* pBegin = data.GetBeginEnd();
    const CLongChunkEnd* pEnd = data.GetEndEnd();
    if (!pBegin || !pEnd || pBegin == pEnd)
        return;
    bool inside = false;
    for (CMeasure* pMeasure : SpannedMeasures(data)) {
        for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            // The end is tested before the visit, so the end marker is not passed on, and an end
            // standing ahead of the begin in the same measure stops the walk with no visits.
            if (pChunk == pEnd)
                return;
            if (inside)
                visit(pChunk);
            else if (pChunk == pBegin)
                inside = true;
        }
    }
}

uint32_t NewID(CScoreOperator* pOperator, const CMeasure* pMeasure)
{
    if (pOperator)
        return pOperator->GetNewID();
    // Without an operator, a measure that leads to no generator gives id 0.
    CSystemManager* pManager = pMeasure ? pMeasure->GetSystemManager() : nullptr;
    CScoreIdGenerator* pIds = pManager ? pManager->GetIdGenerator() : nullptr;
    return pIds ? pIds->GetNewID() : 0;
}

CLongChunkData* PlaceNewSpan(CLongChunkData* pData, CScoreOperator* pOperator, CMeasure* pFirst, int32_t x1,
                             CMeasure* pSecond, int32_t x2)
{
    CStaff* pStaff = pFirst && pSecond ? pFirst->GetStaff() : nullptr;
    if (!pStaff) {
        delete pData;
        return nullptr;
    }
    const uint32_t tag = pData->GetTag();
    if (RecordsAtoms(pOperator)) {
        // The atoms make the span again from its tag and subtype: one transaction of the data
        // and its two markers.
        const uint32_t id = pData->GetID();
        const int subType = pData->GetSubType();
        delete pData;
        pOperator->BeginOperation(0);
        pOperator->ExecuteAtom(std::make_unique<COpLongChunkCreate>(pStaff, tag, id, subType));
        // The new data is found again by its id. If it is not there, no markers are made, but the
        // operation is still closed and null is returned.
        CLongChunkData* pMade = pStaff->FindLongChunkByID(id);
        for (const auto& [pMeasure, side, x] : {std::tuple{pFirst, '[', x1}, std::tuple{pSecond, ']', x2}}) {
            if (pMade)
                pOperator->ExecuteAtom(std::make_unique<COpLongChunkEndCreate>(
                    pMade, pMeasure, ZAZTagWithLastLetter(tag, side), NewID(pOperator, pMeasure), x));
        }
        pOperator->FinishOperation();
        return pMade;
    }
    pData->InsertSelf(pStaff);
    auto place = [&](CMeasure* pMeasure, char side, int32_t x) {
        auto* pMarker = new CLongChunkEnd(NewID(pOperator, pMeasure), ZAZTagWithLastLetter(tag, side));
        pMarker->SetLogicalPos(x);
        pMeasure->InsertChunk(pMarker);
        pData->SetEnd(pMarker);
    };
    place(pFirst, '[', x1);
    place(pSecond, ']', x2);
    return pData;
}

bool RemoveSpan(CLongChunkData* pData, CScoreOperator* pOperator, uint32_t nNameID,
                const std::function<void()>& recordState)
{
    if (!pOperator)
        return DeleteSpan(pData);
    pOperator->BeginOperation(nNameID);
    bool bRemoved = true;
    if (pOperator->HasUndoManager()) {
        // The state must be recorded while the span is still whole, before the removal itself.
        recordState();
        bRemoved = RecordSpanRemoval(*pOperator, pData);
    } else {
        bRemoved = DeleteSpan(pData);
    }
    pOperator->FinishOperation();
    return bRemoved;
}

} // namespace vq::SpanPieces
