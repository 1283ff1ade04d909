// The font cache of score drawing: which font each slot is made of at the current key, when
// the fonts are made and dropped, and the chord label drawn from two of the slots.

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/DravikFont.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace vq {

namespace {

// Turns slot numbers into fonts and keeps the made ones for reuse. Use picks the cache that
// matches device, sizes and zoom; SelectFont then makes a slot's font in that cache the first time
// it is wanted and selects it into the device context. CSlotDescriber holds the size and style
// rules, reading the document afresh on each call, so SetDocument and DropChangedSlots only have
// to drop fonts for new values to take effect. DrawGuchLabel is built on SelectFont and, like it,
// does nothing until Use has supplied a device context.
constexpr const char* kTimesFace = "Times New Roman";
constexpr const char* kArialFace = "Arial";
constexpr int kFullSize = 100;
constexpr uint32_t kLeftBaseline = TA_LEFT | TA_BASELINE;
constexpr int64_t kMaxFontHeight = 32767;
// The small clefs of the face are this much smaller than the full-size ones: the ink height of
// the small treble clef (glyph 27) over that of the treble clef (glyph 24), in font units.
constexpr double kSmallClefRatio = 1162.0 / 1756.0;

// A text style of the document: face, bold, italic, underline and size in percent at
// consecutive ids from the face's, and the values the document registers for them, which a
// cache without a document uses (full size, no underline).
struct StyleIds
{
    uint32_t face;
    uint32_t bold;
    uint32_t italic;
    // An id of 0 means the style has no such property; Bool then answers false without asking the
    // document.
    uint32_t underline;
    uint32_t size;
    const char* defaultFace;
    bool defaultBold;
    bool defaultItalic;
};
// Works only for styles whose five ids are consecutive: 8293 gives bold 8294, italic 8295,
// underline 8296 and size 8297.
constexpr StyleIds Style(uint32_t nFace, const char* pszFace, bool bBold, bool bItalic)
{
    return {nFace, nFace + 1, nFace + 2, nFace + 3, nFace + 4, pszFace, bBold, bItalic};
}
constexpr StyleIds kMeasureNumbers = Style(8293, kArialFace, false, false);
constexpr StyleIds kTempo = Style(8280, kTimesFace, true, true);
constexpr StyleIds kMultimeasureRests = Style(8256, kTimesFace, true, true);
constexpr StyleIds kTuplets = Style(8262, kTimesFace, true, true);
constexpr StyleIds kDynamics = Style(8268, kTimesFace, true, true);
constexpr StyleIds kCodaMarkings = Style(8274, kTimesFace, true, true);
constexpr StyleIds kExpression = Style(8286, kTimesFace, false, true);
constexpr uint32_t kPropOctavaFace = 8213;
constexpr uint32_t kPropOctavaSize = 8214;
// The chord name has no underline.
constexpr StyleIds kChordName = {8197, 8200, 8198, 0, 8201, kTimesFace, false, false};

// What one slot is made of.
struct SlotFont
{
    std::string face;
    // The magnitude worked out from the sizes; DescribeSlotFor limits it and gives it the sign the
    // font record needs.
    int64_t height = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Set for the notation face, which is asked for with the symbol character set instead of the
    // default one.
    bool glyphs = false;
};

class CSlotDescriber
{
public:
    CSlotDescriber(const IPropertiesOwner* pDocument, int nMusicSize, int nTextSize, int nZoom16)
        : m_pDocument(pDocument), M(nMusicSize), T(nTextSize), Z16(nZoom16)
    {}

    // The divisions truncate and run left to right, so regrouping a formula can change a height by
    // a unit. With M = 10 and a size of 50 percent, slot 7 is 10 * 308 / 75 = 41, then 41 * 50 /
    // 100 = 20.
    SlotFont Describe(int nSlot) const
    {
        switch (nSlot) {
        case 0:
            return Glyphs(M * 440 / 75);
        case 1:
            // The signs take the percentage of the coda text in slot 10, so both grow together.
            return Glyphs(M * 576 / 75 * Int(kCodaMarkings.size) / 100);
        case 2:
            return Fixed(kTimesFace, M * 160 / 75, true, true);
        case 3:
            return Fixed(kTimesFace, M * 240 / 75, true, true);
        case 4:
            return Styled(kMeasureNumbers, T * 120 / 75 * Int(kMeasureNumbers.size) / 100);
        case 5:
            return Fixed(kArialFace, M * 168 / 75, true, false);
        case 6:
            return Styled(kTempo, T * 216 / 75 * Int(kTempo.size) / 100);
        case 7:
            return Styled(kMultimeasureRests, M * 308 / 75 * Int(kMultimeasureRests.size) / 100);
        case 8:
            return Styled(kTuplets, M * 160 / 75 * Int(kTuplets.size) / 100);
        case 9:
            return Styled(kDynamics, T * 200 / 75 * Int(kDynamics.size) / 100);
        case 10:
            return Styled(kCodaMarkings, M * 208 / 75 * Int(kCodaMarkings.size) / 100);
        case 11:
            return Styled(kExpression, T * 192 / 75 * Int(kExpression.size) / 100);
        case 12:
            return Fixed(kArialFace, M * 160 / 75, false, false);
        case 13:
            return Fixed(kArialFace, M * 100 / 75, true, false);
        case 14:
            return Fixed(kArialFace, M * 100 / 75, false, false);
        case 15:
            // Takes 60 percent of the styled height, and the added 50 rounds to nearest. With M =
            // 10 and 100 percent: 32, then (32 * 60 + 50) / 100 = 19.
            return Fixed(Face(kPropOctavaFace), (M * 240 / 75 * Int(kPropOctavaSize) / 100 * 60 + 50) / 100, true,
                         true);
        case CDravikFont::kSlotChordName:
            // The chord slots scale with the zoom alone, not with the music or text size. At zoom
            // 100, Z16 is 533 and this height is 1421 at full size; the slot named Large gets
            // 1066, three quarters of it, and the two accidental slots keep the same proportion.
            return Styled(kChordName, Z16 * 200 / 75 * Int(kChordName.size) / 100);
        case CDravikFont::kSlotChordAccidental:
            return ChordGlyphs(Z16 * 408 / 75 * Int(kChordName.size) / 100);
        case CDravikFont::kSlotChordNameLarge:
            return Styled(kChordName, Z16 * 300 / 150 * Int(kChordName.size) / 100);
        case CDravikFont::kSlotChordAccidentalLarge:
            return ChordGlyphs(Z16 * 306 / 75 * Int(kChordName.size) / 100);
        default:
            // Reached only by valid slots without a case of their own, since DescribeSlotFor
            // replaces an invalid number with 0 first.
            return Fixed(kArialFace, M * 160 / 75, true, true);
        }
    }

private:
    // Without a document the styled values are those a document starts with.
    int64_t Int(uint32_t nID) const { return m_pDocument ? m_pDocument->GetPropertyValue_int(nID) : kFullSize; }
    bool Bool(uint32_t nID, bool bDefault) const
    {
        if (nID == 0)
            return false;
        return m_pDocument ? m_pDocument->GetPropertyValue_bool(nID) : bDefault;
    }
    std::string Face(uint32_t nID, const char* pszDefault = kTimesFace) const
    {
        return m_pDocument ? std::string(m_pDocument->GetPropertyValue_string(nID).GetString()) : pszDefault;
    }

    static SlotFont Fixed(const std::string& face, int64_t nHeight, bool bBold, bool bItalic)
    {
        return {face, nHeight, bBold, bItalic, false, false};
    }
    static SlotFont Glyphs(int64_t nHeight) { return {kDravikFamily, nHeight, false, false, false, true}; }
    SlotFont Styled(const StyleIds& ids, int64_t nHeight) const
    {
        return {Face(ids.face, ids.defaultFace), nHeight,
                Bool(ids.bold, ids.defaultBold), Bool(ids.italic, ids.defaultItalic),
                Bool(ids.underline, false),      false};
    }
    // Bold and italic follow the chord name so that an accidental matches the letters beside it;
    // the underline is left out.
    SlotFont ChordGlyphs(int64_t nHeight) const
    {
        return {kDravikFamily,
                nHeight,
                Bool(kChordName.bold, kChordName.defaultBold),
                Bool(kChordName.italic, kChordName.defaultItalic),
                false,
                true};
    }

    // Sizes in percent come from a file and may be anything: the products are worked out in
    // 64 bits and the height kept within a font's range afterwards.
    const IPropertiesOwner* m_pDocument;
    const int64_t M;
    const int64_t T;
    const int64_t Z16;
};

// Tells which slots record their height as the negative lfHeight; the others record its magnitude.
// With M = 10, slot 0 records -58 and slot 2 records 21.
bool KeepsSign(int nSlot)
{
    return nSlot == 0 || nSlot == 1 || nSlot == CDravikFont::kSlotChordAccidental
           || nSlot == CDravikFont::kSlotChordAccidentalLarge;
}

bool ValidSlot(int nSlot)
{
    return nSlot >= 0 && nSlot < CDravikFont::kSlotCount;
}

} // namespace

CDravikFont::CDravikFont(const IPropertiesOwner* pDocument) : m_pDocument(pDocument) {}

CDravikFont::~CDravikFont()
{
    Reset();
}

// The document is not part of a cache's key, so every cache has to be emptied here. The current
// cache and its key stay in place, and SelectFont can refill it without another Use.
void CDravikFont::SetDocument(const IPropertiesOwner* pDocument)
{
    m_pDocument = pDocument;
    Reset();
}

namespace {

// Shared by all instances. Use reads it only when its key changes, so a switch has no effect
// before then.
bool s_bFontReuse = true;
// Counted on whatever thread makes the font, read by the tests on theirs.
std::atomic<int> s_nFontsMade{0};

// Compares just the fields that DescribeSlotFor fills in. A field added there has to be added here
// too, or DropChangedSlots would miss a change in it.
bool SameFont(const tagLOGFONTA& a, const tagLOGFONTA& b)
{
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic
           && a.lfUnderline == b.lfUnderline && a.lfCharSet == b.lfCharSet
           && std::strncmp(a.lfFaceName, b.lfFaceName, sizeof(a.lfFaceName)) == 0;
}

} // namespace

void CDravikFont::SetFontReuse(bool bOn)
{
    s_bFontReuse = bOn;
}

bool CDravikFont::IsFontReuse()
{
    return s_bFontReuse;
}

int CDravikFont::GetFontsMade()
{
    // Relaxed order is enough because the count stands alone and publishes no other data.
    return s_nFontsMade.load(std::memory_order_relaxed);
}

// Deletes the fonts but leaves the key, the last use and the recorded heights, so the cache can
// still be found under its key and is refilled slot by slot.
void CDravikFont::SlotCache::Clear()
{
    for (int i = 0; i < kSlotCount; ++i) {
        if (created[i])
            fonts[i].DeleteObject();
        created[i] = false;
    }
    if (smallClefCreated)
        smallClefFont.DeleteObject();
    smallClefCreated = false;
}

void CDravikFont::Reset()
{
    for (SlotCache& cache : m_caches)
        cache.Clear();
}

// Needs a device context and a current cache; DrawClef checks the former before calling. The
// height is scaled and truncated towards zero, so -58 becomes -38.
void CDravikFont::SelectSmallPercussionClef()
{
    if (!m_pCache->smallClefCreated) {
        tagLOGFONTA font = DescribeSlot(kSlotGlyphs);
        font.lfHeight = static_cast<int32_t>(font.lfHeight * kSmallClefRatio);
        m_pCache->smallClefFont.CreateFontIndirect(&font);
        m_pCache->smallClefCreated = true;
    }
    m_pDC->SelectObject(&m_pCache->smallClefFont);
}

// Cheap to call before every drawing: the cache is looked up only when the device or a size
// differs. Zoom is compared after truncation, so 100 and 100.1 both give 533 and 100 and share
// fonts, while 100.2 gives 534 and does not.
void CDravikFont::Use(CDC* pDC, int nMusicSize, int nTextSize, double fZoom)
{
    const int nZoom16 = static_cast<int>(16 * fZoom / 3);
    const int nZoomInt = static_cast<int>(fZoom);
    if (pDC != m_pDC || nMusicSize != m_nMusicSize || nTextSize != m_nTextSize || nZoom16 != m_nZoom16
        || nZoomInt != m_nZoomInt) {
        if (!s_bFontReuse) {
            // One cache, emptied by any change.
            Reset();
            m_pCache = &m_caches[0];
            m_pCache->musicSize = nMusicSize;
            m_pCache->textSize = nTextSize;
            m_pCache->zoom16 = nZoom16;
            m_pCache->zoomInt = nZoomInt;
            // Resolution is not looked up in this mode; -1 is also the value the other branch uses
            // when there is no device.
            m_pCache->dpi = -1;
            m_nDpi = -1;
        } else {
            // Devices of one resolution share their fonts; the least recently used key goes.
            const int nDpi = pDC == m_pDC ? m_nDpi : (pDC ? pDC->GetDpiY() : -1);
            // The oldest cache counts only if the loop ends without a match, since a match breaks
            // out early. On equal stamps the earlier cache is taken.
            SlotCache* pFound = nullptr;
            SlotCache* pOldest = &m_caches[0];
            for (SlotCache& cache : m_caches) {
                if (cache.musicSize == nMusicSize && cache.textSize == nTextSize && cache.zoom16 == nZoom16
                    && cache.zoomInt == nZoomInt && cache.dpi == nDpi) {
                    pFound = &cache;
                    break;
                }
                if (cache.lastUse < pOldest->lastUse)
                    pOldest = &cache;
            }
            if (!pFound) {
                pFound = pOldest;
                // Has to come before the key is overwritten in effect: a slot still marked as
                // created would pass for one made at the new sizes.
                pFound->Clear();
                pFound->musicSize = nMusicSize;
                pFound->textSize = nTextSize;
                pFound->zoom16 = nZoom16;
                pFound->zoomInt = nZoomInt;
                pFound->dpi = nDpi;
            }
            m_pCache = pFound;
            // Stamped only when the key changes. That is enough, because the current cache already
            // holds the highest stamp for as long as it stays current.
            m_pCache->lastUse = ++m_nUseClock;
            m_nDpi = nDpi;
        }
        // Stored last because the resolution above is chosen by comparing pDC with the previous
        // m_pDC.
        m_pDC = pDC;
        m_nMusicSize = nMusicSize;
        m_nTextSize = nTextSize;
        m_nZoom16 = nZoom16;
        m_nZoomInt = nZoomInt;
    }
    // Repeated on every call, even with an unchanged key, because the glyph and text methods leave
    // their own alignment behind.
    if (m_pDC) {
        m_pDC->SetBkMode(TRANSPARENT);
        m_pDC->SetTextAlign(kLeftBaseline);
    }
}

// For use after document properties change: each made font is compared with what its slot would be
// now, under its own cache's key, and only those that differ are dropped. SelectFont makes them
// again when next asked.
void CDravikFont::DropChangedSlots()
{
    for (SlotCache& cache : m_caches) {
        for (int i = 0; i < kSlotCount; ++i) {
            if (!cache.created[i] || SameFont(cache.fonts[i].GetLogFontRecord(), DescribeSlotFor(cache, i)))
                continue;
            cache.fonts[i].DeleteObject();
            cache.created[i] = false;
            // The small clef is derived from the glyph slot's description, so it goes when that
            // font goes.
            if (i == kSlotGlyphs && cache.smallClefCreated) {
                cache.smallClefFont.DeleteObject();
                cache.smallClefCreated = false;
            }
        }
    }
}

// Without a document, these text slots share one font. Slots 4, 7 and 8 are styled too but keep
// their own, made from the default styles. Only SelectFont applies this; DescribeSlot takes the
// number as given.
int CDravikFont::Redirect(int nSlot) const
{
    if (m_pDocument)
        return nSlot;
    switch (nSlot) {
    case 6:
    case 9:
    case 10:
    case 11:
    case 15:
    case kSlotChordName:
    case kSlotChordNameLarge:
        return kSlotNoDocumentText;
    default:
        return nSlot;
    }
}

tagLOGFONTA CDravikFont::DescribeSlot(int nSlot) const
{
    return DescribeSlotFor(*m_pCache, nSlot);
}

tagLOGFONTA CDravikFont::DescribeSlotFor(const SlotCache& cache, int nSlot) const
{
    // An invalid slot is described as slot 0. The height then loses its sign and is capped, so a
    // size of -50 percent gives the same font as 50.
    const SlotFont slot = CSlotDescriber(m_pDocument, cache.musicSize, cache.textSize, cache.zoom16)
                              .Describe(ValidSlot(nSlot) ? nSlot : 0);
    tagLOGFONTA font;
    // Zeroes the fields not set below and supplies the terminator of the face name, which is
    // copied one byte short of the array and cut if longer.
    std::memset(&font, 0, sizeof(font));
    // Character height, as the notation face's sizes are meant.
    font.lfHeight = -static_cast<int32_t>(std::min(std::abs(slot.height), kMaxFontHeight));
    font.lfWeight = slot.bold ? FW_BOLD : 0;
    font.lfItalic = slot.italic ? 1 : 0;
    font.lfUnderline = slot.underline ? 1 : 0;
    font.lfCharSet = slot.glyphs ? SYMBOL_CHARSET : DEFAULT_CHARSET;
    std::strncpy(font.lfFaceName, slot.face.c_str(), sizeof(font.lfFaceName) - 1);
    return font;
}

void CDravikFont::SelectFont(int nSlot)
{
    // The font selected before stays in place when there is no device or the slot is invalid.
    if (!m_pDC || !ValidSlot(nSlot))
        return;
    nSlot = Redirect(nSlot);
    SlotCache& cache = *m_pCache;
    if (!cache.created[nSlot]) {
        const tagLOGFONTA font = DescribeSlot(nSlot);
        // A font that cannot be made is selected all the same; its slot counts as made.
        cache.fonts[nSlot].CreateFontIndirect(&font);
        cache.created[nSlot] = true;
        // Recorded when the font is made, for GetSlotHeight to return without measuring.
        cache.heights[nSlot] = KeepsSign(nSlot) ? font.lfHeight : std::abs(font.lfHeight);
        s_nFontsMade.fetch_add(1, std::memory_order_relaxed);
    }
    // The device is handed a font that the cache owns, so the cache has to outlive its use there.
    m_pDC->SelectObject(&cache.fonts[nSlot]);
}

// Looks at the slot as numbered, in the current cache only. Without a document, selecting slot 6
// marks kSlotNoDocumentText as created, not 6.
bool CDravikFont::IsCreated(int nSlot) const
{
    return ValidSlot(nSlot) && m_pCache->created[nSlot];
}

// Gives the height from when the slot was last made in this cache, which remains after the font is
// dropped; IsCreated tells whether the font is still there.
int CDravikFont::GetSlotHeight(int nSlot) const
{
    return ValidSlot(nSlot) ? m_pCache->heights[nSlot] : 0;
}

// Draws the label centred on x, with y as the baseline of its text. It sets no alignment itself
// and counts on the left baseline one from Use.
void CDravikFont::DrawGuchLabel(int x, int y, const CString& strText, bool bLarge)
{
    if (!m_pDC)
        return;
    const int nTextSlot = bLarge ? kSlotChordNameLarge : kSlotChordName;
    const int nGlyphSlot = bLarge ? kSlotChordAccidentalLarge : kSlotChordAccidental;
    // A run of plain text or a single accidental. The divisor stays 0 for text, so it may be used
    // only when glyph is set.
    struct Piece
    {
        std::string text;
        bool glyph = false;
        // The part of the accidental's height it is raised by: a sixth for the sharp, a tenth
        // for the flat.
        int raiseDivisor = 0;
        int width = 0;
    };
    std::vector<Piece> pieces;
    const char* psz = strText.GetString();
    for (size_t i = 0, n = std::strlen(psz); i < n; ++i) {
        // Every '#' and every lower-case 'b' becomes an accidental, wherever it stands; other
        // characters join the text run before them. "C#m7b5" gives five pieces: C, sharp, m7,
        // flat, 5.
        const char ch = psz[i];
        if (ch == '#')
            pieces.push_back({std::string(1, static_cast<char>(aszDravik[kGlyphSharp])), true, 6});
        else if (ch == 'b')
            pieces.push_back({std::string(1, static_cast<char>(aszDravik[kGlyphFlat])), true, 10});
        else if (pieces.empty() || pieces.back().glyph)
            pieces.push_back({std::string(1, ch)});
        else
            pieces.back().text += ch;
    }
    if (pieces.empty())
        return;
    // The accidentals' height, measured once per label.
    SelectFont(nGlyphSlot);
    // The flat's height serves for both signs, even in a label that has only sharps. At a height
    // of 60 a sharp is raised by 10 and a flat by 6.
    const char flat = static_cast<char>(aszDravik[kGlyphFlat]);
    const int nGlyphHeight = m_pDC->GetTextExtent(&flat, 1).cy;
    int nTotal = 0;
    // All widths are needed before anything is drawn, because the start depends on their sum. Each
    // piece is measured in its own font, so the slot is selected first.
    for (Piece& piece : pieces) {
        SelectFont(piece.glyph ? nGlyphSlot : nTextSlot);
        piece.width = m_pDC->GetTextExtent(piece.text.c_str(), static_cast<int>(piece.text.size())).cx;
        nTotal += piece.width;
    }
    // With widths 20, 12 and 30 and x = 100, the pieces start at 69, 89 and 101.
    int nX = x - nTotal / 2;
    for (const Piece& piece : pieces) {
        SelectFont(piece.glyph ? nGlyphSlot : nTextSlot);
        const int nRaise = piece.glyph ? nGlyphHeight / piece.raiseDivisor : 0;
        m_pDC->TextOut(nX, y - nRaise, piece.text.c_str(), static_cast<int>(piece.text.size()));
        nX += piece.width;
    }
}

} // namespace vq
