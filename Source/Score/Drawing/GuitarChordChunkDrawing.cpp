// The guitar chord drawer on a device: the fret diagram, the string marks, barré arcs, the
// first-fret indication and the chord name. Every pen, brush and font chosen is put back before
// a drawing step returns.

#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Score/Drawing/DravikFont.h"
#include "Score/Drawing/EFontStack.h"
#include "Score/Drawing/GuitarChordChunkDrawer.h"
#include "Score/Symbols/Guitar/GuitarChunkData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vq {

namespace {

// Draws a chord diagram in steps that share the members set by Draw: the lengths, the grid's left
// and top, the counts and the colours. Draw must therefore set them before a step runs, and the
// two Mid forms just shift their point and hand over to it. The grid comes first, then the marks
// and barrés string by string, the first-fret text, and the name last.
constexpr uint32_t kWhite = 0xFFFFFF;
// A string's word holds the fret in bits 0 to 3, the mark kind in bits 4 and 5, the barré flag in
// bit 7, the barré's fret in bits 8 to 11 and its last string in bits 12 to 15. On string 0,
// 0x5191 means a dot at fret 1 and a barré at fret 1 up to string 5.
constexpr uint16_t kMarkKindMask = 0x30;
constexpr int kMarkKindShift = 4;
constexpr int kMarkPlayed = 1;
constexpr int kMarkMuted = 2;
constexpr uint16_t kBarreBit = 0x80;
// Wider than this a barré on the open strings also rises with its width.
constexpr int kFlatBarreWidth = 96;

// A pen and a brush chosen for one drawing step, put back when it ends.
class CSelectedTools
{
public:
    CSelectedTools(CDC& dc, int nPenWidth, uint32_t nPenColor, uint32_t nBrushColor)
        : m_dc(dc), m_pen(PS_SOLID, nPenWidth, nPenColor), m_brush(nBrushColor)
    {
        m_pOldPen = m_dc.SelectObject(&m_pen);
        m_pOldBrush = m_dc.SelectObject(&m_brush);
    }
    ~CSelectedTools()
    {
        // This body runs before the pen and brush members are destroyed, so neither is still
        // selected in the device when it goes.
        m_dc.SelectObject(m_pOldBrush);
        m_dc.SelectObject(m_pOldPen);
    }
    CSelectedTools(const CSelectedTools&) = delete;
    CSelectedTools& operator=(const CSelectedTools&) = delete;

private:
    CDC& m_dc;
    CPen m_pen;
    CBrush m_brush;
    CPen* m_pOldPen = nullptr;
    CBrush* m_pOldBrush = nullptr;
};

} // namespace

void CGuitarChordChunkDrawer::Draw(CDC* pDC, int x, int y, int nSize, double fScale, std::vector<int>* pStringX,
                                   std::vector<int>* pLineY, uint32_t nGridColor, uint32_t nMarkColor,
                                   unsigned int nFlags, int nMode)
{
    Draw(pDC, nullptr, x, y, nSize, fScale, pStringX, pLineY, nGridColor, nMarkColor, nFlags, nMode);
}

void CGuitarChordChunkDrawer::Draw(CDC* pDC, CDravikFont* pFontCache, int x, int y, int nSize, double fScale,
                                   std::vector<int>* pStringX, std::vector<int>* pLineY, uint32_t nGridColor,
                                   uint32_t nMarkColor, unsigned int nFlags, int nMode)
{
    if (!pDC || !m_pData)
        return;
    m_pDC = pDC;
    m_lengths = GetLengths(fScale, nSize);
    m_nGridColor = nGridColor;
    m_nMarkColor = nMarkColor;
    // The order decides when several flags are set: selected or highlighted wins over black, and
    // black over full strength. Flags 0x88 give black.
    if (nFlags & (kSelected | kHighlighted))
        m_nNameColor = nGridColor;
    else if (nFlags & kBlack)
        m_nNameColor = 0;
    else if (nFlags & kFullStrength)
        m_nNameColor = m_nLabelColor;
    else
        m_nNameColor = nGridColor;
    // Unset counts take their defaults for this drawing only: a paint never changes the chord's
    // record, which a later save would write without an undo step.
    m_nStrings = m_pData->GetStringCount() != 0 ? m_pData->GetStringCount() : kDefaultStrings;
    m_nLines = m_pData->GetFretLines() != 0 ? m_pData->GetFretLines() : kDefaultLines;
    const int sx = m_lengths.stringSpacing;
    m_nLeft = x - static_cast<int>(sx * (m_nStrings - 1) * 0.5);
    m_nTop = y - (m_nLines - 1) * m_lengths.fretSpacing;
    // The name alone (mode 2) skips this block, so the caller's two vectors are then left as they
    // were.
    if (nMode == 0 || nMode == 1) {
        DrawGuitarChordGrid(pStringX, pLineY);
        for (int i = 0; i < m_nStrings; ++i) {
            const uint16_t word = m_pData->strings[i];
            const int kind = (word & kMarkKindMask) >> kMarkKindShift;
            const int fret = word & 0x0f;
            // A fret beyond the last line is dropped rather than drawn below the grid. Kind 0
            // means no mark, and kind 3 draws nothing either.
            if (kind != 0 && fret < m_nLines) {
                if (kind == kMarkMuted)
                    DrawGuchX(i);
                else if (kind == kMarkPlayed && fret > 0)
                    DrawGuchOFilled(i, fret);
                else if (kind == kMarkPlayed)
                    DrawGuchO(i);
            }
            const int barreFret = (word >> 8) & 0x0f;
            // Tested apart from the mark, so one string can carry a dot and also start a barré.
            if ((word & kBarreBit) && barreFret < m_nLines)
                DrawArc(i, word >> 12, barreFret);
        }
        DrawFretShift();
    }
    if (nMode == 0)
        DrawChordName(pFontCache, false, true);
    else if (nMode == 2)
        DrawChordName(pFontCache, true, false);
}

// Works from its arguments and the record, not from the members, because the Mid forms call it
// before Draw has set those. Its defaults must match the ones Draw uses, or the centring would be
// off.
std::pair<int, int> CGuitarChordChunkDrawer::DiagramSize(int nSize, double fScale) const
{
    const Lengths lengths = GetLengths(fScale, nSize);
    const int strings = m_pData && m_pData->GetStringCount() ? m_pData->GetStringCount() : kDefaultStrings;
    const int lines = m_pData && m_pData->GetFretLines() ? m_pData->GetFretLines() : kDefaultLines;
    return {(strings - 1) * lengths.stringSpacing, (lines - 1) * lengths.fretSpacing};
}

void CGuitarChordChunkDrawer::DrawMid(CDC* pDC, int x, int y, int nSize, double fScale, std::vector<int>* pStringX,
                                      std::vector<int>* pLineY, uint32_t nGridColor, uint32_t nMarkColor,
                                      unsigned int nFlags)
{
    const int height = DiagramSize(nSize, fScale).second;
    Draw(pDC, x, y + height / 2, nSize, fScale, pStringX, pLineY, nGridColor, nMarkColor, nFlags, 0);
}

void CGuitarChordChunkDrawer::DrawMidY(CDC* pDC, int x, int y, int nSize, double fScale, std::vector<int>* pStringX,
                                       std::vector<int>* pLineY, uint32_t nGridColor, uint32_t nMarkColor,
                                       unsigned int nFlags)
{
    const auto [width, height] = DiagramSize(nSize, fScale);
    // Draw takes off half the width again, which brings the left string back to x: a width of 35
    // adds 17 here and loses 17 there.
    Draw(pDC, x + width / 2, y + height / 2, nSize, fScale, pStringX, pLineY, nGridColor, nMarkColor, nFlags, 0);
}

// Callers ask for the thin line by passing equal coordinates when the thickness is below 2. The
// pen and brush must already be selected.
void CGuitarChordChunkDrawer::DrawBar(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 || y1 == y2) {
        m_pDC->MoveTo(x1, y1);
        m_pDC->LineTo(x2, y2);
    } else {
        m_pDC->Rectangle(x1, y1, x2, y2);
    }
}

void CGuitarChordChunkDrawer::DrawGuitarChordGrid(std::vector<int>* pStringX, std::vector<int>* pLineY)
{
    const CSelectedTools tools(*m_pDC, 1, m_nGridColor, m_nGridColor);
    const int sx = m_lengths.stringSpacing;
    const int fy = m_lengths.fretSpacing;
    const int lw = m_lengths.line;
    // The added line width makes the horizontal bars reach the outer edge of the last string's
    // bar.
    const int right = m_nLeft + (m_nStrings - 1) * sx + lw;
    const int nut = m_lengths.nut;
    // The nut and the fret lines grow upwards from their y and the strings to the right from their
    // x, so the values handed to the vectors are the lower and left edges. A top of 68 with
    // spacing 8 gives lines at 68, 76, 84, 92 and 100.
    DrawBar(m_nLeft, nut < 2 ? m_nTop : m_nTop - nut, right, m_nTop);
    if (pLineY)
        pLineY->assign(1, m_nTop);
    for (int i = 1; i < m_nLines; ++i) {
        const int y = m_nTop + i * fy;
        DrawBar(m_nLeft, lw < 2 ? y : y - lw, right, y);
        if (pLineY)
            pLineY->push_back(y);
    }
    if (pStringX)
        pStringX->clear();
    const int bottom = m_nTop + (m_nLines - 1) * fy;
    for (int j = 0; j < m_nStrings; ++j) {
        const int x = m_nLeft + j * sx;
        DrawBar(x, m_nTop, lw < 2 ? x : x + lw, bottom);
        if (pStringX)
            pStringX->push_back(x);
    }
}

// Half the pen width moves a mark from the string's left edge towards the middle of its stroke.
int CGuitarChordChunkDrawer::MarkX(int nString) const
{
    return m_nLeft + m_lengths.pen / 2 + nString * m_lengths.stringSpacing;
}

void CGuitarChordChunkDrawer::DrawGuchX(int nString)
{
    const CSelectedTools tools(*m_pDC, m_lengths.pen, m_nMarkColor, m_nMarkColor);
    const int x = MarkX(nString);
    const int r = m_lengths.markRadius;
    const int cy = m_nTop - m_lengths.markHeight;
    // GDI's LineTo leaves out its end point, which shows with a thin pen; a radius of 2 then runs
    // from -2 to 3.
    const int p = m_lengths.pen < 2 ? 1 : 0;
    m_pDC->MoveTo(x - r, cy - r);
    m_pDC->LineTo(x + r + p, cy + r + p);
    m_pDC->MoveTo(x - r, cy + r);
    m_pDC->LineTo(x + r + p, cy - r - p);
}

void CGuitarChordChunkDrawer::DrawGuchO(int nString)
{
    // The white brush fills the ring, which sits above the grid to mark an open string.
    const CSelectedTools tools(*m_pDC, m_lengths.pen, m_nMarkColor, kWhite);
    const int x = MarkX(nString);
    const int r = m_lengths.markRadius;
    const int cy = m_nTop - m_lengths.markHeight + m_lengths.circleDrop;
    m_pDC->Ellipse(x - r, cy - r, x + r, cy + r);
}

void CGuitarChordChunkDrawer::DrawGuchOFilled(int nString, int nFret)
{
    const CSelectedTools tools(*m_pDC, 1, m_nMarkColor, m_nMarkColor);
    const int x = MarkX(nString);
    const int r = m_lengths.markRadius;
    // The middle of the space above line nFret, so nFret must be at least 1; Draw sends open
    // strings to DrawGuchO. With spacing 8 and pen 1, fret 2 lies 12 below the top, plus the
    // circle drop.
    const int c =
        m_nTop + static_cast<int>(m_lengths.fretSpacing * (nFret - 0.5) - m_lengths.pen / 2) + m_lengths.circleDrop;
    m_pDC->Ellipse(x - r, c - r, x + r, c + r);
}

void CGuitarChordChunkDrawer::DrawArc(int nFirst, int nLast, int nFret)
{
    // A barré needs at least two strings; one that ends where it starts, or before, is not drawn.
    if (nFirst >= nLast)
        return;
    const CSelectedTools tools(*m_pDC, 1, m_nMarkColor, m_nMarkColor);
    const int sx = m_lengths.stringSpacing;
    const int fy = m_lengths.fretSpacing;
    const int bottom = m_nTop + nFret * fy - fy / 2;
    const int x1 = m_nLeft + nFirst * sx;
    // The stored last string can be as high as 15, so it is held to the diagram's last one.
    const int x2 = m_nLeft + std::min(nLast, m_nStrings - 1) * sx;
    int h = fy / 2;
    // A wide arc rises by a quarter of its width, but on the open strings it stays flat up to
    // kFlatBarreWidth. For a width of 35 and spacing 8, the height is 8 at fret 1 and 4 at fret 0.
    if ((x2 - x1) / 4 > h && (nFret != 0 || x2 - x1 > kFlatBarreWidth))
        h = (x2 - x1) / 4;
    const int top = bottom - h;
    const int w3 = (x2 - x1) / 3;
    const int curves = h < 4 ? 3 : 5;
    // The curves share their end points while the control points move up and inwards by one each
    // time, so the arc is thick in the middle and tapers at both ends.
    for (int k = 0; k < curves; ++k) {
        const tagPOINT points[4] = {{x1, bottom}, {x1 + w3 + k, top - k}, {x2 - w3 - k, top - k}, {x2, bottom}};
        m_pDC->PolyBezier(points, 4);
    }
}

void CGuitarChordChunkDrawer::DrawLabelText(int x, int y, int nHeight, uint32_t nAlign, const CString& strText)
{
    const CEFontStack font(m_pDC, nHeight, m_font, nAlign, m_nNameColor);
    // If the font could not be made, the text is left out rather than drawn in whatever font the
    // device holds.
    if (font.IsSelected())
        m_pDC->TextOut(x, y, strText);
}

void CGuitarChordChunkDrawer::DrawFretShift()
{
    const int firstFret = m_pData->GetFirstFret();
    // First frets 0 and 1 have none of these bits, so a diagram starting at the nut gets no text;
    // 3 gives "3fr.".
    if ((firstFret & 0x0e) == 0)
        return;
    const int sx = m_lengths.stringSpacing;
    char text[16];
    std::snprintf(text, sizeof(text), "%dfr.", firstFret);
    // The text starts half a string spacing right of the last string, in the name's colour, at
    // about 2.13 spacings high: 7 gives 14.
    DrawLabelText(m_nLeft + static_cast<int>(sx * (m_nStrings - 0.5)), m_nTop, static_cast<int>(sx * 212.8 / 100),
                  TA_LEFT | TA_BASELINE, CString(text));
}

void CGuitarChordChunkDrawer::DrawChordName(CDravikFont* pFontCache, bool bAlone, bool bLarge)
{
    const int sx = m_lengths.stringSpacing;
    const int fy = m_lengths.fretSpacing;
    const int x = m_nLeft + static_cast<int>((m_nStrings * 0.5 - 0.5) * sx) + 1;
    // Alone, the name stands where the bottom line of a five-line diagram would be; otherwise it
    // is one and a half fret spaces above the top.
    const int y = bAlone ? m_nTop + 4 * fy : m_nTop - static_cast<int>(1.5 * fy);
    // A cache bound to another device cannot draw here.
    if (pFontCache && pFontCache->GetDC() == m_pDC) {
        // The cache selects its own slots; the device gets back the font it had.
        CFont* pOldFont = m_pDC->GetCurrentFont();
        const COLORREF oldColor = m_pDC->SetTextColor(m_nNameColor);
        pFontCache->DrawGuchLabel(x, y, m_strLabel, bLarge);
        m_pDC->SetTextColor(oldColor);
        m_pDC->SelectObject(pOldFont);
        return;
    }
    // The label font's height is scaled with the diagram: a height of -13 at string spacing 7
    // gives 18, from 18.62. The sign is dropped.
    const int height = static_cast<int>(std::abs(m_font.lfHeight / 13.0) * 266 * sx / 100);
    DrawLabelText(x, y, height, TA_CENTER | TA_BASELINE, m_strLabel);
}

} // namespace vq
