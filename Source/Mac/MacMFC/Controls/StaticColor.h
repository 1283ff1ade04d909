#pragma once
// The window object of a colour swatch (a VQQtStaticColor widget).

#include "Mac/MacMFC/Controls/Static.h"

#include <cstdint>

namespace vq {

class CStaticColor : public CStatic
{
    DECLARE_DYNAMIC(CStaticColor)

public:
    CStaticColor();
    ~CStaticColor() override;

    // Fills the swatch with the colour (COLORREF).
    void SetColor(uint32_t color);
};

} // namespace vq
