#pragma once
// What the span families with one drawn piece per measure share: rebuilding the pieces from the
// markers, laying them out, and walking the staff's chunks between the markers.

#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Measure.h"
#include "Score/Model/Staff.h"
#include "Score/Model/SystemManager.h"
#include "Score/Operations/AtomRecording.h"
#include "Score/Operations/OpLongChunkAtoms.h"
#include "Score/Operations/ScoreOperator.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/SpanPiece.h"
#include "Score/Symbols/Spans/SpanPieceRebuild.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace vq::SpanPieces {

inline CMeasure* MeasureOf(const CMeasureChunk* pChunk)
{
    return pChunk ? dynamic_cast<CMeasure*>(pChunk->GetParentMeasureObject()) : nullptr;
}

// The x of a marker inside its measure's drawing width.
inline int32_t MarkerX(const CLongChunkEnd& marker, const CMeasure& measure)
{
    return static_cast<int32_t>(static_cast<int64_t>(marker.GetLogicalPos()) * measure.GetCurrentWidth()
                                / CMeasureChunk::kMeasureEnd);
}

// The measures from the begin marker's to the end marker's, inclusive; empty without both.
inline std::vector<CMeasure*> SpannedMeasures(const CLongChunkData& data)
{
    std::vector<CMeasure*> measures;
    CMeasure* pFirst = MeasureOf(data.GetBeginEnd());
    CMeasure* pLast = MeasureOf(data.GetEndEnd());
    if (!pFirst || !pLast)
        return measures;
    for (CMeasure* pMeasure = pFirst; pMeasure; pMeasure = pMeasure->GetNextMeasure()) {
        measures.push_back(pMeasure);
        if (pMeasure == pLast)
            return measures;
    }
    // The end marker does not follow the begin marker in the staff.
    measures.resize(1);
    return measures;
}

// Takes each measure's existing piece again or makes a new one with a fresh id of the staff;
// the pieces no measure takes leave their measures and are deleted.
template <class Piece, class Make>
void Rebuild(CLongChunkData& data, std::vector<Piece*>& pieces, Make make)
{
    const auto* pStaff = dynamic_cast<const CStaff*>(data.GetStaffObject());
    CSystemManager* pManager = pStaff ? pStaff->GetSystemManager() : nullptr;
    RebuildSpanPiecesIn(SpannedMeasures(data), pieces, pManager ? pManager->GetIdGenerator() : nullptr, make);
}

// Every piece spans its measure, the first from the begin marker and the last to the end
// marker; the lengths before and after each piece follow.
template <class Piece>
void Layout(const CLongChunkData& data, const std::vector<Piece*>& pieces)
{
    if (pieces.empty())
        return;
    const CMeasure* pFirst = MeasureOf(pieces.front());
    const CMeasure* pLast = MeasureOf(pieces.back());
    const int32_t begin = pFirst && data.GetBeginEnd() ? MarkerX(*data.GetBeginEnd(), *pFirst) : 0;
    const int32_t end = pLast && data.GetEndEnd() ? MarkerX(*data.GetEndEnd(), *pLast)
                        : pLast                   ? pLast->GetCurrentWidth()
                                                  : 0;
    LayOutSpanPieces(pieces, begin, end);
}

// Each chunk of the staff strictly between the two markers, in staff order.
inline void ForEachChunkBetween(const CLongChunkData& data, const std::function<void(CMeasureChunk*)>& visit)
{
    const CLongChunkEnd* pBegin = data.GetBeginEnd();
    const CLongChunkEnd* pEnd = data.GetEndEnd();
    if (!pBegin || !pEnd || pBegin == pEnd)
        return;
    bool inside = false;
    for (CMeasure* pMeasure : SpannedMeasures(data)) {
        for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            if (pChunk == pEnd)
                return;
            if (inside)
                visit(pChunk);
            else if (pChunk == pBegin)
                inside = true;
        }
    }
}

// A new object id: the operator's, else the id generator of the measure's part.
inline uint32_t NewID(CScoreOperator* pOperator, const CMeasure* pMeasure)
{
    if (pOperator)
        return pOperator->GetNewID();
    CSystemManager* pManager = pMeasure ? pMeasure->GetSystemManager() : nullptr;
    CScoreIdGenerator* pIds = pManager ? pManager->GetIdGenerator() : nullptr;
    return pIds ? pIds->GetNewID() : 0;
}

// Enters new span data into the first measure's staff and gives it its two markers, which lay
// it out; the span placed. Null (and the data deleted) without a staff. With an undo history
// the atoms make the span anew under the data's id and the data given is deleted.
inline CLongChunkData* PlaceNewSpan(CLongChunkData* pData, CScoreOperator* pOperator, CMeasure* pFirst, int32_t x1,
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

// Deletes the markers, then the span data and its pieces, without undo; true when the span was
// in a staff.
inline bool DeleteSpan(CLongChunkData* pData)
{
    for (CLongChunkEnd* pMarker : {pData->GetBeginEnd(), pData->GetEndEnd()}) {
        if (CMeasure* pMeasure = MeasureOf(pMarker))
            pMeasure->RemoveChunk(pMarker, true, nullptr);
    }
    auto* pStaff = dynamic_cast<CStaff*>(pData->GetStaffObject());
    if (pStaff)
        pStaff->RemoveLongSymbol(pData);
    delete pData;
    return pStaff != nullptr;
}

// The deletion as one named transaction: with an undo history the state that undo restores is
// recorded first, through the undoable setters.
inline bool RemoveSpan(CLongChunkData* pData, CScoreOperator* pOperator, uint32_t nNameID,
                       const std::function<void()>& recordState)
{
    if (!pOperator)
        return DeleteSpan(pData);
    pOperator->BeginOperation(nNameID);
    bool bRemoved = true;
    if (pOperator->HasUndoManager()) {
        recordState();
        bRemoved = RecordSpanRemoval(*pOperator, pData);
    } else {
        bRemoved = DeleteSpan(pData);
    }
    pOperator->FinishOperation();
    return bRemoved;
}

} // namespace vq::SpanPieces
