// The glyph primitives of the notation font: each draws exactly what the device context draws
// for its glyph or text in its slot, alignment and anchor; kinds they do not know and glyph
// indexes from damaged files draw nothing; and the two glyphs that once shared a code (up-bow
// and small percussion clef) and the metronome mark's whole and breve beats look right.

#include "Mac/MacMFC/GDI/DC.h"
#include "Score/Drawing/DravikFont.h"
#include "Support/DravikFace.h"
#include "Support/PaintCanvas.h"
#include "Support/ThreadCpuClock.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>
#include <QtGui/QPainter>

#include <chrono>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::PaintCanvas;

constexpr int kM = 12;
constexpr int kT = 10;
constexpr double kZoom = 2.0;
constexpr int X = 150;
constexpr int Y = 150;

std::string G(int nGlyph)
{
    return std::string(1, static_cast<char>(aszDravik[nGlyph]));
}

// One text drawn straight through the device: slot, alignment, text and its offset from (X, Y).
struct Out
{
    int slot;
    uint32_t align;
    std::string text;
    int dx;
    int dy;
};

using Draw = std::function<void(CDravikFont&)>;
using Expect = std::function<void(CDravikFont&, CDC&)>;

Expect Texts(std::vector<Out> outs)
{
    return [outs](CDravikFont& font, CDC& dc) {
        for (const Out& out : outs) {
            font.SelectFont(out.slot);
            dc.SetTextAlign(out.align);
            dc.TextOut(X + out.dx, Y + out.dy, out.text.c_str(), static_cast<int>(out.text.size()));
        }
    };
}

// The image of a drawing on a fresh canvas with the cache bound at M, T and zoom.
QImage Paint(const std::function<void(CDravikFont&, CDC&)>& draw)
{
    test::LoadDravikFace();
    PaintCanvas canvas(300, 300);
    CDravikFont font;
    font.Use(&canvas.DC(), kM, kT, kZoom);
    canvas.DC().SetTextColor(RGB(0, 0, 0));
    draw(font, canvas.DC());
    return canvas.Image().copy();
}

int InkCount(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != PaintCanvas::kWhite ? 1 : 0;
    return n;
}

// The first differing pixel, for the message.
std::string FirstDifference(const QImage& a, const QImage& b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first difference at " + std::to_string(x) + "," + std::to_string(y);
    return "same";
}

struct Case
{
    const char* name;
    Draw draw;
    Expect expect;
};

std::vector<Case> PrimitiveCases()
{
    const int M = kM;
    const int nHeadDrop = (M + 1) / 2 + 1;
    const int nTabTop = (2 * (M * 100 / 75) / 3 - 2 * (M * 100 / 75)) / 2;
    return {
        {"note head", [](CDravikFont& f) { f.DrawNoteHead(X, Y, 0, false, false, 20); },
         Texts({{0, 24, G(13), 0, nHeadDrop}})},
        {"second note head right", [](CDravikFont& f) { f.DrawNoteHead(X, Y, 0, true, true, 20); },
         Texts({{0, 26, G(12), 20, nHeadDrop}})},
        {"special head 3", [](CDravikFont& f) { f.DrawNoteHead(X, Y, 3, false, false, 20); },
         Texts({{0, 24, G(141), 0, nHeadDrop}})},
        {"grace head right", [](CDravikFont& f) { f.DrawGraceNoteHead(X, Y, true, 10); },
         Texts({{0, 26, G(88), 10, M / 4}})},
        {"whole note", [](CDravikFont& f) { f.DrawWholeNote(X, Y, 2, false); },
         Texts({{0, 24, G(11), -M / 4, nHeadDrop}})},
        {"breve right", [](CDravikFont& f) { f.DrawWholeNote(X, Y, 1, true); },
         Texts({{0, 26, G(10), M / 4, nHeadDrop + (M + 2) / 4}})},
        {"tremolo below", [](CDravikFont& f) { f.DrawTremolo(X, Y, 3, true); }, Texts({{0, 14, G(76), 0, M + M / 2}})},
        {"tremolo above", [](CDravikFont& f) { f.DrawTremolo(X, Y, 2, false); },
         Texts({{0, 6, G(75), 0, -3 * M - (M / 2) * 3}})},
        {"flag down", [](CDravikFont& f) { f.DrawNoteFlag(X, Y, 2, true); }, Texts({{0, 24, G(20), 0, M / 2}})},
        {"flag up", [](CDravikFont& f) { f.DrawNoteFlag(X, Y, 1, false); }, Texts({{0, 24, G(14), 0, 3 * M}})},
        {"acciaccatura", [](CDravikFont& f) { f.DrawGraceAcciaccaturaFlag(X, Y, 2, true); },
         Texts({{0, 24, G(125), 0, 0}})},
        {"acciaccatura up", [](CDravikFont& f) { f.DrawGraceAcciaccaturaFlag(X, Y, 0, false); },
         Texts({{0, 24, G(89), 0, 0}})},
        {"appoggiatura", [](CDravikFont& f) { f.DrawGraceAppoggiaturaFlag(X, Y, 5, true); },
         Texts({{0, 24, G(149), 0, 0}})},
        {"symbol clamped",
         [](CDravikFont& f) {
             f.DrawSymbol(X, Y, 7, {11, 12, 13});
         },
         Texts({{0, 24, G(13), 0, 0}})},
        {"treble clef", [](CDravikFont& f) { f.DrawClef(1, false, X, Y); }, Texts({{0, 24, G(24), 0, 0}})},
        {"small bass clef", [](CDravikFont& f) { f.DrawClef(2, true, X, Y); }, Texts({{0, 24, G(28), 0, 0}})},
        {"C clef", [](CDravikFont& f) { f.DrawClef(4, false, X, Y); }, Texts({{0, 24, G(26), 0, 0}})},
        {"percussion clef", [](CDravikFont& f) { f.DrawClef(10, false, X, Y); }, Texts({{0, 24, G(119), M, 0}})},
        {"tablature clef", [](CDravikFont& f) { f.DrawClef(11, false, X, Y); },
         Texts({{20, 30, "T", M, 0}, {20, 30, "A", M, 2 * M - 3 * M / 8}, {20, 30, "B", M, 2 * M + 5 * M / 4}})},
        {"dot", [](CDravikFont& f) { f.DrawDot(X, Y); }, Texts({{0, 30, G(52), 0, M / 3}})},
        {"accidental 0x84 right", [](CDravikFont& f) { f.DrawAccidental(X, Y, 0x84, true); },
         Texts({{0, 26, G(32), 0, 0}})},
        {"accidental 0x84 centred", [](CDravikFont& f) { f.DrawAccidental(X, Y, 0x84, false); },
         Texts({{0, 30, G(32), 0, 0}})},
        {"grace accidental", [](CDravikFont& f) { f.DrawGraceAccidental(X, Y, 0x0C, false); },
         Texts({{0, 30, G(104), 0, 0}})},
        {"rest 4", [](CDravikFont& f) { f.DrawRest(X, Y, 4); }, Texts({{0, 24, G(46), 0, M + M / 2}})},
        {"rest 2", [](CDravikFont& f) { f.DrawRest(X, Y, 2); }, Texts({{0, 24, G(44), 0, -M}})},
        {"rest 3", [](CDravikFont& f) { f.DrawRest(X, Y, 3); }, Texts({{0, 24, G(45), 0, 0}})},
        {"rest 5", [](CDravikFont& f) { f.DrawRest(X, Y, 5); }, Texts({{0, 24, G(47), 0, M}})},
        {"rest 9", [](CDravikFont& f) { f.DrawRest(X, Y, 9); }, Texts({{0, 24, G(51), 0, 2 * M}})},
        {"dynamic f", [](CDravikFont& f) { f.DrawDynaSymbol(X, Y, 8); }, Texts({{9, 24, "f", 0, M / 2}})},
        {"dynamic sfz centred", [](CDravikFont& f) { f.DrawDynaSymbol(X, Y, 12); }, Texts({{9, 30, "sfz", 0, M / 2}})},
        {"dynamic text", [](CDravikFont& f) { f.DrawDynaSymbolUncommon(X, Y, CString("rf")); },
         Texts({{9, 24, "rf", 0, M / 2}})},
        {"crescendo", [](CDravikFont& f) { f.DrawCrescendoSymbol(X, Y, true); },
         Texts({{9, 24, "crescendo", 0, M / 2}})},
        {"rit.", [](CDravikFont& f) { f.DrawAccelerandoSymbol(X, Y, 9); }, Texts({{6, 24, "rit.", 0, M / 2}})},
        {"8vb", [](CDravikFont& f) { f.DrawAll8Symbol(X, Y, false); }, Texts({{15, 24, "8vb", 0, M / 2}})},
        {"Allegro", [](CDravikFont& f) { f.DrawTempoSymbol(X, Y, 5); }, Texts({{6, 24, "Allegro", 0, M / 2}})},
        {"tempo text", [](CDravikFont& f) { f.DrawTempoSymbolUncommon(X, Y, CString("Grave")); },
         Texts({{6, 24, "Grave", 0, M / 2}})},
        {"expression", [](CDravikFont& f) { f.DrawExpression(X, Y, CString("dolce")); },
         Texts({{11, 24, "dolce", 0, M / 2}})},
        {"breath", [](CDravikFont& f) { f.DrawBreathSymbol(X, Y); }, Texts({{0, 24, G(123), 0, 0}})},
        {"pedal", [](CDravikFont& f) { f.DrawPedalSymbol(X, Y, 1); }, Texts({{0, 24, G(115), 0, M}})},
        {"rehearsal digit", [](CDravikFont& f) { f.DrawRehearsalSymbol(X, Y, 3, true); },
         Texts({{0, 24, G(132), 0, M}})},
        {"articulation 3 above", [](CDravikFont& f) { f.DrawArticulationSign(X, Y, 3, true); },
         Texts({{0, 30, G(54), 0, 0}})},
        {"articulation 3 below", [](CDravikFont& f) { f.DrawArticulationSign(X, Y, 3, false); },
         Texts({{0, 30, G(55), 0, 0}})},
        {"up-bow", [](CDravikFont& f) { f.DrawArticulationSign(X, Y, 7, false); }, Texts({{0, 30, G(122), 0, 0}})},
        {"articulation 9 below", [](CDravikFont& f) { f.DrawArticulationSign(X, Y, 9, false); },
         Texts({{0, 30, G(69), 0, 0}})},
        {"trill sharp", [](CDravikFont& f) { f.DrawTrillSymbol(X, Y, 0x80); }, Texts({{0, 24, G(71), 0, M / 2}})},
        {"trill plain", [](CDravikFont& f) { f.DrawTrillSymbol(X, Y, 0x44); }, Texts({{0, 24, G(70), 0, M / 2}})},
        {"2/0 time", [](CDravikFont& f) { f.DrawTimeSignature(X, Y, 2, 0); }, Texts({{0, 30, G(42), 0, M}})},
        {"4/0 time", [](CDravikFont& f) { f.DrawTimeSignature(X, Y, 4, 0); }, Texts({{0, 30, G(41), 0, M}})},
        {"12/8 time", [](CDravikFont& f) { f.DrawTimeSignature(X, Y, 12, 8); },
         Texts({{0, 30, G(1) + G(2), 0, 0}, {0, 30, G(8), 0, 2 * M}})},
        {"top centred text", [](CDravikFont& f) { f.DrawTopCenteredText(X, Y, 5, CString("1.")); },
         Texts({{5, 6, "1.", 0, 0}})},
        {"centred text", [](CDravikFont& f) { f.DrawCenteredText(X, Y, 12, CString("12")); },
         Texts({{12, 30, "12", 0, 0}})},
        {"left text", [](CDravikFont& f) { f.DrawLeftAlignedText(X, Y, 3, CString("x")); },
         Texts({{3, 24, "x", 0, 0}})},
        {"right text", [](CDravikFont& f) { f.DrawRightAlignedText(X, Y, 4, CString("9")); },
         Texts({{4, 26, "9", 0, 0}})},
        {"coda", [](CDravikFont& f) { f.DrawCoda(X, Y); }, Texts({{1, 30, G(117), 0, 0}})},
        {"segno", [](CDravikFont& f) { f.DrawSegno(X, Y); }, Texts({{1, 30, G(67), 0, 0}})},
        {"to coda", [](CDravikFont& f) { f.DrawToCoda(X, Y); },
         Texts({{10, 26, "To Coda", 0, 0}, {1, 24, G(117), M, 0}})},
        {"repeat last measure", [](CDravikFont& f) { f.DrawRepeatLastMeasureSymbol(X, Y); },
         Texts({{0, 30, G(118), 0, 0}})},
        {"multi-measure rest", [](CDravikFont& f) { f.DrawMultiMeasureRestSymbol(X, Y); },
         Texts({{0, 30, G(91), 0, M / 2 + M / 4}})},
        {"brace", [](CDravikFont& f) { f.DrawBrace(true, X, Y); }, Texts({{0, 24, G(92), 0, 0}})},
        {"lower brace", [](CDravikFont& f) { f.DrawBrace(false, X, Y); }, Texts({{0, 24, G(93), 0, 0}})},
        {"program change", [](CDravikFont& f) { f.DrawProgramChangeSign(X, Y, true); }, Texts({{0, 30, G(151), 0, 0}})},
        {"program change below", [](CDravikFont& f) { f.DrawProgramChangeSign(X, Y, false); },
         Texts({{0, 30, G(150), 0, static_cast<int>(3.5 * M)}})},
        {"tablature number", [](CDravikFont& f) { f.DrawTabulatureNumber(X, Y, 7, 0); },
         Texts({{14, 6, "7", 0, nTabTop}})},
        {"tablature halo", [](CDravikFont& f) { f.DrawTabulatureNumber(X, Y, 12, 4); },
         Texts({{13, 6, "00", 2, nTabTop},
                {13, 6, "00", -2, nTabTop},
                {13, 6, "00", 4, nTabTop},
                {13, 6, "00", -4, nTabTop}})},
        {"tablature text", [](CDravikFont& f) { f.DrawTabulatureText(X, Y, CString("x"), 0); },
         Texts({{14, 0, "x", 0, nTabTop}})},
        {"tablature text halo", [](CDravikFont& f) { f.DrawTabulatureText(X, Y, CString("x"), 3); },
         Texts({{13, 0, "x", 1, nTabTop - 1},
                {13, 0, "x", -1, nTabTop - 1},
                {13, 0, "x", 3, nTabTop - 1},
                {13, 0, "x", -3, nTabTop - 1},
                {13, 0, "x", 1, nTabTop},
                {13, 0, "x", -1, nTabTop},
                {13, 0, "x", 3, nTabTop},
                {13, 0, "x", -3, nTabTop},
                {13, 0, "x", 1, nTabTop + 1},
                {13, 0, "x", -1, nTabTop + 1},
                {13, 0, "x", 3, nTabTop + 1},
                {13, 0, "x", -3, nTabTop + 1}})},
        {"chord label", [](CDravikFont& f) { f.DrawGuchLabel(X, Y, CString("Bb7"), false); },
         [](CDravikFont& f, CDC& dc) {
             // "B", the flat raised by a tenth of its height, "7": centred on x as a whole.
             f.SelectFont(16);
             const int b = dc.GetTextExtent("B", 1).cx;
             const int seven = dc.GetTextExtent("7", 1).cx;
             f.SelectFont(17);
             const std::string flat = G(35);
             const CSize flatSize = dc.GetTextExtent(flat.c_str(), 1);
             const int x0 = X - (b + flatSize.cx + seven) / 2;
             f.SelectFont(16);
             dc.TextOut(x0, Y, "B", 1);
             f.SelectFont(17);
             dc.TextOut(x0 + b, Y - flatSize.cy / 10, flat.c_str(), 1);
             f.SelectFont(16);
             dc.TextOut(x0 + b + flatSize.cx, Y, "7", 1);
         }},
        {"arpeggio", [](CDravikFont& f) { f.DrawArpeggio(X, 100, 200, false); },
         [](CDravikFont& f, CDC& dc) {
             // Step 28 at M 12, offset (28 - 100 % 28) / 2 = 6: elements at 206 up to 122.
             f.SelectFont(0);
             dc.SetTextAlign(26);
             const std::string wave = G(128);
             for (const int y : {206, 178, 150, 122})
                 dc.TextOut(X, y, wave.c_str(), 1);
         }},
        {"metronome quarter dotted", [](CDravikFont& f) { f.DrawTempoMark(X, Y, 4, 2, 96); },
         [](CDravikFont& f, CDC& dc) {
             f.SelectFont(0);
             const char note = static_cast<char>(kDravikMetronomeBlackNote);
             dc.TextOut(X, Y, &note, 1);
             int x = X + dc.GetTextExtent(&note, 1).cx + dc.GetTextExtent(G(52).c_str(), 1).cx;
             const std::string dots = G(52) + G(52);
             dc.TextOut(x, Y - kM / 2, dots.c_str(), 2);
             x += dc.GetTextExtent(dots.c_str(), 2).cx;
             f.SelectFont(3);
             dc.TextOut(x, Y, " = 96  ", 7);
         }},
        {"metronome eighth", [](CDravikFont& f) { f.DrawTempoMark(X, Y, 5, 0, 120); },
         [](CDravikFont& f, CDC& dc) {
             f.SelectFont(0);
             const char note = static_cast<char>(kDravikMetronomeBlackNote);
             dc.TextOut(X, Y, &note, 1);
             const int x = X + dc.GetTextExtent(&note, 1).cx;
             dc.TextOut(x, Y - kM, G(14).c_str(), 1);
             f.SelectFont(3);
             dc.TextOut(x, Y, " = 120  ", 8);
         }},
        {"metronome half", [](CDravikFont& f) { f.DrawTempoMark(X, Y, 3, 0, 60); },
         [](CDravikFont& f, CDC& dc) {
             f.SelectFont(0);
             const char note = static_cast<char>(kDravikMetronomeHollowNote);
             dc.TextOut(X, Y, &note, 1);
             const int x = X + dc.GetTextExtent(&note, 1).cx;
             f.SelectFont(3);
             dc.TextOut(x, Y, " = 60  ", 7);
         }},
    };
}

// The device draws the notation font's texts from glyph runs it shapes once: every glyph, a
// text of several glyphs and right-aligned text come out as the painter draws the same text,
// the first time (shaped then) and again (from the shaped runs), in every slot of that font.
TEST(DravikGlyphPrimitives, NotationTextsDrawAsThePainterDrawsThem)
{
    test::LoadDravikFace();
    std::vector<std::string> texts;
    for (int nGlyph = 0; nGlyph < kDravikGlyphCount; ++nGlyph)
        texts.push_back(G(nGlyph));
    texts.push_back(G(0) + G(1) + G(2) + G(3));
    constexpr int kColumns = 16;
    constexpr int kCell = 60;
    const auto place = [](size_t n) {
        return QPoint(40 + static_cast<int>(n % kColumns) * kCell, 60 + static_cast<int>(n / kColumns) * kCell);
    };
    int glyphSlots = 0;
    for (int slot = 0; slot < CDravikFont::kSlotCount; ++slot) {
        for (const uint32_t align : {uint32_t{TA_LEFT | TA_BASELINE}, uint32_t{TA_RIGHT | TA_BASELINE}}) {
            PaintCanvas device(kColumns * kCell + 80, 12 * kCell);
            PaintCanvas painter(kColumns * kCell + 80, 12 * kCell);
            CDravikFont deviceFont;
            CDravikFont painterFont;
            deviceFont.Use(&device.DC(), kM, kT, kZoom);
            painterFont.Use(&painter.DC(), kM, kT, kZoom);
            deviceFont.SelectFont(slot);
            painterFont.SelectFont(slot);
            const CFont* pFont = painter.DC().GetCurrentFont();
            if (!pFont || !pFont->IsGlyphFont())
                break;
            glyphSlots += align == (TA_LEFT | TA_BASELINE) ? 1 : 0;
            device.DC().SetTextColor(RGB(0, 0, 0));
            device.DC().SetTextAlign(align);
            QPainter& p = painter.Painter();
            p.setFont(pFont->GetQFont(p.device()));
            p.setPen(QColor(Qt::black));
            for (int round = 0; round < 2; ++round) {
                for (size_t n = 0; n < texts.size(); ++n) {
                    const QPoint at = place(n);
                    device.DC().TextOut(at.x(), at.y(), texts[n].c_str(), static_cast<int>(texts[n].size()));
                    QString text;
                    pFont->MakeText(text, texts[n].c_str(), static_cast<int>(texts[n].size()));
                    const int width = align == (TA_LEFT | TA_BASELINE) ? 0 : pFont->GetTextAdvance(p.device(), text);
                    p.drawText(QPoint(at.x() - width, at.y()), text);
                }
            }
            EXPECT_GT(InkCount(device.Image()), 0) << slot;
            EXPECT_TRUE(device.Image() == painter.Image())
                << "slot " << slot << " align " << align << ": " << FirstDifference(device.Image(), painter.Image());
        }
    }
    EXPECT_GE(glyphSlots, 1);
}

TEST(DravikGlyphPrimitives, EachDrawsWhatTheDeviceDrawsForItsGlyphSlotAlignmentAndAnchor)
{
    for (const Case& c : PrimitiveCases()) {
        const QImage drawn = Paint([&](CDravikFont& font, CDC&) { c.draw(font); });
        const QImage expected = Paint(c.expect);
        EXPECT_GT(InkCount(expected), 0) << c.name;
        EXPECT_TRUE(drawn == expected) << c.name << ": " << FirstDifference(drawn, expected);
    }
}

TEST(DravikGlyphPrimitives, TrillWaveTakesTheNearestWholeNumberOfElements)
{
    struct Row
    {
        int length;
        int width;
        int elements;
    };
    // 2.4 and 2.5 element widths; no width (a failed slot) and no length draw nothing.
    const Row rows[] = {{24, 10, 2}, {25, 10, 3},  {240, 100, 2},         {250, 100, 3},
                        {250, 0, 0}, {-40, 10, 0}, {2147483647, 1, 65536}};
    for (const Row& row : rows)
        EXPECT_EQ(CDravikFont::TrillWaveElements(row.length, row.width), row.elements)
            << row.length << "/" << row.width;
    // Drawn: 2.4 widths give two elements as one text, 2.5 three.
    for (const int tenths : {24, 25}) {
        int nWidth = 0;
        const QImage drawn = Paint([&](CDravikFont& font, CDC& dc) {
            font.SelectFont(0);
            nWidth = dc.GetTextExtent(G(94).c_str(), 1).cx;
            font.DrawTrillWave(X - 100, Y, nWidth * tenths / 10 + (tenths == 25 ? 1 : 0));
        });
        ASSERT_GT(nWidth, 0);
        const std::string wave = tenths == 24 ? G(94) + G(94) : G(94) + G(94) + G(94);
        const QImage expected = Paint([&](CDravikFont& font, CDC& dc) {
            font.SelectFont(0);
            dc.SetTextAlign(24);
            dc.TextOut(X - 100, Y, wave.c_str(), static_cast<int>(wave.size()));
        });
        EXPECT_TRUE(drawn == expected) << tenths << ": " << FirstDifference(drawn, expected);
    }
}

// A damaged arpeggio can reach a billion rows up and down; its paint ends at once all the same
// (every element of it would take minutes).
TEST(DravikGlyphPrimitives, AnArpeggioOfABillionRowsEndsItsPaintAtOnce)
{
    const auto start = vq::test::ThreadCpuClock::now();
    Paint([](CDravikFont& font, CDC&) { font.DrawArpeggio(X, INT_MIN / 2, INT_MAX / 2, true); });
    EXPECT_LT(vq::test::ThreadCpuClock::now() - start, std::chrono::seconds(2));
}

TEST(DravikGlyphPrimitives, UnknownKindsAndGlyphsOutsideTheTableDrawNothing)
{
    const std::vector<std::pair<const char*, Draw>> cases = {
        {"rest 0", [](CDravikFont& f) { f.DrawRest(X, Y, 0); }},
        {"rest 10", [](CDravikFont& f) { f.DrawRest(X, Y, 10); }},
        {"clef 3", [](CDravikFont& f) { f.DrawClef(3, false, X, Y); }},
        {"articulation 10", [](CDravikFont& f) { f.DrawArticulationSign(X, Y, 10, true); }},
        {"articulation -1", [](CDravikFont& f) { f.DrawArticulationSign(X, Y, -1, true); }},
        {"accidental 0x10", [](CDravikFont& f) { f.DrawAccidental(X, Y, 0x10, false); }},
        {"dynamic 2", [](CDravikFont& f) { f.DrawDynaSymbol(X, Y, 2); }},
        {"dynamic 16", [](CDravikFont& f) { f.DrawDynaSymbol(X, Y, 16); }},
        {"tempo 10", [](CDravikFont& f) { f.DrawTempoSymbol(X, Y, 10); }},
        {"accelerando 5", [](CDravikFont& f) { f.DrawAccelerandoSymbol(X, Y, 5); }},
        {"whole note 3", [](CDravikFont& f) { f.DrawWholeNote(X, Y, 3, false); }},
        {"flag 6", [](CDravikFont& f) { f.DrawNoteFlag(X, Y, 6, false); }},
        // Stroke counts and pedal kinds come from files as read: their glyphs would lie
        // outside the table.
        {"tremolo 100 strokes", [](CDravikFont& f) { f.DrawTremolo(X, Y, 100, true); }},
        {"tremolo -80 strokes", [](CDravikFont& f) { f.DrawTremolo(X, Y, -80, false); }},
        {"pedal -40", [](CDravikFont& f) { f.DrawPedalSymbol(X, Y, -40); }},
        {"pedal 200", [](CDravikFont& f) { f.DrawPedalSymbol(X, Y, 200); }},
        {"empty symbol list", [](CDravikFont& f) { f.DrawSymbol(X, Y, 0, {}); }},
        {"symbol 500", [](CDravikFont& f) { f.DrawSymbol(X, Y, 0, {500}); }},
    };
    for (const auto& [name, draw] : cases)
        EXPECT_EQ(InkCount(Paint([&draw = draw](CDravikFont& font, CDC&) { draw(font); })), 0) << name;
    // Unbound, nothing at all happens.
    CDravikFont unbound;
    unbound.DrawRest(X, Y, 4);
    unbound.DrawTempoMark(X, Y, 4, 1, 60);
    unbound.DrawArpeggio(X, 0, 100, true);
    EXPECT_FALSE(unbound.IsCreated(0));
}

// The ink of one drawing, with its bounds.
QRect InkOf(const std::function<void(CDravikFont&, CDC&)>& draw)
{
    const QImage image = Paint(draw);
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test::IsDark(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST(DravikGlyphPrimitives, SmallPercussionClefIsSmallerAndCentredWhileTheUpBowKeepsItsGlyph)
{
    const QRect full = InkOf([](CDravikFont& f, CDC&) { f.DrawClef(10, false, X, Y); });
    const QRect small = InkOf([](CDravikFont& f, CDC&) { f.DrawClef(10, true, X, Y); });
    const QRect upBow = InkOf([](CDravikFont& f, CDC&) { f.DrawArticulationSign(X, Y, 7, false); });
    ASSERT_FALSE(full.isEmpty());
    ASSERT_FALSE(small.isEmpty());
    EXPECT_LT(small.height(), full.height());
    EXPECT_LT(small.width(), full.width());
    EXPECT_EQ(small.left(), full.left());
    // Centred on the same line, within a pixel.
    EXPECT_NEAR(small.top() + small.bottom(), full.top() + full.bottom(), 2);
    // Not the up-bow's shape.
    EXPECT_NE(small.size(), upBow.size());
    const QImage bow = Paint([](CDravikFont& f, CDC&) { f.DrawArticulationSign(X, Y, 7, false); });
    const QImage bowGlyph = Paint(Texts({{0, 30, G(122), 0, 0}}));
    EXPECT_TRUE(bow == bowGlyph);
}

TEST(DravikGlyphPrimitives, MetronomeWholeAndBreveBeatsAreBareHeads)
{
    const int M = kM;
    for (const int duration : {1, 2}) {
        const int nGlyph = duration == 1 ? CDravikFont::kGlyphBreve : CDravikFont::kGlyphWhole;
        const int nDrop = duration == 1 ? (M + 2) / 4 : 0;
        int nHead = 0;
        const QImage drawn = Paint([&](CDravikFont& f, CDC& dc) {
            f.SelectFont(0);
            nHead = dc.GetTextExtent(G(nGlyph).c_str(), 1).cx;
            f.DrawTempoMark(X, Y, duration, 0, 60);
        });
        // The head alone where the mark draws it, then the text after the head's width.
        const QImage expected = Paint([&](CDravikFont& f, CDC& dc) {
            f.SelectFont(0);
            dc.TextOut(X, Y + nDrop, G(nGlyph).c_str(), 1);
            f.SelectFont(3);
            dc.TextOut(X + nHead, Y, " = 60  ", 7);
        });
        EXPECT_TRUE(drawn == expected) << duration << ": " << FirstDifference(drawn, expected);
        // No stem: over the note's columns nothing rises a space and a half above y, where a
        // quarter's stem does.
        const QImage quarter = Paint([](CDravikFont& f, CDC&) { f.DrawTempoMark(X, Y, 4, 0, 60); });
        const auto topInk = [&](const QImage& image) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = X; x < X + nHead; ++x)
                    if (test::IsDark(image.pixel(x, y)))
                        return y;
            return image.height();
        };
        EXPECT_GT(topInk(drawn), Y - M - M / 2) << duration;
        EXPECT_LT(topInk(quarter), Y - 2 * M) << duration;
    }
}

TEST(DravikFontSlots, WithoutADocumentStyledSlotsTakeTheStylesADocumentStartsWith)
{
    struct Case
    {
        int slot;
        const char* face;
        int height;
        bool bold;
        bool italic;
    };
    const int M = 20;
    const int T = 30;
    const Case cases[] = {
        {1, kDravikFamily, M * 576 / 75, false, false},
        {4, "Arial", T * 120 / 75, false, false},
        {7, "Times New Roman", M * 308 / 75, true, true},
        {8, "Times New Roman", M * 160 / 75, true, true},
        {17, kDravikFamily, 10 * 408 / 75, false, false},
        {19, kDravikFamily, 10 * 306 / 75, false, false},
        // Slots that a cache without a document redirects keep their own description.
        {9, "Times New Roman", T * 200 / 75, true, true},
    };
    PaintCanvas canvas(10, 10);
    CDravikFont font;
    font.Use(&canvas.DC(), M, T, 2.0);
    for (const Case& c : cases) {
        const tagLOGFONTA record = font.DescribeSlot(c.slot);
        EXPECT_STREQ(record.lfFaceName, c.face) << c.slot;
        EXPECT_EQ(record.lfHeight, -c.height) << c.slot;
        EXPECT_EQ(record.lfWeight != 0, c.bold) << c.slot;
        EXPECT_EQ(record.lfItalic != 0, c.italic) << c.slot;
        EXPECT_EQ(record.lfUnderline, 0) << c.slot;
    }
    // On pages without staves the text size is the largest int: the heights stay in range.
    CDravikFont huge;
    huge.Use(&canvas.DC(), M, 2147483647, 2.0);
    for (const int slot : {4, 6, 9, 11})
        EXPECT_EQ(huge.DescribeSlot(slot).lfHeight, -32767) << slot;
    huge.SelectFont(4);
    EXPECT_EQ(huge.GetSlotHeight(4), 32767);
}

} // namespace
} // namespace vq
