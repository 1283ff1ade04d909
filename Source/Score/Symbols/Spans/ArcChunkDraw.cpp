#include "Score/Drawing/ScoreDC.h"
#include "Score/Symbols/Spans/ArcChunkData.h"

#include <algorithm>
#include <cstdint>

namespace vq {

std::pair<int32_t, int32_t> CArcChunkData::GetCurveBand() const
{
    // In 64 bits, held to the int range: a damaged file's heights and bends may each lie near
    // its ends.
    const int64_t begin = GetBeginHeight();
    const int64_t end = GetEndHeight();
    const int64_t endBend = end + m_points[2].y;
    const auto held = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return {held(std::min({begin + std::min<int64_t>(m_points[1].y, 0), end, endBend})),
            held(std::max({endBend, end, begin + std::max<int64_t>(m_points[1].y, 0)}))};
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
