/*
 * Checks the rectangle, point and size types with tables of named cases, whose names SCOPED_TRACE
 * adds to a failure. Results are mostly compared as text made by the Str overloads, so a mismatch
 * shows all coordinates at once. The expected numbers rest on one rule: left and top belong to a
 * rectangle, right and bottom lie just outside it, and the width is right minus left. Where a call
 * reports failure, the result starts as kUntouched, which tells a cleared rectangle from one that
 * was not written.
 */
#include "Mac/MacMFC/Rect.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

using vq::CPoint;
using vq::CRect;
using vq::CSize;

namespace {

// Built with snprintf: g++ 12 at -O3 warns falsely on chains of std::string additions.
std::string Str(const vq::tagRECT& r)
{
    // A 32-bit number takes at most 11 characters, so four of them with the punctuation and the
    // final zero need 53.
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", r.left, r.top, r.right, r.bottom);
    return text;
}

std::string Str(const vq::tagPOINT& p)
{
    // Two numbers need at most 27 characters here, the final zero included.
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d)", p.x, p.y);
    return text;
}

std::string Str(const vq::tagSIZE& s)
{
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d)", s.cx, s.cy);
    return text;
}

// Marks a result rectangle so that a call which must not write it can be caught.
const CRect kUntouched(91, 92, 93, 94);

} // namespace

TEST(RectTest, IntersectRectKeepsOnlyTheSharedCells)
{
    struct Case
    {
        const char* name;
        CRect a, b;
        bool expectedResult;
        CRect expected;
    };
    // The rectangles overlap when each one starts before the other ends; the size of the result
    // does not decide. A shared edge fails, as 10 < 10 is false, yet the zero-width rectangle at 5
    // passes, since 5 < 10 and 0 < 5, and comes back with its zero width. Without an overlap the
    // result is cleared to zeros.
    const Case cases[] = {
        {"overlapping corners", {0, 0, 10, 10}, {5, 5, 15, 15}, true, {5, 5, 10, 10}},
        {"second starts before first", {0, 0, 10, 10}, {-5, -5, 5, 5}, true, {0, 0, 5, 5}},
        {"contained", {0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
        {"sharing the right edge only", {0, 0, 10, 10}, {10, 0, 20, 10}, false, {0, 0, 0, 0}},
        {"sharing the bottom edge only", {0, 0, 10, 10}, {0, 10, 10, 20}, false, {0, 0, 0, 0}},
        {"apart", {0, 0, 10, 10}, {30, 30, 40, 40}, false, {0, 0, 0, 0}},
        {"zero width inside", {5, 0, 5, 10}, {0, 0, 10, 10}, true, {5, 0, 5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRect result = kUntouched;
        EXPECT_EQ(result.IntersectRect(&c.a, &c.b), c.expectedResult);
        EXPECT_EQ(Str(result), Str(c.expected));
        EXPECT_EQ(Str(c.a & c.b), Str(c.expected));
        // The left operand is both source and target here, so no field may be overwritten while it
        // is still needed.
        CRect inPlace = c.a;
        inPlace &= c.b;
        EXPECT_EQ(Str(inPlace), Str(c.expected));
    }
}

TEST(RectTest, UnionRectIgnoresEmptyRectangles)
{
    struct Case
    {
        const char* name;
        CRect a, b;
        bool expectedResult;
        CRect expected;
    };
    // A rectangle whose width or height is zero or negative counts as empty and does not stretch
    // the bounds: {1, 2, 3, 4} joined with the inverted {10, 10, 0, 0} stays as it is. When both
    // are empty the result is cleared and the call returns false.
    const Case cases[] = {
        {"apart", {0, 0, 10, 10}, {20, -5, 30, 5}, true, {0, -5, 30, 10}},
        {"first empty", {50, 50, 50, 60}, {1, 2, 3, 4}, true, {1, 2, 3, 4}},
        {"second inverted", {1, 2, 3, 4}, {10, 10, 0, 0}, true, {1, 2, 3, 4}},
        {"both empty", {5, 5, 5, 5}, {0, 9, 9, 0}, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRect result = kUntouched;
        EXPECT_EQ(result.UnionRect(&c.a, &c.b), c.expectedResult);
        EXPECT_EQ(Str(result), Str(c.expected));
        EXPECT_EQ(Str(c.a | c.b), Str(c.expected));
        CRect inPlace = c.a;
        inPlace |= c.b;
        EXPECT_EQ(Str(inPlace), Str(c.expected));
    }
}

TEST(RectTest, SubtractRectGivesTheBoundsOfWhatRemains)
{
    struct Case
    {
        const char* name;
        CRect a, b;
        bool expectedResult;
        CRect expected; // kUntouched where the result must not be written
    };
    const CRect a(0, 0, 10, 10);
    // One rectangle can only describe the remainder when the cut spans the full width or height
    // and reaches an edge. The cut {-3, -1, 5, 12} spans the height and covers the left side, so
    // left moves to 5. A removed corner, a hole or a middle band leaves the outer bounds as they
    // were. When nothing remains the call returns false and does not write the result, unlike
    // IntersectRect and UnionRect, which clear it.
    const Case cases[] = {
        {"right half removed", a, {5, 0, 10, 10}, true, {0, 0, 5, 10}},
        {"left half removed", a, {-3, -1, 5, 12}, true, {5, 0, 10, 10}},
        {"top half removed", a, {0, 0, 10, 5}, true, {0, 5, 10, 10}},
        {"bottom half removed", a, {-1, 6, 11, 20}, true, {0, 0, 10, 6}},
        {"band across the middle", a, {0, 4, 10, 6}, true, a},
        {"hole inside", a, {2, 2, 8, 8}, true, a},
        {"corner removed", a, {5, 5, 15, 15}, true, a},
        {"touching at the edge", a, {10, 0, 20, 10}, true, a},
        {"empty cut", a, {3, 3, 3, 8}, true, a},
        {"covered exactly", a, a, false, kUntouched},
        {"covered by a larger one", a, {-1, -1, 11, 11}, false, kUntouched},
        {"empty source", {4, 4, 4, 9}, {20, 20, 30, 30}, false, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRect result = kUntouched;
        EXPECT_EQ(result.SubtractRect(&c.a, &c.b), c.expectedResult);
        EXPECT_EQ(Str(result), Str(c.expected));
    }
}

TEST(RectTest, QtRectanglesIncludeTheirRightAndBottomPixel)
{
    struct Case
    {
        const char* name;
        CRect rect;
        QRect qrect;
    };
    // QRect stores its last pixel, so the conversion takes one off right and bottom, and the way
    // back adds it again: 10 becomes 9. The null rectangle fits the same rule, because a default
    // QRect ends at -1.
    const Case cases[] = {
        {"square at the origin", {0, 0, 10, 10}, QRect(QPoint(0, 0), QPoint(9, 9))},
        {"negative coordinates", {-5, -8, -1, 4}, QRect(QPoint(-5, -8), QPoint(-2, 3))},
        {"single pixel", {7, 3, 8, 4}, QRect(7, 3, 1, 1)},
        {"null", {0, 0, 0, 0}, QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect converted = c.rect;
        EXPECT_EQ(converted, c.qrect);
        EXPECT_EQ(converted.size(), QSize(c.rect.Width(), c.rect.Height()));
        EXPECT_EQ(Str(CRect(c.qrect)), Str(c.rect));
    }

    // Points and sizes have no such offset and carry over unchanged, negative sizes included.
    EXPECT_EQ(QPoint(CPoint(-3, 7)), QPoint(-3, 7));
    EXPECT_EQ(Str(CPoint(QPoint(-3, 7))), Str(CPoint(-3, 7)));
    EXPECT_EQ(QSize(CSize(4, -2)), QSize(4, -2));
    EXPECT_EQ(Str(CSize(QSize(4, -2))), Str(CSize(4, -2)));
}

TEST(RectTest, PackedValuesSplitIntoSignedHalves)
{
    struct Case
    {
        const char* name;
        uint64_t packed;
        CPoint expected;
    };
    // The low 16 bits give x and the next 16 give y, each with its own sign: in 0xFFFF0001 the low
    // half is 1 and the high half is -1, and 0x8000 reads as -32768.
    const Case cases[] = {
        {"low one, high all ones", 0xFFFF0001u, {1, -1}},
        {"extremes", 0x7FFF8000u, {-32768, 32767}},
        {"bits above 32 ignored", 0x1234567800020003u, {3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Str(CPoint(static_cast<int64_t>(c.packed))), Str(c.expected));
        // The size is built from 32 bits, so the cast already drops the upper half; the point gets
        // all 64 and has to ignore it itself.
        EXPECT_EQ(Str(CSize(static_cast<uint32_t>(c.packed))), Str(CSize(c.expected)));
    }
}

TEST(RectTest, CenterPointTruncatesTowardZero)
{
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    struct Case
    {
        const char* name;
        CRect rect;
        CPoint expected;
    };
    // The center is the sum of both edges divided by two: -3 + 0 gives -1. Taking left plus half
    // the width would give -2 for the same case. In the last case the sum exceeds 32 bits, so it
    // has to be formed in a wider type.
    const Case cases[] = {
        {"negative halves", {-3, -3, 0, 0}, {-1, -1}},
        {"positive halves", {0, 0, 3, 5}, {1, 2}},
        {"mixed signs", {-5, 1, 2, 8}, {-1, 4}},
        {"edges near the end of the range", {kMax - 2, kMax - 4, kMax, kMax}, {kMax - 1, kMax - 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Str(c.rect.CenterPoint()), Str(c.expected));
    }
}

TEST(RectTest, EdgeMovesFromTheTenByTenSquare)
{
    struct Case
    {
        const char* name;
        std::function<void(CRect&)> apply;
        CRect expected;
    };
    // Used as four margins for left, top, right and bottom, not as a place.
    const CRect by(1, 2, 3, 4);
    // The operand decides what + and - do: a pointer to a rectangle moves the four edges outward
    // or inward, while a size or point shifts the whole rectangle. Moving keeps the width and
    // height. MulDiv rounds halves away from zero, so -7 x 1 / 2 gives -4 and 21 x 1 / 2 gives 11,
    // and a zero divisor gives -1 in each field.
    const Case cases[] = {
        {"InflateRect dx dy", [](CRect& r) { r.InflateRect(1, 2); }, {-1, -2, 11, 12}},
        {"InflateRect size", [](CRect& r) { r.InflateRect(CSize(1, 2)); }, {-1, -2, 11, 12}},
        {"InflateRect four", [](CRect& r) { r.InflateRect(1, 2, 3, 4); }, {-1, -2, 13, 14}},
        {"InflateRect record", [&](CRect& r) { r.InflateRect(&by); }, {-1, -2, 13, 14}},
        {"operator+= record", [&](CRect& r) { r += &by; }, {-1, -2, 13, 14}},
        {"operator+ record", [&](CRect& r) { r = r + &by; }, {-1, -2, 13, 14}},
        {"DeflateRect dx dy", [](CRect& r) { r.DeflateRect(1, 2); }, {1, 2, 9, 8}},
        {"DeflateRect size", [](CRect& r) { r.DeflateRect(CSize(1, 2)); }, {1, 2, 9, 8}},
        {"DeflateRect four", [](CRect& r) { r.DeflateRect(1, 2, 3, 4); }, {1, 2, 7, 6}},
        {"DeflateRect record", [&](CRect& r) { r.DeflateRect(&by); }, {1, 2, 7, 6}},
        {"operator-= record", [&](CRect& r) { r -= &by; }, {1, 2, 7, 6}},
        {"operator- record", [&](CRect& r) { r = r - &by; }, {1, 2, 7, 6}},
        {"OffsetRect point", [](CRect& r) { r.OffsetRect(CPoint(-4, 5)); }, {-4, 5, 6, 15}},
        {"operator+= size", [](CRect& r) { r += CSize(-4, 5); }, {-4, 5, 6, 15}},
        {"operator- point", [](CRect& r) { r = r - CPoint(-4, 5); }, {4, -5, 14, 5}},
        {"MoveToXY", [](CRect& r) { r.MoveToXY(-20, 30); }, {-20, 30, -10, 40}},
        {"MoveToY", [](CRect& r) { r.MoveToY(-3); }, {0, -3, 10, 7}},
        {"SwapLeftRight", [](CRect& r) { r.SwapLeftRight(); }, {10, 0, 0, 10}},
        {"swap then NormalizeRect",
         [](CRect& r) {
             // Starts inverted on both axes, so both pairs of edges have to be put in order.
             r.SetRect(10, 10, 0, 0);
             r.NormalizeRect();
         },
         {0, 0, 10, 10}},
        {"MulDiv halves away from zero", [](CRect& r) { r = CRect(-7, 7, 10, 21).MulDiv(1, 2); }, {-4, 4, 5, 11}},
        {"MulDiv by zero", [](CRect& r) { r = r.MulDiv(3, 0); }, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh square, so no change carries over into the next.
        CRect r(0, 0, 10, 10);
        c.apply(r);
        EXPECT_EQ(Str(r), Str(c.expected));
    }
}

TEST(RectTest, RightAndBottomLieOutside)
{
    struct Case
    {
        const char* name;
        CRect rect;
        CPoint point;
        bool inside;
        bool empty;
    };
    // The point (9, 9) is the last one inside a ten by ten square. An inverted rectangle is empty
    // and contains no point, since PtInRect does not put the edges in order first.
    const Case cases[] = {
        {"top-left corner", {0, 0, 10, 10}, {0, 0}, true, false}, {"right edge", {0, 0, 10, 10}, {10, 5}, false, false},
        {"bottom edge", {0, 0, 10, 10}, {5, 10}, false, false},   {"last cell", {0, 0, 10, 10}, {9, 9}, true, false},
        {"zero height", {0, 0, 10, 0}, {0, 0}, false, true},      {"inverted", {10, 10, 0, 0}, {5, 5}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rect.PtInRect(c.point), c.inside);
        EXPECT_EQ(c.rect.IsRectEmpty(), c.empty);
    }
    // Null is stricter than empty: all four fields must be zero, so {0, 0, 0, 1} is not null
    // although it has no width.
    EXPECT_TRUE(CRect(0, 0, 0, 0).IsRectNull());
    EXPECT_FALSE(CRect(0, 0, 0, 1).IsRectNull());
    // The size is a plain difference and may be negative: 0 - 10 and 5 - 10.
    EXPECT_EQ(Str(CRect(10, 10, 0, 5).Size()), Str(CSize(-10, -5)));
}

TEST(RectTest, ConstructorsAndCornersShareTheFields)
{
    // Create takes a width and a height after the corner, so 2 + 4 gives right 6 and 3 + 5 gives
    // bottom 8.
    EXPECT_EQ(Str(CRect::Create(2, 3, 4, 5)), Str(CRect(2, 3, 6, 8)));
    EXPECT_EQ(Str(CRect(CPoint(2, 3), CSize(4, 5))), Str(CRect(2, 3, 6, 8)));
    EXPECT_EQ(Str(CRect(CPoint(2, 3), CPoint(6, 8))), Str(CRect(2, 3, 6, 8)));

    CRect r(0, 0, 10, 10);
    // The corners are references into the rectangle, so assigning to them changes its own fields:
    // bottom right goes from (10, 10) to (15, 16).
    r.TopLeft() = CPoint(1, 2);
    r.BottomRight() += CSize(5, 6);
    EXPECT_EQ(Str(r), Str(CRect(1, 2, 15, 16)));
    EXPECT_EQ(Str(r.BottomRight()), Str(CPoint(15, 16)));

    vq::tagRECT records[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    CRect::SwapLeftRight(&records[1]);
    // Indexing steps by the size of CRect, so rects[1] meets records[1] only as long as CRect adds
    // no data to tagRECT.
    const CRect* rects = static_cast<const CRect*>(&records[0]);
    EXPECT_EQ(Str(rects[1]), Str(CRect(7, 6, 5, 8)));
    EXPECT_TRUE(rects[0] == CRect(1, 2, 3, 4));
    EXPECT_TRUE(rects[0] != rects[1]);
}

TEST(RectTest, PointAndSizeArithmeticIsFieldwise)
{
    struct Case
    {
        const char* name;
        CPoint actual;
        CPoint expected;
    };
    const CPoint p(3, -4);
    const CSize s(10, 20);
    // Gives (3 + 10 - 1, -4 + 20 - 1), which is (12, 15) in the last case.
    CPoint moved = p;
    moved += s;
    moved -= CPoint(1, 1);
    const Case cases[] = {
        {"point + size", p + s, {13, 16}},
        {"point - point", p - CPoint(1, 1), {2, -5}},
        {"size + point", s + p, {13, 16}},
        {"size - point", s - p, {7, 24}},
        {"negated point", -p, {-3, 4}},
        {"negated size", CPoint(-s), {-10, -20}},
        {"size + size", CPoint(s + CSize(1, 2)), {11, 22}},
        {"in place", moved, {12, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Str(c.actual), Str(c.expected));
    }

    const CRect r(0, 0, 10, 10);
    // The rectangle is what moves, although it stands on the right: plus shifts it by the point or
    // size, and minus shifts it by the negated one, so (3, -4) takes left to -3 and top to 4.
    EXPECT_EQ(Str(p + &r), Str(CRect(3, -4, 13, 6)));
    EXPECT_EQ(Str(p - &r), Str(CRect(-3, 4, 7, 14)));
    EXPECT_EQ(Str(s + &r), Str(CRect(10, 20, 20, 30)));
    EXPECT_EQ(Str(s - &r), Str(CRect(-10, -20, 0, -10)));
}
