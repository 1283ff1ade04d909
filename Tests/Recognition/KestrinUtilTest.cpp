/*
 * Checks the conversions between the program's rectangles, which hold four edges, and the
 * engine's, which hold a corner with width and height. One table drives the returning and the
 * out-parameter forms and the round trips through VQRECT. Separate checks cover edges that do not
 * fit in 16 bits, points and the printed form.
 */
#include "Recognition/KestrinUtil.h"

#include <gtest/gtest.h>

namespace {

using vq::CRect;
using vq::KestrinUtil;

TEST(KestrinUtil, ConvertsRectanglesAndPoints)
{
    struct Case
    {
        CRect frame;
        kestrin::Rect engine;
    };
    const Case cases[] = {
        {CRect(10, 20, 40, 60), {10, 20, 30, 40}},
        {CRect(-5, -6, 0, 0), {-5, -6, 5, 6}},
        {CRect(3, 3, 3, 3), {3, 3, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vq::Print(c.engine));
        const kestrin::Rect engine = KestrinUtil::toKestrinRect(c.frame);
        EXPECT_EQ(vq::Print(engine), vq::Print(c.engine));
        kestrin::Rect out;
        KestrinUtil::toKestrinRect(c.frame, out);
        EXPECT_EQ(vq::Print(out), vq::Print(c.engine));
        EXPECT_EQ(KestrinUtil::toCRect(c.engine), c.frame);
        // No case expects (1, 1, 1, 1), so a conversion that left its out parameter unwritten
        // would fail.
        CRect back(1, 1, 1, 1);
        KestrinUtil::toCRect(c.engine, back);
        EXPECT_EQ(back, c.frame);
        EXPECT_EQ(KestrinUtil::toCRect(KestrinUtil::toVQRECT(c.engine)), c.frame);
        EXPECT_EQ(KestrinUtil::toCRect(KestrinUtil::toVQRECT(c.frame)), c.frame);
    }

    // Edges beyond 16 bits keep only their low bits: 65536 + 7 is 7, 70000 is 4464.
    const vq::VQRECT wide = KestrinUtil::toVQRECT(kestrin::Rect{65543, 2, 4457, 1});
    EXPECT_EQ(wide.left, 7);
    EXPECT_EQ(wide.top, 2);
    // Right is left plus width: 65543 + 4457 = 70000.
    EXPECT_EQ(wide.right, 4464);
    EXPECT_EQ(wide.bottom, 3);
    const vq::VQRECT negative = KestrinUtil::toVQRECT(CRect(-1, 0, 32768, 65535));
    EXPECT_EQ(negative.left, -1);
    // The field is signed, so 32768 reads back as -32768; the cast compares the stored bits.
    EXPECT_EQ(static_cast<uint16_t>(negative.right), 32768);
    EXPECT_EQ(static_cast<uint16_t>(negative.bottom), 65535);

    kestrin::Point point;
    KestrinUtil::toKestrinPoint(vq::CPoint(-4, 9), point);
    EXPECT_EQ(point.x, -4);
    EXPECT_EQ(point.y, 9);
    EXPECT_EQ(vq::Print(kestrin::Rect{1, -2, 3, 4}), "Rect( 1, -2, 3, 4 )");
}

} // namespace
