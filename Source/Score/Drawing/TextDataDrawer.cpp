/*
 * Measures and draws a block of text lines in one font, which the constructor builds from a style
 * of the score's table or from the fallback face. Widths come down to Extent, which asks the
 * device; heights come from the scaled lfHeight alone, so they need no device. That height is
 * negative for a usual style, and the line arithmetic subtracts it to move to larger y. Each
 * method that needs the font wraps its work in BeginFontUsage and EndFontUsage, which count, so
 * nested calls select it once. The text is held by reference and must outlive the drawer.
 */
#include "Score/Drawing/TextDataDrawer.h"

#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Score/IntRange.h"
#include "Score/Setup/ETextStyleMgr.h"
#include "Score/Symbols/Texts/TextData.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vq {

namespace {

// Score units of a point at scale 100.
constexpr double kUnitsPerPoint = 127 * 0.75;
constexpr const char* kFallbackFace = "Times New Roman";
constexpr int kFallbackHeight = -12;
// Styles come from files: the scaled font height and the block's height stay within what a
// page can show, so that later products of them cannot overflow.
constexpr double kMaxTextFontHeight = 32767;
constexpr int64_t kMaxTextHeight = 1 << 21;

// The style a text of style nStyle is drawn in: the first where the table has no such style.
int StyleIndex(const CETextStyleMgr& styles, int nStyle)
{
    // An empty table has no entry 0 either, so callers check GetSize() > 0 before they use the
    // answer.
    return nStyle >= 0 && nStyle < styles.GetSize() ? nStyle : 0;
}

// A style's height, scaled, as the font takes it.
int32_t ScaledFontHeight(int32_t nHeight, double fScale)
{
    // The clamp works on the double, before the cast, since casting a value outside int32_t is
    // undefined. The cast drops the fraction: height -11 at scale 50 gives -523.875, hence -523.
    return static_cast<int32_t>(
        std::clamp(nHeight * kUnitsPerPoint * fScale / 100, -kMaxTextFontHeight, kMaxTextFontHeight));
}

} // namespace

// Picks and scales the height just as the constructor does, so the two agree for the same style
// and scale. The fallback -12 at scale 100 gives -12 * 95.25 = -1143, answered as 1143.
int32_t CTextDataDrawer::LineHeightOfStyle(const CETextStyleMgr* pStyles, int nStyle, double fScale)
{
    int32_t nHeight = kFallbackHeight;
    if (pStyles && pStyles->GetSize() > 0)
        nHeight = pStyles->GetAt(StyleIndex(*pStyles, nStyle)).height;
    return static_cast<int32_t>(
        std::min<int64_t>(std::abs(int64_t{ScaledFontHeight(nHeight, fScale)}), kMaxTextHeight));
}

// Editing changes only how the block is drawn, not how it measures.
CTextDataDrawer::CTextDataDrawer(CDC* pDC, const CTextData& text, const CETextStyleMgr* pStyles, double fScale,
                                 bool bEditing)
    : m_text(text), m_pDC(pDC), m_fScale(fScale), m_bEditing(bEditing)
{
    // Stands when there is no table or an empty one; it is scaled below like a style's height.
    int32_t nHeight = kFallbackHeight;
    if (pStyles && pStyles->GetSize() > 0) {
        const tagETextStyle& style = pStyles->GetAt(StyleIndex(*pStyles, text.GetStyle()));
        nHeight = style.height;
        m_font.lfWidth = style.width;
        m_font.lfEscapement = style.escapement;
        m_font.lfOrientation = style.orientation;
        m_font.lfWeight = style.weight;
        m_font.lfItalic = style.italic;
        m_font.lfUnderline = style.underline;
        m_font.lfStrikeOut = style.strikeOut;
        m_font.lfCharSet = style.charSet;
        m_font.lfOutPrecision = style.outPrecision;
        m_font.lfClipPrecision = style.clipPrecision;
        m_font.lfQuality = style.quality;
        m_font.lfPitchAndFamily = style.pitchAndFamily;
        std::memcpy(m_font.lfFaceName, style.faceName, sizeof(m_font.lfFaceName) - 1);
        // The fallback branch leaves the attributes 0, so a text without a style table gets no
        // frame in Draw.
        m_nAttributes = style.attributes;
    } else {
        std::strncpy(m_font.lfFaceName, kFallbackFace, sizeof(m_font.lfFaceName) - 1);
    }
    // Both copies leave the last byte alone; setting it here ends a name that fills the whole
    // array.
    m_font.lfFaceName[sizeof(m_font.lfFaceName) - 1] = '\0';
    // Must come before CreateFontIndirect, which reads the finished record. The same lfHeight
    // later serves as the line advance.
    m_font.lfHeight = ScaledFontHeight(nHeight, fScale);
    m_cFont.CreateFontIndirect(&m_font);
}

// The body runs before the members are destroyed, so m_cFont is out of the device context before
// it goes.
CTextDataDrawer::~CTextDataDrawer()
{
    // A caller that left the font selected gets its own back.
    if (m_nUsage > 0 && m_pDC)
        m_pDC->SelectObject(m_pOldFont);
}

void CTextDataDrawer::BeginFontUsage()
{
    // Only the step from 0 to 1 selects, so m_pOldFont keeps the caller's font and is not
    // overwritten by the drawer's own.
    if (m_nUsage++ == 0 && m_pDC)
        m_pOldFont = m_pDC->SelectObject(&m_cFont);
}

void CTextDataDrawer::EndFontUsage()
{
    // An end without a begin is ignored, which keeps the count from going below zero.
    if (m_nUsage == 0)
        return;
    if (--m_nUsage == 0 && m_pDC)
        m_pDC->SelectObject(m_pOldFont);
}

const std::u32string* CTextDataDrawer::Line(int nLine) const
{
    const auto& lines = m_text.GetLines();
    if (lines.empty())
        return nullptr;
    return &lines[std::min(static_cast<size_t>(std::max(nLine, 0)), lines.size() - 1)];
}

int CTextDataDrawer::Extent(const std::u32string& text)
{
    if (!m_pDC)
        return 0;
    // The device takes UTF-8 and a length in bytes, while callers count in code points. Cutting
    // before the conversion means a prefix never ends inside a multi-byte character.
    const std::string utf8 = CTextData::ToUtf8(text);
    BeginFontUsage();
    const int width = m_pDC->GetTextExtent(utf8.c_str(), static_cast<int>(utf8.size())).cx;
    EndFontUsage();
    return width;
}

int CTextDataDrawer::GetXCarretPos(int nLine, int nCount)
{
    const std::u32string* pLine = Line(nLine);
    if (!pLine)
        return 0;
    // A count below zero measures nothing and one past the end measures the whole line, so a caret
    // index need not be checked first.
    return Extent(pLine->substr(0, std::min(static_cast<size_t>(std::max(nCount, 0)), pLine->size())));
}

int CTextDataDrawer::GetLineWidth(int nLine)
{
    const std::u32string* pLine = Line(nLine);
    return pLine ? GetXCarretPos(nLine, static_cast<int>(pLine->size())) : 0;
}

// Measures the same text as GetLineWidth, but hands the line over directly instead of copying a
// prefix as long as the line.
int CTextDataDrawer::GetLineWidthFast(int nLine)
{
    const std::u32string* pLine = Line(nLine);
    return pLine ? Extent(*pLine) : 0;
}

int CTextDataDrawer::WidestLine(int (CTextDataDrawer::*pWidth)(int))
{
    int width = 0;
    // Holding the font over the loop turns the selections made for each line into mere counting.
    BeginFontUsage();
    for (size_t i = 0; i < m_text.GetLines().size(); ++i)
        width = std::max(width, (this->*pWidth)(static_cast<int>(i)));
    EndFontUsage();
    return width;
}

int CTextDataDrawer::GetTextWidth()
{
    return WidestLine(&CTextDataDrawer::GetLineWidth);
}

int CTextDataDrawer::GetTextWidthFast()
{
    return WidestLine(&CTextDataDrawer::GetLineWidthFast);
}

int CTextDataDrawer::GetTextHeight() const
{
    // A style keeps its height as a font does: negative for the characters' height, positive
    // for the cell's (styles read from older files). Either way the block's lines take that room.
    const int64_t height = static_cast<int64_t>(m_text.GetLines().size()) * std::abs(int64_t{m_font.lfHeight});
    // The product is formed in 64 bits and then capped: at the largest font height, 64 lines give
    // 2,097,088 and still fit, while 65 are cut to 2,097,152.
    return static_cast<int>(std::clamp(height, -kMaxTextHeight, kMaxTextHeight));
}

} // namespace vq

namespace vq {

namespace {

constexpr uint32_t kFrameBit = 0x01;
constexpr uint32_t kFrameKindBits = 0x06;
constexpr double kFramePen = 2.0;
constexpr double kFrameDistance = 6.0;

} // namespace

void CTextDataDrawer::DrawTextLine(int nLine, int x, int y)
{
    if (!m_pDC)
        return;
    const std::u32string* pLine = Line(nLine);
    const std::string utf8 = pLine ? CTextData::ToUtf8(*pLine) : std::string();
    BeginFontUsage();
    // The y given here means what the current alignment says; Draw sets TA_BOTTOM first, so there
    // it is the line's bottom.
    m_pDC->TextOut(x, y, utf8.c_str(), static_cast<int>(utf8.size()));
    EndFontUsage();
}

void CTextDataDrawer::Draw(int x, int y)
{
    if (!m_pDC)
        return;
    // The old alignment and background mode are kept and put back before the frame is drawn, so
    // the caller's device settings survive the call.
    const uint32_t nOldAlign = m_pDC->SetTextAlign(TA_BOTTOM | (m_bEditing ? TA_CENTER : TA_LEFT));
    const int nOldMode = m_pDC->SetBkMode(TRANSPARENT);
    BeginFontUsage();
    const int64_t h = m_font.lfHeight;
    for (size_t i = 0; i < m_text.GetLines().size(); ++i) {
        // With h = -1143 and y = 0 the first line's bottom is at 1143 and the second's at 2286.
        const int64_t bottom = int64_t(y) - int64_t(i + 1) * h;
        DrawTextLine(static_cast<int>(i), x, ClampToInt32(bottom));
    }
    EndFontUsage();
    m_pDC->SetBkMode(nOldMode);
    m_pDC->SetTextAlign(nOldAlign);
    // The kind bits count only when the frame bit is set: attributes 0x01 give an ellipse, 0x03 a
    // rectangle.
    if (m_nAttributes & kFrameBit)
        DrawRehearsalFrame(m_pDC, x, y, (m_nAttributes & kFrameKindBits) == 0 ? kFrameEllipse : kFrameRectangle);
}

void CTextDataDrawer::DrawRehearsalFrame(CDC* pDC, int x, int y, FrameType kind)
{
    if (!pDC)
        return;
    CPen pen(PS_SOLID, static_cast<int>(kFramePen * m_fScale), COLORREF(0));
    // The hollow brush: the frame is drawn after the text and must not cover it.
    CBrush hollow;
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&hollow);
    // At scale 100 the distance is 600, so a single line of height -1143 at y = 0 is framed from
    // -600 to 1743.
    const int d = static_cast<int>(kFrameDistance * m_fScale);
    // The width is measured on the drawer's own device, even when the frame goes to another pDC.
    const int64_t width = GetTextWidthFast();
    const int r = static_cast<int>(std::clamp<int64_t>(int64_t(x) + width + d, INT32_MIN, INT32_MAX));
    const int b = static_cast<int>(std::clamp<int64_t>(
        int64_t(y) + d - static_cast<int64_t>(m_text.GetLines().size()) * m_font.lfHeight, INT32_MIN, INT32_MAX));
    // The ellipse is widened by half the distance on each side, since its curve would otherwise
    // come close to the text's corners.
    if (kind == kFrameEllipse)
        pDC->Ellipse(x - d - d / 2, y - d, r + d / 2, b);
    else
        pDC->Rectangle(x - d, y - d, r, b);
    // Both old objects go back before pen and hollow leave scope, so the device is not left with
    // destroyed ones.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CTextDataDrawer::GetCarretPosForPoint(int x, int y, int& nChar, int& nLine)
{
    // Turns the usual negative height into a positive advance; 1 stands in for a zero height, so
    // the division below is defined.
    const int h = m_font.lfHeight != 0 ? -m_font.lfHeight : 1;
    nLine = y / h;
    nChar = -1;
    if (x <= 0)
        return;
    const std::u32string* pLine = Line(nLine);
    if (!pLine) {
        nChar = 0;
        return;
    }
    const int nLength = static_cast<int>(pLine->size());
    BeginFontUsage();
    nChar = nLength;
    for (int k = 0; k < nLength; ++k) {
        // Takes the first character whose right edge reaches x. With characters 10 wide, x = 15
        // gives index 1; an x past the line's end keeps nLength.
        if (GetXCarretPos(nLine, k + 1) >= x) {
            nChar = k;
            break;
        }
    }
    EndFontUsage();
}

void CTextDataDrawer::CaretRows(int y, int nLine, int& nTop, int& nBottom) const
{
    const int64_t h = m_font.lfHeight;
    const int64_t top = int64_t(y) - (int64_t(nLine) + 1) * h - h / 10;
    nTop = ClampToInt32(top);
    nBottom = ClampToInt32(top + h + h / 5);
}

void CTextDataDrawer::DrawCarret(int x, int y, int nChar, int nLine, bool)
{
    if (!m_pDC)
        return;
    // Exclusive-or with black would change no pixel: the caret inverts what lies under it, so
    // the call that shows it and the one that takes it away draw the same.
    const uint32_t nColour = 0xFFFFFFu;
    CPen pen(PS_SOLID, 0, nColour);
    CBrush brush(nColour);
    CPen* pOldPen = m_pDC->SelectObject(&pen);
    CBrush* pOldBrush = m_pDC->SelectObject(&brush);
    QPainter* pPainter = m_pDC->GetPainter();
    const QPainter::CompositionMode oldMode =
        pPainter ? pPainter->compositionMode() : QPainter::CompositionMode_SourceOver;
    // The painter's composition mode was saved above because this call changes how everything
    // drawn afterwards combines with the picture.
    m_pDC->SetROP2(R2_XORPEN);
    const int c = x + GetXCarretPos(nLine, nChar) - 1;
    int nTop = 0;
    int nBottom = 0;
    CaretRows(y, nLine, nTop, nBottom);
    // Two strokes side by side make the caret two units wide; they must not overlap, or the second
    // would undo the first.
    for (int dx = 0; dx < 2; ++dx) {
        m_pDC->MoveTo(c + dx, nTop);
        m_pDC->LineTo(c + dx, nBottom);
    }
    if (pPainter)
        pPainter->setCompositionMode(oldMode);
    m_pDC->SelectObject(pOldBrush);
    m_pDC->SelectObject(pOldPen);
}

void CTextDataDrawer::DrawSelection(CDC* pDC, int x, int y, int nStartChar, int nStartLine, int nEndChar, int nEndLine)
{
    if (!pDC || m_text.GetLines().empty())
        return;
    BeginFontUsage();
    for (int nLine = nStartLine; nLine <= nEndLine; ++nLine) {
        const int nLength = Line(nLine) ? static_cast<int>(Line(nLine)->size()) : 0;
        const int nFrom = nLine == nStartLine ? nStartChar : 0;
        const int nTo = nLine == nEndLine ? nEndChar : nLength;
        int nTop = 0;
        int nBottom = 0;
        CaretRows(y, nLine, nTop, nBottom);
        pDC->Rectangle(x + GetXCarretPos(nLine, nFrom) - 1, nTop, x + GetXCarretPos(nLine, nTo) - 1, nBottom);
    }
    EndFontUsage();
}

void CTextDataDrawer::CreateWidths()
{
    if (!m_pDC)
        return;
    BeginFontUsage();
    std::array<tagABC, 256> abc{};
    // A character's advance is the sum of its three parts, of which A and C may be negative; the
    // cast of the unsigned B keeps the sum signed. If the call fails, the widths and the valid
    // flag stay as they were.
    if (m_pDC->GetCharABCWidths(0, 255, abc.data())) {
        for (size_t i = 0; i < abc.size(); ++i)
            m_widths[i] = abc[i].abcA + static_cast<int>(abc[i].abcB) + abc[i].abcC;
        m_bWidthsValid = true;
    }
    EndFontUsage();
}

} // namespace vq
