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

// The shapes go to a sink: a record of the pool for each (Symbol, Record), or only the
// rectangles where the symbols draw.
struct PoolSink
{
    CStaffRect::Pool& pool;
    RectIndexList& list;
    static constexpr bool kWarns = true;

    void Symbol(CChunk* pChunk, const std::optional<CSymbolRect>& rect)
    {
        if (rect)
            TakeRect(pool, list, pChunk, rect->left, rect->bottom, rect->right, rect->top, rect->anchorX);
    }
    // Takes a record of the pool that the symbol shapes itself.
    template <class Shape>
    void Record(Shape shape)
    {
        const int index = pool.Take();
        pool[index].m_nKindFlags = 0;
        shape(pool[index]);
        list.push_back(index);
    }
};

struct ShapeSink
{
    std::optional<CRect> shape;
    // A symbol of no known kind is told of by the layout of the records.
    static constexpr bool kWarns = false;

    void Symbol(CChunk*, const std::optional<CSymbolRect>& rect)
    {
        if (rect)
            shape =
                CRect(rect->left, std::min(rect->top, rect->bottom), rect->right, std::max(rect->top, rect->bottom));
    }
    template <class Shape>
    void Record(Shape shapeIt)
    {
        // A record of no pool: the symbol learns of no record.
        CStaffRect rect;
        shapeIt(rect);
        if (rect.GetChunk())
            shape = rect.GetRect();
    }
};

// The shape of a symbol placed at a logical position of the measure.
template <class T, class Sink>
bool TakePlaced(const CMeasure& measure, CMeasureChunk* pChunk, Sink& sink, int32_t x, int32_t nUnit)
{
    auto* pSymbol = dynamic_cast<T*>(pChunk);
    if (!pSymbol)
        return false;
    pSymbol->CalculateChunkRectangles(x, measure.GetCurrentBeginZoneWidth(), measure.GetCurrentInsideWidth(), nUnit);
    sink.Symbol(pSymbol, pSymbol->GetRect());
    return true;
}

// The shape of a symbol that hands it over without keeping a copy.
template <class T, class Sink>
bool TakeShaped(const CMeasure& measure, CMeasureChunk* pChunk, Sink& sink, int32_t x, int32_t nUnit)
{
    auto* pSymbol = dynamic_cast<T*>(pChunk);
    if (!pSymbol)
        return false;
    sink.Symbol(pSymbol, pSymbol->CalculateChunkRectangles(x, measure.GetCurrentBeginZoneWidth(),
                                                           measure.GetCurrentInsideWidth(), nUnit));
    return true;
}

// A sign whose shape is the simple measure symbol's own: its width factor in line distances
// right of the anchor, its extents above and below the base pitch.
template <class Sink>
bool TakeSimpleSign(const CMeasure& measure, CSimpleMeasureChunk* pSign, Sink& sink, int32_t x, int32_t nUnit)
{
    if (!pSign)
        return false;
    const int nAnchorX =
        SymbolAnchorX(x, measure.GetCurrentBeginZoneWidth(), measure.GetCurrentInsideWidth(), pSign->GetLogicalPos());
    sink.Symbol(pSign, SimpleSymbolRect(nAnchorX, nUnit, pSign->GetWidthFactor(), pSign->GetBasePitchEx(),
                                        pSign->GetUpperExtent(), pSign->GetLowerExtent()));
    return true;
}

template <class Sink>
bool ShapeFreeSymbol(const CMeasure& measure, CMeasureChunk* pChunk, Sink& sink, int32_t x, int32_t nUnit)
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
        return TakeShaped<CTextChunk>(measure, pChunk, sink, x, nUnit);
    case CExpressionChunk::kTag:
        return TakeShaped<CExpressionChunk>(measure, pChunk, sink, x, nUnit);
    case CBreathChunk::kTag:
        return TakeShaped<CBreathChunk>(measure, pChunk, sink, x, nUnit);
    case CDynaSymbolChunk::kTag:
    case CTempoSymbolChunk::kTag:
        return TakeSimpleSign(measure, dynamic_cast<CSimpleMeasureChunk*>(pChunk), sink, x, nUnit);
    case CTempoMarkChunk::kTag:
        if (auto* pMark = dynamic_cast<CTempoMarkChunk*>(pChunk)) {
            // A mark that is not shown takes no record, so it is neither drawn nor hit.
            if (pMark->IsShown()) {
                sink.Record([&](CStaffRect& rect) {
                    pMark->CalculateChunkRectangle(x, nUnit, measure.GetCurrentBeginZoneWidth(),
                                                   measure.GetCurrentInsideWidth(), rect);
                });
            }
            return true;
        }
        return false;
    case CTempoRubatoChunk::kTag:
        if (auto* pMark = dynamic_cast<CTempoRubatoChunk*>(pChunk)) {
            sink.Record([&](CStaffRect& rect) {
                pMark->CalculateChunkRectangle(x, nUnit, measure.GetCurrentBeginZoneWidth(),
                                               measure.GetCurrentInsideWidth(), rect);
            });
            return true;
        }
        return false;
    case CPedalChunk::kTag:
        return TakePlaced<CPedalChunk>(measure, pChunk, sink, x, nUnit);
    case CProgramChangeChunk::kTag:
        return TakePlaced<CProgramChangeChunk>(measure, pChunk, sink, x, nUnit);
    case CGuitarChordChunk::kTag:
        return TakePlaced<CGuitarChordChunk>(measure, pChunk, sink, x, nUnit);
    case CLongPedalChunk::kTag:
        if (auto* pPiece = dynamic_cast<CLongPedalChunk*>(pChunk)) {
            pPiece->CalculateChunkRectangles(x, nUnit);
            sink.Symbol(pPiece, pPiece->GetRect());
            return true;
        }
        return false;
    default:
        if (Sink::kWarns)
            qCWarning(lcScore, "CalculateFreeSymbolRectangles: unknown tag '%s' of a free symbol",
                      ZAZTagText(pChunk->GetTag()).c_str());
        return false;
    }
}

} // namespace

bool CalculateFreeSymbolRectangles(const CMeasure& measure, CMeasureChunk* pChunk, CStaffRect::Pool& pool, int32_t x,
                                   int32_t nUnit, RectIndexList& list)
{
    PoolSink sink{pool, list};
    return ShapeFreeSymbol(measure, pChunk, sink, x, nUnit);
}

std::optional<CRect> FreeSymbolShape(const CMeasure& measure, CMeasureChunk* pChunk, int32_t x, int32_t nUnit)
{
    ShapeSink sink;
    ShapeFreeSymbol(measure, pChunk, sink, x, nUnit);
    return sink.shape;
}

} // namespace vq
