#include "Score/Drawing/ScoreDC.h"
#include "Score/IntRange.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"

namespace vq {

namespace {

// The band a piece answers hits in, at the middle of the own staff.
constexpr int32_t kBandLow = 0x00800F00;
constexpr int32_t kBandHigh = 0x00801000;

} // namespace

void CLongTremoloChunk::CalculateChunkRectangle(int32_t nXOffset, CStaffRect& rect)
{
    const int32_t left = ClampToInt32(int64_t{nXOffset} + GetBeginX());
    rect.Set(this, left, kBandLow, ClampToInt32(int64_t{nXOffset} + GetEndX()), kBandHigh, left);
}

void CLongTremoloChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    // Without both stems there is nothing to join.
    if (!pDC || !pRect || !m_pData || !m_pData->IsComplete())
        return;
    const int32_t l = pRect->m_rect.left;
    const int32_t r = pRect->m_rect.right;
    const int32_t first = m_pData->GetFirstEnd();
    pDC->SetDefaultColor(nFlags, m_pData->GetVoice(), 0);
    // Ends far apart wrap rather than overflow.
    const auto slope = static_cast<int32_t>(static_cast<int64_t>(m_pData->GetSecondEnd()) - first);
    pDC->DrawLongTremolo(m_pData->GetStrokes(), m_pData->GetTotalLength(), slope, l - GetPrevLength(), l, r, first,
                         m_pData->IsInverted());
    pDC->RestoreColor(1);
}

} // namespace vq
