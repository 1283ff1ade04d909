// The notation font cache: fonts made per slot and kept while the device, sizes and zoom stay;
// the chord-name slots following the document's chord font; the chord label cut into text and
// accidental pieces, centred and the accidentals raised; the text-font scope restoring what it
// changed; and the chord drawer drawing its name through the cache.

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Score/Drawing/DravikFont.h"
#include "Score/Drawing/EFontStack.h"
#include "Score/Drawing/GuitarChordChunkDrawer.h"
#include "Score/Symbols/Guitar/GuitarChunkData.h"
#include "Support/TestScoreDocument.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vq {
namespace {

uint32_t Align(CDC& dc);

// The image comes first, so that the device's painter has it to paint on.
struct ImageHolder
{
    ImageHolder() { image.fill(0xFFFFFFFF); }
    QImage image{400, 300, QImage::Format_ARGB32_Premultiplied};
};

// A device painting on an image that also notes every text it draws: where, what, and in
// which font, alignment and colour.
class TextRecordingDC : private ImageHolder, public CDC
{
public:
    struct Text
    {
        int x;
        int y;
        std::string text;
        std::string face;
        int height;
        uint8_t charset;
        uint32_t align;
        COLORREF color;

        bool operator==(const Text&) const = default;
    };

    TextRecordingDC() : CDC(nullptr, new QPainter(&image), nullptr) {}

    int TextOut(int x, int y, const char* lpszString, int nCount) override
    {
        const CFont* pFont = GetCurrentFont();
        const tagLOGFONTA font = pFont ? pFont->GetLogFontRecord() : tagLOGFONTA{};
        texts.push_back({x, y, std::string(lpszString, static_cast<size_t>(nCount)), font.lfFaceName, font.lfHeight,
                         font.lfCharSet, Align(*this), GetTextColor()});
        return CDC::TextOut(x, y, lpszString, nCount);
    }

    // The width of a text in a font, as the device measures it.
    int Width(CFont& font, const std::string& text)
    {
        CFont* pOld = SelectObject(&font);
        const int width = GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
        SelectObject(pOld);
        return width;
    }

    std::vector<Text> texts;
};

// The device answers no alignment; setting one hands back the one in force.
uint32_t Align(CDC& dc)
{
    const uint32_t nAlign = dc.SetTextAlign(0);
    dc.SetTextAlign(nAlign);
    return nAlign;
}

std::string Code(int nGlyph)
{
    return std::string(1, static_cast<char>(aszDravik[nGlyph]));
}

TEST(DravikFontCacheTest, FontsAreKeptWhileTheKeyStaysAndDroppedWhenAnyPartChanges)
{
    // The one cache without reuse between keys; the kept keys are tested on their own.
    CDravikFont::SetFontReuse(false);
    TextRecordingDC dc;
    TextRecordingDC other;
    struct Case
    {
        const char* name;
        CDC* pDC;
        int M;
        int T;
        double zoom;
        bool kept;
    };
    const Case cases[] = {
        {"same key", &dc, 20, 30, 100.0, true},    {"another device", &other, 20, 30, 100.0, false},
        {"music size", &dc, 21, 30, 100.0, false}, {"text size", &dc, 20, 31, 100.0, false},
        {"zoom", &dc, 20, 30, 150.0, false},
    };
    for (const Case& c : cases) {
        CDravikFont cache;
        cache.Use(&dc, 20, 30, 100.0);
        cache.SelectFont(0);
        cache.SelectFont(3);
        ASSERT_TRUE(cache.IsCreated(0) && cache.IsCreated(3)) << c.name;
        cache.Use(c.pDC, c.M, c.T, c.zoom);
        EXPECT_EQ(cache.IsCreated(0), c.kept) << c.name;
        EXPECT_EQ(cache.IsCreated(3), c.kept) << c.name;
        // A bound device draws transparent text on the baseline from the left.
        EXPECT_EQ(c.pDC->GetBkMode(), TRANSPARENT) << c.name;
        EXPECT_EQ(Align(*c.pDC), static_cast<uint32_t>(TA_LEFT | TA_BASELINE)) << c.name;
    }
    // Unbound, nothing is selected or made.
    CDravikFont unbound;
    unbound.SelectFont(0);
    EXPECT_FALSE(unbound.IsCreated(0));
    CDravikFont::SetFontReuse(true);
}

TEST(DravikFontCacheTest, ChordSlotsFollowTheDocumentsChordFontOrFallBackWithoutADocument)
{
    test::TestScoreDocument document;
    document.SetPropertyValue_string(8197, CString("Arial"));
    document.SetPropertyValue_bool(8200, true);
    document.SetPropertyValue_int(8201, 150);
    TextRecordingDC dc;
    // Zoom 75: Z16 = 400.
    CDravikFont cache(&document);
    cache.Use(&dc, 20, 30, 75.0);
    struct Case
    {
        int slot;
        const char* face;
        int height;
        int remembered;
        uint8_t charset;
    };
    const Case cases[] = {
        {0, kDravikFamily, -(20 * 440 / 75), -(20 * 440 / 75), SYMBOL_CHARSET},
        {CDravikFont::kSlotChordName, "Arial", -(400 * 200 / 75 * 150 / 100), 400 * 200 / 75 * 150 / 100,
         DEFAULT_CHARSET},
        {CDravikFont::kSlotChordAccidental, kDravikFamily, -(400 * 408 / 75 * 150 / 100), -(400 * 408 / 75 * 150 / 100),
         SYMBOL_CHARSET},
        {CDravikFont::kSlotChordNameLarge, "Arial", -(400 * 300 / 150 * 150 / 100), 400 * 300 / 150 * 150 / 100,
         DEFAULT_CHARSET},
        {CDravikFont::kSlotChordAccidentalLarge, kDravikFamily, -(400 * 306 / 75 * 150 / 100),
         -(400 * 306 / 75 * 150 / 100), SYMBOL_CHARSET},
    };
    for (const Case& c : cases) {
        cache.SelectFont(c.slot);
        const tagLOGFONTA& font = dc.GetCurrentFont()->GetLogFontRecord();
        EXPECT_STREQ(font.lfFaceName, c.face) << c.slot;
        EXPECT_EQ(font.lfHeight, c.height) << c.slot;
        EXPECT_EQ(font.lfCharSet, c.charset) << c.slot;
        EXPECT_EQ(cache.GetSlotHeight(c.slot), c.remembered) << c.slot;
        EXPECT_EQ(font.lfWeight, c.slot == 0 ? 0 : FW_BOLD) << c.slot;
    }

    // A size from a damaged file gives the largest font, not an overflow.
    document.SetPropertyValue_int(8201, 2147483647);
    CDravikFont huge(&document);
    huge.Use(&dc, 20, 30, 75.0);
    EXPECT_EQ(huge.DescribeSlot(CDravikFont::kSlotChordAccidental).lfHeight, -32767);
    document.SetPropertyValue_int(8201, -2147483647 - 1);
    EXPECT_EQ(huge.DescribeSlot(CDravikFont::kSlotChordName).lfHeight, -32767);

    // Without a document the chord-name slots are the small bold italic text slot.
    CDravikFont standalone;
    standalone.Use(&dc, 20, 30, 75.0);
    standalone.SelectFont(CDravikFont::kSlotChordName);
    const tagLOGFONTA font = dc.GetCurrentFont()->GetLogFontRecord();
    EXPECT_STREQ(font.lfFaceName, "Times New Roman");
    EXPECT_EQ(font.lfHeight, -(20 * 160 / 75));
    EXPECT_TRUE(standalone.IsCreated(CDravikFont::kSlotNoDocumentText));
    EXPECT_FALSE(standalone.IsCreated(CDravikFont::kSlotChordName));
}

TEST(DravikFontCacheTest, ChordLabelCentresItsPiecesAndRaisesTheAccidentals)
{
    test::TestScoreDocument document;
    struct Case
    {
        const char* label;
        bool large;
        // The pieces: text, or a glyph index with its raise divisor.
        std::vector<std::pair<std::string, int>> pieces;
    };
    const Case cases[] = {
        {"Bb7", false, {{"B", 0}, {Code(CDravikFont::kGlyphFlat), 10}, {"7", 0}}},
        {"F#m7b5",
         true,
         {{"F", 0}, {Code(CDravikFont::kGlyphSharp), 6}, {"m7", 0}, {Code(CDravikFont::kGlyphFlat), 10}, {"5", 0}}},
        {"#", false, {{Code(CDravikFont::kGlyphSharp), 6}}},
    };
    for (const Case& c : cases) {
        TextRecordingDC dc;
        CDravikFont cache(&document);
        cache.Use(&dc, 20, 30, 100.0);
        const int textSlot = c.large ? CDravikFont::kSlotChordNameLarge : CDravikFont::kSlotChordName;
        const int glyphSlot = c.large ? CDravikFont::kSlotChordAccidentalLarge : CDravikFont::kSlotChordAccidental;
        CFont text;
        CFont glyph;
        const tagLOGFONTA textRecord = cache.DescribeSlot(textSlot);
        const tagLOGFONTA glyphRecord = cache.DescribeSlot(glyphSlot);
        text.CreateFontIndirect(&textRecord);
        glyph.CreateFontIndirect(&glyphRecord);
        const int glyphHeight = [&]() {
            CFont* pOld = dc.SelectObject(&glyph);
            const int height = dc.GetTextExtent(Code(CDravikFont::kGlyphFlat).c_str(), 1).cy;
            dc.SelectObject(pOld);
            return height;
        }();
        int total = 0;
        for (const auto& [piece, divisor] : c.pieces)
            total += dc.Width(divisor ? glyph : text, piece);

        cache.DrawGuchLabel(200, 100, CString(c.label), c.large);
        std::vector<TextRecordingDC::Text> expected;
        int x = 200 - total / 2;
        for (const auto& [piece, divisor] : c.pieces) {
            const tagLOGFONTA& record = divisor ? glyphRecord : textRecord;
            expected.push_back({x, divisor ? 100 - glyphHeight / divisor : 100, piece, record.lfFaceName,
                                record.lfHeight, record.lfCharSet, TA_LEFT | TA_BASELINE, 0});
            x += dc.Width(divisor ? glyph : text, piece);
        }
        EXPECT_EQ(dc.texts, expected) << c.label;
        EXPECT_GT(glyphHeight, 0) << c.label;
    }
    // An empty label draws nothing.
    TextRecordingDC dc;
    CDravikFont cache(&document);
    cache.Use(&dc, 20, 30, 100.0);
    cache.DrawGuchLabel(200, 100, CString(""), false);
    EXPECT_TRUE(dc.texts.empty());
}

TEST(DravikFontCacheTest, FontScopeDrawsInItsFontAndPutsTheDeviceBack)
{
    TextRecordingDC dc;
    CFont before;
    before.CreateFont(-12, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    dc.SelectObject(&before);
    dc.SetTextColor(0x123456);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SetBkMode(2);
    tagLOGFONTA style{};
    style.lfWeight = FW_BOLD;
    style.lfItalic = 1;
    style.lfUnderline = 1;
    style.lfCharSet = SYMBOL_CHARSET;
    std::strcpy(style.lfFaceName, "Times New Roman");
    {
        const CEFontStack scope(&dc, -30, style, TA_CENTER | TA_BASELINE, 0x0000FF);
        ASSERT_TRUE(scope.IsSelected());
        dc.TextOut(10, 20, "3fr.", 4);
    }
    // The style gives weight, italic and face only; the text is plain text.
    const std::vector<TextRecordingDC::Text> expected = {
        {10, 20, "3fr.", "Times New Roman", -30, DEFAULT_CHARSET, TA_CENTER | TA_BASELINE, 0x0000FF}};
    EXPECT_EQ(dc.texts, expected);
    EXPECT_EQ(dc.GetCurrentFont(), &before);
    EXPECT_EQ(dc.GetTextColor(), 0x123456u);
    EXPECT_EQ(Align(dc), static_cast<uint32_t>(TA_LEFT | TA_TOP));
    EXPECT_EQ(dc.GetBkMode(), 2);

    // A device without a font gets the colour and alignment too, and no font afterwards.
    TextRecordingDC bare;
    bare.SelectObject(static_cast<CFont*>(nullptr));
    {
        const CEFontStack scope(&bare, -30, style, TA_CENTER | TA_BASELINE, 0x0000FF);
        bare.TextOut(10, 20, "x", 1);
    }
    ASSERT_EQ(bare.texts.size(), 1u);
    EXPECT_EQ(bare.texts[0].color, 0x0000FFu);
    EXPECT_EQ(bare.texts[0].align, static_cast<uint32_t>(TA_CENTER | TA_BASELINE));
    EXPECT_EQ(bare.GetCurrentFont(), nullptr);
}

TEST(DravikFontCacheTest, ChordDrawerDrawsItsNameThroughTheCache)
{
    test::TestScoreDocument document;
    struct Case
    {
        int mode;
        bool large;
        bool alone;
    };
    const Case cases[] = {{0, true, false}, {2, false, true}, {1, false, false}};
    for (const Case& c : cases) {
        CGuitarChunkData data;
        data.SetChordData(0x07 | 0x80, 0, "", "7", "");
        data.layout = 0x65;
        tagLOGFONTA font{};
        std::strcpy(font.lfFaceName, "Times New Roman");
        font.lfHeight = -8;
        CGuitarChordChunkDrawer drawer(&data, CString("Bb7"), font, 0x00FF00);
        TextRecordingDC dc;
        CFont before;
        before.CreateFont(-12, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
        dc.SelectObject(&before);
        dc.SetTextColor(0x123456);
        CDravikFont cache(&document);
        cache.Use(&dc, 20, 30, 100.0);

        drawer.Draw(&dc, &cache, 200, 150, 100, 1.0, nullptr, nullptr, 0x808080, 0x808080,
                    CGuitarChordChunkDrawer::kFullStrength, c.mode);

        const CGuitarChordChunkDrawer::Lengths lengths = drawer.GetLengths(1.0, 100);
        const int left = 200 - static_cast<int>(lengths.stringSpacing * 5 * 0.5);
        const int top = 150 - 4 * lengths.fretSpacing;
        const int x = left + static_cast<int>(2.5 * lengths.stringSpacing) + 1;
        const int y = c.alone ? top + 4 * lengths.fretSpacing : top - static_cast<int>(1.5 * lengths.fretSpacing);
        TextRecordingDC reference;
        CDravikFont referenceCache(&document);
        referenceCache.Use(&reference, 20, 30, 100.0);
        reference.SetTextColor(0x00FF00);
        if (c.mode != 1)
            referenceCache.DrawGuchLabel(x, y, CString("Bb7"), c.large);
        ASSERT_EQ(dc.texts.size(), reference.texts.size()) << c.mode;
        for (size_t i = 0; i < dc.texts.size(); ++i) {
            EXPECT_EQ(dc.texts[i].text, reference.texts[i].text) << c.mode;
            EXPECT_EQ(dc.texts[i].x, reference.texts[i].x) << c.mode;
            EXPECT_EQ(dc.texts[i].y, reference.texts[i].y) << c.mode;
            EXPECT_EQ(dc.texts[i].height, reference.texts[i].height) << c.mode;
            EXPECT_EQ(dc.texts[i].color, 0x00FF00u) << c.mode;
        }
        EXPECT_EQ(dc.GetCurrentFont(), &before) << c.mode;
        EXPECT_EQ(dc.GetTextColor(), 0x123456u) << c.mode;
    }
}

} // namespace
} // namespace vq
