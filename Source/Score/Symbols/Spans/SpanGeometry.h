#pragma once
// Where the spans that join duration chunks read a chunk's place and hand back a beam height.
// Kept in one spot so the spans stay independent of how the stems lay themselves out.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace vq {

class CDurationChunk;
class CMeasure;
class CMeasureChunk;

// The chunk's current x inside its measure, in drawing units.
int32_t GetChunkCurrentPos(const CDurationChunk* pChunk);
// A span marker's current x inside its measure, in drawing units.
int32_t GetMarkerCurrentPos(const CMeasureChunk* pMarker);
// Lets a beamed stem meet the beam line at the height; an inverted beam hangs below its stems.
void SetChunkBeamPos(CDurationChunk* pChunk, int32_t nHeight, bool bBeamInverted);
// The extended pitch of the chunk's upper and lower stem end at its own height.
int32_t GetChunkUpEnd(const CDurationChunk* pChunk);
int32_t GetChunkDownEnd(const CDurationChunk* pChunk);
// The chunk's measure, null for a detached chunk.
CMeasure* GetChunkMeasure(const CDurationChunk* pChunk);
// Sort keys of chunks along a staff, one per chunk into pKeys (room for as many as there are
// chunks): the index of its measure's system and the index of its vertical event in the
// measure; both -1 for a chunk without an event.
void GetChunkSortKeys(const std::vector<CDurationChunk*>& chunks, std::pair<int, int>* pKeys);

// Where a text span over notes stands (extended pitches): over notes inside the staff at a fixed
// height beyond it, over notes beyond that a gap further out.
constexpr int32_t kSpanTextLowest = 0x87FFD00;
constexpr int32_t kSpanTextHighest = 0x8800B00;
constexpr int32_t kSpanTextGap = 0x300;

// Below the notes: the lower of the lowest end and the limit, a gap further down; above: the
// higher of the highest end and the limit, a gap further up.
inline int32_t SpanHeightBeyond(bool bBelow, int32_t nLowest, int32_t nHighest, int32_t nBelowLimit,
                                int32_t nAboveLimit, int32_t nGap)
{
    return bBelow ? std::min(nLowest, nBelowLimit) - nGap : std::max(nHighest, nAboveLimit) + nGap;
}

} // namespace vq
