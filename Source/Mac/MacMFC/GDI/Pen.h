#pragma once
// A pen: the Windows pen record kept beside the QPen set on painters. The QPen carries the
// colour and the width only; lines are always solid, and the style matters only to
// CDC::Rectangle, which leaves out the outline of a PS_NULL pen.

#include "Mac/MacMFC/GDI/GdiObject.h"
#include "Mac/MacMFC/GdiTypes.h"

#include <QtGui/QPen>

namespace vq {

class CPen : public CGdiObject
{
    DECLARE_DYNAMIC(CPen)

public:
    static constexpr float kMinWidth = 0.9f;

    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    // Extended pens are not supported: an empty pen without a handle.
    CPen(int nPenStyle, int nWidth, const tagLOGBRUSH* pLogBrush, int nStyleCount = 0,
         const uint32_t* lpStyle = nullptr);

    int CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    int CreatePen(int nPenStyle, int nWidth, const tagLOGBRUSH* pLogBrush, int nStyleCount = 0,
                  const uint32_t* lpStyle = nullptr);
    // Sets the pen up from the record without attaching it.
    int CreatePenIndirect(const tagLOGPEN* lpLogPen);
    int GetLogPen(tagLOGPEN* pLogPen) const;
    int GetExtLogPen(void* pLogPen) const;
    // NULL_PEN only.
    int CreateStockObject(int nIndex) override;

    operator CPen*() const { return static_cast<CPen*>(m_hObject); }
    static CPen* FromHandle(CPen* hPen) { return hPen; }

    const QPen& GetQPen() const { return m_pen; }
    int GetStyle() const { return m_nStyle; }
    float GetWidth() const { return m_fWidth; }

private:
    void Setup(int nPenStyle, float fWidth, COLORREF crColor);

    float m_fRed = 0.0f;
    float m_fGreen = 0.0f;
    float m_fBlue = 0.0f;
    float m_fWidth = 0.0f;
    int32_t m_nStyle = PS_SOLID;
    QPen m_pen;
};

} // namespace vq
