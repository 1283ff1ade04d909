/*
 * Stores an arc as a row of control points behind the common long-chunk data, and reads and writes
 * them with the score. Loading and saving walk the same points in the same order, base data first,
 * so a change to one side needs the same change to the other.
 */
#include "Score/ArcChunkData.h"

#include "Score/ZAZLoader.h"
#include "Score/ZAZSaver.h"

namespace vq {

namespace {

// Both inner points start here, while the two end points start default-constructed.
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

bool CArcChunkData::Remove(CScoreOperator*, CStaffRect*)
{
    // Without an undo history the points stay as they are.
    return true;
}

void CArcChunkData::SetPointDirect(size_t n, const CArcPoint& point)
{
    // An index past the last point is ignored without notice.
    if (n < kPoints)
        m_points[n] = point;
}

CArcChunk::CArcChunk(uint32_t id, uint32_t tag) : CLongChunk(id, tag) {}

bool CArcChunk::IsOperationRealizable(CStaffRect*, unsigned int, unsigned int, unsigned int)
{
    return false;
}

} // namespace vq
