#pragma once
// The per-measure pieces of a span: rebuilt from the measure of the span's start to the measure
// of its end, reusing the piece a measure holds already; their extents summed into lengths.

#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Measure.h"
#include "Score/Model/Staff.h"
#include "Score/Model/SystemManager.h"
#include "Score/Symbols/Spans/LongChunk.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vq {

// Deletes every piece, taking it out of its measure; the pieces no longer call back.
template <class Piece>
void DeleteSpanPieces(std::vector<Piece*>& pieces)
{
    std::vector<Piece*> old;
    old.swap(pieces);
    for (Piece* pPiece : old) {
        pPiece->DetachFromData();
        if (auto* pMeasure = dynamic_cast<CMeasure*>(pPiece->GetParentMeasureObject()))
            pMeasure->RemoveChunk(pPiece, true, nullptr);
        else
            delete pPiece;
    }
}

// Takes each measure's existing piece again or makes a new one with a fresh id; the pieces no
// measure takes leave their measures and are deleted.
template <class Piece, class Make>
void RebuildSpanPiecesIn(const std::vector<CMeasure*>& measures, std::vector<Piece*>& pieces,
                         CScoreIdGenerator* pGenerator, Make make)
{
    std::vector<Piece*> old;
    old.swap(pieces);
    for (CMeasure* pMeasure : measures) {
        const auto found = std::find_if(old.begin(), old.end(),
                                        [pMeasure](Piece* p) { return p->GetParentMeasureObject() == pMeasure; });
        if (found != old.end()) {
            pieces.push_back(*found);
            old.erase(found);
        } else if (pGenerator) {
            Piece* pPiece = make(pGenerator->GetNewID());
            pMeasure->InsertChunk(pPiece);
            pieces.push_back(pPiece);
        }
    }
    DeleteSpanPieces(old);
}

// Makes pieces from the first to the last measure of the staff; a range that runs backwards or
// leaves the staff gets none.
template <class Piece, class Data>
void RebuildSpanPieces(Data* pData, std::vector<Piece*>& pieces, CStaff* pStaff, CMeasure* pFirst, CMeasure* pLast)
{
    CScoreIdGenerator* pGenerator =
        pStaff && pStaff->GetSystemManager() ? pStaff->GetSystemManager()->GetIdGenerator() : nullptr;
    const int first = pStaff && pFirst ? pStaff->FindMeasure(pFirst) : -1;
    const int last = pStaff && pLast ? pStaff->FindMeasure(pLast) : -1;
    std::vector<CMeasure*> measures;
    if (first >= 0 && last >= first) {
        for (int index = first; index <= last; ++index) {
            if (CMeasure* pMeasure = pStaff->GetMeasureRef(static_cast<size_t>(index)))
                measures.push_back(pMeasure);
        }
    }
    RebuildSpanPiecesIn(measures, pieces, pGenerator, [pData](uint32_t id) { return new Piece(id, pData); });
}

// Each piece runs over its measure's width; the first starts and the last ends at the given x.
// The lengths before and after each piece follow; the total is at least 1 so that nothing
// divides by it as zero.
template <class Piece>
int32_t LayOutSpanPieces(const std::vector<Piece*>& pieces, int32_t nBeginX, int32_t nEndX)
{
    if (pieces.empty())
        return 1;
    for (Piece* pPiece : pieces) {
        const auto* pMeasure = dynamic_cast<const CMeasure*>(pPiece->GetParentMeasureObject());
        pPiece->SetExtent(0, pMeasure ? pMeasure->GetCurrentWidth() : 0);
    }
    pieces.front()->SetExtent(nBeginX, pieces.front()->GetEndX());
    pieces.back()->SetExtent(pieces.back()->GetBeginX(), nEndX);
    int64_t before = 0;
    for (Piece* pPiece : pieces) {
        pPiece->SetLengths(static_cast<int32_t>(before), 0);
        before += pPiece->GetEndX() - pPiece->GetBeginX();
    }
    int64_t after = 0;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        (*it)->SetLengths((*it)->GetPrevLength(), static_cast<int32_t>(after));
        after += (*it)->GetEndX() - (*it)->GetBeginX();
    }
    return before < 2 ? 1 : static_cast<int32_t>(before);
}

} // namespace vq
