#pragma once
// The conversion between COLORREF and QColor.

#include "Mac/MacMFC/GdiTypes.h"

#include <QtGui/QColor>

namespace vq {

// Red in bits 0-7, green 8-15, blue 16-23; alpha = 255 minus bits 24-31.
inline QColor ToQColor(COLORREF color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF), 255 - static_cast<int>((color >> 24) & 0xFF));
}

inline COLORREF FromQColor(const QColor& color)
{
    return static_cast<COLORREF>(color.red()) + static_cast<COLORREF>(color.green()) * 0x100u
           + static_cast<COLORREF>(color.blue()) * 0x10000u + static_cast<COLORREF>(255 - color.alpha()) * 0x1000000u;
}

} // namespace vq
