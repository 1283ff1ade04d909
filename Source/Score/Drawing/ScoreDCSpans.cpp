// Symbols of the score drawing context that connect notes: beams and the bars of two-note
// tremolos, slurs and ties, tuplet brackets with their numbers, glissandi, arpeggios across
// staves, voice lines and dotted lines. A symbol that runs over several lines is drawn once per
// line with its whole geometry, clipped to the piece on that line.

#include "Mac/MacMFC/GDI/DC.h"
#include "Score/Drawing/ArcDrawer.h"
#include "Score/Drawing/ScoreDC.h"

#include <algorithm>
#include <cstdlib>

namespace vq {

namespace {

// Draws the symbols that stretch between notes by turning score x and extended pitch into device
// pixels and filling polygons, arcs or lines there. Most methods take the ends of the whole symbol
// plus the limits l and r of the piece on the current line, push a clip for that piece, draw and
// pop it, so the slope stays the same on each line. Early returns come before the push, which
// keeps the clip stack balanced. A greater pitch lies higher on the page, hence at a smaller y.
// Beams and long tremolos are stacks of DrawBeamLine, and the dashed form of a voice line goes
// through DrawDotedLine.
constexpr int32_t kMiddleLineEx = 0x8800400;
constexpr int32_t kSpaceEx = 512;
constexpr int kTupletBracketWidth = 45;
constexpr int kTupletNumberSlot = 8;
// Device pixels, like the glissando's spare below, so the zoom does not change them.
constexpr int kArcSpare = 5;
constexpr int kGlissandoSpare = 10;
// Far enough below any staff for a clip that is only meant to limit x.
constexpr int kFarRows = 1 << 28;

int MinOf(std::initializer_list<int> values)
{
    return std::min(values);
}

int MaxOf(std::initializer_list<int> values)
{
    return std::max(values);
}

} // namespace

// Fills one sloping bar. nPitchEx is the upper edge at the left end and the thickness hangs below
// it, while nRise moves the right end. An empty piece or a length that is not positive draws
// nothing.
void CScoreDC::DrawBeamLine(int32_t nLength, int32_t nRise, int32_t x, int32_t l, int32_t r, int32_t nPitchEx,
                            bool bSmall, bool bShift)
{
    if (!m_pPaintDC || l >= r || nLength <= 0)
        return;
    const int32_t th = (bSmall ? kSmallBeamThickness : kBeamThickness) >> (bShift ? 1 : 0);
    const int X1 = DeviceX(x);
    const int X2 = DeviceX(int64_t(x) + nLength);
    // A damaged beam's rise can take its far end, and so its rows, to the ends of the int range.
    const int y1 = GetScaledPosForPitchEx(nPitchEx);
    const int y2 = GetScaledPosForPitchEx(ClampToInt32(int64_t(nPitchEx) + nRise));
    const int y3 = GetScaledPosForPitchEx(ClampToInt32(int64_t(nPitchEx) + nRise - th));
    const int y4 = GetScaledPosForPitchEx(ClampToInt32(int64_t(nPitchEx) - th));
    // A shifted bar has half the thickness and stops half a line distance short of each limit.
    // Only the clip moves in, so it keeps the slope of the full bar.
    const int nInset = bShift ? GetScaledLineDistance() / 2 : 0;
    // The rows come from the bar's own corners with a pixel to spare, which leaves the cutting to
    // the left and right limits.
    PushClip(ClampToInt32(int64_t(DeviceX(l)) + nInset), ClampToInt32(int64_t(MinOf({y1, y2, y3, y4})) - 1),
             ClampToInt32(int64_t(DeviceX(r)) - nInset), ClampToInt32(int64_t(MaxOf({y1, y2, y3, y4})) + 1));
    // Rounded to pixels, the two ends can differ in thickness: the thinner grows by one.
    const int64_t nStart = int64_t(y4) - y1;
    const int64_t nEnd = int64_t(y3) - y2;
    // With rows 10 to 16 at the left and 20 to 25 at the right, the thicknesses are 6 and 5; e is
    // 1 and the right end grows to row 26. The correction is never more than one pixel.
    const int e = nStart > nEnd ? 1 : 0;
    const int s = nEnd > nStart ? 1 : 0;
    const CPoint points[4] = {CPoint(X1, y1), CPoint(X2, y2), CPoint(X2, ClampToInt32(int64_t(y3) + e)),
                              CPoint(X1, ClampToInt32(int64_t(y4) + s))};
    m_pPaintDC->Polygon(points, 4);
    PopClip();
}

void CScoreDC::DrawBeam(int nLevels, int32_t nLength, int32_t nRise, int32_t x, int32_t l, int32_t r, int32_t nPitchEx,
                        bool bUpward, bool bSmall)
{
    const int32_t th = bSmall ? kSmallBeamThickness : kBeamThickness;
    const int32_t step = bSmall ? kSmallBeamDistance : kBeamDistance;
    // DrawBeamLine expects an upper edge. An upward stack rests on nPitchEx, so its first level
    // starts one thickness higher; a downward stack hangs from nPitchEx itself.
    int64_t pitch = bUpward ? int64_t(nPitchEx) + th : nPitchEx;
    for (int i = 0; i < nLevels; ++i) {
        CScoreDC::DrawBeamLine(nLength, nRise, x, l, r, ClampToInt32(pitch), bSmall, false);
        pitch += bUpward ? step : -step;
    }
}

// Gives the lowest and highest pitch that the levels of DrawBeam cover at one x, without the rise.
// Both have to use the same thickness and step. Three levels upward reach one thickness plus two
// steps above nPitchEx; zero levels still give the band of one.
std::pair<int64_t, int64_t> CScoreDC::GetBeamLevelsBand(int nLevels, int64_t nPitchEx, bool bUpward, bool bSmall)
{
    const int64_t th = bSmall ? kSmallBeamThickness : kBeamThickness;
    const int64_t spread = int64_t{bSmall ? kSmallBeamDistance : kBeamDistance} * std::max(nLevels - 1, 0);
    if (bUpward)
        return {nPitchEx, nPitchEx + th + spread};
    return {nPitchEx - th - spread, nPitchEx};
}

// The first bar is drawn like a full beam and the later ones as shifted bars, thinner and shorter.
// An inverted tremolo stacks upward from nPitchEx, otherwise the bars go down from it.
void CScoreDC::DrawLongTremolo(int nBars, int32_t nLength, int32_t nRise, int32_t x, int32_t l, int32_t r,
                               int32_t nPitchEx, bool bInverted)
{
    for (int i = 0; i < nBars; ++i) {
        const int64_t pitch = bInverted ? int64_t(nPitchEx) + int64_t(kBeamDistance) * i + kBeamThickness
                                        : nPitchEx - int64_t(kBeamDistance) * i;
        CScoreDC::DrawBeamLine(nLength, nRise, x, l, r, ClampToInt32(pitch), false, i > 0);
    }
}

// The four points hold score x in x and extended pitch in y, and are converted before the drawer
// sees them.
void CScoreDC::DrawArc(const CPoint* pPoints, int32_t l, int32_t r)
{
    if (!m_pPaintDC || !pPoints)
        return;
    CPoint device[4];
    for (int i = 0; i < 4; ++i)
        device[i] = CPoint(DeviceX(pPoints[i].x), GetScaledPosForPitchEx(pPoints[i].y));
    const int yMin = MinOf({device[0].y, device[1].y, device[2].y, device[3].y});
    const int yMax = MaxOf({device[0].y, device[1].y, device[2].y, device[3].y});
    PushPieceClip(l, r, yMin - kArcSpare, yMax + kArcSpare);
    const int ls = GetScaledLineDistance();
    // A line distance of 18 gives a thickness of 3. The lower bound keeps the division from
    // reaching 0 when the staff is tiny.
    CArcDrawer::Draw(m_pPaintDC, device, ls < 12 ? 1 : ls / 6, true);
    PopClip();
}

// Kinds 0 and 1 draw a bracket, kind 2 an arc, and any other kind leaves the number alone. bFlip
// moves the number to the other side of the bracket.
void CScoreDC::DrawTuplet(int32_t x1, int32_t nPitchEx1, int32_t l, int32_t r, int32_t x2, int32_t nPitchEx2,
                          const CString& strNumber, int nKind, bool bSmall, bool bFlip)
{
    if (!m_pPaintDC)
        return;
    const int X1 = DeviceX(x1);
    const int X2 = DeviceX(x2);
    const int y1 = GetScaledPosForPitchEx(nPitchEx1);
    const int y2 = GetScaledPosForPitchEx(nPitchEx2);
    // One staff space in pixels, measured at the left end's pitch; it becomes the length of the
    // hooks.
    int t = y1 - GetScaledPosForPitchEx(nPitchEx1 + kSpaceEx);
    if (bSmall)
        t /= 2;
    const int th = static_cast<int>(kTupletBracketWidth * m_fZoom / 100);
    const int ls = GetScaledLineDistance();
    const bool bHigh = nPitchEx1 >= kMiddleLineEx;
    PushPieceClip(l, r, -kFarRows, kFarRows);
    if (nKind == 0 || nKind == 1) {
        // From the middle line up the bracket counts as high and its hooks point down; below that
        // they point up.
        const int h = bHigh ? t : -t;
        const CPoint points[8] = {CPoint(X1, y1 + h),       CPoint(X1, y1),          CPoint(X2, y2),
                                  CPoint(X2, y2 + h),       CPoint(X2 - th, y2 + h), CPoint(X2 - th, y2 + th),
                                  CPoint(X1 + th, y1 + th), CPoint(X1 + th, y1 + h)};
        m_pPaintDC->Polygon(points, 8);
    } else if (nKind == 2) {
        const int v = bHigh ? -ls : ls;
        // The inner points sit a quarter of the way in from each end: ends at 100 and 200 give 125
        // and 175.
        const CPoint points[4] = {CPoint(X1, y1), CPoint(X1 + (X2 - X1) / 4, y1 + v),
                                  CPoint(X2 - (X2 - X1) / 4, y2 + v), CPoint(X2, y2)};
        CArcDrawer::Draw(m_pPaintDC, points, ls < 10 ? 1 : ls / 5, true);
    }
    Use(m_pPaintDC, bSmall ? ls / 2 : ls, m_nTextSize, m_fZoom);
    // The number belongs to the middle of the whole tuplet, so the clip keeps it off pieces that
    // do not reach that far.
    const int x = (X1 + X2) / 2;
    const int m = (y1 + y2) / 2;
    // The arc bows away by up to a line distance, so its number needs twice the room that a
    // bracket's does.
    const int below = nKind == 2 ? ls : ls / 2;
    if (!bFlip) {
        if (bHigh)
            DrawCenteredText(x, m - below, kTupletNumberSlot, strNumber);
        else
            DrawTopCenteredText(x, m + below, kTupletNumberSlot, strNumber);
    } else {
        if (bHigh)
            DrawTopCenteredText(x, m + below, kTupletNumberSlot, strNumber);
        else
            DrawCenteredText(x, m - ls / 2, kTupletNumberSlot, strNumber);
    }
    PopClip();
}

void CScoreDC::DrawGlissando(int32_t x1, int32_t nPitchEx1, int32_t x2, int32_t nPitchEx2, int32_t l, int32_t r)
{
    if (!m_pPaintDC)
        return;
    const int y1 = GetScaledPosForPitchEx(nPitchEx1);
    const int y2 = GetScaledPosForPitchEx(nPitchEx2);
    PushPieceClip(l, r, std::min(y1, y2) - kGlissandoSpare, std::max(y1, y2) + kGlissandoSpare);
    // The pen takes the device's current text colour. Its width is cut to whole pixels, so it
    // becomes 0 at zooms under 50.
    SetPen(m_pPaintDC->GetTextColor(), static_cast<int>(m_fZoom * 2 / 100), PS_SOLID);
    m_pPaintDC->MoveTo(DeviceX(x1), y1);
    m_pPaintDC->LineTo(DeviceX(x2), y2);
    RestorePen();
    PopClip();
}

void CScoreDC::DrawArpeggio(int32_t x, int nTopStaff, uint32_t nTopPitchEx, int nBottomStaff, uint32_t nBottomPitchEx,
                            bool bArrow)
{
    const CDCPageInfo* pPage = CurrentPageInfo();
    if (!m_pPaintDC || !pPage || pPage->staves.empty())
        return;
    // The arpeggio is drawn from its bottom staff, the current one; its top staff lies as many
    // staves above as their numbers differ.
    const int nCurrent = m_nCurrentStaff;
    const int nLast = static_cast<int>(pPage->staves.size()) - 1;
    // With current staff 5, bottom staff 3 and top staff 1, the top one is 5 - (3 - 1) = 3 on this
    // page. The clamp below keeps a bad difference inside the page's staves.
    const int64_t nTop = int64_t(nCurrent) - (int64_t(nBottomStaff) - nTopStaff);
    const int X = DeviceX(x);
    m_nCurrentStaff = static_cast<int>(std::clamp<int64_t>(nTop, 0, nLast));
    const int yTop = GetScaledPosForPitchEx(static_cast<int32_t>(nTopPitchEx));
    // Chosen while the top staff is still current, so the glyph size follows that staff. The
    // current staff must be put back before the bottom pitch is converted.
    UseStaffFont();
    m_nCurrentStaff = nCurrent;
    const int yBottom = GetScaledPosForPitchEx(static_cast<int32_t>(nBottomPitchEx));
    CDravikFont::DrawArpeggio(X, yTop, yBottom, bArrow);
}

void CScoreDC::DrawCrossStaffVoicingLine(int32_t x1, int32_t nPitchEx1, int32_t x2, int32_t nPitchEx2, int nStyle,
                                         int nVoice, unsigned int nColour)
{
    if (!m_pPaintDC)
        return;
    const int ls = GetScaledLineDistance();
    // The line is shortened by half a line distance at each end, in x only; the rows stay those of
    // the two pitches.
    const int X1 = DeviceX(x1) + ls / 2;
    const int X2 = DeviceX(x2) - ls / 2;
    const int y1 = GetScaledPosForPitchEx(nPitchEx1);
    const int y2 = GetScaledPosForPitchEx(nPitchEx2);
    SetPen(GetDefaultColor(nVoice, nColour, 0), m_nBaseLineWidth, PS_SOLID);
    if (nStyle == 1) {
        DrawDotedLine(X1, y1, X2, y2, ls / 2);
    } else {
        m_pPaintDC->MoveTo(X1, y1);
        m_pPaintDC->LineTo(X2, y2);
    }
    RestorePen();
}

void CScoreDC::DrawDotedLine(int x1, int y1, int x2, int y2, int e)
{
    if (!m_pPaintDC)
        return;
    // Coinciding ends give no direction to dash along: nothing is drawn.
    if (x1 == x2 && y1 == y2)
        return;
    e = std::max(e, 1);
    const int64_t dx = int64_t(x2) - x1;
    const int64_t dy = int64_t(y2) - y1;
    // Stepping along the longer axis leaves no holes within a dash and keeps the divisor in
    // pointAt from being zero, since coinciding ends have already returned.
    const bool bAlongX = std::llabs(dx) > std::llabs(dy);
    const int64_t major = bAlongX ? dx : dy;
    const int64_t sign = major > 0 ? 1 : -1;
    const auto pointAt = [&](int64_t a) {
        // a runs along the major axis from its start; the other coordinate lies on the line.
        if (bAlongX)
            return CPoint(ClampToInt32(x1 + a), ClampToInt32(y1 + a * dy / dx));
        return CPoint(ClampToInt32(x1 + a * dx / dy), ClampToInt32(y1 + a));
    };
    // Multiplying by the sign lets one test serve both directions. From 0 to 10 with e = 3, dashes
    // cover 0 to 2 and 6 to 8, and the next start, 12, ends the loop. A dash that starts before
    // the end is drawn in full.
    for (int64_t a = 0; a * sign <= major * sign; a += 2 * e * sign) {
        const CPoint from = pointAt(a);
        // The device's lines include their last pixel: a dash of e pixels ends e - 1 further.
        const CPoint to = pointAt(a + (e - 1) * sign);
        m_pPaintDC->MoveTo(from.x, from.y);
        m_pPaintDC->LineTo(to.x, to.y);
    }
}

} // namespace vq
