// Staves of the score drawing context: pitch numbers to y and back on the staves of a page,
// beyond its first and last staff, the neighbour a click chooses, tablature strings, and the
// staff lines drawn for a measure.

#include "Mac/MacMFC/GDI/Brush.h"
#include "Score/Drawing/ScoreDC.h"
#include "Support/PaintCanvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace vq {
namespace {

using test::PaintCanvas;

CZAZStaff* StaffKey(int n)
{
    // The context only keys its records by the staff objects; it never reads them.
    return reinterpret_cast<CZAZStaff*>(static_cast<uintptr_t>(0x1000 + 16 * n));
}

// One page at the origin (zoom 100: device units are score units) with five-line staves of
// line distance 20: the first's top line at 1000, each next one 100 below the one before
// plus its own height of 80.
struct StavesPage
{
    explicit StavesPage(int nStaves, int nSpaceAbove = 100, int nSpaceBelow = 100)
    {
        dc.BeginCalculations(CScoreDC::kOnePage);
        dc.CalculatePage(0, 20000, 30000, 0, 900, 0, 0, 0, 0, false);
        for (int i = 0; i < nStaves; ++i) {
            dc.CalculateStaff(i, StaffKey(i), 0, nSpaceAbove, 20, nSpaceBelow, nStaves, true, true, i == 0,
                              i + 1 == nStaves, false, 0, 0x8008, 0x8000);
        }
        dc.FinishCalculations();
    }
    CScoreDC dc;
};

TEST(ScoreDCStaves, PitchToYOnTheStaffAndBeyondThePagesStaves)
{
    StavesPage page(1);
    page.dc.SetCurrentStaff(StaffKey(0));
    ASSERT_EQ(page.dc.GetStaffTopLineY(), 1000);
    struct Case
    {
        uint32_t pitch;
        int y;
    };
    const Case cases[] = {
        {0x8008, 1000},
        {0x8004, 1040},
        {0x8000, 1080},
        {0x800A, 980},
        {0x7FFE, 1100},
        {0x88004, 1040},
        // No staff below or above this one on the page: the space below (above) stands in.
        {0x8008 | 0x10000, 1000 + 100},
        {0x8008 | 0x200000, 1000 - 100},
        // Other flag combinations mean the current staff.
        {0x8004 | 0x210000, 1040},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page.dc.GetScaledPosForPitch(c.pitch), c.y) << std::hex << c.pitch;
    EXPECT_DOUBLE_EQ(page.dc.GetScaledPosForPitchF(0x8003), 1050.0);
    // Extended pitches: a quarter step (64 of 256) is 10 x 64 / 255 = 2 above; beyond the last
    // staff the space below counts twice.
    EXPECT_DOUBLE_EQ(page.dc.GetScaledPosForPitchExF(0x800400), 1040.0);
    EXPECT_DOUBLE_EQ(page.dc.GetScaledPosForPitchExF(0x800440), 1038.0);
    EXPECT_EQ(page.dc.GetScaledPosForPitchEx(0x800440), 1038);
    EXPECT_DOUBLE_EQ(page.dc.GetScaledPosForPitchExF((0x8008 | 0x10000) << 8), 1000.0 + 2 * 100);
    EXPECT_EQ(page.dc.GetScaledLineDistance(), 20);
    EXPECT_EQ(page.dc.GetScaledStaffYCenter(), 1040);
    EXPECT_EQ(page.dc.GetStaffHeight(StaffKey(0)), 80);
    EXPECT_EQ(page.dc.GetStaffPos(StaffKey(0)), CPoint(10, 900));
    EXPECT_EQ(page.dc.GetStaffRect(), CRect(0, 1000, 20000, 1080));
}

// A damaged file can give a staff a top pitch at the end of the int range. Its rows stop well
// inside the range, so that a glyph drawn there (a dynamic's baseline half a music size lower)
// is not pushed past it.
TEST(ScoreDCStaves, RowsOfADamagedStaffStopWellInsideTheIntRange)
{
    CScoreDC dc;
    dc.BeginCalculations(CScoreDC::kOnePage);
    dc.CalculatePage(0, 20000, 30000, 0, 900, 0, 0, 0, 0, false);
    dc.CalculateStaff(0, StaffKey(0), 0, 100, 20, 100, 1, true, true, true, true, false, 0, INT_MAX, 0x8000);
    dc.FinishCalculations();
    dc.SetCurrentStaff(StaffKey(0));
    constexpr int kFar = CScoreDC::kFarthestDevice;
    EXPECT_EQ(dc.GetScaledPosForPitch(0x8000), kFar);
    EXPECT_EQ(dc.GetScaledPosForPitchEx(0x800000), kFar);
    EXPECT_EQ(dc.GetScaledPosForPitchEx(0x800080 | (0x10000 << 8)), kFar) << "beyond the last staff";
    EXPECT_LE(dc.GetScaledStaffYCenter(), kFar);
    EXPECT_EQ(dc.GetStaffRect().bottom, kFar);
    EXPECT_EQ(dc.GetStaffHeight(StaffKey(0)), kFar - 1000);

    // A line distance at the end of the range is held to the largest the context draws with.
    dc.BeginCalculations(CScoreDC::kOnePage);
    dc.CalculatePage(0, 20000, 30000, 0, 900, 0, 0, 0, 0, false);
    dc.CalculateStaff(0, StaffKey(0), 0, 100, INT_MAX, 100, 1, true, true, true, true, false, 0, 0x8008, 0x8000);
    dc.FinishCalculations();
    dc.SetCurrentStaff(StaffKey(0));
    EXPECT_EQ(dc.GetScaledLineDistance(), CScoreDC::kLargestLineDistance);
    EXPECT_EQ(dc.GetStaffRect().bottom, 1000 + 4 * CScoreDC::kLargestLineDistance);
}

TEST(ScoreDCStaves, StavesStackDownThePageAndNeighboursChooseTheirOwnRecords)
{
    StavesPage page(3);
    // 1000; 1000 + 80 + 100 + 100 = 1280; 1560.
    for (int i = 0; i < 3; ++i) {
        page.dc.SetCurrentStaff(StaffKey(i));
        EXPECT_EQ(page.dc.GetStaffTopLineY(), 1000 + 280 * i) << i;
    }
    page.dc.SetCurrentStaff(StaffKey(1));
    EXPECT_EQ(page.dc.GetScaledPosForPitch(0x8008 | 0x10000), 1560);
    EXPECT_EQ(page.dc.GetScaledPosForPitch(0x8000 | 0x200000), 1080);
    // A staff the pass never saw is the first record of the first page.
    page.dc.SetCurrentStaff(StaffKey(9));
    EXPECT_EQ(page.dc.GetStaffTopLineY(), 1000);
}

TEST(ScoreDCStaves, PitchUnderAPointWithAndWithoutNeighbours)
{
    StavesPage page(2);
    struct Case
    {
        const char* name;
        int staff;
        int y;
        bool neighbour;
        int preferred;
        uint32_t pitch;
    };
    const Case cases[] = {
        {"top line", 0, 1000, false, 0, 0x8008 | 0x80000},
        {"0.6 step below the top line", 0, 1011, false, 0, 0x8007 | 0x80000},
        {"just above the top line", 0, 997, false, 0, 0x8009 | 0x80000},
        {"bottom line", 0, 1080, false, 0, 0x8000 | 0x80000},
        // From the second staff (top 1280), a point on the first staff's 0x8001.
        {"staff above", 1, 1070, true, 0, 0x8001 | 0x200000},
        {"staff above not chosen", 1, 1070, false, 0, 0x801D | 0x80000},
        // Just below the first staff's bottom line it stays on the second staff, unless asked.
        {"below the upper staff", 1, 1090, true, 0, 0x801B | 0x80000},
        {"preferred above", 1, 1090, true, 0x200000, 0x7FFF | 0x200000},
        // From the first staff, a point on the second staff's 0x8007.
        {"staff below", 0, 1290, true, 0, 0x8007 | 0x10000},
        {"bottom line of the staff below", 0, 1360, true, 0, 0x8000 | 0x10000},
    };
    for (const Case& c : cases) {
        page.dc.SetCurrentStaff(StaffKey(c.staff));
        EXPECT_EQ(page.dc.GetStaffPitchNumber(c.y, c.neighbour, c.preferred), c.pitch)
            << c.name << std::hex << " got " << page.dc.GetStaffPitchNumber(c.y, c.neighbour, c.preferred);
    }
    // The bare step of one record, and nothing for records that do not exist.
    EXPECT_EQ(page.dc.GetStaffPitchNumber(1290, 0, 1), 0x8007u);
    EXPECT_EQ(page.dc.GetStaffPitchNumber(1290, 0, 2), 0u);
    EXPECT_EQ(page.dc.GetStaffPitchNumber(1290, 3, 0), 0u);
    // Extended: on a step's own y the whole step; half way to the next lower one, half a step.
    page.dc.SetCurrentStaff(StaffKey(0));
    EXPECT_EQ(page.dc.GetStaffPitchExNumber(1040, false, 0), int32_t((0x8004 | 0x80000) << 8));
    EXPECT_EQ(page.dc.GetStaffPitchExNumber(1044, false, 0), int32_t(((0x8004 | 0x80000) << 8) - 102));
    // Tablature strings lie two steps apart.
    EXPECT_EQ(page.dc.GetTabulaturePitchNumber(1000), 0x8008u | 0x80000);
    EXPECT_EQ(page.dc.GetTabulaturePitchNumber(1021), 0x8006u | 0x80000);
    EXPECT_EQ(page.dc.GetTabulaturePitchNumber(995), 0x8009u | 0x80000);
}

TEST(ScoreDCStaves, NeighboursOfAnotherLineOrNumberAreNotChosen)
{
    CScoreDC dc;
    dc.BeginCalculations(CScoreDC::kOnePage);
    dc.CalculatePage(0, 20000, 30000, 0, 900, 0, 0, 0, 0, false);
    // The second staff begins a line of its own: the first is not its neighbour.
    dc.CalculateStaff(0, StaffKey(0), 0, 100, 20, 100, 1, true, true, true, true, false, 0, 0x8008, 0x8000);
    dc.CalculateStaff(1, StaffKey(1), 0, 100, 20, 100, 1, true, true, true, true, false, 0, 0x8008, 0x8000);
    dc.SetCurrentStaff(StaffKey(1));
    EXPECT_EQ(dc.GetStaffPitchNumber(1070, true, 0), 0x801Du | 0x80000);
}

TEST(ScoreDCStaves, EmptyLayoutsAnswerZeroAndSmallDistancesBecomeTwo)
{
    CScoreDC none;
    EXPECT_EQ(none.GetScaledPosForPitch(0x8004), 0);
    EXPECT_EQ(none.GetStaffPitchNumber(100, true, 0), 0u);
    EXPECT_EQ(none.GetStaffPitchExNumber(100, false, 0), 0);
    EXPECT_EQ(none.GetTabulaturePitchNumber(100), 0u);
    EXPECT_EQ(none.GetStaffHeight(StaffKey(0)), 0);
    EXPECT_TRUE(none.CheckLeftRight(CRect(0, 0, 10, 10), CRect(500, 0, 600, 10)));
    // A page without staves.
    CScoreDC dc;
    dc.BeginCalculations(CScoreDC::kOnePage);
    dc.CalculatePage(0, 20000, 30000, 0, 0, 0, 0, 0, 0, false);
    EXPECT_EQ(dc.GetScaledPosForPitch(0x8004), 0);
    // Line distances below 3 device units become 2; the text size follows.
    dc.SetZoom(10.0);
    dc.CalculateStaff(0, StaffKey(0), 0, 100, 25, 100, 1, true, true, true, true, false, 0, 0x8008, 0x8000);
    dc.FinishCalculations();
    dc.SetCurrentStaff(StaffKey(0));
    EXPECT_EQ(dc.GetScaledLineDistance(), 2);
    EXPECT_EQ(dc.GetTextSize(), 2);
    EXPECT_EQ(dc.GetLineDistance(), 25);
}

TEST(ScoreDCStaves, SymbolsWidenedByTheirWidthMeetTheClip)
{
    StavesPage page(1);
    page.dc.SetCurrentStaff(StaffKey(0));
    page.dc.SetupDrawingPositionForStaff();
    const CRect clip(1000, 0, 2000, 100);
    struct Case
    {
        int left;
        int right;
        bool drawn;
    };
    const Case cases[] = {
        {1200, 1300, true},  {850, 950, true}, {700, 799, false}, {2050, 2150, true},
        {2200, 2300, false}, {800, 900, true}, {0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page.dc.CheckLeftRight(CRect(c.left, 0, c.right, 10), clip), c.drawn) << c.left << ".." << c.right;
}

TEST(ScoreDCStaves, OssiaStaffIsShownOnItsSegmentsEndsIncluded)
{
    CDCStaffInfo staff;
    EXPECT_FALSE(staff.OssiaHide(5000));
    staff.isOssia = true;
    staff.ossiaEnds = {{100, 200, 0}, {400, 500, 0}};
    EXPECT_FALSE(staff.OssiaHide(100));
    EXPECT_FALSE(staff.OssiaHide(200));
    EXPECT_TRUE(staff.OssiaHide(201));
    EXPECT_TRUE(staff.OssiaHide(300));
    EXPECT_FALSE(staff.OssiaHide(450));
}

// A staff drawn at zoom z on a small canvas: line distance 1000 score units, top at 2000.
struct StaffCanvas
{
    explicit StaffCanvas(double fZoom, unsigned int nColourFlags = CScoreDC::kColorCurrentStaff) : canvas(200, 120)
    {
        dc.SetZoom(fZoom);
        dc.BeginCalculations(CScoreDC::kOnePage);
        dc.CalculatePage(0, 20000, 12000, 0, 0, 0, 0, 0, 0, false);
        dc.CalculateStaff(0, StaffKey(0), 0, 2000, 1000, 100, 1, true, true, true, true, false, 0, 0x8008, 0x8000);
        dc.FinishCalculations();
        dc.BeginPainting(&canvas.DC(), false, false);
        dc.SetCurrentStaff(StaffKey(0));
        dc.SetupDrawingPositionForStaff();
        dc.SetDefaultColor(nColourFlags, -1);
    }
    ~StaffCanvas()
    {
        dc.RestoreColor();
        dc.EndPainting();
    }
    PaintCanvas canvas;
    CScoreDC dc;
};

TEST(ScoreDCStaves, StaffLinesSkipTheMaskedLinesAtTheirThickness)
{
    StaffCanvas staff(1.0);
    staff.dc.DrawStaffLines(5, 0x8000, 0x04, 10000, false, false, false, false);
    // Lines at 20 (top), 30, 40 (middle, masked), 50, 60, one pixel thick, over x 0..100.
    for (int y = 15; y <= 65; ++y) {
        const bool line = y == 20 || y == 30 || y == 50 || y == 60;
        EXPECT_EQ(staff.canvas.IsInk(50, y), line) << y;
    }
    EXPECT_TRUE(staff.canvas.IsInk(0, 20));
    EXPECT_TRUE(staff.canvas.IsInk(100, 20));
    EXPECT_FALSE(staff.canvas.IsInk(101, 20));
    EXPECT_EQ(staff.canvas.Pixel(50, 20), 0xFF000000u);
    // At zoom 3 a line is int(91 x 3 / 100) = 2 pixels thick, from y - 1.
    StaffCanvas thick(3.0);
    thick.dc.DrawStaffLines(1, 0x8008, 0, 1000, false, false, false, false);
    EXPECT_FALSE(thick.canvas.IsInk(10, 58));
    EXPECT_TRUE(thick.canvas.IsInk(10, 59));
    EXPECT_TRUE(thick.canvas.IsInk(10, 60));
    EXPECT_FALSE(thick.canvas.IsInk(10, 61));
}

TEST(ScoreDCStaves, MeasureBackgroundsForSelectionAndErrorsButNotInPrint)
{
    struct Case
    {
        const char* name;
        bool selected;
        bool error;
        bool background;
        bool printing;
        QRgb fill;
    };
    const Case cases[] = {
        {"selected", true, true, false, false, 0xFFD7ECF9},
        {"error", false, true, false, false, 0xFFFFFFCC},
        {"error printed", false, true, false, true, PaintCanvas::kWhite},
        {"error printed with background", false, true, true, true, 0xFFFFFFFF},
        {"nothing", false, false, false, false, PaintCanvas::kWhite},
    };
    for (const Case& c : cases) {
        StaffCanvas staff(1.0);
        staff.dc.BeginPainting(&staff.canvas.DC(), false, c.printing);
        staff.dc.SetCurrentStaff(StaffKey(0));
        staff.dc.DrawStaffLines(5, 0x8000, 0, 10000, false, c.selected, c.error, c.background);
        EXPECT_EQ(staff.canvas.Pixel(50, 25), c.fill) << c.name;
        EXPECT_EQ(staff.canvas.Pixel(50, 70), PaintCanvas::kWhite) << c.name;
    }
}

} // namespace
} // namespace vq
