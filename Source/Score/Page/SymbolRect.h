#pragma once
// The rectangle a freely placed symbol occupies in its measure: x in drawing units at zoom 100,
// y as extended pitches (top is the higher pitch), and the x the symbol is anchored at. It is
// what the symbol hands the score's rectangle pools and what its drawing starts from.

#include "Score/IntRange.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Page/StaffRect.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace vq {

struct CSymbolRect
{
    int left = 0;
    int right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int anchorX = 0;
};

// The x of a logical position (0..32768) in a measure whose begin zone and inside width are
// given, from the measure's x offset. A damaged position or width stops where a measure's
// positions stop.
inline int SymbolAnchorX(int nXOffset, int nBeginZone, int nInsideWidth, int32_t nPosition)
{
    const int64_t inMeasure = nBeginZone + static_cast<int64_t>(nInsideWidth) * nPosition / 32768;
    return ClampToInt32(int64_t{nXOffset}
                        + std::clamp<int64_t>(inMeasure, -CMeasure::kFarthestX, CMeasure::kFarthestX));
}

// A single sign: half a line distance left of its anchor to width factor line distances right of
// it, and a number of half line spaces (256 per staff step) above and below its base pitch.
inline CSymbolRect SimpleSymbolRect(int nAnchorX, int nLineDistance, int nWidthFactor, int32_t nBasePitchEx, int nUpper,
                                    int nLower)
{
    constexpr int32_t kStaffStep = 256;
    return {nAnchorX - nLineDistance / 2, nAnchorX + nLineDistance * nWidthFactor, nBasePitchEx + nUpper * kStaffStep,
            nBasePitchEx - nLower * kStaffStep, nAnchorX};
}

// Where a symbol draws: at the anchor of the line staff's record when it draws through one,
// else at the anchor of the shape it last worked out; nothing when it has neither.
inline std::optional<int32_t> SymbolDrawX(const CStaffRect* pRect, const std::optional<CSymbolRect>& own)
{
    if (pRect)
        return pRect->m_nAnchorX;
    if (own)
        return own->anchorX;
    return std::nullopt;
}

// Where a symbol that keeps no shape of its own draws: at the anchor of the given record, else of
// the first record its line staff keeps for it; nothing before it was laid out.
template <class Chunk>
std::optional<int32_t> SymbolDrawX(const CStaffRect* pRect, const Chunk& chunk)
{
    if (!pRect)
        pRect = chunk.GetSingleStaffRect();
    if (pRect)
        return pRect->m_nAnchorX;
    return std::nullopt;
}

} // namespace vq
