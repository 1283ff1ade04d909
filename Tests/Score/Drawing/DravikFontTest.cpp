// The notation face and its glyph table: every code of the table is a glyph of "Dravik12" and
// nothing else is; glyphs drawn through the device context at the offsets the drawing core uses
// land on the staff where the symbols belong (M = 20, within a pixel).

#include "Score/Drawing/DravikFont.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Support/DravikFace.h"
#include "Support/RunTestAlone.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetrics>
#include <QtGui/QRawFont>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::DravikCanvas;

constexpr int kM = 20;
constexpr int kTolerance = 1;

// Every code the face must hold: the table's and the metronome notes'.
std::set<int> AllCodes()
{
    std::set<int> codes(std::begin(aszDravik), std::end(aszDravik));
    codes.insert(kDravikMetronomeBlackNote);
    codes.insert(kDravikMetronomeHollowNote);
    return codes;
}

TEST(DravikGlyphTable, HoldsDistinctCodesClearOfTheMetronomeNotes)
{
    std::set<int> codes;
    for (uint8_t nCode : aszDravik) {
        EXPECT_GE(nCode, 0x21);
        EXPECT_LE(nCode, 0xD0);
        codes.insert(nCode);
    }
    EXPECT_EQ(codes.size(), static_cast<size_t>(kDravikGlyphCount));
    EXPECT_EQ(codes.count(kDravikMetronomeBlackNote), 0u);
    EXPECT_EQ(codes.count(kDravikMetronomeHollowNote), 0u);
}

// The glyph text of a code is what the device context draws for that byte in a symbol font,
// whether the caller holds the code as a signed char or as a number.
TEST(DravikGlyphTable, TextOfACodeMatchesTheDeviceContextMapping)
{
    CFont font;
    font.CreateFont(-20, 0, 0, 0, 0, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, kDravikFamily);
    QString strDrawn;
    for (int nByte = 0; nByte < 256; ++nByte) {
        const char ch = static_cast<char>(nByte);
        font.MakeText(strDrawn, &ch, 1);
        EXPECT_EQ(CDravikFont::aszDravikToQString(nByte), strDrawn) << nByte;
        EXPECT_EQ(CDravikFont::aszDravikToQString(ch), strDrawn) << nByte;
    }
    EXPECT_EQ(CDravikFont::aszDravikToQString(0x1A0), QString(QChar(0xF0A0)));
}

// The resource the application registers at start, resolved without any fallback face.
TEST(DravikFace, HoldsExactlyTheTableCodesEachWithInk)
{
    ASSERT_TRUE(QFile::exists(QString::fromLatin1(kDravikResource)));
    ASSERT_EQ(test::LoadDravikFace(), QString::fromLatin1(kDravikFamily));
    QFont font(QString::fromLatin1(kDravikFamily));
    font.setPixelSize(117);
    font.setStyleStrategy(QFont::NoFontMerging);
    EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(kDravikFamily));

    const QFontMetrics metrics(font);
    const std::set<int> codes = AllCodes();
    int nHeld = 0;
    for (uint nUcs4 = 0; nUcs4 <= 0xFFFF; ++nUcs4) {
        if (!metrics.inFontUcs4(nUcs4))
            continue;
        ++nHeld;
        EXPECT_TRUE(nUcs4 >= 0xF000 && codes.count(static_cast<int>(nUcs4 - 0xF000)) == 1)
            << "unexpected character " << std::hex << nUcs4;
    }
    EXPECT_EQ(nHeld, 154);

    for (int nCode : codes) {
        DravikCanvas canvas(kM, 200, 260);
        canvas.DrawCodes(60, 160, std::string(1, static_cast<char>(nCode)));
        EXPECT_GT(canvas.DarkBounds().width() * canvas.DarkBounds().height(), 0) << "code " << std::hex << nCode;
    }
}

// Reads the name records of the Windows platform (UTF-16) from the face's name table.
std::map<int, QString> WindowsNames(const QByteArray& table)
{
    std::map<int, QString> names;
    auto u16 = [&](qsizetype at) {
        return at + 2 <= table.size()
                   ? static_cast<int>((static_cast<uint8_t>(table[at]) << 8) | static_cast<uint8_t>(table[at + 1]))
                   : -1;
    };
    const int nCount = u16(2);
    const int nStorage = u16(4);
    for (int i = 0; i < nCount; ++i) {
        const qsizetype at = 6 + 12 * i;
        if (u16(at) != 3)
            continue;
        const int nLength = u16(at + 8);
        const int nOffset = u16(at + 10);
        QString strText;
        for (int k = 0; k + 1 < nLength; k += 2)
            strText += QChar(static_cast<char16_t>(u16(nStorage + nOffset + k)));
        names[u16(at + 6)] = strText;
    }
    return names;
}

TEST(DravikFace, NamesItselfDravik12AndTheSourceOnlyInTheCopyright)
{
    QFile file(QString::fromLatin1(kDravikResource));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QRawFont raw(file.readAll(), 20);
    ASSERT_TRUE(raw.isValid());
    const std::map<int, QString> names = WindowsNames(raw.fontTable("name"));
    for (int nId : {1, 4, 6, 16})
        EXPECT_EQ(names.count(nId) ? names.at(nId) : QString(), QStringLiteral("Dravik12")) << nId;
    ASSERT_TRUE(names.count(0));
    EXPECT_TRUE(names.at(0).contains(QStringLiteral("\"Bravura\"")));
    for (const auto& [nId, strText] : names)
        EXPECT_TRUE(nId == 0 || !strText.contains(QStringLiteral("Bravura"), Qt::CaseInsensitive)) << nId;
}

// The ink widths the layout makes room for, once for each key signature and accidental of a
// score: while the face is missing they are 0 and asking again builds no font; once the face is
// registered they are measured on it.
TEST(DravikInk, AMissingFaceIsRememberedUntilTheFacesChange)
{
    if (!test::RunsTestAlone()) {
        // A process registers the face once and keeps it: the check needs one that has not.
        test::RunCurrentTestAlone(120000);
        return;
    }
    if (QFontDatabase::hasFamily(QString::fromLatin1(kDravikFamily)))
        GTEST_SKIP() << "the face is installed on this system";
    constexpr int32_t kSize = 40;
    const auto measure = [] {
        return std::vector<int32_t>{
            CDravikFont::AccidentalInkWidth(0x80, kSize), CDravikFont::AccidentalInkWidth(0x20, kSize),
            CDravikFont::TimeSignatureInkWidth(3, 4, kSize), CDravikFont::TimeSignatureInkWidth(4, 0, kSize),
            CDravikFont::BracketHookInkWidth(kSize)};
    };
    const std::vector<int32_t> none(5, 0);
    EXPECT_EQ(measure(), none);
    const int nMade = CDravikFont::GetFontsMade();
    EXPECT_EQ(measure(), none);
    EXPECT_EQ(CDravikFont::GetFontsMade(), nMade);

    ASSERT_EQ(test::LoadDravikFace(), QString::fromLatin1(kDravikFamily));
    const std::vector<int32_t> widths = measure();
    for (size_t i = 0; i < widths.size(); ++i)
        EXPECT_GT(widths[i], 0) << i;
    EXPECT_GT(CDravikFont::GetFontsMade(), nMade);
}

// Note heads: y + (M + 1) / 2 + 1 centres a head on the line at y; left-aligned at x it starts
// at x, right-aligned at x + width it ends there. The plain heads are 9/8 of a space wide.
TEST(DravikGlyphPlacement, NoteHeadsSitOnTheirLineFlushAtTheStem)
{
    constexpr int x = 60;
    constexpr int y = 100;
    for (int nIndex : {12, 13, 139, 140, 141, 142, 143}) {
        for (const bool bRight : {false, true}) {
            DravikCanvas canvas(kM);
            canvas.DrawStaff(20, 180, y - 2 * kM);
            constexpr int nWidth = 12;
            canvas.DrawGlyph(bRight ? x + nWidth : x, y + (kM + 1) / 2 + 1, nIndex,
                             bRight ? TA_RIGHT | TA_BASELINE : TA_BASELINE);
            const QRect ink = canvas.DarkBounds();
            const std::string strCase = "glyph " + std::to_string(nIndex) + (bRight ? " right" : " left");
            EXPECT_NEAR((ink.top() + ink.bottom()) / 2.0, y, kTolerance) << strCase;
            if (nIndex == 12 || nIndex == 13) {
                EXPECT_NEAR(ink.width(), kM * 9 / 8.0, kTolerance) << strCase;
            }
            if (bRight) {
                EXPECT_NEAR(ink.right() + 1, x + nWidth, kTolerance) << strCase;
            } else {
                EXPECT_NEAR(ink.left(), x, kTolerance) << strCase;
            }
        }
    }
}

struct VerticalCase
{
    int nIndex;
    int nDrawDy; // baseline below the reference line, in pixels
    double fTop; // ink top, in spaces above the reference line
    double fBottom;
};

// Rests, time signatures and the G clef fill the staff spaces they belong to.
TEST(DravikGlyphPlacement, RestsDigitsAndClefsFillTheirSpaces)
{
    std::vector<VerticalCase> cases = {
        {46, 3 * kM / 2, 1.5, -1.5}, // quarter rest on the middle line
        {43, 0, 1, 0},               // breve rest: middle line to line 4
        {47, kM, 0.7, -1},           // the other rests hang from the middle line
        {48, 3 * kM / 2, 0.72, -2},
        {51, 2 * kM, 2.76, -3},
        {91, 3 * kM / 4, 1.04, -1.08}, // bar rest about the middle line
        {41, kM, 1, -1},               // common time about the middle line
        {24, 0, 4.4, -2.6},            // G clef on line 2, curl on the line
        {44, -kM, 1, 0.46},            // whole rest hangs from line 4
        {45, 0, 0.57, 0},              // half rest sits on the middle line
    };
    for (int nDigit = 0; nDigit <= 9; ++nDigit) {
        cases.push_back({nDigit, 0, 2, 0});       // numerator: middle line up to the top line
        cases.push_back({nDigit, 2 * kM, 0, -2}); // denominator: down to the bottom line
    }
    for (const VerticalCase& c : cases) {
        constexpr int y = 120;
        DravikCanvas canvas(kM, 200, 260);
        canvas.DrawStaff(20, 180, y - 2 * kM);
        const bool bCentred = c.nIndex <= 9 || c.nIndex == 41 || c.nIndex == 91;
        canvas.DrawGlyph(80, y + c.nDrawDy, c.nIndex, bCentred ? TA_CENTER | TA_BASELINE : TA_BASELINE);
        const QRect ink = canvas.DarkBounds();
        EXPECT_NEAR(ink.top(), y - c.fTop * kM, kTolerance) << "glyph " << c.nIndex << " dy " << c.nDrawDy;
        EXPECT_NEAR(ink.bottom() + 1, y - c.fBottom * kM, kTolerance) << "glyph " << c.nIndex << " dy " << c.nDrawDy;
    }
}

// Flags start at the stem end on the stem's left edge: up flags drawn 3 spaces below the end,
// down flags half a space below it; the metronome notes' stems end 4 spaces above the baseline
// with their left edge at the advance, where the tempo mark draws the flag one space higher.
TEST(DravikGlyphPlacement, FlagsStartAtTheStemEnd)
{
    constexpr int x = 80;
    constexpr int y = 120;
    for (int c = 1; c <= 5; ++c) {
        for (const bool bDown : {false, true}) {
            DravikCanvas canvas(kM, 200, 260);
            const int nIndex = bDown ? 18 + c : 13 + c;
            canvas.DrawGlyph(x, bDown ? y + kM / 2 : y + 3 * kM, nIndex);
            const QRect ink = canvas.DarkBounds();
            EXPECT_EQ(ink.left(), x) << "flag " << nIndex;
            if (bDown)
                EXPECT_NEAR(ink.bottom() + 1, y, kTolerance) << "flag " << nIndex;
            else
                EXPECT_NEAR(ink.top(), y, kTolerance) << "flag " << nIndex;
        }
    }
    for (const int nNote : {kDravikMetronomeBlackNote, kDravikMetronomeHollowNote}) {
        DravikCanvas canvas(kM, 200, 260);
        const std::string strNote(1, static_cast<char>(nNote));
        canvas.DrawCodes(x, y, strNote);
        const int nAdvance = canvas.Advance(strNote);
        const QRect note = canvas.DarkBounds();
        EXPECT_NEAR(note.top(), y - 4 * kM, kTolerance) << nNote;
        const QRect stem = canvas.DarkBounds(QRect(0, y - 3 * kM, 200, 1));
        EXPECT_NEAR(stem.left(), x + nAdvance, kTolerance) << nNote;
        canvas.DrawGlyph(x + nAdvance, y - kM, 14);
        EXPECT_EQ(canvas.DarkBounds().top(), note.top()) << nNote;
    }
}

// Copies of the trill-wave element in one text form one unbroken line; arpeggio elements
// int(2.35 M) apart form one unbroken column.
TEST(DravikGlyphPlacement, WaveElementsJoin)
{
    DravikCanvas trill(kM, 300, 120);
    trill.DrawCodes(20, 60, std::string(8, static_cast<char>(aszDravik[94])));
    const QRect wave = trill.DarkBounds();
    ASSERT_GT(wave.width(), 6 * kM);
    for (int x = wave.left(); x <= wave.right(); ++x)
        EXPECT_FALSE(trill.DarkBounds(QRect(x, 0, 1, 120)).isEmpty()) << "gap at column " << x;

    DravikCanvas arpeggio(kM, 120, 300);
    const int nStep = static_cast<int>(2.35 * kM);
    for (int k = 0; k < 4; ++k)
        arpeggio.DrawGlyph(60, 260 - k * nStep, 128, TA_RIGHT | TA_BASELINE);
    const QRect column = arpeggio.DarkBounds();
    ASSERT_GT(column.height(), 3 * nStep);
    EXPECT_LE(column.right() + 1, 60 + kTolerance);
    for (int y = column.top(); y <= column.bottom(); ++y)
        EXPECT_FALSE(arpeggio.DarkBounds(QRect(0, y, 120, 1)).isEmpty()) << "gap at row " << y;
}

} // namespace
} // namespace vq
