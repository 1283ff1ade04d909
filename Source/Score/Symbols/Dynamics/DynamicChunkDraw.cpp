#include "Score/Drawing/ScoreDC.h"
#include "Score/IntRange.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"

namespace vq {

namespace {

unsigned int ColorFlags(unsigned int nFlags, const CLongChunkData& data)
{
    return nFlags | (data.IsSelected() ? 1u : 0u);
}

} // namespace

void CDynamicCommonChunk::CalculateChunkRectangle(int32_t nXOffset, int32_t nSymbolWidth, CStaffRect& rect)
{
    SpanPieces::SetTextPieceRect(*this, nXOffset, nSymbolWidth, rect);
}

void CHarpinChunk::CalculateChunkRectangle(int32_t nXOffset, int32_t nSymbolWidth, CStaffRect& rect)
{
    const int32_t left = ClampToInt32(int64_t{nXOffset} + GetBeginX());
    const int32_t right = ClampToInt32(int64_t{nXOffset} + GetEndX() + CLongChunk::GetEndOffset(nSymbolWidth));
    const int64_t base = GetBasePitchEx();
    const int64_t opening = static_cast<const CHairpinChunkData*>(GetData())->GetOpening();
    rect.Set(this, left, ClampToInt32(base - opening), right, ClampToInt32(base + opening), left);
}

void CDynamicCommonChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pDC || !pRect)
        return;
    const CDynamicCommonChunkData* pData = GetData();
    const unsigned int color = ColorFlags(nFlags, *pData);
    pDC->SetDefaultColor(color, pData->GetVoice(), 0);
    const auto [s, l, r, e, dashes] = SpanPieces::GetTextPieceExtent(*this, *pRect, nFlags, pDC->GetLineDistance());
    const CString text = pData->GetUncommonName();
    if (!text.IsEmpty())
        pDC->DrawCrescUncommon(l, GetBasePitchEx(), text, color, dashes, s, l, r, e);
    else
        pDC->DrawCresc(l, GetBasePitchEx(), pData->GetSubType() == CDynamicCommonChunkData::kCrescendo, color, dashes,
                       s, l, r, e);
    pDC->RestoreColor(1);
}

void CHarpinChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pDC || !pRect)
        return;
    const CDynamicCommonChunkData* pData = GetData();
    pDC->SetDefaultColor(ColorFlags(nFlags, *pData), pData->GetVoice(), 0);
    const int32_t l = pRect->m_rect.left;
    const int32_t r = pRect->m_rect.right;
    const int64_t c = IsLast() ? 0 : pData->GetEndOffset(pDC->GetLineDistance());
    // A damaged hairpin's lengths, base and opening can lie at the ends of the int range.
    const int64_t opening = static_cast<const CHairpinChunkData*>(pData)->GetOpening();
    const int64_t base = GetBasePitchEx();
    pDC->DrawHarpin(ClampToInt32(int64_t{l} - GetPrevLength()), l, r, ClampToInt32(r + c + GetNextLength()),
                    pData->GetSubType() == CDynamicCommonChunkData::kCrescendo, ClampToInt32(base + opening),
                    ClampToInt32(base - opening));
    pDC->RestoreColor(1);
}

} // namespace vq
