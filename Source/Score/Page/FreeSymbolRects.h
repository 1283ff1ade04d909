#pragma once
// The rectangles of the symbols a measure holds at free positions: texts and rehearsal numbers,
// expressions, dynamics, tempo words, metronome and rubato marks, breath and pedal marks,
// pedal-line pieces and program changes. Each symbol works
// out its own shape; the line staff keeps the record in the score's pool, draws through it and
// hit tests it like any other symbol.

#include "Score/Page/LayoutPools.h"

#include <cstdint>
#include <optional>

namespace vq {

class CMeasure;
class CMeasureChunk;

// Takes the chunk's rectangle for a measure starting at x on its line; false for a chunk of
// another kind (nothing taken). Visiting pedal copies and invisible MIDI chunks take none.
bool CalculateFreeSymbolRectangles(const CMeasure& measure, CMeasureChunk* pChunk, CStaffRect::Pool& pool, int32_t x,
                                   int32_t nUnit, RectIndexList& list);
// The same symbol's rectangle without a record: where it draws, for a layout that measures the
// line's ink before its records are laid out. None for what takes no rectangle.
std::optional<CRect> FreeSymbolShape(const CMeasure& measure, CMeasureChunk* pChunk, int32_t x, int32_t nUnit);

} // namespace vq
