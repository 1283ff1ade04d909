#pragma once
// A device context for drawing onto a facade image's bitmap: it reports the bitmap's size and
// rows and draws lines. No such context can be made on this platform, so a context stays empty
// and draws into nothing.

#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/Rect.h"

#include <cstddef>
#include <cstdint>

namespace vq {

class CGear;

class CImageDC : public CDC
{
public:
    CImageDC() = default;
    // Makes no context here: the same as the empty one, with no facade.
    CImageDC(CGear* pGear, const CRect& rect);
    ~CImageDC() override;

    // 0: there is no context to make.
    int CreateImageDC(CGear* pGear, const CRect& rect);
    // Copies what was drawn back into the image and lets the context go; 1.
    int DeleteImageDC();
    // Bytes of nLines rows of the facade's bitmap (all of them for 0); 0 without a facade.
    size_t GetDIBSize(int nLines);
    // The rows (0), or row nLine counted from the top; null without a facade.
    uint8_t* GetDIBBits(int nLine);
    // A line between the rectangle's corners, or a square of the pen's width at one point. 1.
    int Line(const CRect& rect, int nWidth, COLORREF colour);

    CGear* GetGear() const { return m_pGear; }

private:
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
    void* m_pDrawBits = nullptr;
    void* m_pImageBits = nullptr;
    uint64_t m_nBytes = 0;
    CGear* m_pGear = nullptr;
};

} // namespace vq
