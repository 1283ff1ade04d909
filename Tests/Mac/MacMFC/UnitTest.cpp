// Lengths between pixels, inches and metres, page forms and the rectangle printer.
#include "Mac/MacMFC/Unit.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(UnitTest, ConvertsLengthsAndResolutions)
{
    struct Case
    {
        double value;
        int from;
        int to;
        // Pixels per metre when the other unit is metres, and per inch when it is inches.
        // Conversions between inches and metres do without it and pass 0.
        int resolution;
        double expected;
    };
    // 2480 pixels at 11811 per metre are 2480 / 11811 = 0.209974 metres. The result is 0 for a
    // unit number such as 3 or -1, even when both sides agree, and for pixels without a
    // resolution.
    const Case cases[] = {
        {300, CUnit::kMetres, CUnit::kInches, 0, 11811.0236},    // pixels per metre for 300 dpi
        {11811, CUnit::kInches, CUnit::kMetres, 0, 299.9994},    // and back, before rounding
        {2480, CUnit::kPixels, CUnit::kMetres, 11811, 0.209974}, // an A4 width at 300 dpi
        {0.2099737, CUnit::kMetres, CUnit::kPixels, 11811, 2480.0},
        {2.5, CUnit::kInches, CUnit::kPixels, 300, 750.0},
        {750, CUnit::kPixels, CUnit::kInches, 300, 2.5},
        {7, CUnit::kInches, CUnit::kInches, 300, 7.0},
        {5, CUnit::kPixels, 3, 300, 0.0},
        {5, 3, 3, 300, 0.0},
        {5, -1, CUnit::kInches, 300, 0.0},
        {5, CUnit::kPixels, CUnit::kInches, 0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CUnit::Convert(c.value, c.from, c.to, c.resolution), c.expected, 0.001)
            << c.value << " " << c.from << "->" << c.to;
}

TEST(UnitTest, PageFormsInInchesAndPixels)
{
    // With a resolution the size comes in pixels, here 8.5 x 300 = 2550; without one it comes in
    // inches.
    EXPECT_EQ(CUnit::PageFormWidth(kPageFormLegal, 300), 2550);
    EXPECT_EQ(CUnit::PageFormHeight(kPageFormLegal, 300), 4200);
    EXPECT_DOUBLE_EQ(CUnit::PageFormWidth(kPageFormA4), 8.284);
    EXPECT_DOUBLE_EQ(CUnit::PageFormHeight(kPageFormA4), 11.716);
    EXPECT_DOUBLE_EQ(CUnit::PageFormHeight(kPageFormLetter), 11.0);
    EXPECT_DOUBLE_EQ(CUnit::PageFormWidth(kPageFormLetterOther), 8.5);
    // A form number without a known size gives 0.
    EXPECT_EQ(CUnit::PageFormWidth(static_cast<EnumPageForm>(4), 300), 0);
}

TEST(UnitTest, PrintsARectangle)
{
    // Four different numbers, one of them negative, would reveal swapped edges or a lost sign.
    EXPECT_EQ(Print(CRect(1, -2, 30, 400)), "CRect( 1, -2, 30, 400 )");
}

} // namespace
} // namespace vq
