#pragma once
// What a barline shows on a line: the type it is drawn as, its ending text and how far a drag
// may move it.
#include "Mac/MacMFC/String.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include <cstdint>

namespace vq {

// Document properties of the measure numbers.
constexpr uint32_t kPropNumberFirstMeasure = 8241;
constexpr uint32_t kPropMeasureNumbers = 8243;

// The type drawn: a begin-repeat rectangle draws 4; a line start draws types 2 to 8 as 1; a
// line end draws 4 as 1, 6 as 5, 7 as 2 and 8 as 3.
int DrawnBarlineType(BarlineType nType, bool bLineStart, bool bLineEnd, bool bRepeatPart);
// " 1. 3." for the ending bits 0 and 2.
CString FormatEndingNumbers(uint32_t nBits);
// The barline moves by d between its systems, each keeping at least one unit.
int32_t LimitBarlineDrag(int32_t d, int32_t nLeftWidth, int32_t nRightWidth);

} // namespace vq
