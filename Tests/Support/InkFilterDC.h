/*
 * Sorts the drawing calls of a page into kinds of ink and lets one kind through per pass. The
 * drawing overrides name their kind and hand CScoreDC's own version of the call to Gate, which
 * runs it when the kind and the line are chosen, or when it comes from inside a call already let
 * through. Only, OnlyLines and OnlyStemsAt hold their choice until it is changed, so they are set
 * before the page is drawn. During the drawing SetCurrentStaff tells which line the calls belong
 * to. Gate also notes the kinds it was asked for, and ForgetCalls clears that note between
 * drawings.
 */
#pragma once
// A drawing context that draws one kind of symbol only: the page drawn through it once per kind
// leaves each kind's ink alone, so that the ink of two kinds can be compared pixel by pixel.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/ZAZStaff.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace vq::test {

// What a reader tells apart on a page. Flags are the ink a stem draws beyond its stem.
enum class Ink
{
    // No override gates with this kind. Choosing it shuts the gate on the outer calls of the other
    // kinds, so what still appears comes from CScoreDC methods that have no override here.
    kUnsorted,
    kPage,
    kTitles,
    // Staff names, unlike titles, count as ink of a line, so OnlyLines picks them by the line
    // being drawn and not by its page ink flag.
    kStaffNames,
    kBraces,
    kStaffLines,
    kLedgerLines,
    kBarlines,
    kMeasureNumbers,
    kEndings,
    kClefs,
    kKeySignatures,
    kTimeSignatures,
    kNoteheads,
    kAccidentals,
    kDots,
    kStems,
    // A pass of this kind draws whole stems, not bare flags: the flags are what remains once the
    // ink of the kStems pass is taken away.
    kFlags,
    kBeams,
    kRests,
    kMultiRests,
    kArticulations,
    kSlurs,
    kTuplets,
    kArpeggios,
    kGlissandos,
    kCrossStaffLines,
    kTablature,
    kDynamics,
    kHairpins,
    kTempo,
    kTexts,
    kLyrics,
    kChordNames,
    // Octave lines, dashed lines and trills share this kind, so they cannot be told from one
    // another by their ink.
    kLines,
    kPedals,
    // Not a kind but the number of kinds, 36 here. It sizes the name table in InkName, and it must
    // stay at 64 or below because Gate keeps one bit per kind in a uint64_t. A new kind goes
    // before it.
    kCount
};

// Looks the name up by the enumerator's value, so the table must follow the order of Ink: kClefs
// is 10 and finds "clef" at index 10. The index is not checked, so kCount must not be passed.
inline const char* InkName(Ink kind)
{
    // The array length comes from kCount. A name too many does not compile, but a name too few
    // does and leaves a null pointer at the end, so a new kind needs its name added at the same
    // position.
    static constexpr std::array<const char*, static_cast<size_t>(Ink::kCount)> kNames = {"unsorted ink",
                                                                                         "page",
                                                                                         "title",
                                                                                         "staff name",
                                                                                         "brace",
                                                                                         "staff lines",
                                                                                         "ledger lines",
                                                                                         "barline",
                                                                                         "measure number",
                                                                                         "ending",
                                                                                         "clef",
                                                                                         "key signature",
                                                                                         "time signature",
                                                                                         "notehead",
                                                                                         "accidental",
                                                                                         "dot",
                                                                                         "stem",
                                                                                         "flag",
                                                                                         "beam",
                                                                                         "rest",
                                                                                         "multi-measure rest",
                                                                                         "articulation",
                                                                                         "slur or tie",
                                                                                         "tuplet",
                                                                                         "arpeggio",
                                                                                         "glissando",
                                                                                         "cross-staff line",
                                                                                         "tablature",
                                                                                         "dynamic",
                                                                                         "hairpin",
                                                                                         "tempo mark",
                                                                                         "text",
                                                                                         "lyric",
                                                                                         "chord name",
                                                                                         "octave or trill line",
                                                                                         "pedal"};
    return kNames[static_cast<size_t>(kind)];
}

// A drawing context that draws only the calls of one kind. A call of another kind draws
// nothing, and what a call of the kind draws through further calls is its own ink.
class InkFilterDC : public CScoreDC
{
public:
    // The filter starts with kUnsorted chosen, so its gated calls draw nothing until Only is
    // called.
    explicit InkFilterDC(CETextStyleMgr* pTextStyles) : CScoreDC(pTextStyles) {}

    // Changes the kind alone. The chosen lines, the stem places and the record of calls stay as
    // they were, so one choice of lines can serve a series of passes over the kinds.
    void Only(Ink kind) { m_kind = kind; }
    // Of the kind, only what these lines draw, and the page's own ink (its frame, title,
    // composer and number) when asked; AllLines lets every line draw again.
    void OnlyLines(std::vector<const CZAZSystem*> lines, bool bPageInk)
    {
        // The lines are compared by address, so they must be the same objects that the staves
        // return from GetLine while the page is drawn.
        m_lines = std::move(lines);
        m_bPageInk = bPageInk;
        // The flag is what makes the list count, so an empty list means no line at all. This
        // differs from OnlyStemsAt, where an empty set lifts the limit.
        m_bLinesChosen = true;
    }
    // The list and the page ink flag keep their values but are not looked at again until the next
    // OnlyLines. Page ink is therefore drawn again too, even if it had been turned off.
    void AllLines() { m_bLinesChosen = false; }
    // Of the stems and noteheads, only those of the stems drawn at these places (a staff and
    // the stem's x on it); an empty list lets every stem draw again.
    void OnlyStemsAt(std::set<std::pair<const CZAZStaff*, int32_t>> places) { m_stemPlaces = std::move(places); }
    // A line draws after it makes one of its staves the current one.
    void SetCurrentStaff(CZAZStaff* pStaff) override
    {
        // The base class must learn of the staff too, since its drawing and the GetCurrentStaff
        // used in StemDrawnAt depend on it.
        CScoreDC::SetCurrentStaff(pStaff);
        // Kept up to date even while no lines are chosen. A null staff clears it, and from then on
        // no line's ink passes a choice of lines, unless the list itself holds a null.
        m_pDrawingLine = pStaff != nullptr ? pStaff->GetLine() : nullptr;
    }
    // Kinds whose calls were made in the last drawing, whether drawn or not.
    uint64_t Called() const { return m_nCalled; }
    // Needed before a drawing if Called is to speak for that drawing alone: Gate only adds bits,
    // and neither Only nor OnlyLines clears them.
    void ForgetCalls() { m_nCalled = 0; }

    void PageRectangle(int nPage, bool bImagePage) override
    {
        // The CScoreDC:: prefix matters here and in the overrides below: without it the call would
        // come back to this override through the virtual table and never end. Capturing by
        // reference is sound because Gate runs the lambda before it returns.
        Gate(Ink::kPage, [&] { CScoreDC::PageRectangle(nPage, bImagePage); });
    }
    void DrawMargins(int nPage) override
    {
        Gate(Ink::kPage, [&] { CScoreDC::DrawMargins(nPage); });
    }
    void DrawPageImage(int nPage, CBitmap* pBitmap, const CRect* pClip) override
    {
        Gate(Ink::kPage, [&] { CScoreDC::DrawPageImage(nPage, pBitmap, pClip); });
    }
    void DrawPageImageAltText(int nPage, const CString& strText, const CRect* pClip) override
    {
        Gate(Ink::kPage, [&] { CScoreDC::DrawPageImageAltText(nPage, strText, pClip); });
    }
    void DrawPageNumber(int nPage, bool bTop, int32_t nMargin, int32_t nLeft, int32_t nRight, int nSide,
                        int nNumber) override
    {
        // The page number goes with the title and composer, so under OnlyLines it follows bPageInk
        // and not the line drawn last.
        Gate(Ink::kTitles, [&] { CScoreDC::DrawPageNumber(nPage, bTop, nMargin, nLeft, nRight, nSide, nNumber); });
    }
    void DrawTitle(const CString& strTitle, int32_t y) override
    {
        Gate(Ink::kTitles, [&] { CScoreDC::DrawTitle(strTitle, y); });
    }
    void DrawComposer(const CString& strComposer, int32_t y) override
    {
        Gate(Ink::kTitles, [&] { CScoreDC::DrawComposer(strComposer, y); });
    }
    void DrawBrace(int32_t nFirst, int32_t nLast, int32_t nKind) override
    {
        Gate(Ink::kBraces, [&] { CScoreDC::DrawBrace(nFirst, nLast, nKind); });
    }
    void DrawGrandStaff(int32_t nFirst, int32_t nLast, int32_t nShift) override
    {
        Gate(Ink::kBraces, [&] { CScoreDC::DrawGrandStaff(nFirst, nLast, nShift); });
    }
    void DrawStaffName(const CString& strName, int32_t x, bool bSmall) override
    {
        Gate(Ink::kStaffNames, [&] { CScoreDC::DrawStaffName(strName, x, bSmall); });
    }
    void DrawText(int32_t x, int32_t nPitchEx, const CString& strText) override
    {
        // This is text asked for directly. If a base method of another kind reaches DrawText while
        // its own call is let through, the text passes as ink of that outer kind.
        Gate(Ink::kTexts, [&] { CScoreDC::DrawText(x, nPitchEx, strText); });
    }
    void DrawStaffLines(int nLines, int32_t nBottomStep, uint32_t nHiddenMask, int32_t nWidth, bool bRepeatLast,
                        bool bHighlighted, bool bError, bool bBackground) override
    {
        Gate(Ink::kStaffLines, [&] {
            CScoreDC::DrawStaffLines(nLines, nBottomStep, nHiddenMask, nWidth, bRepeatLast, bHighlighted, bError,
                                     bBackground);
        });
    }
    void FillMeasureBackground(int32_t nWidth, int nKind) override
    {
        // The background of a measure goes with the staff lines, so a kStaffLines pass can hold
        // filled areas as well as lines.
        Gate(Ink::kStaffLines, [&] { CScoreDC::FillMeasureBackground(nWidth, nKind); });
    }
    void DrawStaffLine(int32_t nStep, int32_t nWidth) override
    {
        Gate(Ink::kStaffLines, [&] { CScoreDC::DrawStaffLine(nStep, nWidth); });
    }
    void DrawRepeatLastMeasure(int32_t x) override
    {
        // The sign for repeating the last measure shares its kind with the multi-measure rest, so
        // a pass for kMultiRests shows both.
        Gate(Ink::kMultiRests, [&] { CScoreDC::DrawRepeatLastMeasure(x); });
    }
    void DrawMultiMeasureRest(int32_t x, int32_t nCount) override
    {
        Gate(Ink::kMultiRests, [&] { CScoreDC::DrawMultiMeasureRest(x, nCount); });
    }
    void DrawBarline(int type, bool bLineStart, bool bLineEnd) override
    {
        Gate(Ink::kBarlines, [&] { CScoreDC::DrawBarline(type, bLineStart, bLineEnd); });
    }
    void DrawBarlineLine(int x, int nWidth, bool bJoinAll) override
    {
        Gate(Ink::kBarlines, [&] { CScoreDC::DrawBarlineLine(x, nWidth, bJoinAll); });
    }
    void DrawBarlineDots(int x) override
    {
        Gate(Ink::kBarlines, [&] { CScoreDC::DrawBarlineDots(x); });
    }
    void DrawBarlineLineForStaff(int nStaff, int x, int nWidth, int nStavesAbove) override
    {
        Gate(Ink::kBarlines, [&] { CScoreDC::DrawBarlineLineForStaff(nStaff, x, nWidth, nStavesAbove); });
    }
    void DrawBarlineNumber(int number) override
    {
        // The number has a kind of its own when it is asked for directly. Reached from inside a
        // barline call that was let through, it would count as barline ink.
        Gate(Ink::kMeasureNumbers, [&] { CScoreDC::DrawBarlineNumber(number); });
    }
    void DrawBarlineAltRepeat(bool bLineStart, bool bLineEnd, int nEndings, bool bClosePrevious) override
    {
        Gate(Ink::kEndings, [&] { CScoreDC::DrawBarlineAltRepeat(bLineStart, bLineEnd, nEndings, bClosePrevious); });
    }
    void DrawAltRepeatBeg(int32_t x, int nEndings) override
    {
        Gate(Ink::kEndings, [&] { CScoreDC::DrawAltRepeatBeg(x, nEndings); });
    }
    void DrawAltRepeatEnd(int32_t x, bool bClosed) override
    {
        Gate(Ink::kEndings, [&] { CScoreDC::DrawAltRepeatEnd(x, bClosed); });
    }
    void DrawNotehead(int32_t x, int value, uint32_t position, int side, int type) override
    {
        // The test stands before Gate, so a head that is left out does not set its bit in Called
        // either. It also applies to heads drawn from inside another call, where Gate would let
        // them pass.
        if (!StemDrawnAt(x))
            return;
        Gate(Ink::kNoteheads, [&] { CScoreDC::DrawNotehead(x, value, position, side, type); });
    }
    void DrwaNoteheadGrace(int32_t x, uint32_t position, int side) override
    {
        // Grace heads, like those of DrawSimpleNotehead, are not held to the chosen stem places
        // and appear in a kNoteheads pass whatever OnlyStemsAt was given.
        Gate(Ink::kNoteheads, [&] { CScoreDC::DrwaNoteheadGrace(x, position, side); });
    }
    void DrawSimpleNotehead(int32_t x, uint32_t position) override
    {
        Gate(Ink::kNoteheads, [&] { CScoreDC::DrawSimpleNotehead(x, position); });
    }
    void DrawAccidental(int32_t x, uint32_t position, int code) override
    {
        Gate(Ink::kAccidentals, [&] { CScoreDC::DrawAccidental(x, position, code); });
    }
    void DrawAccidentalGrace(int32_t x, uint32_t position, int code) override
    {
        Gate(Ink::kAccidentals, [&] { CScoreDC::DrawAccidentalGrace(x, position, code); });
    }
    void DrawLedgerLines(int32_t x, int32_t leftLow, int32_t leftHigh, int32_t rightLow, int32_t rightHigh,
                         int widthKind, int32_t bottomLine, int32_t topLine) override
    {
        Gate(Ink::kLedgerLines, [&] {
            CScoreDC::DrawLedgerLines(x, leftLow, leftHigh, rightLow, rightHigh, widthKind, bottomLine, topLine);
        });
    }
    // A stem alone is drawn as a quarter's; its flags are what the whole stem draws beyond it
    // (FindCollisions takes the stems' ink from the flags' pass).
    void DrawStem(int32_t x, int value, int32_t low, int32_t high, int32_t height, int grace, int tremolo,
                  bool beamed) override
    {
        // One test covers both gates below, so a stem that is left out gives neither stem nor flag
        // ink and sets neither bit.
        if (!StemDrawnAt(x))
            return;
        // The value is capped at 4 so that the stem comes without flags: 6 is drawn as 4, while 3
        // stays 3. The other arguments are the same in both calls, so the two drawings differ by
        // the value alone.
        Gate(Ink::kStems,
             [&] { CScoreDC::DrawStem(x, std::min(value, 4), low, high, height, grace, tremolo, beamed); });
        // Up to 4 the cap changes nothing, so there is no flag ink to ask for and kFlags stays out
        // of Called. From 5 on both bits are set, but an outer call passes at most one of the
        // gates, as m_kind is a single kind. Inside another call both pass, and the whole stem is
        // drawn over the plain one.
        if (value >= 5)
            Gate(Ink::kFlags, [&] { CScoreDC::DrawStem(x, value, low, high, height, grace, tremolo, beamed); });
    }
    void DrawStemArticulation(int32_t x, int32_t top, int32_t bottom, const int8_t* articulation, int fermata) override
    {
        Gate(Ink::kArticulations, [&] { CScoreDC::DrawStemArticulation(x, top, bottom, articulation, fermata); });
    }
    void DrawStemDots(int32_t x, int dots, const std::vector<uint32_t>& positions) override
    {
        Gate(Ink::kDots, [&] { CScoreDC::DrawStemDots(x, dots, positions); });
    }
    void DrawCrossStaffVoicingLine(int32_t x1, int32_t nPitchEx1, int32_t x2, int32_t nPitchEx2, int nStyle, int nVoice,
                                   unsigned int nColour) override
    {
        Gate(Ink::kCrossStaffLines,
             [&] { CScoreDC::DrawCrossStaffVoicingLine(x1, nPitchEx1, x2, nPitchEx2, nStyle, nVoice, nColour); });
    }
    void DrawRest(int32_t x, int value, uint32_t position) override
    {
        Gate(Ink::kRests, [&] { CScoreDC::DrawRest(x, value, position); });
    }
    void DrawTabulatureRest(int32_t x, int value, int dots, bool bAbove) override
    {
        Gate(Ink::kTablature, [&] { CScoreDC::DrawTabulatureRest(x, value, dots, bAbove); });
    }
    void DrawTabulatureNote(int32_t x, uint32_t position, int fret) override
    {
        Gate(Ink::kTablature, [&] { CScoreDC::DrawTabulatureNote(x, position, fret); });
    }
    void DrawTabulatureNoteFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        Gate(Ink::kTablature, [&] { CScoreDC::DrawTabulatureNoteFrame(x1, y1, x2, y2); });
    }
    void DrawTabulatureDuration(int32_t x, int value, int dots, bool bAbove) override
    {
        Gate(Ink::kTablature, [&] { CScoreDC::DrawTabulatureDuration(x, value, dots, bAbove); });
    }
    void DrawArpeggio(int32_t x, int nTopStaff, uint32_t nTopPitchEx, int nBottomStaff, uint32_t nBottomPitchEx,
                      bool bArrow) override
    {
        Gate(Ink::kArpeggios,
             [&] { CScoreDC::DrawArpeggio(x, nTopStaff, nTopPitchEx, nBottomStaff, nBottomPitchEx, bArrow); });
    }
    void DrawGuitarChord(int32_t x, int32_t nPitchEx, int nSize, CGuitarChordChunkDrawer* pDrawer, unsigned int nFlags,
                         int nMode) override
    {
        // The whole chord passes as one kind, including whatever the base class draws for it
        // through other overrides, because those calls are nested.
        Gate(Ink::kChordNames, [&] { CScoreDC::DrawGuitarChord(x, nPitchEx, nSize, pDrawer, nFlags, nMode); });
    }
    void DrawClef(int glyph, int32_t x, int referenceLine, bool small) override
    {
        Gate(Ink::kClefs, [&] { CScoreDC::DrawClef(glyph, x, referenceLine, small); });
    }
    void DrawSpecialTabClef(int32_t x, int32_t position, const CString& text) override
    {
        Gate(Ink::kClefs, [&] { CScoreDC::DrawSpecialTabClef(x, position, text); });
    }
    void DrawKeySignature(int32_t x, int kind, int naturals, const int32_t* naturalPositions, int count,
                          const int32_t* positions) override
    {
        Gate(Ink::kKeySignatures,
             [&] { CScoreDC::DrawKeySignature(x, kind, naturals, naturalPositions, count, positions); });
    }
    void DrawTimeSignature(int32_t x, int32_t numerator, int32_t denominator, bool tablature) override
    {
        Gate(Ink::kTimeSignatures, [&] { CScoreDC::DrawTimeSignature(x, numerator, denominator, tablature); });
    }
    void DrawLyricSyllabe(int32_t x, int32_t nBase, int nLine, int nLines, const CString& strText) override
    {
        Gate(Ink::kLyrics, [&] { CScoreDC::DrawLyricSyllabe(x, nBase, nLine, nLines, strText); });
    }
    void DrawLyricUnderline(int32_t x1, int32_t x2, int32_t nBase, int nLine, int nLines, const CString& strUnit,
                            bool bSnap) override
    {
        Gate(Ink::kLyrics, [&] { CScoreDC::DrawLyricUnderline(x1, x2, nBase, nLine, nLines, strUnit, bSnap); });
    }
    void DrawTextData(int32_t x, int32_t nPitchEx, const CTextData& text) override
    {
        Gate(Ink::kTexts, [&] { CScoreDC::DrawTextData(x, nPitchEx, text); });
    }
    void DrawJumpSymbol(int32_t x, int32_t nPitchEx, int nKind) override
    {
        // Jump signs, program changes and expression marks are gated as texts, so their ink is not
        // told from that of plain text.
        Gate(Ink::kTexts, [&] { CScoreDC::DrawJumpSymbol(x, nPitchEx, nKind); });
    }
    void DrawPedalSymbol(int32_t x, int32_t nPitchEx, int nKind) override
    {
        Gate(Ink::kPedals, [&] { CScoreDC::DrawPedalSymbol(x, nPitchEx, nKind); });
    }
    void DrawProgramChangeSign(int32_t x, int32_t nPitchEx) override
    {
        Gate(Ink::kTexts, [&] { CScoreDC::DrawProgramChangeSign(x, nPitchEx); });
    }
    void DrawDynaSymbol(int32_t x, int32_t nPitchEx, int32_t nKind) override
    {
        Gate(Ink::kDynamics, [&] { CScoreDC::DrawDynaSymbol(x, nPitchEx, nKind); });
    }
    void DrawDynaSymbolUncommon(int32_t x, int32_t nPitchEx, const CString& strText) override
    {
        Gate(Ink::kDynamics, [&] { CScoreDC::DrawDynaSymbolUncommon(x, nPitchEx, strText); });
    }
    void DrawExpressionSymbol(int32_t x, int32_t nPitchEx, const CString& strText) override
    {
        Gate(Ink::kTexts, [&] { CScoreDC::DrawExpressionSymbol(x, nPitchEx, strText); });
    }
    void DrawBreathSymbol(int32_t x, int32_t nPitchEx) override
    {
        // The breath mark is drawn apart from any stem but is compared together with the
        // articulations.
        Gate(Ink::kArticulations, [&] { CScoreDC::DrawBreathSymbol(x, nPitchEx); });
    }
    void DrawTempoMark(int32_t x, int32_t nPitchEx, int32_t nValue, int32_t nDots, int32_t nCount) override
    {
        Gate(Ink::kTempo, [&] { CScoreDC::DrawTempoMark(x, nPitchEx, nValue, nDots, nCount); });
    }
    void DrawTempoRubato(int32_t x, int32_t nPitchEx, int32_t nValue) override
    {
        Gate(Ink::kTempo, [&] { CScoreDC::DrawTempoRubato(x, nPitchEx, nValue); });
    }
    void DrawTempoSymbol(int32_t x, int32_t nPitchEx, int32_t nKind) override
    {
        Gate(Ink::kTempo, [&] { CScoreDC::DrawTempoSymbol(x, nPitchEx, nKind); });
    }
    void DrawTempoSymbolUncommon(int32_t x, int32_t nPitchEx, const CString& strText) override
    {
        Gate(Ink::kTempo, [&] { CScoreDC::DrawTempoSymbolUncommon(x, nPitchEx, strText); });
    }
    void DrawArc(const CPoint* pPoints, int32_t l, int32_t r) override
    {
        Gate(Ink::kSlurs, [&] { CScoreDC::DrawArc(pPoints, l, r); });
    }
    void DrawBeam(int nLevels, int32_t nLength, int32_t nRise, int32_t x, int32_t l, int32_t r, int32_t nPitchEx,
                  bool bUpward, bool bSmall) override
    {
        Gate(Ink::kBeams, [&] { CScoreDC::DrawBeam(nLevels, nLength, nRise, x, l, r, nPitchEx, bUpward, bSmall); });
    }
    void DrawBeamLine(int32_t nLength, int32_t nRise, int32_t x, int32_t l, int32_t r, int32_t nPitchEx, bool bSmall,
                      bool bShift) override
    {
        Gate(Ink::kBeams, [&] { CScoreDC::DrawBeamLine(nLength, nRise, x, l, r, nPitchEx, bSmall, bShift); });
    }
    void DrawLongTremolo(int nBars, int32_t nLength, int32_t nRise, int32_t x, int32_t l, int32_t r, int32_t nPitchEx,
                         bool bInverted) override
    {
        // The bars of a long tremolo count as beams, so a kBeams pass shows them even where no
        // beam joins the stems.
        Gate(Ink::kBeams, [&] { CScoreDC::DrawLongTremolo(nBars, nLength, nRise, x, l, r, nPitchEx, bInverted); });
    }
    void DrawTuplet(int32_t x1, int32_t nPitchEx1, int32_t l, int32_t r, int32_t x2, int32_t nPitchEx2,
                    const CString& strNumber, int nKind, bool bSmall, bool bFlip) override
    {
        Gate(Ink::kTuplets,
             [&] { CScoreDC::DrawTuplet(x1, nPitchEx1, l, r, x2, nPitchEx2, strNumber, nKind, bSmall, bFlip); });
    }
    void DrawCresc(int32_t x, int32_t nPitchEx, bool bCrescendo, unsigned int nColor, bool bDashes, int32_t s,
                   int32_t l, int32_t r, int32_t e) override
    {
        // This and the next three calls are gated as texts although they can carry dashes, which
        // pass with the words. The wedge of DrawHarpin is the one gated as a hairpin.
        Gate(Ink::kTexts, [&] { CScoreDC::DrawCresc(x, nPitchEx, bCrescendo, nColor, bDashes, s, l, r, e); });
    }
    void DrawCrescUncommon(int32_t x, int32_t nPitchEx, const CString& strText, unsigned int nColor, bool bDashes,
                           int32_t s, int32_t l, int32_t r, int32_t e) override
    {
        Gate(Ink::kTexts, [&] { CScoreDC::DrawCrescUncommon(x, nPitchEx, strText, nColor, bDashes, s, l, r, e); });
    }
    void DrawAccelerando(int32_t x, int32_t nPitchEx, int32_t nSubType, unsigned int nColor, bool bDashes, int32_t s,
                         int32_t l, int32_t r, int32_t e) override
    {
        Gate(Ink::kTexts, [&] { CScoreDC::DrawAccelerando(x, nPitchEx, nSubType, nColor, bDashes, s, l, r, e); });
    }
    void DrawAccelerandoUncommon(int32_t x, int32_t nPitchEx, const CString& strText, unsigned int nColor, bool bDashes,
                                 int32_t s, int32_t l, int32_t r, int32_t e) override
    {
        Gate(Ink::kTexts,
             [&] { CScoreDC::DrawAccelerandoUncommon(x, nPitchEx, strText, nColor, bDashes, s, l, r, e); });
    }
    void DrawHarpin(int32_t x1, int32_t x2, int32_t x3, int32_t x4, bool bCrescendo, int32_t nUpper,
                    int32_t nLower) override
    {
        Gate(Ink::kHairpins, [&] { CScoreDC::DrawHarpin(x1, x2, x3, x4, bCrescendo, nUpper, nLower); });
    }
    void DrawAll8(bool bFirst, int32_t s, int32_t l, int32_t r, int32_t e, bool bBelow, int32_t nPitchEx) override
    {
        Gate(Ink::kLines, [&] { CScoreDC::DrawAll8(bFirst, s, l, r, e, bBelow, nPitchEx); });
    }
    void DrawDashes(int32_t s, int32_t l, int32_t r, int32_t e, int32_t nPitchEx, int32_t nHookPitchEx,
                    int32_t nOffset) override
    {
        Gate(Ink::kLines, [&] { CScoreDC::DrawDashes(s, l, r, e, nPitchEx, nHookPitchEx, nOffset); });
    }
    void DrawTrill(bool bFirst, int32_t s, int32_t l, int32_t r, int32_t e, int32_t nPitchEx, int nAccidental) override
    {
        Gate(Ink::kLines, [&] { CScoreDC::DrawTrill(bFirst, s, l, r, e, nPitchEx, nAccidental); });
    }
    void DrawGlissando(int32_t x1, int32_t nPitchEx1, int32_t x2, int32_t nPitchEx2, int32_t l, int32_t r) override
    {
        Gate(Ink::kGlissandos, [&] { CScoreDC::DrawGlissando(x1, nPitchEx1, x2, nPitchEx2, l, r); });
    }
    void DrawLongPedalN(int32_t s, int32_t l, int32_t r, int32_t e, int32_t nPitchEx, int32_t nHookPitchEx) override
    {
        // The line forms of the pedal share the kind of DrawPedalSymbol, so signs and lines of a
        // pedal are never reported against each other as two kinds.
        Gate(Ink::kPedals, [&] { CScoreDC::DrawLongPedalN(s, l, r, e, nPitchEx, nHookPitchEx); });
    }
    void DrawLongPedalMultiV(int32_t s, int32_t l, int32_t r, int32_t e, int32_t nPitchEx, int32_t nHookPitchEx,
                             const std::vector<int32_t>& changes) override
    {
        Gate(Ink::kPedals, [&] { CScoreDC::DrawLongPedalMultiV(s, l, r, e, nPitchEx, nHookPitchEx, changes); });
    }

private:
    // Decides on the outermost call alone. Once that call is let through, what it draws through
    // other overrides passes whatever its kind. For example, with kTitles chosen, a DrawText made
    // from inside CScoreDC::DrawTitle is drawn, while a direct DrawText is not.
    template <typename Draw>
    void Gate(Ink kind, Draw draw)
    {
        // Recorded before the filter, so one pass of any kind tells which kinds were asked for.
        // The 1 must be 64 bits wide: kLyrics is 32, and shifting a 32-bit value that far is
        // undefined. Nested calls are not recorded, as their ink belongs to the outer kind.
        if (m_nDepth == 0)
            m_nCalled |= uint64_t{1} << static_cast<int>(kind);
        // A refused call returns before the base method runs, so the calls it would have made are
        // neither drawn nor recorded.
        if (m_nDepth == 0 && (kind != m_kind || !Drawn(kind)))
            return;
        // A count and not a flag, because gates nest: when an inner call ends, the depth must fall
        // back to 1 and not to 0, or the rest of the outer call would be filtered by kind again.
        ++m_nDepth;
        draw();
        --m_nDepth;
    }

    // Narrows stems and ordinary noteheads further, on top of the kind and the lines, which Gate
    // still checks afterwards.
    bool StemDrawnAt(int32_t x) const
    {
        // The match is exact in both staff and x. With the place (staff A, 120) chosen, a stem at
        // 120 on A is drawn, but one at 121 on A or at 120 on another staff is not. The staff is
        // the one last given to SetCurrentStaff.
        return m_stemPlaces.empty() || m_stemPlaces.count({GetCurrentStaff(), x}) != 0;
    }

    // Answers for the choice of lines alone; Gate has compared the kind by then.
    bool Drawn(Ink kind) const
    {
        if (!m_bLinesChosen)
            return true;
        // Tested before the line, because page ink belongs to no line and m_pDrawingLine may still
        // name the line that was drawn last.
        if (kind == Ink::kPage || kind == Ink::kTitles)
            return m_bPageInk;
        // After OnlyLines with line A and no page ink, a clef on a staff of A passes, while a clef
        // on line B and the title do not. Calls made before the first SetCurrentStaff find a null
        // line and are left out as well.
        return std::find(m_lines.begin(), m_lines.end(), m_pDrawingLine) != m_lines.end();
    }

    Ink m_kind = Ink::kUnsorted;
    // Borrowed pointers, compared but never followed here, so this class does not keep the lines
    // alive.
    std::vector<const CZAZSystem*> m_lines;
    bool m_bPageInk = true;
    // Kept apart from the list so that an empty choice can be told from no choice.
    bool m_bLinesChosen = false;
    // Keeps its value after a drawing ends, until the next SetCurrentStaff.
    const CZAZSystem* m_pDrawingLine = nullptr;
    std::set<std::pair<const CZAZStaff*, int32_t>> m_stemPlaces;
    // The number of let-through calls now running; 0 means that the next gated call comes from the
    // page itself and is subject to the filter.
    int m_nDepth = 0;
    // Bit n stands for the kind with value n, so kPage sets 2 and kTitles sets 4.
    uint64_t m_nCalled = 0;
};

} // namespace vq::test
