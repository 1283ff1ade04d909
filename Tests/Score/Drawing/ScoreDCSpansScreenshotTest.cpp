// A picture for review: a two-staff page drawn through the real context, with its brace and
// bracket, staff names, title and composer, lyrics, beams, a slur, a tie broken across the two
// lines, a tuplet, dynamics, a hairpin, an octave line, a trill, a pedal line, a chord diagram
// and a rehearsal text.

#include "Mac/MacMFC/GDI/DC.h"
#include "Score/Drawing/GuitarChordChunkDrawer.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Setup/ETextStyleMgr.h"
#include "Score/Symbols/Guitar/GuitarChunkData.h"
#include "Score/Symbols/Texts/TextData.h"
#include "Support/DravikFace.h"
#include "Support/PaintCanvas.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vq {
namespace {

using test::PaintCanvas;

CZAZStaff* ShotStaffKey(int n)
{
    return reinterpret_cast<CZAZStaff*>(static_cast<uintptr_t>(0x9000 + 16 * n));
}

constexpr int32_t kLine = 200;
constexpr int32_t kWidth = 12000;
// Extended pitches on a five-line staff: bottom line, middle line, top line.
constexpr int32_t kBottom = 0x8800000;
constexpr int32_t kMiddle = 0x8800400;
constexpr int32_t kTop = 0x8800800;

void DrawStaff(CScoreDC& dc, int n)
{
    dc.SetCurrentStaff(ShotStaffKey(n));
    dc.SetupDrawingPositionForStaff();
    dc.SetCurrentX(0);
    dc.SetDefaultColor(CScoreDC::kColorCurrentStaff, -1);
    dc.DrawStaffLines(5, 0x8000, 0, kWidth, false, false, false, false);
}

void DrawNotes(CScoreDC& dc, const std::vector<std::pair<int32_t, int32_t>>& notes)
{
    dc.Use(dc.GetPaintDC(), dc.GetScaledLineDistance(), dc.GetTextSize(), dc.GetZoomF());
    for (const auto& [x, pitch] : notes) {
        const int X = static_cast<int>((x + dc.GetPages()[0].staves[0].x) * dc.GetZoomF() / 100);
        dc.DrawNoteHead(X, dc.GetScaledPosForPitchEx(pitch), 2, false, false, 0);
    }
}

TEST(ScoreDCSpansScreenshot, TwoStaffPageWithSpansTextsAndFurniture)
{
    const QString strPath = test::ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    test::LoadDravikFace();
    CETextStyleMgr styles;
    styles.SetupDefaults();
    PaintCanvas canvas(760, 560);
    CScoreDC dc(&styles);
    dc.SetZoom(5.0);
    dc.BeginCalculations(CScoreDC::kOnePage);
    dc.CalculatePage(0, 15000, 11000, 800, 800, 800, 800, 0, 0, false);
    dc.CalculateStaff(0, ShotStaffKey(0), 1600, 3000, kLine, 1400, 2, true, true, true, false, false, 0, 0x8008,
                      0x8000);
    dc.CalculateStaff(1, ShotStaffKey(1), 1600, 1400, kLine, 2400, 2, true, true, false, true, false, 0, 0x8008,
                      0x8000);
    dc.FinishCalculations();
    dc.BeginPainting(&canvas.DC(), false, false);
    dc.PageRectangle(0, false);
    dc.DrawTitle(CString("Sonatina"), 1400);
    dc.DrawComposer(CString("A. Composer"), 1900);
    DrawStaff(dc, 1);
    DrawStaff(dc, 0);
    dc.SetCurrentStaff(ShotStaffKey(0));
    dc.DrawBrace(0, 1, 0);
    dc.DrawGrandStaff(0, 1, 1);
    dc.DrawStaffName(CString("Violin"), 0, false);
    dc.SetCurrentStaff(ShotStaffKey(1));
    dc.DrawStaffName(CString("Vc."), 0, true);

    // The upper staff: beamed notes, a slur, a tuplet, a trill, an octave line, the tie's first
    // piece and a rehearsal text.
    dc.SetCurrentStaff(ShotStaffKey(0));
    dc.SetupDrawingPositionForStaff();
    DrawNotes(dc, {{600, kMiddle}, {1200, kMiddle + 0x200}, {1800, kTop}, {2400, kMiddle + 0x100}});
    dc.DrawBeam(2, 1800, 0x300, 720, 0, kWidth, kTop + 0xC00, true, false);
    const CPoint slur[4] = {CPoint(3000, kTop + 0x400), CPoint(3600, kTop + 0xC00), CPoint(5000, kTop + 0xC00),
                            CPoint(5600, kTop + 0x400)};
    dc.DrawArc(slur, 0, kWidth);
    dc.DrawTuplet(3000, kTop + 0x1000, 0, kWidth, 5600, kTop + 0x1000, CString("3"), 0, false, false);
    dc.DrawTrill(true, 6400, 6400, 9000, 9000, kTop + 0xA00, 0);
    dc.DrawAll8(true, 9400, 9400, kWidth, 14000, false, kTop + 0xA00);
    DrawNotes(dc, {{11200, kMiddle - 0x100}});
    const CPoint tie[4] = {CPoint(11300, kBottom + 0x100), CPoint(11800, kBottom - 0x300),
                           CPoint(12800, kBottom - 0x300), CPoint(13300, kBottom + 0x100)};
    dc.DrawArc(tie, 0, kWidth);
    CTextData rehearsal(U"A", CETextStyleMgr::kRehearsalStyle);
    dc.DrawTextData(100, kTop + 0x1800, rehearsal);
    dc.DrawDynaSymbol(600, kBottom - 0x800, 7);
    dc.DrawHarpin(1600, 1600, 5000, 5000, true, kBottom - 0x700, kBottom - 0xB00);
    dc.DrawLyricSyllabe(3000, kBottom - 0x1400, 0, 1, CString("Ky"));
    dc.DrawLyricSyllabe(4400, kBottom - 0x1400, 0, 1, CString("-"));
    dc.DrawLyricSyllabe(6000, kBottom - 0x1400, 0, 1, CString("rie"));
    dc.DrawLyricUnderline(6500, 9000, kBottom - 0x1400, 0, 1, CString("_"), false);
    dc.RestoreColor();

    // The lower staff: the tie's second piece from before its start, a crescendo continuing from
    // the line above with its dashes, the rest of the octave line, a pedal line and a chord.
    dc.SetCurrentStaff(ShotStaffKey(1));
    dc.SetupDrawingPositionForStaff();
    dc.SetDefaultColor(CScoreDC::kColorCurrentStaff, -1);
    const CPoint tie2[4] = {CPoint(-700, kBottom + 0x100), CPoint(-200, kBottom - 0x300), CPoint(800, kBottom - 0x300),
                            CPoint(1300, kBottom + 0x100)};
    dc.DrawArc(tie2, 0, kWidth);
    DrawNotes(dc, {{1200, kMiddle - 0x100}});
    dc.DrawCresc(-4000, kBottom - 0x900, true, CScoreDC::kColorCurrentStaff, true, -4000, 0, 6000, 6000);
    dc.DrawDynaSymbol(6400, kBottom - 0x900, 9);
    dc.DrawLongPedalMultiV(200, 200, 11000, 11000, kBottom - 0x1200, kBottom - 0xE00, {3000, 7000});
    CGuitarChunkData chord;
    chord.layout = 0;
    chord.strings[0] = 0x20;
    chord.strings[1] = 0x13;
    chord.strings[2] = 0x12;
    chord.strings[3] = 0x10;
    chord.strings[4] = 0x11;
    chord.strings[5] = 0x10;
    chord.position = 3;
    tagLOGFONTA font{};
    font.lfHeight = -12;
    std::strcpy(font.lfFaceName, "Liberation Sans");
    CGuitarChordChunkDrawer drawer(&chord, CString("C"), font, 0);
    drawer.SetUnit(CGuitarChordChunkDrawer::kUnitPage);
    dc.DrawGuitarChord(9000, kTop + 0x1400, 40, &drawer, CScoreDC::kColorCurrentStaff, 0);
    dc.RestoreColor();
    dc.EndPainting();
    EXPECT_TRUE(canvas.Image().save(strPath, "PNG"));
}

} // namespace
} // namespace vq
