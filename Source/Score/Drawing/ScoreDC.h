#pragma once
// The drawing context of the score: every symbol draws itself through these operations and
// reads the few facts of the current staff it needs. It is the notation font cache bound to a
// device for one paint, with the score colours, the stacks of pens, brushes, text colours and
// raster operations, and the geometry of the last layout pass: where each page lies for the
// view mode, where each staff's lines are, and which pitch a y stands for.
//
// What the model calls is virtual, so that tests record the calls instead of drawing them. The
// word-and-line symbols decide here what they show (which word, whether a continuation line)
// and hand those strokes and texts to the recorder, when one is attached, one line of text each.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"
#include "Score/Drawing/DravikFont.h"
#include "Score/IntRange.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vq {

class CBitmap;
class CBrush;
class CEditShapePoint;
class CETextStyleMgr;
class CGuitarChordChunkDrawer;
class CPen;
class CRgn;
class CTextData;
class CZAZStaff;

// One visible stretch of an ossia staff, from its staff's x.
struct CZAZOssiaEnds
{
    int32_t start = 0;
    int32_t end = 0;
    int32_t unused = 0;
};

// What the layout pass keeps of one staff: device units but for x (score units).
struct CDCStaffInfo
{
    static constexpr int kFirstInLine = 0x01;
    static constexpr int kLastInLine = 0x02;
    // The staff's barlines join the staff above, the staff below.
    static constexpr int kJoinsAbove = 0x04;
    static constexpr int kJoinsBelow = 0x08;
    // A bracket opens at the staff: its upper hook rises over the start of the staff's lines.
    static constexpr int kOpensBracket = 0x10;

    int top = 0;
    int lineDistance = 2;
    double lineDistanceExact = 0.0;
    int x = 0;
    int spaceAbove = 0;
    int spaceBelow = 0;
    int stavesInLine = 0;
    int topPitch = 0x8008;
    int bottomPitch = 0x8000;
    bool isOssia = false;
    std::vector<CZAZOssiaEnds> ossiaEnds;
    int flags = 0;
    int number = 0;
    // The line distance in score units, as the staff gave it.
    int scoreLineDistance = 0;

    // Whether an ossia staff is hidden at x (score units from its staff's x).
    bool OssiaHide(int x) const;
};

// What the layout pass keeps of one page: its staves, its rectangle in layout coordinates and
// its margins (score units).
struct CDCPageInfo
{
    std::vector<CDCStaffInfo> staves;
    CRect rect;
    int topMargin = 0;
    int leftMargin = 0;
    int bottomMargin = 0;
    int rightMargin = 0;
};

class CScoreDC : public CDravikFont
{
public:
    using Recorder = std::vector<std::string>;

    // Drawing flags of the editing modes that show what is otherwise invisible.
    static constexpr unsigned int kEditPointMode = 0x1000;
    static constexpr unsigned int kHiddenSymbolsMode = 0x2000;

    // Colour flags understood by SetDefaultColor.
    static constexpr unsigned int kColorSelected = 0x1;
    static constexpr unsigned int kColorHighlighted = 0x2;
    static constexpr unsigned int kColorHighlightedEvent = 0x4;
    static constexpr unsigned int kColorCurrentStaff = 0x8;
    static constexpr unsigned int kColorHidden = 0x10;
    static constexpr unsigned int kColorPageBackground = 0x20;
    static constexpr unsigned int kColorOwn = 0x40;
    static constexpr unsigned int kColorBlack = 0x80;
    static constexpr unsigned int kColorSlur = 0x100;

    // The score colours, read from the application's properties at each paint.
    enum Colour
    {
        kDefaultColour,
        kVoice1Colour,
        kVoice2Colour,
        kVoice3Colour,
        kVoice4Colour,
        kHiddenColour,
        kHiddenVoice1Colour,
        kHiddenVoice2Colour,
        kHiddenVoice3Colour,
        kHiddenVoice4Colour,
        kSelectedColour,
        kHighlightedColour,
        kHighlightedEventColour,
        kPageBackgroundColour,
        kImagePageBackgroundColour,
        kErrorColour,
        kSelectedMeasureColour,
        kMarginsColour,
        kSlursColour,
        kColourCount
    };
    struct ColourProperty
    {
        uint32_t id;
        uint32_t defaultValue;
    };
    static const std::array<ColourProperty, kColourCount> kColourProperties;

    // The view modes of the layout pass.
    enum ViewModeType
    {
        kPagesSideBySide = 0,
        kPagesOneUnderTheOther = 1,
        kFacingPages = 2,
        kLongView = 3,
        kOnePage = 4
    };
    static constexpr int kPageShadow = 457;
    static constexpr int kPageGap = 3 * kPageShadow;
    static constexpr int kLayoutOrigin = 3600;
    static constexpr uint32_t kShadowColour = 0x888888;
    // Flags of a pitch number that choose a neighbouring staff, and the one that marks the
    // current staff.
    static constexpr uint32_t kPitchStaffBelow = 0x10000;
    static constexpr uint32_t kPitchStaffAbove = 0x200000;
    static constexpr uint32_t kPitchCurrentStaff = 0x80000;
    static constexpr uint32_t kPitchStaffMask = 0x2F0000;

    // The text-style manager gives the styles of staff names, titles, lyrics and text blocks;
    // without one those are drawn in the default style.
    explicit CScoreDC(CETextStyleMgr* pTextStyles = nullptr);
    virtual ~CScoreDC();
    CETextStyleMgr* GetTextStyles() const { return m_pTextStyles; }
    CScoreDC(const CScoreDC&) = delete;
    CScoreDC& operator=(const CScoreDC&) = delete;

    // State.
    virtual bool IsPrinting() const { return m_bPrinting; }
    virtual int GetZoom() const { return m_nZoom; }
    // The zoom: a length of l score units is drawn l x zoom / 100 device units long.
    void SetZoom(double fZoom);
    double GetZoomF() const { return m_fZoom; }
    void SetVoiceColours(bool bOn) { m_bVoiceColours = bOn; }
    bool IsMonochrome() const { return m_bMonochrome; }
    int GetBaseLineWidth() const { return m_nBaseLineWidth; }
    virtual CZAZStaff* GetCurrentStaff() const { return m_pCurrentStaff; }
    // Makes the staff's page and record current (a staff the pass did not see: page 0, record 0).
    virtual void SetCurrentStaff(CZAZStaff* pStaff);
    // Staff symbols draw from the current staff's x.
    virtual void SetupDrawingPositionForStaff();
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
    virtual int32_t GetStaffTopLineY() const;
    // Whether a device y lies on the current staff: its lines with the room above and below
    // them that belongs to it.
    bool IsInCurrentStaffSpace(int y) const;
    virtual int32_t GetDrawingLineSpacing() const;
    // Selects the colour for the colour flags (1 selected, 16 hidden, 64 text), a voice (-1: none)
    // and an explicit colour (0: the default of the flags).
    virtual void SetDefaultColor(unsigned int nFlags, int nVoice, uint32_t nColor = 0);
    virtual void RestoreColor(int nCount = 1);
    void SetRecorder(Recorder* pRecorder) { m_pRecorder = pRecorder; }
    // The staff line distance of the staff being drawn, score units.
    int32_t GetLineDistance() const;
    void SetLineDistance(int32_t nDistance) { m_nLineDistance = nDistance; }
    // Device positions the context hands out stop this far either way: far beyond any page, and
    // far enough inside the int range for what glyphs and strokes add to them.
    static constexpr int kFarthestDevice = 1 << 29;
    // A staff's line distance stops far enough below that for the few line distances a glyph
    // or a staff's furniture adds to a row.
    static constexpr int kLargestLineDistance = kFarthestDevice / 16;
    // Where a pitch number (extended pitch number) lies on the current staff, device units.
    virtual int32_t GetScaledPosForPitchEx(int32_t nPitchEx) const;
    virtual int32_t GetScaledPosForPitch(uint32_t nPitch) const;
    double GetScaledPosForPitchF(uint32_t nPitch) const;
    double GetScaledPosForPitchExF(int32_t nPitchEx) const;
    int GetScaledLineDistance() const;
    int GetScaledStaffYCenter() const;
    // The pitch number under a device y on the current staff, flagged with its staff.
    virtual uint32_t GetStaffPitchNumber(int32_t y) const { return GetStaffPitchNumber(y, false, 0); }
    uint32_t GetStaffPitchNumber(int y, bool bChooseNeighbour, int nPreferred) const;
    // The bare step under y on one staff record.
    uint32_t GetStaffPitchNumber(int y, int nPage, int nRecord) const;
    int32_t GetStaffPitchExNumber(int y, bool bChooseNeighbour, int nPreferred) const;
    uint32_t GetTabulaturePitchNumber(int y) const;
    uint32_t GetTabulaturePitchNumber(int y, int nPage, int nRecord) const;
    CPoint GetStaffPos(CZAZStaff* pStaff);
    int GetStaffHeight(CZAZStaff* pStaff);
    CRect GetStaffRect() const;
    // Whether a symbol's rectangle, widened by its own width on both sides, meets the clip
    // horizontally.
    virtual bool CheckLeftRight(const CRect& rect, const CRect& clip) const;
    virtual void BeginPainting(bool, bool, bool bPrinting) { m_bPrinting = bPrinting; }
    // A paint: the device, whether colours the drawing chooses itself become black, and whether
    // the output is printed. The font cache is bound to the device from here on.
    void BeginPainting(CDC* pDC, bool bMonochrome, bool bPrinting);
    void EndPainting();
    CDC* GetPaintDC() const { return m_pPaintDC; }

    // Colours of symbol states (voice -1: none) and their stacks.
    uint32_t GetDefaultColor(int nVoice, unsigned int nFlags, uint32_t nColor) const;
    uint32_t GetBackSystemColor() const;
    uint32_t GetColour(Colour colour) const { return m_colours[static_cast<size_t>(colour)]; }
    void SetPen(uint32_t nColor, int nWidth, int nStyle);
    int RestorePen(int nCount = 1);
    CPen* GetPen() const;
    void SetBrush(uint32_t nColor);
    int RestoreBrush(int nCount = 1);
    CBrush* GetBrush() const;
    void SetTextColor(uint32_t nColor);
    int RestoreTextColor(int nCount = 1);
    void SetColor(uint32_t nColor);
    int SetROP2(int nMode);
    int RestoreROP2(int nCount = 1);
    // A filled and outlined rectangle given in score units.
    void Rectangle(int x1, int y1, int x2, int y2);

    // What a layout pass leaves: the records of the pages and staves and where the pass ended.
    // A controller that switches between zooms keeps the pass of each and puts it back instead of
    // running the pass again.
    struct StaffPlace
    {
        int page;
        int record;
    };
    struct LayoutPass
    {
        std::vector<CDCPageInfo> pages;
        std::unordered_map<int, int> pageIndex;
        std::unordered_map<const CZAZStaff*, StaffPlace> staffIndex;
        int nCurrentPage = 0;
        int nCurrentStaff = -1;
        int nStaffOriginX = 0;
        int nStaffY = 0;
        int nOriginX = 0;
        int nOriginY = 0;
        int nRowHeight = 0;
        int nRowCount = 0;
        int nViewMode = 0;
        CSize layoutExtent{0, 0};
        int nTextSize = INT_MAX;
    };
    LayoutPass GetLayoutPass() const;
    void SetLayoutPass(const LayoutPass& pass);

    // The layout pass: BeginCalculations, per page CalculatePage and a CalculateStaff per staff,
    // FinishCalculations.
    void BeginCalculations(int nViewMode);
    int GetTextSize() const { return m_nTextSize; }
    CSize GetLayoutExtent() const { return m_layoutExtent; }
    const std::vector<CDCPageInfo>& GetPages() const { return m_pages; }
    int GetCurrentPage() const { return m_nCurrentPage; }
    int FindPageForPoint(const CPoint& point) const;
    CPoint GetPageOrigin(int nIndex) const;
    CPoint GetPageZoomedOrigin(int nIndex) const;
    CPoint GetPagePos(int nIndex) const;
    CRect GetPageWithoutShadowRect(int nIndex) const;
    // The width of a one-line text in the lyric style at scale 100, as the text drawer measures it.
    // Without a text-style manager it is 0.
    virtual int32_t GetTextWidthFast(const CString& strText) const;

    // Page and staff geometry.
    // Pages are given by their index in the score; a page the pass did not see is the first.
    virtual void CalculatePage(int nPage, int32_t nWidth, int32_t nHeight, int32_t nLeft, int32_t nTop, int32_t nRight,
                               int32_t nBottom, int32_t nTitle, int32_t nComposer, bool bEndOfRow);
    virtual void CalculateStaff(int nNumber, CZAZStaff* pStaff, int32_t nSystemX, int32_t nSpaceAbove,
                                int32_t nLineDistance, int32_t nSpaceBelow, int nStavesInLine, bool bFlag04,
                                bool bFlag08, bool bFirst, bool bLast, bool bOssia, int nOssiaZones, int32_t nTopPitch,
                                int32_t nBottomPitch);
    virtual void FinishCalculations();
    // The staff's record, once calculated, notes that a bracket opens at it.
    void MarkOpensBracket(const CZAZStaff* pStaff);
    virtual CRect GetPageWithShadowRect(int nIndex) const;
    // The paper of a page with its outline and shadow; an image page takes the background of
    // scanned pages.
    virtual void PageRectangle(int nPage, bool bImagePage);
    virtual void DrawMargins(int nPage);
    // The page, at the top (else the bottom) margin given, between the side margins, aligned
    // -1 left, 0 middle, +1 right, and the number.
    virtual void DrawPageNumber(int nPage, bool bTop, int32_t nMargin, int32_t nLeft, int32_t nRight, int nSide,
                                int nNumber);
    // The title block centred on the page, the composer's right-aligned on the right margin, with
    // their bottoms y below the top margin.
    virtual void DrawTitle(const CString& strTitle, int32_t y);
    virtual void DrawComposer(const CString& strComposer, int32_t y);
    // A page's scanned image, already zoomed by the caller, or the text that stands in for a
    // missing one.
    virtual void DrawPageImage(int nPage, CBitmap* pBitmap, const CRect* pClip);
    virtual void DrawPageImageAltText(int nPage, const CString& strText, const CRect* pClip);
    // An ossia staff is shown only on its segments (score units from its staff's x), which its
    // line staff computes: they replace the current record's, and drawing the staff clips to
    // them from the window's top down to just below its bottom line until FinishOssiaDrawing.
    virtual void SetOssiaDataForStaff(const std::vector<CZAZOssiaEnds>& ends);
    virtual void SetupOssiaDrawingRegion(const std::vector<CZAZOssiaEnds>& ends);
    virtual void FinishOssiaDrawing();
    // The frame of a rectangle being dragged (device units); the sizes and the last rectangle
    // are not needed, the device draws the frame anew.
    void DrawDragRect(const CRect* pRect, const CSize& size, const CRect* pLast, const CSize& sizeLast,
                      const CRect* pExtra1 = nullptr, const CRect* pExtra2 = nullptr);
    // Dashes and gaps of length e along the longer axis from (x1, y1) toward (x2, y2), device units.
    void DrawDotedLine(int x1, int y1, int x2, int y2, int e);
    // A drag handle at (x, extended pitch); its device position, which the handle keeps for hit tests.
    CPoint DrawHandle(int32_t x, int32_t nPitchEx);
    // The dotted line from a handle to its pair; a handle without a pair draws none.
    void DrawEditShapePointConnection(CEditShapePoint* pPoint);
    // The baseline of lyric verse nVerse at the extended pitch, moved up by eighths of a line.
    int GetLyricPositionToDraw(int32_t nPitchEx, int nVerse, int nAdjustment);
    // The units of width w of a lyric extender from device x l to r (snapped: l moves to the
    // multiple of w after it, r back to one): how many are drawn from the new l; none for w <= 0.
    static int ExtenderUnits(int& l, int& r, int w, bool bSnap);
    // Outlines for looking at a layout: a symbol rectangle (y as extended pitches) with a tick at
    // its anchor, and a vertical line.
    void DrawRect(const CRect& rect, int32_t nAnchorX);
    void DrawVLine(int32_t x, int32_t nPitchEx1, int32_t nPitchEx2);

    // Staff furniture.
    // Staves are given by their index in the current staff's line: the bracket of a group, and
    // the brace of a grand staff (moved left of a bracket when nShift is set).
    virtual void DrawBrace(int32_t nFirst, int32_t nLast, int32_t nKind);
    // How far right of the staves' start a bracket's hooks reach, in page units: what the
    // clefs of its staves stand clear of. 0 while the notation face is not installed.
    static int32_t BracketHookReach();
    virtual void DrawGrandStaff(int32_t nFirst, int32_t nLast, int32_t nShift);
    // The current staff's name centred on it, x from the page's left edge; small at 0.75 zoom.
    virtual void DrawStaffName(const CString& strName, int32_t x, bool bSmall);
    // The tint behind a highlighted system and its spacing guides; the rectangle spans the
    // system's first and last staff (the staves of the last SetCurrentStaff's line).
    virtual void DrawSystemRect(const CRect& rect);
    virtual void DrawSpacings(const CRect& rect);
    virtual CRect DrawStaffPropRect(int32_t x, int32_t y);
    virtual void DrawEditShapePoint(int32_t, int32_t, bool) {}
    // A drag handle; the drawing context remembers where it drew it for the staff's hit test.
    virtual void DrawEditShapePoint(CEditShapePoint* pPoint);
    virtual void DrawEditShapePointConnection(int32_t x1, int32_t nPitchEx1, int32_t x2, int32_t nPitchEx2);
    // A small value text centred at x and the extended pitch.
    virtual void DrawText(int32_t x, int32_t nPitchEx, const CString& strText);
    // A measure's staff: the background (filled in the highlight colour, else the error colour,
    // else the normal one only when asked), every line whose bit in the hidden-line mask is clear
    // at the bottom step + 2i, and the repeat-previous-measure sign in the middle.
    virtual void DrawStaffLines(int nLines, int32_t nBottomStep, uint32_t nHiddenMask, int32_t nWidth, bool bRepeatLast,
                                bool bHighlighted, bool bError, bool bBackground);
    // The pieces of a measure's staff, at the running x.
    enum MeasureBackground
    {
        kBackgroundSelected = 1,
        kBackgroundError = 2,
        kBackgroundNormal = 3
    };
    virtual void FillMeasureBackground(int32_t nWidth, int nKind);
    virtual void DrawStaffLine(int32_t nStep, int32_t nWidth);
    virtual void DrawRepeatLastMeasure(int32_t x);
    virtual void DrawMultiMeasureRest(int32_t x, int32_t nCount);
    // Lines of the graphic controllers: at x from one extended pitch to another in the colour,
    // and from x1 to x2 at an extended pitch.
    virtual void DrawVLineForGrctController(int32_t x, int32_t nPitchEx1, int32_t nPitchEx2, int32_t nColour);
    virtual void DrawHLineForGrctController(int32_t x1, int32_t x2, int32_t nPitchEx);
    virtual void DrawBarline(int type, bool bLineStart, bool bLineEnd);
    virtual void DrawBarlineNumber(int number);
    // The ending corners of a barline at the drawing origin: the opening corner of the endings
    // in the mask unless the barline ends a line, and the previous ending's closing corner
    // unless it starts one.
    virtual void DrawBarlineAltRepeat(bool bLineStart, bool bLineEnd, int nEndings, bool bClosePrevious);
    virtual void DrawAltRepeatBeg(int32_t x, int nEndings);
    virtual void DrawAltRepeatEnd(int32_t x, bool bClosed);

    // Notes, stems and rests. Positions are staff position words; heights extended pitches.
    virtual void DrawNotehead(int32_t x, int value, uint32_t position, int side, int type);
    virtual void DrwaNoteheadGrace(int32_t x, uint32_t position, int side);
    virtual void DrawAccidental(int32_t x, uint32_t position, int code);
    virtual void DrawAccidentalGrace(int32_t x, uint32_t position, int code);
    virtual void DrawLedgerLines(int32_t x, int32_t leftLow, int32_t leftHigh, int32_t rightLow, int32_t rightHigh,
                                 int widthKind, int32_t bottomLine, int32_t topLine);
    virtual void DrawStem(int32_t x, int value, int32_t low, int32_t high, int32_t height, int grace, int tremolo,
                          bool beamed);
    virtual void DrawStemArticulation(int32_t x, int32_t top, int32_t bottom, const int8_t* articulation, int fermata);
    virtual void DrawStemDots(int32_t x, int dots, const std::vector<uint32_t>& positions);
    // The line of a voice from one staff to another, style 1 dotted, in the voice's colour.
    virtual void DrawCrossStaffVoicingLine(int32_t x1, int32_t nPitchEx1, int32_t x2, int32_t nPitchEx2, int nStyle,
                                           int nVoice, unsigned int nColour);
    virtual void DrawRest(int32_t x, int value, uint32_t position);
    // The small rhythm signs of a tablature staff: above it (voice 0) or below it.
    virtual void DrawTabulatureRest(int32_t x, int value, int dots, bool bAbove);
    virtual void DrawTabulatureNote(int32_t x, uint32_t position, int fret);
    virtual void DrawTabulatureNoteFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    virtual void DrawTabulatureDuration(int32_t x, int value, int dots, bool bAbove);
    // A wavy line from the top staff's pitch to the bottom staff's (staves by their number in the
    // score), with an arrowhead when asked; the current staff stays.
    virtual void DrawArpeggio(int32_t x, int nTopStaff, uint32_t nTopPitchEx, int nBottomStaff, uint32_t nBottomPitchEx,
                              bool bArrow);
    virtual void DrawGuitarChord(int32_t x, int32_t nPitchEx, int nSize, CGuitarChordChunkDrawer* pDrawer,
                                 unsigned int nFlags, int nMode);

    // Measure symbols.
    virtual void DrawClef(int glyph, int32_t x, int referenceLine, bool small);
    virtual void DrawSpecialTabClef(int32_t x, int32_t position, const CString& text);
    virtual void DrawKeySignature(int32_t x, int kind, int naturals, const int32_t* naturalPositions, int count,
                                  const int32_t* positions);
    virtual void DrawTimeSignature(int32_t x, int32_t numerator, int32_t denominator, bool tablature);
    // Lyrics: a syllable of verse nLine at the base extended pitch, and the unit text repeated
    // from x1 to x2 (on multiples of its width when snapped).
    virtual void DrawLyricSyllabe(int32_t x, int32_t nBase, int nLine, int nLines, const CString& strText);
    virtual void DrawLyricUnderline(int32_t x1, int32_t x2, int32_t nBase, int nLine, int nLines,
                                    const CString& strUnit, bool bSnap);
    virtual void DrawTextData(int32_t x, int32_t nPitchEx, const CTextData& text);
    virtual void DrawJumpSymbol(int32_t x, int32_t nPitchEx, int nKind);
    virtual void DrawPedalSymbol(int32_t x, int32_t nPitchEx, int nKind);
    virtual void DrawProgramChangeSign(int32_t x, int32_t nPitchEx);
    // Dynamic marks: the letters of the kind (nothing for kinds 0 to 2 and above 15), or a text.
    virtual void DrawDynaSymbol(int32_t x, int32_t nPitchEx, int32_t nKind);
    virtual void DrawDynaSymbolUncommon(int32_t x, int32_t nPitchEx, const CString& strText);
    virtual void DrawExpressionSymbol(int32_t x, int32_t nPitchEx, const CString& strText);
    virtual void DrawBreathSymbol(int32_t x, int32_t nPitchEx);
    virtual void DrawTempoMark(int32_t x, int32_t nPitchEx, int32_t nValue, int32_t nDots, int32_t nCount);
    virtual void DrawTempoRubato(int32_t x, int32_t nPitchEx, int32_t nValue);
    virtual void DrawTempoSymbol(int32_t x, int32_t nPitchEx, int32_t nKind);
    virtual void DrawTempoSymbolUncommon(int32_t x, int32_t nPitchEx, const CString& strText);

    // Spanning symbols.
    // Beam geometry in extended pitch units: the thickness of one level and the distance
    // between the upper edges of neighbouring levels.
    static constexpr int32_t kBeamThickness = 187;
    static constexpr int32_t kSmallBeamThickness = 93;
    static constexpr int32_t kBeamDistance = 375;
    static constexpr int32_t kSmallBeamDistance = 187;
    // The lowest and highest extended pitch that DrawBeam's levels cover at a point of the beam
    // line whose primary level has its upper edge at nPitchEx.
    static std::pair<int64_t, int64_t> GetBeamLevelsBand(int nLevels, int64_t nPitchEx, bool bUpward, bool bSmall);
    // Every span piece is clipped to its x range l..r on this line. Points are (x, extended pitch).
    virtual void DrawArc(const CPoint* pPoints, int32_t l, int32_t r);
    virtual void DrawBeam(int nLevels, int32_t nLength, int32_t nRise, int32_t x, int32_t l, int32_t r,
                          int32_t nPitchEx, bool bUpward, bool bSmall);
    virtual void DrawBeamLine(int32_t nLength, int32_t nRise, int32_t x, int32_t l, int32_t r, int32_t nPitchEx,
                              bool bSmall, bool bShift);
    virtual void DrawLongTremolo(int nBars, int32_t nLength, int32_t nRise, int32_t x, int32_t l, int32_t r,
                                 int32_t nPitchEx, bool bInverted);
    virtual void DrawTuplet(int32_t x1, int32_t nPitchEx1, int32_t l, int32_t r, int32_t x2, int32_t nPitchEx2,
                            const CString& strNumber, int nKind, bool bSmall, bool bFlip);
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
    // An octave line: its sign on the first piece, then dashes from 3.5 spaces on.
    virtual void DrawAll8(bool bFirst, int32_t s, int32_t l, int32_t r, int32_t e, bool bBelow, int32_t nPitchEx);
    // The dashed line of the piece l..r of a span s..e, starting nOffset device units after s,
    // with a hook at e to nHookPitchEx.
    virtual void DrawDashes(int32_t s, int32_t l, int32_t r, int32_t e, int32_t nPitchEx, int32_t nHookPitchEx,
                            int32_t nOffset);
    // A trill: its sign on the first piece, the wave from two spaces after it to the span's end.
    virtual void DrawTrill(bool bFirst, int32_t s, int32_t l, int32_t r, int32_t e, int32_t nPitchEx, int nAccidental);
    virtual void DrawGlissando(int32_t x1, int32_t nPitchEx1, int32_t x2, int32_t nPitchEx2, int32_t l, int32_t r);
    // Pedal lines: hook, slanted stroke and hook; or hook, line with a notch at each change
    // (score units from l) and hook.
    virtual void DrawLongPedalN(int32_t s, int32_t l, int32_t r, int32_t e, int32_t nPitchEx, int32_t nHookPitchEx);
    virtual void DrawLongPedalMultiV(int32_t s, int32_t l, int32_t r, int32_t e, int32_t nPitchEx, int32_t nHookPitchEx,
                                     const std::vector<int32_t>& changes);

    // Staff symbols drawn by the context itself. The barline's pieces are in device units: a
    // line through the group of staves that starts at the current staff, the repeat dots on
    // each of its staves, a line from a staff some rows up down to a staff. A barline symbol
    // moves the drawing origin (score units) to itself while it draws.
    struct BarlineWidths
    {
        int thin = 1;
        int thinShift = -1;
        int gap = 1;
        int dotGap = 2;
        int gapShift = -1;
        int thick = 3;
        int thickHalf = 2;
    };
    BarlineWidths GetBarlineWidths() const;
    int32_t GetStaffOriginX() const { return m_nStaffOriginX; }
    void SetStaffOriginX(int32_t x) { m_nStaffOriginX = x; }
    // Moves the layout pass's running y down by room that belongs to no staff (a line's
    // distances above and below it).
    void AdvanceRunningY(int32_t nDistance) { m_nStaffY = ClampToInt32(int64_t(m_nStaffY) + nDistance); }
    virtual void DrawSimpleNotehead(int32_t x, uint32_t position);
    virtual void DrawBarlineLine(int x, int nWidth, bool bJoinAll);
    virtual void DrawBarlineDots(int x);
    virtual void DrawBarlineLineForStaff(int nStaff, int x, int nWidth, int nStavesAbove);

protected:
    void Record(const std::string& line);

    bool m_bPrinting = false;
    int m_nZoom = 100;
    CZAZStaff* m_pCurrentStaff = nullptr;

private:
    struct SavedPen;
    struct SavedBrush;

    // The music size a bracket's hooks are drawn at, whatever the staff's size.
    static constexpr int kBracketMusicSize = 914;

    void RecordText(int32_t x, int32_t nPitchEx, const std::string& text);
    void WordWithLine(const std::string& word, int32_t nPitchEx, bool bDashes, int32_t s, int32_t l, int32_t r);
    // A restore asked for more than was pushed: what there is is popped, once noted.
    int Popped(size_t nAvailable, int nCount);
    static int DeviceClamped(int64_t nValue)
    {
        return static_cast<int>(std::clamp<int64_t>(nValue, -kFarthestDevice, kFarthestDevice));
    }
    // Device units of a length in score units at the zoom.
    int Zoomed(int64_t nScore) const
    {
        const double fDevice = static_cast<double>(nScore) * m_fZoom / 100.0;
        return static_cast<int>(std::clamp(fDevice, double{-kFarthestDevice}, double{kFarthestDevice}));
    }
    const CDCPageInfo* CurrentPageInfo() const;
    const CDCStaffInfo* CurrentRecord() const;
    // The record a pitch's staff flags choose and the offset that stands for a staff beyond
    // the page's first or last.
    const CDCStaffInfo* RecordForPitch(uint32_t nPitch, int& nOffset) const;
    uint32_t StepOn(const CDCStaffInfo& record, int y) const;
    int PageIndexOf(int nPage) const;
    CRect ZoomedPageRect(int nIndex) const;
    // Binds the font cache to the current staff's line distance for glyphs drawn by the context.
    void UseStaffFont();

    // Spans, marks and furniture drawn by the context.
    // Clips further drawing to a rectangle of layout device units (the viewport origin is added
    // here) inside the clip in force, or replaces the clip by a region of window pixels.
    void PushClip(int x1, int y1, int x2, int y2);
    void PushClipRegion(CRgn& region);
    void PopClip();
    // Device x of a score x from the drawing origin of the current staff.
    int DeviceX(int64_t x) const { return Zoomed(x + m_nStaffOriginX); }
    // A line with a pen like the current one but of the style and width given.
    void PenLike(int nStyle, int nWidth);
    // The dashes and the hook of a word-and-line symbol, hooked toward the staff.
    void DashesTowardStaff(int32_t s, int32_t l, int32_t r, int32_t e, int32_t nPitchEx, int nOffset);
    // What the recorded operations of dynamics, tempo and word-and-line spans paint.
    enum WordKind
    {
        kWordCrescendo,
        kWordAccelerando,
        kWordCrescendoText,
        kWordAccelerandoText
    };
    enum MarkKind
    {
        kMarkDynamic,
        kMarkDynamicText,
        kMarkTempo,
        kMarkTempoText,
        kMarkTempoMark,
        kMarkRubato
    };
    static constexpr int kSlotRubato = 2;
    void PaintWordAndLine(int nWord, int32_t x, int32_t nPitchEx, const CString& strText, int nSubType,
                          unsigned int nColor, bool bDashes, int32_t s, int32_t l, int32_t r, int32_t e);
    void PaintMark(int nMark, int32_t x, int32_t nPitchEx, int nValue, const CString& strText, int nDots = 0,
                   int nCount = 0);
    void PaintHairpin(int32_t x1, int32_t x2, int32_t x3, int32_t x4, bool bCrescendo, int32_t nUpper, int32_t nLower);
    // The clip of a span piece: device x of l to r, and the rows given.
    void PushPieceClip(int32_t l, int32_t r, int y1, int y2) { PushClip(DeviceX(l), y1, DeviceX(r), y2); }
    // The record of the staff with the index in the current staff's line (clamped to the line).
    const CDCStaffInfo* LineRecord(int nIndex) const;
    // Device height of a staff from its top line to its bottom line, and the row of that line.
    static int HeightOf(const CDCStaffInfo& record)
    {
        return DeviceClamped((int64_t(record.topPitch) - record.bottomPitch) / 2 * record.lineDistance);
    }
    static int BottomOf(const CDCStaffInfo& record) { return DeviceClamped(int64_t(record.top) + HeightOf(record)); }
    void PaintBracket(int x, int nTop, int nBottom);
    void PaintGrandStaffBrace(int x, int nTop, int nBottom);
    // The colour of a text style of the score (style 0's for one it does not have).
    uint32_t TextStyleColour(int nStyle) const;
    // A block of one-line text in a style at a scale, its left at x and its top at y (device).
    void PaintStyledText(int nStyle, const CString& strText, double fScale, int x, int y, uint32_t nColour,
                         bool bTopIsBaseline);
    int StyledTextHeight(int nStyle, double fScale) const;
    int StyledTextWidth(int nStyle, const CString& strText, double fScale) const;

    Recorder* m_pRecorder = nullptr;
    CETextStyleMgr* m_pTextStyles = nullptr;
    // Clips in force before each PushClip (null: unclipped), most recent last; the ossia clip is
    // one of them while an ossia staff is drawn.
    std::vector<std::unique_ptr<CRgn>> m_clipStack;
    bool m_bOssiaClip = false;
    int32_t m_nLineDistance = 609;
    int32_t m_nCurrentX = 0;
    std::vector<int32_t> m_savedX;
    int m_nColorDepth = 0;

    // Painting state.
    double m_fZoom = 100.0;
    CDC* m_pPaintDC = nullptr;
    bool m_bMonochrome = false;
    bool m_bVoiceColours = true;
    int m_nBaseLineWidth = 1;
    std::array<uint32_t, kColourCount> m_colours{};
    std::vector<SavedPen> m_penStack;
    std::vector<SavedBrush> m_brushStack;
    std::vector<uint32_t> m_textColourStack;
    std::vector<int> m_ropStack;
    bool m_bOverPopNoted = false;

    // Geometry of the last layout pass.
    std::vector<CDCPageInfo> m_pages;
    // The staves' lists of the last pass, emptied: the next pass fills them without growing them.
    std::vector<std::vector<CDCStaffInfo>> m_spareStaves;
    std::unordered_map<int, int> m_pageIndex;
    std::unordered_map<const CZAZStaff*, StaffPlace> m_staffIndex;
    int m_nCurrentPage = 0;
    int m_nCurrentStaff = -1;
    int m_nStaffOriginX = 0;
    int m_nStaffY = 0;
    int m_nOriginX = kLayoutOrigin;
    int m_nOriginY = kLayoutOrigin;
    int m_nRowHeight = 0;
    int m_nRowCount = 0;
    int m_nViewMode = kPagesSideBySide;
    CSize m_layoutExtent{0, 0};
    int m_nTextSize = INT_MAX;
};

} // namespace vq
