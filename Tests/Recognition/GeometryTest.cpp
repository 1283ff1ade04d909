/*
 * Pins the engine's integer geometry with tables of small hand-checked cases: rectangles,
 * segments, line clipping and parallelograms. Coordinates stand for whole pixels, so a rectangle
 * at 0 of width 10 ends at column 9, and many cases sit exactly on such an edge or one pixel past
 * it. Output arguments are often preset to values the call must replace or leave alone. Failures
 * inside the tables are told apart by SCOPED_TRACE.
 */
#include "Recognition/HorParlgrm.h"
#include "Recognition/Rect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kestrin::HorParlgrm;
using kestrin::Line;
using kestrin::Point;
using kestrin::Rect;

// Takes over the string that toString() allocates and frees it once the copy is returned. The
// pointer must not be null.
std::string text(std::string* owned)
{
    const std::unique_ptr<std::string> holder(owned);
    return *holder;
}

TEST(EngineGeometry, RectangleMeasures)
{
    struct Case
    {
        const char* name;
        Rect a;
        Rect b;
        int hOverlap;
        int vOverlap;
        int area;
        int hDistance;
        int vDistance;
        int ratio;
    };
    // Distances count from the last pixel of one side to the first of the other: columns 0 to 9
    // and 10 onward are 1 apart, 0 to 3 and 10 onward are 7 apart. The ratio fits the shared area
    // in thousandths of the smaller rectangle: 4 of 4 gives 1000 and 25 of 100 gives 250. An empty
    // rectangle gives 0.
    const Case cases[] = {
        {"equal", {0, 0, 10, 10}, {0, 0, 10, 10}, 10, 10, 100, 0, 0, 1000},
        {"small inside large", {0, 0, 10, 10}, {3, 3, 2, 2}, 2, 2, 4, 0, 0, 1000},
        {"touching at the right", {0, 0, 10, 10}, {10, 0, 5, 5}, 0, 5, 0, 1, 0, 0},
        {"touching, other first", {10, 0, 5, 5}, {0, 0, 10, 10}, 0, 5, 0, 1, 0, 0},
        {"apart both ways", {0, 0, 4, 4}, {10, 20, 3, 3}, 0, 0, 0, 7, 17, 0},
        {"half overlap", {0, 0, 10, 10}, {5, 5, 10, 10}, 5, 5, 25, 0, 0, 250},
        {"empty with anything", {0, 0, 0, 5}, {0, 0, 10, 10}, 0, 5, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.horizontalIntersection(c.b), c.hOverlap);
        EXPECT_EQ(c.a.verticalIntersection(c.b), c.vOverlap);
        EXPECT_EQ(c.a.intersectionArea(c.b), c.area);
        EXPECT_EQ(c.a.horizontalDistance(c.b), c.hDistance);
        EXPECT_EQ(c.a.verticalDistance(c.b), c.vDistance);
        EXPECT_EQ(Rect::ratio(c.a, c.b), c.ratio);
    }
}

TEST(EngineGeometry, CutReduceInflateAndText)
{
    // Covers columns 10 to 39 and rows 20 to 59; the edge cases below follow from these bounds.
    const Rect r{10, 20, 30, 40};
    struct Case
    {
        int cx;
        Rect left;
        Rect right;
    };
    // The cut column itself goes to the right part: cutting at 25 leaves columns 10 to 24 on the
    // left. A cut at or before column 10 gives an all-zero left part, and a cut at 40, one past
    // the end, an all-zero right part.
    const Case cuts[] = {
        {25, {10, 20, 15, 40}, {25, 20, 15, 40}},
        {10, {0, 0, 0, 0}, {10, 20, 30, 40}},
        {40, {10, 20, 30, 40}, {0, 0, 0, 0}},
        {-5, {0, 0, 0, 0}, {10, 20, 30, 40}},
    };
    for (const Case& c : cuts) {
        SCOPED_TRACE(c.cx);
        // Preset to something non-zero, so that a part left unwritten by the cut would show.
        Rect left{1, 1, 1, 1};
        Rect right{1, 1, 1, 1};
        r.cutVertically(c.cx, left, right);
        EXPECT_EQ(text(left.toString()), text(c.left.toString()));
        EXPECT_EQ(text(right.toString()), text(c.right.toString()));
    }

    Rect reduced = r;
    // Columns 0 to 19 and rows 30 to 129 are shared with r in columns 10 to 19 and rows 30 to 59,
    // printed as x, y, width, height.
    reduced.reduceTo(Rect{0, 30, 20, 100});
    EXPECT_EQ(text(reduced.toString()), "[10 30 10 30]");
    Rect apart = r;
    apart.reduceTo(Rect{100, 100, 5, 5});
    // Only the size is pinned when nothing is shared; the position is left open.
    EXPECT_EQ(apart.width, 0);
    EXPECT_EQ(apart.height, 0);

    Rect grown = r;
    // Each amount moves both edges: x goes 10 - 2 = 8 and width 30 + 4 = 34, while -3 shrinks y to
    // 23 and height to 40 - 6 = 34.
    grown.inflate(2, -3);
    EXPECT_EQ(text(grown.toString()), "[8 23 34 34]");
    EXPECT_EQ(text(Rect{1, 2, 3, 4}.toString()), "[1 2 3 4]");
    EXPECT_EQ(text(Point{5, 6}.toString()), "[5 6]");
    EXPECT_EQ(text(Point{12, -3}.toString()), "[12 -3]");
    // The pair acts as a first and last row, not as a point: 20 to 59 are exactly the rows of r,
    // 60 is one too far and 19 one too early. Read as a point, {19, 30} would lie inside.
    EXPECT_TRUE(r.containsVertically({20, 59}));
    EXPECT_FALSE(r.containsVertically({20, 60}));
    EXPECT_FALSE(r.containsVertically({19, 30}));
}

TEST(EngineGeometry, SegmentIntersections)
{
    struct Case
    {
        const char* name;
        Point a1, a2, b1, b2;
        bool meets;
        bool parallel;
        // Whether the call must write a meeting point; parallel segments have none even when they
        // meet.
        bool hasPoint;
        Point at;
    };
    // The upright cases avoid a division by zero width: at column 4 the slope from (0, 2) to (8,
    // 6) has y = 2 + 4 * 4 / 8 = 4, which the first upright covers. In the missing case the slope
    // reaches y = 6 there, past the upright's end at 3.
    const Case cases[] = {
        {"second strictly inside the first", {0, 0}, {10, 0}, {2, 0}, {5, 0}, false, true, false, {}},
        {"first inside the second", {2, 0}, {5, 0}, {0, 0}, {10, 0}, true, true, false, {}},
        {"collinear touching ends", {0, 0}, {5, 0}, {5, 0}, {9, 0}, true, true, false, {}},
        {"parallel on other lines", {0, 0}, {10, 10}, {0, 1}, {10, 11}, false, true, false, {}},
        {"both vertical overlapping", {3, 0}, {3, 5}, {3, 4}, {3, 9}, true, true, false, {}},
        {"crossing diagonals", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, false, true, {5, 5}},
        {"right to left ends ordered", {10, 10}, {0, 0}, {10, 0}, {0, 10}, true, false, true, {5, 5}},
        {"vertical through a slope", {4, 0}, {4, 10}, {0, 2}, {8, 6}, true, false, true, {4, 4}},
        {"vertical missing a slope", {4, 0}, {4, 3}, {0, 2}, {8, 10}, false, false, false, {}},
        {"x ranges apart", {0, 0}, {2, 2}, {3, 0}, {5, 2}, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected flag, so a call that does not write it fails.
        bool parallel = !c.parallel;
        Point at{-100, -100};
        EXPECT_EQ(Rect::linesIntersection(c.a1, c.a2, c.b1, c.b2, &parallel, &at), c.meets);
        // When the x ranges do not meet, the flag is not part of what is pinned.
        if (std::string(c.name) != "x ranges apart") {
            EXPECT_EQ(parallel, c.parallel);
        }
        if (c.hasPoint) {
            EXPECT_EQ(at.x, c.at.x);
            EXPECT_EQ(at.y, c.at.y);
        } else {
            // Without a meeting point the caller's value must stay as it was.
            EXPECT_EQ(at.x, -100);
        }
    }
    // Both outputs are optional.
    EXPECT_TRUE(Rect::linesIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0}, nullptr, nullptr));

    // Covers 10 to 20 both ways. A segment counts when it crosses the outline, even once, as the
    // second one does by ending inside; one that never reaches the outline does not count.
    const Rect box{10, 10, 11, 11};
    EXPECT_TRUE(box.intersectsLine(0, 15, 30, 15));
    EXPECT_TRUE(box.intersectsLine(15, 0, 15, 12));
    EXPECT_FALSE(box.intersectsLine(12, 12, 18, 18)) << "wholly inside";
    EXPECT_FALSE(box.intersectsLine(0, 0, 5, 30));
}

TEST(EngineGeometry, LineClipping)
{
    // Here y = 2x, so the expected rows can be read off the columns.
    const Line slope{0, 0, 10, 20};
    struct VCase
    {
        int left, right;
        bool kept;
        Line out;
    };
    // The range is first limited to the line's own columns: -5 to 30 becomes 0 to 10. For 11 to 20
    // that leaves x1 = 11 and x2 = 10, which is refused; those ends are still written, while both
    // rows are still zero.
    const VCase vertical[] = {
        {2, 7, true, {2, 4, 7, 14}},
        {-5, 30, true, {0, 0, 10, 20}},
        {3, 3, true, {3, 6, 3, 6}},
        {11, 20, false, {11, 0, 10, 0}},
    };
    for (const VCase& c : vertical) {
        SCOPED_TRACE(c.left);
        Line out{};
        EXPECT_EQ(slope.cropVertically(c.left, c.right, out), c.kept);
        EXPECT_EQ(out.x1, c.out.x1);
        EXPECT_EQ(out.x2, c.out.x2);
        EXPECT_EQ(out.y1, c.out.y1);
        EXPECT_EQ(out.y2, c.out.y2);
    }

    const Rect band{0, 5, 100, 6}; // rows 5 ... 10
    struct HCase
    {
        const char* name;
        Line in;
        bool kept;
        Line out;
    };
    // Cut ends are found along the line: with y = 20 - x, row 10 is at x = 10 and row 5 at x = 15,
    // and the left-to-right order is kept. The refused lines miss the band by a single row, ending
    // at 4 or starting at 11, and come back unchanged.
    const HCase horizontal[] = {
        {"falling through both rows", {0, 0, 20, 20}, true, {5, 5, 10, 10}},
        {"rising through both rows", {0, 20, 20, 0}, true, {10, 10, 15, 5}},
        {"wholly above", {0, 0, 20, 4}, false, {0, 0, 20, 4}},
        {"wholly below", {0, 11, 20, 30}, false, {0, 11, 20, 30}},
        {"flat inside", {0, 7, 20, 7}, true, {0, 7, 20, 7}},
        {"inside", {0, 6, 20, 9}, true, {0, 6, 20, 9}},
    };
    for (const HCase& c : horizontal) {
        SCOPED_TRACE(c.name);
        // Cropping works in place, so the table's line is copied first.
        Line line = c.in;
        EXPECT_EQ(band.cropHorizontally(line), c.kept);
        EXPECT_EQ(line.x1, c.out.x1);
        EXPECT_EQ(line.y1, c.out.y1);
        EXPECT_EQ(line.x2, c.out.x2);
        EXPECT_EQ(line.y2, c.out.y2);
    }
    const Line rising{0, 3, 5, 1};
    // Both ends share a column, which makes the line invalid; rising differs from it only in x1.
    const Line upright{5, 3, 5, 1};
    EXPECT_TRUE(rising.isValid());
    EXPECT_FALSE(upright.isValid());
    EXPECT_EQ(rising.topY(), 1);
    EXPECT_EQ(rising.bottomY(), 3);
}

TEST(EngineGeometry, Parallelograms)
{
    const HorParlgrm beam(0, 0, 10, 5, 4); // slope 1/2, four rows high
    // Columns 0 to 10 make 11; the lowest row is 5 + 4 - 1 = 8, so 9 rows.
    EXPECT_EQ(text(beam.toRect().toString()), "[0 0 11 9]");
    struct Case
    {
        Point p;
        bool inside;
    };
    // At column x the beam covers four rows from its top edge down: 0 to 3 at column 0, 2 to 5 at
    // column 4, 5 to 8 at column 10.
    const Case points[] = {
        {{0, 0}, true},   {{0, 3}, true},   {{0, 4}, false},  {{10, 5}, true}, {{10, 8}, true},
        {{10, 4}, false}, {{-1, 0}, false}, {{11, 6}, false}, {{4, 3}, true},
    };
    for (const Case& c : points) {
        SCOPED_TRACE(text(c.p.toString()));
        EXPECT_EQ(beam.contains(c.p), c.inside);
    }
    const HorParlgrm thin(0, 0, 10, 0, 1);
    EXPECT_TRUE(thin.contains(Point{5, 0}));
    EXPECT_FALSE(thin.contains(Point{5, 1}));

    // Lies within the beam at both ends: rows 2 to 3 against 1 to 4 at column 2, and rows 4 to 5
    // against 3 to 6 at column 6. No edges cross, so intersects() must also accept plain
    // containment.
    const HorParlgrm inner(2, 2, 6, 4, 2);
    EXPECT_TRUE(beam.contains(inner));
    EXPECT_TRUE(beam.intersects(inner)) << "containing counts";
    EXPECT_FALSE(inner.contains(beam));
    // A flat band over rows -3 to 4; the beam's top edge starts above its lower border and leaves
    // below it at column 10.
    EXPECT_TRUE(HorParlgrm(5, -3, 15, -3, 8).intersects(beam)) << "crossing edges";
    EXPECT_FALSE(HorParlgrm(20, 0, 30, 0, 3).intersects(beam));
}

TEST(EngineGeometry, LargestOverlapIndex)
{
    // The first probe covers columns 8 to 27 and shares 4 x 4 pixels with both entry 1 and entry
    // 2. No overlap at all, or an empty list, gives -1.
    const std::vector<Rect> rects{{0, 0, 5, 5}, {10, 0, 4, 4}, {20, 0, 4, 4}, {30, 0, 10, 10}};
    EXPECT_EQ(kestrin::maxIntersectionElementIndex(rects, Rect{8, 0, 20, 4}), 1) << "equal overlaps: the first";
    EXPECT_EQ(kestrin::maxIntersectionElementIndex(rects, Rect{28, 0, 20, 20}), 3);
    EXPECT_EQ(kestrin::maxIntersectionElementIndex(rects, Rect{50, 50, 5, 5}), -1);
    EXPECT_EQ(kestrin::maxIntersectionElementIndex({}, Rect{0, 0, 5, 5}), -1);
}

} // namespace
