/*
 * Stores the four points of a slur or tie curve, reads and writes them, and changes them with or
 * without undo. SetPoints passes changed points to SetPoint, which records an atom when the
 * operator keeps history and otherwise applies the same change at once.
 */
#include "Score/Symbols/Spans/ArcChunkData.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSpanValueAtoms.h"

#include <algorithm>
#include <cstdint>

namespace vq {

namespace {

// Serves both controls: as their x runs inward from either end, one value gives a symmetric curve.
constexpr CArcPoint kDefaultControl{1200, -256};

} // namespace

CArcChunkData::CArcChunkData(uint32_t id, uint32_t tag)
    : CLongChunkData(id, tag), m_points{CArcPoint{}, kDefaultControl, kDefaultControl, CArcPoint{}}
{}

void CArcChunkData::Load(CZAZLoader& loader)
{
    CLongChunkData::Load(loader);
    for (CArcPoint& point : m_points) {
        loader.GetNumber(point.x);
        loader.GetNumber(point.y);
        // A stored x of 400000000, for example, becomes 268435456.
        point.x = std::clamp(point.x, -kMaxCoordinate, kMaxCoordinate);
        point.y = std::clamp(point.y, -kMaxCoordinate, kMaxCoordinate);
    }
}

void CArcChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CLongChunkData::SaveContents(saver, bCopyOnly);
    for (const CArcPoint& point : m_points) {
        saver.AddNumber(point.x);
        saver.AddNumber(point.y);
    }
}

bool CArcChunkData::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    // Without an undo history the points stay as they are.
    if (!RecordsAtoms(pOperator))
        return true;
    // Sets each point to the value it already has, just to record it. SetPoints would not do here,
    // as it skips equal points.
    for (size_t n = 0; n < kPoints; ++n)
        SetPoint(pOperator, static_cast<int32_t>(n), m_points[n]);
    return true;
}

void CArcChunkData::SetPoints(CScoreOperator* pOperator, const std::array<CArcPoint, kPoints>& points)
{
    for (size_t n = 0; n < kPoints; ++n) {
        if (!(points[n] == m_points[n]))
            SetPoint(pOperator, static_cast<int32_t>(n), points[n]);
    }
}

void CArcChunkData::SetPoint(CScoreOperator* pOperator, int32_t nIndex, const CArcPoint& point)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpArcChangePoint>(this, nIndex, point));
    else
        COpArcChangePoint::DoIt(this, nIndex, point);
}

void CArcChunkData::SetPointDirect(size_t n, const CArcPoint& point)
{
    // A negative index turned into size_t becomes huge, so this one test refuses it too.
    if (n < kPoints)
        m_points[n] = point;
}

CArcChunk::CArcChunk(uint32_t id, uint32_t tag) : CLongChunk(id, tag) {}

bool CArcChunk::IsOperationRealizable(CStaffRect*, unsigned int, unsigned int, unsigned int)
{
    return false;
}

} // namespace vq
