// The parts of a note drawn through the real context at zoom 1 and 4: stems as exact
// rectangles, heads flush against them, flags, ledger lines cut on the side without heads,
// dots, stacked marks, and the numbers, frames and rhythm signs of tablature staves.

#include "Score/Drawing/ScoreDC.h"
#include "Support/StaffSymbolPage.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace vq {
namespace {

using test::PrimitiveCanvas;
using test::StaffSymbolPage;

constexpr uint32_t kMiddle = 0x88004;
constexpr double kZooms[] = {1.0, 4.0};

TEST(ScoreDCNotes, StemIsAnExactRectangleAndHeadsSitFlushAgainstIt)
{
    for (const double zoom : kZooms) {
        StaffSymbolPage page(zoom, {{}}, 400, 500);
        const int W = page.dc.GetBaseLineWidth();
        const int X = page.X(5000);
        const int left = X - W / 2;
        page.dc.DrawStem(5000, 4, kMiddle, kMiddle, 1792, 0, 0, false);
        const int yFixed = page.dc.GetScaledPosForPitch(kMiddle);
        const int yFree = page.dc.GetScaledPosForPitchEx((kMiddle << 8) + 1792);
        ASSERT_LT(yFree, yFixed) << zoom;
        for (int y = yFree; y < yFixed; ++y) {
            const auto runs = page.Runs(y, 0, 400);
            ASSERT_EQ(runs.size(), 1u) << zoom << " y " << y;
            EXPECT_EQ(runs[0], std::make_pair(left, left + W)) << zoom << " y " << y;
        }
        EXPECT_TRUE(page.Runs(yFree - 1, 0, 400).empty()) << zoom;
        EXPECT_TRUE(page.Runs(yFixed, 0, 400).empty()) << zoom;

        // A head left of the stem ends at the stem's right edge, one right of it starts at the
        // stem's left edge: both cover the stem line.
        for (const int value : {4, 3}) {
            StaffSymbolPage heads(zoom, {{}}, 400, 500);
            heads.dc.DrawNotehead(5000, value, kMiddle, 1, 0);
            const QRect leftHead = heads.InkIn(QRect(0, 0, 400, 500));
            ASSERT_FALSE(leftHead.isEmpty()) << zoom;
            EXPECT_NEAR(leftHead.right(), left + W - 1, 1) << zoom << " value " << value;
            EXPECT_GE(leftHead.width(), page.LS()) << zoom;
            StaffSymbolPage other(zoom, {{}}, 400, 500);
            other.dc.DrawNotehead(5000, value, kMiddle, 0, 0);
            const QRect rightHead = other.InkIn(QRect(0, 0, 400, 500));
            ASSERT_FALSE(rightHead.isEmpty()) << zoom;
            EXPECT_NEAR(rightHead.left(), left, 1) << zoom << " value " << value;
            EXPECT_NEAR(rightHead.center().y(), yFixed, 1) << zoom;
        }
    }
}

TEST(ScoreDCNotes, PreviewHeadIsARoundHeadLeftOfTheStemLine)
{
    StaffSymbolPage page(4.0, {{}}, 400, 500);
    const int LS = page.LS();
    page.dc.DrawSimpleNotehead(5000, kMiddle);
    const int cx = page.X(5000) - LS / 2;
    const int cy = page.dc.GetScaledPosForPitch(kMiddle);
    const int r = static_cast<int>(LS / 2.5);
    const QRect ink = page.InkIn(QRect(0, 0, 400, 500));
    EXPECT_NEAR(ink.left(), cx - r, 1);
    EXPECT_NEAR(ink.right(), cx + r, 1);
    EXPECT_NEAR(ink.top(), cy - r, 1);
    EXPECT_NEAR(ink.bottom(), cy + r, 1);
}

TEST(ScoreDCNotes, AStemOfLengthZeroGoesDownWithAnUpwardFlag)
{
    for (const double zoom : kZooms) {
        StaffSymbolPage page(zoom, {{}}, 400, 500);
        page.dc.DrawStem(5000, 5, kMiddle, kMiddle, 0, 0, 0, false);
        PrimitiveCanvas expected(page, page.LS());
        const int W = page.dc.GetBaseLineWidth();
        expected.font.DrawNoteFlag(page.X(5000) - W / 2, page.dc.GetScaledPosForPitch(kMiddle), 1, false);
        QPoint differ;
        EXPECT_TRUE(test::SamePicture(page.canvas, expected.canvas, &differ))
            << zoom << " at " << differ.x() << "," << differ.y();
        EXPECT_GT(page.canvas.InkCount(), 0) << zoom;
    }
}

TEST(ScoreDCNotes, LedgerLinesStopAtTwentyFiveAndAreCutOnTheSideWithoutHeads)
{
    for (const double zoom : kZooms) {
        StaffSymbolPage page(zoom, {{}}, 400, 1000);
        const int LS = page.LS();
        const int X = page.X(5000);
        const int w = LS * 6 / 4;
        const int c = LS * 9 / 8;
        // Heads left of the stem only, sixty steps below the bottom line.
        page.dc.DrawLedgerLines(5000, 0x8000 - 60, 0x8000 - 60, INT_MAX, 0, 0, 0x8000, 0x8008);
        const auto full = page.ColumnRuns(X - w, page.Top(), 1000);
        const auto cut = page.ColumnRuns(X + w - c - 1, page.Top(), 1000);
        ASSERT_EQ(full.size(), 25u) << zoom;
        EXPECT_EQ(cut.size(), 25u) << zoom;
        EXPECT_TRUE(page.ColumnRuns(X + w - c, page.Top(), 1000).empty()) << zoom;
        // One pixel while int(91 z / 100) is below 2, else that many rows; the first one step
        // below the bottom line.
        const int T = static_cast<int>(91 * zoom / 100);
        for (const auto& run : full)
            EXPECT_EQ(run.second - run.first, T < 2 ? 1 : T) << zoom;
        EXPECT_EQ(full[0].first, page.dc.GetScaledPosForPitch(0x7FFE) - T / 2) << zoom;
        // A chord inside the staff has none.
        StaffSymbolPage inside(zoom, {{}}, 400, 1000);
        inside.dc.DrawLedgerLines(5000, 0x8001, 0x8007, 0x8002, 0x8006, 0, 0x8000, 0x8008);
        EXPECT_EQ(inside.canvas.InkCount(), 0) << zoom;
    }
}

TEST(ScoreDCNotes, DotsStandThreeQuartersOfASpaceApart)
{
    StaffSymbolPage page(4.0, {{}}, 400, 500);
    const int LS = page.LS();
    page.dc.DrawStemDots(5000, 3, {0x88005});
    const int y = page.dc.GetScaledPosForPitch(0x88005);
    const QRect ink = page.InkIn(QRect(0, y - LS, 400, 2 * LS));
    ASSERT_FALSE(ink.isEmpty());
    // Three blobs whose left edges step by 3 LS / 4 (the step truncated).
    std::vector<int> lefts;
    for (int x = ink.left(); x <= ink.right(); ++x) {
        const bool here = !page.InkIn(QRect(x, ink.top(), 1, ink.height())).isEmpty();
        const bool before = x > 0 && !page.InkIn(QRect(x - 1, ink.top(), 1, ink.height())).isEmpty();
        if (here && !before)
            lefts.push_back(x);
    }
    ASSERT_EQ(lefts.size(), 3u);
    EXPECT_NEAR(lefts[1] - lefts[0], 3 * LS / 4, 1);
    EXPECT_NEAR(lefts[2] - lefts[0], 6 * LS / 4, 1);
}

// A record with the given placements (-1 above, +1 below) by byte.
std::array<int8_t, 15> Marks(std::initializer_list<std::pair<int, int8_t>> bytes)
{
    std::array<int8_t, 15> record{};
    for (const auto& [index, value] : bytes)
        record[static_cast<size_t>(index)] = value;
    return record;
}

// The page shows just these marks (kind, pitch, above), each centred at x 5000.
void ExpectSigns(StaffSymbolPage& page, const std::vector<std::array<int, 3>>& signs, const char* pszName)
{
    PrimitiveCanvas expected(page, page.LS());
    for (const auto& sign : signs)
        expected.font.DrawArticulationSign(page.X(5000), page.dc.GetScaledPosForPitch(static_cast<uint32_t>(sign[1])),
                                           sign[0], sign[2] != 0);
    QPoint differ;
    EXPECT_TRUE(test::SamePicture(page.canvas, expected.canvas, &differ))
        << pszName << " at " << differ.x() << "," << differ.y();
}

TEST(ScoreDCNotes, MarksStackOutwardAndOrnamentsKeepOutsideTheStaff)
{
    struct Case
    {
        const char* name;
        std::array<int8_t, 15> record;
        int fermata;
        // Where the marks should land: (kind, pitch, above).
        std::vector<std::array<int, 3>> signs;
    };
    const Case cases[] = {
        {"tenuto nearest, staccato a space further", Marks({{4, -1}, {0, -1}}), 0, {{1, 0x8800A, 1}, {0, 0x8800C, 1}}},
        {"upper mordent over a low chord lifted", Marks({{5, -1}}), 0, {{5, 0x8800B, 1}}},
        {"upper mordent below held down", Marks({{5, 1}}), 0, {{5, 0x87FFC, 0}}},
        {"fermata without marks", Marks({}), 0x80, {{9, 0x8800A, 1}}},
        {"accent below drops one step", Marks({{1, 1}}), 0, {{2, 0x87FFF, 0}}},
    };
    for (const Case& c : cases) {
        StaffSymbolPage page(4.0, {{}}, 400, 500);
        page.dc.DrawStemArticulation(5000, 0x8800A, 0x88000, c.record.data(), c.fermata);
        ExpectSigns(page, c.signs, c.name);
        EXPECT_GT(page.canvas.InkCount(), 0) << c.name;
    }
    // No record and no fermata: nothing.
    StaffSymbolPage page(4.0, {{}}, 400, 500);
    page.dc.DrawStemArticulation(5000, 0x8800A, 0x88000, nullptr, 0);
    EXPECT_EQ(page.canvas.InkCount(), 0);
}

// A tenuto or staccato that its cursor would put on a line of the staff stands in the space
// beyond it, outward from the notes; marks beyond the staff and accents keep their steps.
TEST(ScoreDCNotes, TenutoAndStaccatoInsideTheStaffStandInASpace)
{
    struct Case
    {
        const char* name;
        std::array<int8_t, 15> record;
        int32_t top;
        int32_t bottom;
        std::vector<std::array<int, 3>> signs;
    };
    const Case cases[] = {
        {"staccato above on the top line", Marks({{0, -1}}), 0x88008, 0x88000, {{0, 0x88009, 1}}},
        {"tenuto and staccato below from the second line",
         Marks({{4, 1}, {0, 1}}),
         0x8800A,
         0x88002,
         {{1, 0x88001, 0}, {0, 0x87FFF, 0}}},
        {"staccato below in a space stays", Marks({{0, 1}}), 0x8800A, 0x88003, {{0, 0x88003, 0}}},
        {"accent on a line keeps its step", Marks({{1, -1}}), 0x88006, 0x88000, {{2, 0x88006, 1}}},
    };
    for (const Case& c : cases) {
        StaffSymbolPage page(4.0, {{}}, 400, 500);
        page.dc.DrawStemArticulation(5000, c.top, c.bottom, c.record.data(), 0);
        ExpectSigns(page, c.signs, c.name);
    }
}

// The accidental of a mordent stands beside it in every code the stem dialog offers, the sharps
// (codes from 0x80) as much as the flats: over an upper mordent above the notes, under a lower
// mordent below them.
TEST(ScoreDCNotes, OrnamentAccidentalsOfEveryCodeAreInked)
{
    struct Case
    {
        const char* name;
        int code;
    };
    const Case cases[] = {{"flat", 0x20},
                          {"double flat", 0x30},
                          {"natural", 0x08},
                          {"sharp", 0x80},
                          {"bracketed sharp", 0x84},
                          {"double sharp", 0xC0},
                          {"bracketed double sharp", 0xC4}};
    for (const Case& c : cases) {
        for (const bool above : {true, false}) {
            auto record = Marks({{above ? 5 : 6, static_cast<int8_t>(above ? -1 : 1)}});
            record[above ? 13 : 14] = static_cast<int8_t>(c.code);
            StaffSymbolPage page(4.0, {{}}, 400, 500);
            page.dc.DrawStemArticulation(5000, 0x8800A, 0x88000, record.data(), 0);
            PrimitiveCanvas expected(page, page.LS());
            const auto at = [&](int pitch) { return page.dc.GetScaledPosForPitch(static_cast<uint32_t>(pitch)); };
            if (above) {
                expected.font.DrawArticulationSign(page.X(5000), at(0x8800B), 5, true);
                expected.font.DrawGraceAccidental(page.X(5000), at(0x8800E), c.code, false);
            } else {
                expected.font.DrawArticulationSign(page.X(5000), at(0x87FFC), 4, false);
                expected.font.DrawGraceAccidental(page.X(5000), at(0x87FFA), c.code, false);
            }
            QPoint differ;
            EXPECT_TRUE(test::SamePicture(page.canvas, expected.canvas, &differ))
                << c.name << (above ? " above" : " below") << " at " << differ.x() << "," << differ.y();
        }
    }
}

TEST(ScoreDCNotes, TablatureNumberCutsItsLineAndTheFrameIsDarkRed)
{
    StaffSymbolPage page(4.0, {{}}, 400, 500);
    const int y = page.dc.GetScaledPosForPitch(0x88004);
    page.dc.SetCurrentX(0);
    page.dc.DrawStaffLine(0x8004, 9000);
    const int X = page.X(5000);
    ASSERT_EQ(page.Runs(y, 0, 400).size(), 1u);
    page.dc.DrawTabulatureNote(5000, 0x88004, 7);
    // The line shows a gap round the digit, and the line is whole away from it.
    const auto runs = page.Runs(y, 0, 400);
    ASSERT_GE(runs.size(), 2u);
    EXPECT_LT(runs.front().second, X);
    EXPECT_GT(runs.back().first, X);
    EXPECT_EQ(runs.front().first, 0);

    page.dc.DrawTabulatureNoteFrame(4000, (0x88006 << 8), 6000, (0x88002 << 8));
    const int top = page.dc.GetScaledPosForPitch(0x88006);
    EXPECT_EQ(page.canvas.Pixel(page.X(5000) - 20, top), qRgb(170, 0, 0));
}

TEST(ScoreDCNotes, TablatureRhythmSignsStandAboveOrBelowTheStaffAtHalfSize)
{
    for (const bool above : {true, false}) {
        StaffSymbolPage page(4.0, {{}}, 400, 500);
        const int LS = page.LS();
        page.dc.DrawTabulatureDuration(5000, 5, 1, above);
        const QRect ink = page.InkIn(QRect(0, 0, 400, 500));
        ASSERT_FALSE(ink.isEmpty()) << above;
        if (above)
            EXPECT_LT(ink.bottom(), page.Top()) << ink.bottom();
        else
            EXPECT_GT(ink.top(), page.Bottom()) << ink.top();
        // A full-size eighth with its stem is some three and a half spaces high.
        EXPECT_LE(ink.height(), 5 * LS / 2) << above;

        StaffSymbolPage rest(4.0, {{}}, 400, 500);
        rest.dc.DrawTabulatureRest(5000, 4, 0, above);
        const QRect restInk = rest.InkIn(QRect(0, 0, 400, 500));
        ASSERT_FALSE(restInk.isEmpty()) << above;
        if (above)
            EXPECT_LT(restInk.bottom(), rest.Top());
        else
            EXPECT_GT(restInk.top(), rest.Bottom());
    }
}

TEST(ScoreDCNotes, NothingIsDrawnWithoutADevice)
{
    CScoreDC dc;
    dc.DrawStem(0, 5, kMiddle, kMiddle, 1792, 0, 3, false);
    dc.DrawNotehead(0, 4, kMiddle, 1, 0);
    dc.DrawLedgerLines(0, 0x7FF0, 0x7FF0, 0x7FF0, 0x7FF0, 0, 0x8000, 0x8008);
    dc.DrawTabulatureNote(0, kMiddle, 3);
    dc.DrawBarline(6, false, false);
    SUCCEED();
}

} // namespace
} // namespace vq
