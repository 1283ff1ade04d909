// Barlines and the staff symbols drawn through the real context: the widths and left edges of
// every barline type at zoom 1 and 4, the types a line start or end turns them into, joins
// through a group (past an ossia that is not shown), repeat dots, numbers, endings, octave
// clefs, key signatures, multi-measure rests, jump symbols and the program-change sign.

#include "Score/Drawing/ScoreDC.h"
#include "Support/StaffSymbolPage.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vq {
namespace {

using test::PrimitiveCanvas;
using test::StaffSpec;
using test::StaffSymbolPage;
using Runs = std::vector<std::pair<int, int>>;

constexpr int32_t kBarlineX = 5000;

// The runs of a barline drawn at the origin, relative to its device x, on the middle line.
Runs BarlineRuns(double zoom, int type, bool start, bool end)
{
    StaffSymbolPage page(zoom, {{}}, 500, 400);
    page.dc.SetStaffOriginX(kBarlineX);
    page.dc.DrawBarline(type, start, end);
    const int X = page.X(kBarlineX);
    Runs runs = page.Runs(page.Top() + 2 * page.LS(), 0, 500);
    for (auto& run : runs)
        run = {run.first - X, run.second - X};
    return runs;
}

TEST(ScoreDCStaffSymbols, BarlineWidthsAndLeftEdgesOfEveryType)
{
    struct Case
    {
        double zoom;
        int type;
        Runs runs;
    };
    // Zoom 4: thin 3 (shift -2), gap 7 (shift -4), thick 10 (half 5). Zoom 1: thin 1 (shift
    // -1), gap 1 (shift -1, dots 2 away), thick 3 (half 2).
    const Case cases[] = {
        {4.0, 1, {{0, 3}}},
        {4.0, 2, {{-6, -3}, {3, 6}}},
        {4.0, 3, {{-15, -12}, {-5, 5}}},
        {4.0, 4, {{-5, 5}, {12, 15}}},
        {4.0, 5, {{-15, -12}, {-5, 5}}},
        {4.0, 6, {{-15, -12}, {-5, 5}, {12, 15}}},
        {1.0, 1, {{0, 1}}},
        {1.0, 2, {{-2, -1}, {0, 1}}},
        {1.0, 3, {{-4, -3}, {-2, 1}}},
        {1.0, 4, {{-2, 1}, {3, 4}}},
        {1.0, 5, {{-4, -3}, {-2, 1}}},
        {1.0, 6, {{-4, -3}, {-2, 1}, {3, 4}}},
        {4.0, 0, {}},
        {4.0, 9, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BarlineRuns(c.zoom, c.type, false, false), c.runs) << "zoom " << c.zoom << " type " << c.type;
}

TEST(ScoreDCStaffSymbols, LineEndsTurnRepeatsIntoTheirClosingForms)
{
    // At a line end a left repeat is a single line and a double repeat a right repeat; 7 and 8
    // draw as a left repeat inside a line and as a double or ending barline at its end.
    EXPECT_EQ(BarlineRuns(4.0, 4, false, true), BarlineRuns(4.0, 1, false, false));
    EXPECT_EQ(BarlineRuns(4.0, 6, false, true), BarlineRuns(4.0, 5, false, false));
    EXPECT_EQ(BarlineRuns(4.0, 7, false, false), BarlineRuns(4.0, 4, false, false));
    EXPECT_EQ(BarlineRuns(4.0, 7, false, true), BarlineRuns(4.0, 2, false, false));
    EXPECT_EQ(BarlineRuns(4.0, 8, false, true), BarlineRuns(4.0, 3, false, false));
    for (int type = 2; type <= 8; ++type)
        EXPECT_EQ(BarlineRuns(4.0, type, true, false), BarlineRuns(4.0, 1, false, false)) << type;
}

TEST(ScoreDCStaffSymbols, RepeatDotsSitInTheSecondAndThirdSpaces)
{
    StaffSymbolPage page(4.0, {{}}, 500, 400);
    page.dc.SetStaffOriginX(kBarlineX);
    page.dc.DrawBarline(4, false, false);
    const int LS = page.LS();
    const int X = page.X(kBarlineX);
    // Right of the thin line: X + h + g2 + 2g + t = X + 29.
    const QRect right = page.InkIn(QRect(X + 16, page.Top() - LS, 40, 6 * LS));
    ASSERT_FALSE(right.isEmpty());
    EXPECT_LE(right.left(), X + 29);
    EXPECT_GE(right.right(), X + 29);
    for (const int centre : {page.Top() + LS + LS / 2, page.Top() + 2 * LS + LS / 2})
        EXPECT_FALSE(page.InkIn(QRect(X + 16, centre - 2, 40, 5)).isEmpty()) << centre;
    // Nothing on the lines themselves at the dots.
    for (const int line : {page.Top() + LS, page.Top() + 2 * LS, page.Top() + 3 * LS})
        EXPECT_TRUE(page.InkIn(QRect(X + 16, line, 40, 1)).isEmpty()) << line;
}

// A column through the barline of a three-staff group: whether the space between staves 0 and
// 1 and between 1 and 2 is bridged.
std::pair<bool, bool> Bridged(const std::vector<StaffSpec>& staves, int type, bool start)
{
    StaffSymbolPage page(4.0, staves, 500, 1100);
    page.dc.SetStaffOriginX(kBarlineX);
    page.dc.DrawBarline(type, start, false);
    const int x = page.X(kBarlineX) + 1;
    const int gap01 = (page.Bottom(0) + page.Top(1)) / 2;
    const int gap12 = (page.Bottom(1) + page.Top(2)) / 2;
    return {page.canvas.IsInk(x, gap01), page.canvas.IsInk(x, gap12)};
}

TEST(ScoreDCStaffSymbols, BarlinesJoinThroughTheGroupAndPastAHiddenOssia)
{
    const StaffSpec lone{};
    const std::vector<StaffSpec> apart = {lone, lone, lone};
    const std::vector<StaffSpec> joined = {{false, true}, {true, true}, {true, false}};
    // At a line start every type is a single line through all staves, whatever they join.
    for (int type = 1; type <= 8; ++type)
        EXPECT_EQ(Bridged(apart, type, true), std::make_pair(true, true)) << type;
    EXPECT_EQ(Bridged(apart, 1, false), std::make_pair(false, false));
    EXPECT_EQ(Bridged(joined, 1, false), std::make_pair(true, true));
    EXPECT_EQ(Bridged(joined, 3, false), std::make_pair(true, true));

    // The middle staff is an ossia with nothing shown here: the third staff reaches up to the
    // first, across it, as long as the first joins below.
    const std::vector<StaffSpec> ossia = {{false, true}, {true, true, true}, {true, false}};
    EXPECT_EQ(Bridged(ossia, 1, false), std::make_pair(true, true));
    const std::vector<StaffSpec> ossiaFirstApart = {{false, false}, {true, true, true}, {true, false}};
    EXPECT_EQ(Bridged(ossiaFirstApart, 1, false), std::make_pair(false, false));
    {
        StaffSymbolPage page(4.0, ossiaFirstApart, 500, 1100);
        page.dc.SetStaffOriginX(kBarlineX);
        page.dc.DrawBarline(1, false, false);
        const int x = page.X(kBarlineX) + 1;
        // The hidden ossia gets no segment; the others theirs.
        EXPECT_FALSE(page.canvas.IsInk(x, page.Top(1) + page.LS()));
        EXPECT_TRUE(page.canvas.IsInk(x, page.Top(2) + page.LS()));
        EXPECT_TRUE(page.canvas.IsInk(x, page.Top(0) + page.LS()));
    }
}

TEST(ScoreDCStaffSymbols, NumbersAndEndings)
{
    {
        StaffSymbolPage page(4.0, {{}}, 500, 400);
        page.dc.SetStaffOriginX(kBarlineX);
        page.dc.DrawBarlineNumber(0);
        page.dc.DrawBarlineNumber(-3);
        EXPECT_EQ(page.canvas.InkCount(), 0);
        page.dc.DrawBarlineNumber(12);
        const QRect ink = page.InkIn(QRect(0, 0, 500, 400));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_LT(ink.bottom(), page.Top());
    }
    // Bits 0 and 2: " 1. 3." left-aligned two spaces above the top line, under a corner four
    // spaces long, 4 1/4 spaces above the top line.
    StaffSymbolPage page(4.0, {{}}, 500, 400);
    page.dc.DrawAltRepeatBeg(kBarlineX, 0x5);
    const int LS = page.LS();
    const int X = page.X(kBarlineX);
    PrimitiveCanvas expected(page, LS);
    expected.font.DrawLeftAlignedText(X, page.Top() - 2 * LS, 5, CString(" 1. 3."));
    const int upper = (4 * page.Top() - 17 * LS) / 4;
    const int lower = (4 * page.Top() - LS) / 4;
    expected.canvas.Painter().fillRect(QRect(X, upper, 3, lower - upper), Qt::black);
    expected.canvas.Painter().fillRect(QRect(X, upper, 4 * LS, 3), Qt::black);
    QPoint differ;
    EXPECT_TRUE(test::SamePicture(page.canvas, expected.canvas, &differ)) << differ.x() << "," << differ.y();
}

// The number at the start of a staff that a bracket opens at stands over the bracket's upper
// hook; at the start of a staff without a bracket and inside a line it stays within a space
// over the top line. The pages are moved right so that the bracket left of the staff shows.
TEST(ScoreDCStaffSymbols, ALinesFirstNumberStandsOverTheBracketsHook)
{
    struct Case
    {
        const char* name;
        bool bBracket;
        int32_t x;
        bool bOverHook;
    };
    const Case cases[] = {
        {"the start of a bracketed staff", true, 0, true},
        {"the start of a staff without a bracket", false, 0, false},
        {"a barline inside a bracketed staff's line", true, kBarlineX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaffSymbolPage bracket(4.0, {{}}, 700, 400);
        bracket.canvas.DC().SetViewportOrg(CPoint(200, 0));
        bracket.dc.DrawBrace(0, 0, 0);
        const QRect hook = bracket.InkIn(QRect(0, 0, 700, bracket.Top() - 1));
        ASSERT_FALSE(hook.isEmpty());
        StaffSymbolPage page(4.0, {{}}, 700, 400);
        page.canvas.DC().SetViewportOrg(CPoint(200, 0));
        if (c.bBracket)
            page.dc.MarkOpensBracket(StaffSymbolPage::Key(0));
        page.dc.SetStaffOriginX(c.x);
        page.dc.DrawBarlineNumber(12);
        const QRect number = page.InkIn(QRect(0, 0, 700, 400));
        ASSERT_FALSE(number.isEmpty());
        EXPECT_LT(number.bottom(), page.Top());
        if (c.bOverHook) {
            EXPECT_LT(number.bottom(), hook.top()) << "hook from y " << hook.top();
        } else {
            EXPECT_GE(number.bottom(), page.Top() - page.LS());
        }
    }
}

// A barline's ending corners at the drawing origin: the opening corner except at a line end,
// the closing one except at a line start, each as the corner drawn on its own.
TEST(ScoreDCStaffSymbols, BarlineEndingCornersFollowTheLineEnds)
{
    struct Case
    {
        bool start;
        bool end;
        int endings;
        bool close;
        bool opening;
        bool closing;
    };
    const Case cases[] = {
        {false, false, 0x5, true, true, true},  {true, false, 0x5, true, true, false},
        {false, true, 0x5, true, false, true},  {true, true, 0x5, true, false, false},
        {false, false, 0, true, false, true},   {false, false, 0x2, false, true, false},
        {false, false, 0, false, false, false},
    };
    for (const Case& c : cases) {
        StaffSymbolPage page(4.0, {{}}, 500, 400);
        page.dc.SetStaffOriginX(kBarlineX);
        page.dc.DrawBarlineAltRepeat(c.start, c.end, c.endings, c.close);
        StaffSymbolPage expected(4.0, {{}}, 500, 400);
        if (c.opening)
            expected.dc.DrawAltRepeatBeg(kBarlineX, c.endings);
        if (c.closing)
            expected.dc.DrawAltRepeatEnd(kBarlineX, true);
        QPoint differ;
        EXPECT_TRUE(test::SamePicture(page.canvas, expected.canvas, &differ))
            << "start " << c.start << " end " << c.end << " endings " << c.endings << " close " << c.close << " at "
            << differ.x() << "," << differ.y();
        EXPECT_EQ(page.canvas.InkCount() > 0, c.opening || c.closing);
    }
}

TEST(ScoreDCStaffSymbols, OctaveClefsPlaceTheirEight)
{
    struct Case
    {
        int glyph;
        bool small;
        int base;
        // The "8" from (x, y) in units u.
        int dx2;
        int dy2;
    };
    // Offsets doubled so that u / 2 stays exact: (u / 2, -3u) is (1, -6).
    const Case cases[] = {
        {6, true, 1, 1, -6}, {6, false, 1, 1, -6}, {7, true, 1, 5, 5}, {8, true, 2, 1, -2}, {9, false, 2, 4, 6},
    };
    for (const Case& c : cases) {
        StaffSymbolPage page(4.0, {{}}, 500, 400);
        const int LS = page.LS();
        page.dc.DrawClef(c.glyph, 3000, 0x8002, c.small);
        const int u = !c.small ? LS : (c.glyph == 6 ? LS / 2 : 3 * LS / 4);
        const int X = page.X(3000);
        const int y = page.dc.GetScaledPosForPitch(0x8002);
        PrimitiveCanvas expected(page, LS);
        const int ex = X + (c.dx2 % 2 ? u / 2 : 0) + (c.dx2 / 2) * u;
        const int ey = y + (c.dy2 % 2 ? u / 2 : 0) + (c.dy2 / 2) * u;
        expected.font.DrawCenteredText(ex, ey, 2, CString("8"));
        expected.font.DrawClef(c.base, c.small, X, y);
        QPoint differ;
        EXPECT_TRUE(test::SamePicture(page.canvas, expected.canvas, &differ))
            << c.glyph << " small " << c.small << " at " << differ.x() << "," << differ.y();
    }
}

TEST(ScoreDCStaffSymbols, KeyAccidentalsStandExactlyOneSpaceApart)
{
    const int32_t positions[] = {0x8004, 0x8004, 0x8004};
    QRect one;
    QRect three;
    int LS = 0;
    {
        StaffSymbolPage page(4.0, {{}}, 500, 400);
        page.dc.DrawKeySignature(3000, 0x80, 0, nullptr, 1, positions);
        one = page.InkIn(QRect(0, 0, 500, 400));
        LS = page.LS();
    }
    {
        StaffSymbolPage page(4.0, {{}}, 500, 400);
        page.dc.DrawKeySignature(3000, 0x80, 0, nullptr, 3, positions);
        three = page.InkIn(QRect(0, 0, 500, 400));
    }
    ASSERT_FALSE(one.isEmpty());
    EXPECT_EQ(three.left(), one.left());
    EXPECT_EQ(three.right(), one.right() + 2 * LS);
    // The cancelling naturals come first and push the key's accidentals one space each.
    StaffSymbolPage page(4.0, {{}}, 500, 400);
    page.dc.DrawKeySignature(3000, 0x80, 1, positions, 1, positions);
    EXPECT_EQ(page.InkIn(QRect(0, 0, 500, 400)).right(), one.right() + LS);
}

TEST(ScoreDCStaffSymbols, MultiMeasureRestOnStepFourOfAnyStaff)
{
    // A one-line staff whose line is step 0x8004: the bar sits on it, the count above.
    StaffSymbolPage page(4.0, {{false, false, false, 0x8004, 0x8004}}, 500, 400);
    // The line staff draws each measure from the measure's own left: here 1000 into the staff.
    page.dc.SetStaffOriginX(page.dc.GetStaffOriginX() + 1000);
    page.dc.DrawMultiMeasureRest(2000, 12);
    PrimitiveCanvas expected(page, page.LS());
    const int X = page.X(3000);
    expected.font.DrawMultiMeasureRestSymbol(X, page.Top());
    expected.font.DrawCenteredText(X, page.dc.GetScaledPosForPitch(0x8009), 7, CString("12"));
    QPoint differ;
    EXPECT_TRUE(test::SamePicture(page.canvas, expected.canvas, &differ)) << differ.x() << "," << differ.y();
    EXPECT_GT(page.canvas.InkCount(), 0);
}

TEST(ScoreDCStaffSymbols, JumpSymbolsAndTheProgramChangeSign)
{
    for (const int kind : {0, 10, 13, -1}) {
        StaffSymbolPage page(4.0, {{}}, 500, 400);
        page.dc.DrawJumpSymbol(3000, 0x8800C00, kind);
        EXPECT_EQ(page.canvas.InkCount(), 0) << kind;
    }
    for (const int kind : {1, 5, 6, 8, 9, 11, 12}) {
        StaffSymbolPage page(4.0, {{}}, 500, 400);
        page.dc.DrawJumpSymbol(3000, 0x8800C00, kind);
        EXPECT_GT(page.canvas.InkCount(), 0) << kind;
    }
    for (const int32_t height : {0x8800400, 0x87FFC00}) {
        StaffSymbolPage page(4.0, {{}}, 500, 400);
        page.dc.DrawProgramChangeSign(3000, height);
        PrimitiveCanvas expected(page, page.LS());
        expected.font.DrawProgramChangeSign(page.X(3000), page.dc.GetScaledPosForPitchEx(height), height == 0x8800400);
        EXPECT_TRUE(test::SamePicture(page.canvas, expected.canvas)) << std::hex << height;
    }
}

} // namespace
} // namespace vq
