#pragma once
// The thumbnail of a scanned page in the image dialogs: the page reduced by a whole factor f to
// fit the control, each f x f block of black-and-white pixels one grey pixel whose darkness
// follows the block's share of black, stretched by a quadratic curve so that the darkest block
// of the page is black.

#include "ImageEditor/Gear.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/Rect.h"

#include <cstdint>

namespace vq {

struct IMGSTRUCT;

class CPreviewWnd : public CStatic
{
public:
    CPreviewWnd();
    ~CPreviewWnd() override;

    // Page nPage (from 1) of the file in black and white; a null name only clears the picture.
    // Whether a picture was made.
    int SetPreviewImage(const char* pszFileName, int nPage);
    // The facade's image; with bKeepCopy the control keeps a copy of its own, fitted to it.
    int SetPreviewImage(CGear& gear, bool bKeepCopy);
    // A black-and-white image; null keeps the current picture. 1 when a picture was made.
    int SetPreviewImage(IMGSTRUCT* pImage);
    int SetPreviewImage(IMGSTRUCT* pImage, bool bKeepCopy);

    // From 1-bit rows (bottom row first, padded to 32 bits) where a clear bit is black.
    bool CreateDisplayBitmap(const uint8_t* pBits, int nWidth, int nHeight);
    // 1 for a black-and-white image; another kind makes no picture here and gives 0.
    int CreateDisplayBitmap(IMGSTRUCT* pImage);
    void CalculateDisplayBitmapSize(const IMGSTRUCT* pImage);

    void OnPaint() override;
    void OnDraw(CDC* pDC) override;
    void DrawSelectedRectangle(CDC* pDC);

    // The part of the kept copy that holds content, in thumbnail coordinates.
    bool GetImageRect(CRect& rect);
    // One pass of the content search over bottom-up rows whose end is pBits.
    static bool ChangeImageRect(CRect& rect, const uint8_t* pBits, int nStride);
    static double PercVerLine8(const uint8_t* pBits, int nStride, const CRect& rect, int x);
    static double PercHorLine(const uint8_t* pBits, int nStride, const CRect& rect, int y);

    bool HasBitmap() const { return m_bBitmapMade; }
    const CBitmap& GetDisplayBitmap() const { return m_displayBitmap; }
    CSize GetDisplaySize() const { return CSize(m_nDisplayWidth, m_nDisplayHeight); }
    int GetFactor() const { return m_nFactor; }
    CPoint GetOrigin() const { return CPoint(m_nOriginX, m_nOriginY); }

    DECLARE_MESSAGE_MAP()

private:
    void ReleaseBitmap();
    // The factor and display size for an image of the size in the client area; false when the
    // client area is empty.
    bool FitToClient(int nWidth, int nHeight);
    void Centre();

    bool m_bKeepsCopy = false;
    int32_t m_nDisplayWidth = 0;
    int32_t m_nDisplayHeight = 0;
    int32_t m_nImageWidth = 0;
    int32_t m_nImageHeight = 0;
    int32_t m_nFactor = 1;
    int32_t m_nOriginX = 0;
    int32_t m_nOriginY = 0;
    bool m_bInvert = false;
    bool m_bBitmapMade = false;
    CBitmap m_displayBitmap;
    CRect m_selection{0, 0, 0, 0};
    CGear m_copy;
};

} // namespace vq
