/*
 * Gives a piece its rectangle, reaching 256 units to either side of the fixed base height, and
 * leaves its drawing empty.
 */
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Spans/OssiaChunkData.h"

namespace vq {

void COssiaChunk::CalculateChunkRectangle(int32_t nMeasureX, CStaffRect& rect)
{
    const int32_t left = nMeasureX + GetBeginX();
    rect.Set(this, left, COssiaChunkData::kBasePitchEx - 256, nMeasureX + GetEndX(),
             COssiaChunkData::kBasePitchEx + 256, left);
}

void COssiaChunk::Draw(CScoreDC*, CStaffRect*, unsigned int, bool) {}

} // namespace vq
