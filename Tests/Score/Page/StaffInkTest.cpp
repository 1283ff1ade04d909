// The gap two staves' ink needs, read column by column: the facing columns and the columns
// beside them count, wherever the two staves begin and however wide their columns are (the
// last staff of a line over the first of the next, indented otherwise).

#include "Score/Page/StaffInk.h"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

// Columns of the width with nothing past the lines but the given reach in one column.
StaffInkReach OneColumn(int32_t nWidth, size_t nColumn, int32_t nAbove, int32_t nBelow)
{
    StaffInkReach reach;
    reach.nColumnWidth = nWidth;
    reach.above.assign(nColumn + 1, 0);
    reach.below.assign(nColumn + 1, 0);
    reach.above[nColumn] = nAbove;
    reach.below[nColumn] = nBelow;
    return reach;
}

TEST(StaffInkTest, TheGapCountsTheFacingColumnsAndThoseBesideThemAtTheirPlaces)
{
    constexpr int32_t kClearance = 10;
    // The upper staff's ink hangs 300 under its column 5, from 500 to 600 past its start.
    const StaffInkReach upper = OneColumn(100, 5, 0, 300);
    struct Case
    {
        const char* name;
        int32_t nLowerWidth;
        int64_t nShift;
        size_t nLowerColumn;
        int64_t nExpected;
    };
    const Case cases[] = {
        {"under it", 100, 0, 5, 300 + 200 + kClearance},
        {"beside it", 100, 0, 6, 300 + 200 + kClearance},
        {"two columns off", 100, 0, 7, 300 + kClearance},
        {"under it, the lower staff beginning further right", 100, 200, 3, 300 + 200 + kClearance},
        {"two columns off, the lower staff beginning further right", 100, 200, 5, 300 + kClearance},
        {"under it, the lower staff beginning further left", 100, -100, 6, 300 + 200 + kClearance},
        {"beside it in narrower columns", 50, 0, 12, 300 + 200 + kClearance},
        {"past the columns beside it in narrower columns", 50, 0, 14, 300 + kClearance},
    };
    for (const Case& c : cases) {
        const StaffInkReach lower = OneColumn(c.nLowerWidth, c.nLowerColumn, 200, 0);
        EXPECT_EQ(GapForInk(upper, lower, kClearance, c.nShift), c.nExpected) << c.name;
    }
    EXPECT_EQ(GapForInk(StaffInkReach{}, StaffInkReach{}, kClearance), kClearance) << "no ink";
}

} // namespace
} // namespace vq
