#pragma once
// The rectangle of a chunk, or of one part of a chunk, on a line staff: what the staff draws and
// hit-tests. Horizontal values are page units from the line staff's left edge, vertical ones
// extended pitches; the anchor is where the chunk places the symbol it draws for the rectangle.

#include <cstdint>

namespace vq {

class CChunk;

class CStaffRect
{
public:
    // Stores the normalised rectangle of the two corners, the anchor and the chunk.
    void Set(CChunk* pChunk, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t nAnchorX)
    {
        left = x1 < x2 ? x1 : x2;
        right = x1 < x2 ? x2 : x1;
        top = y1 < y2 ? y1 : y2;
        bottom = y1 < y2 ? y2 : y1;
        anchorX = nAnchorX;
        chunk = pChunk;
    }

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    CChunk* chunk = nullptr;
    int32_t anchorX = 0;
    int32_t kindFlags = 0;
};

} // namespace vq
