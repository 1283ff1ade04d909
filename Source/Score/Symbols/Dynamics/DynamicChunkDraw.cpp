#include "Score/Drawing/ScoreDC.h"
#include "Score/IntRange.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/SymbolRect.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"

#include <algorithm>
#include <vector>

namespace vq {

namespace {

unsigned int ColorFlags(unsigned int nFlags, const CLongChunkData& data)
{
    return nFlags | (data.IsSelected() ? 1u : 0u);
}

// Where a word of the given reach, from x1 between the two pitches, starts once it follows the
// dynamic marks of the measure that it would be printed over or just under: half a space right
// of them; x1 when it meets none.
int32_t AfterDynamicsAt(const CMeasure& measure, int32_t nXOffset, int32_t nUnit, int32_t x1, int64_t nReach,
                        int64_t nLow, int64_t nHigh)
{
    // The tails of p and f reach two thirds of a step below a mark's box, and a word a quarter
    // of a space under them still touches them to the eye (extended pitch units, a step 256).
    constexpr int64_t kTails = 192;
    constexpr int64_t kClearance = 128;
    std::vector<CSymbolRect> marks;
    for (const CMeasureChunk* pChunk : measure.GetChunks()) {
        const auto* pMark = dynamic_cast<const CDynaSymbolChunk*>(pChunk);
        if (!pMark || pMark->IsHidden())
            continue;
        const CSymbolRect mark = SimpleSymbolRect(
            SymbolAnchorX(nXOffset, measure.GetCurrentBeginZoneWidth(), measure.GetCurrentInsideWidth(),
                          pMark->GetLogicalPos()),
            nUnit, pMark->GetWidthFactor(), pMark->GetBasePitchEx(), pMark->GetUpperExtent(), pMark->GetLowerExtent());
        if (mark.top > nLow && mark.bottom - kTails - kClearance < nHigh)
            marks.push_back(mark);
    }
    std::sort(marks.begin(), marks.end(), [](const CSymbolRect& a, const CSymbolRect& b) { return a.left < b.left; });
    int64_t after = x1;
    for (const CSymbolRect& mark : marks) {
        if (mark.right > after && mark.left < after + nReach)
            after = int64_t{mark.right} + nUnit / 2;
    }
    return ClampToInt32(after);
}

} // namespace

void CDynamicCommonChunk::CalculateChunkRectangle(int32_t nXOffset, int32_t nSymbolWidth, CStaffRect& rect)
{
    SpanPieces::SetTextPieceRect(*this, nXOffset, nSymbolWidth, rect);
    // A dynamic mark where the word starts comes first and the word follows it ("p cresc."),
    // rather than both printed over each other.
    const auto* pMeasure = dynamic_cast<const CMeasure*>(GetParentMeasureObject());
    if (!pMeasure || !IsFirst())
        return;
    const CRect& box = rect.m_rect;
    const CDynamicCommonChunkData* pData = GetData();
    const CString text = pData->GetUncommonName();
    // About a space a letter of the dynamics font.
    const int64_t letters = !text.IsEmpty()                                              ? text.GetLength()
                            : pData->GetSubType() == CDynamicCommonChunkData::kCrescendo ? 9
                                                                                         : 11;
    const int32_t left = AfterDynamicsAt(*pMeasure, nXOffset, nSymbolWidth, box.left, letters * nSymbolWidth,
                                         std::min(box.top, box.bottom), std::max(box.top, box.bottom));
    // The record is this piece's already: it only starts later (setting it again would list it
    // with the piece once more at every layout).
    if (left > box.left && left < box.right) {
        rect.m_rect.left = left;
        rect.m_nAnchorX = left;
    }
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
