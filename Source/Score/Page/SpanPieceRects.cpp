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

// Takes a record for the piece, lets the piece shape it and lists it.
template <class Piece, class Shape>
bool TakePieceRect(CMeasureChunk* pChunk, CStaffRect::Pool& pool, RectIndexList& list, Shape shape)
{
    auto* pPiece = static_cast<Piece*>(pChunk);
    if (!pPiece->GetData())
        return false;
    const int index = pool.Take();
    CStaffRect& rect = pool[index];
    rect.m_nKindFlags = 0;
    shape(*pPiece, rect);
    // A piece without what it needs leaves the record unset.
    rect.DropFormerChunk();
    list.push_back(index);
    return true;
}

} // namespace

bool CalculateSpanPieceRectangle(CMeasureChunk* pChunk, CStaffRect::Pool& pool, int32_t x, int32_t nUnit,
                                 RectIndexList& list)
{
    if (!pChunk || !pChunk->IsLongChunk())
        return false;
    // Only these classes carry these tags, so the tag stands for the cast.
    switch (pChunk->GetTag()) {
    case CBeamChunk::kTag:
        return TakePieceRect<CBeamChunk>(
            pChunk, pool, list, [x](CBeamChunk& piece, CStaffRect& rect) { piece.CalculateChunkRectangle(x, rect); });
    case CTupletChunk::kTag:
        return TakePieceRect<CTupletChunk>(pChunk, pool, list, [x, nUnit](CTupletChunk& piece, CStaffRect& rect) {
            bool inside = false;
            const int style = piece.GetData()->GetBracketStyle(inside);
            piece.CalculateChunkRectangle(x, nUnit, style, rect, inside);
        });
    case CSlurChunk::kTag:
        return TakePieceRect<CSlurChunk>(pChunk, pool, list, [x, nUnit](CSlurChunk& piece, CStaffRect& rect) {
            piece.CalculateChunkRectangle(x, nUnit, rect);
        });
    case CTieChunk::kTag:
        // The line's width is known once the rectangle is on its line staff (the tie asks it then).
        return TakePieceRect<CTieChunk>(
            pChunk, pool, list, [x](CTieChunk& piece, CStaffRect& rect) { piece.CalculateChunkRectangle(x, 0, rect); });
    case CGlissChunk::kTag:
        return TakePieceRect<CGlissChunk>(
            pChunk, pool, list, [x](CGlissChunk& piece, CStaffRect& rect) { piece.CalculateChunkRectangle(x, rect); });
    case CHarpinChunk::kTag:
    case CCrescendoChunk::kTag:
        return TakePieceRect<CDynamicCommonChunk>(pChunk, pool, list,
                                                  [x, nUnit](CDynamicCommonChunk& piece, CStaffRect& rect) {
                                                      piece.CalculateChunkRectangle(x, nUnit, rect);
                                                  });
    case CAccelerandoChunk::kTag:
        return TakePieceRect<CAccelerandoChunk>(
            pChunk, pool, list,
            [x, nUnit](CAccelerandoChunk& piece, CStaffRect& rect) { piece.CalculateChunkRectangle(x, nUnit, rect); });
    case CAll8Chunk::kTag:
        return TakePieceRect<CAll8Chunk>(pChunk, pool, list, [x, nUnit](CAll8Chunk& piece, CStaffRect& rect) {
            piece.CalculateChunkRectangle(x, nUnit, rect);
        });
    case CTrillChunk::kTag:
        return TakePieceRect<CTrillChunk>(pChunk, pool, list, [x, nUnit](CTrillChunk& piece, CStaffRect& rect) {
            piece.CalculateChunkRectangle(x, nUnit, rect);
        });
    case CLongTremoloChunk::kTag:
        return TakePieceRect<CLongTremoloChunk>(pChunk, pool, list, [x](CLongTremoloChunk& piece, CStaffRect& rect) {
            piece.CalculateChunkRectangle(x, rect);
        });
    case COssiaChunk::kTag:
        return TakePieceRect<COssiaChunk>(
            pChunk, pool, list, [x](COssiaChunk& piece, CStaffRect& rect) { piece.CalculateChunkRectangle(x, rect); });
    default:
        return false;
    }
}

} // namespace vq
