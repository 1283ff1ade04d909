/*
 * Works out where a text span's piece lies and where its whole span starts and ends, summing in 64
 * bits and clamping so that extreme positions do not overflow.
 */
#include "Score/Drawing/ScoreDC.h"
#include "Score/IntRange.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Spans/SpanPieces.h"

namespace vq::SpanPieces {

namespace {

constexpr int32_t kTextBelow = 256;
constexpr int32_t kTextAbove = 512;

} // namespace

void SetTextPieceRect(CLongChunk& piece, int32_t nXOffset, int32_t nSymbolWidth, CStaffRect& rect)
{
    const int32_t left = ClampToInt32(int64_t{nXOffset} + piece.GetBeginX());
    const int32_t right = ClampToInt32(int64_t{nXOffset} + piece.GetEndX() + piece.GetEndOffset(nSymbolWidth));
    const int64_t base = piece.GetBasePitchEx();
    // With a base pitch of 1000 the rectangle runs from 744 to 1512.
    rect.Set(&piece, left, ClampToInt32(base - kTextBelow), right, ClampToInt32(base + kTextAbove), left);
}

TextPieceExtent GetTextPieceExtent(const CLongChunk& piece, const CStaffRect& rect, unsigned int nFlags,
                                   int32_t nLineDistance)
{
    // A rectangle from 300 to 500 with 120 of span before it gives s = 180.
    return {ClampToInt32(int64_t{rect.m_rect.left} - piece.GetPrevLength()), rect.m_rect.left, rect.m_rect.right,
            ClampToInt32(int64_t{rect.m_rect.right} + piece.GetNextLengthWithOffset(nLineDistance)),
            (nFlags & (CScoreDC::kEditPointMode | CScoreDC::kHiddenSymbolsMode)) != 0};
}

} // namespace vq::SpanPieces
