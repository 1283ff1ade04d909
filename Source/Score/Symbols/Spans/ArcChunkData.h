#pragma once
// The curved spans (slurs and ties): four points of a cubic curve kept with the span, and the
// per-measure pieces that draw them.

#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"

#include <array>
#include <cstdint>
#include <utility>

namespace vq {

class CScoreDC;

struct CArcPoint
{
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const CArcPoint&) const = default;
};

class CArcChunkData : public CLongChunkData
{
public:
    // Begin point; control offsets inward from the begin and the end; end point whose x holds
    // the total length.
    static constexpr size_t kPoints = 4;
    // A damaged file may hold any coordinate, and the layout adds several of them to positions in
    // int: each point is held to +-2^28 units, far beyond any page.
    static constexpr int32_t kMaxCoordinate = 1 << 28;

    CArcChunkData(uint32_t id, uint32_t tag);

    // Span fields, then the four points.
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    // Records the current points so that undoing a later deletion restores the curve; deletes
    // nothing itself.
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;

    const CArcPoint& GetPoint(size_t n) const { return m_points[n < kPoints ? n : 0]; }
    void SetPointDirect(size_t n, const CArcPoint& point);
    // The undoable form; an index outside the points changes nothing.
    void SetPoint(CScoreOperator* pOperator, int32_t nIndex, const CArcPoint& point);
    // Each point that differs from the present one, through the undoable form.
    void SetPoints(CScoreOperator* pOperator, const std::array<CArcPoint, kPoints>& points);
    int32_t GetBeginHeight() const { return m_points[0].y; }
    int32_t GetEndHeight() const { return m_points[3].y; }
    // The lowest and highest height the curve's ends and bends reach, for its rectangles.
    std::pair<int32_t, int32_t> GetCurveBand() const;
    // The curve clipped to the rectangle's edges, in the colour already selected.
    static void DrawCurve(CScoreDC* pDC, const std::array<CArcPoint, kPoints>& points, int32_t nLeft, int32_t nRight);

protected:
    std::array<CArcPoint, kPoints> m_points;
};

class CArcChunk : public CLongChunk
{
public:
    CArcChunk(uint32_t id, uint32_t tag);

    // Arcs are changed through their data, never edited as pieces.
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
};

} // namespace vq
