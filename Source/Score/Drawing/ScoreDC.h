#pragma once
// The drawing context of the score: every symbol draws itself through these operations and
// reads the few facts of the current staff it needs. Most bodies here draw nothing; the score
// renderer overrides them, and tests record the calls. The word-and-line symbols decide here
// what they show (which word, whether a continuation line) and hand those strokes and texts to
// the recorder, when one is attached, one line of text each.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class CBitmap;
class CEditShapePoint;
class CGuitarChordChunkDrawer;
class CTextData;
class CZAZStaff;

class CScoreDC
{
public:
    using Recorder = std::vector<std::string>;

    // Drawing flags of the editing modes that show what is otherwise invisible.
    static constexpr unsigned int kEditPointMode = 0x1000;
    static constexpr unsigned int kHiddenSymbolsMode = 0x2000;

    // Colour flags understood by SetDefaultColor.
    static constexpr unsigned int kColorSelected = 0x1;
    static constexpr unsigned int kColorHighlighted = 0x2;
    static constexpr unsigned int kColorCurrentStaff = 0x8;
    static constexpr unsigned int kColorHidden = 0x10;

    CScoreDC() = default;
    virtual ~CScoreDC() = default;
    CScoreDC(const CScoreDC&) = delete;
    CScoreDC& operator=(const CScoreDC&) = delete;

    // State.
    virtual bool IsPrinting() const { return m_bPrinting; }
    virtual int GetZoom() const { return m_nZoom; }
    virtual CZAZStaff* GetCurrentStaff() const { return m_pCurrentStaff; }
    virtual void SetCurrentStaff(CZAZStaff* pStaff) { m_pCurrentStaff = pStaff; }
    virtual void SetupDrawingPositionForStaff() {}
    // The running x of the line being drawn, in page units; the staves push it before they move
    // it along their measures and pop it after.
    int32_t GetCurrentX() const { return m_nCurrentX; }
    void SetCurrentX(int32_t x) { m_nCurrentX = x; }
    void PushCurrentX() { m_savedX.push_back(m_nCurrentX); }
    void PopCurrentX()
    {
        if (!m_savedX.empty()) {
            m_nCurrentX = m_savedX.back();
            m_savedX.pop_back();
        }
    }
    // The drawing y of the current staff's top line and the drawing distance of two lines.
    virtual int32_t GetStaffTopLineY() const { return 0; }
    virtual int32_t GetDrawingLineSpacing() const { return m_nLineDistance; }
    // Selects the colour for the colour flags (1 selected, 16 hidden, 64 text), a voice (-1: none)
    // and an explicit colour (0: the default of the flags).
    virtual void SetDefaultColor(unsigned int nFlags, int nVoice, uint32_t nColor = 0);
    virtual void RestoreColor(int nCount = 1);
    void SetRecorder(Recorder* pRecorder) { m_pRecorder = pRecorder; }
    // The staff line distance of the staff being drawn.
    int32_t GetLineDistance() const { return m_nLineDistance; }
    void SetLineDistance(int32_t nDistance) { m_nLineDistance = nDistance; }
    virtual int32_t GetScaledPosForPitchEx(int32_t) const { return 0; }
    virtual int32_t GetScaledPosForPitch(uint32_t) const { return 0; }
    virtual uint32_t GetStaffPitchNumber(int32_t) const { return 0; }
    virtual bool CheckLeftRight(const CRect&, const CRect&) const { return true; }
    virtual void BeginPainting(bool, bool, bool bPrinting) { m_bPrinting = bPrinting; }
    // The width of a one-line text in the lyric style at scale 100, as the text drawer measures it.
    virtual int32_t GetTextWidthFast(const CString&) const { return 0; }

    // Page and staff geometry.
    virtual void CalculatePage(int, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool) {}
    virtual void CalculateStaff(int, CZAZStaff*, int32_t, int32_t, int32_t, int32_t, int, bool, bool, bool, bool, bool,
                                int, int32_t, int32_t)
    {}
    virtual void FinishCalculations() {}
    virtual CRect GetPageWithShadowRect(int) const { return CRect(); }
    // The paper of a page (pages are given by their index in the score); an image page takes
    // the background of scanned pages.
    virtual void PageRectangle(int /*page*/, bool /*imagePage*/) {}
    virtual void DrawMargins(int) {}
    // The page, at the top (else the bottom) margin given, between the side margins, aligned
    // -1 left, 0 middle, +1 right, and the number.
    virtual void DrawPageNumber(int, bool, int32_t, int32_t, int32_t, int, int) {}
    virtual void DrawTitle(const CString&, int32_t) {}
    virtual void DrawComposer(const CString&, int32_t) {}
    // A page's scanned image, already zoomed by the caller, or the text that stands in for a
    // missing one.
    virtual void DrawPageImage(int /*page*/, CBitmap*, const CRect* /*clip*/) {}
    virtual void DrawPageImageAltText(int /*page*/, const CString& /*text*/, const CRect* /*clip*/) {}
    virtual void SetOssiaDataForStaff(CZAZStaff*) {}
    virtual void SetupOssiaDrawingRegion(CZAZStaff*) {}
    virtual void FinishOssiaDrawing() {}

    // Staff furniture.
    virtual void DrawBrace(int32_t, int32_t, int32_t) {}
    virtual void DrawGrandStaff(int32_t, int32_t, int32_t) {}
    virtual void DrawStaffName(const CString&, int32_t, bool) {}
    virtual void DrawSystemRect(const CRect&) {}
    virtual void DrawSpacings(const CRect&) {}
    virtual CRect DrawStaffPropRect(int32_t, int32_t) { return CRect(); }
    virtual void DrawEditShapePoint(int32_t, int32_t, bool) {}
    // A drag handle; the drawing context remembers where it drew it for the staff's hit test.
    virtual void DrawEditShapePoint(CEditShapePoint*) {}
    virtual void DrawEditShapePointConnection(int32_t, int32_t, int32_t, int32_t) {}
    virtual void DrawText(int32_t, int32_t, const CString&) {}
    // A measure's staff: the background (filled in the highlight colour, else the error colour,
    // else the normal one only when asked), every line whose bit in the hidden-line mask is clear
    // at the bottom step + 2i, and the repeat-previous-measure sign in the middle.
    virtual void DrawStaffLines(int nLines, int32_t nBottomStep, uint32_t nHiddenMask, int32_t nWidth, bool bRepeatLast,
                                bool bHighlighted, bool bError, bool bBackground);
    virtual void FillMeasureBackground(int32_t /*width*/, int /*kind: 1 highlight, 2 error, 3 normal*/) {}
    virtual void DrawStaffLine(int32_t /*step*/, int32_t /*width*/) {}
    virtual void DrawRepeatLastMeasure(int32_t /*x*/) {}
    virtual void DrawMultiMeasureRest(int32_t, int32_t) {}
    virtual void DrawVLineForGrctController(int32_t, int32_t, int32_t, int32_t) {}
    virtual void DrawHLineForGrctController(int32_t, int32_t, int32_t) {}
    virtual void DrawBarline(int, bool, bool) {}
    virtual void DrawBarlineNumber(int) {}
    virtual void DrawBarlineAltRepeat(int32_t, int32_t, int) {}
    virtual void DrawAltRepeatBeg(int32_t, int) {}
    virtual void DrawAltRepeatEnd(int32_t, bool) {}

    // Notes, stems and rests. Positions are staff position words; heights extended pitches.
    virtual void DrawNotehead(int32_t /*x*/, int /*value*/, uint32_t /*position*/, int /*side*/, int /*type*/) {}
    virtual void DrwaNoteheadGrace(int32_t /*x*/, uint32_t /*position*/, int /*side*/) {}
    virtual void DrawAccidental(int32_t /*x*/, uint32_t /*position*/, int /*code*/) {}
    virtual void DrawAccidentalGrace(int32_t /*x*/, uint32_t /*position*/, int /*code*/) {}
    virtual void DrawLedgerLines(int32_t /*x*/, int32_t /*leftLow*/, int32_t /*leftHigh*/, int32_t /*rightLow*/,
                                 int32_t /*rightHigh*/, int /*widthKind*/, int32_t /*bottomLine*/, int32_t /*topLine*/)
    {}
    virtual void DrawStem(int32_t /*x*/, int /*value*/, int32_t /*low*/, int32_t /*high*/, int32_t /*height*/,
                          int /*grace*/, int /*tremolo*/, bool /*beamed*/)
    {}
    virtual void DrawStemArticulation(int32_t /*x*/, int32_t /*top*/, int32_t /*bottom*/,
                                      const int8_t* /*articulation*/, int /*fermata*/)
    {}
    virtual void DrawStemDots(int32_t /*x*/, int /*dots*/, const std::vector<uint32_t>& /*positions*/) {}
    virtual void DrawCrossStaffVoicingLine(int32_t, int32_t, int32_t, int32_t, int /*style*/, int /*voice*/,
                                           unsigned int /*colour*/)
    {}
    virtual void DrawRest(int32_t /*x*/, int /*value*/, uint32_t /*position*/) {}
    virtual void DrawTabulatureRest(int32_t /*x*/, int /*value*/, int /*dots*/, bool /*voice0*/) {}
    virtual void DrawTabulatureNote(int32_t, uint32_t, int) {}
    virtual void DrawTabulatureNoteFrame(int32_t, int32_t, int32_t, int32_t) {}
    virtual void DrawTabulatureDuration(int32_t, int, int, bool) {}
    virtual void DrawArpeggio(int32_t, int, uint32_t, int, uint32_t, bool) {}
    virtual void DrawGuitarChord(int32_t, int32_t, int, CGuitarChordChunkDrawer*, unsigned int, int) {}

    // Measure symbols.
    virtual void DrawClef(int /*glyph*/, int32_t /*x*/, int /*referenceLine*/, bool /*small*/) {}
    virtual void DrawSpecialTabClef(int32_t /*x*/, int32_t /*position*/, const CString& /*text*/) {}
    virtual void DrawKeySignature(int32_t /*x*/, int /*kind*/, int /*naturals*/, const int32_t* /*naturalPositions*/,
                                  int /*count*/, const int32_t* /*positions*/)
    {}
    virtual void DrawTimeSignature(int32_t /*x*/, int32_t /*numerator*/, int32_t /*denominator*/, bool /*tablature*/) {}
    virtual void DrawLyricSyllabe(int32_t /*x*/, int32_t /*base*/, int /*line*/, int /*lines*/, const CString& /*text*/)
    {}
    virtual void DrawLyricUnderline(int32_t /*from*/, int32_t /*to*/, int32_t /*base*/, int /*line*/, int /*lines*/,
                                    const CString& /*text*/, bool)
    {}
    virtual void DrawTextData(int32_t, int32_t, const CTextData&) {}
    virtual void DrawJumpSymbol(int32_t, int32_t, int) {}
    virtual void DrawPedalSymbol(int32_t, int32_t, int) {}
    virtual void DrawProgramChangeSign(int32_t, int32_t) {}
    // Dynamic marks: the letters of the kind (nothing for kinds 0 to 2 and above 15), or a text.
    virtual void DrawDynaSymbol(int32_t x, int32_t nPitchEx, int32_t nKind);
    virtual void DrawDynaSymbolUncommon(int32_t x, int32_t nPitchEx, const CString& strText);
    virtual void DrawExpressionSymbol(int32_t, int32_t, const CString&) {}
    virtual void DrawBreathSymbol(int32_t, int32_t) {}
    virtual void DrawTempoMark(int32_t x, int32_t nPitchEx, int32_t nValue, int32_t nDots, int32_t nCount);
    virtual void DrawTempoRubato(int32_t x, int32_t nPitchEx, int32_t nValue);
    virtual void DrawTempoSymbol(int32_t x, int32_t nPitchEx, int32_t nKind);
    virtual void DrawTempoSymbolUncommon(int32_t x, int32_t nPitchEx, const CString& strText);

    // Spanning symbols.
    virtual void DrawArc(const CPoint*, int32_t, int32_t) {}
    virtual void DrawBeam(int, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool, bool) {}
    virtual void DrawBeamLine(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool, bool) {}
    virtual void DrawLongTremolo(int, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool) {}
    virtual void DrawTuplet(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, const CString&, int, bool, bool) {}
    // Spans drawn as a word with a dashed continuation line: the word only on the piece where
    // the span starts (s = l), the line from l to r only with dashes.
    virtual void DrawCresc(int32_t x, int32_t nPitchEx, bool bCrescendo, unsigned int nColor, bool bDashes, int32_t s,
                           int32_t l, int32_t r, int32_t e);
    virtual void DrawCrescUncommon(int32_t x, int32_t nPitchEx, const CString& strText, unsigned int nColor,
                                   bool bDashes, int32_t s, int32_t l, int32_t r, int32_t e);
    virtual void DrawAccelerando(int32_t x, int32_t nPitchEx, int32_t nSubType, unsigned int nColor, bool bDashes,
                                 int32_t s, int32_t l, int32_t r, int32_t e);
    virtual void DrawAccelerandoUncommon(int32_t x, int32_t nPitchEx, const CString& strText, unsigned int nColor,
                                         bool bDashes, int32_t s, int32_t l, int32_t r, int32_t e);
    // The part between x2 and x3 of a wedge from x1 to x4, open at the right for a crescendo.
    virtual void DrawHarpin(int32_t x1, int32_t x2, int32_t x3, int32_t x4, bool bCrescendo, int32_t nUpper,
                            int32_t nLower);
    virtual void DrawAll8(bool, int32_t, int32_t, int32_t, int32_t, bool, int32_t) {}
    virtual void DrawDashes(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
    virtual void DrawTrill(bool, int32_t, int32_t, int32_t, int32_t, int32_t, int) {}
    virtual void DrawGlissando(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
    virtual void DrawLongPedalN(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
    virtual void DrawLongPedalMultiV(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, const std::vector<int32_t>&)
    {}

protected:
    void Record(const std::string& line);

    bool m_bPrinting = false;
    int m_nZoom = 100;
    CZAZStaff* m_pCurrentStaff = nullptr;

private:
    void Text(int32_t x, int32_t nPitchEx, const std::string& text);
    void WordWithLine(const std::string& word, int32_t nPitchEx, bool bDashes, int32_t s, int32_t l, int32_t r);

    Recorder* m_pRecorder = nullptr;
    int32_t m_nLineDistance = 609;
    int32_t m_nCurrentX = 0;
    std::vector<int32_t> m_savedX;
    int m_nColorDepth = 0;
};

} // namespace vq
