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

// Lengths below are given for a staff of line distance 200 and scaled to a real one of 600.
constexpr int32_t kScale = 3;
constexpr int32_t kLine = 200 * kScale;
constexpr int32_t kWidth = 12000 * kScale;

constexpr int32_t S(int32_t v)
{
    return v * kScale;
}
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
        dc.DrawNoteHead(X, dc.GetScaledPosForPitchEx(pitch), 0, false, false, 0);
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
    dc.SetZoom(5.0 / kScale);
    dc.BeginCalculations(CScoreDC::kOnePage);
    dc.CalculatePage(0, S(15000), S(11000), S(800), S(800), S(800), S(800), 0, 0, false);
    dc.CalculateStaff(0, ShotStaffKey(0), S(1600), S(3600), kLine, S(1400), 2, true, true, true, false, false, 0,
                      0x8008, 0x8000);
    dc.CalculateStaff(1, ShotStaffKey(1), S(1600), S(1400), kLine, S(2400), 2, true, true, false, true, false, 0,
                      0x8008, 0x8000);
    dc.FinishCalculations();
    dc.BeginPainting(&canvas.DC(), false, false);
    dc.PageRectangle(0, false);
    dc.DrawTitle(CString("Sonatina"), S(1400));
    dc.DrawComposer(CString("A. Composer"), S(1900));
    DrawStaff(dc, 1);
    DrawStaff(dc, 0);
    dc.SetCurrentStaff(ShotStaffKey(0));
    dc.DrawBrace(0, 1, 0);
    dc.DrawGrandStaff(0, 1, 1);
    dc.DrawStaffName(CString("Violin"), S(100), false);
    dc.SetCurrentStaff(ShotStaffKey(1));
    dc.DrawStaffName(CString("Vc."), S(100), true);

    // The upper staff: beamed notes, a slur, a tuplet, a trill, an octave line, the tie's first
    // piece and a rehearsal text.
    dc.SetCurrentStaff(ShotStaffKey(0));
    dc.SetupDrawingPositionForStaff();
    DrawNotes(dc, {{S(600), kMiddle}, {S(1200), kMiddle + 0x200}, {S(1800), kTop}, {S(2400), kMiddle + 0x100}});
    dc.DrawBeam(2, S(1800), 0x300, S(720), 0, kWidth, kTop + 0x500, true, false);
    const CPoint slur[4] = {CPoint(S(3000), kTop + 0x400), CPoint(S(3600), kTop + 0xC00), CPoint(S(5000), kTop + 0xC00),
                            CPoint(S(5600), kTop + 0x400)};
    dc.DrawArc(slur, 0, kWidth);
    dc.DrawTuplet(S(3000), kTop + 0x1000, 0, kWidth, S(5600), kTop + 0x1000, CString("3"), 0, false, false);
    dc.DrawTrill(true, S(6400), S(6400), S(9000), S(9000), kTop + 0xA00, 0);
    dc.DrawAll8(true, S(9400), S(9400), kWidth, S(14000), false, kTop + 0xA00);
    DrawNotes(dc, {{S(11200), kMiddle - 0x100}});
    const CPoint tie[4] = {CPoint(S(11300), kMiddle - 0x300), CPoint(S(11800), kMiddle - 0x700),
                           CPoint(S(12800), kMiddle - 0x700), CPoint(S(13300), kMiddle - 0x300)};
    dc.DrawArc(tie, 0, kWidth);
    CTextData rehearsal(U"A", CETextStyleMgr::kRehearsalStyle);
    dc.DrawTextData(S(100), kTop + 0x1800, rehearsal);
    dc.DrawDynaSymbol(S(600), kBottom - 0x800, 7);
    dc.DrawHarpin(S(1600), S(1600), S(5000), S(5000), true, kBottom - 0x700, kBottom - 0xB00);
    dc.DrawLyricSyllabe(S(3000), kBottom - 0x1400, 0, 1, CString("Ky"));
    dc.DrawLyricSyllabe(S(4400), kBottom - 0x1400, 0, 1, CString("-"));
    dc.DrawLyricSyllabe(S(6000), kBottom - 0x1400, 0, 1, CString("rie"));
    dc.DrawLyricUnderline(S(6500), S(9000), kBottom - 0x1400, 0, 1, CString("_"), false);
    dc.RestoreColor();

    // The lower staff: the tie's second piece from before its start, a crescendo continuing from
    // the line above with its dashes, the rest of the octave line, a pedal line and a chord.
    dc.SetCurrentStaff(ShotStaffKey(1));
    dc.SetupDrawingPositionForStaff();
    dc.SetDefaultColor(CScoreDC::kColorCurrentStaff, -1);
    const CPoint tie2[4] = {CPoint(S(-700), kBottom + 0x100), CPoint(S(-200), kBottom - 0x300),
                            CPoint(S(800), kBottom - 0x300), CPoint(S(1300), kMiddle - 0x300)};
    dc.DrawArc(tie2, 0, kWidth);
    DrawNotes(dc, {{S(1200), kMiddle - 0x100}});
    dc.DrawCresc(S(-4000), kBottom - 0x900, true, CScoreDC::kColorCurrentStaff, true, S(-4000), 0, S(6000), S(6000));
    dc.DrawDynaSymbol(S(6400), kBottom - 0x900, 9);
    dc.DrawLongPedalMultiV(S(200), S(200), S(11000), S(11000), kBottom - 0x1200, kBottom - 0xE00, {S(3000), S(7000)});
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
    dc.DrawGuitarChord(S(9000), kTop + 0x1400, 120, &drawer, CScoreDC::kColorCurrentStaff, 0);
    dc.RestoreColor();
    dc.EndPainting();
    EXPECT_TRUE(canvas.Image().save(strPath, "PNG"));
}

} // namespace
} // namespace vq
