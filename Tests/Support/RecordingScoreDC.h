/*
 * The drawing overrides turn their arguments into text and pass them to Log, which appends one
 * string to `calls`; tests take the whole list or read it without the colour changes. Because the
 * result is compared as text, the format of an argument (hex, decimal, quoted, "-" for an empty
 * list) is part of what tests depend on. RecordingPools serves the step before drawing: it
 * supplies the rectangle and edit-point pools that chunks take records from, and translates pool
 * indices into the order taken.
 */
#pragma once
// A score drawing context that draws nothing and logs each drawing call with its arguments,
// one line per call, so tests compare short call logs. Positions on a staff (extended pitches)
// and colours are written in hex, coordinates in decimal; an argument the call leaves at its
// default is left out, as it would be in the code. It measures a text as a fixed width per
// character and reports zoom 100. The pools hand out records from plain vectors.

#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Score/Drawing/GuitarChordChunkDrawer.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Chunks/Chunk.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Symbols/Guitar/GuitarChunkData.h"
#include "Score/Symbols/Texts/TextData.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {

class RecordingScoreDC : public CScoreDC
{
public:
    // Width depends on GetLength alone: a length of 3 measures 300, whatever the font or the
    // characters.
    static constexpr int32_t kCharWidth = 100;

    std::vector<std::string> calls;

    void SetPrinting(bool bPrinting) { m_bPrinting = bPrinting; }
    // The calls so far, and a fresh start.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    // The calls, colour changes left out.
    std::vector<std::string> Drawn() const
    {
        // rfind with position 0 can match only at the start of the string, so a call that merely
        // carries one of these names inside a text argument is kept. `calls` itself is not
        // changed.
        std::vector<std::string> drawn;
        for (const std::string& call : calls) {
            if (call.rfind("SetDefaultColor", 0) != 0 && call.rfind("RestoreColor", 0) != 0)
                drawn.push_back(call);
        }
        return drawn;
    }

    int32_t GetTextWidthFast(const CString& text) const override
    {
        return static_cast<int32_t>(text.GetLength()) * kCharWidth;
    }
    void SetDefaultColor(unsigned int nFlags, int nVoice, uint32_t nColor = 0) override
    {
        // An explicit colour of 0 cannot be told from an omitted one: both log two arguments, as
        // in SetDefaultColor(1, 2).
        if (nColor == 0)
            Log("SetDefaultColor", nFlags, nVoice);
        else
            Log("SetDefaultColor", nFlags, nVoice, Hex(nColor));
    }
    void RestoreColor(int n) override { Log("RestoreColor", n); }
    void DrawNotehead(int32_t x, int value, uint32_t position, int side, int type) override
    {
        Log("DrawNotehead", x, value, Hex(position), side, type);
    }
    void DrwaNoteheadGrace(int32_t x, uint32_t position, int side) override
    {
        Log("DrwaNoteheadGrace", x, Hex(position), side);
    }
    void DrawAccidental(int32_t x, uint32_t position, int code) override
    {
        Log("DrawAccidental", x, Hex(position), code);
    }
    void DrawAccidentalGrace(int32_t x, uint32_t position, int code) override
    {
        Log("DrawAccidentalGrace", x, Hex(position), code);
    }
    void DrawLedgerLines(int32_t x, int32_t leftLow, int32_t leftHigh, int32_t rightLow, int32_t rightHigh,
                         int widthKind, int32_t bottom, int32_t top) override
    {
        // All values are decimal here, the ledger line limits included, whereas DrawStem logs its
        // low and high in hex.
        Log("DrawLedgerLines", x, leftLow, leftHigh, rightLow, rightHigh, widthKind, bottom, top);
    }
    void DrawStem(int32_t x, int value, int32_t low, int32_t high, int32_t height, int grace, int tremolo,
                  bool beamed) override
    {
        Log("DrawStem", x, value, Hex(low), Hex(high), height, grace, tremolo, beamed);
    }
    void DrawStemArticulation(int32_t x, int32_t top, int32_t bottom, const int8_t* articulation, int fermata) override
    {
        // The articulation pointer is only tested for null. Which marks it points to does not
        // reach the log, so a test can check their presence but not their kind.
        Log("DrawStemArticulation", x, Hex(top), Hex(bottom), articulation ? "marks" : "none", fermata);
    }
    void DrawStemDots(int32_t x, int dots, const std::vector<uint32_t>& positions) override
    {
        // Positions are joined by "/" into one argument, so 16 and 18 give 0x10/0x12. An empty
        // vector leaves the argument blank, unlike the "-" that Positions writes.
        std::string list;
        for (uint32_t position : positions)
            list += (list.empty() ? "" : "/") + Hex(position);
        Log("DrawStemDots", x, dots, list);
    }
    void DrawCrossStaffVoicingLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int style, int voice,
                                   unsigned int colour) override
    {
        Log("DrawCrossStaffVoicingLine", x1, Hex(y1), x2, Hex(y2), style, voice, colour);
    }
    void DrawRest(int32_t x, int value, uint32_t position) override { Log("DrawRest", x, value, Hex(position)); }
    void DrawTabulatureRest(int32_t x, int value, int dots, bool voice0) override
    {
        Log("DrawTabulatureRest", x, value, dots, voice0);
    }
    void DrawTabulatureNote(int32_t x, uint32_t position, int fret) override
    {
        Log("DrawTabulatureNote", x, Hex(position), fret);
    }
    void DrawTabulatureNoteFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        Log("DrawTabulatureNoteFrame", x1, Hex(y1), x2, Hex(y2));
    }
    void DrawTabulatureDuration(int32_t x, int value, int dots, bool voice0) override
    {
        Log("DrawTabulatureDuration", x, value, dots, voice0);
    }
    void DrawClef(int glyph, int32_t x, int referenceLine, bool small) override
    {
        Log("DrawClef", glyph, x, referenceLine, small);
    }
    void DrawSpecialTabClef(int32_t x, int32_t position, const CString& text) override
    {
        // Logged without quotes, unlike the other text arguments that go through Quoted.
        Log("DrawSpecialTabClef", x, position, text.GetString());
    }
    void DrawKeySignature(int32_t x, int kind, int naturals, const int32_t* naturalPositions, int count,
                          const int32_t* positions) override
    {
        // Each list follows its own count, and each array must hold at least that many entries
        // unless it is null. With no naturals and two positions 3 and 5, the line ends in "0, -,
        // 2, 3/5".
        Log("DrawKeySignature", x, kind, naturals, Positions(naturalPositions, naturals), count,
            Positions(positions, count));
    }
    void DrawTimeSignature(int32_t x, int32_t numerator, int32_t denominator, bool tablature) override
    {
        Log("DrawTimeSignature", x, numerator, denominator, tablature);
    }
    void DrawLyricSyllabe(int32_t x, int32_t base, int line, int lines, const CString& text) override
    {
        // The cast makes a negative base wrap to 32 bits: -1 logs as 0xffffffff, where a plain
        // Hex(base) would give -0x1. DrawLyricUnderline and DrawGlissando do the same, so expected
        // strings must follow the form of the call in question.
        Log("DrawLyricSyllabe", x, Hex(static_cast<uint32_t>(base)), line, lines, Quoted(text));
    }
    void DrawLyricUnderline(int32_t from, int32_t to, int32_t base, int line, int lines, const CString& text,
                            bool flag) override
    {
        Log("DrawLyricUnderline", from, to, Hex(static_cast<uint32_t>(base)), line, lines, Quoted(text), flag);
    }
    using CScoreDC::DrawEditShapePoint;
    // The handle's position, move type and index in its symbol.
    void DrawEditShapePoint(CEditShapePoint* pPoint) override
    {
        Log("DrawEditShapePoint", pPoint->GetX(), Hex(pPoint->GetY()), static_cast<int>(pPoint->GetMoveType()),
            pPoint->GetChunkIndex());
    }
    void DrawArc(const CPoint* points, int32_t left, int32_t right) override
    {
        // Reads exactly four points, so the array must hold four. They form a single argument,
        // separated by spaces, with x in decimal and y in hex: "10/0x20 30/0x40 ...".
        std::string list;
        for (int i = 0; i < 4; ++i)
            list += (i ? " " : "") + std::to_string(points[i].x) + "/" + Hex(points[i].y);
        Log("DrawArc", list, left, right);
    }
    void DrawBeam(int count, int32_t total, int32_t slope, int32_t origin, int32_t from, int32_t to, int32_t height,
                  bool inverted, bool small) override
    {
        Log("DrawBeam", count, total, slope, origin, from, to, Hex(height), inverted, small);
    }
    void DrawTuplet(int32_t start, int32_t left, int32_t clipLeft, int32_t clipRight, int32_t end, int32_t right,
                    const CString& text, int style, bool tablature, bool inside) override
    {
        Log("DrawTuplet", start, Hex(left), clipLeft, clipRight, end, Hex(right), Quoted(text), style, tablature,
            inside);
    }
    void DrawArpeggio(int32_t x, int topStaff, uint32_t top, int bottomStaff, uint32_t bottom, bool second) override
    {
        Log("DrawArpeggio", x, topStaff, Hex(top), bottomStaff, Hex(bottom), second);
    }
    void DrawGlissando(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t clipLeft, int32_t clipRight) override
    {
        Log("DrawGlissando", x1, Hex(static_cast<uint32_t>(y1)), x2, Hex(static_cast<uint32_t>(y2)), clipLeft,
            clipRight);
    }
    // The drawer shows as its label, unit, name face and height, and the record's layout byte.
    void DrawGuitarChord(int32_t x, int32_t nPitchEx, int nSize, CGuitarChordChunkDrawer* pDrawer, unsigned int nFlags,
                         int nMode) override
    {
        // Without a drawer the line is shorter: "no drawer" stands in for label, unit, face,
        // height and layout, and the flags and mode follow directly.
        if (!pDrawer) {
            Log("DrawGuitarChord", x, Hex(nPitchEx), nSize, "no drawer", nFlags, nMode);
            return;
        }
        // A drawer without a record gives -1, logged as -0x1, which keeps it apart from a layout
        // byte of 0.
        const int layout = pDrawer->GetData() ? pDrawer->GetData()->layout : -1;
        Log("DrawGuitarChord", x, Hex(nPitchEx), nSize, Quoted(pDrawer->GetLabel()), pDrawer->GetUnit(),
            std::string(pDrawer->GetLabelFont().lfFaceName), pDrawer->GetLabelFont().lfHeight, Hex(layout), nFlags,
            nMode);
    }

    // Pages, lines and measures.
    void FinishCalculations() override { calls.emplace_back("FinishCalculations()"); }
    void CalculatePage(int page, int32_t width, int32_t height, int32_t left, int32_t top, int32_t right,
                       int32_t bottom, int32_t title, int32_t composer, bool front) override
    {
        Log("CalculatePage", page, width, height, left, top, right, bottom, title, composer, front);
    }
    // The staff pointer and the unnamed int are left out of the log, so two calls that differ only
    // in these produce the same line.
    void CalculateStaff(int index, CZAZStaff*, int32_t indent, int32_t top, int32_t line, int32_t bottom, int count,
                        bool notGroupFirst, bool notGroupLast, bool first, bool last, bool ossia, int, int32_t topPos,
                        int32_t bottomPos) override
    {
        Log("CalculateStaff", index, indent, top, line, bottom, count, notGroupFirst, notGroupLast, first, last, ossia,
            Hex(topPos), Hex(bottomPos));
    }
    void PageRectangle(int page, bool image) override { Log("PageRectangle", page, image); }
    // A bitmap shows as its size in pixels.
    void DrawPageImage(int page, CBitmap* pBitmap, const CRect* pClip) override
    {
        // A bitmap 640 wide and 480 high gives "640x480"; its pixels are not compared. A null
        // bitmap is accepted and logged as "no bitmap".
        const std::string bitmap =
            pBitmap ? std::to_string(pBitmap->Mac_GetBitsWidth()) + "x" + std::to_string(pBitmap->Mac_GetBitsHeight())
                    : std::string("no bitmap");
        Log("DrawPageImage", page, bitmap, Clip(pClip));
    }
    void DrawPageImageAltText(int page, const CString& text, const CRect* pClip) override
    {
        Log("DrawPageImageAltText", page, Quoted(text), Clip(pClip));
    }
    void DrawMargins(int page) override { Log("DrawMargins", page); }
    void DrawPageNumber(int page, bool bTop, int32_t margin, int32_t left, int32_t right, int alignment,
                        int number) override
    {
        Log("DrawPageNumber", page, bTop, margin, left, right, alignment, number);
    }
    void DrawTitle(const CString& text, int32_t y) override { Log("DrawTitle", Quoted(text), y); }
    void DrawComposer(const CString& text, int32_t y) override { Log("DrawComposer", Quoted(text), y); }
    void DrawBrace(int32_t first, int32_t last, int32_t kind) override { Log("DrawBrace", first, last, kind); }
    void DrawGrandStaff(int32_t first, int32_t last, int32_t braced) override
    {
        Log("DrawGrandStaff", first, last, braced);
    }
    void DrawStaffName(const CString& text, int32_t x, bool abbreviation) override
    {
        Log("DrawStaffName", Quoted(text), x, abbreviation);
    }
    void FillMeasureBackground(int32_t width, int kind) override
    {
        // The width says nothing about where the fill begins, so the context's current x is logged
        // first. DrawStaffLine, DrawRepeatLastMeasure and DrawMultiMeasureRest do likewise, which
        // makes these lines depend on earlier moves of the current x as well as on the arguments.
        Log("FillMeasureBackground", GetCurrentX(), width, kind);
    }
    void DrawStaffLine(int32_t step, int32_t width) override { Log("DrawStaffLine", GetCurrentX(), Hex(step), width); }
    void DrawRepeatLastMeasure(int32_t x) override { Log("DrawRepeatLastMeasure", GetCurrentX(), x); }
    void DrawMultiMeasureRest(int32_t x, int32_t count) override
    {
        Log("DrawMultiMeasureRest", GetCurrentX(), x, count);
    }
    void DrawBarline(int type, bool lineStart, bool lineEnd) override { Log("DrawBarline", type, lineStart, lineEnd); }
    void DrawBarlineNumber(int number) override { Log("DrawBarlineNumber", number); }
    void DrawAltRepeatBeg(int32_t x, int bits) override { Log("DrawAltRepeatBeg", x, bits); }
    void DrawAltRepeatEnd(int32_t x, bool closed) override { Log("DrawAltRepeatEnd", x, closed); }
    void DrawVLineForGrctController(int32_t x, int32_t from, int32_t to, int32_t colour) override
    {
        Log("DrawVLineForGrctController", x, Hex(from), Hex(to), colour);
    }
    void DrawHLineForGrctController(int32_t from, int32_t to, int32_t y) override
    {
        Log("DrawHLineForGrctController", from, to, Hex(y));
    }
    void DrawText(int32_t x, int32_t y, const CString& text) override { Log("DrawText", x, Hex(y), Quoted(text)); }
    void DrawJumpSymbol(int32_t x, int32_t y, int kind) override { Log("DrawJumpSymbol", x, Hex(y), kind); }
    // A text block shows as its style and its lines, joined by "|".
    void DrawTextData(int32_t x, int32_t nPitchEx, const CTextData& text) override
    {
        // Lines are converted to UTF-8 before joining, so the log stays a plain byte string: lines
        // "ab" and "c" give "ab|c" in quotes.
        std::string lines;
        for (const std::u32string& line : text.GetLines())
            lines += (lines.empty() ? "" : "|") + CTextData::ToUtf8(line);
        Log("DrawTextData", x, Hex(nPitchEx), text.GetStyle(), "\"" + lines + "\"");
    }
    void DrawExpressionSymbol(int32_t x, int32_t nPitchEx, const CString& strText) override
    {
        Log("DrawExpressionSymbol", x, Hex(nPitchEx), Quoted(strText));
    }
    void DrawBreathSymbol(int32_t x, int32_t nPitchEx) override { Log("DrawBreathSymbol", x, Hex(nPitchEx)); }
    void DrawDynaSymbol(int32_t x, int32_t nPitchEx, int32_t nKind) override
    {
        Log("DrawDynaSymbol", x, Hex(nPitchEx), nKind);
    }
    void DrawDynaSymbolUncommon(int32_t x, int32_t nPitchEx, const CString& text) override
    {
        Log("DrawDynaSymbolUncommon", x, Hex(nPitchEx), Quoted(text));
    }
    void DrawTempoMark(int32_t x, int32_t nPitchEx, int32_t nValue, int32_t nDots, int32_t nCount) override
    {
        Log("DrawTempoMark", x, Hex(nPitchEx), nValue, nDots, nCount);
    }
    void DrawTempoRubato(int32_t x, int32_t nPitchEx, int32_t nValue) override
    {
        Log("DrawTempoRubato", x, Hex(nPitchEx), nValue);
    }
    void DrawTempoSymbol(int32_t x, int32_t nPitchEx, int32_t nKind) override
    {
        Log("DrawTempoSymbol", x, Hex(nPitchEx), nKind);
    }
    void DrawTempoSymbolUncommon(int32_t x, int32_t nPitchEx, const CString& text) override
    {
        Log("DrawTempoSymbolUncommon", x, Hex(nPitchEx), Quoted(text));
    }
    void DrawPedalSymbol(int32_t x, int32_t nPitchEx, int nKind) override
    {
        Log("DrawPedalSymbol", x, Hex(nPitchEx), nKind);
    }
    void DrawLongPedalN(int32_t xStart, int32_t clipLeft, int32_t clipRight, int32_t xEnd, int32_t nBase,
                        int32_t nTop) override
    {
        Log("DrawLongPedalN", xStart, clipLeft, clipRight, xEnd, Hex(nBase), Hex(nTop));
    }
    void DrawLongPedalMultiV(int32_t xStart, int32_t clipLeft, int32_t clipRight, int32_t xEnd, int32_t nBase,
                             int32_t nTop, const std::vector<int32_t>& changes) override
    {
        // The changes are joined in decimal, while base and top are hex. An empty vector logs "-",
        // so the argument never vanishes from the line.
        Log("DrawLongPedalMultiV", xStart, clipLeft, clipRight, xEnd, Hex(nBase), Hex(nTop),
            Positions(changes.data(), static_cast<int>(changes.size())));
    }
    void DrawProgramChangeSign(int32_t x, int32_t nPitchEx) override { Log("DrawProgramChangeSign", x, Hex(nPitchEx)); }
    void DrawAll8(bool first, int32_t start, int32_t left, int32_t right, int32_t end, bool alto, int32_t base) override
    {
        Log("DrawAll8", first, start, left, right, end, alto, Hex(base));
    }
    void DrawTrill(bool first, int32_t start, int32_t left, int32_t right, int32_t end, int32_t base,
                   int accidental) override
    {
        // The accidental is logged in hex like the base, so a value of -1 reads -0x1.
        Log("DrawTrill", first, start, left, right, end, Hex(base), Hex(accidental));
    }
    void DrawLongTremolo(int strokes, int32_t total, int32_t slope, int32_t origin, int32_t left, int32_t right,
                         int32_t height, bool inverted) override
    {
        Log("DrawLongTremolo", strokes, total, slope, origin, left, right, Hex(height), inverted);
    }

private:
    // The 64-bit parameter takes both int32_t and uint32_t without loss, so the argument's own
    // type decides whether a sign appears. The sign is written by hand because std::hex would
    // print a negative number as its two's complement: 255 gives 0xff, -16 gives -0x10.
    static std::string Hex(int64_t value)
    {
        std::ostringstream out;
        if (value < 0)
            out << '-' << std::hex << "0x" << -value;
        else
            out << std::hex << "0x" << value;
        return out.str();
    }
    // The quotes make an empty text visible as "" instead of a gap between two commas. Quotes
    // inside the text are not escaped.
    static std::string Quoted(const CString& text) { return std::string("\"") + text.GetString() + "\""; }
    // Left, top, right and bottom are separated by spaces, not commas, so the rectangle reads as
    // one argument.
    static std::string Clip(const CRect* pClip)
    {
        if (!pClip)
            return "no clip";
        return std::to_string(pClip->left) + " " + std::to_string(pClip->top) + " " + std::to_string(pClip->right) + " "
               + std::to_string(pClip->bottom);
    }
    // The pointer is tested in the loop condition, so a null array is allowed with any count and
    // gives "-", the same as a count of 0.
    static std::string Positions(const int32_t* positions, int count)
    {
        std::string list;
        for (int i = 0; positions && i < count; ++i)
            list += (i ? "/" : "") + std::to_string(positions[i]);
        return list.empty() ? "-" : list;
    }
    // A stream would print bool as 1 or 0. For a bool argument this overload wins over the
    // template below, since a non-template is preferred when both match equally well.
    static void Put(std::ostringstream& out, bool value) { out << (value ? "true" : "false"); }
    static void Put(std::ostringstream& out, const std::string& value) { out << value; }
    static void Put(std::ostringstream& out, const char* value) { out << value; }
    // Takes the plain numbers. An int8_t or uint8_t would come out as a character here, so widen
    // such a value to int before logging it.
    template <typename T>
    static void Put(std::ostringstream& out, T value)
    {
        out << value;
    }
    // Arguments are taken by value and written left to right, an order the comma fold guarantees.
    // The separator is empty for the first one and ", " from then on, so Log("DrawStaffLine", 3,
    // "0x10", 40) stores "DrawStaffLine(3, 0x10, 40)", and a call without arguments would store
    // "Name()".
    template <typename... Args>
    void Log(const char* pszName, Args... args)
    {
        std::ostringstream out;
        out << pszName << '(';
        const char* separator = "";
        ((out << separator, Put(out, args), separator = ", "), ...);
        out << ')';
        calls.push_back(out.str());
    }
};

// Rectangles from a rectangle pool, edit points from an edit-point pool of its own; `points`
// reads the edit points back in the order taken.
class RecordingPools
{
public:
    // What a test asks of an edit point; the partner is given by order taken, like the point.
    struct EditPoint
    {
        // Points::operator[] fills this struct by position, so the order of the fields must match
        // the order of its return list. `kind` receives GetChunkIndex, and `connectedTo` is -1 for
        // a point without a partner.
        CChunk* pChunk;
        int32_t x;
        int32_t y;
        int moveType;
        int kind;
        int connectedTo;
        int32_t flags;
        int32_t offset;
    };
    // A fresh pool hands out its highest index first, so the n-th point taken is at capacity
    // - 1 - n as long as none is given back.
    class Points
    {
    public:
        // Only a reference is kept, so the pool must outlive this view, and size() and operator[]
        // show its state at the time of the call.
        explicit Points(CEditShapePoint::Pool& pool) : m_pool(pool) {}
        // Points in use are capacity minus free: a capacity of 100 with 97 free gives 3.
        size_t size() const { return static_cast<size_t>(m_pool.GetCapacity() - m_pool.GetFreeCount()); }
        // With a capacity of 100, the first point (n = 0) is at 99 and the third (n = 2) at 97. n
        // is not checked here and should be below size().
        int32_t IndexOf(size_t n) const { return m_pool.GetCapacity() - 1 - static_cast<int32_t>(n); }
        EditPoint operator[](size_t n) const
        {
            const CEditShapePoint& point = m_pool[IndexOf(n)];
            // The inverse of IndexOf: with a capacity of 100, pair index 98 becomes 1, the second
            // point taken. A negative pair index means no partner and must be caught first, or it
            // would turn into a number past the last point.
            const int pair = point.GetPairIndex() < 0 ? -1 : m_pool.GetCapacity() - 1 - point.GetPairIndex();
            return {point.GetChunk(),      point.GetX(), point.GetY(),     point.GetMoveType(),
                    point.GetChunkIndex(), pair,         point.GetFlags(), point.GetOffset()};
        }
        // The pool's own record, for what EditPoint does not copy. It is a reference into the
        // pool, not a snapshot.
        const CEditShapePoint& Record(size_t n) const { return m_pool[IndexOf(n)]; }

    private:
        CEditShapePoint::Pool& m_pool;
    };

    // Rectangles from a pool of its own, for tests of edit points only.
    RecordingPools() : rects(m_ownRects), points(editPoints) {}
    // Rectangles from a score's pool, which outlives the chunks that hold them.
    explicit RecordingPools(CStaffRect::Pool& pool) : rects(pool), points(editPoints) {}
    // Chunks that outlive the pools forget their points, so they never give them back here.
    ~RecordingPools()
    {
        // Goes over the whole capacity, not just the points in use, and skips slots whose chunk is
        // null. The chunk pointers are followed, so any chunk still named in a slot must be alive
        // at this moment. The members are destroyed after this body, so the pool can still be read
        // here.
        for (int32_t index = 0; index < editPoints.GetCapacity(); ++index) {
            if (CChunk* pChunk = editPoints[index].GetChunk())
                pChunk->RemoveEditShapePoint(index, false);
        }
    }
    // A copy would have `points`, and possibly `rects`, still bound to the members of the object
    // it came from.
    RecordingPools(const RecordingPools&) = delete;
    RecordingPools& operator=(const RecordingPools&) = delete;
    // These conversions let the whole object be passed where a function takes a reference to
    // either pool.
    operator CStaffRect::Pool&() { return rects; }
    operator CEditShapePoint::Pool&() { return editPoints; }

    // Takes a rectangle, fills it for the chunk and returns its index in `rects`. Nothing in this
    // class gives the index back, so that is left to whoever receives it; with a score's pool the
    // rectangle stays taken after this object is gone.
    int Take(CChunk* pChunk, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t nAnchorX)
    {
        const int32_t index = rects.Take();
        rects[index].Set(pChunk, x1, y1, x2, y2, nAnchorX);
        return index;
    }

private:
    // Used only by the default constructor. With a pool passed in, `rects` refers to that one and
    // this member stays idle.
    CStaffRect::Pool m_ownRects;

public:
    CStaffRect::Pool& rects;
    // Declared before `points` so that it exists when the view is bound to it; members are built
    // in the order of declaration.
    CEditShapePoint::Pool editPoints{CRectManager<CEditShapePoint>::kGrowStep};
    Points points;
};

} // namespace vq::test
