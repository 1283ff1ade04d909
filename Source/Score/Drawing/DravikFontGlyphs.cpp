// The glyph primitives of the notation font: which glyph or text each symbol is, in which
// slot and alignment, and where it stands relative to the point it is given.

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Score/Drawing/DravikFont.h"
#include "Score/IntRange.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace vq {

namespace {

// A wave longer than any page is cut here rather than built as one enormous text.
constexpr int kMaxWaveElements = 65536;

// Accidental kinds and their glyphs, normal and grace.
struct AccidentalGlyphs
{
    int kind;
    int glyph;
    int grace;
};
constexpr std::array<AccidentalGlyphs, 10> kAccidentals = {{{0x08, 39, 99},
                                                            {0x0C, 40, 104},
                                                            {0x20, 35, 97},
                                                            {0x24, 36, 102},
                                                            {0x30, 37, 98},
                                                            {0x34, 38, 103},
                                                            {0x80, 31, 95},
                                                            {0x84, 32, 100},
                                                            {0xC0, 33, 96},
                                                            {0xC4, 34, 101}}};

const AccidentalGlyphs* FindAccidental(int nKind)
{
    for (const AccidentalGlyphs& row : kAccidentals) {
        if (row.kind == nKind)
            return &row;
    }
    return nullptr;
}

int GraceFlagStep(int nFlag)
{
    return nFlag <= 1 ? 0 : (nFlag == 2 ? 1 : 2);
}

bool ValidGlyph(int nGlyph)
{
    return nGlyph >= 0 && nGlyph < kDravikGlyphCount;
}

// The decimal digits of a number as notation-face codes (a sign is not drawn).
std::string GlyphDigits(int nValue)
{
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%d", nValue);
    std::string codes;
    for (const char* p = digits; *p; ++p) {
        if (*p >= '0' && *p <= '9')
            codes += static_cast<char>(aszDravik[*p - '0']);
    }
    return codes;
}

// Ink is measured on the face at this music size, large enough that hinting does not round
// it, and scaled to the size asked for.
constexpr int kInkReferenceSize = 200;
// The measured texts kept: time signatures and accidentals are few.
constexpr size_t kInkKept = 256;

// What was measured on the fonts installed at the time: the widths of the face, and whether it
// was missing. Both hold until the application's fonts change, when the face may have come or gone.
struct KeptInk
{
    std::mutex mutex;
    std::map<std::string, int> widths;
    bool bFaceMissing = false;
    // Counts the changes, so that a width measured across one is not kept.
    uint64_t nGeneration = 0;
    // The application whose font changes empty this record; a new application starts anew.
    QPointer<QGuiApplication> pWatched;
};

KeptInk& Kept()
{
    static KeptInk kept;
    return kept;
}

// Called with the record locked: forgets what an earlier application measured, and follows the
// font changes of the current one.
void WatchFonts(KeptInk& kept, QGuiApplication* pApp)
{
    if (kept.pWatched == pApp)
        return;
    kept.widths.clear();
    kept.bFaceMissing = false;
    ++kept.nGeneration;
    kept.pWatched = pApp;
    QObject::connect(pApp, &QGuiApplication::fontDatabaseChanged, [] {
        KeptInk& changed = Kept();
        const std::lock_guard<std::mutex> lock(changed.mutex);
        changed.widths.clear();
        changed.bFaceMissing = false;
        ++changed.nGeneration;
    });
}

// The ink width of the notation-face codes at the reference size; none while the face is not
// installed (a fallback font's width would be kept for good otherwise) or fonts cannot be made.
// A missing face is remembered as well: a layout asks for every key signature and accidental,
// and a font built for each of them cost a third of a layout.
int ReferenceInkWidth(const std::string& codes)
{
    // Fonts exist only in a gui application; a tool without one lays out by the spaces alone.
    auto* pApp = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (pApp == nullptr)
        return 0;
    KeptInk& kept = Kept();
    uint64_t nGeneration = 0;
    {
        const std::lock_guard<std::mutex> lock(kept.mutex);
        WatchFonts(kept, pApp);
        nGeneration = kept.nGeneration;
        if (kept.bFaceMissing)
            return 0;
        if (const auto found = kept.widths.find(codes); found != kept.widths.end())
            return found->second;
    }
    int width = 0;
    bool bFace = false;
    // Asking the font database is cheaper than a font matched with its fallbacks, and shaped.
    if (QFontDatabase::hasFamily(QString::fromLatin1(kDravikFamily))) {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        CDC dc(nullptr, new QPainter(&image), nullptr);
        CDravikFont font;
        font.Use(&dc, kInkReferenceSize, kInkReferenceSize, 100.0);
        font.SelectFont(CDravikFont::kSlotGlyphs);
        if (const CFont* pFont = dc.GetCurrentFont()) {
            QString text;
            pFont->MakeText(text, codes.data(), static_cast<int>(codes.size()));
            bFace = QFontInfo(pFont->GetQFont(&image)).family() == QString::fromLatin1(kDravikFamily);
            width = pFont->GetQFontMetrics(&image).boundingRect(text).width();
        }
    }
    const std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.nGeneration != nGeneration)
        return bFace ? width : 0;
    if (!bFace) {
        kept.bFaceMissing = true;
        return 0;
    }
    if (kept.widths.size() < kInkKept)
        kept.widths.emplace(codes, width);
    return width;
}

int32_t ScaledInk(const std::string& codes, int32_t nMusicSize)
{
    if (codes.empty() || nMusicSize <= 0)
        return 0;
    const int64_t reference = ReferenceInkWidth(codes);
    return ClampToInt32((reference * nMusicSize + kInkReferenceSize - 1) / kInkReferenceSize);
}

} // namespace

int32_t CDravikFont::TimeSignatureInkWidth(int nNumerator, int nDenominator, int32_t nMusicSize)
{
    if (nDenominator == 0)
        return ScaledInk(std::string(1, static_cast<char>(aszDravik[nNumerator == 2 ? 42 : 41])), nMusicSize);
    return std::max(ScaledInk(GlyphDigits(nNumerator), nMusicSize), ScaledInk(GlyphDigits(nDenominator), nMusicSize));
}

int32_t CDravikFont::AccidentalInkWidth(int nKind, int32_t nMusicSize)
{
    const AccidentalGlyphs* pRow = FindAccidental(nKind);
    return pRow ? ScaledInk(std::string(1, static_cast<char>(aszDravik[pRow->glyph])), nMusicSize) : 0;
}

int32_t CDravikFont::BracketHookInkWidth(int32_t nMusicSize)
{
    return std::max(ScaledInk(std::string(1, static_cast<char>(aszDravik[92])), nMusicSize),
                    ScaledInk(std::string(1, static_cast<char>(aszDravik[93])), nMusicSize));
}

void CDravikFont::Glyph(int nSlot, uint32_t nAlign, int nGlyph, int x, int y)
{
    if (!m_pDC || !ValidGlyph(nGlyph))
        return;
    SelectFont(nSlot);
    if (nAlign != kKeepAlign)
        m_pDC->SetTextAlign(nAlign);
    const char code = static_cast<char>(aszDravik[nGlyph]);
    m_pDC->TextOut(x, y, &code, 1);
}

void CDravikFont::Text(int nSlot, uint32_t nAlign, const char* pszText, int nLength, int x, int y)
{
    if (!m_pDC || !pszText || nLength <= 0)
        return;
    SelectFont(nSlot);
    if (nAlign != kKeepAlign)
        m_pDC->SetTextAlign(nAlign);
    m_pDC->TextOut(x, y, pszText, nLength);
}

int CDravikFont::GlyphWidth(int nGlyph) const
{
    const char code = static_cast<char>(aszDravik[nGlyph]);
    return m_pDC->GetTextExtent(&code, 1).cx;
}

void CDravikFont::DrawNoteHead(int x, int y, int nHeadType, bool bRight, bool bSecond, int nWidth)
{
    const int M = m_nMusicSize;
    const int nGlyph = nHeadType >= 1 && nHeadType <= 5 ? 139 + nHeadType - 1 : (bSecond ? 12 : 13);
    Glyph(kSlotGlyphs, bRight ? kAlignRightBaseline : kAlignLeftBaseline, nGlyph, bRight ? x + nWidth : x,
          y + (M + 1) / 2 + 1);
}

void CDravikFont::DrawGraceNoteHead(int x, int y, bool bRight, int nWidth)
{
    Glyph(kSlotGlyphs, bRight ? kAlignRightBaseline : kAlignLeftBaseline, 88, bRight ? x + nWidth : x,
          y + m_nMusicSize / 4);
}

void CDravikFont::DrawWholeNote(int x, int y, int nDuration, bool bRight)
{
    if (nDuration != 1 && nDuration != 2)
        return;
    const int M = m_nMusicSize;
    const int nDrop = (M + 1) / 2 + 1 + (nDuration == 1 ? (M + 2) / 4 : 0);
    Glyph(kSlotGlyphs, bRight ? kAlignRightBaseline : kAlignLeftBaseline, 9 + nDuration, bRight ? x + M / 4 : x - M / 4,
          y + nDrop);
}

void CDravikFont::DrawTremolo(int x, int y, int nStrokes, bool bBelow)
{
    const int M = m_nMusicSize;
    // The stroke count comes from a file as it was read; the glyph check bounds it.
    if (bBelow)
        Glyph(kSlotGlyphs, kAlignCentreBottom, 73 + nStrokes, x, y + M + M / 2);
    else
        Glyph(kSlotGlyphs, kAlignCentreTop, 73 + nStrokes, x, y - 3 * M - (M / 2) * (5 - nStrokes));
}

void CDravikFont::DrawNoteFlag(int x, int y, int nFlag, bool bDown)
{
    if (nFlag < 1 || nFlag > 5)
        return;
    const int M = m_nMusicSize;
    Glyph(kSlotGlyphs, kAlignLeftBaseline, bDown ? 18 + nFlag : 13 + nFlag, x, bDown ? y + M / 2 : y + 3 * M);
}

void CDravikFont::DrawGraceAcciaccaturaFlag(int x, int y, int nFlag, bool bDown)
{
    static constexpr std::array<int, 3> kDown = {90, 125, 127};
    static constexpr std::array<int, 3> kUp = {89, 124, 126};
    const int k = GraceFlagStep(nFlag);
    Glyph(kSlotGlyphs, kAlignLeftBaseline, bDown ? kDown[k] : kUp[k], x, y);
}

void CDravikFont::DrawGraceAppoggiaturaFlag(int x, int y, int nFlag, bool bDown)
{
    static constexpr std::array<int, 3> kDown = {145, 147, 149};
    static constexpr std::array<int, 3> kUp = {144, 146, 148};
    const int k = GraceFlagStep(nFlag);
    Glyph(kSlotGlyphs, kAlignLeftBaseline, bDown ? kDown[k] : kUp[k], x, y);
}

void CDravikFont::DrawSymbol(int x, int y, int nEntry, const std::vector<int>& glyphs)
{
    if (glyphs.empty())
        return;
    const int nLast = static_cast<int>(glyphs.size()) - 1;
    Glyph(kSlotGlyphs, kAlignLeftBaseline, glyphs[static_cast<size_t>(std::clamp(nEntry, 0, nLast))], x, y);
}

void CDravikFont::DrawClef(int nClefType, bool bSmall, int x, int y)
{
    const int M = m_nMusicSize;
    const int nSmall = bSmall ? 3 : 0;
    switch (nClefType) {
    case 1:
        Glyph(kSlotGlyphs, kAlignLeftBaseline, 24 + nSmall, x, y);
        break;
    case 2:
        Glyph(kSlotGlyphs, kAlignLeftBaseline, 25 + nSmall, x, y);
        break;
    case 4:
        Glyph(kSlotGlyphs, kAlignLeftBaseline, 26 + nSmall, x, y);
        break;
    case 10:
        if (!bSmall) {
            Glyph(kSlotGlyphs, kAlignLeftBaseline, kGlyphPercussionClef, x + M, y);
        } else if (m_pDC) {
            // Glyph 122 is the up-bow: the small percussion clef is the clef glyph in a smaller
            // notation font, centred on its line as the full-size one is.
            SelectSmallPercussionClef();
            m_pDC->SetTextAlign(kAlignLeftBaseline);
            const char code = static_cast<char>(aszDravik[kGlyphPercussionClef]);
            m_pDC->TextOut(x + M, y, &code, 1);
        }
        break;
    case 11: {
        Text(kSlotTabClef, kAlignCentreBaseline, "T", 1, x + M, y);
        Text(kSlotTabClef, kAlignCentreBaseline, "A", 1, x + M, y + 2 * M - 3 * M / 8);
        Text(kSlotTabClef, kAlignCentreBaseline, "B", 1, x + M, y + 2 * M + 5 * M / 4);
        break;
    }
    default:
        break;
    }
}

void CDravikFont::DrawDot(int x, int y)
{
    Glyph(kSlotGlyphs, kAlignCentreBaseline, kGlyphDot, x, y + m_nMusicSize / 3);
}

void CDravikFont::DrawAccidental(int x, int y, int nKind, bool bRight)
{
    if (const AccidentalGlyphs* pRow = FindAccidental(nKind))
        Glyph(kSlotGlyphs, bRight ? kAlignRightBaseline : kAlignCentreBaseline, pRow->glyph, x, y);
}

void CDravikFont::DrawGraceAccidental(int x, int y, int nKind, bool bRight)
{
    if (const AccidentalGlyphs* pRow = FindAccidental(nKind))
        Glyph(kSlotGlyphs, bRight ? kAlignRightBaseline : kAlignCentreBaseline, pRow->grace, x, y);
}

void CDravikFont::DrawRest(int x, int y, int nDuration)
{
    if (nDuration < 1 || nDuration > 9)
        return;
    const int M = m_nMusicSize;
    int nY = y;
    switch (nDuration) {
    case 2:
        nY = y - M;
        break;
    case 4:
    case 6:
    case 7:
    case 8:
        nY = y + M + M / 2;
        break;
    case 5:
        nY = y + M;
        break;
    case 9:
        nY = y + 2 * M;
        break;
    default:
        break;
    }
    Glyph(kSlotGlyphs, kAlignLeftBaseline, 42 + nDuration, x, nY);
}

void CDravikFont::DrawBreathSymbol(int x, int y)
{
    Glyph(kSlotGlyphs, kAlignLeftBaseline, 123, x, y);
}

void CDravikFont::DrawPedalSymbol(int x, int y, int nKind)
{
    Glyph(kSlotGlyphs, kAlignLeftBaseline, 116 - nKind, x, y + m_nMusicSize);
}

void CDravikFont::DrawRehearsalSymbol(int x, int y, int nDigit, bool bSecondSet)
{
    if (nDigit < 0 || nDigit > 9)
        return;
    Glyph(kSlotGlyphs, kAlignLeftBaseline, bSecondSet ? 129 + nDigit : 105 + nDigit, x, y + m_nMusicSize);
}

void CDravikFont::DrawArticulationSign(int x, int y, int nKind, bool bAbove)
{
    static constexpr std::array<int, 10> kBelow = {52, 53, 56, 55, 58, 57, 121, 122, 120, 69};
    static constexpr std::array<int, 10> kAboveGlyphs = {52, 53, 56, 54, 58, 57, 121, 122, 120, 68};
    if (nKind < 0 || nKind > 9)
        return;
    Glyph(kSlotGlyphs, kAlignCentreBaseline, (bAbove ? kAboveGlyphs : kBelow)[static_cast<size_t>(nKind)], x, y);
}

void CDravikFont::DrawTrillSymbol(int x, int y, int nAccidental)
{
    int nGlyph = 70;
    if (nAccidental == 0x08)
        nGlyph = 73;
    else if (nAccidental == 0x80)
        nGlyph = 71;
    else if (nAccidental == 0x20)
        nGlyph = 72;
    Glyph(kSlotGlyphs, kAlignLeftBaseline, nGlyph, x, y + m_nMusicSize / 2);
}

int CDravikFont::TrillWaveElements(int nLength, int nWidth)
{
    // A slot that could not be made measures 0: there is then nothing to repeat.
    if (nWidth <= 0)
        return 0;
    const int64_t n = (int64_t(nLength) + nWidth / 2) / nWidth;
    return static_cast<int>(std::clamp<int64_t>(n, 0, kMaxWaveElements));
}

void CDravikFont::DrawTrillWave(int x, int y, int nLength)
{
    if (!m_pDC)
        return;
    SelectFont(kSlotGlyphs);
    const int n = TrillWaveElements(nLength, GlyphWidth(kGlyphTrillWave));
    if (n <= 0)
        return;
    const std::string wave(static_cast<size_t>(n), static_cast<char>(aszDravik[kGlyphTrillWave]));
    m_pDC->SetTextAlign(kAlignLeftBaseline);
    m_pDC->TextOut(x, y, wave.c_str(), static_cast<int>(wave.size()));
}

void CDravikFont::DrawTimeSignature(int x, int y, int nNumerator, int nDenominator)
{
    if (nDenominator == 0) {
        Glyph(kSlotGlyphs, kAlignCentreBaseline, nNumerator == 2 ? 42 : 41, x, y + m_nMusicSize);
        return;
    }
    const std::string upper = GlyphDigits(nNumerator);
    const std::string lower = GlyphDigits(nDenominator);
    Text(kSlotGlyphs, kAlignCentreBaseline, upper.c_str(), static_cast<int>(upper.size()), x, y);
    Text(kSlotGlyphs, kAlignCentreBaseline, lower.c_str(), static_cast<int>(lower.size()), x, y + 2 * m_nMusicSize);
}

void CDravikFont::DrawCoda(int x, int y)
{
    Glyph(kSlotCodaSigns, kAlignCentreBaseline, kGlyphCoda, x, y);
}

void CDravikFont::DrawSegno(int x, int y)
{
    Glyph(kSlotCodaSigns, kAlignCentreBaseline, kGlyphSegno, x, y);
}

void CDravikFont::DrawRepeatLastMeasureSymbol(int x, int y)
{
    Glyph(kSlotGlyphs, kAlignCentreBaseline, 118, x, y);
}

void CDravikFont::DrawMultiMeasureRestSymbol(int x, int y)
{
    Glyph(kSlotGlyphs, kAlignCentreBaseline, 91, x, y + m_nMusicSize / 2 + m_nMusicSize / 4);
}

void CDravikFont::DrawBrace(bool bUpper, int x, int y)
{
    Glyph(kSlotGlyphs, kAlignLeftBaseline, bUpper ? 92 : 93, x, y);
}

void CDravikFont::DrawProgramChangeSign(int x, int y, bool bUpper)
{
    if (bUpper)
        Glyph(kSlotGlyphs, kAlignCentreBaseline, 151, x, y);
    else
        Glyph(kSlotGlyphs, kAlignCentreBaseline, 150, x, static_cast<int>(y + 3.5 * m_nMusicSize));
}

void CDravikFont::DrawArpeggio(int x, int nTop, int nBottom, bool bArrow)
{
    if (!m_pDC)
        return;
    const int M = m_nMusicSize;
    const int e = static_cast<int>(2.35 * M);
    // A music size too small for one element has no step to repeat.
    if (e <= 0)
        return;
    const int f = static_cast<int>((e - (int64_t(nBottom) - nTop) % e) / 2);
    // An arpeggio spans a system at most, a few dozen elements; a damaged one can reach millions
    // of rows away, and drawing all of them would stall the paint.
    constexpr int kMostElements = 1024;
    int nElements = 0;
    for (int64_t nRunning = nBottom; nRunning >= int64_t(nTop) - f && nElements < kMostElements;
         nRunning -= e, ++nElements)
        Glyph(kSlotGlyphs, kAlignRightBaseline, kGlyphArpeggioWave, x, static_cast<int>(nRunning + f));
    if (bArrow) {
        const int o = static_cast<int>(0.73 * M);
        const int r = ClampToInt32(int64_t(nBottom) + f - e / 16);
        const tagPOINT corners[3] = {{x, r}, {x - o, r}, {x - o / 2, ClampToInt32(int64_t(nBottom) + f + e / 2)}};
        m_pDC->Polygon(corners, 3);
    }
}

} // namespace vq
