// A picture for review: small pages placed in the five view modes with their paper, shadow,
// margins and page numbers, and every glyph primitive on staves at music sizes 8 and 20.

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Score/Drawing/ScoreDC.h"
#include "Support/DravikFace.h"
#include "Support/PaintCanvas.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <functional>
#include <vector>

namespace vq {
namespace {

using test::PaintCanvas;

// Three pages of a layout in one view mode, at zoom 0.5, the second one ending its row.
QImage PagesInMode(int nMode)
{
    // Large enough for three pages of 105 x 148.5 pixels in a row or a column. Side by side they
    // end at 18 + 3 x 105 + 2 x 6.855, about 347, and one under the other at 18 + 3 x 148.5 + 2 x
    // 6.855, about 477.
    PaintCanvas canvas(400, 520);
    CScoreDC dc;
    dc.SetZoom(0.5);
    dc.BeginCalculations(nMode);
    for (int page = 0; page < 3; ++page)
        dc.CalculatePage(page, 21000, 29700, 2000, 2000, 2000, 2000, 0, 0, page == 1);
    // The pass is closed before painting starts, as the drawing calls look up the pages it has
    // placed.
    dc.FinishCalculations();
    dc.BeginPainting(&canvas.DC(), false, false);
    // Mode 4 shows one page at a time: draw the last one only.
    for (int page = nMode == CScoreDC::kOnePage ? 2 : 0; page < 3; ++page) {
        // The third page gets the paper of a scanned page, so both kinds of paper appear in the
        // picture.
        dc.PageRectangle(page, page == 2);
        dc.DrawMargins(page);
        // page - 1 runs through -1, 0 and 1, which puts the numbers 1, 2 and 3 at the left, in the
        // centre and at the right.
        dc.DrawPageNumber(page, false, 1000, 2000, 2000, page - 1, page + 1);
    }
    dc.EndPainting();
    // A deep copy, because the canvas that owns the pixels is destroyed on return.
    return canvas.Image().copy();
}

using Primitive = std::function<void(CDravikFont&, int x, int y)>;

// Each entry draws one glyph for a staff whose top line is at y. Offsets are multiples of the
// music size, so one list serves both sizes: 2 * GetMusicSize() is the middle line, 16 pixels down
// at size 8 and 40 at size 20. The order of the list is the order from left to right in the
// picture.
std::vector<Primitive> Primitives()
{
    return {
        [](CDravikFont& f, int x, int y) { f.DrawClef(1, false, x, y + 3 * f.GetMusicSize()); },
        [](CDravikFont& f, int x, int y) { f.DrawClef(2, false, x, y + f.GetMusicSize()); },
        [](CDravikFont& f, int x, int y) { f.DrawClef(4, true, x, y + 2 * f.GetMusicSize()); },
        [](CDravikFont& f, int x, int y) { f.DrawClef(10, false, x - f.GetMusicSize(), y + 2 * f.GetMusicSize()); },
        [](CDravikFont& f, int x, int y) { f.DrawClef(10, true, x - f.GetMusicSize(), y + 2 * f.GetMusicSize()); },
        [](CDravikFont& f, int x, int y) { f.DrawClef(11, false, x - f.GetMusicSize(), y); },
        [](CDravikFont& f, int x, int y) { f.DrawTimeSignature(x, y + f.GetMusicSize(), 3, 4); },
        [](CDravikFont& f, int x, int y) { f.DrawTimeSignature(x, y, 4, 0); },
        [](CDravikFont& f, int x, int y) { f.DrawTimeSignature(x, y, 2, 0); },
        [](CDravikFont& f, int x, int y) { f.DrawAccidental(x, y + 2 * f.GetMusicSize(), 0x80, false); },
        [](CDravikFont& f, int x, int y) { f.DrawAccidental(x, y + 2 * f.GetMusicSize(), 0x20, false); },
        [](CDravikFont& f, int x, int y) { f.DrawGraceAccidental(x, y + 2 * f.GetMusicSize(), 0x08, false); },
        [](CDravikFont& f, int x, int y) { f.DrawNoteHead(x, y + f.GetMusicSize(), 0, false, false, 0); },
        [](CDravikFont& f, int x, int y) { f.DrawNoteHead(x, y + f.GetMusicSize(), 0, false, true, 0); },
        [](CDravikFont& f, int x, int y) { f.DrawNoteHead(x, y + f.GetMusicSize(), 2, false, false, 0); },
        [](CDravikFont& f, int x, int y) { f.DrawGraceNoteHead(x, y + f.GetMusicSize(), false, 0); },
        [](CDravikFont& f, int x, int y) { f.DrawWholeNote(x, y + f.GetMusicSize(), 2, false); },
        [](CDravikFont& f, int x, int y) { f.DrawWholeNote(x, y + f.GetMusicSize(), 1, false); },
        [](CDravikFont& f, int x, int y) { f.DrawNoteFlag(x, y - 2 * f.GetMusicSize(), 2, false); },
        [](CDravikFont& f, int x, int y) { f.DrawNoteFlag(x, y + 4 * f.GetMusicSize(), 3, true); },
        [](CDravikFont& f, int x, int y) { f.DrawGraceAcciaccaturaFlag(x, y, 1, false); },
        [](CDravikFont& f, int x, int y) { f.DrawGraceAppoggiaturaFlag(x, y, 2, false); },
        [](CDravikFont& f, int x, int y) { f.DrawTremolo(x, y + 6 * f.GetMusicSize(), 3, false); },
        [](CDravikFont& f, int x, int y) { f.DrawDot(x, y + f.GetMusicSize() + f.GetMusicSize() / 2); },
        [](CDravikFont& f, int x, int y) { f.DrawRest(x, y, 2); },
        [](CDravikFont& f, int x, int y) { f.DrawRest(x, y, 3); },
        [](CDravikFont& f, int x, int y) { f.DrawRest(x, y, 4); },
        [](CDravikFont& f, int x, int y) { f.DrawRest(x, y, 5); },
        [](CDravikFont& f, int x, int y) { f.DrawRest(x, y, 7); },
        [](CDravikFont& f, int x, int y) { f.DrawArticulationSign(x, y - f.GetMusicSize(), 3, true); },
        [](CDravikFont& f, int x, int y) { f.DrawArticulationSign(x, y - f.GetMusicSize(), 6, true); },
        [](CDravikFont& f, int x, int y) { f.DrawArticulationSign(x, y - f.GetMusicSize(), 7, true); },
        [](CDravikFont& f, int x, int y) { f.DrawArticulationSign(x, y - f.GetMusicSize(), 9, true); },
        [](CDravikFont& f, int x, int y) { f.DrawTrillSymbol(x, y - 2 * f.GetMusicSize(), 0x80); },
        [](CDravikFont& f, int x, int y) { f.DrawTrillWave(x, y - 2 * f.GetMusicSize(), 3 * f.GetMusicSize()); },
        [](CDravikFont& f, int x, int y) { f.DrawBreathSymbol(x, y - f.GetMusicSize()); },
        [](CDravikFont& f, int x, int y) { f.DrawPedalSymbol(x, y + 4 * f.GetMusicSize(), 0); },
        [](CDravikFont& f, int x, int y) { f.DrawRepeatLastMeasureSymbol(x, y + 2 * f.GetMusicSize()); },
        [](CDravikFont& f, int x, int y) { f.DrawMultiMeasureRestSymbol(x, y + f.GetMusicSize()); },
        [](CDravikFont& f, int x, int y) { f.DrawCoda(x, y - f.GetMusicSize()); },
        [](CDravikFont& f, int x, int y) { f.DrawSegno(x, y - f.GetMusicSize()); },
        [](CDravikFont& f, int x, int y) { f.DrawProgramChangeSign(x, y - f.GetMusicSize(), true); },
        [](CDravikFont& f, int x, int y) { f.DrawArpeggio(x, y, y + 4 * f.GetMusicSize(), true); },
        [](CDravikFont& f, int x, int y) { f.DrawDynaSymbol(x, y + 5 * f.GetMusicSize(), 7); },
        [](CDravikFont& f, int x, int y) { f.DrawTempoMark(x, y - 2 * f.GetMusicSize(), 4, 1, 96); },
        [](CDravikFont& f, int x, int y) { f.DrawTempoMark(x, y - 2 * f.GetMusicSize(), 2, 0, 40); },
    };
}

// Every primitive along a staff of music size M.
QImage PrimitivesOnAStaff(int M)
{
    const std::vector<Primitive> primitives = Primitives();
    const int step = 3 * M;
    // One slot per primitive plus an empty one at either end, so the width grows with the list.
    // The 46 entries at size 8 need 46 x 24 + 2 x 24 = 1152 pixels.
    PaintCanvas canvas(static_cast<int>(primitives.size()) * step + 2 * step, 10 * M);
    CDC& dc = canvas.DC();
    // Leaves four line distances above the staff for signs such as tempo marks and two below it.
    // At size 8 the lines are at 32, 40, 48, 56 and 64 of 80 rows.
    const int top = 4 * M;
    for (int line = 0; line < 5; ++line)
        dc.FillSolidRect(0, top + line * M, canvas.Image().width(), 1, RGB(150, 150, 150));
    CDravikFont font;
    font.Use(&dc, M, M, 2.0);
    dc.SetTextColor(RGB(0, 0, 0));
    // Starting one slot in keeps room on the left for the entries that draw from x minus one music
    // size.
    int x = step;
    for (const Primitive& primitive : primitives) {
        // Set up again before every primitive, so that each starts from the same size and zoom
        // whatever the one before it did to the font.
        font.Use(&dc, M, M, 2.0);
        primitive(font, x, top);
        x += step;
    }
    return canvas.Image().copy();
}

// Draws a sheet to be looked at: the five view modes in a grid of three columns, then the staff at
// both sizes. The only thing it checks is that the picture could be saved.
TEST(ScoreDCScreenshot, PagesInEveryViewModeAndEveryPrimitiveOnStaves)
{
    // Without a path the test skips before it loads the face or draws anything, so an ordinary run
    // costs nothing.
    const QString strPath = test::ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    test::LoadDravikFace();
    std::vector<QImage> parts;
    for (int mode = 0; mode <= 4; ++mode)
        parts.push_back(PagesInMode(mode));
    const QImage small = PrimitivesOnAStaff(8);
    const QImage large = PrimitivesOnAStaff(20);
    int width = std::max(small.width(), large.width());
    // The sheet is as wide as its widest part: 3 x 400 = 1200 for the grid against 48 x 60 = 2880
    // for the large staff.
    width = std::max(width, 3 * parts.front().width());
    // Five pictures in three columns fill two rows. This is a fixed 2, so more than six pictures
    // would run into the staves below.
    const int pagesHeight = 2 * parts.front().height();
    QImage sheet(width, pagesHeight + small.height() + large.height(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the parts do not cover the whole sheet.
    sheet.fill(Qt::white);
    {
        // The block ends the painter before the sheet is saved.
        QPainter painter(&sheet);
        for (size_t i = 0; i < parts.size(); ++i) {
            // Index 4, the last mode, gives column 1 and row 1.
            const int column = static_cast<int>(i % 3);
            const int row = static_cast<int>(i / 3);
            painter.drawImage(column * parts[i].width(), row * parts[i].height(), parts[i]);
            // Drawn after its picture, which would otherwise cover the label.
            painter.drawText(column * parts[i].width() + 4, row * parts[i].height() + 14, QString("mode %1").arg(i));
        }
        painter.drawImage(0, pagesHeight, small);
        painter.drawImage(0, pagesHeight + small.height(), large);
    }
    // save returns false when the file cannot be written, for example into a folder that does not
    // exist.
    EXPECT_TRUE(sheet.save(strPath, "PNG"));
}

} // namespace
} // namespace vq
