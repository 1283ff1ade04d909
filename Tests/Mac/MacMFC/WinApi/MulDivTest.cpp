/*
 * Multiplies two 32-bit values and divides by a third, checking the rounding and the failure
 * result. Halves move away from zero: 7 / 2 gives 4 and 5 / -2 gives -3.
 */
#include "Mac/MacMFC/WinApi/WinApi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

TEST(MulDivTest, RoundsHalvesAwayFromZeroAndFailsAsMinusOne)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case
    {
        const char* name;
        int32_t a, b, c;
        int32_t expected;
    };
    // The product may exceed 32 bits as long as the quotient fits: 100000 * 100000 / 100000
    // succeeds. kMin * -1 is 2147483648, one more than kMax, and so gives -1, as does a zero
    // divisor.
    const Case cases[] = {
        {"exact", 10, 3, 3, 10},
        {"positive half up", 7, 1, 2, 4},
        {"negative half down", -7, 1, 2, -4},
        {"negative divisor half", 5, 1, -2, -3},
        {"both negative half", -7, 1, -2, 4},
        {"below half", 10, 1, 3, 3},
        {"above half", -11, 1, 3, -4},
        {"product beyond 32 bits", 100000, 100000, 100000, 100000},
        {"division by zero", 5, 5, 0, -1},
        {"result too large", 100000, 100000, 1, -1},
        {"result just too large", kMin, -1, 1, -1},
        {"largest result", kMax, 2, 2, kMax},
        {"smallest result", kMin, 1, 1, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vq::MulDiv(c.a, c.b, c.c), c.expected);
    }
}
