// Performance marks of the score drawing context: the simple marks of the notation font, and
// the spans drawn piece by piece on each line of music (continuation lines with their hooks,
// octave lines, trills, hairpins and pedal lines). A span's piece gets the whole span's ends
// and draws the part of the whole shape that falls inside its own x range, so the pieces of a
// span broken across lines join up.

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Score/Drawing/ScoreDC.h"

#include <algorithm>
#include <cstdlib>

namespace vq {

namespace {

// At or below the middle line of a five-line staff, a hook points up.
constexpr int32_t kMarksMiddleLineEx = 0x8800400;
// One diatonic step in extended pitch numbers. DrawStem uses the same factor of 256 to turn a
// plain pitch number into an extended one.
constexpr int32_t kStepEx = 256;
constexpr int kHairpinLineWidth = 91;

} // namespace

// Swaps in a pen of another style and width while keeping the current pen's colour. Without a
// device, a current pen or a readable description of it, the colour falls back to 0, which is
// black. The caller has to match the call with RestorePen.
void CScoreDC::PenLike(int nStyle, int nWidth)
{
    uint32_t nColour = 0;
    if (const CPen* pPen = m_pPaintDC ? m_pPaintDC->GetCurrentPen() : nullptr) {
        tagLOGPEN log{};
        if (pPen->GetLogPen(&log))
            nColour = log.lopnColor;
    }
    SetPen(nColour, nWidth, nStyle);
}

void CScoreDC::DrawPedalSymbol(int32_t x, int32_t nPitchEx, int nKind)
{
    if (!m_pPaintDC)
        return;
    // The font's size is state shared by the drawing methods: PaintMark and the small tablature
    // signs set other sizes through Use, so the staff size is selected again before the symbol is
    // drawn.
    UseStaffFont();
    CDravikFont::DrawPedalSymbol(DeviceX(x), GetScaledPosForPitchEx(nPitchEx), nKind);
}

void CScoreDC::DrawExpressionSymbol(int32_t x, int32_t nPitchEx, const CString& strText)
{
    if (!m_pPaintDC)
        return;
    UseStaffFont();
    DrawExpression(DeviceX(x), GetScaledPosForPitchEx(nPitchEx), strText);
}

void CScoreDC::DrawBreathSymbol(int32_t x, int32_t nPitchEx)
{
    if (!m_pPaintDC)
        return;
    UseStaffFont();
    CDravikFont::DrawBreathSymbol(DeviceX(x), GetScaledPosForPitchEx(nPitchEx));
}

// s and e are the ends of the whole span, l and r those of this piece. The full line and its
// closing hook are drawn and the clip cuts out the piece, so the hook shows only where e falls
// inside it. nOffset is in device pixels, already zoomed, and leaves room for a word or symbol
// after s.
void CScoreDC::DrawDashes(int32_t s, int32_t l, int32_t r, int32_t e, int32_t nPitchEx, int32_t nHookPitchEx,
                          int32_t nOffset)
{
    if (!m_pPaintDC)
        return;
    const int y1 = GetScaledPosForPitchEx(nPitchEx);
    const int y2 = GetScaledPosForPitchEx(nHookPitchEx);
    const int d = std::abs(y1 - y2);
    const int nStart = ClampToInt32(int64_t(DeviceX(s)) + nOffset);
    const int nEnd = DeviceX(e);
    // When the offset uses up the whole span, neither the line nor the hook is drawn.
    if (nStart >= nEnd)
        return;
    // The clip reaches past both heights by the hook's length: with y1 = 100 and y2 = 90 it runs
    // from 79 to 111. The extra pixel on the right leaves room for a hook standing exactly at r.
    PushClip(DeviceX(l), std::min(y1, y2) - d - 1, DeviceX(r) + 1, std::max(y1, y2) + d + 1);
    PenLike(PS_DASH, 0);
    m_pPaintDC->MoveTo(nStart, y1);
    m_pPaintDC->LineTo(nEnd, y1);
    RestorePen();
    // The hook gets a solid pen of its own, since a dashed one could leave a gap in so short a
    // stroke.
    PenLike(PS_SOLID, 0);
    m_pPaintDC->MoveTo(nEnd, y1);
    m_pPaintDC->LineTo(nEnd, y2);
    RestorePen();
    PopClip();
}

// Picks the hook height for DrawDashes, one step toward the middle line: 0x8800400 hooks up to
// 0x8800500, and 0x8800500 hooks down to 0x8800400. The qualified call stays with this class's
// DrawDashes even if a derived class has its own.
void CScoreDC::DashesTowardStaff(int32_t s, int32_t l, int32_t r, int32_t e, int32_t nPitchEx, int nOffset)
{
    const int32_t nHook = nPitchEx <= kMarksMiddleLineEx ? nPitchEx + kStepEx : nPitchEx - kStepEx;
    CScoreDC::DrawDashes(s, l, r, e, nPitchEx, nHook, nOffset);
}

void CScoreDC::DrawAll8(bool bFirst, int32_t s, int32_t l, int32_t r, int32_t e, bool bBelow, int32_t nPitchEx)
{
    if (!m_pPaintDC)
        return;
    UseStaffFont();
    if (bFirst)
        DrawAll8Symbol(DeviceX(s), GetScaledPosForPitchEx(nPitchEx), !bBelow);
    // The dashes start three and a half line distances after s, 28 pixels for a distance of 8.
    // Later pieces pass the same offset because it counts from the span's start, not from the
    // piece's.
    DashesTowardStaff(s, l, r, e, nPitchEx, 7 * GetScaledLineDistance() / 2);
}

void CScoreDC::DrawTrill(bool bFirst, int32_t s, int32_t l, int32_t r, int32_t e, int32_t nPitchEx, int nAccidental)
{
    if (!m_pPaintDC)
        return;
    UseStaffFont();
    const int x = DeviceX(s);
    const int y = GetScaledPosForPitchEx(nPitchEx);
    if (bFirst)
        DrawTrillSymbol(x, y, nAccidental);
    const int ls = GetScaledLineDistance();
    const int nStart = ClampToInt32(int64_t(x) + 2 * ls);
    const int64_t nLength = int64_t(DeviceX(e)) - nStart;
    // The symbol is already drawn at this point, so a trill too short for a wave still shows its
    // sign.
    if (nLength <= 0)
        return;
    PushClip(DeviceX(l), y - ls, DeviceX(r), y + ls);
    // The wave is laid out from the span's start in each piece and then clipped, which keeps its
    // phase the same across a line break.
    DrawTrillWave(nStart, y, ClampToInt32(nLength));
    PopClip();
}

// Draws the pedal line as one path in the current pen: from the hook height to the line height at
// s, slanting back to the hook height at e, then to the line height again. The slant depends on
// the whole span, so its pieces meet at the same height.
void CScoreDC::DrawLongPedalN(int32_t s, int32_t l, int32_t r, int32_t e, int32_t nPitchEx, int32_t nHookPitchEx)
{
    if (!m_pPaintDC)
        return;
    const int y1 = GetScaledPosForPitchEx(nPitchEx);
    const int y2 = GetScaledPosForPitchEx(nHookPitchEx);
    const int nStart = DeviceX(s);
    const int nEnd = DeviceX(e);
    PushClip(DeviceX(l) - 1, std::min(y1, y2) - 1, DeviceX(r) + 1, std::max(y1, y2) + 1);
    m_pPaintDC->MoveTo(nStart, y2);
    m_pPaintDC->LineTo(nStart, y1);
    m_pPaintDC->LineTo(nEnd, y2);
    m_pPaintDC->LineTo(nEnd, y1);
    PopClip();
}

// Draws a pedal bracket with a notch at each pedal change. Unlike s and e, the changes are offsets
// from l, the left end of this piece. The path visits them in the order given, so they should
// ascend.
void CScoreDC::DrawLongPedalMultiV(int32_t s, int32_t l, int32_t r, int32_t e, int32_t nPitchEx, int32_t nHookPitchEx,
                                   const std::vector<int32_t>& changes)
{
    if (!m_pPaintDC)
        return;
    const int y1 = GetScaledPosForPitchEx(nPitchEx);
    const int y2 = GetScaledPosForPitchEx(nHookPitchEx);
    const int nStart = DeviceX(s);
    const int nEnd = DeviceX(e);
    const int ls = GetScaledLineDistance();
    PushClip(DeviceX(l) - 1, std::min(y1, y2) - 1, DeviceX(r) + 1, std::max(y1, y2) + 1);
    m_pPaintDC->MoveTo(nStart, y2);
    m_pPaintDC->LineTo(nStart, y1);
    for (int32_t c : changes) {
        const int x = DeviceX(int64_t(l) + c);
        // A notch is two line distances wide and goes halfway to the hook height. With y1 = 100,
        // y2 = 80, a line distance of 8 and x = 200, it runs through (192, 100), (200, 90) and
        // (208, 100).
        m_pPaintDC->LineTo(x - ls, y1);
        m_pPaintDC->LineTo(x, (y1 + y2) / 2);
        m_pPaintDC->LineTo(x + ls, y1);
    }
    m_pPaintDC->LineTo(nEnd, y1);
    m_pPaintDC->LineTo(nEnd, y2);
    PopClip();
}

// x1 and x4 are the ends of the whole hairpin; x2 and x3 bound the piece to show. Both arms are
// drawn in full and clipped, so the opening keeps growing evenly across a break.
void CScoreDC::PaintHairpin(int32_t x1, int32_t x2, int32_t x3, int32_t x4, bool bCrescendo, int32_t nUpper,
                            int32_t nLower)
{
    if (!m_pPaintDC)
        return;
    const int y1 = GetScaledPosForPitchEx(nUpper);
    const int y2 = GetScaledPosForPitchEx(nLower);
    const int m = (y1 + y2) / 2;
    // At a zoom of 3 this gives 273 / 100, cut to 2 pixels; at a zoom of 1 it would be 0 and is
    // raised to 1.
    const int t = std::max(1, static_cast<int>(kHairpinLineWidth * m_fZoom / 100));
    const int nStart = DeviceX(x1);
    const int nEnd = DeviceX(x4);
    PushClip(DeviceX(x2), std::min(y1, y2) - t - 1, DeviceX(x3), std::max(y1, y2) + t + 1);
    // PenLike carries over the colour but not the style, so the style is read here first; a dashed
    // hairpin stays dashed.
    uint32_t nStyle = PS_SOLID;
    if (const CPen* pPen = m_pPaintDC->GetCurrentPen()) {
        tagLOGPEN log{};
        if (pPen->GetLogPen(&log))
            nStyle = log.lopnStyle;
    }
    PenLike(static_cast<int>(nStyle), t);
    const int nOpen = bCrescendo ? nEnd : nStart;
    const int nTip = bCrescendo ? nStart : nEnd;
    // The second arm mirrors y1 about the tip instead of using y2, so rounding cannot make the
    // arms unequal: heights 80 and 91 give m = 85 and arms at 80 and 90.
    m_pPaintDC->MoveTo(nOpen, 2 * m - y1);
    m_pPaintDC->LineTo(nTip, m);
    m_pPaintDC->LineTo(nOpen, y1);
    RestorePen();
    PopClip();
}

void CScoreDC::PaintWordAndLine(int nWord, int32_t x, int32_t nPitchEx, const CString& strText, int nSubType,
                                unsigned int nColor, bool bDashes, int32_t s, int32_t l, int32_t r, int32_t e)
{
    if (!m_pPaintDC)
        return;
    UseStaffFont();
    const int ls = GetScaledLineDistance();
    if (bDashes) {
        // The continuation line shows only in the modes that show hidden symbols, in their colour.
        SetDefaultColor(nColor | kColorHidden, -1);
        // Room for the word, in pixels: fixed multiples of the line distance for the two symbols,
        // otherwise one line distance per character, so four characters at a distance of 8 take
        // 32.
        int nOffset = 0;
        switch (nWord) {
        case kWordCrescendo:
            nOffset = 10 * ls;
            break;
        case kWordAccelerando:
            nOffset = 5 * ls;
            break;
        default:
            nOffset = ClampToInt32(int64_t(strText.GetLength()) * ls);
            break;
        }
        DashesTowardStaff(s, l, r, e, nPitchEx, nOffset);
        RestoreColor();
    }
    // The word belongs to the piece that starts the span; later pieces have l beyond s and stop
    // after their dashes.
    if (s != l)
        return;
    const int X = DeviceX(x);
    const int y = GetScaledPosForPitchEx(nPitchEx);
    switch (nWord) {
    case kWordCrescendo:
        DrawCrescendoSymbol(X, y, nSubType != 0);
        break;
    case kWordAccelerando:
        DrawAccelerandoSymbol(X, y, nSubType);
        break;
    case kWordCrescendoText:
        CDravikFont::DrawDynaSymbolUncommon(X, y, strText);
        break;
    default:
        CDravikFont::DrawTempoSymbolUncommon(X, y, strText);
        break;
    }
}

void CScoreDC::PaintMark(int nMark, int32_t x, int32_t nPitchEx, int nValue, const CString& strText, int nDots,
                         int nCount)
{
    if (!m_pPaintDC)
        return;
    const int X = DeviceX(x);
    const int y = GetScaledPosForPitchEx(nPitchEx);
    const CDCStaffInfo* pRecord = CurrentRecord();
    // Without a current staff the distance is 0, which avoids reading through a null record.
    const int ls = pRecord ? pRecord->lineDistance : 0;
    if (nMark == kMarkTempoMark || nMark == kMarkRubato)
        Use(m_pPaintDC, 3 * ls / 4, m_nTextSize, m_fZoom);
    else
        UseStaffFont();
    switch (nMark) {
    case kMarkDynamic:
        CDravikFont::DrawDynaSymbol(X, y, nValue);
        break;
    case kMarkDynamicText:
        CDravikFont::DrawDynaSymbolUncommon(X, y, strText);
        break;
    case kMarkTempo:
        CDravikFont::DrawTempoSymbol(X, y, nValue);
        break;
    case kMarkTempoText:
        CDravikFont::DrawTempoSymbolUncommon(X, y, strText);
        break;
    case kMarkTempoMark:
        CDravikFont::DrawTempoMark(X, y, nValue, nDots, nCount);
        break;
    // Rubato text lands here, as does a kind not listed above, but only rubato has the smaller
    // size chosen before the switch.
    default:
        DrawCenteredText(X, y, kSlotRubato, strText);
        break;
    }
}

} // namespace vq
