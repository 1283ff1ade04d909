// The rectangle of a guitar chord in its measure.

#include "Score/Symbols/Guitar/GuitarChordChunk.h"

namespace vq {

namespace {

constexpr int32_t kStaffStep = 256;
// The name and diagram begin this many half line spaces above the base pitch; nothing hangs below.
constexpr int kUpperExtent = 2;
constexpr int kLowerExtent = 0;

} // namespace

void CGuitarChordChunk::CalculateChunkRectangles(int nXOffset, int nBeginZone, int nInsideWidth, int nLineDistance)
{
    const Extents extents = CalculateExtents(nLineDistance);
    const int x = SymbolAnchorX(nXOffset, nBeginZone, nInsideWidth, GetLogicalPos());
    const int32_t base = GetBasePitchEx();
    m_rect = CSymbolRect{x - (extents.left + extents.shift), x + extents.right - extents.shift,
                         base + (kUpperExtent + extents.halfSpaces) * kStaffStep, base - kLowerExtent * kStaffStep, x};
}

} // namespace vq
