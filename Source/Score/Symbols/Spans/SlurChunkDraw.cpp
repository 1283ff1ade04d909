/*
 * Gives one slur piece its staff rectangle and draws its curve. The drawing computes the control
 * points from the left and right edges of the rectangle it is handed, so the horizontal extent
 * settled there decides the curve's shape.
 */
#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Spans/SlurChunkData.h"

namespace vq {

namespace {

// Curves draw in their own colour layer.
constexpr unsigned int kColorCurve = 0x100;

} // namespace

void CSlurChunk::CalculateChunkRectangle(int32_t nMeasureX, int nLineDistance, CStaffRect& rect)
{
    if (!m_pData)
        return;
    const int32_t begin = nMeasureX + GetBeginX();
    int32_t x1 = begin - GetBegOffset(nLineDistance);
    int32_t x2 = nMeasureX + GetEndX() + GetEndOffset(nLineDistance);
    // When the offsets would turn the rectangle inside out, it shrinks to zero width at the begin:
    // with begin 100, begin offset 0 and x2 at 90, both edges become 100.
    if (x2 < x1)
        x1 = x2 = begin;
    const auto [low, high] = m_pData->GetCurveBand();
    rect.Set(this, x1, low, x2, high, begin);
}

void CSlurChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pDC || !pRect || !m_pData)
        return;
    const CRect& r = pRect->m_rect;
    const auto points = CalculateControllPoints(r.left, r.right, pDC->GetLineDistance(), true);
    const unsigned int color = nFlags | kColorCurve | (IsSelected() ? CScoreDC::kColorSelected : 0u)
                               | (IsHidden() ? CScoreDC::kColorHidden : 0u);
    pDC->SetDefaultColor(color, m_pData->GetVoice());
    CArcChunkData::DrawCurve(pDC, points, r.left, r.right);
    pDC->RestoreColor(1);
}

} // namespace vq
