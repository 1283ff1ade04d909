/*
 * Fills one pen in two forms at once: the plain fields that GetLogPen reads back, and the QPen
 * that painters take. The creation routes that accept a colour go through Setup, which writes both
 * forms together so that they agree. CreatePen and CreateStockObject then attach the object as its
 * own handle, while CreatePenIndirect stops after Setup.
 */
#include "Mac/MacMFC/GDI/Pen.h"

#include "Mac/MacMFC/GDI/QtColor.h"

#include <algorithm>

namespace vq {

IMPLEMENT_DYNAMIC(CPen, CGdiObject)

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    CreatePen(nPenStyle, nWidth, crColor);
}

CPen::CPen(int, int, const tagLOGBRUSH*, int, const uint32_t*) {}

// The fields keep only red, green and blue; the top byte of the colour reaches the QPen alone, as
// alpha through ToQColor.
void CPen::Setup(int nPenStyle, float fWidth, COLORREF crColor)
{
    m_fWidth = fWidth;
    m_nStyle = nPenStyle;
    // Dividing a byte by 256 is exact in a float, so GetLogPen gets the same byte back: 200 is
    // kept as 0.78125, and times 256 that is 200 again.
    m_fRed = static_cast<float>(crColor & 0xFF) / 256.0f;
    m_fGreen = static_cast<float>((crColor >> 8) & 0xFF) / 256.0f;
    m_fBlue = static_cast<float>((crColor >> 16) & 0xFF) / 256.0f;
    m_pen = QPen(QBrush(ToQColor(crColor)), fWidth);
}

int CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // A width of 0 or less becomes 0.9, while 1 and above stay as given.
    Setup(nPenStyle, std::max(static_cast<float>(nWidth), kMinWidth), crColor);
    return Attach(this);
}

int CPen::CreatePen(int, int, const tagLOGBRUSH*, int, const uint32_t*)
{
    return 0;
}

int CPen::CreatePenIndirect(const tagLOGPEN* lpLogPen)
{
    if (lpLogPen == nullptr)
        return 0;
    const float fWidth = lpLogPen->lopnWidth.x < 1 ? kMinWidth : static_cast<float>(lpLogPen->lopnWidth.x);
    Setup(static_cast<int>(lpLogPen->lopnStyle), fWidth, lpLogPen->lopnColor);
    return 1;
}

int CPen::GetLogPen(tagLOGPEN* pLogPen) const
{
    if (pLogPen == nullptr)
        return 0;
    pLogPen->lopnStyle = static_cast<uint32_t>(m_nStyle);
    // The cast drops the fraction, so a pen of minimum width 0.9 reports 0, and CreatePenIndirect
    // turns that 0 into 0.9 again.
    pLogPen->lopnWidth.x = static_cast<int32_t>(m_fWidth);
    pLogPen->lopnWidth.y = static_cast<int32_t>(m_fWidth);
    pLogPen->lopnColor = static_cast<COLORREF>(static_cast<int>(m_fRed * 256.0f))
                         + static_cast<COLORREF>(static_cast<int>(m_fGreen * 256.0f)) * 0x100u
                         + static_cast<COLORREF>(static_cast<int>(m_fBlue * 256.0f)) * 0x10000u;
    return 1;
}

int CPen::GetExtLogPen(void*) const
{
    return 0;
}

int CPen::CreateStockObject(int nIndex)
{
    if (nIndex != NULL_PEN)
        return 0;
    // Only the style changes; colour, width and QPen stay as they were, so drawing code has to ask
    // for the style to leave the line out.
    m_nStyle = PS_NULL;
    return Attach(this);
}

} // namespace vq
