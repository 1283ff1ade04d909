// The pieces of spans take their rectangles in the line staff's layout pass, like any other
// symbol: a page laid out from a score with a slur, a tie, a beam and a tuplet across a line
// break, a beam and a tuplet within a line and a hairpin lists a rectangle for every piece on
// the line staff that shows it, and each piece drawn through its rectangle by the real context
// puts its ink inside it (hit tests find pieces by their rectangles).

#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Symbols/Spans/TieChunkData.h"
#include "Support/DravikFace.h"
#include "Support/PageLayoutRects.h"
#include "Support/PaintCanvas.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace vq {
namespace {

using test::PaintCanvas;
using test::PlacedScoreBuilder;
using test::WholeScoreBuilder;

constexpr int32_t kHairpinBelowStaff = 0x087FFA00;

// One staff of four measures, two to a line: a slur and a hairpin within the first line, a
// tie from the last note of the first line to the first of the second, and in a second voice a
// beam and a tuplet across the break; a beam and a tuplet on the second line.
struct LaidOutSpans
{
    LaidOutSpans()
    {
        auto& grid = builder.AddPart(1, 4);
        for (int column = 0; column < 4; ++column)
            grid.Width(column, 9000);
        grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
        using D = CDurationChunk;
        std::vector<CStemChunk*> quarters;
        for (int column = 0; column < 2; ++column) {
            for (const int32_t position : {2000, 10000, 18000, 26000})
                quarters.push_back(grid.Chord(0, column, position, 0, D::kQuarter, 0, {0x88004}));
        }
        CStemChunk* pTieEnd = grid.Chord(0, 2, 2000, 0, D::kHalf, 0, {0x88004});
        grid.Chord(0, 2, 18000, 0, D::kHalf, 0, {0x88004});
        grid.Slur(0, 0, 2000, 0, 26000);
        // Below the staff, where entering a hairpin over notes inside the staff puts it; the
        // span's own default height lies above the page's top edge here.
        grid.Spanning<CHairpinChunkData>(0, 0, 10000, 1, 18000, CDynamicCommonChunkData::kCrescendo)
            ->SetBasePitchExDirect(kHairpinBelowStaff);
        grid.Tie(0, quarters.back()->GetFirstNote(), pTieEnd->GetFirstNote());
        CStemChunk* pBeforeBreak = grid.Chord(0, 1, 30000, 1, 5, 0, {0x87FFC});
        CStemChunk* pAfterBreak = grid.Chord(0, 2, 6000, 1, 5, 0, {0x87FFD});
        grid.Beam(0, {pBeforeBreak, pAfterBreak});
        grid.Tuplet(0, 1, 28000, 2, 8000)->SetVoiceDirect(1);
        CStemChunk* pFirst = grid.Chord(0, 3, 2000, 0, 5, 0, {0x87FFE});
        CStemChunk* pSecond = grid.Chord(0, 3, 6000, 0, 5, 0, {0x88000});
        grid.Beam(0, {pFirst, pSecond});
        for (const int32_t position : {12000, 16000, 20000})
            grid.Chord(0, 3, position, 0, 5, 0, {0x88002});
        grid.Tuplet(0, 3, 12000, 3, 20000);
        builder.PageTemplate(0, 21000, 40000);
        CScore& score = builder.Finish();
        builder.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        score.RearrangePages(nullptr);
        pPage = builder.Part(0).GetFirstPage();
    }

    PlacedScoreBuilder builder;
    CZAZPage* pPage = nullptr;
};

TEST(SpanPieceRectsTest, EveryPieceIsLaidOutOnItsLineAndDrawsInsideItsRectangle)
{
    test::LoadDravikFace();
    LaidOutSpans sheet;
    ASSERT_NE(sheet.pPage, nullptr);
    ASSERT_EQ(sheet.pPage->GetSystems().size(), 2u) << "two measures to a line";
    const std::map<uint32_t, const char*> kinds = {{CSlurChunk::kTag, "slur"},
                                                   {CTieChunk::kTag, "tie"},
                                                   {CBeamChunk::kTag, "beam"},
                                                   {CTupletChunk::kTag, "tuplet"},
                                                   {CHarpinChunk::kTag, "hairpin"}};
    for (const double zoom : {1.0, 4.0}) {
        std::unique_ptr<CScoreDC> pDC = test::LayOutPage(*sheet.pPage, zoom);
        CScoreDC& dc = *pDC;
        for (CZAZSystem* pLine : sheet.pPage->GetSystems())
            pLine->CreateRectangles(false);

        std::map<uint32_t, std::vector<CStaffRect*>> found;
        for (CZAZSystem* pLine : sheet.pPage->GetSystems()) {
            CZAZStaff* pStaff = pLine->GetStaves().front();
            for (int index : pStaff->GetObjectRects()) {
                CStaffRect& rect = (*pStaff->GetRectPool())[index];
                if (rect.GetChunk() && kinds.count(rect.GetChunk()->GetTag()))
                    found[rect.GetChunk()->GetTag()].push_back(&rect);
            }
        }
        for (const auto& [tag, name] : kinds) {
            SCOPED_TRACE(testing::Message() << name << " zoom " << zoom);
            ASSERT_FALSE(found[tag].empty()) << "no rectangle on any line";
            for (CStaffRect* pRect : found[tag]) {
                PaintCanvas canvas(1000, 1700);
                dc.BeginPainting(&canvas.DC(), false, false);
                dc.SetCurrentStaff(pRect->GetStaff());
                dc.SetupDrawingPositionForStaff();
                const QRect allowed = test::DeviceRect(dc, *pRect).adjusted(-1, -1, 1, 1);
                pRect->Draw(&dc, CScoreDC::kColorBlack, nullptr, true);
                dc.EndPainting();
                const QRect ink = canvas.InkBounds();
                EXPECT_FALSE(ink.isEmpty()) << "the piece draws nothing";
                EXPECT_TRUE(allowed.contains(ink))
                    << "ink " << ink.left() << "," << ink.top() << " " << ink.right() << "," << ink.bottom() << " rect "
                    << allowed.left() << "," << allowed.top() << " " << allowed.right() << "," << allowed.bottom();
            }
        }
        // One piece in each measure the span touches; the spans broken by the line break have
        // pieces on both lines.
        const std::map<uint32_t, size_t> pieces = {{CSlurChunk::kTag, 1},
                                                   {CTieChunk::kTag, 2},
                                                   {CBeamChunk::kTag, 3},
                                                   {CTupletChunk::kTag, 3},
                                                   {CHarpinChunk::kTag, 2}};
        for (const auto& [tag, count] : pieces)
            EXPECT_EQ(found[tag].size(), count) << kinds.at(tag);
        for (const uint32_t tag : {CTieChunk::kTag, CBeamChunk::kTag, CTupletChunk::kTag}) {
            std::set<CZAZStaff*> lines;
            for (CStaffRect* pRect : found[tag])
                lines.insert(pRect->GetStaff());
            EXPECT_EQ(lines.size(), 2u) << kinds.at(tag);
        }
    }
}

} // namespace
} // namespace vq
