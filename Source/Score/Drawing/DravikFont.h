#pragma once
// The notation face "Dravik12": every score symbol is one character of it, drawn in a font of
// the symbol character set, where a byte c of a text is the character U+F000 + c. The glyph
// table gives the code of each symbol by its glyph index; the face itself is a resource
// (":/fonts/Dravik12.ttf") that the application registers at start.
//
// The class is also the font cache of score drawing: 21 font slots, each made on first use for
// the music size, text size and zoom of the staff being drawn, the text slots following the
// document's text styles.

#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/String.h"

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <vector>

namespace vq {

inline constexpr int kDravikGlyphCount = 152;

// Font codes by glyph index: 0-9 digits, 10-13 heads, 14-23 flags, 24-29 clefs, 31-40
// accidentals, 41-42 time symbols, 43-51 rests, 52 dot, then articulations, ornaments, grace
// notes, fingerings and signs. 30, 59-66 and 78-87 are drawn by nothing.
inline constexpr uint8_t aszDravik[kDravikGlyphCount] = {
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x45, 0x44, 0x4F, 0x4D, 0x46, 0x47, 0x48, 0x49, 0x4A,
    0x54, 0x55, 0x56, 0x57, 0x58, 0x6F, 0x70, 0x71, 0x6C, 0x6D, 0x6E, 0x43, 0x72, 0xA0, 0x73, 0xA1, 0x74, 0xA2, 0x75,
    0xA3, 0x76, 0xA4, 0x6A, 0x6B, 0x62, 0x61, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x42, 0x50, 0x51, 0x52, 0x53,
    0x77, 0x78, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x7E, 0x7C, 0x7A, 0x9B, 0x9C, 0x9D, 0x9E, 0x8F, 0x90,
    0x91, 0x92, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x5B, 0x3A, 0x3B, 0x7B, 0x24, 0x25, 0x5E,
    0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89,
    0x8A, 0x4B, 0x59, 0x7D, 0x8B, 0xB3, 0x79, 0xB1, 0xB2, 0x21, 0xB4, 0xB5, 0xB6, 0xB7, 0x60, 0xBA, 0xBB, 0xBC, 0xBD,
    0xBE, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0,
};

// Two codes outside the table: the metronome mark's notes, each a head with an up stem whose
// left edge is at the advance, where the flag glyph is drawn after it.
inline constexpr uint8_t kDravikMetronomeBlackNote = 0x3E;
inline constexpr uint8_t kDravikMetronomeHollowNote = 0x40;

// The notation face's family, and its resource.
inline constexpr const char* kDravikFamily = "Dravik12";
inline constexpr const char* kDravikResource = ":/fonts/Dravik12.ttf";

class CDC;
class IPropertiesOwner;

class CDravikFont
{
public:
    static constexpr char16_t kGlyphBase = 0xF000;
    static constexpr int kSlotCount = 21;
    // The slots that draw the notation face, and the chord-name slots.
    static constexpr int kSlotGlyphs = 0;
    static constexpr int kSlotNoDocumentText = 2;
    static constexpr int kSlotChordName = 16;
    static constexpr int kSlotChordAccidental = 17;
    static constexpr int kSlotChordNameLarge = 18;
    static constexpr int kSlotChordAccidentalLarge = 19;
    // Glyph indexes of the chord label's accidentals.
    static constexpr int kGlyphSharp = 31;
    static constexpr int kGlyphFlat = 35;

    // Without a document (standalone use) the text slots that follow the document's styles
    // fall back to a fixed font.
    explicit CDravikFont(const IPropertiesOwner* pDocument = nullptr);
    ~CDravikFont();
    CDravikFont(const CDravikFont&) = delete;
    CDravikFont& operator=(const CDravikFont&) = delete;

    // The one-character text that draws font code nCode (its low eight bits) in the face.
    static QString aszDravikToQString(int nCode);

    // Binds the cache to a device at music size M, text size T and zoom Z (percent). The fonts
    // of the last few keys (M, T, Z and the device's resolution) are kept, so that staves of
    // two sizes and one paint after another find theirs made; with reuse switched off, a
    // change of the device or of any size empties the one cache. A bound device gets a
    // transparent background and left baseline alignment.
    void Use(CDC* pDC, int nMusicSize, int nTextSize, double fZoom);
    // Drops the fonts, of every kept key, whose description no longer matches what they were
    // made from (the document's text styles changed); the others stay.
    void DropChangedSlots();
    // For tests: keeping fonts from key to key (on by default), and the number of slot fonts
    // made so far.
    static void SetFontReuse(bool bOn);
    static bool IsFontReuse();
    static int GetFontsMade();
    // Selects slot 0..20 into the bound device, making its font first when needed.
    void SelectFont(int nSlot);
    // Deletes every slot's font of every kept key; the current key stays.
    void Reset();

    CDC* GetDC() const { return m_pDC; }
    // The document whose text styles the text slots follow; the slots are made anew.
    void SetDocument(const IPropertiesOwner* pDocument);
    // Forgets the bound device; the fonts stay until the next change of key.
    void Unbind() { m_pDC = nullptr; }
    int GetMusicSize() const { return m_nMusicSize; }
    bool IsCreated(int nSlot) const;
    // The height a slot was made with (signed for the notation slots 0, 1, 17 and 19).
    int GetSlotHeight(int nSlot) const;
    // The font record a slot is made from at the current key.
    tagLOGFONTA DescribeSlot(int nSlot) const;

    // A chord label centred on x at baseline y: text runs in the chord-name slot, each "#" and
    // "b" a sharp or flat glyph in the accidental slot, raised a little.
    void DrawGuchLabel(int x, int y, const CString& strText, bool bLarge);

    // Glyph primitives: each selects its slot (and an alignment where it has one of its own)
    // and draws one glyph or a short text relative to the device point (x, y). Nothing is
    // drawn without a bound device, nor for kinds, types and durations they do not know.
    void DrawNoteHead(int x, int y, int nHeadType, bool bRight, bool bSecond, int nWidth);
    void DrawGraceNoteHead(int x, int y, bool bRight, int nWidth);
    // Duration 1 is the breve, 2 the whole note.
    void DrawWholeNote(int x, int y, int nDuration, bool bRight);
    void DrawTremolo(int x, int y, int nStrokes, bool bBelow);
    // nFlag is the duration less 4 (1 for an eighth).
    void DrawNoteFlag(int x, int y, int nFlag, bool bDown);
    void DrawGraceAcciaccaturaFlag(int x, int y, int nFlag, bool bDown);
    void DrawGraceAppoggiaturaFlag(int x, int y, int nFlag, bool bDown);
    void DrawSymbol(int x, int y, int nEntry, const std::vector<int>& glyphs);
    void DrawClef(int nClefType, bool bSmall, int x, int y);
    void DrawDot(int x, int y);
    void DrawAccidental(int x, int y, int nKind, bool bRight);
    void DrawGraceAccidental(int x, int y, int nKind, bool bRight);
    void DrawRest(int x, int y, int nDuration);
    void DrawDynaSymbol(int x, int y, int nKind);
    void DrawDynaSymbolUncommon(int x, int y, const CString& strText);
    void DrawCrescendoSymbol(int x, int y, bool bCrescendo);
    void DrawAccelerandoSymbol(int x, int y, int nSubType);
    void DrawAll8Symbol(int x, int y, bool bAbove);
    void DrawTempoSymbol(int x, int y, int nKind);
    void DrawTempoSymbolUncommon(int x, int y, const CString& strText);
    void DrawExpression(int x, int y, const CString& strText);
    void DrawBreathSymbol(int x, int y);
    void DrawPedalSymbol(int x, int y, int nKind);
    void DrawRehearsalSymbol(int x, int y, int nDigit, bool bSecondSet);
    // Kinds 0 to 9; nothing for others.
    void DrawArticulationSign(int x, int y, int nKind, bool bAbove);
    void DrawTrillSymbol(int x, int y, int nAccidental);
    // As many wave elements as fit the length best, as one text.
    void DrawTrillWave(int x, int y, int nLength);
    // The number of elements of width nWidth that make a wave of the length: none without a
    // width (a slot whose font could not be made), and never more than a long page holds.
    static int TrillWaveElements(int nLength, int nWidth);
    // Denominator 0 draws the common-time (numerator 4) or cut-time (numerator 2) symbol.
    void DrawTimeSignature(int x, int y, int nNumerator, int nDenominator);
    // How wide the face inks, at music size nMusicSize, the wider number of a time signature
    // (its symbol for denominator 0) and an accidental of a kind: what the layout makes room
    // for. Measured once on the face at a large size and scaled, without a device of the
    // caller's, on any thread; 0 for what the face does not draw or while it is not installed.
    static int32_t TimeSignatureInkWidth(int nNumerator, int nDenominator, int32_t nMusicSize);
    static int32_t AccidentalInkWidth(int nKind, int32_t nMusicSize);
    // The wider of a bracket's two hooks.
    static int32_t BracketHookInkWidth(int32_t nMusicSize);
    void DrawTopCenteredText(int x, int y, int nSlot, const CString& strText);
    void DrawCenteredText(int x, int y, int nSlot, const CString& strText);
    void DrawLeftAlignedText(int x, int y, int nSlot, const CString& strText);
    void DrawRightAlignedText(int x, int y, int nSlot, const CString& strText);
    void DrawCoda(int x, int y);
    void DrawSegno(int x, int y);
    void DrawToCoda(int x, int y);
    void DrawRepeatLastMeasureSymbol(int x, int y);
    void DrawMultiMeasureRestSymbol(int x, int y);
    void DrawBrace(bool bUpper, int x, int y);
    void DrawProgramChangeSign(int x, int y, bool bUpper);
    // Wave elements from bottom up to top, and a downward arrow head with the current pen and
    // brush.
    void DrawArpeggio(int x, int nTop, int nBottom, bool bArrow);
    // A fret number below its string line; with a halo width, the number's background drawn
    // around it instead, for clearing the line behind it.
    void DrawTabulatureNumber(int x, int y, int nValue, int nHalo);
    void DrawTabulatureText(int x, int y, const CString& strText, int nHalo);
    // A metronome mark: the beat's note with its flag and dots, then " = value".
    void DrawTempoMark(int x, int y, int nDuration, int nDots, int nValue);

    // The words of dynamic kinds 3 to 15, tempo kinds 1 to 9 and accelerando subtypes 3, 4
    // and 9; null for the others ("" for dynamic kinds 0 to 2).
    static const char* DynamicText(int nKind);
    static const char* TempoText(int nKind);
    static const char* AccelerandoText(int nSubType);

    // Glyph indexes the primitives draw by name.
    static constexpr int kGlyphDot = 52;
    static constexpr int kGlyphBreve = 10;
    static constexpr int kGlyphWhole = 11;
    static constexpr int kGlyphTrillWave = 94;
    static constexpr int kGlyphPercussionClef = 119;
    static constexpr int kGlyphArpeggioWave = 128;

private:
    // Text alignments and slots of the primitives.
    static constexpr uint32_t kAlignLeftTop = TA_LEFT | TA_TOP;
    static constexpr uint32_t kAlignCentreTop = TA_CENTER | TA_TOP;
    static constexpr uint32_t kAlignCentreBottom = TA_CENTER | TA_BOTTOM;
    static constexpr uint32_t kAlignLeftBaseline = TA_LEFT | TA_BASELINE;
    static constexpr uint32_t kAlignRightBaseline = TA_RIGHT | TA_BASELINE;
    static constexpr uint32_t kAlignCentreBaseline = TA_CENTER | TA_BASELINE;
    static constexpr int kSlotCodaSigns = 1;
    static constexpr int kSlotMetronomeText = 3;
    static constexpr int kSlotTempo = 6;
    static constexpr int kSlotDynamics = 9;
    static constexpr int kSlotJumpText = 10;
    static constexpr int kSlotExpression = 11;
    static constexpr int kSlotTabHalo = 13;
    static constexpr int kSlotTabNumber = 14;
    static constexpr int kSlotOctava = 15;
    static constexpr int kSlotTabClef = 20;
    static constexpr int kGlyphCoda = 117;
    static constexpr int kGlyphSegno = 67;

    // The fonts made for one key.
    struct SlotCache
    {
        int musicSize = -1;
        int textSize = 0;
        int zoom16 = -1;
        int zoomInt = -1;
        int dpi = -1;
        uint64_t lastUse = 0;
        std::array<CFont, kSlotCount> fonts;
        std::array<bool, kSlotCount> created{};
        std::array<int, kSlotCount> heights{};
        // The small percussion clef's font: the notation face scaled down like the other small
        // clefs, made with the slots and dropped with them.
        CFont smallClefFont;
        bool smallClefCreated = false;

        void Clear();
    };
    static constexpr int kKeptKeys = 4;

    int Redirect(int nSlot) const;
    tagLOGFONTA DescribeSlotFor(const SlotCache& cache, int nSlot) const;
    // Selects the slot, sets the alignment unless it is kKeepAlign, and draws the glyph;
    // glyph indexes outside the table draw nothing.
    static constexpr uint32_t kKeepAlign = 0xFFFFFFFF;
    void Glyph(int nSlot, uint32_t nAlign, int nGlyph, int x, int y);
    void Text(int nSlot, uint32_t nAlign, const char* pszText, int nLength, int x, int y);
    int GlyphWidth(int nGlyph) const;
    void SelectSmallPercussionClef();

    std::array<SlotCache, kKeptKeys> m_caches;
    SlotCache* m_pCache = &m_caches[0];
    uint64_t m_nUseClock = 0;
    int m_nDpi = -1;
    int m_nMusicSize = -1;
    int m_nTextSize = 0;
    int m_nZoom16 = -1;
    int m_nZoomInt = -1;
    CDC* m_pDC = nullptr;
    const IPropertiesOwner* m_pDocument = nullptr;
};

} // namespace vq
