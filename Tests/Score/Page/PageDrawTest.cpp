// A laid-out page drawn through the real drawing context: two named staves of two measures
// on a letter page become paper with its outline and shadow, staff lines where the layout pass
// put the staves and barlines where it put their rectangles; a grand staff whose lower staff
// holds notes draws that staff whatever its measure's shown flag says, and a group beamed
// across its staves has its beam between them.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Support/DravikFace.h"
#include "Support/PaintCanvas.h"
#include "Support/ScoreBuilder.h"
#include "Support/TestScoreDocument.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::PaintCanvas;
using test::ScoreBuilder;
using test::WholeScoreBuilder;

constexpr QRgb kBlack = 0xFF000000;
// A letter page, as new scores take it.
constexpr int32_t kPageWidth = 77724;
constexpr int32_t kPageHeight = 100584;

TEST(PageDrawTest, LaidOutPageDrawsPaperAndStaffLinesWhereTheLayoutPutThem)
{
    test::LoadDravikFace();
    WholeScoreBuilder builder;
    auto& grid = builder.AddPart(2, 2);
    grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
    grid.Chord(0, 0, 16384, 0, 4, 0, {0x88004});
    builder.PageTemplate(0, kPageWidth, kPageHeight);
    CScore& score = builder.Finish();
    builder.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
    score.RearrangePages(nullptr);
    CZAZPage* pPage = builder.Part(0).GetFirstPage();
    ASSERT_NE(pPage, nullptr);

    // Zoom 3: the page is 2331 x 3017 pixels at the origin.
    CScoreDC dc;
    dc.SetZoom(3.0);
    dc.BeginCalculations(CScoreDC::kOnePage);
    pPage->CalculateSelf(dc);
    dc.FinishCalculations();
    ASSERT_EQ(dc.GetPages().size(), 1u);
    ASSERT_EQ(dc.GetPages()[0].staves.size(), 2u);
    // Below the top margin, spaces of 2286 above and below each staff, lines 609 apart.
    const CDCStaffInfo& upper = dc.GetPages()[0].staves[0];
    const CDCStaffInfo& lower = dc.GetPages()[0].staves[1];
    EXPECT_EQ(upper.top, 274);
    EXPECT_EQ(upper.lineDistance, 18);
    EXPECT_EQ(lower.top, 484);
    EXPECT_EQ(dc.GetTextSize(), 18);
    // The first line starts at the left margin and its indent.
    EXPECT_EQ(upper.x, WholeScoreBuilder::kDefaultMargin + WholeScoreBuilder::kDefaultFirstIndent);

    PaintCanvas canvas(2400, 3100);
    dc.BeginPainting(&canvas.DC(), false, false);
    pPage->Draw(dc, nullptr, nullptr);
    dc.EndPainting();

    // The paper's outline and its shadow.
    EXPECT_EQ(canvas.Pixel(0, 1500), kBlack);
    EXPECT_EQ(canvas.Pixel(2330, 1500), kBlack);
    EXPECT_EQ(canvas.Pixel(2333, 1500), 0xFF888888);
    EXPECT_EQ(canvas.Pixel(1000, 3019), 0xFF888888);
    // Five lines per staff, two pixels thick at zoom 3, across both measures; nothing between.
    for (const CDCStaffInfo* pStaff : {&upper, &lower}) {
        for (int line = 0; line < 5; ++line) {
            const int y = pStaff->top + line * pStaff->lineDistance;
            for (const int x : {1000, 2000}) {
                EXPECT_TRUE(test::IsDark(canvas.Pixel(x, y))) << pStaff->top << " line " << line << " x " << x;
                EXPECT_TRUE(test::IsDark(canvas.Pixel(x, y - 1))) << pStaff->top << " line " << line << " x " << x;
                EXPECT_FALSE(test::IsDark(canvas.Pixel(x, y - 2))) << pStaff->top << " line " << line << " x " << x;
                EXPECT_FALSE(test::IsDark(canvas.Pixel(x, y + 1))) << pStaff->top << " line " << line << " x " << x;
            }
        }
    }
    for (int y = 366; y < 477; ++y)
        EXPECT_EQ(canvas.Row(y, 1400, 1999), std::string(600, '.')) << y;

    // Barlines where the layout put them: two pixels wide at zoom 3 from the anchor of their
    // rectangles, through each staff; the line runs to the right margin and its two measures
    // share it. Only the barline that opens the line joins the staves.
    const CZAZStaff* pLast = pPage->GetSystems().front()->GetStaves().back();
    ASSERT_NE(pLast->GetRectPool(), nullptr);
    ASSERT_EQ(pLast->GetBarlineRects().size(), 3u);
    std::vector<int> columns;
    for (const int index : pLast->GetBarlineRects())
        columns.push_back(static_cast<int>((upper.x + (*pLast->GetRectPool())[index].m_nAnchorX) * 3.0 / 100));
    EXPECT_EQ(columns, (std::vector<int>{406, 1266, (kPageWidth - WholeScoreBuilder::kDefaultMargin) * 3 / 100}));
    for (const CDCStaffInfo* pStaff : {&upper, &lower}) {
        const int y = pStaff->top + pStaff->lineDistance / 2;
        for (const int x : columns) {
            EXPECT_TRUE(test::IsDark(canvas.Pixel(x, y))) << x << " " << y;
            EXPECT_TRUE(test::IsDark(canvas.Pixel(x + 1, y))) << x << " " << y;
        }
        EXPECT_EQ(canvas.Row(y, 1263, 1270), "...##...") << y;
    }
    const int gap = (upper.top + 4 * upper.lineDistance + lower.top) / 2;
    EXPECT_TRUE(test::IsDark(canvas.Pixel(columns.front() + 1, gap)));
    EXPECT_EQ(canvas.Row(gap, 1263, 1270), "........");
}

// A piano part's grid of one bar, treble and bass, on a letter page.
ScoreBuilder& PianoBar(WholeScoreBuilder& builder)
{
    auto& grid = builder.AddPart(2, 1, "Piano");
    grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4).GrandStaff(0, 1);
    builder.PageTemplate(0, kPageWidth, kPageHeight);
    return grid;
}

// Four eighths of a row beamed as the program's beaming beams them, the last two written on
// the staff on the side given, under the stand-in that notes written there sound under.
CBeamChunkData* EighthsBeamedAcross(ScoreBuilder& grid, int nRow, const std::array<uint32_t, 4>& eighths,
                                    uint32_t nSide)
{
    std::vector<CStemChunk*> stems;
    for (int i = 0; i < 4; ++i) {
        stems.push_back(grid.Chord(nRow, 0, 4096 * i, 0, 5, 0, {eighths[static_cast<size_t>(i)]}));
        if (i >= 2)
            stems.back()->GetVE()->GetVisitingVe(nSide, true);
    }
    CBeamChunkData* pBeam = grid.Beam(nRow, {stems[0], stems[1], stems[2], stems[3]});
    pBeam->GetPitchesFromStems(nullptr);
    return pBeam;
}

// A piano bar as a grid makes it: the bass staff's measure was made after the column, so its
// shown flag is clear, as in a file that never showed it. The treble's eighths C5 and A4 are
// beamed across to F3 and D3 written on the bass staff; the bass staff holds a half rest and a
// half note.
CBeamChunkData* CrossStaffBar(WholeScoreBuilder& builder, bool bBassNotes)
{
    ScoreBuilder& grid = PianoBar(builder);
    constexpr uint32_t kBelowBottomLine = 0x18000;
    CBeamChunkData* pBeam = EighthsBeamedAcross(grid, 0, {0x88005, 0x88003, kBelowBottomLine + 6, kBelowBottomLine + 4},
                                                CVisitingVe::kStaffBelow);
    grid.Chord(0, 0, 16384, 0, 3, 0, {0x88007});
    if (bBassNotes) {
        grid.Rest(1, 0, 0, 0, 3);
        grid.Chord(1, 0, 16384, 0, 3, 0, {0x88003});
    }
    return pBeam;
}

// The mirror of the piano bar: the bass staff's eighths D3 and F3 rise to G4 and B4 written on
// the treble staff above it; the treble staff holds a half rest and a half note.
CBeamChunkData* RisingCrossStaffBar(WholeScoreBuilder& builder)
{
    ScoreBuilder& grid = PianoBar(builder);
    constexpr uint32_t kAboveBottomLine = 0x208000;
    CBeamChunkData* pBeam = EighthsBeamedAcross(grid, 1, {0x88004, 0x88006, kAboveBottomLine + 2, kAboveBottomLine + 4},
                                                CVisitingVe::kStaffAbove);
    grid.Chord(1, 0, 16384, 0, 3, 0, {0x88002});
    grid.Rest(0, 0, 0, 0, 3);
    grid.Chord(0, 0, 16384, 0, 3, 0, {0x88005});
    return pBeam;
}

// The builder's first page laid out and drawn at zoom 3 onto the canvas; the context keeps the
// staves' places.
CZAZPage* DrawFirstPage(WholeScoreBuilder& builder, CScoreDC& dc, PaintCanvas& canvas)
{
    CScore& score = builder.Finish();
    builder.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
    score.RearrangePages(nullptr);
    CZAZPage* pPage = builder.Part(0).GetFirstPage();
    if (pPage == nullptr)
        return nullptr;
    dc.SetZoom(3.0);
    dc.BeginCalculations(CScoreDC::kOnePage);
    pPage->CalculateSelf(dc);
    dc.FinishCalculations();
    dc.BeginPainting(&canvas.DC(), false, false);
    pPage->Draw(dc, nullptr, nullptr);
    dc.EndPainting();
    return pPage;
}

TEST(PageDrawTest, EveryStaffThatHoldsNotesIsDrawnOnItsLine)
{
    test::LoadDravikFace();
    const struct Case
    {
        const char* name;
        bool bBassNotes;
    } cases[] = {{"bass notes and notes written from the treble", true}, {"only notes written from the treble", false}};
    for (const Case& c : cases) {
        WholeScoreBuilder builder;
        CrossStaffBar(builder, c.bBassNotes);
        CScoreDC dc;
        PaintCanvas canvas(2400, 3100);
        const CZAZPage* pPage = DrawFirstPage(builder, dc, canvas);
        CSystemManager* pManager = builder.Part(0).GetSystemManager();
        ASSERT_FALSE(pManager->GetSystemRef(0)->GetMeasureRef(1)->IsShown()) << c.name;
        ASSERT_NE(pPage, nullptr) << c.name;
        ASSERT_EQ(pPage->GetSystems().size(), 1u) << c.name;
        const CZAZSystem* pLine = pPage->GetSystems().front();
        ASSERT_EQ(pLine->GetStaves().size(), 2u) << c.name;
        EXPECT_EQ(pLine->GetStaves()[1]->GetStaff(), pManager->GetStaffRef(1)) << c.name;
        ASSERT_EQ(dc.GetPages().size(), 1u) << c.name;
        ASSERT_EQ(dc.GetPages()[0].staves.size(), 2u) << c.name;
        // Both staves' five lines run across the bar, at its start and its end.
        const CDCStaffInfo& treble = dc.GetPages()[0].staves[0];
        const int x0 = treble.x * 3 / 100 + 150;
        const int x1 = (kPageWidth - WholeScoreBuilder::kDefaultMargin) * 3 / 100 - 20;
        for (const CDCStaffInfo& staff : dc.GetPages()[0].staves) {
            for (int line = 0; line < 5; ++line) {
                const int y = staff.top + line * staff.lineDistance;
                for (const int x : {x0, x1})
                    EXPECT_TRUE(test::IsDark(canvas.Pixel(x, y)))
                        << c.name << ": staff at " << staff.top << " line " << line << " x " << x;
            }
        }
    }
}

// Eighths beamed across a grand staff, as an engraver sets them: the beam runs through the gap
// between the treble staff's bottom line and the bass staff's top line, the notes of the upper
// staff hang their stems down to it and those of the lower staff raise theirs, and every stem
// runs from its head to the beam and stops there. Both ways across: from the treble staff down
// and from the bass staff up.
TEST(PageDrawTest, AGroupBeamedAcrossTheStavesHasItsBeamBetweenThem)
{
    test::LoadDravikFace();
    const struct Case
    {
        const char* name;
        CBeamChunkData* (*make)(WholeScoreBuilder&);
        size_t nStaff;
    } cases[] = {{"from the treble staff down", [](WholeScoreBuilder& b) { return CrossStaffBar(b, true); }, 0},
                 {"from the bass staff up", RisingCrossStaffBar, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeScoreBuilder builder;
        const CBeamChunkData* pBeam = c.make(builder);
        CScoreDC dc;
        PaintCanvas canvas(2400, 3100);
        const CZAZPage* pPage = DrawFirstPage(builder, dc, canvas);
        ASSERT_NE(pPage, nullptr);
        ASSERT_EQ(dc.GetPages().size(), 1u);
        const std::vector<CDCStaffInfo>& records = dc.GetPages()[0].staves;
        ASSERT_EQ(records.size(), 2u);
        const CDCStaffInfo& treble = records[0];
        const CDCStaffInfo& bass = records[1];
        const int gapTop = treble.top + 4 * treble.lineDistance;
        const int gapBottom = bass.top;
        ASSERT_GT(gapBottom - gapTop, 4 * treble.lineDistance);

        // The stems' columns, where the layout put them.
        const CZAZStaff* pStaff = pPage->GetSystems().front()->GetStaves()[c.nStaff];
        ASSERT_EQ(pBeam->GetNumStems(), 4u);
        std::vector<int> columns;
        for (const CDurationChunk* pChunk : pBeam->GetStems()) {
            for (const int index : pStaff->GetObjectRects()) {
                const CStaffRect& rect = (*pStaff->GetRectPool())[index];
                if (rect.GetChunk() == pChunk
                    && (rect.m_nKindFlags & (kRectInk | kRectMarksAbove | kRectMarksBelow)) == 0)
                    columns.push_back(static_cast<int>((records[c.nStaff].x + rect.m_nAnchorX) * 3.0 / 100));
            }
        }
        ASSERT_EQ(columns.size(), 4u);

        // Between the middle stems the beam is the only ink off the staves' lines, and it lies
        // in the gap.
        const int middle = (columns[1] + columns[2]) / 2;
        const auto onLine = [&](int y) {
            for (const CDCStaffInfo& record : records)
                for (int line = 0; line < 5; ++line)
                    if (std::abs(y - (record.top + line * record.lineDistance)) <= 1)
                        return true;
            return false;
        };
        int bandTop = -1;
        int bandBottom = -1;
        for (int y = treble.top - 8 * treble.lineDistance; y < bass.top + 12 * bass.lineDistance; ++y) {
            if (onLine(y) || !test::IsDark(canvas.Pixel(middle, y)))
                continue;
            if (bandTop < 0)
                bandTop = y;
            bandBottom = y;
        }
        ASSERT_GE(bandTop, 0) << "no beam between the middle stems";
        EXPECT_GT(bandTop, gapTop + 1) << "the beam's top " << bandTop << ", the treble's bottom line " << gapTop;
        EXPECT_LT(bandBottom, gapBottom - 1)
            << "the beam's bottom " << bandBottom << ", the bass staff's top line " << gapBottom;
        EXPECT_LE(bandBottom - bandTop, treble.lineDistance) << "one beam line";

        // Each stem from its head to the beam: dark all the way, and light past the beam.
        for (size_t i = 0; i < 4; ++i) {
            const auto* pStem = static_cast<const CStemChunk*>(pBeam->GetStems()[i]);
            const uint32_t position = pStem->GetFirstNote()->GetPosition();
            const bool bUpper = (position & CNoteChunk::kSelectorMask) == (c.nStaff == 0 ? 0x80000u : 0x200000u);
            const CDCStaffInfo& record = bUpper ? treble : bass;
            const int head =
                record.top + (record.topPitch - static_cast<int>(position & 0xFFFF)) * record.lineDistance / 2;
            EXPECT_EQ(pStem->IsStemDown(), bUpper) << "stem " << i;
            // A pixel of the beam's far edge may fall either side of the stem's end.
            const int from = bUpper ? head : bandTop + 1;
            const int to = bUpper ? bandBottom - 1 : head;
            const int beyond = bUpper ? bandBottom + 3 : bandTop - 3;
            int column = -1;
            for (int x = columns[i] - 2; x <= columns[i] + 2 && column < 0; ++x) {
                bool bRuns = true;
                for (int y = from; y <= to; ++y)
                    bRuns = bRuns && test::IsDark(canvas.Pixel(x, y));
                if (bRuns)
                    column = x;
            }
            EXPECT_GE(column, 0) << "stem " << i << " from its head at " << head << " to the beam at " << bandTop
                                 << ".." << bandBottom;
            if (column >= 0 && !onLine(beyond)) {
                EXPECT_FALSE(test::IsDark(canvas.Pixel(column, beyond))) << "stem " << i << " runs past the beam";
            }
        }
    }
}

} // namespace
} // namespace vq
