// A sheet of staff symbols laid out and drawn through the real drawing context: each symbol's
// ink against the rectangles the layout registered for it (hit tests find symbols by them),
// ledger lines at their stems, and, with VQ_SCREENSHOT naming a file, the sheet at zoom 1 and
// 4 as a picture.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Support/DravikFace.h"
#include "Support/PageLayoutRects.h"
#include "Support/PaintCanvas.h"
#include "Support/PianoPiece.h"
#include "Support/ScoreBuilder.h"
#include "Support/Screenshot.h"
#include "Support/TestScoreDocument.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QRegion>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vq {
namespace {

using test::PaintCanvas;
using test::PlacedScoreBuilder;
using test::WholeScoreBuilder;

constexpr int kColumns = 8;

CStemArticulation MarksOf(std::initializer_list<std::pair<int, int8_t>> bytes)
{
    CStemArticulation marks;
    for (const auto& [index, value] : bytes)
        marks.bytes[static_cast<size_t>(index)] = value;
    return marks;
}

// One staff of eight measures: clef, key and time; heads of every value with dots, ledger
// lines, accidentals and marks; rests; a clef and key change; barlines of every type with an
// ending, a measure number and jump symbols. A second staff under it, in one barline group
// with it, holds only a bass clef and rests: its barlines join the first staff's.
struct StaffSheet
{
    explicit StaffSheet(int nStaves = 1)
    {
        auto& grid = builder.AddPart(nStaves, kColumns);
        for (int column = 0; column < kColumns; ++column)
            grid.Width(column, 9000);
        grid.Clef(0, 0, CLEF_TREBLE).Key(0, 0, 3).Time(0, 4, 4);
        using D = CDurationChunk;
        grid.Chord(0, 0, 4000, 0, D::kWhole, 0, {0x87FFC});
        grid.Chord(0, 0, 12000, 0, D::kHalf, 1, {0x88002, 0x88004});
        grid.Chord(0, 0, 22000, 0, D::kQuarter, 0, {0x8800C});
        grid.Chord(0, 0, 28000, 0, 5, 2, {0x88006});
        pLowStem = grid.Chord(0, 1, 9000, 0, 6, 0, {0x87FFA});
        grid.Chord(0, 1, 12000, 0, 7, 0, {0x88009});
        grid.Chord(0, 1, 20000, 0, D::kBreve, 0, {0x88003});
        grid.Chord(0, 1, 28000, 0, 5, 0, {0x88001}, kGraceAcciaccatura);
        grid.Rest(0, 2, 2000, 0, D::kWhole);
        grid.Rest(0, 2, 9000, 0, D::kHalf);
        grid.Rest(0, 2, 15000, 0, D::kQuarter, 1);
        grid.Rest(0, 2, 21000, 0, 5);
        grid.Rest(0, 2, 26000, 0, 6);
        grid.Rest(0, 2, 30000, 0, 7);
        CStemChunk* pMarked = grid.Chord(0, 3, 6000, 0, D::kQuarter, 0, {0x88002});
        pMarked->SetArticulationDirect(MarksOf({{4, -1}, {0, -1}, {5, -1}, {1, 1}}));
        CStemChunk* pBowed = grid.Chord(0, 3, 16000, 0, D::kQuarter, 0, {0x88006});
        pBowed->SetArticulationDirect(MarksOf({{8, -1}, {3, -1}, {9, 1}}));
        CStemChunk* pSharp = grid.Chord(0, 3, 26000, 0, D::kQuarter, 0, {0x88001});
        pSharp->GetNotes().GetNoteOnPos(0)->SetParamDirect(CNoteChunk::kParamAccidental, 0x80);
        grid.Clef(0, 4, CLEF_BASS_8VB).Key(0, 4, 2, CKeySignatureChunk::kFlats);
        grid.Chord(0, 4, 20000, 0, D::kQuarter, 0, {0x88004});
        grid.Clef(0, 5, CLEF_TREBLE_8VA);
        grid.Chord(0, 5, 16000, 0, D::kQuarter, 0, {0x88007});
        grid.Rest(0, 6, 16000, 0, D::kHalf);
        grid.Chord(0, 7, 16000, 0, D::kHalf, 0, {0x88000});
        grid.Barline(1, BARLINE_DOUBLE).Barline(2, BARLINE_LEFT_REPEAT).Barline(3, BARLINE_RIGHT_REPEAT);
        grid.Barline(4, BARLINE_DOUBLE_REPEAT).Barline(5, BARLINE_ENDING).Barline(8, BARLINE_ENDING);
        grid.Ending(6, 0x5, true);
        grid.Jump(2, REPEAT_SEGNO).Jump(4, REPEAT_CODA).Jump(5, REPEAT_DC_AL_FINE).Jump(7, REPEAT_DC);
        if (nStaves > 1) {
            // One barline group over both staves: their barlines join inside every line too.
            constexpr uint32_t kGroupBits = 0x7;
            for (const auto& [row, bits] : {std::pair{0, 0x3u}, std::pair{1, 0x5u}})
                grid.Staff(row)->SetBracketing(nullptr, (grid.Staff(row)->GetBracketing() & ~kGroupBits) | bits);
            grid.Clef(1, 0, CLEF_BASS);
            for (int column = 0; column < kColumns; ++column)
                grid.Rest(1, column, 16000, 0, D::kWhole);
        }
        builder.PageTemplate(0, 30000, 20000);
        CScore& score = builder.Finish();
        builder.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        score.RearrangePages(nullptr);
        pPage = builder.Part(0).GetFirstPage();
    }

    std::unique_ptr<CScoreDC> LaidOut(double zoom) const { return test::LayOutPage(*pPage, zoom); }

    PlacedScoreBuilder builder;
    CZAZPage* pPage = nullptr;
    // A sixteenth two spaces below the staff in the second measure.
    CStemChunk* pLowStem = nullptr;
};

std::string TagName(uint32_t tag)
{
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8)
        name += static_cast<char>((tag >> shift) & 0xFF);
    return name;
}

// The first pixel of ink outside the region, or (-1, -1).
QPoint FirstInkOutside(const PaintCanvas& canvas, const QRegion& allowed)
{
    const QImage& image = canvas.Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (canvas.IsInk(x, y) && !allowed.contains(QPoint(x, y)))
                return QPoint(x, y);
    return QPoint(-1, -1);
}

// A barline's rectangles on every staff of a line, by its chunk, x and part.
using BarlineRects = std::map<std::tuple<CChunk*, int32_t, int32_t>, std::vector<CStaffRect*>>;

// Each barline drawn as the line's last staff draws it through the group, on a canvas of the
// size: where a pixel of it lies outside every rectangle of the barline, widened by a pixel.
std::vector<std::string> BarlineInkOutside(CScoreDC& dc, const BarlineRects& barlines, const QSize& size)
{
    std::vector<std::string> faults;
    for (const auto& [key, rects] : barlines) {
        PaintCanvas canvas(size.width(), size.height());
        dc.BeginPainting(&canvas.DC(), false, false);
        QRegion allowed;
        for (CStaffRect* pRect : rects) {
            dc.SetCurrentStaff(pRect->GetStaff());
            dc.SetupDrawingPositionForStaff();
            allowed += test::DeviceRect(dc, *pRect).adjusted(-1, -1, 1, 1);
        }
        for (CStaffRect* pRect : rects) {
            dc.SetCurrentStaff(pRect->GetStaff());
            dc.SetupDrawingPositionForStaff();
            pRect->Draw(&dc, CScoreDC::kColorBlack, nullptr, false);
        }
        dc.EndPainting();
        const QPoint outside = FirstInkOutside(canvas, allowed);
        if (outside.x() >= 0) {
            const QRect ink = canvas.InkBounds();
            const QRect rects = allowed.boundingRect();
            faults.push_back("barline at " + std::to_string(std::get<1>(key)) + ": ink at "
                             + std::to_string(outside.x()) + "," + std::to_string(outside.y()) + ", ink "
                             + std::to_string(ink.left()) + ".." + std::to_string(ink.right()) + " x "
                             + std::to_string(ink.top()) + ".." + std::to_string(ink.bottom()) + ", rectangles "
                             + std::to_string(rects.left()) + ".." + std::to_string(rects.right()) + " x "
                             + std::to_string(rects.top()) + ".." + std::to_string(rects.bottom()));
        }
    }
    return faults;
}

// The barline rectangles of every staff of the line.
BarlineRects BarlinesOf(CZAZSystem& line)
{
    BarlineRects barlines;
    for (CZAZStaff* pStaff : line.GetStaves()) {
        CStaffRect::Pool& pool = *pStaff->GetRectPool();
        for (const int index : pStaff->GetBarlineRects()) {
            CStaffRect& rect = pool[index];
            barlines[{rect.GetChunk(), rect.m_nAnchorX, rect.m_nKindFlags & CZAZStaff::kBarlineRepeatPart}].push_back(
                &rect);
        }
    }
    return barlines;
}

TEST(StaffSymbolsDrawTest, EachSymbolsInkAgainstItsRectangles)
{
    test::LoadDravikFace();
    std::set<std::string> kinds;
    for (const int staves : {1, 2}) {
        StaffSheet sheet(staves);
        ASSERT_NE(sheet.pPage, nullptr);
        for (const double zoom : {1.0, 4.0}) {
            std::unique_ptr<CScoreDC> pDC = sheet.LaidOut(zoom);
            CScoreDC& dc = *pDC;
            for (CZAZSystem* pLine : sheet.pPage->GetSystems()) {
                pLine->CreateRectangles(false);
                for (CZAZStaff* pStaff : pLine->GetStaves()) {
                    CStaffRect::Pool& pool = *pStaff->GetRectPool();
                    // The areas of each symbol, a stem's with those of its notes.
                    std::map<CChunk*, std::vector<int>> areas;
                    for (const int index : pStaff->GetObjectRects()) {
                        CChunk* pChunk = pool[index].GetChunk();
                        if (!pChunk || pChunk->GetTag() == CVerticalEventChunk::kTag)
                            continue;
                        const auto* pNote = dynamic_cast<const CNoteChunk*>(pChunk);
                        CChunk* pOwner = pNote && pNote->GetParent() ? pNote->GetParent() : pChunk;
                        areas[pOwner].push_back(index);
                    }
                    for (const auto& [pChunk, indexes] : areas) {
                        PaintCanvas canvas(1400, 900);
                        dc.BeginPainting(&canvas.DC(), false, false);
                        dc.SetCurrentStaff(pStaff);
                        dc.SetupDrawingPositionForStaff();
                        QRect allowed;
                        for (const int index : indexes) {
                            allowed |= test::DeviceRect(dc, pool[index]).adjusted(-1, -1, 1, 1);
                            if (pool[index].GetChunk() == pChunk)
                                pool[index].Draw(&dc, CScoreDC::kColorBlack, nullptr, true);
                        }
                        dc.EndPainting();
                        const QRect ink = canvas.InkBounds();
                        const std::string kind = TagName(pChunk->GetTag());
                        kinds.insert(kind);
                        if (ink.isEmpty())
                            continue;
                        const bool inside = allowed.contains(ink);
                        EXPECT_TRUE(inside)
                            << kind << " zoom " << zoom << " ink " << ink.left() << "," << ink.top() << " "
                            << ink.right() << "," << ink.bottom() << " rect " << allowed.left() << "," << allowed.top()
                            << " " << allowed.right() << "," << allowed.bottom();
                    }
                }
                // Barlines, with their repeat dots, numbers and endings: the line's last staff
                // draws each through the group, and every pixel of it, the strokes joining the
                // staves too, lies in a rectangle of the barline on some staff.
                const BarlineRects barlines = BarlinesOf(*pLine);
                for (const std::string& fault : BarlineInkOutside(dc, barlines, QSize(1400, 900)))
                    ADD_FAILURE() << fault << " staves " << staves << " zoom " << zoom;
                if (!barlines.empty())
                    kinds.insert("barline");
            }
        }
    }
    for (const char* kind : {"clef", "kysg", "tmsg", "stem", "rest", "repe", "barline"})
        EXPECT_EQ(kinds.count(kind), 1u) << kind;
}

// The piano piece on its letter pages, laid out as the view lays out a page: every barline of
// the grand staff, the final one too, draws inside its rectangles.
TEST(StaffSymbolsDrawTest, BarlinesOfThePianoPieceOnLetterPagesDrawInsideTheirRectangles)
{
    test::LoadDravikFace();
    test::WholeScoreBuilder whole;
    test::PianoPiece(whole);
    test::LoadedScore loaded = test::LoadScore(whole.Save());
    ASSERT_TRUE(loaded.bLoaded);
    auto& pages = loaded.score->GetParts()[0]->GetPages();
    ASSERT_FALSE(pages.empty());
    int nBarlines = 0;
    for (CZAZPage* pPage : pages) {
        for (const double zoom : {1.0, 2.0}) {
            std::unique_ptr<CScoreDC> pDC = test::LayOutPage(*pPage, zoom);
            const CRect page = pDC->GetPageWithShadowRect(0);
            for (CZAZSystem* pLine : pPage->GetSystems()) {
                pLine->CreateRectangles(false);
                const BarlineRects barlines = BarlinesOf(*pLine);
                nBarlines += static_cast<int>(barlines.size());
                for (const std::string& fault :
                     BarlineInkOutside(*pDC, barlines, QSize(page.right + 4, page.bottom + 4)))
                    ADD_FAILURE() << fault << " page " << pPage->GetPageNumber() << " zoom " << zoom;
            }
        }
    }
    EXPECT_GT(nBarlines, 0);
}

TEST(StaffSymbolsDrawTest, LedgerLinesOfALaterMeasureStandAtTheirStem)
{
    test::LoadDravikFace();
    StaffSheet sheet;
    ASSERT_NE(sheet.pLowStem, nullptr);
    std::unique_ptr<CScoreDC> pDC = sheet.LaidOut(4.0);
    PaintCanvas canvas(1400, 900);
    pDC->BeginPainting(&canvas.DC(), false, false);
    sheet.pPage->Draw(*pDC, nullptr, nullptr);
    const CStaffRect* pRect = sheet.pLowStem->GetSingleStaffRect();
    ASSERT_NE(pRect, nullptr);
    pDC->SetCurrentStaff(pRect->GetStaff());
    pDC->SetupDrawingPositionForStaff();
    const int LS = pDC->GetScaledLineDistance();
    const int y = pDC->GetScaledPosForPitch(0x87FFE);
    const int X = static_cast<int>((pDC->GetStaffOriginX() + pRect->m_nAnchorX) * 0.04);
    // Where the stem stands in its measure, from the staff's start: one measure to the left.
    const int wrong = static_cast<int>((pDC->GetStaffOriginX() + sheet.pLowStem->GetCurrentPos(-1)) * 0.04);
    pDC->EndPainting();
    ASSERT_GT(X - wrong, 3 * LS);
    EXPECT_TRUE(canvas.IsInk(X - LS, y));
    EXPECT_TRUE(canvas.IsInk(X + LS / 4, y));
    EXPECT_EQ(canvas.Row(y, wrong - LS, wrong + LS), std::string(2 * LS + 1, '.'));
}

// The whole page at the zoom, drawn as the view draws it.
QImage SheetPicture(const StaffSheet& sheet, double zoom)
{
    std::unique_ptr<CScoreDC> pDC = sheet.LaidOut(zoom);
    const CRect page = pDC->GetPageWithShadowRect(0);
    PaintCanvas canvas(page.right + 4, page.bottom + 4);
    pDC->BeginPainting(&canvas.DC(), false, false);
    sheet.pPage->Draw(*pDC, nullptr, nullptr);
    pDC->EndPainting();
    return canvas.Image().copy();
}

TEST(StaffSymbolsDrawTest, SheetOfStaffSymbolsAtZoomOneAndFour)
{
    const QString strPath = test::ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    test::LoadDravikFace();
    StaffSheet sheet;
    ASSERT_NE(sheet.pPage, nullptr);
    const QImage small = SheetPicture(sheet, 1.0);
    const QImage large = SheetPicture(sheet, 4.0);
    QImage both(std::max(small.width(), large.width()), small.height() + large.height(), QImage::Format_RGB32);
    both.fill(Qt::white);
    {
        QPainter painter(&both);
        painter.drawImage(0, 0, small);
        painter.drawImage(0, small.height(), large);
    }
    EXPECT_TRUE(both.save(strPath, "PNG"));
}

} // namespace
} // namespace vq
