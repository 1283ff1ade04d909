/*
 * Creates a span between two positions, walks the vertical events between its markers, moves it to
 * another staff and deletes its markers. The walk and the creation both demand that begin and end
 * lie in one staff, and the check on a bound span removes it when its ends do not. When the
 * operator records atoms, creation and a bound span's change of staff go through them; otherwise
 * the objects are changed directly. Creation enters the data into the staff before its markers,
 * which are then attached to it.
 */
#include "Score/Symbols/Spans/SpanWalk.h"

#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/SpanGeometry.h"

#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include <algorithm>
#include <memory>

namespace vq {

CMeasure* GetMarkerMeasure(const CLongChunkData* pSpan, bool bBegin)
{
    const CLongChunkEnd* pMarker = bBegin ? pSpan->GetBeginEnd() : pSpan->GetEndEnd();
    return pMarker ? dynamic_cast<CMeasure*>(pMarker->GetParentMeasureObject()) : nullptr;
}

void ForEachVEBetweenMarkers(const CLongChunkData* pSpan, const std::function<void(CVerticalEventChunk*)>& visit)
{
    CMeasure* pFirst = GetMarkerMeasure(pSpan, true);
    CMeasure* pLast = GetMarkerMeasure(pSpan, false);
    CStaff* pStaff = pFirst ? pFirst->GetStaff() : nullptr;
    if (!pStaff || !pLast || pLast->GetStaff() != pStaff)
        return;
    const int first = pStaff->FindMeasure(pFirst);
    const int last = pStaff->FindMeasure(pLast);
    if (first < 0 || last < first)
        return;
    const CMeasureChunk* pBegin = pSpan->GetBeginEnd();
    const CMeasureChunk* pEnd = pSpan->GetEndEnd();
    bool started = false;
    for (int index = first; index <= last; ++index) {
        CMeasure* pMeasure = pStaff->GetMeasureRef(static_cast<size_t>(index));
        if (!pMeasure)
            continue;
        for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            // The end is tested first, so an end marker ahead of the begin in one measure ends the
            // walk before anything is visited. Once set, started stays set, so later measures are
            // visited from their first chunk.
            if (pChunk == pEnd)
                return;
            if (pChunk == pBegin) {
                started = true;
                continue;
            }
            if (!started)
                continue;
            if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk))
                visit(pVE);
        }
    }
}

CLongChunkData* CreateMarkedSpan(CScoreOperator* pOperator, CLongChunkData* (*pMake)(uint32_t id), CMeasure* pBegin,
                                 int32_t nBegin, CMeasure* pEnd, int32_t nEnd)
{
    CStaff* pStaff = pBegin ? pBegin->GetStaff() : nullptr;
    if (!pStaff || !pEnd || pEnd->GetStaff() != pStaff)
        return nullptr;
    CScoreIdGenerator* pGenerator = pStaff->GetSystemManager() ? pStaff->GetSystemManager()->GetIdGenerator() : nullptr;
    // The span's id comes from the operator when there is one, the markers' from the staff.
    auto newId = [pGenerator](CScoreOperator* pFrom) -> uint32_t {
        if (pFrom)
            return pFrom->GetNewID();
        return pGenerator ? pGenerator->GetNewID() : 0;
    };
    const uint32_t id = newId(pOperator);
    // Id 0 stands for failure and is caught here, before anything is made or an operation is
    // begun.
    if (id == 0)
        return nullptr;
    if (RecordsAtoms(pOperator)) {
        // The atoms make the span from its tag: the data, then its two markers, in one step.
        const std::unique_ptr<CLongChunkData> pKind(pMake(0));
        // The throwaway span with id 0 serves only to give the tag and subtype, and is freed on
        // leaving this block. pMake must return an object, since it is used at once.
        const uint32_t tag = pKind->GetTag();
        pOperator->BeginOperation(0);
        pOperator->ExecuteAtom(std::make_unique<COpLongChunkCreate>(pStaff, tag, id, pKind->GetSubType()));
        CLongChunkData* pMade = pStaff->FindLongChunkByID(id);
        for (const bool begin : {true, false}) {
            // The staff's generator is preferred for marker ids; the operator is asked only when
            // the staff has none.
            const uint32_t markerId = newId(pGenerator ? nullptr : pOperator);
            if (!pMade || markerId == 0)
                break;
            pOperator->ExecuteAtom(std::make_unique<COpLongChunkEndCreate>(
                pMade, begin ? pBegin : pEnd, ZAZTagWithLastLetter(tag, begin ? '[' : ']'), markerId,
                std::clamp(begin ? nBegin : nEnd, 0, CMeasureChunk::kMeasureEnd)));
        }
        pOperator->FinishOperation();
        return pMade;
    }
    CLongChunkData* pSpan = pMake(id);
    pStaff->AddLongSymbol(pSpan);
    for (const bool begin : {true, false}) {
        const uint32_t markerId = newId(pGenerator ? nullptr : pOperator);
        if (markerId == 0)
            break;
        auto* pMarker = new CLongChunkEnd(markerId, ZAZTagWithLastLetter(pSpan->GetTag(), begin ? '[' : ']'));
        // Positions are held inside the measure: a begin of -5 becomes 0, and one past kMeasureEnd
        // becomes kMeasureEnd.
        pMarker->SetLogicalPos(std::clamp(begin ? nBegin : nEnd, 0, CMeasureChunk::kMeasureEnd));
        (begin ? pBegin : pEnd)->InsertChunk(pMarker);
        pSpan->SetEnd(pMarker);
    }
    return pSpan;
}

void ChangeSpanStaff(CLongChunkData* pSpan, CStaff* pStaff)
{
    if (!pStaff || pSpan->GetStaffObject() == pStaff)
        return;
    if (auto* pOld = dynamic_cast<CStaff*>(pSpan->GetStaffObject()))
        pOld->RemoveLongSymbol(pSpan);
    pStaff->AddLongSymbol(pSpan);
    // The pieces belong in the new staff's measures.
    pSpan->CheckMeasures();
}

void CorrectBoundSpanStaff(CLongChunkData* pSpan, CScoreOperator* pOperator, const CDurationChunk* pBegin,
                           const CDurationChunk* pEnd)
{
    const CMeasure* pBeginMeasure = GetChunkMeasure(pBegin);
    const CMeasure* pEndMeasure = GetChunkMeasure(pEnd);
    CStaff* pStaff = pBeginMeasure ? pBeginMeasure->GetStaff() : nullptr;
    // A bound span stays only while both chunks' measures share a staff; a missing end measure
    // leads to removal as well. When the span is in the right staff already, the last branch is
    // taken and ChangeSpanStaff returns without doing anything.
    if (!pEndMeasure || pEndMeasure->GetStaff() != pStaff)
        pSpan->Remove(pOperator, nullptr);
    else if (RecordsAtoms(pOperator) && pStaff && pStaff != pSpan->GetStaffObject())
        RecordAtom(*pOperator, std::make_unique<COpLongChunkChangeStaff>(pSpan, pStaff));
    else
        ChangeSpanStaff(pSpan, pStaff);
}

void DeleteSpanMarkers(CLongChunkData* pSpan)
{
    // Both pointers are copied into the list before the loop, so detaching the first marker does
    // not disturb the second.
    for (CLongChunkEnd* pMarker : {pSpan->GetBeginEnd(), pSpan->GetEndEnd()}) {
        if (!pMarker)
            continue;
        // The span lets go of the marker before it is deleted, or it would keep a pointer to a
        // freed object.
        pSpan->RemoveEnd(pMarker);
        if (auto* pMeasure = dynamic_cast<CMeasure*>(pMarker->GetParentMeasureObject()))
            pMeasure->RemoveChunk(pMarker, true, nullptr);
        else
            delete pMarker;
    }
}

} // namespace vq
