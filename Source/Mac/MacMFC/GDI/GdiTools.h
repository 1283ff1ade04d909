#pragma once
// Small services of the drawing layer: plain text on the clipboard, the font families a font
// chooser offers, and bitmaps drawn with a transparent colour.

#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <list>

namespace vq {

class CBitmap;
class CDC;

// Puts the text (with its terminating NUL) on the clipboard as plain text; 1 when placed, 0
// for a null text, or when the clipboard cannot be opened or does not take it.
int SetClipboardText(const char* pszText);
// The clipboard's plain text; empty when it cannot be opened or holds none.
CString GetClipboardText();

// Fills the list with the font families that support the Latin writing system, in ascending
// byte order.
void FontFill(std::list<CString>& families);
// Font enumeration callback: the logical font record (a tagLOGFONTA at its start) names a
// face, which is appended to the std::list<CString> that lParam points to unless it begins
// with "." (the system's hidden faces). Returns 1 so the enumeration goes on.
int EnumFontFamExProc(const void* lpelfe, const void* lpntme, uint32_t fontType, int64_t lParam);

// Draws the bitmap's area of the given size from (xSrc, ySrc) at (xDest, yDest), leaving the
// destination unchanged where the bitmap has the transparent colour. The bitmap is not altered.
void DrawTransparentBitmap(CDC* pDC, CBitmap* pBitmap, int xDest, int yDest, int nWidth, int nHeight,
                           COLORREF crTransparent, int xSrc, int ySrc);

} // namespace vq
