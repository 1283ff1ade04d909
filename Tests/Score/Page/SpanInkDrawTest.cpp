// A two-staff page with spans that cross a line break, texts and lyrics, laid out and drawn
// through the real drawing context: each piece's ink against the rectangle the layout
// registered for it on its line (hit tests find the pieces by them), and, with VQ_SCREENSHOT
// naming a file, the page as a picture.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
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
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <memory>
#include <set>
#include <vector>

namespace vq {
namespace {

using test::PaintCanvas;
using test::PlacedScoreBuilder;
using test::WholeScoreBuilder;

constexpr int kSpanColumns = 4;
// Three spaces below the bottom line.
constexpr int32_t kBelowStaff = 0x087FFA00;

// A piano part of four measures, two to a line: a slur, a tie, a hairpin and an octave line
// that cross from the first line to the second, a trill, a tuplet and a beam within a line,
// lyrics with hyphens under the upper staff, a title and a composer.
struct SpanPage
{
    SpanPage()
    {
        auto& grid = builder.AddPart(2, kSpanColumns);
        for (int column = 0; column < kSpanColumns; ++column)
            grid.Width(column, 9000);
        grid.GrandStaff(0, 1);
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
        using D = CDurationChunk;
        std::vector<CStemChunk*> upper;
        for (int column = 0; column < kSpanColumns; ++column) {
            for (const int32_t position : {2000, 10000, 18000, 26000})
                upper.push_back(grid.Chord(0, column, position, 0, D::kQuarter, 0, {0x88004}));
        }
        const char* syllables[] = {"Hal", "le", "lu", "jah"};
        for (int i = 0; i < 4; ++i)
            grid.Lyric(0, 0, 2000 + 8000 * i, 0, syllables[i], i < 3 ? '-' : ' ');
        pSlur = grid.Slur(0, 1, 18000, 2, 10000);
        pTie = grid.Tie(0, upper[7]->GetFirstNote(), upper[8]->GetFirstNote());
        grid.All8(0, 0, 10000, 2, 18000, 5);
        grid.Trill(0, 3, 2000, 3, 18000, 0);
        CStemChunk* pFirst = grid.Chord(1, 0, 2000, 0, 5, 0, {0x87FFE});
        CStemChunk* pSecond = grid.Chord(1, 0, 6000, 0, 5, 0, {0x87FFF});
        // Beam and tuplet heights from their notes, and the hairpin below the staff, as entering
        // them sets them; the builder leaves each at its default height high above the staff.
        grid.Beam(1, {pFirst, pSecond})->GetPitchesFromStems(nullptr);
        for (const int32_t position : {12000, 16000, 20000})
            grid.Chord(1, 0, position, 0, 5, 0, {0x88002});
        CTupletChunkData* pTuplet = grid.Tuplet(1, 0, 12000, 0, 20000);
        pTuplet->SetParamDirect(0, kBelowStaff);
        pTuplet->SetParamDirect(1, kBelowStaff);
        pTuplet->GetPitchesFromStems(nullptr);
        grid.Chord(1, 1, 2000, 0, D::kWhole, 0, {0x88002});
        grid.Chord(1, 2, 2000, 0, D::kWhole, 0, {0x88002});
        grid.Spanning<CHairpinChunkData>(1, 1, 4000, 2, 20000, CDynamicCommonChunkData::kCrescendo)
            ->SetBasePitchExDirect(kBelowStaff);
        builder.PageTemplate(0, 21000, 40000);
        CScore& score = builder.Finish();
        score.SetTitle(CString("Spans"));
        score.SetComposer(CString("Tavorin"));
        builder.Part(0).SetParamDirect(CPart::kShowTitle, 1);
        builder.Part(0).SetParamDirect(CPart::kShowComposer, 1);
        builder.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        score.RearrangePages(nullptr);
        pPage = builder.Part(0).GetFirstPage();
    }

    std::unique_ptr<CScoreDC> LaidOut(double zoom) const { return test::LayOutPage(*pPage, zoom); }

    PlacedScoreBuilder builder;
    CZAZPage* pPage = nullptr;
    CSlurChunkData* pSlur = nullptr;
    CTieChunkData* pTie = nullptr;
};

// The line staff of the upper staff that shows the measure, and the measure's x on it.
CZAZStaff* LineStaffOf(const CZAZPage& page, const CMeasure* pMeasure, int32_t& x)
{
    for (CZAZSystem* pLine : page.GetSystems()) {
        CZAZStaff* pStaff = pLine->GetStaves().front();
        x = 0;
        for (const CMeasure* pShown : pStaff->GetMeasures()) {
            if (pShown == pMeasure)
                return pStaff;
            x += pShown->GetCurrentWidth();
        }
    }
    return nullptr;
}

// Each piece of the tie and the slur that cross the line break takes its rectangle on its own
// line staff and is drawn there through the real context: its ink stays inside the rectangle
// widened by one pixel, on both lines and at both zooms.
TEST(SpanInkDrawTest, PiecesAcrossALineBreakInkInsideTheirRectangles)
{
    test::LoadDravikFace();
    SpanPage sheet;
    ASSERT_NE(sheet.pPage, nullptr);
    ASSERT_GE(sheet.pPage->GetSystems().size(), 2u) << "the spans must cross a line break";
    ASSERT_EQ(sheet.pTie->GetPieces().size(), 2u);
    ASSERT_EQ(sheet.pSlur->GetPieces().size(), 2u);
    for (const double zoom : {1.0, 4.0}) {
        std::unique_ptr<CScoreDC> pDC = sheet.LaidOut(zoom);
        CScoreDC& dc = *pDC;
        for (CZAZSystem* pLine : sheet.pPage->GetSystems())
            pLine->CreateRectangles(false);
        struct Piece
        {
            const char* name;
            size_t index;
            CMeasureChunk* pChunk;
        };
        std::vector<Piece> pieces;
        for (size_t i = 0; i < 2; ++i) {
            pieces.push_back({"tie", i, sheet.pTie->GetPieces()[i]});
            pieces.push_back({"slur", i, sheet.pSlur->GetPieces()[i]});
        }
        std::set<CZAZStaff*> lines;
        for (const Piece& piece : pieces) {
            const auto* pMeasure = dynamic_cast<const CMeasure*>(piece.pChunk->GetParentMeasureObject());
            int32_t x = 0;
            CZAZStaff* pStaff = pMeasure ? LineStaffOf(*sheet.pPage, pMeasure, x) : nullptr;
            ASSERT_NE(pStaff, nullptr) << piece.name << " " << piece.index;
            lines.insert(pStaff);
            CStaffRect::Pool& pool = *pStaff->GetRectPool();
            const int index = pool.Take();
            CStaffRect& rect = pool[index];
            rect.SetStaff(pStaff);
            if (auto* pTie = dynamic_cast<CTieChunk*>(piece.pChunk))
                pTie->CalculateChunkRectangle(x, pStaff->GetLine()->GetWidth(), rect);
            else
                static_cast<CSlurChunk*>(piece.pChunk)->CalculateChunkRectangle(x, pStaff->GetLineDistance(), rect);
            PaintCanvas canvas(1000, 1700);
            dc.BeginPainting(&canvas.DC(), false, false);
            dc.SetCurrentStaff(pStaff);
            dc.SetupDrawingPositionForStaff();
            const QRect allowed = test::DeviceRect(dc, rect).adjusted(-1, -1, 1, 1);
            rect.Draw(&dc, CScoreDC::kColorBlack, nullptr, true);
            dc.EndPainting();
            const QRect ink = canvas.InkBounds();
            EXPECT_FALSE(ink.isEmpty()) << piece.name << " " << piece.index << " zoom " << zoom;
            EXPECT_TRUE(allowed.contains(ink))
                << piece.name << " piece " << piece.index << " zoom " << zoom << " ink " << ink.left() << ","
                << ink.top() << " " << ink.right() << "," << ink.bottom() << " rect " << allowed.left() << ","
                << allowed.top() << " " << allowed.right() << "," << allowed.bottom();
            rect.SetStaff(nullptr);
        }
        EXPECT_EQ(lines.size(), 2u) << "one piece on each line";
    }
}

TEST(SpanInkDrawTest, ScreenshotOfATwoStaffPage)
{
    const QString strPath = test::ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    test::LoadDravikFace();
    SpanPage sheet;
    ASSERT_NE(sheet.pPage, nullptr);
    std::unique_ptr<CScoreDC> pDC = sheet.LaidOut(4.0);
    const CRect page = pDC->GetPageWithShadowRect(0);
    PaintCanvas canvas(page.right + 4, page.bottom + 4);
    pDC->BeginPainting(&canvas.DC(), false, false);
    sheet.pPage->Draw(*pDC, nullptr, nullptr);
    pDC->EndPainting();
    EXPECT_TRUE(canvas.Image().save(strPath, "PNG"));
}

} // namespace
} // namespace vq
