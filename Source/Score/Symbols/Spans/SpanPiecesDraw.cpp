#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Spans/SpanPieces.h"

namespace vq::SpanPieces {

namespace {

constexpr int32_t kTextBelow = 256;
constexpr int32_t kTextAbove = 512;

} // namespace

void SetTextPieceRect(CLongChunk& piece, int32_t nXOffset, int32_t nSymbolWidth, CStaffRect& rect)
{
    const int32_t left = nXOffset + piece.GetBeginX();
    const int32_t right = nXOffset + piece.GetEndX() + piece.GetEndOffset(nSymbolWidth);
    const int32_t base = piece.GetBasePitchEx();
    rect.Set(&piece, left, base - kTextBelow, right, base + kTextAbove, left);
}

TextPieceExtent GetTextPieceExtent(const CLongChunk& piece, const CStaffRect& rect, unsigned int nFlags,
                                   int32_t nLineDistance)
{
    return {rect.m_rect.left - piece.GetPrevLength(), rect.m_rect.left, rect.m_rect.right,
            rect.m_rect.right + piece.GetNextLengthWithOffset(nLineDistance),
            (nFlags & (CScoreDC::kEditPointMode | CScoreDC::kHiddenSymbolsMode)) != 0};
}

} // namespace vq::SpanPieces
