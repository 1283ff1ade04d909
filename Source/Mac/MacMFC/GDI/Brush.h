#pragma once
// A brush: a solid colour as a QBrush. Hatch, pattern and system-colour brushes of the Windows
// interface are accepted and do nothing; a hatched brush paints solid.

#include "Mac/MacMFC/GDI/GdiObject.h"
#include "Mac/MacMFC/GdiTypes.h"

#include <QtGui/QBrush>

namespace vq {

class CBitmap;

class CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)

public:
    static constexpr int kLogBrushSize = static_cast<int>(sizeof(tagLOGBRUSH));

    CBrush() = default;
    explicit CBrush(COLORREF crColor);
    // The hatch style is not drawn: a solid brush of the colour.
    CBrush(int nIndex, COLORREF crColor);
    // Pattern brushes are not supported: an empty brush.
    explicit CBrush(CBitmap* pBitmap);

    int CreateSolidBrush(COLORREF crColor);
    int CreateHatchBrush(int nIndex, COLORREF crColor);
    int CreateBrushIndirect(const tagLOGBRUSH* lpLogBrush);
    int CreatePatternBrush(CBitmap* pBitmap);
    int CreateDIBPatternBrush(void* hPackedDIB, uint32_t nUsage);
    int CreateDIBPatternBrush(const void* lpPackedDIB, uint32_t nUsage);
    int CreateSysColorBrush(int nIndex);

    // Fills the record (when given) as a solid brush of the colour; the record's size.
    int GetLogBrush(tagLOGBRUSH* pLogBrush) const;

    operator CBrush*() const { return static_cast<CBrush*>(m_hObject); }
    static CBrush* FromHandle(CBrush* hBrush) { return hBrush; }

    const QBrush& GetQBrush() const { return m_brush; }

private:
    float m_fRed = 0.0f;
    float m_fGreen = 0.0f;
    float m_fBlue = 0.0f;
    QBrush m_brush;
};

} // namespace vq
