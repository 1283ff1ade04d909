#include "Score/Drawing/TextDataDrawer.h"

#include "Mac/MacMFC/GDI/DC.h"
#include "Score/Setup/ETextStyleMgr.h"
#include "Score/Symbols/Texts/TextData.h"

#include <algorithm>
#include <cstdint>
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

} // namespace

// Editing changes only how the block is drawn, not how it measures.
CTextDataDrawer::CTextDataDrawer(CDC* pDC, const CTextData& text, const CETextStyleMgr* pStyles, double fScale,
                                 bool /*bEditing*/)
    : m_text(text), m_pDC(pDC)
{
    int32_t nHeight = kFallbackHeight;
    if (pStyles && pStyles->GetSize() > 0) {
        const int nStyle = text.GetStyle() >= 0 && text.GetStyle() < pStyles->GetSize() ? text.GetStyle() : 0;
        const tagETextStyle& style = pStyles->GetAt(nStyle);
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
        m_nAttributes = style.attributes;
    } else {
        std::strncpy(m_font.lfFaceName, kFallbackFace, sizeof(m_font.lfFaceName) - 1);
    }
    m_font.lfFaceName[sizeof(m_font.lfFaceName) - 1] = '\0';
    m_font.lfHeight = static_cast<int32_t>(
        std::clamp(nHeight * kUnitsPerPoint * fScale / 100, -kMaxTextFontHeight, kMaxTextFontHeight));
    m_cFont.CreateFontIndirect(&m_font);
}

CTextDataDrawer::~CTextDataDrawer()
{
    // A caller that left the font selected gets its own back.
    if (m_nUsage > 0 && m_pDC)
        m_pDC->SelectObject(m_pOldFont);
}

void CTextDataDrawer::BeginFontUsage()
{
    if (m_nUsage++ == 0 && m_pDC)
        m_pOldFont = m_pDC->SelectObject(&m_cFont);
}

void CTextDataDrawer::EndFontUsage()
{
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
    return Extent(pLine->substr(0, std::min(static_cast<size_t>(std::max(nCount, 0)), pLine->size())));
}

int CTextDataDrawer::GetLineWidth(int nLine)
{
    const std::u32string* pLine = Line(nLine);
    return pLine ? GetXCarretPos(nLine, static_cast<int>(pLine->size())) : 0;
}

int CTextDataDrawer::GetLineWidthFast(int nLine)
{
    const std::u32string* pLine = Line(nLine);
    return pLine ? Extent(*pLine) : 0;
}

int CTextDataDrawer::WidestLine(int (CTextDataDrawer::*pWidth)(int))
{
    int width = 0;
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
    const int64_t height = static_cast<int64_t>(m_text.GetLines().size()) * -m_font.lfHeight;
    return static_cast<int>(std::clamp(height, -kMaxTextHeight, kMaxTextHeight));
}

} // namespace vq
