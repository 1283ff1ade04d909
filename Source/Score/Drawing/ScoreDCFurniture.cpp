// What the score drawing context draws around the symbols: the bracket and brace at the start
// of a line of music, the staff-properties marker, the tint of a highlighted system and its
// spacing guides, drag handles and their connections, the lines of the graphic controllers,
// and outlines for looking at a layout.

#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Score/Drawing/ScoreDC.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

// Multiplied by m_fZoom and divided by 100, then cut to whole pixels: zoom 1 gives 2, not 2.74.
// The bar, its distance from the staves and the shift of the brace are all multiples of this
// rounded value, so they keep their proportions.
constexpr int kBracketUnit = 274;
constexpr int kBraceWidth = 1524;
constexpr const char* kBraceFace = "Times New Roman";
// Device pixels, not scaled by the zoom, taken off both sides of the page.
constexpr int kSystemInset = 10;
constexpr uint32_t kHandlePen = 0x555555;
constexpr uint32_t kTempoColour = 0x0080FF;
constexpr int kControllerPen = 3;
constexpr int kValueTextSlot = 4;
// Colours keep red in the lowest byte, so 0xFF0000 is blue.
constexpr uint32_t kOutlineBlue = 0xFF0000;
constexpr uint32_t kOutlineGreen = 0x00FF00;

} // namespace

// Turns an index counted from the first staff of the current line of music into a record of the
// current page. Out-of-range indexes clamp to the line: with the current record at 5, its number 2
// and record 6 marked last, index 0 gives record 3 and INT32_MAX gives record 6. The pointer
// refers into the page's vector, so it must not outlive a change to that vector.
const CDCStaffInfo* CScoreDC::LineRecord(int nIndex) const
{
    const CDCPageInfo* pPage = CurrentPageInfo();
    const CDCStaffInfo* pCurrent = CurrentRecord();
    if (!pPage || !pCurrent)
        return nullptr;
    const int nCount = static_cast<int>(pPage->staves.size());
    const int nCurrent = static_cast<int>(pCurrent - pPage->staves.data());
    const int nFirst = std::clamp(nCurrent - pCurrent->number, 0, nCount - 1);
    int nLast = nFirst;
    // The end of the page also ends the line if no record carries the flag.
    while (nLast + 1 < nCount && !(pPage->staves[static_cast<size_t>(nLast)].flags & CDCStaffInfo::kLastInLine))
        ++nLast;
    // Added in 64 bits, because callers pass INT32_MAX to mean the last staff.
    const int64_t nWanted = std::clamp<int64_t>(int64_t(nFirst) + nIndex, nFirst, nLast);
    return &pPage->staves[static_cast<size_t>(nWanted)];
}

// Tells how far the hooks stick out to the right of the staves' left edge, in unzoomed units: an
// ink width of 1000 leaves 1000 - 822 = 178. Hooks that end before the staves give 0.
int32_t CScoreDC::BracketHookReach()
{
    // The hooks are drawn from the bar's left edge, three units left of the staves.
    const int32_t ink = CDravikFont::BracketHookInkWidth(kBracketMusicSize);
    return ink > 0 ? std::max(0, ink - 3 * kBracketUnit) : 0;
}

void CScoreDC::PaintBracket(int x, int nTop, int nBottom)
{
    if (!m_pPaintDC)
        return;
    // Voice -1 selects the default colour, and the current-staff flag keeps it from being faded.
    SetDefaultColor(kColorCurrentStaff, -1);
    // At least one pixel, or the bar would vanish at small zooms: 0.2 x 2.74 cuts to 0.
    const int e = std::max(1, static_cast<int>(m_fZoom * kBracketUnit / 100));
    m_pPaintDC->PatBlt(x - 3 * e, nTop, e, nBottom - nTop, 0);
    Use(m_pPaintDC, static_cast<int>(kBracketMusicSize * m_fZoom / 100), m_nTextSize, m_fZoom);
    CDravikFont::DrawBrace(true, x - 3 * e, nTop);
    CDravikFont::DrawBrace(false, x - 3 * e, nBottom);
    RestoreColor();
}

// The brace is a "{" stretched to the staves, with its width following the zoom alone. Its font is
// 10/9 of the span, so 90 pixels ask for a height of 100. No colour is set here: the context's
// current text colour applies.
void CScoreDC::PaintGrandStaffBrace(int x, int nTop, int nBottom)
{
    if (!m_pPaintDC)
        return;
    const int nHeight = static_cast<int>(std::lround((int64_t(nBottom) - nTop) * 10.0 / 9.0));
    CFont font;
    if (!font.CreateFont(-nHeight, static_cast<int>(m_fZoom * kBraceWidth / 100), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                         kBraceFace))
        return;
    // The old font must be selected again before the local one is destroyed at the end of the
    // method.
    CFont* pOld = m_pPaintDC->SelectObject(&font);
    const int nOldMode = m_pPaintDC->SetBkMode(TRANSPARENT);
    const uint32_t nOldAlign = m_pPaintDC->SetTextAlign(TA_RIGHT | TA_BASELINE);
    tagTEXTMETRICA metrics{};
    m_pPaintDC->GetTextMetrics(&metrics);
    // The metrics belong to the font just selected. Raising the baseline by the descent puts the
    // bottom of the character cell on nBottom: with a descent of 20 and nBottom 500, the baseline
    // is 480.
    m_pPaintDC->TextOut(x, nBottom - metrics.tmDescent, "{", 1);
    m_pPaintDC->SetTextAlign(nOldAlign);
    m_pPaintDC->SetBkMode(nOldMode);
    m_pPaintDC->SelectObject(pOld);
}

// Paints the square bracket, not the curly brace, which DrawGrandStaff paints. The record's x
// still needs zooming, while its top is already in device pixels.
void CScoreDC::DrawBrace(int32_t nFirst, int32_t nLast, int32_t)
{
    const CDCStaffInfo* pFirst = LineRecord(nFirst);
    const CDCStaffInfo* pLast = LineRecord(nLast);
    if (!m_pPaintDC || !pFirst || !pLast)
        return;
    PaintBracket(Zoomed(pFirst->x), pFirst->top, BottomOf(*pLast));
}

void CScoreDC::DrawGrandStaff(int32_t nFirst, int32_t nLast, int32_t nShift)
{
    const CDCStaffInfo* pFirst = LineRecord(nFirst);
    const CDCStaffInfo* pLast = LineRecord(nLast);
    if (!m_pPaintDC || !pFirst || !pLast)
        return;
    int x = Zoomed(pFirst->x);
    // The bracket's bar starts three units left of the staves, so four units put the brace's right
    // edge one unit clear of it: at zoom 1, 8 pixels against 6.
    if (nShift)
        x -= 4 * std::max(1, static_cast<int>(m_fZoom * kBracketUnit / 100));
    PaintGrandStaffBrace(x, pFirst->top, BottomOf(*pLast));
}

// The rectangle is returned even without a paint context, so its place can be had without drawing.
// Its 7 by 14 pixels do not grow with the zoom.
CRect CScoreDC::DrawStaffPropRect(int32_t x, int32_t y)
{
    const int X = DeviceX(x);
    const int Y = ClampToInt32(int64_t(GetStaffTopLineY()) + Zoomed(y));
    const CRect button(X - 10, Y - 7, X - 3, Y + 7);
    if (!m_pPaintDC)
        return button;
    SetPen(GetColour(kDefaultColour), 0, PS_SOLID);
    SetBrush(GetColour(kHighlightedColour));
    const CPoint triangle[3] = {CPoint(X - 10, Y - 7), CPoint(X - 3, Y), CPoint(X - 10, Y + 7)};
    m_pPaintDC->Polygon(triangle, 3);
    RestoreBrush();
    RestorePen();
    return button;
}

// The rectangle passed in is ignored: the band runs from the space above the line's first staff to
// the space below its last.
void CScoreDC::DrawSystemRect(const CRect&)
{
    const CDCStaffInfo* pFirst = LineRecord(0);
    const CDCStaffInfo* pLast = LineRecord(INT32_MAX);
    if (!m_pPaintDC || !pFirst || !pLast)
        return;
    const CRect page = ZoomedPageRect(m_nCurrentPage);
    // One eighth default colour to seven eighths page background: black on white gives 223 in each
    // byte.
    SetColor(GetBackSystemColor());
    const int nTop = pFirst->top - pFirst->spaceAbove;
    const int nBottom = ClampToInt32(int64_t(BottomOf(*pLast)) + pLast->spaceBelow);
    m_pPaintDC->PatBlt(page.left + kSystemInset, nTop, page.Width() - 2 * kSystemInset, nBottom - nTop, 0);
    RestoreColor();
}

void CScoreDC::DrawSpacings(const CRect&)
{
    const CDCStaffInfo* pFirst = LineRecord(0);
    const CDCStaffInfo* pLast = LineRecord(INT32_MAX);
    if (!m_pPaintDC || !pFirst || !pLast)
        return;
    const CRect page = ZoomedPageRect(m_nCurrentPage);
    SetColor(GetColour(kHighlightedColour));
    // Both pointers lie in the same vector and the last is never before the first, so stepping
    // from one to the other is valid.
    for (const CDCStaffInfo* pRecord = pFirst; pRecord <= pLast; ++pRecord) {
        const int nBelow = ClampToInt32(int64_t(BottomOf(*pRecord)) + pRecord->spaceBelow);
        const int nAbove = pRecord->top - pRecord->spaceAbove;
        // Two pixels thick, covering y - 1 and y.
        for (int y : {nBelow, nAbove})
            m_pPaintDC->PatBlt(page.left + kSystemInset, y - 1, page.Width() - 2 * kSystemInset, 2, 0);
    }
    RestoreColor();
}

CPoint CScoreDC::DrawHandle(int32_t x, int32_t nPitchEx)
{
    const CPoint at(DeviceX(x), GetScaledPosForPitchEx(nPitchEx));
    if (!m_pPaintDC)
        return at;
    SetPen(kHandlePen, 0, PS_SOLID);
    SetBrush(GetColour(kHighlightedColour));
    // Rectangle leaves out its right and bottom edges, so -2 to +3 makes a 5 by 5 square centred
    // on the point.
    m_pPaintDC->Rectangle(at.x - 2, at.y - 2, at.x + 3, at.y + 3);
    RestoreBrush();
    RestorePen();
    return at;
}

void CScoreDC::DrawEditShapePointConnection(int32_t x1, int32_t nPitchEx1, int32_t x2, int32_t nPitchEx2)
{
    if (!m_pPaintDC)
        return;
    // GDI draws the dotted style only with thin pens, so the width stays 0.
    SetPen(GetColour(kHighlightedColour), 0, PS_DOT);
    m_pPaintDC->MoveTo(DeviceX(x1), GetScaledPosForPitchEx(nPitchEx1));
    m_pPaintDC->LineTo(DeviceX(x2), GetScaledPosForPitchEx(nPitchEx2));
    RestorePen();
}

void CScoreDC::DrawVLineForGrctController(int32_t x, int32_t nPitchEx1, int32_t nPitchEx2, int32_t nColour)
{
    if (!m_pPaintDC)
        return;
    SetPen(static_cast<uint32_t>(nColour), kControllerPen, PS_SOLID);
    const int X = DeviceX(x);
    m_pPaintDC->MoveTo(X, GetScaledPosForPitchEx(nPitchEx1));
    m_pPaintDC->LineTo(X, GetScaledPosForPitchEx(nPitchEx2));
    RestorePen();
}

void CScoreDC::DrawHLineForGrctController(int32_t x1, int32_t x2, int32_t nPitchEx)
{
    if (!m_pPaintDC)
        return;
    SetPen(kTempoColour, kControllerPen, PS_SOLID);
    const int y = GetScaledPosForPitchEx(nPitchEx);
    m_pPaintDC->MoveTo(DeviceX(x1), y);
    m_pPaintDC->LineTo(DeviceX(x2), y);
    RestorePen();
}

void CScoreDC::DrawText(int32_t x, int32_t nPitchEx, const CString& strText)
{
    if (!m_pPaintDC)
        return;
    UseStaffFont();
    DrawCenteredText(DeviceX(x), GetScaledPosForPitchEx(nPitchEx), kValueTextSlot, strText);
}

// Left, right and the anchor are horizontal score positions, but top and bottom are pitch
// positions, converted separately.
void CScoreDC::DrawRect(const CRect& rect, int32_t nAnchorX)
{
    if (!m_pPaintDC)
        return;
    SetPen(kOutlineBlue, 0, PS_SOLID);
    const int l = DeviceX(rect.left);
    const int r = DeviceX(rect.right);
    const int t = GetScaledPosForPitchEx(rect.top);
    const int b = GetScaledPosForPitchEx(rect.bottom);
    m_pPaintDC->MoveTo(l, t);
    m_pPaintDC->LineTo(r, t);
    m_pPaintDC->LineTo(r, b);
    m_pPaintDC->LineTo(l, b);
    m_pPaintDC->LineTo(l, t);
    const int h = b - t;
    const int a = DeviceX(nAnchorX);
    // The anchor mark covers the middle half of the height: from 100 to 140 it runs from 110 to
    // 130. A negative h works too.
    m_pPaintDC->MoveTo(a, t + h / 4);
    m_pPaintDC->LineTo(a, t + 3 * h / 4);
    RestorePen();
}

void CScoreDC::DrawVLine(int32_t x, int32_t nPitchEx1, int32_t nPitchEx2)
{
    if (!m_pPaintDC)
        return;
    SetPen(kOutlineGreen, 0, PS_SOLID);
    const int X = DeviceX(x);
    m_pPaintDC->MoveTo(X, GetScaledPosForPitchEx(nPitchEx1));
    m_pPaintDC->LineTo(X, GetScaledPosForPitchEx(nPitchEx2));
    RestorePen();
}

} // namespace vq
