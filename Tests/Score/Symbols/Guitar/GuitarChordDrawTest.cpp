// A guitar chord draws through the score drawing context with a drawer built from its record,
// its name in the document's name font and colour, in page units and in the display mode in
// effect; the drawer's lengths follow the unit and repair unset counts.

#include "Score/Drawing/GuitarChordChunkDrawer.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Guitar/GuitarChunkData.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Support/PaintCanvas.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vq::CGuitarChordChunk;
using vq::CGuitarChordChunkDrawer;
using vq::CGuitarChunkData;

TEST(GuitarChordDrawTest, TheChordDrawsItsDrawerAtTheAnchorInTheModeInEffect)
{
    struct Case
    {
        const char* name;
        int displayMode;
        unsigned char layout;
        unsigned int flags;
        const char* drawn;
    };
    // D#m7/G at the anchor 5000 and the default base pitch; the name font is 8 high at size 100.
    const Case cases[] = {
        {"document's mode", 0, 0x65, 0x08,
         "DrawGuitarChord(5000, 0x8800c00, 100, \"D#min7/G\", 1, Times New Roman, -8, 0x65, 8, 0)"},
        {"fretboard only, selected", 2, 0x65, 0x01,
         "DrawGuitarChord(5000, 0x8800c00, 100, \"D#min7/G\", 1, Times New Roman, -8, 0x65, 1, 1)"},
        {"name only", 3, 0x44, 0x08,
         "DrawGuitarChord(5000, 0x8800c00, 100, \"D#min7/G\", 1, Times New Roman, -8, 0x44, 8, 2)"},
        {"unset counts reach the context as they are", 1, 0x00, 0x08,
         "DrawGuitarChord(5000, 0x8800c00, 100, \"D#min7/G\", 1, Times New Roman, -8, 0x0, 8, 0)"},
    };
    for (const Case& c : cases) {
        CGuitarChordChunk chord(7);
        CGuitarChunkData data;
        data.SetChordData(0x42, 0x05, "min", "7", "");
        data.layout = c.layout;
        chord.SetDataDirect(data);
        chord.SetDisplayModeDirect(c.displayMode);
        vq::CStaffRect rect;
        rect.m_nAnchorX = 5000;
        vq::test::RecordingScoreDC dc;
        chord.Draw(&dc, &rect, c.flags, false);
        const std::vector<std::string> expected = {"SetDefaultColor(" + std::to_string(c.flags) + ", -1)", c.drawn,
                                                   "RestoreColor(1)"};
        EXPECT_EQ(dc.calls, expected) << c.name;
    }
    // Without a rectangle nothing is drawn.
    CGuitarChordChunk chord(7);
    vq::test::RecordingScoreDC dc;
    chord.Draw(&dc, nullptr, 0, false);
    EXPECT_TRUE(dc.calls.empty());
}

TEST(GuitarChordDrawTest, LengthsFollowTheUnitAndUnknownUnitsCollapse)
{
    struct Case
    {
        int unit;
        CGuitarChordChunkDrawer::Lengths expected;
    };
    // Size 100 at scale 1.0: in device units 14.4 string spacing, 16 fret spacing; in page
    // units 28.35 times that.
    const Case cases[] = {
        {CGuitarChordChunkDrawer::kUnitDevice, {14, 16, 1, 3, 4, 10, 1, 1}},
        {CGuitarChordChunkDrawer::kUnitPage, {408, 453, 12, 69, 114, 273, 23, 12}},
        {7, {0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        CGuitarChordChunkDrawer drawer;
        drawer.SetUnit(c.unit);
        const CGuitarChordChunkDrawer::Lengths got = drawer.GetLengths(100.0, 100);
        const CGuitarChordChunkDrawer::Lengths& want = c.expected;
        EXPECT_EQ(got.stringSpacing, want.stringSpacing) << c.unit;
        EXPECT_EQ(got.fretSpacing, want.fretSpacing) << c.unit;
        EXPECT_EQ(got.line, want.line) << c.unit;
        EXPECT_EQ(got.nut, want.nut) << c.unit;
        EXPECT_EQ(got.markRadius, want.markRadius) << c.unit;
        EXPECT_EQ(got.markHeight, want.markHeight) << c.unit;
        EXPECT_EQ(got.circleDrop, want.circleDrop) << c.unit;
        EXPECT_EQ(got.pen, want.pen) << c.unit;
    }
    // A huge size stays inside int.
    CGuitarChordChunkDrawer drawer;
    drawer.SetUnit(CGuitarChordChunkDrawer::kUnitPage);
    EXPECT_EQ(drawer.GetLengths(1e9, 2147483647).stringSpacing, 2147483647);
}

TEST(GuitarChordDrawTest, UnsetCountsBecomeFiveLinesAndSixStrings)
{
    struct Case
    {
        unsigned char layout;
        unsigned char repaired;
    } const cases[] = {{0x00, 0x65}, {0x40, 0x45}, {0x03, 0x63}, {0x44, 0x44}};
    for (const Case& c : cases) {
        CGuitarChunkData data;
        data.layout = c.layout;
        CGuitarChordChunkDrawer drawer(&data, vq::CString("C"), vq::tagLOGFONTA{}, 0x123456);
        drawer.RepairCounts();
        EXPECT_EQ(data.layout, c.repaired) << int(c.layout);
        EXPECT_EQ(drawer.GetLabelColor(), 0x123456u);
    }
    CGuitarChordChunkDrawer empty;
    empty.RepairCounts();
    EXPECT_EQ(empty.GetData(), nullptr);
}

// Six strings, five lines at size 100 and zoom 100 in device units: strings 14 apart, frets 16.
struct DiagramCase
{
    CGuitarChunkData data;
    std::vector<int> stringX;
    std::vector<int> lineY;
    vq::test::PaintCanvas canvas{300, 140};

    explicit DiagramCase(unsigned char layout = 0x65) { data.layout = layout; }
    void Draw(int nMode, unsigned int nFlags = CGuitarChordChunkDrawer::kFullStrength)
    {
        vq::tagLOGFONTA font{};
        font.lfHeight = -8;
        CGuitarChordChunkDrawer drawer(&data, vq::CString("C"), font, 0x00FF00);
        drawer.Draw(&canvas.DC(), 60, 100, 100, 100.0, &stringX, &lineY, 0, kMarkColor, nFlags, nMode);
    }
    static constexpr uint32_t kMarkColor = 0x0000FF;
};

TEST(GuitarChordDrawTest, TheDiagramDrawsGridMarksAndBarresOnTheDevice)
{
    DiagramCase chord;
    chord.data.strings[0] = 0x20;   // muted
    chord.data.strings[1] = 0x13;   // played on fret 3
    chord.data.strings[2] = 0x15;   // fret 5 lies below the last line: not drawn
    chord.data.strings[3] = 0xF180; // a barré on fret 1 to string 15, which ends at the last string
    chord.Draw(1);
    EXPECT_EQ(chord.stringX, (std::vector<int>{25, 39, 53, 67, 81, 95}));
    EXPECT_EQ(chord.lineY, (std::vector<int>{36, 52, 68, 84, 100}));
    EXPECT_TRUE(chord.canvas.IsInk(25, 26)) << "the X above the nut";
    EXPECT_EQ(chord.canvas.Pixel(39, 77) & 0xFFFFFF, 0xFF0000u) << "a red dot in the third fret space";
    EXPECT_FALSE(chord.canvas.IsInk(32, 44)) << "inside the first fret space";
    EXPECT_FALSE(chord.canvas.IsInk(53, 109)) << "the mark beyond the diagram";
    EXPECT_TRUE(chord.canvas.IsInk(39, 60)) << "a string";
    EXPECT_LE(chord.canvas.InkBounds().right(), 100) << "the barré stops at the last string";
    EXPECT_GE(chord.canvas.InkBounds().bottom(), 99) << "the last fret line";

    // Mode 2 draws the name alone, its baseline on the diagram's bottom edge.
    DiagramCase name;
    name.Draw(2);
    EXPECT_GT(name.canvas.InkCount(), 0);
    EXPECT_LE(name.canvas.InkBounds().bottom(), 100);
    EXPECT_FALSE(name.canvas.IsInk(25, 36)) << "no nut";

    // Mode 3 draws nothing; a drawing never writes the defaults of unset counts into the
    // record, which a later save would store without an undo step.
    DiagramCase nothing(0x00);
    nothing.Draw(3);
    EXPECT_EQ(nothing.canvas.InkCount(), 0);
    EXPECT_EQ(nothing.data.layout, 0x00);
    DiagramCase unset(0x00);
    unset.Draw(1);
    EXPECT_GT(unset.canvas.InkCount(), 0);
    EXPECT_EQ(unset.data.layout, 0x00);
}

// The centred forms place the same diagram around their point; unset counts count as 5 x 6.
TEST(GuitarChordDrawTest, CentredFormsPlaceTheDiagramAroundThePoint)
{
    for (const unsigned char layout : {0x65, 0x00}) {
        CGuitarChunkData data;
        data.layout = layout;
        CGuitarChordChunkDrawer drawer(&data, vq::CString(""), vq::tagLOGFONTA{}, 0);
        std::vector<int> stringX;
        std::vector<int> lineY;
        vq::test::PaintCanvas mid(150, 150);
        drawer.DrawMid(&mid.DC(), 60, 68, 100, 100.0, &stringX, &lineY, 0, 0, 0);
        EXPECT_EQ(stringX, (std::vector<int>{25, 39, 53, 67, 81, 95})) << int(layout);
        EXPECT_EQ(lineY, (std::vector<int>{36, 52, 68, 84, 100})) << int(layout);
        vq::test::PaintCanvas left(150, 150);
        drawer.DrawMidY(&left.DC(), 25, 68, 100, 100.0, &stringX, &lineY, 0, 0, 0);
        EXPECT_EQ(stringX.front(), 25) << int(layout);
        EXPECT_EQ(lineY.front(), 36) << int(layout);
    }
}

TEST(GuitarChordDrawTest, TheNameColourFollowsTheStateFlags)
{
    struct Case
    {
        unsigned int flags;
        uint32_t color;
    } const cases[] = {{0x01, 0x123456}, {0x02, 0x123456}, {0x80, 0}, {0x08, 0x00FF00}, {0x00, 0x123456}};
    for (const Case& c : cases) {
        CGuitarChunkData data;
        CGuitarChordChunkDrawer drawer(&data, vq::CString("C"), vq::tagLOGFONTA{}, 0x00FF00);
        vq::test::PaintCanvas canvas(10, 10);
        drawer.Draw(&canvas.DC(), 5, 5, 100, 100.0, nullptr, nullptr, 0x123456, 0, c.flags, 3);
        EXPECT_EQ(drawer.GetNameColor(), c.color) << c.flags;
    }
}

// The chord's point is moved freely from its anchor; a fret number's point sits on its string
// line, where a drag does nothing, and a drag one line down moves the note one string down.
TEST(GuitarChordDrawTest, EditPointsOfChordsAndFretNumbers)
{
    CGuitarChordChunk chord(7, 0x8801000);
    vq::CStaffRect rect;
    rect.m_nAnchorX = 4321;
    vq::test::RecordingPools pools;
    std::vector<int> list;
    chord.CreateEditShapePoints(pools, list, rect);
    ASSERT_EQ(pools.points.size(), 1u);
    EXPECT_EQ(list, std::vector<int>{pools.points.IndexOf(0)});
    EXPECT_EQ(pools.points[0].x, 4321);
    EXPECT_EQ(pools.points[0].y, 0x8801000);
    EXPECT_EQ(pools.points[0].moveType, 3);
    EXPECT_EQ(pools.points[0].kind, 7);

    vq::test::ScoreBuilder score(1, 1);
    score.Tablature(0, 0);
    vq::CTabulatureStemChunk* pStem = score.TabStem(0, 0, 0, 0, 5, 0, {{1, 3}, {3, 2}});
    ASSERT_NE(pStem, nullptr);
    vq::CTabulatureNoteChunk* pLow = pStem->GetNoteOnLine(1);
    vq::CTabulatureNoteChunk* pHigh = pStem->GetNoteOnLine(3);
    ASSERT_TRUE(pLow && pHigh);
    vq::CStaffRect noteRect;
    noteRect.m_rect = vq::CRect(1000, 0, 1200, 10);
    vq::test::RecordingPools notePools;
    std::vector<int> noteList;
    pLow->CreateEditShapePoints(notePools, noteList, noteRect);
    pHigh->CreateEditShapePoints(notePools, noteList, noteRect);
    ASSERT_EQ(notePools.points.size(), 2u);
    EXPECT_EQ(notePools.points[0].x, 1100);
    EXPECT_EQ(notePools.points[0].kind, vq::CTabulatureNoteChunk::kEditPointString);
    EXPECT_EQ(notePools.points[1].y - notePools.points[0].y, 4 * 256);
    const int pitch = pLow->GetMidiPitch();
    pLow->RealizeMoveTo(nullptr, notePools.points[0].kind, notePools.points[0].y);
    EXPECT_EQ(pLow->GetString(), 1);
    pLow->RealizeMoveTo(nullptr, notePools.points[0].kind, notePools.points[0].y - 2 * 256);
    EXPECT_EQ(pLow->GetString(), 0);
    EXPECT_EQ(pLow->GetMidiPitch(), pitch);
}

} // namespace
