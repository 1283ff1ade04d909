#pragma once
// A tiny TrueType font, built in memory, whose glyphs sit in the private-use area where the
// notation font keeps its symbols (U+F000 + code). Each glyph is one rectangle with edges on
// whole pixels at 20 pixels per em, so drawn glyphs can be checked pixel by pixel.
//
// At 20 pixels per em (1000 units, 0.02 pixel per unit):
// - code 0x41: ink x 0..10, 14 pixels above the baseline; advance 12 pixels;
// - code 0x42: ink x 2..8, from 6 pixels above to 4 below the baseline; advance 10 pixels;
// - code 0x43: ink x 0..4, 4 pixels above the baseline; no advance (a text of zero width).

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QFontDatabase>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vq::test {

struct TestGlyph
{
    uint8_t nCode;
    int16_t nLeft;
    int16_t nBottom;
    int16_t nRight;
    int16_t nTop;
    uint16_t nAdvance;
};

inline constexpr TestGlyph kTestGlyphs[] = {
    {0x41, 0, 0, 500, 700, 600},
    {0x42, 100, -200, 400, 300, 500},
    {0x43, 0, 0, 200, 200, 0},
};

inline constexpr int kTestGlyphPixelsPerEm = 20;
inline constexpr const char* kTestGlyphFamily = "VQ Test Glyphs";

namespace detail {

class FontWriter
{
public:
    void U8(uint8_t v) { m_bytes.push_back(static_cast<char>(v)); }
    void U16(uint16_t v)
    {
        U8(static_cast<uint8_t>(v >> 8));
        U8(static_cast<uint8_t>(v & 0xFF));
    }
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void U32(uint32_t v)
    {
        U16(static_cast<uint16_t>(v >> 16));
        U16(static_cast<uint16_t>(v & 0xFFFF));
    }
    void Tag(const char* tag) { m_bytes.append(tag, 4); }
    void Zeros(int n) { m_bytes.append(static_cast<size_t>(n), '\0'); }
    void Pad4()
    {
        while (m_bytes.size() % 4 != 0)
            U8(0);
    }
    void Append(const std::string& bytes) { m_bytes += bytes; }
    const std::string& Bytes() const { return m_bytes; }
    size_t Size() const { return m_bytes.size(); }

private:
    std::string m_bytes;
};

inline uint32_t TableChecksum(const std::string& table)
{
    std::string padded = table;
    while (padded.size() % 4 != 0)
        padded.push_back('\0');
    uint32_t nSum = 0;
    for (size_t i = 0; i < padded.size(); i += 4) {
        nSum += (static_cast<uint32_t>(static_cast<uint8_t>(padded[i])) << 24)
                | (static_cast<uint32_t>(static_cast<uint8_t>(padded[i + 1])) << 16)
                | (static_cast<uint32_t>(static_cast<uint8_t>(padded[i + 2])) << 8)
                | static_cast<uint32_t>(static_cast<uint8_t>(padded[i + 3]));
    }
    return nSum;
}

inline std::string NameString(const std::string& text)
{
    FontWriter w;
    for (char ch : text)
        w.U16(static_cast<uint16_t>(static_cast<uint8_t>(ch)));
    return w.Bytes();
}

} // namespace detail

// The font file: glyph 0 is an empty .notdef, glyph i + 1 is kTestGlyphs[i].
inline QByteArray BuildTestGlyphFont()
{
    using detail::FontWriter;
    constexpr uint16_t kUnitsPerEm = 1000;
    const auto nGlyphs = static_cast<uint16_t>(std::size(kTestGlyphs) + 1);
    int16_t nMinX = 0;
    int16_t nMinY = 0;
    int16_t nMaxX = 0;
    int16_t nMaxY = 0;
    uint16_t nMaxAdvance = 0;
    for (const TestGlyph& g : kTestGlyphs) {
        nMinX = std::min(nMinX, g.nLeft);
        nMinY = std::min(nMinY, g.nBottom);
        nMaxX = std::max(nMaxX, g.nRight);
        nMaxY = std::max(nMaxY, g.nTop);
        nMaxAdvance = std::max(nMaxAdvance, g.nAdvance);
    }

    // glyf and loca (long offsets).
    FontWriter glyf;
    std::vector<uint32_t> offsets{0, 0};
    for (const TestGlyph& g : kTestGlyphs) {
        glyf.I16(1); // one contour
        glyf.I16(g.nLeft);
        glyf.I16(g.nBottom);
        glyf.I16(g.nRight);
        glyf.I16(g.nTop);
        glyf.U16(3); // last point of the contour
        glyf.U16(0); // no instructions
        for (int i = 0; i < 4; ++i)
            glyf.U8(0x01); // on curve, 16-bit deltas
        // Clockwise: bottom-left, top-left, top-right, bottom-right.
        glyf.I16(g.nLeft);
        glyf.I16(0);
        glyf.I16(static_cast<int16_t>(g.nRight - g.nLeft));
        glyf.I16(0);
        glyf.I16(g.nBottom);
        glyf.I16(static_cast<int16_t>(g.nTop - g.nBottom));
        glyf.I16(0);
        glyf.I16(static_cast<int16_t>(g.nBottom - g.nTop));
        glyf.Pad4();
        offsets.push_back(static_cast<uint32_t>(glyf.Size()));
    }
    FontWriter loca;
    for (uint32_t nOffset : offsets)
        loca.U32(nOffset);

    FontWriter head;
    head.U32(0x00010000);
    head.U32(0x00010000);
    head.U32(0); // checksum adjustment
    head.U32(0x5F0F3CF5);
    head.U16(0x000B);
    head.U16(kUnitsPerEm);
    head.Zeros(16); // created, modified
    head.I16(nMinX);
    head.I16(nMinY);
    head.I16(nMaxX);
    head.I16(nMaxY);
    head.U16(0); // mac style
    head.U16(8); // lowest readable size
    head.I16(2); // direction hint
    head.I16(1); // long loca offsets
    head.I16(0); // glyph data format

    FontWriter hhea;
    hhea.U32(0x00010000);
    hhea.I16(800);
    hhea.I16(-200);
    hhea.I16(0);
    hhea.U16(nMaxAdvance);
    hhea.I16(nMinX);
    hhea.I16(0);
    hhea.I16(nMaxX);
    hhea.I16(1);
    hhea.I16(0);
    hhea.I16(0);
    hhea.Zeros(8);
    hhea.I16(0);
    hhea.U16(nGlyphs);

    FontWriter maxp;
    maxp.U32(0x00010000);
    maxp.U16(nGlyphs);
    maxp.U16(4); // points
    maxp.U16(1); // contours
    maxp.U16(0);
    maxp.U16(0);
    maxp.U16(2); // zones
    maxp.Zeros(16);

    FontWriter hmtx;
    hmtx.U16(500);
    hmtx.I16(0);
    for (const TestGlyph& g : kTestGlyphs) {
        hmtx.U16(g.nAdvance);
        hmtx.I16(g.nLeft);
    }

    // cmap: one format-4 subtable (Windows, Unicode BMP), one segment per glyph plus the end.
    const auto nSegments = static_cast<uint16_t>(std::size(kTestGlyphs) + 1);
    uint16_t nSearchRange = 2;
    uint16_t nEntrySelector = 0;
    while (nSearchRange * 2 <= nSegments * 2) {
        nSearchRange = static_cast<uint16_t>(nSearchRange * 2);
        ++nEntrySelector;
    }
    FontWriter sub;
    sub.U16(4);
    sub.U16(static_cast<uint16_t>(16 + nSegments * 8));
    sub.U16(0);
    sub.U16(static_cast<uint16_t>(nSegments * 2));
    sub.U16(nSearchRange);
    sub.U16(nEntrySelector);
    sub.U16(static_cast<uint16_t>(nSegments * 2 - nSearchRange));
    for (const TestGlyph& g : kTestGlyphs)
        sub.U16(static_cast<uint16_t>(0xF000 + g.nCode));
    sub.U16(0xFFFF);
    sub.U16(0);
    for (const TestGlyph& g : kTestGlyphs)
        sub.U16(static_cast<uint16_t>(0xF000 + g.nCode));
    sub.U16(0xFFFF);
    for (size_t i = 0; i < std::size(kTestGlyphs); ++i)
        sub.U16(static_cast<uint16_t>(i + 1 - (0xF000 + kTestGlyphs[i].nCode)));
    sub.U16(1);
    for (uint16_t i = 0; i < nSegments; ++i)
        sub.U16(0);
    FontWriter cmap;
    cmap.U16(0);
    cmap.U16(1);
    cmap.U16(3);
    cmap.U16(1);
    cmap.U32(12);
    cmap.Append(sub.Bytes());

    const std::string strFamily = kTestGlyphFamily;
    const std::pair<uint16_t, std::string> names[] = {
        {1, strFamily}, {2, "Regular"}, {4, strFamily}, {6, "VQTestGlyphs"}};
    FontWriter name;
    name.U16(0);
    name.U16(static_cast<uint16_t>(std::size(names)));
    name.U16(static_cast<uint16_t>(6 + std::size(names) * 12));
    std::string strStorage;
    for (const auto& [nId, strText] : names) {
        const std::string strEncoded = detail::NameString(strText);
        name.U16(3);
        name.U16(1);
        name.U16(0x0409);
        name.U16(nId);
        name.U16(static_cast<uint16_t>(strEncoded.size()));
        name.U16(static_cast<uint16_t>(strStorage.size()));
        strStorage += strEncoded;
    }
    name.Append(strStorage);

    FontWriter post;
    post.U32(0x00030000);
    post.U32(0);
    post.I16(-100);
    post.I16(50);
    post.Zeros(20);

    FontWriter os2;
    os2.U16(4);
    os2.I16(550); // average width
    os2.U16(400); // weight
    os2.U16(5);   // width class
    os2.U16(0);   // embedding
    for (int i = 0; i < 10; ++i)
        os2.I16(100); // sub- and superscript sizes and offsets, strike-out
    os2.I16(0);       // family class
    os2.Zeros(10);    // panose
    os2.Zeros(16);    // unicode ranges
    os2.Tag("VQTF");
    os2.U16(0x40); // regular
    os2.U16(static_cast<uint16_t>(0xF000 + kTestGlyphs[0].nCode));
    os2.U16(static_cast<uint16_t>(0xF000 + kTestGlyphs[std::size(kTestGlyphs) - 1].nCode));
    os2.I16(800);
    os2.I16(-200);
    os2.I16(0);
    os2.U16(800);
    os2.U16(200);
    os2.U32(1); // Latin 1 code page
    os2.U32(0);
    os2.I16(500);
    os2.I16(700);
    os2.U16(0);
    os2.U16(0x20);
    os2.U16(1);

    const std::pair<const char*, const FontWriter*> tables[] = {
        {"OS/2", &os2},  {"cmap", &cmap}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
        {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}, {"name", &name}, {"post", &post}};
    const auto nTables = static_cast<uint16_t>(std::size(tables));
    FontWriter file;
    file.U32(0x00010000);
    file.U16(nTables);
    uint16_t nRange = 1;
    uint16_t nSelector = 0;
    while (nRange * 2 <= nTables) {
        nRange = static_cast<uint16_t>(nRange * 2);
        ++nSelector;
    }
    file.U16(static_cast<uint16_t>(nRange * 16));
    file.U16(nSelector);
    file.U16(static_cast<uint16_t>(nTables * 16 - nRange * 16));
    uint32_t nOffset = 12 + 16u * nTables;
    for (const auto& [tag, pTable] : tables) {
        file.Tag(tag);
        file.U32(detail::TableChecksum(pTable->Bytes()));
        file.U32(nOffset);
        file.U32(static_cast<uint32_t>(pTable->Size()));
        nOffset += static_cast<uint32_t>((pTable->Size() + 3) / 4 * 4);
    }
    for (const auto& [tag, pTable] : tables) {
        file.Append(pTable->Bytes());
        file.Pad4();
    }
    return QByteArray(file.Bytes().data(), static_cast<qsizetype>(file.Size()));
}

// Registers the font with Qt once; its family name, empty when Qt refused it.
inline QString LoadTestGlyphFont()
{
    static const QString strFamily = []() {
        const int nId = QFontDatabase::addApplicationFontFromData(BuildTestGlyphFont());
        const QStringList families = nId >= 0 ? QFontDatabase::applicationFontFamilies(nId) : QStringList();
        return families.isEmpty() ? QString() : families.front();
    }();
    return strFamily;
}

} // namespace vq::test
