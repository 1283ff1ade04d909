#pragma once
// How far a line staff's symbols reach past its lines, column by column: what a line reads to
// part two of its staves by what they draw, before the staves' records are laid out. The
// symbols give the rectangles their records would take (stems with their beam ends, heads,
// marks, rests, the pieces of spans and the freely placed symbols), so the reach is the one the
// drawing and the hit tests see.

#include <cstdint>
#include <vector>

namespace vq {

class CZAZStaff;

struct StaffInkReach
{
    // Columns of this many page units, from the staff's left end.
    int32_t nColumnWidth = 1;
    // Page units above the top line and below the bottom line that the column's ink reaches;
    // 0 where nothing passes the lines.
    std::vector<int32_t> above;
    std::vector<int32_t> below;
};

// The staff's reach in columns of the given width (the staves of a line share them), its
// measures placed as they stand on the line.
StaffInkReach MeasureStaffInk(const CZAZStaff& staff, int32_t nColumnWidth);

// The least gap from the upper staff's bottom line to the lower staff's top line that keeps the
// ink of the two a clearance apart, the columns beside each included: with nothing past the
// lines, the clearance between the lines themselves. nShift: how far right of the upper staff's
// left end the lower one begins (the staves of two lines of a page, indented differently); the
// two may read their columns at different widths.
int64_t GapForInk(const StaffInkReach& upper, const StaffInkReach& lower, int32_t nClearance, int64_t nShift = 0);

} // namespace vq
