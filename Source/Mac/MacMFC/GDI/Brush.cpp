/*
 * Builds solid brushes that hold their colour twice: as a QBrush for painting and as three
 * fractions from which GetLogBrush rebuilds the COLORREF. The two colour constructors go through
 * CreateSolidBrush, which attaches the brush as its own handle. The other creators return 0 and
 * leave the brush unchanged.
 */
#include "Mac/MacMFC/GDI/Brush.h"

#include "Mac/MacMFC/GDI/QtColor.h"

namespace vq {

IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

CBrush::CBrush(int, COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

CBrush::CBrush(CBitmap*) {}

int CBrush::CreateSolidBrush(COLORREF crColor)
{
    m_brush.setStyle(Qt::SolidPattern);
    m_brush.setColor(ToQColor(crColor));
    // Red is the lowest byte of a COLORREF. Dividing by 256 is exact in a float, so 200 becomes
    // 0.78125 and GetLogBrush gets 200 back.
    m_fRed = static_cast<float>(crColor & 0xFF) / 256.0f;
    m_fGreen = static_cast<float>((crColor >> 8) & 0xFF) / 256.0f;
    m_fBlue = static_cast<float>((crColor >> 16) & 0xFF) / 256.0f;
    return Attach(this);
}

int CBrush::CreateHatchBrush(int, COLORREF)
{
    return 0;
}

int CBrush::CreateBrushIndirect(const tagLOGBRUSH*)
{
    return 0;
}

int CBrush::CreatePatternBrush(CBitmap*)
{
    return 0;
}

int CBrush::CreateDIBPatternBrush(void*, uint32_t)
{
    return 0;
}

int CBrush::CreateDIBPatternBrush(const void*, uint32_t)
{
    return 0;
}

int CBrush::CreateSysColorBrush(int)
{
    return 0;
}

int CBrush::GetLogBrush(tagLOGBRUSH* pLogBrush) const
{
    if (pLogBrush != nullptr) {
        pLogBrush->lbStyle = 0;
        pLogBrush->lbColor = static_cast<COLORREF>(static_cast<int>(m_fRed * 256.0f))
                             | (static_cast<COLORREF>(static_cast<int>(m_fGreen * 256.0f)) << 8)
                             | (static_cast<COLORREF>(static_cast<int>(m_fBlue * 256.0f)) << 16);
        pLogBrush->lbHatch = 0;
    }
    return kLogBrushSize;
}

} // namespace vq
