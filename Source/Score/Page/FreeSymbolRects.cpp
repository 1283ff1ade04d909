#include "Score/Page/FreeSymbolRects.h"

#include "Score/File/RecordKinds.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Page/SymbolRect.h"
#include "Score/ScoreLogging.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Spans/PedalChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"

#include <optional>

namespace vq {

namespace {

int TakeSymbolRect(CStaffRect::Pool& pool, RectIndexList& list, CChunk* pChunk, const std::optional<CSymbolRect>& rect)
{
    if (!rect)
        return -1;
    return TakeRect(pool, list, pChunk, rect->left, rect->bottom, rect->right, rect->top, rect->anchorX);
}

// The shape of a symbol placed at a logical position of the measure.
template <class T>
bool TakePlaced(const CMeasure& measure, CMeasureChunk* pChunk, CStaffRect::Pool& pool, int32_t x, int32_t nUnit,
                RectIndexList& list)
{
    auto* pSymbol = dynamic_cast<T*>(pChunk);
    if (!pSymbol)
        return false;
    pSymbol->CalculateChunkRectangles(x, measure.GetCurrentBeginZoneWidth(), measure.GetCurrentInsideWidth(), nUnit);
    TakeSymbolRect(pool, list, pSymbol, pSymbol->GetRect());
    return true;
}

// The shape of a symbol that hands it over without keeping a copy.
template <class T>
bool TakeShaped(const CMeasure& measure, CMeasureChunk* pChunk, CStaffRect::Pool& pool, int32_t x, int32_t nUnit,
                RectIndexList& list)
{
    auto* pSymbol = dynamic_cast<T*>(pChunk);
    if (!pSymbol)
        return false;
    TakeSymbolRect(pool, list, pSymbol,
                   pSymbol->CalculateChunkRectangles(x, measure.GetCurrentBeginZoneWidth(),
                                                     measure.GetCurrentInsideWidth(), nUnit));
    return true;
}

// A sign whose shape is the simple measure symbol's own: its width factor in line distances
// right of the anchor, its extents above and below the base pitch.
bool TakeSimpleSign(const CMeasure& measure, CSimpleMeasureChunk* pSign, CStaffRect::Pool& pool, int32_t x,
                    int32_t nUnit, RectIndexList& list)
{
    if (!pSign)
        return false;
    const int nAnchorX =
        SymbolAnchorX(x, measure.GetCurrentBeginZoneWidth(), measure.GetCurrentInsideWidth(), pSign->GetLogicalPos());
    TakeSymbolRect(pool, list, pSign,
                   SimpleSymbolRect(nAnchorX, nUnit, pSign->GetWidthFactor(), pSign->GetBasePitchEx(),
                                    pSign->GetUpperExtent(), pSign->GetLowerExtent()));
    return true;
}

// Takes a record of the pool that the symbol shapes itself.
template <class Shape>
void TakeFreeRecord(CStaffRect::Pool& pool, RectIndexList& list, Shape shape)
{
    const int index = pool.Take();
    pool[index].m_nKindFlags = 0;
    shape(pool[index]);
    list.push_back(index);
}

} // namespace

bool CalculateFreeSymbolRectangles(const CMeasure& measure, CMeasureChunk* pChunk, CStaffRect::Pool& pool, int32_t x,
                                   int32_t nUnit, RectIndexList& list)
{
    if (!pChunk)
        return false;
    const RecordKind* pKind = FindRecordKind(pChunk->GetTag());
    if (!pKind || !pKind->Has(kRecordFreeSymbol))
        return false;
    // Each free symbol class has its own shape call.
    switch (pChunk->GetTag()) {
    case CTextChunk::kTag:
    case CRehearsalChunk::kTag:
        return TakeShaped<CTextChunk>(measure, pChunk, pool, x, nUnit, list);
    case CExpressionChunk::kTag:
        return TakeShaped<CExpressionChunk>(measure, pChunk, pool, x, nUnit, list);
    case CBreathChunk::kTag:
        return TakeShaped<CBreathChunk>(measure, pChunk, pool, x, nUnit, list);
    case CDynaSymbolChunk::kTag:
    case CTempoSymbolChunk::kTag:
        return TakeSimpleSign(measure, dynamic_cast<CSimpleMeasureChunk*>(pChunk), pool, x, nUnit, list);
    case CTempoMarkChunk::kTag:
        if (auto* pMark = dynamic_cast<CTempoMarkChunk*>(pChunk)) {
            // A mark that is not shown takes no record, so it is neither drawn nor hit.
            if (pMark->IsShown()) {
                TakeFreeRecord(pool, list, [&](CStaffRect& rect) {
                    pMark->CalculateChunkRectangle(x, nUnit, measure.GetCurrentBeginZoneWidth(),
                                                   measure.GetCurrentInsideWidth(), rect);
                });
            }
            return true;
        }
        return false;
    case CTempoRubatoChunk::kTag:
        if (auto* pMark = dynamic_cast<CTempoRubatoChunk*>(pChunk)) {
            TakeFreeRecord(pool, list, [&](CStaffRect& rect) {
                pMark->CalculateChunkRectangle(x, nUnit, measure.GetCurrentBeginZoneWidth(),
                                               measure.GetCurrentInsideWidth(), rect);
            });
            return true;
        }
        return false;
    case CPedalChunk::kTag:
        return TakePlaced<CPedalChunk>(measure, pChunk, pool, x, nUnit, list);
    case CProgramChangeChunk::kTag:
        return TakePlaced<CProgramChangeChunk>(measure, pChunk, pool, x, nUnit, list);
    case CGuitarChordChunk::kTag:
        return TakePlaced<CGuitarChordChunk>(measure, pChunk, pool, x, nUnit, list);
    case CLongPedalChunk::kTag:
        if (auto* pPiece = dynamic_cast<CLongPedalChunk*>(pChunk)) {
            pPiece->CalculateChunkRectangles(x, nUnit);
            TakeSymbolRect(pool, list, pPiece, pPiece->GetRect());
            return true;
        }
        return false;
    default:
        qCWarning(lcScore, "CalculateFreeSymbolRectangles: unknown tag '%s' of a free symbol",
                  ZAZTagText(pChunk->GetTag()).c_str());
        return false;
    }
}

} // namespace vq
