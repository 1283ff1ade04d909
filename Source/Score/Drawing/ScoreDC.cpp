/*
 * Turns dynamics, tempo marks, word-and-line spans and hairpins into recorded text and painted
 * output, and splits a measure's staff into background, lines and repeat sign. A symbol operation
 * first records its own call with the raw arguments, then adds indented lines for what it shows,
 * and hands the same arguments to a Paint method. The hairpin paints before its indented line,
 * because that line can be skipped. Recording never decides whether something is painted, so both
 * work with or without a recorder.
 */
#include "Score/Drawing/ScoreDC.h"
#include "Score/IntRange.h"

#include <array>
#include <cstdio>

namespace vq {

namespace {

std::string Format(const char* pszFormat, auto... args)
{
    // Longer results are cut to 255 characters plus the terminator, so a long symbol text loses
    // its tail and closing quote in the record, while painting still gets the full text.
    char buffer[256];
    std::snprintf(buffer, sizeof(buffer), pszFormat, args...);
    return buffer;
}

} // namespace

void CScoreDC::Record(const std::string& line)
{
    // Only the recorder's address is kept, so it must outlive its attachment. Without one, callers
    // still format their lines and they are dropped here.
    if (m_pRecorder)
        m_pRecorder->push_back(line);
}

void CScoreDC::RecordText(int32_t x, int32_t nPitchEx, const std::string& text)
{
    // An empty text leaves no line, which lets callers pass "" for a symbol without wording.
    if (!text.empty())
        Record(Format("  text %d %#x \"%s\"", x, nPitchEx, text.c_str()));
}

void CScoreDC::WordWithLine(const std::string& word, int32_t nPitchEx, bool bDashes, int32_t s, int32_t l, int32_t r)
{
    // The word is placed at l, not at the caller's x. With s = 100, the piece 100..400 records the
    // word and a later piece with l = 500 records at most dashes.
    if (s == l)
        RecordText(l, nPitchEx, word);
    if (bDashes)
        Record(Format("  dashes %d..%d %#x", l, r, nPitchEx));
}

// The background goes first so that lines and sign lie over it. In monochrome or print, an
// erroneous measure falls through to the normal background if that was asked for.
void CScoreDC::DrawStaffLines(int nLines, int32_t nBottomStep, uint32_t nHiddenMask, int32_t nWidth, bool bRepeatLast,
                              bool bHighlighted, bool bError, bool bBackground)
{
    // The error colour is for the screen only; printed, an erroneous measure is a normal one.
    if (bHighlighted)
        FillMeasureBackground(nWidth, kBackgroundSelected);
    else if (bError && !IsMonochrome() && !IsPrinting())
        FillMeasureBackground(nWidth, kBackgroundError);
    else if (bBackground)
        FillMeasureBackground(nWidth, kBackgroundNormal);
    // The mask has 32 bits, and shifting by 32 or more would be undefined, so lines past the 32nd
    // are not drawn.
    for (int i = 0; i < nLines && i < 32; ++i) {
        // Neighbouring lines are two steps apart: mask 0x4 with five lines skips bottom step + 4
        // and draws +0, +2, +6 and +8.
        if (!(nHiddenMask & (1u << i)))
            DrawStaffLine(nBottomStep + 2 * i, nWidth);
    }
    if (bRepeatLast)
        DrawRepeatLastMeasure(nWidth / 2);
}

void CScoreDC::DrawDynaSymbol(int32_t x, int32_t nPitchEx, int32_t nKind)
{
    Record(Format("DrawDynaSymbol %d %#x %d", x, nPitchEx, nKind));
    // A kind without letters yields null and records only its call; the paint call below still
    // receives the kind.
    if (const char* pszText = DynamicText(nKind))
        RecordText(x, nPitchEx, pszText);
    PaintMark(kMarkDynamic, x, nPitchEx, nKind, CString());
}

void CScoreDC::DrawDynaSymbolUncommon(int32_t x, int32_t nPitchEx, const CString& strText)
{
    Record(Format("DrawDynaSymbolUncommon %d %#x \"%s\"", x, nPitchEx, strText.GetString()));
    RecordText(x, nPitchEx, strText.GetString());
    PaintMark(kMarkDynamicText, x, nPitchEx, 0, strText);
}

void CScoreDC::DrawCresc(int32_t x, int32_t nPitchEx, bool bCrescendo, unsigned int nColor, bool bDashes, int32_t s,
                         int32_t l, int32_t r, int32_t e)
{
    Record(Format("DrawCresc %d %#x %d %#x %d %d %d %d %d", x, nPitchEx, bCrescendo, nColor, bDashes, s, l, r, e));
    WordWithLine(bCrescendo ? "crescendo" : "decrescendo", nPitchEx, bDashes, s, l, r);
    // The direction travels as subtype 1 or 0 with an empty text; the Uncommon form passes its
    // text and subtype 0 instead.
    PaintWordAndLine(kWordCrescendo, x, nPitchEx, CString(), bCrescendo ? 1 : 0, nColor, bDashes, s, l, r, e);
}

void CScoreDC::DrawCrescUncommon(int32_t x, int32_t nPitchEx, const CString& strText, unsigned int nColor, bool bDashes,
                                 int32_t s, int32_t l, int32_t r, int32_t e)
{
    Record(Format("DrawCrescUncommon %d %#x \"%s\" %#x %d %d %d %d %d", x, nPitchEx, strText.GetString(), nColor,
                  bDashes, s, l, r, e));
    WordWithLine(strText.GetString(), nPitchEx, bDashes, s, l, r);
    PaintWordAndLine(kWordCrescendoText, x, nPitchEx, strText, 0, nColor, bDashes, s, l, r, e);
}

void CScoreDC::DrawAccelerando(int32_t x, int32_t nPitchEx, int32_t nSubType, unsigned int nColor, bool bDashes,
                               int32_t s, int32_t l, int32_t r, int32_t e)
{
    Record(Format("DrawAccelerando %d %#x %d %#x %d %d %d %d %d", x, nPitchEx, nSubType, nColor, bDashes, s, l, r, e));
    // A std::string must not be built from null, so an unknown subtype becomes "": no word is
    // recorded, but its dashes still are.
    WordWithLine(AccelerandoText(nSubType) ? AccelerandoText(nSubType) : "", nPitchEx, bDashes, s, l, r);
    PaintWordAndLine(kWordAccelerando, x, nPitchEx, CString(), nSubType, nColor, bDashes, s, l, r, e);
}

void CScoreDC::DrawAccelerandoUncommon(int32_t x, int32_t nPitchEx, const CString& strText, unsigned int nColor,
                                       bool bDashes, int32_t s, int32_t l, int32_t r, int32_t e)
{
    Record(Format("DrawAccelerandoUncommon %d %#x \"%s\" %#x %d %d %d %d %d", x, nPitchEx, strText.GetString(), nColor,
                  bDashes, s, l, r, e));
    WordWithLine(strText.GetString(), nPitchEx, bDashes, s, l, r);
    PaintWordAndLine(kWordAccelerandoText, x, nPitchEx, strText, 0, nColor, bDashes, s, l, r, e);
}

void CScoreDC::DrawHarpin(int32_t x1, int32_t x2, int32_t x3, int32_t x4, bool bCrescendo, int32_t nUpper,
                          int32_t nLower)
{
    Record(Format("DrawHarpin %d %d %d %d %d %#x %#x", x1, x2, x3, x4, bCrescendo, nUpper, nLower));
    PaintHairpin(x1, x2, x3, x4, bCrescendo, nUpper, nLower);
    // A span without positive length has no slope and would divide by zero below; only the wedge
    // line is skipped, as painting is already done.
    if (x4 <= x1)
        return;
    // The wedge's half opening grows linearly from its point; this piece shows x2..x3 of it.
    const int64_t half = (static_cast<int64_t>(nUpper) - nLower) / 2;
    const int32_t axis = static_cast<int32_t>((static_cast<int64_t>(nUpper) + nLower) / 2);
    // A damaged piece's ends can lie at both ends of the int range, so its lengths are wide.
    const int64_t length = int64_t{x4} - x1;
    // Half opening at x, measured from the pointed end. With x1 = 0, x4 = 400 and half = 100, x =
    // 100 gives 25 for a crescendo and 75 for a decrescendo. A piece reaching outside x1..x4 can
    // exceed the int range, hence the clamp.
    auto open = [&](int32_t x) {
        const int64_t from = bCrescendo ? int64_t{x} - x1 : int64_t{x4} - x;
        return ClampToInt32(half * from / length);
    };
    Record(Format("  wedge %d..%d axis %#x opening %d..%d", x2, x3, axis, open(x2), open(x3)));
}

void CScoreDC::DrawTempoMark(int32_t x, int32_t nPitchEx, int32_t nValue, int32_t nDots, int32_t nCount)
{
    Record(Format("DrawTempoMark %d %#x %d %d %d", x, nPitchEx, nValue, nDots, nCount));
    // Only the count appears in the text; note value and dots reach the record through the call
    // line above.
    RecordText(x, nPitchEx, Format(" = %d  ", nCount));
    PaintMark(kMarkTempoMark, x, nPitchEx, nValue, CString(), nDots, nCount);
}

void CScoreDC::DrawTempoRubato(int32_t x, int32_t nPitchEx, int32_t nValue)
{
    Record(Format("DrawTempoRubato %d %#x %d", x, nPitchEx, nValue));
    RecordText(x, nPitchEx, Format("R=%i\xE2\x80\xB0", nValue));
    // The number is painted as finished text with value 0, so this format must match the one
    // recorded above or the record would differ from the drawing.
    PaintMark(kMarkRubato, x, nPitchEx, 0, CString(Format("R=%i\xE2\x80\xB0", nValue).c_str()));
}

void CScoreDC::DrawTempoSymbol(int32_t x, int32_t nPitchEx, int32_t nKind)
{
    Record(Format("DrawTempoSymbol %d %#x %d", x, nPitchEx, nKind));
    if (const char* pszText = TempoText(nKind))
        RecordText(x, nPitchEx, pszText);
    PaintMark(kMarkTempo, x, nPitchEx, nKind, CString());
}

void CScoreDC::DrawTempoSymbolUncommon(int32_t x, int32_t nPitchEx, const CString& strText)
{
    Record(Format("DrawTempoSymbolUncommon %d %#x \"%s\"", x, nPitchEx, strText.GetString()));
    RecordText(x, nPitchEx, strText.GetString());
    PaintMark(kMarkTempoText, x, nPitchEx, 0, strText);
}

} // namespace vq
