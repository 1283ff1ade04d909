#pragma once
// The rectangles of the per-measure pieces of spanning symbols: beams, tuplets, slurs, ties,
// glissandi, hairpins and crescendo or accelerando words, octave lines, trills, two-note
// tremolos and ossia zones. Each piece works out its own rectangle on the line staff; the line
// staff keeps it in the score's pool, draws the piece through it and hit tests it, so a span
// that crosses lines is drawn and found piece by piece.

#include "Score/Page/LayoutPools.h"

#include <cstdint>
#include <optional>

namespace vq {

class CMeasureChunk;

// Takes the piece's rectangle for a measure starting at x on its line, nUnit being the line
// staff's line distance; false for a chunk that is no such piece (nothing taken) and for a
// piece its span has let go of.
bool CalculateSpanPieceRectangle(CMeasureChunk* pChunk, CStaffRect::Pool& pool, int32_t x, int32_t nUnit,
                                 RectIndexList& list);
// The same piece's rectangle without a record: where it draws, for a layout that measures the
// line's ink before its records are laid out. None for what takes no rectangle.
std::optional<CRect> SpanPieceShape(CMeasureChunk* pChunk, int32_t x, int32_t nUnit);

} // namespace vq
