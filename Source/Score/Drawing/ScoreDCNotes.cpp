// The parts of a note as the context draws them: heads flush against the stem line, ledger
// lines, stems with their flags and tremolo strokes, dots, accidentals, the marks that hang
// above and below a stem, and the fret numbers and small rhythm signs of tablature staves.
//
// x arguments are score units from the drawing origin; heights are pitch numbers or extended
// pitch numbers of the current staff. Nothing is drawn without a device or a laid-out staff.

#include "Mac/MacMFC/GDI/DC.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Symbols/Notes/NotePitch.h"

#include <algorithm>
#include <cstdlib>

namespace vq {

namespace {

// Line widths here are multiplied by m_fZoom / 100 to get device pixels.
constexpr int kNoteLineWidth = 91;
constexpr int kFrameWidth = 182;
constexpr uint32_t kFrameColour = 0x0000AA; // RGB(170, 0, 0)
// At most 25 ledger lines on either side of a staff.
constexpr int64_t kLedgerReach = 50;

// The bytes of a stem's articulation record, as the stem keeps them.
enum ArticulationByte
{
    // Most of these bytes hold a side: negative above the notes, positive below, 0 for no mark.
    // The two accidental bytes hold codes instead, and the bowing byte also tells the two bow
    // signs apart.
    kStaccatoByte = 0,
    kAccentByte = 1,
    kStrongAccentByte = 2,
    kTurnByte = 3,
    kTenutoByte = 4,
    kUpperMordentByte = 5,
    kLowerMordentByte = 6,
    kBowingMarkByte = 8,
    kSforzandoByte = 9,
    kAccidentalAboveByte = 13,
    kAccidentalBelowByte = 14
};

// Mark kinds of the notation font.
enum MarkKind
{
    // The numbering differs from ArticulationByte, so a byte index must not be passed as a kind:
    // the accent is byte 1 but kind 2.
    kMarkStaccato = 0,
    kMarkTenuto = 1,
    kMarkAccent = 2,
    kMarkStrongAccent = 3,
    kMarkLowerMordent = 4,
    kMarkUpperMordent = 5,
    kMarkDownBow = 6,
    kMarkUpBow = 7,
    kMarkTurn = 8,
    kMarkFermata = 9
};

// Ornaments stay outside a five-line staff: three steps above its top line, three below its
// bottom line, on this staff.
constexpr int64_t kOrnamentFloor = 0x8800B;
// These are plain pitch numbers, in which the five staff lines run from 0x88000 to 0x88008, two
// steps apart.
constexpr int64_t kOrnamentCeiling = 0x87FFD;

constexpr int kDynamicSf = 11;
constexpr int kDynamicSfz = 12;

// Heights are worked out in 64 bits so that offsets cannot overflow; this narrows them for
// GetScaledPosForPitch.
uint32_t PitchOf(int64_t nPitch)
{
    return static_cast<uint32_t>(nPitch);
}

} // namespace

void CScoreDC::DrawNotehead(int32_t x, int value, uint32_t position, int side, int type)
{
    if (!m_pPaintDC || !CurrentRecord())
        return;
    UseStaffFont();
    // The stem line is W pixels wide and starts at X - W / 2, as in DrawStem. For W = 3 it covers
    // X - 1 up to X + 2, so the right edge below is W - W / 2, not W / 2. Heads must use the same
    // rounding or a gap appears at the stem.
    const int W = m_nBaseLineWidth;
    // The origin is added in 64 bits and before zooming, so large positions do not overflow and
    // parts of a note at the same x round to the same pixel.
    const int X = Zoomed(int64_t(x) + m_nStaffOriginX);
    const int y = GetScaledPosForPitch(position);
    const bool bLeftOfStem = side == 1;
    // Values 1 and 2 are the ones for which DrawStem draws no line.
    if (value == 1 || value == 2)
        CDravikFont::DrawWholeNote(X + W - W / 2, y, value, bLeftOfStem);
    else
        CDravikFont::DrawNoteHead(X - W / 2, y, type, bLeftOfStem, value == 3, W);
}

void CScoreDC::DrwaNoteheadGrace(int32_t x, uint32_t position, int side)
{
    if (!m_pPaintDC || !CurrentRecord())
        return;
    UseStaffFont();
    const int W = m_nBaseLineWidth;
    DrawGraceNoteHead(Zoomed(int64_t(x) + m_nStaffOriginX) - W / 2, GetScaledPosForPitch(position), side == 1, W);
}

void CScoreDC::DrawSimpleNotehead(int32_t x, uint32_t position)
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!m_pPaintDC || !pRecord)
        return;
    const int y1 = GetScaledPosForPitch(position + 1);
    const int y2 = GetScaledPosForPitch(position - 1);
    // Spans two pitch steps, one on either side of the note.
    const int d = std::abs(y1 - y2);
    const int r = static_cast<int>(d / 2.5);
    const int cx = Zoomed(int64_t(x) + m_nStaffOriginX) - pRecord->lineDistance / 2;
    const int cy = (y1 + y2) / 2;
    // The parity of d is added to the far edges, so the head is 2r + 1 pixels across for an even d
    // and 2r + 2 for an odd one: d = 10 gives r = 4 and 9 pixels, d = 9 gives r = 3 and 8 pixels.
    m_pPaintDC->Ellipse(cx - r, cy - r, cx + d % 2 + r + 1, cy + d % 2 + r + 1);
}

void CScoreDC::DrawAccidental(int32_t x, uint32_t position, int code)
{
    if (!m_pPaintDC || !CurrentRecord())
        return;
    UseStaffFont();
    CDravikFont::DrawAccidental(Zoomed(int64_t(x) + m_nStaffOriginX), GetScaledPosForPitch(position), code, true);
}

void CScoreDC::DrawAccidentalGrace(int32_t x, uint32_t position, int code)
{
    if (!m_pPaintDC || !CurrentRecord())
        return;
    UseStaffFont();
    DrawGraceAccidental(Zoomed(int64_t(x) + m_nStaffOriginX), GetScaledPosForPitch(position), code, true);
}

// Draws ledger lines below and above the staff for a chord that may have heads on both sides of
// the stem. Each side has its own lowest and highest pitch, and a line is shortened on the side
// whose notes do not reach it.
void CScoreDC::DrawLedgerLines(int32_t x, int32_t leftLow, int32_t leftHigh, int32_t rightLow, int32_t rightHigh,
                               int widthKind, int32_t bottomLine, int32_t topLine)
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!m_pPaintDC || !pRecord)
        return;
    const int LS = pRecord->lineDistance;
    // w is half a line's length and c the amount cut from a side. With LS = 16, kind 1 gives w =
    // 12 and c = 9, kind 2 gives 28 and 18, and other kinds 24 and 18; a line of the last sort cut
    // on the left runs from X - 6 to X + 24.
    const int w = LS * (widthKind == 1 ? 3 : (widthKind == 2 ? 7 : 6)) / 4;
    const int c = widthKind == 1 ? LS * 9 / 16 : LS * 9 / 8;
    const int X = Zoomed(int64_t(x) + m_nStaffOriginX);
    const int T = static_cast<int>(kNoteLineWidth * m_fZoom / 100);
    const int height = T < 2 ? 1 : T;
    const int64_t bottom = bottomLine;
    const int64_t top = topLine;
    // Limiting the reach also bounds the loops below when a pitch is far out of range.
    const int64_t lowLeft = std::max<int64_t>(leftLow, bottom - kLedgerReach);
    const int64_t lowRight = std::max<int64_t>(rightLow, bottom - kLedgerReach);
    const int64_t highLeft = std::min<int64_t>(leftHigh, top + kLedgerReach);
    const int64_t highRight = std::min<int64_t>(rightHigh, top + kLedgerReach);
    const auto line = [&](int64_t p, bool bCutLeft, bool bCutRight) {
        const int left = X - w + (bCutLeft ? c : 0);
        const int right = X + w - (bCutRight ? c : 0);
        // At tiny sizes the width can round to 0: LS = 1 with kind 1 gives w = 0, and nothing is
        // filled.
        if (right > left)
            m_pPaintDC->PatBlt(left, GetScaledPosForPitch(PitchOf(p)) - T / 2, right - left, height, 0);
    };
    // Ledger lines lie two steps apart, starting two below the bottom line. If the left side
    // reaches 5 steps below it and the right side 2, lines are drawn at 2 and 4 steps, the second
    // one cut on the right. Notes inside the staff leave the loop without a pass.
    for (int64_t p = bottom - 2; p >= std::min(lowLeft, lowRight); p -= 2)
        line(p, p < lowLeft, p < lowRight);
    for (int64_t p = top + 2; p <= std::max(highLeft, highRight); p += 2)
        line(p, p > highLeft, p > highRight);
}

// Draws the stem from the chord's far note to its free end, then flags or tremolo strokes at that
// end. The sign of height gives the direction and its size the length in 1/256 steps; the last
// argument is ignored.
void CScoreDC::DrawStem(int32_t x, int value, int32_t low, int32_t high, int32_t height, int grace, int tremolo, bool)
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!m_pPaintDC || !pRecord)
        return;
    UseStaffFont();
    const int W = m_nBaseLineWidth;
    const int left = Zoomed(int64_t(x) + m_nStaffOriginX) - W / 2;
    // The length counts from the outermost note; a length of 0 is a stem down.
    const bool bUp = height > 0;
    // A height of 1792 puts the free end 7 steps above the highest note, since 1792 / 256 = 7.
    const int32_t nFreeEx = ClampToInt32(int64_t(bUp ? high : low) * 256 + height);
    int yFree = GetScaledPosForPitchEx(nFreeEx);
    const int yFixed = GetScaledPosForPitch(PitchOf(bUp ? low : high));
    // Values 1 and 2 get no line, yet tremolo strokes are still placed from the free end computed
    // above.
    if (value > 2)
        m_pPaintDC->PatBlt(left, std::min(yFree, yFixed), W, std::abs(yFixed - yFree), 0);
    if (value >= 5) {
        // Value 5 has one flag, value 6 two, and so on.
        const int nFlags = value - 4;
        const bool bDown = height < 0;
        if (grace == 2) {
            DrawGraceAppoggiaturaFlag(left, yFree, nFlags, bDown);
            return;
        }
        if (grace == 1) {
            DrawGraceAcciaccaturaFlag(left, yFree, nFlags, bDown);
            return;
        }
        DrawNoteFlag(left, yFree, nFlags, bDown);
    }
    if (grace != 0 || tremolo == 0)
        return;
    // Moves the strokes one line distance from the free end back toward the notes; device y grows
    // downward, so an upward stem adds.
    yFree += bUp ? pRecord->lineDistance : -pRecord->lineDistance;
    DrawTremolo(left, yFree, tremolo, height <= 0);
}

void CScoreDC::DrawStemDots(int32_t x, int dots, const std::vector<uint32_t>& positions)
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!m_pPaintDC || !pRecord)
        return;
    UseStaffFont();
    const int X = Zoomed(int64_t(x) + m_nStaffOriginX);
    const int LS = pRecord->lineDistance;
    // The positions are used as given, so moving a dot off a staff line is up to the caller.
    for (const uint32_t position : positions) {
        const int y = GetScaledPosForPitch(position);
        // Dots stand three quarters of a line distance apart. Multiplying before dividing keeps
        // the rounding error from adding up: LS = 10 gives offsets 0, 7 and 15.
        for (int k = 0; k < dots; ++k)
            DrawDot(X + 3 * k * LS / 4, y);
    }
}

// Stacks a stem's marks outward from its notes, and each mark moves its cursor so that the next
// one clears it. The order of the blocks is therefore the order on paper: simple marks, mordents,
// turn, bowing, fermata, and sforzando outermost below. articulation may be null, which leaves
// just the fermata; otherwise it must hold at least 15 bytes.
void CScoreDC::DrawStemArticulation(int32_t x, int32_t top, int32_t bottom, const int8_t* articulation, int fermata)
{
    if (!m_pPaintDC || !CurrentRecord())
        return;
    UseStaffFont();
    const int X = Zoomed(int64_t(x) + m_nStaffOriginX);
    // Two cursors walk outward from the notes: a upward, b downward.
    int64_t a = top;
    int64_t b = bottom;
    const auto sign = [&](int64_t p, int kind, bool bAbove) {
        DrawArticulationSign(X, GetScaledPosForPitch(PitchOf(p)), kind, bAbove);
    };
    const auto accidental = [&](int64_t p, int code) {
        DrawGraceAccidental(X, GetScaledPosForPitch(PitchOf(p)), code, false);
    };
    if (articulation) {
        const auto placed = [&](int byte) { return static_cast<int>(articulation[byte]); };
        // The accidental codes run up to 0x80 and beyond (the sharps): bytes, not signed marks.
        const int above = static_cast<uint8_t>(articulation[kAccidentalAboveByte]);
        const int below = static_cast<uint8_t>(articulation[kAccidentalBelowByte]);
        // Tenuto, staccato and the accents: nearest the notes first.
        struct Simple
        {
            int byte;
            int kind;
            // Extra steps a mark is pushed down when it stands below the notes; the cursor then
            // moves by the same amount on top of the usual 2.
            int belowDrop;
        };
        // The order of the rows is the stacking order, so moving a row changes which mark is
        // nearest the notes.
        static constexpr Simple kSimple[] = {{kTenutoByte, kMarkTenuto, 0},
                                             {kStaccatoByte, kMarkStaccato, 0},
                                             {kAccentByte, kMarkAccent, 1},
                                             {kStrongAccentByte, kMarkStrongAccent, 1}};
        for (const Simple& mark : kSimple) {
            // A tenuto or staccato inside the staff stands in a space, never on a line.
            const bool spaced = mark.byte == kTenutoByte || mark.byte == kStaccatoByte;
            if (spaced && placed(mark.byte) < 0 && NotePitch::IsOnFiveLineStaffLine(a))
                ++a;
            else if (spaced && placed(mark.byte) > 0 && NotePitch::IsOnFiveLineStaffLine(b))
                --b;
            if (placed(mark.byte) < 0) {
                sign(a, mark.kind, true);
                a += 2;
            } else if (placed(mark.byte) > 0) {
                sign(b - mark.belowDrop, mark.kind, false);
                b -= 2 + mark.belowDrop;
            }
        }
        if (placed(kUpperMordentByte) < 0) {
            // The limit only pushes the cursor outward; if earlier marks have already gone past
            // it, the cursor stays where it is.
            a = std::max(a, kOrnamentFloor);
            sign(a, kMarkUpperMordent, true);
            if (above) {
                accidental(a + 3, above);
                a += 5;
            } else {
                a += 2;
            }
        } else if (placed(kUpperMordentByte) > 0) {
            b = std::min(b, kOrnamentCeiling);
            // The accidental for the upper mordent belongs over the sign, so on the lower side it
            // comes first, nearer the notes.
            if (above) {
                accidental(b, above);
                b -= 2;
            }
            sign(b - 1, kMarkUpperMordent, false);
            b -= 3;
        }
        if (placed(kLowerMordentByte) < 0) {
            a = std::max(a, kOrnamentFloor);
            // The lower mordent takes its accidental underneath the sign: here that means before
            // the sign, and below the staff after it.
            if (below) {
                accidental(a, below);
                a += 2;
            }
            sign(a, kMarkLowerMordent, true);
            a += 2;
        } else if (placed(kLowerMordentByte) > 0) {
            b = std::min(b, kOrnamentCeiling);
            sign(b - 1, kMarkLowerMordent, false);
            b -= 3;
            if (below) {
                accidental(b, below);
                b -= 2;
            }
        }
        // The turn keeps to the notes even inside the staff.
        if (placed(kTurnByte) < 0) {
            // A turn can carry both accidentals. Starting from a cursor of 0, the lower one stands
            // at 0, the turn at 2 and the upper one at 5, and the cursor ends at 7.
            if (below) {
                accidental(a, below);
                a += 2;
            }
            sign(a, kMarkTurn, true);
            if (above) {
                accidental(a + 3, above);
                a += 5;
            } else {
                a += 3;
            }
        } else if (placed(kTurnByte) > 0) {
            // Going downward the same picture is built from its top: upper accidental, turn, then
            // lower accidental.
            if (above) {
                accidental(b, above);
                b -= 2;
            }
            sign(b - 1, kMarkTurn, false);
            b -= 3;
            if (below) {
                accidental(b, below);
                b -= 2;
            }
        }
        // Read unsigned, -1 and -2 become 255 and 254 and mean a bow sign above; 1 and 2 mean the
        // same signs below. Other values draw nothing.
        const int bowing = static_cast<uint8_t>(articulation[kBowingMarkByte]);
        if (bowing == 255 || bowing == 254) {
            sign(a, bowing == 255 ? kMarkDownBow : kMarkUpBow, true);
            a += 2;
        } else if (bowing == 1 || bowing == 2) {
            sign(b, bowing == 1 ? kMarkDownBow : kMarkUpBow, false);
            b -= 2;
        }
    }
    // Only the low byte counts: its top bit puts the fermata above, any other nonzero value below.
    const int nFermata = static_cast<uint8_t>(fermata);
    if (nFermata & 0x80) {
        // The upper cursor is not advanced, because nothing placed after the fermata goes above
        // the notes.
        sign(a, kMarkFermata, true);
    } else if (nFermata != 0) {
        sign(b - 2, kMarkFermata, false);
        b -= 4;
    }
    // Sforzando always goes below and has to come after the fermata, which may have moved b; hence
    // a second null check instead of one block.
    if (articulation) {
        const int sforzando = articulation[kSforzandoByte];
        if (sforzando == 1 || sforzando == 2)
            CDravikFont::DrawDynaSymbol(X, GetScaledPosForPitch(PitchOf(b - 2)),
                                        sforzando == 1 ? kDynamicSf : kDynamicSfz);
    }
}

void CScoreDC::DrawTabulatureNote(int32_t x, uint32_t position, int fret)
{
    if (!m_pPaintDC || !CurrentRecord())
        return;
    UseStaffFont();
    const int X = Zoomed(int64_t(x) + m_nStaffOriginX);
    const int y = GetScaledPosForPitch(position);
    // The first pass, in the page's colour and wider, knocks the string line out round the digits.
    SetDefaultColor(kColorPageBackground, -1);
    // The added 1 keeps the knock-out pass at least one pixel wide however small the zoom.
    DrawTabulatureNumber(X, y, fret, static_cast<int>(m_fZoom * kNoteLineWidth / 100) + 1);
    RestoreColor();
    DrawTabulatureNumber(X, y, fret, 0);
}

void CScoreDC::DrawSpecialTabClef(int32_t x, int32_t position, const CString& text)
{
    if (!m_pPaintDC || !CurrentRecord())
        return;
    UseStaffFont();
    const int X = Zoomed(int64_t(x) + m_nStaffOriginX);
    const int y = GetScaledPosForPitch(static_cast<uint32_t>(position));
    // Same two passes as for a fret number; the page colour has to be restored before the second
    // one, or the text would vanish into the paper.
    SetDefaultColor(kColorPageBackground, -1);
    DrawTabulatureText(X, y, text, static_cast<int>(m_fZoom * kNoteLineWidth / 100) + 1);
    RestoreColor();
    DrawTabulatureText(X, y, text, 0);
}

// The x arguments are score units and the y arguments extended pitch numbers, so the two pairs are
// converted differently.
void CScoreDC::DrawTabulatureNoteFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!m_pPaintDC || !CurrentRecord())
        return;
    const int X1 = Zoomed(int64_t(x1) + m_nStaffOriginX);
    const int X2 = Zoomed(int64_t(x2) + m_nStaffOriginX);
    const int Y1 = GetScaledPosForPitchEx(y1);
    const int Y2 = GetScaledPosForPitchEx(y2);
    SetPen(kFrameColour, static_cast<int>(m_fZoom * kFrameWidth / 100), PS_SOLID);
    m_pPaintDC->MoveTo(X1, Y1);
    m_pPaintDC->LineTo(X2, Y1);
    m_pPaintDC->LineTo(X2, Y2);
    m_pPaintDC->LineTo(X1, Y2);
    m_pPaintDC->LineTo(X1, Y1);
    RestorePen();
}

// Draws a half-size note outside a tablature staff, its stem pointing away from the staff. With
// top = 100, H = 50 and LS = 10, the upper version has its head at 90 and stem end at 75, the
// lower one 160 and 175.
void CScoreDC::DrawTabulatureDuration(int32_t x, int value, int dots, bool bAbove)
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!m_pPaintDC || !pRecord)
        return;
    const int LS = pRecord->lineDistance;
    const int W = m_nBaseLineWidth;
    const int X = Zoomed(int64_t(x) + m_nStaffOriginX);
    const int H = HeightOf(*pRecord);
    const int y = bAbove ? pRecord->top - LS : pRecord->top + H + LS;
    // Above the staff the head lies left of the stem, so the stem shifts right by half a line
    // distance; below, the head lies to its right.
    const int stemLeft = bAbove ? X + LS / 2 - W / 2 : X - W / 2;
    const int stemEnd = bAbove ? y - LS - LS / 2 : y + LS + LS / 2;
    Use(m_pPaintDC, LS / 2, m_nTextSize, m_fZoom);
    if (value > 2)
        m_pPaintDC->PatBlt(stemLeft, std::min(y, stemEnd), W, std::abs(stemEnd - y), 0);
    if (value >= 5) {
        DrawNoteFlag(stemLeft, stemEnd, value - 4, !bAbove);
        DrawNoteHead(stemLeft, y, 0, bAbove, false, W);
    } else if (value == 3 || value == 4) {
        DrawNoteHead(stemLeft, y, 0, bAbove, value == 3, W);
    } else if (value == 1 || value == 2) {
        DrawWholeNote(stemLeft, y, value, bAbove);
    }
    for (int i = 1; i <= dots; ++i) {
        // The spacing is half that of DrawStemDots, in keeping with the half-size signs. Below the
        // staff the dots start further right, since the head stands between them and the stem.
        const int m = 3 * LS * i / 8;
        if (bAbove)
            DrawDot(stemLeft + W + m - 3 * LS / 16, y + (LS + 5) / 6);
        else
            DrawDot(stemLeft + W + 5 * LS / 12 + m, y - LS / 6);
    }
}

void CScoreDC::DrawTabulatureRest(int32_t x, int value, int dots, bool bAbove)
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!m_pPaintDC || !pRecord)
        return;
    const int LS = pRecord->lineDistance;
    const int X = Zoomed(int64_t(x) + m_nStaffOriginX);
    const int H = HeightOf(*pRecord);
    // A rest is centred half a line distance further out than the note heads of
    // DrawTabulatureDuration, level with the middle of the space their stems take up.
    const int y = bAbove ? pRecord->top - LS - LS / 2 : pRecord->top + H + LS + LS / 2;
    Use(m_pPaintDC, LS / 2, m_nTextSize, m_fZoom);
    CDravikFont::DrawRest(X + LS / 2, y, value);
    for (int i = 0; i < dots; ++i)
        DrawDot(X + LS / 2 + (3 * i + 6) * LS / 8, y);
}

} // namespace vq
