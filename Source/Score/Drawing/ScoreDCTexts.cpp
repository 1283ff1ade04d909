// Texts of the score drawing context in the score's text styles: staff names, the title and
// composer of a page, lyric syllables and their extenders, text symbols, and the lyric widths
// the layout asks for; and guitar chord diagrams bound to the current staff.
//
// Widths are measured on a device of its own over an image, never on a window's, so that a
// measurement made while a score loads is legal off the UI thread.

#include "Mac/MacMFC/GDI/DC.h"
#include "Score/Drawing/GuitarChordChunkDrawer.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Drawing/TextDataDrawer.h"
#include "Score/Setup/ETextStyleMgr.h"
#include "Score/Symbols/Texts/TextData.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>

namespace vq {

namespace {

constexpr int kTextsLyricStyle = CETextStyleMgr::kLyricStyle;
constexpr int kTextsTitleStyle = 2;
constexpr int kTextsComposerStyle = 3;
constexpr int kTextsPartNameStyle = 4;
// Applied on top of the zoom, so a small name at 200% is set at 150%.
constexpr double kSmallNameScale = 0.75;

CTextData OneLine(const CString& strText, int nStyle)
{
    return CTextData(CTextData::FromUtf8(strText.GetString()), nStyle);
}

// A device over a small image of its own, for measuring.
struct MeasuringDevice
{
    MeasuringDevice() : image(1, 1, QImage::Format_ARGB32_Premultiplied), dc(nullptr, new QPainter(&image), nullptr) {}
    // Declared before dc because members are built in this order and destroyed in reverse: the
    // painter needs the image to exist, and dc must go before it.
    QImage image;
    CDC dc;
};

} // namespace

// A style number out of range takes the colour of style 0, and a missing or empty style list gives
// 0.
uint32_t CScoreDC::TextStyleColour(int nStyle) const
{
    if (!m_pTextStyles || m_pTextStyles->GetSize() == 0)
        return 0;
    return m_pTextStyles->GetAt(nStyle >= 0 && nStyle < m_pTextStyles->GetSize() ? nStyle : 0).colour;
}

// Measured with an empty text, so the height depends on the style and the scale, not on the words
// to be drawn.
int CScoreDC::StyledTextHeight(int nStyle, double fScale) const
{
    const CTextData empty(std::u32string(), nStyle);
    MeasuringDevice device;
    const CTextDataDrawer drawer(&device.dc, empty, m_pTextStyles, fScale, false);
    return drawer.GetTextHeight();
}

int CScoreDC::StyledTextWidth(int nStyle, const CString& strText, double fScale) const
{
    const CTextData text = OneLine(strText, nStyle);
    MeasuringDevice device;
    CTextDataDrawer drawer(&device.dc, text, m_pTextStyles, fScale, false);
    return drawer.GetTextWidthFast();
}

// y is the baseline when bTopIsBaseline is set, and otherwise the top of the text. Callers that
// place text by its width or height must measure with the same style and fScale they pass here.
void CScoreDC::PaintStyledText(int nStyle, const CString& strText, double fScale, int x, int y, uint32_t nColour,
                               bool bTopIsBaseline)
{
    if (!m_pPaintDC)
        return;
    const CTextData text = OneLine(strText, nStyle);
    CTextDataDrawer drawer(m_pPaintDC, text, m_pTextStyles, fScale, false);
    SetTextColor(nColour);
    if (bTopIsBaseline) {
        // Alignment and background mode belong to the shared paint device, so the old values are
        // put back after the line is drawn.
        const uint32_t nOldAlign = m_pPaintDC->SetTextAlign(TA_LEFT | TA_BASELINE);
        const int nOldMode = m_pPaintDC->SetBkMode(TRANSPARENT);
        drawer.DrawTextLine(0, x, y);
        m_pPaintDC->SetBkMode(nOldMode);
        m_pPaintDC->SetTextAlign(nOldAlign);
    } else {
        drawer.Draw(x, y);
    }
    RestoreTextColor();
}

// Measured at a scale of 100 rather than at m_fZoom, so the widths given to the layout do not
// change with the zoom.
int32_t CScoreDC::GetTextWidthFast(const CString& strText) const
{
    if (!m_pTextStyles)
        return 0;
    return StyledTextWidth(kTextsLyricStyle, strText, 100.0);
}

void CScoreDC::DrawStaffName(const CString& strName, int32_t x, bool bSmall)
{
    const CDCStaffInfo* pRecord = CurrentRecord();
    if (!m_pPaintDC || !pRecord)
        return;
    const double fScale = bSmall ? m_fZoom * kSmallNameScale : m_fZoom;
    const CRect page = m_pages[static_cast<size_t>(m_nCurrentPage)].rect;
    // x counts from the page's left edge in score units; the sum is zoomed as a whole so that it
    // is rounded once.
    const int left = Zoomed(int64_t(x) + page.left);
    const int64_t middle = (int64_t(pRecord->top) + BottomOf(*pRecord)) / 2;
    // Centres the name on the staff's lines: with lines from 200 to 248 and a text height of 20,
    // the top is 224 - 10 = 214.
    const int top = ClampToInt32(middle - StyledTextHeight(kTextsPartNameStyle, fScale) / 2);
    PaintStyledText(kTextsPartNameStyle, strName, fScale, left, top, TextStyleColour(kTextsPartNameStyle), false);
}

void CScoreDC::DrawTitle(const CString& strTitle, int32_t y)
{
    if (!m_pPaintDC || m_nCurrentPage < 0 || m_nCurrentPage >= static_cast<int>(m_pages.size()))
        return;
    const CDCPageInfo& page = m_pages[static_cast<size_t>(m_nCurrentPage)];
    const int64_t centre = (int64_t(page.rect.left) + page.rect.right) / 2;
    // Centred on the whole page width; the side margins play no part.
    const int left = ClampToInt32(int64_t(Zoomed(centre)) - StyledTextWidth(kTextsTitleStyle, strTitle, m_fZoom) / 2);
    // y, counted from the top margin, marks where the text ends at the bottom, so its height is
    // taken off to get the top. DrawComposer does the same.
    const int top = ClampToInt32(int64_t(Zoomed(int64_t(y) + page.rect.top + page.topMargin))
                                 - StyledTextHeight(kTextsTitleStyle, m_fZoom));
    PaintStyledText(kTextsTitleStyle, strTitle, m_fZoom, left, top, TextStyleColour(kTextsTitleStyle), false);
}

void CScoreDC::DrawComposer(const CString& strComposer, int32_t y)
{
    if (!m_pPaintDC || m_nCurrentPage < 0 || m_nCurrentPage >= static_cast<int>(m_pages.size()))
        return;
    const CDCPageInfo& page = m_pages[static_cast<size_t>(m_nCurrentPage)];
    // The text ends at the right margin, so its measured width is subtracted from that edge.
    const int left = ClampToInt32(int64_t(Zoomed(int64_t(page.rect.right) - page.rightMargin))
                                  - StyledTextWidth(kTextsComposerStyle, strComposer, m_fZoom));
    const int top = ClampToInt32(int64_t(Zoomed(int64_t(y) + page.rect.top + page.topMargin))
                                 - StyledTextHeight(kTextsComposerStyle, m_fZoom));
    PaintStyledText(kTextsComposerStyle, strComposer, m_fZoom, left, top, TextStyleColour(kTextsComposerStyle), false);
}

// Gives a lyric line's y on the current staff: each verse moves down by one text height and each
// unit of nAdjustment moves up by an eighth of it. With a height of 16, verse 2 and adjustment 4
// give 32 - 8 = 24 below the pitch's position.
int CScoreDC::GetLyricPositionToDraw(int32_t nPitchEx, int nVerse, int nAdjustment)
{
    // The height of one line of the lyric style.
    const int64_t h = std::max(0, StyledTextHeight(kTextsLyricStyle, m_fZoom));
    const double y0 = GetScaledPosForPitchExF(nPitchEx);
    const double y = static_cast<double>(nVerse * h) + y0 - static_cast<double>((nAdjustment * h) / 8);
    // Clamped while still a double, because casting a value out of range would be undefined.
    return DeviceClamped(static_cast<int64_t>(std::clamp(y, -2147483648.0, 2147483647.0)));
}

// Counts how many units of width w fill the stretch from l to r. With bSnap it also moves both
// ends onto multiples of w, and the caller must draw from the changed l.
int CScoreDC::ExtenderUnits(int& l, int& r, int w, bool bSnap)
{
    // A unit without width cannot be repeated to fill a length.
    if (w <= 0)
        return 0;
    if (bSnap) {
        // With l 103, r 250 and w 20, r becomes 240 and l becomes 120. An l already on a multiple
        // still moves one unit to the right.
        r -= r % w;
        l = w + l - l % w;
    }
    const int64_t n = (int64_t(r) - l) / w;
    // One unit more than fit whole is returned, so 120 to 240 at width 20 gives 7. A stretch that
    // ends a full unit or more before it starts gives 0, and the cap limits the length of the
    // string built from the count.
    return n < 0 ? 0 : static_cast<int>(std::min<int64_t>(n + 1, 1 << 16));
}

void CScoreDC::DrawLyricSyllabe(int32_t x, int32_t nBase, int nLine, int, const CString& strText)
{
    if (!m_pPaintDC || strText.IsEmpty())
        return;
    // The layout gives a syllable's centre.
    const int left = DeviceX(x) - StyledTextWidth(kTextsLyricStyle, strText, m_fZoom) / 2;
    const int y = GetLyricPositionToDraw(nBase, nLine, 0);
    // A monochrome context replaces the style's colour with 0; the last argument makes y the
    // baseline, so syllables and extenders of a verse share one line.
    PaintStyledText(kTextsLyricStyle, strText, m_fZoom, left, y, IsMonochrome() ? 0 : TextStyleColour(kTextsLyricStyle),
                    true);
}

void CScoreDC::DrawLyricUnderline(int32_t x1, int32_t x2, int32_t nBase, int nLine, int, const CString& strUnit,
                                  bool bSnap)
{
    if (!m_pPaintDC)
        return;
    int l = DeviceX(x1);
    int r = DeviceX(x2);
    // The unit is measured at the zoom it is drawn with; l and r may be changed by the call, so l
    // is read only afterwards.
    const int n = ExtenderUnits(l, r, StyledTextWidth(kTextsLyricStyle, strUnit, m_fZoom), bSnap);
    if (n <= 0)
        return;
    // The units are joined and drawn as one text, so the whole extender goes through a single
    // drawing call.
    CString strLine;
    for (int i = 0; i < n; ++i)
        strLine += strUnit;
    const int y = GetLyricPositionToDraw(nBase, nLine, 0);
    PaintStyledText(kTextsLyricStyle, strLine, m_fZoom, l, y, IsMonochrome() ? 0 : TextStyleColour(kTextsLyricStyle),
                    true);
}

// Draws the text with its own data and sets no colour here, unlike PaintStyledText. The height
// comes from the current staff, so that must be selected first.
void CScoreDC::DrawTextData(int32_t x, int32_t nPitchEx, const CTextData& text)
{
    if (!m_pPaintDC)
        return;
    CTextDataDrawer drawer(m_pPaintDC, text, m_pTextStyles, m_fZoom, false);
    drawer.Draw(DeviceX(x), GetScaledPosForPitchEx(nPitchEx));
}

void CScoreDC::DrawGuitarChord(int32_t x, int32_t nPitchEx, int nSize, CGuitarChordChunkDrawer* pDrawer,
                               unsigned int nFlags, int nMode)
{
    if (!m_pPaintDC || !pDrawer)
        return;
    UseStaffFont();
    const uint32_t nColour = GetDefaultColor(-1, nFlags, 0);
    // The same colour is passed for both colour arguments, and the position is resolved against
    // the current staff before the drawer takes over.
    pDrawer->Draw(m_pPaintDC, this, DeviceX(x), GetScaledPosForPitchEx(nPitchEx), nSize, m_fZoom, nullptr, nullptr,
                  nColour, nColour, nFlags, nMode);
}

} // namespace vq
