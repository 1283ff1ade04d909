/*
 * Works out the height band of a curve and passes its points on for drawing.
 */
#include "Score/Drawing/ScoreDC.h"
#include "Score/Symbols/Spans/ArcChunkData.h"

#include <algorithm>

namespace vq {

std::pair<int32_t, int32_t> CArcChunkData::GetCurveBand() const
{
    const int32_t begin = GetBeginHeight();
    const int32_t end = GetEndHeight();
    const int32_t endBend = end + m_points[2].y;
    // Bends are offsets from their own ends: with both ends at 0 and both bends at -256 the band
    // is -256 to 0.
    return {std::min({begin + std::min(m_points[1].y, 0), end, endBend}),
            std::max({endBend, end, begin + std::max(m_points[1].y, 0)})};
}

void CArcChunkData::DrawCurve(CScoreDC* pDC, const std::array<CArcPoint, kPoints>& points, int32_t nLeft,
                              int32_t nRight)
{
    CPoint curve[kPoints];
    for (size_t n = 0; n < kPoints; ++n)
        curve[n] = CPoint(points[n].x, points[n].y);
    pDC->DrawArc(curve, nLeft, nRight);
}

} // namespace vq
