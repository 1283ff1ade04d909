#include "Score/Drawing/EFontStack.h"

#include "Mac/MacMFC/GDI/DC.h"

#include <cstring>

namespace vq {

bool CEFontStack::VQCreateFont(CFont& font, int nHeight, const tagLOGFONTA& style, CDC*)
{
    tagLOGFONTA record;
    std::memset(&record, 0, sizeof(record));
    record.lfHeight = nHeight;
    record.lfWeight = style.lfWeight;
    record.lfItalic = style.lfItalic;
    record.lfCharSet = DEFAULT_CHARSET;
    // The face within its field, terminated whatever the style holds.
    std::memcpy(record.lfFaceName, style.lfFaceName, sizeof(record.lfFaceName) - 1);
    record.lfFaceName[sizeof(record.lfFaceName) - 1] = '\0';
    return font.CreateFontIndirect(&record) != 0;
}

CEFontStack::CEFontStack(CDC* pDC, int nHeight, const tagLOGFONTA& style, uint32_t nAlign, uint32_t nColor) : m_pDC(pDC)
{
    if (!m_pDC || !VQCreateFont(m_font, nHeight, style, pDC))
        return;
    // The colour, background and alignment go with the font even on a device that had no font
    // selected yet: the text drawn in this scope must look the same on every device.
    m_pOldFont = m_pDC->SelectObject(&m_font);
    m_bSelected = true;
    m_nOldBkMode = m_pDC->SetBkMode(TRANSPARENT);
    m_nOldColor = m_pDC->SetTextColor(nColor);
    m_nOldAlign = m_pDC->SetTextAlign(nAlign);
}

CEFontStack::~CEFontStack()
{
    if (!m_bSelected)
        return;
    m_pDC->SetTextAlign(m_nOldAlign);
    m_pDC->SetTextColor(m_nOldColor);
    m_pDC->SetBkMode(m_nOldBkMode);
    m_pDC->SelectObject(m_pOldFont);
    m_font.DeleteObject();
}

} // namespace vq
