// A contact sheet of the notation face: every glyph on a staff, drawn at the offsets the drawing
// core uses for it, with its index and code. Written only when VQ_SCREENSHOT names a file:
//   VQ_SCREENSHOT=/tmp/dravik.png build/release/Tests/vq_score_tests --gtest_filter='DravikSheet*'

#include "Mac/MacMFC/GDI/Brush.h"
#include "Score/Drawing/DravikFont.h"
#include "Support/DravikFace.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <string>

namespace vq {
namespace {

// One staff space in pixels; the cell sizes and glyph offsets below are integer expressions of it.
// At 20 a cell measures 140 by 270 pixels.
constexpr int M = 20;
constexpr int kColumns = 16;
constexpr int kCellWidth = 7 * M;
constexpr int kCellHeight = 27 * M / 2;
constexpr int kStem = 2; // pixels, about the stem thickness at this size

// Draws one cell of the sheet. It keeps a reference to the canvas, so the canvas must outlive it.
class SheetCell
{
public:
    // The staff starts 90 pixels below the cell's top, leaving 100 under its bottom line for low
    // glyphs and the label. Cell 17, at (140, 270), gets x 180, top 360, mid 400 and bottom 440.
    SheetCell(test::DravikCanvas& canvas, int nLeft, int nTop)
        : m_canvas(canvas), x(nLeft + 2 * M), top(nTop + 9 * M / 2), mid(top + 2 * M), bottom(top + 4 * M)
    {}

    // nX is the left edge, centre or right edge of the glyph, as nAlign says; the default is
    // left-aligned on the baseline.
    void Glyph(int nX, int nY, int nIndex, uint32_t nAlign = TA_BASELINE)
    {
        m_canvas.DrawGlyph(nX, nY, nIndex, nAlign);
    }
    // nX is the stem's left edge, and the two ends may come in either order.
    void Stem(int nX, int nY0, int nY1)
    {
        m_canvas.DC().FillSolidRect(nX, std::min(nY0, nY1), kStem, std::abs(nY1 - nY0), RGB(0, 0, 0));
    }

    // Where the primitives of the notation font cache put glyph nIndex.
    void Draw(int nIndex)
    {
        // Puts a head's baseline 11 pixels below the line it is centred on: 21 / 2 gives 10, plus
        // 1.
        const int nHead = (M + 1) / 2 + 1;
        if (nIndex <= 9) {
            Glyph(x + M, mid, nIndex, TA_CENTER | TA_BASELINE);
            Glyph(x + M, mid + 2 * M, nIndex, TA_CENTER | TA_BASELINE);
        } else if (nIndex == 10 || nIndex == 11) {
            Glyph(x - M / 4, mid + nHead + (nIndex == 10 ? (M + 2) / 4 : 0), nIndex);
        } else if (nIndex == 12 || nIndex == 13 || (nIndex >= 139 && nIndex <= 143)) {
            Glyph(x, mid + nHead, nIndex);
            // The second copy is right-aligned, so it ends at x + 3 * M instead of starting there.
            Glyph(x + 3 * M, top + nHead, nIndex, TA_RIGHT | TA_BASELINE);
        } else if (nIndex >= 14 && nIndex <= 18) {
            // An up flag's baseline lies three spaces below the stem's free end at top - M, which
            // brings it to mid.
            Stem(x, top - M, mid + M);
            Glyph(x, top - M + 3 * M, nIndex);
        } else if (nIndex >= 19 && nIndex <= 23) {
            Stem(x, top, bottom + M);
            Glyph(x, bottom + M + M / 2, nIndex);
        } else if (nIndex >= 24 && nIndex <= 29) {
            // The remainder picks the line: 24 and 27 go one space below the middle, 25 and 28 one
            // above, 26 and 29 on it.
            const int nLine[] = {M, -M, 0};
            Glyph(x, mid + nLine[(nIndex - 24) % 3], nIndex);
        } else if (nIndex >= 31 && nIndex <= 40) {
            Glyph(x + M, mid, nIndex, TA_CENTER | TA_BASELINE);
        } else if (nIndex >= 95 && nIndex <= 104) {
            Glyph(x + M, mid, nIndex, TA_CENTER | TA_BASELINE);
        } else if (nIndex == 41 || nIndex == 42) {
            Glyph(x + M, mid + M, nIndex, TA_CENTER | TA_BASELINE);
        } else if (nIndex >= 43 && nIndex <= 51) {
            // d runs from 1 to 9. Glyph 44 gives 2 and is raised a space, 46 gives 4 and drops 30
            // pixels, while 43 and 45 stay on the middle line.
            const int d = nIndex - 42;
            const int dy = d == 2                                   ? -M
                           : (d == 4 || d == 6 || d == 7 || d == 8) ? M + M / 2
                           : d == 5                                 ? M
                           : d == 9                                 ? 2 * M
                                                                    : 0;
            Glyph(x, mid + dy, nIndex);
        } else if (nIndex == 52) {
            Glyph(x + M, mid - M / 2 + M / 3, nIndex, TA_CENTER | TA_BASELINE);
        } else if (nIndex == 55 || nIndex == 69) {
            // Tested before the next branch, whose range 53 to 58 also holds 55; in the other
            // order 55 would be drawn above the staff.
            Glyph(x + M, bottom + M, nIndex, TA_CENTER | TA_BASELINE);
        } else if ((nIndex >= 53 && nIndex <= 58) || nIndex == 68 || (nIndex >= 120 && nIndex <= 122)) {
            Glyph(x + M, top - M, nIndex, TA_CENTER | TA_BASELINE);
        } else if (nIndex == 67 || nIndex == 117) {
            // In the larger font of the coda and segno slot.
            CFont large;
            // The negative height asks for the em size, not the cell height: 20 * 576 / 75 is 153
            // pixels after truncation.
            large.CreateFont(-(M * 576 / 75), 0, 0, 0, 0, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, kDravikFamily);
            CFont* pOld = m_canvas.DC().SelectObject(&large);
            Glyph(x + M, top - M, nIndex, TA_CENTER | TA_BASELINE);
            // The old font goes back before large leaves scope, so the context is not left with a
            // destroyed font and later glyphs return to normal size.
            m_canvas.DC().SelectObject(pOld);
        } else if (nIndex >= 70 && nIndex <= 73) {
            const int y = top - 3 * M / 2;
            Glyph(x - M, y + M / 2, nIndex);
            m_canvas.DrawCodes(x + M, y, std::string(3, static_cast<char>(aszDravik[94])));
        } else if (nIndex >= 74 && nIndex <= 77) {
            const int n = nIndex - 73;
            // Stem up: the strokes start one space below the free end.
            Stem(x, top - M, mid + M);
            // The text top sits at top - 100 for n = 1 and moves down half a space per step, to
            // top - 70 for n = 4. The stem-down copy below does not depend on n.
            Glyph(x, top - M + M - 3 * M - (M / 2) * (5 - n), nIndex, TA_CENTER | TA_TOP);
            // Stem down, one space above its free end.
            Stem(x + 3 * M, mid - M, bottom + M);
            Glyph(x + 3 * M, bottom + M - M + M + M / 2, nIndex, TA_CENTER | TA_BOTTOM);
        } else if (nIndex == 88) {
            Glyph(x, mid + M / 4, nIndex);
        } else if ((nIndex >= 89 && nIndex <= 90) || (nIndex >= 124 && nIndex <= 127)
                   || (nIndex >= 144 && nIndex <= 149)) {
            // From 144 on, odd indexes belong to a down stem and even ones to an up stem; below
            // that, the down ones are named singly.
            const bool bDown = nIndex == 90 || nIndex == 125 || nIndex == 127 || (nIndex >= 144 && nIndex % 2 == 1);
            if (bDown) {
                Stem(x, mid, bottom + M / 2);
                Glyph(x, bottom + M / 2, nIndex);
            } else {
                Stem(x, top - M / 2, mid);
                Glyph(x, top - M / 2, nIndex);
            }
        } else if (nIndex == 91) {
            Glyph(x + 2 * M, mid + M / 2 + M / 4, nIndex, TA_CENTER | TA_BASELINE);
        } else if (nIndex == 92) {
            Glyph(x, top, nIndex);
        } else if (nIndex == 93) {
            Glyph(x, bottom, nIndex);
        } else if (nIndex == 94) {
            // The copies go out as one string, so the font's own advance joins them into an
            // unbroken wave.
            m_canvas.DrawCodes(x - M, top - M, std::string(5, static_cast<char>(aszDravik[94])));
        } else if ((nIndex >= 105 && nIndex <= 114) || (nIndex >= 129 && nIndex <= 138)) {
            Glyph(x, top - 2 * M + M, nIndex);
        } else if (nIndex == 115 || nIndex == 116) {
            Glyph(x, bottom + M + M, nIndex);
        } else if (nIndex == 118) {
            Glyph(x + M, mid, nIndex, TA_CENTER | TA_BASELINE);
        } else if (nIndex == 119) {
            Glyph(x + M, mid, nIndex);
        } else if (nIndex == 123) {
            Glyph(x, top - M, nIndex);
        } else if (nIndex == 128) {
            // The step truncates to 47 pixels, the spacing at which the elements join into a
            // column; the copies climb from the bottom line.
            const int e = static_cast<int>(2.35 * M);
            for (int k = 0; k < 3; ++k)
                Glyph(x + M, bottom - k * e, nIndex, TA_RIGHT | TA_BASELINE);
        } else if (nIndex == 150) {
            Glyph(x + M, mid + 7 * M / 2, nIndex, TA_CENTER | TA_BASELINE);
        } else if (nIndex == 151) {
            Glyph(x + M, top - M, nIndex, TA_CENTER | TA_BASELINE);
        } else {
            Glyph(x, mid, nIndex); // drawn by nothing
        }
    }

    // The tempo mark's note, and for the black one its eighth flag where the mark puts it.
    void DrawMetronome(int nCode)
    {
        const std::string strNote(1, static_cast<char>(nCode));
        const int y = top - M / 2;
        m_canvas.DrawCodes(x, y, strNote);
        if (nCode == kDravikMetronomeBlackNote)
            Glyph(x + m_canvas.Advance(strNote), y - M, 14);
    }

private:
    test::DravikCanvas& m_canvas;

public:
    const int x;
    // Must stay declared before mid and bottom: members are initialised in declaration order, and
    // both are computed from top.
    const int top;
    const int mid;
    const int bottom;
};

// Asserts only that the image was saved; the placement itself is there to be judged by eye.
TEST(DravikSheet, WritesEveryGlyphOnAStaff)
{
    const QString strPath = qEnvironmentVariable("VQ_SCREENSHOT");
    if (strPath.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";

    // The two extra cells hold the metronome notes, whose codes are not in the table. Rows round
    // up: 154 cells give (154 + 15) / 16 = 10, the last row part filled.
    constexpr int nCells = kDravikGlyphCount + 2;
    constexpr int nRows = (nCells + kColumns - 1) / kColumns;
    test::DravikCanvas canvas(M, kColumns * kCellWidth, nRows * kCellHeight);
    CFont label;
    label.CreateFont(-13, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");

    for (int nCell = 0; nCell < nCells; ++nCell) {
        // Cells fill row by row: cell 17 has remainder 1 and quotient 1, so it starts at (140,
        // 270).
        const int nLeft = nCell % kColumns * kCellWidth;
        const int nTop = nCell / kColumns * kCellHeight;
        SheetCell cell(canvas, nLeft, nTop);
        canvas.DrawStaff(nLeft + 4, nLeft + kCellWidth - 4, cell.top);
        const int nCode = nCell < kDravikGlyphCount
                              ? aszDravik[nCell]
                              : (nCell == kDravikGlyphCount ? kDravikMetronomeBlackNote : kDravikMetronomeHollowNote);
        // Past the table nCell is no glyph index, so these cells are drawn by code and labelled
        // with a dash.
        if (nCell < kDravikGlyphCount)
            cell.Draw(nCell);
        else
            cell.DrawMetronome(nCode);

        // Selected only after the glyph is drawn, and swapped back below, because the next cell
        // needs the notation font again.
        CFont* pOld = canvas.DC().SelectObject(&label);
        canvas.DC().SetTextColor(RGB(200, 0, 0));
        const std::string strIndex = nCell < kDravikGlyphCount ? std::to_string(nCell) : "-";
        // The code is two hex digits padded with zero; toUpper turns 2b into 2B.
        const QString strLabel = QStringLiteral("%1  %2")
                                     .arg(QString::fromStdString(strIndex))
                                     .arg(nCode, 2, 16, QLatin1Char('0'))
                                     .toUpper();
        canvas.DC().SetTextAlign(TA_BASELINE);
        // TextOut takes a length in bytes, so it is measured on the UTF-8 form.
        canvas.DC().TextOut(nLeft + 6, nTop + kCellHeight - 6, strLabel.toUtf8().constData(),
                            static_cast<int>(strLabel.toUtf8().size()));
        canvas.DC().SetTextColor(RGB(0, 0, 0));
        canvas.DC().SelectObject(pOld);
        // Only the top and left edges are ruled; the neighbouring cells' lines close the other
        // two.
        canvas.DC().FillSolidRect(nLeft, nTop, kCellWidth, 1, RGB(220, 220, 255));
        canvas.DC().FillSolidRect(nLeft, nTop, 1, kCellHeight, RGB(220, 220, 255));
    }
    // The image format follows the suffix of the path, so a name with an unknown suffix or an
    // unwritable place fails here.
    ASSERT_TRUE(canvas.Image().save(strPath)) << strPath.toStdString();
}

} // namespace
} // namespace vq
