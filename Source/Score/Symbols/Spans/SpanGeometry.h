#pragma once
// Where the spans that join duration chunks read a chunk's place and hand back a beam height.
// Kept in one spot so the spans stay independent of how the stems lay themselves out.

#include <cstdint>
#include <utility>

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
// Sort keys of a chunk along a staff: the index of its measure's system and the index of its
// vertical event in the measure; both -1 for a chunk without an event.
std::pair<int, int> GetChunkSortKey(const CDurationChunk* pChunk);

} // namespace vq
