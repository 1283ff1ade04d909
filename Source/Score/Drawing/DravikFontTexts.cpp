// The text primitives of the notation font: dynamics, tempo and expression words, aligned
// texts, the tablature's fret numbers and texts, and the metronome mark.

#include "Mac/MacMFC/GDI/DC.h"
#include "Score/Drawing/DravikFont.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

namespace vq {

namespace {

// Draws the words, numbers and marks of a score in the font slots of CDravikFont. Kinds that come
// as numbers are first looked up as text, and a kind without one draws nothing; free strings go
// straight to Text with their own length. The dynamics, tempo, octave and expression words add
// half a music size to the given y, while the aligned texts use y unchanged. The tablature texts
// and the metronome mark write to m_pDC themselves, so they return at once without a device and
// select their slot before they draw or measure.
constexpr std::array<const char*, 16> kDynamicTexts = {"",  "",   "",    "ppp", "pp",  "p",    "mp",   "mf",
                                                       "f", "ff", "fff", "sf",  "sfz", "pppp", "ffff", "fp"};
constexpr std::array<const char*, 10> kTempoTexts = {"",        "Lento",      "Largo",  "Adagio",      "Andante",
                                                     "Allegro", "Allegretto", "Presto", "Prestissimo", "a tempo"};

} // namespace

// The kind is the position in kDynamicTexts, so entries must not be moved: 7 gives "mf" and 13
// gives "pppp". A kind outside the table gives null.
const char* CDravikFont::DynamicText(int nKind)
{
    return nKind >= 0 && nKind < static_cast<int>(kDynamicTexts.size()) ? kDynamicTexts[static_cast<size_t>(nKind)]
                                                                        : nullptr;
}

// Kind 0 is refused although the table has an entry for it: 1 gives "Lento", 9 gives "a tempo", 0
// and 10 give null.
const char* CDravikFont::TempoText(int nKind)
{
    return nKind >= 1 && nKind < static_cast<int>(kTempoTexts.size()) ? kTempoTexts[static_cast<size_t>(nKind)]
                                                                      : nullptr;
}

const char* CDravikFont::AccelerandoText(int nSubType)
{
    switch (nSubType) {
    case 3:
        return "accel.";
    case 4:
        return "decel.";
    case 9:
        return "rit.";
    default:
        return nullptr;
    }
}

void CDravikFont::DrawDynaSymbol(int x, int y, int nKind)
{
    const char* pszText = DynamicText(nKind);
    // The null test must come first, since a kind outside the table has no text to look into.
    if (!pszText || !*pszText)
        return;
    // Kinds 11 and 12, "sf" and "sfz", ask for centring on x; the other dynamics pass kKeepAlign.
    Text(kSlotDynamics, nKind == 11 || nKind == 12 ? kAlignCentreBaseline : kKeepAlign, pszText,
         static_cast<int>(std::strlen(pszText)), x, y + m_nMusicSize / 2);
}

void CDravikFont::DrawDynaSymbolUncommon(int x, int y, const CString& strText)
{
    Text(kSlotDynamics, kKeepAlign, strText.GetString(), strText.GetLength(), x, y + m_nMusicSize / 2);
}

void CDravikFont::DrawCrescendoSymbol(int x, int y, bool bCrescendo)
{
    const char* pszText = bCrescendo ? "crescendo" : "decrescendo";
    Text(kSlotDynamics, kKeepAlign, pszText, static_cast<int>(std::strlen(pszText)), x, y + m_nMusicSize / 2);
}

void CDravikFont::DrawAccelerandoSymbol(int x, int y, int nSubType)
{
    if (const char* pszText = AccelerandoText(nSubType))
        Text(kSlotTempo, kKeepAlign, pszText, static_cast<int>(std::strlen(pszText)), x, y + m_nMusicSize / 2);
}

void CDravikFont::DrawAll8Symbol(int x, int y, bool bAbove)
{
    // Both texts have three characters, so the fixed length fits either; a longer text would be
    // cut.
    Text(kSlotOctava, kKeepAlign, bAbove ? "8va" : "8vb", 3, x, y + m_nMusicSize / 2);
}

void CDravikFont::DrawTempoSymbol(int x, int y, int nKind)
{
    if (const char* pszText = TempoText(nKind))
        Text(kSlotTempo, kKeepAlign, pszText, static_cast<int>(std::strlen(pszText)), x, y + m_nMusicSize / 2);
}

void CDravikFont::DrawTempoSymbolUncommon(int x, int y, const CString& strText)
{
    Text(kSlotTempo, kKeepAlign, strText.GetString(), strText.GetLength(), x, y + m_nMusicSize / 2);
}

void CDravikFont::DrawExpression(int x, int y, const CString& strText)
{
    Text(kSlotExpression, kKeepAlign, strText.GetString(), strText.GetLength(), x, y + m_nMusicSize / 2);
}

void CDravikFont::DrawTopCenteredText(int x, int y, int nSlot, const CString& strText)
{
    Text(nSlot, kAlignCentreTop, strText.GetString(), strText.GetLength(), x, y);
}

void CDravikFont::DrawCenteredText(int x, int y, int nSlot, const CString& strText)
{
    Text(nSlot, kAlignCentreBaseline, strText.GetString(), strText.GetLength(), x, y);
}

void CDravikFont::DrawLeftAlignedText(int x, int y, int nSlot, const CString& strText)
{
    Text(nSlot, kAlignLeftBaseline, strText.GetString(), strText.GetLength(), x, y);
}

void CDravikFont::DrawRightAlignedText(int x, int y, int nSlot, const CString& strText)
{
    Text(nSlot, kAlignRightBaseline, strText.GetString(), strText.GetLength(), x, y);
}

// The words end at x and the sign starts one music size to the right, so the gap stays the same
// whatever the width of the words.
void CDravikFont::DrawToCoda(int x, int y)
{
    Text(kSlotJumpText, kAlignRightBaseline, "To Coda", 7, x, y);
    Glyph(kSlotCodaSigns, kAlignLeftBaseline, kGlyphCoda, x + m_nMusicSize, y);
}

// Without a halo the number itself is drawn, centred on x. With one, zeros in the halo slot stand
// in for the digits, so the number needs a second call with halo 0.
void CDravikFont::DrawTabulatureNumber(int x, int y, int nValue, int nHalo)
{
    if (!m_pDC)
        return;
    const int nSlot = nHalo == 0 ? kSlotTabNumber : kSlotTabHalo;
    SelectFont(nSlot);
    m_pDC->SetTextAlign(kAlignCentreTop);
    const int h = m_pCache->heights[nSlot];
    // The top lies about two thirds of the font height above y: for h = 12 it is y + (8 - 24) / 2,
    // so y - 8.
    const int nTop = y + (2 * h / 3 - 2 * h) / 2;
    if (nHalo == 0) {
        char digits[16];
        const int nLength = std::snprintf(digits, sizeof(digits), "%d", nValue);
        m_pDC->TextOut(x, nTop, digits, nLength);
        return;
    }
    // One zero covers values up to 9, two cover 10 and above.
    const char* pszBlock = nValue < 10 ? "0" : "00";
    const int nLength = nValue < 10 ? 1 : 2;
    // A halo of 4 draws at x + 2, x - 2, x + 4 and x - 4.
    for (const int dx : {nHalo / 2, -(nHalo / 2), nHalo, -nHalo})
        m_pDC->TextOut(x + dx, nTop, pszBlock, nLength);
}

void CDravikFont::DrawTabulatureText(int x, int y, const CString& strText, int nHalo)
{
    if (!m_pDC)
        return;
    const int nSlot = nHalo == 0 ? kSlotTabNumber : kSlotTabHalo;
    SelectFont(nSlot);
    m_pDC->SetTextAlign(kAlignLeftTop);
    const int h = m_pCache->heights[nSlot];
    const int nTop = y + (2 * h / 3 - 2 * h) / 2;
    if (nHalo == 0) {
        m_pDC->TextOut(x, nTop, strText.GetString(), strText.GetLength());
        return;
    }
    // Twelve copies in three rows: a halo of 6 shifts them by -2, 0 and 2 vertically and by 3, -3,
    // 6 and -6 sideways. Below 3 the rows coincide.
    for (const int dy : {-(nHalo / 3), 0, nHalo / 3}) {
        for (const int dx : {nHalo / 2, -(nHalo / 2), nHalo, -nHalo})
            m_pDC->TextOut(x + dx, nTop + dy, strText.GetString(), strText.GetLength());
    }
}

// x moves on as the mark is built from left to right: head, dots, then the equals sign with the
// value. The head and dots are measured while the glyph slot is still selected, so this can't move
// behind the switch to the text slot.
void CDravikFont::DrawTempoMark(int x, int y, int nDuration, int nDots, int nValue)
{
    if (!m_pDC)
        return;
    const int M = m_nMusicSize;
    SelectFont(kSlotGlyphs);
    // The face's metronome notes are black or hollow heads with a stem; a whole or breve beat
    // has no stem, so it is drawn as the plain head, the breve lowered as a breve note is.
    char note = static_cast<char>(kDravikMetronomeBlackNote);
    int nNoteY = y;
    if (nDuration == 3) {
        note = static_cast<char>(kDravikMetronomeHollowNote);
    } else if (nDuration == 2) {
        note = static_cast<char>(aszDravik[kGlyphWhole]);
    } else if (nDuration == 1) {
        note = static_cast<char>(aszDravik[kGlyphBreve]);
        nNoteY = y + (M + 2) / 4;
    }
    m_pDC->TextOut(x, nNoteY, &note, 1);
    x += m_pDC->GetTextExtent(&note, 1).cx;
    if (nDuration >= 5 && nDuration <= 9) {
        // Durations 5 to 9 take entries 14 to 18 of aszDravik. The flag starts where the head
        // ended and leaves x alone, so the dots are placed from the head's width.
        const char flag = static_cast<char>(aszDravik[14 + nDuration - 5]);
        m_pDC->TextOut(x, y - M, &flag, 1);
    }
    if (nDots != 0) {
        x += GlyphWidth(kGlyphDot);
        // The clamp keeps a negative count from turning into a huge size; such a count gives no
        // dots, though x has already moved by one dot width. A count of 12 draws 9.
        const std::string dots(static_cast<size_t>(std::clamp(nDots, 0, 9)), static_cast<char>(aszDravik[kGlyphDot]));
        if (!dots.empty()) {
            m_pDC->TextOut(x, y - M / 2, dots.c_str(), static_cast<int>(dots.size()));
            x += m_pDC->GetTextExtent(dots.c_str(), static_cast<int>(dots.size())).cx;
        }
    }
    SelectFont(kSlotMetronomeText);
    char text[32];
    const int nLength = std::snprintf(text, sizeof(text), " = %d  ", nValue);
    m_pDC->TextOut(x, y, text, nLength);
}

} // namespace vq
