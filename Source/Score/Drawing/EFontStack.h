#pragma once
// A scope that draws text in a font of its own: it selects the font, a text colour, a
// transparent background and an alignment into a device, and puts all four back when it ends.

#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GdiTypes.h"

#include <cstdint>

namespace vq {

class CDC;

class CEFontStack
{
public:
    // A font of the height with the weight, italic flag and face of the style.
    CEFontStack(CDC* pDC, int nHeight, const tagLOGFONTA& style, uint32_t nAlign, uint32_t nColor);
    ~CEFontStack();
    CEFontStack(const CEFontStack&) = delete;
    CEFontStack& operator=(const CEFontStack&) = delete;

    // Whether the font was made and selected.
    bool IsSelected() const { return m_bSelected; }

    // Makes such a font into the given one; false when it cannot be made.
    static bool VQCreateFont(CFont& font, int nHeight, const tagLOGFONTA& style, CDC* pDC);

private:
    CDC* m_pDC = nullptr;
    CFont m_font;
    CFont* m_pOldFont = nullptr;
    COLORREF m_nOldColor = 0;
    int m_nOldBkMode = 0;
    uint32_t m_nOldAlign = 0;
    bool m_bSelected = false;
};

} // namespace vq
