/*
 * Finds the rectangle of one measure's piece of a spanning symbol, either into a pool record or as
 * a plain value. Both public functions go through ShapeSpanPiece, which picks the piece's class by
 * the chunk's tag, and differ only in the `take` callable they pass. That callable supplies a
 * record, runs the shaping on it at once and decides what is kept. A new kind of piece therefore
 * needs one case in the switch to serve both.
 */
#include "Score/Page/SpanPieceRects.h"

#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Spans/All8ChunkData.h"
#include "Score/Symbols/Spans/GlissChunkData.h"
#include "Score/Symbols/Spans/OssiaChunkData.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Symbols/Spans/TieChunkData.h"

namespace vq {

namespace {

// Lets the piece shape the record `take` gives it; a piece its span has let go of shapes none.
template <class Piece, class Take, class Shape>
bool ShapePiece(CMeasureChunk* pChunk, Take& take, Shape shape)
{
    // The cast is unchecked: the caller must have matched the chunk's tag to Piece first.
    auto* pPiece = static_cast<Piece*>(pChunk);
    // Tested before `take` runs, so a detached piece uses up no pool record.
    if (!pPiece->GetData())
        return false;
    take([&](CStaffRect& rect) { shape(*pPiece, rect); });
    return true;
}

// Returns false exactly when `take` was not called. True says only that a record was offered; the
// piece may still have left it unset.
template <class Take>
bool ShapeSpanPiece(CMeasureChunk* pChunk, int32_t x, int32_t nUnit, Take& take)
{
    if (!pChunk || !pChunk->IsLongChunk())
        return false;
    // Only these classes carry these tags, so the tag stands for the cast.
    switch (pChunk->GetTag()) {
    case CBeamChunk::kTag:
        return ShapePiece<CBeamChunk>(
            pChunk, take, [x](CBeamChunk& piece, CStaffRect& rect) { piece.CalculateChunkRectangle(x, rect); });
    case CTupletChunk::kTag:
        return ShapePiece<CTupletChunk>(pChunk, take, [x, nUnit](CTupletChunk& piece, CStaffRect& rect) {
            // GetBracketStyle fills this in besides returning the style, so it has to run before
            // the rectangle is calculated.
            bool inside = false;
            const int style = piece.GetData()->GetBracketStyle(inside);
            piece.CalculateChunkRectangle(x, nUnit, style, rect, inside);
        });
    case CSlurChunk::kTag:
        return ShapePiece<CSlurChunk>(pChunk, take, [x, nUnit](CSlurChunk& piece, CStaffRect& rect) {
            piece.CalculateChunkRectangle(x, nUnit, rect);
        });
    case CTieChunk::kTag:
        // The line's width is known once the rectangle is on its line staff (the tie asks it then).
        return ShapePiece<CTieChunk>(
            pChunk, take, [x](CTieChunk& piece, CStaffRect& rect) { piece.CalculateChunkRectangle(x, 0, rect); });
    case CGlissChunk::kTag:
        return ShapePiece<CGlissChunk>(
            pChunk, take, [x](CGlissChunk& piece, CStaffRect& rect) { piece.CalculateChunkRectangle(x, rect); });
    case CHarpinChunk::kTag:
    case CCrescendoChunk::kTag:
        // Both tags are handled through the common base class, whose calculation serves hairpins
        // and crescendo words alike.
        return ShapePiece<CDynamicCommonChunk>(pChunk, take, [x, nUnit](CDynamicCommonChunk& piece, CStaffRect& rect) {
            piece.CalculateChunkRectangle(x, nUnit, rect);
        });
    case CAccelerandoChunk::kTag:
        return ShapePiece<CAccelerandoChunk>(pChunk, take, [x, nUnit](CAccelerandoChunk& piece, CStaffRect& rect) {
            piece.CalculateChunkRectangle(x, nUnit, rect);
        });
    case CAll8Chunk::kTag:
        return ShapePiece<CAll8Chunk>(pChunk, take, [x, nUnit](CAll8Chunk& piece, CStaffRect& rect) {
            piece.CalculateChunkRectangle(x, nUnit, rect);
        });
    case CTrillChunk::kTag:
        return ShapePiece<CTrillChunk>(pChunk, take, [x, nUnit](CTrillChunk& piece, CStaffRect& rect) {
            piece.CalculateChunkRectangle(x, nUnit, rect);
        });
    case CLongTremoloChunk::kTag:
        return ShapePiece<CLongTremoloChunk>(
            pChunk, take, [x](CLongTremoloChunk& piece, CStaffRect& rect) { piece.CalculateChunkRectangle(x, rect); });
    case COssiaChunk::kTag:
        return ShapePiece<COssiaChunk>(
            pChunk, take, [x](COssiaChunk& piece, CStaffRect& rect) { piece.CalculateChunkRectangle(x, rect); });
    default:
        return false;
    }
}

} // namespace

bool CalculateSpanPieceRectangle(CMeasureChunk* pChunk, CStaffRect::Pool& pool, int32_t x, int32_t nUnit,
                                 RectIndexList& list)
{
    const auto take = [&](auto shape) {
        const int index = pool.Take();
        CStaffRect& rect = pool[index];
        // Cleared before the shaping, so that flags the piece sets itself are kept.
        rect.m_nKindFlags = 0;
        shape(rect);
        // A piece without what it needs leaves the record unset.
        rect.DropFormerChunk();
        // Listed even when the piece left the record unset: the index has been taken from the
        // pool, and the list is how the holder can find it again to give it back.
        list.push_back(index);
    };
    return ShapeSpanPiece(pChunk, x, nUnit, take);
}

std::optional<CRect> SpanPieceShape(CMeasureChunk* pChunk, int32_t x, int32_t nUnit)
{
    // A record of no pool: the piece learns of no record.
    std::optional<CRect> shape;
    const auto take = [&](auto shapeIt) {
        // The record lives only for this call, so the rectangle is copied out before it goes.
        CStaffRect rect;
        shapeIt(rect);
        // A record still without a chunk was not filled by its piece, and the result stays empty.
        // CalculateSpanPieceRectangle answers true in that same case.
        if (rect.GetChunk())
            shape = rect.GetRect();
    };
    // The returned bool is not needed, since a chunk that is refused never reaches `take` and
    // leaves the optional empty.
    ShapeSpanPiece(pChunk, x, nUnit, take);
    return shape;
}

} // namespace vq
