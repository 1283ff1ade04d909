// The symbols that sit on a staff without belonging to a note: rests, multi-measure rests,
// barlines through their group with repeat dots, measure numbers and endings, clefs, key and
// time signatures, jump symbols and the program-change sign.
//
// A barline is drawn at the drawing origin, which its symbol moves to the barline for the
// time of its drawing; everything else takes its x in score units from the origin.

#include "Mac/MacMFC/GDI/DC.h"
#include "Score/Drawing/ScoreDC.h"

#include <algorithm>

namespace vq {

namespace {

// Draws staff symbols by converting an x from the drawing origin and a staff position into device
// pixels and passing them to the music font or filling plain rectangles. Font symbols first select
// the font at the size of the current staff, so that call has to come before the glyph. Barlines
// take another path: DrawBarline settles the type for the place in the line, takes its stroke
// sizes from GetBarlineWidths and has lines and dots repeated over the staves of the group.
// Without a paint device or a current staff record nothing is drawn.
constexpr int kThinBarline = 91;
constexpr int kBarlineGap = 182;
constexpr int kThickBarline = 274;

constexpr uint32_t kMiddleStaffLine = 0x8004;
constexpr uint32_t kAboveTopLine = 0x8009;
// Compared with a pitch in DrawProgramChangeSign, where the limit itself already counts as above.
constexpr int32_t kProgramChangeAbove = 0x8800400;

constexpr int kSlotOctaveEight = 2;
constexpr int kSlotMeasureNumber = 4;
constexpr int kSlotEndingNumbers = 5;
constexpr int kSlotMultiRestCount = 7;
constexpr int kJumpTextSlot = 10;

constexpr int kNaturalCode = 8;

// The jump kinds written as words, right-aligned, and those centred.
const char* JumpText(int nKind)
{
    switch (nKind) {
    case 1:
        return "d.c. al coda";
    case 2:
        return "d.s. al coda";
    case 3:
        return "d.c. al fine";
    case 4:
        return "d.c. al segno";
    case 5:
        return "Fine";
    case 7:
        return "d.s. al fine";
    // A null result sends DrawJumpSymbol on to its own switch for the signs and the centred words.
    default:
        return nullptr;
    }
}

// The barline types; 7 and 8 draw as a left repeat that turns into a double or ending barline
// at the end of a line.
enum BarlineKind
{
    // The order of the values matters: BarlineAtLineEnds tests a range that runs from the double
    // barline to the last kind.
    kBarlineNone = 0,
    kBarlineSingle = 1,
    kBarlineDouble = 2,
    kBarlineEnding = 3,
    kBarlineLeftRepeat = 4,
    kBarlineRightRepeat = 5,
    kBarlineDoubleRepeat = 6,
    kBarlineLeftRepeatDouble = 7,
    kBarlineLeftRepeatEnding = 8
};

// Turns a stored type into the one to draw. Type 7 becomes a double barline at a line's end, a
// left repeat within the line and a single barline at its start. Values outside the enum pass
// through, and DrawBarline draws nothing for them.
int BarlineAtLineEnds(int nType, bool bLineStart, bool bLineEnd)
{
    // A repeat or double barline at a line's start shrinks to a single one, and the line-end rules
    // below then leave it alone.
    if (bLineStart && nType >= kBarlineDouble && nType <= kBarlineLeftRepeatEnding)
        nType = kBarlineSingle;
    if (bLineEnd) {
        if (nType == kBarlineLeftRepeat)
            nType = kBarlineSingle;
        else if (nType == kBarlineDoubleRepeat)
            nType = kBarlineRightRepeat;
        else if (nType == kBarlineLeftRepeatDouble)
            nType = kBarlineDouble;
        else if (nType == kBarlineLeftRepeatEnding)
            nType = kBarlineEnding;
    }
    // Has to follow the line-end step, which still needs to tell types 7 and 8 from a plain left
    // repeat.
    if (nType == kBarlineLeftRepeatDouble || nType == kBarlineLeftRepeatEnding)
        nType = kBarlineLeftRepeat;
    return nType;
}

// The staves a barline goes through: those of the line, from its first staff down.
struct BarlineGroup
{
    // pStaff must point into staves, because its index comes from pointer arithmetic. With ten
    // staves on the page, a first index of 8 and four staves in the line, the count stops at 2; a
    // stored count below 1 is taken as 1.
    BarlineGroup(const std::vector<CDCStaffInfo>& staves, const CDCStaffInfo* pStaff) : pFirst(pStaff)
    {
        const size_t nFirst = static_cast<size_t>(pStaff - staves.data());
        nCount = std::min<size_t>(static_cast<size_t>(std::max(pStaff->stavesInLine, 1)), staves.size() - nFirst);
    }
    const CDCStaffInfo& operator[](size_t i) const { return pFirst[i]; }

    // Points into the page's staff vector, so a group is valid only while that vector stays
    // unchanged.
    const CDCStaffInfo* pFirst;
    size_t nCount = 0;
};

} // namespace

// At zoom 10 this gives thin 9, gap and dotGap 18, thick 27 and thickHalf 14, with thinShift -5
// and gapShift -9. The shifts are negative because they move a stroke to the left of the barline's
// x.
CScoreDC::BarlineWidths CScoreDC::GetBarlineWidths() const
{
    BarlineWidths widths;
    const int t = static_cast<int>(kThinBarline * m_fZoom / 100);
    widths.thin = t < 2 ? 1 : t;
    widths.thinShift = widths.thin > 2 ? -((widths.thin + 1) / 2) : -1;
    const int g = static_cast<int>(kBarlineGap * m_fZoom / 100);
    widths.gap = g < 2 ? 1 : g;
    // The dots keep at least two pixels of distance where the gap between strokes may shrink to
    // one.
    widths.dotGap = g < 2 ? 2 : g;
    widths.gapShift = widths.gap > 2 ? -((widths.gap + 1) / 2) : -1;
    const int k = static_cast<int>(kThickBarline * m_fZoom / 100);
    // At tiny zooms the thick stroke stays three pixels wide while the thin one is a single pixel,
    // so the two can still be told apart.
    widths.thick = k < 4 ? 3 : k;
    widths.thickHalf = widths.thick <= 4 ? 2 : (widths.thick + 1) / 2;
    return widths;
}

void CScoreDC::DrawRest(int32_t x, int value, uint32_t position)
{
    if (!m_pPaintDC || !CurrentRecord())
        return;
    UseStaffFont();
    CDravikFont::DrawRest(Zoomed(int64_t(x) + m_nStaffOriginX), GetScaledPosForPitch(position), value);
}

void CScoreDC::DrawMultiMeasureRest(int32_t x, int32_t nCount)
{
    if (!m_pPaintDC || !CurrentRecord())
        return;
    UseStaffFont();
    // The measure gives its centre from where the measure starts, as its staff lines do.
    const int X = Zoomed(int64_t(x) + m_nStaffOriginX);
    DrawMultiMeasureRestSymbol(X, GetScaledPosForPitch(kMiddleStaffLine));
    CString text;
    text.Format("%i", nCount);
    DrawCenteredText(X, GetScaledPosForPitch(kAboveTopLine), kSlotMultiRestCount, text);
}

void CScoreDC::DrawBarline(int type, bool bLineStart, bool bLineEnd)
{
    if (!m_pPaintDC || !CurrentRecord() || type == kBarlineNone)
        return;
    const BarlineWidths b = GetBarlineWidths();
    const int X = Zoomed(m_nStaffOriginX);
    // At the start of a line the stroke runs through all shown staves of the group, whatever their
    // joining flags say.
    const bool bJoinAll = bLineStart;
    switch (BarlineAtLineEnds(type, bLineStart, bLineEnd)) {
    case kBarlineSingle:
        DrawBarlineLine(X, b.thin, bJoinAll);
        break;
    case kBarlineDouble:
        // With the zoom 10 widths the two strokes start 14 pixels left and 9 pixels right of X.
        DrawBarlineLine(X + b.gapShift + b.thinShift, b.thin, bJoinAll);
        DrawBarlineLine(X + b.gapShift + b.gap, b.thin, bJoinAll);
        break;
    case kBarlineEnding:
    case kBarlineLeftRepeat:
    case kBarlineRightRepeat:
    case kBarlineDoubleRepeat: {
        const int nKind = BarlineAtLineEnds(type, bLineStart, bLineEnd);
        // The thick stroke is centred on X and shared by all four kinds; the thin strokes and dots
        // are added around it.
        DrawBarlineLine(X - b.thickHalf, b.thick, bJoinAll);
        if (nKind == kBarlineLeftRepeat || nKind == kBarlineDoubleRepeat) {
            DrawBarlineLine(X + b.thickHalf + b.gap, b.thin, bJoinAll);
            // At zoom 10 the right thin stroke starts at X + 32 and the dots go to X + 77. The
            // left side mirrors this, with its stroke from X - 41 and its dots at X - 77.
            DrawBarlineDots(X + b.thickHalf + b.dotGap + 2 * b.gap + b.thin);
        }
        // An ending barline and the right and double repeats have a thin stroke on the left; the
        // ending alone goes without dots.
        if (nKind != kBarlineLeftRepeat) {
            DrawBarlineLine(X - (b.thin + b.gap + b.thickHalf), b.thin, bJoinAll);
            if (nKind != kBarlineEnding)
                DrawBarlineDots(X - (b.dotGap + b.thin + b.thickHalf + 2 * b.gap));
        }
        break;
    }
    default:
        break;
    }
}

// Each shown staff draws its own piece, from its bottom line up to the top of the staff it joins,
// or to its own top if it joins none. Joined pieces overlap on the upper staff, which closes the
// space between the two.
void CScoreDC::DrawBarlineLine(int x, int nWidth, bool bJoinAll)
{
    const CDCStaffInfo* pFirst = CurrentRecord();
    if (!m_pPaintDC || !pFirst)
        return;
    const BarlineGroup group(CurrentPageInfo()->staves, pFirst);
    // The distance of the barline from the start of its staff, which is what decides whether an
    // ossia is hidden at this place.
    const int nOffset = ClampToInt32(int64_t(m_nStaffOriginX) - pFirst->x);
    const int T = std::max(1, static_cast<int>(kThinBarline * m_fZoom / 100));
    for (size_t i = 0; i < group.nCount; ++i) {
        const CDCStaffInfo& staff = group[i];
        if (staff.OssiaHide(nOffset))
            continue;
        size_t nTop = i;
        if (i > 0 && (bJoinAll || (staff.flags & CDCStaffInfo::kJoinsAbove))) {
            if (!group[i - 1].OssiaHide(nOffset)) {
                nTop = i - 1;
            } else if (i > 1) {
                // The staff above is an ossia that is not shown here: reach past it to the
                // nearest staff that is, as long as the group keeps joining.
                for (size_t j = i - 1; j-- > 0;) {
                    // The walk begins two staves up, since the one directly above is known to be
                    // hidden: for i = 3 it looks at 1 and then 0. If it finds no shown staff, nTop
                    // stays at i and the piece covers its own staff only.
                    const CDCStaffInfo& above = group[j];
                    if (!bJoinAll && !(above.flags & CDCStaffInfo::kJoinsBelow))
                        break;
                    if (!above.OssiaHide(nOffset)) {
                        nTop = j;
                        break;
                    }
                }
            }
        }
        // Half a line's thickness is added at both ends so that the stroke covers the outer edges
        // of the top and bottom staff lines.
        const int top = group[nTop].top - (T >> 1);
        const int bottom = BottomOf(staff) + (T >> 1);
        m_pPaintDC->PatBlt(x, top, nWidth, bottom - top, 0);
    }
}

void CScoreDC::DrawBarlineDots(int x)
{
    const CDCStaffInfo* pFirst = CurrentRecord();
    if (!m_pPaintDC || !pFirst)
        return;
    const BarlineGroup group(CurrentPageInfo()->staves, pFirst);
    const int nOffset = ClampToInt32(int64_t(m_nStaffOriginX) - pFirst->x);
    for (size_t i = 0; i < group.nCount; ++i) {
        const CDCStaffInfo& staff = group[i];
        if (staff.OssiaHide(nOffset))
            continue;
        const int LS = staff.lineDistance;
        // Selected again for each staff, because staves of one group can differ in line distance
        // and the dot has to match.
        Use(m_pPaintDC, LS, m_nTextSize, m_fZoom);
        // The dots fall in the middle of the second and third spaces: a line distance of 10 puts
        // them 15 and 25 pixels below the top line.
        DrawDot(x, staff.top + LS + LS / 2);
        DrawDot(x, staff.top + 2 * LS + LS / 2);
    }
}

// Joins staves by a given count, without looking at flags or hidden ossias. Staff 3 with two
// staves above gets a stroke from the top of staff 1 to the bottom of staff 3.
void CScoreDC::DrawBarlineLineForStaff(int nStaff, int x, int nWidth, int nStavesAbove)
{
    const CDCPageInfo* pPage = CurrentPageInfo();
    if (!m_pPaintDC || !pPage)
        return;
    const int nCount = static_cast<int>(pPage->staves.size());
    const int nUpper = nStaff - nStavesAbove;
    // The last test turns away a negative nStavesAbove, which would put the upper staff below the
    // lower one.
    if (nStaff < 0 || nStaff >= nCount || nUpper < 0 || nUpper > nStaff)
        return;
    const CDCStaffInfo& staff = pPage->staves[static_cast<size_t>(nStaff)];
    const int half = std::max(1, static_cast<int>(kThinBarline * m_fZoom / 100)) >> 1;
    const int top = pPage->staves[static_cast<size_t>(nUpper)].top - half;
    const int bottom = BottomOf(staff) + half;
    m_pPaintDC->PatBlt(x, top, nWidth, bottom - top, 0);
}

void CScoreDC::DrawBarlineNumber(int number)
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!m_pPaintDC || !pRecord || number <= 0)
        return;
    UseStaffFont();
    CString text;
    text.Format("%i", number);
    // Half a space clears the barline's top; at the start of a staff a bracket opens at, the
    // number stands over the bracket's upper hook, which rises almost two of its spaces.
    int nRise = pRecord->lineDistance / 2;
    if (m_nStaffOriginX == pRecord->x && (pRecord->flags & CDCStaffInfo::kOpensBracket))
        nRise = std::max(nRise, 2 * Zoomed(kBracketMusicSize));
    DrawCenteredText(Zoomed(m_nStaffOriginX), pRecord->top - nRise, kSlotMeasureNumber, text);
}

// At a barline that falls on a line break, the new ending is left out at the line's end and the
// closing of the previous one at the line's start. Each bracket so stays on the line where its
// measures are.
void CScoreDC::DrawBarlineAltRepeat(bool bLineStart, bool bLineEnd, int nEndings, bool bClosePrevious)
{
    if (nEndings != 0 && !bLineEnd)
        DrawAltRepeatBeg(0, nEndings);
    if (!bLineStart && bClosePrevious)
        DrawAltRepeatEnd(0, true);
}

void CScoreDC::DrawAltRepeatBeg(int32_t x, int nEndings)
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!m_pPaintDC || !pRecord)
        return;
    UseStaffFont();
    const int X = Zoomed(int64_t(x) + m_nStaffOriginX);
    const int LS = pRecord->lineDistance;
    const int w = std::max(1, static_cast<int>(kThinBarline * m_fZoom / 100));
    CString text;
    // Bit 0 stands for ending 1, so a mask of 5 gives " 1. 3.". The unsigned cast lets bit 31 be
    // tested like the others.
    for (int bit = 0; bit < 32; ++bit) {
        if (static_cast<uint32_t>(nEndings) & (1u << bit)) {
            CString number;
            number.Format(" %i.", bit + 1);
            text += number;
        }
    }
    DrawLeftAlignedText(X, pRecord->top - 2 * LS, kSlotEndingNumbers, text);
    // The bracket's upright runs from a quarter to four and a quarter line distances above the
    // staff. Multiplying before the division keeps the quarters: top 100 and distance 10 give rows
    // 97 and 57.
    const int lower = (4 * pRecord->top - LS) / 4;
    const int upper = (4 * pRecord->top - 17 * LS) / 4;
    m_pPaintDC->PatBlt(X, upper, w, lower - upper, 0);
    m_pPaintDC->PatBlt(X, upper, 4 * LS, w, 0);
}

void CScoreDC::DrawAltRepeatEnd(int32_t x, bool bClosed)
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!m_pPaintDC || !pRecord || !bClosed)
        return;
    // The previous ending closes just left of the barline, with a corner half as long as an
    // opening one.
    const int LS = pRecord->lineDistance;
    const int w = std::max(1, static_cast<int>(kThinBarline * m_fZoom / 100));
    // Set off to the left by the barline gap, at least one pixel, so the closing upright does not
    // touch the barline.
    const int m = Zoomed(int64_t(x) + m_nStaffOriginX) - std::max(1, static_cast<int>(kBarlineGap * m_fZoom / 100));
    const int lower = (4 * pRecord->top - LS) / 4;
    const int upper = (4 * pRecord->top - 17 * LS) / 4;
    m_pPaintDC->PatBlt(m, upper, w, lower - upper, 0);
    m_pPaintDC->PatBlt(m - 2 * LS, upper, 2 * LS, w, 0);
}

void CScoreDC::DrawClef(int glyph, int32_t x, int referenceLine, bool small)
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!m_pPaintDC || !pRecord)
        return;
    UseStaffFont();
    const int X = Zoomed(int64_t(x) + m_nStaffOriginX);
    const int y = GetScaledPosForPitch(static_cast<uint32_t>(referenceLine));
    const int LS = pRecord->lineDistance;
    // Other glyph codes go to the font unchanged; 6 to 9 are put together from a plain clef and a
    // digit.
    if (glyph < 6 || glyph > 9) {
        CDravikFont::DrawClef(glyph, small, X, y);
        return;
    }
    // The octave clefs: a small "8" above or below the treble or bass clef.
    const int u = !small ? LS : (glyph == 6 ? LS / 2 : 3 * LS / 4);
    CPoint eight;
    // Glyphs 6 and 8 have the digit above the reference line, 7 and 9 below it. At full size with
    // a unit of 12, glyph 6 puts it 6 right and 36 up, glyph 7 at 30 right and 30 down.
    switch (glyph) {
    case 6:
        eight = CPoint(X + u / 2, y - 3 * u);
        break;
    case 7:
        eight = CPoint(X + u / 2 + 2 * u, y + u / 2 + 2 * u);
        break;
    case 8:
        eight = CPoint(X + u / 2, y - u);
        break;
    default:
        eight = CPoint(X + 2 * u, y + 3 * u);
        break;
    }
    DrawCenteredText(eight.x, eight.y, kSlotOctaveEight, CString("8"));
    CDravikFont::DrawClef(glyph <= 7 ? 1 : 2, small, X, y);
}

void CScoreDC::DrawKeySignature(int32_t x, int kind, int naturals, const int32_t* naturalPositions, int count,
                                const int32_t* positions)
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!m_pPaintDC || !pRecord)
        return;
    UseStaffFont();
    const int LS = pRecord->lineDistance;
    // Signs start half a line distance in and advance by a whole one. With a distance of 10, two
    // naturals stand at 5 and 15 and the first new accidental at 25.
    int pen = Zoomed(int64_t(x) + m_nStaffOriginX) + LS / 2;
    for (int i = 0; naturalPositions && i < naturals; ++i, pen += LS)
        CDravikFont::DrawAccidental(pen, GetScaledPosForPitch(static_cast<uint32_t>(naturalPositions[i])), kNaturalCode,
                                    false);
    // Goes on from where the naturals left the pen. A null array is skipped and takes up no room;
    // otherwise it must hold as many positions as its count says.
    for (int i = 0; positions && i < count; ++i, pen += LS)
        CDravikFont::DrawAccidental(pen, GetScaledPosForPitch(static_cast<uint32_t>(positions[i])), kind, false);
}

void CScoreDC::DrawTimeSignature(int32_t x, int32_t numerator, int32_t denominator, bool tablature)
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!m_pPaintDC || !pRecord)
        return;
    int y = 0;
    if (tablature) {
        // On the staff, the two numbers as tall as it is: the fret numbers are smaller and
        // stand on the lines, so the meter cannot be mistaken for them.
        const int height = HeightOf(*pRecord);
        // A quarter of the height acts as the line distance, as on a staff of five lines, so a
        // tablature 50 pixels high uses 12. The lower bound keeps a flattened staff from asking
        // for size 0.
        Use(m_pPaintDC, std::max(1, height / 4), m_nTextSize, m_fZoom);
        y = pRecord->top + height / 2;
    } else {
        UseStaffFont();
        y = GetScaledPosForPitch(kMiddleStaffLine);
    }
    CDravikFont::DrawTimeSignature(Zoomed(int64_t(x) + m_nStaffOriginX), y, numerator, denominator);
}

void CScoreDC::DrawJumpSymbol(int32_t x, int32_t nPitchEx, int nKind)
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!m_pPaintDC || !pRecord)
        return;
    UseStaffFont();
    const int X = Zoomed(int64_t(x) + m_nStaffOriginX);
    const int y = GetScaledPosForPitchEx(nPitchEx);
    if (const char* pszText = JumpText(nKind)) {
        // The words end one line distance to the right of the symbol's x and grow to the left from
        // there.
        DrawRightAlignedText(X + pRecord->lineDistance, y, kJumpTextSlot, CString(pszText));
        return;
    }
    switch (nKind) {
    case 6:
        DrawSegno(X, y);
        break;
    case 8:
        DrawCoda(X, y);
        break;
    case 9:
        DrawToCoda(X, y);
        break;
    case 11:
        DrawCenteredText(X, y, kJumpTextSlot, CString("D.C."));
        break;
    case 12:
        DrawCenteredText(X, y, kJumpTextSlot, CString("D.S."));
        break;
    // Kinds with neither words nor a sign draw nothing.
    default:
        break;
    }
}

// The comparison passed last tells the font on which side of the limit the sign stands, while its
// row comes from the pitch alone.
void CScoreDC::DrawProgramChangeSign(int32_t x, int32_t nPitchEx)
{
    if (!m_pPaintDC || !CurrentRecord())
        return;
    UseStaffFont();
    CDravikFont::DrawProgramChangeSign(Zoomed(int64_t(x) + m_nStaffOriginX), GetScaledPosForPitchEx(nPitchEx),
                                       nPitchEx >= kProgramChangeAbove);
}

} // namespace vq
